#include "widgets/message_box_user_messages.h"

#include <QMessageBox>

void MessageBoxUserMessages::showMessage(const QString& text)
{
    createBox(text)->exec();
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createBox(const QString& text)
{
    auto box = std::make_unique<QMessageBox>();
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

MessageBoxUserMessages& messageBoxUserMessages()
{
    static MessageBoxUserMessages instance;
    return instance;
}

#include "widgets/message_box_user_messages.h"

#include <QCheckBox>
#include <QMessageBox>

void MessageBoxUserMessages::showMessage(const QString& text)
{
    createBox(text)->exec();
}

bool MessageBoxUserMessages::showSilenceableMessage(QWidget* parent, const QString& title,
                                                    const QString& text)
{
    const auto box = createSilenceableBox(parent, title, text);
    box->exec();
    return box->checkBox() && box->checkBox()->isChecked();
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createBox(const QString& text)
{
    auto box = std::make_unique<QMessageBox>();
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createSilenceableBox(QWidget* parent,
                                                                          const QString& title,
                                                                          const QString& text)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(title);
    box->setText(text);
    box->setStandardButtons(QMessageBox::Ok);
    // The box owns the check box and deletes it with itself.
    box->setCheckBox(new QCheckBox(QObject::tr("Don't show this again")));
    return box;
}

MessageBoxUserMessages& messageBoxUserMessages()
{
    static MessageBoxUserMessages instance;
    return instance;
}

#pragma once

#include "seams/user_messages.h"

#include <memory>

class QMessageBox;

// The program's way of telling the user something: a modal message box with the text and a single
// OK button.
class MessageBoxUserMessages : public UserMessages
{
public:
    void showMessage(const QString& text) override;
    bool showSilenceableMessage(QWidget* parent, const QString& title,
                                const QString& text) override;

    // The box `showMessage` runs, not yet shown: without parent and without title.
    static std::unique_ptr<QMessageBox> createBox(const QString& text);
    // The box `showSilenceableMessage` runs, not yet shown: an information box with the title,
    // the text, OK and the unchecked "Don't show this again" check box.
    static std::unique_ptr<QMessageBox> createSilenceableBox(QWidget* parent, const QString& title,
                                                             const QString& text);
};

// The process-wide instance the scene adapters and Director use unless told otherwise.
MessageBoxUserMessages& messageBoxUserMessages();

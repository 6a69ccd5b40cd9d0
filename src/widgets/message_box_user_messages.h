#pragma once

#include "geometry/user_messages.h"

#include <memory>

class QMessageBox;

// The program's way of telling the user something: a modal message box without parent and without
// title, with the text and a single OK button.
class MessageBoxUserMessages : public UserMessages
{
public:
    void showMessage(const QString& text) override;

    // The box `showMessage` runs, not yet shown.
    static std::unique_ptr<QMessageBox> createBox(const QString& text);
};

// The process-wide instance the scene adapters use unless told otherwise.
MessageBoxUserMessages& messageBoxUserMessages();

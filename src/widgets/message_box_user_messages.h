#pragma once

#include "seams/user_messages.h"

#include <memory>

class QMessageBox;
class TextPopup;

// The program's way of telling the user something and asking: modal message boxes. The
// application installs it at start-up; nothing below the widgets names it.
class MessageBoxUserMessages : public UserMessages
{
public:
    void showMessage(const QString& text) override;
    bool showSilenceableMessage(QWidget* parent, const QString& title,
                                const QString& text) override;
    void showWarning(QWidget* parent, const QString& title, const QString& text) override;
    bool showInformation(QWidget* parent, const QString& title, const QString& text,
                         const QString& detail, const QString& actionText) override;
    SaveAnswer askSaveDiscardCancel(QWidget* parent, const QString& title,
                                    const QString& text) override;
    bool askYesNo(QWidget* parent, const QString& title, const QString& text,
                  bool yesIsDefault) override;
    bool askYesCancel(QWidget* parent, const QString& title, const QString& text) override;
    bool askYesCancelWithoutIcon(QWidget* parent, const QString& title,
                                 const QString& text) override;
    bool askYesNoWarning(QWidget* parent, const QString& title, const QString& text) override;
    bool askDiscardCancel(QWidget* parent, const QString& title, const QString& text) override;
    bool askContinueCancel(QWidget* parent, const QString& title, const QString& text) override;
    QString askOpenFileName(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) override;
    QString askSaveFileName(QWidget* parent, const QString& title, const QString& path,
                            const QString& filter) override;
    QString askFolder(QWidget* parent, const QString& title, const QString& folder) override;
    QStringList askOpenFileNames(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) override;
    QString askText(QWidget* parent, const QString& title, const QString& label,
                    bool namesOnly) override;

    // The box `showMessage` runs, not yet shown: without parent and without title.
    static std::unique_ptr<QMessageBox> createBox(const QString& text);
    // The box `showSilenceableMessage` runs, not yet shown: an information box with the title,
    // the text, OK and the unchecked "Don't show this again" check box.
    static std::unique_ptr<QMessageBox> createSilenceableBox(QWidget* parent, const QString& title,
                                                             const QString& text);
    // The boxes the questions run, not yet shown: question boxes with Save, Discard and Cancel
    // (default Save), or with Yes and No (default as asked).
    static std::unique_ptr<QMessageBox> createSaveQuestionBox(QWidget* parent, const QString& title,
                                                              const QString& text);
    static std::unique_ptr<QMessageBox> createYesNoBox(QWidget* parent, const QString& title,
                                                       const QString& text, bool yesIsDefault);
    // The prompt `askText` runs, not yet shown: a name prompt with OK and Cancel, restricted to
    // letters, digits, "_" and space with `namesOnly`.
    static std::unique_ptr<TextPopup> createTextPopup(QWidget* parent, const QString& title,
                                                      const QString& label, bool namesOnly);
    // The question `askYesCancel` runs, not yet shown: Yes and Cancel, Cancel the default and on
    // Escape.
    static std::unique_ptr<QMessageBox> createYesCancelBox(QWidget* parent, const QString& title,
                                                           const QString& text);
    // The question `askYesCancelWithoutIcon` runs: the same, with no icon.
    static std::unique_ptr<QMessageBox>
    createYesCancelBoxWithoutIcon(QWidget* parent, const QString& title, const QString& text);
    // The discard question, not yet shown: Discard and Cancel, Cancel the default and on Escape.
    static std::unique_ptr<QMessageBox> createDiscardBox(QWidget* parent, const QString& title,
                                                         const QString& text);
    // The question `askContinueCancel` runs, not yet shown: Continue (the default) and Cancel (on
    // Escape).
    static std::unique_ptr<QMessageBox> createContinueBox(QWidget* parent, const QString& title,
                                                          const QString& text);
    // The answer a closed save question gives: its standard button (NoButton when it was closed
    // without one).
    static SaveAnswer saveAnswerOf(int standardButton);
};

// The process-wide instance the application installs.
MessageBoxUserMessages& messageBoxUserMessages();

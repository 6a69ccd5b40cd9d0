/*
 * Answers each request with a modal dialog and blocks until the user closes it. Most message boxes
 * are built by a static `create...` function, which sets up the buttons without showing anything;
 * the asking method then runs the box and reduces the result to a bool, an answer or a string. A
 * question box closed without a button counts as the cautious answer: false, or Cancel for the
 * save question. The file and text prompts hand back what was chosen or entered instead. No state
 * is kept between calls.
 */
#include "widgets/message_box_user_messages.h"

#include "widgets/text_popup.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The standard button the user closed the box with; NoButton for Escape without an escape
// button or the window's close button.
int closingButton(QMessageBox& box)
{
    box.exec();
    // `clickedButton` has a meaning only after `exec`. Without a clicked button the result is
    // NoButton, which equals neither Yes nor Discard, so the callers' comparisons come out false.
    return box.standardButton(box.clickedButton());
}

} // namespace

void MessageBoxUserMessages::showMessage(const QString& text)
{
    // The temporary owner lives until the end of the statement, so the box is destroyed only after
    // `exec` has returned.
    createBox(text)->exec();
}

bool MessageBoxUserMessages::showSilenceableMessage(QWidget* parent, const QString& title,
                                                    const QString& text)
{
    const auto box = createSilenceableBox(parent, title, text);
    box->exec();
    // The check mark counts however the box was closed, by OK or by Escape.
    return box->checkBox() && box->checkBox()->isChecked();
}

void MessageBoxUserMessages::showWarning(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

QString MessageBoxUserMessages::askFolder(QWidget* parent, const QString& title,
                                          const QString& folder)
{
    // The path comes back as picked, with symbolic links left unresolved; a cancelled dialog gives
    // a null string.
    return QFileDialog::getExistingDirectory(
        parent, title, folder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

bool MessageBoxUserMessages::showInformation(QWidget* parent, const QString& title,
                                             const QString& text, const QString& detail,
                                             const QString& actionText)
{
    // The box starts without buttons so that the optional action can be added next to OK.
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::NoButton, parent);
    if (!detail.isEmpty())
        box.setInformativeText(detail);
    // The box owns the added button. The pointer is kept only to recognise the click, and stays
    // null when no action text was given.
    QAbstractButton* action =
        actionText.isEmpty() ? nullptr : box.addButton(actionText, QMessageBox::ActionRole);
    box.addButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    // Testing `action` first matters: without an action, a box closed with no clicked button would
    // otherwise compare null with null and report true.
    return action && box.clickedButton() == action;
}

UserMessages::SaveAnswer MessageBoxUserMessages::askSaveDiscardCancel(QWidget* parent,
                                                                      const QString& title,
                                                                      const QString& text)
{
    const auto box = createSaveQuestionBox(parent, title, text);
    return saveAnswerOf(closingButton(*box));
}

bool MessageBoxUserMessages::askYesNo(QWidget* parent, const QString& title, const QString& text,
                                      bool yesIsDefault)
{
    const auto box = createYesNoBox(parent, title, text, yesIsDefault);
    // Only a click on Yes gives true; No, Escape and closing the window all give false.
    return closingButton(*box) == QMessageBox::Yes;
}

bool MessageBoxUserMessages::askYesCancel(QWidget* parent, const QString& title,
                                          const QString& text)
{
    const auto box = createYesCancelBox(parent, title, text);
    return closingButton(*box) == QMessageBox::Yes;
}

bool MessageBoxUserMessages::askYesCancelWithoutIcon(QWidget* parent, const QString& title,
                                                     const QString& text)
{
    const auto box = createYesCancelBoxWithoutIcon(parent, title, text);
    return closingButton(*box) == QMessageBox::Yes;
}

bool MessageBoxUserMessages::askYesNoWarning(QWidget* parent, const QString& title,
                                             const QString& text)
{
    // No is the default here, so pressing Enter at once does not confirm the warning. The icon is
    // replaced before the box is shown, and the buttons remain those of the plain question.
    const auto box = createYesNoBox(parent, title, text, false);
    box->setIcon(QMessageBox::Warning);
    return closingButton(*box) == QMessageBox::Yes;
}

bool MessageBoxUserMessages::askDiscardCancel(QWidget* parent, const QString& title,
                                              const QString& text)
{
    const auto box = createDiscardBox(parent, title, text);
    return closingButton(*box) == QMessageBox::Discard;
}

bool MessageBoxUserMessages::askContinueCancel(QWidget* parent, const QString& title,
                                               const QString& text)
{
    const auto box = createContinueBox(parent, title, text);
    box->exec();
    // Continue is a custom button with no standard value, so `closingButton` would report NoButton
    // for it. It is recognised as the default button instead, which ties this test to
    // `createContinueBox`: another default there would change what counts as yes. The null check
    // covers a box closed without a click.
    return box->clickedButton() && box->clickedButton() == box->defaultButton();
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createContinueBox(QWidget* parent,
                                                                       const QString& title,
                                                                       const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Cancel, parent);
    // The accept role places the button where the platform expects a confirming one, while the
    // label stays the program's own translated word.
    QPushButton* proceed = box->addButton(QObject::tr("Continue"), QMessageBox::AcceptRole);
    box->setDefaultButton(proceed);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createBox(const QString& text)
{
    // Having no parent, the box blocks the whole application while it runs, not just one window.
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

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createSaveQuestionBox(QWidget* parent,
                                                                           const QString& title,
                                                                           const QString& text)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, title, text,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setDefaultButton(QMessageBox::Save);
    // Escape counts as Cancel, so leaving the question neither saves nor discards.
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createYesNoBox(QWidget* parent,
                                                                    const QString& title,
                                                                    const QString& text,
                                                                    bool yesIsDefault)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Yes | QMessageBox::No, parent);
    // Only the default follows the argument. Escape means No in both cases, so even with Yes as
    // default the question can be left without agreeing.
    box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

std::unique_ptr<QMessageBox> MessageBoxUserMessages::createYesCancelBox(QWidget* parent,
                                                                        const QString& title,
                                                                        const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Yes | QMessageBox::Cancel, parent);
    // Enter and Escape both lead to Cancel; agreeing takes a deliberate choice of Yes.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

std::unique_ptr<QMessageBox>
MessageBoxUserMessages::createYesCancelBoxWithoutIcon(QWidget* parent, const QString& title,
                                                      const QString& text)
{
    // Built on the box with the icon, so the buttons, default and Escape behaviour of the two
    // can't drift apart.
    auto box = createYesCancelBox(parent, title, text);
    box->setIcon(QMessageBox::NoIcon);
    return box;
}

std::unique_ptr<QMessageBox>
MessageBoxUserMessages::createDiscardBox(QWidget* parent, const QString& title, const QString& text)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, title, text,
                                             QMessageBox::Discard | QMessageBox::Cancel, parent);
    // Losing data takes an explicit choice of Discard, since neither Enter nor Escape triggers it.
    box->setDefaultButton(QMessageBox::Cancel);
    box->setEscapeButton(QMessageBox::Cancel);
    return box;
}

UserMessages::SaveAnswer MessageBoxUserMessages::saveAnswerOf(int standardButton)
{
    switch (standardButton) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    // Covers Cancel, NoButton and any other value, so a way of closing that is not recognised
    // never saves or discards.
    default:
        return SaveAnswer::Cancel;
    }
}

MessageBoxUserMessages& messageBoxUserMessages()
{
    // Created on the first call and kept until the program ends; callers get a reference and must
    // not delete it.
    static MessageBoxUserMessages instance;
    return instance;
}

QString MessageBoxUserMessages::askOpenFileName(QWidget* parent, const QString& title,
                                                const QString& folder, const QString& filter)
{
    // Cancelling gives a null string, so callers test for an empty result.
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QStringList MessageBoxUserMessages::askOpenFileNames(QWidget* parent, const QString& title,
                                                     const QString& folder, const QString& filter)
{
    // Cancelling gives an empty list.
    return QFileDialog::getOpenFileNames(parent, title, folder, filter);
}

QString MessageBoxUserMessages::askText(QWidget* parent, const QString& title, const QString& label,
                                        bool namesOnly)
{
    const auto popup = createTextPopup(parent, title, label, namesOnly);
    popup->exec();
    // The result of `exec` is not consulted: the answer is whatever the popup's `text` holds once
    // it has closed. It is read while the popup still exists.
    return popup->text;
}

std::unique_ptr<TextPopup> MessageBoxUserMessages::createTextPopup(QWidget* parent,
                                                                   const QString& title,
                                                                   const QString& label,
                                                                   bool namesOnly)
{
    auto popup = std::make_unique<TextPopup>(title, label, parent);
    // The restriction is applied before the popup is shown, so it holds from the first character
    // typed.
    if (namesOnly)
        popup->setTextOnly();
    return popup;
}

QString MessageBoxUserMessages::askSaveFileName(QWidget* parent, const QString& title,
                                                const QString& path, const QString& filter)
{
    // A dialog object is used because the static `getSaveFileName` offers no way to set a default
    // suffix.
    QFileDialog dialog(parent, title, path, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Accepts a name that does not exist yet, as saving to a new file needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix takes the first one of the filter ("*.vkproj" gives
    // ".vkproj"), before the dialog asks about replacing a file of that name.
    const QRegularExpressionMatch suffix =
        QRegularExpression(QStringLiteral("\\*\\.([A-Za-z0-9_]+)")).match(filter);
    // Only the first pattern in the whole filter counts, and the capture leaves out the dot:
    // "Images (*.png *.jpg)" gives "png". A filter such as "*" or "*.*" does not match, and a name
    // typed without a suffix then stays as it is.
    if (suffix.hasMatch())
        dialog.setDefaultSuffix(suffix.captured(1));
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList chosen = dialog.selectedFiles();
    // An empty selection gives the same null string as a cancelled dialog, so callers have one
    // case to handle.
    return chosen.isEmpty() ? QString() : chosen.first();
}

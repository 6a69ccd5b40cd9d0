/*
 * Checks message boxes in two ways. Most tests build a box through a static factory function and
 * read back its properties, such as texts, icon, buttons, default and Escape button, without
 * entering an event loop. The later ones call the blocking ask functions; a zero-delay timer
 * queued beforehand presses a button or types a file name from inside the box's own event loop,
 * and the returned answer is compared with what was pressed or typed.
 */
#include "widgets/message_box_user_messages.h"

#include "common/test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The box is built but never run: a modal box would wait for a user.
TEST(MessageBoxUserMessages, PlainModalBoxWithTheTextAndOk)
{
    // The apostrophe and the line break have to reach the box unchanged, since the text is
    // compared whole.
    const QString text = "Can't change the root node of a figure\nwhile it is attached to another "
                         "figure.";
    const auto box = MessageBoxUserMessages::createBox(text);
    // An assertion rather than an expectation, because every later line dereferences the box; a
    // null one ends the test here.
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->windowTitle(), QString());
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
}

// An explanation the user may silence: an information box over the given window, with OK and
// an unchecked "Don't show this again".
TEST(MessageBoxUserMessages, SilenceableBoxCarriesTheTitleAndAnUncheckedCheckBox)
{
    QWidget window;
    const auto box = MessageBoxUserMessages::createSilenceableBox(&window, "Bone Tool",
                                                                  "Select an image segment.");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), &window);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Bone Tool"));
    EXPECT_EQ(box->text(), QStringLiteral("Select an image segment."));
    EXPECT_EQ(box->icon(), QMessageBox::Information);
    EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
    // QMessageBox returns null when no check box was set, so this has to hold before its text and
    // state are read.
    ASSERT_NE(box->checkBox(), nullptr);
    EXPECT_EQ(box->checkBox()->text(), QStringLiteral("Don't show this again"));
    EXPECT_FALSE(box->checkBox()->isChecked());
}

// The save question: Save, Discard and Cancel with Save the default; Escape means Cancel.
TEST(MessageBoxUserMessages, SaveQuestionOffersSaveDiscardCancel)
{
    QWidget window;
    const auto box = MessageBoxUserMessages::createSaveQuestionBox(
        &window, QStringLiteral("Vellumkin"), QStringLiteral("Save before closing?\n"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), &window);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Vellumkin"));
    EXPECT_EQ(box->text(), QStringLiteral("Save before closing?\n"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    // The whole button mask is compared, so an extra button fails the test just as a missing one
    // does.
    EXPECT_EQ(box->standardButtons(),
              QMessageBox::StandardButtons(QMessageBox::Save | QMessageBox::Discard |
                                           QMessageBox::Cancel));
    // Identity is compared, not text: the default must be the very button object the box holds for
    // Save. The cast gives both sides the same pointer type, as defaultButton() returns a
    // QPushButton and button() a QAbstractButton.
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), box->button(QMessageBox::Save));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// The caller chooses which button Enter presses, but not what Escape means: with either default,
// closing the box by Escape counts as No.
TEST(MessageBoxUserMessages, YesNoQuestionTakesTheDefaultAsked)
{
    for (bool yesIsDefault : {true, false}) {
        const auto box = MessageBoxUserMessages::createYesNoBox(
            nullptr, QStringLiteral("Delete Preset"), QStringLiteral("Delete preset \"A\"?"),
            yesIsDefault);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->parent(), nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Delete Preset"));
        EXPECT_EQ(box->text(), QStringLiteral("Delete preset \"A\"?"));
        EXPECT_EQ(box->standardButtons(),
                  QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No));
        EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
                  box->button(yesIsDefault ? QMessageBox::Yes : QMessageBox::No));
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
    }
}

TEST(MessageBoxUserMessages, ContinueQuestionDefaultsToContinueAndEscapesToCancel)
{
    QWidget window;
    const auto box = MessageBoxUserMessages::createContinueBox(
        &window, QStringLiteral("Shortcut already in use"), QStringLiteral("Continue removes it."));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), &window);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    // Continue is a custom button and has no StandardButton value, so standardButtons() would not
    // report it. Counting the buttons instead, then finding one as the default and the other as
    // Cancel, pins down the full set.
    ASSERT_EQ(box->buttons().size(), 2);
    auto* proceed = qobject_cast<QPushButton*>(box->defaultButton());
    ASSERT_NE(proceed, nullptr);
    EXPECT_EQ(proceed->text(), QStringLiteral("Continue"));
    // The role is what marks a custom button as the accepting one, as there is no standard value
    // to tell it by.
    EXPECT_EQ(box->buttonRole(proceed), QMessageBox::AcceptRole);
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// Unlike the save question, the default here is the harmless button: both Enter and Escape keep
// the take, and discarding it needs a deliberate press.
TEST(MessageBoxUserMessages, DiscardQuestionDefaultsToCancel)
{
    QWidget window;
    const auto box = MessageBoxUserMessages::createDiscardBox(
        &window, QStringLiteral("Discard take"), QStringLiteral("This take is not saved."));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), &window);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Discard take"));
    EXPECT_EQ(box->text(), QStringLiteral("This take is not saved."));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(),
              QMessageBox::StandardButtons(QMessageBox::Discard | QMessageBox::Cancel));
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
              box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// Differs from the yes/no question in that the refusing button is Cancel and the default is fixed,
// so the factory takes no argument for it.
TEST(MessageBoxUserMessages, YesCancelQuestionDefaultsToCancel)
{
    const auto box = MessageBoxUserMessages::createYesCancelBox(
        nullptr, QStringLiteral("Join Figures"), QStringLiteral("Continue?"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Join Figures"));
    EXPECT_EQ(box->text(), QStringLiteral("Continue?"));
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->standardButtons(),
              QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::Cancel));
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
              box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// The same question without an icon: the buttons, default and Escape stay those of the question.
TEST(MessageBoxUserMessages, YesCancelQuestionWithoutIconShowsNone)
{
    const auto box = MessageBoxUserMessages::createYesCancelBoxWithoutIcon(
        nullptr, QStringLiteral("Change Root"), QStringLiteral("Continue?"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Change Root"));
    EXPECT_EQ(box->text(), QStringLiteral("Continue?"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    // A box given a custom pixmap also reports NoIcon, so the pixmap has to be checked as well to
    // show that nothing is drawn.
    EXPECT_TRUE(box->iconPixmap().isNull());
    EXPECT_EQ(box->standardButtons(),
              QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::Cancel));
    EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()),
              box->button(QMessageBox::Cancel));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// Only Save saves and only Discard throws the work away; a box closed any other way cancels.
TEST(MessageBoxUserMessages, SaveAnswerOfTheClosingButton)
{
    using A = UserMessages::SaveAnswer;
    // The button is an int because that is what a message box's exec() returns. The last rows hold
    // values the save box does not offer, such as Yes and Close, and NoButton; each must fall
    // through to Cancel, so an unexpected result neither saves nor discards.
    const struct
    {
        int button;
        A answer;
    } cases[] = {
        {QMessageBox::Save, A::Save},     {QMessageBox::Discard, A::Discard},
        {QMessageBox::Cancel, A::Cancel}, {QMessageBox::NoButton, A::Cancel},
        {QMessageBox::Escape, A::Cancel}, {QMessageBox::Close, A::Cancel},
        {QMessageBox::Yes, A::Cancel},
    };
    // The button value is streamed into the message so that a failure names its row.
    for (const auto& c : cases)
        EXPECT_EQ(MessageBoxUserMessages::saveAnswerOf(c.button), c.answer) << c.button;
}

// The boxes really run modally and answer with the button the user pressed.
TEST(MessageBoxUserMessages, QuestionsAnswerWithTheButtonPressed)
{
    const struct
    {
        QMessageBox::StandardButton press;
        UserMessages::SaveAnswer answer;
    } cases[] = {
        {QMessageBox::Save, UserMessages::SaveAnswer::Save},
        {QMessageBox::Discard, UserMessages::SaveAnswer::Discard},
        {QMessageBox::Cancel, UserMessages::SaveAnswer::Cancel},
    };
    MessageBoxUserMessages messages;
    for (const auto& c : cases) {
        // Must be queued before the ask call, which blocks until the box closes. The timer fires
        // once the box's event loop runs, when the box is the active modal widget, and the click
        // ends that loop. Capturing by reference works because the row belongs to an array that
        // outlives the call.
        QTimer::singleShot(0, [&c] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(c.press)->click();
        });
        EXPECT_EQ(messages.askSaveDiscardCancel(nullptr, QStringLiteral("Vellumkin"),
                                                QStringLiteral("Save before closing?\n")),
                  c.answer);
    }
    // The arguments stay the same in both passes, so only the press can change the result: Yes
    // must give true and No false.
    for (QMessageBox::StandardButton press : {QMessageBox::Yes, QMessageBox::No}) {
        QTimer::singleShot(0, [press] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(press)->click();
        });
        EXPECT_EQ(messages.askYesNo(nullptr, QStringLiteral("Delete Preset"),
                                    QStringLiteral("Delete?"), false),
                  press == QMessageBox::Yes);
    }
    // Here true means that the work may be thrown away: Discard gives true, Cancel false.
    for (QMessageBox::StandardButton press : {QMessageBox::Discard, QMessageBox::Cancel}) {
        QTimer::singleShot(0, [press] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(press)->click();
        });
        EXPECT_EQ(messages.askDiscardCancel(nullptr, QStringLiteral("Discard take"),
                                            QStringLiteral("Discard it?")),
                  press == QMessageBox::Discard);
    }
}

} // namespace

#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// Types a name into the save dialog that opens next and presses its Save button, as a user would.
void typeIntoTheNextSaveDialog(const QString& name, QString* shownFolder)
{
    // This function returns before the dialog exists, so the name is captured by value; the caller
    // passes a temporary that is gone by the time the timer fires. The folder is written through a
    // pointer, so the caller's variable must live until the dialog has closed.
    QTimer::singleShot(0, [name, shownFolder] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A failed assertion leaves only this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        *shownFolder = dialog->directory().absolutePath();
        // This is the object name of the line edit in Qt's own widget dialog. A native platform
        // dialog has no such child, so the lookup depends on the Qt one being shown.
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(field, nullptr);
        // Replaces whatever the field already holds, so the result depends on the typed name
        // alone.
        field->setText(name);
        QTest::keyClick(field, Qt::Key_Return);
    });
}

// A name typed without a suffix takes the filter's; one with its own suffix keeps it.
TEST(MessageBoxUserMessages, TheSaveDialogAddsTheFiltersSuffixToANameWithoutOne)
{
    const QString folder = vktest::testTempDir();
    MessageBoxUserMessages messages;
    const QString filter = QStringLiteral("Project Files (*.vkproj)");
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    // "myscene" has no suffix and becomes "myscene.vkproj", while "walk.vkproj" must not get a
    // second one. "walk.anim" shows that a suffix foreign to the filter is neither replaced nor
    // extended.
    for (const Case& c : {Case{"myscene", "myscene.vkproj"}, Case{"walk.vkproj", "walk.vkproj"},
                          Case{"walk.anim", "walk.anim"}}) {
        // Fresh for each pass, so a folder recorded by an earlier dialog cannot satisfy the check
        // below.
        QString shownFolder;
        typeIntoTheNextSaveDialog(QString::fromLatin1(c.typed), &shownFolder);
        const QString answer =
            messages.askSaveFileName(nullptr, QStringLiteral("Save Project"), folder, filter);
        // The answer is the full path, so the folder passed in is joined to the expected name with
        // a slash.
        EXPECT_EQ(answer, folder + QLatin1Char('/') + QString::fromLatin1(c.expected)) << c.typed;
        EXPECT_EQ(shownFolder, folder);
    }
}

} // namespace

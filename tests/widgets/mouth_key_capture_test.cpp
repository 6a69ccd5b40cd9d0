/*
 * Drives a key capture with synthetic key events sent to a text field in the same dialog, and
 * checks which keys the capture takes and which reach the field. The fixture's callbacks record
 * bindings in plain containers, so a test starts a capture, sends keys, then reads the containers,
 * the button label, the mode and the field's text.
 */
#include "widgets/mouth_key_capture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct KeyCaptureFixture : ::testing::Test
{
    QDialog dialog;
    QPushButton* keyButton = new QPushButton(&dialog);
    QLineEdit* edit = new QLineEdit(&dialog);
    // A missing frame means that no binding was reported, while a stored 0 means that the key was
    // unbound.
    std::map<int, int> frameKeys;
    QList<std::pair<double, int>> stopBinds;
    // Declared after the containers its callbacks write to, so it is destroyed before them.
    MouthKeyCapture capture{&dialog,
                            {[this](int frame, int code) { frameKeys[frame] = code; },
                             [this](double stop, int code) {
                                 stopBinds.append({stop, code});
                             },
                             [this] {
                                 // Uses find, not operator[], because a label refresh must not
                                 // insert an entry: the tests take an empty map as proof that
                                 // nothing was bound.
                                 const auto it = frameKeys.find(1);
                                 keyButton->setText(
                                     mouthKeyLabel(it == frameKeys.end() ? 0 : it->second));
                             }}};

    KeyCaptureFixture()
    {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(keyButton);
        layout->addWidget(edit);
        keyButton->setText(mouthKeyLabel(0));
        dialog.show();
        edit->setFocus();
    }
};

TEST_F(KeyCaptureFixture, APlainKeyBindsAndEscapeUnbinds)
{
    capture.startFrameCapture(1);
    QTest::keyClick(edit, Qt::Key_K, Qt::ShiftModifier);
    EXPECT_TRUE(frameKeys.empty());
    EXPECT_EQ(capture.mode(), MouthKeyCapture::Mode::CustomSlot);
    QTest::keyClick(edit, Qt::Key_K);
    EXPECT_EQ(frameKeys[1], int(Qt::Key_K));
    EXPECT_EQ(keyButton->text(), QStringLiteral("K"));
    EXPECT_EQ(capture.mode(), MouthKeyCapture::Mode::None);
    // Only the shifted K reached the field.
    EXPECT_EQ(edit->text().compare(QStringLiteral("k"), Qt::CaseInsensitive), 0);

    capture.startFrameCapture(1);
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(frameKeys[1], 0);
    EXPECT_EQ(keyButton->text(), QStringLiteral("Key"));
    EXPECT_TRUE(dialog.isVisible()); // Escape was taken by the capture, not the dialog

    capture.startStopCapture(0.5);
    QTest::keyClick(edit, Qt::Key_J);
    EXPECT_EQ(stopBinds, (QList<std::pair<double, int>>{{0.5, int(Qt::Key_J)}}));
}

TEST_F(KeyCaptureFixture, AutoRepeatIsSwallowedAndTheCaptureGoesOn)
{
    capture.startFrameCapture(1);
    // The last argument marks the press as an auto-repeat.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"), true);
    QApplication::sendEvent(edit, &repeat);
    EXPECT_TRUE(frameKeys.empty());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(capture.mode(), MouthKeyCapture::Mode::CustomSlot);
    // A new event starts out accepted, so the flag is cleared first; otherwise the check below
    // would pass even if nothing had handled the event.
    QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_L, Qt::NoModifier);
    shortcut.ignore();
    QApplication::sendEvent(edit, &shortcut);
    EXPECT_TRUE(shortcut.isAccepted());
}

TEST_F(KeyCaptureFixture, ClosingDuringACaptureBindsNothingAndRemovesTheFilter)
{
    capture.startFrameCapture(1);
    dialog.close();
    EXPECT_EQ(capture.mode(), MouthKeyCapture::Mode::None);
    dialog.show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_K);
    EXPECT_TRUE(frameKeys.empty());
    EXPECT_EQ(edit->text(), QStringLiteral("k")); // the key reached the field again
}

} // namespace

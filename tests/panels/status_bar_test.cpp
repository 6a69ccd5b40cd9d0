#include "panels/status_bar.h"

#include "app/startup.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

namespace {

const bool g_statusBarResetRegistered = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        StopMotionSession::instance().reset();
    });
    return true;
}();

// The modifiers as the hints show them on this platform.
const QString kCommand = trModKey(QStringLiteral("Ctrl"));
const QString kShift = trModKey(QStringLiteral("Shift"));
const QString kOption = trModKey(QStringLiteral("Alt"));

QLabel* hintLabel(StatusBar& bar)
{
    // The hint is the one label that the base status bar lays out as a normal widget: the
    // label whose text is not the frame text, the caption or the playback text.
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->objectName() == "MainWindowPlainLabel" && label->minimumWidth() == 1)
            return label;
    }
    return nullptr;
}

QString hintText(StatusBar& bar)
{
    return hintLabel(bar)->text();
}

QString hintToolTip(StatusBar& bar)
{
    return hintLabel(bar)->toolTip();
}

QLabel* labelWithText(StatusBar& bar, const QString& prefix)
{
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->text().startsWith(prefix))
            return label;
    }
    return nullptr;
}

void showTool(StatusBar& bar, int tool)
{
    Director::instance().currentTool = tool;
    bar.updateInfoText();
}

} // namespace

TEST(StatusBarTest, ModifierNamesBecomeKeySymbols)
{
    const QString command(QChar(0x2318));
    const QString shift(QChar(0x21E7));
    const QString option(QChar(0x2325));
    const struct
    {
        const char* in;
        QString out;
    } cases[] = {
        {"Ctrl+Shift", command + shift},
        {"Ctrl + Z", command + "  Z"},
        {"Alt", option},
        {"Meta", QString(QChar(0x2303))},
        {"ctrl", "ctrl"},
        {"Enter", "Enter"},
        {"Backspace", "Backspace"},
        {"Esc", "Esc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modifierSymbols(c.in), c.out) << c.in;
}

#ifndef Q_OS_MACOS
// A Linux keyboard has no Command or Option key: the hints name the keys to press.
TEST(StatusBarTest, HintsNameTheModifierKeysHere)
{
    EXPECT_EQ(trModKey(QStringLiteral("Ctrl+Shift")), QStringLiteral("Ctrl+Shift"));
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    showTool(*bar, 9);
    EXPECT_TRUE(hintText(*bar).contains(QStringLiteral("Ctrl + Alt - Bypass the IK Tool")))
        << hintText(*bar).toStdString();
}
#endif

TEST(StatusBarTest, BuiltWithItsLabelsAndTheMoveToolHint)
{
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);

    EXPECT_EQ(bar->objectName(), "StatusBar");
    EXPECT_NE(labelWithText(*bar, "Level: 1   Frame: 1"), nullptr);
    EXPECT_NE(labelWithText(*bar, "FPS:"), nullptr);
    EXPECT_EQ(bar->getFps(), 12);
    EXPECT_TRUE(hintText(*bar).startsWith("Move Tool: Move the Dots to Create an Animation."));

    bar->updateFrameText("Level: 2   Frame: 7");
    EXPECT_NE(labelWithText(*bar, "Level: 2   Frame: 7"), nullptr);
}

TEST(StatusBarTest, IkToolHintInLineAndTooltipForm)
{
    StatusBar bar;
    showTool(bar, 9);
    const QString gap(14, ' ');
    EXPECT_EQ(hintText(bar), "IK Tool: Move the Dots to Create an Animation." + gap + kOption +
                                 " - Move entire chain" + gap + kShift + " - Rotate" + gap +
                                 kCommand + " - Set or Clear Temp Root" + gap + kCommand + " + " +
                                 kOption + " - Bypass the IK Tool");
    EXPECT_EQ(hintToolTip(bar), "IK Tool: Move the Dots to Create an Animation.\n    " + kOption +
                                    "\t- Move entire chain\n    " + kShift + "\t- Rotate\n    " +
                                    kCommand + "\t- Set or Clear Temp Root\n    " + kCommand +
                                    " + " + kOption + "\t- Bypass the IK Tool");
}

TEST(StatusBarTest, EveryToolHasItsLines)
{
    const QString pickColor = kCommand + " + " + kOption + " + Click\t- Pick a color";
    const struct
    {
        int tool;
        int furtherLines;
        QString lastLine;
    } cases[] = {
        {0, 6, kOption + "\t- Detach Segments From a Figure"},
        {1, 0, "Edit Tool: Changes the properties of individual segments."},
        {2, 1, "Click on Existing Dots to Add Lines to a Figure"},
        {4, 3, pickColor},
        {5, 4, pickColor},
        {7, 4, kCommand + " + " + kOption + "\t- Clear All Camera Info for the Frame"},
        {11, 2, pickColor},
        {13, 3, pickColor},
        {15, 2, pickColor},
        {17, 3, pickColor},
        {18, 3, "Right-click\t- Vertical, Horizontal, or Flip"},
        {19, 0, "Width Tool: Click a stroke and drag up to thicken or down to thin."},
        {20, 3, "Right-click\t- Apply the rig to other frames"},
    };
    StatusBar bar;
    for (const auto& c : cases) {
        showTool(bar, c.tool);
        const QStringList lines = hintToolTip(bar).split("\n    ");
        EXPECT_EQ(lines.size(), c.furtherLines + 1) << c.tool;
        EXPECT_EQ(lines.last(), c.lastLine) << c.tool;
        EXPECT_EQ(hintText(bar).split(QString(14, ' ')).size(), c.furtherLines + 1) << c.tool;
    }
    showTool(bar, 5);
    EXPECT_TRUE(hintToolTip(bar).contains(
        "\n    Enter\t- Finalize and Create the Fill\n    Backspace\t- Delete the Most Recent Dot"
        "\n    Esc\t- Cancel Creating a Fill\n"));

    // The bone tool says how a bone is added.
    showTool(bar, 20);
    EXPECT_TRUE(hintText(bar).startsWith("Bone Tool: Click a picture or clip, then drag out of a "
                                         "joint to add a bone."));
    EXPECT_TRUE(hintToolTip(bar).contains("\n    Drag a joint\t- Move it on the picture\n"));
}

TEST(StatusBarTest, MultiStrokeBuildAndStopMotionReplaceTheHint)
{
    StatusBar bar;
    Director& director = Director::instance();
    showTool(bar, 4);

    director.multiStrokeFigureId = 3;
    director.multiStrokeSegmentId = 2;
    bar.refreshStatusBar();
    EXPECT_EQ(hintText(bar), "Adding strokes to figure 3, segment 2 — press Esc to finish");
    EXPECT_EQ(hintToolTip(bar),
              "Strokes you draw will be added to this figure until you press Finish or Esc.");

    StopMotionSession::instance().setWorkspaceActive(true);
    for (int tool : {0, 4, 9}) {
        showTool(bar, tool);
        EXPECT_EQ(hintText(bar), "") << tool;
        EXPECT_EQ(hintToolTip(bar), "") << tool;
    }

    StopMotionSession::instance().setWorkspaceActive(false);
    director.multiStrokeFigureId = -1;
    director.multiStrokeSegmentId = -1;
    showTool(bar, 4);
    EXPECT_TRUE(hintText(bar).startsWith("Draw Tool: Draw with brushes on the canvas"));
}

// The measured rate is read in the desktop's number format: with a decimal comma, 11.96 shows
// as "12,0". The comma-locale run of this executable sets such a desktop; elsewhere the case is
// skipped.
TEST(StatusBarTest, CommaLocalePlaybackRateShowsADecimalComma)
{
    if (QLocale::system().decimalPoint() != QLatin1String(","))
        GTEST_SKIP() << "needs a desktop whose decimal mark is a comma";
    StatusBar bar;
    QLabel* playback = nullptr;
    for (QLabel* label : bar.findChildren<QLabel*>())
        if (label->alignment() == (Qt::AlignRight | Qt::AlignVCenter))
            playback = label;
    ASSERT_NE(playback, nullptr);
    bar.updatePlaybackFps(11.96, 12.0, true);
    EXPECT_EQ(playback->text(), "  Playback: 12,0 / 12 fps");
}

TEST(StatusBarTest, PlaybackRateShowsOnlyWhilePlaying)
{
    StatusBar bar;
    QLabel* playback = nullptr;
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->alignment() == (Qt::AlignRight | Qt::AlignVCenter))
            playback = label;
    }
    ASSERT_NE(playback, nullptr);
    EXPECT_TRUE(playback->isHidden());

    bar.updatePlaybackFps(11.96, 12.0, true);
    EXPECT_EQ(playback->text(), "  Playback: 12.0 / 12 fps");
    EXPECT_FALSE(playback->isHidden());

    bar.updatePlaybackFps(11.96, 12.0, false);
    EXPECT_EQ(playback->text(), "");
    EXPECT_TRUE(playback->isHidden());
}

TEST(StatusBarTest, FrameRateFieldReachesTheSceneButDoesNotEchoIt)
{
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* field = bar->findChild<NumericLineEdit*>();
    ASSERT_NE(field, nullptr);
    Director& director = Director::instance();
    director.fps = 12;

    // Announced by the Director: shown, not reported back.
    emit director.updateFps(24);
    EXPECT_EQ(field->text(), "24");
    EXPECT_EQ(bar->getFps(), 24);
    EXPECT_EQ(director.fps, 12);

    const struct
    {
        const char* typed;
        int fps;
        const char* shown;
    } cases[] = {{"18", 18, "18"}, {"45", 30, "30"}, {"0", 1, "1"}};
    for (const auto& c : cases) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(director.fps, c.fps) << c.typed;
        EXPECT_EQ(StopMotionHost::instance().frameRate, c.fps) << c.typed;
        EXPECT_EQ(field->text(), c.shown) << c.typed;
    }

    // Letters and decimals never get in.
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "2.5x");
    EXPECT_EQ(field->text(), "25");
}

// How far right of the end of the caption's text the frame rate field starts. The caption's
// text sits at its left edge, so a caption stretched wider than its text opens a gap.
int fpsCaptionGap(StatusBar& bar)
{
    QLabel* caption = labelWithText(bar, "FPS:");
    auto* field = bar.findChild<NumericLineEdit*>();
    if (!caption || !field)
        return -1000;
    const QRect text = caption->contentsRect().adjusted(caption->margin(), 0, 0, 0);
    const int textRight = caption->mapTo(&bar, text.topLeft()).x() +
                          caption->fontMetrics().horizontalAdvance(caption->text());
    return field->mapTo(&bar, QPoint(0, 0)).x() - textRight;
}

// A message such as "Saved …" takes the hint's place; the frame rate caption stays beside its
// field, and neither moves, rather than the field being pushed off to the right on its own.
TEST(StatusBarFps, CaptionStaysBesideItsFieldUnderAMessage)
{
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    window.resize(1400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar->updateFrameText("Layer: 1 | Frame: 1 of 1 | 00:00:01");
    QApplication::processEvents();
    auto* field = bar->findChild<NumericLineEdit*>();
    ASSERT_NE(field, nullptr);
    const QPoint fieldWithout = field->mapTo(bar, QPoint(0, 0));
    const int gapWithout = fpsCaptionGap(*bar);
    EXPECT_GE(gapWithout, 0);
    EXPECT_LE(gapWithout, 6);

    bar->showMessage("Saved demo.vkproj", 4000);
    QApplication::processEvents();
    ASSERT_EQ(bar->currentMessage(), "Saved demo.vkproj");
    EXPECT_EQ(fpsCaptionGap(*bar), gapWithout);
    EXPECT_EQ(field->mapTo(bar, QPoint(0, 0)), fieldWithout);

    bar->clearMessage();
    QApplication::processEvents();
    EXPECT_EQ(fpsCaptionGap(*bar), gapWithout);
}

TEST(StatusBarFps, TabbingThroughTheFieldChangesNothing)
{
    QMainWindow window;
    auto* bar = new StatusBar(&window);
    window.setStatusBar(bar);
    auto* other = new QLineEdit(&window);
    window.setCentralWidget(other);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* field = bar->findChild<NumericLineEdit*>();
    ASSERT_NE(field, nullptr);
    Director& director = Director::instance();
    director.fps = 12;
    emit director.updateFps(24);

    // The field was never pressed: passing the focus through it must not commit the 24 the
    // scene already has, as if the user had typed it.
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(director.fps, 12);
}

// The frame-rate field is 25 px wide: under the program's own look its two digits must fit the
// room left inside its border and padding, or the line edit scrolls the first one out of sight.
TEST(StatusBarFps, TwoDigitsFitTheFieldUnderTheProgramsLook)
{
    const QString before = qApp->styleSheet();
    qApp->setStyleSheet(programStyleSheet());
    {
        QMainWindow window;
        auto* bar = new StatusBar(&window);
        window.setStatusBar(bar);
        window.resize(1400, 300);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* field = bar->findChild<NumericLineEdit*>();
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->width(), 25);
        QStyleOptionFrame option;
        option.initFrom(field);
        option.rect = field->rect();
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        option.state |= QStyle::State_Sunken;
        const QRect inside =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // A line edit keeps 2 px of its own on each side of the text.
        const int room =
            inside.width() - field->textMargins().left() - field->textMargins().right() - 2 * 2;
        for (const char* widest : {"24", "30", "28"})
            EXPECT_GE(room, field->fontMetrics().horizontalAdvance(QString::fromLatin1(widest)))
                << widest;
    }
    qApp->setStyleSheet(before);
}

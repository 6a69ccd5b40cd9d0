/*
 * Checks that the onion skin popup and the shared Director stay in step in both directions. Tests
 * either write Director fields and then sync or open the popup to read its widgets, or they work a
 * widget as a user would and read the Director. Slots are numbered 1 to 5 in the popup and the
 * accessors, while the Director's arrays start at 0. Further tests cover where the popup opens on
 * the screen and the fonts of its titles.
 */
#include "timeline/onion_skin_flyout.h"

#include "director/core/director.h"
#include "model/fill_paint_data.h"
#include "panels/color_picker_popup.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Which of the five slots of one side show their slider and eye.
std::vector<int> shownOnionSlots(const OnionSkinFlyout& flyout, bool previous)
{
    std::vector<int> shown;
    for (int s = 1; s <= 5; ++s) {
        // isHidden() tells what was set on the widget itself. isVisible() also needs a shown
        // parent, so it would be false for each slot while the flyout is not on the screen.
        const bool slider = !flyout.opacitySlider(previous, s)->isHidden();
        EXPECT_EQ(slider, !flyout.eyeButton(previous, s)->isHidden()) << "slot " << s;
        if (slider)
            shown.push_back(s);
    }
    return shown;
}

class OnionFlyout : public ::testing::Test
{
protected:
    // The Director keeps its values between tests, so links and counts are put back here.
    // Opacities, eyes, tints and modes are left as they are. The flyout was built before SetUp
    // runs and gets the new values through the sync.
    void SetUp() override
    {
        Director& d = Director::instance();
        d.onionCountsLinked = true;
        d.onionOpacityLinked = true;
        d.previousOnionSkins = 1;
        d.nextOnionSkins = 1;
        flyout.syncFromDirector();
    }
    OnionSkinFlyout flyout;
};

TEST_F(OnionFlyout, LinkedCountsMoveTogetherWithOneNotification)
{
    Director& d = Director::instance();
    QSignalSpy prevSpy(flyout.previousCountField(), &SliderEdit::valueChanged);
    QSignalSpy nextSpy(flyout.nextCountField(), &SliderEdit::valueChanged);
    flyout.previousCountField()->setValueAndNotify(3);
    // The linked field is updated silently, so one edit gives one notification in total, counted
    // over both fields.
    EXPECT_EQ(prevSpy.count(), 1);
    EXPECT_EQ(nextSpy.count(), 0);
    EXPECT_EQ(flyout.nextCountField()->getValue(), 3.0);
    EXPECT_EQ(d.previousOnionSkins, 3);
    EXPECT_EQ(d.nextOnionSkins, 3);
    EXPECT_EQ(shownOnionSlots(flyout, true), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(shownOnionSlots(flyout, false), (std::vector<int>{1, 2, 3}));
}

TEST_F(OnionFlyout, LinkingTwoAndFourSetsTwoAndUnlinkingKeepsBoth)
{
    Director& d = Director::instance();
    d.onionCountsLinked = false;
    d.previousOnionSkins = 2;
    d.nextOnionSkins = 4;
    flyout.syncFromDirector();
    EXPECT_FALSE(flyout.countLinkButton()->isChecked());
    EXPECT_TRUE(flyout.nextCountField()->isEnabled());

    // Linking turns 2 and 4 into 2 on both sides. The next field is disabled because the previous
    // one now sets both counts.
    flyout.countLinkButton()->click();
    EXPECT_TRUE(d.onionCountsLinked);
    EXPECT_EQ(d.previousOnionSkins, 2);
    EXPECT_EQ(d.nextOnionSkins, 2);
    EXPECT_EQ(flyout.nextCountField()->getValue(), 2.0);
    EXPECT_FALSE(flyout.nextCountField()->isEnabled());

    flyout.countLinkButton()->click();
    EXPECT_FALSE(d.onionCountsLinked);
    EXPECT_TRUE(flyout.nextCountField()->isEnabled());
    EXPECT_EQ(d.previousOnionSkins, 2);
    EXPECT_EQ(d.nextOnionSkins, 2);

    // Unlinked, each side keeps its own count; a side at 0 hides all of its slots.
    flyout.nextCountField()->setValueAndNotify(0);
    EXPECT_EQ(d.previousOnionSkins, 2);
    EXPECT_EQ(d.nextOnionSkins, 0);
    EXPECT_EQ(shownOnionSlots(flyout, true), (std::vector<int>{1, 2}));
    EXPECT_TRUE(shownOnionSlots(flyout, false).empty());
    EXPECT_FALSE(flyout.opacityLinkButton()->isHidden());
}

TEST_F(OnionFlyout, LinkedOpacitiesMoveOnlyTheirSlot)
{
    Director& d = Director::instance();
    // Read first and compared later, as the fixture does not reset opacities and no fixed value
    // can be expected.
    const float slot3Before = d.getOnionOpacity(false, 3);
    // The sliders count in percent and the Director stores fractions: 40 becomes 0.4. With the
    // link on, the same slot of the other side follows, and slot 3 does not.
    flyout.opacitySlider(true, 2)->setValue(40);
    EXPECT_EQ(flyout.opacitySlider(false, 2)->value(), 40);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(true, 2), 0.4f);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(false, 2), 0.4f);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(false, 3), slot3Before);

    flyout.opacityLinkButton()->click();
    EXPECT_FALSE(d.onionOpacityLinked);
    flyout.opacitySlider(false, 1)->setValue(70);
    EXPECT_FLOAT_EQ(d.getOnionOpacity(false, 1), 0.7f);
    EXPECT_NE(flyout.opacitySlider(true, 1)->value(), 70);
}

TEST_F(OnionFlyout, TogglesRenameTheCountsAndShowTheTints)
{
    Director& d = Director::instance();
    d.onionSkinSourceMode = Director::OnionDrawings;
    d.onionSkinColorMode = Director::OnionTinted;
    flyout.syncFromDirector();
    EXPECT_EQ(flyout.previousCountLabel()->text(), QStringLiteral("Previous Drawings"));

    // Checked stands for frames and unchecked for drawings; in the colour toggle below, checked
    // stands for untinted and hides the tint row.
    flyout.sourceToggle()->setChecked(true);
    EXPECT_EQ(d.onionSkinSourceMode, Director::OnionFrames);
    EXPECT_EQ(flyout.previousCountLabel()->text(), QStringLiteral("Previous Frames"));
    EXPECT_EQ(flyout.nextCountLabel()->text(), QStringLiteral("Next Frames"));
    flyout.sourceToggle()->setChecked(false);
    EXPECT_EQ(d.onionSkinSourceMode, Director::OnionDrawings);
    EXPECT_EQ(flyout.nextCountLabel()->text(), QStringLiteral("Next Drawings"));

    EXPECT_FALSE(flyout.tintRow()->isHidden());
    flyout.colorToggle()->setChecked(true);
    EXPECT_EQ(d.onionSkinColorMode, Director::OnionUntinted);
    EXPECT_TRUE(flyout.tintRow()->isHidden());
    flyout.colorToggle()->setChecked(false);
    EXPECT_FALSE(flyout.tintRow()->isHidden());
}

TEST_F(OnionFlyout, EyesSwitchTheirSlotAndShowTheirState)
{
    Director& d = Director::instance();
    // Index 3 is slot 4, as the array starts at 0 and the accessors at 1.
    d.onionNextSlotEnabled[3] = false;
    flyout.syncFromDirector();
    QToolButton* eye = flyout.eyeButton(false, 4);
    EXPECT_FALSE(eye->isChecked());
    EXPECT_EQ(eye->property("onionSlot").toInt(), 4);
    EXPECT_FALSE(eye->property("onionPrevious").toBool());
    EXPECT_EQ(flyout.opacitySlider(true, 5)->property("class").toString(),
              QStringLiteral("Slider"));
    eye->click();
    EXPECT_TRUE(d.isOnionSlotEnabled(false, 4));
    // Eyes work per side: the opacity link is on from SetUp, yet a click on one side leaves the
    // same slot of the other side as it was.
    EXPECT_TRUE(d.isOnionSlotEnabled(true, 4));
    flyout.eyeButton(true, 1)->click();
    EXPECT_FALSE(d.isOnionSlotEnabled(true, 1));
    EXPECT_TRUE(d.isOnionSlotEnabled(false, 1));
}

TEST_F(OnionFlyout, ATintPickedWithAlphaIsStoredOpaque)
{
    Director& d = Director::instance();
    d.onionPrevTintColor = QColor(200, 10, 10);
    flyout.show();
    flyout.previousSwatch()->click();
    ColorPickerPopup* picker = flyout.previousPicker();
    ASSERT_NE(picker, nullptr);
    // Clicking one swatch does not create the other side's picker.
    EXPECT_EQ(flyout.nextPicker(), nullptr);
    const ColorPickerPopup::UiSections sections = picker->uiSections();
    EXPECT_FALSE(sections.showPaintModes || sections.allowGradient || sections.allowTexture ||
                 sections.showGradientAngle);
    EXPECT_EQ(sections.sidePanel, 0);
    EXPECT_EQ(picker->fillPaint().gradient.primaryColor(), QColor(200, 10, 10));
    EXPECT_EQ(picker->fillPaint().mode, FillPaintSolid);
    QToolButton* swatch = flyout.previousSwatch();
    EXPECT_EQ(picker->requestedOpenPosition(),
              swatch->mapToGlobal(QPoint(0, swatch->height() + 4)));

    // The alpha of 100 is replaced by 255 before the colour is stored. In the swatch's style sheet
    // 16, 32, 48 becomes hexadecimal 10, 20, 30, with no alpha part.
    emit picker->primaryColorChanged(QColor(16, 32, 48, 100));
    EXPECT_EQ(d.onionPrevTintColor, QColor(16, 32, 48, 255));
    EXPECT_TRUE(swatch->styleSheet().contains(QStringLiteral("background-color: #102030;")))
        << swatch->styleSheet().toStdString();
    // The same picker is reused on the next click.
    swatch->click();
    EXPECT_EQ(flyout.previousPicker(), picker);
    // QColor compares alpha too, so this also shows that the reopened picker holds the opaque
    // colour.
    EXPECT_EQ(picker->fillPaint().gradient.primaryColor(), QColor(16, 32, 48));
    flyout.close();
}

TEST_F(OnionFlyout, OpeningWritesNothingToDirector)
{
    Director& d = Director::instance();
    // Written without a sync, so the flyout still holds the 1 and 1 from SetUp and has to load
    // these values when it opens.
    d.onionCountsLinked = false;
    d.previousOnionSkins = 2;
    d.nextOnionSkins = 4;
    d.onionOpacityLinked = true;
    // Index 1 is slot 2. These values reveal a write-back: 0.123 shows as 12 percent and would
    // return as 0.12, and with the link on one side would overwrite the other.
    d.onionPrevOpacity[1] = 0.123f;
    d.onionNextOpacity[1] = 0.9f;
    d.onionPrevSlotEnabled[0] = false;
    d.onionSkinSourceMode = Director::OnionFrames;
    d.onionSkinColorMode = Director::OnionUntinted;
    QSignalSpy changes(&d, &Director::onionSkinSettingsChanged);
    QWidget anchor;
    anchor.setGeometry(100, 100, 40, 20);
    anchor.show();
    flyout.openNear(&anchor);
    EXPECT_TRUE(flyout.isVisible());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(d.previousOnionSkins, 2);
    EXPECT_EQ(d.nextOnionSkins, 4);
    EXPECT_FLOAT_EQ(d.onionPrevOpacity[1], 0.123f);
    EXPECT_FLOAT_EQ(d.onionNextOpacity[1], 0.9f);
    EXPECT_FALSE(d.onionPrevSlotEnabled[0]);
    // And it shows what Director holds.
    EXPECT_EQ(flyout.opacitySlider(true, 2)->value(), 12);
    EXPECT_EQ(flyout.opacitySlider(false, 2)->value(), 90);
    EXPECT_TRUE(flyout.sourceToggle()->isChecked());
    EXPECT_TRUE(flyout.colorToggle()->isChecked());
    EXPECT_FALSE(flyout.eyeButton(true, 1)->isChecked());
    EXPECT_EQ(flyout.nextCountField()->getValue(), 4.0);
    flyout.closePopup();
    EXPECT_FALSE(flyout.isVisible());
}

TEST_F(OnionFlyout, NearTheScreenEdgesItOpensAboveAndShiftsLeft)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    QWidget anchor;
    anchor.resize(30, 20);
    anchor.show();

    // Well inside: 4 px below the anchor, left edges aligned.
    anchor.move(area.left() + 20, area.top() + 20);
    QCoreApplication::processEvents();
    const QPoint insideAt = anchor.mapToGlobal(QPoint(0, 0));
    flyout.openNear(&anchor);
    EXPECT_EQ(flyout.pos(), QPoint(insideAt.x(), insideAt.y() + 20 + 4));
    flyout.close();

    // At the bottom right: above the anchor with a 4 px gap, right edge on the area's.
    anchor.move(area.right() - 40, area.bottom() - 30);
    QCoreApplication::processEvents();
    const QPoint cornerAt = anchor.mapToGlobal(QPoint(0, 0));
    flyout.openNear(&anchor);
    const int h = flyout.height();
    ASSERT_LT(h, area.height() / 2) << "the screen is too small for this case";
    EXPECT_EQ(flyout.y() + h + 4, cornerAt.y());
    // QRect::right() is left + width - 1. For an area from 0 with width 800 it is 799, while the
    // flyout's x + width is 800, so its last column lies exactly on 799.
    EXPECT_EQ(flyout.x() + flyout.width(), area.left() + area.width());
    flyout.close();
}

TEST_F(OnionFlyout, OpeningAtAPointKeepsItOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    flyout.openAt(area.topLeft() + QPoint(10, 10));
    EXPECT_EQ(flyout.pos(), area.topLeft() + QPoint(10, 10));
    flyout.close();
    // Past the bottom-right corner: pulled in so that it ends one pixel inside the edges.
    flyout.openAt(area.bottomRight());
    // With right() at 799 and a flyout 200 wide, x is 599 and the last column is 798, one pixel
    // short of the edge; openNear() goes up to the edge itself.
    EXPECT_EQ(flyout.x(), area.right() - flyout.width());
    EXPECT_EQ(flyout.y(), area.bottom() - flyout.height());
    flyout.close();
}

// Warnings Qt prints while the titles are built, less the offscreen platform's notes on what it
// cannot do with a window.
QStringList gTitleWarnings;
// qInstallMessageHandler() takes a plain function pointer, which cannot carry state, so the texts
// are collected in a global. While this handler is installed, other messages are dropped.
void collectTitleWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && !text.startsWith(QLatin1String("This plugin does not support")))
        gTitleWarnings << text;
}

QLabel* labelReading(const QWidget& host, const QString& text)
{
    for (QLabel* label : host.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

// The program's font is sized in pixels, 12 of them: the titles of the flyout and of the tint's
// colour picker are bold and a pixel larger than the text under them, and building them is quiet.
TEST(OnionFlyoutTitle, IsOneSizeLargerUnderThePixelSizedProgramFont)
{
    const QFont before = QApplication::font();
    QFont program = before;
    // A font sized in pixels reports a point size of -1. A title that added one to the point size
    // would ask for 0, which Qt warns about, and would not grow from 12 to 13 pixels.
    program.setPixelSize(12);
    QApplication::setFont(program);
    gTitleWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectTitleWarnings);
    {
        OnionSkinFlyout flyout;
        flyout.show();
        flyout.previousSwatch()->click();
        // Put back before the checks, because a failed ASSERT leaves the test at once and would
        // keep the collector installed.
        qInstallMessageHandler(previous);
        struct Case
        {
            const char* what;
            const QWidget* host;
            QString title;
        };
        for (const Case& c :
             {Case{"flyout", &flyout, QStringLiteral("Onion Skin")},
              Case{"colour picker", flyout.previousPicker(), QStringLiteral("Color")}}) {
            ASSERT_NE(c.host, nullptr) << c.what;
            const QLabel* title = labelReading(*c.host, c.title);
            ASSERT_NE(title, nullptr) << c.what;
            EXPECT_EQ(title->font().pixelSize(), 13) << c.what;
            EXPECT_EQ(title->font().weight(), QFont::Bold) << c.what;
        }
        flyout.close();
    }
    qInstallMessageHandler(previous);
    QApplication::setFont(before);
    EXPECT_TRUE(gTitleWarnings.isEmpty()) << gTitleWarnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace

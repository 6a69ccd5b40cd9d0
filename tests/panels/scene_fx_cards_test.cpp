/*
 * Tests the scene filter cards through what a user and the rest of the program see: a SceneFx goes
 * in with setFx, a control or popup is worked, and getFx is compared with the record expected
 * back. Loading has to stay silent and an edit has to announce itself, so several tests attach a
 * spy on changed before setFx and expect a count of 0 before they act. Values come back rounded to
 * the step of their field and held in its range, which is why many expected numbers differ from
 * the loaded ones. The later tests look up rows by caption and compare them with a table of
 * ranges, steps, defaults and tips.
 */
#include "panels/scene_fx_cards.h"

#include "fx_panel_test_cards.h"

#include "common/test_support.h"
#include "panels/color_adjust_fx_card.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

struct SceneFxCards : ::testing::Test
{
    // gtest builds a new fixture object for each test, so this member is constructed before the
    // test body and destroyed after it. Cards declared in a body are therefore gone before it
    // goes.
    ScopedFxPanelDirector scoped;
};

TEST_F(SceneFxCards, OldTvKeepsItsPhaseAndAnOpaqueLineColour)
{
    // This card never gets a record, so the two checks read what the card itself starts with.
    CrtSceneFxWidget fresh;
    EXPECT_DOUBLE_EQ(fresh.getFx().crtPhase, 0.0);
    EXPECT_EQ(fresh.getFx().crtLineColor, QColor(0, 0, 0));

    CrtSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxOldTv;
    fx.crtPhase = 0.37;
    fx.crtLineColor = QColor(40, 50, 60, 100);
    fx.crtCurvature = 0.0625;
    fx.crtLineSpacing = 3.3;
    // Attached before setFx on purpose: a signal sent while loading would be counted here and fail
    // the check for 0.
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    const SceneFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.crtPhase, 0.37);
    EXPECT_EQ(back.crtLineColor, QColor(40, 50, 60, 255));
    // Steps of 0.005 counted from 0; the halfway value goes away from zero.
    EXPECT_NEAR(back.crtCurvature, 0.065, 1e-12);
    // 3.3 / 0.5 is 6.6 steps, rounded to 7, which gives 3.5.
    EXPECT_NEAR(back.crtLineSpacing, 3.5, 1e-12);
    // QIcon has no equality operator, so both icons are turned into images and compared by pixels.
    // The expected swatch is built from the colour without its alpha of 100, since the card shows
    // the line colour opaque.
    EXPECT_EQ(card.lineColorButton->icon().pixmap(QSize(48, 26)).toImage(),
              fxGradientSwatchIcon(GradientData::solid(QColor(40, 50, 60))).toImage());

    // The phase rides along with every edit of the card.
    QTest::keyClick(card.scanlinesSlider->slider(), Qt::Key_Right);
    // The count was still 0 after loading, so this one signal belongs to the key press.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(card.getFx().crtPhase, 0.37);
}

TEST_F(SceneFxCards, OldTvLineColourComesFromItsPopup)
{
    CrtSceneFxWidget card;
    card.resize(300, 500);
    card.show();
    SceneFx fx;
    fx.type = SceneFxOldTv;
    fx.crtLineColor = QColor(9, 8, 7);
    // The colour is loaded before the popup opens, because the popup is expected to start from the
    // loaded line colour and not from the card's default black.
    card.setFx(fx);
    QTest::mouseClick(card.lineColorButton, Qt::LeftButton);
    // The popup is asked to open in global coordinates, at the button's left edge and 4 pixels
    // below its bottom.
    EXPECT_EQ(card.popup()->requestedOpenPosition(),
              card.lineColorButton->mapToGlobal(QPoint(0, card.lineColorButton->height() + 4)));
    EXPECT_EQ(card.popup()->fillPaint().gradient, GradientData::solid(QColor(9, 8, 7)));
    EXPECT_EQ(card.lineColorButton->size(), QSize(52, 30));

    QSignalSpy spy(&card, &SceneFxWidget::changed);
    // Emitting the popup's signal takes the place of a user choosing a colour. Its alpha of 30
    // must be dropped, so the record gets 255.
    emit card.popup()->primaryColorChanged(QColor(100, 110, 120, 30));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.getFx().crtLineColor, QColor(100, 110, 120, 255));
}

TEST_F(SceneFxCards, InvertIsAlwaysHoldAndHidesItsTweenRow)
{
    InvertSceneFxWidget card;
    card.resize(300, 200);
    // isVisible is false for children of a widget that was never shown. Without show() the checks
    // on the tween row would pass even if the card did not hide it.
    card.show();
    EXPECT_FALSE(card.tweenRow->isVisible());
    EXPECT_EQ(card.getFx().tweenType, 0);
    SceneFx fx;
    fx.type = SceneFxInvert;
    // A record can arrive with another tween type. The card must bring it back to 0 while still
    // carrying the enabled flag, which is loaded as false to differ from the usual state.
    fx.tweenType = 1;
    fx.enabled = false;
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(card.getFx().tweenType, 0);
    EXPECT_FALSE(card.getFx().enabled);
    EXPECT_EQ(card.tweenCombo->currentIndex(), 0);
    EXPECT_FALSE(card.tweenRow->isVisible());
}

TEST_F(SceneFxCards, VhsSnapsToItsSteps)
{
    VhsSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxVhs;
    // Three cases of fitting a value to its field. 0.12 / 0.05 is 2.4 steps, so the speed becomes
    // 2 steps or 0.1. A band of 4 lies under the minimum and is lifted to 8. Noise of 0.237 is
    // 23.7 steps of 0.01 and becomes 0.24.
    fx.vhsSpeed = 0.12;
    fx.vhsBand = 4;
    fx.vhsNoise = 0.237;
    card.setFx(fx);
    const SceneFx back = card.getFx();
    EXPECT_NEAR(back.vhsSpeed, 0.1, 1e-12);
    EXPECT_DOUBLE_EQ(back.vhsBand, 8.0);
    EXPECT_NEAR(back.vhsNoise, 0.24, 1e-12);
}

TEST_F(SceneFxCards, StrengthsThatStepByHundredthsKeepThem)
{
    GrainSceneFxWidget grain;
    SceneFx fx;
    fx.type = SceneFxGrain;
    fx.grainStrength = 0.25;
    grain.setFx(fx);
    // The edit is made on a different control, so the strength read back has only passed through
    // its own field. A field stepping by 0.1 could not hold 0.25.
    grain.tweenCombo->setCurrentIndex(3);
    EXPECT_DOUBLE_EQ(grain.getFx().grainStrength, 0.25);

    NoiseSceneFxWidget noise;
    // The record from the Grain part is reused. Only the type and the noise fields set here matter
    // to this card.
    fx.type = SceneFxNoise;
    fx.noiseStrength = 0.45;
    fx.noiseEvolutionSpeed = -0.07;
    noise.setFx(fx);
    // One key press moves the size by one step of 0.5, from the default 10 to 10.5, while the
    // strength and the negative speed stay exactly as loaded.
    QTest::keyClick(noise.sizeSlider->slider(), Qt::Key_Right);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseStrength, 0.45);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseEvolutionSpeed, -0.07);
    EXPECT_DOUBLE_EQ(noise.getFx().noiseSize, 10.5);
}

TEST_F(SceneFxCards, PixelateCarriesSizeAndHardAlpha)
{
    PixelateSceneFxWidget card;
    SceneFx fx;
    fx.type = SceneFxPixelate;
    // 12.2 / 0.5 is 24.4 steps, rounded to 24, so the card gives back 12.0.
    fx.pixelSize = 12.2;
    fx.pixelateHardAlpha = true;
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_DOUBLE_EQ(card.getFx().pixelSize, 12.0);
    EXPECT_TRUE(card.getFx().pixelateHardAlpha);
    // The box was loaded as checked, so click() unchecks it and sends one change, as a user's
    // click would.
    card.hardAlphaCheck->click();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(card.getFx().pixelateHardAlpha);
}

TEST_F(SceneFxCards, CollapsingASceneCardSelectsIt)
{
    ChromaSceneFxWidget card;
    card.resize(300, 200);
    // The card has to be shown, both for the mouse click to reach the button and for the body's
    // isVisible to tell a collapsed card from an open one.
    card.show();
    QSignalSpy select(&card, &SceneFxWidget::selectRequested);
    QSignalSpy changed(&card, &SceneFxWidget::changed);
    QTest::mouseClick(card.collapseButton, Qt::LeftButton);
    EXPECT_FALSE(card.bodyWidget->isVisible());
    EXPECT_EQ(select.count(), 1);
    // Collapsing changes how the card looks and not the effect, so it must not be reported as an
    // edit.
    EXPECT_EQ(changed.count(), 0);
}

} // namespace

namespace {

// One number row of a scene card as it is meant to be; an empty tip where the row has none.
struct SceneCardRow
{
    const char* caption;
    const char* property;
    double minimum, maximum, step;
    // Decimals have their own column because the step alone does not settle them: Evolution and
    // Band both step by 1, yet the first shows one decimal and the second none.
    int decimals;
    double defaultValue;
    const char* tip;
};

// Finds a row by its visible caption and returns its slider with the property its key bar keys.
// The first match wins, so captions have to be unique within one card. A missing caption gives a
// null slider, which callers must check, and a row without a key bar gives an empty property.
std::pair<SliderEdit*, QString> sceneCardRow(QWidget* card, const QString& caption)
{
    for (QWidget* child : card->findChildren<QWidget*>()) {
        // findChildren goes through all levels below the card. dynamic_cast then tests the C++
        // type, so the search does not depend on the row class having a Qt meta-object of its own.
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || row->caption() != caption)
            continue;
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        return {row->findChild<SliderEdit*>(), bar ? bar->propertyId : QString()};
    }
    return {nullptr, QString()};
}

// Every number row of the scene filter cards. A field shows at least the decimals of its step,
// so the rows that step by 0.01 show two and Curvature, by 0.005, three.
TEST_F(SceneFxCards, EveryNumberRowHasItsPropertyRangeStepDecimalsDefaultAndTip)
{
    // The table below keeps plain pointers to these cards, so they are declared first and outlive
    // it.
    GrainSceneFxWidget grain;
    NoiseSceneFxWidget noise;
    PixelateSceneFxWidget pixelate;
    ChromaSceneFxWidget chroma;
    CrtSceneFxWidget crt;
    VhsSceneFxWidget vhs;
    struct Card
    {
        QWidget* card;
        std::vector<SceneCardRow> rows;
    };
    // To cover a new number row, add it here in the member order of SceneCardRow. The test finds
    // only the rows listed, so a row left out of the table goes unchecked.
    const Card cards[] = {
        {&grain, {{"Strength", "grainStrength", 0, 1, 0.01, 2, 0.3, ""}}},
        {&noise,
         {{"Strength", "noiseStrength", 0, 1, 0.01, 2, 0.4,
           "How strongly the noise is mixed into the frame."},
          {"Size", "noiseSize", 2, 64, 0.5, 1, 10,
           "How large the noise blobs are. Grain is always one pixel; this can be much bigger."},
          {"Color", "noiseColor", 0, 1, 0.01, 2, 0.7,
           "0 keeps the noise monochrome. 1 gives independent red, green, and blue noise."},
          {"Evolution", "noiseEvolution", -3600, 3600, 1, 1, 0,
           "Phase of the noise pattern, in degrees. Leave at 0 for a still pattern."},
          {"Evolution Speed", "noiseEvolutionSpeed", -8, 8, 0.01, 2, 0,
           "How fast the pattern morphs, in cycles per second. 0 stays still."}}},
        {&pixelate, {{"Block Size", "pixelSize", 1, 64, 0.5, 1, 6, ""}}},
        {&chroma, {{"Amount", "chromaAmount", 0, 30, 1, 1, 5, ""}}},
        {&crt,
         {{"Scanlines", "crtScanlines", 0, 1, 0.01, 2, 0.2,
           "How dark the horizontal TV lines are."},
          {"Line spacing", "crtLineSpacing", 1, 32, 0.5, 1, 3,
           "Distance between scanlines, in pixels."},
          {"Curvature", "crtCurvature", 0, 0.4, 0.005, 3, 0.06,
           "How much the picture bows like an old CRT tube."},
          {"RGB fringe", "crtRgbFringe", 0, 20, 0.5, 1, 1,
           "How far red and blue shift apart, in pixels."},
          {"Effect strength", "crtStrength", 0, 1, 0.01, 2, 1,
           "How strongly the CRT look is mixed over the original frame."}}},
        {&vhs,
         {{"Tracking", "vhsTracking", 0, 80, 1, 1, 14,
           "How solid the rolling snow bar is. Higher values fill it with static."},
          {"Band", "vhsBand", 8, 400, 1, 0, 120,
           "Height of the snow bar and of each staggered section, in pixels."},
          {"Stagger", "vhsStagger", 0, 80, 1, 1, 14,
           "How far each horizontal section slips sideways. Zero keeps the sections aligned."},
          {"Chroma", "vhsChroma", 0, 30, 0.5, 1, 4,
           "How far the color smears sideways, in pixels."},
          {"Noise", "vhsNoise", 0, 1, 0.01, 2, 0.22, "Fine grain of the tape."},
          {"Dropouts", "vhsDropouts", 0, 1, 0.01, 2, 0.55,
           "Thin white (occasionally dark) lines across the full width. They pop on and off."},
          {"Fade", "vhsFade", 0, 1, 0.01, 2, 0.45,
           "Washes the picture toward a faded magenta cast."},
          {"Speed", "vhsSpeed", -8, 8, 0.05, 2, 1,
           "How fast the tracking crawls. Zero holds the tears still."},
          {"Strength", "vhsStrength", 0, 1, 0.01, 2, 1,
           "How strongly the VHS look is mixed over the frame."}}},
    };
    for (const Card& c : cards) {
        for (const SceneCardRow& r : c.rows) {
            // All rows share the same assertions, so the trace adds the property name to a failure
            // message to tell which row it came from.
            SCOPED_TRACE(std::string(r.property));
            const auto [slider, property] = sceneCardRow(c.card, QString::fromLatin1(r.caption));
            // A fatal check, because the slider is dereferenced below. The remaining rows are not
            // examined once a caption is missing.
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(property, QLatin1String(r.property));
            double minimum = 0;
            double maximum = 0;
            slider->getRange(minimum, maximum);
            EXPECT_DOUBLE_EQ(minimum, r.minimum);
            EXPECT_DOUBLE_EQ(maximum, r.maximum);
            // The step is asked for at the default value, since incrementForValue takes the value
            // it is to step from.
            EXPECT_DOUBLE_EQ(slider->incrementForValue(r.defaultValue), r.step);
            // Has to come before setValue below, or it would no longer show what a new card starts
            // with.
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue) << "shown after construction";
            // Moves the slider to the end of its range so that, where the default lies elsewhere,
            // the reset has something to undo.
            slider->setValue(r.maximum);
            slider->resetToDefault();
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue);
            // The field writes numbers in the system's locale, so the expected text is built the
            // same way. With two decimals 0.3 reads 0.30, with a comma in place of the point on
            // some systems.
            EXPECT_EQ(slider->fieldText(),
                      QLocale::system().toString(r.defaultValue, 'f', r.decimals));
            // An empty tip only skips the comparison. It does not assert that the slider has no
            // tip.
            if (*r.tip)
                EXPECT_EQ(slider->toolTip(), QString::fromUtf8(r.tip));
        }
    }
}

// The field row a control sits in, with the property its key bar keys (empty without one).
std::pair<FxFieldRowWidget*, QString> sceneCardRowOf(QWidget* control)
{
    // Climbs from the control itself through its parents, so the nearest enclosing row wins. This
    // is the reverse of sceneCardRow, which starts at the card and searches down by caption.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* row = dynamic_cast<FxFieldRowWidget*>(w)) {
            auto* bar = row->findChild<FxPropertyKeyBar*>();
            return {row, bar ? bar->propertyId : QString()};
        }
    return {nullptr, QString()};
}

// The scene Pixelate's "Hard Alpha" box and the Old TV line colour tell their tips and key their
// own properties.
TEST_F(SceneFxCards, TheHardAlphaBoxAndTheLineColourTellTheirTipsAndKeyTheirProperties)
{
    PixelateSceneFxWidget pixelate;
    EXPECT_EQ(pixelate.hardAlphaCheck->text(), QStringLiteral("Hard Alpha"));
    // The tip holds a dash outside ASCII, so the literal is decoded as UTF-8. Read as Latin-1 its
    // bytes would become several wrong characters.
    EXPECT_EQ(
        pixelate.hardAlphaCheck->toolTip(),
        QString::fromUtf8("Each block is fully opaque or hidden — no semi-transparent pixels."));
    // Only the property is compared here. If the box sat in no row, the property would be empty
    // and the check would still fail.
    EXPECT_EQ(sceneCardRowOf(pixelate.hardAlphaCheck).second, QStringLiteral("pixelateHardAlpha"));

    CrtSceneFxWidget crt;
    EXPECT_EQ(crt.lineColorButton->toolTip(),
              QStringLiteral("Color mixed into the dark scanlines."));
    const auto [row, property] = sceneCardRowOf(crt.lineColorButton);
    // Must be fatal, as the caption is read through this pointer on the next line.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->caption(), QStringLiteral("Line color"));
    EXPECT_EQ(property, QStringLiteral("crtLineColor"));
}

} // namespace

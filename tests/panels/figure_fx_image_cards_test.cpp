/*
 * Puts the chroma key, directional blur, light highlight, turbulent displace, wave and pixelate
 * cards through loading with setFx, editing and reading back with getFx. Values that a control
 * cannot hold have to come back clamped, snapped or wrapped, and loading must not emit changed.
 * The colour tests follow a colour from the stored effect to the button icon and the popup, and
 * back through the popup's signals or the eyedropper. Linked colours get a fixture of their own,
 * which keeps a swatch in the project palette while a test runs. The last part compares each
 * labelled number row with a table.
 */
#include "panels/figure_fx_image_cards.h"

#include "combo_list_click.h"
#include "fx_panel_test_cards.h"

#include "color/color_swatch_icon.h"
#include "color/linked_color_resolver.h"
#include "common/test_support.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

struct ImageFxCards : ::testing::Test
{
    // Built before the test body and destroyed after it, so the Director double is there for the
    // whole life of the cards a test creates.
    ScopedFxPanelDirector scoped;
};

// The image of a button's icon at the swatch size.
QImage imageCardButtonIcon(const QAbstractButton* button)
{
    // Icons are compared as rendered images, because QIcon has no comparison of its own. 48 by 26
    // is also the size the expected icons are drawn at.
    return button->icon().pixmap(QSize(48, 26)).toImage();
}

TEST_F(ImageFxCards, ValuesOffTheControlsComeBackClampedSnappedAndWrapped)
{
    using Card = std::function<std::unique_ptr<FxWidget>()>;
    struct Case
    {
        const char* what;
        int type;
        // A factory instead of a card, so that each case starts from a fresh one and no value is
        // left over from the case before.
        Card make;
        std::function<void(FigureFx&)> store;
        // Returns double for the integer fields too, so that one comparison serves all cases.
        std::function<double(const FigureFx&)> read;
        double expected;
    };
    // Snapping goes to the nearest step: 0.123 becomes 0.12 with a step of 0.01, and 6.3 becomes
    // 6.5 with a step of 0.5. Angles wrap into one turn, so -90 is 270 and 720 is 0. Everything
    // else out of range stops at the end of its control, such as a seed of 12345 at 9999 or a
    // light height of 0 at 0.1. An unknown displacement type is not clamped to the last one but
    // falls back to 0, while 3 is known and kept.
    const Case cases[] = {
        {"waveSpeed 0.123", FigureFxWave, [] { return std::make_unique<WaveFxWidget>(); },
         [](FigureFx& f) { f.waveSpeed = 0.123; }, [](const FigureFx& f) { return f.waveSpeed; },
         0.12},
        {"waveAngle -90", FigureFxWave, [] { return std::make_unique<WaveFxWidget>(); },
         [](FigureFx& f) { f.waveAngle = -90; }, [](const FigureFx& f) { return f.waveAngle; },
         270},
        {"motionBlurAngle 720", FigureFxDirectionalBlur,
         [] { return std::make_unique<DirectionalBlurFxWidget>(); },
         [](FigureFx& f) { f.motionBlurAngle = 720; },
         [](const FigureFx& f) { return f.motionBlurAngle; }, 0},
        {"turbSeed 12345", FigureFxTurbulentDisplace,
         [] { return std::make_unique<TurbulentDisplaceFxWidget>(); },
         [](FigureFx& f) { f.turbSeed = 12345; },
         [](const FigureFx& f) { return double(f.turbSeed); }, 9999},
        {"turbComplexity 4.6", FigureFxTurbulentDisplace,
         [] { return std::make_unique<TurbulentDisplaceFxWidget>(); },
         [](FigureFx& f) { f.turbComplexity = 4.6; },
         [](const FigureFx& f) { return f.turbComplexity; }, 5},
        {"turbType 7", FigureFxTurbulentDisplace,
         [] { return std::make_unique<TurbulentDisplaceFxWidget>(); },
         [](FigureFx& f) { f.turbType = 7; }, [](const FigureFx& f) { return double(f.turbType); },
         0},
        {"turbType 3", FigureFxTurbulentDisplace,
         [] { return std::make_unique<TurbulentDisplaceFxWidget>(); },
         [](FigureFx& f) { f.turbType = 3; }, [](const FigureFx& f) { return double(f.turbType); },
         3},
        {"lightHeight 0", FigureFxLightHighlight,
         [] { return std::make_unique<LightHighlightFxWidget>(); },
         [](FigureFx& f) { f.lightHeight = 0; }, [](const FigureFx& f) { return f.lightHeight; },
         0.1},
        {"ambientStrength 0.333", FigureFxLightHighlight,
         [] { return std::make_unique<LightHighlightFxWidget>(); },
         [](FigureFx& f) { f.ambientStrength = 0.333; },
         [](const FigureFx& f) { return f.ambientStrength; }, 0.33},
        {"specularStrength 2", FigureFxLightHighlight,
         [] { return std::make_unique<LightHighlightFxWidget>(); },
         [](FigureFx& f) { f.specularStrength = 2; },
         [](const FigureFx& f) { return f.specularStrength; }, 1},
        {"lightPosX 2", FigureFxLightHighlight,
         [] { return std::make_unique<LightHighlightFxWidget>(); },
         [](FigureFx& f) { f.lightPosX = 2; }, [](const FigureFx& f) { return f.lightPosX; }, 1.5},
        {"pixelateSize 6.3", FigureFxPixelate, [] { return std::make_unique<PixelateFxWidget>(); },
         [](FigureFx& f) { f.pixelateSize = 6.3; },
         [](const FigureFx& f) { return f.pixelateSize; }, 6.5},
        {"chromaKeyTolerance 0.257", FigureFxChromaKey,
         [] { return std::make_unique<ChromaKeyFxWidget>(); },
         [](FigureFx& f) { f.chromaKeyTolerance = 0.257; },
         [](const FigureFx& f) { return f.chromaKeyTolerance; }, 0.26},
    };
    for (const Case& c : cases) {
        std::unique_ptr<FxWidget> card = c.make();
        FigureFx fx;
        fx.type = c.type;
        c.store(fx);
        card->setFx(fx);
        const FigureFx back = card->getFx();
        // The card has to return an effect of its own type, or the values read below would belong
        // to another effect.
        EXPECT_EQ(back.type, c.type) << c.what;
        // Snapped values are results of arithmetic and need not equal the written decimal to the
        // last bit, so a tiny difference is allowed.
        EXPECT_NEAR(c.read(back), c.expected, 1e-9) << c.what;
    }
}

TEST_F(ImageFxCards, AnUnknownDisplacementShowsTurbulent)
{
    TurbulentDisplaceFxWidget card;
    // Starts on another item, so that "Turbulent" can only appear because the load put it there.
    card.typeCombo->setCurrentIndex(4);
    FigureFx fx;
    fx.type = FigureFxTurbulentDisplace;
    fx.turbType = 7;
    // Edges are pinned by default, so loading false flips the check box as well. The silence
    // checked below thus covers two controls that really change.
    fx.turbPinEdges = false;
    QSignalSpy spy(&card, &FxWidget::changed);
    card.setFx(fx);
    EXPECT_EQ(spy.count(), 0) << "the combo and the check box changed without an edit";
    EXPECT_EQ(card.typeCombo->currentText(), QStringLiteral("Turbulent"));
    EXPECT_FALSE(card.getFx().turbPinEdges);
}

TEST_F(ImageFxCards, ChromaKeyColourIsAlwaysOpaque)
{
    ChromaKeyFxWidget card;
    // Read before any setFx: this green is the colour the card starts with.
    EXPECT_EQ(card.getFx().chromaKeyColor, QColor(0, 180, 0));
    FigureFx fx;
    fx.type = FigureFxChromaKey;
    // Fully transparent on purpose: the card must keep red, green and blue and raise only the
    // alpha to 255.
    fx.chromaKeyColor = QColor(20, 40, 60, 0);
    card.setFx(fx);
    EXPECT_EQ(card.getFx().chromaKeyColor, QColor(20, 40, 60, 255));
    // The button has to show the opaque colour as well, so the expected icon is built from the
    // colour without its alpha of 0.
    EXPECT_EQ(imageCardButtonIcon(card.colorButton),
              fxGradientSwatchIcon(GradientData::solid(QColor(20, 40, 60))).toImage());

    QSignalSpy spy(&card, &FxWidget::changed);
    // A colour from the popup takes another way into the card than setFx does, so the alpha, here
    // 100, has to be dropped on this way too.
    emit card.popup()->primaryColorChanged(QColor(200, 10, 10, 100));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.getFx().chromaKeyColor, QColor(200, 10, 10, 255));
    EXPECT_EQ(imageCardButtonIcon(card.colorButton),
              fxGradientSwatchIcon(GradientData::solid(QColor(200, 10, 10))).toImage());
}

TEST_F(ImageFxCards, ChromaKeyButtonOpensThePopupAndTheEyedropperDoesNot)
{
    ChromaKeyFxWidget card;
    card.resize(300, 200);
    card.show();
    FigureFx fx;
    fx.type = FigureFxChromaKey;
    fx.chromaKeyColor = QColor(1, 2, 3);
    card.setFx(fx);

    QSignalSpy spy(&card, &FxWidget::changed);
    QTest::mouseClick(card.eyeDropperButton, Qt::LeftButton);
    EXPECT_TRUE(card.popup()->isStandaloneEyeDropperActive());
    EXPECT_FALSE(card.popup()->isVisible());
    // An empty point means that the popup was never asked to open. Together with the check before
    // it, this tells a popup that stayed closed from one that was opened and hidden again.
    EXPECT_EQ(card.popup()->requestedOpenPosition(), QPoint());
    // Although it stays hidden, the popup is given the card's present colour before the eyedropper
    // starts, as a plain solid paint.
    EXPECT_EQ(card.popup()->fillPaint().gradient, GradientData::solid(QColor(1, 2, 3)));
    EXPECT_EQ(card.popup()->fillPaint().mode, FillPaintSolid);
    EXPECT_EQ(spy.count(), 0) << "the picked colour arrives only through the popup";
    EXPECT_EQ(card.eyeDropperButton->toolTip(),
              QStringLiteral("Pick key color from the viewer or UI."));
    EXPECT_EQ(card.eyeDropperButton->accessibleName(), QStringLiteral("Eyedropper"));
    // While it runs the card's own buttons are out of reach; Escape gives them back and changes
    // nothing.
    QTest::keyClick(card.eyeDropperButton, Qt::Key_Escape);
    EXPECT_FALSE(card.popup()->isEyeDropperActive());
    EXPECT_FALSE(card.popup()->isVisible());

    // This click reaches the button only because Escape has ended the eyedropper. The button opens
    // the same popup at a position, which the eyedropper did not ask for.
    QTest::mouseClick(card.colorButton, Qt::LeftButton);
    EXPECT_EQ(card.popup()->requestedOpenPosition(),
              card.colorButton->mapToGlobal(QPoint(0, card.colorButton->height() + 4)));
    const ColorPickerPopup::UiSections sections = card.popup()->uiSections();
    // The effect stores one opaque colour, so the popup must not offer paint modes, gradients or
    // textures that the card could not keep.
    EXPECT_FALSE(sections.showPaintModes || sections.allowGradient || sections.allowTexture ||
                 sections.showGradientAngle);
    // Counted over the whole test: starting the eyedropper, cancelling it and opening the popup
    // are no edits.
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ImageFxCards, TheChromaKeyEyedropperTakesThePickedColourOpaque)
{
    ChromaKeyFxWidget card;
    // The card spans x from 20 to 320 and the coloured window starts at 400, so the two do not
    // overlap and the pick lands on the known colour.
    card.setGeometry(20, 20, 300, 200);
    card.show();
    FigureFx fx;
    fx.type = FigureFxChromaKey;
    fx.chromaKeyColor = QColor(1, 2, 3);
    card.setFx(fx);
    // A window of a known colour beside the card, as a panel or the canvas would show it.
    QWidget source;
    source.setGeometry(400, 20, 80, 60);
    // Without this the widget would not fill itself with the palette's Window colour, and the
    // colour under the click would not be the one set below.
    source.setAutoFillBackground(true);
    QPalette palette = source.palette();
    palette.setColor(QPalette::Window, QColor(40, 180, 70));
    source.setPalette(palette);
    source.show();
    // The window must be on screen before a colour can be picked from it. ASSERT stops the test
    // here, since the checks that follow would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&source));

    QSignalSpy spy(&card, &FxWidget::changed);
    QTest::mouseClick(card.eyeDropperButton, Qt::LeftButton);
    // The middle of the 80 by 60 window, well away from its edges.
    QTest::mouseClick(&source, Qt::LeftButton, {}, QPoint(40, 30));
    EXPECT_FALSE(card.popup()->isEyeDropperActive());
    EXPECT_FALSE(card.popup()->isVisible());
    // A finished pick is one edit, with no extra change for the popup that stays closed.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.getFx().chromaKeyColor, QColor(40, 180, 70, 255));
}

// Adds a swatch to the project palette for the life of the fixture.
struct LightHighlightLinks : ImageFxCards
{
    // The base fixture is complete before this member is initialised, so the palette is looked up
    // with the Director double in place.
    ColorPalette* palette = LinkedColorResolver::activeProjectPalette();
    LightHighlightLinks()
    {
        PaletteSwatch swatch;
        swatch.id = QStringLiteral("light-swatch");
        swatch.paint = GradientData::solid(QColor(0, 0, 255));
        palette->swatches.append(swatch);
    }
    // Runs before the base fixture is taken down. It removes the last swatch, whichever that is,
    // so a test that appends one of its own has to remove it before it ends.
    ~LightHighlightLinks() override { palette->swatches.removeLast(); }
};

TEST_F(LightHighlightLinks, ALinkedPaintKeepsItsLinkAndShowsTheSwatch)
{
    LightHighlightFxWidget card;
    FigureFx fx;
    fx.type = FigureFxLightHighlight;
    // Stored before the swatch changed to blue.
    fx.lightColor = QColor(255, 0, 0);
    // Colour and gradient both hold the old red, so the blue expected below can come only from the
    // swatch.
    fx.lightGradient = GradientData::solid(QColor(255, 0, 0));
    fx.lightColorLink.linked = true;
    fx.lightColorLink.swatchId = QStringLiteral("light-swatch");
    card.setFx(fx);
    const FigureFx back = card.getFx();
    EXPECT_TRUE(back.lightColorLink.linked);
    EXPECT_EQ(back.lightColorLink.swatchId, QStringLiteral("light-swatch"));
    // The colour read back is the swatch's present one. The link is kept and the stored copy
    // brought up to date at the same time.
    EXPECT_EQ(back.lightColor, QColor(0, 0, 255));
    EXPECT_EQ(card.color.color, QColor(0, 0, 255));
    EXPECT_EQ(imageCardButtonIcon(card.color.button),
              colorSwatchPreviewIcon(QSize(48, 26), GradientData::solid(QColor(0, 0, 255)), true)
                  .pixmap(QSize(48, 26))
                  .toImage());
}

// The button shows the swatch as it is now; a click opens the picker on that colour, not on the
// paint stored when the slot was linked (a first nudge would otherwise start from red).
TEST_F(LightHighlightLinks, TheLinkedColoursPickerOpensOnTheSwatchAsItIsNow)
{
    LightHighlightFxWidget card;
    card.show();
    FigureFx fx;
    fx.type = FigureFxLightHighlight;
    fx.lightColor = QColor(255, 0, 0);
    fx.lightGradient = GradientData::solid(QColor(255, 0, 0));
    fx.lightColorLink.linked = true;
    fx.lightColorLink.swatchId = QStringLiteral("light-swatch");
    card.setFx(fx);
    QTest::mouseClick(card.color.button, Qt::LeftButton);
    ASSERT_NE(card.color.popup(), nullptr);
    // Asks the popup what it was loaded with and not the button, which would show blue even if the
    // picker still started from red.
    EXPECT_EQ(card.color.popup()->fillPaint().gradient.primaryColor(), QColor(0, 0, 255));
    card.color.popup()->hide();
}

TEST_F(LightHighlightLinks, AnUnlinkedPaintThatDisagreesBecomesTheSolidColour)
{
    LightHighlightFxWidget card;
    FigureFx fx;
    fx.type = FigureFxLightHighlight;
    fx.lightColor = QColor(10, 20, 30);
    // The two fields disagree and no link decides between them. The plain colour wins, and the red
    // gradient is replaced by a solid one of (10, 20, 30).
    fx.lightGradient = GradientData::solid(QColor(200, 0, 0));
    card.setFx(fx);
    EXPECT_EQ(card.getFx().lightGradient, GradientData::solid(QColor(10, 20, 30)));
    EXPECT_EQ(card.getFx().lightColor, QColor(10, 20, 30));
}

TEST_F(LightHighlightLinks, HiddenSlidersCarryAmbientAndSpecularThroughEdits)
{
    LightHighlightFxWidget card;
    card.resize(300, 600);
    card.show();
    FigureFx fx;
    fx.type = FigureFxLightHighlight;
    // Both strengths are whole hundredths, so the sliders can hold them exactly and a difference
    // after the edit could not come from snapping.
    fx.ambientStrength = 0.27;
    fx.specularStrength = 0.81;
    fx.lightPosX = 0.25;
    fx.lightPosY = -1.0;
    card.setFx(fx);
    // The card itself is shown, so the sliders are invisible because they are hidden, not because
    // their window is. They serve only to carry the two strengths from setFx to getFx.
    EXPECT_FALSE(card.ambientSlider->isVisible());
    EXPECT_FALSE(card.specularSlider->isVisible());
    QSignalSpy spy(&card, &FxWidget::changed);
    // Edits a different control, so that getFx has to collect the untouched values as well.
    QTest::keyClick(card.heightSlider->slider(), Qt::Key_Right);
    EXPECT_EQ(spy.count(), 1);
    const FigureFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.ambientStrength, 0.27);
    EXPECT_DOUBLE_EQ(back.specularStrength, 0.81);
    // The height was left at its default of 0.85, and one key press adds the step of 0.01.
    EXPECT_DOUBLE_EQ(back.lightHeight, 0.86);
    // The light's position goes through the card unchanged too, y with its sign, so a turn on the
    // way in has to be undone on the way out.
    EXPECT_DOUBLE_EQ(back.lightPosX, 0.25);
    EXPECT_DOUBLE_EQ(back.lightPosY, -1.0);
}

TEST_F(ImageFxCards, CheckBoxesAndCombosEmitChanged)
{
    PixelateFxWidget pixelate;
    QSignalSpy pixelSpy(&pixelate, &FxWidget::changed);
    pixelate.hardAlphaCheck->click();
    EXPECT_EQ(pixelSpy.count(), 1);
    EXPECT_TRUE(pixelate.getFx().pixelateHardAlpha);

    TurbulentDisplaceFxWidget turbulent;
    // The default is on, which is why the single click further down must leave the box off.
    EXPECT_TRUE(turbulent.getFx().turbPinEdges);
    QSignalSpy turbSpy(&turbulent, &FxWidget::changed);
    turbulent.pinEdgesCheck->click();
    ASSERT_TRUE(paneltest::clickComboListRow(
        *turbulent.typeCombo, turbulent.typeCombo->findText(QStringLiteral("Bulge"))));
    // One change for the check box and one for the combo; choosing a row in the open list must not
    // count twice.
    EXPECT_EQ(turbSpy.count(), 2);
    EXPECT_FALSE(turbulent.getFx().turbPinEdges);
    EXPECT_EQ(turbulent.getFx().turbType, 4);
}

} // namespace

namespace {

// One number row of an image card as it is meant to be; an empty tip where the row has none.
struct ImageCardRow
{
    const char* caption;
    const char* property;
    double minimum, maximum, step;
    int decimals;
    double defaultValue;
    const char* tip;
};

std::pair<SliderEdit*, QString> imageCardRow(QWidget* card, const QString& caption)
{
    // Looks through all descendants for a row with this caption and takes the first match, so two
    // rows of a card must not share a caption. A row without a key bar gives an empty property,
    // and a missing row a null slider.
    for (QWidget* child : card->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || row->caption() != caption)
            continue;
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        return {row->findChild<SliderEdit*>(), bar ? bar->propertyId : QString()};
    }
    return {nullptr, QString()};
}

// Every labelled number row of the six image cards. A field shows at least the decimals of its
// step, so the rows that step by 0.01 show two.
TEST(ImageFxCardRows, EveryNumberRowHasItsPropertyRangeStepDecimalsDefaultAndTip)
{
    // This test does not use the fixture, so it sets up the Director double itself. It has to come
    // before the cards: locals are destroyed in reverse order, and so it outlives them.
    ScopedFxPanelDirector scoped;
    ChromaKeyFxWidget chroma;
    DirectionalBlurFxWidget directional;
    LightHighlightFxWidget light;
    TurbulentDisplaceFxWidget turbulent;
    WaveFxWidget wave;
    PixelateFxWidget pixelate;
    struct Card
    {
        QWidget* card;
        std::vector<ImageCardRow> rows;
    };
    // The light's ambient and specular strengths are not listed, since their sliders are hidden.
    // Decimals go with the step only as a lower limit: Complexity steps by 1 and shows 3, Amount
    // also steps by 1 but shows 50 with one decimal, and Block Size needs its one decimal for
    // steps of 0.5.
    const Card cards[] = {
        {&chroma,
         {{"Tolerance", "chromaKeyTolerance", 0, 1, 0.01, 2, 0.25, ""},
          {"Softness", "chromaKeySoftness", 0, 1, 0.01, 2, 0.08, ""}}},
        {&directional, {{"Length", "motionBlurLength", 0, 200, 1, 1, 30, ""}}},
        {&light,
         {{"Height", "lightHeight", 0.1, 5, 0.01, 2, 0.85, ""},
          {"Intensity", "lightIntensity", 0, 3, 0.01, 2, 3, ""},
          {"Rim Width", "lightBevelRadius", 0.5, 16, 0.01, 2, 3, ""},
          {"Coverage", "lightCoverage", 0, 1, 0.01, 2, 0.1, ""},
          {"Influence", "lightColorInfluence", 0, 1, 0.01, 2, 0, ""}}},
        {&turbulent,
         {{"Amount", "turbAmount", 0, 400, 1, 1, 50, ""},
          {"Size", "turbSize", 4, 400, 1, 1, 80, ""},
          {"Offset X", "turbOffsetX", -400, 400, 1, 1, 0, ""},
          {"Offset Y", "turbOffsetY", -400, 400, 1, 1, 0, ""},
          {"Speed X", "turbSpeedX", -400, 400, 1, 1, 0, ""},
          {"Speed Y", "turbSpeedY", -400, 400, 1, 1, 0, ""},
          {"Complexity", "turbComplexity", 1, 6, 1, 0, 3, ""},
          {"Evolution", "turbEvolution", -3600, 3600, 1, 1, 0, ""},
          {"Evolution Speed", "turbEvolutionSpeed", -8, 8, 0.01, 2, 0, ""},
          {"Seed", "turbSeed", 0, 9999, 1, 0, 0, ""}}},
        {&wave,
         {{"Height", "waveHeight", -400, 400, 1, 1, 30,
           "Peak shift off the wave, in pixels. Negative flips the hump."},
          {"Width", "waveWidth", 8, 800, 1, 1, 90,
           "Distance from one crest to the next, in pixels."},
          {"Phase", "wavePhase", -3600, 3600, 1, 1, 0,
           "Slides the wave along its length, in degrees."},
          {"Speed", "waveSpeed", -8, 8, 0.01, 2, 0,
           "How fast the wave travels, in cycles per second."}}},
        {&pixelate, {{"Block Size", "pixelateSize", 1, 64, 0.5, 1, 6, ""}}},
    };
    for (const Card& c : cards) {
        for (const ImageCardRow& r : c.rows) {
            SCOPED_TRACE(std::string(r.property));
            const auto [slider, property] = imageCardRow(c.card, QString::fromLatin1(r.caption));
            // ASSERT, because the slider is used right away and a caption that was not found gives
            // null.
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(property, QLatin1String(r.property));
            double minimum = 0;
            double maximum = 0;
            slider->getRange(minimum, maximum);
            EXPECT_DOUBLE_EQ(minimum, r.minimum);
            EXPECT_DOUBLE_EQ(maximum, r.maximum);
            // The step is asked for at a given value, so the table vouches for it at the default
            // only.
            EXPECT_DOUBLE_EQ(slider->incrementForValue(r.defaultValue), r.step);
            // Nothing has been loaded with setFx, so this is the value the card's own construction
            // put there.
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue) << "shown after construction";
            // Moves the slider away before the reset: Block Size goes from 6 to 64 and back to 6.
            slider->setValue(r.maximum);
            slider->resetToDefault();
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue);
            // Formatted with the system locale, as the field may use a comma for the decimals.
            EXPECT_EQ(slider->fieldText(),
                      QLocale::system().toString(r.defaultValue, 'f', r.decimals));
            // An empty tip skips the comparison. The table thus says nothing about the tips of
            // those rows.
            if (*r.tip)
                EXPECT_EQ(slider->toolTip(), QString::fromUtf8(r.tip));
        }
    }
}

// The field row a control sits in, with the property its key bar keys (empty without one).
std::pair<FxFieldRowWidget*, QString> imageCardRowOf(QWidget* control)
{
    // Climbs from the control through its parents to the nearest row. This way a check box can be
    // traced to its row without knowing the row's caption.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* row = dynamic_cast<FxFieldRowWidget*>(w)) {
            auto* bar = row->findChild<FxPropertyKeyBar*>();
            return {row, bar ? bar->propertyId : QString()};
        }
    return {nullptr, QString()};
}

// Pixelate's "Hard Alpha" box tells its tip and keys its own property.
TEST_F(ImageFxCards, TheHardAlphaBoxTellsItsTipAndKeysItsProperty)
{
    PixelateFxWidget pixelate;
    EXPECT_EQ(pixelate.hardAlphaCheck->text(), QStringLiteral("Hard Alpha"));
    // The tip contains a dash outside ASCII, so the literal must be read as UTF-8; as Latin-1 it
    // would turn into several wrong characters.
    EXPECT_EQ(
        pixelate.hardAlphaCheck->toolTip(),
        QString::fromUtf8("Each block is fully opaque or hidden — no semi-transparent pixels."));
    EXPECT_FALSE(pixelate.hardAlphaCheck->isChecked());
    // The property comes from the key bar in the same row as the box, so this also proves that the
    // box was placed in a row with a bar.
    EXPECT_EQ(imageCardRowOf(pixelate.hardAlphaCheck).second, QStringLiteral("pixelateHardAlpha"));
}

} // namespace

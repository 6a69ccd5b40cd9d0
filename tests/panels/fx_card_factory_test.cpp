/*
 * Builds effect cards for figure and scene records through makeFxWidget and makeSceneFxWidget,
 * then checks them from outside: class name, title, swatch, controls, and the record that getFx
 * reads back. Most tests follow one path: a record goes in when the card is made or through setFx,
 * a control may be moved, and getFx must give the expected record while a spy counts changed. The
 * fixture's stack widget is the parent of the cards, so none is deleted by hand. Loops run over
 * type numbers, which also index the lists of expected names.
 */
#include "panels/fx_card_factory.h"

#include "fx_panel_test_cards.h"

#include "common/test_support.h"
#include "fx/fx_type_registry.h"
#include "model/interpolation_options.h"
#include "panels/color_picker_popup.h"
#include "panels/figure_fx_basic_cards.h"
#include "particles/fx_color_slots.h"
#include "widgets/slider_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

// GoogleTest makes a new fixture for each test, so a card left in the stack by one test is not
// seen by the next.
struct FxCardFactory : ::testing::Test
{
    // Declared before the stack on purpose: members are destroyed in reverse order, so the stack
    // and its child cards are gone before this object is.
    ScopedFxPanelDirector scoped;
    QWidget stack;
};

QString factoryCardTitle(const QWidget* card)
{
    // The lookup needs both the label's type and its object name. A card without such a label
    // gives an empty string, so the comparison in the test fails instead of a null pointer being
    // read.
    const auto* label = card->findChild<FxCardTitleLabel*>(QStringLiteral("fxCardTitle"));
    return label ? label->text() : QString();
}

QImage factoryCardSwatch(const FxCardSwatch* swatch)
{
    // QPixmap has no comparison of its own, while QImage compares size and pixels, so the swatches
    // are compared as images.
    return swatch->pixmap().toImage();
}

// A slider step the way the keyboard makes it.
void stepFactoryCardSlider(SliderEdit* slider)
{
    QSlider* s = slider->slider();
    // At the maximum a Right key would change no value and so send no signal; such a slider is
    // stepped down instead. With a range of 0 to 100, a slider at 40 gets Right and one at 100
    // gets Left.
    QTest::keyClick(s, s->value() < s->maximum() ? Qt::Key_Right : Qt::Key_Left);
}

TEST_F(FxCardFactory, TypesWithoutACardGiveNullAndAddNothing)
{
    // The figure types run from 0 to 12, so 13 is the first number past them; -1 and 100 lie
    // further outside.
    for (const int type : {13, -1, 100}) {
        FigureFx fx;
        fx.type = type;
        EXPECT_EQ(makeFxWidget(fx, &stack), nullptr) << type;
    }
    // The scene types have their own numbering, 0 to 9, so here 10 is the first number without a
    // card.
    for (const int type : {10, -1}) {
        SceneFx fx;
        fx.type = type;
        EXPECT_EQ(makeSceneFxWidget(fx, &stack), nullptr) << type;
    }
    // Looks at the parent as well as the results: a widget made before the type was refused would
    // still hang here.
    EXPECT_TRUE(stack.children().isEmpty());
}

TEST_F(FxCardFactory, EveryFigureTypeGetsItsCardTitleAndSwatch)
{
    // The position in both lists is the type number, so their order matters. A type added without
    // a name here leaves a null pointer at its index, while a surplus name does not compile.
    const char* classes[kFigureFxTypeCount] = {"BlurFxWidget",
                                               "GlowFxWidget",
                                               "OutlineFxWidget",
                                               "DropShadowFxWidget",
                                               "ColorizeFxWidget",
                                               "DirectionalBlurFxWidget",
                                               "LightHighlightFxWidget",
                                               "ChromaKeyFxWidget",
                                               "TurbulentDisplaceFxWidget",
                                               "PixelateFxWidget",
                                               "BloomFxWidget",
                                               "SegmentAuraFxWidget",
                                               "WaveFxWidget"};
    const char* titles[kFigureFxTypeCount] = {"Blur",
                                              "Glow",
                                              "Outline",
                                              "Shadow",
                                              "Colorize",
                                              "Directional Blur",
                                              "Light Highlight",
                                              "Chroma Key",
                                              "Turbulent Displace",
                                              "Pixelate",
                                              "Bloom",
                                              "Energy",
                                              "Wave"};
    for (int type = 0; type < kFigureFxTypeCount; ++type) {
        FigureFx fx;
        fx.type = type;
        FxWidget* card = makeFxWidget(fx, &stack);
        ASSERT_NE(card, nullptr) << type;
        EXPECT_EQ(card->parentWidget(), &stack);
        // The meta-object gives the class of the actual card although the pointer is of the base
        // type.
        EXPECT_STREQ(card->metaObject()->className(), classes[type]);
        EXPECT_EQ(factoryCardTitle(card), QLatin1String(titles[type]));
        EXPECT_EQ(card->swatchLabel->size(), QSize(36, 18));
        EXPECT_EQ(factoryCardSwatch(card->swatchLabel),
                  figureFxSwatch(type, QSize(36, 18)).toImage())
            << type;
        // The defaults of the record and of the card's controls agree.
        EXPECT_EQ(card->getFx(), fx) << titles[type];
    }
}

TEST_F(FxCardFactory, EverySceneTypeGetsItsCardTitleAndSwatch)
{
    const char* classes[kSceneFxTypeCount] = {"InvertSceneFxWidget",   "GrainSceneFxWidget",
                                              "NoiseSceneFxWidget",    "PixelateSceneFxWidget",
                                              "CrtSceneFxWidget",      "ChromaSceneFxWidget",
                                              "ParticleSceneFxWidget", "LightSceneFxWidget",
                                              "VhsSceneFxWidget",      "ColorAdjustSceneFxWidget"};
    const char* titles[kSceneFxTypeCount] = {
        "Invert",    "Grain",         "Noise", "Pixelate",    "Old TV", "Chromatic Aberration",
        "Particles", "Light Effects", "VHS",   "Color Adjust"};
    for (int type = 0; type < kSceneFxTypeCount; ++type) {
        SceneFx fx;
        fx.type = type;
        SceneFxWidget* card = makeSceneFxWidget(fx, &stack);
        ASSERT_NE(card, nullptr) << type;
        EXPECT_EQ(card->parentWidget(), &stack);
        EXPECT_STREQ(card->metaObject()->className(), classes[type]);
        EXPECT_EQ(factoryCardTitle(card), QLatin1String(titles[type]));
        EXPECT_EQ(factoryCardSwatch(card->swatchLabel),
                  sceneFxSwatch(type, QSize(36, 18)).toImage())
            << type;
        // The untouched scene record must come back equal as well, so a control whose starting
        // value differs from the record's default shows up here.
        EXPECT_EQ(card->getFx(), fx) << titles[type];
    }
}

TEST_F(FxCardFactory, ACardAlreadyShowsTheRecordItWasMadeFrom)
{
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowStrength = 2.5;
    glow.glowBlurRadius = 12;
    glow.enabled = false;
    glow.glowColor = QColor(1, 2, 3);
    // The record holds the colour both plain and as a gradient. Both are set to the same colour so
    // that the record agrees with itself when it is compared whole.
    glow.glowGradient = GradientData::solid(QColor(1, 2, 3));
    FxWidget* card = makeFxWidget(glow, &stack);
    EXPECT_EQ(card->getFx(), glow);

    SceneFx crt;
    crt.type = SceneFxOldTv;
    crt.crtScanlines = 0.5;
    crt.crtPhase = 0.3;
    // Lies within 0 to 16, so the clamping of tween types leaves it as it is.
    crt.tweenType = 4;
    SceneFxWidget* sceneCard = makeSceneFxWidget(crt, &stack);
    EXPECT_EQ(sceneCard->getFx(), crt);

    // An emitter's card shows its record too, its id included.
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleEmitRate = 33;
    emitter.particleEmitterId = 7;
    EXPECT_EQ(makeSceneFxWidget(emitter, &stack)->getFx(), emitter);
}

TEST_F(FxCardFactory, SceneTweenTypesAreClampedExceptInvertWhichHolds)
{
    for (int type = 0; type < kSceneFxTypeCount; ++type) {
        if (isSceneFxEmitterType(type))
            continue;
        SceneFx fx;
        fx.type = type;
        fx.tweenType = 20;
        SceneFxWidget* card = makeSceneFxWidget(fx, &stack);
        // 20 is above the last tween index and comes back as 16; Invert gives 0 whatever the
        // record asked for.
        const int expected = type == SceneFxInvert ? 0 : 16;
        EXPECT_EQ(card->getFx().tweenType, expected) << type;
        // The combo is checked beside the record, so the card can't show one tween and report
        // another.
        EXPECT_EQ(card->tweenCombo->currentIndex(), expected) << type;
    }
}

// A card fresh from the factory holds no colour picker: its colour button builds one the first
// time, which shows the colour of the record the card was made from, and a second click opens
// that same picker again. Opening changes nothing in the card.
TEST_F(FxCardFactory, AColourPickerIsBuiltWhenItsButtonFirstOpensIt)
{
    const QColor colour(12, 34, 56);
    std::vector<QWidget*> cards;
    for (const int type : {FigureFxGlow, FigureFxOutline, FigureFxDropShadow, FigureFxColorize,
                           FigureFxLightHighlight, FigureFxBloom, FigureFxChromaKey}) {
        FigureFx fx;
        fx.type = type;
        fx.chromaKeyColor = colour;
        // Every colour slot of the type gets the same solid colour, so the expected picker colour
        // doesn't depend on which slot the button edits.
        for (const int slot : figureFxTypeColorSlots(type))
            materializeFigureFxColor(fx, slot, GradientData::solid(colour));
        cards.push_back(makeFxWidget(fx, &stack));
    }
    SceneFx crt;
    crt.type = SceneFxOldTv;
    crt.crtLineColor = colour;
    cards.push_back(makeSceneFxWidget(crt, &stack));
    stack.resize(320, 900);
    stack.show();

    for (QWidget* card : cards) {
        const char* name = card->metaObject()->className();
        EXPECT_TRUE(card->findChildren<ColorPickerPopup*>().isEmpty()) << name;
        QPushButton* button = nullptr;
        for (QPushButton* candidate : card->findChildren<QPushButton*>()) {
            // The button is known by a dynamic property; a button without it yields an invalid
            // variant, which reads as false.
            if (candidate->property("swatchButton").toBool())
                button = candidate;
        }
        ASSERT_NE(button, nullptr) << name;
        // The list mixes figure and scene cards as plain QWidget pointers, which have no changed
        // signal at compile time, so the signal is looked up by its text when the spy is made.
        QSignalSpy figureChanges(card, SIGNAL(changed()));
        // The cards have no layout and lie on top of each other. A click made by call reaches the
        // button regardless of what covers it.
        button->click();
        const auto pickers = card->findChildren<ColorPickerPopup*>();
        ASSERT_EQ(pickers.size(), 1) << name;
        EXPECT_TRUE(pickers.front()->isVisible()) << name;
        EXPECT_EQ(pickers.front()->fillPaint().gradient, GradientData::solid(colour)) << name;
        // Dismissed first so that the second click starts from a closed picker. The object must
        // outlive this, since the same pointer is used again below.
        pickers.front()->dismiss();
        button->click();
        // Comparing the lists of pointers, not just their sizes, shows that the picker was reused
        // and not replaced by another.
        EXPECT_EQ(card->findChildren<ColorPickerPopup*>(), pickers) << name;
        EXPECT_TRUE(pickers.front()->isVisible()) << name;
        pickers.front()->dismiss();
        EXPECT_EQ(figureChanges.count(), 0) << name;
    }
}

// Loading switches eyes, combos, check boxes and toggles without a single changed.
TEST_F(FxCardFactory, LoadingARecordThatMovesEveryKindOfControlEmitsNothing)
{
    for (int type = 0; type < kFigureFxTypeCount; ++type) {
        FigureFx fx;
        fx.type = type;
        FxWidget* card = makeFxWidget(fx, &stack);
        // The record is altered only after the card was made from the defaults, so setFx has
        // controls to move. Loading the values already shown would prove nothing about signals.
        fx.enabled = false;
        fx.blurSpin = true;
        fx.outlinePosition = 2;
        fx.dropInner = true;
        fx.turbType = 3;
        fx.turbPinEdges = false;
        fx.bloomLimitOverflow = true;
        fx.pixelateHardAlpha = true;
        // Created after the card, so only signals sent during setFx are counted.
        QSignalSpy spy(card, &FxWidget::changed);
        card->setFx(fx);
        EXPECT_EQ(spy.count(), 0) << type;
        EXPECT_FALSE(card->getFx().enabled) << type;
        EXPECT_EQ(card->getFx(), fx) << type;
    }
    for (int type = 0; type < kSceneFxTypeCount; ++type) {
        SceneFx fx;
        fx.type = type;
        SceneFxWidget* card = makeSceneFxWidget(fx, &stack);
        fx.enabled = false;
        // Invert and the emitters have no tween: they always read back 0.
        fx.tweenType = type == SceneFxInvert || isSceneFxEmitterType(type) ? 0 : 5;
        fx.pixelateHardAlpha = true;
        fx.colorStrength = 0.5;
        QSignalSpy spy(card, &SceneFxWidget::changed);
        card->setFx(fx);
        EXPECT_EQ(spy.count(), 0) << type;
        EXPECT_EQ(card->getFx(), fx) << type;
    }
}

// Each slider's handler of the simple cards sends one changed per value change and touches
// nothing else: putting the slider back gives the record the card showed before. The Energy and
// emitter cards tie rows to each other (keys at the edit frame, the shot target) and are tested
// with their own rules.
TEST_F(FxCardFactory, EverySliderEmitsOnceAndChangesOnlyItsValue)
{
    for (int type = 0; type < kFigureFxTypeCount; ++type) {
        if (type == FigureFxEnergy)
            continue;
        FigureFx fx;
        fx.type = type;
        FxWidget* card = makeFxWidget(fx, &stack);
        // The baseline is read from the card, so the later comparisons concern the slider alone
        // and not how the record was loaded.
        const FigureFx shown = card->getFx();
        for (SliderEdit* slider : card->findChildren<SliderEdit*>()) {
            const double old = slider->getValue();
            // A new spy for each slider starts at zero; signals from putting the previous slider
            // back are not counted.
            QSignalSpy spy(card, &FxWidget::changed);
            stepFactoryCardSlider(slider);
            EXPECT_EQ(spy.count(), 1) << type;
            EXPECT_NE(slider->getValue(), old) << type;
            EXPECT_NE(card->getFx(), shown) << type;
            slider->setValue(old);
            // If the handler had also written a second field, restoring this slider would leave
            // that field different and the comparison would fail.
            EXPECT_EQ(card->getFx(), shown) << type;
        }
    }
    for (int type = 0; type < kSceneFxTypeCount; ++type) {
        if (isSceneFxEmitterType(type))
            continue;
        SceneFx fx;
        fx.type = type;
        SceneFxWidget* card = makeSceneFxWidget(fx, &stack);
        const SceneFx shown = card->getFx();
        for (SliderEdit* slider : card->findChildren<SliderEdit*>()) {
            const double old = slider->getValue();
            QSignalSpy spy(card, &SceneFxWidget::changed);
            // One key press must give one signal here too, and the changed record below shows that
            // the new value reached getFx.
            stepFactoryCardSlider(slider);
            EXPECT_EQ(spy.count(), 1) << type;
            EXPECT_NE(card->getFx(), shown) << type;
            slider->setValue(old);
            EXPECT_EQ(card->getFx(), shown) << type;
        }
    }
}

// The stack of a figure with Glow then Blur, as the effects tab lays it out: both real cards in
// stack order, and a strength edit of the Glow card is one changed whose read-back differs from
// the entry in the strength alone.
TEST_F(FxCardFactory, AGlowThenBlurStackShowsBothCardsAndEditsOneValue)
{
    auto* layout = new QVBoxLayout(&stack);
    FigureFx glow;
    glow.type = FigureFxGlow;
    FigureFx blur;
    blur.type = FigureFxBlur;
    blur.blurRadius = 4;
    std::vector<FxWidget*> cards;
    for (const FigureFx& fx : {glow, blur}) {
        FxWidget* card = makeFxWidget(fx, &stack);
        // Taken before the card is appended, so the size is the card's own index: 0 for Glow, then
        // 1 for Blur.
        card->stackIndex = static_cast<int>(cards.size());
        card->setPropertyKeysEnabled(true);
        layout->addWidget(card);
        cards.push_back(card);
    }
    layout->addStretch();
    stack.resize(320, 900);
    // Showing the stack activates its layout; before that the cards' geometry would not yet tell
    // their order.
    stack.show();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_STREQ(cards[0]->metaObject()->className(), "GlowFxWidget");
    EXPECT_STREQ(cards[1]->metaObject()->className(), "BlurFxWidget");
    EXPECT_LT(cards[0]->geometry().top(), cards[1]->geometry().top());

    std::vector<FigureFx> edits;
    // The record is read inside the signal, so the card must already hold the new value when it
    // emits.
    QObject::connect(cards[0], &FxWidget::changed,
                     [&edits, &cards] { edits.push_back(cards[0]->getFx()); });
    auto* glowCard = qobject_cast<GlowFxWidget*>(cards[0]);
    ASSERT_NE(glowCard, nullptr);
    QTest::keyClick(glowCard->strengthSlider->slider(), Qt::Key_Right);
    ASSERT_EQ(edits.size(), 1u);
    FigureFx expected = glow;
    // Rests on Glow's default strength and on the step of its slider: changing either one changes
    // the value that a single Right key gives.
    expected.glowStrength = 1.01;
    EXPECT_EQ(edits[0], expected);
    // The edit of the first card must not reach the second, which still returns its own record
    // with radius 4.
    EXPECT_EQ(cards[1]->getFx(), blur);
}

} // namespace

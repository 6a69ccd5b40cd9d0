/*
 * Loads a FigureFx into each basic figure effect card with setFx, works the card's controls and
 * compares what getFx reads back. Most tests also watch the changed signal, because loading has to
 * stay silent while an edit has to emit, with a flag telling whether a drag is still going on. The
 * fixture puts a Director double in place before a test builds its cards. Tests that click with
 * the mouse or ask isVisible show the card first, since a child of a hidden window is never
 * visible. The later tables find rows by caption, or from a control upwards, and compare range,
 * step, default and keyed property.
 */
#include "panels/figure_fx_basic_cards.h"

#include "combo_list_click.h"
#include "fx_panel_test_cards.h"

#include "color/color_swatch_icon.h"
#include "color/linked_color_resolver.h"
#include "common/test_support.h"
#include "panels/color_picker_popup.h"
#include "panels/fx_panel_key_bar.h"
#include "panels/fx_panel_rows.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

// Every card test runs against a recording Director double.
struct BasicFxCards : ::testing::Test
{
    // Must stay declared before the reference below, which binds to its director; members are
    // initialised in order of declaration. Cards are locals of the test bodies, so they are gone
    // before this is destroyed.
    ScopedFxPanelDirector scoped;
    RecordingFxPanelDirector& director = scoped.director;
};

// Moves a slider one step the way the keyboard does: the path a person's edit takes.
void stepBasicCardSlider(SliderEdit* slider)
{
    // A slider already at its maximum is stepped left instead, because a Right key there would
    // change nothing and the card would have no edit to report.
    QSlider* s = slider->slider();
    QTest::keyClick(s, s->value() < s->maximum() ? Qt::Key_Right : Qt::Key_Left);
}

// Clicks a segment of the blur mode toggle.
void clickBlurSegment(BlurFxWidget& card, int segment)
{
    card.resize(300, 400);
    card.show();
    SegmentedToggle* toggle = card.modeToggle;
    // Aims at the middle of one of four equal segments, so segment must be 0 to 3. With a toggle
    // 200 wide, segment 3 gives 200 * 7 / 8 = 175, the middle of 150 to 200.
    const int x = toggle->width() * (2 * segment + 1) / 8;
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, QPoint(x, toggle->height() / 2));
}

TEST_F(BasicFxCards, BlurLoadsTheStrongestModeAndWritesOnlyItsFlag)
{
    struct Case
    {
        bool directional, zoom, spin;
        int segment;
    };
    // Several flags may be stored at once, and then spin wins over zoom and zoom over directional;
    // with none set the card shows segment 0. So zoom plus spin loads as 3, and directional plus
    // zoom as 2.
    const Case cases[] = {
        {false, false, false, 0}, {true, false, false, 1}, {false, true, false, 2},
        {false, false, true, 3},  {false, true, true, 3},  {true, true, false, 2},
    };
    for (const Case& c : cases) {
        BlurFxWidget card;
        FigureFx fx;
        fx.type = FigureFxBlur;
        fx.blurDirectional = c.directional;
        fx.blurZoom = c.zoom;
        fx.blurSpin = c.spin;
        // Attached before setFx, so that a signal sent during loading would be counted.
        QSignalSpy spy(&card, &FxWidget::changed);
        card.setFx(fx);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(card.modeToggle->currentIndex(), c.segment);
        const FigureFx back = card.getFx();
        // Reading back writes the shown mode alone. An effect loaded with zoom and spin returns
        // with spin only, and segment 0 clears all three flags.
        EXPECT_EQ(back.blurDirectional, c.segment == 1);
        EXPECT_EQ(back.blurZoom, c.segment == 2);
        EXPECT_EQ(back.blurSpin, c.segment == 3);
    }
}

TEST_F(BasicFxCards, BlurModeShowsItsRowsAndTheirKeyBars)
{
    BlurFxWidget card;
    FigureFx fx;
    fx.type = FigureFxBlur;
    fx.blurDirectional = true;
    card.setFx(fx);
    card.setPropertyKeysEnabled(true);
    // A key bar is found by its object name, which is the id of the property it keys. The search
    // also finds hidden bars, which the checks for hidden rows need.
    auto bar = [&card](const char* id) {
        return card.findChild<FxPropertyKeyBar*>(QLatin1String(id));
    };
    card.resize(300, 400);
    card.show();
    EXPECT_TRUE(card.angleRow->isVisible());
    EXPECT_TRUE(bar("blurAngle")->isVisible());
    EXPECT_FALSE(card.centerXRow->isVisible());

    QSignalSpy spy(&card, &FxWidget::changed);
    clickBlurSegment(card, 0); // Gaussian
    // One click is one edit: showing and hiding the rows that go with the mode must not emit
    // again.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.modeToggle->currentIndex(), 0);
    for (QWidget* row : {card.angleRow, card.centerXRow, card.centerYRow})
        EXPECT_FALSE(row->isVisible());
    // isVisibleTo looks at the bar and its parents up to the card, so a bar left showing inside
    // the card is caught whatever the state of the window.
    for (const char* id : {"blurAngle", "blurCenterX", "blurCenterY"})
        EXPECT_FALSE(bar(id)->isVisibleTo(&card)) << id;
    EXPECT_TRUE(card.radiusSlider->isVisible());
    EXPECT_TRUE(bar("blurRadius")->isVisible());

    // Coming from Gaussian, where all three rows were hidden, this also proves that a hidden row
    // and its key bar return when a mode needs them.
    clickBlurSegment(card, 3); // Spin
    EXPECT_TRUE(card.centerXRow->isVisible());
    EXPECT_TRUE(card.centerYRow->isVisible());
    EXPECT_TRUE(bar("blurCenterY")->isVisible());
    EXPECT_FALSE(card.angleRow->isVisible());
    EXPECT_TRUE(card.getFx().blurSpin);
}

TEST_F(BasicFxCards, WithoutKeyBarsDirectionalShowsTheAngleAlone)
{
    BlurFxWidget card;
    clickBlurSegment(card, 1);
    EXPECT_TRUE(card.angleRow->isVisible());
    // setPropertyKeysEnabled was not called on this card. The bar still exists as a child, but
    // choosing the mode that uses its row must not bring it up.
    EXPECT_FALSE(card.findChild<FxPropertyKeyBar*>(QStringLiteral("blurAngle"))->isVisible());
    EXPECT_TRUE(card.getFx().blurDirectional);
}

TEST_F(BasicFxCards, CombosLoadTheItemOfTheirDataOrTheFirst)
{
    struct Case
    {
        int position;
        QString shown;
        int readBack;
    };
    // Positions 7 and -1 belong to no item, so the combo falls back to its first one and getFx
    // returns 0; the unknown number is not kept.
    for (const Case& c : {Case{0, "Outside", 0}, Case{1, "Inside", 1}, Case{2, "Center", 2},
                          Case{7, "Outside", 0}, Case{-1, "Outside", 0}}) {
        OutlineFxWidget card;
        // Starts on Center so that the cases expecting Outside or Inside pass only if setFx really
        // moves the combo. The move happens before the spy exists and is not counted.
        card.positionCombo->setCurrentIndex(2);
        FigureFx fx;
        fx.type = FigureFxOutline;
        fx.outlinePosition = c.position;
        QSignalSpy spy(&card, &FxWidget::changed);
        card.setFx(fx);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(card.positionCombo->currentText(), c.shown) << c.position;
        EXPECT_EQ(card.getFx().outlinePosition, c.readBack);
    }
    for (const bool inner : {true, false}) {
        DropShadowFxWidget card;
        card.styleCombo->setCurrentIndex(inner ? 0 : 1);
        FigureFx fx;
        fx.type = FigureFxDropShadow;
        fx.dropInner = inner;
        QSignalSpy spy(&card, &FxWidget::changed);
        card.setFx(fx);
        EXPECT_EQ(spy.count(), 0);
        EXPECT_EQ(card.styleCombo->currentText(), inner ? "Inner" : "Outer");
        EXPECT_EQ(card.getFx().dropInner, inner);
    }
}

TEST_F(BasicFxCards, ChoosingAComboItemEmitsChangedAndWritesItsData)
{
    OutlineFxWidget card;
    QSignalSpy spy(&card, &FxWidget::changed);
    // The same setter emits here, so the silence while loading is something setFx has to provide;
    // the combo does not give it by itself. Finding the item by its text keeps the test
    // independent of the order of the items.
    card.positionCombo->setCurrentIndex(card.positionCombo->findText(QStringLiteral("Center")));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card.getFx().outlinePosition, 2);
}

TEST_F(BasicFxCards, AGlowPaintWithoutStopsLoadsAsTheSolidPaintOfItsColour)
{
    GlowFxWidget card;
    FigureFx fx;
    fx.type = FigureFxGlow;
    fx.glowColor = QColor(10, 200, 30);
    // Without stops the gradient holds no colour of its own, so the card has to build the paint
    // from glowColor. Afterwards both fields name the same colour.
    fx.glowGradient.stops.clear();
    card.setFx(fx);
    const FigureFx back = card.getFx();
    EXPECT_EQ(back.glowGradient, GradientData::solid(QColor(10, 200, 30)));
    EXPECT_EQ(back.glowColor, QColor(10, 200, 30));
    EXPECT_FALSE(back.glowColorLink.linked);
}

// A Strength that steps by 0.01 used to show one decimal, and its field is what the card reads
// back: a stored 0.25 became 0.3 as soon as any other control of the card was edited.
TEST_F(BasicFxCards, HundredthStepsSurviveAnEditOfAnotherControl)
{
    {
        GlowFxWidget card;
        FigureFx fx;
        fx.type = FigureFxGlow;
        fx.glowStrength = 0.25;
        card.setFx(fx);
        // Any edit will do, since getFx reads every control and not just the one that moved. The
        // radius was not set above, so one step of 1 from its default of 70 gives 71.
        stepBasicCardSlider(card.radiusSlider);
        EXPECT_DOUBLE_EQ(card.getFx().glowStrength, 0.25);
        EXPECT_DOUBLE_EQ(card.getFx().glowBlurRadius, 71.0);
    }
    {
        BloomFxWidget card;
        FigureFx fx;
        fx.type = FigureFxBloom;
        fx.bloomStrength = 1.37;
        fx.bloomThreshold = 0.42;
        card.setFx(fx);
        // Here the other control is a check box, which makes the card emit without any slider
        // moving. With one decimal, 1.37 would come back as 1.4 and 0.42 as 0.4.
        card.limitOverflowCheck->click();
        EXPECT_DOUBLE_EQ(card.getFx().bloomStrength, 1.37);
        EXPECT_DOUBLE_EQ(card.getFx().bloomThreshold, 0.42);
        EXPECT_TRUE(card.getFx().bloomLimitOverflow);
    }
    {
        ColorizeFxWidget card;
        FigureFx fx;
        fx.type = FigureFxColorize;
        fx.colorizeStrength = 0.33;
        card.setFx(fx);
        card.visibilityButton->click();
        EXPECT_DOUBLE_EQ(card.getFx().colorizeStrength, 0.33);
    }
}

TEST_F(BasicFxCards, ShadowSlidersCarryTheirRangesAndDefaults)
{
    DropShadowFxWidget card;
    FigureFx fx;
    fx.type = FigureFxDropShadow;
    // Three values lie outside their sliders and are clamped: -300 to -255, 200 to 128 and -4 to
    // 0. The fourth, 12.34, is in range but not on a step of 1, so it comes back as 12 even though
    // the field can show a decimal.
    fx.dropXOffset = -300;
    fx.dropYOffset = 12.34;
    fx.dropBlurRadius = 200;
    fx.dropSpread = -4;
    card.setFx(fx);
    const FigureFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.dropXOffset, -255.0);
    EXPECT_DOUBLE_EQ(back.dropYOffset, 12.0);
    EXPECT_DOUBLE_EQ(back.dropBlurRadius, 128.0);
    EXPECT_DOUBLE_EQ(back.dropSpread, 0.0);
    // A double-click restores the default the card gave each slider.
    card.xOffsetSlider->resetToDefault();
    EXPECT_DOUBLE_EQ(card.getFx().dropXOffset, 10.0);
}

TEST_F(BasicFxCards, APickedPaintUnlinksEvenWhenItEqualsTheSwatch)
{
    // The palette is shared, so the swatch appended here has to be taken off again at the end. The
    // checks in between are EXPECT and not ASSERT, because a failing ASSERT would leave the test
    // before the removal.
    ColorPalette* palette = LinkedColorResolver::activeProjectPalette();
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("basic-card-swatch");
    swatch.paint = GradientData::solid(QColor(0, 90, 200));
    palette->swatches.append(swatch);

    OutlineFxWidget card;
    card.stackIndex = 3;
    card.stackScope = 1;
    FigureFx fx;
    fx.type = FigureFxOutline;
    fx.outlineColorLink.linked = true;
    fx.outlineColorLink.swatchId = swatch.id;
    card.setFx(fx);
    EXPECT_TRUE(card.getFx().outlineColorLink.linked);
    // The effect was given only the link, no colour. The blue therefore comes from looking up the
    // swatch by its id.
    EXPECT_EQ(card.getFx().outlineColor, QColor(0, 90, 200));

    // The effect's clip keeps a plain colour: the popup binds no swatch.
    card.color.button->click();
    EXPECT_EQ(card.color.popup()->linkedColorTarget(), ColorPickerPopup::NoLinkTarget);
    // The popup is asked to open 4 pixels below the button's lower left corner, in screen
    // coordinates.
    EXPECT_EQ(card.color.popup()->requestedOpenPosition(),
              card.color.button->mapToGlobal(QPoint(0, card.color.button->height() + 4)));

    QSignalSpy spy(&card, &FxWidget::changed);
    // Emitted by hand with exactly the paint the swatch has. A card that only compared colours
    // would see no difference and keep the link; the pick itself has to cut it.
    emit card.color.popup()->gradientChanged(GradientData::solid(QColor(0, 90, 200)), false);
    EXPECT_EQ(spy.count(), 1);
    const FigureFx back = card.getFx();
    EXPECT_FALSE(back.outlineColorLink.linked);
    // The id has to go along with the flag, so that no trace of the old swatch stays in the
    // effect.
    EXPECT_TRUE(back.outlineColorLink.swatchId.isEmpty());
    EXPECT_EQ(back.outlineGradient, GradientData::solid(QColor(0, 90, 200)));
    EXPECT_EQ(back.outlineColor, QColor(0, 90, 200));
    // Removes by position, so nothing else may be appended to the palette after the swatch above.
    palette->swatches.removeLast();
}

TEST_F(BasicFxCards, TurningTheEyeOffShowsTheClosedEyeAndEmits)
{
    GlowFxWidget card;
    card.resize(300, 200);
    card.show();
    QSignalSpy spy(&card, &FxWidget::changed);
    QTest::mouseClick(card.visibilityButton, Qt::LeftButton);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(card.getFx().enabled);
    // Both icons are rendered to 14 by 14 images and compared pixel by pixel, as QIcon has no
    // comparison of its own.
    const QImage shown = card.visibilityButton->icon().pixmap(QSize(14, 14)).toImage();
    const QImage closed = QIcon(QStringLiteral(":/Resources/onionskin_eye_closed.svg"))
                              .pixmap(QSize(14, 14))
                              .toImage();
    EXPECT_EQ(shown, closed);
}

TEST_F(BasicFxCards, CollapsingAFigureCardDoesNotSelectIt)
{
    ColorizeFxWidget card;
    card.resize(300, 200);
    // Without this the body would count as invisible from the start and the check after the click
    // would prove nothing.
    card.show();
    QSignalSpy select(&card, &FxWidget::selectRequested);
    QSignalSpy changed(&card, &FxWidget::changed);
    // Folding a card changes only how it is shown, so neither a selection nor an edit of the
    // effect may be reported.
    QTest::mouseClick(card.collapseButton, Qt::LeftButton);
    EXPECT_FALSE(card.bodyWidget->isVisible());
    EXPECT_EQ(select.count(), 0);
    EXPECT_EQ(changed.count(), 0);
}

} // namespace

namespace {

// The dragging flags a card's changed carried, in order.
QList<bool> basicCardDraggingFlags(const QSignalSpy& spy)
{
    // The flag is the first argument of changed.
    QList<bool> flags;
    for (const QList<QVariant>& emission : spy)
        flags.append(emission.at(0).toBool());
    return flags;
}


// A card passes on whether a change is a step of a drag, so that the drag becomes one undo step
// and the change closing it (a release, a colour picked) ends that step; the controls that are
// not dragged (a combo) send closed changes.
TEST_F(BasicFxCards, ChangedSaysWhetherADragGoesOn)
{
    // Two steps of a drag followed by the one change that closes it. The slider, the colour picker
    // and the dial below must each produce exactly this list.
    const QList<bool> dragThenRelease = {true, true, false};
    {
        SCOPED_TRACE("slider dragged");
        GlowFxWidget card;
        QSignalSpy spy(&card, &FxWidget::changed);
        QSlider* slider = card.radiusSlider->slider();
        // Holding the slider down is what makes the following value changes count as steps of a
        // drag; letting go sends the closing change although the value stays the same. The 100s
        // are in the slider's own integer units, and both moves have to fit below its maximum,
        // since a move that changes nothing emits nothing.
        slider->setSliderDown(true);
        slider->setValue(slider->value() + 100);
        slider->setValue(slider->value() + 100);
        slider->setSliderDown(false);
        EXPECT_EQ(basicCardDraggingFlags(spy), dragThenRelease);
    }
    {
        SCOPED_TRACE("colour dragged in the picker");
        GlowFxWidget card;
        QSignalSpy spy(&card, &FxWidget::changed);
        ColorPickerPopup* picker = card.color.popup();
        ASSERT_NE(picker, nullptr);
        emit picker->gradientChanged(GradientData::solid(Qt::blue), true);
        emit picker->gradientChanged(GradientData::solid(Qt::green), true);
        // Repeats the green of the last step with the flag off. The card must pass it on although
        // the colour is the same, or the drag would never be closed.
        emit picker->gradientChanged(GradientData::solid(Qt::green), false);
        EXPECT_EQ(basicCardDraggingFlags(spy), dragThenRelease);
    }
    {
        SCOPED_TRACE("dial dragged");
        BlurFxWidget card;
        card.resize(300, 400);
        card.show();
        AngleWheelWidget* dial = card.angleWheel;
        QSignalSpy spy(&card, &FxWidget::changed);
        const QPoint centre = dial->rect().center();
        // Press, move and release fall on three sides of the centre, so each event gives another
        // angle: the press and the move are steps of the drag, and the release closes it.
        QTest::mousePress(dial, Qt::LeftButton, {}, centre + QPoint(10, 0));
        QTest::mouseMove(dial, centre + QPoint(0, 10));
        QTest::mouseRelease(dial, Qt::LeftButton, {}, centre + QPoint(-10, 0));
        EXPECT_EQ(basicCardDraggingFlags(spy), dragThenRelease);
    }
    {
        SCOPED_TRACE("combo");
        OutlineFxWidget card;
        QSignalSpy spy(&card, &FxWidget::changed);
        // Another row chosen in the open list, as a person chooses it.
        ASSERT_TRUE(paneltest::clickComboListRow(*card.positionCombo,
                                                 card.positionCombo->currentIndex() == 0 ? 1 : 0));
        // Exactly one change, already closed: a combo has no steps in between.
        EXPECT_EQ(basicCardDraggingFlags(spy), QList<bool>{false});
    }
}

} // namespace

namespace {

// One number row of a card as it is meant to be: caption, keyed property, range, step, the
// decimals its field shows, and the default.
struct BasicCardRow
{
    const char* caption;
    const char* property;
    double minimum, maximum, step;
    int decimals;
    double defaultValue;
};

// The number row of a card with that caption: its slider and the property its key bar keys.
std::pair<SliderEdit*, QString> basicCardRow(QWidget* card, const QString& caption)
{
    // Searches all descendants, hidden ones included, so the Blur centre rows are found while the
    // card is in Gaussian mode. The first row with the caption wins, so captions must be unique
    // within a card. If none matches, the slider is null, which the callers assert on before using
    // it.
    for (QWidget* child : card->findChildren<QWidget*>()) {
        auto* row = dynamic_cast<FxFieldRowWidget*>(child);
        if (!row || row->caption() != caption)
            continue;
        auto* slider = row->findChild<SliderEdit*>();
        auto* bar = row->findChild<FxPropertyKeyBar*>();
        return {slider, bar ? bar->propertyId : QString()};
    }
    return {nullptr, QString()};
}

// Every number row of the six cards. A field shows at least the decimals of its step, so the
// rows that step by 0.01 show two.
TEST_F(BasicFxCards, EveryNumberRowHasItsPropertyRangeStepDecimalsAndDefault)
{
    BlurFxWidget blur;
    GlowFxWidget glow;
    BloomFxWidget bloom;
    OutlineFxWidget outline;
    DropShadowFxWidget shadow;
    ColorizeFxWidget colorize;
    struct Card
    {
        QWidget* card;
        std::vector<BasicCardRow> rows;
    };
    // Decimals are listed apart from the step because one does not fix the other: Blur's Radius
    // and Center X both step by 1, but the first shows its default with one decimal and the second
    // with none.
    const Card cards[] = {
        {&blur,
         {{"Radius", "blurRadius", 0, 128, 1, 1, 10},
          {"Center X", "blurCenterX", 0, 100, 1, 0, 50},
          {"Center Y", "blurCenterY", 0, 100, 1, 0, 50}}},
        {&glow,
         {{"Radius", "glowBlurRadius", 0, 128, 1, 1, 70},
          {"Strength", "glowStrength", 0, 4, 0.01, 2, 1}}},
        {&bloom,
         {{"Radius", "bloomRadius", 0, 128, 1, 1, 32},
          {"Strength", "bloomStrength", 0, 4, 0.01, 2, 1},
          {"Threshold", "bloomThreshold", 0, 1, 0.01, 2, 0}}},
        {&outline, {{"Width", "outlineWidth", 0, 64, 1, 1, 12}}},
        {&shadow,
         {{"X Offset", "dropXOffset", -255, 255, 1, 1, 10},
          {"Y Offset", "dropYOffset", -255, 255, 1, 1, 10},
          {"Softness", "dropBlurRadius", 0, 128, 1, 1, 0},
          {"Spread", "dropSpread", 0, 128, 1, 1, 0}}},
        {&colorize, {{"Strength", "colorizeStrength", 0, 1, 0.01, 2, 0.5}}},
    };
    for (const Card& c : cards) {
        for (const BasicCardRow& r : c.rows) {
            SCOPED_TRACE(std::string(r.property));
            const auto [slider, property] = basicCardRow(c.card, QString::fromLatin1(r.caption));
            ASSERT_NE(slider, nullptr);
            EXPECT_EQ(property, QLatin1String(r.property));
            double minimum = 0;
            double maximum = 0;
            slider->getRange(minimum, maximum);
            EXPECT_DOUBLE_EQ(minimum, r.minimum);
            EXPECT_DOUBLE_EQ(maximum, r.maximum);
            EXPECT_DOUBLE_EQ(slider->incrementForValue(r.defaultValue), r.step);
            // No effect has been loaded yet, so the card itself must put the default into the
            // slider when it is built.
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue) << "shown after construction";
            // Each maximum in this table differs from the default, so the reset always has
            // something to undo.
            slider->setValue(r.maximum);
            slider->resetToDefault();
            EXPECT_DOUBLE_EQ(slider->getValue(), r.defaultValue);
            // The expected text uses the system locale, as the decimal separator may be a comma.
            EXPECT_EQ(slider->fieldText(),
                      QLocale::system().toString(r.defaultValue, 'f', r.decimals));
        }
    }
}

// The field row a control sits in, with the property its key bar keys (empty without one).
std::pair<FxFieldRowWidget*, QString> basicCardRowOf(QWidget* control)
{
    // Starts at the control itself and climbs through its parents, so the nearest enclosing row is
    // returned. Reaching the top without one gives a null row and an empty property.
    for (QWidget* w = control; w; w = w->parentWidget())
        if (auto* row = dynamic_cast<FxFieldRowWidget*>(w)) {
            auto* bar = row->findChild<FxPropertyKeyBar*>();
            return {row, bar ? bar->propertyId : QString()};
        }
    return {nullptr, QString()};
}

// The rows that are not number rows: the Blur type toggle and the centre rows tell their tips
// (the row label too), and Bloom's "Limit overflow" box keys its own property.
TEST_F(BasicFxCards, TheOtherRowsTellTheirTipsAndKeyTheirProperties)
{
    BlurFxWidget blur;
    EXPECT_EQ(blur.modeToggle->accessibleName(), QStringLiteral("Blur type"));
    // One line for each segment, in order from 0 to 3. "Radial" is segment 2, the one stored as
    // blurZoom.
    EXPECT_EQ(blur.modeToggle->toolTip(), QStringLiteral("Gaussian\nDirectional\nRadial\nSpin"));
    EXPECT_EQ(basicCardRowOf(blur.modeToggle).first, nullptr) << "placed in the grid, no row";
    const struct
    {
        const char* caption;
        const char* property;
        const char* tip;
    } centres[] = {{"Center X", "blurCenterX", "Horizontal origin, as a percent of the figure"},
                   {"Center Y", "blurCenterY", "Vertical origin, as a percent of the figure"}};
    for (const auto& c : centres) {
        SCOPED_TRACE(c.caption);
        const auto [slider, property] = basicCardRow(&blur, QString::fromLatin1(c.caption));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(property, QLatin1String(c.property));
        EXPECT_EQ(slider->toolTip(), QLatin1String(c.tip));
        // The row's caption carries the same tip as the slider, so that hovering over either one
        // explains the value.
        EXPECT_EQ(basicCardRowOf(slider).first->captionToolTip(), QLatin1String(c.tip));
    }

    BloomFxWidget bloom;
    EXPECT_EQ(bloom.limitOverflowCheck->text(), QStringLiteral("Limit overflow"));
    EXPECT_EQ(
        bloom.limitOverflowCheck->toolTip(),
        QStringLiteral("Keep the bloom inside the figure instead of spreading past the edge."));
    EXPECT_FALSE(bloom.limitOverflowCheck->isChecked());
    // The box is looked up from the control upwards, because the search by caption is made for
    // rows that hold a slider.
    EXPECT_EQ(basicCardRowOf(bloom.limitOverflowCheck).second,
              QStringLiteral("bloomLimitOverflow"));
}

} // namespace

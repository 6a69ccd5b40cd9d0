// The colour picker popup: the paint that goes in and comes out, the sections, the signals and
// when they fire, and the solid and gradient editing done through its controls.
#include "panels/color_picker_popup.h"

#include "director/core/director.h"
#include "panels/color_picker_brush_page.h"
#include "seams/manual_clock.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/color_picker_palette_area.h"
#include "widgets/gradient_stop_ramp_widget.h"
#include "widgets/hue_slider_widget.h"
#include "widgets/saturation_value_picker.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// Stands where the palette panel will: counts what the popup tells it.
class CountingPaletteArea : public ColorPickerPaletteArea
{
public:
    // The count goes up first, then the call is passed on to the base class, so a test can check
    // both how often the popup reported and which paint hostPaint() ends up with.
    void notifyHostColorChanged(const GradientData& paint) override
    {
        ++notifications;
        ColorPickerPaletteArea::notifyHostColorChanged(paint);
    }
    // Earlier steps of a test may already have notified the area, so compare this with a value
    // saved just before the action instead of expecting an absolute number.
    int notifications = 0;
};

// Stands where the stroke brush panel will.
class WideBrushPage : public ColorPickerBrushPage
{
public:
    int preferredPanelWidth() const override { return width; }
    // Chosen to differ from the 292 minimum width that the right column has with no side panel. A
    // test may change it and then emit layoutChanged() to play a page that needs more room.
    int width = 340;
};

// Finds a tool button by its exact visible text, whether it is hidden or not, and gives null when
// none matches. The tests use the result directly, so a changed button label must be changed here
// as well.
QToolButton* popupButton(const ColorPickerPopup& popup, const QString& text)
{
    for (QToolButton* button : popup.findChildren<QToolButton*>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// The title is found by its object name. Its parent widget is the header row, which is how the
// swatch editor test checks that the whole header is hidden.
QLabel* popupTitle(const ColorPickerPopup& popup)
{
    return popup.findChild<QLabel*>(QStringLiteral("MainWindowPlainLabel"));
}

// Identifies the field by its placeholder, so other line edits inside the popup are passed over.
// The placeholder also states the digit order: alpha comes last.
QLineEdit* popupHexField(const ColorPickerPopup& popup)
{
    for (QLineEdit* edit : popup.findChildren<QLineEdit*>()) {
        if (edit->placeholderText() == QLatin1String("#RRGGBBAA"))
            return edit;
    }
    return nullptr;
}

// Types over the hex field and presses Enter, as a person does: keys the field's validator
// refuses are dropped on the way.
void confirmHex(ColorPickerPopup& popup, const QString& text)
{
    QLineEdit* hex = popupHexField(popup);
    // With the old text selected, the first accepted key replaces it. Without this the digits
    // would be inserted into the colour already shown.
    hex->selectAll();
    QTest::keyClicks(hex, text);
    QTest::keyClick(hex, Qt::Key_Return);
}

// Presses and releases go straight to the control: the popup's window is never shown here, and
// a hidden window does not route pointer events to its children.
void sendPopupButton(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    // A mouse event carries the button that caused it and the buttons still held afterwards. On a
    // release the left button is no longer held, so the second is NoButton; a press or a
    // double-click reports it as held.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the event can live on the stack
    // and its effect can be checked on the very next line.
    QApplication::sendEvent(widget, &event);
}

void sendHeldMove(QWidget* widget, const QPoint& at)
{
    // A move is caused by no button, hence NoButton first, while LeftButton in the held set is
    // what makes it a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Stop 0 is a at the left end and stop 1 is b at the right end. Type and angle keep their
// defaults, so tests that need another angle set it afterwards.
GradientData popupTwoStops(const QColor& a, const QColor& b)
{
    GradientData g;
    g.setStops({{0.0, a}, {1.0, b}});
    return g;
}

// Every signal of a popup, counted.
struct PopupSpies
{
    // Counting starts at construction. Create it after the paint is set up to count only the
    // action under test, or before setFillPaint() to prove that setting a paint is silent.
    explicit PopupSpies(ColorPickerPopup* p)
        : gradient(p, &ColorPickerPopup::gradientChanged),
          fill(p, &ColorPickerPopup::fillPaintChanged),
          primary(p, &ColorPickerPopup::primaryColorChanged),
          secondary(p, &ColorPickerPopup::secondaryColorChanged),
          enabled(p, &ColorPickerPopup::gradientEnabledChanged),
          direction(p, &ColorPickerPopup::gradientDirectionChanged)
    {}
    // Sums the six spies held here, to prove that a step raised none of them. strokeBrushChanged
    // is not in the sum; the brush page test spies on it separately.
    int total() const
    {
        return int(gradient.count() + fill.count() + primary.count() + secondary.count() +
                   enabled.count() + direction.count());
    }
    QSignalSpy gradient, fill, primary, secondary, enabled, direction;
};

class PopupFixture : public ::testing::Test
{
protected:
    // Keeps palettes, links and keys of one test out of the next. GoogleTest constructs the
    // fixture, and so the popup, before SetUp runs, so a test has to fill the Director in its own
    // body, after this reset.
    void SetUp() override { Director::resetInstance(); }
    // Never shown, so isVisible() would be false for every child. The tests ask isHidden()
    // instead, which tells whether a widget itself was hidden.
    ColorPickerPopup popup;
};

// ---- Paint in, paint out

TEST_F(PopupFixture, SetGradientChoosesTheModeByItsStopsAndClearsTheTexture)
{
    FillPaintData textured;
    textured.gradient = GradientData::solid(Qt::red);
    // A non-zero index is planted first, so that the 0 expected below proves setGradient() cleared
    // it.
    textured.texture.index = 3;
    popup.setFillPaint(textured);
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    EXPECT_EQ(popup.fillPaint().mode, FillPaintGradient);
    EXPECT_EQ(popup.fillPaint().texture.index, 0);
    // The same call with a single stop has to switch the mode back from gradient to solid; the
    // mode follows the stop count, two giving a gradient and one a solid.
    popup.setGradient(GradientData::solid(Qt::blue));
    EXPECT_EQ(popup.fillPaint().mode, FillPaintSolid);
}

TEST_F(PopupFixture, AGradientModeOverOneStopShowsSolidAndEmitsNothing)
{
    // The spies come before setFillPaint() here, because the silence of that very call is what is
    // checked.
    PopupSpies spies(&popup);
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(10, 20, 30));
    // The paint contradicts itself on purpose: its mode says gradient but it has one stop. The
    // popup settles this by the stops, both in the buttons and in the paint it gives back.
    paint.mode = FillPaintGradient;
    popup.setFillPaint(paint);
    EXPECT_TRUE(popupButton(popup, QStringLiteral("Solid"))->isChecked());
    EXPECT_FALSE(popupButton(popup, QStringLiteral("Gradient"))->isChecked());
    EXPECT_EQ(popup.fillPaint().mode, FillPaintSolid);
    EXPECT_EQ(spies.total(), 0);
}

TEST_F(PopupFixture, ClickingGradientOnASolidMakesTwoStopsOfItsColour)
{
    popup.setGradient(GradientData::solid(Qt::red));
    PopupSpies spies(&popup);
    popupButton(popup, QStringLiteral("Gradient"))->click();
    ASSERT_EQ(spies.enabled.count(), 2) << "once for the mode, once in the full set";
    EXPECT_TRUE(spies.enabled.at(0).at(0).toBool());
    EXPECT_TRUE(spies.enabled.at(1).at(0).toBool());
    const GradientData g = popup.fillPaint().gradient;
    // The size is asserted, not just expected, because the lines below index into the stops.
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_EQ(g.stops[1].position, 1.0);
    EXPECT_EQ(g.stops[0].color, QColor(Qt::red));
    EXPECT_EQ(g.stops[1].color, QColor(Qt::red));
    ASSERT_EQ(spies.fill.count(), 1);
    // The second argument of fillPaintChanged says whether a drag is still going on. A button
    // click is a finished edit, so it is false.
    EXPECT_FALSE(spies.fill.at(0).at(1).toBool());
}

TEST_F(PopupFixture, SolidAndBackKeepsTheGradientAngle)
{
    GradientData g = popupTwoStops(Qt::black, Qt::white);
    g.setAngle(30);
    popup.setGradient(g);
    popupButton(popup, QStringLiteral("Solid"))->click();
    // Going solid drops to one stop, but the angle stays in the gradient data, and the way back
    // picks up the same 30 degrees.
    EXPECT_EQ(popup.fillPaint().gradient.stops.size(), 1u);
    popupButton(popup, QStringLiteral("Gradient"))->click();
    EXPECT_DOUBLE_EQ(popup.fillPaint().gradient.angle, 30.0);
}

TEST_F(PopupFixture, ASolidNeverRaisesTheSecondColour)
{
    popup.setGradient(GradientData::solid(Qt::red));
    PopupSpies spies(&popup);
    confirmHex(popup, QStringLiteral("0000ff"));
    EXPECT_EQ(spies.primary.count(), 1);
    EXPECT_EQ(spies.secondary.count(), 0);

    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    confirmHex(popup, QStringLiteral("00ff00"));
    // Still one in total: neither the solid edit nor setGradient() raised it. The hex edit turned
    // one stop green, and the second colour reported is the other stop, still white.
    ASSERT_EQ(spies.secondary.count(), 1);
    EXPECT_EQ(spies.secondary.at(0).at(0).value<QColor>(), QColor(Qt::white));
}

TEST_F(PopupFixture, SectionsWithTheBrushPageHideTheModeAndGradientRows)
{
    // The page is created without a parent; the popup places it in its own widget tree, as the
    // parentWidget() calls further down rely on.
    popup.setBrushPage(new WideBrushPage);
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    // The last value picks the side panel: 2 brings up the brush page and 0 brings up none. Even
    // though the paint is a two-stop gradient, these sections keep its editing rows hidden.
    popup.setUiSections({false, true, false, false, 2});
    auto* ramp = popup.findChild<GradientStopRampWidget*>();
    EXPECT_TRUE(popupButton(popup, QStringLiteral("Solid"))->parentWidget()->isHidden());
    EXPECT_TRUE(ramp->parentWidget()->isHidden());
    QWidget* brushHolder = popup.brushPage()->parentWidget();
    // The nesting is page, holder, right column. The width is set on the outer column, so a change
    // to this nesting means changing the lookups here and in the layout test near the end.
    QWidget* rightColumn = brushHolder->parentWidget();
    EXPECT_FALSE(brushHolder->isHidden());
    EXPECT_FALSE(rightColumn->isHidden());
    // Equal minimum and maximum fix the column at the page's preferredPanelWidth().
    EXPECT_EQ(rightColumn->minimumWidth(), 340);
    EXPECT_EQ(rightColumn->maximumWidth(), 340);

    // Back to no side panel: the column goes and its width is free again.
    popup.setUiSections({});
    EXPECT_TRUE(rightColumn->isHidden());
    EXPECT_EQ(rightColumn->minimumWidth(), 292);
    EXPECT_FALSE(ramp->parentWidget()->isHidden());
}

TEST(ColorPickerSwatchEditor, ShowsNoHeaderNorPinButItsModeRowsComeBack)
{
    // Built with its own sections instead of the fixture's default popup, since the swatch editor
    // form is chosen at construction.
    ColorPickerPopup editor(nullptr, {false, true, true});
    EXPECT_EQ(editor.objectName(), QStringLiteral("SwatchColorEditor"));
    // Both pin calls ask for something this form does not offer. They have to be ignored, so the
    // getters still answer false afterwards.
    editor.setPinButtonVisible(true);
    EXPECT_FALSE(editor.pinButtonVisible());
    editor.setPinned(true);
    EXPECT_FALSE(editor.isPinned());
    EXPECT_TRUE(popupTitle(editor)->parentWidget()->isHidden());
    EXPECT_EQ(editor.paletteArea(), nullptr);

    // Showing a gradient refreshes which rows are visible. That refresh has to bring back the mode
    // and gradient rows without bringing back the header or the Texture button.
    editor.setGradient(popupTwoStops(Qt::black, Qt::white));
    QToolButton* solid = popupButton(editor, QStringLiteral("Solid"));
    EXPECT_FALSE(solid->parentWidget()->isHidden());
    EXPECT_FALSE(popupButton(editor, QStringLiteral("Gradient"))->isHidden());
    EXPECT_TRUE(popupButton(editor, QStringLiteral("Texture"))->isHidden());
    EXPECT_FALSE(editor.findChild<GradientStopRampWidget*>()->parentWidget()->isHidden());
    EXPECT_TRUE(popupTitle(editor)->parentWidget()->isHidden()) << "the header stays hidden";
}

// ---- The brush page

TEST_F(PopupFixture, TheBrushPageShowsTheBrushRaisesItsEditsAndIsTintedByTheColour)
{
    auto* page = new WideBrushPage;
    popup.setBrushPage(page);
    StrokeBrushSettings brush;
    brush.index = 7;
    // Connected before setStrokeBrush(), so the count of 0 below covers that call.
    QSignalSpy brushes(&popup, &ColorPickerPopup::strokeBrushChanged);
    popup.setStrokeBrush(brush);
    EXPECT_EQ(page->brush().index, 7);
    EXPECT_EQ(brushes.count(), 0) << "setting the brush raises nothing";

    StrokeBrushSettings edited;
    edited.index = 9;
    // Qt signals are public, so the test can raise the page's signal itself and stand in for a
    // user's edit. The true is the drag flag and has to come out of the popup unchanged.
    emit page->brushChanged(edited, true);
    ASSERT_EQ(brushes.count(), 1);
    EXPECT_TRUE(brushes.at(0).at(1).toBool());
    EXPECT_EQ(popup.strokeBrush().index, 9);

    popup.setGradient(GradientData::solid(QColor(0, 128, 255)));
    // The tint takes only the hue of the paint, at full saturation and value: QColor(0, 128, 255)
    // has a hue near 210. Both sides are compared through rgba() because QColor's equality also
    // compares the colour model, so an HSV and an RGB form of one colour would differ.
    EXPECT_EQ(page->previewTint().rgba(),
              QColor::fromHsv(QColor(0, 128, 255).hsvHue(), 255, 255).rgba());
}

// ---- Stops

TEST_F(PopupFixture, AStopAddedToASolidAtZeroGoesJustAfterIt)
{
    popup.setGradient(GradientData::solid(Qt::red));
    // The solid's only stop is already at 0.0, and two stops may not share a position. The new one
    // is moved up by the smallest gap, 0.001, and becomes the selected stop.
    popup.addStopAt(0.0);
    const GradientData g = popup.fillPaint().gradient;
    ASSERT_EQ(g.stops.size(), 2u);
    EXPECT_EQ(g.stops[0].position, 0.0);
    EXPECT_DOUBLE_EQ(g.stops[1].position, 0.001);
    EXPECT_EQ(g.stops[1].color, QColor(Qt::red));
    EXPECT_EQ(popup.selectedGradientStop(), 1);
}

TEST_F(PopupFixture, AStopAddedOnTheRampTakesTheColourShownThere)
{
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    auto* ramp = popup.findChild<GradientStopRampWidget*>();
    // Fixing the size makes the pixel positions predictable: x = 118 is half of 236, so it falls
    // at position 0.5. A press at y = 10 hits the bar and adds a stop; y = 37, used in other
    // tests, hits the stop handles.
    ramp->resize(236, 52);
    PopupSpies spies(&popup);
    sendPopupButton(ramp, QEvent::MouseButtonPress, QPoint(118, 10));
    const GradientData g = popup.fillPaint().gradient;
    ASSERT_EQ(g.stops.size(), 3u);
    EXPECT_DOUBLE_EQ(g.stops[1].position, 0.5);
    // Halfway between 0 and 255 is 127.5, which rounds to 128 in each channel.
    EXPECT_EQ(g.stops[1].color, QColor(128, 128, 128));
    EXPECT_EQ(popup.selectedGradientStop(), 1);
    EXPECT_EQ(spies.fill.count(), 1);
}

// A double-click on the bar, as the window system sends it, adds one stop and reports it once.
TEST_F(PopupFixture, ADoubleClickOnTheRampAddsOneStopAndReportsOnce)
{
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    auto* ramp = popup.findChild<GradientStopRampWidget*>();
    EXPECT_EQ(ramp->toolTip(), QStringLiteral("Edit gradient color stops"));
    ramp->resize(236, 52);
    PopupSpies spies(&popup);
    const QPoint at(118, 10);
    sendPopupButton(ramp, QEvent::MouseButtonPress, at);
    sendPopupButton(ramp, QEvent::MouseButtonRelease, at);
    // Qt sends this event in place of the second press, and by default QWidget handles it as
    // another press. The first press has already put a stop there, so this one must neither add a
    // fourth nor report again.
    sendPopupButton(ramp, QEvent::MouseButtonDblClick, at);
    sendPopupButton(ramp, QEvent::MouseButtonRelease, at);
    EXPECT_EQ(popup.fillPaint().gradient.stops.size(), 3u);
    EXPECT_EQ(spies.fill.count(), 1);
}

TEST_F(PopupFixture, RemovingOneOfTwoStopsLeavesASolid)
{
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    // The stop about to be removed is the selected one, so the selection also has to fall back to
    // an index that still exists, 0.
    popup.setSelectedStop(1);
    popup.removeStop(1);
    const FillPaintData paint = popup.fillPaint();
    ASSERT_EQ(paint.gradient.stops.size(), 1u);
    EXPECT_EQ(paint.gradient.stops[0].color, QColor(Qt::black));
    EXPECT_EQ(paint.mode, FillPaintSolid);
    EXPECT_EQ(popup.paintMode(), FillPaintSolid);
    EXPECT_EQ(popup.selectedGradientStop(), 0);

    // New spies, so the reports of the removal above do not count. Removing the only stop left is
    // refused without a signal.
    PopupSpies spies(&popup);
    popup.removeStop(0);
    EXPECT_EQ(popup.fillPaint().gradient.stops.size(), 1u) << "the last stop stays";
    EXPECT_EQ(spies.total(), 0);
}

TEST_F(PopupFixture, ADraggedStopHaltsBeforeItsNeighbourAndTheEndsReachTheEdges)
{
    GradientData g;
    // The last stop sits at 0.9 and not at 1.0, which leaves room to show that an end stop can
    // still be moved out to the edge.
    g.setStops({{0.0, Qt::black}, {0.5, Qt::red}, {0.9, Qt::white}});
    popup.setGradient(g);
    auto* ramp = popup.findChild<GradientStopRampWidget*>();
    ramp->resize(236, 52);
    sendPopupButton(ramp, QEvent::MouseButtonPress, QPoint(118, 37));
    sendHeldMove(ramp, QPoint(229, 37));
    sendPopupButton(ramp, QEvent::MouseButtonRelease, QPoint(229, 37));
    // The middle stop was pulled past its neighbour at 0.9 and halts one gap short of it: 0.9 -
    // 0.001 = 0.899. The tolerance allows for floating-point subtraction.
    EXPECT_NEAR(popup.fillPaint().gradient.stops[1].position, 0.899, 1e-12);

    // Positions outside 0 to 1 are brought into range: 7.0 gives 1.0 for the last stop and -3.0
    // gives 0.0 for the first. The middle stop is also held by its neighbour, so -3.0 gives 0.0 +
    // 0.001 for it.
    popup.setStopPosition(2, 7.0, true);
    EXPECT_EQ(popup.fillPaint().gradient.stops[2].position, 1.0);
    popup.setStopPosition(0, -3.0, true);
    EXPECT_EQ(popup.fillPaint().gradient.stops[0].position, 0.0);
    popup.setStopPosition(1, -3.0, true);
    EXPECT_DOUBLE_EQ(popup.fillPaint().gradient.stops[1].position, 0.001);
}

// Selecting, adding and removing stops re-sync the editors; that must neither rewrite a stop
// (through HSV, which loses precision) nor raise an edit of its own.
TEST_F(PopupFixture, SelectingAStopNeitherRewritesNorEmits)
{
    // Uneven channel values with partial alpha, so that a trip through HSV and back would be
    // likely to show up as a changed channel.
    const QColor odd(10, 200, 31, 77);
    GradientData g;
    g.setStops({{0.0, odd}, {1.0, QColor(3, 4, 5, 6)}});
    popup.setGradient(g);
    auto* ramp = popup.findChild<GradientStopRampWidget*>();
    ramp->resize(236, 52);
    PopupSpies spies(&popup);
    // Lands on the handle of the stop at 1.0 and releases on the same pixel, so it selects without
    // moving anything.
    sendPopupButton(ramp, QEvent::MouseButtonPress, QPoint(230, 37));
    sendPopupButton(ramp, QEvent::MouseButtonRelease, QPoint(230, 37));
    EXPECT_EQ(popup.selectedGradientStop(), 1);
    popup.setSelectedStop(0);
    EXPECT_EQ(popup.fillPaint().gradient, g);
    EXPECT_EQ(spies.fill.count(), 0) << "a press and release that moved nothing reports nothing";

    // The added stop lies between the two others and so gets index 1; removing index 1 takes that
    // same stop away again.
    popup.addStopAt(0.5);
    popup.removeStop(1);
    EXPECT_EQ(spies.fill.count(), 2) << "one report each";
    EXPECT_EQ(popup.fillPaint().gradient.stops[0].color, odd);
}

TEST_F(PopupFixture, AGreyStopKeepsItsHueForTheNextSaturation)
{
    popup.setGradient(GradientData::solid(QColor::fromHsv(120, 255, 255)));
    // Grey has no hue of its own; QColor reports -1 for it. The popup therefore has to remember
    // 120 for this stop, or the hue bar would jump and the next saturated colour would come out at
    // a wrong hue.
    confirmHex(popup, QStringLiteral("808080"));
    auto* hue = popup.findChild<HueSliderWidget*>();
    auto* square = popup.findChild<SaturationValuePicker*>();
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), QColor(128, 128, 128));
    EXPECT_EQ(hue->hue, 120);
    EXPECT_EQ(popup.storedHue(0), 120);
    // In the square, saturation grows to the right and value grows upwards, so this point near the
    // top right asks for a strong, bright colour and makes the remembered hue visible again.
    sendPopupButton(square, QEvent::MouseButtonPress, QPoint(173, 1));
    sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(173, 1));
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor().hsvHue(), 120);
}

// Near grey the 8-bit colour has only a coarse hue: a stop that passes there keeps the hue the
// square and the hue bar show, so full saturation comes back at that hue and not at a neighbour.
TEST_F(PopupFixture, ANearGreyStopKeepsTheHueTheControlsShow)
{
    auto* hue = popup.findChild<HueSliderWidget*>();
    auto* square = popup.findChild<SaturationValuePicker*>();
    ASSERT_TRUE(hue && square);
    // The last pixel column, where the saturation is highest.
    const int right = square->width() - 1;
    const int row = 38; // value about 200
    struct Case
    {
        const char* name;
        QColor start;
        std::function<void()> gesture; // leaves the stop near grey
    };
    // Near grey, 8-bit RGB holds few hues. HSV(30, 6, 200) spreads its channels by 200 * 6 / 255,
    // about 5 steps, so neighbouring hues lie about 12 degrees apart. Reading the hue back from
    // the stop's colour would make the controls jump by that much.
    const Case cases[] = {
        {"a drag in the square to its grey edge and back", QColor::fromHsv(200, 255, 200),
         [&] {
             sendPopupButton(square, QEvent::MouseButtonPress, QPoint(5, row));
             sendHeldMove(square, QPoint(right, row));
             sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(right, row));
         }},
        {"the hue bar on a near-grey colour, then the square", QColor::fromHsv(30, 6, 200),
         [&] {
             // Aims 200/359 of the way along the bar, far from the starting hue of 30. The hue
             // really reached is read from the slider afterwards, so pixel rounding does not
             // matter.
             const QPoint at(hue->width() / 2, hue->height() * 200 / 359);
             sendPopupButton(hue, QEvent::MouseButtonPress, at);
             sendPopupButton(hue, QEvent::MouseButtonRelease, at);
             sendPopupButton(square, QEvent::MouseButtonPress, QPoint(right, row));
             sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(right, row));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.setGradient(GradientData::solid(c.start));
        c.gesture();
        // What the hue bar shows is the reference: the square, the stored hue and the final colour
        // all have to agree with it.
        const int shown = hue->hue;
        EXPECT_EQ(square->hue, shown);
        EXPECT_EQ(popup.storedHue(0), shown);
        const QColor now = popup.fillPaint().gradient.primaryColor();
        // Only a well saturated colour has a hue fine enough to compare within one degree, so the
        // gesture has to have ended there first.
        ASSERT_GT(now.hsvSaturation(), 200);
        EXPECT_NEAR(now.hsvHue(), shown, 1);
    }
}

TEST_F(PopupFixture, TheHexFieldReadsSixAndEightDigitsAndRestoresAnythingElse)
{
    struct Case
    {
        const char* typed;
        QColor expected;
        const char* fieldAfter;
    };
    // The cases build on each other, since all run on the same popup. The last two are incomplete,
    // so they expect the colour left by the third; moving a case changes what the following ones
    // must expect.
    const Case cases[] = {
        {"00ff00", QColor(0, 255, 0, 255), "#00FF00FF"},
        {"#00FF0080", QColor(0, 255, 0, 128), "#00FF0080"},
        {"  #12345678 ", QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
        {"12345", QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
        {"#zzzzzz", QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
    };
    // Starts at alpha 40 so the first case can show that six digits mean fully opaque: 00ff00 ends
    // with alpha 255, not with the 40 the stop had.
    popup.setGradient(GradientData::solid(QColor(255, 0, 0, 40)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        confirmHex(popup, QString::fromLatin1(c.typed));
        EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), c.expected);
        EXPECT_EQ(popupHexField(popup)->text(), QString::fromLatin1(c.fieldAfter));
    }
}

// A part of a colour left in the field, by Enter or by moving the focus away, gives way to the
// colour the stop has; a whole one left by the focus is applied.
TEST_F(PopupFixture, TheHexFieldPutsBackAPartOfAColourWhenLeft)
{
    popup.setGradient(GradientData::solid(QColor(0x12, 0x34, 0x56, 0x78)));
    QLineEdit* hex = popupHexField(popup);
    // Sends the focus loss by hand, because in a window that is not shown the focus cannot really
    // move away.
    auto leave = [hex] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(hex, &out);
    };
    struct Case
    {
        const char* name;
        const char* typed;
        bool byEnter;
        QColor expected;
        const char* fieldAfter;
    };
    // The only case that changes the colour comes last, so each partial entry before it can expect
    // the same starting colour. On Enter, QLineEdit withholds returnPressed and editingFinished
    // while its validator finds the text incomplete, so partial entries take a different path from
    // whole ones.
    const Case cases[] = {
        {"five digits, Enter", "#12345", true, QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
        {"five digits, focus away", "abcde", false, QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
        {"seven digits, focus away", "#abcdef1", false, QColor(0x12, 0x34, 0x56, 0x78),
         "#12345678"},
        {"a lone hash, Enter", "#", true, QColor(0x12, 0x34, 0x56, 0x78), "#12345678"},
        {"six digits, focus away", "00ff00", false, QColor(0, 255, 0), "#00FF00FF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so the count covers that entry alone: 0 when the old colour
        // comes back, 1 when a new one is applied.
        QSignalSpy fill(&popup, &ColorPickerPopup::fillPaintChanged);
        hex->selectAll();
        QTest::keyClicks(hex, QString::fromLatin1(c.typed));
        if (c.byEnter)
            QTest::keyClick(hex, Qt::Key_Return);
        else
            leave();
        EXPECT_EQ(hex->text(), QString::fromLatin1(c.fieldAfter));
        EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), c.expected);
        EXPECT_EQ(fill.count(), c.expected == QColor(0x12, 0x34, 0x56, 0x78) ? 0 : 1);
    }
}

TEST_F(PopupFixture, TheTypeComboRaisesTheDirectionAndTheAngleWheelStepsAside)
{
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    PopupSpies spies(&popup);
    auto* combo = popup.findChild<QComboBox*>();
    // Setting the index raises the combo's change signal just as a user's choice would, so this
    // goes through the same path.
    combo->setCurrentIndex(1);
    EXPECT_EQ(popup.fillPaint().gradient.type, 1);
    // At least one, not exactly one: the direction may be raised for the change itself and again
    // with the full set, as the enabled signal is when a solid becomes a gradient.
    ASSERT_GE(spies.direction.count(), 1);
    EXPECT_EQ(spies.direction.at(0).at(0).toInt(), 4) << "radial";
    EXPECT_EQ(spies.fill.count(), 1);

    spies.fill.clear();
    // Direction 2 is a linear one at angle 0, so the combo has to return to entry 0. Moving the
    // combo from code must not be taken for a user's edit.
    popup.setGradientDirection(2);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(popup.fillPaint().gradient.angle, 0.0);
    EXPECT_EQ(spies.fill.count(), 0) << "showing a direction emits nothing";
}

// ---- Drags: coalesced on the clock, one final report

// Each gesture on a colour control leaves the hex field showing the colour it made, so Enter
// there keeps that colour.
TEST_F(PopupFixture, AfterAColourGestureTheHexFieldShowsTheNewColour)
{
    // Written out by hand because the field puts alpha last, while QColor's own name with alpha
    // puts it first.
    const auto hexOf = [](const QColor& c) {
        return QString::asprintf("#%02X%02X%02X%02X", c.red(), c.green(), c.blue(), c.alpha());
    };
    auto* square = popup.findChild<SaturationValuePicker*>();
    auto* hue = popup.findChild<HueSliderWidget*>();
    auto* alpha = popup.findChild<QSlider*>();
    ASSERT_TRUE(square && hue && alpha);
    struct Case
    {
        const char* name;
        std::function<void()> gesture;
    };
    const Case cases[] = {
        {"a click in the square",
         [&] {
             sendPopupButton(square, QEvent::MouseButtonPress, QPoint(60, 30));
             sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(60, 30));
         }},
        {"a drag in the square",
         [&] {
             sendPopupButton(square, QEvent::MouseButtonPress, QPoint(60, 30));
             sendHeldMove(square, QPoint(90, 50));
             sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(90, 50));
         }},
        {"a click on the hue bar",
         [&] {
             const QPoint at(hue->width() / 2, hue->height() / 3);
             sendPopupButton(hue, QEvent::MouseButtonPress, at);
             sendPopupButton(hue, QEvent::MouseButtonRelease, at);
         }},
        {"a drag of the alpha slider",
         [&] {
             // With the slider marked as down, setValue() counts as movement under the pointer,
             // and letting it up raises sliderReleased. Together they play a whole drag without
             // pixel positions.
             alpha->setSliderDown(true);
             alpha->setValue(90);
             alpha->setSliderDown(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts again from the same colour: 20, 200, 40 is 14, C8, 28 in hex, with FF
        // for full alpha.
        popup.setGradient(GradientData::solid(QColor(20, 200, 40)));
        ASSERT_EQ(popupHexField(popup)->text(), QStringLiteral("#14C828FF"));
        c.gesture();
        const QColor now = popup.fillPaint().gradient.primaryColor();
        // Guards the check below it: a gesture that missed its control would leave colour and
        // field both unchanged, and they would still match.
        EXPECT_NE(now, QColor(20, 200, 40)) << "the gesture changed the colour";
        EXPECT_EQ(popupHexField(popup)->text(), hexOf(now));
    }
}

TEST_F(PopupFixture, ADragReportsAtMostEvery33MsAndOnceMoreWhenReleased)
{
    ManualClock clock;
    // The clock is swapped so that time moves only through advance(). It lives in this test's
    // scope, so the previous one is put back at the end, before it is destroyed.
    Clock* previous = installClock(&clock);
    popup.setGradient(GradientData::solid(Qt::red));
    auto* square = popup.findChild<SaturationValuePicker*>();
    PopupSpies spies(&popup);
    sendPopupButton(square, QEvent::MouseButtonPress, QPoint(100, 100));
    EXPECT_EQ(spies.fill.count(), 1) << "the first step goes out at once";
    clock.advance(10);
    sendHeldMove(square, QPoint(110, 100));
    clock.advance(10);
    sendHeldMove(square, QPoint(120, 100));
    EXPECT_EQ(spies.fill.count(), 1) << "coalesced";
    // 10 + 10 + 13 = 33 ms since the press was reported, so the next move may go out. The one
    // after it comes only 5 ms later and is held until the release.
    clock.advance(13);
    sendHeldMove(square, QPoint(130, 100));
    EXPECT_EQ(spies.fill.count(), 2) << "33 ms after the last report";
    clock.advance(5);
    sendHeldMove(square, QPoint(140, 100));
    sendPopupButton(square, QEvent::MouseButtonRelease, QPoint(140, 100));
    // The pending step flushes (still dragging), then the final report.
    ASSERT_EQ(spies.fill.count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(spies.fill.at(i).at(1).toBool()) << i;
    EXPECT_FALSE(spies.fill.at(3).at(1).toBool());
    // The last report has to carry the paint the popup finally holds, since a listener that stores
    // only finished edits depends on it.
    EXPECT_EQ(spies.fill.at(3).at(0).value<FillPaintData>().gradient.primaryColor(),
              popup.fillPaint().gradient.primaryColor());
    // The picked colour is stored as 8-bit RGB, which may move the saturation by one step.
    EXPECT_NEAR(popup.fillPaint().gradient.primaryColor().hsvSaturation(), square->saturation, 1);
    installClock(previous);
}

// ---- Palette swatches and inline edits

TEST_F(PopupFixture, AGradientSwatchArrivesSolidWhereGradientsAreNotOffered)
{
    auto* area = new CountingPaletteArea;
    popup.setPaletteArea(area);
    // Sections without gradients and without a side panel. A swatch with several stops is then cut
    // down to its first colour, here blue.
    popup.setUiSections({false, true, false, false, 0});
    PopupSpies spies(&popup);
    emit area->swatchApplyRequested(popupTwoStops(Qt::blue, Qt::yellow));
    EXPECT_EQ(popup.fillPaint().gradient, GradientData::solid(Qt::blue));
    EXPECT_EQ(popup.fillPaint().mode, FillPaintSolid);
    EXPECT_EQ(spies.fill.count(), 1);

    popup.setUiSections({});
    emit area->swatchApplyRequested(popupTwoStops(Qt::blue, Qt::yellow));
    EXPECT_EQ(popup.fillPaint().mode, FillPaintGradient);
}

TEST_F(PopupFixture, CancellingAnInlineSwatchEditRestoresTheExactPaintEmittingOnce)
{
    Director& d = Director::instance();
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("sw-1");
    swatch.name = QStringLiteral("Sky");
    swatch.paint = GradientData::solid(QColor(0, 100, 255));
    // The edit request names a palette and a swatch by id; both have to be found, so this must
    // match the id emitted below.
    d.projectPalette.id = QStringLiteral("project");
    d.projectPalette.swatches = {swatch};

    auto* area = new CountingPaletteArea;
    popup.setPaletteArea(area);
    // A paint with as much as possible away from its defaults: two stops, one of them translucent,
    // plus a texture index and scale. Restoring only the colour would be noticed.
    FillPaintData before;
    before.gradient = popupTwoStops(QColor(1, 2, 3), QColor(4, 5, 6, 7));
    before.mode = FillPaintGradient;
    before.texture.index = 2;
    before.texture.scale = 1.75;
    popup.setFillPaint(before);
    // The popup may settle a paint when it takes it in, so the later comparison is with what it
    // showed before the edit and not with the paint handed to it.
    const FillPaintData shown = popup.fillPaint();

    PopupSpies spies(&popup);
    emit area->inlineSwatchEditRequested(QStringLiteral("project"), QStringLiteral("sw-1"));
    ASSERT_TRUE(popup.inlineSwatchEditActive());
    // This switch keeps the swatch's colours from reaching the listeners of the host's paint while
    // the popup is borrowed for the swatch.
    EXPECT_FALSE(popup.emitEdits());
    EXPECT_TRUE(area->inlineSwatchEditActive());
    EXPECT_EQ(popupTitle(popup)->text(), QString::fromUtf8("Color — Editing"));
    EXPECT_EQ(popup.fillPaint().gradient, swatch.paint);

    // With edits switched off, a change reaches only the palette section.
    const int notified = area->notifications;
    confirmHex(popup, QStringLiteral("ff00ff"));
    EXPECT_GT(area->notifications, notified);
    EXPECT_EQ(area->hostPaint(), GradientData::solid(QColor(255, 0, 255)));
    EXPECT_EQ(spies.total(), 0);

    for (QPushButton* button : popup.findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String("Cancel"))
            button->click();
    }
    EXPECT_FALSE(popup.inlineSwatchEditActive());
    EXPECT_TRUE(popup.emitEdits());
    EXPECT_EQ(popup.fillPaint().gradient, shown.gradient);
    EXPECT_EQ(popup.fillPaint().mode, shown.mode);
    EXPECT_EQ(popup.fillPaint().texture, shown.texture);
    // Nothing was raised while the edit was open, so this single report is the restored paint.
    EXPECT_EQ(spies.fill.count(), 1);
    EXPECT_EQ(popupTitle(popup)->text(), QStringLiteral("Color"));

    // An id that names nothing starts nothing.
    emit area->inlineSwatchEditRequested(QStringLiteral("project"), QStringLiteral("nope"));
    emit area->inlineSwatchEditRequested(QStringLiteral("no-palette"), QStringLiteral("sw-1"));
    EXPECT_FALSE(popup.inlineSwatchEditActive());
}

TEST_F(PopupFixture, DismissingDuringAnInlineEditRestoresThePaint)
{
    Director& d = Director::instance();
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("sw-2");
    swatch.paint = GradientData::solid(QColor(9, 9, 9));
    d.projectPalette.swatches = {swatch};
    auto* area = new CountingPaletteArea;
    popup.setPaletteArea(area);
    popup.setGradient(GradientData::solid(QColor(200, 10, 10)));
    emit area->inlineSwatchEditRequested(QStringLiteral("project"), QStringLiteral("sw-2"));
    // Closing the popup in the middle of an edit counts as cancelling: the host's paint comes back
    // and the swatch's colour does not stay behind.
    popup.dismiss();
    EXPECT_FALSE(popup.inlineSwatchEditActive());
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), QColor(200, 10, 10));
}

// ---- The linked-colour header

TEST_F(PopupFixture, TheTitleNamesTheLinkedSwatchOrSaysLinked)
{
    Director& d = Director::instance();
    PaletteSwatch named;
    named.id = QStringLiteral("named");
    named.name = QStringLiteral("Dusk");
    PaletteSwatch unnamed;
    unnamed.id = QStringLiteral("unnamed");
    d.projectPalette.swatches = {named, unnamed};
    struct Case
    {
        QString swatchId;
        QString title;
        bool unlinkShown;
    };
    // A link to a swatch without a name, or to an id no swatch has, still counts as a link: the
    // title falls back to plain Linked and the unlink button stays, so the user can break it.
    const Case cases[] = {
        {QStringLiteral("named"), QString::fromUtf8("Linked · Dusk"), true},
        {QStringLiteral("unnamed"), QStringLiteral("Linked"), true},
        {QStringLiteral("gone"), QStringLiteral("Linked"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.swatchId.toStdString());
        // The background's link is read from the key at the playhead. It is written before
        // setLinkedColorTarget(), since that call brings the title and the unlink button up to
        // date.
        d.sceneKeys.backgroundKeys[d.playhead].paintLink = ColorLink{true, c.swatchId};
        popup.setLinkedColorTarget(LinkedColorTarget::Background);
        EXPECT_EQ(popupTitle(popup)->text(), c.title);
        QToolButton* unlink = nullptr;
        for (QToolButton* b : popup.findChildren<QToolButton*>())
            if (b->accessibleName() == QLatin1String("Unlink color"))
                unlink = b;
        ASSERT_NE(unlink, nullptr);
        EXPECT_EQ(!unlink->isHidden(), c.unlinkShown);
    }

    // Ending an inline edit of a swatch, either way, gives back the title of the link that is
    // still there.
    d.projectPalette.id = QStringLiteral("project");
    // The loop above left the link on an id that does not exist, so it is pointed back at the
    // named swatch before the inline edits.
    d.sceneKeys.backgroundKeys[d.playhead].paintLink = ColorLink{true, QStringLiteral("named")};
    popup.setLinkedColorTarget(LinkedColorTarget::Background);
    auto* area = new CountingPaletteArea;
    popup.setPaletteArea(area);
    for (const char* button : {"Done", "Cancel"}) {
        SCOPED_TRACE(button);
        emit area->inlineSwatchEditRequested(QStringLiteral("project"), QStringLiteral("named"));
        ASSERT_TRUE(popup.inlineSwatchEditActive());
        EXPECT_EQ(popupTitle(popup)->text(), QString::fromUtf8("Color — Editing"));
        for (QPushButton* b : popup.findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String(button))
                b->click();
        }
        EXPECT_FALSE(popup.inlineSwatchEditActive());
        EXPECT_EQ(popupTitle(popup)->text(), QString::fromUtf8("Linked · Dusk"));
    }
    // This target has no link here, so the header drops the swatch name and returns to the plain
    // title.
    popup.setLinkedColorTarget(LinkedColorTarget::PolyfillFill);
    EXPECT_EQ(popupTitle(popup)->text(), QStringLiteral("Color"));
}

} // namespace

namespace {

// Finds the button by its accessible name, hidden or not, so a test can also check that it went
// away after unlinking.
QToolButton* popupUnlinkButton(const ColorPickerPopup& popup)
{
    for (QToolButton* b : popup.findChildren<QToolButton*>())
        if (b->accessibleName() == QLatin1String("Unlink color"))
            return b;
    return nullptr;
}

TEST_F(PopupFixture, ALinkedSwatchBindsATargetThatCanBeBoundAndRaisesNoEdit)
{
    Director& d = Director::instance();
    PaletteSwatch moss;
    moss.id = QStringLiteral("moss");
    moss.name = QStringLiteral("Moss");
    moss.paint = GradientData::solid(QColor(40, 120, 30));
    d.projectPalette.swatches = {moss};
    // The first half depends on this: with no figure selected, a polyfill fill has nothing that
    // could hold the link.
    ASSERT_TRUE(d.selectedFigures.empty());
    auto* area = new CountingPaletteArea;
    popup.setPaletteArea(area);
    PopupSpies spies(&popup);

    // A polyfill fill cannot be bound with nothing selected: shown, not linked.
    popup.setLinkedColorTarget(LinkedColorTarget::PolyfillFill);
    // The paint is still shown when the link cannot be made, so the swatch is not ignored; only
    // the link is left out.
    emit area->linkedSwatchApplyRequested(moss.id, moss.paint);
    EXPECT_EQ(popup.fillPaint().gradient, moss.paint);
    EXPECT_FALSE(d.activeColorLinkForTarget(LinkedColorTarget::PolyfillFill).linked);

    // The background always can.
    popup.setLinkedColorTarget(LinkedColorTarget::Background);
    emit area->linkedSwatchApplyRequested(moss.id, moss.paint);
    const ColorLink link = d.activeColorLinkForTarget(LinkedColorTarget::Background);
    EXPECT_TRUE(link.linked);
    EXPECT_EQ(link.swatchId, moss.id);
    EXPECT_EQ(popupTitle(popup)->text(), QString::fromUtf8("Linked · Moss"));
    // Covers both applications, the one that only showed the paint and the one that linked it. An
    // edit signal on top would make listeners apply the colour a second time.
    EXPECT_EQ(spies.total(), 0) << "the Director recolours the scene itself";
    EXPECT_EQ(area->hostPaint(), moss.paint);

    // One click has to clear the link in the Director, restore the plain title and hide the button
    // itself.
    popupUnlinkButton(popup)->click();
    EXPECT_FALSE(d.activeColorLinkForTarget(LinkedColorTarget::Background).linked);
    EXPECT_EQ(popupTitle(popup)->text(), QStringLiteral("Color"));
    EXPECT_TRUE(popupUnlinkButton(popup)->isHidden());
}

TEST_F(PopupFixture, TheAngleDialTurnsALinearGradientOnlyAndPassesItsDragFlag)
{
    popup.setGradient(popupTwoStops(Qt::black, Qt::white));
    auto* dial = popup.findChild<AngleWheelWidget*>();
    ASSERT_NE(dial, nullptr);
    PopupSpies spies(&popup);
    // The flag is handed through as it is: the step at 45 is reported as part of a drag, and the
    // one at 50 as the finished edit.
    dial->applyAngle(45, true);
    dial->applyAngle(50, false);
    ASSERT_EQ(spies.fill.count(), 2);
    EXPECT_TRUE(spies.fill.at(0).at(1).toBool());
    EXPECT_FALSE(spies.fill.at(1).at(1).toBool());
    EXPECT_DOUBLE_EQ(popup.fillPaint().gradient.angle, 50.0);

    // Direction 4 makes the gradient radial. The spy is cleared afterwards, so that the 0 below
    // speaks only for the dial.
    popup.setGradientDirection(4);
    spies.fill.clear();
    dial->applyAngle(10, false);
    EXPECT_EQ(spies.fill.count(), 0) << "a radial gradient has no angle";
    EXPECT_EQ(popup.fillPaint().gradient.type, 1);
}

TEST_F(PopupFixture, TheAlphaSliderDragsLikeTheOtherColourControls)
{
    ManualClock clock;
    Clock* previous = installClock(&clock);
    popup.setGradient(GradientData::solid(QColor(200, 50, 50)));
    auto* alpha = popup.findChild<QSlider*>();
    ASSERT_NE(alpha, nullptr);
    PopupSpies spies(&popup);
    alpha->setSliderDown(true);
    alpha->setValue(200);
    alpha->setValue(150);
    clock.advance(40);
    alpha->setValue(100);
    alpha->setSliderDown(false);
    // 200 goes out at once; 150 comes at the same moment and is held; 100 comes 40 ms later, past
    // the 33 ms limit, and goes out in its place. Nothing is pending at the release, so only the
    // final report follows, making three.
    ASSERT_EQ(spies.fill.count(), 3);
    EXPECT_TRUE(spies.fill.at(0).at(1).toBool());
    EXPECT_TRUE(spies.fill.at(1).at(1).toBool());
    EXPECT_FALSE(spies.fill.at(2).at(1).toBool());
    // Only the alpha has changed. The red, green and blue have to come through exactly, without a
    // detour through HSV.
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), QColor(200, 50, 50, 100));
    installClock(previous);
}

TEST_F(PopupFixture, TheBrushPanelsNewLayoutResizesTheRightColumn)
{
    auto* page = new WideBrushPage;
    popup.setBrushPage(page);
    popup.setUiSections({false, true, false, false, 2});
    QWidget* rightColumn = page->parentWidget()->parentWidget();
    EXPECT_EQ(rightColumn->maximumWidth(), 340);
    // The new width takes effect only once layoutChanged() is emitted, so it has to be set first.
    page->width = 380;
    emit page->layoutChanged();
    EXPECT_EQ(rightColumn->minimumWidth(), 380);
    EXPECT_EQ(rightColumn->maximumWidth(), 380);
}

TEST_F(PopupFixture, ATextureRequestTurnsTheTextureOnWithTheFirstTileAndTheToggleFollowsThePaint)
{
    popup.setUiSections({true, true, true, true, 0});
    QToolButton* texture = popupButton(popup, QStringLiteral("Texture"));
    EXPECT_TRUE(texture->isEnabled());
    PopupSpies spies(&popup);
    // Mode 2 is the texture. The popup starts without one, index 0, so turning it on has to pick a
    // tile, and it is reported once as a finished edit.
    popup.setPaintMode(2, true);
    EXPECT_TRUE(texture->isChecked());
    // The first tile texture of the registry is the first generated one, index 1.
    EXPECT_EQ(popup.fillPaint().texture.index, 1);
    ASSERT_EQ(spies.fill.count(), 1);
    EXPECT_FALSE(spies.fill.at(0).at(1).toBool());

    FillPaintData textured;
    // Only the index is set and the mode keeps its default, so the toggle has to follow the
    // texture in the paint. setGradient() below clears that index and so releases the toggle.
    textured.texture.index = 5;
    popup.setFillPaint(textured);
    EXPECT_TRUE(texture->isChecked());
    popup.setGradient(GradientData::solid(Qt::red));
    EXPECT_FALSE(texture->isChecked());
}

} // namespace

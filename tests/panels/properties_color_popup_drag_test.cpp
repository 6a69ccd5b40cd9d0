// A colour dragged in one of the properties panel's popups over a selection: every coalesced step
// shows on the selected figures while the drag lasts, the release makes one undo step, and undoing
// it puts back the paint from before the drag. A text fill's popup offers its gradient row.
#include "panels/properties.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/color_picker_brush_page.h"
#include "panels/color_picker_popup.h"
#include "panels/stroke_brush_panel_widget.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "textures/user_stamp_registry.h"
#include "widgets/gradient_stop_ramp_widget.h"
#include "widgets/saturation_value_picker.h"
#include "widgets/slider_edit.h"
#include "widgets/text_popup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <functional>

namespace {

Figure dragHostFigure(int id)
{
    Figure figure;
    figure.id = id;
    Segment segment;
    segment.id = 1;
    segment.parent = -1;
    segment.location = QPointF(10.0 * id, 0.0);
    segment.length = 12.0;
    figure.segments.push_back(segment);
    return figure;
}

void sendDragHostMouse(QWidget* widget, QEvent::Type type, const QPoint& at)
{
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

TEST(PropertiesColorPopupDrag, PreviewsEachStepOnTheSelectionAndMakesOneUndoStep)
{
    Director::resetInstance();
    Undo::resetInstance();
    ManualClock clock;
    Clock* previous = installClock(&clock);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Frame frame;
    for (int id = 1; id <= 3; ++id)
        frame.figures.push_back(dragHostFigure(id));
    d.layers[0].frames[0] = frame;
    d.currentFrame = 0;
    d.playhead = 0;
    d.selectedFigures = {1, 3};
    {
        Properties panel;
        d.setProperties(&panel);
        d.updateProperties();
        QSignalSpy edits(&panel, &Properties::fillPaintChangedSignal);
        ColorPickerPopup* popup = panel.popups().fill;
        popup->setGradient(GradientData::solid(QColor(255, 0, 0)));
        auto* square = popup->findChild<SaturationValuePicker*>();
        ASSERT_NE(square, nullptr);
        const std::size_t undoBefore = Undo::instance().undos().size();

        auto fillOf = [&d](int id) {
            return d.layers[0].frames[0].findFigure(id)->getFillGradient().primaryColor();
        };
        sendDragHostMouse(square, QEvent::MouseButtonPress, QPoint(40, 40));
        for (int step = 1; step <= 4; ++step) {
            clock.advance(ColorPickerPopup::kColorDragThrottleMs);
            sendDragHostMouse(square, QEvent::MouseMove, QPoint(40 + 20 * step, 40 + 10 * step));
            const QColor shown = popup->fillPaint().gradient.primaryColor();
            EXPECT_EQ(fillOf(1), shown) << "step " << step << " shows on the canvas";
            EXPECT_EQ(fillOf(3), shown);
        }
        EXPECT_NE(fillOf(2), popup->fillPaint().gradient.primaryColor()) << "not selected";
        ASSERT_EQ(edits.count(), 5);
        for (const QList<QVariant>& edit : edits)
            EXPECT_TRUE(edit.at(1).toBool()) << "dragging";

        sendDragHostMouse(square, QEvent::MouseButtonRelease, QPoint(120, 80));
        ASSERT_EQ(edits.count(), 6);
        EXPECT_FALSE(edits.last().at(1).toBool());
        EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1);
        EXPECT_EQ(fillOf(1), popup->fillPaint().gradient.primaryColor());
        d.setProperties(nullptr);
    }
    installClock(previous);
}

// The scene of the popup drags: three figures on one keyframe, figures 1 and 3 selected on it.
class PopupDragScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        previous = installClock(&clock);
        Director& d = Director::instance();
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        Frame frame;
        for (int id = 1; id <= 3; ++id)
            frame.figures.push_back(dragHostFigure(id));
        d.layers[0].frames[0] = frame;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures = {1, 3};
        d.selectedFrames = {0};
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        installClock(previous);
    }
    const Figure& figure(int id) const
    {
        return *Director::instance().layers[0].frames[0].findFigure(id);
    }

    ManualClock clock;
    Clock* previous = nullptr;
};

TEST_F(PopupDragScene, AColourPopupDragShowsEachStepAndIsOneUndoStep)
{
    struct Row
    {
        const char* name;
        ColorPickerPopup* Properties::Popups::*popup;
        bool segment;     // the selected figure's segment is the target
        bool allSelected; // every selected figure follows, not the first alone
        std::function<QColor(const Figure&)> read;
    };
    const Row rows[] = {
        {"figure colour", &Properties::Popups::figureColor, false, true,
         [](const Figure& f) { return f.getColor(); }},
        {"outline", &Properties::Popups::outline, false, false,
         [](const Figure& f) { return f.textStrokeGradient.primaryColor(); }},
        {"segment", &Properties::Popups::segment, true, false,
         [](const Figure& f) { return f.segments.front().getGradient().primaryColor(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        Director& d = Director::instance();
        if (row.segment) {
            d.selectedFigures = {1};
            d.selectedSegment = 1;
        }
        Properties panel;
        d.setProperties(&panel);
        d.updateProperties();
        ColorPickerPopup* popup = panel.popups().*row.popup;
        popup->setGradient(GradientData::solid(QColor(255, 0, 0)));
        auto* square = popup->findChild<SaturationValuePicker*>();
        ASSERT_NE(square, nullptr);
        const QColor before = row.read(figure(1));
        const std::size_t undoBefore = Undo::instance().undos().size();

        sendDragHostMouse(square, QEvent::MouseButtonPress, QPoint(40, 40));
        for (int step = 1; step <= 4; ++step) {
            clock.advance(ColorPickerPopup::kColorDragThrottleMs);
            sendDragHostMouse(square, QEvent::MouseMove, QPoint(40 + 20 * step, 40 + 10 * step));
            const QColor shown = popup->fillPaint().gradient.primaryColor();
            ASSERT_NE(shown, before);
            EXPECT_EQ(row.read(figure(1)), shown) << "step " << step << " shows on the canvas";
        }
        sendDragHostMouse(square, QEvent::MouseButtonRelease, QPoint(120, 80));
        const QColor released = popup->fillPaint().gradient.primaryColor();
        EXPECT_EQ(row.read(figure(1)), released);
        if (row.allSelected) {
            EXPECT_EQ(row.read(figure(3)), released) << "every selected figure";
        }
        EXPECT_NE(row.read(figure(2)), released) << "not selected";
        EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1) << "one drag, one step";

        Undo::instance().undoIt();
        EXPECT_EQ(row.read(figure(1)), before) << "undo puts back the colour before the drag";
        d.setProperties(nullptr);
    }
}

// A segment whose paint follows a swatch shows the swatch's colour: a colour picked for it in the
// colour popup becomes its own, so it shows, and a later edit of the swatch leaves it. Undo gives
// the segment back to the swatch.
TEST_F(PopupDragScene, AColourPickedForASegmentOnASwatchTakesItOffTheSwatch)
{
    Director& d = Director::instance();
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    const QString swatch =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::SegmentStrokeGradient);
    ASSERT_TRUE(figure(1).segments.front().gradientLink.linked);
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    ColorPickerPopup* popup = panel.popups().figureColor;
    popup->setGradient(GradientData::solid(QColor(255, 0, 0)));
    auto* square = popup->findChild<SaturationValuePicker*>();
    ASSERT_NE(square, nullptr);
    const std::size_t undoBefore = Undo::instance().undos().size();

    sendDragHostMouse(square, QEvent::MouseButtonPress, QPoint(60, 30));
    sendDragHostMouse(square, QEvent::MouseButtonRelease, QPoint(60, 30));
    const QColor picked = popup->fillPaint().gradient.primaryColor();
    ASSERT_NE(picked, QColor(10, 100, 200));
    EXPECT_EQ(figure(1).segments.front().getColor(), picked);
    EXPECT_FALSE(figure(1).segments.front().gradientLink.linked);
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1);

    Undo::instance().undoIt();
    EXPECT_TRUE(figure(1).segments.front().gradientLink.linked);
    EXPECT_EQ(figure(1).segments.front().getColor(), QColor(10, 100, 200));

    Undo::instance().redo();
    d.updateProjectLinkedSwatch(swatch, GradientData(QColor(0, 200, 0)), QString());
    EXPECT_EQ(figure(1).segments.front().getColor(), picked) << "no longer on the swatch";
    d.setProperties(nullptr);
}

// The panel's colour swatches show the paint a linked slot is drawn with: an edit of the swatch
// shows on them at once, as on the canvas.
TEST_F(PopupDragScene, ColourSwatchesOfALinkedSlotFollowAnEditOfTheSwatch)
{
    Director& d = Director::instance();
    d.selectedFigures = {1};
    const QString swatch =
        d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    d.applyProjectLinkedSwatch(swatch, LinkedColorTarget::StrokeColor);
    ASSERT_TRUE(figure(1).colorLink.linked);
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    QPushButton* button = panel.controls().colorButton;
    // Left of the link badge, which covers the middle of the tile.
    auto shown = [button] {
        const QImage image = button->icon().pixmap(button->iconSize()).toImage();
        return image.pixelColor(image.width() / 8, image.height() / 2);
    };
    ASSERT_EQ(shown(), QColor(10, 100, 200));

    ASSERT_TRUE(d.updateProjectLinkedSwatch(swatch, GradientData(QColor(20, 200, 40)), QString()));
    EXPECT_EQ(shown(), QColor(20, 200, 40));
    d.setProperties(nullptr);
}

// The Taper Start slider of a selected segment, dragged on the panel: the segment follows every
// step, the release makes one undo step, and undo gives back the taper from before the drag.
TEST_F(PopupDragScene, ATaperDragOnThePanelIsOneStepOnTheSelectedSegment)
{
    Director& d = Director::instance();
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    SliderEdit* taper = panel.controls().taperStart;
    double minimum = 0.0;
    double maximum = 0.0;
    taper->getRange(minimum, maximum);
    const double before = figure(1).segments.front().taperStart;
    const std::size_t undoBefore = Undo::instance().undos().size();

    QSlider* knob = taper->slider();
    knob->setSliderDown(true);
    double last = before;
    for (double share : {0.25, 0.5}) {
        const int position = taper->valueToSliderPosition(minimum + (maximum - minimum) * share);
        last = taper->sliderPositionToValue(position);
        ASSERT_NE(last, before);
        knob->setValue(position);
        EXPECT_DOUBLE_EQ(figure(1).segments.front().taperStart, last) << "shown while dragging";
    }
    knob->setSliderDown(false);
    EXPECT_DOUBLE_EQ(figure(1).segments.front().taperStart, last);
    EXPECT_DOUBLE_EQ(figure(2).segments.front().taperStart, before) << "not selected";
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1);

    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figure(1).segments.front().taperStart, before);
    d.setProperties(nullptr);
}

// Pressing and releasing a stop handle only selects that stop: the scene is not changed, so it
// is neither marked modified nor given an undo step.
TEST(PropertiesColorPopupDrag, SelectingAStopOfTheFillLeavesTheSceneAndTheHistoryAlone)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Frame frame;
    frame.figures.push_back(dragHostFigure(1));
    GradientData ramp;
    ramp.setStops({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});
    frame.figures[0].setFillGradient(ramp);
    d.layers[0].frames[0] = frame;
    d.currentFrame = 0;
    d.playhead = 0;
    d.selectedFigures = {1};
    {
        Properties panel;
        d.setProperties(&panel);
        d.updateProperties();
        ColorPickerPopup* popup = panel.popups().fill;
        popup->setGradient(ramp);
        auto* stops = popup->findChild<GradientStopRampWidget*>();
        ASSERT_NE(stops, nullptr);
        stops->resize(236, 52);
        d.sceneModified = false;
        const std::size_t undoBefore = Undo::instance().undos().size();
        // The last stop's handle sits under the ramp at its right end.
        sendDragHostMouse(stops, QEvent::MouseButtonPress, QPoint(230, 37));
        sendDragHostMouse(stops, QEvent::MouseButtonRelease, QPoint(230, 37));
        EXPECT_EQ(popup->selectedGradientStop(), 1);
        EXPECT_EQ(Undo::instance().undos().size(), undoBefore);
        EXPECT_FALSE(d.sceneModified);
        d.setProperties(nullptr);
    }
}

TEST_F(PopupDragScene, ABrushDragInTheFigureColourPopupShowsEachStepAndIsOneUndoStep)
{
    Director& d = Director::instance();
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    ColorPickerBrushPage* page = panel.popups().figureColor->brushPage();
    ASSERT_NE(page, nullptr) << "the figure colour popup shows the brush beside the colours";
    const double before = figure(1).figureBrush.sizeMultiplier;
    const std::size_t undoBefore = Undo::instance().undos().size();

    StrokeBrushSettings brush = figure(1).figureBrush;
    for (int step = 1; step <= 4; ++step) {
        brush.sizeMultiplier = 1.0 + 0.25 * step;
        emit page->brushChanged(brush, true);
        EXPECT_DOUBLE_EQ(figure(1).figureBrush.sizeMultiplier, brush.sizeMultiplier)
            << "step " << step << " shows on the canvas";
        EXPECT_DOUBLE_EQ(figure(3).figureBrush.sizeMultiplier, brush.sizeMultiplier);
    }
    emit page->brushChanged(brush, false);
    EXPECT_DOUBLE_EQ(figure(1).figureBrush.sizeMultiplier, 2.0);
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1) << "one drag, one step";

    Undo::instance().undoIt();
    EXPECT_DOUBLE_EQ(figure(1).figureBrush.sizeMultiplier, before);
    EXPECT_DOUBLE_EQ(figure(3).figureBrush.sizeMultiplier, before);

    // A lone change, no drag, is a step of its own.
    brush.hasSizeMultiplier = true;
    brush.sizeMultiplier = 3.0;
    emit page->brushChanged(brush, false);
    EXPECT_DOUBLE_EQ(figure(1).figureBrush.sizeMultiplier, 3.0);
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1);
}

// The brush the selected figures already have, sent again as a final change (the checked row
// clicked again, a handle let go where it was pressed), records no step: the redo stays, and the
// scene stays as saved.
TEST_F(PopupDragScene, TheFiguresOwnBrushSentAgainIsNoEdit)
{
    Director& d = Director::instance();
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    ColorPickerBrushPage* page = panel.popups().figureColor->brushPage();
    ASSERT_NE(page, nullptr);
    StrokeBrushSettings brush = figure(1).figureBrush;
    brush.hasSizeMultiplier = true;
    brush.sizeMultiplier = 1.75;
    emit page->brushChanged(brush, false);
    ASSERT_DOUBLE_EQ(figure(1).figureBrush.sizeMultiplier, 1.75);
    const std::size_t undoBefore = Undo::instance().undos().size();
    Undo::instance().undoIt();
    const StrokeBrushSettings own = figure(1).figureBrush;
    ASSERT_EQ(figure(3).figureBrush, own);
    ASSERT_FALSE(Undo::instance().redos().empty());
    d.sceneModified = false;

    emit page->brushChanged(own, false);
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore - 1);
    EXPECT_FALSE(Undo::instance().redos().empty()) << "the redo is still there";
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(figure(1).figureBrush, own);
}

// A text figure's colour swatch opens a popup of text paints: the Solid / Gradient row and the
// stop ramp, no stroke brush. Gradient makes the solid fill a ramp, the second stop takes its own
// colour by a drag, and each of the two edits is a step Undo takes back.
TEST_F(PopupDragScene, ATextFillBecomesAGradientThroughItsColourPopup)
{
    Director& d = Director::instance();
    Figure& text = d.layers[0].frames[0].figures[0];
    text.segments.clear(); // a text figure is its text alone
    text.setText(QStringLiteral("Hello"));
    text.setTextGradient(GradientData::solid(QColor(255, 0, 0)));
    d.selectedFigures = {1};
    Properties panel;
    panel.show();
    d.setProperties(&panel);
    d.updateProperties();
    const std::size_t undoBefore = Undo::instance().undos().size();

    QTest::mouseClick(panel.controls().colorButton, Qt::LeftButton);
    ColorPickerPopup* popup = panel.popups().figureColor;
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->brushPage() == nullptr || !popup->brushPage()->isVisibleTo(popup))
        << "no stroke brush for text";
    QToolButton* gradientMode = nullptr;
    for (QToolButton* button : popup->findChildren<QToolButton*>())
        if (button->text() == QStringLiteral("Gradient"))
            gradientMode = button;
    ASSERT_NE(gradientMode, nullptr);
    ASSERT_TRUE(gradientMode->isVisibleTo(popup)) << "the paint-mode row is offered";

    QTest::mouseClick(gradientMode, Qt::LeftButton);
    ASSERT_EQ(figure(1).getTextGradient().stops.size(), 2u) << "the fill is a ramp now";
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 1);

    auto* ramp = popup->findChild<GradientStopRampWidget*>();
    ASSERT_NE(ramp, nullptr);
    ASSERT_TRUE(ramp->isVisibleTo(popup)) << "the stops can be reached";
    ramp->resize(236, 52);
    // The last stop's handle sits under the ramp at its right end.
    sendDragHostMouse(ramp, QEvent::MouseButtonPress, QPoint(230, 37));
    sendDragHostMouse(ramp, QEvent::MouseButtonRelease, QPoint(230, 37));
    ASSERT_EQ(popup->selectedGradientStop(), 1);
    auto* square = popup->findChild<SaturationValuePicker*>();
    ASSERT_NE(square, nullptr);
    sendDragHostMouse(square, QEvent::MouseButtonPress, QPoint(40, 40));
    clock.advance(ColorPickerPopup::kColorDragThrottleMs);
    sendDragHostMouse(square, QEvent::MouseMove, QPoint(80, 60));
    sendDragHostMouse(square, QEvent::MouseButtonRelease, QPoint(80, 60));

    const GradientData shown = figure(1).getTextGradient();
    ASSERT_EQ(shown.stops.size(), 2u);
    EXPECT_EQ(shown.stops.front().color, QColor(255, 0, 0)) << "the first stop kept";
    EXPECT_NE(shown.stops.back().color, QColor(255, 0, 0)) << "the second stop took the drag";
    EXPECT_EQ(shown.stops.back().color, popup->fillPaint().gradient.stops.back().color);
    EXPECT_EQ(Undo::instance().undos().size(), undoBefore + 2);

    Undo::instance().undoIt();
    Undo::instance().undoIt();
    const GradientData back = figure(1).getTextGradient();
    ASSERT_EQ(back.stops.size(), 1u);
    EXPECT_EQ(back.primaryColor(), QColor(255, 0, 0));
    popup->hide();
}

// A tuning made without holding a slider's handle (a choice in the orientation list, an arrow
// key or the wheel over a slider) is whole at once: it makes one undo step of its own, and Undo
// takes back that change alone.
TEST_F(PopupDragScene, ABrushTunedWithoutADragInTheFigureColourPopupIsAStepOfItsOwn)
{
    Director& d = Director::instance();
    for (Figure& figure : d.layers[0].frames[0].figures)
        figure.figureBrush.index = 100; // a stamp brush, whose controls include the orientation
    // The program's popups host the brush panel, which talks to the Director.
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    struct FactoryReset
    {
        ~FactoryReset() { ColorPickerPopup::setBrushPageFactory(nullptr); }
    } factoryReset;
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    auto* brushPanel =
        dynamic_cast<StrokeBrushPanelWidget*>(panel.popups().figureColor->brushPage());
    ASSERT_NE(brushPanel, nullptr);

    using Row = StrokeBrushPanelWidget::ControlRow;
    struct Case
    {
        const char* name;
        std::function<void()> input;
    };
    const Case cases[] = {
        {"orientation list, arrow key",
         [brushPanel] {
             auto* box = brushPanel->findChild<QComboBox*>();
             ASSERT_NE(box, nullptr);
             QTest::keyClick(box,
                             box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
         }},
        {"size slider, arrow key",
         [brushPanel] {
             QTest::keyClick(brushPanel->overrideSlider(Row::SizeRow), Qt::Key_Right);
         }},
        {"scatter slider, a click in the groove",
         [brushPanel] {
             QSlider* slider = brushPanel->overrideSlider(Row::ScatterRow);
             slider->resize(120, 20);
             QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                               QPoint(slider->width() - 4, slider->height() / 2));
         }},
        {"spacing slider, wheel",
         [brushPanel] {
             QSlider* slider = brushPanel->overrideSlider(Row::SpacingRow);
             const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
             QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(slider, &wheel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StrokeBrushSettings before = figure(1).figureBrush;
        const std::size_t undoBefore = Undo::instance().undos().size();
        c.input();
        ASSERT_FALSE(figure(1).figureBrush == before) << "the input changed the brush";
        EXPECT_TRUE(figure(3).figureBrush == figure(1).figureBrush);
        EXPECT_FALSE(Undo::instance().isPending()) << "the edit is closed";
        ASSERT_EQ(Undo::instance().undos().size(), undoBefore + 1);

        Undo::instance().undoIt();
        EXPECT_TRUE(figure(1).figureBrush == before);
        EXPECT_TRUE(figure(3).figureBrush == before);
        EXPECT_EQ(Undo::instance().undos().size(), undoBefore);
    }
}

// Two figures drawn with one stamp brush tuned two ways: selecting one and then the other shows
// each one's brush in the figure colour popup and edits nothing, so the project is not marked
// modified.
TEST_F(PopupDragScene, SelectingFiguresOfOneBrushTunedTwoWaysLeavesTheSceneUnmodified)
{
    Director& d = Director::instance();
    for (Figure& figure : d.layers[0].frames[0].figures) {
        figure.figureBrush.index = 100;
        figure.figureBrush.hasSpacing = true;
        figure.figureBrush.spacing = 0.5 * figure.id;
    }
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    struct FactoryReset
    {
        ~FactoryReset() { ColorPickerPopup::setBrushPageFactory(nullptr); }
    } factoryReset;
    Properties panel;
    d.setProperties(&panel);
    const auto select = [&d](int id) {
        d.selectedFigures = {id};
        d.selectedSegment = -1;
        d.updateProperties();
    };
    select(1);
    ColorPickerBrushPage* page = panel.popups().figureColor->brushPage();
    ASSERT_NE(dynamic_cast<StrokeBrushPanelWidget*>(page), nullptr);
    EXPECT_DOUBLE_EQ(page->brush().spacing, 0.5);
    d.sceneModified = false;

    select(2);
    EXPECT_DOUBLE_EQ(page->brush().spacing, 1.0) << "the popup shows the figure's brush";
    EXPECT_FALSE(d.sceneModified);
    select(1);
    EXPECT_DOUBLE_EQ(page->brush().spacing, 0.5);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_DOUBLE_EQ(figure(1).figureBrush.spacing, 0.5);
    EXPECT_DOUBLE_EQ(figure(2).figureBrush.spacing, 1.0);
}

// The project's preset of a brush is what the person tuned in the brush panel: selecting a figure
// drawn with the same brush tuned another way and opening its colour popup shows the figure's
// tuning, and leaves the preset, and with it the next stroke drawn, as it was. Only an edit in the
// popup's brush panel changes the preset.
TEST_F(PopupDragScene, ShowingAFiguresBrushLeavesTheProjectsPresetAsTuned)
{
    Director& d = Director::instance();
    for (Figure& figure : d.layers[0].frames[0].figures) {
        figure.figureBrush.index = 100;
        figure.figureBrush.hasSpacing = true;
        figure.figureBrush.spacing = 0.5;
    }
    StrokeBrushSettings tuned = StrokeBrushSettings::defaultsForIndex(100);
    tuned.index = 100;
    tuned.hasSpacing = true;
    tuned.spacing = 1.5;
    d.setStrokeBrushPreset(tuned);
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    struct FactoryReset
    {
        ~FactoryReset() { ColorPickerPopup::setBrushPageFactory(nullptr); }
    } factoryReset;
    d.selectedFigures = {1};
    Properties panel;
    panel.show();
    d.setProperties(&panel);
    d.updateProperties();
    d.sceneModified = false;

    QTest::mouseClick(panel.controls().colorButton, Qt::LeftButton);
    ColorPickerPopup* popup = panel.popups().figureColor;
    ASSERT_TRUE(popup->isVisible());
    auto* brushPanel = dynamic_cast<StrokeBrushPanelWidget*>(popup->brushPage());
    ASSERT_NE(brushPanel, nullptr);
    EXPECT_DOUBLE_EQ(brushPanel->brush().spacing, 0.5) << "the popup shows the figure's brush";
    d.updateProperties(); // a later refresh of the selection shows the brush again
    EXPECT_DOUBLE_EQ(d.strokeBrushPresetForIndex(100).spacing, 1.5);
    EXPECT_FALSE(d.sceneModified);

    QTest::keyClick(brushPanel->overrideSlider(StrokeBrushPanelWidget::SizeRow), Qt::Key_Right);
    EXPECT_TRUE(figure(1).figureBrush.hasSizeMultiplier) << "the edit reached the figure";
    EXPECT_TRUE(d.strokeBrushPresetForIndex(100).hasSizeMultiplier)
        << "an edit is the preset's change";
    EXPECT_DOUBLE_EQ(d.strokeBrushPresetForIndex(100).spacing, 0.5);
    EXPECT_TRUE(d.sceneModified);
}

// A stamp imported through the brush panel's "Image stamp" button becomes the brush of the
// selected figures at once, as its row shows it current; Undo gives them their brush back.
TEST_F(PopupDragScene, AStampImportedInTheFigureColourPopupBecomesTheFiguresBrush)
{
    Director& d = Director::instance();
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    struct FactoryReset
    {
        ~FactoryReset() { ColorPickerPopup::setBrushPageFactory(nullptr); }
    } factoryReset;
    Properties panel;
    d.setProperties(&panel);
    d.updateProperties();
    auto* brushPanel =
        dynamic_cast<StrokeBrushPanelWidget*>(panel.popups().figureColor->brushPage());
    ASSERT_NE(brushPanel, nullptr);
    const int before = figure(1).figureBrush.index;

    const QString file = vktest::testTempDir() + QStringLiteral("/pebble.png");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(vktest::solidPng(Qt::black, 24, 24));
    out.close();
    vktest::userMessages().clear();
    vktest::userMessages().fileListAnswers.push_back({file});
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TextPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->lineEdit->setText(QStringLiteral("Pebble"));
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QLatin1String("OK"))
                QTest::mouseClick(button, Qt::LeftButton);
    });
    QToolButton* importStamp = nullptr;
    for (QToolButton* button : brushPanel->findChildren<QToolButton*>())
        if (button->accessibleName() == QLatin1String("Image stamp"))
            importStamp = button;
    ASSERT_NE(importStamp, nullptr);
    QTest::mouseClick(importStamp, Qt::LeftButton);

    const UserStampEntry* pebble = d.userStampRegistry.entryForId(
        d.userStampRegistry.entries.empty() ? QString() : d.userStampRegistry.entries.back().id);
    ASSERT_NE(pebble, nullptr);
    EXPECT_EQ(pebble->name, QStringLiteral("Pebble"));
    EXPECT_EQ(brushPanel->brush().index, pebble->brushIndex);
    EXPECT_EQ(figure(1).figureBrush.index, pebble->brushIndex);
    EXPECT_EQ(figure(3).figureBrush.index, pebble->brushIndex);
    EXPECT_NE(figure(2).figureBrush.index, pebble->brushIndex) << "not selected";
    EXPECT_FALSE(Undo::instance().isPending());

    Undo::instance().undoIt();
    EXPECT_EQ(figure(1).figureBrush.index, before);
    EXPECT_EQ(figure(3).figureBrush.index, before);
}

} // namespace

// The Director's refresh with the real panel: the page follows the selection, the refresh raises
// no edit, and the shared controls edit what is selected now.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "widgets/slider_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

// Figure ids and segment ids are separate here: the figure and its ink segment both carry 1, and
// the Director field an id is written to tells which one is meant.
constexpr int kFigure = 1;
constexpr int kInkSegment = 1;
constexpr int kCircle = 2;
constexpr int kBone = 3;
constexpr int kPolyfill = 7;

// One figure: a bone holding a drawing stroke, a circle, a plain bone and a polyfill.
void refreshScene(Director& d)
{
    // Replaces the layers with a single fresh one, so nothing drawn earlier remains in the shared
    // Director.
    d.layers.assign(1, Layer());
    d.activeLayer = 0;
    Figure figure;
    figure.id = kFigure;
    for (int id : {kInkSegment, kCircle, kBone}) {
        Segment s;
        s.id = id;
        // The circle has type 1. The ink segment and the bone share type 0 and differ by the
        // drawing stroke added below, to segments[0], the first id of the loop.
        s.type = id == kCircle ? 1 : 0;
        figure.segments.push_back(s);
    }
    DrawingStroke stroke;
    stroke.id = QStringLiteral("ink");
    figure.segments[0].drawingStrokes.push_back(stroke);
    Polyfill fill;
    fill.id = kPolyfill;
    figure.polyfills.push_back(fill);
    Frame frame;
    frame.figures.push_back(figure);
    // The scene lives in frame 0 of layer 0; the selected frame, current frame and playhead all
    // point there, so a refresh finds this figure.
    d.layers[0].frames[0] = frame;
    d.selectedFrames = {0};
    d.currentFrame = 0;
    d.playhead = 0;
}

// Empties the lists and sets the single ids and the stroke index to -1, meaning none. The other
// helpers start from it, so no part of an earlier selection survives. It writes Director fields;
// the panel follows at the next updateProperties().
void selectNothing(Director& d)
{
    d.selectedFigures.clear();
    d.selectedSegments.clear();
    d.selectedSegment = -1;
    d.selectedPolyfill = -1;
    d.activeInkSegmentId = -1;
    d.activeDrawingStrokeIndex = -1;
    d.drawingStrokeEditTarget = DrawingStrokeEditTarget();
}

// The ink segment is named twice, as selected segment and as owner of the stroke, and index 0
// picks the stroke inside it. selectSegment(d, kInkSegment) leaves that index at -1: same segment,
// no stroke.
void selectStroke(Director& d)
{
    selectNothing(d);
    d.selectedFigures = {kFigure};
    d.selectedSegment = kInkSegment;
    d.activeInkSegmentId = kInkSegment;
    d.activeDrawingStrokeIndex = 0;
}

void selectSegment(Director& d, int segmentId)
{
    selectNothing(d);
    d.selectedFigures = {kFigure};
    d.selectedSegment = segmentId;
}

class PropertiesRefresh : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // d is bound while the fixture is constructed, before SetUp runs, so the tests rely on the
        // reset keeping the Director object in place.
        Director::resetInstance();
        Undo::resetInstance();
        refreshScene(d);
        selectNothing(d);
        panel = std::make_unique<Properties>();
        d.setProperties(panel.get());
    }
    void TearDown() override
    {
        // The Director outlives the fixture, so it lets go of the panel before the panel is
        // destroyed.
        d.setProperties(nullptr);
        panel.reset();
    }
    const Properties::Controls& c() const { return panel->controls(); }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

// The panel is never shown here, so isVisible() would be false throughout. isHidden() reads a
// widget's own hidden flag and works without a window.
TEST_F(PropertiesRefresh, ThePageFollowsTheSelection)
{
    EXPECT_FALSE(c().background->isHidden()); // nothing selected: the frame page

    selectStroke(d);
    d.updateProperties();
    EXPECT_EQ(c().colorLabel->text(), QStringLiteral("Stroke: "));
    EXPECT_FALSE(c().closed->isHidden());
    EXPECT_TRUE(panel->drawingStrokeFlag());

    selectSegment(d, kCircle);
    d.updateProperties();
    EXPECT_FALSE(c().filled->isHidden());
    EXPECT_FALSE(c().segmentColor->isHidden());
    EXPECT_TRUE(c().closed->isHidden());
    EXPECT_TRUE(c().background->isHidden());
    EXPECT_EQ(c().thicknessLabel->text(), QStringLiteral("Factor: "));

    selectSegment(d, kBone);
    d.updateProperties();
    EXPECT_FALSE(c().capRow->isHidden());
    EXPECT_FALSE(c().bendRow->isHidden());
    EXPECT_TRUE(c().filled->isHidden());

    // The polyfill is selected as part of its figure, so the figure list is filled along with the
    // polyfill id.
    selectNothing(d);
    d.selectedFigures = {kFigure};
    d.selectedPolyfill = kPolyfill;
    d.updateProperties();
    EXPECT_FALSE(c().polyfillOutline->isHidden());
    EXPECT_FALSE(c().polyfillColorButton->isHidden());
}

// Thickness after a drawing stroke and then a circle edits the circle, through the Director.
TEST_F(PropertiesRefresh, ThicknessAfterAStrokeThenACircleEditsTheCircle)
{
    // Both selections are refreshed in this order because they share one Thickness slider: if the
    // stroke page left its mark on the panel, the drag below would come out of the stroke signal.
    selectStroke(d);
    d.updateProperties();
    selectSegment(d, kCircle);
    d.updateProperties();
    QSignalSpy segment(panel.get(), &Properties::thicknessChanged);
    QSignalSpy stroke(panel.get(), &Properties::drawingStrokeThicknessChangedSignal);
    SliderEdit* thickness = panel->controls().thickness;
    // Imitates a drag: the value change while the slider is down gives one signal, letting go
    // gives the second, hence the count of 2. The slider takes integer positions, so 2.0 is
    // converted first.
    thickness->slider()->setSliderDown(true);
    thickness->slider()->setValue(thickness->valueToSliderPosition(2.0));
    thickness->slider()->setSliderDown(false);
    EXPECT_EQ(segment.count(), 2);
    EXPECT_EQ(stroke.count(), 0);
}

TEST_F(PropertiesRefresh, RefreshingForEveryKindOfSelectionRaisesNoEdit)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject& meta = Properties::staticMetaObject;
    // Starting at methodOffset() skips the signals inherited from the Qt base classes. Walking the
    // meta-object also covers a signal added to Properties later, without a change here.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            spies.push_back(std::make_unique<QSignalSpy>(panel.get(), meta.method(i)));
    const int undoBefore = static_cast<int>(Undo::instance().undos().size());

    const std::function<void()> selections[] = {
        [this] { selectNothing(d); },
        [this] { selectStroke(d); },
        [this] { selectSegment(d, kCircle); },
        [this] { selectSegment(d, kBone); },
        [this] { selectSegment(d, kInkSegment); },
        [this] {
            selectNothing(d);
            d.selectedFigures = {kFigure};
        },
        [this] {
            selectNothing(d);
            d.selectedFigures = {kFigure};
            d.selectedPolyfill = kPolyfill;
        },
        [this] {
            selectNothing(d);
            // Several segments are selected as pairs of figure id and segment id, with the figure
            // list left empty.
            d.selectedSegments = {{kFigure, kCircle}, {kFigure, kBone}};
        },
    };
    for (const auto& select : selections) {
        select();
        d.updateProperties();
        d.updateTopBar();
    }
    // Counted once after all selections, so a failure names the signal that fired, not the
    // selection that caused it.
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0) << spy->signal().toStdString();
    EXPECT_EQ(static_cast<int>(Undo::instance().undos().size()), undoBefore);
}

// "Sketch and Boil" turned on and off by its check box (Space on the group, as a person toggles
// it from the keyboard) on a figure whose boil is on: the Hold slider is live only while the group
// is on, and a refresh of the same figure with the group off leaves it greyed with its group.
TEST_F(PropertiesRefresh, TheHoldSliderIsLiveOnlyInsideACheckedSketchGroup)
{
    Figure& figure = d.layers[0].frames[0].figures[0];
    figure.wobble = false;
    figure.wobbleBoil = true;
    // Refreshes with nothing selected first, so the figure comes back as a new selection and its
    // page is filled again from the stored values.
    const auto selectFigure = [this] {
        selectNothing(d);
        d.updateProperties();
        d.selectedFigures = {kFigure};
        d.updateProperties();
    };
    selectFigure();
    ASSERT_FALSE(c().sketch->isHidden());
    ASSERT_FALSE(c().sketch->isChecked());
    ASSERT_TRUE(c().boil->isChecked());
    EXPECT_FALSE(c().boilHold->isEnabled()) << "a figure without wobble";

    QTest::keyClick(c().sketch, Qt::Key_Space);
    ASSERT_TRUE(d.layers[0].frames[0].figures[0].wobble) << "the group's check reached the figure";
    EXPECT_TRUE(c().boilHold->isEnabled());
    EXPECT_TRUE(c().boil->isEnabled());

    QTest::keyClick(c().sketch, Qt::Key_Space);
    ASSERT_FALSE(d.layers[0].frames[0].figures[0].wobble);
    EXPECT_FALSE(c().boilHold->isEnabled());
    // An unchecked QGroupBox disables its children but does not stop a later setEnabled(true) on
    // one of them. wobbleBoil is still true here, so a refresh that looked at the boil alone would
    // make Hold live inside a group that is off.
    selectFigure();
    EXPECT_FALSE(c().boil->isEnabled());
    EXPECT_FALSE(c().boilHold->isEnabled()) << "greyed with its group after the refresh";

    QTest::keyClick(c().sketch, Qt::Key_Space);
    EXPECT_TRUE(c().boilHold->isEnabled()) << "back with its group";
}

} // namespace

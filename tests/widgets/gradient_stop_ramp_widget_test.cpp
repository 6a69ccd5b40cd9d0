// The stop ramp, the saturation/value square and the hue bar: where a pointer lands, what each
// reports, and in which order.
#include "widgets/gradient_stop_ramp_widget.h"
#include "widgets/hue_slider_widget.h"
#include "widgets/saturation_value_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QStringList>
#include <QTest>

#include <vector>

namespace {

// Every callback of a ramp written into one log, in the order they run.
struct RampLog
{
    QStringList calls;
    void attach(GradientStopRampWidget& ramp)
    {
        ramp.onStopSelected = [this](int i) { calls << QStringLiteral("selected %1").arg(i); };
        ramp.onAddStopRequested = [this](double p) {
            calls << QStringLiteral("add %1").arg(p, 0, 'g', 10);
        };
        ramp.onStopDragged = [this](int i, double p) {
            calls << QStringLiteral("dragged %1 %2").arg(i).arg(p, 0, 'g', 10);
        };
        ramp.onRemoveStopRequested = [this](int i) { calls << QStringLiteral("remove %1").arg(i); };
        ramp.onDragStarted = [this] { calls << QStringLiteral("started"); };
        ramp.onDragFinished = [this] { calls << QStringLiteral("finished"); };
    }
};

void sendRampDoubleClick(QWidget& widget, const QPoint& at)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

class RampAtDefaultSize : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ramp.resize(236, 52);
        log.attach(ramp);
    }
    void setStops(std::initializer_list<GradientStop> stops) { ramp.gradient.setStops(stops); }
    // A point inside the triangle of a stop at position p (apex at y 32, base at y 40).
    static QPoint handleOf(double p) { return QPoint(int(6 + p * 224), 37); }

    GradientStopRampWidget ramp;
    RampLog log;
};

TEST_F(RampAtDefaultSize, ConstructionGivesTheFixedHeightAndSizeHint)
{
    EXPECT_EQ(ramp.sizeHint(), QSize(236, 52));
    EXPECT_EQ(ramp.minimumHeight(), 52);
    EXPECT_EQ(ramp.maximumHeight(), 52);
    EXPECT_TRUE(ramp.hasMouseTracking());
    EXPECT_EQ(ramp.barRect(), QRect(6, 4, 224, 28));
}

TEST_F(RampAtDefaultSize, PointerXMapsOntoTheBarShortOfOne)
{
    struct Case
    {
        double x;
        double position;
    };
    const Case cases[] = {{0, 0.0},           {5.9, 0.0},           {6, 0.0},
                          {118, 112.0 / 224}, {118.7, 112.0 / 224}, {229, 223.0 / 224},
                          {235, 223.0 / 224}, {400, 223.0 / 224}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ramp.positionAt(c.x), c.position) << c.x;

    GradientStopRampWidget narrow;
    narrow.resize(13, 52);
    EXPECT_EQ(narrow.positionAt(10), 0.0) << "a bar narrower than 2 pixels gives 0";
}

TEST_F(RampAtDefaultSize, APressOnTheBarAsksForAStopThere)
{
    setStops({{0.0, Qt::black}, {1.0, Qt::white}});
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(6, 10));
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(229, 10));
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(229, 10));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("add 0"),
                                      QStringLiteral("add %1").arg(223.0 / 224, 0, 'g', 10)}))
        << "no drag finish follows a press on the bar";
}

TEST_F(RampAtDefaultSize, AStopPressStartsADragBeforeSelectingAndTheReleaseFinishesIt)
{
    setStops({{0.0, Qt::black}, {0.5, Qt::red}, {1.0, Qt::white}});
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, handleOf(0.5));
    EXPECT_EQ(ramp.dragStop, 1);
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 37), ramp.mapToGlobal(QPointF(200, 37)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&ramp, &move);
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(200, 37));
    EXPECT_EQ(log.calls, (QStringList{QStringLiteral("started"), QStringLiteral("selected 1"),
                                      QStringLiteral("dragged 1 %1").arg(194.0 / 224, 0, 'g', 10),
                                      QStringLiteral("finished")}));
    EXPECT_EQ(ramp.dragStop, -1);
}

TEST_F(RampAtDefaultSize, RemoveHandlesExistOnlyWithTwoStopsButADoubleClickAlwaysAsks)
{
    // One stop: no remove handle below it, but a double-click on its triangle asks anyway (the
    // owner refuses to remove the last stop).
    EXPECT_EQ(ramp.removeHandleAt(QPoint(6, 47)), -1);
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(6, 47));
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(6, 47));
    EXPECT_TRUE(log.calls.isEmpty());
    sendRampDoubleClick(ramp, handleOf(0.0));
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("remove 0")});

    log.calls.clear();
    setStops({{0.0, Qt::black}, {1.0, Qt::white}});
    EXPECT_EQ(ramp.removeHandleAt(QPoint(230, 47)), 1);
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(230, 47));
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(230, 47));
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("remove 1")});
}

// A double-click is a press, a release, the double-click and a release: the first press alone
// acts, on the bar as on a remove handle (where, once the owner has removed the stop, another
// stop's handle lies under the pointer).
TEST_F(RampAtDefaultSize, ADoubleClickOnTheBarOrARemoveHandleActsOnce)
{
    const std::vector<GradientStop> four = {
        {0.0, Qt::black}, {0.5, Qt::red}, {0.52, Qt::blue}, {1.0, Qt::white}};
    const std::vector<GradientStop> withoutTheThird = {
        {0.0, Qt::black}, {0.5, Qt::red}, {1.0, Qt::white}};
    const struct
    {
        const char* name;
        QPoint at;
        QString call;
        std::vector<GradientStop> afterFirstPress;
    } cases[] = {
        {"bar", QPoint(118, 10), QStringLiteral("add 0.5"), four},
        {"remove handle", QPoint(118, 47), QStringLiteral("remove 2"), withoutTheThird},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.calls.clear();
        ramp.gradient.setStops(four);
        QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, c.at);
        QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, c.at);
        ASSERT_EQ(log.calls, QStringList{c.call});
        ramp.gradient.setStops(c.afterFirstPress);
        sendRampDoubleClick(ramp, c.at);
        QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, c.at);
        EXPECT_EQ(log.calls, QStringList{c.call});
    }
}

// Hovering: a remove handle names itself and shows the pointing hand, a stop handle and the bar
// show the hand with no tip, anywhere else the cursor is the parent's again.
TEST_F(RampAtDefaultSize, HoverNamesTheRemoveHandleAndShowsTheHandOverWhatTakesAClick)
{
    setStops({{0.0, Qt::black}, {1.0, Qt::white}});
    auto hover = [this](const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), ramp.mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&ramp, &move);
    };
    const struct
    {
        const char* name;
        QPoint at;
        bool hand;
        QString tip;
    } cases[] = {
        {"remove handle", QPoint(230, 47), true, QStringLiteral("Remove color stop")},
        {"stop handle", handleOf(1.0), true, QString()},
        {"bar", QPoint(118, 10), true, QString()},
        {"below the bar, between the handles", QPoint(118, 47), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hover(QPoint(230, 47)); // leaves a tip behind for the next point to clear
        hover(c.at);
        EXPECT_EQ(ramp.cursor().shape(), c.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
        EXPECT_EQ(ramp.toolTip(), c.tip);
    }
}

// The selected stop's handle is outlined in light blue and its remove handle is lighter.
TEST_F(RampAtDefaultSize, TheSelectedStopIsDrawnApart)
{
    setStops({{0.0, Qt::black}, {1.0, Qt::black}});
    ramp.selectedStop = 1;
    const QImage image = ramp.grab().toImage();
    // The slanted edge of each triangle, and each remove handle above its bar.
    const QColor selectedEdge = image.pixelColor(int(6 + 224) - 3, 36);
    const QColor plainEdge = image.pixelColor(6 + 3, 36);
    EXPECT_GT(selectedEdge.blue(), 150) << "light blue outline";
    EXPECT_LT(plainEdge.blue(), 100);
    EXPECT_EQ(image.pixelColor(230 - 2, 45), QColor(96, 96, 96));
    EXPECT_EQ(image.pixelColor(6 + 2, 45), QColor(64, 64, 64));
}

TEST_F(RampAtDefaultSize, OverlappingHandlesHitTheStopDrawnLast)
{
    setStops({{0.5, Qt::black}, {0.502, Qt::white}});
    EXPECT_EQ(ramp.stopHandleAt(handleOf(0.5)), 1);
    EXPECT_EQ(ramp.stopHandleAt(QPoint(100, 20)), -1) << "the bar is not a handle";
}

TEST_F(RampAtDefaultSize, OtherButtonsAndPressesOutsideReportNothing)
{
    QTest::mousePress(&ramp, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mouseRelease(&ramp, Qt::RightButton, Qt::NoModifier, QPoint(50, 10));
    QTest::mousePress(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(2, 45));
    QTest::mouseRelease(&ramp, Qt::LeftButton, Qt::NoModifier, QPoint(2, 45));
    EXPECT_TRUE(log.calls.isEmpty());
}

TEST_F(RampAtDefaultSize, PaintingShowsTheStopColoursAlongTheBar)
{
    setStops({{0.0, QColor(255, 0, 0)}, {1.0, QColor(0, 0, 255)}});
    const QImage image = ramp.grab().toImage();
    EXPECT_GT(image.pixelColor(10, 18).red(), 240);
    EXPECT_LT(image.pixelColor(10, 18).blue(), 15);
    EXPECT_GT(image.pixelColor(225, 18).blue(), 240);
    EXPECT_LT(image.pixelColor(225, 18).red(), 15);
}

// ---- The saturation/value square and the hue bar

TEST(SaturationValueSquare, TheInnerCornersGiveTheFullRanges)
{
    SaturationValuePicker picker;
    ASSERT_EQ(picker.size(), QSize(176, 176));
    QList<QPair<int, int>> picks;
    int starts = 0;
    int finishes = 0;
    picker.onSaturationValueChanged = [&](int s, int v) { picks.append({s, v}); };
    picker.onDragStarted = [&] { ++starts; };
    picker.onDragFinished = [&] { ++finishes; };

    // Inner rectangle (1, 1)..(173, 173): w = h = 173.
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(173, 173));
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(173, 173));
    // Outside the inner rectangle the pick is clamped to it.
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(0, 175));
    ASSERT_EQ(picks.size(), 3);
    EXPECT_EQ(picks[0], qMakePair(0, 255));
    // 172 / 173 * 255 = 253.5 rounds to 254; 255 * (1 - 172 / 173) = 1.47 rounds to 1.
    EXPECT_EQ(picks[1], qMakePair(254, 1));
    EXPECT_EQ(picks[2], qMakePair(0, 1));
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(finishes, 2);
    EXPECT_EQ(picker.saturation, 0);
    EXPECT_EQ(picker.value, 1);
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(0, 175));
}

TEST(HueBar, TopIsRedAndBottomIs357)
{
    HueSliderWidget bar;
    ASSERT_EQ(bar.size(), QSize(22, 176));
    QList<int> hues;
    bar.onHueChanged = [&](int h) { hues.append(h); };
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 0));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 0));
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 175));
    // A move with the button held picks again; one without it does not.
    QMouseEvent held(QEvent::MouseMove, QPointF(11, 87), bar.mapToGlobal(QPointF(11, 87)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &held);
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 87));
    QMouseEvent hover(QEvent::MouseMove, QPointF(11, 20), bar.mapToGlobal(QPointF(11, 20)),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&bar, &hover);
    // Bottom: e = 173, t = 172, 172 / 173 * 359 = 356.9 -> 357; middle: t = 86 -> 178.5 -> 178
    // (86 / 173 * 359 = 178.46).
    EXPECT_EQ(hues, (QList<int>{0, 357, 178}));
    EXPECT_EQ(bar.hue, 178);
}

// Every left press starts a drag, also one that cannot compute anything.
TEST(ColourWidgetsDragStart, EveryLeftPressReportsTheStartEvenWithNothingToPick)
{
    SaturationValuePicker picker;
    HueSliderWidget bar;
    int starts = 0;
    int picks = 0;
    picker.onDragStarted = [&] { ++starts; };
    bar.onDragStarted = [&] { ++starts; };
    picker.onSaturationValueChanged = [&](int, int) { ++picks; };
    bar.onHueChanged = [&](int) { ++picks; };
    // Margins that leave no inner area.
    picker.setContentsMargins(90, 90, 90, 90);
    bar.setContentsMargins(10, 0, 10, 0);
    QTest::mousePress(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(88, 88));
    QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 30));
    QTest::mousePress(&bar, Qt::RightButton, Qt::NoModifier, QPoint(11, 30));
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(picks, 0);
    QTest::mouseRelease(&picker, Qt::LeftButton, Qt::NoModifier, QPoint(88, 88));
    QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(11, 30));
    QTest::mouseRelease(&bar, Qt::RightButton, Qt::NoModifier, QPoint(11, 30));
}

} // namespace

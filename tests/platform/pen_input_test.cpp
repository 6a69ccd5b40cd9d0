// The pen backend: when one is made, when it installs, and the samples it makes of tablet events.
#include "platform/pen_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QTest>
#include <QWidget>

#include <vector>

// Keeps the samples in order of arrival and answers each with `consume`, which decides whether the
// tablet event stops at the backend or goes on to the widget.
class PenRecordingSink : public PointerSink
{
public:
    bool onPointerSample(const PointerSample& s) override
    {
        samples.push_back(s);
        return consume;
    }
    std::vector<PointerSample> samples;
    bool consume = true;
};

// Counts the tablet events that get past the backend, so a test can tell a consumed event from one
// passed on.
class PenTabletCountingWidget : public QWidget
{
public:
    int tablets = 0;

protected:
    void tabletEvent(QTabletEvent* e) override
    {
        ++tablets;
        e->accept();
    }
};

namespace {

// The fixed values are tilt 12 and -30, no tangential pressure, rotation 45 and height 0; the
// press test expects the same tilt and rotation in its sample.
QTabletEvent tabletEventAt(QEvent::Type type, const QPointF& local, const QPointF& global,
                           double pressure, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    return QTabletEvent(type, QPointingDevice::primaryPointingDevice(), local, global, pressure,
                        12.0f, -30.0f, 0.0f, 45.0, 0.0f, Qt::NoModifier, button, buttons);
}

} // namespace

// The comparison is with the whole text, not with a number or a truth value: "00" and "false" both
// leave the backend on.
TEST(PenBackend, OnlyTheExactValueZeroTurnsItOff)
{
    PenRecordingSink sink;
    struct Case
    {
        const char* value; // null: unset
        bool backend;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"0", false}, Case{"00", true},
                          Case{"false", true}, Case{"", true}, Case{"1", true}}) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            qputenv("VREL_NATIVE_PEN", c.value);
        else
            qunsetenv("VREL_NATIVE_PEN");
        EXPECT_EQ(createNativePenBackend(&sink) != nullptr, c.backend);
    }
    // The environment belongs to the whole process, so a value left here would reach later tests.
    qunsetenv("VREL_NATIVE_PEN");
}

TEST(PenBackend, InstallsOnlyWithASinkAndOnlyOnce)
{
    // Without a sink a backend object is still made; it is the install that reports failure.
    EXPECT_FALSE(createTabletInkBackend(nullptr)->install());
    PenRecordingSink sink;
    auto backend = createTabletInkBackend(&sink);
    EXPECT_TRUE(backend->install());
    // Installing again reports success as well, and the second uninstall below must cope with
    // nothing being installed.
    EXPECT_TRUE(backend->install());
    backend->uninstall();
    backend->uninstall();
}

class TabletSamples : public ::testing::Test
{
protected:
    void SetUp() override
    {
        widget.setGeometry(100, 100, 300, 200);
        widget.show();
        // The window must exist before anything is sent, because send() goes through
        // windowHandle(). A failed assertion here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
        ASSERT_TRUE(backend->install());
    }
    // Sends a tablet event the way the platform does: to the window first.
    void send(QEvent::Type type, QPointF local, double pressure, Qt::MouseButton button,
              Qt::MouseButtons buttons)
    {
        // The global point is derived from the local one through the widget, so both describe the
        // same place wherever the window ends up.
        QTabletEvent e =
            tabletEventAt(type, local, widget.mapToGlobal(local), pressure, button, buttons);
        // sendEvent delivers before it returns, so tests can read the samples straight after
        // send().
        QApplication::sendEvent(widget.windowHandle(), &e);
    }

    PenTabletCountingWidget widget;
    PenRecordingSink sink;
    // Declared after the sink it points to, so it is built after the sink and destroyed before it.
    std::unique_ptr<PenInputBackend> backend = createTabletInkBackend(&sink);
};

TEST_F(TabletSamples, PressMoveAndReleaseBecomeSamplesInGlobalCoordinates)
{
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::TabletMove, {15, 25}, 0.6, Qt::NoButton, Qt::LeftButton);
    // Neither pressure nor a held button, unlike the move before it, which has both.
    send(QEvent::TabletMove, {16, 26}, 0.0, Qt::NoButton, Qt::NoButton);
    send(QEvent::TabletRelease, {15, 25}, 0.0, Qt::LeftButton, Qt::NoButton);
    // An assertion that stops the test, since the lines below index all four samples.
    ASSERT_EQ(sink.samples.size(), 4u);
    const PointerSample& press = sink.samples[0];
    // The phases are 0 for a press, 1 for a move, hovering or not, and 2 for a release.
    EXPECT_EQ(press.phase, 0);
    EXPECT_TRUE(press.inContact);
    EXPECT_EQ(press.deviceKind, 1);
    EXPECT_DOUBLE_EQ(press.pressure, 0.7);
    // With the window at (100, 100) this is (110, 120); asking the widget keeps the check right if
    // the window system placed it elsewhere.
    const QPointF global = widget.mapToGlobal(QPointF(10, 20));
    EXPECT_DOUBLE_EQ(press.globalX, global.x());
    EXPECT_DOUBLE_EQ(press.globalY, global.y());
    EXPECT_DOUBLE_EQ(press.tiltX, 12.0);
    EXPECT_DOUBLE_EQ(press.tiltY, -30.0);
    EXPECT_DOUBLE_EQ(press.rotation, 45.0);
    EXPECT_EQ(sink.samples[1].phase, 1);
    EXPECT_TRUE(sink.samples[1].inContact);
    // A move without pressure and without the tip down is a hover.
    EXPECT_EQ(sink.samples[2].phase, 1);
    EXPECT_FALSE(sink.samples[2].inContact);
    EXPECT_EQ(sink.samples[3].phase, 2);
    EXPECT_FALSE(sink.samples[3].inContact);
    // Consumed at the window: the widget never saw them.
    EXPECT_EQ(widget.tablets, 0);
}

TEST_F(TabletSamples, SamplesTheSinkLeavesGoOnToTheWidgetOnce)
{
    sink.consume = false;
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(sink.samples.size(), 1u);
    // Exactly one: the backend must neither swallow the event nor deliver it a second time.
    EXPECT_EQ(widget.tablets, 1);
}

TEST_F(TabletSamples, BarrelButtonsAndTheEraserEnd)
{
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::RightButton, Qt::RightButton);
    // A move changes no button, so the tertiary flag has to come from the buttons held, not from
    // the one that changed.
    send(QEvent::TabletMove, {10, 20}, 0.7, Qt::NoButton, Qt::MiddleButton);
    ASSERT_EQ(sink.samples.size(), 2u);
    EXPECT_TRUE(sink.samples[0].secondaryButton);
    EXPECT_FALSE(sink.samples[0].tertiaryButton);
    EXPECT_TRUE(sink.samples[1].tertiaryButton);

    // The eraser end coming near makes every following sample an eraser sample.
    QPointingDevice eraser(QStringLiteral("eraser"), 99, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Eraser, QInputDevice::Capability::Position,
                           1, 3);
    QTabletEvent near(QEvent::TabletEnterProximity, &eraser, QPointF(), QPointF(), 0, 0, 0, 0, 0, 0,
                      Qt::NoModifier, Qt::NoButton, Qt::NoButton);
    // Proximity events go to the application object and not to a window, so the backend has to
    // notice them there.
    QApplication::sendEvent(qApp, &near);
    // This press still carries the primary device, so its eraser mark can only come from the
    // proximity event remembered before it.
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(sink.samples.back().deviceKind, 2);
    EXPECT_TRUE(sink.samples.back().eraser);
    // The tip coming near again ends that.
    QTabletEvent tip(QEvent::TabletEnterProximity, QPointingDevice::primaryPointingDevice(),
                     QPointF(), QPointF(), 0, 0, 0, 0, 0, 0, Qt::NoModifier, Qt::NoButton,
                     Qt::NoButton);
    QApplication::sendEvent(qApp, &tip);
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(sink.samples.back().deviceKind, 1);
}

// With the backend out of the way, the event takes its ordinary route: no sample, and one event at
// the widget, though the sink would have consumed it.
TEST_F(TabletSamples, AnUninstalledBackendSeesNothing)
{
    backend->uninstall();
    send(QEvent::TabletPress, {10, 20}, 0.7, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(sink.samples.empty());
    EXPECT_EQ(widget.tablets, 1);
}

#include "seams/clock.h"
#include "seams/manual_clock.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

namespace {

// A clock of its own per test, so that timers of other tests play no part; it restores the
// shared test clock when it goes.
struct ClockFixture : ::testing::Test
{
    ManualClock clock{1000};
    // What fired, as "name@time".
    std::vector<QString> fired;

    ClockTimer* timer(const QString& name, int intervalMs, bool singleShot)
    {
        auto* t = new ClockTimer(&owner);
        t->setInterval(intervalMs);
        t->setSingleShot(singleShot);
        QObject::connect(t, &ClockTimer::timeout, t, [this, name] {
            fired.push_back(name + QLatin1Char('@') + QString::number(clock.nowMs()));
        });
        return t;
    }

    QObject owner;
};

TEST_F(ClockFixture, InstalledForItsLifetime)
{
    EXPECT_EQ(&installedClock(), &clock);
    {
        ManualClock inner;
        EXPECT_EQ(&installedClock(), &inner);
    }
    EXPECT_EQ(&installedClock(), &clock);
}

// Timers fire at their due times, earliest first, ties in the order they were started, with
// the clock reading each one's due time; after the step the clock reads its end.
TEST_F(ClockFixture, AdvanceFiresDueTimersInOrder)
{
    timer("b", 30, true)->start();
    timer("a", 10, true)->start();
    timer("tie", 30, true)->start();
    timer("late", 51, true)->start();
    timer("rep", 20, false)->start();

    clock.advance(50);
    EXPECT_EQ(fired,
              (std::vector<QString>{"a@1010", "rep@1020", "b@1030", "tie@1030", "rep@1040"}));
    EXPECT_EQ(clock.nowMs(), 1050);
    EXPECT_EQ(clock.armedCount(), 2); // "late" and "rep"

    fired.clear();
    clock.advance(1);
    EXPECT_EQ(fired, (std::vector<QString>{"late@1051"}));
}

TEST_F(ClockFixture, SingleShotEndsAndRepeatingGoesOn)
{
    ClockTimer* once = timer("once", 100, true);
    ClockTimer* every = timer("every", 100, false);
    once->start();
    every->start();
    EXPECT_TRUE(once->isActive());
    clock.advance(99);
    EXPECT_TRUE(fired.empty());
    clock.advance(1);
    EXPECT_FALSE(once->isActive());
    EXPECT_TRUE(every->isActive());
    clock.advance(250);
    EXPECT_EQ(fired, (std::vector<QString>{"once@1100", "every@1100", "every@1200", "every@1300"}));
}

// A restart counts from now: a debounce fires once, an interval after the last restart.
TEST_F(ClockFixture, RestartCountsFromNowAndStopForgets)
{
    ClockTimer* debounce = timer("debounce", 120, true);
    debounce->start();
    clock.advance(100);
    debounce->start();
    clock.advance(100);
    EXPECT_TRUE(fired.empty());
    clock.advance(20);
    EXPECT_EQ(fired, (std::vector<QString>{"debounce@1220"}));

    ClockTimer* stopped = timer("stopped", 10, false);
    stopped->start();
    stopped->stop();
    EXPECT_FALSE(stopped->isActive());
    EXPECT_EQ(clock.armedCount(), 0);
    clock.advance(100);
    EXPECT_EQ(fired.size(), 1u);

    // start(ms) takes the new interval.
    stopped->start(5);
    EXPECT_EQ(stopped->interval(), 5);
    clock.advance(5);
    EXPECT_EQ(fired.back(), QStringLiteral("stopped@1325"));
}

// The receiver has the last word: a repeating timer stopped in its own slot fires no more, and
// a single-shot one restarted there fires again; timers started by a receiver fire within the
// same step when they fall due in it.
TEST_F(ClockFixture, ReceiversMayStopOrRestartDuringAStep)
{
    ClockTimer* selfStopping = timer("stop", 10, false);
    QObject::connect(selfStopping, &ClockTimer::timeout, selfStopping,
                     [selfStopping] { selfStopping->stop(); });
    ClockTimer* chained = timer("chained", 15, true);
    ClockTimer* starter = timer("starter", 5, true);
    QObject::connect(starter, &ClockTimer::timeout, chained, [chained] { chained->start(); });
    selfStopping->start();
    starter->start();

    clock.advance(40);
    EXPECT_EQ(fired, (std::vector<QString>{"starter@1005", "stop@1010", "chained@1020"}));
    EXPECT_FALSE(selfStopping->isActive());
}

// A repeating timer of interval 0 waits 1 ms, so one step cannot spin for ever; a single-shot
// of 0 fires at the next advance, even of 0.
TEST_F(ClockFixture, ZeroIntervals)
{
    ClockTimer* spin = timer("spin", 0, false);
    ClockTimer* soon = timer("soon", 0, true);
    spin->start();
    soon->start();
    clock.advance(0);
    EXPECT_EQ(fired, (std::vector<QString>{"soon@1000"}));
    clock.advance(3);
    EXPECT_EQ(fired.size(), 4u);
    EXPECT_EQ(fired.back(), QStringLiteral("spin@1003"));
}

TEST_F(ClockFixture, NegativeStepDoesNotTurnTimeBack)
{
    clock.advance(-50);
    EXPECT_EQ(clock.nowMs(), 1000);
}

TEST_F(ClockFixture, DestroyedTimerIsForgotten)
{
    ClockTimer* t = timer("gone", 10, false);
    t->start();
    delete t;
    EXPECT_EQ(clock.armedCount(), 0);
    clock.advance(100);
    EXPECT_TRUE(fired.empty());
}

// A timer runs on the clock in force when it starts, and stops when that clock goes.
TEST_F(ClockFixture, TimerOutlivesItsClock)
{
    auto inner = std::make_unique<ManualClock>(0);
    ClockTimer* t = timer("inner", 10, false);
    t->start();
    EXPECT_EQ(clock.armedCount(), 0);
    inner.reset();
    EXPECT_FALSE(t->isActive());
    t->start();
    EXPECT_EQ(clock.armedCount(), 1);
}

TEST_F(ClockFixture, StopwatchReadsTheInstalledClock)
{
    Stopwatch watch;
    EXPECT_FALSE(watch.isValid());
    EXPECT_EQ(watch.elapsed(), 0);
    watch.start();
    clock.advance(249);
    EXPECT_TRUE(watch.isValid());
    EXPECT_EQ(watch.elapsed(), 249);
    watch.start();
    EXPECT_EQ(watch.elapsed(), 0);
    watch.invalidate();
    EXPECT_FALSE(watch.isValid());
}

// Steps finer than a millisecond add up on the nanosecond reading; the millisecond reading and
// the timers see whole milliseconds passed.
TEST_F(ClockFixture, StepsFinerThanAMillisecondAddUp)
{
    Stopwatch watch;
    watch.start();
    ClockTimer* t = timer(QStringLiteral("t"), 125, true);
    t->start();
    for (int i = 0; i < 3; ++i)
        clock.advanceNs(41'666'667);
    EXPECT_EQ(watch.nsecsElapsed(), 125'000'001);
    EXPECT_EQ(watch.elapsed(), 125);
    EXPECT_EQ(clock.nowNs(), 1'125'000'001);
    EXPECT_EQ(fired, (std::vector<QString>{QStringLiteral("t@1125")}));
    clock.advanceNs(-5);
    EXPECT_EQ(clock.nowNs(), 1'125'000'001);
    watch.invalidate();
    EXPECT_EQ(watch.nsecsElapsed(), 0);
}

// The program's clock: monotonic, and its timers run from the event loop. Only a zero delay is
// used, so nothing waits on the real time.
TEST(SteadyClock, MonotonicAndDrivenByTheEventLoop)
{
    SteadyClock steady;
    const qint64 first = steady.nowMs();
    EXPECT_GE(steady.nowMs(), first);

    Clock* previous = installClock(&steady);
    ClockTimer once;
    once.setSingleShot(true);
    int fired = 0;
    QObject::connect(&once, &ClockTimer::timeout, &once, [&fired] { ++fired; });
    once.start(0);
    EXPECT_TRUE(once.isActive());
    ClockTimer stopped;
    QObject::connect(&stopped, &ClockTimer::timeout, &stopped, [&fired] { fired += 100; });
    stopped.start(0);
    stopped.stop();
    installClock(previous);

    for (int i = 0; i < 100 && fired == 0; ++i)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once.isActive());
}

} // namespace

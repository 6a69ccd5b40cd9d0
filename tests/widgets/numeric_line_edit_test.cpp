#include "widgets/numeric_line_edit.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

// A field in a shown, active window, so that it can take and lose the focus.
class NumericLineEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field = new NumericLineEdit(&window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void sendMouse(QEvent::Type type, int dx, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local(20 + dx, 5);
        QMouseEvent event(type, local, field->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(field, &event);
    }

    // Press, one move per offset (each measured from the press, as the pointer is put back after
    // every step), release.
    void scrub(std::initializer_list<int> offsets)
    {
        field->setFocus(); // a synthetic press does not move the focus by itself
        sendMouse(QEvent::MouseButtonPress, 0, Qt::LeftButton, Qt::LeftButton);
        for (int dx : offsets)
            sendMouse(QEvent::MouseMove, dx, Qt::NoButton, Qt::LeftButton);
        sendMouse(QEvent::MouseButtonRelease, offsets.size() ? *(offsets.end() - 1) : 0,
                  Qt::LeftButton, Qt::NoButton);
    }

    QString number(double value, int decimals) const
    {
        QLocale locale = QLocale::system();
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value, 'f', decimals);
    }

    QWidget window;
    NumericLineEdit* field = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(NumericLineEditTest, ValuesAreClampedAndFormatted)
{
    EXPECT_EQ(field->text(), number(0, 2));
    field->setRange(0, 100);
    const struct
    {
        double value;
        bool integer;
        QString text;
    } cases[] = {
        {5, false, number(5, 2)},
        {500, false, number(100, 2)},
        {-1, false, number(0, 2)},
        {2.5, true, "3"},
        {99.5, true, "100"},
        {150, true, "100"},
        {1234.5, false, number(100, 2)},
    };
    for (const auto& c : cases) {
        if (c.integer)
            field->setToInt();
        else
            field->setToDouble();
        field->setValue(c.value);
        EXPECT_EQ(field->text(), c.text) << c.value;
    }

    // Thousands show without a group separator, in the system's decimal point.
    field->setRange(0, 10000);
    field->setToDouble();
    field->setValue(1234.5);
    EXPECT_EQ(field->text(), QStringLiteral("1234") + QLocale::system().decimalPoint() + "50");

    // The clamping range is the decimal one, also in integer mode.
    field->setRange(-2.5, 2.5);
    field->setToInt();
    field->setValue(-2.5);
    EXPECT_EQ(field->text(), "-3");
    double minimum = 0, maximum = 0;
    field->getRange(minimum, maximum);
    EXPECT_EQ(minimum, -2.5);
    EXPECT_EQ(maximum, 2.5);
}

TEST_F(NumericLineEditTest, ReturnCommitsAClampedValue)
{
    field->setRange(0, 100);
    field->setValue(10);
    QSignalSpy finished(field, &QLineEdit::editingFinished);
    QSignalSpy changed(field, &NumericLineEdit::valueChanged);
    // The clamped text is finished before the value goes out (the line edit's own focus-out
    // may report it finished once more afterwards).
    QStringList order;
    QObject::connect(field, &QLineEdit::editingFinished, [&] { order << "finished"; });
    QObject::connect(field, &NumericLineEdit::valueChanged, [&] { order << "changed"; });

    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "500");
    QTest::keyClick(field, Qt::Key_Return);

    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), number(100, 2));
    EXPECT_GE(finished.count(), 1);
    ASSERT_GE(order.size(), 2);
    EXPECT_EQ(order.mid(0, 2), (QStringList{"finished", "changed"}));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 100.0);
    EXPECT_FALSE(changed.at(0).at(1).toBool());
}

TEST_F(NumericLineEditTest, NothingIsCommittedWithoutAChange)
{
    field->setValue(7);
    QSignalSpy changed(field, &NumericLineEdit::valueChanged);
    QTest::mouseClick(field, Qt::LeftButton);
    other->setFocus();
    EXPECT_EQ(changed.count(), 0);

    // Cancel goes back to the value of the press, silently.
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "42");
    field->cancel();
    EXPECT_EQ(field->text(), number(7, 2));
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(NumericLineEditTest, FocusPassingThroughCommitsNothing)
{
    // Never pressed, reached and left by the keyboard: the value shown is no edit.
    field->setRange(0, 100);
    field->setValue(5);
    QSignalSpy changed(field, &NumericLineEdit::valueChanged);
    field->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(field->hasFocus());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(changed.count(), 0);

    // A value typed after the focus arrived by keyboard still commits.
    field->setFocus(Qt::TabFocusReason);
    field->selectAll();
    QTest::keyClicks(field, "42");
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toDouble(), 42.0);
    EXPECT_FALSE(changed.at(0).at(1).toBool());
}

TEST_F(NumericLineEditTest, SlightlyAboveTheMaximumIsKept)
{
    field->setDecimals(4);
    field->setRange(0, 1);
    QSignalSpy changed(field, &NumericLineEdit::valueChanged);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, number(1.0005, 4));
    QTest::keyClick(field, Qt::Key_Enter);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 1.0005);
}

TEST_F(NumericLineEditTest, ScrubbingStepsTwoPixelsPerStep)
{
    field->setRange(-360, 360);
    field->setValue(1);
    field->scrubStep = 0.01;
    QSignalSpy changed(field, &NumericLineEdit::valueChanged);

    scrub({10});
    ASSERT_EQ(changed.count(), 2); // one step, then the commit
    EXPECT_TRUE(changed.at(0).at(1).toBool());
    EXPECT_DOUBLE_EQ(changed.at(1).at(0).toDouble(), 1.05);
    EXPECT_FALSE(changed.at(1).at(1).toBool());
    EXPECT_FALSE(field->hasFocus());

    // A scrub that changes nothing still reports every move, and still closes: a receiver that
    // opened an undo record at the first step would otherwise keep it open.
    changed.clear();
    field->setValue(1);
    scrub({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(changed.count(), 11);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(changed.at(i).at(1).toBool()) << i;
    EXPECT_DOUBLE_EQ(changed.at(10).at(0).toDouble(), 1.0);
    EXPECT_FALSE(changed.at(10).at(1).toBool());
    EXPECT_EQ(field->text(), number(1, 2));
}

TEST_F(NumericLineEditTest, AngleFieldsWrapWhileScrubbing)
{
    field->setRange(-360, 360);
    field->wrapsAngle = true;
    const struct
    {
        double start;
        int dx;
        double end;
    } cases[] = {{359, 4, 1}, {-359, -4, -1}, {10, 4, 12}};
    for (const auto& c : cases) {
        field->setValue(c.start);
        scrub({c.dx});
        EXPECT_DOUBLE_EQ(field->getValue(), c.end) << c.start;
    }
}

// On a desktop whose decimal mark is a comma the field writes and reads numbers that way, and
// thousands still show no group separator. The comma-locale run of this executable sets one;
// elsewhere the case is skipped.
TEST_F(NumericLineEditTest, CommaLocaleNumbersAreWrittenAndReadWithAComma)
{
    if (QLocale::system().decimalPoint() != QLatin1String(","))
        GTEST_SKIP() << "needs a desktop whose decimal mark is a comma";
    field->setRange(0, 10000);
    field->setToDouble();
    field->setValue(1.5);
    EXPECT_EQ(field->text(), QStringLiteral("1,50"));
    field->setValue(1234.5);
    EXPECT_EQ(field->text(), QStringLiteral("1234,50"));

    QSignalSpy changed(field, &NumericLineEdit::valueChanged);
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, "2,25");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(field->getValue(), 2.25);
    EXPECT_EQ(field->text(), QStringLiteral("2,25"));
}

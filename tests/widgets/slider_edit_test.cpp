#include "widgets/slider_edit.h"

#include "common/test_support.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

QString sliderEditNumber(double value, int decimals)
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

void sendSliderEditMouse(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button,
                         Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, buttons,
                      modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

// A slider edit in a shown, active window, so that its field can take and lose the focus.
class SliderEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit = new SliderEdit(&window);
        other = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(300, 100);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Shift + left press on the slider, one move dx pixels to the right, release.
    void shiftScrub(int dx)
    {
        QSlider* slider = edit->slider();
        const QPoint start(20, slider->height() / 2);
        sendSliderEditMouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton,
                            Qt::ShiftModifier);
        sendSliderEditMouse(slider, QEvent::MouseMove, start + QPoint(dx, 0), Qt::NoButton,
                            Qt::LeftButton, Qt::ShiftModifier);
        sendSliderEditMouse(slider, QEvent::MouseButtonRelease, start + QPoint(dx, 0),
                            Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    }

    QWidget window;
    SliderEdit* edit = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SliderEditTest, IntegerModeTrackAndRounding)
{
    edit->setRange(1, 1000);
    edit->setToInt();
    QSlider* slider = edit->slider();
    EXPECT_EQ(slider->minimum(), 100);
    EXPECT_EQ(slider->maximum(), 100000);
    EXPECT_EQ(slider->singleStep(), 100);
    EXPECT_EQ(slider->pageStep(), 1000);

    edit->setValue(2.4);
    EXPECT_EQ(edit->lineEdit()->text(), "2");
    EXPECT_EQ(slider->value(), 240);
}

TEST_F(SliderEditTest, SplitScaleMapsBothHalves)
{
    edit->setRange(0, 50);
    edit->setSplitSliderScale(5, 0.1, 1);
    QSlider* slider = edit->slider();
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 10000);
    EXPECT_EQ(slider->pageStep(), 500);

    // Lower half: 0..5 over 0..5000; upper half: 5..50 over 5000..10000.
    const struct
    {
        int position;
        double value;
    } positions[] = {{2500, 2.5}, {5000, 5.0}, {7500, 28.0}, {0, 0.0}, {10000, 50.0}};
    for (const auto& c : positions)
        EXPECT_NEAR(edit->sliderPositionToValue(c.position), c.value, 1e-9) << c.position;

    // 3.14 sits at 3140, lands on 3.1, which sits at 3100. 12.3 sits at
    // 10000 * (0.5 + 0.5 * 7.3 / 45) = 5811, which maps back to 12.299, snapped to 12; 12 sits
    // at 10000 * (0.5 + 0.5 * 7 / 45) = 5778.
    const struct
    {
        double value;
        QString shown;
        int position;
    } values[] = {{3.14, sliderEditNumber(3.1, 1), 3100}, {12.3, sliderEditNumber(12.0, 1), 5778}};
    for (const auto& c : values) {
        edit->setValue(c.value);
        EXPECT_EQ(edit->lineEdit()->text(), c.shown) << c.value;
        EXPECT_EQ(slider->value(), c.position) << c.value;
    }
}

TEST_F(SliderEditTest, SplitScaleSettings)
{
    edit->setRange(0, 50);
    edit->setSplitSliderScale(5, 0, -1);
    EXPECT_DOUBLE_EQ(edit->incrementForValue(4), 0.1);
    EXPECT_DOUBLE_EQ(edit->incrementForValue(5), 0.1);
    EXPECT_DOUBLE_EQ(edit->incrementForValue(6), 1.0);

    // A split outside the range is clamped into it at once, and after every new range.
    edit->setSplitSliderScale(80, 0.1, 1);
    EXPECT_EQ(edit->valueToSliderPosition(50), 5000);
    edit->setRange(0, 100);
    EXPECT_EQ(edit->valueToSliderPosition(50), 5000);
    EXPECT_EQ(edit->valueToSliderPosition(100), 10000);

    edit->clearSplitSliderScale();
    EXPECT_EQ(edit->slider()->maximum(), 10000);
    EXPECT_EQ(edit->valueToSliderPosition(50), 5000);
}

TEST_F(SliderEditTest, ZeroIncrementDoesNotSnap)
{
    edit->setRange(0, 10);
    edit->setDecimals(2);
    edit->setIncrement(0);
    EXPECT_EQ(edit->slider()->singleStep(), 100);
    edit->setValue(3.14);
    EXPECT_EQ(edit->lineEdit()->text(), sliderEditNumber(3.14, 2));
    EXPECT_DOUBLE_EQ(edit->sliderPositionToValue(314), 3.14);
}

TEST_F(SliderEditTest, SetValueIsSilentAndNotifyEmitsOnce)
{
    edit->setRange(0, 10);
    QSignalSpy changed(edit, &SliderEdit::valueChanged);
    edit->setValue(4);
    edit->setValue(6);
    EXPECT_EQ(changed.count(), 0);
    edit->setValueAndNotify(7);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 7.0);
    EXPECT_FALSE(changed.at(0).at(1).toBool());
}

TEST_F(SliderEditTest, ShiftScrubMovesOneIncrementPerFivePixels)
{
    const struct
    {
        bool integer;
        double increment;
        double start;
        int dx;
        double end;
    } cases[] = {
        {false, 0.5, 2.0, 50, 7.0},  // 50 px * 0.2 * 0.5
        {true, 1.0, 20.0, 50, 30.0}, // 50 px / 5 per unit
        {false, 0.5, 2.0, -10, 1.0},
    };
    for (const auto& c : cases) {
        edit->setRange(0, 100);
        if (c.integer)
            edit->setToInt();
        else
            edit->setToDouble();
        edit->setIncrement(c.increment);
        edit->setValue(c.start);
        QSignalSpy changed(edit, &SliderEdit::valueChanged);
        shiftScrub(c.dx);
        EXPECT_DOUBLE_EQ(edit->getValue(), c.end) << c.start << " " << c.dx;

        // The steps are announced as dragging, and exactly one closing change follows: a
        // second one would close an undo record that is no longer open.
        ASSERT_GE(changed.count(), 2);
        int closing = 0;
        for (const auto& emission : changed) {
            if (!emission.at(1).toBool())
                ++closing;
        }
        EXPECT_EQ(closing, 1);
        EXPECT_TRUE(changed.at(0).at(1).toBool());
        EXPECT_FALSE(changed.last().at(1).toBool());
        EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), c.end);
        EXPECT_FALSE(edit->slider()->isSliderDown());
    }
}

// A press on the track beside the handle pages toward it while held; Shift pressed during the
// hold turns it into a scrub, and after the release nothing pages on.
TEST_F(SliderEditTest, AScrubStartedDuringATrackPressStopsThePaging)
{
    edit->setRange(0, 100);
    edit->setToInt();
    edit->setIncrement(1.0);
    edit->setValue(10.0);
    QSlider* slider = edit->slider();
    const QPoint track(slider->width() - 10, slider->height() / 2);
    sendSliderEditMouse(slider, QEvent::MouseButtonPress, track, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    sendSliderEditMouse(slider, QEvent::MouseMove, track + QPoint(-25, 0), Qt::NoButton,
                        Qt::LeftButton, Qt::ShiftModifier);
    sendSliderEditMouse(slider, QEvent::MouseButtonRelease, track + QPoint(-25, 0), Qt::LeftButton,
                        Qt::NoButton, Qt::ShiftModifier);
    const double released = edit->getValue();
    QSignalSpy changed(edit, &SliderEdit::valueChanged);
    QTest::qWait(800);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(edit->getValue(), released);
    EXPECT_FALSE(slider->isSliderDown());
}

TEST_F(SliderEditTest, FieldScrubEndsWithAClosingChange)
{
    edit->setRange(0, 100);
    edit->setIncrement(1);
    edit->setValue(10);
    NumericLineEdit* field = edit->lineEdit();
    QSignalSpy changed(edit, &SliderEdit::valueChanged);

    field->setFocus();
    const QPoint start(20, field->height() / 2);
    sendSliderEditMouse(field, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    sendSliderEditMouse(field, QEvent::MouseMove, start + QPoint(10, 0), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    sendSliderEditMouse(field, QEvent::MouseButtonRelease, start + QPoint(10, 0), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);

    // 10 px is 5 steps of the increment.
    EXPECT_DOUBLE_EQ(edit->getValue(), 15.0);
    EXPECT_EQ(edit->slider()->value(), 1500);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_TRUE(changed.at(0).at(1).toBool());
    EXPECT_DOUBLE_EQ(changed.at(1).at(0).toDouble(), 15.0);
    EXPECT_FALSE(changed.at(1).at(1).toBool());
}

TEST_F(SliderEditTest, TypedValuesBeyondTheRangeReachNobody)
{
    edit->setRange(0, 50);
    edit->setValue(10);
    NumericLineEdit* field = edit->lineEdit();
    QSignalSpy changed(edit, &SliderEdit::valueChanged);

    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    // 60 has no more digits than the maximum, so the validator lets it stand while typing.
    QTest::keyClicks(field, "60");
    ASSERT_EQ(field->text(), "60");
    EXPECT_EQ(changed.count(), 0) << "nothing is announced while typing";
    EXPECT_EQ(edit->slider()->value(), 5000) << "the slider follows, at the end of the range";

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(edit->getValue(), 50.0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 50.0);
    EXPECT_FALSE(changed.at(0).at(1).toBool());
    EXPECT_EQ(edit->slider()->value(), 5000);
}

// A typed value is one change, announced when the field commits it, whichever way it is
// committed; what goes out is what the control then shows (on the slider's 0.5 grid here).
TEST_F(SliderEditTest, ATypedValueIsAnnouncedOnceWhenCommitted)
{
    enum class Commit { Return, Enter, Tab, ClickElsewhere };
    const struct
    {
        const char* typed;
        Commit commit;
        double announced;
        QString shown;
    } cases[] = {
        {"60", Commit::Return, 60.0, sliderEditNumber(60.0, 1)},
        {"7", Commit::Enter, 7.0, sliderEditNumber(7.0, 1)},
        {"12", Commit::Tab, 12.0, sliderEditNumber(12.0, 1)},
        {"33", Commit::ClickElsewhere, 33.0, sliderEditNumber(33.0, 1)},
        // 12.3 is not on the grid: 12.5 is what the field shows afterwards, and what goes out.
        {"12.3", Commit::Return, 12.5, sliderEditNumber(12.5, 1)},
    };
    edit->setRange(0, 100);
    edit->setIncrement(0.5);
    NumericLineEdit* field = edit->lineEdit();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->setValue(20);
        QSignalSpy changed(edit, &SliderEdit::valueChanged);
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        QTest::keyClicks(field,
                         QLocale::system().toString(QString::fromLatin1(c.typed).toDouble()));
        EXPECT_EQ(changed.count(), 0);
        switch (c.commit) {
        case Commit::Return:
            QTest::keyClick(field, Qt::Key_Return);
            break;
        case Commit::Enter:
            QTest::keyClick(field, Qt::Key_Enter);
            break;
        case Commit::Tab:
            QTest::keyClick(field, Qt::Key_Tab);
            break;
        case Commit::ClickElsewhere:
            QTest::mouseClick(other, Qt::LeftButton);
            break;
        }
        EXPECT_FALSE(field->hasFocus());
        ASSERT_EQ(changed.count(), 1);
        EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), c.announced);
        EXPECT_FALSE(changed.at(0).at(1).toBool());
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_DOUBLE_EQ(edit->getValue(), c.announced);
    }
}

// A value the control announced itself (the default restored by a double-click in the field) is
// not announced a second time when the field is left, nor is a typed value that was cancelled.
TEST_F(SliderEditTest, LeavingTheFieldRepeatsNothing)
{
    edit->setRange(0, 10);
    edit->setDefaultValue(8);
    edit->setValue(3);
    NumericLineEdit* field = edit->lineEdit();
    QSignalSpy changed(edit, &SliderEdit::valueChanged);
    QTest::mouseDClick(field, Qt::LeftButton);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed.at(0).at(0).toDouble(), 8.0);
    field->setFocus();
    other->setFocus();
    EXPECT_EQ(changed.count(), 1);

    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, "5");
    field->cancel();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(edit->getValue(), 8.0);
    EXPECT_EQ(edit->slider()->value(), 800);
}

TEST_F(SliderEditTest, DoubleClickRestoresTheDefault)
{
    edit->setRange(0, 10);
    edit->setDefaultValue(20); // clamped to 10
    edit->setValue(3);
    for (QWidget* target :
         {static_cast<QWidget*>(edit->slider()), static_cast<QWidget*>(edit->lineEdit())}) {
        edit->setValue(3);
        QSignalSpy changed(edit, &SliderEdit::valueChanged);
        QTest::mouseDClick(target, Qt::LeftButton);
        EXPECT_DOUBLE_EQ(edit->getValue(), 10.0);
        ASSERT_GE(changed.count(), 1);
        EXPECT_DOUBLE_EQ(changed.last().at(0).toDouble(), 10.0);
        EXPECT_FALSE(changed.last().at(1).toBool());
    }
}

TEST_F(SliderEditTest, WheelMovesOnlyAFocusedSlider)
{
    edit->setRange(0, 10);
    edit->setValue(5);
    QSlider* slider = edit->slider();
    QSignalSpy changed(edit, &SliderEdit::valueChanged);
    const QPointF at(10, slider->height() / 2);
    auto wheel = [&] {
        QWheelEvent event(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &event);
        return event.isAccepted();
    };

    other->setFocus();
    EXPECT_FALSE(wheel());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(edit->getValue(), 5.0);

    slider->setFocus();
    wheel();
    ASSERT_GE(changed.count(), 1);
    EXPECT_FALSE(changed.last().at(1).toBool());
    EXPECT_NE(edit->getValue(), 5.0);
}

// A slider edit that makes its field on demand beside one that makes it at once, in a shown,
// active window under a sheet that gives number fields a box of their own.
class SliderEditOnDemandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        keptSheet = qApp->styleSheet();
        qApp->setStyleSheet(QStringLiteral(
            "QLineEdit { background-color: #242424; color: #e6e6e6; border: 1px solid #1a1a1a;"
            " border-radius: 4px; padding: 2px 4px; }"));
        lazy = new SliderEdit(&window, SliderEdit::FieldCreation::OnDemand);
        eager = new SliderEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(lazy);
        layout->addWidget(eager);
        window.resize(300, 120);
        // The pointer away from the window: coming over a field's place makes the field.
        QCursor::setPos(QPoint(3000, 3000));
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QApplication::processEvents();
        ASSERT_FALSE(lazy->hasLineEdit());
    }
    void TearDown() override { qApp->setStyleSheet(keptSheet); }

    // Both controls, set up alike.
    template <typename Step> void onBoth(Step step)
    {
        step(lazy);
        step(eager);
    }

    // The widget in the field's place at the control's right end.
    static QWidget* fieldPlace(SliderEdit* edit)
    {
        return edit->childAt(edit->width() - 10, edit->height() / 2);
    }

    QString keptSheet;
    QWidget window;
    SliderEdit* lazy = nullptr;
    SliderEdit* eager = nullptr;
};

// Before its field is made the control shows and hands back what the field would: the value
// limited to the range and written with the decimals (or rounded in whole numbers).
TEST_F(SliderEditOnDemandTest, BeforeTheFieldIsMadeTheControlShowsWhatTheFieldWould)
{
    struct Case
    {
        bool whole;
        double set;
        double shownValue;
        int decimals;
    };
    const Case cases[] = {
        {false, 1.234, 1.23, 2}, {false, 20.0, 10.0, 2}, {false, -3.0, 0.0, 2},
        {false, 2.5, 2.5, 2},    {true, 3.6, 4.0, 0},    {true, 250.0, 10.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        onBoth([&c](SliderEdit* edit) {
            edit->setRange(0.0, 10.0);
            if (c.whole) {
                edit->setToInt();
            } else {
                edit->setToDouble();
                edit->setIncrement(0.01);
                edit->setDecimals(2);
            }
            edit->setValue(c.set);
        });
        EXPECT_FALSE(lazy->hasLineEdit());
        const QString expected = c.whole ? QLocale::system().toString(qlonglong(c.shownValue))
                                         : sliderEditNumber(c.shownValue, c.decimals);
        EXPECT_EQ(lazy->fieldText(), expected);
        EXPECT_DOUBLE_EQ(lazy->getValue(), c.shownValue);
        EXPECT_EQ(lazy->fieldText(), eager->lineEdit()->text());
        EXPECT_EQ(lazy->slider()->value(), eager->slider()->value());
    }
    EXPECT_FALSE(lazy->hasLineEdit());

    // The field made afterwards shows the text and keeps the range, mode and decimals.
    onBoth([](SliderEdit* edit) {
        edit->setToDouble();
        edit->setIncrement(0.01);
        edit->setDecimals(2);
        edit->setValue(7.5);
    });
    NumericLineEdit* field = lazy->lineEdit();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(lazy->hasLineEdit());
    EXPECT_EQ(field->text(), sliderEditNumber(7.5, 2));
    double minimum = -1.0;
    double maximum = -1.0;
    field->getRange(minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 10.0);
    field->setValue(1.239);
    EXPECT_EQ(field->text(), sliderEditNumber(1.24, 2));
    EXPECT_EQ(fieldPlace(lazy), field);
}

// The place of a field not made yet shows the picture of a field: the same pixels as the field
// of the control beside it (within a step of the text's smoothing).
TEST_F(SliderEditOnDemandTest, TheFieldsPlaceShowsThePictureOfAField)
{
    onBoth([](SliderEdit* edit) {
        edit->setRange(0.0, 100.0);
        edit->setDecimals(1);
        edit->setValue(42.5);
    });
    QApplication::processEvents();
    QWidget* place = fieldPlace(lazy);
    QWidget* field = eager->lineEdit();
    ASSERT_NE(place, nullptr);
    EXPECT_FALSE(lazy->hasLineEdit());
    ASSERT_EQ(place->size(), field->size());
    const QImage pictured =
        window.grab(QRect(place->mapTo(&window, QPoint(0, 0)), place->size())).toImage();
    const QImage real =
        window.grab(QRect(field->mapTo(&window, QPoint(0, 0)), field->size())).toImage();
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < real.height(); ++y)
        for (int x = 0; x < real.width(); ++x) {
            const QColor a = pictured.pixelColor(x, y);
            const QColor b = real.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 ||
                std::abs(a.blue() - b.blue()) > 2)
                ++differing;
            if (qGray(b.rgb()) > 150)
                ++inked;
        }
    EXPECT_GT(inked, 10) << "the field shows its light text";
    EXPECT_EQ(differing, 0);
}

// The person reaching the field's place makes the field there: by pressing on it (the field takes
// the keys and the typed value is announced once, at Return), or with Tab from the slider (the
// field comes selected).
TEST_F(SliderEditOnDemandTest, APressOrTabMakesTheFieldWhichThenTakesTheKeys)
{
    lazy->setRange(0.0, 100.0);
    lazy->setValue(10.0);
    QSignalSpy changes(lazy, &SliderEdit::valueChanged);
    QWidget* place = fieldPlace(lazy);
    ASSERT_NE(place, nullptr);
    QTest::mouseClick(place, Qt::LeftButton, {}, QPoint(place->width() / 2, place->height() / 2));
    ASSERT_TRUE(lazy->hasLineEdit());
    NumericLineEdit* field = lazy->lineEdit();
    EXPECT_TRUE(field->hasFocus());
    // The click selected the text, so typing replaces it.
    EXPECT_EQ(field->selectedText(), sliderEditNumber(10.0, 1));
    QTest::keyClicks(field, QStringLiteral("60"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_DOUBLE_EQ(changes.at(0).at(0).toDouble(), 60.0);
    EXPECT_FALSE(changes.at(0).at(1).toBool());
    EXPECT_DOUBLE_EQ(lazy->getValue(), 60.0);

    // Tab from the slider of a control whose field is not made yet makes the field and selects
    // its text.
    auto* second = new SliderEdit(&window, SliderEdit::FieldCreation::OnDemand);
    window.layout()->addWidget(second);
    second->show();
    QApplication::processEvents();
    second->slider()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(second->slider()->hasFocus());
    QTest::keyClick(second->slider(), Qt::Key_Tab);
    ASSERT_TRUE(second->hasLineEdit());
    EXPECT_EQ(QApplication::focusWidget(), second->lineEdit());
    EXPECT_TRUE(second->lineEdit()->hasSelectedText());
    // Shift+Tab goes back to the slider: the field sits where its place sat in the chain.
    QTest::keyClick(second->lineEdit(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), second->slider());
}

// A double-click on the place of a field not made yet restores the default, as on the field.
TEST_F(SliderEditOnDemandTest, DoubleClickOnTheFieldsPlaceRestoresTheDefault)
{
    lazy->setRange(0.0, 10.0);
    lazy->setDefaultValue(5.0);
    lazy->setValue(2.0);
    QSignalSpy changes(lazy, &SliderEdit::valueChanged);
    QWidget* place = fieldPlace(lazy);
    ASSERT_NE(place, nullptr);
    QTest::mouseDClick(place, Qt::LeftButton, {}, QPoint(place->width() / 2, place->height() / 2));
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(lazy->getValue(), 5.0);
    ASSERT_GE(changes.count(), 1);
    EXPECT_DOUBLE_EQ(changes.last().at(0).toDouble(), 5.0);
}

// A field made with the control and one made on demand take the same typed numbers: in whole
// numbers, the control's whole range (here the default one), not only the field's own default.
TEST_F(SliderEditOnDemandTest, FieldsMadeEitherWayTakeTheSameTypedNumbers)
{
    onBoth([](SliderEdit* edit) { edit->setToInt(); });
    const struct
    {
        const char* typed;
        double value;
    } cases[] = {{"200", 200.0}, {"-50", -50.0}, {"7", 7.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        for (SliderEdit* edit : {lazy, eager}) {
            SCOPED_TRACE(edit == lazy ? "on demand" : "at once");
            QSignalSpy changes(edit, &SliderEdit::valueChanged);
            NumericLineEdit* field = edit->lineEdit();
            QTest::mouseClick(field, Qt::LeftButton, {},
                              QPoint(field->width() / 2, field->height() / 2));
            ASSERT_TRUE(field->hasFocus());
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(c.typed));
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(edit->getValue(), c.value);
            ASSERT_EQ(changes.count(), 1);
            EXPECT_DOUBLE_EQ(changes.at(0).at(0).toDouble(), c.value);
        }
    }
}

// A Shift scrub whose release never came (a window opened over it) does not live on: the next
// plain drag moves the slider as any plain drag does, not from the old scrub's start.
TEST_F(SliderEditTest, APlainPressEndsAScrubWhoseReleaseWasLost)
{
    edit->setRange(0, 100);
    edit->setToInt();
    edit->setIncrement(1);
    QSlider* slider = edit->slider();
    const QPoint from(20, slider->height() / 2);
    const QPoint to = from + QPoint(40, 0);
    const auto plainDrag = [&] {
        sendSliderEditMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        sendSliderEditMouse(slider, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton,
                            Qt::NoModifier);
        sendSliderEditMouse(slider, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        return edit->getValue();
    };
    edit->setValue(20);
    const double plain = plainDrag();

    edit->setValue(20);
    sendSliderEditMouse(slider, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    sendSliderEditMouse(slider, QEvent::MouseMove, from + QPoint(50, 0), Qt::NoButton,
                        Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(edit->getValue(), 30.0) << "the scrub ran";
    edit->setValue(20);
    EXPECT_EQ(plainDrag(), plain);
}

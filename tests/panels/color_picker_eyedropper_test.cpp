// The colour picker's eyedropper, driven as a person drives it: the popup's eyedropper button (or
// a panel's standalone start), then presses, keys, wheel turns and hover over our own windows.
#include "panels/color_picker_popup.h"

#include "common/test_support.h"
#include "seams/manual_clock.h"
#include "widgets/color_picker_palette_area.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHoverEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTabletEvent>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <memory>

// Named rather than anonymous: the fixture below holds these types.
namespace eyedropper_tests {

// A plain area of one colour (any alpha: it is painted over nothing).
class DropperPatch : public QWidget
{
public:
    DropperPatch(const QColor& colour, QWidget* parent = nullptr) : QWidget(parent), colour(colour)
    {}
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), colour);
    }
};

// Counts the hover events that reach it.
class DropperHoverProbe : public QWidget
{
public:
    explicit DropperHoverProbe(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_Hover, true);
    }
    int hovers = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove ||
            event->type() == QEvent::HoverLeave)
            ++hovers;
        return QWidget::event(event);
    }
};

// Stands where the palette panel will: one swatch of a known colour.
class DropperSwatchArea : public ColorPickerPaletteArea
{
public:
    DropperSwatchArea()
    {
        setFixedHeight(40);
        swatch = new DropperPatch(QColor(30, 160, 90), this);
        swatch->setGeometry(10, 5, 40, 30);
    }
    DropperPatch* swatch = nullptr;
};

QToolButton* dropperButton(const ColorPickerPopup& popup)
{
    for (QToolButton* button : popup.findChildren<QToolButton*>()) {
        if (button->accessibleName() == QLatin1String("Eyedropper"))
            return button;
    }
    return nullptr;
}

QPoint centreOf(const QWidget* widget)
{
    return widget->rect().center();
}

// A mouse event at a global point, delivered through the application as the platform would
// deliver it to the widget under the pointer.
void sendDropperMouse(QWidget* receiver, QEvent::Type type, const QPoint& global,
                      Qt::MouseButton button)
{
    const QPointF local = receiver->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button),
                      Qt::NoModifier);
    QApplication::sendEvent(receiver, &event);
}

// Our windows: one with an opaque patch, a text field, a slider and a hover probe; the popup
// opens to its right, clear of it.
class EyeDropper : public ::testing::Test
{
public:
    void SetUp() override
    {
        target.setGeometry(20, 20, 320, 220);
        patch = new DropperPatch(kPatchColour, &target);
        patch->setGeometry(0, 0, 100, 100);
        field = new QLineEdit(&target);
        field->setGeometry(110, 10, 150, 24);
        slider = new QSlider(Qt::Horizontal, &target);
        slider->setRange(0, 100);
        slider->setValue(50);
        slider->setGeometry(110, 50, 150, 24);
        probe = new DropperHoverProbe(&target);
        probe->setGeometry(110, 120, 100, 60);
        target.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
        popup.setGradient(GradientData::solid(kShownColour));
    }
    void TearDown() override
    {
        popup.stopEyeDropper(false);
        popup.hide();
    }
    void openPopup()
    {
        popup.openAt(QPoint(380, 20));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
        ASSERT_FALSE(globalRectOf(&popup).intersects(globalRectOf(&target)));
    }
    // The person clicks the popup's eyedropper button.
    void startFromButton()
    {
        QToolButton* button = dropperButton(popup);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, {}, centreOf(button));
        ASSERT_TRUE(popup.isEyeDropperActive());
    }
    static QRect globalRectOf(const QWidget* w)
    {
        return QRect(w->mapToGlobal(QPoint()), w->size());
    }
    QPoint patchCentre() const { return patch->mapToGlobal(centreOf(patch)); }
    QColor shown() const { return popup.fillPaint().gradient.primaryColor(); }

    static inline const QColor kShownColour{10, 20, 30, 200};
    static inline const QColor kPatchColour{200, 60, 30};
    QWidget target;
    DropperPatch* patch = nullptr;
    QLineEdit* field = nullptr;
    QSlider* slider = nullptr;
    DropperHoverProbe* probe = nullptr;
    ColorPickerPopup popup;
};

} // namespace eyedropper_tests

using namespace eyedropper_tests;

TEST_F(EyeDropper, TheButtonStartsItWithACrossCursorAndTheSameStartTwiceIsIgnored)
{
    openPopup();
    QToolButton* button = dropperButton(popup);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Pick a color from this app (viewer or UI)."));
    startFromButton();
    EXPECT_EQ(ColorPickerPopup::activeEyeDropperPopup(), &popup);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TransparentForMouseEvents));

    // A second start (here the standalone one) changes nothing: one stop undoes everything.
    popup.startStandaloneEyeDropper();
    EXPECT_FALSE(popup.isStandaloneEyeDropperActive());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(popup.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(ColorPickerPopup::activeEyeDropperPopup(), nullptr);
    EXPECT_TRUE(popup.isVisible());
}

// How the eyedropper ends, for each way a person can end it, over the opaque patch.
TEST_F(EyeDropper, EachEndingKeepsOrRestoresTheColour)
{
    openPopup();
    const QColor picked(kPatchColour.red(), kPatchColour.green(), kPatchColour.blue(),
                        kShownColour.alpha());
    struct Case
    {
        const char* name;
        std::function<void(EyeDropper&)> act;
        QColor expected;
        int emissions;
    };
    const Case cases[] = {
        {"left press and release",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::LeftButton);
             EXPECT_TRUE(t.popup.isEyeDropperActive()) << "it ends at the release";
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, t.patchCentre(), Qt::LeftButton);
         },
         picked, 1},
        {"Escape before any press", [](EyeDropper& t) { QTest::keyClick(t.field, Qt::Key_Escape); },
         kShownColour, 0},
        {"Escape after a left press",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::LeftButton);
             QTest::keyClick(t.field, Qt::Key_Escape);
         },
         picked, 1},
        {"right press and release",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::RightButton);
             EXPECT_EQ(t.shown(), kShownColour);
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, t.patchCentre(),
                              Qt::RightButton);
         },
         kShownColour, 0},
        {"a middle press goes on, a left press then picks",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::MiddleButton);
             EXPECT_FALSE(t.popup.isEyeDropperAwaitingRelease());
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::LeftButton);
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, t.patchCentre(), Qt::LeftButton);
         },
         picked, 1},
        {"a tablet press without a button counts as left",
         [](EyeDropper& t) {
             const QPointF global(t.patchCentre());
             QTabletEvent press(QEvent::TabletPress, QPointingDevice::primaryPointingDevice(),
                                t.patch->mapFromGlobal(global), global, 0.5, 0, 0, 0, 0, 0,
                                Qt::NoModifier, Qt::NoButton, Qt::NoButton);
             QApplication::sendEvent(t.patch, &press);
             QTabletEvent release(QEvent::TabletRelease, QPointingDevice::primaryPointingDevice(),
                                  t.patch->mapFromGlobal(global), global, 0, 0, 0, 0, 0, 0,
                                  Qt::NoModifier, Qt::NoButton, Qt::NoButton);
             QApplication::sendEvent(t.patch, &release);
         },
         picked, 1},
        {"a left press outside every window picks nothing but ends",
         [](EyeDropper& t) {
             const QPoint nowhere(5, 590);
             ASSERT_EQ(QApplication::widgetAt(nowhere), nullptr);
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, nowhere, Qt::LeftButton);
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, nowhere, Qt::LeftButton);
         },
         kShownColour, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popup.setGradient(GradientData::solid(kShownColour));
        QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
        startFromButton();
        c.act(*this);
        EXPECT_FALSE(popup.isEyeDropperActive());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(shown(), c.expected);
        EXPECT_EQ(primary.count(), c.emissions);
        if (c.emissions > 0) {
            EXPECT_EQ(primary.last().at(0).value<QColor>(), c.expected);
        }
        EXPECT_TRUE(popup.isVisible());
    }
}

TEST_F(EyeDropper, KeysWheelHoverAndShortcutsReachNoWidgetWhileItRuns)
{
    openPopup();
    auto* shortcut = new QAction(&target);
    shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    shortcut->setShortcutContext(Qt::ApplicationShortcut);
    target.addAction(shortcut);
    QSignalSpy triggered(shortcut, &QAction::triggered);
    field->setFocus();

    const auto turnWheel = [this] {
        const QPointF local(centreOf(slider));
        QWheelEvent wheel(local, slider->mapToGlobal(local), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(slider, &wheel);
    };
    const auto hover = [this] {
        QHoverEvent move(QEvent::HoverMove, QPointF(10, 10), probe->mapToGlobal(QPointF(10, 10)),
                         QPointF(5, 5));
        QApplication::sendEvent(probe, &move);
    };
    const auto input = [&] {
        QTest::keyClicks(field, QStringLiteral("ab"));
        QTest::keyClick(field, Qt::Key_K, Qt::ControlModifier);
        turnWheel();
        hover();
    };

    startFromButton();
    input();
    EXPECT_EQ(field->text(), QString());
    EXPECT_EQ(triggered.count(), 0);
    EXPECT_EQ(slider->value(), 50);
    EXPECT_EQ(probe->hovers, 0);
    EXPECT_TRUE(popup.isEyeDropperActive()) << "only Escape ends it from the keyboard";
    EXPECT_EQ(shown(), kShownColour);

    // The same input once it has ended reaches the widgets: the checks above could fail.
    QTest::keyClick(field, Qt::Key_Escape);
    input();
    EXPECT_EQ(field->text(), QStringLiteral("ab"));
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_NE(slider->value(), 50);
    EXPECT_GT(probe->hovers, 0);
}

TEST_F(EyeDropper, ASwatchInsideTheOpenPopupIsPickedFromItsOwnPixels)
{
    auto* area = new DropperSwatchArea;
    popup.setPaletteArea(area);
    openPopup();
    startFromButton();
    const QPoint swatch = area->swatch->mapToGlobal(centreOf(area->swatch));
    sendDropperMouse(area->swatch, QEvent::MouseButtonPress, swatch, Qt::LeftButton);
    sendDropperMouse(area->swatch, QEvent::MouseButtonRelease, swatch, Qt::LeftButton);
    EXPECT_EQ(shown(), QColor(30, 160, 90, kShownColour.alpha()));
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(EyeDropper, AHalfTransparentPixelIsUnpremultipliedThenGivenTheEditedAlpha)
{
    // A window that shows a half-transparent colour over nothing.
    DropperPatch glass(QColor(200, 100, 50, 128));
    glass.setAttribute(Qt::WA_TranslucentBackground, true);
    glass.setGeometry(20, 300, 100, 80);
    glass.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glass));

    popup.setGradient(GradientData::solid(QColor(1, 2, 3, 90)));
    QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
    popup.startStandaloneEyeDropper();
    const QPoint at = glass.mapToGlobal(centreOf(&glass));
    sendDropperMouse(&glass, QEvent::MouseButtonPress, at, Qt::LeftButton);
    sendDropperMouse(&glass, QEvent::MouseButtonRelease, at, Qt::LeftButton);

    ASSERT_EQ(primary.count(), 1);
    const QColor got = primary.last().at(0).value<QColor>();
    // Stored premultiplied as about (100, 50, 25, 128); dividing by 128/255 gives the painted
    // colour back within a rounding step.
    EXPECT_NEAR(got.red(), 200, 1);
    EXPECT_NEAR(got.green(), 100, 1);
    EXPECT_NEAR(got.blue(), 50, 1);
    EXPECT_EQ(got.alpha(), 90);
}

TEST_F(EyeDropper, AStandaloneEyedropperNeverShowsItsPopup)
{
    popup.setGradient(GradientData::solid(QColor(1, 2, 3, 90)));
    ASSERT_FALSE(popup.isVisible());
    struct Case
    {
        const char* name;
        std::function<void(EyeDropper&)> end;
        int emissions;
    };
    const Case cases[] = {
        {"picked",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::LeftButton);
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, t.patchCentre(), Qt::LeftButton);
         },
         1},
        {"cancelled by Escape", [](EyeDropper& t) { QTest::keyClick(t.field, Qt::Key_Escape); }, 0},
        {"cancelled by a right press",
         [](EyeDropper& t) {
             sendDropperMouse(t.patch, QEvent::MouseButtonPress, t.patchCentre(), Qt::RightButton);
             sendDropperMouse(t.patch, QEvent::MouseButtonRelease, t.patchCentre(),
                              Qt::RightButton);
         },
         0},
        {"cancelled by dismiss", [](EyeDropper& t) { t.popup.dismiss(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
        popup.startStandaloneEyeDropper();
        EXPECT_TRUE(popup.isStandaloneEyeDropperActive());
        c.end(*this);
        EXPECT_FALSE(popup.isEyeDropperActive());
        EXPECT_FALSE(popup.isVisible());
        ASSERT_EQ(primary.count(), c.emissions);
        if (c.emissions) {
            EXPECT_EQ(primary.last().at(0).value<QColor>(), QColor(200, 60, 30, 90));
        }
        popup.setGradient(GradientData::solid(QColor(1, 2, 3, 90)));
    }
}

TEST_F(EyeDropper, DismissStopsItFirstAndClosesTheSecondTime)
{
    openPopup();
    startFromButton();
    popup.dismiss();
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(shown(), kShownColour);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    popup.dismiss();
    EXPECT_FALSE(popup.isVisible());

    // After a left press the pick stays.
    openPopup();
    startFromButton();
    sendDropperMouse(patch, QEvent::MouseButtonPress, patchCentre(), Qt::LeftButton);
    popup.dismiss();
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(shown(), QColor(200, 60, 30, kShownColour.alpha()));
}

TEST_F(EyeDropper, APopupClosedMeanwhileComesBackWhereItWas)
{
    openPopup();
    const QPoint where = popup.frameGeometry().topLeft();
    startFromButton();
    popup.hide();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.frameGeometry().topLeft(), where);
}

TEST_F(EyeDropper, PenPressesGoToTheRunningEyedropperOnly)
{
    // Nothing runs: the router keeps the press.
    EXPECT_FALSE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::LeftButton));

    // A left pen press picks and ends at once; a right one restores.
    QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
    popup.startStandaloneEyeDropper();
    EXPECT_TRUE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::LeftButton));
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_EQ(shown(), QColor(200, 60, 30, kShownColour.alpha()));
    EXPECT_EQ(primary.count(), 1);
    popup.setGradient(GradientData::solid(kShownColour));
    popup.startStandaloneEyeDropper();
    EXPECT_TRUE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::RightButton));
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_EQ(shown(), kShownColour);

    // While a mouse press waits for its release, pen presses are taken and change nothing.
    openPopup();
    startFromButton();
    sendDropperMouse(patch, QEvent::MouseButtonPress, patchCentre(), Qt::RightButton);
    EXPECT_TRUE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::LeftButton));
    EXPECT_TRUE(popup.isEyeDropperActive());
    EXPECT_EQ(shown(), kShownColour);
    sendDropperMouse(patch, QEvent::MouseButtonRelease, patchCentre(), Qt::RightButton);
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_EQ(shown(), kShownColour);
}

TEST_F(EyeDropper, ANewerEyedropperTakesThePenAndAnOlderStopLeavesItThere)
{
    ColorPickerPopup other;
    other.setGradient(GradientData::solid(QColor(9, 9, 9)));
    popup.startStandaloneEyeDropper();
    other.startStandaloneEyeDropper();
    EXPECT_EQ(ColorPickerPopup::activeEyeDropperPopup(), &other);
    popup.stopEyeDropper(false);
    EXPECT_EQ(ColorPickerPopup::activeEyeDropperPopup(), &other);
    EXPECT_TRUE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::LeftButton));
    EXPECT_EQ(other.fillPaint().gradient.primaryColor(), QColor(200, 60, 30));
    EXPECT_EQ(shown(), kShownColour);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EyeDropper, APopupDestroyedWhileItRunsLeavesNoCrossCursorAndNoFilter)
{
    auto doomed = std::make_unique<ColorPickerPopup>();
    doomed->startStandaloneEyeDropper();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    doomed.reset();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ColorPickerPopup::activeEyeDropperPopup(), nullptr);
    EXPECT_FALSE(ColorPickerPopup::tryConsumeEyeDropperPress(patchCentre(), Qt::LeftButton));
    QTest::keyClicks(field, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("x"));
}

TEST_F(EyeDropper, CancellingKeepsTheTextureOfATexturedFill)
{
    ColorPickerPopup::UiSections sections;
    sections.allowTexture = true;
    popup.setUiSections(sections);
    FillPaintData textured;
    textured.gradient = GradientData::solid(kShownColour);
    textured.mode = FillPaintSolid;
    textured.texture.index = 3;
    popup.setFillPaint(textured);
    const FillPaintData before = popup.fillPaint();
    ASSERT_EQ(before.texture.index, 3);
    openPopup();
    startFromButton();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(popup.fillPaint().texture, before.texture);
    EXPECT_EQ(popup.fillPaint().gradient, before.gradient);
    EXPECT_EQ(popup.fillPaint().mode, before.mode);
}

// Our windows take the focus when pressed (X11 asks for it before the press is delivered), so the
// popup's deactivation can come after the pick that brought it back.
TEST_F(EyeDropper, TheDeactivationThatAPickBroughtDoesNotCloseThePopup)
{
    const auto deactivatePopup = [this] {
        QApplication::setActiveWindow(&target);
        QEvent event(QEvent::WindowDeactivate);
        QApplication::sendEvent(&popup, &event);
    };
    const auto pickOnPatch = [this] {
        startFromButton();
        sendDropperMouse(patch, QEvent::MouseButtonPress, patchCentre(), Qt::LeftButton);
        sendDropperMouse(patch, QEvent::MouseButtonRelease, patchCentre(), Qt::LeftButton);
        ASSERT_FALSE(popup.isEyeDropperActive());
    };
    openPopup();
    pickOnPatch();
    deactivatePopup();
    EXPECT_TRUE(popup.isVisible());
    // Active again, the popup closes at the next deactivation as before.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&popup, &activate);
    deactivatePopup();
    EXPECT_FALSE(popup.isVisible());

    // Without the focus coming back, only for a moment.
    openPopup();
    pickOnPatch();
    vktest::clock().advance(ColorPickerPopup::kEyeDropperRefocusGraceMs);
    deactivatePopup();
    EXPECT_FALSE(popup.isVisible());
}

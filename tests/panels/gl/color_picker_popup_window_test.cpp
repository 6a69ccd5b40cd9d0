// The colour picker popup as a window on a real X server (Xvfb, no window manager): where it
// opens, moving it by its header, pinning, nested dialogs and the rules that close it. Without a
// window manager activation is not reliable, so deactivation is delivered as the event itself.
#include "panels/color_picker_popup.h"

#include "panels/color_picker_brush_page.h"
#include "widgets/saturation_value_picker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The application's focus moves to another window of ours: the popup gets its deactivation
// through Qt's own path (no window manager here to move the focus for us).
void deactivatePopup(ColorPickerPopup& popup)
{
    static QWidget* elsewhere = nullptr;
    if (!elsewhere) {
        elsewhere = new QWidget;
        elsewhere->setGeometry(0, 0, 50, 50);
    }
    elsewhere->show();
    QApplication::setActiveWindow(&popup);
    QApplication::setActiveWindow(elsewhere);
    QEvent event(QEvent::WindowDeactivate);
    QApplication::sendEvent(&popup, &event);
}

void sendPopupMouse(QWidget* widget, QEvent::Type type, const QPoint& local, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(local), widget->mapToGlobal(QPointF(local)), Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QRect popupScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

// Outside the anonymous namespace: the tests derive from it, and the unity build includes this
// file, where a base of internal linkage draws -Wsubobject-linkage.
class PopupWindow : public ::testing::Test
{
protected:
    void TearDown() override { popup.hide(); }
    void openInMiddle()
    {
        const QRect area = popupScreenArea();
        popup.openAt(area.center() - QPoint(150, 200));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup));
    }
    ColorPickerPopup popup;
};

TEST(PopupPlacement, TheAreaClampsThePointAndTheTopLeftWin)
{
    const QRect screen(0, 0, 1920, 1080);
    struct Case
    {
        QPoint asked;
        QSize size;
        QRect area;
        QPoint placed;
    };
    const Case cases[] = {
        {{1800, 100}, {560, 400}, screen, {1360, 100}},
        {{-40, -5}, {560, 400}, screen, {0, 0}},
        {{10, 500}, {300, 2000}, QRect(0, 24, 1920, 1056), {10, 24}},
        {{3000, 3000}, {2500, 300}, screen, {0, 780}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorPickerPopup::clampTopLeftInArea(c.asked, c.size, c.area), c.placed);
}

TEST_F(PopupWindow, OpenAtNearTheRightEdgeKeepsThePopupOnTheScreen)
{
    const QRect area = popupScreenArea();
    popup.openAt(QPoint(area.right() - 20, area.top() + 30));
    ASSERT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.requestedOpenPosition(), QPoint(area.right() - 20, area.top() + 30));
    EXPECT_EQ(popup.x(), area.right() + 1 - popup.sizeHint().width());
    EXPECT_EQ(popup.y(), area.top() + 30);
    EXPECT_EQ(popup.size(), popup.sizeHint());
}

TEST_F(PopupWindow, TheBrushPageWidensThePopup)
{
    openInMiddle();
    const int narrow = popup.width();
    popup.setUiSections({false, true, false, false, 2});
    EXPECT_GE(popup.width(), narrow + popup.brushPage()->preferredPanelWidth());
}

TEST_F(PopupWindow, DeactivationClosesAnUnpinnedPopupOnly)
{
    openInMiddle();
    popup.setPinButtonVisible(true);
    popup.setPinned(true);
    deactivatePopup(popup);
    EXPECT_TRUE(popup.isVisible()) << "pinned";

    // Hiding the pin unpins, so the next deactivation closes it.
    popup.setPinButtonVisible(false);
    EXPECT_FALSE(popup.isPinned());
    deactivatePopup(popup);
    EXPECT_FALSE(popup.isVisible());
}

// The popup goes away while the saturation square is held, so the square never sees its
// release: the gesture ends with the popup, and what is edited after it opens again is reported
// as a finished change, not as part of a drag.
TEST_F(PopupWindow, ClosingWhileAColourIsHeldEndsTheDrag)
{
    popup.setGradient(GradientData::solid(QColor(255, 0, 0)));
    openInMiddle();
    auto* square = popup.findChild<SaturationValuePicker*>();
    QLineEdit* hex = nullptr;
    for (QLineEdit* edit : popup.findChildren<QLineEdit*>()) {
        if (edit->placeholderText() == QLatin1String("#RRGGBBAA"))
            hex = edit;
    }
    ASSERT_TRUE(square && hex);
    QSignalSpy fill(&popup, &ColorPickerPopup::fillPaintChanged);
    sendPopupMouse(square, QEvent::MouseButtonPress, QPoint(60, 60), Qt::LeftButton);
    ASSERT_EQ(fill.count(), 1);
    EXPECT_TRUE(fill.at(0).at(1).toBool()) << "dragging";
    const QColor held = popup.fillPaint().gradient.primaryColor();

    deactivatePopup(popup);
    ASSERT_FALSE(popup.isVisible());
    ASSERT_EQ(fill.count(), 2) << "the drag's closing change";
    EXPECT_FALSE(fill.at(1).at(1).toBool());
    EXPECT_EQ(fill.at(1).at(0).value<FillPaintData>().gradient.primaryColor(), held);

    fill.clear();
    openInMiddle();
    hex->selectAll();
    QTest::keyClicks(hex, QStringLiteral("00ff00"));
    QTest::keyClick(hex, Qt::Key_Return);
    ASSERT_EQ(fill.count(), 1);
    EXPECT_FALSE(fill.at(0).at(1).toBool());
    EXPECT_EQ(fill.at(0).at(0).value<FillPaintData>().gradient.primaryColor(), QColor(0, 255, 0));
}

TEST_F(PopupWindow, ThePinButtonPinsAndDismissStillCloses)
{
    openInMiddle();
    popup.setPinButtonVisible(true);
    QToolButton* pin = nullptr;
    for (QToolButton* b : popup.findChildren<QToolButton*>())
        if (b->accessibleName() == QLatin1String("Pin color picker open"))
            pin = b;
    ASSERT_NE(pin, nullptr);
    pin->click();
    EXPECT_TRUE(popup.isPinned());
    EXPECT_EQ(pin->toolTip(), QStringLiteral("Unpin"));
    popup.dismiss();
    EXPECT_FALSE(popup.isVisible()) << "the close rule ignores the pin";
}

TEST_F(PopupWindow, ANestedDialogKeepsThePopupOpenAndTheDepthReturnsToZero)
{
    openInMiddle();
    popup.beginNestedDialog();
    {
        QDialog dialog(&popup);
        dialog.show();
        deactivatePopup(popup);
        EXPECT_TRUE(popup.isVisible());
        dialog.reject();
    }
    popup.endNestedDialog();
    EXPECT_EQ(popup.nestedDialogDepth(), 0);
    popup.endNestedDialog();
    EXPECT_EQ(popup.nestedDialogDepth(), 0) << "an unmatched end leaves 0";
    deactivatePopup(popup);
    EXPECT_FALSE(popup.isVisible());
}

TEST(PopupEmbedded, NeverCountsDialogsNorClosesItself)
{
    QWidget host;
    ColorPickerPopup embedded(&host, {false, false, true});
    host.show();
    ASSERT_TRUE(embedded.isVisible());
    embedded.beginNestedDialog();
    EXPECT_EQ(embedded.nestedDialogDepth(), 0);
    deactivatePopup(embedded);
    EXPECT_TRUE(embedded.isVisible());
    embedded.setPinButtonVisible(true);
    EXPECT_FALSE(embedded.pinButtonVisible());
}

TEST_F(PopupWindow, APressOutsideClosesItButNotOneOnItsOwnMenuNorInside)
{
    openInMiddle();
    const QRect frame = popup.frameGeometry();
    ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(frame.center());
    EXPECT_TRUE(popup.isVisible()) << "inside";

    QMenu menu(&popup);
    menu.addAction(QStringLiteral("Rename"));
    menu.addAction(QStringLiteral("Delete"));
    const QPoint menuAt(frame.right() + 40, frame.top() + 10);
    menu.popup(menuAt);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QPoint onMenu = menu.geometry().center();
    ASSERT_FALSE(frame.contains(onMenu));
    ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(onMenu);
    EXPECT_TRUE(popup.isVisible()) << "a press on the popup's own menu";
    menu.hide();

    popup.beginNestedDialog();
    ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(QPoint(frame.right() + 300, 5));
    EXPECT_TRUE(popup.isVisible()) << "a dialog is open on its behalf";
    popup.endNestedDialog();

    ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(QPoint(frame.right() + 300, 5));
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(PopupWindow, TheHeaderDragsThePopupAndOnlyTheHeader)
{
    openInMiddle();
    const QPoint start = popup.pos();
    const QPoint onHeader(60, 12 + 14);
    sendPopupMouse(&popup, QEvent::MouseButtonPress, onHeader, Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseMove, onHeader + QPoint(25, 15), Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseButtonRelease, onHeader + QPoint(25, 15), Qt::NoButton);
    EXPECT_EQ(popup.pos(), start + QPoint(25, 15));

    const QPoint below(60, popup.height() - 20);
    const QPoint moved = popup.pos();
    sendPopupMouse(&popup, QEvent::MouseButtonPress, below, Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseMove, below + QPoint(40, 40), Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseButtonRelease, below + QPoint(40, 40), Qt::NoButton);
    EXPECT_EQ(popup.pos(), moved);
}

// Closed while its header is held, the popup drags again only from its header when reopened.
TEST_F(PopupWindow, ClosingWhileTheHeaderIsHeldEndsTheWindowDrag)
{
    openInMiddle();
    const QPoint onHeader(60, 12 + 14);
    sendPopupMouse(&popup, QEvent::MouseButtonPress, onHeader, Qt::LeftButton);
    deactivatePopup(popup);
    ASSERT_FALSE(popup.isVisible());

    openInMiddle();
    const QPoint placed = popup.pos();
    const QPoint below(60, popup.height() - 20);
    sendPopupMouse(&popup, QEvent::MouseButtonPress, below, Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseMove, below + QPoint(40, 40), Qt::LeftButton);
    sendPopupMouse(&popup, QEvent::MouseButtonRelease, below + QPoint(40, 40), Qt::NoButton);
    EXPECT_EQ(popup.pos(), placed);
}

TEST_F(PopupWindow, TheRoundedPanelLeavesItsCornersOutOfTheWindow)
{
    openInMiddle();
    const QRegion mask = popup.mask();
    ASSERT_FALSE(mask.isEmpty());
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(popup.width() / 2, popup.height() / 2)));
    const QImage image = popup.grab().toImage();
    EXPECT_EQ(image.pixelColor(popup.width() / 2, popup.height() - 4), QColor(0x30, 0x30, 0x30));
}

/*
 * Drives the effect picker with real widgets and mouse events: a click on the button opens a popup
 * with a row per effect, and a click on a row emits effectChosen and removes the popup. The
 * popup's height follows its rows and headers up to a share of the screen, its width follows the
 * button, and its place depends on the room below and above. The expected positions assume an
 * available screen area of 800 x 600 starting at (0, 0). PickerHost provides the window, and the
 * popup is found among its children.
 */
#include "fx/fx_panel_picker.h"

#include "fx/fx_type_registry.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <set>

namespace {

// A top-level window at a global position holding one picker button at a local position.
struct PickerHost
{
    QWidget window;
    FxPickerButton* button = nullptr;

    PickerHost(FxPickerButton::Catalog catalog, QPoint windowPos, QPoint buttonPos, int width)
    {
        window.setGeometry(QRect(windowPos, QSize(400, 600)));
        // The window is the parent and owns the button, so the pointer is valid only as long as
        // the host.
        button = new FxPickerButton(catalog, &window);
        button->setGeometry(QRect(buttonPos, QSize(width, 30)));
        window.show();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Gives null unless exactly one popup exists below the window, so a second one left over from
    // an earlier click fails the caller's check as well.
    FxPickerPopup* openPopup()
    {
        QTest::mouseClick(button, Qt::LeftButton);
        const auto popups = window.findChildren<FxPickerPopup*>();
        return popups.size() == 1 ? popups.front() : nullptr;
    }
};

int availableScreenHeight()
{
    return QGuiApplication::primaryScreen()->availableGeometry().height();
}

TEST(FxPickerButton, ShowsItsCaption)
{
    FxPickerButton button(FxPickerButton::SceneCatalog);
    EXPECT_EQ(button.text(), QStringLiteral("Choose Effect  ") + QChar(0x25BE));
    EXPECT_EQ(button.catalog, FxPickerButton::SceneCatalog);
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

TEST(FxPickerPopup, PreferredHeightsFollowRowsAndHeaders)
{
    // 14 + 36 per row, plus 22 per group header for the figure lists.
    EXPECT_EQ(FxPickerPopup(FxPickerButton::SceneCatalog, nullptr).preferredHeight, 374);
    // 13 rows and 4 headers: 14 + 13 * 36 + 4 * 22 = 570. The layer list has two rows fewer and
    // the same headers, so 72 less.
    EXPECT_EQ(FxPickerPopup(FxPickerButton::FigureCatalog, nullptr).preferredHeight, 570);
    EXPECT_EQ(FxPickerPopup(FxPickerButton::LayerCatalog, nullptr).preferredHeight, 498);
}

TEST(FxPickerPopup, TheLayerListDropsEnergyAndWaveButKeepsEveryHeader)
{
    FxPickerPopup popup(FxPickerButton::LayerCatalog, nullptr);
    std::set<int> types;
    for (FxPickerRow* row : popup.findChildren<FxPickerRow*>())
        types.insert(row->typeId);
    EXPECT_EQ(types.count(FigureFxEnergy), 0u);
    EXPECT_EQ(types.count(FigureFxWave), 0u);
    EXPECT_EQ(types.size(), 11u);

    QStringList headers;
    for (QLabel* label : popup.findChildren<QLabel*>()) {
        // Rows contain labels of their own; only labels outside a row are headers.
        if (!qobject_cast<FxPickerRow*>(label->parentWidget()))
            headers << label->text();
    }
    QStringList expected;
    for (const FxPickerGroup& group : FxTypeRegistry::figureFxPickerGroups())
        expected << group.label;
    EXPECT_EQ(headers, expected);
    // The groups that hold Energy and Wave are among them.
    for (const FxPickerGroup& group : FxTypeRegistry::figureFxPickerGroups()) {
        for (FigureFxType type : group.types) {
            if (type == FigureFxEnergy || type == FigureFxWave)
                EXPECT_TRUE(headers.contains(group.label));
        }
    }
}

TEST(FxPickerPopup, SceneRowsFollowThePickerOrder)
{
    FxPickerPopup popup(FxPickerButton::SceneCatalog, nullptr);
    // A vector, not a set, because the order counts: findChildren returns siblings in the order
    // they were added.
    std::vector<int> shown;
    for (FxPickerRow* row : popup.findChildren<FxPickerRow*>())
        shown.push_back(row->typeId);
    std::vector<int> expected;
    for (SceneFxType type : FxTypeRegistry::sceneFxPickerTypes())
        expected.push_back(type);
    EXPECT_EQ(shown, expected);
}

TEST(FxPickerButton, ThePopupIsAtLeast220WideOrAsWideAsTheButton)
{
    // A button of 180 is below the minimum and gets 220; one of 300 sets the width itself.
    for (const auto& [buttonWidth, popupWidth] : {std::pair{180, 220}, std::pair{300, 300}}) {
        PickerHost host(FxPickerButton::SceneCatalog, QPoint(0, 0), QPoint(10, 10), buttonWidth);
        FxPickerPopup* popup = host.openPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->width(), popupWidth);
        popup->close();
    }
}

TEST(FxPickerButton, ATallListIsCappedAtSevenTenthsOfTheScreenAndScrolls)
{
    ASSERT_EQ(availableScreenHeight(), 600); // the offscreen screen
    PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(10, 10), 200);
    FxPickerPopup* figure = host.openPopup();
    ASSERT_NE(figure, nullptr);
    // Seven tenths of 600 is 420, less than the 570 the figure list would like, so it has to
    // scroll.
    EXPECT_EQ(figure->height(), 420);
    EXPECT_EQ(figure->y(), 10 + 30 + 2);
    // Lets the pending layout run; the scroll bar has its range only after that.
    QApplication::processEvents();
    auto* scroll = figure->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    figure->close();

    // Declared after host and so destroyed before it, which takes the button out of the window's
    // children before the window deletes those.
    FxPickerButton sceneButton(FxPickerButton::SceneCatalog, &host.window);
    sceneButton.setGeometry(10, 10, 200, 30);
    sceneButton.show();
    // Carries out the deletion of the closed popup, which would otherwise be found next to the new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(&sceneButton, Qt::LeftButton);
    const auto popups = host.window.findChildren<FxPickerPopup*>();
    ASSERT_EQ(popups.size(), 1);
    // 374 is under the cap of 420, so the scene list keeps its full height.
    EXPECT_EQ(popups.front()->height(), 374);
}

TEST(FxPickerButton, NearTheBottomThePopupOpensAboveTheButton)
{
    // Button at global y 500: 374 below would pass the bottom (599).
    PickerHost host(FxPickerButton::SceneCatalog, QPoint(0, 0), QPoint(20, 500), 200);
    FxPickerPopup* popup = host.openPopup();
    ASSERT_NE(popup, nullptr);
    // Below it would start at 500 + 30 + 2 = 532 and end past the screen; above, it starts at 124.
    // The button is 200 wide, so the minimum of 220 applies.
    EXPECT_EQ(popup->geometry(), QRect(20, 500 - 374 - 2, 220, 374));
}

TEST(FxPickerButton, APopupThatFitsNeitherWayIsPushedIntoTheScreen)
{
    // 420 high under a button at 250: neither below (282 + 420) nor above (250 - 422) fits, so
    // it is pushed down to the top edge.
    PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(20, 250), 200);
    FxPickerPopup* popup = host.openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry(), QRect(20, 0, 220, 420));
}

TEST(ClampPopupTopLeft, KeepsThePopupOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 800, 600));
    struct Case
    {
        QPoint corner;
        QSize size;
        QPoint expected;
    };
    // For the popup larger than the screen, the right edge would ask for x = 800 - 900 = -100, so
    // the left and top limits must have the last word.
    const Case cases[] = {
        {{10, 20}, {220, 300}, {10, 20}},   // fits
        {{0, 500}, {220, 200}, {0, 400}},   // pushed up to the bottom edge
        {{700, 10}, {220, 100}, {580, 10}}, // pushed left to the right edge
        {{10, 10}, {900, 700}, {0, 0}},     // too big: sticks to the left and top edges
        {{-30, -40}, {100, 100}, {0, 0}},   // pulled in from the top left
    };
    for (const Case& c : cases) {
        // Packs the corner into one number for the failure message: (700, 10) becomes 700010.
        SCOPED_TRACE(c.corner.x() * 1000 + c.corner.y());
        EXPECT_EQ(clampPopupTopLeft(c.corner, c.size), c.expected);
    }
}

TEST(FxPickerButton, AChoiceEmitsOnceAndLeavesNoPopup)
{
    PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(10, 10), 200);
    QSignalSpy chosen(host.button, &FxPickerButton::effectChosen);
    FxPickerPopup* popup = host.openPopup();
    ASSERT_NE(popup, nullptr);
    FxPickerRow* glowRow = nullptr;
    for (FxPickerRow* row : popup->findChildren<FxPickerRow*>()) {
        if (row->typeId == FigureFxGlow)
            glowRow = row;
    }
    ASSERT_NE(glowRow, nullptr);
    // Turns null when the popup is destroyed, so it can be checked afterwards without touching a
    // dead object.
    QPointer<FxPickerPopup> watch(popup);

    // Other buttons, and a release outside the row, choose nothing.
    QTest::mouseClick(glowRow, Qt::RightButton);
    QTest::mousePress(glowRow, Qt::LeftButton, {}, QPoint(5, 5));
    // Sent directly to the row, since the point at y = 40 lies below its height of 36.
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(5, 40),
                        glowRow->mapToGlobal(QPointF(5, 40)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(glowRow, &outside);
    EXPECT_EQ(chosen.count(), 0);

    // No new press comes before it: a left release inside the row is what makes the choice.
    QMouseEvent inside(QEvent::MouseButtonRelease, QPointF(5, 5),
                       glowRow->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(glowRow, &inside);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), int(FigureFxGlow));
    // The popup is deleted through the event loop, so the deletion has to be run before the
    // checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(host.window.findChildren<FxPickerPopup*>().isEmpty());
}

TEST(PlaceFxPickerPopup, WithoutAnAnchorThePopupStaysHidden)
{
    FxPickerPopup popup(FxPickerButton::SceneCatalog, nullptr);
    // With no button to measure from there is no position, so the call must return without showing
    // the popup.
    placeFxPickerPopup(&popup, nullptr);
    EXPECT_FALSE(popup.isVisible());
}

} // namespace

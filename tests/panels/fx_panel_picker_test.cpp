#include "panels/fx_panel_picker.h"

#include "app/startup.h"
#include "fx/fx_type_registry.h"

#include <QApplication>
#include <QFontInfo>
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
        button = new FxPickerButton(catalog, &window);
        button->setGeometry(QRect(buttonPos, QSize(width, 30)));
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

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
            if (type == FigureFxEnergy || type == FigureFxWave) {
                EXPECT_TRUE(headers.contains(group.label));
            }
        }
    }
}

TEST(FxPickerPopup, SceneRowsFollowThePickerOrder)
{
    FxPickerPopup popup(FxPickerButton::SceneCatalog, nullptr);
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
    // The offscreen screen is 800 high: the limit is 560.
    ASSERT_EQ(availableScreenHeight(), 800);
    PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(10, 10), 200);
    FxPickerPopup* figure = host.openPopup();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->height(), 560);
    EXPECT_EQ(figure->pos(), host.button->mapToGlobal(QPoint(0, 30 + 2)));
    QApplication::processEvents();
    auto* scroll = figure->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    figure->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const auto& [catalog, height] : {std::pair{FxPickerButton::SceneCatalog, 374},
                                          std::pair{FxPickerButton::LayerCatalog, 498}}) {
        FxPickerButton other(catalog, &host.window);
        other.setGeometry(10, 10, 200, 30);
        other.show();
        QTest::mouseClick(&other, Qt::LeftButton);
        const auto popups = host.window.findChildren<FxPickerPopup*>();
        ASSERT_EQ(popups.size(), 1);
        EXPECT_EQ(popups.front()->height(), height);
        delete popups.front();
    }
}

TEST(FxPickerPopupRect, OnA600PixelScreenTheFigureListIs420High)
{
    const QRect screen(0, 0, 1024, 600);
    const QRect anchor(100, 40, 200, 30);
    EXPECT_EQ(fxPickerPopupRect(anchor, 570, &screen), QRect(100, 72, 220, 420));
    EXPECT_EQ(fxPickerPopupRect(anchor, 374, &screen), QRect(100, 72, 220, 374));
    EXPECT_EQ(fxPickerPopupRect(anchor, 20, &screen).height(), 80);
    // Without a screen: a limit of 420 and no clamping.
    EXPECT_EQ(fxPickerPopupRect(QRect(-50, 900, 300, 30), 570, nullptr), QRect(-50, 932, 300, 420));
    // Near the bottom it opens above; fitting neither way it is pushed into the screen.
    EXPECT_EQ(fxPickerPopupRect(QRect(100, 500, 200, 30), 374, &screen), QRect(100, 124, 220, 374));
    EXPECT_EQ(fxPickerPopupRect(QRect(100, 250, 200, 30), 570, &screen), QRect(100, 0, 220, 420));
    EXPECT_EQ(fxPickerPopupRect(QRect(900, 40, 200, 30), 374, &screen), QRect(804, 72, 220, 374));
}

// With a second screen stacked above the main one, a button near the top of the main screen whose
// popup does not fit below it opens the popup above itself, on the upper screen, kept inside
// that screen: not pushed back down over the button.
TEST(FxPickerPopupRect, AbovePlacementOntoAnUpperScreenIsKeptInsideThatScreen)
{
    const FxPickerScreen main{QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600)};
    const FxPickerScreen upper{QRect(0, -600, 1024, 600), QRect(0, -600, 1024, 600)};
    const QRect anchor(100, 300, 200, 30);
    // 420 high (0.7 x 600): 332 + 420 passes row 599, so above: y = 300 - 420 - 2 = -122,
    // on the upper screen, whose last row is -1: pushed up to y = -1 - 420 + 1 = -420.
    EXPECT_EQ(fxPickerPopupRect(anchor, 570, std::vector<FxPickerScreen>{main, upper}),
              QRect(100, -420, 220, 420));
    // The upper screen given first changes nothing: the anchor's screen is the one it lies on.
    EXPECT_EQ(fxPickerPopupRect(anchor, 570, std::vector<FxPickerScreen>{upper, main}),
              QRect(100, -420, 220, 420));
    // With the main screen alone the corner falls back onto it and is pushed down to its top.
    EXPECT_EQ(fxPickerPopupRect(anchor, 570, std::vector<FxPickerScreen>{main}),
              QRect(100, 0, 220, 420));
    // No screen: a limit of 420 and no clamping.
    EXPECT_EQ(fxPickerPopupRect(QRect(-50, 900, 300, 30), 570, std::vector<FxPickerScreen>{}),
              QRect(-50, 932, 300, 420));
}

TEST(FxPickerButton, NearTheBottomThePopupOpensAboveTheButton)
{
    // 374 below a button at window y 700 would pass the screen's last row (799).
    PickerHost host(FxPickerButton::SceneCatalog, QPoint(0, 0), QPoint(20, 400), 200);
    host.window.resize(400, 760);
    host.button->move(20, 700);
    FxPickerPopup* popup = host.openPopup();
    ASSERT_NE(popup, nullptr);
    const QPoint buttonTop = host.button->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(popup->geometry(), QRect(buttonTop.x(), buttonTop.y() - 374 - 2, 220, 374));
}

TEST(FxPickerButton, APopupThatFitsNeitherWayIsPushedIntoTheScreen)
{
    // 560 high around a button at 300: neither below nor above fits, so it is pushed down to
    // the top edge.
    PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(20, 300), 200);
    FxPickerPopup* popup = host.openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->geometry(), QRect(host.button->mapToGlobal(QPoint(0, 0)).x(), 0, 220, 560));
}

TEST(ClampPopupTopLeft, KeepsThePopupOnTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(area, QRect(0, 0, 800, 800));
    struct Case
    {
        QPoint corner;
        QSize size;
        QPoint expected;
    };
    const Case cases[] = {
        {{10, 20}, {220, 300}, {10, 20}},   // fits
        {{0, 700}, {220, 200}, {0, 600}},   // pushed up to the bottom edge
        {{700, 10}, {220, 100}, {580, 10}}, // pushed left to the right edge
        {{10, 10}, {900, 900}, {0, 0}},     // too big: sticks to the left and top edges
        {{-30, -40}, {100, 100}, {0, 0}},   // pulled in from the top left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner.x() * 1000 + c.corner.y());
        EXPECT_EQ(clampPopupTopLeft(c.corner, c.size), c.expected);
    }
    const QPoint outside(-30, -40);
    EXPECT_EQ(clampPopupTopLeft(outside, QSize(10, 10), nullptr), outside);
}

// Under the program's font, which is sized in pixels, the group headers are bold and one point
// smaller than the rows' text (at least 8 points).
TEST(FxPickerPopup, GroupHeadersAreOnePointSmallerUnderThePixelSizedProgramFont)
{
    registerInterFonts();
    const QFont saved = QApplication::font();
    QApplication::setFont(programFont());
    {
        PickerHost host(FxPickerButton::FigureCatalog, QPoint(0, 0), QPoint(10, 10), 200);
        FxPickerPopup* popup = host.openPopup();
        ASSERT_NE(popup, nullptr);
        QLabel plain;
        const QFontInfo text(plain.font());
        const int expected = std::max(8, qRound(text.pointSizeF()) - 1);
        int headers = 0;
        for (QLabel* label : popup->findChildren<QLabel*>()) {
            if (!label->font().bold() || label->parent() == nullptr ||
                qobject_cast<FxPickerRow*>(label->parentWidget()))
                continue;
            SCOPED_TRACE(label->text().toStdString());
            ++headers;
            const QFontInfo shown(label->font());
            EXPECT_EQ(shown.pointSize(), expected);
            EXPECT_LT(shown.pixelSize(), text.pixelSize());
        }
        EXPECT_EQ(headers, 4);
    }
    QApplication::setFont(saved);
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
    QPointer<FxPickerPopup> watch(popup);

    // Other buttons, and a release outside the row, choose nothing.
    QTest::mouseClick(glowRow, Qt::RightButton);
    QTest::mousePress(glowRow, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(5, 40),
                        glowRow->mapToGlobal(QPointF(5, 40)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(glowRow, &outside);
    EXPECT_EQ(chosen.count(), 0);

    QMouseEvent inside(QEvent::MouseButtonRelease, QPointF(5, 5),
                       glowRow->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QApplication::sendEvent(glowRow, &inside);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.front().front().toInt(), int(FigureFxGlow));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(host.window.findChildren<FxPickerPopup*>().isEmpty());
}

TEST(PlaceFxPickerPopup, WithoutAnAnchorThePopupStaysHidden)
{
    FxPickerPopup popup(FxPickerButton::SceneCatalog, nullptr);
    placeFxPickerPopup(&popup, nullptr);
    EXPECT_FALSE(popup.isVisible());
}

} // namespace

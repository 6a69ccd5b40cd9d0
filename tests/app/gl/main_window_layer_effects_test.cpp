// Layer effects added on the effects tab in the shown window: the cards stay listed when the tab
// is left and opened again, a second effect joins the first instead of replacing it, and the
// canvas draws every listed effect. The canvas grabs are kept as test artefacts.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/fx_types.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/fx_panel_base.h"
#include "panels/fx_panel_picker.h"
#include "panels/properties.h"
#include "viewer/viewer.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QImage>
#include <QLayout>
#include <QTest>

#include <cstdlib>
#include <vector>

namespace {

// A thick blue bar across the middle of the scene, not selected.
void putBar(Director& d)
{
    Figure figure;
    figure.setLocation(QPointF(-120.0, 0.0));
    figure.setColor(QColor(30, 60, 220));
    figure.thickness = 24.0;
    Segment bar;
    bar.id = 1;
    bar.location = QPointF(240.0, 0.0);
    bar.setLengthAndAngle();
    figure.addSegment(bar);
    d.addFigure(figure, false, -1, false, false, false, false, -1);
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    d.invalidateFinalFrameCache();
    d.updateProperties();
}

QImage layerEffectsCanvas(Viewer& viewer, const QString& name)
{
    viewer.update();
    QTest::qWait(300);
    return vktest::screenGrab(viewer, name);
}

// How many pixels of two grabs of one size differ clearly in some channel.
int pixelsDiffering(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height() && y < b.height(); ++y)
        for (int x = 0; x < a.width() && x < b.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > 24 || std::abs(p.green() - q.green()) > 24 ||
                std::abs(p.blue() - q.blue()) > 24)
                ++count;
        }
    return count;
}

class LayerEffectsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(vktest::showActiveWindow(window));
        viewer = window.viewerWidget();
        panel = window.propertiesPanel();
        ASSERT_NE(viewer, nullptr);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->scaleKnown; }));
        putBar(d);
    }

    const Properties::TabControls& t() const { return panel->tabControls(); }
    void clickTab(int page)
    {
        IconicTabBar* bar = panel->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
        QCoreApplication::processEvents();
    }
    // The middle one of the three equal segments: "Layer".
    void clickLayerScope()
    {
        SegmentedToggle* scope = t().scopeSwitch;
        QTest::mouseClick(scope, Qt::LeftButton, Qt::NoModifier,
                          QPoint(scope->width() / 2, scope->height() / 2));
        QCoreApplication::processEvents();
    }
    // Opens the layer page's effect picker and clicks the row of a type.
    void chooseLayerEffect(int type)
    {
        QTest::mouseClick(t().layerFxPicker, Qt::LeftButton);
        QCoreApplication::processEvents();
        FxPickerRow* row = nullptr;
        for (FxPickerPopup* popup : window.findChildren<FxPickerPopup*>())
            if (popup->isVisible())
                for (FxPickerRow* candidate : popup->findChildren<FxPickerRow*>())
                    if (candidate->typeId == type)
                        row = candidate;
        ASSERT_NE(row, nullptr) << "no picker row for type " << type;
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<FxWidget*> layerCards() const
    {
        std::vector<FxWidget*> cards;
        QLayout* layout = t().layerFxList->layout();
        for (int i = 0; i < layout->count(); ++i)
            if (auto* card = qobject_cast<FxWidget*>(layout->itemAt(i)->widget()))
                cards.push_back(card);
        return cards;
    }
    std::vector<int> listedTypes() const
    {
        std::vector<int> types;
        for (FxWidget* card : layerCards())
            types.push_back(card->getFx().type);
        return types;
    }
    std::vector<int> drawnTypes() const
    {
        std::vector<int> types;
        for (const FigureFx& fx : d.getResolvedLayerFxState(d.playhead, d.activeLayer).stack)
            if (fx.enabled)
                types.push_back(fx.type);
        return types;
    }
    void leaveAndReopenTheTab()
    {
        clickTab(Properties::SelectionPage);
        ASSERT_EQ(panel->currentPage(), Properties::SelectionPage);
        clickTab(Properties::FxPage);
        ASSERT_EQ(panel->currentPage(), Properties::FxPage);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
    Properties* panel = nullptr;
};

TEST_F(LayerEffectsWindow, AddedEffectsStayListedJoinEachOtherAndAreDrawn)
{
    const QImage plain = layerEffectsCanvas(*viewer, QStringLiteral("layer-effects-plain.png"));
    clickTab(Properties::FxPage);
    ASSERT_TRUE(t().scopeArea->isVisible()) << "no scope area with nothing selected";
    clickLayerScope();
    ASSERT_TRUE(t().layerFxPage->isVisible());

    chooseLayerEffect(FigureFxBlur);
    EXPECT_EQ(listedTypes(), std::vector<int>{FigureFxBlur});
    ASSERT_EQ(drawnTypes(), std::vector<int>{FigureFxBlur});
    const QImage blurred = layerEffectsCanvas(*viewer, QStringLiteral("layer-effects-blur.png"));
    EXPECT_GT(pixelsDiffering(plain, blurred), 50) << "the blur does not show";

    leaveAndReopenTheTab();
    EXPECT_EQ(listedTypes(), std::vector<int>{FigureFxBlur}) << "the Blur card is gone";

    chooseLayerEffect(FigureFxGlow);
    EXPECT_EQ(listedTypes(), (std::vector<int>{FigureFxBlur, FigureFxGlow}));
    EXPECT_EQ(drawnTypes(), (std::vector<int>{FigureFxBlur, FigureFxGlow}))
        << "the second effect replaced the first";
    leaveAndReopenTheTab();
    EXPECT_EQ(listedTypes(), (std::vector<int>{FigureFxBlur, FigureFxGlow}));
    const QImage both = layerEffectsCanvas(*viewer, QStringLiteral("layer-effects-blur-glow.png"));

    // Removing the Blur card leaves the Glow alone, listed and drawn: the canvas changes, so the
    // blur was drawn with the glow.
    std::vector<FxWidget*> cards = layerCards();
    ASSERT_EQ(cards.size(), 2u);
    QAbstractButton* remove = nullptr;
    for (QAbstractButton* button : cards.front()->findChildren<QAbstractButton*>())
        if (button->toolTip() == QStringLiteral("Remove effect"))
            remove = button;
    ASSERT_NE(remove, nullptr);
    QTest::mouseClick(remove, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(drawnTypes(), std::vector<int>{FigureFxGlow});
    leaveAndReopenTheTab();
    EXPECT_EQ(listedTypes(), std::vector<int>{FigureFxGlow});
    const QImage glowing = layerEffectsCanvas(*viewer, QStringLiteral("layer-effects-glow.png"));
    EXPECT_GT(pixelsDiffering(both, glowing), 50) << "the blur did not show with the glow";
    EXPECT_GT(pixelsDiffering(plain, glowing), 50) << "the glow does not show";
}

// The Glow effects each figure of a layer's key at frame 0 is drawn with: its id with the
// strength of each.
std::vector<std::pair<int, double>> glowsOnLayer(const Director& d, int layer)
{
    std::vector<std::pair<int, double>> glows;
    for (const Figure& figure : d.getFiguresAtFinalFrame(0, layer))
        for (const FigureFx& fx : figure.fxStack)
            if (fx.type == FigureFxGlow && fx.enabled)
                glows.emplace_back(figure.id, fx.glowStrength);
    return glows;
}

// A figure's effects live with its layer: moved by "Move Selection to Layer 2", or copied and
// pasted on the second layer, the figure arrives with the Glow it was given on the first, and
// Undo takes the move back with its effect in one step.
TEST_F(LayerEffectsWindow, AFiguresEffectsGoWithItToAnotherLayer)
{
    auto run = [](const char* id) {
        QAction* action = command(id);
        ASSERT_NE(action, nullptr) << id;
        ASSERT_TRUE(action->isEnabled()) << id;
        action->trigger();
        QCoreApplication::processEvents();
    };
    d.addContentLayer();
    ASSERT_EQ(d.layers.size(), 2u);
    run("layer0");
    ASSERT_EQ(d.activeLayer, 0);
    run("select_all");
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();
    d.updateProperties();

    // Glow chosen in the figure page's picker, its strength typed in on the card.
    clickTab(Properties::FxPage);
    QTest::mouseClick(t().figureFxPicker, Qt::LeftButton);
    QCoreApplication::processEvents();
    FxPickerRow* glowRow = nullptr;
    for (FxPickerPopup* popup : window.findChildren<FxPickerPopup*>())
        if (popup->isVisible())
            for (FxPickerRow* row : popup->findChildren<FxPickerRow*>())
                if (row->typeId == FigureFxGlow)
                    glowRow = row;
    ASSERT_NE(glowRow, nullptr) << "the figure page's picker did not open";
    QTest::mouseClick(glowRow, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    GlowFxWidget* card = t().figureFxList->findChild<GlowFxWidget*>();
    ASSERT_NE(card, nullptr);
    card->strengthSlider->setValueAndNotify(2.5);
    const std::vector<std::pair<int, double>> given{{figureId, 2.5}};
    ASSERT_EQ(glowsOnLayer(d, 0), given);

    d.selectedFigures = {figureId};
    d.selectedFrames = {0};
    run("move_to_layer2");
    ASSERT_TRUE(glowsOnLayer(d, 0).empty());
    ASSERT_EQ(d.getFiguresAtFinalFrame(0, 1).size(), 1u);
    const int movedId = d.getFiguresAtFinalFrame(0, 1).front().id;
    EXPECT_EQ(glowsOnLayer(d, 1), (std::vector<std::pair<int, double>>{{movedId, 2.5}}));

    run("undo");
    EXPECT_EQ(glowsOnLayer(d, 0), given);
    EXPECT_TRUE(d.getFiguresAtFinalFrame(0, 1).empty());
    run("redo");
    EXPECT_EQ(glowsOnLayer(d, 1), (std::vector<std::pair<int, double>>{{movedId, 2.5}}));
    run("undo");
    ASSERT_EQ(glowsOnLayer(d, 0), given);

    // Copied on the first layer, pasted on the second.
    run("layer0");
    run("select_all");
    ASSERT_EQ(d.selectedFigures, std::vector<int>{figureId});
    run("copy");
    run("layer1");
    ASSERT_EQ(d.activeLayer, 1);
    run("paste");
    const std::vector<Figure> pasted = d.getFiguresAtFinalFrame(0, 1);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(glowsOnLayer(d, 1), (std::vector<std::pair<int, double>>{{pasted.front().id, 2.5}}));
    EXPECT_EQ(glowsOnLayer(d, 0), given) << "the original keeps its own";
}

} // namespace

// Building the effect cards of a 12-entry stack, as the properties panel's effects tab does on
// every change of the selection (target under 30 ms): each card is made by the factory, loaded
// with its entry, put into the stack's layout and laid out. Removing the old cards is not timed.
#include <benchmark/benchmark.h>

#include "fx/fx_card_factory.h"
#include "fx/fx_panel_base.h"
#include "fx/scene_fx.h"
#include "model/figure_fx.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

// Every figure effect type with a card of its own (all but Energy), one entry each.
std::vector<FigureFx> benchFigureStack()
{
    std::vector<FigureFx> stack;
    for (int type = 0; type <= 12; ++type) {
        if (type == FigureFxEnergy)
            continue;
        FigureFx fx;
        fx.type = type;
        fx.glowStrength = 1.25;
        fx.blurSpin = true;
        stack.push_back(fx);
    }
    return stack;
}

// The eight scene filters, then the first four again.
std::vector<SceneFx> benchSceneStack()
{
    const int types[] = {SceneFxInvert,   SceneFxGrain,      SceneFxNoise,
                         SceneFxPixelate, SceneFxOldTv,      SceneFxChromaticAberration,
                         SceneFxVhs,      SceneFxColorAdjust};
    std::vector<SceneFx> stack;
    for (int i = 0; i < 12; ++i) {
        SceneFx fx;
        fx.type = types[i % 8];
        fx.tweenType = 1;
        stack.push_back(fx);
    }
    return stack;
}

template <typename Entry, typename Make>
void benchBuildCards(benchmark::State& state, const std::vector<Entry>& entries, Make make)
{
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    layout->addStretch();
    container.resize(280, 900);
    container.show();
    QApplication::processEvents();
    std::vector<QWidget*> cards;
    for (auto _ : state) {
        for (const Entry& entry : entries) {
            QWidget* card = make(entry, &container);
            layout->insertWidget(layout->count() - 1, card);
            cards.push_back(card);
        }
        layout->activate();
        state.PauseTiming();
        for (QWidget* card : cards)
            delete card;
        cards.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(entries.size()));
}

} // namespace

static void BM_BuildFigureFxCardStack(benchmark::State& state)
{
    benchBuildCards(state, benchFigureStack(), [](const FigureFx& fx, QWidget* parent) {
        FxWidget* card = makeFxWidget(fx, parent);
        card->setPropertyKeysEnabled(true);
        return static_cast<QWidget*>(card);
    });
}
BENCHMARK(BM_BuildFigureFxCardStack)->Unit(benchmark::kMillisecond);

static void BM_BuildSceneFxCardStack(benchmark::State& state)
{
    benchBuildCards(state, benchSceneStack(), [](const SceneFx& fx, QWidget* parent) {
        return static_cast<QWidget*>(makeSceneFxWidget(fx, parent));
    });
}
BENCHMARK(BM_BuildSceneFxCardStack)->Unit(benchmark::kMillisecond);


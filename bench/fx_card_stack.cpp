// Building the effect cards of a 12-entry stack, as the properties panel's effects tab does on
// every change of the selection (target under 30 ms): each card is made by the factory, loaded
// with its entry, put into the stack's layout and laid out. Removing the old cards is not timed.
// The "AsShown" variant measures what a person waits for in the program: the program's look
// (style, style sheet and font) is on, and the posted events run as the event loop would run
// them: every new widget is polished against the style sheet, the cards are shown and the stack
// is painted once.
#include <benchmark/benchmark.h>

#include "app/startup.h"
#include "model/figure_fx.h"
#include "model/scene_fx.h"
#include "panels/fx_card_factory.h"
#include "panels/fx_panel_base.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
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

// The program's look for the life of the object; the benchmarks' own look afterwards.
class ScopedProgramLook
{
public:
    ScopedProgramLook()
        : m_style(QApplication::style()->name()), m_font(QApplication::font()),
          m_sheet(qApp->styleSheet())
    {
        applyProgramLook(*qApp);
    }
    ~ScopedProgramLook()
    {
        qApp->setStyleSheet(m_sheet);
        QApplication::setStyle(m_style);
        QApplication::setFont(m_font);
    }

private:
    QString m_style;
    QFont m_font;
    QString m_sheet;
};

template <typename Entry, typename Make>
void benchBuildCards(benchmark::State& state, const std::vector<Entry>& entries, Make make,
                     bool shown = false)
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
        // Showing happens when the event loop runs (the layout posts each new child's show).
        if (shown)
            QApplication::sendPostedEvents();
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

static void BM_BuildFigureFxCardStackAsShown(benchmark::State& state)
{
    ScopedProgramLook look;
    benchBuildCards(
        state, benchFigureStack(),
        [](const FigureFx& fx, QWidget* parent) {
            FxWidget* card = makeFxWidget(fx, parent);
            card->setPropertyKeysEnabled(true);
            return static_cast<QWidget*>(card);
        },
        true);
}
BENCHMARK(BM_BuildFigureFxCardStackAsShown)->Unit(benchmark::kMillisecond);

static void BM_BuildSceneFxCardStack(benchmark::State& state)
{
    benchBuildCards(state, benchSceneStack(), [](const SceneFx& fx, QWidget* parent) {
        return static_cast<QWidget*>(makeSceneFxWidget(fx, parent));
    });
}
BENCHMARK(BM_BuildSceneFxCardStack)->Unit(benchmark::kMillisecond);

static void BM_BuildSceneFxCardStackAsShown(benchmark::State& state)
{
    ScopedProgramLook look;
    benchBuildCards(
        state, benchSceneStack(),
        [](const SceneFx& fx, QWidget* parent) {
            return static_cast<QWidget*>(makeSceneFxWidget(fx, parent));
        },
        true);
}
BENCHMARK(BM_BuildSceneFxCardStackAsShown)->Unit(benchmark::kMillisecond);

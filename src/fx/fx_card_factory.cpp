#include "fx/fx_card_factory.h"

#include "fx/fx_panel_base.h"
#include "fx/fx_type_registry.h"
#include "fx/scene_fx.h"
#include "model/figure_fx.h"

namespace {

// Keeps the entry it was given and hands it back unchanged, for the types whose own card is
// not built yet; the stack still lists, orders, hides and removes such an entry.
class RecordOnlyFxWidget : public FxWidget
{
public:
    RecordOnlyFxWidget(const QString& title, QWidget* parent) : FxWidget(title, parent) {}
    FigureFx getFx() const override { return record; }
    void setFx(const FigureFx& fx) override { record = fx; }

private:
    FigureFx record;
};

class RecordOnlySceneFxWidget : public SceneFxWidget
{
public:
    RecordOnlySceneFxWidget(const QString& title, QWidget* parent) : SceneFxWidget(title, parent) {}
    SceneFx getFx() const override { return record; }
    void setFx(const SceneFx& fx) override { record = fx; }

private:
    SceneFx record;
};

const QSize kCardSwatchSize(36, 18);

} // namespace

FxWidget* makeFxWidget(const FigureFx& fx, QWidget* parent)
{
    if (fx.type < 0 || fx.type >= kFigureFxTypeCount)
        return nullptr;
    auto* card = new RecordOnlyFxWidget(FxTypeRegistry::figureFxTypeLabel(fx.type), parent);
    card->setFx(fx);
    card->setTitleSwatch(figureFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

SceneFxWidget* makeSceneFxWidget(const SceneFx& fx, QWidget* parent)
{
    if (fx.type < 0 || fx.type >= kSceneFxTypeCount)
        return nullptr;
    auto* card = new RecordOnlySceneFxWidget(FxTypeRegistry::sceneFxTypeLabel(fx.type), parent);
    card->setFx(fx);
    card->setTitleSwatch(sceneFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

/*
 * Turns a stored effect entry into the card that shows it, along two parallel paths, one for
 * figure effects and one for scene effects. Each path picks a card class by the entry's type,
 * loads the entry into the new card and then gives its title a swatch. A type without a case
 * yields null, which callers must expect.
 */
#include "fx/fx_card_factory.h"

#include "fx/color_adjust_fx_card.h"
#include "fx/figure_fx_basic_cards.h"
#include "fx/figure_fx_image_cards.h"
#include "fx/fx_panel_base.h"
#include "fx/fx_type_registry.h"
#include "fx/scene_fx.h"
#include "fx/scene_fx_cards.h"
#include "model/figure_fx.h"

namespace {

// Keeps the entry it was given and hands it back unchanged, for the types whose own card is
// not built yet; the stack still lists, orders, hides and removes such an entry.
class RecordOnlyFxWidget : public FxWidget
{
public:
    // Holds a default record until setFx runs. The whole record is copied in and out, so fields
    // that no control shows, such as the clip id, survive the round trip.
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

// Width, then height; shared by both kinds of card so their title swatches match in size.
const QSize kCardSwatchSize(36, 18);

// Returns a bare card, still without entry or swatch. The type is a plain int, so the compiler
// cannot warn about an enumerator left out of the switch: a new effect type needs its own case
// here or its entries get no card.
FxWidget* constructFxCard(int type, QWidget* parent)
{
    switch (type) {
    case FigureFxBlur:
        return new BlurFxWidget(parent);
    case FigureFxGlow:
        return new GlowFxWidget(parent);
    case FigureFxOutline:
        return new OutlineFxWidget(parent);
    case FigureFxDropShadow:
        return new DropShadowFxWidget(parent);
    case FigureFxColorize:
        return new ColorizeFxWidget(parent);
    case FigureFxDirectionalBlur:
        return new DirectionalBlurFxWidget(parent);
    case FigureFxLightHighlight:
        return new LightHighlightFxWidget(parent);
    case FigureFxChromaKey:
        return new ChromaKeyFxWidget(parent);
    case FigureFxTurbulentDisplace:
        return new TurbulentDisplaceFxWidget(parent);
    case FigureFxPixelate:
        return new PixelateFxWidget(parent);
    case FigureFxBloom:
        return new BloomFxWidget(parent);
    case FigureFxEnergy:
        // The Energy card is built with its own editing on the canvas; until then the entry
        // passes through unchanged.
        return new RecordOnlyFxWidget(FxTypeRegistry::figureFxTypeLabel(type), parent);
    case FigureFxWave:
        return new WaveFxWidget(parent);
    default:
        return nullptr;
    }
}

SceneFxWidget* constructSceneFxCard(int type, QWidget* parent)
{
    switch (type) {
    case SceneFxInvert:
        return new InvertSceneFxWidget(parent);
    case SceneFxGrain:
        return new GrainSceneFxWidget(parent);
    case SceneFxNoise:
        return new NoiseSceneFxWidget(parent);
    case SceneFxPixelate:
        return new PixelateSceneFxWidget(parent);
    case SceneFxOldTv:
        return new CrtSceneFxWidget(parent);
    case SceneFxChromaticAberration:
        return new ChromaSceneFxWidget(parent);
    // Both types share one class; the title, looked up by type, and the type inside the stored
    // record tell them apart.
    case SceneFxParticles:
    case SceneFxLightEffects:
        // The emitter cards come with the particle editing widgets; until then the entry
        // passes through unchanged.
        return new RecordOnlySceneFxWidget(FxTypeRegistry::sceneFxTypeLabel(type), parent);
    case SceneFxVhs:
        return new VhsSceneFxWidget(parent);
    case SceneFxColorAdjust:
        return new ColorAdjustSceneFxWidget(parent);
    default:
        return nullptr;
    }
}

} // namespace

FxWidget* makeFxWidget(const FigureFx& fx, QWidget* parent)
{
    FxWidget* card = constructFxCard(fx.type, parent);
    // Checked before any use, as an unlisted type has no card to fill.
    if (!card)
        return nullptr;
    card->setFx(fx);
    // The swatch depends on the type alone, not on the entry's values.
    card->setTitleSwatch(figureFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

SceneFxWidget* makeSceneFxWidget(const SceneFx& fx, QWidget* parent)
{
    SceneFxWidget* card = constructSceneFxCard(fx.type, parent);
    if (!card)
        return nullptr;
    card->setFx(fx);
    card->setTitleSwatch(sceneFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

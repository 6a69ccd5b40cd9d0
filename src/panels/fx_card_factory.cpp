/*
 * Turns an effect entry into a ready card. A switch on the entry's type picks the widget class,
 * then the public function loads the entry, copies its clip id and sets the title picture, in that
 * order. Figure or layer effects and scene effects go through separate switches, since their cards
 * have different base classes.
 */
#include "panels/fx_card_factory.h"

#include "fx/fx_type_registry.h"
#include "model/figure_fx.h"
#include "model/scene_fx.h"
#include "panels/color_adjust_fx_card.h"
#include "panels/figure_fx_basic_cards.h"
#include "panels/figure_fx_image_cards.h"
#include "panels/fx_panel_base.h"
#include "panels/light_scene_fx_widget.h"
#include "panels/particle_scene_fx_widget.h"
#include "panels/scene_fx_cards.h"
#include "panels/segment_aura_fx_widget.h"

namespace {

// Equal to the fixed size buildFxCard gives the swatch, so at a device pixel ratio of 1 a picture
// of this size is painted without scaling.
const QSize kCardSwatchSize(36, 18);

// A new card class needs a case here to be reachable through makeFxWidget; an unlisted type falls
// to null before anything is constructed.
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
        return new SegmentAuraFxWidget(parent);
    case FigureFxWave:
        return new WaveFxWidget(parent);
    default:
        return nullptr;
    }
}

// Works on the SceneFx type numbers, which must not be mixed with the FigureFx ones: pixelate, for
// one, has a card in both switches.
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
    case SceneFxParticles:
        return new ParticleSceneFxWidget(parent);
    case SceneFxLightEffects:
        return new LightSceneFxWidget(parent);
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
    if (!card)
        return nullptr;
    // The entry is loaded before the caller gets the card, so no handler of the caller can be
    // connected to its signals yet.
    card->setFx(fx);
    card->clipId = fx.clipId;
    card->setTitleSwatch(figureFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

SceneFxWidget* makeSceneFxWidget(const SceneFx& fx, QWidget* parent)
{
    SceneFxWidget* card = constructSceneFxCard(fx.type, parent);
    if (!card)
        return nullptr;
    card->setFx(fx);
    card->clipId = fx.clipId;
    card->setTitleSwatch(sceneFxSwatch(fx.type, kCardSwatchSize));
    return card;
}

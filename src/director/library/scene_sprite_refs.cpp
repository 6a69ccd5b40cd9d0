/*
 * Swaps a user sprite reference for a project one in two steps: the set is packed and adopted
 * under a "project:" name, then the fx keys holding the old reference are rewritten. The
 * final-frame cache, dirty flag and views are touched only when an emitter changed.
 */
#include "director/library/scene_sprite_refs.h"

#include "director/core/director.h"
#include "director/core/links.h"
#include "particles/particle_sprites.h"

QString keepUserSpriteInScene(Director& director, const QString& userRef)
{
    if (!userRef.startsWith(QLatin1String("user:")))
        return QString();
    const ParticleSpriteSet* set = ParticleSprites::find(userRef);
    if (!set)
        return QString();
    const QString kept = ParticleSprites::adoptEmbedded(QString(), ParticleSprites::packSet(*set));
    if (!kept.startsWith(QLatin1String("project:")))
        return QString();
    // Done even if no emitter below matches, since history states may still name userRef.
    ParticleSprites::keepUserSetAs(userRef, kept);
    bool changed = false;
    for (auto& [frame, stack] : director.sceneKeys.fxKeys) {
        for (SceneFx& fx : stack) {
            if (fx.particleSpriteRef == userRef) {
                fx.particleSpriteRef = kept;
                changed = true;
            }
        }
    }
    if (changed) {
        director.invalidateFinalFrameCache();
        director.setSceneDirty();
        if (director.viewer)
            director.viewer->invalidateOnions();
        director.updateViews(false);
    }
    return kept;
}

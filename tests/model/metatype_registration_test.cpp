// Types declared with a registration function of their own are registered under their spelled
// names, and a QVariant carries them as any declared type: properties and queued signals find them
// by those names.
#include "model/stroke_brush_settings.h"
#include "model/scene_fx.h"
#include "model/figure_fx.h"
#include "model/fx_clip.h"
#include "model/gradient.h"
#include "model/layer_fx_blend.h"
#include "model/particle_curve.h"
#include "physics/physics_explosion.h"
#include "model/fill_texture_settings.h"

#include <gtest/gtest.h>

#include <QMetaType>
#include <QVariant>

namespace {

template <typename T> void expectRegisteredAs(const char* name)
{
    SCOPED_TRACE(name);
    const int id = qMetaTypeId<T>();
    EXPECT_GT(id, 0);
    EXPECT_EQ(qMetaTypeId<T>(), id) << "the same id every time";
    const QMetaType byName = QMetaType::fromName(name);
    ASSERT_TRUE(byName.isValid());
    EXPECT_EQ(byName.id(), id);
    EXPECT_EQ(byName, QMetaType::fromType<T>());
    const QVariant carried = QVariant::fromValue(T());
    EXPECT_EQ(carried.metaType().id(), id);
    EXPECT_TRUE(carried.canConvert<T>());
}

} // namespace

TEST(MetaTypeRegistration, EachTypeIsFoundByItsSpelledName)
{
    expectRegisteredAs<GradientData>("GradientData");
    expectRegisteredAs<FigureFx>("FigureFx");
    expectRegisteredAs<LayerFxResolved>("LayerFxResolved");
    expectRegisteredAs<FxClip>("FxClip");
    expectRegisteredAs<std::vector<FxClip>>("std::vector<FxClip>");
    expectRegisteredAs<ParticleCurve>("ParticleCurve");
    expectRegisteredAs<PhysicsExplosion>("PhysicsExplosion");
    expectRegisteredAs<SceneFx>("SceneFx");
    expectRegisteredAs<StrokeBrushSettings>("StrokeBrushSettings");
    expectRegisteredAs<FillTextureSettings>("FillTextureSettings");
}

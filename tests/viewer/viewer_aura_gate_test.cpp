// When the canvas draws a figure's Energy aura: only for an enabled Energy effect whose clip
// covers the frame, outside the particle and clip passes, and on screen only in the preview
// frame or the effects preview with effects shown, in an image only in high quality.
#include "viewer/viewer.h"

#include "canvas_handles_fixture.h"
#include "model/figure.h"
#include "model/fx_types.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>

namespace {

// Builds a bone whose location is its step vector. setLengthAndAngle() takes no arguments, so it
// has to come after the fields it works from are set.
Segment auraGateBone(int id, int parent, QPointF step)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.location = step;
    s.setLengthAndAngle();
    return s;
}

// An effect that passes both per-effect checks, enabled and inRange. inRange is set by hand
// because the figure goes straight to drawFigureAura, with no clip on a layer to derive it from.
FigureFx auraGateEnergy()
{
    FigureFx fx;
    fx.type = FigureFxEnergy;
    fx.enabled = true;
    fx.inRange = true;
    return fx;
}

// One row of the table: change turns the passing baseline into the row's situation, and drawn is
// the expected outcome. skip is a reference because it ends up as an argument of the draw call,
// not as state of the viewer, director or figure.
struct AuraGateCase
{
    const char* name;
    std::function<void(Viewer&, Director&, Figure&, bool& skip)> change;
    bool drawn;
};

} // namespace

class AuraGate : public CanvasHandlesFixture
{};

TEST_F(AuraGate, TheAuraIsDrawnOnlyWhileEveryConditionHolds)
{
    using V = Viewer;
    using D = Director;
    using F = Figure;
    const AuraGateCase cases[] = {
        {"on screen in the preview frame", [](V&, D&, F&, bool&) {}, true},
        {"on screen in the effects preview",
         [](V& v, D&, F&, bool&) {
             // The baseline has both preview flags on; with this one off, the effects preview
             // alone has to be enough.
             v.previewFrameShown = false;
             v.fxPreviewShown = true;
         },
         true},
        {"a disabled Energy effect beside an enabled one",
         [](V&, D&, F& f, bool&) {
             // The disabled copy goes in front, so a gate that looked only at the first entry of
             // the stack would fail this row.
             FigureFx off = auraGateEnergy();
             off.enabled = false;
             f.fxStack.insert(f.fxStack.begin(), off);
         },
         true},
        {"skipped by the caller", [](V&, D&, F&, bool& skip) { skip = true; }, false},
        {"no effects", [](V&, D&, F& f, bool&) { f.fxStack.clear(); }, false},
        {"the Energy effect disabled", [](V&, D&, F& f, bool&) { f.fxStack[0].enabled = false; },
         false},
        {"the Energy effect's clip not covering the frame",
         [](V&, D&, F& f, bool&) { f.fxStack[0].inRange = false; }, false},
        {"a glow, not an Energy effect",
         [](V&, D&, F& f, bool&) { f.fxStack[0].type = FigureFxGlow; }, false},
        {"while scene particles are drawn", [](V& v, D&, F&, bool&) { v.sceneParticlePass = true; },
         false},
        {"in a clip's coverage pass", [](V& v, D&, F&, bool&) { v.clipCoveragePass = true; },
         false},
        {"in the pass after a clip's children",
         [](V& v, D&, F&, bool&) { v.postChildrenOverlayPass = true; }, false},
        {"in a clip's child content", [](V& v, D&, F&, bool&) { v.inClipChildContentPass = true; },
         false},
        {"on screen without the preview frame or the effects preview",
         [](V& v, D&, F&, bool&) {
             v.previewFrameShown = false;
             v.fxPreviewShown = false;
         },
         false},
        {"on screen with effects hidden", [](V&, D& d, F&, bool&) { d.viewerFxVisible = false; },
         false},
        {"in an image in high quality, effects hidden and no preview",
         [](V& v, D& d, F&, bool&) {
             // Every on-screen condition is off here, so only high quality can let the aura
             // through.
             v.renderingToImage = true;
             d.highQuality = true;
             d.viewerFxVisible = false;
             v.previewFrameShown = false;
             v.fxPreviewShown = false;
         },
         true},
        {"in an image without high quality",
         [](V& v, D& d, F&, bool&) {
             // The preview flags and visible effects stay on from the baseline, which shows that
             // they do not count in an image.
             v.renderingToImage = true;
             d.highQuality = false;
         },
         false},
    };
    for (const AuraGateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one viewer and director, so each flag a row may change is set back first;
        // otherwise one row's change would leak into the next.
        viewer.previewFrameShown = true;
        viewer.fxPreviewShown = true;
        viewer.renderingToImage = false;
        viewer.sceneParticlePass = false;
        viewer.clipCoveragePass = false;
        viewer.postChildrenOverlayPass = false;
        viewer.inClipChildContentPass = false;
        viewer.currentDrawFrame = 0;
        d.viewerFxVisible = true;
        d.highQuality = false;
        // A bone across the middle of the scene carries the aura.
        Figure figure;
        figure.id = 1;
        figure.location = QPointF(0, 0);
        figure.segments = {auraGateBone(1, -1, {80, 0})};
        figure.fxStack = {auraGateEnergy()};
        bool skip = false;
        // Runs after the reset and the figure's setup, which would otherwise overwrite the row's
        // change.
        c.change(viewer, d, figure, skip);

        QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image's pixels are read.
            QPainter painter(&image);
            viewer.drawFigureAura(painter, figure, skip);
        }
        int inked = 0;
        // Each comparison adds 0 or 1, so inked counts the pixels with any alpha over the
        // transparent fill.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 0;
        // A drawn aura must cover more than 50 pixels, while a gated one may not leave even a
        // single faint one.
        if (c.drawn)
            EXPECT_GT(inked, 50);
        else
            EXPECT_EQ(inked, 0);
    }
}

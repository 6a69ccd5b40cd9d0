// What switching the character workspace between two parts costs when each part's clip holds 200
// keys: the part on the stage is packed back into its clip (its art measured, its box checked),
// the other part is unpacked at its offset, and the canvas is asked for one thumbnail per key.
// The canvas only counts the frames it is asked to draw and hands back a small picture, so the
// figure is the Director's own work.
#include <benchmark/benchmark.h>

#include "director/core/director.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "model/figure.h"

namespace {

constexpr int kPartKeys = 200;

class ThumbnailCountingCanvas : public ViewerLink
{
public:
    int thumbnails = 0;
    QImage picture{64, 36, QImage::Format_ARGB32_Premultiplied};

    int sceneWidth() const override { return 1280; }
    int sceneHeight() const override { return 720; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override { ++thumbnails; }
    QImage sceneImage() const override { return picture; }
};

// A figure of four bones whose ink is one stroke 40 by 80 around its location.
Figure partFigure(int id, double x)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(x, 0.0);
    for (int s = 0; s < 4; ++s) {
        Segment bone;
        bone.id = s + 1;
        bone.parent = s - 1;
        bone.location = QPointF(0.0, 10.0);
        bone.setLengthAndAngle();
        figure.segments.push_back(bone);
    }
    DrawingStroke stroke;
    ThickCubic curve;
    curve.p0 = QPointF(x - 20.0, -40.0);
    curve.cp1 = curve.p0;
    curve.p3 = QPointF(x + 20.0, 40.0);
    curve.cp2 = curve.p3;
    stroke.curves.push_back(curve);
    figure.segments[0].drawingStrokes.push_back(stroke);
    return figure;
}

Group partClip(int id)
{
    Group clip;
    clip.id = id;
    clip.name = QStringLiteral("Clip %1").arg(id);
    clip.length = 80.0;
    clip.width = 40.0;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < kPartKeys; ++k)
        clip.layers[0].frames[k].figures.push_back(partFigure(10 + id, 0.0));
    return clip;
}

void buildTwoPartCharacter(ThumbnailCountingCanvas& canvas)
{
    Director::resetInstance();
    Undo::resetInstance();
    Director& d = Director::instance();
    d.setViewer(&canvas);
    d.groups = {partClip(1), partClip(2)};
    Character character;
    character.id = 1;
    character.name = QStringLiteral("Character 1");
    for (int i = 0; i < 2; ++i) {
        CharacterPart part;
        part.groupId = i + 1;
        part.name = d.groups[static_cast<std::size_t>(i)].name;
        part.offset = QPointF(100.0 * i, 50.0);
        character.parts.push_back(part);
    }
    character.activePart = 0;
    d.characters = {character};
    d.activeCharacterId = 1;
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.enterCharacterWorkspace();
}

} // namespace

static void BM_SwitchBetweenTwo200KeyParts(benchmark::State& state)
{
    ThumbnailCountingCanvas canvas;
    buildTwoPartCharacter(canvas);
    Director& d = Director::instance();
    int next = 1;
    for (auto _ : state) {
        canvas.thumbnails = 0;
        d.activateCharacterPart(next);
        next = 1 - next;
        if (canvas.thumbnails != kPartKeys)
            state.SkipWithError("not one thumbnail per key");
    }
    state.counters["thumbnails"] = canvas.thumbnails;
    d.leaveCharacterWorkspace();
    d.setViewer(nullptr);
}
BENCHMARK(BM_SwitchBetweenTwo200KeyParts)->Unit(benchmark::kMillisecond);

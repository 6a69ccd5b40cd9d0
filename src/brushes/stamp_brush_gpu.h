#ifndef VK_BRUSHES_STAMP_BRUSH_GPU_H
#define VK_BRUSHES_STAMP_BRUSH_GPU_H

#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QPointF>

#include <array>
#include <cstdint>
#include <vector>

// What the stamp shader needs to draw a stamp brush: sampled centreline runs become anchors (one
// per stamp step and sub-stamp), a brush becomes one parameter block, and anchors can be expanded
// into concrete stamp placements on the CPU.

// One sample of a stamp run: centreline point and stamp tip diameter, scene units.
struct StampRunSample
{
    QPointF position{0.0, 0.0};
    double width = 0.0;
};

using StampRun = std::vector<StampRunSample>;

// Uploaded as two four-component vertex attributes per stamp instance.
struct StampAnchorGpu
{
    float anchorPosX = 0.0f;
    float anchorPosY = 0.0f;
    float tipDiameter = 0.0f;
    float tangentDeg = 0.0f; // QLineF::angle convention
    float stampIndex = 0.0f;
    float subIdx = 0.0f;
    float arcFrac = 0.0f;
    float reserved = 0.0f;
};

struct StampBrushParamsGpu
{
    int brushIndex = 0;
    int figureId = 0;
    int rngSeed = 0;
    int leafCount = 1;
    int countPerStep = 1;
    int shapeVariantCount = 1;
    int paletteSize = 1;
    int hueSteps = 1;
    int lightnessSteps = 1;
    int saturationSteps = 1;
    int orientationMode = 0;
    int scatterSymmetric = 0;
    int randomFlipX = 0;
    int randomFlipY = 0;
    float spacing = 0.0f;
    float angleJitter = 0.0f;
    float angleOffset = 0.0f;
    float scaleJitter = 0.0f;
    float hueJitter = 0.0f;
    float lightnessJitter = 0.0f;
    float saturationJitter = 0.0f;
    float scatterAmount = 0.0f;
    float alphaJitter = 0.0f;
    float aspectRatio = 1.0f;
    float endFade = 0.0f;
    float sizeMultiplier = 1.0f;
    std::array<float, 4> baseColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<float, 256> palette{};
    std::array<float, 192> leafData{};
};

// One drawn stamp image.
struct StampPlacement
{
    QPointF position{0.0, 0.0};
    float size = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float angle = 0.0f;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    bool flipX = false;
    bool flipY = false;
    unsigned char shapeVariant = 0; // cell of the tip strip, 0..shapeVariantCount-1
};

class StampBrushGpu
{
public:
    // Stamps per step above this count as this many; a stroke makes at most kMaxStampAnchors
    // anchors (16 MB), however long it is and however small its spacing.
    static constexpr int kMaxStampCountPerStep = 64;
    static constexpr std::size_t kMaxStampAnchors = std::size_t(1) << 19;

    // The block of a brush index's own stamp parameters, then (second form) with the settings'
    // overrides resolved; the palette is built for the colour.
    static StampBrushParamsGpu packBrushParams(int brushIndex, int figureId, const QColor& colour);
    static StampBrushParamsGpu packBrushParams(const StrokeBrushSettings& brush, int figureId,
                                               const QColor& colour);
    // One anchor per stamp step and sub-stamp along each run; a run restarts the counters.
    static std::vector<StampAnchorGpu> buildAnchorsFromRuns(const std::vector<StampRun>& runs,
                                                            const StrokeBrushSettings& brush,
                                                            int figureId);
    // The stamps the anchors make under the block, by the same random draws the stamp shader
    // makes, so that the CPU and the GPU place the same stamps.
    static void expandAnchorsToPlacements(const std::vector<StampAnchorGpu>& anchors,
                                          const StampBrushParamsGpu& params,
                                          std::vector<StampPlacement>& placements);
};

// The keyed hash behind every random stamp draw: [0, 1), the same for the same arguments.
double stampRandArc(int stampIndex, int brushIndex, int figureId, std::uint32_t salt, int seed);
// The tip cell of a sub-stamp: 0 below two variants, else below the count.
int pickStampShapeVariant(int subIndex, int brushIndex, int figureId, int variantCount, int seed);
// Fills the block's step counts, palette and palette size for the colour and the block's
// jitters (hue-major, at most 64 colours, at least the base colour).
void buildStampPalette(StampBrushParamsGpu& params, const QColor& colour);

#endif // VK_BRUSHES_STAMP_BRUSH_GPU_H

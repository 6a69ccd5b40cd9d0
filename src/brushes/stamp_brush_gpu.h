#pragma once

#include "brushes/stroke_brush_settings.h"

#include <QColor>
#include <QPointF>

#include <array>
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
};

class StampBrushGpu
{
public:
    static StampBrushParamsGpu packBrushParams(const StrokeBrushSettings& brush, int figureId,
                                               const QColor& colour);
    static std::vector<StampAnchorGpu> buildAnchorsFromRuns(const std::vector<StampRun>& runs,
                                                            const StrokeBrushSettings& brush,
                                                            int figureId);
};

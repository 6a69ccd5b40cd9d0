#include "brushes/stamp_brush_gpu.h"

#include <QLineF>

#include <algorithm>

// Placeholder: the brush's stamp defaults, jitters, palette and leaves arrive with the stamp
// brush packing; until then the block carries the brush, the figure and the colour.
StampBrushParamsGpu StampBrushGpu::packBrushParams(const StrokeBrushSettings& brush, int figureId,
                                                   const QColor& colour)
{
    StampBrushParamsGpu params;
    params.brushIndex = brush.index;
    params.figureId = figureId;
    params.countPerStep = std::max(1, brush.countPerStep);
    params.baseColor = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()),
                        float(colour.alphaF())};
    return params;
}

// Placeholder: the spacing rules arrive with the stamp brush packing; until then every run sample
// places one stamp, facing along the run.
std::vector<StampAnchorGpu> StampBrushGpu::buildAnchorsFromRuns(const std::vector<StampRun>& runs,
                                                                const StrokeBrushSettings&, int)
{
    std::vector<StampAnchorGpu> anchors;
    for (const StampRun& run : runs) {
        const std::size_t n = run.size();
        for (std::size_t i = 0; i < n; ++i) {
            StampAnchorGpu a;
            a.anchorPosX = float(run[i].position.x());
            a.anchorPosY = float(run[i].position.y());
            a.tipDiameter = float(run[i].width);
            if (n >= 2) {
                const QPointF from = run[i == 0 ? 0 : i - 1].position;
                const QPointF to = run[i + 1 < n ? i + 1 : i].position;
                a.tangentDeg = float(QLineF(from, to).angle());
            }
            a.stampIndex = float(i);
            a.subIdx = float(i);
            a.arcFrac = n >= 2 ? float(double(i) / double(n - 1)) : 0.0f;
            anchors.push_back(a);
        }
    }
    return anchors;
}

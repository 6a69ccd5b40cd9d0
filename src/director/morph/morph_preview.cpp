// The weights a dragged morph slider shows before its release records them.
#include "director/core/director.h"

void Director::setMorphWeightPreview(int layer, int figureId, int segmentId, const QString& channel,
                                     double weight)
{
    if (channel.isEmpty())
        return;
    MorphWeightPreview& preview = morphWeightPreview;
    // The preview holds the weights of one segment. A different layer, figure or segment drops the
    // old weights first, while a second slider on the same segment adds its weight beside the
    // first.
    if (preview.layer != layer || preview.figureId != figureId || preview.segmentId != segmentId) {
        preview.weights.clear();
        preview.layer = layer;
        preview.figureId = figureId;
        preview.segmentId = segmentId;
    }
    preview.weights[channel] = weight;
    invalidateFinalFrameCache();
    updateViews(true);
}

void Director::clearMorphWeightPreview()
{
    MorphWeightPreview& preview = morphWeightPreview;
    // With nothing previewed the frame cache is kept.
    if (preview.layer == -1 && preview.weights.empty())
        return;
    preview = MorphWeightPreview();
    invalidateFinalFrameCache();
}

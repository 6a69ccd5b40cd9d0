// The status bar's line while strokes are built into one figure: the multi-stroke session and
// Draw Connected.
#include "director/core/director.h"

// The three build states as the status bar shows them; empty when no session runs.
QString Director::multiStrokeBuildStatusMessage() const
{
    if (multiStrokeFigureId >= 0 && multiStrokeSegmentId >= 0) {
        return tr("Adding strokes to figure %1, segment %2 — press Esc to finish")
            .arg(multiStrokeFigureId)
            .arg(multiStrokeSegmentId);
    }
    if (multiStrokeFigureId >= 0) {
        return tr("Combining strokes on figure %1 — press Esc to finish").arg(multiStrokeFigureId);
    }
    if (drawTogether)
        return tr("Draw Connected — next strokes share a figure (Esc to finish)");
    return QString();
}

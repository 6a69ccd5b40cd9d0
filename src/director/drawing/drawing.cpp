// Tool gestures that build strokes and polyfills arrive with the tools subsystem.
#include "director/core/director.h"

// The three build states as the status bar shows them; the wording arrives with the tools.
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

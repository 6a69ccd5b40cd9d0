// Text figures: a figure without segments that draws a text at its location.
#include "director/core/director.h"

#include "director/undo/undo.h"

// Adds a figure that holds a text to the current keyframe as one undo step and makes it the sole
// selection. An empty text, a tween frame or a missing keyframe returns early, before the record
// is opened or the selection changes.
void Director::createTextFigure(QPointF point, QString text)
{
    if (text.isEmpty())
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);
    Figure figure;
    figure.text = text;
    figure.setLocation(point);
    const int id = addFigure(figure, false, -1, true, false, false, false, -1);
    lastClicked = 2;
    selectedFigures = {id};
    updateProperties();
    updateThumbnail(currentFrame);
    if (Frame* current = currentKeyframeFrame())
        undo.finalizeFrameChangeUndo(*current);
    updateViews(false);
    setSceneDirty();
}

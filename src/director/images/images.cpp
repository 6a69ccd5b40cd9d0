// Pictures from other programs, the scene's picture store, and the image exports.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>

int Director::storePicture(Image picture, bool fillEmptyPath)
{
    for (Image& stored : images) {
        if (stored.ImageData != picture.ImageData)
            continue;
        if (fillEmptyPath && stored.ImagePath.isEmpty())
            stored.ImagePath = picture.ImagePath;
        return stored.ImageId;
    }
    picture.ImageId = getNextImageId();
    images.push_back(picture);
    return picture.ImageId;
}

// A picture from another program (dropped or pasted) becomes a new figure on the current key: one
// bone hanging the picture from the point by the middle of its top edge, at its pixel height.
// The picture is stored as PNG data once; a picture already in the scene is shown again.
void Director::imageDragged(const QImage& picture, const QPointF& point)
{
    if (picture.isNull() || picture.height() <= 0 || refuseLockedCharacterClipEdit())
        return;
    // Between keys the canvas shows an in-between: the picture would land on the key before it.
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);

    Image image;
    image.buildFromPixmap(QPixmap::fromImage(picture));
    ImageGroup group;
    group.GroupId = getNextImageGroupId();
    group.addImageId(storePicture(image), false);
    imageGroups.push_back(group);
    // Dragged in from another program the picture keeps its size at the drop point.
    addImageFigure(*frame, group.GroupId, point, image.pixmap.height(), false);
    setSceneDirty();

    updateThumbnail(currentFrame);
    updateViews(false);
    undo.finalizeFrameChangeUndo(*frame);
}

// Library items are inserted by library/library_items.cpp (addFigureFromLibrary).

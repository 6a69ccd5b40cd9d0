// Decoding of linked images near the playhead arrives with the images subsystem.
#include "director/director.h"

#include "director/undo.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"

#include <QPixmap>

#include <algorithm>
#include <cmath>

void Director::invalidateLinkedImageWindow()
{}
void Director::manageLinkedImages()
{}

// Image import, export and editing commands arrive with the images subsystem.
void Director::exportStopMotionImageSequence()
{}
void Director::importImages(bool)
{}
void Director::addImages(bool)
{}
void Director::importImageSequence(bool)
{}
void Director::importVideo(bool)
{}
void Director::removeImage(bool)
{}
void Director::clearImages(bool)
{}
void Director::removeImageBackground(bool)
{}
void Director::scaleImageToCanvas(bool)
{}
void Director::rotateImageCW(bool)
{}
void Director::rotateImageCCW(bool)
{}
void Director::nextImage(bool)
{}
void Director::previousImage(bool)
{}
void Director::convertSelectionToImage(bool)
{}
namespace {

// One more than the largest group id; 1 for a scene without groups.
int nextImageGroupIdOf(const std::vector<ImageGroup>& groups)
{
    int next = 1;
    for (const ImageGroup& group : groups)
        next = std::max(next, group.GroupId + 1);
    return next;
}

} // namespace

int Director::storePicture(Image picture)
{
    for (const Image& stored : images)
        if (stored.ImageData == picture.ImageData)
            return stored.ImageId;
    picture.ImageId = getNextImageId();
    images.push_back(picture);
    return picture.ImageId;
}

// A picture from another program (dropped or pasted) becomes a new figure on the current key: one
// bone hanging the picture from the point by the middle of its top edge, at its pixel height.
// The picture is stored as PNG data once; a picture already in the scene is shown again.
void Director::imageDragged(const QImage& picture, const QPointF& point)
{
    if (picture.isNull() || picture.height() <= 0)
        return;
    Frame* frame = currentKeyframeFrame();
    if (!frame)
        return;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);

    Image image;
    image.buildFromPixmap(QPixmap::fromImage(picture));
    const int imageId = storePicture(image);
    ImageGroup group;
    group.GroupId = nextImageGroupIdOf(imageGroups);
    group.addImageId(imageId, false);
    imageGroups.push_back(group);

    Utilities& u = Utilities::instance();
    Figure figure;
    figure.setLocation(point);
    figure.id = u.getNextFigureId();
    Segment segment;
    segment.imageGroupId = group.GroupId;
    segment.angle = M_PI / 2.0;
    segment.length = image.pixmap.height();
    segment.buildLocation();
    segment.renderItem = u.getRenderItem(figure, segment);
    segment.id = u.getNextSegmentId(figure);
    figure.addSegment(segment);
    frame->figures.push_back(figure);
    setSceneDirty();

    updateThumbnail(currentFrame);
    updateViews(false);
    undo.finalizeFrameChangeUndo(*frame);
}

// Pending: images in the scene; until they land dropped image files are not placed.
void Director::imageDropped(const QStringList&, const QPointF&, bool) {}

// Pending: library items and groups; until they land a dropped library item places nothing.
void Director::addFigureFromLibrary(const QString&, const QPointF&) {}

// Decoding of linked images near the playhead arrives with the images subsystem.
#include "director/director.h"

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
void Director::imageDragged(const QImage&, const QPointF&)
{
    // Placeholder until images can be added to the scene: the image is not added.
}

// Pending: images in the scene; until they land dropped image files are not placed.
void Director::imageDropped(const QStringList&, const QPointF&, bool) {}

// Pending: library items and groups; until they land a dropped library item places nothing.
void Director::addFigureFromLibrary(const QString&, const QPointF&) {}

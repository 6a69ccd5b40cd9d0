#pragma once

// A canvas of 800 × 600 at zoom 4 that does nothing else; tests derive from it to record what
// the geometry code asks of the canvas.

#include "director/core/links.h"

#include <QImage>

class ZoomedTestViewer : public ViewerLink
{
public:
    int sceneWidth() const override { return 800; }
    int sceneHeight() const override { return 600; }
    void setSceneSize(int, int) override {}
    void updateImageSize() override {}
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override {}
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool) override {}
    void drawFrameOnImage(int, bool, bool, bool) override {}
    QImage sceneImage() const override { return QImage(); }
    double sceneLengthFromScreenPixels(double px) const override { return px / 4.0; }
};

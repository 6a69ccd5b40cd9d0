#pragma once

#include "director/director_links.h"

#include <QImage>
#include <QString>
#include <QWidget>

// The canvas. Until the OpenGL canvas is built this stands in for it: a plain widget that keeps
// the scene size and an empty scene image, so the window, the Director and the commands have
// their canvas to talk to.
class Viewer : public QWidget, public ViewerLink
{
    Q_OBJECT
public:
    explicit Viewer(QWidget* parent = nullptr);

    int sceneWidth() const override { return m_sceneWidth; }
    int sceneHeight() const override { return m_sceneHeight; }
    void setSceneSize(int width, int height) override;
    void updateImageSize() override;
    void invalidateOnions() override {}
    void clearOnionImages() override {}
    void syncViewerDrawingSessionButtons() override {}
    void repaintCanvas() override { update(); }
    void invalidateChromaLiveUnderlay() override {}
    void invalidateClipBodyHitCache() override {}
    void setRenderingThumbnail(bool rendering) override { m_renderingThumbnail = rendering; }
    void drawFrameOnImage(int frame, bool forThumbnail, bool withOnions,
                          bool withOverlays) override;
    QImage sceneImage() const override { return m_sceneImage; }

    // Prepares the offscreen rendering used for thumbnails and export.
    void ensureOffscreenGlReady() {}
    // Whether the canvas's OpenGL context is good enough, and why not.
    bool verifyOpenGlCapabilities(QString* reason) const;

    // Dimming of the layers other than the active one, and of fills.
    bool dimOtherLayers = false;
    bool dimFills = false;

    // The preview switches: the final frame, the camera's view, and effects (on at start).
    void showPreviewFrame(bool show)
    {
        previewFrameShown = show;
        invalidateOnions();
        update();
    }
    void showCameraPreview(bool show)
    {
        cameraPreviewShown = show;
        invalidateOnions();
        update();
    }
    void showFxPreview(bool show)
    {
        fxPreviewShown = show;
        invalidateOnions();
        update();
    }
    bool previewFrameShown = false;
    bool cameraPreviewShown = false;
    bool fxPreviewShown = true;
    // Zoom to 100 %; the view transform arrives with the canvas, until then nothing changes.
    void actualSize(bool = false) {}
    // View navigation and previews. Until the canvas draws, they keep the view state in steps
    // of zoom and rotation, and the two previews' switches.
    void zoomIn(bool = false) { ++zoomSteps; }
    void zoomOut(bool = false) { --zoomSteps; }
    void rotateViewLeft(bool = false) { --rotationSteps; }
    void rotateViewRight(bool = false) { ++rotationSteps; }
    void resetViewRotation(bool = false) { rotationSteps = 0; }
    void fitViewer(bool = false) { zoomSteps = 0; }
    int zoomSteps = 0;
    int rotationSteps = 0;

private:
    int m_sceneWidth = 1920;
    int m_sceneHeight = 1080;
    bool m_renderingThumbnail = false;
    QImage m_sceneImage;
};

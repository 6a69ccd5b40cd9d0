// Pictures the canvas renders outside its own paint: figures of library items and previews with
// their count badges, and the bucket fill's coverage mask of a layer.
// Each render sets the view up for itself and puts back everything it changed, so that a camera
// drag or a stroke in progress on the canvas goes on as it was.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/frame.h"
#include "model/group.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

// Every pixel that anything covers becomes opaque white, every other one transparent.
void thresholdToBinaryMask(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qAlpha(row[x]) >= 1 ? 0xFFFFFFFFu : 0u;
    }
}

} // namespace

QImage Viewer::drawBucketMaskOnImage(int frame, int layer, bool finalFrame)
{
    if (m_sceneWidth < 1 || m_sceneHeight < 1)
        return QImage();

    struct Kept
    {
        bool renderingToImage, paintPlaying, cameraPreviewShown, dimLayers, dimFills,
            onionTintActive, previewFrameShown, fxPreviewShown, displayFrameMode;
        int currentDrawFrame, currentDrawLayer;
        QPointF cameraOffset;
        double cameraScaleValue, cameraRotation, cameraZoom, exportPixelScale;
    };
    const Kept kept{renderingToImage, paintPlaying,     cameraPreviewShown, dimLayers,
                    dimFills,         onionTintActive,  previewFrameShown,  fxPreviewShown,
                    displayFrameMode, currentDrawFrame, currentDrawLayer,   cameraOffset,
                    cameraScaleValue, cameraRotation,   cameraZoom,         exportPixelScale};

    renderingToImage = true;
    paintPlaying = false;
    cameraPreviewShown = false;
    dimLayers = false;
    dimFills = false;
    onionTintActive = false;
    previewFrameShown = false;
    fxPreviewShown = false;
    selectionSnapshot.clear();
    clearTransform();
    // The mask is compared pixel for pixel with the scene, whatever the export scale is.
    exportPixelScale = 1.0;
    currentDrawFrame = frame;
    displayFrameMode = finalFrame;

    const auto drawLayer = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        setPainterTransform(painter, false);
        drawFrameLayersOnImage(painter, currentDrawFrame, layer, layer + 1, true);
    };
    QImage mask;
    if (!isValid() ||
        !renderOffscreenToImage(m_sceneWidth, m_sceneHeight, Qt::transparent, drawLayer, mask)) {
        mask = QImage(m_sceneWidth, m_sceneHeight, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter painter(&mask);
        drawLayer(painter);
        painter.end();
    }
    mask = mask.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    thresholdToBinaryMask(mask);

    // The canvas's own view comes back: a bucket press happens between two canvas paints, in
    // the middle of whatever the canvas was showing.
    renderingToImage = kept.renderingToImage;
    paintPlaying = kept.paintPlaying;
    cameraPreviewShown = kept.cameraPreviewShown;
    dimLayers = kept.dimLayers;
    dimFills = kept.dimFills;
    onionTintActive = kept.onionTintActive;
    previewFrameShown = kept.previewFrameShown;
    fxPreviewShown = kept.fxPreviewShown;
    displayFrameMode = kept.displayFrameMode;
    currentDrawFrame = kept.currentDrawFrame;
    currentDrawLayer = kept.currentDrawLayer;
    cameraOffset = kept.cameraOffset;
    cameraScaleValue = kept.cameraScaleValue;
    cameraRotation = kept.cameraRotation;
    cameraZoom = kept.cameraZoom;
    exportPixelScale = kept.exportPixelScale;
    return mask;
}

void Viewer::drawFigureImageBadges(QPainter& painter, const Frame& frame,
                                   const std::vector<ImageGroup>& imageGroups, int count,
                                   bool movieBadge)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(20);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const auto textWidth = [&](const QString& text) { return metrics.boundingRect(text).width(); };
    if (movieBadge) {
        const QString text = QString::number(count);
        const int w = textWidth(text);
        painter.fillRect(QRect(QPoint(0, 108), QPoint(w + 40, 139)), Qt::darkMagenta);
        painter.setPen(Qt::white);
        painter.drawText(QPoint(34, 134), text);
        painter.drawImage(QRect(3, 112, 28, 28), QImage(QStringLiteral(":/Resources/movie.png")));
    } else if (count > 1) {
        const QString text = QString::number(count);
        painter.fillRect(QRect(QPoint(0, 110), QPoint(29, 139)), Qt::green);
        painter.drawText(QPoint((30 - textWidth(text)) / 2 - 2, 135), text);
    }
    if (frame.figures.size() != 1)
        return;
    const Figure& figure = frame.figures[0];
    if (figure.segments.size() != 1 || figure.segments[0].imageGroupId == -1)
        return;
    const int groupId = figure.segments[0].imageGroupId;
    for (const ImageGroup& group : imageGroups) {
        if (group.GroupId != groupId || group.ImageIds.size() <= 1)
            continue;
        const QString text = QString::number(group.ImageIds.size());
        painter.fillRect(QRect(QPoint(110, 110), QPoint(139, 139)), Qt::yellow);
        painter.drawText(QPoint((30 - textWidth(text)) / 2 + 108, 135), text);
    }
}

bool Viewer::drawFiguresOnImage(QPainter& painter, const Frame& frame,
                                const std::vector<Image>& images,
                                const std::vector<ImageGroup>& imageGroups)
{
    // A selection of the scene's figures shows the scene's clips.
    drawFigureOnImageWithClips(painter, frame, images, imageGroups, 1, false, nullptr,
                               QColor(0, 0, 0, 0));
    return true;
}

void Viewer::drawFigureOnImage(QPainter& painter, const Frame& frame,
                               const std::vector<Image>& images,
                               const std::vector<ImageGroup>& imageGroups, int count,
                               bool movieBadge, const std::vector<Group>& clips, double scale,
                               const QColor& clear)
{
    // The item's figure comes shrunk by `scale`, its bones' thickness with it: a clip bent along a
    // rubber limb takes its width from the bone, so the warp divides the scale out again, or the
    // clip would be shrunk twice.
    const double savedThumbnailScale = thumbnailScale;
    thumbnailScale = scale;
    // A library item is drawn from the clips it holds: one from another project shows its own
    // parts, never the open scene's clips that happen to have the same ids, nor none.
    drawFigureOnImageWithClips(painter, frame, images, imageGroups, count, movieBadge, &clips,
                               clear);
    thumbnailScale = savedThumbnailScale;
}

namespace {

// The given clips stand in the Director's place for as long as this lives: every lookup of a
// clip instance (its frames, poses, nested clips) finds them; the scene's come back after, and
// clip frames resolved meanwhile are forgotten on both sides.
class ClipsStandingIn
{
public:
    ClipsStandingIn(Director* director, const std::vector<Group>* clips)
        : m_director(clips ? director : nullptr)
    {
        if (!m_director)
            return;
        m_scene.swap(m_director->groups);
        m_director->groups = *clips;
        m_director->clearMorphCache();
    }
    ~ClipsStandingIn()
    {
        if (!m_director)
            return;
        m_director->groups.swap(m_scene);
        m_director->clearMorphCache();
    }
    ClipsStandingIn(const ClipsStandingIn&) = delete;
    ClipsStandingIn& operator=(const ClipsStandingIn&) = delete;

private:
    Director* m_director;
    std::vector<Group> m_scene;
};

} // namespace

void Viewer::drawFigureOnImageWithClips(QPainter& painter, const Frame& frame,
                                        const std::vector<Image>& images,
                                        const std::vector<ImageGroup>& imageGroups, int count,
                                        bool movieBadge, const std::vector<Group>* clips,
                                        const QColor& clear)
{
    const ClipsStandingIn standingIn(director, clips);
    QPaintDevice* device = painter.device();
    const int width = device ? device->width() : 0;
    const int height = device ? device->height() : 0;
    const bool keptHighQuality = director->highQuality;
    director->highQuality = true;

    // The figures are drawn about the device's centre without the scene camera; the canvas's
    // own camera and frame come back afterwards, since a preview can be asked for between two
    // canvas paints while the camera is being dragged.
    const QPointF keptOffset = cameraOffset;
    const double keptScale = cameraScaleValue;
    const double keptRotation = cameraRotation;
    const double keptZoom = cameraZoom;
    const int keptDrawLayer = currentDrawLayer;
    const double keptExportPixelScale = exportPixelScale;
    clearTransform();
    // The figures fill the device at scene scale, whatever an export or thumbnail scale is.
    exportPixelScale = 1.0;

    const auto drawFigures = [&](QPainter& target) {
        target.setRenderHint(QPainter::Antialiasing, true);
        target.setRenderHint(QPainter::SmoothPixmapTransform, true);
        if (&images != &previewImages)
            previewImages = images;
        if (&imageGroups != &previewImageGroups)
            previewImageGroups = imageGroups;
        std::vector<Figure> figures = frame.figures.toStdVector();
        for (Figure& figure : figures)
            prepareDrawFigure(target, figure, false, 0, false, true);
    };
    const auto beginImagePass = [&] {
        renderingToImage = true;
        renderingThumbnail = true;
        paintPlaying = false;
        selectionSnapshot.clear();
    };
    const auto endImagePass = [&] {
        previewImages.clear();
        previewImageGroups.clear();
        renderingToImage = false;
        renderingThumbnail = false;
    };

    bool drawn = false;
    if (width > 0 && height > 0) {
        beginImagePass();
        QImage image;
        drawn = renderOffscreenToImage(width, height, clear, drawFigures, image);
        endImagePass();
        if (drawn)
            painter.drawImage(0, 0, image);
    }
    if (!drawn) {
        beginImagePass();
        drawFigures(painter);
        endStampNativePainting(painter);
        painter.resetTransform();
        endImagePass();
    }
    painter.resetTransform();
    drawFigureImageBadges(painter, frame, imageGroups, count, movieBadge);

    director->highQuality = keptHighQuality;
    cameraOffset = keptOffset;
    cameraScaleValue = keptScale;
    cameraRotation = keptRotation;
    cameraZoom = keptZoom;
    currentDrawLayer = keptDrawLayer;
    exportPixelScale = keptExportPixelScale;
}

QPixmap Viewer::renderGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                         int size)
{
    return renderGroupFrameToPixmap(clip, figure, frame, size, {});
}

QPixmap Viewer::renderGroupFrameToPixmap(const Group& clip, const Figure& figure, int frame,
                                         int size, const std::map<QString, double>& morphValues)
{
    if (!clip.hasPoses() || figure.segments.empty() || size <= 0)
        return QPixmap();
    if (frame < 0 || frame >= clip.duration())
        frame = 0;
    // The clip's drawing at the frame; with morph values, the scene's own clip shows it as they
    // shape it (resolved before the view changes, and copied: drawing may resolve other clips).
    const Frame* slot = clip.poseSlot(frame);
    Frame shown;
    if (slot)
        shown = *slot;
    if (slot && !morphValues.empty() && director) {
        const int at = director->getGroupPosition(clip.id);
        if (at >= 0 && &director->groups[static_cast<std::size_t>(at)] == &clip)
            shown = director->resolveGroupFrame(clip.id, frame, morphValues);
    }

    // Everything the thumbnail view changes comes back afterwards: a caddy or a clip panel may
    // ask for a picture between two canvas paints, in the middle of a drag on the canvas.
    struct Kept
    {
        int sceneWidth, sceneHeight, currentDrawLayer, currentDrawFrame, heldClipFrame;
        QPointF origin, cameraOffset;
        double zoom, quantizedZoom, cameraZoom, cameraRotation, cameraScaleValue, exportPixelScale;
        bool renderingToImage, renderingThumbnail, paintPlaying, inGroupContent, groupContentWarped;
        std::vector<int> selectionSnapshot;
        GroupInstanceTransform groupInstanceTransform;
        std::vector<GroupInstanceTransform> groupInstanceOuterStack;
        const Group* clipContentGroup;
    };
    const Kept kept{m_sceneWidth,
                    m_sceneHeight,
                    currentDrawLayer,
                    currentDrawFrame,
                    heldClipFrame,
                    origin,
                    cameraOffset,
                    zoom,
                    quantizedZoom,
                    cameraZoom,
                    cameraRotation,
                    cameraScaleValue,
                    exportPixelScale,
                    renderingToImage,
                    renderingThumbnail,
                    paintPlaying,
                    inGroupContent,
                    groupContentWarped,
                    selectionSnapshot,
                    groupInstanceTransform,
                    groupInstanceOuterStack,
                    clipContentGroup};
    const auto restore = [&] {
        m_sceneWidth = kept.sceneWidth;
        m_sceneHeight = kept.sceneHeight;
        currentDrawLayer = kept.currentDrawLayer;
        currentDrawFrame = kept.currentDrawFrame;
        heldClipFrame = kept.heldClipFrame;
        origin = kept.origin;
        cameraOffset = kept.cameraOffset;
        zoom = kept.zoom;
        quantizedZoom = kept.quantizedZoom;
        cameraZoom = kept.cameraZoom;
        cameraRotation = kept.cameraRotation;
        cameraScaleValue = kept.cameraScaleValue;
        exportPixelScale = kept.exportPixelScale;
        renderingToImage = kept.renderingToImage;
        renderingThumbnail = kept.renderingThumbnail;
        paintPlaying = kept.paintPlaying;
        inGroupContent = kept.inGroupContent;
        groupContentWarped = kept.groupContentWarped;
        selectionSnapshot = kept.selectionSnapshot;
        groupInstanceTransform = kept.groupInstanceTransform;
        groupInstanceOuterStack = kept.groupInstanceOuterStack;
        clipContentGroup = kept.clipContentGroup;
    };

    const double extent = std::max(clip.length, clip.width);
    const double fit = extent > 0.0 ? size / extent : 1.0;
    const auto thumbnailView = [&] {
        m_sceneWidth = size;
        m_sceneHeight = size;
        origin = QPointF(size / 2.0, size / 2.0);
        zoom = fit;
        quantizedZoom = fit;
        cameraZoom = 1.0;
        cameraRotation = 0.0;
        cameraScaleValue = 1.0;
        cameraOffset = QPointF();
        exportPixelScale = 1.0;
        renderingToImage = true;
        renderingThumbnail = false;
        paintPlaying = false;
        selectionSnapshot.clear();
        currentDrawLayer = director ? director->activeLayer : 0;
        currentDrawFrame = frame;
        // The clip placed at the centre, scaled to fit.
        inGroupContent = true;
        groupContentWarped = false;
        heldClipFrame = frame;
        clipContentGroup = &clip;
        groupInstanceOuterStack.clear();
        groupInstanceTransform = GroupInstanceTransform();
        groupInstanceTransform.scaleX = fit;
        groupInstanceTransform.scaleY = fit;
    };
    const auto drawClip = [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        std::vector<Figure> figures = shown.figures.toStdVector();
        for (Figure& f : figures)
            prepareDrawFigure(painter, f, false, 0, true, false);
        endStampNativePainting(painter);
    };

    const QColor background(235, 235, 235);
    thumbnailView();
    if (isValid()) {
        QImage image;
        const bool drawn = renderOffscreenToImage(size, size, background, drawClip, image);
        restore();
        if (drawn && !image.isNull())
            return QPixmap::fromImage(image);
        thumbnailView();
    }
    QPixmap pixmap(size, size);
    pixmap.fill(background);
    {
        QPainter painter(&pixmap);
        drawClip(painter);
    }
    restore();
    return pixmap;
}

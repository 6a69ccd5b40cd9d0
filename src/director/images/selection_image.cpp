// "Convert Selection to Image": the selected figures of the current key rendered into one picture
// that takes their place.
#include "director/core/director.h"

#include "director/undo/undo.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/image.h"
#include "model/image_group.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The largest side of a rendered selection in pixels: doubling a 20,000-unit drawing would ask
// for a 40,000-pixel square picture (6.4 GB), which no one can hold.
constexpr double kMaxSelectionRenderSide = 8192.0;

} // namespace

QPixmap Director::centerAndDraw(Frame& frame, const QRectF& bounds, double scale)
{
    double w = bounds.width();
    double h = bounds.height();
    const QPointF centre = bounds.center();
    for (Figure& figure : frame.figures) {
        figure.setLocation(figure.location - centre);
        for (Segment& segment : figure.segments)
            if (!segment.polyfillMarker)
                segment.setLengthAndAngle();
    }
    double k = scale;
    if (scale <= 0.0)
        k = w < 1000.0 && h < 1000.0 ? 2.0 : 1.0;
    else if (scale == 1.0)
        k = 1.0;
    const double largest = std::max(w, h);
    if (largest * k > kMaxSelectionRenderSide)
        k = kMaxSelectionRenderSide / largest;
    if (k != 1.0) {
        for (Figure& figure : frame.figures) {
            figure.scale *= k;
            figure.setLocation(figure.location * k);
        }
        w *= k;
        h *= k;
    }
    Utilities& u = Utilities::instance();
    for (Figure& figure : frame.figures)
        for (Segment& segment : figure.segments)
            if (!segment.polyfillMarker)
                segment.renderItem = u.getRenderItem(figure, segment);

    QPixmap pixmap(std::max(1, int(std::ceil(w))), std::max(1, int(std::ceil(h))));
    pixmap.fill(Qt::transparent);
    if (viewer) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        viewer->drawFiguresOnImage(painter, frame, images, imageGroups);
    }
    pixmap.setDevicePixelRatio(std::max(k, 1.0));
    return pixmap;
}

void Director::convertSelectionToImage(bool)
{
    // It replaces the figures a press held on the canvas may be dragging, under that press's open
    // record: it waits for the release.
    if (canvasPressInProgress())
        return;
    if (selectedFigures.empty() || refuseLockedCharacterClipEdit())
        return;
    // Between keys the figures shown are in-betweens: the key before them would be converted.
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    Frame* frame = currentKeyframeFrame();
    if (!frame || selectedFigures.empty())
        return;
    std::vector<std::pair<int, int>> found; // (position, id)
    for (int id : selectedFigures) {
        const int position = frame->getFigurePosition(id);
        if (position >= 0)
            found.emplace_back(position, id);
    }
    if (found.empty())
        return;
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());

    Utilities& u = Utilities::instance();
    Frame scratch;
    QRectF bounds;
    for (const auto& [position, id] : found) {
        const Figure& figure = frame->figures[static_cast<std::size_t>(position)];
        scratch.figures.push_back(figure);
        bounds = bounds.united(u.getBoundingBox(figure, Utilities::Geometry).rect);
    }
    Image image;
    image.buildFromPixmap(centerAndDraw(scratch, bounds, 2.0));

    const std::vector<ImageGroup> before = imageGroups;
    const double width = std::max(std::ceil(bounds.width()), 1.0);
    const double height = std::max(std::ceil(bounds.height()), 1.0);
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(*frame, currentFrame, activeLayer, 1);

    ImageGroup group;
    group.GroupId = getNextImageGroupId();
    group.addImageId(storePicture(image), false);
    imageGroups.push_back(group);

    // Built aside and inserted where the bottom-most converted figure was.
    Frame holder;
    addImageFigure(holder, group.GroupId, QPointF(bounds.x() + width / 2.0, bounds.y()), height,
                   false);
    const Figure picture = holder.figures.front();

    std::vector<int> removedIds;
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        frame->figures.erase(frame->figures.begin() + it->first);
        removedIds.push_back(it->second);
    }
    for (Figure& figure : frame->figures)
        if (std::find(removedIds.begin(), removedIds.end(), figure.attachedFigure) !=
            removedIds.end())
            u.clearAttachedFigure(figure);
    const int lowest = std::min(found.front().first, static_cast<int>(frame->figures.size()));
    frame->figures.insert(frame->figures.begin() + lowest, picture);
    buildRenderItems(*frame, activeLayer, picture.id, false);

    selectedFigures = {picture.id};
    activeFigureId = picture.id;
    selectedSegment = -1;
    selectedPolyfill = -1;
    selectedSegments.clear();
    lastClicked = 2;

    updateThumbnail(currentFrame);
    updateViews(false);
    updateProperties();
    setSceneDirty();
    undo.finalizeFrameChangeUndo(*frame);
    undo.addImageGroups(before, imageGroups);
}

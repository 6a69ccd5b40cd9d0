/*
 * Turns library items into small pictures: it measures a frame, shrinks or grows it to icon size,
 * paints it through the canvas, and picks the frames that stand for an item. The choosing
 * functions return a frame with a count and a clip flag, the same values drawFigure takes for the
 * badge. scaleFig expects bounds such as those frameBounds gives and reports its factor. Nothing
 * is kept between calls, and the frames passed in stay unchanged because the work is done on
 * copies.
 */
#include "library/library_icons.h"

#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "library/library_item_content.h"
#include "model/figure.h"
#include "model/group.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>

namespace LibraryIcons {

QRectF frameBounds(const Frame& frame)
{
    Utilities& u = Utilities::instance();
    // QRectF::united ignores a null rectangle, so this start value does not pull the origin into
    // the box.
    QRectF box(0.0, 0.0, 0.0, 0.0);
    for (const Figure& figure : frame.figures)
        box = box.united(u.getBoundingBox(figure, Utilities::Geometry).rect);
    return box;
}

Frame scaleFig(Frame frame, const QRectF& bounds, double iconHeight, double iconMargin,
               const std::function<void(Frame&, int)>& rebuild, double* scale)
{
    const double larger = std::max(bounds.width(), bounds.height());
    // With an icon height of 100, a margin of 10 and bounds of 40 by 160, the factor is 80 / 160 =
    // 0.5. Bounds without extent divide by 1 instead of zero.
    const double s = (iconHeight - 2.0 * iconMargin) / (larger <= 0.000001 ? 1.0 : larger);
    const QPointF centre(bounds.left() + bounds.width() / 2.0,
                         bounds.top() + bounds.height() / 2.0);
    std::vector<int> ids;
    for (Figure& figure : frame.figures) {
        ids.push_back(figure.id);
        figure.setLocation((figure.location - centre) * s);
        for (Polyfill& fill : figure.polyfills)
            fill.strokeWidth = int(fill.strokeWidth * s);
        figure.textStrokeWidth = int(figure.textStrokeWidth * s);
        // Without segments the figure's own scale carries the factor. With segments their
        // locations carry it and figure.scale stays, as applying both would scale twice.
        if (figure.segments.empty()) {
            figure.scale *= s;
            continue;
        }
        for (Segment& segment : figure.segments) {
            segment.setLocation(segment.location * s);
            if (segment.imageGroupId == -1 && segment.drawingStrokes.empty()) {
                // A product that is infinite or not a number is dropped and the old thickness
                // kept.
                const double thickness = segment.thickness * s;
                if (std::isfinite(thickness))
                    segment.thickness = thickness;
            }
            // For a bendy segment the curve is a turn in degrees, which a change of size leaves
            // alone.
            if (!segment.bendy)
                segment.curve *= s;
            segment.setLengthAndAngle();
        }
    }
    // Runs only after the loop above, since the callback receives the whole frame and may alter
    // what is being iterated.
    if (rebuild)
        for (int id : ids)
            rebuild(frame, id);
    if (scale)
        *scale = s;
    return frame;
}

QPixmap drawFigure(LibraryCanvas* canvas, const QSize& size, const Frame& frame,
                   const std::vector<Image>& images, const std::vector<ImageGroup>& imageGroups,
                   int frameCount, bool movieClip, const std::vector<Group>& clips, double scale)
{
    // A size of zero or less still yields a pixmap of at least one pixel to paint on.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    {
        // The inner block ends the painter before the pixmap's pixel ratio is changed and the
        // pixmap returned.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.fillRect(pixmap.rect(), QColor(220, 220, 220));
        if (canvas)
            canvas->drawFigureOnImage(painter, frame, images, imageGroups, frameCount, movieClip,
                                      clips, scale);
    }
    // Drawn at twice the size the tile shows it, for sharp icons on dense screens.
    pixmap.setDevicePixelRatio(2.0);
    return pixmap;
}

std::vector<int> previewReelIndices(int n)
{
    std::vector<int> indices;
    if (n < 2)
        return indices;
    const int count = std::min(n, 10);
    // For n = 25 this gives 0, 2, 5, 8, 10, 13, 16, 18, 21, 24. The early return keeps the divisor
    // at 1 or more, and long long keeps the product from overflowing.
    for (int i = 0; i < count; ++i)
        indices.push_back(int((long long)i * (n - 1) / (count - 1)));
    return indices;
}

namespace {

bool isSingleClipInstanceFrame(const Frame& frame)
{
    if (frame.figures.size() != 1)
        return false;
    const Figure& figure = frame.figures.front();
    return figure.text.isEmpty() && figure.segments.size() == 1 &&
           figure.segments.front().segGroupId != -1;
}

Frame clipStart(const Group& clip)
{
    // When nothing is held at key 0, the clip's first pose stands in, so the icon is not left
    // blank.
    Frame held = clip.poseHeld(0);
    return held.figures.empty() ? clip.firstPose() : held;
}

} // namespace

SavedIcon savedItemIcon(const std::vector<Frame>& frames, const std::vector<Group>& clips)
{
    SavedIcon icon;
    // A lone clip with poses counts as the content if there are no frames, or if the first frame
    // shows just one textless figure whose only segment refers to a clip.
    const bool singleInstance = clips.size() == 1 && clips.front().hasPoses() &&
                                (frames.empty() || isSingleClipInstanceFrame(frames.front()));
    if (singleInstance) {
        icon.frame = clipStart(clips.front());
        icon.count = clips.front().duration();
        icon.movieClip = true;
        return icon;
    }
    if (!frames.empty())
        icon.frame = frames.front();
    icon.count = int(frames.size());
    return icon;
}

std::vector<Frame> savedItemPreviewFrames(const std::vector<Frame>& frames,
                                          const std::vector<Group>& clips)
{
    std::vector<Frame> preview = frames;
    if (clips.empty() || !clips.front().hasPoses())
        return preview;
    std::size_t count = preview.size();
    for (const Group& clip : clips) {
        if (clip.duration() <= int(count) || !clip.hasPoses())
            continue;
        // The set merges the keys of all layers in ascending order without duplicates: 0, 10 and
        // 0, 5 become 0, 5, 10.
        std::set<int> keys;
        for (const Layer& layer : clip.layers)
            for (const auto& entry : layer.frames)
                keys.insert(entry.first);
        std::vector<Frame> poses;
        for (int key : keys) {
            Frame pose = clip.poseHeld(key);
            if (!pose.figures.empty())
                poses.push_back(std::move(pose));
        }
        preview = std::move(poses);
        // The next clip's duration is compared with the reel as it now stands.
        count = preview.size();
    }
    return preview;
}

// An item without frames never takes the clip branch, so it gets an empty frame and a count of 0.
SavedIcon tileIcon(const LibraryItemContent& content)
{
    SavedIcon icon;
    if (content.showsSingleClipInstance()) {
        icon.frame = content.getFirstGroupFrame();
        icon.count = content.getGroupFrameCount();
        icon.movieClip = true;
        return icon;
    }
    icon.frame = content.getFirstFrame();
    icon.count = int(content.frames.size());
    return icon;
}

} // namespace LibraryIcons

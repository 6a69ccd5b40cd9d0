#pragma once

#include "model/frame.h"

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QStringList>

#include <functional>
#include <vector>

class Group;
class Image;
class ImageGroup;
class LibraryItemContent;
class QPainter;

// What the library needs of the canvas: drawing a frame from outside the scene into a picture,
// and being told which folders hold the library items a drop may place.
class LibraryCanvas
{
public:
    virtual ~LibraryCanvas() = default;
    // Draws the frame's figures with the given pictures and clips onto the painter's device,
    // then the badge: the clip badge showing `count` when `movieBadge` is set, otherwise a count
    // badge from 2 on.
    virtual void drawFigureOnImage(QPainter& painter, const Frame& frame,
                                   const std::vector<Image>& images,
                                   const std::vector<ImageGroup>& imageGroups, int count,
                                   bool movieBadge, const std::vector<Group>& clips, double scale,
                                   const QColor& clear = QColor(220, 220, 220)) = 0;
    virtual void setLibraryItemFolders(const QStringList& folders) = 0;
};

// The pictures of library items: the box of a frame, fitting a frame into an icon, drawing it,
// and which frames an item's icon and preview reel are made of.
namespace LibraryIcons {

// The union of the geometry boxes of the frame's figures; empty boxes add nothing.
QRectF frameBounds(const Frame& frame);

// The frame centred on the origin and scaled so that the larger side of `bounds` fills the icon
// height less a margin on each side. Strokes on bones and bones showing pictures keep their
// thickness; bendy bones keep their curve; figures without bones are scaled as a whole. The
// factor goes to `scale` when given. `rebuild` remakes the render items of each figure.
Frame scaleFig(Frame frame, const QRectF& bounds, double iconHeight, double iconMargin,
               const std::function<void(Frame&, int figureId)>& rebuild, double* scale);

// The icon picture: the light grey ground, the frame drawn by the canvas with its badge, at a
// device pixel ratio of 2. Only the ground without a canvas.
QPixmap drawFigure(LibraryCanvas* canvas, const QSize& size, const Frame& frame,
                   const std::vector<Image>& images, const std::vector<ImageGroup>& imageGroups,
                   int frameCount, bool movieClip, const std::vector<Group>& clips, double scale);

// The preview frames that a reel of `n` frames is drawn from: at most ten, evenly spread, the
// first and the last among them; none below two frames.
std::vector<int> previewReelIndices(int n);

// What the icon of an item being saved shows: `frame`, with `count` on the clip badge when
// `movieClip` is set, otherwise on the count badge.
struct SavedIcon
{
    Frame frame;
    int count = 0;
    bool movieClip = false;
};
SavedIcon savedItemIcon(const std::vector<Frame>& frames, const std::vector<Group>& clips);
// The frames the preview reel of an item being saved is drawn from: its own frames, unless a
// clip with poses runs longer than they do, whose held poses at its keys then take their place.
std::vector<Frame> savedItemPreviewFrames(const std::vector<Frame>& frames,
                                          const std::vector<Group>& clips);
// What the icon of a tile without one shows.
SavedIcon tileIcon(const LibraryItemContent& content);

} // namespace LibraryIcons

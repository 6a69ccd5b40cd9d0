// The drawing side of the brush texture registry: per-brush stamp parameters, stamp tips and
// shape variants, textures tinted for strokes and coloured for fills, and grid thumbnails.
#include "textures/brush_textures.h"

#include "textures/brush_texture_tables.h"

#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <iterator>

using namespace brush_textures_detail;

namespace {

// Rows of the tables below fill these fields by position, so a field added, removed or moved here
// shifts every value after it; change all rows in the same step.
struct StampParameters
{
    double spacing;
    double angleJitter;
    double angleOffset;
    double scaleJitter;
    int orientationMode;
    int countPerStep;
    double aspectRatio;
    double sizeMultiplier;
    double endFade;
    double hueJitter;
    double saturationJitter;
    double lightnessJitter;
    double alphaJitter;
    double scatterAmount;
    bool alignToTangent;
    bool scatterSymmetric;
    bool randomFlipX;
    bool randomFlipY;
};

// The generated stamps 100..112, in index order.
constexpr StampParameters kGeneratedStamps[] = {
    {0.55, 35, 0, 0.3, 1, 1, 1.0, 1.0, 0, 22, 10, 28, 0.1, 0.05, true, true, true, true}, // Foliage
    {1.2, 360, 0, 0.25, 0, 1, 1.0, 1.0, 0, 0, 0, 0, 0, 0, false, true, true, true},   // Ink Splat
    {0.18, 5, 90, 0.1, 2, 1, 0.4, 1.0, 0.1, 5, 0, 12, 0, 0, true, true, false, true}, // Bristle
    {0.6, 12, 0, 0.35, 1, 1, 0.25, 1.0, 0, 14, 8, 24, 0.08, 0.2, true, false, true, false}, // Grass
    {0.8, 360, 0, 0.4, 0, 1, 1.0, 1.0, 0, 8, 5, 18, 0.2, 0.3, false, true, true, true}, // Spatter
    {0.35, 360, 0, 0.35, 0, 1, 1.0, 1.0, 0.05, 15, 15, 12, 0.15, 0.2, false, true, true,
     true}, // Dense Foliage
    {0.28, 360, 0, 0.4, 0, 1, 1.0, 2.2, 0, 4, 4, 7, 0.35, 0.55, false, true, true,
     true},                                                                            // Cloud Puff
    {0.18, 360, 0, 0.02, 1, 3, 1.0, 1.0, 0, 0, 5, 1, 0.08, 0, true, true, true, true}, // Charcoal
    {0.22, 360, 0, 0.02, 0, 7, 1.0, 0.5, 0, 0, 8, 5, 0.25, 0.05, false, true, true,
     true}, // Dense Grit
    {0.3, 10, 0, 0.3, 0, 1, 0.25, 1.0, 0, 18, 12, 28, 0.12, 0.35, false, false, true,
     false},                                                                         // Dense Grass
    {0.4, 360, 0, 0.2, 1, 1, 1.0, 1.0, 0, 0, 0, 0, 0, 0, true, true, true, true},    // Blossom
    {0.18, 5, 0, 0.1, 2, 1, 0.4, 1.0, 0.1, 5, 0, 12, 0, 0, true, true, false, true}, // Tracks
    {0.18, 360, 0, 0.02, 1, 3, 1.0, 1.0, 0, 0, 5, 1, 0.08, 0, true, true, true, true}, // Charcoal2
};

// Every other index; its tangent alignment depends on the index (see stampAlignToTangent).
constexpr StampParameters kOtherStamps = {0.4, 360, 0, 0.2, 1, 1,    1.0,  1.0,  0,
                                          0,   0,   0, 0,   0, true, true, true, true};

// Rows are found by offset from 100: index 105 reads row 5, while 99, 113 or a negative index gets
// kOtherStamps. The reference points at constant static data, so it stays valid for the whole run.
const StampParameters& stampParameters(int index)
{
    constexpr int first = 100;
    // Taken from the table, so an appended row widens the range by itself. stampAlignToTangent()
    // repeats the upper bound as the literal 112 and has to be raised with it.
    constexpr int count = static_cast<int>(std::size(kGeneratedStamps));
    if (index >= first && index < first + count)
        return kGeneratedStamps[index - first];
    return kOtherStamps;
}

// The 20 leaves of "Dense Foliage" (105).
constexpr StampLeafLayout kDenseFoliageLeaves[] = {
    {0.0f, 0.0f, 5, 0.48f, 1.05f, 0.95f},        {-0.14f, -0.18f, 42, 0.44f, 0.96f, 0.9f},
    {0.16f, -0.17f, -38, 0.45f, 0.98f, 0.88f},   {-0.2f, 0.06f, 75, 0.42f, 0.9f, 0.85f},
    {0.22f, 0.08f, -65, 0.43f, 0.92f, 0.86f},    {0.04f, 0.26f, 12, 0.4f, 0.88f, 0.8f},
    {-0.08f, 0.24f, -22, 0.38f, 0.84f, 0.78f},   {0.26f, -0.04f, 110, 0.38f, 0.82f, 0.76f},
    {-0.28f, -0.04f, -105, 0.38f, 0.84f, 0.74f}, {0.18f, 0.22f, 55, 0.36f, 0.8f, 0.72f},
    {-0.2f, 0.2f, -50, 0.34f, 0.78f, 0.7f},      {0.1f, -0.28f, -15, 0.4f, 0.86f, 0.75f},
    {-0.12f, -0.26f, 18, 0.38f, 0.82f, 0.73f},   {0.34f, 0.24f, 88, 0.28f, 0.65f, 0.62f},
    {-0.34f, 0.2f, -82, 0.27f, 0.63f, 0.6f},     {0.1f, 0.38f, 30, 0.3f, 0.68f, 0.58f},
    {-0.14f, 0.36f, -35, 0.28f, 0.65f, 0.56f},   {0.38f, -0.08f, 130, 0.26f, 0.62f, 0.55f},
    {-0.38f, 0.04f, -128, 0.26f, 0.6f, 0.54f},   {0.28f, -0.3f, -25, 0.3f, 0.7f, 0.6f},
};

} // namespace

double BrushTextures::stampSpacing(int index)
{
    return stampParameters(index).spacing;
}

double BrushTextures::stampAngleJitter(int index)
{
    return stampParameters(index).angleJitter;
}

double BrushTextures::stampAngleOffset(int index)
{
    return stampParameters(index).angleOffset;
}

double BrushTextures::stampScaleJitter(int index)
{
    return stampParameters(index).scaleJitter;
}

double BrushTextures::stampScatterAmount(int index)
{
    return stampParameters(index).scatterAmount;
}

double BrushTextures::stampHueJitter(int index)
{
    return stampParameters(index).hueJitter;
}

double BrushTextures::stampSaturationJitter(int index)
{
    return stampParameters(index).saturationJitter;
}

double BrushTextures::stampLightnessJitter(int index)
{
    return stampParameters(index).lightnessJitter;
}

double BrushTextures::stampAlphaJitter(int index)
{
    return stampParameters(index).alphaJitter;
}

double BrushTextures::stampAspectRatio(int index)
{
    return stampParameters(index).aspectRatio;
}

double BrushTextures::stampSizeMultiplier(int index)
{
    return stampParameters(index).sizeMultiplier;
}

double BrushTextures::stampEndFade(int index)
{
    return stampParameters(index).endFade;
}

int BrushTextures::stampCountPerStep(int index)
{
    return stampParameters(index).countPerStep;
}

int BrushTextures::stampOrientationMode(int index)
{
    return stampParameters(index).orientationMode;
}

// The index is ignored and every brush gets mode 0.
int BrushTextures::stampBlendMode(int /*index*/)
{
    return 0;
}

bool BrushTextures::stampAlignToTangent(int index)
{
    // Inside this range the rows differ, for example false for 101 and true for 102, so the table
    // has to be asked.
    if (index >= 100 && index <= 112)
        return stampParameters(index).alignToTangent;
    // Every other index: true at or below 100 and from 110 on, which leaves none between.
    return index <= 100 || index >= 110;
}

bool BrushTextures::stampScatterSymmetric(int index)
{
    return stampParameters(index).scatterSymmetric;
}

bool BrushTextures::stampRandomFlipX(int index)
{
    return stampParameters(index).randomFlipX;
}

bool BrushTextures::stampRandomFlipY(int index)
{
    return stampParameters(index).randomFlipY;
}

// A count of 1 does not promise a layout: outside 105 stampLeafLayouts() returns null, so test
// that pointer before indexing it.
int BrushTextures::stampLeafCount(int index)
{
    return index == 105 ? int(std::size(kDenseFoliageLeaves)) : 1;
}

// Points at a static array of stampLeafCount() entries that the caller must not free.
const StampLeafLayout* BrushTextures::stampLeafLayouts(int index)
{
    return index == 105 ? kDenseFoliageLeaves : nullptr;
}

// Index 105 has no tip of its own here and borrows tip 100; its look comes from the leaf layout
// placed around that tip. Other indices pass through unchecked.
int BrushTextures::stampGlTipIndex(int index)
{
    return index == 105 ? 100 : index;
}

// 51 is "taper/strong" in the reference table and gets the lower floor. Indices that are not
// tapers also get 0.5, so the result does not tell whether a brush tapers.
double BrushTextures::taperMinFraction(int index)
{
    return index == 51 ? 0.2 : 0.5;
}

// Only 52, "taper/lively_ink", has a non-zero amount. widthJitterSpacing() gives 8 for every
// index, so test this amount to learn whether there is jitter.
double BrushTextures::widthJitterAmount(int index)
{
    return index == 52 ? 0.18 : 0.0;
}

double BrushTextures::widthJitterSpacing(int /*index*/)
{
    return 8.0;
}

// --- Tips ----------------------------------------------------------------------------------------

namespace {

// The slot of a stamp index with a tip, or the "Foliage" slot.
const StampSlot& tipSlotOrFoliage(int index)
{
    const StampSlot* slot = stampSlot(index);
    // front() needs at least one slot in the list. Both callers run ensureStampGenerated() before
    // coming here; keep that order.
    return slot ? *slot : tables().stampSlots.front();
}

} // namespace

// An index without a slot yields the first slot's tip, so the result cannot be used to detect an
// unknown stamp.
QPixmap BrushTextures::stampTipPixmap(int index)
{
    ensureStampGenerated();
    return tipSlotOrFoliage(index).tip;
}

QPixmap BrushTextures::stampTipPixmap(int index, int variant)
{
    ensureStampGenerated();
    const StampSlot& slot = tipSlotOrFoliage(index);
    if (slot.variants.empty())
        return slot.tip;
    // The empty case has to return first: with no variants this would be -1, and std::clamp is
    // undefined when its upper bound lies below its lower one. With four variants, a request for 7
    // gives variant 3 and -2 gives variant 0.
    const int last = int(slot.variants.size()) - 1;
    return slot.variants[std::size_t(std::clamp(variant, 0, last))];
}

// At least 1 even without a slot or variants, so a caller can divide by it or pick from 0 to count
// - 1.
int BrushTextures::stampShapeVariantCount(int index)
{
    const StampSlot* slot = stampSlot(index);
    return slot ? std::max<int>(1, int(slot->variants.size())) : 1;
}

int BrushTextures::stampTipCellSize(int index)
{
    ensureStampGenerated();
    const StampSlot* slot = stampSlot(index);
    // 64 covers both a missing slot and a null tip, whose height is 0. Foliage is not substituted
    // here, unlike in the tip getters.
    return slot && slot->tip.height() > 0 ? slot->tip.height() : 64;
}

int BrushTextures::chooseStampCellSizeForSource(int width, int height)
{
    // The longer side picks the step: 100 by 40 gives 128, and anything above 128 gives 256, even
    // a source of 1000 pixels.
    const int side = std::max(width, height);
    return side <= 64 ? 64 : side <= 128 ? 128 : 256;
}

// --- Tints ---------------------------------------------------------------------------------------

namespace {

// Index 0, the tapers and the stamps are refused unless they have a tile slot.
bool isTintableIndex(int index)
{
    return (index >= 1 && index <= 49) || tileTextureSlot(index) != nullptr;
}

// A tinted copy remembers the pixels it was made from: a project tile index can name other pixels
// once another project is opened.
struct StrokeTint
{
    qint64 sourceKey = 0;
    QPixmap tinted;
};

// One cache shared by all callers and kept without a lock, so every use has to stay on one thread.
QHash<quint64, StrokeTint>& strokeTintCache()
{
    static QHash<quint64, StrokeTint> cache;
    return cache;
}

} // namespace

// Pixmaps already handed out stay valid through Qt's implicit sharing; later requests simply tint
// again.
void brush_textures_detail::clearStrokeTintCache()
{
    strokeTintCache().clear();
}

QPixmap BrushTextures::tintPixmapForStroke(const QPixmap& source, const QColor& colour)
{
    if (source.isNull())
        return QPixmap();
    QPixmap tinted(source.size());
    // With equal ratios the source lands pixel for pixel. The fill after it is needed because a
    // new QPixmap starts with undefined contents.
    tinted.setDevicePixelRatio(source.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawPixmap(0, 0, source);
    // SourceIn replaces the source's colours and keeps its alpha as a mask: opaque red over a
    // pixel of alpha 128 gives red at alpha 128, whatever the pixel's own colour was.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), colour);
    painter.end();
    return tinted;
}

QPixmap BrushTextures::tintedForStroke(int index, const QColor& colour)
{
    if (!isTintableIndex(index))
        return QPixmap();
    const QPixmap source = pixmap(index);
    if (source.isNull())
        return QPixmap();
    // The index fills the upper 32 bits and the colour the lower: index 3 with opaque black gives
    // 0x00000003FF000000. Colours equal after rounding to 8 bits per channel share an entry.
    const quint64 key = (quint64(quint32(index)) << 32) | quint64(quint32(colour.rgba()));
    auto& cache = strokeTintCache();
    const auto it = cache.constFind(key);
    // An entry made from other pixels is not a hit. Its key is then overwritten by the insert
    // below without growing the cache, which is why the clearing step applies to new keys alone.
    if (it != cache.constEnd() && it->sourceKey == source.cacheKey())
        return it->tinted;
    // A colour tween asks for a new colour every frame: start over rather than keep them all.
    if (it == cache.constEnd() && cache.size() >= kMaxStrokeTints)
        cache.clear();
    const QPixmap tinted = tintPixmapForStroke(source, colour);
    cache.insert(key, StrokeTint{source.cacheKey(), tinted});
    return tinted;
}

int BrushTextures::strokeTintCacheSize()
{
    return int(strokeTintCache().size());
}

QPixmap BrushTextures::tintedForFill(int index, const QColor& colour)
{
    if (!isTintableIndex(index))
        return QPixmap();
    // This test comes first, so a tile that keeps its own colours ignores the requested colour
    // even if it also asks for the opaque tint.
    if (userTilePreservesFillColor(index))
        return pixmap(index).copy();
    // The stroke tint uses the texture's alpha alone; the code below is for textures whose pattern
    // lies in their brightness.
    if (!userTileUsesOpaqueFillTint(index))
        return tintedForStroke(index, colour).copy();
    const QPixmap source = pixmap(index);
    if (source.isNull())
        return QPixmap();
    // The textures are greyscale: red is their brightness.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    // An invalid colour is drawn as black.
    const QColor c = colour.isValid() ? colour : QColor(Qt::black);
    const int cr = c.red();
    const int cg = c.green();
    const int cb = c.blue();
    const int ca = c.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            // Fully transparent pixels are zeroed so that no hidden colour remains in them.
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            const int r = qRed(line[x]);
            // Brightness scales the colour, so white keeps it whole and black stays black. Adding
            // 127 rounds to nearest: 200 * 130 gives 102, where plain division gives 101. The
            // alphas multiply in the same way.
            line[x] = qRgba((cr * r + 127) / 255, (cg * r + 127) / 255, (cb * r + 127) / 255,
                            (a * ca + 127) / 255);
        }
    }
    return QPixmap::fromImage(image);
}

// Every failure returns the transparent pixmap, never a null one; a size of zero or less gives 1
// by 1.
QPixmap BrushTextures::tileTextureGridThumbnail(int index, int size)
{
    QPixmap thumbnail(std::max(size, 1), std::max(size, 1));
    thumbnail.fill(Qt::transparent);
    if (!isTintableIndex(index))
        return thumbnail;
    const QPixmap source = pixmap(index);
    if (source.isNull() || size <= 0)
        return thumbnail;
    QPainter painter(&thumbnail);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (index >= kFirstTileIndex) {
        const int side = std::min(source.width(), source.height());
        if (side > 0) {
            // Tiles from kFirstTileIndex on keep their own colours and are cropped to the centre
            // square: a 300 by 200 source is read from x = 50, y = 0 with side 200.
            const QRect square((source.width() - side) / 2, (source.height() - side) / 2, side,
                               side);
            painter.drawPixmap(QRect(0, 0, size, size), source, square);
        }
        return thumbnail;
    }
    const QPixmap tinted = tintedForStroke(index, QColor(120, 120, 120));
    if (tinted.isNull())
        return thumbnail;
    // Two repeats fit each way once size reaches 16: size 64 gives 32. Below that the 8 pixel
    // minimum holds, so size 10 shows 1.25 repeats. A texture 256 wide at repeat 32 is scaled by
    // 0.125.
    const double repeat = std::max(size * 0.5, 8.0);
    QBrush brush(tinted);
    brush.setTransform(QTransform::fromScale(repeat / tinted.width(), repeat / tinted.height()));
    painter.fillRect(QRect(0, 0, size, size), brush);
    return thumbnail;
}

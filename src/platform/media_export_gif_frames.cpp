// Reading the frames of an animated GIF as it shows them, on Qt's GIF reader. Kept apart from the
// export code so that the picture fuzz target builds it alone.
#include "platform/media_export.h"

#include "platform/media_export_support.h"

#include <QBuffer>
#include <QImageReader>

namespace MediaExport {

using detail::exportText;
using detail::fail;

namespace {

// The decoded-size limit every picture of the scene has.
constexpr int kMaxGifFrameMegabytes = 256;

// Just past the 0 that ends the sub-blocks starting at `at`, or -1 when they run past the end.
qsizetype endOfGifSubBlocks(const QByteArray& gif, qsizetype at)
{
    while (at < gif.size()) {
        const int length = uchar(gif.at(at));
        if (length == 0)
            return at + 1;
        at += 1 + length;
    }
    return -1;
}

bool isGifPadding(const QByteArray& gif, qsizetype from)
{
    for (qsizetype i = from; i < gif.size(); ++i) {
        if (gif.at(i) != '\0' && !QChar::isSpace(uchar(gif.at(i))))
            return false;
    }
    return true;
}

// Every block of the file is whole: the walk reaches the trailer, or the end of the file (some
// writers leave the trailer out; some pad the file) right after a block. False when a block,
// the image data above all, runs past the end.
bool gifBlocksAreWhole(const QByteArray& gif)
{
    if (gif.size() < 13)
        return false;
    const auto colourTableBytes = [](uchar packed) {
        return (packed & 0x80) ? qsizetype(3) << ((packed & 7) + 1) : qsizetype(0);
    };
    qsizetype at = 13 + colourTableBytes(uchar(gif.at(10)));
    while (at >= 0 && at < gif.size()) {
        const uchar block = uchar(gif.at(at));
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            at = at + 2 <= gif.size() ? endOfGifSubBlocks(gif, at + 2) : -1;
        } else if (block == 0x2C) {
            if (at + 10 > gif.size())
                return false;
            at += 10 + colourTableBytes(uchar(gif.at(at + 9)));
            at = at + 1 <= gif.size() ? endOfGifSubBlocks(gif, at + 1) : -1; // the LZW code size
        } else {
            return isGifPadding(gif, at);
        }
    }
    return at == gif.size();
}

// The logical screen the header states, the size every frame is composed on.
QSize gifLogicalScreen(const QByteArray& gif)
{
    if (gif.size() < 10)
        return {};
    const auto word = [&gif](int at) {
        return int(uchar(gif.at(at))) | int(uchar(gif.at(at + 1))) << 8;
    };
    return QSize(word(6), word(8));
}

QString gifTooLarge(int count, const QSize& screen)
{
    return exportText(QT_TRANSLATE_NOOP("MediaExport",
                                        "The GIF is too large to read: %1 frames of %2 x %3."))
        .arg(count)
        .arg(screen.width())
        .arg(screen.height());
}

} // namespace

bool animationFitsLimits(qint64 count, const QSize& frameSize)
{
    if (count > kMaxAnimationFrames)
        return false;
    const qint64 frameBytes = qint64(qMax(frameSize.width(), 0)) * qMax(frameSize.height(), 0) * 4;
    return count * frameBytes <= kMaxAnimationPixelBytes;
}

bool readGifFrames(const QByteArray& gif, const std::function<bool(int, const QImage&)>& frame,
                   QString* error)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    // Pictures of the scene share one decoded-size limit (256 MB of pixels); a GIF's few header
    // bytes can announce a 65535 x 65535 screen.
    reader.setAllocationLimit(kMaxGifFrameMegabytes);
    if (!reader.canRead())
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "Unable to open the GIF file.")));
    const int count = reader.imageCount();
    if (count < 1)
        return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                        "The GIF does not contain any frames.")));
    // Qt's reader shows a frame whose data was cut off as far as it got, so the file's blocks
    // are walked first; a file that ends after a whole block without its trailer is read.
    if (!gifBlocksAreWhole(gif))
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "Unable to decode GIF frame %1."))
                        .arg(count));
    // Every frame comes whole, the size of the screen, so the count and the screen the header
    // states decide what reading costs; a frame larger than the stated screen is checked again.
    QSize largest = gifLogicalScreen(gif);
    if (!animationFitsLimits(count, largest))
        return fail(error, gifTooLarge(count, largest));
    for (int n = 1; n <= count; ++n) {
        const QImage image = reader.read();
        if (image.isNull())
            return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                            "Unable to decode GIF frame %1."))
                                   .arg(n));
        if (qint64(image.width()) * image.height() > qint64(largest.width()) * largest.height()) {
            largest = image.size();
            if (!animationFitsLimits(count, largest))
                return fail(error, gifTooLarge(count, largest));
        }
        if (!frame(n, image))
            return false;
    }
    return true;
}

} // namespace MediaExport

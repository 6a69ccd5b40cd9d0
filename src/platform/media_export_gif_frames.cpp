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

} // namespace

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
    // Qt's reader shows a frame whose data was cut off as far as it got; a whole GIF ends with
    // its trailer after the last frame's data (some writers pad the file after it).
    qsizetype end = gif.size();
    while (end > 0 && (gif.at(end - 1) == '\0' || QChar::isSpace(uchar(gif.at(end - 1)))))
        --end;
    if (end == 0 || gif.at(end - 1) != char(0x3B))
        return fail(error,
                    exportText(QT_TRANSLATE_NOOP("MediaExport", "Unable to decode GIF frame %1."))
                        .arg(count));
    for (int n = 1; n <= count; ++n) {
        const QImage image = reader.read();
        if (image.isNull())
            return fail(error, exportText(QT_TRANSLATE_NOOP("MediaExport",
                                                            "Unable to decode GIF frame %1."))
                                   .arg(n));
        if (!frame(n, image))
            return false;
    }
    return true;
}

} // namespace MediaExport

// One fuzz target over the picture decoding that drops, imports and pastes go through: a file's
// bytes decoded as a still picture (any format Qt reads, upright, within the decoded-size limit)
// and as an animated GIF, frame by frame. Whatever comes in, decoding must neither crash nor
// allocate without bound; a picture that decodes has the size it reports.
#include "model/image.h"
#include "platform/media_export.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Image format plugins are found through the application's library paths.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "picture_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QString error;
    const QImage still = decodeImageBytes(bytes, &error);
    if (!still.isNull() && (still.width() <= 0 || still.height() <= 0))
        std::abort();
    if (still.isNull() && error.isEmpty())
        std::abort(); // a failure always says why

    qint64 pixels = 0;
    MediaExport::readGifFrames(
        bytes,
        [&pixels](int, const QImage& frame) {
            if (frame.isNull())
                std::abort();
            pixels += qint64(frame.width()) * frame.height();
            // Frames are handed on one at a time; a GIF of very many frames is stopped here, as
            // the fuzzer's memory limit would otherwise be what ends it.
            return pixels < qint64(64) * 1024 * 1024;
        },
        &error);
    return 0;
}

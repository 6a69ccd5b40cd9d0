// The camera's live-view and capture JPEG bytes as the capture hub decodes them: whatever comes
// in, the decode ends in a null picture or a 32-bit RGB one, never a crash, an overrun or an
// allocation the header merely asked for.
#include "capture/jpg_converter.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "live_view_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QImage image = JpgConverter::decodeJpg(bytes);
    if (image.isNull())
        return 0;
    if (image.format() != QImage::Format_RGB32 || image.width() < 1 || image.height() < 1)
        std::abort();
    // Every pixel was written: reading them all is safe.
    quint32 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += line[x];
    }
    (void)sum;
    return 0;
}

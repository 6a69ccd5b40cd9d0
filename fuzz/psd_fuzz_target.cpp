// The layered PSD/PSB import over arbitrary bytes: whatever comes in, it must end in a result whose
// lists hold together, never in a crash, an overrun or an allocation the file merely asked for.
#include "media/psd_import.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PsdImportResult result = importPsdLayersFromBytes(bytes);
    for (const auto& pixel : result.pixels) {
        if (!pixel.hasPixels() || pixel.pixels().size() != pixel.bounds.size())
            std::abort();
        if (pixel.folderId >= int(result.folders.size()))
            std::abort();
    }
    for (size_t i = 0; i < result.folders.size(); ++i)
        (void)psdFolderFrameOrder(result, int(i));
    return 0;
}

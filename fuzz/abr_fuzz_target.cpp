// Fuzz target of the .abr brush file reader: arbitrary bytes read with every tip decoded, and
// again with the tips left encoded and decoded one by one as the import does. Whatever comes in,
// reading must neither crash nor allocate without bound, and a result is either an error with no
// brush or at least one brush within the cap.
#include "brushes/adobe_brush_import.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (AdobeTipDecoding decoding : {AdobeTipDecoding::Decoded, AdobeTipDecoding::Deferred}) {
        const AdobeBrushReadResult result = readAdobeBrushBytes(bytes, decoding);
        if (!result.error.isEmpty() && !result.presets.isEmpty())
            std::abort();
        if (result.error.isEmpty() &&
            (result.presets.isEmpty() || result.presets.size() > kAdobeBrushMaxPresets))
            std::abort();
        for (const AdobeBrushPreset& preset : result.presets) {
            const QImage tip = decodeAdobeBrushTip(result, preset);
            if (!tip.isNull() &&
                (tip.width() > kAdobeTipMaxSide || tip.height() > kAdobeTipMaxSide))
                std::abort();
        }
    }
    return 0;
}

// Bytes as a motion action pack or a library skeleton file: the pack reader ends in records within
// the pack limits, the skeleton reader in clips or a message, never in a crash, an overrun or an
// allocation a header merely asked for.
#include "motion/action_pack.h"
#include "motion/motion_library.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<CapturedActionRecord> records = readActionPackBytes(bytes);
    if (records.size() > kActionPackMaxRecords)
        std::abort();
    size_t samples = 0;
    for (const CapturedActionRecord& record : records) {
        if (record.clip.samples.size() > kActionPackMaxSamples || record.clip.loops ||
            record.clip.name != record.key)
            std::abort();
        samples += record.clip.samples.size();
    }
    // Every sample read took 713 bytes of the input.
    if (samples * 713 > size)
        std::abort();

    MotionLibrary library;
    std::vector<MotionLibraryEntry> clips;
    const bool read = library.readLibraryGlbBytes(bytes, clips, true);
    if (read != library.error().isEmpty())
        std::abort();
    for (const MotionLibraryEntry& entry : clips) {
        if (entry.clip.samples.empty() || entry.clip.duration <= 0.0f)
            std::abort();
        (void)sampleLibraryClip(entry.clip, entry.clip.duration * 0.5);
    }
    return 0;
}

// The lip-sync tool's DAT output as the lip-sync window reads it: whatever the file holds, the
// parse ends in cues or a reason, never a crash, and every cue it hands over names a mouth shape
// in lower case without spaces.
#include "face/lip_sync_tool.h"

#include "fuzz_scratch.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "lip_sync_dat_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const QString path = fuzzScratchFolder("lipsync") + QStringLiteral("/out.dat");
    fuzzWriteFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    LipSyncCueList cues;
    QString error;
    const bool read = parseLipSyncDatFile(path, &cues, &error);
    if (read != (cues.size() >= 2) || (!read && error.isEmpty()))
        std::abort();
    for (const auto& [frame, shape] : cues) {
        (void)frame;
        if (shape.isEmpty() || shape != shape.toLower() || shape.contains(QLatin1Char(' ')))
            std::abort();
    }
    return 0;
}

// The test-shot settings file ("stopmo_tests.xml") as the stop-motion panel reads it and as the
// next test shot appends to it: whatever the file holds, reading ends in shots or a refusal,
// appending either keeps the file as it was or writes one that reads again with the new shot.
#include "capture/test_shot_xml.h"

#include "fuzz_scratch.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "test_shot_fuzz";
        static char* argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = fuzzScratchFolder("testshot") + QStringLiteral("/stopmo_tests.xml");
    fuzzWriteFile(path, bytes);
    QMap<QString, test_shot_xml::ShotRecord> shots;
    const bool read = test_shot_xml::readShots(path, &shots);
    if (!read && !shots.isEmpty())
        std::abort();
    for (auto it = shots.cbegin(); it != shots.cend(); ++it) {
        if (it.key() != it->name)
            std::abort();
    }

    test_shot_xml::ShotRecord shot;
    shot.name = test_shot_xml::elementName(QStringLiteral("stopmo"), 7);
    shot.fields = {{QStringLiteral("Aperture"), QStringLiteral("5.6")}};
    const test_shot_xml::AppendResult appended = test_shot_xml::appendShot(path, shot);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray after = file.readAll();
    if (appended == test_shot_xml::AppendResult::Written) {
        QMap<QString, test_shot_xml::ShotRecord> again;
        if (!test_shot_xml::readShots(path, &again) || !again.contains(shot.name))
            std::abort();
    } else if (after != bytes) {
        std::abort(); // a refused file stays as it was
    }
    return 0;
}

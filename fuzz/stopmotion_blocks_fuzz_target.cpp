// The stop-motion blocks of a project as opening it reads them: the captures block
// ("StopMotionCaptures": the capture root and the camera's frame), the remembered camera
// ("CameraInfo") and the capture options ("StopMotionOptions"). The input is cut at its first two
// zero bytes into the three blocks. Whatever they hold, nothing may crash or hang, the camera
// stands at no negative frame, and what was read is written and read again to the same blocks.
#include "capture/stop_motion.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/stop_motion_capture_options.h"

#include "fuzz_scratch.h"

#include <QGuiApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>

namespace {

// Reads the block standing at the first element of `xml`, as opening a project does.
void readStopMotionBlock(const QByteArray& xml, const std::function<void(QXmlStreamReader&)>& read)
{
    if (xml.isEmpty())
        return;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    if (reader.isStartElement())
        read(reader);
}

QByteArray writtenBlocks(CaptureStore& store, StopMotionCaptureOptions& options)
{
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartElement(QStringLiteral("body"));
    store.writeRefsXml(writer);
    options.writeCameraInfoXml(writer);
    options.writeStopMotionOptionsXml(writer);
    writer.writeEndElement();
    return out;
}

void readWrittenBlocks(const QByteArray& xml, CaptureStore& store,
                       StopMotionCaptureOptions& options)
{
    QXmlStreamReader reader(xml);
    reader.readNextStartElement(); // body
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("StopMotionCaptures"))
            store.readRefsXml(reader);
        else if (reader.name() == QLatin1String("CameraInfo"))
            options.readCameraInfoXml(reader);
        else if (reader.name() == QLatin1String("StopMotionOptions"))
            options.readStopMotionOptionsXml(reader);
        else
            reader.skipCurrentElement();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!QCoreApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "stopmotion_blocks_fuzz";
        static char* argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
    }
    const QList<QByteArray> blocks =
        fuzzPieces(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), '\0', 3);

    CaptureStore store;
    StopMotionCaptureOptions options(&store);
    options.workspaceActive = [] { return false; };
    options.beginProjectRead();
    readStopMotionBlock(blocks[0], [&store](QXmlStreamReader& r) { store.readRefsXml(r); });
    readStopMotionBlock(blocks[1],
                        [&options](QXmlStreamReader& r) { options.readCameraInfoXml(r); });
    readStopMotionBlock(blocks[2],
                        [&options](QXmlStreamReader& r) { options.readStopMotionOptionsXml(r); });
    if (store.cameraAtAbs < 0)
        std::abort();

    // What was read is what the next save writes; it reads back to itself.
    const QByteArray written = writtenBlocks(store, options);
    CaptureStore again;
    StopMotionCaptureOptions optionsAgain(&again);
    optionsAgain.workspaceActive = [] { return false; };
    optionsAgain.beginProjectRead();
    readWrittenBlocks(written, again, optionsAgain);
    if (writtenBlocks(again, optionsAgain) != written)
        std::abort();
    // The hub is the program's one: its options go back for the next input.
    options.resetStopMotionOptions();
    return 0;
}

// The timing paths block of a project ("Drawings") as the project reader hands it to the
// stop-motion host, followed by what the canvas derives from every path read. Whatever comes in,
// nothing may crash, every path kept has points, its steps stay bounded, and writing the paths
// and reading them again keeps them all.
#include "stopmotion/motion_path.h"
#include "stopmotion/motion_paths_xml.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement() || reader.name() != QLatin1String("Drawings"))
        return 0;
    std::vector<MotionPath> paths = readMotionPathsElement(reader);
    for (MotionPath& path : paths) {
        if (path.points.isEmpty())
            std::abort();
        rebuildMotionPathGeometry(path);
        if (path.stepPoints.size() > std::size_t(kMaxMotionPathSteps) + 1)
            std::abort();
        // The edits a drag makes, on whatever was read.
        path.move(QPointF(3, -2));
        path.scaleMotionPath(true, false, true, false, QPointF(10, 10), true);
        path.scaleMotionPath(false, true, false, true, QPointF(-5, 40), false);
        path.resetEdit();
        rebuildMotionPathGeometry(path);
    }

    QByteArray written;
    QXmlStreamWriter writer(&written);
    writeMotionPathsElement(writer, paths);
    QXmlStreamReader again(written);
    if (!again.readNextStartElement())
        std::abort();
    if (readMotionPathsElement(again).size() != paths.size())
        std::abort();
    return 0;
}

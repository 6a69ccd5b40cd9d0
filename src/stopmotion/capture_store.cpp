/*
 * Maps a capture's file name to its path under the root, creates the folders those paths need, and
 * saves and reads the root and the camera frame as XML. Paths are plain concatenation, which
 * relies on setRootPath() having closed the root with a slash. Both ways of setting the camera
 * from a number clamp it to the same range.
 */
#include "stopmotion/capture_store.h"

#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace {

// The farthest frame the capture camera may stand on, as far as a document's keys may lie: a
// file's larger number would overflow the frame arithmetic that follows the camera.
constexpr int kMaxCameraFrame = 10000000;

// The first four must match the names variantFolder() returns, or pathFor() would point into
// folders that ensureFolders() does not create.
const char* const kFolders[] = {"Images", "LiveView", "Thumbs", "FullRes", "Tests", "TestsThumbs"};

QString variantFolder(CaptureStore::Variant variant)
{
    switch (variant) {
    case CaptureStore::LiveView:
        return QStringLiteral("LiveView");
    case CaptureStore::Thumbs:
        return QStringLiteral("Thumbs");
    case CaptureStore::FullRes:
        return QStringLiteral("FullRes");
    default:
        return QStringLiteral("Images");
    }
}

// A decimal integer, or `fallback` when the text is none.
int decimalOr(const QString& text, int fallback)
{
    bool ok = false;
    // toInt() also fails on a number too large for int, so "99999999999" gives the fallback, as
    // "12.5" does.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

} // namespace

CaptureStore::CaptureStore(QObject* parent) : QObject(parent)
{}

void CaptureStore::setRootPath(const QString& path)
{
    rootPath = path;
    // An empty root stays empty rather than becoming "/", which is what lets ensureFolders()
    // recognise that none is set.
    if (!rootPath.isEmpty() && !rootPath.endsWith(QLatin1Char('/')))
        rootPath += QLatin1Char('/');
}

bool CaptureStore::ensureFolders() const
{
    if (rootPath.isEmpty())
        return false;
    if (!QDir(rootPath).exists() && !QDir().mkpath(rootPath))
        return false;
    for (const char* folder : kFolders) {
        const QString path = rootPath + QLatin1String(folder);
        if (!QDir(path).exists() && !QDir().mkpath(path))
            return false;
    }
    return true;
}

QString CaptureStore::pathFor(const QString& fileName, Variant variant) const
{
    return rootPath + variantFolder(variant) + QLatin1Char('/') + fileName;
}

void CaptureStore::setCameraAtAbs(int frame)
{
    cameraAtAbs = std::clamp(frame, 0, kMaxCameraFrame);
}

void CaptureStore::clear()
{
    cameraAtAbs = 0;
    rootPath.clear();
}

void CaptureStore::writeRefsXml(QXmlStreamWriter& writer) const
{
    writer.writeStartElement(QStringLiteral("StopMotionCaptures"));
    writer.writeTextElement(QStringLiteral("Root"), rootPath);
    writer.writeTextElement(QStringLiteral("CameraAt"), QString::number(cameraAtAbs));
    writer.writeEndElement();
}

bool CaptureStore::readRefsXml(QXmlStreamReader& reader)
{
    // Values are gathered first and applied after the loop, so the order of the elements does not
    // matter: a CameraAt wins over Capture elements before or after it.
    QString root;
    bool cameraGiven = false;
    int camera = 0;
    int lastCaptureEnd = 0;
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        if (name == QLatin1String("Root")) {
            root = reader.readElementText();
        } else if (name == QLatin1String("CameraAt")) {
            camera = std::clamp(decimalOr(reader.readElementText(), 0), 0, kMaxCameraFrame);
            cameraGiven = true;
        } else if (name == QLatin1String("Capture")) {
            // The older form: one element per capture; the camera goes after the last one.
            bool hasFrame = false;
            int frame = 0;
            int hold = 1;
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("AbsFrame")) {
                    frame = decimalOr(reader.readElementText(), 0);
                    hasFrame = true;
                } else if (reader.name() == QLatin1String("HoldFrames")) {
                    hold = decimalOr(reader.readElementText(), 1);
                    // A hold of zero or less counts as one frame, so a capture's end lies past its
                    // own frame.
                    if (hold < 2)
                        hold = 1;
                } else {
                    reader.skipCurrentElement();
                }
            }
            // Keeps the farthest end, whatever the order: frame 10 held 3 gives 13, and a later
            // capture at frame 4 held 2 ends at 6 and leaves 13. The sum is made in 64 bits
            // because both numbers come from the file and could overflow an int before the cap
            // applies.
            if (hasFrame && frame >= 0)
                lastCaptureEnd = int(std::min<qint64>(
                    std::max<qint64>(lastCaptureEnd, qint64(frame) + hold), kMaxCameraFrame));
        } else {
            // Consumes the unknown element whole; otherwise the loop would step into its children
            // and take them for entries of this block.
            reader.skipCurrentElement();
        }
    }
    // A missing or empty Root keeps the root already set, whereas the camera is overwritten each
    // time, with 0 when the block holds neither CameraAt nor a usable Capture.
    if (!root.isEmpty())
        setRootPath(root);
    cameraAtAbs = cameraGiven ? camera : lastCaptureEnd;
    return true;
}

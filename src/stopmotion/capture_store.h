#pragma once

#include <QObject>
#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// Where the captures of the open project live on disk: the capture root folder with one folder
// per variant of a capture, and the frame at which the capture camera stands. The store builds
// paths and folders only; the captures themselves are written by the capture import.
class CaptureStore : public QObject
{
    Q_OBJECT
public:
    enum Variant { Images = 0, LiveView = 1, Thumbs = 2, FullRes = 3 };

    explicit CaptureStore(QObject* parent = nullptr);

    // Stores the root, with a "/" appended when it is not empty and lacks one. Creates nothing.
    void setRootPath(const QString& path);
    // Creates the root and its folders ("Images", "LiveView", "Thumbs", "FullRes", "Tests",
    // "TestsThumbs") where missing; false for an empty root or at the first folder not made.
    bool ensureFolders() const;
    // Root + the variant's folder ("Images" for any value but 1, 2 and 3) + "/" + fileName.
    QString pathFor(const QString& fileName, Variant variant) const;
    void setCameraAtAbs(int frame);
    void clear();

    // The "StopMotionCaptures" block of the scene XML.
    void writeRefsXml(QXmlStreamWriter& writer) const;
    // Reads the block the reader stands on, to its end; always true.
    bool readRefsXml(QXmlStreamReader& reader);

    QString rootPath;
    int cameraAtAbs = 0;
};

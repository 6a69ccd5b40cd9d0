#pragma once

// Media test helpers: fixtures made by ffmpeg's lavfi sources, files read back with ffprobe's
// JSON and by decoding frames with ffmpeg, and fake tools behind FfmpegCli's executable seam.
// These run the real tools directly, not through the code under test.

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <cstring>

namespace mediatest {

// A fresh folder of the running test for media files (the test folder also holds settings).
inline QString workDir()
{
    const QString dir = QDir(vktest::testTempDir()).filePath(QStringLiteral("media"));
    QDir().mkpath(dir);
    return dir;
}

// Runs a tool to the end (bounded); its standard output, or an empty array on failure.
inline QByteArray runTool(const char* name, const QStringList& arguments, bool* ok = nullptr)
{
    QProcess process;
    process.setProgram(QStandardPaths::findExecutable(QString::fromLatin1(name)));
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    const bool success =
        finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (ok)
        *ok = success;
    return success ? process.readAllStandardOutput() : QByteArray();
}

// Makes a file with ffmpeg from a lavfi source, e.g. ("sine=f=440:d=3", {"-ac", "1"}, path).
inline bool makeFromLavfi(const QString& source, const QStringList& outputOptions,
                          const QString& path)
{
    bool ok = false;
    runTool("ffmpeg",
            QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", source} + outputOptions +
                QStringList{path},
            &ok);
    return ok;
}

// A playlist at `path` (named as any media file) whose one segment, a sound of `seconds` in a
// transport stream, lies in another file beside it: a reader that follows playlists would play it.
inline bool makePlaylistPosingAsMedia(const QString& path, int seconds)
{
    const QString segment = path + QStringLiteral(".segment.ts");
    if (!makeFromLavfi(QStringLiteral("sine=d=%1").arg(seconds), {"-c:a", "aac", "-f", "mpegts"},
                       segment))
        return false;
    QFile playlist(path);
    if (!playlist.open(QIODevice::WriteOnly))
        return false;
    playlist.write(QStringLiteral("#EXTM3U\n#EXT-X-TARGETDURATION:%1\n#EXTINF:%1,\n%2\n"
                                  "#EXT-X-ENDLIST\n")
                       .arg(seconds)
                       .arg(segment)
                       .toUtf8());
    return true;
}

// ffprobe's JSON of streams and format.
inline QJsonObject probeJson(const QString& path)
{
    return QJsonDocument::fromJson(runTool("ffprobe", {"-v", "error", "-show_streams",
                                                       "-show_format", "-of", "json", path}))
        .object();
}

// The first stream of that codec type ("video", "audio"), empty when none.
inline QJsonObject streamOf(const QJsonObject& probe, const QString& type)
{
    for (const QJsonValue& stream : probe.value("streams").toArray()) {
        if (stream.toObject().value("codec_type").toString() == type)
            return stream.toObject();
    }
    return {};
}

inline double number(const QJsonObject& object, const char* key)
{
    return object.value(QString::fromLatin1(key)).toVariant().toDouble();
}

// Presentation times in seconds of the decoded video frames.
inline QList<double> framePtsSeconds(const QString& path)
{
    const QJsonObject root =
        QJsonDocument::fromJson(
            runTool("ffprobe", {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                "frame=pts_time", "-of", "json", path}))
            .object();
    QList<double> times;
    for (const QJsonValue& frame : root.value("frames").toArray())
        times << frame.toObject().value("pts_time").toString().toDouble();
    return times;
}

// Video frame `index` decoded to RGBA, read as BT.709 limited range whatever the tags say.
inline QImage decodeFrame(const QString& path, int index)
{
    const QByteArray png = runTool(
        "ffmpeg", {"-v", "error", "-i", path, "-vf",
                   QStringLiteral("select=eq(n\\,%1),scale=in_color_matrix=bt709:in_range=tv,"
                                  "format=rgba")
                       .arg(index),
                   "-frames:v", "1", "-f", "image2pipe", "-c:v", "png", "-"});
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

// 16-bit samples of a sound file, interleaved, as ffmpeg decodes them.
inline QList<qint16> decodeSamples(const QString& path)
{
    const QByteArray raw = runTool("ffmpeg", {"-v", "error", "-i", path, "-f", "s16le", "-"});
    QList<qint16> samples(raw.size() / 2);
    std::memcpy(samples.data(), raw.constData(), std::size_t(samples.size()) * 2);
    return samples;
}

// An executable shell script standing in for a tool.
inline QString writeScript(const QString& path, const QByteArray& body)
{
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n" + body);
    script.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones included, sorted.
inline QStringList entries(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

inline QImage solid(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Channel-wise distance of two colours (alpha ignored).
inline int colourDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// While alive, the system's temporary folder is a plain file, so no log or temporary file can be
// made in it (as on a full or broken /tmp), whoever runs the test.
class NoTemporaryFolder
{
public:
    NoTemporaryFolder() : m_kept(qgetenv("TMPDIR")), m_had(qEnvironmentVariableIsSet("TMPDIR"))
    {
        const QString blocker = QDir(vktest::testTempDir()).filePath("not a temporary folder");
        QFile file(blocker);
        if (file.open(QIODevice::WriteOnly))
            file.write("a file where the folder should be");
        qputenv("TMPDIR", QFile::encodeName(blocker));
    }
    ~NoTemporaryFolder()
    {
        if (m_had)
            qputenv("TMPDIR", m_kept);
        else
            qunsetenv("TMPDIR");
    }
    NoTemporaryFolder(const NoTemporaryFolder&) = delete;
    NoTemporaryFolder& operator=(const NoTemporaryFolder&) = delete;

private:
    QByteArray m_kept;
    bool m_had;
};

} // namespace mediatest

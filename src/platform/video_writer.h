#pragma once

#include <QImage>
#include <QProcess>
#include <QString>

#include <memory>

// Writes an H.264 MP4 by piping raw RGBA frames into one ffmpeg process. The file appears only
// when the whole encode succeeded: ffmpeg writes a temporary file beside the target, which is
// renamed over it by finish().
class VideoWriter
{
public:
    struct Options
    {
        int width = 0;
        int height = 0;
        double fps = 12.0;
        QString ffmpegPath; // empty: "ffmpeg" on PATH
    };

    VideoWriter();
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    bool open(const QString& outputPath, const Options& options, QString* error = nullptr);
    // The frame is scaled to the video size when it differs.
    bool writeFrame(const QImage& frame, QString* error = nullptr);
    // Closes the pipe, waits for ffmpeg and moves the finished file into place.
    bool finish(QString* error = nullptr);
    // Stops ffmpeg and removes what it wrote; the target is left as it was.
    void abort();

    int framesWritten() const { return m_frames; }

private:
    bool fail(const QString& message, QString* error);

    std::unique_ptr<QProcess> m_process;
    Options m_options;
    QString m_outputPath;
    QString m_partialPath;
    int m_frames = 0;
};

struct VideoProbe
{
    bool ok = false;
    int width = 0;
    int height = 0;
    int frameCount = 0;
    double durationSeconds = 0.0;
    QString error;
};

// Reads the first video stream's size and its decoded frame count with ffprobe.
VideoProbe probeVideo(const QString& path, const QString& ffprobePath = QString());

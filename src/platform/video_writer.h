#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class RawFramePipe;

// Writes an H.264 (High profile) MP4 by piping raw frames into one ffmpeg process. Frames are
// taken as premultiplied ARGB, so translucent pixels come out as over black, and converted to
// BT.709 Y'CbCr (the matrix is applied, not only tagged). The file appears only when the whole
// encode succeeded: ffmpeg writes a hidden partial file beside the target, which finish() moves
// over it.
class VideoWriter
{
public:
    struct Options
    {
        int width = 0;
        int height = 0;
        double fps = 12.0;
        QString ffmpegPath; // empty: FfmpegCli's lookup
        int bitrateBps = 0; // 0: the encoder's own choice
    };

    VideoWriter();
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    bool open(const QString& outputPath, const Options& options, QString* error = nullptr);
    // A frame of another size is fitted by fitFrameToSize(), not scaled.
    bool writeFrame(const QImage& frame, QString* error = nullptr);
    // Closes the pipe, waits for ffmpeg and moves the finished file into place.
    bool finish(QString* error = nullptr);
    // Stops ffmpeg and removes what it wrote; the target is left as it was.
    void abort();

    bool isOpen() const;
    int framesWritten() const { return m_frames; }
    QString toolLogTail() const;

private:
    bool fail(const QString& message, QString* error);

    std::unique_ptr<RawFramePipe> m_pipe;
    Options m_options;
    QString m_outputPath;
    QString m_partialPath;
    int m_frames = 0;
};

// The frame as a premultiplied ARGB32 image of exactly `size`: the frame at the top left (a
// larger one cropped), its last column repeated once into the column to its right and its last
// row once into the row below, and black beyond. Render sizes rounded up to even numbers thus
// leave no black seam.
QImage fitFrameToSize(const QImage& frame, QSize size);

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

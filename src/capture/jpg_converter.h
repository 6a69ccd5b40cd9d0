#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

// The JPEG codec of the capture devices. A converter decodes live-view frames on one worker
// thread of its own, started with the converter and joined when it goes, so that a camera
// delivering a frame every 80 ms never starts a thread per frame; only the newest frame waits
// to be decoded (each is decoded as it comes when the system gives no thread). `saveJpg` writes
// capture pictures on the caller's thread.
class JpgConverter : public QObject
{
    Q_OBJECT
public:
    explicit JpgConverter(QObject* parent = nullptr);
    ~JpgConverter() override;
    JpgConverter(const JpgConverter&) = delete;
    JpgConverter& operator=(const JpgConverter&) = delete;

    // Queues `jpeg` for decoding, replacing a frame still waiting. `image` and `imageReady` follow
    // on the converter's thread once the worker is done.
    void convert(QByteArray jpeg);

    // Decodes straight into a 32-bit RGB image (blue, green, red and an unused byte per pixel);
    // null for bytes that are no JPEG and for a header claiming more than 16,384 pixels a side.
    static QImage decodeJpg(const QByteArray& jpeg);
    // Writes the picture as a JPEG at quality 95 with 4:1:1 chroma subsampling, alpha ignored;
    // any format is taken (converted to 32-bit RGB first). The file is written whole or not at
    // all; false for a null picture, a failed encoding or a file that cannot be written.
    static bool saveJpg(const QImage& image, const QString& path);
    // The encoding alone.
    static QByteArray encodeJpg(const QImage& image);

    // The last decoded frame; null until a decode succeeds, and after one that failed.
    QImage image;

signals:
    // One per decoded frame: whether it decoded.
    void imageReady(bool ok);

private:
    void runWorker();
    static QImage decodeFrame(const QByteArray& jpeg);
    void deliver(QImage decoded);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<QByteArray> m_pending;
    bool m_stopping = false;
    std::thread m_worker;
};

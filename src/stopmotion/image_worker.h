#pragma once

#include <QImage>
#include <QObject>
#include <QRunnable>
#include <QString>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>

// The result of decoding one capture: the picture and the file it came from, or a null picture
// and an empty path when no file could be decoded.
struct DecodedCapture
{
    QImage image;
    QString path;
};

// Called on the decoding thread before each still is read, when set: tests make the reading
// fail there, as memory running out would.
extern std::function<void(const QString& path)> captureStillDecodeStarting;

// Decodes the first of its files that exists and loads. It reads nothing but its own copies of
// the index and the paths, so it may run on any thread.
class ImageWorker : public QRunnable
{
public:
    using Deliver = std::function<void(int captureIndex, quint64 ticket, DecodedCapture result)>;

    ImageWorker(int captureIndex, QStringList paths, quint64 ticket,
                std::shared_ptr<std::atomic<quint64>> cancelledBelow, Deliver deliver);

    static DecodedCapture decode(const QStringList& paths);
    void run() override;

    const int captureIndex;
    const QStringList paths;

private:
    const quint64 m_ticket;
    std::shared_ptr<std::atomic<quint64>> m_cancelledBelow;
    Deliver m_deliver;
};

// A small pool of decode threads for capture pictures. Every job gets a ticket; cancelling makes
// every ticket handed out so far stale: a job that has not started yet skips its decode, and a
// result that arrives later is dropped before it reaches the receiver, however long it was
// queued. Results reach the receiver on the thread the pool lives in (the GUI thread).
class CaptureDecodePool : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxThreads = 2;

    explicit CaptureDecodePool(QObject* parent = nullptr);
    // Waits for the jobs still running: no thread outlives the pool.
    ~CaptureDecodePool() override;

    // Starts a decode of the paths in order; returns its ticket.
    quint64 start(int captureIndex, const QStringList& paths);
    // Drops every job started so far (see above); running decodes finish their file.
    void cancelAll();
    // Blocks until no job runs, for at most `msecs` (-1: no limit); true when none runs.
    bool waitForDone(int msecs = -1);
    // The most jobs that ever ran at once, and the number running now.
    int peakRunning() const { return m_peak.load(); }
    int running() const { return m_running.load(); }

signals:
    // The decode of a job that was not cancelled.
    void imageReady(int captureIndex, quint64 ticket, const QImage& image, const QString& path);

private:
    void deliver(int captureIndex, quint64 ticket, const DecodedCapture& result);

    QThreadPool m_pool;
    quint64 m_nextTicket = 1;
    std::shared_ptr<std::atomic<quint64>> m_cancelledBelow;
    std::atomic<int> m_running{0};
    std::atomic<int> m_peak{0};
};

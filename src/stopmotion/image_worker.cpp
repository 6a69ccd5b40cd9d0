#include "stopmotion/image_worker.h"

#include "stopmotion/still_image.h"

#include <QFileInfo>
#include <QMetaObject>

ImageWorker::ImageWorker(int index, QStringList files, quint64 ticket,
                         std::shared_ptr<std::atomic<quint64>> cancelledBelow, Deliver deliver)
    : captureIndex(index), paths(std::move(files)), m_ticket(ticket),
      m_cancelledBelow(std::move(cancelledBelow)), m_deliver(std::move(deliver))
{}

std::function<void(const QString&)> captureStillDecodeStarting;

DecodedCapture ImageWorker::decode(const QStringList& paths)
{
    for (const QString& path : paths) {
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (captureStillDecodeStarting)
            captureStillDecodeStarting(path);
        QImage image = readStill(path);
        if (!image.isNull())
            return {std::move(image), path};
    }
    return {};
}

void ImageWorker::run()
{
    // A job cancelled before it started has nobody waiting for its picture.
    if (m_ticket < m_cancelledBelow->load())
        return;
    // A picture that memory cannot hold arrives as one that does not load: the pool's thread
    // goes on to the next job.
    DecodedCapture decoded;
    try {
        decoded = decode(paths);
    } catch (...) {
        decoded = DecodedCapture();
    }
    try {
        m_deliver(captureIndex, m_ticket, std::move(decoded));
    } catch (...) {
    }
}

CaptureDecodePool::CaptureDecodePool(QObject* parent)
    : QObject(parent), m_cancelledBelow(std::make_shared<std::atomic<quint64>>(0))
{
    m_pool.setMaxThreadCount(kMaxThreads);
}

CaptureDecodePool::~CaptureDecodePool()
{
    cancelAll();
    m_pool.waitForDone();
}

quint64 CaptureDecodePool::start(int captureIndex, const QStringList& paths)
{
    const quint64 ticket = m_nextTicket++;
    // The pool outlives its jobs (its destructor waits for them), so the job may post to it.
    auto* worker = new ImageWorker(
        captureIndex, paths, ticket, m_cancelledBelow,
        [this](int index, quint64 t, DecodedCapture result) {
            QMetaObject::invokeMethod(
                this, [this, index, t, result = std::move(result)] { deliver(index, t, result); },
                Qt::QueuedConnection);
        });
    // Counted around the whole job so that the peak is the number of decodes at once.
    struct Counting : QRunnable
    {
        Counting(CaptureDecodePool* pool, ImageWorker* job) : pool(pool), job(job) {}
        ~Counting() override { delete job; }
        void run() override
        {
            const int now = ++pool->m_running;
            int peak = pool->m_peak.load();
            while (now > peak && !pool->m_peak.compare_exchange_weak(peak, now)) {
            }
            job->run();
            --pool->m_running;
        }
        CaptureDecodePool* pool;
        ImageWorker* job;
    };
    worker->setAutoDelete(false);
    auto* counting = new Counting(this, worker);
    counting->setAutoDelete(true);
    m_pool.start(counting);
    return ticket;
}

void CaptureDecodePool::cancelAll()
{
    m_cancelledBelow->store(m_nextTicket);
}

bool CaptureDecodePool::waitForDone(int msecs)
{
    return m_pool.waitForDone(msecs);
}

void CaptureDecodePool::deliver(int captureIndex, quint64 ticket, const DecodedCapture& result)
{
    if (ticket < m_cancelledBelow->load())
        return;
    emit imageReady(captureIndex, ticket, result.image, result.path);
}

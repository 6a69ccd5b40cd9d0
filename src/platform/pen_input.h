#pragma once

#include <QObject>
#include <QPointF>

#include <memory>

// One pen sample in canvas widget coordinates.
struct PenSample
{
    QPointF position;
    double pressure = 1.0;
    bool pressed = false;
};

// Where a pen backend delivers its samples.
class PointerSink
{
public:
    virtual ~PointerSink() = default;
    virtual void penSample(const PenSample& sample) = 0;
};

// A source of pen input outside the toolkit's own mouse path.
class PenInputBackend
{
public:
    virtual ~PenInputBackend() = default;
    // Starts delivering to the sink; false when the platform cannot.
    virtual bool install() = 0;
};

// The platform's pen backend for the sink; none when the environment variable
// "VREL_NATIVE_PEN" is "0". Here pen input arrives as the toolkit's tablet events, so the
// backend is a thin one over them.
std::unique_ptr<PenInputBackend> createNativePenBackend(PointerSink* sink);

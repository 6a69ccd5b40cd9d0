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

// One native pen sample, in global screen coordinates (origin at the top left of the primary
// screen, y growing downwards).
struct PointerSample
{
    int deviceKind = 1; // 1 pen tip, 2 eraser end; other values are not routed
    int phase = 0;      // 0 press, 1 move, 2 release, 3 cancel, 4 leave
    double globalX = 0.0;
    double globalY = 0.0;
    bool inContact = false;
    bool secondaryButton = false;
    bool tertiaryButton = false;
    bool eraser = false;
    double pressure = 0.0;
    double tiltX = 0.0;
    double tiltY = 0.0;
    double rotation = 0.0;
    unsigned long long timestamp = 0; // microseconds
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

#pragma once

#include <memory>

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
    // True when the sample was consumed: the platform event is then swallowed and the toolkit
    // never sees it.
    virtual bool onPointerSample(const PointerSample& sample) = 0;
};

// A source of pen samples taken from the platform before the toolkit's own event delivery.
class PenInputBackend
{
public:
    virtual ~PenInputBackend() = default;
    // Starts delivering to the sink; false when it cannot (no sink, no application object).
    virtual bool install() = 0;
    virtual void uninstall() = 0;
};

// The platform's pen backend for the sink, not yet installed and owned by the caller; none when
// the environment variable "VREL_NATIVE_PEN" is exactly "0".
std::unique_ptr<PenInputBackend> createNativePenBackend(PointerSink* sink);

// The backend that reads the toolkit's tablet events at the window, before any widget sees them.
std::unique_ptr<PenInputBackend> createTabletInkBackend(PointerSink* sink);

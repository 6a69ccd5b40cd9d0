#pragma once

#include <QString>

struct CaptureRecord;

// What the stop-motion session asks of the open document; the scene controller implements it
// and installs it on the session (`StopMotionSession::setDocument`).
class CaptureDocument
{
public:
    virtual ~CaptureDocument() = default;

    // The project file's path; empty or "Untitled" while the project was never saved.
    virtual QString projectPath() const = 0;
    // One past the last key of the first stop-motion layer when any of its keys holds a figure;
    // else, and without such a layer, 0.
    virtual int stopMotionContentEnd() const = 0;
    virtual int playheadFrame() const = 0;
    // Moves the playhead, leaving live view running and playing no frame sound.
    virtual void movePlayheadTo(int frame) = 0;
    virtual void clearFrameSelection() = 0;
    // Makes the first stop-motion layer the current layer, when there is one.
    virtual void selectStopMotionLayer() = 0;
    // Opens the key at the capture camera for a capture held `holdFrames` frames; its frame.
    virtual int openCaptureSlot(int holdFrames) = 0;
    // Makes the capture a key of the stop-motion layer, one undo step; false (slot rolled back)
    // without picture data.
    virtual bool commitCapture(const CaptureRecord& record) = 0;
    virtual int captureCount() = 0;
    virtual void refreshTimeline() = 0;
    // Whether a capture would go into a layer that refuses edits (it is locked); the person has
    // been told why when it does.
    virtual bool refuseCapture() { return false; }
    // The document was replaced (File > New, Open): what it kept of the old one's captures
    // (which group holds them, a slot left open) names nothing of the new one.
    virtual void forgetCaptures() {}
};

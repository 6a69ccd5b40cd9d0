#pragma once

#include <QImage>
#include <QString>

// A capture just imported, as it is handed on to the document: its thumbnail (72 pixels high,
// the picture of the Thumbs file) and its file name without folder, the same in every capture
// folder ("stopmo_0001.jpg").
struct CaptureFrame
{
    QImage image;
    QString fileName;
};

// What the device hub asks of the stop-motion session and host, which sit above the capture
// devices and install themselves here. Without one installed the hub has no capture root, so it
// refuses to capture, always shows the live picture and tells nobody that live view runs.
class StopMotionCaptureLink
{
public:
    virtual ~StopMotionCaptureLink() = default;

    // Brings the capture root up to date with the project, creates its folders and gives it to
    // the hub (`StopMotion::setFilePath`).
    virtual void prepareForCapture() = 0;
    // Hands an imported capture on; the document holds it when this returns.
    virtual void addFrame(const CaptureFrame& frame) = 0;
    // Whether the stop-motion views show the live picture (a playing motion path hides it).
    virtual bool showsLiveView() const = 0;
    // Live view started (true) or stopped.
    virtual void setLiveViewActive(bool active) = 0;
    // Whether the document refuses a capture now (the layer it would go to is locked), having
    // told the person why. Asked before the camera fires and before any file is written, so that
    // no photo is taken that could not be placed.
    virtual bool refuseCapture() { return false; }
};

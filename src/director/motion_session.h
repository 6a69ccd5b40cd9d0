#pragma once

#include "model/frame.h"
#include "motion/motion_drive.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class MotionTracker;
class Webcam;
class ClockTimer;

// The state of the one live motion session the Director holds: the camera, following, the drive
// shown on the driven figure and the filter carried from sample to sample. The Director's motion
// members read and write it; the drawing settings (mirror, strength, smoothing, follow position)
// live in the project's motion settings.
struct MotionSession
{
    bool cameraOn = false;
    bool cameraOpenedHere = false; // the session opened the webcam, so it closes it too
    int cameraIndex = 0;
    QImage cameraFrame;
    QString cameraMessage;
    bool following = false;
    // A take and the pose-library preview drive through the same session; they set these.
    bool recording = false;
    bool libraryPreview = false;
    int recordFigure = -1;
    bool recordButtonHeld = false; // the record button at the last check, for its edges
    QString recordNotice;          // why the last start was refused
    bool recordFollowsSound = false;
    std::vector<Frame> takeSnapshot; // the layer as it was when the take began
    MotionFilter filter;
    MotionDrive drive;
    std::set<int> heldKeys;
    // What the next segment pick binds; at most one of the three is armed.
    int armedPart = -1;
    int armedFace = 0; // 0 none, 1 left eye, 2 right eye, 3 blink, 4 turn, 5 nod, 6 mouth
    int armedExpression = -1;
    ClockTimer* timer = nullptr; // owned by the Director, made on first need
    // The tracker the session feeds; null means the process-wide one. Not owned.
    MotionTracker* tracker = nullptr;
    // The webcam the session uses; null reads the stop-motion hub's.
    std::function<Webcam*()> webcamSource;
    // Whether a game controller is connected now; null asks the controller itself.
    std::function<bool()> controllerConnected;
    // How often the driven figure was resolved as authored; each resolution walks the layer's
    // keys, so a drive pass should need one.
    mutable std::uint64_t authoredFigureResolutions = 0;
};

// The interval of the motion timer.
constexpr int kMotionTickMs = 16;
// How long the "rest position set" confirmation shows.
constexpr qint64 kMotionHomeShownMs = 1500;

// A drive weight of -1..1 in a morph channel's own range: a 0..1 channel ignores negative
// weights, a -1..1 channel passes the weight through.
double scaleMotionMorphWeight(double weight, double minimum, double maximum);
// Clears what following carries from one run to the next: the travel anchor, the rest position,
// the held gestures and the eased key, controller and expression levels.
void resetMotionFollowState(MotionFilter& filter);

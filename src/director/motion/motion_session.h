#ifndef VK_DIRECTOR_MOTION_MOTION_SESSION_H
#define VK_DIRECTOR_MOTION_MOTION_SESSION_H

#include "model/frame.h"
#include "model/sound_clip_store.h"
#include "motion/motion_drive.h"
#include "seams/clock.h"
#include "sound/audio_writer_wav.h"
#include "sound/recording_audio_inputs.h"

#include <QImage>
#include <QPointF>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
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
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MotionSession() noexcept;
    MotionSession(MotionSession&& other) noexcept;
    MotionSession& operator=(MotionSession&& other) noexcept;
    ~MotionSession();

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
    // The countdown before a take: 3, 2, 1 a second each.
    bool countdown = false;
    int countdownNumber = 0;
    Stopwatch recordClock;
    int recordLayer = -1;
    int recordStartFrame = 0;
    bool recordStartKnown = false;
    QPointF recordStartLocation;
    std::vector<int> takeKeysBefore; // the record layer's key numbers when the take began
    SoundClipStore takeSoundsBefore;
    int soundtrackFrames = 0; // how long the followed scene audio lasts from the start frame
    // The generated mouth keeps its shape for the binding's hold: where it was last sampled.
    int heldMouthFrame = -1;
    MouthPose heldMouthPose;
    std::vector<QPointF> heldOuterLips;
    std::vector<QPointF> heldInnerLips;
    // The microphone of a take: read in pull mode into the WAV writer, in a private folder.
    AudioInputs* voiceInputs = nullptr; // null: the system's inputs
    std::unique_ptr<AudioCaptureStream> voiceStream;
    QIODevice* voiceDevice = nullptr; // owned by the stream
    std::unique_ptr<AudioWriterWAV> voiceWriter;
    std::unique_ptr<QTemporaryDir> voiceFolder;
    QString voicePath;
    // The last take's voice could not all be written (a full disk, the size limit): the person
    // is told, as what was recorded until then is all the take gets.
    bool voiceCutShort = false;
    qint64 voiceStartUs = -1;
    // An audio clock (the voice or the followed sound) that stops moving for this long while
    // the record clock runs is dropped for the record clock: a stalled device would pin every
    // frame of the take to one.
    qint64 audioClockLastUs = -1;
    qint64 audioClockMovedMs = 0;
    bool audioClockStalled = false;
    // The pose-library viewing settings and preview (the yaw and speed are the Director's
    // motionLibraryYaw and motionLibrarySpeedPercent).
    int libraryView = 0;
    double libraryPitch = 0.0;
    bool libraryForeshorten = false;
    bool libraryMovesFigure = false;
    bool libraryPreviewPose = false;
    int libraryPreviewIndex = -1;
    double libraryPreviewSeconds = 0.0;
    ClockTimer* libraryTimer = nullptr; // owned by the Director, made on the first action preview
    // Segment lengths seen on one figure, so that limbs shortened by an earlier placement are
    // not shortened again from their shortened length.
    std::map<int, double> libraryBoneLengths;
    int libraryBoneLengthsFigure = -1;
    // Answers the "Save action" dialog in place of a window (tests); null shows the dialog.
    std::function<bool(QString& name, bool& fullBody, bool& loop)> saveActionAnswer;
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

#endif // VK_DIRECTOR_MOTION_MOTION_SESSION_H

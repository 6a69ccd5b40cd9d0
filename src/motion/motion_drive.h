#ifndef VK_MOTION_MOTION_DRIVE_H
#define VK_MOTION_MOTION_DRIVE_H

#include "face/generated_mouth.h"
#include "face/mouth_pose.h"
#include "motion/motion_binding.h"
#include "motion/pose_sample.h"

#include <QPointF>
#include <QString>
#include <QtGlobal>

#include <array>
#include <map>
#include <set>
#include <vector>

class Figure;
class Layer;

// What the drives computed for one figure at one moment; a default drive has nothing to apply.
struct MotionDrive
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MotionDrive() noexcept;
    MotionDrive(const MotionDrive& other);
    MotionDrive(MotionDrive&& other) noexcept;
    MotionDrive& operator=(const MotionDrive& other);
    MotionDrive& operator=(MotionDrive&& other) noexcept;
    ~MotionDrive();

    bool active = false;  // holds something to apply
    bool tracked = false; // the camera sees a body
    // Per part: 1 when measured with confidence in this sample or driven by a controller.
    std::array<float, kMotionPartCount> partTracked{};
    std::map<int, double> angles;  // segment id to target angle (radians)
    std::map<int, double> lengths; // segment id to segment length
    std::map<int, double> depths;  // segment id to depth key of the drawing order
    std::map<int, int> depthLinks; // segment id to the segment whose depth key it shares
    // Left at their authored pose and out of the drawing-order step.
    std::set<int> excludedSegments;
    bool hasLocation = false;
    QPointF location{0.0, 0.0}; // figure location when following the performer's travel
    std::map<int, QPointF> lookOffsets;
    std::map<int, std::map<QString, double>> morphWeights;
    // The one entry of `morphWeights` that already holds a channel position (the camera's morph
    // mouth, placed in the channel's own range), which the weight scaling leaves as it is.
    int morphPositionSegment = -1;
    QString morphPositionChannel;
    // What expressions add onto that channel, as a weight (-1..1): the scaling places it in the
    // channel's range and adds it to the position there.
    double morphPositionExpression = 0.0;
    int mouthSegment = -1;
    int mouthFrame = -1;
    bool mouthFrameIsImage = false;
    QString mouthLabel;
    bool generatedMouth = false;
    int mouthStyle = 0;
    GeneratedMouthLook mouthLook;
    MouthPose mouthPose;
    std::vector<QPointF> outerLips;
    std::vector<QPointF> innerLips;
};

// State carried from one sample to the next; a default filter resets all smoothing and gestures.
// Times are clock readings in milliseconds (0 = unset); leg 0 is the left leg, leg 1 the right.
struct MotionFilter
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    MotionFilter() noexcept;
    MotionFilter(const MotionFilter& other);
    MotionFilter(MotionFilter&& other) noexcept;
    MotionFilter& operator=(const MotionFilter& other);
    MotionFilter& operator=(MotionFilter&& other) noexcept;
    ~MotionFilter();

    std::array<double, kMotionPartCount> partAngle{};
    std::array<bool, kMotionPartCount> partSeen{};
    QPointF hipPosition{0.0, 0.0}; // filtered hip midpoint, normalised image units
    QPointF home{0.0, 0.0};
    QPointF hipVelocity{0.0, 0.0}; // normalised units per second
    qint64 hipTimeMs = 0;
    bool hipSeen = false;
    std::array<QPointF, 2> footLast{};
    std::array<QPointF, 2> plantFoot{};
    std::array<QPointF, 2> plantTarget{}; // canvas point the planted ankle is held at
    std::array<qint64, 2> footTimeMs{};
    std::array<qint64, 2> plantSinceMs{};
    std::array<qint64, 2> liftSinceMs{};
    std::array<qint64, 2> footLostSinceMs{};
    std::array<bool, 2> footSeen{};
    std::array<bool, 2> planted{};
    bool homed = false;
    qint64 homeGestureSinceMs = 0;
    bool homeGestureDone = false;
    qint64 recordGestureSinceMs = 0;
    bool recordGestureLatched = false;
    float homeProgress = 0.0f;
    float recordProgress = 0.0f;
    qint64 homeSetMs = 0;
    bool recordRequested = false;
    std::map<QString, float> channels;
    int mouthFrameStable = -1;
    int mouthFrameCandidate = -1;
    int mouthFrameRun = 0;
    QString mouthCueStable;
    QString mouthCueCandidate;
    float turnValue = 0.0f;
    bool turnSeen = false;
    float nodValue = 0.0f;
    bool nodSeen = false;
    std::vector<QPointF> lipsOuter;
    std::vector<QPointF> lipsInner;
    bool lipsSeen = false;
    double mouthScale = 0.0;
    double mouthOpenBaseline = 0.0;
    bool mouthOpenBaselineSeen = false;
    double mouthShapeBaseline = 0.0;
    bool mouthShapeBaselineSeen = false;
    double mouthWidthBaseline = 0.0;
    bool mouthWidthBaselineSeen = false;
    float mouthFrownBaseline = 0.0f;
    bool mouthFrownBaselineSeen = false;
    float keyBlink = 0.0f;
    float keyTurn = 0.0f;
    float keyNod = 0.0f;
    std::array<float, 2> keyLookLeft{};
    std::array<float, 2> keyLookRight{};
    float keyMouth = 0.0f;
    bool keyMouthSeen = false;
    std::vector<float> expressionValues;
    qint64 keyTimeMs = 0;
    float keyStepSeconds = 0.016f;

    bool operator==(const MotionFilter&) const = default;
};

// A landmark counts as seen at this visibility or above.
constexpr float kMotionVisibleThreshold = 0.35f;

// The smoothing factor of every drive: 1 (none) at smoothing 0 down to 0.15 at smoothing 1.
double motionSmoothingAlpha(double smoothing);
// Brings an angle into [-pi, pi].
double wrapMotionAngle(double angle);

// Turns one sample into the drive of one figure. `figure` is the figure as authored at the
// current frame; `strength` and `smoothing` are fractions; `originOffset` is added to the
// figure's location for the foot-planting geometry. Time is read once from the installed clock.
MotionDrive computeMotionDrive(const PoseSample& sample, const MotionBinding& binding,
                               const Figure& figure, bool followPosition, double strength,
                               double smoothing, MotionFilter& filter, bool mirror,
                               const QPointF& originOffset);
// Stores the performer's current pose as the binding's rest offsets; false when the sample has no
// body (nothing changes then).
bool matchMotionRest(const PoseSample& sample, MotionBinding& binding, const Figure& figure,
                     bool mirror);
// The measured angle of one part, image axes (y down); `confident` when its landmarks are seen.
double motionPartAngle(const PoseSample& sample, int part, bool mirror, bool& confident);
// Smooths a named channel of the filter and returns the smoothed value.
float smoothMotionSignal(MotionFilter& filter, const QString& name, float value, double alpha);
// The score of a blendshape, 0 when the sample has none of that name.
float blendshapeScore(const PoseSample& sample, const char* name);

// The face and mouth steps of `computeMotionDrive`: eye looks and blink, the mouth, then turn and
// nod. Eyes, blink and mouth run only for samples with a face; turn and nod hold their last
// measurement while the face is not seen.
void driveMotionEyesAndBlink(const PoseSample& sample, const MotionBinding& binding,
                             const Figure& figure, double alpha, double strength, bool mirror,
                             MotionFilter& filter, MotionDrive& drive);
void driveMotionMouth(const PoseSample& sample, const MotionBinding& binding, const Figure& figure,
                      double alpha, double strength, MotionFilter& filter, MotionDrive& drive);
void driveMotionTurnAndNod(const PoseSample& sample, const MotionBinding& binding,
                           const Figure& figure, double alpha, double strength,
                           MotionFilter& filter, MotionDrive& drive);

// The controller, key and expression drives the caller layers onto a drive after
// `computeMotionDrive`; expressions add onto what the others wrote. The three mouth controller
// drives run after the weights were scaled into channel positions and write positions.
void applyGamepadDrive(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                       double strength, double smoothing, MotionFilter& filter);
void applyKeyDrive(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                   double strength, MotionFilter& filter);
void applyExpressionDrive(MotionDrive& drive, const MotionBinding& binding, MotionFilter& filter,
                          double strength, double smoothing);
void applyGamepadMouthStops(MotionDrive& drive, const MotionBinding& binding, const Figure& figure);
void applyMouthOpenButton(MotionDrive& drive, const MotionBinding& binding, const Figure& figure);
void applyKeyMouth(MotionDrive& drive, const MotionBinding& binding, const Figure& figure,
                   MotionFilter& filter);

// The half range of an eye segment's look offset: its clip's look range, else half its parent's
// artwork; (120, 120) when neither is known.
QPointF eyeLookHalfRange(const Figure& figure, int eye);
// The look offset of one eye from the "eyeLook" blendshapes of `side` ("Left" or "Right"), at most
// the half range (raised to 1) times strength. Stores the raw scores in the filter's channels.
QPointF eyeGazeOffset(double strength, const QPointF& range, const PoseSample& sample,
                      MotionFilter& filter, const QString& side);
// Shows a new mouth frame only once two samples in a row chose it; -1 until then.
int stabilizeMouthFrame(MotionFilter& filter, int frame, const QString& cue);
// Moves a smoothed contour toward `target` (at least 8 points; otherwise nothing changes).
void blendContour(double alpha, std::vector<QPointF>& smoothed, const std::vector<QPointF>& target);
// The range of the last key's morph channel of that name over the clip's layers; unchanged when
// no key has one.
void morphChannelRange(const std::vector<Layer>& layers, const QString& channel, double& minimum,
                       double& maximum);

// `smoothMotionSignal` with the controller's smoothing: 0 passes values through, 1 (or more)
// moves 15 % per pass.
float smoothControlSignal(MotionFilter& filter, const QString& name, float value, double smoothing);
// Eases `current` toward `target` over `seconds` (0 or less: at once), one step of `dt` seconds.
float easeMotionValue(float current, float target, double seconds, double dt);
// The easing time of a speed setting 0..100: speed 100 is at once, 0 takes one second.
double motionSpeedSeconds(int speed);

#endif // VK_MOTION_MOTION_DRIVE_H

// The face and mouth steps of the camera drive.
#include "motion/motion_drive.h"

#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/layer.h"
#include "motion/motion_drive_context.h"
#include "motion/mouth_tracking.h"

#include <algorithm>
#include <cmath>

namespace {

// A negative id means nothing is bound. The result points into `figure.segments`, so it holds only
// while that vector is left unchanged.
const Segment* faceDriveSegment(const Figure& figure, int id)
{
    if (id < 0)
        return nullptr;
    const int position = figure.getSegmentPosition(id);
    return position < 0 ? nullptr : &figure.segments[std::size_t(position)];
}

void driveOneEye(const PoseSample& sample, const Figure& figure, int eye, bool leftEye,
                 double alpha, double strength, bool mirror, MotionFilter& filter,
                 MotionDrive& drive)
{
    const QPointF range = eyeLookHalfRange(figure, eye);
    // Mirroring swaps which of the performer's eyes is read: the figure's left eye reads "Left"
    // normally and "Right" when mirrored.
    const QString side = QString::fromLatin1(leftEye != mirror ? "Left" : "Right");
    const QPointF offset = eyeGazeOffset(strength, range, sample, filter, side);
    // The smoothing keys follow the figure's eye, not the performer's, so the two eyes never share
    // a smoothed value.
    const QString name = QString::fromLatin1(leftEye ? "lookLeft" : "lookRight");
    const float x = smoothMotionSignal(filter, name + u'X', float(offset.x()), alpha);
    const float y = smoothMotionSignal(filter, name + u'Y', float(offset.y()), alpha);
    drive.lookOffsets[eye] = QPointF(x, y);
}

// A skew above 0 needs a firmer blink and opens the eyes wide (negative weights) when the
// performer widens them; below 0 the eyes close sooner.
double blinkWeight(double b, double w, int skew)
{
    const double k = std::clamp(double(skew) / 100.0, -1.0, 1.0);
    if (k > 0.0) {
        // A positive skew moves the blink threshold up while 0.4 stays the point of full closure.
        // At skew 100, t is 0.16, so b = 0.28 gives 0.12 / 0.24 = 0.5, where skew 0 would give
        // 0.7.
        const double t = 0.16 * k;
        const double closed = b > t ? std::clamp((b - t) / std::max(0.4 - t, 0.05), 0.0, 1.0) : 0.0;
        // Widening counts from 0.015 and is full at 0.07, then is scaled by the skew: at skew 50
        // it reaches at most 0.5. The larger of the two amounts wins on the next line, and a tie
        // goes to closing.
        const double wide = std::clamp((w - 0.015) / 0.055, 0.0, 1.0) * k;
        return closed < wide ? -wide : closed;
    }
    // A negative skew adds to the score, so the lid is already partly down at rest: at skew -50, b
    // = 0 gives 0.08 / 0.4 = 0.2 and b = 0.32 closes it fully.
    if (k < 0.0)
        return std::clamp((b - 0.16 * k) / 0.4, 0.0, 1.0);
    return std::clamp(b / 0.4, 0.0, 1.0);
}

// Turn or nod: a head angle of 0.4 radians is the full weight; the last measurement holds.
void driveHeadMorph(int segment, const QString& channel, int pad, bool has, float angle,
                    float& value, bool& seen, const char* score, double alpha, double strength,
                    MotionFilter& filter, MotionDrive& drive)
{
    // Only a binding with a segment, a channel and pad 0 is driven here.
    if (segment < 0 || channel.isEmpty() || pad != 0)
        return;
    // `value` and `seen` live in the filter across calls. When the angle drops out, the last value
    // is smoothed again, so the morph keeps settling toward it instead of falling back to 0.
    // Before any measurement no weight is written.
    if (has) {
        value = std::clamp(angle / 0.4f, -1.0f, 1.0f);
        seen = true;
    } else if (!seen) {
        return;
    }
    // Strength scales the smoothed value and not the stored one: an angle of 0.2 stores 0.5, and
    // at strength 0.8 the weight settles at 0.4.
    const float v = smoothMotionSignal(filter, QString::fromLatin1(score), value, alpha);
    drive.morphWeights[segment][channel] = double(v) * strength;
}

// Picks a frame from the mouth signals, then passes it through stabilizeMouthFrame so that a cue
// read for a single sample does not flash up. The label is the stable cue, which keeps it in step
// with the frame shown.
void driveMouthFrames(const PoseSample& sample, const MotionBinding& binding,
                      const MouthSetup& setup, MotionFilter& filter, MotionDrive& drive)
{
    MouthSignals faceSignals;
    readMouthSignals(faceSignals, sample, filter);
    const int count = installedMotionDriveContext().frameCount(binding.mouth);
    QString cue;
    const int frame = mouthFrameForSignals(setup, faceSignals, count, &cue);
    const int stable = stabilizeMouthFrame(filter, frame, cue);
    drive.mouthSegment = binding.mouth;
    drive.mouthFrameIsImage = binding.mouthImage;
    drive.mouthFrame = stable;
    drive.mouthLabel = filter.mouthCueStable;
}

// Takes one of two routes to the weight. Without assignments the weight moves continuously around
// the rest value, from open minus smile. With assignments the signals pick a weight, which is
// smoothed and scaled unless the channel chooses frames.
void driveMouthMorph(const PoseSample& sample, const MotionBinding& binding, const Figure& figure,
                     const MouthSetup& setup, double alpha, double strength, MotionFilter& filter,
                     MotionDrive& drive)
{
    const MotionDriveContext& context = installedMotionDriveContext();
    const QString& channel = setup.morphChannel;
    const Segment* segment = faceDriveSegment(figure, binding.mouth);
    const int clipId = segment ? segment->segGroupId : -1;
    const double rest = context.morphChannelRest(clipId, channel);
    const QString morphName = QStringLiteral("mouthMorph");
    QString cue;
    double w = rest;
    if (!mouthMorphHasAssignments(setup)) {
        const double smile = std::max(blendshapeScore(sample, "mouthSmileLeft"),
                                      blendshapeScore(sample, "mouthSmileRight"));
        const double open =
            std::max({blendshapeScore(sample, "jawOpen"), blendshapeScore(sample, "mouthFunnel"),
                      blendshapeScore(sample, "mouthPucker")});
        // One signed value covers both directions: jawOpen 0.6 with a smile of 0.2 gives 0.4
        // toward the maximum, while a smile alone goes negative, toward the minimum.
        double v = std::clamp(open - smile, -1.0, 1.0);
        v = smoothMotionSignal(filter, morphName, float(v), alpha);
        // These limits stand when there is no clip or the channel is not found in it, since
        // morphChannelRange writes only on a match.
        double lo = 0.0;
        double hi = 1.0;
        if (const Group* clip = context.clip(clipId))
            morphChannelRange(clip->layers, channel, lo, hi);
        // Each side is scaled by its own distance from rest, so v = 0 is exactly rest and, at full
        // strength, v = -1 and 1 land on the limits. With rest 0.2, limits -1 and 1 and strength
        // 1, v = 0.5 gives 0.6 and v = -0.5 gives -0.4.
        w = v < 0.0 ? rest + v * (rest - lo) * strength : rest + v * (hi - rest) * strength;
    } else {
        MouthSignals faceSignals;
        readMouthSignals(faceSignals, sample, filter);
        const bool chooses = context.morphChannelChoosesFrames(clipId, channel);
        w = mouthMorphWeightForSignals(setup, faceSignals, rest, chooses, &cue);
        // A channel that chooses frames takes its weight as it is, because smoothing or scaling
        // would pass through in-between weights that no cue asked for. Strength then only
        // switches: at 0 or below the channel goes to rest.
        if (!chooses) {
            w = smoothMotionSignal(filter, morphName, float(w), alpha);
            w = rest + (w - rest) * strength;
        } else if (strength <= 0.0) {
            w = rest;
        }
    }
    drive.morphWeights[binding.mouth][channel] = w;
    drive.morphPositionSegment = binding.mouth;
    drive.morphPositionChannel = channel;
    // The route without assignments sets no cue, so the channel name serves as the label.
    drive.mouthLabel = cue.isEmpty() ? channel : cue;
}

// Draws the mouth from the tracked lip contours: smooth them in the filter, normalize them into
// the drive, then derive the pose, look and label. An early return leaves the drive without a
// generated mouth.
void driveGeneratedMouth(const PoseSample& sample, const MotionBinding& binding, double alpha,
                         MotionFilter& filter, MotionDrive& drive)
{
    // When the lips are lost the filter's contours stay as they were, so the last mouth shape is
    // held. `lipsSeen` is what lets driveMotionMouth keep coming here during such a gap.
    if (sample.lipsValid) {
        blendContour(alpha, filter.lipsOuter, sample.outerLips);
        blendContour(alpha, filter.lipsInner, sample.innerLips);
        filter.lipsSeen = filter.lipsOuter.size() >= 8;
    }
    if (filter.lipsOuter.size() < 8)
        return;
    std::vector<QPointF> outer;
    std::vector<QPointF> inner;
    if (!normalizeMouthContour(filter.lipsOuter, filter.lipsInner, outer, inner,
                               &filter.mouthScale))
        return;
    drive.outerLips = std::move(outer);
    drive.innerLips = std::move(inner);
    const auto height = [](const std::vector<QPointF>& points) {
        // minmax_element returns end iterators for an empty range, which must not be dereferenced.
        if (points.empty())
            return 0.0;
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        return high->y() - low->y();
    };
    // Both heights are measured before the inner contour may be cleared below.
    const double innerHeight = height(drive.innerLips);
    const bool outerFlat = drive.outerLips.empty() || height(drive.outerLips) <= 1.0;
    // The clamped style is also the index into `binding.mouthLooks` below, so a stored style
    // outside the range must not get past this line.
    drive.mouthStyle = std::clamp(binding.mouthLipStyle, 0, kGeneratedMouthStyleCount - 1);
    if (drive.mouthStyle != 0)
        drive.mouthPose =
            trackCartoonMouth(sample, drive.outerLips, drive.innerLips, filter, alpha);
    // An inner contour with too few points, or one less than 1 unit high, counts as a shut mouth
    // and leaves no opening to draw. For styles other than 0 the pose above has already been
    // tracked from the full contour.
    if (drive.innerLips.size() < 8 || outerFlat || innerHeight < 1.0)
        drive.innerLips.clear();
    drive.generatedMouth = true;
    drive.mouthLook = binding.mouthLooks[std::size_t(drive.mouthStyle)];
    drive.mouthSegment = binding.mouth;
    drive.mouthLabel = QStringLiteral("Lips");
    if (binding.mouthOpenClosed) {
        // Style 0 has no pose yet and tracks one just for the opening. The other styles reuse
        // theirs, so the tracker runs once per call either way.
        const double open =
            drive.mouthStyle == 0
                ? trackCartoonMouth(sample, drive.outerLips, drive.innerLips, filter, alpha).open
                : drive.mouthPose.open;
        // The amounts are kept as floats: compare as floats so that an opening of exactly 0.22
        // reads open.
        const bool isOpen = float(open) >= 0.22f;
        // Starts from a fresh pose so that only the two-state opening remains, and drops the
        // contours with it: an opening of 0.3 becomes 0.85, and one of 0.1 becomes 0.
        drive.mouthPose = MouthPose();
        drive.mouthPose.open = isOpen ? 0.85 : 0.0;
        drive.outerLips.clear();
        drive.innerLips.clear();
        drive.mouthLabel = QString::fromLatin1(isOpen ? "Open" : "Closed");
    }
}

} // namespace

// Looks for the range in order: the context's answer for an eye drawn by a clip, then half the
// artwork size of the parent segment, then 120 by 120 when neither can be had.
QPointF eyeLookHalfRange(const Figure& figure, int eye)
{
    const QPointF unknown(120.0, 120.0);
    const Segment* segment = faceDriveSegment(figure, eye);
    if (!segment)
        return unknown;
    if (segment->segGroupId >= 0)
        return installedMotionDriveContext().clipLookHalfRange(segment->segGroupId);
    const Segment* parent = faceDriveSegment(figure, segment->parent);
    if (!parent)
        return unknown;
    const QRectF bounds = Utilities::instance().segmentArtworkBounds(figure, *parent);
    // Written as a negated test so that NaN sizes are turned down along with empty ones.
    if (!(bounds.width() > 0.0 && bounds.height() > 0.0))
        return unknown;
    // Divides the figure's scale out of the bounds: a width of 80 at scale 2 gives a half range of
    // 20. The floor avoids division by zero, and the absolute value keeps the range positive for a
    // negative scale.
    const double scale = std::max(std::abs(figure.scale), 1e-6);
    return {std::max(bounds.width() * 0.5 / scale, 1.0),
            std::max(bounds.height() * 0.5 / scale, 1.0)};
}

// Turns four look scores into an offset, positive to the right and down. `side` names the
// performer's eye whose scores are read, which under mirroring is not the figure's eye.
QPointF eyeGazeOffset(double strength, const QPointF& range, const PoseSample& sample,
                      MotionFilter& filter, const QString& side)
{
    const auto score = [&](const char* look) {
        const QString name = QString::fromLatin1(look) + side;
        const auto it = sample.blendshapes.find(name);
        const float value = it != sample.blendshapes.end() ? it->second : 0.0f;
        // The raw score is also recorded in the filter; a missing blendshape is recorded as 0, so
        // no old reading lingers.
        filter.channels[name] = value;
        return double(value);
    };
    const double in = score("eyeLookIn");
    const double out = score("eyeLookOut");
    const double up = score("eyeLookUp");
    const double down = score("eyeLookDown");
    // "In" means toward the nose, which is the opposite direction for each eye. Swapping the
    // difference makes both eyes move the same way when the performer looks to one side.
    const double dx = side == QLatin1String("Left") ? out - in : in - out;
    const double dy = down - up;
    // With a half range of 40 and strength 0.5 the limit is 20, so dx = 0.6 moves the eye by 12.
    // Strength must not be negative: std::clamp needs its lower bound to be no greater than its
    // upper one.
    const double limitX = strength * std::max(range.x(), 1.0);
    const double limitY = strength * std::max(range.y(), 1.0);
    return {std::clamp(dx * limitX, -limitX, limitX), std::clamp(dy * limitY, -limitY, limitY)};
}

void driveMotionEyesAndBlink(const PoseSample& sample, const MotionBinding& binding,
                             const Figure& figure, double alpha, double strength, bool mirror,
                             MotionFilter& filter, MotionDrive& drive)
{
    if (binding.leftEye >= 0 && binding.leftEyePad == 0)
        driveOneEye(sample, figure, binding.leftEye, true, alpha, strength, mirror, filter, drive);
    if (binding.rightEye >= 0 && binding.rightEyePad == 0)
        driveOneEye(sample, figure, binding.rightEye, false, alpha, strength, mirror, filter,
                    drive);
    if (binding.blink < 0 || binding.blinkChannel.isEmpty() || binding.blinkPad != 0)
        return;
    // One channel serves both eyes, so the stronger score wins and a wink counts as a full blink.
    // Mirroring makes no difference here.
    const double b =
        std::max(blendshapeScore(sample, "eyeBlinkLeft"), blendshapeScore(sample, "eyeBlinkRight"));
    const double w =
        std::max(blendshapeScore(sample, "eyeWideLeft"), blendshapeScore(sample, "eyeWideRight"));
    const float v = smoothMotionSignal(filter, QStringLiteral("blinkScore"),
                                       float(blinkWeight(b, w, binding.blinkSkew)), alpha);
    drive.morphWeights[binding.blink][binding.blinkChannel] = double(v) * strength;
}

// Turn and nod keep separate held values and smoothing keys, so losing one angle does not disturb
// the other.
void driveMotionTurnAndNod(const PoseSample& sample, const MotionBinding& binding, const Figure&,
                           double alpha, double strength, MotionFilter& filter, MotionDrive& drive)
{
    driveHeadMorph(binding.turn, binding.turnChannel, binding.turnPad, sample.hasYaw, sample.yaw,
                   filter.turnValue, filter.turnSeen, "turnScore", alpha, strength, filter, drive);
    driveHeadMorph(binding.nod, binding.nodChannel, binding.nodPad, sample.hasPitch, sample.pitch,
                   filter.nodValue, filter.nodSeen, "nodScore", alpha, strength, filter, drive);
}

// Chooses one source for the mouth, in order of precedence: a controller that owns it, tracked
// lips, then the segment's mouth setup as a morph or as frames.
void driveMotionMouth(const PoseSample& sample, const MotionBinding& binding, const Figure& figure,
                      double alpha, double strength, MotionFilter& filter, MotionDrive& drive)
{
    if (binding.mouth < 0 || mouthOwnedByController(binding, figure))
        return;
    // Lips seen earlier keep this branch in force through a gap, so the mouth does not jump to the
    // setup. Until they are first seen, the setup drives it.
    if (binding.mouthLips && (sample.lipsValid || filter.lipsSeen)) {
        driveGeneratedMouth(sample, binding, alpha, filter, drive);
        return;
    }
    const MouthSetup setup =
        installedMotionDriveContext().mouthSetupForSegment(figure, binding.mouth);
    if (!setup.configured)
        return;
    // A morph setup without a channel name falls through to the frame route.
    if (setup.kind == MouthSetupKind::Morph && !setup.morphChannel.isEmpty())
        driveMouthMorph(sample, binding, figure, setup, alpha, strength, filter, drive);
    else
        driveMouthFrames(sample, binding, setup, filter, drive);
}

// Changes the stable frame only after two equal readings in a row: after 2, 2 the readings 5, 2
// still show 2, while 5, 5 switches on the second 5. The cue is the one that came with the first
// reading of the run.
int stabilizeMouthFrame(MotionFilter& filter, int frame, const QString& cue)
{
    if (frame == filter.mouthFrameCandidate) {
        ++filter.mouthFrameRun;
    } else {
        filter.mouthFrameCandidate = frame;
        filter.mouthFrameRun = 1;
        filter.mouthCueCandidate = cue;
    }
    if (filter.mouthFrameRun >= 2) {
        filter.mouthFrameStable = filter.mouthFrameCandidate;
        filter.mouthCueStable = filter.mouthCueCandidate;
    }
    return filter.mouthFrameStable;
}

void blendContour(double alpha, std::vector<QPointF>& smoothed, const std::vector<QPointF>& target)
{
    if (target.size() < 8)
        return;
    // Points are blended by index, so a changed point count leaves no valid pairing and the target
    // is copied whole. Otherwise each point moves by a share of the gap: at alpha 0.25, from 10
    // toward 20 gives 12.5.
    if (smoothed.size() != target.size() || alpha >= 0.999) {
        smoothed = target;
        return;
    }
    for (std::size_t i = 0; i < target.size(); ++i)
        smoothed[i] += (target[i] - smoothed[i]) * alpha;
}

// The break ends only the innermost loop, so the last key holding the channel decides the range.
// Without a match the caller's values stay untouched.
void morphChannelRange(const std::vector<Layer>& layers, const QString& channel, double& minimum,
                       double& maximum)
{
    for (const Layer& layer : layers)
        for (const auto& [at, key] : layer.frames)
            for (const MorphChannel& c : key.morphChannels)
                if (c.name == channel) {
                    minimum = c.minimum;
                    maximum = c.maximum;
                    break;
                }
}

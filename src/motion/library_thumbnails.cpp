/*
 * Draws library poses and actions as small coloured stick figures. A sample's angles and limb
 * scales become lines in figure units, and each line or head added also widens the stick's bounds.
 * Painting then scales and centres the stick inside a frame, which is either its own bounds or one
 * shared by several sticks. Thumbnails therefore build all their sticks first, merge the bounds
 * and paint last. Review sticks keep their sideways root travel, and their caller passes in the
 * frame.
 */
#include "motion/library_thumbnails.h"

#include "motion/motion_binding.h"

#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

constexpr double kStickHalfPi = 1.57079632679489661923;
constexpr double kStickHeadRadius = 11.0;

// The first point seeds both corners. Widening from the zeroed array instead would pull the origin
// into the box even when the figure lies away from it.
void widenStick(LibraryStick& stick, const QPointF& p)
{
    const float x = float(p.x()), y = float(p.y());
    if (!stick.hasBounds) {
        stick.bounds[0] = stick.bounds[2] = x;
        stick.bounds[1] = stick.bounds[3] = y;
        stick.hasBounds = true;
        return;
    }
    stick.bounds[0] = std::min(stick.bounds[0], x);
    stick.bounds[1] = std::min(stick.bounds[1], y);
    stick.bounds[2] = std::max(stick.bounds[2], x);
    stick.bounds[3] = std::max(stick.bounds[3], y);
}

void addStickLine(LibraryStick& stick, const QPointF& from, const QPointF& to, int part)
{
    // Only the end points count towards the bounds, not the pen's width; the margin in
    // paintLibraryStick leaves room for that.
    stick.lines.push_back({from, to, motionPartColor(part)});
    widenStick(stick, from);
    widenStick(stick, to);
}

// Angles are in radians with y pointing down, so -pi/2 steps up and 0 steps to the right.
QPointF stickStep(const QPointF& from, double length, double angle)
{
    return from + QPointF(std::cos(angle), std::sin(angle)) * length;
}

double stickLength(double length, float scale)
{
    // A scale of 0.01 or less, or NaN, keeps the full length, so a limb without a usable scale
    // does not vanish: 28 at 0.5 gives 14, but 28 at 0 stays 28.
    return scale > 0.01f ? length * double(scale) : length;
}

// A three-segment chain (upper, lower, end) from `start`; an end segment without an angle of its
// own is drawn at an angle of `endTurn` from the lower one's, at its unscaled length.
void addStickChain(LibraryStick& stick, const MotionLibrarySample& sample, int view,
                   const QPointF& start, const int parts[3], const double lengths[3],
                   double endTurn)
{
    // Leaves `angle` untouched when the sample has no finite value for this part in this view.
    const auto angleOf = [&](int part, double& angle) {
        if (!sample.angleValid[view][part] || !std::isfinite(sample.angle[view][part]))
            return false;
        angle = sample.angle[view][part];
        return true;
    };
    double upper = 0.0, lower = 0.0, end = 0.0;
    // Each segment starts where the one before it ended, so a missing upper angle drops the whole
    // chain and a missing lower angle keeps just the upper line.
    if (!angleOf(parts[0], upper))
        return;
    const QPointF middle =
        stickStep(start, stickLength(lengths[0], sample.limbScale[parts[0]]), upper);
    addStickLine(stick, start, middle, parts[0]);
    if (!angleOf(parts[1], lower))
        return;
    const QPointF joint =
        stickStep(middle, stickLength(lengths[1], sample.limbScale[parts[1]]), lower);
    addStickLine(stick, middle, joint, parts[1]);
    if (angleOf(parts[2], end))
        addStickLine(stick, joint,
                     stickStep(joint, stickLength(lengths[2], sample.limbScale[parts[2]]), end),
                     parts[2]);
    else
        addStickLine(stick, joint, stickStep(joint, lengths[2], lower + endTurn), parts[2]);
}

double finiteOrZero(double v)
{
    // A NaN or infinite root offset would otherwise spread from the pelvis to every point and to
    // the bounds.
    return std::isfinite(v) ? v : 0.0;
}

std::vector<LibraryStick> noSticks(StickBounds* shared)
{
    // Resets the caller's framing too, so that a reused StickBounds does not keep the frame of an
    // earlier call.
    if (shared)
        *shared = StickBounds{};
    return {};
}

} // namespace

QColor motionPartColor(int part)
{
    // Indexed by MotionPart, so the order must follow that enum. A part added without a colour
    // here would get a default QColor, which is invalid.
    static const QColor colours[kMotionPartCount] = {
        QColor(255, 214, 90),  QColor(176, 190, 210), QColor(64, 132, 255),  QColor(120, 186, 255),
        QColor(198, 228, 255), QColor(255, 112, 48),  QColor(255, 168, 88),  QColor(255, 214, 160),
        QColor(52, 186, 112),  QColor(110, 214, 146), QColor(186, 236, 196), QColor(214, 64, 140),
        QColor(236, 120, 176), QColor(255, 186, 214), QColor(120, 145, 180),
    };
    if (part < 0 || part >= kMotionPartCount)
        return QColor(243, 243, 243);
    return colours[part];
}

// Builds from the pelvis outwards: legs, torso, head, then arms from the neck. Lines are painted
// in this order, so later limbs cover earlier ones where they cross.
LibraryStick buildLibraryStick(const MotionLibrarySample& sample, int view, bool withTravel,
                               float legLength)
{
    LibraryStick stick;
    const int u = view >= 0 && view < kLibraryViewCount ? view : 0;
    // Figure units per library unit. A leg of 0.85 gives about 96.5, so a root raised by 0.1 puts
    // the pelvis at y = -9.65, which is up.
    const double s = 82.0 / (legLength < 0.001f ? 0.85 : double(legLength));
    const double up = finiteOrZero(-s * sample.rootOffset[2]);
    double across = 0.0;
    // View 4 takes the sideways offset with the opposite sign to the other views.
    if (withTravel)
        across = finiteOrZero((u == 4 ? s : -s) * sample.rootOffset[0]);
    const QPointF pelvis(across, up);

    static const int leftLeg[3] = {8, 9, 10};
    static const int rightLeg[3] = {11, 12, 13};
    static const double legLengths[3] = {42, 40, 16};
    // A lower leg hanging straight down has the angle pi/2, so the -pi/2 turn lays a foot without
    // its own angle flat, pointing right.
    addStickChain(stick, sample, u, pelvis, leftLeg, legLengths, -kStickHalfPi);
    addStickChain(stick, sample, u, pelvis, rightLeg, legLengths, -kStickHalfPi);

    const bool torsoValid =
        sample.angleValid[u][MotionPartTorso] && std::isfinite(sample.angle[u][MotionPartTorso]);
    // Without a torso angle the body stands upright.
    const double g = torsoValid ? sample.angle[u][MotionPartTorso] : -kStickHalfPi;
    QPointF neck;
    double headDirection = g;
    // A sample with a lower torso angle gets a bent spine of 28 + 24, the same 52 as the single
    // line in the other branch, so the figure keeps its height.
    if (sample.lowerTorsoValid[u] && std::isfinite(sample.lowerTorsoAngle[u])) {
        const double l = sample.lowerTorsoAngle[u];
        const QPointF middle = stickStep(pelvis, stickLength(28, sample.lowerTorsoScale), l);
        addStickLine(stick, pelvis, middle, MotionPartTorso);
        const bool upperValid = sample.angleValid[u][MotionPartUpperTorso] &&
                                std::isfinite(sample.angle[u][MotionPartUpperTorso]);
        // A missing upper torso angle continues the lower one in a straight line.
        const double h = upperValid ? sample.angle[u][MotionPartUpperTorso] : l;
        neck = stickStep(middle, stickLength(24, sample.limbScale[MotionPartUpperTorso]), h);
        addStickLine(stick, middle, neck, MotionPartUpperTorso);
        headDirection = h;
    } else {
        neck = stickStep(pelvis, stickLength(52, sample.limbScale[MotionPartTorso]), g);
        addStickLine(stick, pelvis, neck, MotionPartTorso);
    }
    // The head follows the topmost torso line unless it has a finite angle of its own.
    if (sample.angleValid[u][MotionPartHead] && std::isfinite(sample.angle[u][MotionPartHead]))
        headDirection = sample.angle[u][MotionPartHead];
    const QPointF head = stickStep(neck, 8, headDirection);
    addStickLine(stick, neck, head, MotionPartHead);
    stick.headCentre = head;
    stick.headColour = motionPartColor(MotionPartHead);
    stick.hasHead = true;
    // The head is a disc around the end of its line, so its full radius has to be added to the
    // bounds or the frame would cut it off.
    widenStick(stick, head - QPointF(kStickHeadRadius, kStickHeadRadius));
    widenStick(stick, head + QPointF(kStickHeadRadius, kStickHeadRadius));

    static const int leftArm[3] = {2, 3, 4};
    static const int rightArm[3] = {5, 6, 7};
    static const double armLengths[3] = {32, 28, 14};
    addStickChain(stick, sample, u, neck, leftArm, armLengths, 0.0);
    addStickChain(stick, sample, u, neck, rightArm, armLengths, 0.0);
    return stick;
}

// An empty stick gives bounds with `valid` false, which callers test before they merge or frame.
StickBounds libraryStickBounds(const LibraryStick& stick)
{
    StickBounds b;
    if (!stick.hasBounds)
        return b;
    b.minX = stick.bounds[0];
    b.minY = stick.bounds[1];
    b.maxX = stick.bounds[2];
    b.maxY = stick.bounds[3];
    b.valid = true;
    return b;
}

QImage paintLibraryStick(const LibraryStick& stick, int size, const StickBounds& bounds,
                         double devicePixelRatio)
{
    const double r = std::max(1.0, devicePixelRatio);
    if (size < 8)
        size = 64;
    // The image has `size` times the ratio in pixels, while the painter works in logical units:
    // size 64 at ratio 1.5 makes 96 pixels, still drawn as 64.
    const int pixels = int(std::ceil(size * r));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(r);
    image.fill(Qt::transparent);
    const StickBounds frame = bounds.valid ? bounds : libraryStickBounds(stick);
    // With nothing to frame, the result is a fully transparent image of the requested size, not a
    // null one.
    if (!frame.valid)
        return image;
    // At least 1, so a figure without width or height does not divide by zero.
    const double extentX = std::max(1.0, double(frame.maxX) - frame.minX);
    const double extentY = std::max(1.0, double(frame.maxY) - frame.minY);
    // One factor for both axes keeps the proportions, and the 12 leaves 6 units on each side.
    // Bounds of 50 by 130 at size 64 give 52 / 130 = 0.4, so the figure is 20 by 52 with margins
    // of 22 and 6.
    const double k = std::min((size - 12) / extentX, (size - 12) / extentY);
    const QPointF offset((size - extentX * k) * 0.5 - frame.minX * k,
                         (size - extentY * k) * 0.5 - frame.minY * k);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const LibraryStickLine& line : stick.lines) {
        // The pen width is not multiplied by the scale, so lines look equally thick in small and
        // large figures.
        painter.setPen(QPen(line.colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(line.from * k + offset, line.to * k + offset);
    }
    if (stick.hasHead) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(stick.headColour);
        painter.drawEllipse(stick.headCentre * k + offset, kStickHeadRadius * k,
                            kStickHeadRadius * k);
    }
    return image;
}

std::vector<LibraryStick> buildLibraryThumbnailSticks(bool isPose, int index, double yaw,
                                                      double pitch, bool foreshorten,
                                                      StickBounds* shared)
{
    MotionLibrary& library = MotionLibrary::instance();
    if (!library.ready())
        return noSticks(shared);
    QString clip;
    bool atEnd = false;
    float duration = 0.0f;
    int frames = 1;
    if (isPose) {
        int count = 0;
        const LibraryPoseRow* rows = libraryPoses(&count);
        if (index < 0 || index >= count)
            return noSticks(shared);
        clip = QString::fromUtf8(rows[index].clip);
        atEnd = rows[index].atEnd;
    } else {
        int count = 0;
        const LibraryActionRow* rows = libraryActions(&count);
        if (!rows || index < 0 || index >= count)
            return noSticks(shared);
        clip = QString::fromUtf8(rows[index].clip);
        duration = library.clipDuration(false, clip);
        // Ten samples at tenths of the clip, the end itself left out: a 2 second clip is sampled
        // at 0, 0.2 and so on up to 1.8. A clip without a duration gives its start ten times.
        frames = 10;
    }
    std::vector<LibraryStick> sticks;
    StickBounds all;
    for (int i = 0; i < frames; ++i) {
        const MotionLibrarySample sample =
            isPose ? library.samplePose(clip, atEnd, yaw, foreshorten, pitch)
                   : library.sampleAction(false, clip,
                                          duration > 0.0f ? double(i) * duration / frames : 0.0,
                                          false, yaw, foreshorten, pitch);
        // A negative yaw picks view 4, unless the sample has a custom view, which is read from
        // slot 0.
        const int view = yaw >= 0.0 || sample.customView ? 0 : 4;
        sticks.push_back(buildLibraryStick(sample, view, false, library.legLength()));
        const StickBounds b = libraryStickBounds(sticks.back());
        if (!b.valid)
            continue;
        // The first valid box is taken as it is; merging it with the zeroed `all` would stretch
        // the frame to the origin.
        if (!all.valid) {
            all = b;
        } else {
            all.minX = std::min(all.minX, b.minX);
            all.minY = std::min(all.minY, b.minY);
            all.maxX = std::max(all.maxX, b.maxX);
            all.maxY = std::max(all.maxY, b.maxY);
        }
    }
    if (shared)
        *shared = all;
    return sticks;
}

std::vector<QImage> renderLibraryThumbnails(bool isPose, int index, double yaw, double pitch,
                                            bool foreshorten, double devicePixelRatio)
{
    StickBounds shared;
    const std::vector<LibraryStick> sticks =
        buildLibraryThumbnailSticks(isPose, index, yaw, pitch, foreshorten, &shared);
    std::vector<QImage> images;
    images.reserve(sticks.size());
    for (const LibraryStick& stick : sticks)
        images.push_back(paintLibraryStick(stick, 64, shared, devicePixelRatio));
    return images;
}

QImage renderStickSample(const MotionLibrarySample& sample, int view, int size,
                         double devicePixelRatio)
{
    const LibraryStick stick =
        buildLibraryStick(sample, view, false, MotionLibrary::instance().legLength());
    // Invalid bounds make the painter fall back to the stick's own.
    return paintLibraryStick(stick, size, StickBounds{}, devicePixelRatio);
}

StickBounds measureReviewStick(const MotionLibrarySample& sample, int view)
{
    // Measures with root travel, exactly as renderReviewStick draws, so boxes merged over several
    // samples hold each of those figures.
    return libraryStickBounds(
        buildLibraryStick(sample, view, true, MotionLibrary::instance().legLength()));
}

QImage renderReviewStick(const MotionLibrarySample& sample, int view, int size,
                         double devicePixelRatio, const StickBounds& bounds)
{
    const LibraryStick stick =
        buildLibraryStick(sample, view, true, MotionLibrary::instance().legLength());
    return paintLibraryStick(stick, size, bounds, devicePixelRatio);
}

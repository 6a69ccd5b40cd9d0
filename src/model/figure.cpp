/*
 * Copies figures, looks up their bones and turns text and pen sizes into whole numbers for
 * drawing. Copy construction and assignment share one field-by-field routine. Bone lookups skip
 * the polyfill markers that sit in the same list.
 */
#include "model/figure.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

Figure::Figure() = default;

// QObject cannot be copied, so the base starts fresh, without the other's parent or connections.
Figure::Figure(const Figure& other) : QObject()
{
    copyFieldsFrom(other);
}

Figure& Figure::operator=(const Figure& other)
{
    // Self-assignment must change nothing, yet the copy routine would set fillPathNotUnified.
    if (this != &other)
        copyFieldsFrom(other);
    return *this;
}

Figure::~Figure() = default;

// A field added to the class must be added here as well, or copies silently miss its value.
void Figure::copyFieldsFrom(const Figure& other)
{
    segments = other.segments;
    polyfills = other.polyfills;
    text = other.text;
    font = other.font;
    strokeText = other.strokeText;
    textStrokeGradient = other.textStrokeGradient;
    textStrokeLink = other.textStrokeLink;
    textGradient = other.textGradient;
    textGradientLink = other.textGradientLink;
    textStrokeWidth = other.textStrokeWidth;
    fontStyle = other.fontStyle;
    id = other.id;
    color = other.color;
    colorLink = other.colorLink;
    fillGradient = other.fillGradient;
    fillLink = other.fillLink;
    fillPaintMode = other.fillPaintMode;
    fillTexture = other.fillTexture;
    filled = other.filled;
    scale = other.scale;
    thickness = other.thickness;
    location = other.location;
    rotation = other.rotation;
    attachedFigure = other.attachedFigure;
    attachedSegment = other.attachedSegment;
    coMoveGroups = other.coMoveGroups;
    fillPath = other.fillPath;
    fillPathDirty = other.fillPathDirty;
    // Set even when the source's path is united; the path and its dirty flag are taken over as
    // they are.
    fillPathNotUnified = true;
    figureBrush = other.figureBrush;
    drawingStrokePath = other.drawingStrokePath;
    drawingStrokePathValid = other.drawingStrokePathValid;
    drawingStrokeSmoothing = other.drawingStrokeSmoothing;
    fxStack = other.fxStack;
    wobble = other.wobble;
    wobbleAmplitude = other.wobbleAmplitude;
    wobbleBoil = other.wobbleBoil;
    wobbleBoilHoldFrames = other.wobbleBoilHoldFrames;
    physicsEnabled = other.physicsEnabled;
    physicsBodyType = other.physicsBodyType;
    physicsShapeMode = other.physicsShapeMode;
    physicsRagdollAmount = other.physicsRagdollAmount;
    physicsDensity = other.physicsDensity;
    physicsFriction = other.physicsFriction;
    physicsRestitution = other.physicsRestitution;
    physicsLinearDamping = other.physicsLinearDamping;
    physicsAngularDamping = other.physicsAngularDamping;
    physicsGravityScale = other.physicsGravityScale;
    physicsLockedRotation = other.physicsLockedRotation;
    physicsPinned = other.physicsPinned;
    physicsAllowSleep = other.physicsAllowSleep;
    physicsColliderPadding = other.physicsColliderPadding;
    physicsMotorSpeed = other.physicsMotorSpeed;
    physicsMotorTorque = other.physicsMotorTorque;
    physicsLinearVelocity = other.physicsLinearVelocity;
    physicsAngularVelocity = other.physicsAngularVelocity;
    tempRootSegment = other.tempRootSegment;
}

// The reference is to the stored segment, so edits through it reach the figure. Ids are not
// checked for duplicates.
Segment& Figure::addSegment(const Segment& segment)
{
    segments.push_back(segment);
    return segments.back();
}

// Positions here differ from those in `segments` once markers exist: in bone, marker, bone, the
// second bone is 1 here and 2 there.
std::vector<Segment> Figure::getSegments() const
{
    std::vector<Segment> bones;
    bones.reserve(segments.size());
    for (const Segment& s : segments) {
        if (!s.polyfillMarker)
            bones.push_back(s);
    }
    return bones;
}

// Returns a copy, so changing it leaves the figure as it was.
Segment Figure::getSegment(int segmentId) const
{
    const int position = getSegmentPosition(segmentId);
    return position >= 0 ? segments[position] : Segment();
}

int Figure::getSegmentPosition(int segmentId) const
{
    // Markers are no bones: a lookup of "no segment" (-1), such as a root's parent, must not
    // land on a marker.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (!segments[i].polyfillMarker && segments[i].id == segmentId)
            return static_cast<int>(i);
    }
    return -1;
}

QString figureShownText(const Figure& figure)
{
    // Compared with the stored English form, so typing exactly that text also gets it translated.
    if (figure.text == QLatin1String(kTextFigurePlaceholder))
        return QCoreApplication::translate("Director", kTextFigurePlaceholder);
    return figure.text;
}

int textFigurePointSize(double scale)
{
    const double size = scale * 36.0;
    // Asked this way round, NaN takes the small end too.
    if (!(size >= 1.0))
        return 1;
    // The limit is tested before the cast, because converting a double outside int's range is
    // undefined. Scale 1.5 gives 54, scale 1000 gives 10000.
    return size >= kMaxTextFigurePointSize ? kMaxTextFigurePointSize : static_cast<int>(size);
}

int wholePenWidth(double width)
{
    // NaN would pass through the clamp and make the cast undefined.
    if (std::isnan(width))
        return 0;
    constexpr double kLimit = std::numeric_limits<int>::max();
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(std::clamp(width, -kLimit, kLimit));
}

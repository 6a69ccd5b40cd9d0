#ifndef VK_MODEL_SEGMENT_H
#define VK_MODEL_SEGMENT_H

#include "model/color_link.h"
#include "model/cow_vector.h"
#include "model/drawing_stroke.h"
#include "model/gradient.h"
#include "model/render_item.h"
#include "model/skin_bone.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

// One bone of a figure: a line or circle hanging from a parent joint, with its own paints, clip
// and image settings, rubber and dynamics settings, skin binding data, morph weights and the
// drawing strokes placed on it. The same record also serves as a polyfill draw-order marker in
// the figure's segment list; such an entry carries no bone data.
//
// Paints: the first stop of `gradient` mirrors `color`; a palette link is on only while its value
// comes from a swatch, and every plain setter switches it off.
struct Segment
{
    // Defined in the .cpp file: the implicit members of a record this large would be compiled
    // again in every file that creates, copies or destroys one. Give every new member an
    // initialiser: with these declared, a member without one is left unset even in `T{}`.
    Segment();
    Segment(const Segment& other);
    Segment(Segment&& other);
    Segment& operator=(const Segment& other);
    Segment& operator=(Segment&& other);
    ~Segment();

    QPointF location{0.0, 0.0}; // start joint to tip, in figure units before the figure's scale
    double angle = 0.0;         // radians
    bool useSegmentColor = false;
    bool bendy = false;
    QColor color{0, 0, 0};
    ColorLink colorLink;
    QColor fillColor{0, 0, 0};
    ColorLink fillColorLink;
    GradientData gradient{QColor(0, 0, 0)};
    QColor gradientColor{0, 0, 0}; // second colour kept while the stroke paint is solid
    ColorLink gradientLink;
    double length = -1.0; // -1 until set
    double thickness = 1.0;
    double ratio = 1.0; // circle: radius across the bone over the radius along it
    double curve = 0.0; // bend of a line; 0 is straight
    bool filled = false;
    int parent = -1;             // -1 for a root segment, which starts at the figure's location
    int type = 0;                // 0 line, 1 circle
    int curveGeometry = 0;       // 0..2; 2 draws a cubic through the two control points
    int bezierHandleMode = 0;    // 0..2
    QPointF bezierCp1{0.0, 0.0}; // in the bone's own frame, x along the bone from its start
    QPointF bezierCp2{0.0, 0.0};
    int id = -1;
    double taperStart = 1.0;
    double taperEnd = 1.0;
    double taperMiddle = 1.0;
    bool isStatic = false;
    bool anchor = false;
    bool fixedAngle = false;
    bool clipToParent = false;
    int clipTargetId = -1;
    bool clipsChildren = false;
    bool clipMaskOnly = false;
    int clipMaskMode = 0; // 0 whole shape, 1 fill only
    bool drawOver = false;
    bool ignoreFillOnly = false;
    int imageGroupId = -1;
    int imageIndex = 0;
    int segGroupId = -1;
    int segGroupFrame = -1;
    bool blendGroupFrames = false;
    QPointF lookOffset{0.0, 0.0};
    RenderItem renderItem; // rebuilt by the scene controller; never saved
    bool flippedV = false;
    bool flippedH = false;
    int capStyle = 0;
    bool smart = false;
    double parentSideDistance = 0.0;
    double parentRatio = 0.0;
    bool stretch = false;
    bool dontRotateChildren = false;
    bool rubber = false;
    double rubberBend = 3.0;
    bool dynamics = false;
    double dynamicsWeight = 8.0;
    double dynamicsTension = 4.0;
    double dynamicsDamping = 5.0;
    bool polyfillMarker = false; // the entry only marks where a polyfill is drawn
    int markerPolyfillId = -1;
    QPointF imageStartPoint{0.5, 0.0}; // unit coordinates of the shown picture
    QPointF imageEndPoint{0.5, 1.0};
    std::vector<SkinBone> skinBones;
    bool curvedChain = false;
    bool flexiSolver = false;
    bool hasPicture = false; // picture and pictureOrigin are set
    QPointF picture{0.0, 0.0};
    QPointF pictureOrigin{0.0, 0.0};
    std::vector<std::uint8_t> rigidity;
    double meshEdge = 24.0;
    std::map<QString, double> morphWeights;
    CowVector<DrawingStroke> drawingStrokes; // shared with copies until edited
    QRectF inkRestBounds;
    bool inkLocalSpace = false;

    // Geometry
    void setLocation(const QPointF& point) { location = point; }
    void buildLocation();
    void setLengthAndAngle();
    double getUpdatedAngle();
    double getUpdatedAngleDegrees();
    void setCurveGeometry(int value);
    void setBezierHandleMode(int value);
    void rotateSkinPicture(double radians);
    void setStatic(bool on) { isStatic = on; }
    double getParentSideDistance() const { return parentSideDistance; }
    void setParentSideDistance(double distance) { parentSideDistance = distance; }
    void clearImages();

    // Paints, resolved against the project palette
    QColor getColor() const;
    QColor getFillColor() const;
    const GradientData& getGradient() const;
    QColor getGradientColor() const;
    void setColor(const QColor& c);
    void setFillColor(const QColor& c);
    void setGradient(const GradientData& paint);
    void setGradientColor(const QColor& c);
    void setUseGradient(bool on);
    // Nothing in the program calls setGradientType or setGradientAngle; they complete the
    // forwarding set for callers.
    void setGradientType(int type);
    void setGradientAngle(double degrees);
    void setGradientDirection(int preset);
    void applyLinkedStrokeColor(const QString& swatchId, const GradientData& paint);
    void applyLinkedStrokeGradient(const QString& swatchId, const GradientData& paint);
    void applyLinkedFillColor(const QString& swatchId, const GradientData& paint);
    void materializeStrokeColor(const GradientData& paint);
    void materializeStrokeGradient(const GradientData& paint);
    void materializeFillColor(const GradientData& paint);
};

#endif // VK_MODEL_SEGMENT_H

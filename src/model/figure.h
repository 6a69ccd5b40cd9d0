#ifndef VK_MODEL_FIGURE_H
#define VK_MODEL_FIGURE_H

#include "model/color_link.h"
#include "model/cow_vector.h"
#include "model/figure_fx.h"
#include "model/fill_paint_data.h"
#include "model/fill_texture_settings.h"
#include "model/gradient.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"

#include <QColor>
#include <QObject>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// One drawable, riggable object of a frame: a tree of segments with the strokes placed on them,
// the polyfills between them, text, paints with palette links, a figure brush, an effect stack,
// wobble and physics settings, and the groups of segments that move together. Frames hold
// figures by value, so copying is written by hand and copies the content (caches included), never
// the object identity.
//
// `segments` is the drawing order; polyfill draw-order markers sit among the bones there.
// `getSegments` hides them.
class Figure : public QObject
{
public:
    Figure();
    Figure(const Figure& other);
    Figure& operator=(const Figure& other);
    ~Figure() override;

    // Segment access
    Segment& addSegment(const Segment& segment);
    std::vector<Segment> getSegments() const;
    // The first bone with that id, or a default segment (id -1). Markers never match.
    Segment getSegment(int id) const;
    // Index in `segments` (markers counted) of the first bone with that id, or -1.
    int getSegmentPosition(int id) const;
    void setLocation(const QPointF& point) { location = point; }
    void setText(const QString& newText) { text = newText; }

    // Paints, read through their palette links against the project palette
    QColor getColor() const;
    const GradientData& getFillGradient() const;
    QColor getFillColor() const;
    FillPaintData fillPaintData() const;
    const GradientData& getTextGradient() const;
    const GradientData& getTextStrokeGradient() const;

    void setColor(const QColor& c);
    void applyLinkedStrokeColor(const QString& swatchId, const GradientData& paint);
    void materializeStrokeColor(const GradientData& paint);
    void setFillColor(const QColor& c);
    void setFillGradient(const GradientData& paint);
    void applyLinkedFillPaint(const QString& swatchId, const GradientData& paint);
    void materializeFillPaint(const GradientData& paint);
    void setTextGradient(const GradientData& paint);
    void applyLinkedTextFill(const QString& swatchId, const GradientData& paint);
    void materializeTextFill(const GradientData& paint);
    void setTextStrokeColor(const QColor& c);
    void setTextStrokeGradient(const GradientData& paint);
    void applyLinkedTextStroke(const QString& swatchId, const GradientData& paint);
    void materializeTextStroke(const GradientData& paint);

    // Polyfill draw order. Code 0 draws a polyfill under every bone, 1 over every bone, n >= 2
    // after the first n - 2 bones.
    static int polyfillMarkerSegmentId(int polyfillId);
    int getPolyfillPosition(int polyfillId) const;
    int getPolyfillMarkerPosition(int polyfillId) const;
    void insertPolyfillMarker(int polyfillId, int index);
    void removePolyfillMarker(int polyfillId);
    int getPolyfillDrawOrder(int polyfillId) const;
    void syncPolyfillMarkersFromDrawOrder();
    std::vector<int> getPolyfillIndicesInDrawOrder() const;

    // Co-move groups: each sorted without duplicates, at least two ids, no id in two groups.
    std::optional<std::vector<int>> findCoMoveGroup(int segmentId) const;
    void addCoMoveGroup(const std::vector<int>& ids);
    void removeTipsFromCoMoveGroups(const std::vector<int>& ids);
    bool removeCoMoveGroupsContaining(const std::vector<int>& ids);
    void normalizeCoMoveGroups();

    // Shared with copies of the figure until edited: a copy costs one reference per element, and
    // an edit copies only the element it changes.
    CowVector<Segment> segments;
    CowVector<Polyfill> polyfills;
    QString text;
    QString font = QStringLiteral("Segoe UI");
    bool strokeText = false;
    GradientData textStrokeGradient{QColor(1, 200, 200)};
    ColorLink textStrokeLink;
    GradientData textGradient{QColor(0, 0, 0)}; // its first stop follows `color`
    ColorLink textGradientLink;
    int textStrokeWidth = 5;
    int fontStyle = 0;
    int id = -1;
    QColor color{0, 0, 0};
    ColorLink colorLink;
    GradientData fillGradient{QColor(0, 0, 0)};
    ColorLink fillLink;
    int fillPaintMode = FillPaintSolid;
    FillTextureSettings fillTexture;
    bool filled = false;
    double scale = 1.0;
    double thickness = 10.0;
    QPointF location{0.0, 0.0};
    double rotation = 0.0;
    int attachedFigure = -1;
    int attachedSegment = -1;
    std::vector<std::vector<int>> coMoveGroups;
    QPainterPath fillPath;     // built by the fill builder
    bool fillPathDirty = true; // fillPath must be rebuilt before use
    // The fill path may hold overlapping pieces that were never united: set on every new or
    // copied figure, cleared by the fill builder when it stores a united path.
    bool fillPathNotUnified = true;
    StrokeBrushSettings figureBrush;
    QPainterPath drawingStrokePath;      // cached outline of all drawing strokes
    bool drawingStrokePathValid = false; // every stroke edit clears it
    double drawingStrokeSmoothing = 35.0;
    std::vector<FigureFx> fxStack;
    bool wobble = false;
    double wobbleAmplitude = 2.0;
    bool wobbleBoil = true;
    int wobbleBoilHoldFrames = 1;
    bool physicsEnabled = false;
    int physicsBodyType = 1;
    int physicsShapeMode = 1;
    double physicsRagdollAmount = 0.0;
    double physicsDensity = 1.0;
    double physicsFriction = 0.4;
    double physicsRestitution = 0.1;
    double physicsLinearDamping = 0.02;
    double physicsAngularDamping = 0.05;
    double physicsGravityScale = 1.0;
    bool physicsLockedRotation = false;
    bool physicsPinned = false;
    bool physicsAllowSleep = false;
    double physicsColliderPadding = 0.0;
    double physicsMotorSpeed = 0.0;
    double physicsMotorTorque = 0.0;
    QPointF physicsLinearVelocity{0.0, 0.0};
    double physicsAngularVelocity = 0.0;
    int tempRootSegment = -1; // temporary root while one is set; never saved

private:
    void copyFieldsFrom(const Figure& other);
};

// First stop of the figure's resolved text outline paint.
QColor figureTextStrokeColor(const Figure& figure);

// The text a text figure takes when its text is cleared. It is stored in this form, so that a
// document reads the same whatever language it was edited in; the text setters' catalogue holds
// its translations.
inline constexpr char kTextFigurePlaceholder[] = QT_TRANSLATE_NOOP("Director", "Insert Text Here");
// The text as the canvas draws and measures it and the panel shows it: the placeholder in the
// language of the interface, any other text as stored.
QString figureShownText(const Figure& figure);

// The largest point size a text figure's font is asked for. Past about 49,000 points (65,536
// pixels at 96 dots per inch) the font engine draws boxes instead of glyphs; 10,000 points make a
// letter some 13,000 pixels tall, more than the canvas ever shows whole.
inline constexpr int kMaxTextFigurePointSize = 10000;
// The point size of a text figure's font at the given scale: 36 × scale in whole points, as the
// canvas, the bounds and the hit tests all ask for it. A Scale read from a file is finite but
// unbounded, so the size is held within [1, kMaxTextFigurePointSize]; a font asked for less than
// one point would take its default size instead.
int textFigurePointSize(double scale);
// A pen width in whole units: the width truncated, held within the range of int (a text
// outline's width times a Scale read from a file may lie far outside it).
int wholePenWidth(double width);

#endif // VK_MODEL_FIGURE_H

/*
 * Checks that buildGeneratedEyeClip turns an eye look into the right segments, strokes and morph
 * channels. Many expected numbers come from layoutGeneratedEyes, pixelEyeCells and
 * generatedLidShape, so the clip is held to the layout code itself. The lookups return references
 * or pointers into the clip, which therefore has to be a named local that outlives them. Channels
 * are tested either by reading the deltas of their stops or by applying a weight to a copied
 * frame.
 */
#include "face/generated_eye_clip.h"

#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"
#include "morph/morph_apply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The 7 is the figure id, which the Blink target has to repeat in the Flatten test. The default
// size of 100 is below 1024, so such a clip is built at a unit of 1024.
Group eyeClip(EyeStyle style, bool pair, double size = 100.0,
              const GeneratedEyeLook& look = defaultGeneratedEyeLook())
{
    Group clip;
    buildGeneratedEyeClip(clip, 7, size, style, look, pair);
    return clip;
}

const Frame& drawingOf(const Group& clip)
{
    return clip.layers.at(0).frames.at(0);
}

const Figure& figureOf(const Group& clip)
{
    return drawingOf(clip).figures[0];
}

// Gives null for an unknown id. The pointer is into the figure's own vector and holds only while
// that vector is unchanged.
const Segment* segmentOf(const Figure& figure, int id)
{
    for (const Segment& s : figure.segments)
        if (s.id == id)
            return &s;
    return nullptr;
}

const DrawingStroke* strokeOf(const Segment& segment, const QString& id)
{
    for (const DrawingStroke& s : segment.drawingStrokes)
        if (s.id == id)
            return &s;
    return nullptr;
}

const MorphChannel* channelOf(const Frame& drawing, const QString& name)
{
    for (const MorphChannel& c : drawing.morphChannels)
        if (c.name == name)
            return &c;
    return nullptr;
}

// Keeps the stored order, so comparing the result checks the order of the channels as well as
// their names.
std::vector<QString> channelNames(const Frame& drawing)
{
    std::vector<QString> names;
    for (const MorphChannel& c : drawing.morphChannels)
        names.push_back(c.name);
    return names;
}

std::vector<int> segmentIds(const Figure& figure)
{
    std::vector<int> ids;
    for (const Segment& s : figure.segments)
        ids.push_back(s.id);
    return ids;
}

// The blink delta of a lid pivot.
QPointF blinkMove(const Frame& drawing, int pivotId)
{
    const MorphChannel* blink = channelOf(drawing, QStringLiteral("Blink"));
    // A huge offset stands for not found, so the caller's near comparison fails with an obvious
    // number and nothing is dereferenced.
    if (!blink || blink->stops.empty())
        return QPointF(1e9, 1e9);
    for (const MorphSegmentDelta& d : blink->stops[0].target.figures[0].segments)
        if (d.id == pivotId)
            return d.location;
    return QPointF(1e9, 1e9);
}

} // namespace

// One size below 1024 and one above it: the unit is the larger of the size and 1024, so 100 is
// built at 1024 and 2000 stays 2000.
TEST(GeneratedEyeClip, SizesFollowTheSegmentLength)
{
    struct Case
    {
        double size;
        double unit;
        double r;
        double lidWidth;
        // In both rows this is 0.75 times r: 0.75 x 10.24 = 7.68 and 0.75 x 1.0 = 0.75.
        double overlap;
    };
    // The thickness 1.5 is in hundredths of the unit for the lid, and of the 1024 box for the
    // sclera, so the sclera line is 15.36 at every size.
    for (const Case& c :
         {Case{100.0, 1024.0, 10.24, 15.36, 7.68}, Case{2000.0, 2000.0, 1.0, 30.0, 0.75}}) {
        const Group clip = eyeClip(EyeStyle::Lids, false, c.size);
        EXPECT_EQ(clip.length, c.unit);
        EXPECT_EQ(clip.width, c.unit);
        const Figure& figure = figureOf(clip);
        EXPECT_EQ(figure.location, QPointF(0.0, -c.unit / 2.0));
        const EyeGeometry eye =
            layoutGeneratedEyes(defaultGeneratedEyeLook(), EyePlacement::Single, c.unit).eyes[0];

        const Segment* eyeSegment = segmentOf(figure, 1);
        ASSERT_TRUE(eyeSegment);
        const DrawingStroke* sclera = strokeOf(*eyeSegment, QStringLiteral("sclera-1"));
        ASSERT_TRUE(sclera);
        EXPECT_NEAR(sclera->thickness, 15.36, 1e-9);
        // The sclera fills the 1024 box as the eye fills the unit square.
        EXPECT_NEAR(sclera->curves[0].p0.x(), (eye.cx + eye.rx) * 1024.0 / c.unit, 1e-9);

        const Segment* lowerLid = segmentOf(figure, 7);
        ASSERT_TRUE(lowerLid);
        // At 1024 the lid and the sclera have the same width, 15.36, so only the longer segment
        // tells the two scales apart: 30 against 15.36.
        EXPECT_NEAR(strokeOf(*lowerLid, QStringLiteral("lid-7"))->thickness, c.lidWidth, 1e-9);

        // The lower lid pivot ends C below the eye centre, C = ry + G with
        // G = 1.5 r / 2 + 0.16 min(rx, ry) + 1.
        const Segment* lowerPivot = segmentOf(figure, 6);
        ASSERT_TRUE(lowerPivot);
        const double reach = lowerPivot->location.y() + c.unit / 2.0;
        EXPECT_NEAR(reach, eye.ry + 0.75 * c.r + 0.16 * std::min(eye.rx, eye.ry) + 1.0, 1e-9);
        EXPECT_NEAR(lowerPivot->location.x(), eye.cx - c.unit / 2.0, 1e-9);
        // Shut, each lid passes the centre by the overlap.
        const QPointF lowerMove = blinkMove(drawingOf(clip), 6);
        EXPECT_NEAR(lowerMove.x(), 0.0, 1e-12);
        // The lower lid travels up, a negative y, so the sign is turned before the reach is taken
        // off. A travel of reach + 7.68 ends 7.68 past the centre.
        EXPECT_NEAR(-lowerMove.y() - reach, c.overlap, 1e-9);
        // The upper lid comes down, so its move is already positive. The two lids together overlap
        // by 2 x 7.68 = 15.36 at 1024.
        const QPointF upperMove = blinkMove(drawingOf(clip), 4);
        EXPECT_NEAR(upperMove.y() - reach, c.overlap, 1e-9);
    }
}

TEST(GeneratedEyeClip, LidsSegmentsAndLookTargets)
{
    struct Case
    {
        bool pair;
        std::vector<int> ids;
        std::vector<int> targets;
    };
    // The second eye has the ids of the first plus 10, in the same order, with the lower lid
    // before the upper one. The look targets are the pivots 2 and 12.
    for (const Case& c : {Case{false, {1, 2, 3, 6, 7, 4, 5}, {2}},
                          Case{true, {1, 2, 3, 6, 7, 4, 5, 11, 12, 13, 16, 17, 14, 15}, {2, 12}}}) {
        const Group clip = eyeClip(EyeStyle::Lids, c.pair);
        EXPECT_EQ(segmentIds(figureOf(clip)), c.ids);
        EXPECT_EQ(clip.lookTargets, c.targets);
        EXPECT_EQ(channelNames(drawingOf(clip)),
                  (std::vector<QString>{"Blink", "Upper Lid", "Lower Lid", "Lid Angle"}));
        EXPECT_EQ(clip.name, QStringLiteral("Eyes"));
        EXPECT_EQ(clip.handleStart, QPointF(0.5, 0.0));
        EXPECT_EQ(clip.handleEnd, QPointF(0.5, 1.0));
    }
    // Kept in a named variable because figure refers into it; calling figureOf on the returned
    // temporary would leave a dangling reference.
    const Group pairClip = eyeClip(EyeStyle::Lids, true);
    const Figure& figure = figureOf(pairClip);
    for (const Segment& s : figure.segments)
        EXPECT_EQ(s.thickness, 0.0) << s.id;
    const Segment* eye = segmentOf(figure, 11);
    EXPECT_TRUE(eye->clipsChildren);
    EXPECT_EQ(eye->clipMaskMode, 1);
    EXPECT_TRUE(eye->inkLocalSpace);
    EXPECT_EQ(eye->inkRestBounds, QRectF(0, 0, 1024, 1024));
    EXPECT_EQ(segmentOf(figure, 12)->parent, 11);
    EXPECT_EQ(segmentOf(figure, 13)->parent, 12);
    EXPECT_TRUE(segmentOf(figure, 13)->clipToParent);
    EXPECT_TRUE(segmentOf(figure, 14)->dontRotateChildren);
    const Segment* lid = segmentOf(figure, 15);
    EXPECT_EQ(lid->parent, 14);
    EXPECT_TRUE(lid->clipToParent && lid->drawOver && lid->ignoreFillOnly);
    // The upper lid's image runs from bottom to top, against the clip's own handles, because its
    // pivot is on the bottom edge: generatedLidShape gives the upper lid a pivot fraction of (0.5,
    // 1.0).
    EXPECT_EQ(lid->imageStartPoint, QPointF(0.5, 1.0));
    EXPECT_EQ(lid->imageEndPoint, QPointF(0.5, 0.0));
    // The look pivot of the right eye ends at that eye's centre: 0 + unit plus its own vector.
    const EyeGeometry right =
        layoutGeneratedEyes(defaultGeneratedEyeLook(), EyePlacement::Pair, 1024.0).eyes[1];
    const Segment* pivot = segmentOf(figure, 12);
    // Figure, eye and pivot add up to -512 + 1024 - 512 = 0, so the eye centre is at height 0 of
    // the clip.
    EXPECT_NEAR(figure.location.y() + 1024.0 + pivot->location.y(), 0.0, 1e-9);
    EXPECT_NEAR(pivot->location.x(), right.cx - 512.0, 1e-9);
    EXPECT_NEAR(pivot->length, std::hypot(pivot->location.x(), pivot->location.y()), 1e-9);
}

TEST(GeneratedEyeClip, PupilFillsItsBoxAroundTheEyeCentre)
{
    // The two cases make a different ellipse the largest, and the box is scaled to that one.
    for (bool iris : {true, false}) {
        GeneratedEyeLook look;
        look.showIris = iris;
        const Group clip = eyeClip(EyeStyle::Lids, false, 100.0, look);
        const EyeGeometry eye = layoutGeneratedEyes(look, EyePlacement::Single, 1024.0).eyes[0];
        const Segment* pupil = segmentOf(figureOf(clip), 3);
        ASSERT_TRUE(pupil);
        EXPECT_EQ(pupil->imageStartPoint, QPointF(0.5, 0.5));
        const double largest = iris ? eye.irisRx : eye.pupilRx;
        // The largest radius is stretched to 430.08, which is 0.42 of the 1024 box, and k takes
        // layout units to box units. Without an iris the pupil is the largest, so its right end
        // lies at 512 + 430.08 = 942.08.
        const double k = 430.08 / largest;
        EXPECT_NEAR(pupil->location.y(), largest * 512.0 / 430.08, 1e-9);
        const DrawingStroke* p = strokeOf(*pupil, QStringLiteral("pupil-1"));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->curves[0].p0.x(), 512.0 + k * eye.pupilRx, 1e-9);
        EXPECT_EQ(strokeOf(*pupil, QStringLiteral("iris-1")) != nullptr, iris);
    }
}

TEST(GeneratedEyeClip, FlattenHasOnlyBlinkOnTheSclera)
{
    const Group clip = eyeClip(EyeStyle::Flatten, false);
    const Frame& drawing = drawingOf(clip);
    ASSERT_EQ(channelNames(drawing), std::vector<QString>{"Blink"});
    const MorphChannel& blink = drawing.morphChannels[0];
    EXPECT_EQ(blink.minimum, 0.0);
    EXPECT_EQ(blink.maximum, 1.0);
    // One stop at the far end is enough because the drawing itself is the shape at 0.
    ASSERT_EQ(blink.stops.size(), 1u);
    EXPECT_EQ(blink.stops[0].position, 1.0);
    ASSERT_EQ(blink.stops[0].target.figures.size(), 1u);
    EXPECT_EQ(blink.stops[0].target.figures[0].id, 7);
    const std::vector<MorphSegmentDelta>& segments = blink.stops[0].target.figures[0].segments;
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].id, 1);
    ASSERT_EQ(segments[0].strokes.size(), 1u);
    EXPECT_EQ(segments[0].strokes[0].id, QStringLiteral("sclera-1"));
    EXPECT_EQ(segmentIds(figureOf(clip)), (std::vector<int>{1, 2, 3}));

    // Blinking shut leaves the sclera 0.72 of its line width high.
    Frame shut = drawing;
    ASSERT_TRUE(morphApplyWeightsToFrame(shut, {{QStringLiteral("Blink"), 1.0}}));
    const Segment* eye = segmentOf(shut.figures[0], 1);
    const DrawingStroke* sclera = strokeOf(*eye, QStringLiteral("sclera-1"));
    double top = 1e9, bottom = -1e9;
    // Control points are included. On an ellipse of four quarter spans they lie no higher or lower
    // than the end points, so they do not inflate the height.
    for (const ThickCubic& c : sclera->curves)
        for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3}) {
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    // 0.72 x 15.36 = 11.0592. The middle stays at 512, so the eye closes towards its own centre
    // and not to an edge.
    EXPECT_NEAR(bottom - top, 0.72 * 15.36, 1e-6);
    EXPECT_NEAR((bottom + top) / 2.0, 512.0, 1e-6);
}

TEST(GeneratedEyeClip, PixelWithoutIrisAndShineHasOnlyThePupil)
{
    GeneratedEyeLook look;
    look.showIris = false;
    look.showShine = false;
    const Group clip = eyeClip(EyeStyle::Pixel, false, 100.0, look);
    const Figure& figure = figureOf(clip);
    const Segment* pupil = segmentOf(figure, 3);
    ASSERT_TRUE(pupil);
    ASSERT_EQ(pupil->drawingStrokes.size(), 1u);
    EXPECT_EQ(pupil->drawingStrokes[0].id, QStringLiteral("pupil-1"));

    const Segment* eye = segmentOf(figure, 1);
    EXPECT_EQ(eye->clipMaskMode, 0);
    EXPECT_EQ(eye->inkRestBounds, QRectF(0, 0, 1024, 1024));
    const EyeGeometry geometry = layoutGeneratedEyes(look, EyePlacement::Single, 1024.0).eyes[0];
    const std::vector<PixelEyeCell> cells = pixelEyeCells(geometry);
    ASSERT_EQ(eye->drawingStrokes.size(), cells.size());

    const Frame& drawing = drawingOf(clip);
    ASSERT_EQ(channelNames(drawing), std::vector<QString>{"Blink"});
    int recoloured = 0;
    bool pupilFades = false;
    for (const MorphSegmentDelta& d :
         drawing.morphChannels[0].stops[0].target.figures[0].segments) {
        for (const MorphStrokeDelta& s : d.strokes) {
            if (d.id == 3) {
                EXPECT_EQ(s.id, QStringLiteral("pupil-1"));
                ASSERT_EQ(s.fillGradient.stops.size(), 1u);
                // Deltas are added to the rest values, so -255 takes an opaque pupil down to alpha
                // 0 when Blink is full.
                EXPECT_EQ(s.fillGradient.stops[0].color.alpha, -255);
                EXPECT_EQ(s.cubicCount, 4);
                pupilFades = true;
                continue;
            }
            ASSERT_EQ(d.id, 1);
            // Section 2 of an id such as px-1-12 is 12, the position of the cell in cells.
            const int index = s.id.section('-', 2).toInt();
            const PixelEyeCell& cell = cells.at(index);
            EXPECT_FALSE(cell.edge) << s.id.toStdString();
            const QColor shut = cell.middle ? look.lineColor : look.lidColor;
            // The delta is the shut colour minus the sclera colour: a shut red of 55 over a sclera
            // red of 255 gives -200. Midline cells take the line colour, other inner cells the lid
            // colour.
            EXPECT_EQ(s.fillGradient.stops[0].color.red, shut.red() - look.scleraColor.red());
            ++recoloured;
        }
    }
    EXPECT_TRUE(pupilFades);
    int inner = 0;
    for (const PixelEyeCell& cell : cells)
        inner += cell.edge ? 0 : 1;
    // The loop sees only cells that have a delta; this count catches an inner cell that got none.
    EXPECT_EQ(recoloured, inner);
}

// A Pixel eye is drawn in layout units, unscaled: on a segment longer than 1024 its box is the
// whole layout square and every cell lies where the layout puts it (at 1024 the two readings
// agree, so only a longer segment tells them apart).
TEST(GeneratedEyeClip, PixelCellsAreInLayoutUnitsAtEverySize)
{
    for (const double size : {100.0, 2000.0}) {
        SCOPED_TRACE(size);
        const double unit = std::max(1024.0, size);
        const GeneratedEyeLook look = defaultGeneratedEyeLook();
        const Group clip = eyeClip(EyeStyle::Pixel, false, size, look);
        const Segment* eye = segmentOf(figureOf(clip), 1);
        ASSERT_TRUE(eye);
        EXPECT_EQ(eye->inkRestBounds, QRectF(0, 0, unit, unit));
        const EyeGeometry geometry = layoutGeneratedEyes(look, EyePlacement::Single, unit).eyes[0];
        const std::vector<PixelEyeCell> cells = pixelEyeCells(geometry);
        ASSERT_FALSE(cells.empty());
        ASSERT_EQ(eye->drawingStrokes.size(), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const DrawingStroke* cell =
                strokeOf(*eye, QStringLiteral("px-1-%1").arg(static_cast<int>(i)));
            ASSERT_TRUE(cell) << i;
            // Four sides, clockwise from the top left, so curves[0].p0 and curves[1].p3 are
            // opposite corners and together fix the rectangle.
            ASSERT_EQ(cell->curves.size(), 4u);
            const QRectF want = cells[i].rect();
            EXPECT_NEAR(cell->curves[0].p0.x(), want.left(), 1e-9) << i;
            EXPECT_NEAR(cell->curves[0].p0.y(), want.top(), 1e-9) << i;
            EXPECT_NEAR(cell->curves[1].p3.x(), want.right(), 1e-9) << i;
            EXPECT_NEAR(cell->curves[1].p3.y(), want.bottom(), 1e-9) << i;
        }
    }
}

TEST(GeneratedEyeClip, PixelShineIsPlacedAsTheRoundShine)
{
    const GeneratedEyeLook look = defaultGeneratedEyeLook();
    const Group clip = eyeClip(EyeStyle::Pixel, false, 100.0, look);
    const EyeGeometry eye = layoutGeneratedEyes(look, EyePlacement::Single, 1024.0).eyes[0];
    const Segment* pupil = segmentOf(figureOf(clip), 3);
    ASSERT_TRUE(pupil);
    const double ax = std::max(eye.irisRx, eye.pupilRx);
    const double ay = std::max(eye.irisRy, eye.pupilRy);
    EXPECT_EQ(pupil->inkRestBounds, QRectF(0, 0, 2 * ax, 2 * ay));
    EXPECT_NEAR(pupil->location.y(), ay, 1e-9);
    const DrawingStroke* shine = strokeOf(*pupil, QStringLiteral("shine-1"));
    ASSERT_TRUE(shine);
    const double s = 0.38 * std::min(eye.pupilRx, eye.pupilRy);
    // From the box centre, up and left to the shine centre, then back by half a side to the top
    // left corner. Pupil radii of 100 give s = 38 and a corner at (-70, -74) from the box centre,
    // for a square of side 76.
    const QPointF corner =
        QPointF(ax, ay) + QPointF(-0.32 * eye.pupilRx, -0.36 * eye.pupilRy) - QPointF(s, s);
    EXPECT_NEAR(shine->curves[0].p0.x(), corner.x(), 1e-9);
    EXPECT_NEAR(shine->curves[0].p0.y(), corner.y(), 1e-9);
    EXPECT_NEAR(shine->curves[0].p3.x(), corner.x() + 2 * s, 1e-9);
    EXPECT_NEAR(shine->curves[1].p3.y(), corner.y() + 2 * s, 1e-9);
}

TEST(GeneratedEyeClip, BuildingReplacesEveryLayer)
{
    Group clip;
    // Fills the clip with leftovers first: three layers and a look target that the new eye does
    // not have. The build has to replace them, not append to them.
    clip.layers.resize(3);
    clip.layers[0].name = QStringLiteral("Old");
    clip.lookTargets = {40};
    buildGeneratedEyeClip(clip, 1, 300.0, EyeStyle::Lids, defaultGeneratedEyeLook(), false);
    ASSERT_EQ(clip.layers.size(), 1u);
    EXPECT_EQ(clip.layers[0].name, QStringLiteral("Layer 1"));
    EXPECT_EQ(clip.layers[0].frames.size(), 1u);
    EXPECT_EQ(clip.layers[0].frames.count(0), 1u);
    EXPECT_EQ(clip.lookTargets, std::vector<int>{2});
}

TEST(GeneratedEyeClip, LidAngleStopsTiltTheLidsAsTheLidShapeDoes)
{
    const Group clip = eyeClip(EyeStyle::Lids, true);
    const Frame& drawing = drawingOf(clip);
    const MorphChannel* angle = channelOf(drawing, QStringLiteral("Lid Angle"));
    ASSERT_TRUE(angle);
    EXPECT_EQ(angle->minimum, -1.0);
    EXPECT_EQ(angle->maximum, 1.0);
    // Two stops, one at each end; the drawing at rest is the shape at 0, so either tilt has a
    // target of its own.
    ASSERT_EQ(angle->stops.size(), 2u);
    EXPECT_EQ(angle->stops[0].position, -1.0);
    EXPECT_EQ(angle->stops[1].position, 1.0);

    const EyeLayout layout =
        layoutGeneratedEyes(defaultGeneratedEyeLook(), EyePlacement::Pair, 1024.0);
    for (double value : {-1.0, 1.0}) {
        // A fresh copy for each value, so the second tilt starts from the rest drawing and not
        // from the first tilt.
        Frame tilted = drawing;
        ASSERT_TRUE(morphApplyWeightsToFrame(tilted, {{QStringLiteral("Lid Angle"), value}}));
        for (int i = 0; i < 2; ++i) {
            for (bool upper : {false, true}) {
                const int id = 10 * i + (upper ? 5 : 7);
                const Segment* lid = segmentOf(tilted.figures[0], id);
                const DrawingStroke* stroke = strokeOf(*lid, QStringLiteral("lid-%1").arg(id));
                ASSERT_TRUE(stroke);
                // The eye's side is part of its geometry, so the right eye expects the mirrored
                // tilt.
                const GeneratedLidShape wanted = generatedLidShape(layout.eyes[i], upper, value);
                ASSERT_EQ(stroke->curves.size(), wanted.spans.size());
                for (std::size_t k = 0; k < wanted.spans.size(); ++k) {
                    for (auto [got, want] : {std::pair{stroke->curves[k].p0, wanted.spans[k].p0},
                                             std::pair{stroke->curves[k].cp1, wanted.spans[k].cp1},
                                             std::pair{stroke->curves[k].cp2, wanted.spans[k].cp2},
                                             std::pair{stroke->curves[k].p3, wanted.spans[k].p3}}) {
                        EXPECT_NEAR(got.x(), want.x(), 1e-6) << id << " " << k;
                        EXPECT_NEAR(got.y(), want.y(), 1e-6) << id << " " << k;
                    }
                }
            }
        }
    }
}

TEST(GeneratedEyeClip, EyeStrokesAreFilledSolidStrokesWithTheirOwnIds)
{
    // Blue, the second colour, is the fill. The negative thickness has to come out as 0.
    const DrawingStroke s = makeEyeStroke(
        QStringLiteral("px-1-3"), rectangleSpans(QRectF(0, 0, 4, 2)), Qt::red, Qt::blue, -2.0);
    EXPECT_EQ(s.id, QStringLiteral("px-1-3"));
    EXPECT_TRUE(s.filled && s.closed && s.hasColor && s.hasThickness && s.hasFillGradient &&
                s.hasFillPaintMode);
    EXPECT_EQ(s.thickness, 0.0);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(Qt::blue));
    ASSERT_EQ(s.curves.size(), 4u);
    EXPECT_EQ(s.curves[0].p0, QPointF(0, 0));
    EXPECT_EQ(s.curves[0].p3, QPointF(4, 0));
    EXPECT_EQ(s.curves[1].p3, QPointF(4, 2));
    EXPECT_EQ(s.curves[2].p3, QPointF(0, 2));
    EXPECT_EQ(s.curves[3].p3, QPointF(0, 0));
    // Straight sides are cubics with handles at the thirds, so the first handle of a side 4 long
    // is at 4/3.
    EXPECT_EQ(s.curves[0].cp1, QPointF(4.0 / 3.0, 0));
}

// Properties of measuring a reshape over a few hundred generated drawings: the measured target
// turns the base into the edited drawing, and a drawing measured against itself gives nothing.
#include "morph/morph_delta.h"

#include "model/frame.h"
#include "morph/morph_target_apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

// Both tests run over the seeds 1 to 300, so a failing drawing can be built again from the seed in
// its message.
constexpr int kGenDrawings = 300;

// A seeded source of the random choices a drawing is made of.
class GenRandom
{
public:
    // The whole drawing follows from the seed, in the order in which values are drawn. Adding or
    // removing a draw anywhere changes everything generated after it, for every seed. Another
    // standard library may also turn the same seed into other values.
    explicit GenRandom(unsigned seed) : m_engine(seed) {}
    double real(double lo, double hi)
    {
        return std::uniform_real_distribution<double>(lo, hi)(m_engine);
    }
    // Both ends are included: integer(1, 3) can give 3, and integer(0, 0) is allowed.
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_engine); }
    // Uses up one draw whether the answer is yes or no.
    bool chance(double p) { return real(0.0, 1.0) < p; }
    QPointF point(double extent) { return QPointF(real(-extent, extent), real(-extent, extent)); }
    QColor color()
    {
        return QColor(integer(0, 255), integer(0, 255), integer(0, 255), integer(0, 255));
    }
    template <typename T> void shuffle(std::vector<T>& values)
    {
        std::shuffle(values.begin(), values.end(), m_engine);
    }

private:
    std::mt19937 m_engine;
};

// About 15 in 100 slots are linked. genEdited reads this flag to decide which paints and colours
// it may change.
ColorLink genLink(GenRandom& r)
{
    ColorLink link;
    if (r.chance(0.15)) {
        link.linked = true;
        link.swatchId = QStringLiteral("swatch");
    }
    return link;
}

// A paint of the given number of stops at sorted, well apart positions.
GradientData genPaint(GenRandom& r, int stops)
{
    GradientData paint;
    // Emptied first so that the paint ends up with exactly the number of stops asked for.
    paint.stops.clear();
    for (int i = 0; i < stops; ++i) {
        // A single stop is handled apart, as the even spacing i / (stops - 1) would divide by
        // zero.
        const double slot = stops == 1 ? 0.0 : double(i) / double(stops - 1);
        // The shift is small enough to keep the stops in order: with three stops the slots are 0,
        // 0.5 and 1 and each moves by at most 0.2 / 3 = 0.067, so neighbours stay at least 0.36
        // apart.
        const double jitter = stops == 1 ? 0.0 : r.real(-0.2, 0.2) / double(stops);
        paint.stops.push_back(GradientStop{std::clamp(slot + jitter, 0.0, 1.0), r.color()});
    }
    paint.type = r.integer(0, 1);
    paint.setAngle(r.real(0.0, 360.0));
    return paint;
}

// The same paint with its stop count kept and everything else possibly changed.
GradientData genRepaint(GenRandom& r, const GradientData& paint)
{
    if (!r.chance(0.5))
        return paint;
    GradientData next = genPaint(r, int(paint.stops.size()));
    // The type is kept as well, so an edit covers the angle, the stop positions and the stop
    // colours.
    next.type = paint.type;
    // Puts the old angle back now and then, so that some edits change the stops alone.
    if (r.chance(0.3))
        next.setAngle(paint.angle);
    return next;
}

// Each span starts where the one before it ended, so the chain has no gaps. A closed chain returns
// to the very point it started from; with a single span that makes both ends equal and the chord
// zero, an edge case for anything that measures direction along it.
std::vector<ThickCubic> genChain(GenRandom& r, int spans, bool closed)
{
    std::vector<ThickCubic> chain;
    const QPointF start = r.point(100.0);
    QPointF at = start;
    for (int k = 0; k < spans; ++k) {
        ThickCubic c;
        c.p0 = at;
        c.p3 = (closed && k == spans - 1) ? start : at + r.point(30.0);
        // Now and then a handle of no length, which takes the chord's direction.
        c.cp1 = r.chance(0.1) ? c.p0 : c.p0 + r.point(12.0);
        c.cp2 = r.chance(0.1) ? c.p3 : c.p3 + r.point(12.0);
        // Drawn separately for each span, so the pressure may jump where two spans meet.
        c.pressure0 = r.real(0.2, 2.0);
        c.pressureCp1 = r.real(0.2, 2.0);
        c.pressureCp2 = r.real(0.2, 2.0);
        c.pressure1 = r.real(0.2, 2.0);
        c.cornerP0 = r.chance(0.2);
        chain.push_back(c);
        at = c.p3;
    }
    return chain;
}

// The chain with some anchors moved, some handles turned or stretched, some pressures changed;
// anchors shared by neighbouring spans move together.
std::vector<ThickCubic> genReshape(GenRandom& r, std::vector<ThickCubic> chain)
{
    // About four chains in ten come back untouched, so measuring also meets unchanged chains
    // inside changed drawings. The chain is taken by value, so the caller's copy stays as it was.
    if (!r.chance(0.6))
        return chain;
    for (std::size_t k = 0; k < chain.size(); ++k) {
        ThickCubic& c = chain[k];
        if (r.chance(0.4)) {
            // The handles on both sides of the anchor take the same move, so their offsets from it
            // are kept and this step changes the anchor alone. The very first p0 never moves,
            // while the last p3 can, so the two ends of a closed chain may part.
            const QPointF move = r.point(8.0);
            c.p3 += move;
            c.cp2 += move;
            if (k + 1 < chain.size()) {
                chain[k + 1].p0 += move;
                chain[k + 1].cp1 += move;
            }
        }
        // One in five of these handles collapses onto its anchor, so edits also go between a
        // handle with a direction and one without.
        if (r.chance(0.3))
            c.cp1 = r.chance(0.2) ? c.p0 : c.p0 + r.point(12.0);
        if (r.chance(0.3))
            c.cp2 = c.p3 + r.point(12.0);
        if (r.chance(0.3))
            c.pressureCp1 = r.real(0.2, 2.0);
        if (r.chance(0.2))
            c.pressure1 = r.real(0.2, 2.0);
    }
    return chain;
}

DrawingStroke genStroke(GenRandom& r, const QString& id)
{
    DrawingStroke stroke;
    stroke.id = id;
    stroke.closed = r.chance(0.3);
    stroke.curves = genChain(r, r.integer(1, 5), stroke.closed);
    // The number of holes is drawn once, when the loop starts: none for about seven strokes in
    // ten, otherwise one or two. Holes are closed whatever the stroke's own flag says.
    for (int h = r.chance(0.3) ? r.integer(1, 2) : 0; h > 0; --h)
        stroke.holeContours.push_back(genChain(r, r.integer(2, 4), true));
    stroke.thickness = r.real(0.5, 10.0);
    stroke.hasThickness = r.chance(0.5);
    stroke.color = r.color();
    stroke.hasColor = true;
    stroke.colorLink = genLink(r);
    stroke.filled = r.chance(0.4);
    stroke.joinStyle = r.integer(0, 2);
    stroke.fillGradient = genPaint(r, r.integer(1, 3));
    stroke.fillLink = genLink(r);
    stroke.hasFillGradient = true;
    stroke.fillPaintMode = r.integer(0, 2);
    return stroke;
}

Segment genBone(GenRandom& r, int id, int strokeBase)
{
    Segment s;
    s.id = id;
    s.dontRotateChildren = r.chance(0.3);
    // Length and angle go in before buildLocation, so that the location agrees with them.
    // genCompareSegment checks all three.
    s.length = r.real(5.0, 60.0);
    s.angle = r.real(-std::numbers::pi, std::numbers::pi);
    s.buildLocation();
    s.thickness = r.real(0.5, 12.0);
    s.ratio = r.real(0.2, 2.0);
    s.curve = r.real(-1.0, 1.0);
    s.rubberBend = r.real(0.0, 6.0);
    s.bezierCp1 = r.point(20.0);
    s.bezierCp2 = r.point(20.0);
    s.bezierHandleMode = r.integer(0, 2);
    s.taperStart = r.real(0.0, 2.0);
    s.taperMiddle = r.real(0.0, 2.0);
    s.taperEnd = r.real(0.0, 2.0);
    // Has to come before setColor, which writes into the first stop of this paint; the other way
    // round, the assignment would replace that stop and the two colours would disagree.
    s.gradient = genPaint(r, r.integer(1, 3));
    s.setColor(r.color()); // the stroke paint's first stop follows it
    s.setFillColor(r.color());
    s.colorLink = genLink(r);
    s.fillColorLink = genLink(r);
    s.gradientLink = genLink(r);
    s.imageStartPoint = QPointF(r.real(0, 1), r.real(0, 1));
    s.imageEndPoint = QPointF(r.real(0, 1), r.real(0, 1));
    // -1 stands for no group. genEdited changes the frame number or the image index just for bones
    // that have one.
    s.segGroupId = r.chance(0.3) ? r.integer(0, 3) : -1;
    s.segGroupFrame = r.integer(0, 20);
    s.imageGroupId = r.chance(0.3) ? r.integer(0, 3) : -1;
    s.imageIndex = r.integer(0, 5);
    // Stroke names are built from the base number and the position, for example s31-0 for the
    // first stroke on the second bone of figure 3. As a figure has at most four bones, id * 10 + b
    // never gives two bones the same base.
    const int strokes = r.integer(0, 3);
    for (int k = 0; k < strokes; ++k)
        s.drawingStrokes.push_back(genStroke(r, QStringLiteral("s%1-%2").arg(strokeBase).arg(k)));
    return s;
}

Figure genFigure(GenRandom& r, int id)
{
    Figure f;
    f.id = id;
    f.location = r.point(300.0);
    f.scale = r.real(0.5, 2.0);
    f.rotation = r.real(-180.0, 180.0);
    f.thickness = r.real(1.0, 20.0);
    f.wobbleAmplitude = r.real(0.0, 5.0);
    f.textStrokeWidth = r.integer(0, 10);
    f.setTextGradient(genPaint(r, r.integer(1, 3))); // also sets the stroke colour
    f.colorLink = genLink(r);
    f.textGradientLink = genLink(r);
    f.fillGradient = genPaint(r, r.integer(1, 3));
    f.fillLink = genLink(r);
    f.textStrokeGradient = genPaint(r, r.integer(1, 3));
    f.textStrokeLink = genLink(r);
    // Up to four of six shuffled ids are used, so they are distinct and mostly differ from the
    // bone's position. Code that mixes up id and index is then found out.
    std::vector<int> ids = {0, 1, 2, 3, 4, 5};
    r.shuffle(ids);
    const int bones = r.integer(0, 4);
    for (int b = 0; b < bones; ++b)
        f.addSegment(genBone(r, ids[std::size_t(b)], id * 10 + b));
    // Added straight to the list behind the bones, so the marker is the last segment. genReorder
    // keeps it there.
    if (bones > 0 && r.chance(0.3)) {
        Segment marker;
        marker.polyfillMarker = true;
        marker.id = Figure::polyfillMarkerSegmentId(0);
        f.segments.push_back(marker);
    }
    return f;
}

// Builds the same drawing for the same seed on each call, which the test of identical drawings
// depends on. The figure ids are a random choice from eight, without repeats.
Frame genDrawing(unsigned seed)
{
    GenRandom r(seed);
    Frame frame;
    std::vector<int> ids = {0, 1, 2, 3, 4, 5, 6, 7};
    r.shuffle(ids);
    const int figures = r.integer(1, 3);
    for (int i = 0; i < figures; ++i)
        frame.figures.push_back(genFigure(r, ids[std::size_t(i)]));
    return frame;
}

// Reorders entries (only those the key says may move) the way a drag in the stacking order does.
template <typename T, typename MayMove>
void genReorder(GenRandom& r, CowVector<T>& list, MayMove mayMove)
{
    if (!r.chance(0.3))
        return;
    // The fixed entries go behind the shuffled ones in their old order: bones a, b and a marker
    // may become b, a, marker. The new order is put together in plain vectors and replaces the
    // list at the end, so nothing is moved while the list is being read.
    std::vector<T> movable;
    std::vector<T> fixed;
    for (const T& item : std::as_const(list))
        (mayMove(item) ? movable : fixed).push_back(item);
    r.shuffle(movable);
    movable.insert(movable.end(), fixed.begin(), fixed.end());
    list = CowVector<T>(movable);
}

// Another version of the drawing with the same figures, segments, strokes, span counts and paint
// stop counts: everything a morph can change is changed at random, draw orders included. Slots
// linked to a swatch keep their colour.
Frame genEdited(const Frame& base, unsigned seed)
{
    // Another seed than the one behind the drawing, so that the edit does not draw the same values
    // again. For drawing 1 it is 7919 + 17 = 7936.
    GenRandom r(seed * 7919u + 17u);
    // Works on a copy, as the caller still needs the base to measure against.
    Frame edited(base);
    for (std::size_t fi = 0; fi < edited.figures.size(); ++fi) {
        Figure& f = edited.figures[fi];
        if (r.chance(0.5))
            f.location += r.point(20.0);
        if (r.chance(0.3))
            f.scale = r.real(0.5, 2.0);
        if (r.chance(0.3))
            f.rotation = r.real(-180.0, 180.0);
        if (r.chance(0.3))
            f.thickness = r.real(1.0, 20.0);
        if (r.chance(0.3))
            f.wobbleAmplitude = r.real(0.0, 5.0);
        if (r.chance(0.3))
            f.textStrokeWidth = r.integer(0, 10);
        // The stroke colour and the text fill's first stop are one value.
        GradientData text =
            f.textGradientLink.linked ? f.textGradient : genRepaint(r, f.textGradient);
        const QColor strokeColor = !f.colorLink.linked && r.chance(0.5) ? r.color() : f.color;
        // The one colour is written to both places, since two different values could not both be
        // restored. front() relies on genPaint having made at least one stop.
        text.stops.front().color = strokeColor;
        f.textGradient = text;
        f.color = strokeColor;
        if (!f.fillLink.linked)
            f.fillGradient = genRepaint(r, f.fillGradient);
        if (!f.textStrokeLink.linked)
            f.textStrokeGradient = genRepaint(r, f.textStrokeGradient);

        for (std::size_t si = 0; si < f.segments.size(); ++si) {
            // A marker has nothing to edit, and genCompareSegment looks at no more than its id.
            if (f.segments[si].polyfillMarker)
                continue;
            Segment& s = f.segments[si];
            if (r.chance(0.5)) {
                // The two kinds of bone are edited through different values, one by its location
                // and the other by length and angle. Each branch then recomputes the other form,
                // so that the edited bone never contradicts itself and can be compared in both.
                if (s.dontRotateChildren) {
                    s.location += r.point(10.0);
                    s.setLengthAndAngle();
                } else {
                    s.length = r.real(5.0, 60.0);
                    s.angle = r.real(-std::numbers::pi, std::numbers::pi);
                    s.buildLocation();
                }
            }
            if (r.chance(0.3))
                s.thickness = r.real(0.5, 12.0);
            if (r.chance(0.3))
                s.ratio = r.real(0.2, 2.0);
            if (r.chance(0.3))
                s.curve = r.real(-1.0, 1.0);
            if (r.chance(0.3))
                s.rubberBend = r.real(0.0, 6.0);
            if (r.chance(0.3))
                s.bezierCp1 += r.point(5.0);
            if (r.chance(0.3))
                s.bezierCp2 += r.point(5.0);
            if (r.chance(0.3))
                s.bezierHandleMode = r.integer(0, 2);
            if (r.chance(0.3))
                s.taperStart = r.real(0.0, 2.0);
            if (r.chance(0.3))
                s.taperMiddle = r.real(0.0, 2.0);
            if (r.chance(0.3))
                s.taperEnd = r.real(0.0, 2.0);
            // The stroke colour and the stroke paint's first stop are one value.
            GradientData paint = s.gradientLink.linked ? s.gradient : genRepaint(r, s.gradient);
            const QColor color = !s.colorLink.linked && r.chance(0.5) ? r.color() : s.color;
            paint.stops.front().color = color;
            s.gradient = paint;
            s.color = color;
            if (!s.fillColorLink.linked && r.chance(0.4))
                s.fillColor = r.color();
            if (r.chance(0.3))
                s.imageStartPoint = QPointF(r.real(0, 1), r.real(0, 1));
            if (r.chance(0.3))
                s.imageEndPoint = QPointF(r.real(0, 1), r.real(0, 1));
            // Without a group the number stays as generated, so no edit is expected from a bone
            // that shows no group.
            if (s.segGroupId >= 0 && r.chance(0.5))
                s.segGroupFrame = r.integer(0, 20);
            if (s.imageGroupId >= 0 && r.chance(0.5))
                s.imageIndex = r.integer(0, 5);
            for (std::size_t ki = 0; ki < s.drawingStrokes.size(); ++ki) {
                DrawingStroke& k = s.drawingStrokes[ki];
                // genReshape keeps the number of spans, which is the condition for measuring the
                // change span by span.
                k.curves = genReshape(r, k.curves);
                for (std::vector<ThickCubic>& hole : k.holeContours)
                    hole = genReshape(r, hole);
                if (r.chance(0.3))
                    k.thickness = r.real(0.5, 10.0);
                if (!k.colorLink.linked && r.chance(0.3))
                    k.color = r.color();
                if (!k.fillLink.linked)
                    k.fillGradient = genRepaint(r, k.fillGradient);
                // The flags and modes are changed on their own; closing or opening a stroke here
                // does not touch its curves.
                if (r.chance(0.2))
                    k.filled = !k.filled;
                if (r.chance(0.2))
                    k.closed = !k.closed;
                if (r.chance(0.2))
                    k.joinStyle = r.integer(0, 2);
                if (r.chance(0.2))
                    k.fillPaintMode = r.integer(0, 2);
            }
            // Done after the edits, when the loop over the positions has ended. The strokes take
            // their ids along, so the same stroke can be found again in its new place.
            genReorder(r, s.drawingStrokes, [](const DrawingStroke&) { return true; });
        }
        genReorder(r, f.segments, [](const Segment& s) { return !s.polyfillMarker; });
    }
    genReorder(r, edited.figures, [](const Figure&) { return true; });
    return edited;
}

// ---- comparing two drawings --------------------------------------------------------------------

// Collects the first few differences between what a drawing became and what it should be.
class GenCompare
{
public:
    // The tolerance is absolute for small values and relative for large ones: with 1e-7, a wanted
    // 0.2 allows 1e-7 and a wanted 300 allows 3e-5. The test is written as a negated <= so that a
    // NaN, which fails every comparison, is reported as a difference.
    void number(const QString& what, double got, double want, double tolerance = 1e-7)
    {
        if (!(std::fabs(got - want) <= tolerance * std::max(1.0, std::fabs(want))))
            note(what, QString::number(got, 'g', 17), QString::number(want, 'g', 17));
    }
    // Angles that differ by whole turns count as equal. 350 against 10 leaves 340, and the shorter
    // way round is min(340, 20) = 20. fmod keeps the sign of its first argument, so 10 against 350
    // gives -340 and needs one turn added before that step.
    void angle(const QString& what, double got, double want, double turn)
    {
        double d = std::fmod(got - want, turn);
        if (d < 0)
            d += turn;
        number(what, std::min(d, turn - d), 0.0, 1e-7);
    }
    void point(const QString& what, const QPointF& got, const QPointF& want)
    {
        number(what + QStringLiteral(".x"), got.x(), want.x());
        number(what + QStringLiteral(".y"), got.y(), want.y());
    }
    // Reports the place and not the values, because the type need not be convertible to text.
    template <typename T> void same(const QString& what, const T& got, const T& want)
    {
        if (!(got == want))
            note(what, QStringLiteral("(differs)"), QString());
    }
    void color(const QString& what, const QColor& got, const QColor& want)
    {
        // Compares the 8-bit channels. QColor's own equality also looks at the colour model and
        // the finer stored values, which may differ for colours that look the same.
        if (got.rgba() != want.rgba())
            note(what, got.name(QColor::HexArgb), want.name(QColor::HexArgb));
    }
    void paint(const QString& what, const GradientData& got, const GradientData& want)
    {
        angle(what + QStringLiteral(".angle"), got.angle, want.angle, 360.0);
        same(what + QStringLiteral(".type"), got.type, want.type);
        // Different counts are reported once and end the comparison, as the loop below would read
        // past the shorter list.
        if (got.stops.size() != want.stops.size()) {
            note(what + QStringLiteral(".stops"), QString::number(got.stops.size()),
                 QString::number(want.stops.size()));
            return;
        }
        for (std::size_t i = 0; i < got.stops.size(); ++i) {
            const QString at = what + QStringLiteral(".stop%1").arg(i);
            number(at, got.stops[i].position, want.stops[i].position);
            color(at, got.stops[i].color, want.stops[i].color);
        }
    }
    // Covers points and pressures but not the corner flags. Chains of different length are
    // reported by their sizes alone.
    void chain(const QString& what, const std::vector<ThickCubic>& got,
               const std::vector<ThickCubic>& want)
    {
        if (got.size() != want.size()) {
            note(what, QString::number(got.size()), QString::number(want.size()));
            return;
        }
        for (std::size_t k = 0; k < got.size(); ++k) {
            const QString at = what + QStringLiteral("[%1]").arg(k);
            point(at + QStringLiteral(".p0"), got[k].p0, want[k].p0);
            point(at + QStringLiteral(".cp1"), got[k].cp1, want[k].cp1);
            point(at + QStringLiteral(".cp2"), got[k].cp2, want[k].cp2);
            point(at + QStringLiteral(".p3"), got[k].p3, want[k].p3);
            number(at + QStringLiteral(".pressure0"), got[k].pressure0, want[k].pressure0);
            number(at + QStringLiteral(".pressureCp1"), got[k].pressureCp1, want[k].pressureCp1);
            number(at + QStringLiteral(".pressureCp2"), got[k].pressureCp2, want[k].pressureCp2);
            number(at + QStringLiteral(".pressure1"), got[k].pressure1, want[k].pressure1);
        }
    }
    bool ok() const { return m_notes.empty(); }
    std::string report() const
    {
        std::ostringstream out;
        for (const QString& n : m_notes)
            out << n.toStdString() << '\n';
        return out.str();
    }

private:
    // Keeps the first eight differences, so that one badly wrong drawing does not flood the
    // output. The first is always kept, so ok() stays correct however many follow.
    void note(const QString& what, const QString& got, const QString& want)
    {
        if (m_notes.size() < 8)
            m_notes.push_back(what + QStringLiteral(": got ") + got + QStringLiteral(", want ") +
                              want);
    }
    std::vector<QString> m_notes;
};

// Holds the stroke values that genEdited may change. A new one has to be added in both places:
// edited but not compared, it could be lost without any test failing.
void genCompareStroke(GenCompare& c, const QString& at, const DrawingStroke& got,
                      const DrawingStroke& want)
{
    c.chain(at + QStringLiteral(".curves"), got.curves, want.curves);
    c.same(at + QStringLiteral(".holes"), got.holeContours.size(), want.holeContours.size());
    // A different number of holes has been noted just above, so the loop covers the holes that
    // both strokes have.
    for (std::size_t h = 0; h < std::min(got.holeContours.size(), want.holeContours.size()); ++h)
        c.chain(at + QStringLiteral(".hole%1").arg(h), got.holeContours[h], want.holeContours[h]);
    c.number(at + QStringLiteral(".thickness"), got.thickness, want.thickness);
    c.color(at + QStringLiteral(".color"), got.color, want.color);
    c.paint(at + QStringLiteral(".fill"), got.fillGradient, want.fillGradient);
    c.same(at + QStringLiteral(".filled"), got.filled, want.filled);
    c.same(at + QStringLiteral(".closed"), got.closed, want.closed);
    c.same(at + QStringLiteral(".joinStyle"), got.joinStyle, want.joinStyle);
    c.same(at + QStringLiteral(".fillPaintMode"), got.fillPaintMode, want.fillPaintMode);
}

void genCompareSegment(GenCompare& c, const QString& at, const Segment& got, const Segment& want)
{
    c.same(at + QStringLiteral(".id"), got.id, want.id);
    // For a marker the comparison ends with the id, as genEdited leaves markers alone.
    if (want.polyfillMarker)
        return;
    c.point(at + QStringLiteral(".location"), got.location, want.location);
    c.number(at + QStringLiteral(".length"), got.length, want.length);
    // Bone angles are in radians, so a turn is 2 pi; the paints are compared with a turn of 360.
    c.angle(at + QStringLiteral(".angle"), got.angle, want.angle, 2.0 * std::numbers::pi);
    c.number(at + QStringLiteral(".thickness"), got.thickness, want.thickness);
    c.number(at + QStringLiteral(".ratio"), got.ratio, want.ratio);
    c.number(at + QStringLiteral(".curve"), got.curve, want.curve);
    c.number(at + QStringLiteral(".rubberBend"), got.rubberBend, want.rubberBend);
    c.point(at + QStringLiteral(".bezierCp1"), got.bezierCp1, want.bezierCp1);
    c.point(at + QStringLiteral(".bezierCp2"), got.bezierCp2, want.bezierCp2);
    c.same(at + QStringLiteral(".bezierHandleMode"), got.bezierHandleMode, want.bezierHandleMode);
    c.number(at + QStringLiteral(".taperStart"), got.taperStart, want.taperStart);
    c.number(at + QStringLiteral(".taperMiddle"), got.taperMiddle, want.taperMiddle);
    c.number(at + QStringLiteral(".taperEnd"), got.taperEnd, want.taperEnd);
    c.color(at + QStringLiteral(".color"), got.getColor(), want.getColor());
    c.color(at + QStringLiteral(".fillColor"), got.getFillColor(), want.getFillColor());
    c.paint(at + QStringLiteral(".gradient"), got.getGradient(), want.getGradient());
    c.point(at + QStringLiteral(".imageStart"), got.imageStartPoint, want.imageStartPoint);
    c.point(at + QStringLiteral(".imageEnd"), got.imageEndPoint, want.imageEndPoint);
    c.same(at + QStringLiteral(".segGroupFrame"), got.segGroupFrame, want.segGroupFrame);
    c.same(at + QStringLiteral(".imageIndex"), got.imageIndex, want.imageIndex);
    const CowVector<DrawingStroke>& gs = got.drawingStrokes;
    const CowVector<DrawingStroke>& ws = want.drawingStrokes;
    if (gs.size() != ws.size()) {
        c.same(at + QStringLiteral(".strokes"), gs.size(), ws.size());
        return;
    }
    // Strokes are paired by position and their ids compared, so a wrong draw order is reported
    // even when every stroke has the right shape.
    for (std::size_t k = 0; k < gs.size(); ++k) {
        const QString strokeAt = at + QStringLiteral(".stroke") + ws[k].id;
        c.same(strokeAt + QStringLiteral(".id"), gs[k].id, ws[k].id);
        genCompareStroke(c, strokeAt, gs[k], ws[k]);
    }
}

void genCompareFrames(GenCompare& c, const Frame& got, const Frame& want)
{
    c.same(QStringLiteral("figure ids"), got.getFigureIds(), want.getFigureIds());
    const CowVector<Figure>& gf = got.figures;
    const CowVector<Figure>& wf = want.figures;
    // Figures are paired by position too. If the order is wrong, the id lists above differ and the
    // values below mostly do as well, so the first note is the one to read.
    for (std::size_t i = 0; i < std::min(gf.size(), wf.size()); ++i) {
        const Figure& g = gf[i];
        const Figure& w = wf[i];
        const QString at = QStringLiteral("figure%1").arg(w.id);
        c.point(at + QStringLiteral(".location"), g.location, w.location);
        c.number(at + QStringLiteral(".scale"), g.scale, w.scale);
        c.number(at + QStringLiteral(".rotation"), g.rotation, w.rotation);
        c.number(at + QStringLiteral(".thickness"), g.thickness, w.thickness);
        c.number(at + QStringLiteral(".wobble"), g.wobbleAmplitude, w.wobbleAmplitude);
        c.same(at + QStringLiteral(".textStrokeWidth"), g.textStrokeWidth, w.textStrokeWidth);
        c.color(at + QStringLiteral(".color"), g.getColor(), w.getColor());
        c.paint(at + QStringLiteral(".fill"), g.getFillGradient(), w.getFillGradient());
        c.paint(at + QStringLiteral(".text"), g.getTextGradient(), w.getTextGradient());
        c.paint(at + QStringLiteral(".textStroke"), g.getTextStrokeGradient(),
                w.getTextStrokeGradient());
        const CowVector<Segment>& gs = g.segments;
        const CowVector<Segment>& ws = w.segments;
        // Moves on to the next figure, since the segments can no longer be paired; the figure's
        // own values have been compared by now.
        if (gs.size() != ws.size()) {
            c.same(at + QStringLiteral(".segments"), gs.size(), ws.size());
            continue;
        }
        for (std::size_t s = 0; s < gs.size(); ++s)
            genCompareSegment(c, at + QStringLiteral(".segment%1").arg(ws[s].id), gs[s], ws[s]);
    }
}

} // namespace

TEST(MorphDeltaProperties, ApplyingTheDeltaOfAnEditGivesTheEdit)
{
    // Guards against an empty success: if the edits changed nothing, every comparison would pass
    // without testing anything.
    int withChanges = 0;
    for (unsigned seed = 1; seed <= kGenDrawings; ++seed) {
        const Frame base = genDrawing(seed);
        const Frame edited = genEdited(base, seed);
        // The base comes first, and the target is applied to that same base below. The round trip
        // from base to target to drawing has to give back the edit, draw orders included.
        const MorphTarget target = morphComputeDelta(base, edited);
        withChanges += morphTargetIsEmpty(target) ? 0 : 1;
        GenCompare compare;
        genCompareFrames(compare, morphMaterialize(base, target), edited);
        EXPECT_TRUE(compare.ok()) << "drawing " << seed << ":\n" << compare.report();
        // Stops at the first bad drawing to keep the output short. The count below is then too low
        // in most cases and fails as well, which is a result of the first failure and not a second
        // problem.
        if (!compare.ok())
            break;
    }
    // 300 * 9 / 10 = 270, so at least 271 drawings must have a target that is not empty.
    EXPECT_GT(withChanges, kGenDrawings * 9 / 10) << "the generator should change most drawings";
}

TEST(MorphDeltaProperties, IdenticalDrawingsGiveAnEmptyTarget)
{
    for (unsigned seed = 1; seed <= kGenDrawings; ++seed) {
        // Built twice from one seed: equal drawings that share nothing.
        const MorphTarget target = morphComputeDelta(genDrawing(seed), genDrawing(seed));
        EXPECT_TRUE(target.figures.empty()) << "drawing " << seed;
        // Checked apart from the figures, because a target can hold a draw order without holding
        // any figure delta.
        EXPECT_FALSE(target.figureOrder.present()) << "drawing " << seed;
        // The same property for a drawing and a direct copy of it, besides the two built
        // separately above.
        const Frame copy = genDrawing(seed);
        EXPECT_TRUE(morphTargetIsEmpty(morphComputeDelta(copy, Frame(copy)))) << "drawing " << seed;
    }
}

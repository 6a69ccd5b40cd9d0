/*
 * Writes morph channels and weight maps as XML and reads them back. Both directions walk the same
 * tree (Channel, Stop, F, S, K, C) with matching functions, which have to agree on names and on
 * the order of numbers. Most values that count as zero are left out, and the missing attribute
 * reads back as zero. The functions that read an element start on its start tag, take the
 * attributes first and leave the reader at the end tag. Indexes come from the document, so list
 * growth is charged to a per-thread padding count that a ReadScope or readChannels itself
 * installs.
 */
#include "morph/morph_xml.h"

#include "model/morph_channel.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kMorphXmlZero = 1e-9;

bool zeroValue(double v)
{
    return std::fabs(v) < kMorphXmlZero;
}

bool zeroPoint(const QPointF& p)
{
    return zeroValue(p.x()) && zeroValue(p.y());
}

// Ten significant digits, with a dot in any locale: 1.0 / 3 gives 0.3333333333. Digits past the
// tenth do not survive a save and a load.
QString realText(double v)
{
    return QString::number(v, 'g', 10);
}

QString pointText(const QPointF& p)
{
    return realText(p.x()) + QLatin1Char(' ') + realText(p.y());
}

QString colorText(const MorphColorDelta& c)
{
    return QStringLiteral("%1 %2 %3 %4").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
}

QString idListText(const std::vector<std::int32_t>& ids)
{
    QStringList parts;
    for (std::int32_t id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(' '));
}

// Leaving the attribute out works because readReal falls back to 0 for a missing one. A value with
// another default must be written outright, as writeChannels does with a channel's range.
void writeReal(QXmlStreamWriter& w, const char* name, double v)
{
    if (!zeroValue(v))
        w.writeAttribute(QLatin1String(name), realText(v));
}

// One non-zero coordinate is enough to write both, since readPoint takes exactly two numbers: (0,
// 3) becomes "0 3".
void writePoint(QXmlStreamWriter& w, const char* name, const QPointF& p)
{
    if (!zeroPoint(p))
        w.writeAttribute(QLatin1String(name), pointText(p));
}

void writeColor(QXmlStreamWriter& w, const char* name, const MorphColorDelta& c)
{
    if (!c.isZero())
        w.writeAttribute(QLatin1String(name), colorText(c));
}

// The attribute's presence is the choice itself, so a chosen 0 is written too and stays distinct
// from no choice.
void writeIntChoice(QXmlStreamWriter& w, const char* name, const MorphChoice<std::int32_t>& c)
{
    if (c.present())
        w.writeAttribute(QLatin1String(name), QString::number(*c.value));
}

// The angle has to be written before the first stop, as QXmlStreamWriter takes attributes only
// until the element gets content. A stop without change is skipped while the others keep their
// index, so readGradient can put them back in place.
void writeGradient(QXmlStreamWriter& w, const char* slot, const MorphGradientDelta& g)
{
    if (g.isZero())
        return;
    w.writeStartElement(QStringLiteral("Grad"));
    w.writeAttribute(QStringLiteral("slot"), QLatin1String(slot));
    writeReal(w, "angle", g.angle);
    for (std::size_t i = 0; i < g.stops.size(); ++i) {
        const MorphGradientStopDelta& stop = g.stops[i];
        if (zeroValue(stop.position) && stop.color.isZero())
            continue;
        w.writeEmptyElement(QStringLiteral("GS"));
        w.writeAttribute(QStringLiteral("i"), QString::number(i));
        writeReal(w, "p", stop.position);
        writeColor(w, "c", stop.color);
    }
    w.writeEndElement();
}

void writeCubic(QXmlStreamWriter& w, std::size_t index, const MorphCubicDelta& c)
{
    // The residual handle offsets have no place in this form: only an older file's "C" fills
    // them, and the project reader turns them into the polar fields once the drawing they change
    // is read (morphConvertLegacyHandleOffsets).
    const double numbers[] = {c.p0.x(),    c.p0.y(),      c.cp1Angle,    c.cp1Length,
                              c.cp2Angle,  c.cp2Length,   c.p3.x(),      c.p3.y(),
                              c.pressure0, c.pressureCp1, c.pressureCp2, c.pressure1};
    // All twelve numbers are written, zeros too, because readCubic drops an entry with any other
    // count and finds each number by its place. A curve whose end anchor alone moves by (5, 0)
    // gives "0 0 0 0 0 0 5 0 0 0 0 0".
    QStringList parts;
    for (double v : numbers)
        parts << realText(v);
    w.writeStartElement(QStringLiteral("C"));
    w.writeAttribute(QStringLiteral("i"), QString::number(index));
    w.writeAttribute(QStringLiteral("h"), QStringLiteral("p"));
    w.writeCharacters(parts.join(QLatin1Char(' ')));
    w.writeEndElement();
}

// Zero entries are left out; `keepLength` writes the last entry all the same, so that a list with
// no count of its own (a hole's) reads back as long as it was.
void writeCubics(QXmlStreamWriter& w, const std::vector<MorphCubicDelta>& cubics,
                 bool keepLength = false)
{
    for (std::size_t i = 0; i < cubics.size(); ++i) {
        if (!cubics[i].isZero() || (keepLength && i + 1 == cubics.size()))
            writeCubic(w, i, cubics[i]);
    }
}

// All attributes come before the first child element, so a new one belongs above writeGradient.
// The curve count is written even when no curve changed: the list read back ends at its last
// non-zero entry, and morphApplyCubicDeltas needs the recorded count to fit the deltas to the
// stroke.
void writeStroke(QXmlStreamWriter& w, const MorphStrokeDelta& k)
{
    w.writeStartElement(QStringLiteral("K"));
    w.writeAttribute(QStringLiteral("id"), k.id);
    w.writeAttribute(QStringLiteral("n"), QString::number(k.cubicCount));
    writeReal(w, "thick", k.thickness);
    writeColor(w, "col", k.color);
    if (k.filled.present())
        w.writeAttribute(QStringLiteral("filled"),
                         *k.filled.value ? QStringLiteral("1") : QStringLiteral("0"));
    if (k.closed.present())
        w.writeAttribute(QStringLiteral("closed"),
                         *k.closed.value ? QStringLiteral("1") : QStringLiteral("0"));
    writeIntChoice(w, "join", k.joinStyle);
    writeIntChoice(w, "fpm", k.fillPaintMode);
    writeGradient(w, "fill", k.fillGradient);
    writeCubics(w, k.cubics);
    for (std::size_t h = 0; h < k.holes.size(); ++h) {
        const std::vector<MorphCubicDelta>& hole = k.holes[h];
        // A hole without change, or with no entries, is skipped whole. The written index lets the
        // reader put later holes in their places, with empty lists in between.
        if (std::all_of(hole.begin(), hole.end(),
                        [](const MorphCubicDelta& c) { return c.isZero(); }))
            continue;
        w.writeStartElement(QStringLiteral("Hole"));
        w.writeAttribute(QStringLiteral("i"), QString::number(h));
        writeCubics(w, hole, true);
        w.writeEndElement();
    }
    w.writeEndElement();
}

void writeSegment(QXmlStreamWriter& w, const MorphSegmentDelta& s)
{
    w.writeStartElement(QStringLiteral("S"));
    w.writeAttribute(QStringLiteral("id"), QString::number(s.id));
    writePoint(w, "loc", s.location);
    writeReal(w, "len", s.length);
    writeReal(w, "ang", s.angle);
    writeReal(w, "thick", s.thickness);
    writeReal(w, "ratio", s.ratio);
    writeReal(w, "curve", s.curve);
    writeReal(w, "bend", s.rubberBend);
    writePoint(w, "cp1", s.bezierCp1);
    writePoint(w, "cp2", s.bezierCp2);
    writeIntChoice(w, "bhm", s.bezierHandleMode);
    writeReal(w, "tps", s.taperStart);
    writeReal(w, "tpm", s.taperMiddle);
    writeReal(w, "tpe", s.taperEnd);
    writeColor(w, "col", s.strokeColor);
    writeColor(w, "fill", s.fillColor);
    writePoint(w, "sp", s.imageStartPoint);
    writePoint(w, "ep", s.imageEndPoint);
    // An order that is present but empty reads back as absent, and the draw order stays as it is
    // in both cases. The ids are split at spaces on reading, so an id has to be free of them.
    if (s.strokeOrder.present() && !s.strokeOrder.value->empty())
        w.writeAttribute(QStringLiteral("z"),
                         QStringList(s.strokeOrder.value->begin(), s.strokeOrder.value->end())
                             .join(QLatin1Char(' ')));
    writeIntChoice(w, "gf", s.groupFrame);
    writeIntChoice(w, "ii", s.imageIndex);
    writeGradient(w, "stroke", s.strokeGradient);
    for (const MorphStrokeDelta& k : s.strokes)
        writeStroke(w, k);
    w.writeEndElement();
}

void writeFigure(QXmlStreamWriter& w, const MorphFigureDelta& f)
{
    w.writeStartElement(QStringLiteral("F"));
    w.writeAttribute(QStringLiteral("id"), QString::number(f.id));
    writePoint(w, "loc", f.location);
    writeReal(w, "scale", f.scale);
    writeReal(w, "rot", f.rotation);
    writeReal(w, "thick", f.thickness);
    writeReal(w, "wobble", f.wobble);
    writeReal(w, "sw", f.textStrokeWidth);
    writeColor(w, "col", f.strokeColor);
    writeColor(w, "fill", f.fillColor);
    writeColor(w, "tsc", f.textStrokeColor);
    if (f.segmentOrder.present() && !f.segmentOrder.value->empty())
        w.writeAttribute(QStringLiteral("z"), idListText(*f.segmentOrder.value));
    writeGradient(w, "fill", f.fillGradient);
    writeGradient(w, "textStroke", f.textStrokeGradient);
    writeGradient(w, "text", f.textGradient);
    for (const MorphSegmentDelta& s : f.segments)
        writeSegment(w, s);
    w.writeEndElement();
}

// ---- reading -------------------------------------------------------------------------------

// A number of a shape change; one that is malformed or not finite ("nan", "inf": a damaged file)
// reads as 0, as a weight does, so that it never spreads into the figure it shapes.
double realText(QStringView text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

double readReal(const QXmlStreamAttributes& a, const char* name, double fallback = 0.0)
{
    // The fallback stands in for a missing attribute only; one that is present but malformed gives
    // 0. In readChannel a missing "max" thus reads as 1, a damaged one as 0.
    if (!a.hasAttribute(QLatin1String(name)))
        return fallback;
    return realText(a.value(QLatin1String(name)));
}

// Text that is empty, malformed or outside int32 gives 0 instead of a wrapped value: "3000000000"
// reads as 0. A missing attribute arrives as empty text, so it reads as 0 too.
std::int32_t intText(QStringView text)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok || v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(v);
}

std::int32_t readInt(const QXmlStreamAttributes& a, const char* name)
{
    return intText(a.value(QLatin1String(name)));
}

// The parts are views into the given text, which has to outlive them. Runs of spaces count as one
// separator, and empty text gives an empty list.
QList<QStringView> spaceParts(QStringView text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QPointF readPoint(const QXmlStreamAttributes& a, const char* name)
{
    const QList<QStringView> parts = spaceParts(a.value(QLatin1String(name)));
    if (parts.size() != 2)
        return QPointF();
    return QPointF(realText(parts[0]), realText(parts[1]));
}

// Unless there are exactly four numbers, the change is zero. The numbers are differences and may
// be negative or beyond 255; morphBlendColor clamps the sum, so nothing is clamped here.
MorphColorDelta readColor(const QXmlStreamAttributes& a, const char* name)
{
    const QList<QStringView> parts = spaceParts(a.value(QLatin1String(name)));
    MorphColorDelta c;
    if (parts.size() != 4)
        return c;
    c.red = intText(parts[0]);
    c.green = intText(parts[1]);
    c.blue = intText(parts[2]);
    c.alpha = intText(parts[3]);
    return c;
}

void readIntChoice(const QXmlStreamAttributes& a, const char* name,
                   MorphChoice<std::int32_t>& choice)
{
    // Without this test a missing attribute would become a chosen 0, as readInt cannot tell the
    // two apart.
    if (a.hasAttribute(QLatin1String(name)))
        choice.value = readInt(a, name);
}

void readIdList(const QXmlStreamAttributes& a, MorphChoice<std::vector<std::int32_t>>& choice)
{
    const QList<QStringView> parts = spaceParts(a.value(QLatin1String("z")));
    if (parts.isEmpty())
        return;
    std::vector<std::int32_t> ids;
    for (QStringView part : parts)
        ids.push_back(intText(part));
    choice.value = std::move(ids);
}

// An index read from a file grows a vector to hold it: a crafted index must not ask for more
// entries than any drawing has.
constexpr std::int32_t kMaxMorphIndex = 1 << 20;

// The zero entries that growing to an index may still add in the document being read (the
// innermost read scope's count, or that of the one readChannels call).
thread_local std::int64_t* morphPaddingLeft = nullptr;

// Installs a count for one readChannels call when no document scope is open.
class MorphPaddingGuard
{
public:
    // Inside an open ReadScope this installs nothing, so the calls under that scope draw on one
    // shared count; otherwise the call gets a full count of its own.
    MorphPaddingGuard() : m_installed(morphPaddingLeft == nullptr)
    {
        if (m_installed)
            morphPaddingLeft = &m_left;
    }
    // Only the guard that set the pointer clears it. Otherwise the first readChannels call under a
    // ReadScope would end that scope's count for the calls after it.
    ~MorphPaddingGuard()
    {
        if (m_installed)
            morphPaddingLeft = nullptr;
    }
    MorphPaddingGuard(const MorphPaddingGuard&) = delete;
    MorphPaddingGuard& operator=(const MorphPaddingGuard&) = delete;

private:
    std::int64_t m_left = MorphXml::kMaxPaddingEntriesPerDocument;
    bool m_installed;
};

// Grows the list until it has entry i. False, with nothing grown, for an index out of bounds or
// when the zero entries in front of it would exceed what the document has left: every real entry
// costs the file its own bytes, a far index only a few digits.
template <typename List> bool growToHold(List& list, std::int32_t i)
{
    if (i < 0 || i > kMaxMorphIndex)
        return false;
    const std::size_t need = static_cast<std::size_t>(i) + 1;
    if (list.size() >= need)
        return true;
    // The requested entry itself is free of charge. A list of 2 asked for index 5 needs 6 entries,
    // of which 3 are padding (2, 3 and 4); index 2 would cost nothing, so a list written without
    // gaps never draws on the count.
    const auto padding = static_cast<std::int64_t>(need - list.size() - 1);
    // The pointer is set by now because the read functions are reached through readChannels, whose
    // guard installs a count when no scope has.
    std::int64_t& left = *morphPaddingLeft;
    if (padding > left)
        return false;
    left -= padding;
    list.resize(need);
    return true;
}

void readGradient(QXmlStreamReader& r, MorphGradientDelta& g)
{
    g.angle = readReal(r.attributes(), "angle");
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("GS")) {
            const QXmlStreamAttributes a = r.attributes();
            const std::int32_t i = readInt(a, "i");
            if (growToHold(g.stops, i)) {
                g.stops[static_cast<std::size_t>(i)].position = readReal(a, "p");
                g.stops[static_cast<std::size_t>(i)].color = readColor(a, "c");
            }
        }
        // Runs for GS too, whether its stop was stored or not: the reader has to reach the end of
        // the child before the next sibling can be found.
        r.skipCurrentElement();
    }
}

void readCubic(QXmlStreamReader& r, std::vector<MorphCubicDelta>& cubics)
{
    const QXmlStreamAttributes a = r.attributes();
    const std::int32_t i = readInt(a, "i");
    const bool polar = a.value(QLatin1String("h")) == QLatin1String("p");
    // Reading the text moves the reader to the end tag, so the attributes are taken before it. It
    // comes ahead of the index check so that a rejected entry is consumed as well. The string
    // stays in a local because the parts below are views into it.
    const QString text = r.readElementText(QXmlStreamReader::SkipChildElements);
    if (i < 0 || i > kMaxMorphIndex)
        return;
    const QList<QStringView> parts = spaceParts(text);
    // The count is checked before the list grows, so a damaged entry uses no padding and leaves
    // the list as it was.
    if (parts.size() != 12)
        return;
    double n[12];
    for (int k = 0; k < 12; ++k)
        n[k] = realText(parts[k]);
    if (!growToHold(cubics, i))
        return;
    MorphCubicDelta& c = cubics[static_cast<std::size_t>(i)];
    c.p0 = QPointF(n[0], n[1]);
    c.p3 = QPointF(n[6], n[7]);
    c.pressure0 = n[8];
    c.pressureCp1 = n[9];
    c.pressureCp2 = n[10];
    c.pressure1 = n[11];
    if (polar) {
        c.cp1Angle = n[2];
        c.cp1Length = n[3];
        c.cp2Angle = n[4];
        c.cp2Length = n[5];
    } else {
        // Without the "p" mark the third to sixth numbers are moves of the control points
        // themselves. Taking off the anchor's move leaves what the handle changed on its own: p0
        // moved by (10, 0) and cp1 by (12, 3) gives an offset of (2, 3), while a handle that just
        // followed its anchor gives (0, 0).
        c.cp1Offset = QPointF(n[2] - n[0], n[3] - n[1]);
        c.cp2Offset = QPointF(n[4] - n[6], n[5] - n[7]);
    }
}

MorphStrokeDelta readStroke(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    MorphStrokeDelta k;
    k.id = a.value(QLatin1String("id")).toString();
    // A missing or malformed count reads as 0, which morphApplyCubicDeltas takes as no recorded
    // count, applying the deltas one to one.
    k.cubicCount = readInt(a, "n");
    k.thickness = readReal(a, "thick");
    k.color = readColor(a, "col");
    if (a.hasAttribute(QLatin1String("filled")))
        k.filled.value = readInt(a, "filled") != 0;
    if (a.hasAttribute(QLatin1String("closed")))
        k.closed.value = readInt(a, "closed") != 0;
    readIntChoice(a, "join", k.joinStyle);
    readIntChoice(a, "fpm", k.fillPaintMode);
    while (r.readNextStartElement()) {
        const QStringView name = r.name();
        if (name == QLatin1String("C")) {
            readCubic(r, k.cubics);
        } else if (name == QLatin1String("Grad")) {
            readGradient(r, k.fillGradient);
        } else if (name == QLatin1String("Hole")) {
            const std::int32_t h = readInt(r.attributes(), "i");
            // A refused hole still has to be skipped to its end tag, or its C children would be
            // read as the stroke's own curves.
            if (!growToHold(k.holes, h)) {
                r.skipCurrentElement();
                continue;
            }
            while (r.readNextStartElement()) {
                if (r.name() == QLatin1String("C"))
                    readCubic(r, k.holes[static_cast<std::size_t>(h)]);
                else
                    r.skipCurrentElement();
            }
        } else {
            r.skipCurrentElement();
        }
    }
    return k;
}

MorphSegmentDelta readSegment(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    MorphSegmentDelta s;
    s.id = readInt(a, "id");
    s.location = readPoint(a, "loc");
    s.length = readReal(a, "len");
    s.angle = readReal(a, "ang");
    s.thickness = readReal(a, "thick");
    s.ratio = readReal(a, "ratio");
    s.curve = readReal(a, "curve");
    s.rubberBend = readReal(a, "bend");
    s.bezierCp1 = readPoint(a, "cp1");
    s.bezierCp2 = readPoint(a, "cp2");
    readIntChoice(a, "bhm", s.bezierHandleMode);
    s.taperStart = readReal(a, "tps");
    s.taperMiddle = readReal(a, "tpm");
    s.taperEnd = readReal(a, "tpe");
    s.strokeColor = readColor(a, "col");
    s.fillColor = readColor(a, "fill");
    s.imageStartPoint = readPoint(a, "sp");
    s.imageEndPoint = readPoint(a, "ep");
    const QList<QStringView> order = spaceParts(a.value(QLatin1String("z")));
    if (!order.isEmpty()) {
        std::vector<QString> ids;
        for (QStringView part : order)
            ids.push_back(part.toString());
        s.strokeOrder.value = std::move(ids);
    }
    readIntChoice(a, "gf", s.groupFrame);
    readIntChoice(a, "ii", s.imageIndex);
    while (r.readNextStartElement()) {
        const QStringView name = r.name();
        if (name == QLatin1String("Grad")) {
            readGradient(r, s.strokeGradient);
        } else if (name == QLatin1String("K")) {
            // The stroke is read in full before its id is tested, which keeps the reader in step.
            // Without an id no drawing stroke could be matched to it.
            MorphStrokeDelta k = readStroke(r);
            if (!k.id.isEmpty())
                s.strokes.push_back(std::move(k));
        } else {
            r.skipCurrentElement();
        }
    }
    return s;
}

MorphFigureDelta readFigure(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    MorphFigureDelta f;
    f.id = readInt(a, "id");
    f.location = readPoint(a, "loc");
    f.scale = readReal(a, "scale");
    f.rotation = readReal(a, "rot");
    f.thickness = readReal(a, "thick");
    f.wobble = readReal(a, "wobble");
    f.textStrokeWidth = readReal(a, "sw");
    f.strokeColor = readColor(a, "col");
    f.fillColor = readColor(a, "fill");
    f.textStrokeColor = readColor(a, "tsc");
    readIdList(a, f.segmentOrder);
    while (r.readNextStartElement()) {
        const QStringView name = r.name();
        if (name == QLatin1String("Grad")) {
            // A missing or unknown slot name lands in the fill paint.
            const QStringView slot = r.attributes().value(QLatin1String("slot"));
            if (slot == QLatin1String("text"))
                readGradient(r, f.textGradient);
            else if (slot == QLatin1String("textStroke"))
                readGradient(r, f.textStrokeGradient);
            else
                readGradient(r, f.fillGradient);
        } else if (name == QLatin1String("S")) {
            f.segments.push_back(readSegment(r));
        } else {
            r.skipCurrentElement();
        }
    }
    return f;
}

MorphStop readStop(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    MorphStop stop;
    stop.position = readReal(a, "pos");
    readIdList(a, stop.target.figureOrder);
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("F"))
            stop.target.figures.push_back(readFigure(r));
        else
            r.skipCurrentElement();
    }
    return stop;
}

MorphChannel readChannel(QXmlStreamReader& r)
{
    const QXmlStreamAttributes a = r.attributes();
    MorphChannel channel;
    channel.name = a.value(QLatin1String("name")).toString();
    channel.minimum = readReal(a, "min", 0.0);
    channel.maximum = readReal(a, "max", 1.0);
    // An empty or reversed range gets a maximum of minimum + 1: min 2 with max 1 becomes 2..3, and
    // min 5 without a max becomes 5..6.
    if (!(channel.maximum > channel.minimum))
        channel.maximum = channel.minimum + 1.0;
    while (r.readNextStartElement()) {
        const QStringView name = r.name();
        if (name == QLatin1String("Driver")) {
            const QXmlStreamAttributes d = r.attributes();
            channel.driver.enabled = readInt(d, "enabled") != 0;
            channel.driver.figureId = readInt(d, "fig");
            channel.driver.segmentId = readInt(d, "seg");
            channel.driver.property = readInt(d, "prop");
            channel.driver.inputMin = readReal(d, "inMin");
            channel.driver.inputMax = readReal(d, "inMax");
            r.skipCurrentElement();
        } else if (name == QLatin1String("Stop")) {
            channel.stops.push_back(readStop(r));
        } else {
            r.skipCurrentElement();
        }
    }
    // realText never yields NaN, which keeps this comparison a valid order. Stops at the same
    // position may end up in either order, since std::sort is not stable.
    std::sort(channel.stops.begin(), channel.stops.end(),
              [](const MorphStop& x, const MorphStop& y) { return x.position < y.position; });
    return channel;
}

} // namespace

namespace MorphXml {

void writeChannels(QXmlStreamWriter& writer, const std::vector<MorphChannel>& channels)
{
    if (channels.empty())
        return;
    writer.writeStartElement(QStringLiteral("Morphs"));
    for (const MorphChannel& channel : channels) {
        writer.writeStartElement(QStringLiteral("Channel"));
        writer.writeAttribute(QStringLiteral("name"), channel.name);
        // The range is written even where it is 0. Left out, a maximum of 0 would read back as the
        // default 1, turning -1..0 into -1..1.
        writer.writeAttribute(QStringLiteral("min"), realText(channel.minimum));
        writer.writeAttribute(QStringLiteral("max"), realText(channel.maximum));
        const MorphDriver& driver = channel.driver;
        // A disabled driver with both ids at -1 is left out, and reading then keeps the driver's
        // defaults.
        if (driver.enabled || driver.figureId != -1 || driver.segmentId != -1) {
            writer.writeEmptyElement(QStringLiteral("Driver"));
            writer.writeAttribute(QStringLiteral("enabled"),
                                  driver.enabled ? QStringLiteral("1") : QStringLiteral("0"));
            writer.writeAttribute(QStringLiteral("fig"), QString::number(driver.figureId));
            writer.writeAttribute(QStringLiteral("seg"), QString::number(driver.segmentId));
            writer.writeAttribute(QStringLiteral("prop"), QString::number(driver.property));
            writer.writeAttribute(QStringLiteral("inMin"), realText(driver.inputMin));
            writer.writeAttribute(QStringLiteral("inMax"), realText(driver.inputMax));
        }
        for (const MorphStop& stop : channel.stops) {
            writer.writeStartElement(QStringLiteral("Stop"));
            writer.writeAttribute(QStringLiteral("pos"), realText(stop.position));
            if (stop.target.figureOrder.present() && !stop.target.figureOrder.value->empty())
                writer.writeAttribute(QStringLiteral("z"),
                                      idListText(*stop.target.figureOrder.value));
            for (const MorphFigureDelta& figure : stop.target.figures)
                writeFigure(writer, figure);
            writer.writeEndElement();
        }
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// Open one around reading a whole document: the readChannels calls under it on this thread then
// share its padding count instead of getting a full one each. A scope opened inside another
// installs nothing and leaves the outer count in use.
ReadScope::ReadScope() : m_installed(morphPaddingLeft == nullptr)
{
    if (m_installed)
        morphPaddingLeft = &m_paddingLeft;
}

ReadScope::~ReadScope()
{
    if (m_installed)
        morphPaddingLeft = nullptr;
}

// Expects the reader on the start tag of the element that holds the channels and leaves it at the
// end tag. Channels are appended, not replaced. On an XML error the loops stop and what was read
// so far stays in the list, so the caller has to check the reader for an error.
void readChannels(QXmlStreamReader& reader, std::vector<MorphChannel>& channels)
{
    const MorphPaddingGuard padding;
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("Channel")) {
            MorphChannel channel = readChannel(reader);
            if (!channel.name.isEmpty())
                channels.push_back(std::move(channel));
        } else {
            reader.skipCurrentElement();
        }
    }
}

// Weights of 0 are written too, so their entries survive a save. The map's key order makes equal
// maps give the same text.
void writeWeights(QXmlStreamWriter& writer, const std::map<QString, double>& weights)
{
    if (weights.empty())
        return;
    writer.writeStartElement(QStringLiteral("MorphWeights"));
    for (const auto& [name, weight] : weights) {
        writer.writeEmptyElement(QStringLiteral("W"));
        writer.writeAttribute(QStringLiteral("name"), name);
        writer.writeAttribute(QStringLiteral("v"), QString::number(weight, 'g', 10));
    }
    writer.writeEndElement();
}

// Merges into the given map: a name already there is overwritten, others stay, and of repeated
// names the last wins. An unreadable weight becomes 0 and keeps its entry.
void readWeights(QXmlStreamReader& reader, std::map<QString, double>& weights)
{
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("W")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString name = attributes.value(QLatin1String("name")).toString();
            if (!name.isEmpty())
                weights[name] = realText(attributes.value(QLatin1String("v")));
        }
        reader.skipCurrentElement();
    }
}

} // namespace MorphXml

/*
 * Turns timing paths into project XML and back, with each point list held as one comma-separated
 * text. Writing sends both point containers through one formatter; reading descends from the block
 * to each path element and then to the point parser. Bad numbers become 0 instead of stopping the
 * load. No state is kept between calls: the position of the reader or writer passed in carries the
 * progress.
 */
#include "stopmotion/motion_paths_xml.h"

#include <cmath>

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// One template serves both the QList and the std::vector overload, so their texts cannot differ in
// format. Precision is relative: 1234.5678 becomes "1234.57" and 1234567 becomes "1.23457e+06".
template <typename Points> QString formatPoints(const Points& points)
{
    QStringList parts;
    parts.reserve(qsizetype(points.size()) * 2);
    for (const QPointF& p : points) {
        // QString::number ignores the locale and uses a dot for decimals, so a comma in the text
        // is always a separator.
        parts << QString::number(p.x(), 'g', 6) << QString::number(p.y(), 'g', 6);
    }
    return parts.join(QLatin1Char(','));
}

// Gives 0 for text that is not a whole number, such as "12.5", and for one too large for int.
int parsePathInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

MotionPath readPathElement(QXmlStreamReader& reader)
{
    MotionPath path;
    // Each branch must consume its element to the end tag, otherwise the loop would step into its
    // content or stop early. Children may come in any order; an absent one leaves the field's
    // default.
    while (reader.readNextStartElement()) {
        // A view into the reader's data, so it must not be used once a branch has read on.
        const QStringView name = reader.name();
        if (name == QLatin1String("Text")) {
            path.text = reader.readElementText();
        } else if (name == QLatin1String("Type")) {
            path.type = parsePathInt(reader.readElementText());
        } else if (name == QLatin1String("Width")) {
            path.width = parsePathInt(reader.readElementText());
        } else if (name == QLatin1String("StepCount")) {
            // Outside 0 (no steps) to the bound a count is taken at the nearer end, as the geometry
            // and the playback take it.
            path.stepCount = boundedMotionPathSteps(parsePathInt(reader.readElementText()));
        } else if (name == QLatin1String("Color")) {
            path.color = QColor::fromString(reader.readElementText());
        } else if (name == QLatin1String("Points")) {
            path.points = parseMotionPathPoints(reader.readElementText());
        } else if (name == QLatin1String("RawPoints")) {
            const QList<QPointF> raw = parseMotionPathPoints(reader.readElementText());
            path.rawPoints.assign(raw.begin(), raw.end());
        } else if (name == QLatin1String("InterpPoints")) {
            path.interpolationPoints = parseMotionPathPoints(reader.readElementText());
        } else {
            reader.skipCurrentElement();
        }
    }
    return path;
}

} // namespace

QString formatMotionPathPoints(const QList<QPointF>& points)
{
    return formatPoints(points);
}

QString formatMotionPathPoints(const std::vector<QPointF>& points)
{
    return formatPoints(points);
}

namespace {

// A coordinate that is not a number reads as 0, and so do "nan", "inf" and an overflow, which
// the number reader takes but nothing can draw or step along.
double pathCoordinateOf(const QString& text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

} // namespace

QList<QPointF> parseMotionPathPoints(const QString& text)
{
    QList<QPointF> points;
    if (text.isEmpty())
        return points;
    const QStringList parts = text.split(QLatin1Char(','));
    // k stands on the y of each pair. "12,40.5,7" gives (12, 40.5) and the 7 is left over; in
    // "5,,6,7" the empty part counts as 0, so later pairs stay aligned.
    for (qsizetype k = 1; k < parts.size(); k += 2)
        points << QPointF(pathCoordinateOf(parts[k - 1]), pathCoordinateOf(parts[k]));
    return points;
}

void writeMotionPathsElement(QXmlStreamWriter& writer, const std::vector<MotionPath>& paths)
{
    writer.writeStartElement(QStringLiteral("Drawings"));
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const MotionPath& path = paths[i];
        writer.writeStartElement(QStringLiteral("Path_") + QString::number(i));
        writer.writeTextElement(QStringLiteral("Points"), formatMotionPathPoints(path.points));
        writer.writeTextElement(QStringLiteral("RawPoints"),
                                formatMotionPathPoints(path.rawPoints));
        writer.writeTextElement(QStringLiteral("InterpPoints"),
                                formatMotionPathPoints(path.interpolationPoints));
        // Stored as #rrggbb, without alpha.
        writer.writeTextElement(QStringLiteral("Color"), path.color.name());
        writer.writeTextElement(QStringLiteral("Width"), QString::number(path.width));
        // Written unbounded; the limit is applied on reading.
        writer.writeTextElement(QStringLiteral("StepCount"), QString::number(path.stepCount));
        writer.writeTextElement(QStringLiteral("Text"), path.text);
        writer.writeTextElement(QStringLiteral("Type"), QString::number(path.type));
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

std::vector<MotionPath> readMotionPathsElement(QXmlStreamReader& reader)
{
    std::vector<MotionPath> paths;
    // Also ends on malformed XML, returning the paths gathered so far; the reader's error state
    // tells the cases apart.
    while (reader.readNextStartElement()) {
        if (!reader.name().startsWith(QLatin1String("Path_"))) {
            reader.skipCurrentElement();
            continue;
        }
        MotionPath path = readPathElement(reader);
        // The writer does emit paths without points, so indices can shift after a reload.
        if (!path.points.isEmpty())
            paths.push_back(std::move(path));
    }
    return paths;
}

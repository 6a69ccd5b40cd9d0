#pragma once

#include "stopmotion/motion_path.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "Drawings" block of the project: one "Path_<index>" element per timing path with its
// "Points", "RawPoints", "InterpPoints", "Color", "Width", "StepCount", "Text" and "Type".

// x and y of every point, six significant digits each, joined by "," ("12,40.5,1920,1080").
QString formatMotionPathPoints(const QList<QPointF>& points);
QString formatMotionPathPoints(const std::vector<QPointF>& points);
// The reverse: pairs of numbers (a part that is not a number counts as 0; an odd last part is
// ignored).
QList<QPointF> parseMotionPathPoints(const QString& text);

void writeMotionPathsElement(QXmlStreamWriter& writer, const std::vector<MotionPath>& paths);
// With the reader on the "Drawings" start element: the paths it holds, in document order (paths
// without points are dropped); returns with the reader on its end element.
std::vector<MotionPath> readMotionPathsElement(QXmlStreamReader& reader);

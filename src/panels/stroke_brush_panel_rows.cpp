#include "panels/stroke_brush_panel_rows.h"

#include <QRegularExpression>

namespace {

constexpr int kMaxListedDeletionNames = 10;

} // namespace

QString strokeBrushExportFileName(const QString& brushName)
{
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|]"));
    QString name = brushName;
    name.replace(refused, QStringLiteral("_"));
    return name + QStringLiteral(".vkbrush");
}

QString strokeBrushDeletionSummary(const QStringList& names, const QString& countText)
{
    if (names.size() > kMaxListedDeletionNames)
        return countText.arg(names.size());
    return names.join(QLatin1Char('\n'));
}

int strokeBrushReorderDestination(int sourcePosition, int targetPosition, bool before)
{
    int destination = before ? targetPosition : targetPosition + 1;
    // The entry leaves its old place first, so everything after it moves up by one.
    if (sourcePosition < destination)
        --destination;
    return destination;
}

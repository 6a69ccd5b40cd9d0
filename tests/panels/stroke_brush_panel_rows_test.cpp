#include "panels/stroke_brush_panel_rows.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Takes the entry out and puts it back at the destination, as the library's move does.
QStringList movedEntries(QStringList entries, const QString& source, const QString& target,
                         bool before)
{
    const int from = entries.indexOf(source);
    const int to = strokeBrushReorderDestination(from, entries.indexOf(target), before);
    entries.removeAt(from);
    entries.insert(std::clamp(to, 0, int(entries.size())), source);
    return entries;
}

} // namespace

TEST(StrokeBrushPanelRowsTest, ExportFileNameReplacesEveryRefusedCharacter)
{
    struct NameCase
    {
        QString name;
        QString fileName;
    };
    const NameCase cases[] = {
        {QStringLiteral("a/b:c"), QStringLiteral("a_b_c.vkbrush")},
        {QStringLiteral("Soft round"), QStringLiteral("Soft round.vkbrush")},
        {QStringLiteral("\\/:*?\"<>|"), QStringLiteral("_________.vkbrush")},
        {QStringLiteral("Ink (custom) 2"), QStringLiteral("Ink (custom) 2.vkbrush")},
        {QString(), QStringLiteral(".vkbrush")},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(strokeBrushExportFileName(c.name), c.fileName) << c.name.toStdString();
}

TEST(StrokeBrushPanelRowsTest, DeletionSummaryListsTenNamesAndCountsEleven)
{
    QStringList names;
    for (int i = 1; i <= 10; ++i)
        names << QStringLiteral("Preset %1").arg(i);
    const QString ten = strokeBrushDeletionSummary(names, QStringLiteral("%1 presets"));
    EXPECT_EQ(ten.split(QLatin1Char('\n')), names);

    names << QStringLiteral("Preset 11");
    EXPECT_EQ(strokeBrushDeletionSummary(names, QStringLiteral("%1 presets")), "11 presets");
    EXPECT_EQ(strokeBrushDeletionSummary({QStringLiteral("Only")}, QStringLiteral("%1 presets")),
              "Only");
}

TEST(StrokeBrushPanelRowsTest, ReorderDestinationAccountsForTheEntryTakenOut)
{
    struct MoveCase
    {
        QString source;
        QString target;
        bool before;
        QStringList order;
    };
    const QStringList abc{"A", "B", "C"};
    const MoveCase cases[] = {
        {"A", "C", false, {"B", "C", "A"}}, {"A", "C", true, {"B", "A", "C"}},
        {"C", "A", true, {"C", "A", "B"}},  {"C", "A", false, {"A", "C", "B"}},
        {"B", "C", true, {"A", "B", "C"}},  {"B", "A", false, {"A", "B", "C"}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE((c.source + (c.before ? " before " : " after ") + c.target).toStdString());
        EXPECT_EQ(movedEntries(abc, c.source, c.target, c.before), c.order);
    }
}

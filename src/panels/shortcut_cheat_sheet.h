#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class Commands;

// A printable list of every command and its current keys, one table per category.
namespace ShortcutCheatSheet {

// The sheet as rich text; `today` is the date printed under the title.
QString html(Commands* commands, const QDate& today);
// The sheet as an A4 PDF document.
QByteArray pdf(Commands* commands, const QDate& today);
// `path` with ".pdf" appended unless it already ends so (in any letter case).
QString pdfPath(const QString& path);
// Writes the PDF whole or not at all; false, with the reason in `error`, when the file could not
// be written.
bool writePdf(const QString& path, Commands* commands, const QDate& today,
              QString* error = nullptr);

} // namespace ShortcutCheatSheet

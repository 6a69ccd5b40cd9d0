/*
 * Turns the commands and their current keys into a printable sheet. The HTML text is the single
 * source: pdf renders that text into memory, and writePdf saves the resulting bytes. The date is
 * passed in rather than read from the clock, and nothing is kept between calls.
 */
#include "panels/shortcut_cheat_sheet.h"

#include "director/core/commands.h"
#include "panels/shortcut_store.h"
#include "panels/shortcuts_page.h"

#include <QAction>
#include <QBuffer>
#include <QCollator>
#include <QCoreApplication>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <algorithm>

namespace {

// The context here must match the one in the QT_TRANSLATE_NOOP marks around the literals. The
// marks let the translation tools collect texts that reach translate only as a variable.
QString sheetText(const char* text)
{
    return QCoreApplication::translate("SettingsWindow", text);
}

QString sheetName(const QAction* action)
{
    return action->text().isEmpty() ? action->objectName() : action->text();
}

// Several keys are joined into one cell, such as "Ctrl+S, F2", in the platform's own notation. A
// command without keys gets a dash, so its cell is not blank.
QString sheetKeys(const QAction* action)
{
    QList<QKeySequence> list = action->shortcuts();
    if (list.isEmpty() && !action->shortcut().isEmpty())
        list << action->shortcut();
    QStringList texts;
    for (const QKeySequence& sequence : list) {
        if (!sequence.isEmpty())
            texts << sequence.toString(QKeySequence::NativeText);
    }
    return texts.isEmpty() ? sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "—"))
                           : texts.join(QStringLiteral(", "));
}

} // namespace

namespace ShortcutCheatSheet {

QString html(Commands* commands, const QDate& today)
{
    QString text = QStringLiteral("<html><head><meta charset=\"utf-8\"></head>"
                                  "<body style=\"font-family:system-ui,Helvetica,sans-serif;"
                                  "font-size:10pt;\">");
    text += QStringLiteral("<h1 style=\"font-size:16pt;margin:0 0 4px 0;\">%1</h1>")
                .arg(sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "Keyboard shortcuts"))
                         .toHtmlEscaped());
    text += QStringLiteral("<p style=\"color:#555;font-size:9pt;margin:0 0 12px 0;\">%1</p>")
                .arg(sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "Vellumkin — %1"))
                         .arg(QLocale::system().toString(today, QLocale::LongFormat))
                         .toHtmlEscaped());

    // Sorting works on a local list. With null commands the list is empty, and the sheet has its
    // title and date but no tables.
    QList<QAction*> actions = commands ? commands->allActions() : QList<QAction*>();
    QCollator collator;
    // The collator orders names by the rules of the locale. Null actions count as empty names
    // here, so the comparison stays consistent; the loop below drops them.
    std::sort(actions.begin(), actions.end(), [&collator](const QAction* a, const QAction* b) {
        return collator.compare(a ? sheetName(a) : QString(), b ? sheetName(b) : QString()) < 0;
    });
    for (const QString& slug : ShortcutCategories::orderedCategorySlugs()) {
        if (slug == QLatin1String("all"))
            continue;
        // Rows are gathered before the heading is written, so a category without commands leaves
        // no trace on the sheet.
        QString rows;
        for (const QAction* action : actions) {
            if (!action || action->objectName().isEmpty() ||
                ShortcutCategories::categorySlugForAction(action) != slug)
                continue;
            // Both cells go into one arg call, which fills the two places in a single pass. With
            // two chained calls, a command name containing "%2" would be taken for the second
            // place.
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>")
                        .arg(sheetName(action).toHtmlEscaped(), sheetKeys(action).toHtmlEscaped());
        }
        if (rows.isEmpty())
            continue;
        text += QStringLiteral("<h2 style=\"font-size:12pt;margin:16px 0 6px 0;\">%1</h2>")
                    .arg(ShortcutsPage::shortcutCategoryTitle(slug).toHtmlEscaped());
        text +=
            QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" "
                           "style=\"border-collapse:collapse;\">"
                           "<tr style=\"background-color:#eee;\">"
                           "<th align=\"left\" style=\"width:55%;\">%1</th>"
                           "<th align=\"left\" style=\"width:45%;\">%2</th></tr>")
                .arg(sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "Action")).toHtmlEscaped(),
                     sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "Shortcut")).toHtmlEscaped());
        text += rows;
        text += QStringLiteral("</table>");
    }
    text += QStringLiteral("</body></html>");
    return text;
}

QByteArray pdf(Commands* commands, const QDate& today)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer is closed and the bytes are returned,
        // because the PDF is completed when the writer is destroyed.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Vellumkin"));
        writer.setTitle(sheetText(QT_TRANSLATE_NOOP("SettingsWindow", "Keyboard shortcuts")));
        // A margin of 16 mm on each side leaves 178 by 265 mm of the 210 by 297 mm page.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(16, 16, 16, 16), QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html(commands, today));
        document.print(&writer);
    }
    buffer.close();
    return bytes;
}

// "keys.PDF" stays as it is, "keys" becomes "keys.pdf" and "keys.txt" becomes "keys.txt.pdf":
// another suffix is kept, not replaced.
QString pdfPath(const QString& path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}

bool writePdf(const QString& path, Commands* commands, const QDate& today, QString* error)
{
    // The sheet is drawn completely before the file is opened, so a failed drawing leaves the
    // target alone. The path is used as given; pdfPath is not applied here.
    const QByteArray bytes = pdf(commands, today);
    if (bytes.isEmpty()) {
        if (error)
            *error = sheetText(QT_TRANSLATE_NOOP("SettingsWindow",
                                                 "The cheat sheet could not be drawn as a PDF."));
        return false;
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // The result of write need not be tested: QSaveFile remembers a write error, and commit
        // then returns false without replacing the existing file.
        file.write(bytes);
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace ShortcutCheatSheet

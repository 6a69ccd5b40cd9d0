/*
 * Builds small translation files as text in memory, runs tscheck::checkTranslationFile over them
 * and compares the faults it reports with those expected. The helpers nest: message or
 * pluralMessage makes the entries, context wraps them under a name, and tsFile adds the outer
 * element that makes the whole well-formed. The tests are tables of cases, apart from the last,
 * and each row's name is printed with the problems found when it fails. The first test compares
 * the full list of faults; the key and menu tests count one fault and then check that no other
 * came with it.
 */
#include "app/translation_file_checks.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// A whole .ts text around the given <context> elements.
QString tsFile(const QString& contexts)
{
    // The reader looks at no attribute of the TS element, so the language "fr" given here does not
    // matter to the German cases that use the same wrapper.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"2.1\" language=\"fr\" sourcelanguage=\"en\">\n") +
           contexts + QStringLiteral("</TS>\n");
}

// The name has to stand before the messages: the reader remembers the last context name it met and
// gives it to the messages that follow.
QString context(const QString& name, const QString& messages)
{
    // Both texts go through one arg call, which fills the markers in a single pass. With two
    // chained calls, a "%1" inside a message such as "Deleted %1." would be taken for a marker and
    // replaced.
    return QStringLiteral("<context>\n    <name>%1</name>\n%2</context>\n").arg(name, messages);
}

// The texts are given as the program has them; the file holds them escaped.
QString message(const QString& source, const QString& translation,
                const QString& attributes = QString())
{
    // The attributes follow the word "translation" directly, so a caller has to begin them with a
    // space, as in " type=\"unfinished\"". Escaping turns "&Open" into "&amp;Open"; a bare
    // ampersand would make the XML malformed, and the case would get Unreadable instead of the
    // fault it is about.
    return QStringLiteral("    <message>\n        <source>%1</source>\n"
                          "        <translation%3>%2</translation>\n    </message>\n")
        .arg(source.toHtmlEscaped(), translation.toHtmlEscaped(), attributes);
}

// Unlike message, this puts its texts in unescaped, so the source and forms must hold no ampersand
// or angle bracket.
QString pluralMessage(const QString& source, const QStringList& forms)
{
    QString body;
    // An empty form still gets its own element. The reader then keeps it as an empty string among
    // the forms, which is what the case with a form left empty relies on.
    for (const QString& form : forms)
        body += QStringLiteral("<numerusform>%1</numerusform>").arg(form);
    return QStringLiteral("    <message numerus=\"yes\">\n        <source>%1</source>\n"
                          "        <translation>%2</translation>\n    </message>\n")
        .arg(source, body);
}

// Order and repeats are kept, so comparing the result with a list also checks how many faults came
// and in which order.
QList<tscheck::Fault> faultsOf(const QList<tscheck::Problem>& problems)
{
    QList<tscheck::Fault> faults;
    for (const tscheck::Problem& p : problems)
        faults << p.fault;
    return faults;
}

using tscheck::Fault;

// Neither menus nor key names are passed, so the faults that depend on them cannot arise here. A
// message with a type or an empty form gets Untranslated alone, because the checker goes on to the
// next message before it compares arguments, accelerators or endings.
TEST(TranslationFileCheck, EachMessageIsJudgedAgainstItsSource)
{
    struct Case
    {
        const char* name;
        QString message;
        // The full list in the order reported; an empty list means the translation must pass
        // without a fault.
        QList<Fault> expected;
    };
    // Some rows turn on a detail of the checker. "%1 … %12" holds the arguments 1 and 12, as up to
    // two digits are read, while "%1 … %1" holds only 1. "Rubber Bend: " and "Flexion élastique :"
    // both end in a colon once trailing spaces are cut, so only the spacing differs. Plural forms
    // are judged one by one: "une image" lacks %n and "%n images" has it, which gives one fault
    // and not two.
    const Case cases[] = {
        {"finished", message(QStringLiteral("Layer"), QStringLiteral("Calque")), {}},
        {"empty", message(QStringLiteral("Layer"), QString()), {Fault::Untranslated}},
        {"white space only",
         message(QStringLiteral("Layer"), QStringLiteral("  ")),
         {Fault::Untranslated}},
        {"unfinished though filled in",
         message(QStringLiteral("Layer"), QStringLiteral("Calque"),
                 QStringLiteral(" type=\"unfinished\"")),
         {Fault::Untranslated}},
        {"obsolete",
         message(QStringLiteral("Layer"), QStringLiteral("Calque"),
                 QStringLiteral(" type=\"obsolete\"")),
         {Fault::Untranslated}},
        {"vanished",
         message(QStringLiteral("Layer"), QStringLiteral("Calque"),
                 QStringLiteral(" type=\"vanished\"")),
         {Fault::Untranslated}},
        {"arguments kept in another order",
         message(QStringLiteral("Moved %1 to %2."), QStringLiteral("%2 reçoit %1.")),
         {}},
        {"argument dropped",
         message(QStringLiteral("Deleted %1."), QStringLiteral("Supprimé.")),
         {Fault::ArgumentsDiffer}},
        {"argument added",
         message(QStringLiteral("Deleted."), QStringLiteral("Supprimé %1.")),
         {Fault::ArgumentsDiffer}},
        {"argument renumbered",
         message(QStringLiteral("Frame %1"), QStringLiteral("Image %2")),
         {Fault::ArgumentsDiffer}},
        {"two-digit argument dropped",
         message(QStringLiteral("%1 … %12"), QStringLiteral("%1 … %1")),
         {Fault::ArgumentsDiffer}},
        {"localised argument counts as the same",
         message(QStringLiteral("%L1 px"), QStringLiteral("%1 px")),
         {}},
        {"a percent sign is no argument",
         message(QStringLiteral("100% opaque"), QStringLiteral("opaque à 100 %")),
         {}},
        {"accelerator kept", message(QStringLiteral("&Open"), QStringLiteral("&Ouvrir")), {}},
        {"accelerator dropped",
         message(QStringLiteral("&Open"), QStringLiteral("Ouvrir")),
         {Fault::AcceleratorDiffers}},
        {"accelerator added",
         message(QStringLiteral("Open"), QStringLiteral("&Ouvrir")),
         {Fault::AcceleratorDiffers}},
        {"a doubled ampersand is no accelerator",
         message(QStringLiteral("Fire && Smoke"), QStringLiteral("Feu && fumée")),
         {}},
        {"a doubled ampersand does not stand for an accelerator",
         message(QStringLiteral("&Fire"), QStringLiteral("Feu && fumée")),
         {Fault::AcceleratorDiffers}},
        {"colon kept with a French space",
         message(QStringLiteral("Name:"), QStringLiteral("Nom\u00a0:")),
         {}},
        {"colon dropped",
         message(QStringLiteral("Name:"), QStringLiteral("Nom")),
         {Fault::EndingDiffers}},
        {"colon added",
         message(QStringLiteral("Name"), QStringLiteral("Nom :")),
         {Fault::EndingDiffers}},
        {"a label's trailing space kept",
         message(QStringLiteral("Name: "), QStringLiteral("Nom : ")),
         {}},
        {"a label's trailing space dropped",
         message(QStringLiteral("Rubber Bend: "), QStringLiteral("Flexion élastique :")),
         {Fault::SpacingDiffers}},
        {"a leading space dropped",
         message(QStringLiteral("  Playback: %1"), QStringLiteral("Lecture : %1")),
         {Fault::SpacingDiffers}},
        {"a trailing space added",
         message(QStringLiteral("Layer"), QStringLiteral("Calque ")),
         {Fault::SpacingDiffers}},
        {"key names are not judged without Qt's names",
         message(QStringLiteral("Undo (Ctrl + Z)"), QStringLiteral("Rückgängig (Ctrl + Z)")),
         {}},
        {"ellipsis kept", message(QStringLiteral("Export…"), QStringLiteral("Exporter…")), {}},
        {"three dots stand for an ellipsis",
         message(QStringLiteral("Export..."), QStringLiteral("Exporter…")),
         {}},
        {"ellipsis dropped",
         message(QStringLiteral("Export…"), QStringLiteral("Exporter")),
         {Fault::EndingDiffers}},
        {"ellipsis added",
         message(QStringLiteral("Export"), QStringLiteral("Exporter…")),
         {Fault::EndingDiffers}},
        {"plural with %n in every form",
         pluralMessage(QStringLiteral("%n frames"),
                       {QStringLiteral("%n image"), QStringLiteral("%n images")}),
         {}},
        {"plural form without %n",
         pluralMessage(QStringLiteral("%n frames"),
                       {QStringLiteral("une image"), QStringLiteral("%n images")}),
         {Fault::ArgumentsDiffer}},
        {"plural form left empty",
         pluralMessage(QStringLiteral("%n frames"), {QStringLiteral("%n image"), QString()}),
         {Fault::Untranslated}},
    };
    for (const Case& c : cases) {
        const auto problems =
            tscheck::checkTranslationFile(tsFile(context(QStringLiteral("Ctx"), c.message)));
        EXPECT_EQ(faultsOf(problems), c.expected) << c.name << "\n"
                                                  << tscheck::toText(problems).toStdString();
    }
}

// The names the shortcut editor shows come from Qt's own translation; a hint that names a key
// otherwise sends the reader looking for a key the editor does not list.
TEST(TranslationFileCheck, KeysOfAShortcutAreNamedAsQtNamesThem)
{
    // Alt and Esc keep their names in this table. For such a key the checker skips its search for
    // a leftover English name, since the right name and the English one are the same word.
    const QHash<QString, QString> german{{QStringLiteral("Ctrl"), QStringLiteral("Strg")},
                                         {QStringLiteral("Shift"), QStringLiteral("Umschalt")},
                                         {QStringLiteral("Alt"), QStringLiteral("Alt")},
                                         {QStringLiteral("Esc"), QStringLiteral("Esc")},
                                         {QStringLiteral("Left"), QStringLiteral("Links")},
                                         {QStringLiteral("Space"), QStringLiteral("Leertaste")}};
    struct Case
    {
        const char* name;
        QString source;
        QString translation;
        // How many keys are misnamed, which is also the total number of problems the row may give.
        int faults;
    };
    // In "Strg/Ctrl + Z" the German name is present, but the English one stands beside it as a
    // whole word, so Ctrl is reported once. In "Move frames left (Ctrl+Left)" only the capitalised
    // Left next to the plus sign counts as a key; the search respects case. "Shift + Space"
    // translated with "Leertaste" alone names Space rightly and loses Shift, hence one fault.
    const Case cases[] = {
        {"modifier named as Qt names it", "Undo (Ctrl + Z)", "Rückgängig (Strg + Z)", 0},
        {"modifier left in English", "Undo (Ctrl + Z)", "Rückgängig (Ctrl + Z)", 1},
        {"both names side by side", "Undo (Ctrl + Z)", "Rückgängig (Strg/Ctrl + Z)", 1},
        {"two keys, one left in English", "Redo (Ctrl + Shift + Z)",
         "Wiederholen (Strg + Shift + Z)", 1},
        {"a key inside a combination", "Move frames left (Ctrl+Left)",
         "Bilder nach links (Strg+Left)", 1},
        {"the same key named", "Move frames left (Ctrl+Left)", "Bilder nach links (Strg+Links)", 0},
        {"a key word outside a combination is a word", "Left Hand", "Linke Hand", 0},
        {"a mouse button is no key", "Right-click to delete", "Rechtsklick zum Löschen", 0},
        {"nor a stick's directions", "Up/Down", "Oben/Unten", 0},
        {"a key whose name is the same", "Press Esc to finish", "Esc zum Beenden", 0},
        {"a modifier before a colon", "IK chain length (Alt: full chain)",
         "IK-Kettenlänge (Alt: ganze Kette)", 0},
        {"a modifier joined by a hyphen", "Ctrl-click", "Strg-Klick", 0},
        {"a modifier joined by a hyphen, in English", "Ctrl-click", "Ctrl-Klick", 1},
        {"a modifier dropped", "Play last 10 frames (Shift + Space)",
         "Letzte 10 Bilder abspielen (Leertaste)", 1},
    };
    for (const Case& c : cases) {
        const auto problems = tscheck::checkTranslationFile(
            tsFile(context(QStringLiteral("Ctx"), message(c.source, c.translation))), {}, german);
        EXPECT_EQ(faultsOf(problems).count(Fault::KeyNameDiffers), c.faults)
            << c.name << "\n"
            << tscheck::toText(problems).toStdString();
        // The total catches a row whose translation has some other fault, such as a lost colon,
        // which the count above would pass over.
        EXPECT_EQ(problems.size(), c.faults) << c.name;
    }
}

// The letter is taken from the translation, not from the source: Save and Export have different
// letters in English and clash only through "&Enregistrer" and "&exporter…".
TEST(TranslationFileCheck, EntriesOfOneMenuNeedDistinctAcceleratorLetters)
{
    const QString file =
        tsFile(context(QStringLiteral("MainWindow"),
                       message(QStringLiteral("&Save"), QStringLiteral("&Enregistrer")) +
                           message(QStringLiteral("&Export…"), QStringLiteral("&exporter…")) +
                           message(QStringLiteral("&Open"), QStringLiteral("&Ouvrir"))) +
               context(QStringLiteral("TopBar"),
                       message(QStringLiteral("&Import"), QStringLiteral("Imp&orter"))));
    // An entry is looked up by its context and source text together, so both must match the file
    // above exactly, down to the ampersand and the ellipsis.
    const tscheck::MenuEntry save{QStringLiteral("MainWindow"), QStringLiteral("&Save")};
    const tscheck::MenuEntry exportEntry{QStringLiteral("MainWindow"), QStringLiteral("&Export…")};
    const tscheck::MenuEntry open{QStringLiteral("MainWindow"), QStringLiteral("&Open")};
    const tscheck::MenuEntry import{QStringLiteral("TopBar"), QStringLiteral("&Import")};

    struct Case
    {
        const char* name;
        QList<tscheck::Menu> menus;
        // The first entry to use a letter claims it, and each later one with that letter adds a
        // problem. Two entries sharing E therefore give 1.
        int shared;
    };
    const Case cases[] = {
        {"no menu named", {}, 0},
        // E and e are one letter to the keyboard.
        {"E twice in one menu", {{save, exportEntry, open}}, 1},
        {"the two E entries in different menus", {{save, open}, {exportEntry}}, 0},
        // The same letter across contexts in one menu clashes as well.
        {"O from two contexts", {{open, import}}, 1},
        {"an entry the file lacks is skipped",
         {{open, {QStringLiteral("MainWindow"), QStringLiteral("&Other")}}},
         0},
    };
    for (const Case& c : cases) {
        const auto problems = tscheck::checkTranslationFile(file, c.menus);
        EXPECT_EQ(faultsOf(problems).count(Fault::SharedAccelerator), c.shared)
            << c.name << "\n"
            << tscheck::toText(problems).toStdString();
        // The messages have no faults of their own, so with no menu given the total is 0, and with
        // menus it equals the number of clashes.
        EXPECT_EQ(problems.size(), c.shared) << c.name;
    }
}

// The elements are never closed, so the XML reader stops with an error. The checker then returns
// that single problem and judges no message, even if some were read before the error.
TEST(TranslationFileCheck, AFileThatIsNotXmlFails)
{
    const auto problems = tscheck::checkTranslationFile(QStringLiteral("<TS><context>"));
    // This must end the test on failure, because first() below may not be called on an empty list.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_EQ(problems.first().fault, Fault::Unreadable);
}

} // namespace

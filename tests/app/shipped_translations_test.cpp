// The three shipped translation files against each other, and their key names against Qt's own
// translations, which name the keys in the shortcut editor.
#include "app/translation_file_checks.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QSet>
#include <QTranslator>

namespace {

const char* const kLanguages[] = {"fr", "es", "de"};

QString shippedText(const char* code)
{
    QFile file(vktest::fixturePath(QStringLiteral("../../translations/Vellumkin_%1.ts").arg(code)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

QSet<tscheck::MenuEntry> entriesOf(const char* code)
{
    QString error;
    QSet<tscheck::MenuEntry> entries;
    for (const tscheck::Message& m : tscheck::readMessages(shippedText(code), &error))
        entries.insert({m.context, m.source});
    EXPECT_TRUE(error.isEmpty()) << code << ": " << error.toStdString();
    return entries;
}

QString listed(QSet<tscheck::MenuEntry> entries)
{
    QStringList lines;
    for (const tscheck::MenuEntry& e : entries)
        lines << QStringLiteral("[%1] \"%2\"").arg(e.first, e.second);
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// A text one file lacks shows in English in that language alone; every extraction updates all
// three files, so they hold the same entries.
TEST(ShippedTranslations, TheThreeFilesHoldTheSameEntries)
{
    const QSet<tscheck::MenuEntry> french = entriesOf("fr");
    ASSERT_FALSE(french.isEmpty());
    for (const char* code : {"es", "de"}) {
        const QSet<tscheck::MenuEntry> other = entriesOf(code);
        EXPECT_TRUE(QSet(french).subtract(other).isEmpty())
            << code << " lacks:\n"
            << listed(QSet(french).subtract(other)).toStdString();
        EXPECT_TRUE(QSet(other).subtract(french).isEmpty())
            << code << " has, and fr lacks:\n"
            << listed(QSet(other).subtract(french)).toStdString();
    }
}

// The name of every key a hint can name, as the shortcut editor shows it (QKeySequence's native
// text) with Qt's own translation of the language installed.
QHash<QString, QString> shortcutEditorKeyNames()
{
    const auto shown = [](QKeyCombination key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    const auto modifier = [&](Qt::KeyboardModifier m) {
        // "Strg+A" names Ctrl "Strg".
        const QString text = shown(QKeyCombination(m, Qt::Key_A));
        return text.left(text.size() - 2);
    };
    return {
        {QStringLiteral("Ctrl"), modifier(Qt::ControlModifier)},
        {QStringLiteral("Shift"), modifier(Qt::ShiftModifier)},
        {QStringLiteral("Alt"), modifier(Qt::AltModifier)},
        {QStringLiteral("Esc"), shown(Qt::Key_Escape)},
        {QStringLiteral("Backspace"), shown(Qt::Key_Backspace)},
        {QStringLiteral("Space"), shown(Qt::Key_Space)},
        {QStringLiteral("Enter"), shown(Qt::Key_Enter)},
        {QStringLiteral("Del"), shown(Qt::Key_Delete)},
        {QStringLiteral("Left"), shown(Qt::Key_Left)},
        {QStringLiteral("Right"), shown(Qt::Key_Right)},
        {QStringLiteral("Up"), shown(Qt::Key_Up)},
        {QStringLiteral("Down"), shown(Qt::Key_Down)},
        {QStringLiteral("Home"), shown(Qt::Key_Home)},
        {QStringLiteral("End"), shown(Qt::Key_End)},
        {QStringLiteral("Tab"), shown(Qt::Key_Tab)},
    };
}

// A hint that names a key ("Undo (Ctrl + Z)", "press Esc") names it as the shortcut editor does
// in the same language, so "Strg" in German and "Maj" for Shift in French.
TEST(ShippedTranslations, KeysAreNamedAsTheShortcutEditorNamesThem)
{
    for (const char* code : kLanguages) {
        SCOPED_TRACE(code);
        QTranslator qt;
        if (!qt.load(QStringLiteral("qtbase_%1").arg(QLatin1String(code)),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            if (vktest::missingToolsAllowed())
                GTEST_SKIP() << "Qt's translations are not installed";
            FAIL() << "Qt's translations are not installed; ./vk setup installs them";
        }
        QCoreApplication::installTranslator(&qt);
        const QHash<QString, QString> names = shortcutEditorKeyNames();
        QCoreApplication::removeTranslator(&qt);
        if (QLatin1String(code) == QLatin1String("de")) {
            // What German keyboards carry, so the lookup reached Qt's German texts.
            EXPECT_EQ(names.value(QStringLiteral("Ctrl")), QStringLiteral("Strg"));
            EXPECT_EQ(names.value(QStringLiteral("Shift")), QStringLiteral("Umschalt"));
        }
        QList<tscheck::Problem> wrong;
        for (const tscheck::Problem& p :
             tscheck::checkTranslationFile(shippedText(code), {}, names))
            if (p.fault == tscheck::Fault::KeyNameDiffers)
                wrong << p;
        EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " texts\n"
                                     << tscheck::toText(wrong).toStdString();
    }
}

} // namespace

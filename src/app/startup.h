#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

class MainWindow;
class QApplication;
class QTranslator;

// The steps of start-up that shape the whole application before the main window exists.

// The translation files to try, in order, as base names under the translations folder
// ("Vellumkin_de_DE", "Vellumkin_de", ...): the language setting first, then the system's
// languages. Empty when the setting asks for English ("en" or "en_…", case-sensitive).
QStringList translationCandidates(const QString& languageSetting,
                                  const QStringList& systemLanguages);

// Loads the first candidate found under the folder (":/i18n/" in the program) into the
// translator, with Qt's default suffix and its rule of retrying with the name shortened at each
// "_". Returns false when none loads; the translator is then left empty.
bool loadTranslation(QTranslator& translator, const QString& languageSetting,
                     const QStringList& systemLanguages,
                     const QString& folder = QStringLiteral(":/i18n/"));

// Reads "ui/language" from the settings store and installs the matching translation on the
// application, if any. The translator must outlive the event loop.
bool installTranslation(QTranslator& translator);

// The interface fonts compiled into the program, in registration order.
QStringList interFontResources();
// Registers one font file (a resource or a path on disk) with the font database; its id, or -1
// when it cannot be read as a font.
int registerFontResource(const QString& resource);
// Registers them; a font that cannot be registered is skipped. Returns the ids that loaded.
QList<int> registerInterFonts();
// Inter, 12 px, normal weight.
QFont programFont();

// The dark style sheet resource followed by the fixed group-box title rule.
QString programStyleSheet();
QString groupBoxTitleRule();

// Fonts, widget style and style sheet of the whole application.
void applyProgramLook(QApplication& app);

// The real seams behind the program's questions and time: message boxes for what the code below
// the widgets tells or asks the user, and the steady clock.
void installProgramSeams();

// The program's start, in three steps that the program's main and the start-up bench share, so
// that what the bench measures is what a person starts. Before the application object exists:
// the media backend, the allocator and the default surface format.
void prepareProgramProcess();
// After it exists: seams, names, updater, translation, look and the quit watcher. The
// translator must outlive the event loop.
void setUpProgramApplication(QApplication& app, QTranslator& translator);
// Titles and shows the built window, then runs the OpenGL check and the start-up prompt.
void showProgramWindow(MainWindow& window);

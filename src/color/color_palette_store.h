#pragma once

#include "color/color_palette.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QSettings;
class QWidget;

// What an import added, or why it added nothing.
struct PaletteImportResult
{
    int importedCount = 0;
    QString errorMessage; // empty on success, translated otherwise
};

// The process-wide owner of the palettes a user picks colours from: the built-in palettes of the
// resources (never edited in place: an edit first makes a user copy), the user's own palettes in
// "palettes.json" beside the settings file, and the active palette's id in the settings. Every
// change rewrites the library at once and emits palettesChanged; when the library cannot be
// written the change stays in memory and the user is warned (over the `parent` the change was
// given, if any) once, until a write succeeds again. The project palette is not here: it belongs
// to the scene.
class ColorPaletteStore : public QObject
{
    Q_OBJECT

public:
    static ColorPaletteStore& instance();

    explicit ColorPaletteStore(QObject* parent = nullptr);

    // Loads the built-in palettes and the library and settles the active id ("builtin:essentials"
    // when the stored one names no palette), writing it back. Emits nothing.
    void initialize(QSettings* settings);
    // Back to the state before initialize: no settings, no palettes, an empty active id, the
    // nine built-in resources.
    void resetState();
    // The resources initialize reads the built-in palettes from, in order (":/palettes/*.json").
    static QStringList defaultBuiltInResources();
    void setBuiltInResources(const QStringList& paths) { m_builtInResources = paths; }

    const QList<ColorPalette>& builtInPalettes() const { return m_builtInPalettes; }
    const QList<ColorPalette>& userPalettes() const { return m_userPalettes; }
    const QString& activePaletteId() const { return m_activePaletteId; }

    // Built-in palettes first, then the user's; ids compare exactly.
    const ColorPalette* paletteById(const QString& id) const;
    ColorPalette* mutablePaletteById(const QString& id);
    QList<ColorPalette> allPalettes() const;
    const ColorPalette* activePalette() const;
    void setActivePaletteId(const QString& id);
    void persistActivePaletteId();

    // "palettes.json" in the folder of the program's settings file; empty when that has no name.
    static QString userLibraryPath();
    // Writes the library; false, with the user warned as above, when it could not be written.
    bool saveUserLibrary(QWidget* parent = nullptr);

    QString newUuid() const;
    // The trimmed base (or "Palette"), numbered "Name (2)" ... while another user palette has it,
    // ignoring case; the palette `excludedId` does not count.
    QString uniqueUserPaletteName(const QString& base, const QString& excludedId) const;
    // An editable copy under a new id and the name "<name> (custom)", swatch ids kept; not added.
    ColorPalette duplicateBuiltIn(const ColorPalette& palette) const;
    QString ensureEditablePalette(const QString& paletteId, QWidget* parent = nullptr);
    // The id an edit may change: a user palette's own, or (after the user agreed, asked over
    // `parent`) a fresh copy of a built-in one; empty when the edit must not happen.
    QString resolveEditablePalette(const QString& paletteId, QWidget* parent);

    bool addSwatchToPalette(const QString& paletteId, const GradientData& paint,
                            const QString& name, QWidget* parent);
    bool updateSwatch(const QString& paletteId, const QString& swatchId, const GradientData& paint,
                      const QString& name, QWidget* parent);
    bool renameSwatch(const QString& paletteId, const QString& swatchId, const QString& newName,
                      QWidget* parent);
    bool removeSwatch(const QString& paletteId, const QString& swatchId, QWidget* parent);
    bool moveSwatch(const QString& paletteId, int from, int to, QWidget* parent);

    QString duplicatePalette(const QString& paletteId, QWidget* parent = nullptr);
    QString createUserPalette(const QString& name, QWidget* parent = nullptr);
    bool renameUserPalette(const QString& paletteId, const QString& newName,
                           QWidget* parent = nullptr);
    bool removeUserPalette(const QString& paletteId, QWidget* parent = nullptr);

    PaletteImportResult importFromFile(const QString& path, QWidget* parent = nullptr);
    // Writes the palette whole, or not at all; false with the reason in `error` when it cannot.
    bool exportPaletteToFile(const QString& paletteId, const QString& path,
                             QString* error = nullptr) const;

signals:
    void palettesChanged();
    void activePaletteChanged(const QString& paletteId);

private:
    void loadBuiltInPalettes();
    void loadUserLibrary();
    void setLibraryAside(const QString& path);
    // The user palette an edit of `paletteId` goes to, or null when it must not happen.
    ColorPalette* editablePalette(const QString& paletteId, QWidget* parent);
    // Finds the swatch in the palette an edit goes to, applies `edit` (palette, swatch index),
    // saves and announces; false when the palette may not be edited or has no such swatch.
    bool editSwatch(const QString& paletteId, const QString& swatchId, QWidget* parent,
                    const std::function<void(ColorPalette&, int)>& edit);
    // Appends, makes active, saves and announces a new user palette; returns its id.
    QString addUserPalette(const ColorPalette& palette, QWidget* parent);
    // Saves, announces, then warns over `parent` when the save failed.
    void userPalettesChanged(QWidget* parent);
    // Writes the library; false with the user's explanation in `problem` when it was not written.
    bool writeUserLibrary(QString* problem);
    void warnLibraryNotSaved(QWidget* parent, const QString& problem);

    QSettings* m_settings = nullptr;
    QStringList m_builtInResources = defaultBuiltInResources();
    QList<ColorPalette> m_builtInPalettes;
    QList<ColorPalette> m_userPalettes;
    QString m_activePaletteId;
    // Set when a library that could not be read could not be set aside either: writing would
    // erase the user's palettes, so the store keeps its changes in memory only.
    bool m_libraryWriteBlocked = false;
    // Set once the user was told the library is not being saved; cleared by the next write that
    // succeeds, so that a later failure is told again.
    bool m_unsavedWarningShown = false;
};

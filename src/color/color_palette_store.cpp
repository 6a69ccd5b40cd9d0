/*
 * Keeps the palettes in two in-memory lists, built-in and user, and carries edits to them through
 * to disk and to the views. An edit first resolves the palette id to a user palette, copying a
 * built-in one if the user agrees, then changes it in place and ends in `userPalettesChanged`,
 * which writes the library, emits the signal and warns on failure. `initialize` has to run first,
 * as it fills both lists and the settings pointer the other methods use. Pointers handed out by
 * the lookups point into those lists, so they go stale once a palette is added or removed.
 */
#include "color/color_palette_store.h"

#include "color/color_palette_files.h"
#include "color/color_palette_json.h"
#include "color/color_swatch_naming.h"
#include "platform/regular_file.h"
#include "seams/user_file_notice.h"
#include "seams/user_messages.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>

namespace {

const QString kActivePaletteKey = QStringLiteral("palettes/activePaletteId");
const QString kEssentialsId = QStringLiteral("builtin:essentials");

// The kind is set explicitly because the store creates its swatches as presets, here and in
// `addSwatchToPalette`. The id comes from the caller, so the fallback swatches keep the same ids
// from one run to the next.
PaletteSwatch presetSwatch(const QString& id, const QString& name, const QColor& color)
{
    PaletteSwatch swatch;
    swatch.id = id;
    swatch.name = name;
    swatch.paint = GradientData::solid(color);
    swatch.kind = PaletteSwatch::Preset;
    return swatch;
}

// Shown only when none of the resources yields a palette.
ColorPalette fallbackPalette()
{
    // The palette carries the essentials id, so `initialize` and `removeUserPalette`, which both
    // fall back to that id, still find a palette when no resource could be read.
    ColorPalette palette;
    palette.id = kEssentialsId;
    palette.name = ColorPaletteStore::tr("Essentials");
    palette.builtIn = true;
    palette.swatches = {
        presetSwatch(QStringLiteral("fallback01"), ColorPaletteStore::tr("White"),
                     QColor(255, 255, 255)),
        presetSwatch(QStringLiteral("fallback02"), ColorPaletteStore::tr("Black"),
                     QColor(26, 26, 26)),
    };
    return palette;
}

// The result points into the list itself, so the caller must not hold it across an append or
// removal. With duplicate ids the first match wins.
const ColorPalette* findIn(const QList<ColorPalette>& palettes, const QString& id)
{
    for (const ColorPalette& palette : palettes) {
        if (palette.id == id)
            return &palette;
    }
    return nullptr;
}

int swatchIndex(const ColorPalette& palette, const QString& swatchId)
{
    for (int i = 0; i < palette.swatches.size(); ++i) {
        if (palette.swatches.at(i).id == swatchId)
            return i;
    }
    return -1;
}

// Used when naming a swatch that is already in the palette: its own present name must not count as
// taken. Changing "Red" to "red" then gives "red" rather than "red 2". The index must be valid;
// `editSwatch` has checked it before its callback runs.
QList<PaletteSwatch> swatchesExcept(const ColorPalette& palette, int index)
{
    QList<PaletteSwatch> others = palette.swatches;
    others.removeAt(index);
    return others;
}

// Takes the paint by value because `normalize` works in place and the callers hold a const
// reference.
GradientData normalised(GradientData paint)
{
    paint.normalize();
    return paint;
}

} // namespace

ColorPaletteStore& ColorPaletteStore::instance()
{
    // Constructed on the first call and destroyed at program exit. It holds no palettes until
    // `initialize` has run.
    static ColorPaletteStore store;
    return store;
}

ColorPaletteStore::ColorPaletteStore(QObject* parent) : QObject(parent)
{}

QStringList ColorPaletteStore::defaultBuiltInResources()
{
    return {
        QStringLiteral(":/palettes/essentials.json"),
        QStringLiteral(":/palettes/neutrals.json"),
        QStringLiteral(":/palettes/earth.json"),
        QStringLiteral(":/palettes/foliage.json"),
        QStringLiteral(":/palettes/sky_water.json"),
        QStringLiteral(":/palettes/skin_tones.json"),
        QStringLiteral(":/palettes/warm_accents.json"),
        QStringLiteral(":/palettes/cool_accents.json"),
        QStringLiteral(":/palettes/retro_print.json"),
    };
}

void ColorPaletteStore::initialize(QSettings* settings)
{
    // The pointer is kept, not owned: the settings object must outlive the store's use of it, or
    // `resetState` must drop it first. Null is accepted, and the active id is then simply not read
    // or written.
    m_settings = settings;
    loadBuiltInPalettes();
    loadUserLibrary();
    if (m_settings && m_settings->contains(kActivePaletteKey))
        m_activePaletteId = m_settings->value(kActivePaletteKey).toString();
    // This check needs both lists loaded, hence its place after the two loads. A stored id whose
    // palette has since gone from the library ends up as the essentials id, and the next call
    // writes that back to the settings.
    if (!paletteById(m_activePaletteId))
        m_activePaletteId = kEssentialsId;
    persistActivePaletteId();
}

void ColorPaletteStore::resetState()
{
    m_settings = nullptr;
    m_builtInPalettes.clear();
    m_userPalettes.clear();
    m_activePaletteId.clear();
    m_libraryWriteBlocked = false;
    m_unsavedWarningShown = false;
    m_builtInResources = defaultBuiltInResources();
}

void ColorPaletteStore::loadBuiltInPalettes()
{
    m_builtInPalettes.clear();
    // A resource that cannot be opened or parsed, or that gives a palette without an id, is
    // skipped, so one bad entry does not cost the user the others.
    for (const QString& resource : m_builtInResources) {
        QFile file(resource);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        ColorPalette palette;
        if (!ColorPaletteFiles::readPaletteObject(file.readAll(), &palette))
            continue;
        // Set here whatever the resource holds, because the edit and removal paths decide by this
        // flag whether a palette may be changed.
        palette.builtIn = true;
        if (!palette.id.isEmpty())
            m_builtInPalettes.append(palette);
    }
    if (m_builtInPalettes.isEmpty())
        m_builtInPalettes.append(fallbackPalette());
}

void ColorPaletteStore::loadUserLibrary()
{
    // Cleared before the path is looked at, so a missing library leaves an empty list and writing
    // allowed. A missing file is the normal state before the first save and raises no notice.
    m_userPalettes.clear();
    m_libraryWriteBlocked = false;
    const QString path = userLibraryPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    QByteArray bytes;
    // Both steps have to succeed: the bounded read refuses a file over the size limit, and parsing
    // starts only once the bytes are there. Any status other than `Read` counts as unreadable and
    // leads to the file being set aside.
    if (readRegularFileBounded(path, ColorPaletteFiles::kMaxFileBytes, &bytes) &&
        ColorPaletteFiles::readLibrary(bytes, &m_userPalettes) ==
            ColorPaletteFiles::ReadStatus::Read)
        return;
    // The next change rewrites the library with what is in memory, which is nothing of this
    // file: keep the file aside so the user's palettes can still be recovered from it.
    setLibraryAside(path);
}

void ColorPaletteStore::setLibraryAside(const QString& path)
{
    // Earlier copies are kept: with "palettes.json.bad" present the next name tried is
    // "palettes.json.2.bad", then "palettes.json.3.bad", until one is free. Passing both values in
    // one `arg` call keeps a percent sign in the path from being taken for a place marker.
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QStringLiteral("%1.%2.bad").arg(path, QString::number(n));
    // Renaming is tried first, and a copy is made only if that fails. After a copy the unreadable
    // file is still at the library path and the next save replaces it, which is acceptable because
    // its contents now exist under the other name.
    if (QFile::rename(path, aside) || QFile::copy(path, aside)) {
        qWarning().noquote() << "[Palettes] could not read" << path << "- kept it as" << aside;
        tellUserFileNotRead(tr("Your palettes"), path, aside);
        return;
    }
    qWarning().noquote() << "[Palettes] could not read" << path
                         << "nor set it aside; palette changes will not be saved";
    // Stays set until the library is loaded again or the state is reset. Until then
    // `writeUserLibrary` refuses to write.
    m_libraryWriteBlocked = true;
    tellUserFileNotRead(tr("Your palettes"), path);
}

QString ColorPaletteStore::userLibraryPath()
{
    // The settings object is created just to learn where the settings file lies; nothing is read
    // from or written to it. It is separate from `m_settings`, so the library path does not depend
    // on what `initialize` was given.
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                          QStringLiteral("Vellumkin"));
    const QString settingsFile = store.fileName();
    if (settingsFile.isEmpty())
        return QString();
    return QFileInfo(settingsFile).absoluteDir().filePath(QStringLiteral("palettes.json"));
}

// Differs from `userPalettesChanged` in that no signal is emitted: the palettes are taken as
// unchanged, and only the file is brought up to date.
bool ColorPaletteStore::saveUserLibrary(QWidget* parent)
{
    QString problem;
    if (writeUserLibrary(&problem))
        return true;
    warnLibraryNotSaved(parent, problem);
    return false;
}

// Writes the whole user list, not a difference, so the file ends up matching memory. `problem`
// must not be null, since the failure paths assign to it unchecked. The caller decides when to
// show the text, which lets `userPalettesChanged` update the views first.
bool ColorPaletteStore::writeUserLibrary(QString* problem)
{
    const QString path = userLibraryPath();
    // With no settings location there is nowhere to save. That counts as success, so the user gets
    // no warning.
    if (path.isEmpty())
        return true;
    const QString shownPath = QDir::toNativeSeparators(path);
    if (m_libraryWriteBlocked) {
        qWarning().noquote() << "[Palettes] not writing" << path
                             << "over a library that could not be read";
        *problem = tr("Your palettes could not be saved: %1 could not be read nor set aside, and "
                      "saving would write over the palettes it holds.")
                       .arg(shownPath);
        return false;
    }
    QString error;
    // The folder may not exist before the first save. If it cannot be created the write is not
    // attempted, and both kinds of failure meet below with their reason in `error`.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        error = tr("Its folder could not be created.");
    else if (ColorPaletteFiles::writeWholeFile(path, ColorPaletteFiles::envelope(m_userPalettes),
                                               &error)) {
        // A write that succeeds re-arms the warning, so a later failure is shown to the user
        // again.
        m_unsavedWarningShown = false;
        return true;
    }
    qWarning().noquote() << "[Palettes] could not write" << path << "-" << error;
    *problem = tr("Your palettes could not be saved to %1.\n%2").arg(shownPath, error);
    return false;
}

void ColorPaletteStore::warnLibraryNotSaved(QWidget* parent, const QString& problem)
{
    // Every later change fails the same way until the cause is mended: one warning covers them.
    if (m_unsavedWarningShown)
        return;
    // Set before the message is shown, so a further failed save that happens while it is on screen
    // does not raise a second one.
    m_unsavedWarningShown = true;
    installedUserMessages().showWarning(
        parent, tr("Palettes"),
        tr("%1\n\nPalette changes are kept only until Vellumkin closes.").arg(problem));
}

const ColorPalette* ColorPaletteStore::paletteById(const QString& id) const
{
    if (const ColorPalette* palette = findIn(m_builtInPalettes, id))
        return palette;
    return findIn(m_userPalettes, id);
}

ColorPalette* ColorPaletteStore::mutablePaletteById(const QString& id)
{
    // Searches the user list alone, so the id of a built-in palette gives null and cannot be
    // changed by this route. The pointer is good only until the user list next gains or loses a
    // palette.
    return const_cast<ColorPalette*>(findIn(m_userPalettes, id));
}

QList<ColorPalette> ColorPaletteStore::allPalettes() const
{
    return m_builtInPalettes + m_userPalettes;
}

const ColorPalette* ColorPaletteStore::activePalette() const
{
    return paletteById(m_activePaletteId);
}

void ColorPaletteStore::setActivePaletteId(const QString& id)
{
    // An unknown id is ignored, so a new palette must be in its list before it is made active.
    // Choosing the palette that is already active writes nothing and emits nothing, which also
    // stops a view that answers the signal by setting the same id from looping.
    if (!paletteById(id) || id == m_activePaletteId)
        return;
    m_activePaletteId = id;
    if (m_settings)
        m_settings->setValue(kActivePaletteKey, m_activePaletteId);
    emit activePaletteChanged(m_activePaletteId);
}

void ColorPaletteStore::persistActivePaletteId()
{
    // Writes without emitting, which is what `initialize` needs when it settles the id.
    if (m_settings)
        m_settings->setValue(kActivePaletteKey, m_activePaletteId);
}

QString ColorPaletteStore::newUuid() const
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
}

QString ColorPaletteStore::uniqueUserPaletteName(const QString& base,
                                                 const QString& excludedId) const
{
    QString name = base.trimmed();
    if (name.isEmpty())
        name = tr("Palette");
    // Compares with user palettes only, so a user palette may share a built-in one's name. Leaving
    // out `excludedId` lets a palette be renamed to a different casing of its own name.
    const auto taken = [this, &excludedId](const QString& candidate) {
        for (const ColorPalette& palette : m_userPalettes) {
            if (palette.id != excludedId &&
                palette.name.compare(candidate, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    if (!taken(name))
        return name;
    // With "Sky" and "Sky (2)" taken the result is "Sky (3)". If all numbers up to 999 are in use,
    // six characters of a fresh uuid are added instead.
    for (int n = 2; n <= 999; ++n) {
        const QString numbered = tr("%1 (%2)").arg(name, QString::number(n));
        if (!taken(numbered))
            return numbered;
    }
    return name + QLatin1Char(' ') + newUuid().left(6);
}

ColorPalette ColorPaletteStore::duplicateBuiltIn(const ColorPalette& palette) const
{
    // The swatch ids stay as they were because an edit that triggers this copy still names the
    // swatch by its id in the built-in palette. `editSwatch` looks that id up in the copy.
    ColorPalette copy = palette;
    copy.id = newUuid();
    copy.name = uniqueUserPaletteName(palette.name + QStringLiteral(" (custom)"), QString());
    copy.builtIn = false;
    return copy;
}

QString ColorPaletteStore::addUserPalette(const ColorPalette& palette, QWidget* parent)
{
    // The append comes first because `setActivePaletteId` refuses an id it cannot find. Listeners
    // therefore get `activePaletteChanged` before `palettesChanged`, with the new palette already
    // in the list both times.
    m_userPalettes.append(palette);
    setActivePaletteId(palette.id);
    userPalettesChanged(parent);
    return palette.id;
}

void ColorPaletteStore::userPalettesChanged(QWidget* parent)
{
    QString problem;
    const bool saved = writeUserLibrary(&problem);
    // The views show the change first: it is real for this session either way.
    emit palettesChanged();
    if (!saved)
        warnLibraryNotSaved(parent, problem);
}

QString ColorPaletteStore::ensureEditablePalette(const QString& paletteId, QWidget* parent)
{
    // An id that is unknown or already belongs to a user palette comes back unchanged. The user is
    // not asked here; `resolveEditablePalette` does that before calling.
    const ColorPalette* palette = paletteById(paletteId);
    if (!palette || !palette->builtIn)
        return paletteId;
    return addUserPalette(duplicateBuiltIn(*palette), parent);
}

QString ColorPaletteStore::resolveEditablePalette(const QString& paletteId, QWidget* parent)
{
    const ColorPalette* palette = paletteById(paletteId);
    if (!palette)
        return QString();
    if (!palette->builtIn)
        return paletteId;
    // Without a parent there is no window to ask over, so editing a built-in palette is refused
    // rather than copied silently.
    if (!parent)
        return QString();
    const bool copy = installedUserMessages().askYesNo(
        parent, tr("Edit built-in palette"),
        tr("\"%1\" is a built-in palette. Create a custom copy to edit?").arg(palette->name),
        false);
    return copy ? ensureEditablePalette(paletteId, parent) : QString();
}

ColorPalette* ColorPaletteStore::editablePalette(const QString& paletteId, QWidget* parent)
{
    // The pointer is looked up only after resolving, since resolving may append a copy to the user
    // list and move its elements. For a built-in palette the copy has by then been added, made
    // active and saved, so the edit that follows saves and announces a second time.
    const QString resolved = resolveEditablePalette(paletteId, parent);
    return resolved.isEmpty() ? nullptr : mutablePaletteById(resolved);
}

bool ColorPaletteStore::addSwatchToPalette(const QString& paletteId, const GradientData& paint,
                                           const QString& name, QWidget* parent)
{
    ColorPalette* palette = editablePalette(paletteId, parent);
    if (!palette)
        return false;
    PaletteSwatch swatch;
    swatch.id = newUuid();
    swatch.kind = PaletteSwatch::Preset;
    // Normalised before the name is chosen, because a suggested name is derived from the paint as
    // it will be stored.
    swatch.paint = normalised(paint);
    // An empty name is replaced by a description of the paint. A name of blanks is not empty, so
    // it goes to `uniqueSwatchName`, which trims it and falls back to "Color".
    swatch.name = name.isEmpty()
                      ? ColorSwatchNaming::suggestSwatchName(swatch.paint, palette->swatches)
                      : ColorSwatchNaming::uniqueSwatchName(palette->swatches, name);
    palette->swatches.append(swatch);
    userPalettesChanged(parent);
    return true;
}

bool ColorPaletteStore::editSwatch(const QString& paletteId, const QString& swatchId,
                                   QWidget* parent,
                                   const std::function<void(ColorPalette&, int)>& edit)
{
    ColorPalette* palette = editablePalette(paletteId, parent);
    if (!palette)
        return false;
    // Looked up in the resolved palette, which may be a fresh copy, and not in the one `paletteId`
    // names. The callback then gets an index it can use without checking.
    const int index = swatchIndex(*palette, swatchId);
    if (index < 0)
        return false;
    edit(*palette, index);
    userPalettesChanged(parent);
    return true;
}

bool ColorPaletteStore::updateSwatch(const QString& paletteId, const QString& swatchId,
                                     const GradientData& paint, const QString& name,
                                     QWidget* parent)
{
    const QString trimmed = name.trimmed();
    return editSwatch(paletteId, swatchId, parent, [&](ColorPalette& palette, int index) {
        PaletteSwatch& swatch = palette.swatches[index];
        swatch.paint = normalised(paint);
        // A blank name means the swatch keeps the name it has; the new paint is stored either way.
        if (!trimmed.isEmpty())
            swatch.name =
                ColorSwatchNaming::uniqueSwatchName(swatchesExcept(palette, index), trimmed);
    });
}

bool ColorPaletteStore::renameSwatch(const QString& paletteId, const QString& swatchId,
                                     const QString& newName, QWidget* parent)
{
    const QString trimmed = newName.trimmed();
    // Tested before `editSwatch`, so a blank name does not lead to the question about copying a
    // built-in palette.
    if (trimmed.isEmpty())
        return false;
    return editSwatch(paletteId, swatchId, parent, [&](ColorPalette& palette, int index) {
        palette.swatches[index].name =
            ColorSwatchNaming::uniqueSwatchName(swatchesExcept(palette, index), trimmed);
    });
}

bool ColorPaletteStore::removeSwatch(const QString& paletteId, const QString& swatchId,
                                     QWidget* parent)
{
    return editSwatch(paletteId, swatchId, parent,
                      [](ColorPalette& palette, int index) { palette.swatches.removeAt(index); });
}

bool ColorPaletteStore::moveSwatch(const QString& paletteId, int from, int to, QWidget* parent)
{
    ColorPalette* palette = editablePalette(paletteId, parent);
    if (!palette)
        return false;
    const int count = int(palette->swatches.size());
    if (from < 0 || to < 0 || from >= count || to >= count || from == to)
        return false;
    // `to` is the swatch's index after the move: moving 0 to 2 in A, B, C gives B, C, A. Equal
    // positions were turned away above, so an unchanged order is not saved or announced.
    palette->swatches.move(from, to);
    userPalettesChanged(parent);
    return true;
}

QString ColorPaletteStore::duplicatePalette(const QString& paletteId, QWidget* parent)
{
    const ColorPalette* source = paletteById(paletteId);
    if (!source)
        return QString();
    ColorPalette copy = *source;
    copy.id = newUuid();
    copy.name = uniqueUserPaletteName(tr("Copy of %1").arg(source->name), QString());
    copy.builtIn = false;
    // Unlike `duplicateBuiltIn`, this copy is not made in the middle of an edit that still refers
    // to the old swatch ids, so its swatches get their own.
    for (PaletteSwatch& swatch : copy.swatches)
        swatch.id = newUuid();
    return addUserPalette(copy, parent);
}

QString ColorPaletteStore::createUserPalette(const QString& name, QWidget* parent)
{
    ColorPalette palette;
    palette.id = newUuid();
    // Only a truly empty name becomes "New palette"; a name of blanks passes through and is turned
    // into "Palette" by `uniqueUserPaletteName`.
    palette.name = uniqueUserPaletteName(name.isEmpty() ? tr("New palette") : name, QString());
    return addUserPalette(palette, parent);
}

bool ColorPaletteStore::renameUserPalette(const QString& paletteId, const QString& newName,
                                          QWidget* parent)
{
    const QString trimmed = newName.trimmed();
    ColorPalette* palette = mutablePaletteById(paletteId);
    if (trimmed.isEmpty() || !palette)
        return false;
    // The palette's own id is excluded, so saving it under its present name does not turn "Sky"
    // into "Sky (2)".
    palette->name = uniqueUserPaletteName(trimmed, paletteId);
    userPalettesChanged(parent);
    return true;
}

bool ColorPaletteStore::removeUserPalette(const QString& paletteId, QWidget* parent)
{
    // This pointer refers into the list being changed, so it must not be used after the removal
    // below.
    const ColorPalette* palette = paletteById(paletteId);
    if (!palette || palette->builtIn)
        return false;
    for (int i = 0; i < m_userPalettes.size(); ++i) {
        if (m_userPalettes.at(i).id == paletteId) {
            m_userPalettes.removeAt(i);
            break;
        }
    }
    // Done after the removal and before the announcement, so views that refresh on
    // `palettesChanged` do not find the removed palette still active.
    if (paletteId == m_activePaletteId)
        setActivePaletteId(kEssentialsId);
    userPalettesChanged(parent);
    return true;
}

PaletteImportResult ColorPaletteStore::importFromFile(const QString& path, QWidget* parent)
{
    PaletteImportResult result;
    QByteArray bytes;
    // The reader reports one failure for several causes, so the file is looked at again to pick
    // the message: a regular file over the limit is called invalid, anything else could not be
    // opened.
    if (!readRegularFileBounded(path, ColorPaletteFiles::kMaxFileBytes, &bytes)) {
        const QFileInfo info(path);
        result.errorMessage = info.isFile() && info.size() > ColorPaletteFiles::kMaxFileBytes
                                  ? tr("Invalid palette file.")
                                  : tr("Could not open file.");
        return result;
    }
    QList<ColorPalette> palettes;
    // The two failing cases return before the user list is touched, so a failed import changes
    // nothing and saves nothing.
    switch (ColorPaletteFiles::readPaletteFile(bytes, &palettes)) {
    case ColorPaletteFiles::ReadStatus::Invalid:
        result.errorMessage = tr("Invalid palette file.");
        return result;
    case ColorPaletteFiles::ReadStatus::NoPalette:
        result.errorMessage = tr("No palettes found in file.");
        return result;
    case ColorPaletteFiles::ReadStatus::Read:
        break;
    }
    for (ColorPalette& palette : palettes) {
        // A new id is given even if the file has one, so importing the same file twice gives two
        // separate palettes.
        palette.id = newUuid();
        // Each palette is appended before the next is named, so names are also kept apart within
        // one file: two called "Sky" become "Sky" and "Sky (2)".
        palette.name = uniqueUserPaletteName(
            palette.name.isEmpty() ? tr("Imported palette") : palette.name, QString());
        // Ids already present are kept; only swatches without one get a new id, as later edits
        // find a swatch by it.
        for (PaletteSwatch& swatch : palette.swatches) {
            if (swatch.id.isEmpty())
                swatch.id = newUuid();
        }
        m_userPalettes.append(palette);
        ++result.importedCount;
    }
    // One save and one signal cover the whole import. The active palette stays as it was.
    userPalettesChanged(parent);
    return result;
}

bool ColorPaletteStore::exportPaletteToFile(const QString& paletteId, const QString& path,
                                            QString* error) const
{
    // Looks in both lists, so built-in palettes can be exported too. The file uses the same
    // envelope as the library, with a single palette in it.
    const ColorPalette* palette = paletteById(paletteId);
    if (!palette) {
        if (error)
            *error = tr("The palette no longer exists.");
        return false;
    }
    // The reason is collected locally because it is logged even when the caller passed no `error`.
    QString reason;
    if (!ColorPaletteFiles::writeWholeFile(path, ColorPaletteFiles::envelope({*palette}),
                                           &reason)) {
        qWarning().noquote() << "[Palettes] could not export to" << path << "-" << reason;
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

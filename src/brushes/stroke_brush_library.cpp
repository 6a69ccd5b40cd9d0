/*
 * Keeps the user's saved brushes as an ordered list of named entries and stores them as JSON in
 * the user's configuration folder. Settings are compacted on the way in, so an entry holds just
 * the overrides that change how its brush draws. Editing calls find entries by id and change the
 * list in memory; nothing reaches the disk until saveToUserConfig is called. Loading replaces the
 * whole list and records whether the file could be read, which the next save takes into account.
 */
#include "brushes/stroke_brush_library.h"

#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_override_fields.h"
#include "textures/brush_texture_ref.h"
#include "textures/project_embedded_assets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <QUuid>

#include <cmath>

namespace {

using namespace stroke_brush_fields;

// A library of many thousand brushes stays far below this; a larger file is damaged and is
// never read whole into memory.
constexpr qint64 kMaxBrushLibraryFileBytes = 64LL * 1024 * 1024;
constexpr double kLibraryOverrideTolerance = 1e-6;

QString newBrushEntryId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace

StrokeBrushSettings compactStrokeBrushOverrides(const StrokeBrushSettings& settings)
{
    // An override equal to what the brush draws without it changes nothing and goes. The value
    // without it is the shipped preset's where the brush has one: comparing with the registry's
    // defaults alone would drop an override that restores the registry value over a preset, and
    // the brush would then draw with the preset's value instead.
    const StrokeBrushSettings plain = StrokeBrushSettings::defaultsForIndex(settings.index);
    StrokeBrushSettings compact = plain;
    // The comparison is negated so that a value that is not a number counts as different and is
    // kept, since every comparison with it is false.
    for (const RealField& f : kRealFields) {
        if (settings.*f.present &&
            !(std::abs(settings.*f.value - f.resolved(plain)) <= kLibraryOverrideTolerance)) {
            compact.*f.present = true;
            compact.*f.value = settings.*f.value;
        }
    }
    for (const IntField& f : kIntFields) {
        if (settings.*f.present && settings.*f.value != f.resolved(plain)) {
            compact.*f.present = true;
            compact.*f.value = settings.*f.value;
        }
    }
    return compact;
}

bool strokeBrushSettingsDiffersFromDefaults(const StrokeBrushSettings& settings)
{
    return compactStrokeBrushOverrides(settings).hasOverrides();
}

QJsonObject strokeBrushSettingsToJson(const StrokeBrushSettings& settings)
{
    QJsonObject object;
    object.insert(QStringLiteral("index"), settings.index);
    // The index of a shipped or user stamp or tile holds for one run only: the reference by
    // kind and id finds the same brush after a restart renumbered them. Built-in brushes keep
    // their indexes.
    const QJsonObject reference = brushTextureRefToJson(settings.index);
    const QString kind = reference.value(QStringLiteral("kind")).toString();
    if (!kind.isEmpty() && !kind.startsWith(QLatin1String("builtin")))
        object.insert(QStringLiteral("texture"), reference);
    // Only overrides that are present are written. A missing key means the brush's own default,
    // and strokeBrushSettingsFromJson reads it that way.
    for (const RealField& f : kRealFields) {
        if (settings.*f.present)
            object.insert(QLatin1String(f.key), settings.*f.value);
    }
    for (const IntField& f : kIntFields) {
        if (settings.*f.present)
            object.insert(QLatin1String(f.key), settings.*f.value);
    }
    return object;
}

bool strokeBrushSettingsFromJson(const QJsonObject& object, StrokeBrushSettings& out)
{
    const auto indexValue = object.constFind(QStringLiteral("index"));
    if (indexValue == object.constEnd())
        return false;
    // A value that is not a whole number reads as -1 and is refused like a negative index. `out`
    // is left untouched on every failure.
    int index = indexValue->toInt(-1);
    if (index < 0)
        return false;
    const auto reference = object.constFind(QStringLiteral("texture"));
    if (reference != object.constEnd() && reference->isObject()) {
        int named = -1;
        // The reference wins over the stored number when it resolves to a brush; otherwise the
        // stored number is kept.
        if (brushTextureRefFromJson(reference->toObject(), named) && named >= 0)
            index = named;
    }
    StrokeBrushSettings settings = StrokeBrushSettings::defaultsForIndex(index);
    for (const RealField& f : kRealFields) {
        const auto it = object.constFind(QLatin1String(f.key));
        if (it == object.constEnd())
            continue;
        // The presence of the key alone makes an override, so a value of the wrong type counts as
        // an override of 0.
        settings.*f.present = true;
        settings.*f.value = it->toDouble(0.0);
    }
    for (const IntField& f : kIntFields) {
        const auto it = object.constFind(QLatin1String(f.key));
        if (it == object.constEnd())
            continue;
        settings.*f.present = true;
        settings.*f.value = it->toInt(0);
    }
    out = settings;
    return true;
}

QString StrokeBrushLibrary::libraryFilePath()
{
    return userAssetConfigFolder() + QStringLiteral("/brush-library.json");
}

QString StrokeBrushLibrary::autoDisplayName(const StrokeBrushSettings& settings)
{
    QString name = StampBrushCatalog::displayName(settings.index);
    if (strokeBrushSettingsDiffersFromDefaults(settings))
        name += QStringLiteral(" (custom)");
    return name;
}

QString StrokeBrushLibrary::uniqueDisplayName(const QString& wanted, const QString& ignoredId) const
{
    // Names are compared trimmed and without regard to letter case. With "Oil" and "oil 2" in the
    // list, a wish for "Oil" becomes "Oil 3". `ignoredId` leaves one entry out of the comparison,
    // so that an entry does not collide with its own name.
    QString base = wanted.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Preset");
    // Folded once: a pack of many presets of one name asks for up to 999 candidates each.
    QSet<QString> names;
    names.reserve(entries.size());
    for (const StrokeBrushLibraryEntry& e : entries) {
        if (e.id != ignoredId)
            names.insert(e.name.trimmed().toCaseFolded());
    }
    const auto taken = [&](const QString& candidate) {
        return names.contains(candidate.trimmed().toCaseFolded());
    };
    if (!taken(base))
        return base;
    for (int n = 2; n <= 999; ++n) {
        const QString candidate = QStringLiteral("%1 %2").arg(base, QString::number(n));
        if (!taken(candidate))
            return candidate;
    }
    // When all numbers up to 999 are taken, six characters of a fresh random id are appended
    // instead.
    return base + newBrushEntryId().left(6);
}

int StrokeBrushLibrary::positionOf(const QString& id) const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id)
            return i;
    }
    return -1;
}

QString StrokeBrushLibrary::addEntry(const StrokeBrushSettings& settings, const QString& name)
{
    // An empty id tells the caller that nothing was added.
    if (settings.index < 0)
        return {};
    StrokeBrushLibraryEntry e;
    e.id = newBrushEntryId();
    // Compacted before the name is made, though autoDisplayName would give " (custom)" either way
    // only to brushes that really differ from their defaults.
    e.settings = compactStrokeBrushOverrides(settings);
    QString wanted = name.trimmed();
    if (wanted.isEmpty())
        wanted = autoDisplayName(e.settings);
    e.name = uniqueDisplayName(wanted);
    entries.append(e);
    return e.id;
}

bool StrokeBrushLibrary::renameEntry(const QString& id, const QString& newName)
{
    const QString trimmed = newName.trimmed();
    const int at = positionOf(id);
    if (trimmed.isEmpty() || at < 0)
        return false;
    // The entry's own id is passed along, so changing "oil" to "Oil" does not turn it into "Oil
    // 2".
    const QString unique = uniqueDisplayName(trimmed, id);
    entries[at].name = unique;
    return true;
}

bool StrokeBrushLibrary::updateEntrySettings(const QString& id, const StrokeBrushSettings& settings)
{
    const int at = positionOf(id);
    if (settings.index < 0 || at < 0)
        return false;
    // Only the settings change; the name stays, even if it was made automatically from the old
    // ones.
    entries[at].settings = compactStrokeBrushOverrides(settings);
    return true;
}

QString StrokeBrushLibrary::duplicateEntry(const QString& id)
{
    const int at = positionOf(id);
    if (at < 0)
        return {};
    // A full copy is taken before the append, which may move the list's storage. The copy goes to
    // the end of the list, not next to its source.
    StrokeBrushLibraryEntry copy = entries[at];
    copy.id = newBrushEntryId();
    copy.name = uniqueDisplayName(
        QCoreApplication::translate("StrokeBrushLibrary", "Copy of %1").arg(entries[at].name));
    entries.append(copy);
    return copy.id;
}

std::optional<StrokeBrushLibraryEntry> StrokeBrushLibrary::entry(const QString& id) const
{
    const int at = positionOf(id);
    if (at < 0)
        return std::nullopt;
    return entries[at];
}

bool StrokeBrushLibrary::moveEntryUp(const QString& id)
{
    const int at = positionOf(id);
    // False for an unknown id (-1) as well as for the first entry, so true means the order did
    // change.
    if (entries.size() < 2 || at < 1)
        return false;
    entries.swapItemsAt(at, at - 1);
    return true;
}

bool StrokeBrushLibrary::moveEntryDown(const QString& id)
{
    const int at = positionOf(id);
    if (entries.size() < 2 || at < 0 || at >= entries.size() - 1)
        return false;
    entries.swapItemsAt(at, at + 1);
    return true;
}

bool StrokeBrushLibrary::moveEntryToIndex(const QString& id, int position)
{
    const int at = positionOf(id);
    if (entries.isEmpty() || at < 0)
        return false;
    // Positions out of range go to the nearest end: 99 in a list of five means 4. An entry already
    // in place still returns true.
    const int target = std::clamp(position, 0, int(entries.size()) - 1);
    if (target != at)
        entries.move(at, target);
    return true;
}

bool StrokeBrushLibrary::removeEntry(const QString& id)
{
    const int at = positionOf(id);
    if (at < 0)
        return false;
    entries.removeAt(at);
    return true;
}

int StrokeBrushLibrary::removeEntriesForBrushIndex(int brushIndex)
{
    int removed = 0;
    // Runs from the back, so that a removal does not shift entries still to be looked at.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].settings.index == brushIndex) {
            entries.removeAt(i);
            ++removed;
        }
    }
    return removed;
}

QString StrokeBrushLibrary::findMatchingEntryId(const StrokeBrushSettings& settings) const
{
    // Both sides are compared in compact form, so an override that merely repeats a default does
    // not prevent a match. The first match in list order is returned.
    const StrokeBrushSettings wanted = compactStrokeBrushOverrides(settings);
    for (const StrokeBrushLibraryEntry& e : entries) {
        if (e.settings.index == wanted.index && compactStrokeBrushOverrides(e.settings) == wanted)
            return e.id;
    }
    return {};
}

bool StrokeBrushLibrary::loadFromUserConfig()
{
    // The old list goes first, so a failed load leaves an empty library and not the previous
    // entries.
    entries.clear();
    m_setAsideBeforeSave = false;
    QJsonObject root;
    if (!readUserJsonFile(libraryFilePath(), kMaxBrushLibraryFileBytes, root)) {
        // Remembered for saveToUserConfig, which would otherwise replace the unreadable file with
        // this empty list.
        m_setAsideBeforeSave = true;
        return false;
    }
    const QJsonArray list = root.value(QStringLiteral("entries")).toArray();
    QList<StrokeBrushLibraryEntry> loaded;
    loaded.reserve(list.size());
    // An entry that cannot be read is skipped and the others still load. It is no longer in the
    // list, so the next save leaves it out.
    for (const QJsonValue& value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        StrokeBrushLibraryEntry e;
        e.id = object.value(QStringLiteral("id")).toString();
        e.name = object.value(QStringLiteral("name")).toString();
        if (!strokeBrushSettingsFromJson(object.value(QStringLiteral("settings")).toObject(),
                                         e.settings))
            continue;
        if (e.name.isEmpty())
            e.name = autoDisplayName(e.settings);
        if (!e.id.isEmpty() && e.settings.index >= 0)
            loaded.append(e);
    }
    entries = loaded;
    return true;
}

bool StrokeBrushLibrary::saveToUserConfig() const
{
    QJsonArray list;
    for (const StrokeBrushLibraryEntry& e : entries) {
        // The array keeps the list's order, which is how the user's arrangement survives a
        // restart.
        list.append(
            QJsonObject{{QStringLiteral("id"), e.id},
                        {QStringLiteral("name"), e.name},
                        {QStringLiteral("settings"), strokeBrushSettingsToJson(e.settings)}});
    }
    const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("entries"), list}};
    // A library that did not load is kept beside the new one rather than written over.
    return writeUserJsonFile(libraryFilePath(), root, m_setAsideBeforeSave);
}

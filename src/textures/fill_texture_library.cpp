/*
 * Keeps the user's saved fill textures as a list in memory and turns settings into JSON in two
 * forms: by index for the library file, by texture reference for packs. Both readers share one
 * function for the values, so their defaults agree. The methods that add, rename or remove entries
 * change only the list, and the change reaches the disk with saveToUserConfig. Loading also
 * decides whether that save sets the old file aside.
 */
#include "textures/fill_texture_library.h"

#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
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

constexpr qint64 kMaxFillLibraryFileBytes = 64LL * 1024 * 1024;

QString newFillEntryId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// A number in quotes is not a JSON number, so "scale": "64" gives the fallback, not 64.
double fillNumberOr(const QJsonObject& object, const char* key, double fallback)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? value.toDouble() : fallback;
}

// The tolerance absorbs rounding: 1.0000005 counts as 1 and is not written, while 1.01 is.
bool fillAwayFromOne(double value)
{
    return std::abs(value - 1.0) > 1e-6;
}

} // namespace

FillTextureSettings fillTextureSettingsFullSnapshot(const FillTextureSettings& settings)
{
    FillTextureSettings full = settings;
    // Only an exact 0 is replaced; small or negative scales stay as they are, and `scale` itself
    // is never touched.
    if (full.scaleX == 0.0)
        full.scaleX = 1.0;
    if (full.scaleY == 0.0)
        full.scaleY = 1.0;
    return full;
}

bool settingsMatchFavorite(const FillTextureSettings& a, const FillTextureSettings& b)
{
    return fillTextureSettingsFullSnapshot(a) == fillTextureSettingsFullSnapshot(b);
}

QJsonObject fillTextureSettingsToJson(const FillTextureSettings& settings)
{
    QJsonObject object;
    object.insert(QStringLiteral("index"), settings.index);
    object.insert(QStringLiteral("scale"), settings.scale);
    object.insert(QStringLiteral("scaleX"), settings.scaleX);
    object.insert(QStringLiteral("scaleY"), settings.scaleY);
    object.insert(QStringLiteral("rotation"), settings.rotation);
    if (settings.tintWithFillColor)
        object.insert(QStringLiteral("tintWithFillColor"), true);
    const std::pair<const char*, double> adjustments[] = {
        {"brightness", settings.brightness},
        {"contrast", settings.contrast},
        {"saturation", settings.saturation},
        {"strength", settings.strength},
    };
    // Leaving out a value of 1 loses nothing, because the reader gives 1 for a missing key. A
    // default changed there must change here too, or saved settings would read back differently.
    for (const auto& [key, value] : adjustments) {
        if (fillAwayFromOne(value))
            object.insert(QLatin1String(key), value);
    }
    return object;
}

// Assigns these fields even when their keys are absent, so earlier values do not survive: an
// object holding only "rotation": 45 also resets the scale to 128 and the strength to 1.
void fillTextureSettingsApplyPackJsonOverrides(const QJsonObject& object,
                                               FillTextureSettings& settings)
{
    settings.scale = fillNumberOr(object, "scale", 128.0);
    settings.scaleX = fillNumberOr(object, "scaleX", 1.0);
    settings.scaleY = fillNumberOr(object, "scaleY", 1.0);
    settings.rotation = fillNumberOr(object, "rotation", 0.0);
    const QJsonValue tint = object.value(QStringLiteral("tintWithFillColor"));
    // Needs a real JSON boolean; the number 1 or the string "true" reads as false.
    settings.tintWithFillColor = tint.isBool() && tint.toBool();
    settings.brightness = fillNumberOr(object, "brightness", 1.0);
    settings.contrast = fillNumberOr(object, "contrast", 1.0);
    settings.saturation = fillNumberOr(object, "saturation", 1.0);
    settings.strength = fillNumberOr(object, "strength", 1.0);
}

bool fillTextureSettingsFromJson(const QJsonObject& object, FillTextureSettings& settings)
{
    const auto it = object.constFind(QStringLiteral("index"));
    if (it == object.constEnd())
        return false;
    // toInt gives -1 for a string and for a number that is not whole, so an index of 12.5 is
    // refused just like a negative one.
    const int index = it->toInt(-1);
    if (index < 0)
        return false;
    settings.index = index;
    fillTextureSettingsApplyPackJsonOverrides(object, settings);
    return true;
}

QJsonObject fillTextureSettingsToPackJson(const FillTextureSettings& settings)
{
    // The texture travels by its reference, which survives on another machine; 0 scales are
    // written as the 1 they are read as.
    QJsonObject object = fillTextureSettingsToJson(fillTextureSettingsFullSnapshot(settings));
    object.remove(QStringLiteral("index"));
    object.insert(QStringLiteral("texture"), fillTextureRefToJson(settings.index));
    return object;
}

bool fillTextureSettingsFromPackJson(const QJsonObject& object, FillTextureSettings& settings,
                                     QString* error)
{
    // Resolved into a local first, so a reference that fails cannot leave the caller's settings
    // half changed.
    int index = -1;
    if (!fillTextureRefFromJson(object.value(QStringLiteral("texture")).toObject(), index, error))
        return false;
    settings.index = index;
    fillTextureSettingsApplyPackJsonOverrides(object, settings);
    return true;
}

QString FillTextureLibrary::libraryFilePath()
{
    return userAssetConfigFolder() + QStringLiteral("/fill-texture-library.json");
}

QString FillTextureLibrary::autoDisplayName(const FillTextureSettings& settings)
{
    // Index 0 takes the general name too, although addEntry accepts it as a valid entry.
    if (settings.index <= 0)
        return QCoreApplication::translate("QObject", "Fill texture");
    return BrushTextures::name(settings.index);
}

// Numbers are added to the requested name as given, without reading a number already in it. With
// "Oak" and "oak 2" in the list, " OAK " becomes "OAK 3", and a request for "Oak 2" becomes "Oak 2
// 2".
QString FillTextureLibrary::uniqueDisplayName(const QString& requested,
                                              const QString& excludedId) const
{
    QString base = requested.trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Preset");
    // Folded once: a pack of many presets of one name asks for up to 999 candidates each.
    QSet<QString> names;
    names.reserve(entries.size());
    for (const FillTextureLibraryEntry& e : entries) {
        if (e.id != excludedId)
            names.insert(e.name.toCaseFolded());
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
    // Reached only when the name and all of its numbered forms from 2 to 999 are taken.
    return base + newFillEntryId().left(6);
}

// Equal settings are not looked for: adding the same ones twice under "Oak" gives the entries
// "Oak" and "Oak 2". findMatchingEntryId tells beforehand whether the settings are already saved.
QString FillTextureLibrary::addEntry(const FillTextureSettings& settings, const QString& name)
{
    if (settings.index < 0)
        return {};
    FillTextureLibraryEntry e;
    e.id = newFillEntryId();
    e.settings = fillTextureSettingsFullSnapshot(settings);
    QString base = name.trimmed();
    if (base.isEmpty())
        base = autoDisplayName(e.settings);
    e.name = uniqueDisplayName(base);
    entries.append(e);
    return e.id;
}

bool FillTextureLibrary::renameEntry(const QString& id, const QString& newName)
{
    const QString trimmed = newName.trimmed();
    if (trimmed.isEmpty())
        return false;
    for (FillTextureLibraryEntry& e : entries) {
        if (e.id == id) {
            // The entry's own name is left out of the comparison; otherwise changing "Oak" to
            // "oak" would clash with itself and give "oak 2".
            e.name = uniqueDisplayName(trimmed, id);
            return true;
        }
    }
    return false;
}

bool FillTextureLibrary::removeEntry(const QString& id)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].id == id) {
            entries.removeAt(i);
            return true;
        }
    }
    return false;
}

int FillTextureLibrary::removeEntriesForTextureIndex(int textureIndex)
{
    int removed = 0;
    // Runs from the back, so that a removal shifts only entries already visited and none is passed
    // over.
    for (qsizetype i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].settings.index == textureIndex) {
            entries.removeAt(i);
            ++removed;
        }
    }
    return removed;
}

// The pointer leads into `entries`, so it must not be kept across a call that adds, removes or
// loads entries.
const FillTextureLibraryEntry* FillTextureLibrary::entry(const QString& id) const
{
    for (const FillTextureLibraryEntry& e : entries) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

QString FillTextureLibrary::findMatchingEntryId(const FillTextureSettings& settings) const
{
    const FillTextureSettings wanted = fillTextureSettingsFullSnapshot(settings);
    for (const FillTextureLibraryEntry& e : entries) {
        // Each stored entry is normalised as well, because entries read from the file can still
        // hold 0 scales.
        if (fillTextureSettingsFullSnapshot(e.settings) == wanted)
            return e.id;
    }
    return {};
}

bool FillTextureLibrary::loadFromUserConfig()
{
    // Cleared before reading, so a failed load leaves no entries of an earlier one behind.
    entries.clear();
    m_setAsideBeforeSave = false;
    QJsonObject root;
    if (!readUserJsonFile(libraryFilePath(), kMaxFillLibraryFileBytes, root)) {
        m_setAsideBeforeSave = true;
        return false;
    }
    // An object without an "entries" array gives an empty list and still counts as loaded.
    const QJsonArray list = root.value(QStringLiteral("entries")).toArray();
    QList<FillTextureLibraryEntry> loaded;
    loaded.reserve(list.size());
    for (const QJsonValue& value : list) {
        if (!value.isObject())
            continue;
        const QJsonObject object = value.toObject();
        FillTextureLibraryEntry e;
        e.id = object.value(QStringLiteral("id")).toString();
        e.name = object.value(QStringLiteral("name")).toString();
        // An entry without a usable index is passed over, as is one without an id further down;
        // neither makes the load fail.
        if (!fillTextureSettingsFromJson(object.value(QStringLiteral("settings")).toObject(),
                                         e.settings))
            continue;
        // The texture's name is used as it stands here, without uniqueDisplayName, so two nameless
        // entries of one texture share a name.
        if (e.name.isEmpty())
            e.name = autoDisplayName(e.settings);
        if (!e.id.isEmpty())
            loaded.append(e);
    }
    entries = loaded;
    return true;
}

bool FillTextureLibrary::saveToUserConfig() const
{
    QJsonArray list;
    for (const FillTextureLibraryEntry& e : entries) {
        list.append(
            QJsonObject{{QStringLiteral("id"), e.id},
                        {QStringLiteral("name"), e.name},
                        {QStringLiteral("settings"), fillTextureSettingsToJson(e.settings)}});
    }
    const QJsonObject root{{QStringLiteral("version"), 1}, {QStringLiteral("entries"), list}};
    // A library that did not load is kept beside the new one rather than written over.
    return writeUserJsonFile(libraryFilePath(), root, m_setAsideBeforeSave);
}

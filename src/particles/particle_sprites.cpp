/*
 * Keeps the process-wide table of particle sprite sheets and turns their cells into tinted images
 * for drawing. Lookups go through find, which paints the built-in sets and reads the user folder
 * only when first needed, so callers need no set-up call. Sets enter the table through
 * registerSet, whether loaded from the user folder, saved by the user or adopted from a project;
 * the built-ins are inserted directly. Storing or removing a set empties the shared tint cache,
 * whose keys also carry the set's serial. The second half reads and writes the sprite bytes,
 * manages the user's files and decides which reference an emitter gets when a project brings its
 * own copy of a set.
 */
#include "particles/particle_sprites.h"

#include "model/scene_fx.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <map>

namespace {

struct SpriteRegistry
{
    // Ordered by reference, which refsWithPrefix relies on. Map nodes do not move, so a pointer
    // from find survives the insertion of other sets, but not the erasure of its own.
    std::map<QString, ParticleSpriteSet> sets;
    bool builtinsPainted = false;
    bool userSetsLoaded = false;
    std::function<void()> userSetLoader;
    // Starts at 1, so the default serial of 0 marks a set that was not yet registered.
    qint64 nextSerial = 1;
    QHash<QString, QImage> tintCache;
    // The sum of sizeInBytes over the cached images. It must change together with tintCache, so
    // clear both through clearTintCache.
    qint64 tintCacheBytes = 0;
    // The files of user sets read from or saved into the user folder, by reference: the only
    // files deleteUserSet removes.
    std::map<QString, QString> userFiles;
    // Bytes a project carried under a reference that did not read as a sprite set: kept so that
    // saving the project again writes them back instead of dropping them.
    std::map<QString, QByteArray> unreadCarried;
    // User sets that left the library while the open scene held them, by reference, and the
    // project copy each was kept as: the undo history may still name the user set.
    std::map<QString, QString> keptUserSets;
};

SpriteRegistry& spriteRegistry()
{
    // Built at the first call instead of during static initialisation, so it does not depend on
    // the order in which source files initialise their globals.
    static SpriteRegistry registry;
    return registry;
}

qint64 takeSpriteSerial()
{
    return spriteRegistry().nextSerial++;
}

void ensureBuiltinSprites()
{
    SpriteRegistry& r = spriteRegistry();
    if (r.builtinsPainted)
        return;
    // Raised before painting, so a lookup made while the sets are being added returns at once
    // instead of painting again.
    r.builtinsPainted = true;
    paintBuiltinParticleSprites([&r](ParticleSpriteSet set) {
        set.serial = takeSpriteSerial();
        // Copied out first, because the set is moved from in the same call that needs its
        // reference as the key.
        const QString ref = set.ref;
        r.sets.emplace(ref, std::move(set));
    });
}

const QLatin1String kUserPrefix("user:");
const QLatin1String kBuiltinPrefix("builtin:");
const QLatin1String kProjectPrefix("project:");
const QLatin1String kSpriteSuffix(".vksprite");
constexpr qint32 kSpriteMagic = 0x564B5053; // "VKPS"

QString spritesTr(const char* text)
{
    return QCoreApplication::translate("ParticleSprites", text);
}

// Declared early because ensureUserSetsLoaded calls it, while its body needs the file helpers
// further down.
void loadUserSetsFromFolder();

void clearTintCache()
{
    spriteRegistry().tintCache.clear();
    spriteRegistry().tintCacheBytes = 0;
}

} // namespace

QRect ParticleSpriteSet::frameRect(int index) const
{
    // Integer division drops the remainder: a sheet 100 pixels wide with 3 columns has cells of
    // 33, and the last pixel column is not used.
    const int w = columns > 0 ? sheet.width() / columns : sheet.width();
    const int h = rows > 0 ? sheet.height() / rows : sheet.height();
    // Frames run left to right, then down. With 3 columns and at least 5 frames, index 4 is column
    // 1 of row 1. A frame count of 0 is treated as 1, which keeps the clamp's upper bound from
    // falling below its lower one.
    const int i = std::clamp(index, 0, std::max(frameCount, 1) - 1);
    const int c = std::max(columns, 1);
    return QRect(w * (i % c), h * (i / c), w, h);
}

// Tries the table, then the user folder, then the project copy that a departed user set was kept
// as. The result points into the registry: use it at once, since removing or replacing the set
// changes what it points to.
const ParticleSpriteSet* ParticleSprites::find(const QString& ref)
{
    ensureBuiltinSprites();
    const auto& sets = spriteRegistry().sets;
    auto found = sets.find(ref);
    if (found == sets.end() && ref.startsWith(kUserPrefix) && !spriteRegistry().userSetsLoaded) {
        ensureUserSetsLoaded();
        found = sets.find(ref);
    }
    // Reached only when the user set itself is absent, so a registered user set takes precedence
    // over its kept copy. The returned set then carries the "project:" reference, not the one
    // asked for.
    if (found == sets.end() && ref.startsWith(kUserPrefix)) {
        const auto& kept = spriteRegistry().keptUserSets;
        if (const auto copy = kept.find(ref); copy != kept.end())
            found = sets.find(copy->second);
    }
    return found == sets.end() ? nullptr : &found->second;
}

QString ParticleSprites::displayName(const QString& ref)
{
    const ParticleSpriteSet* set = find(ref);
    return set ? set->name : ref;
}

QString ParticleSprites::legacyShapeRef(int shape)
{
    switch (shape) {
    case 1:
        return kSquare;
    case 2:
        return kDiamond;
    case 3:
        return kLine;
    default:
        return kCircle;
    }
}

// Resolving the reference may load the user library, because find does so for an unknown "user:"
// reference.
QString ParticleSprites::effectiveRef(const SceneFx& fx)
{
    if (!fx.particleSpriteRef.isEmpty() && find(fx.particleSpriteRef))
        return fx.particleSpriteRef;
    return legacyShapeRef(fx.particleShape);
}

QStringList ParticleSprites::pickerBuiltinRefs()
{
    return {kCircle, kSoftCircle, kSquare,  kDiamond,   kStar,      kLine,       kGlow,
            kSpark,  kRainStreak, kSnowDot, kSnowflake, kSmokePuff, kCartoonPuff};
}

QStringList ParticleSprites::refsWithPrefix(const QString& prefix)
{
    if (prefix.startsWith(kUserPrefix))
        ensureUserSetsLoaded();
    ensureBuiltinSprites();
    QStringList refs;
    const auto& sets = spriteRegistry().sets;
    // Keys sharing a prefix are neighbours in the ordered map, so the walk starts at the first one
    // and stops at the first key without it: for "project:" it ends at the first "user:" key.
    for (auto it = sets.lower_bound(prefix); it != sets.end() && it->first.startsWith(prefix); ++it)
        refs << it->first;
    return refs;
}

// Erasing destroys the stored set, so pointers and references obtained from find for it must not
// be used afterwards. The file on disk is left alone; deleteUserSet handles that.
void ParticleSprites::unregisterSet(const QString& ref)
{
    if (ref.startsWith(kBuiltinPrefix))
        return;
    ensureBuiltinSprites();
    spriteRegistry().sets.erase(ref);
    spriteRegistry().userFiles.erase(ref);
    clearTintCache();
}

void ParticleSprites::ensureUserSetsLoaded()
{
    SpriteRegistry& r = spriteRegistry();
    if (r.userSetsLoaded)
        return;
    // Set before reading, so a load that fails is not retried on every lookup.
    r.userSetsLoaded = true;
    if (r.userSetLoader)
        r.userSetLoader();
    else
        loadUserSetsFromFolder();
}

void ParticleSprites::setUserSetLoader(std::function<void()> loader)
{
    // Only the loaded flag is reset. User sets already registered stay until the new loader
    // replaces them or they are unregistered.
    spriteRegistry().userSetLoader = std::move(loader);
    spriteRegistry().userSetsLoaded = false;
}

int ParticleSprites::tintCacheSize()
{
    return int(spriteRegistry().tintCache.size());
}

const ParticleSpriteSet& ParticleSprites::findOrDefault(const QString& ref)
{
    if (const ParticleSpriteSet* set = find(ref))
        return *set;
    // Relies on the Circle being among the painted built-ins and on unregisterSet refusing
    // "builtin:" references; without both, this would dereference null.
    return *find(kCircle);
}

// Normalises the set before storing it, so later code can count on a premultiplied sheet, a grid
// of at least 1 x 1 and a frame count between 1 and the number of cells.
QString ParticleSprites::registerSet(ParticleSpriteSet set)
{
    if (!set.sheet.isNull() && set.sheet.format() != QImage::Format_ARGB32_Premultiplied)
        set.sheet = set.sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    set.columns = std::max(set.columns, 1);
    set.rows = std::max(set.rows, 1);
    // In 64 bits: a grid read from a file may be wide and tall enough to overflow.
    const qint64 cells = qint64(set.columns) * qint64(set.rows);
    // A 4 x 2 grid that claims 12 frames is held to 8; a count of zero or less becomes 1.
    set.frameCount = set.frameCount > 0 ? int(std::min<qint64>(set.frameCount, cells)) : 1;
    // A fresh serial makes tint cache keys built for an earlier set under the same reference
    // unable to match.
    set.serial = takeSpriteSerial();
    ensureBuiltinSprites();
    const QString ref = set.ref;
    spriteRegistry().sets[ref] = std::move(set);
    // Old entries could no longer be hit because of the serial, but they would still count against
    // the entry and byte limits.
    clearTintCache();
    return ref;
}

// Looks for the frame in the cache, otherwise cuts it from the sheet, recolours it in
// premultiplied form and stores it if it fits. Alpha is left as it is in every mode.
QImage ParticleSprites::tintedFrame(const QString& ref, int frame, const QColor& color, int mode)
{
    const ParticleSpriteSet& set = findOrDefault(ref);
    const int index = std::clamp(frame, 0, std::max(set.frameCount, 1) - 1);
    const QRgb rgb = color.rgb();
    // Packs the top 5 bits of each channel into 15 bits: (200, 100, 50) gives 25, 12 and 6, so the
    // key is 25990. Nearby colours share one entry. Mode 2 ignores the colour, so it uses 0 and
    // keeps a single entry per frame.
    const int colorKey =
        mode == 2 ? 0 : ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    // Uses the found set's reference, not the requested one, so different unknown references share
    // the Circle's entries.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(set.ref)
                            .arg(set.serial)
                            .arg(index)
                            .arg(mode)
                            .arg(colorKey);
    SpriteRegistry& r = spriteRegistry();
    const auto hit = r.tintCache.constFind(key);
    if (hit != r.tintCache.constEnd())
        return *hit;
    if (r.tintCache.size() > 1500)
        clearTintCache();

    QImage image = set.sheet.copy(set.frameRect(index));
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mode != 2 && !image.isNull()) {
        // Expands the 5 kept bits back to 8 by repeating the top ones, so 255 stays 255 and 200
        // becomes 206. The tint must come from these reduced values: with the exact colour, the
        // cached image would depend on which of the colours sharing a key came first.
        auto widen = [](int c) { return ((c & 0xF8) | (c >> 5)) / 255.0; };
        const double tr = widen(qRed(rgb));
        const double tg = widen(qGreen(rgb));
        const double tb = widen(qBlue(rgb));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                // Fully transparent pixels are left alone, which also avoids the division by alpha
                // in the multiply branch.
                if (a <= 0)
                    continue;
                int r, g, b;
                // Premultiplied channels are scaled by alpha. With red at 206/255 and alpha 128,
                // filling writes 103 whatever the sprite's red was.
                if (mode == 0) {
                    r = int(std::lround(tr * a));
                    g = int(std::lround(tg * a));
                    b = int(std::lround(tb * a));
                } else {
                    // Un-premultiplies, multiplies by the tint and premultiplies again: a stored
                    // red of 64 at alpha 128 is 0.5, and a tint of 206/255 brings it to 52.
                    r = int(std::lround(double(qRed(p)) / a * tr * a));
                    g = int(std::lround(double(qGreen(p)) / a * tg * a));
                    b = int(std::lround(double(qBlue(p)) / a * tb * a));
                }
                line[x] =
                    qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), a);
            }
        }
    }
    const qint64 bytes = image.sizeInBytes();
    // A frame larger than the whole budget is handed out without being kept.
    if (bytes > kTintCacheBudget)
        return image;
    // The cache is emptied whole instead of evicting single entries. The count restarts at zero,
    // and the size check above ensures that the new image then fits.
    if (r.tintCacheBytes + bytes > kTintCacheBudget)
        clearTintCache();
    r.tintCacheBytes += bytes;
    r.tintCache.insert(key, image);
    return image;
}

QString ParticleSprites::embeddedRef(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    // Named by content, so opening the same project twice adopts each set once.
    return QStringLiteral("project:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

void ParticleSprites::clearProjectSets()
{
    ensureBuiltinSprites();
    auto& sets = spriteRegistry().sets;
    // Erasing invalidates the current iterator, so the loop continues from the one erase returns.
    for (auto it = sets.begin(); it != sets.end();) {
        if (it->first.startsWith(QLatin1String("project:")))
            it = sets.erase(it);
        else
            ++it;
    }
    // The kept user sets point at the project sets just erased, so they have to go in the same
    // step.
    forgetDocumentCarriedSets();
    clearTintCache();
}

void ParticleSprites::keepUserSetAs(const QString& userRef, const QString& projectRef)
{
    // Pairs with other prefixes are ignored. A second call for the same user reference replaces
    // the earlier copy.
    if (userRef.startsWith(kUserPrefix) && projectRef.startsWith(QLatin1String("project:")))
        spriteRegistry().keptUserSets[userRef] = projectRef;
}

// ---- sprite set files and the user library ----

namespace {

// A user id names one file directly inside the user folder: a reference read from a project or
// preset file must not reach any other path.
bool isPlainUserId(const QString& id)
{
    if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (const QChar c : id) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    return true;
}

// The file of a user id, or empty when its cleaned path would leave the user folder.
QString userFileOf(const QString& id)
{
    if (!isPlainUserId(id))
        return QString();
    // Both sides are cleaned before the comparison, so differences in separators or redundant path
    // parts do not make a valid file look foreign.
    const QString dir = QDir::cleanPath(ParticleSprites::userLibraryDir());
    const QString path = QDir::cleanPath(dir + QLatin1Char('/') + id + kSpriteSuffix);
    return QFileInfo(path).absolutePath() == dir ? path : QString();
}

void loadUserSetsFromFolder()
{
    const QDir dir(ParticleSprites::userLibraryDir());
    // Sorted by name, so sets register in a repeatable order. A file that cannot be opened or
    // unpacked is skipped and the rest still load.
    const QStringList names =
        dir.entryList({QStringLiteral("*.vksprite")}, QDir::Files, QDir::Name);
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        ParticleSpriteSet set;
        if (!ParticleSprites::unpackSet(bytes, set))
            continue;
        // The bytes hold no reference, so the file name supplies the id. Only the last suffix is
        // cut: "a.b.vksprite" becomes "user:a.b".
        set.ref = kUserPrefix + QFileInfo(name).completeBaseName();
        const QString ref = ParticleSprites::registerSet(set);
        spriteRegistry().userFiles[ref] = dir.filePath(name);
    }
}

// Whether embedded bytes hold the set already registered: the same bytes, or, written by another
// build whose PNG encoder packs differently, the same name, grid, flags and pixels.
bool holdsSameSprite(const ParticleSpriteSet& set, const QByteArray& bytes)
{
    // The cheap comparison comes first; the fallback has to decode the whole picture.
    if (!set.fileBytes.isEmpty() && set.fileBytes == bytes)
        return true;
    ParticleSpriteSet other;
    if (!ParticleSprites::unpackSet(bytes, other))
        return false;
    return other.name == set.name && other.columns == set.columns && other.rows == set.rows &&
           other.frameCount == set.frameCount && other.hasColor == set.hasColor &&
           other.flipbook == set.flipbook && other.sheet == set.sheet;
}

} // namespace

QPixmap ParticleSprites::thumbnail(const QString& ref, int size, const QColor& color)
{
    const ParticleSpriteSet& set = findOrDefault(ref);
    const QImage image = tintedFrame(set.ref, 0, color, set.hasColor ? 2 : 0);
    QPixmap pixmap(std::max(size, 1), std::max(size, 1));
    pixmap.fill(Qt::transparent);
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return pixmap;
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Fits the longer side: a 64 x 32 frame at size 48 is scaled by 0.75 to 48 x 24 and drawn 12
    // pixels from the top.
    const double scale = double(size) / std::max(image.width(), image.height());
    const double w = image.width() * scale;
    const double h = image.height() * scale;
    painter.drawImage(QRectF((size - w) / 2.0, (size - h) / 2.0, w, h), image);
    return pixmap;
}

QByteArray ParticleSprites::packSet(const ParticleSpriteSet& set)
{
    // Returning the original bytes keeps their hash, and so the "project:" reference built from
    // it. Code that edits a set read from bytes must clear fileBytes, or the edit is not packed.
    if (!set.fileBytes.isEmpty())
        return set.fileBytes;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    set.sheet.save(&buffer, "PNG", -1);
    buffer.close();

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version is pinned to the one unpackSet uses, so the layout does not change with
    // the Qt release the program is built with.
    out.setVersion(QDataStream::Qt_6_0);
    // The order and integer widths must match the reads in unpackSet exactly, because the stream
    // carries no field names.
    out << kSpriteMagic << qint32(1) << set.name << qint32(set.columns) << qint32(set.rows)
        << qint32(set.frameCount) << set.hasColor << set.flipbook << png;
    return bytes;
}

namespace {

// Only a tally with no other data depending on it, so relaxed ordering is enough.
std::atomic<int> sheetDecodeCount{0};

} // namespace

int ParticleSprites::sheetsDecoded()
{
    return sheetDecodeCount.load(std::memory_order_relaxed);
}

// Parses into locals and fills the set only after the picture has decoded, then clamps the grid
// against the real sheet size.
bool ParticleSprites::unpackSet(const QByteArray& bytes, ParticleSpriteSet& set)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 magic = 0;
    qint32 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kSpriteMagic || version == 0)
        return false;
    QString name;
    qint32 columns = 0;
    qint32 rows = 0;
    qint32 frames = 0;
    bool hasColor = false;
    bool flipbook = false;
    QByteArray png;
    in >> name >> columns >> rows >> frames >> hasColor >> flipbook >> png;
    // A stream that runs short keeps its error status, so one check after the last read covers all
    // the fields.
    if (in.status() != QDataStream::Ok)
        return false;
    // The decoder refuses pictures beyond its allocation limit before allocating them.
    QImage image;
    if (png.isEmpty())
        return false;
    // Counted before the attempt, so sheets that fail to decode are included.
    sheetDecodeCount.fetch_add(1, std::memory_order_relaxed);
    if (!image.loadFromData(png, "PNG") || image.isNull())
        return false;

    set.name = name;
    set.hasColor = hasColor;
    set.flipbook = flipbook;
    set.sheet = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A cell is at least one pixel: a grid wider or taller than the sheet is held to its size,
    // and the cell count is taken in 64 bits.
    set.columns = std::clamp(columns, 1, std::max(set.sheet.width(), 1));
    // A 64-pixel-high sheet that claims 1000 rows is held to 64, and a value of zero or less
    // becomes 1.
    set.rows = std::clamp(rows, 1, std::max(set.sheet.height(), 1));
    const qint64 cells = qint64(set.columns) * qint64(set.rows);
    set.frameCount = frames <= 0 ? 1 : int(std::min<qint64>(frames, cells));
    set.fileBytes = bytes;
    return true;
}

QString ParticleSprites::userLibraryDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/particle_sprites");
}

QString ParticleSprites::saveUserSet(ParticleSpriteSet set, QString* error)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return QString();
    };
    // Loading first matters: with the built-in reader, a load after the save would read the new
    // file back and register the set a second time.
    ensureUserSetsLoaded();
    if (set.sheet.isNull())
        return fail(
            spritesTr(QT_TRANSLATE_NOOP("ParticleSprites", "The sprite set has no picture.")));
    const QString id = QUuid::createUuid().toString(QUuid::Id128).left(16);
    const QString dir = userLibraryDir();
    if (!QDir().mkpath(dir))
        return fail(
            spritesTr(QT_TRANSLATE_NOOP("ParticleSprites", "The folder %1 could not be created."))
                .arg(dir));
    const QByteArray bytes = packSet(set);
    const QString path = dir + QLatin1Char('/') + id + kSpriteSuffix;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed or short
    // write leaves no partial sprite file under the final name.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return fail(spritesTr(QT_TRANSLATE_NOOP("ParticleSprites", "%1 could not be written: %2"))
                        .arg(path, file.errorString()));
    // Registered only after the commit, so a set listed as saved has its file. Keeping the written
    // bytes spares a second PNG encoding and holds the content hash steady.
    set.ref = kUserPrefix + id;
    set.fileBytes = bytes;
    const QString ref = registerSet(std::move(set));
    spriteRegistry().userFiles[ref] = path;
    return ref;
}

bool ParticleSprites::canDeleteUserSet(const QString& ref)
{
    if (!ref.startsWith(kUserPrefix))
        return false;
    // Skips the five characters of "user:" to get the id.
    const QString path = userFileOf(ref.mid(5));
    const auto& files = spriteRegistry().userFiles;
    // A set registered without a file, or one read by a custom loader that recorded none, has no
    // entry here and so has nothing to delete.
    const auto known = files.find(ref);
    if (path.isEmpty() || known == files.end())
        return false;
    // The folder is listed with any case of the suffix (a file copied in by hand as
    // "Name.VKSPRITE"): the file read for the set is the one to remove.
    const QFileInfo read(QDir::cleanPath(known->second));
    const QFileInfo named(path);
    return read.absolutePath() == named.absolutePath() &&
           read.completeBaseName() == named.completeBaseName() &&
           read.suffix().compare(named.suffix(), Qt::CaseInsensitive) == 0;
}

bool ParticleSprites::deleteUserSet(const QString& ref)
{
    if (!ref.startsWith(kUserPrefix))
        return false;
    if (canDeleteUserSet(ref)) {
        const QString path = spriteRegistry().userFiles.at(ref);
        // A file that someone else already removed counts as removed. The at() above cannot throw,
        // since canDeleteUserSet has just found the entry.
        const bool removed = QFile::remove(path) || !QFileInfo::exists(path);
        // A file that stays would bring the set back at the next start: keep it listed now too.
        if (!removed)
            return false;
    }
    // No file to remove (a set that was never saved here, or is already gone) is no failure.
    unregisterSet(ref);
    return true;
}

QString ParticleSprites::promoteToUserSet(const QString& ref, QString* error)
{
    if (!ref.startsWith(kProjectPrefix))
        return ref;
    const ParticleSpriteSet* set = find(ref);
    if (!set) {
        if (error)
            *error =
                spritesTr(QT_TRANSLATE_NOOP("ParticleSprites", "The sprite set is not loaded."));
        return ref;
    }
    // The set is passed by value, so the "project:" original stays registered under its own
    // reference alongside the new user copy.
    const QString saved = saveUserSet(*set, error);
    return saved.isEmpty() ? ref : saved;
}

QString ParticleSprites::adoptedRef(const QString& ref, const QByteArray& bytes)
{
    return ParticleSpriteAdoption().adoptedRef(ref, bytes);
}

// Looks up by address and length first, which costs no hashing. Equal bytes at another address are
// hashed once and then share the same Content through m_byRef.
ParticleSpriteAdoption::Content& ParticleSpriteAdoption::contentOf(const QByteArray& bytes)
{
    const std::pair<const char*, qsizetype> storage{bytes.constData(), bytes.size()};
    const auto seen = m_byData.find(storage);
    if (seen != m_byData.end())
        return *seen->second;
    const QString contentRef = ParticleSprites::embeddedRef(bytes);
    Content& content = m_byRef[contentRef];
    content.contentRef = contentRef;
    // Holding a shared copy keeps the buffer alive, so its address cannot be reused for other
    // bytes while it serves as a key.
    m_seen.push_back(bytes);
    // Storing a pointer is valid because std::map does not move its elements when others are
    // added.
    m_byData[storage] = &content;
    return content;
}

QString ParticleSpriteAdoption::adoptedRef(const QString& ref, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return ref;
    Content& content = contentOf(bytes);
    // The emitter's own set wins only while it is the set the file carried: a different local
    // set that happens to have the same name must not replace the file's own copy.
    if (!ref.isEmpty()) {
        if (const ParticleSpriteSet* own = ParticleSprites::find(ref)) {
            // Built-in references are accepted without comparing the content, so a carried copy
            // does not displace a built-in set.
            if (ref.startsWith(kBuiltinPrefix))
                return ref;
            // The comparison may decode a picture, so its answer is remembered per reference. A
            // set replaced under that reference later is not compared again by this object.
            const auto known = content.sameAsOwn.find(ref);
            const bool same = known != content.sameAsOwn.end()
                                  ? known->second
                                  : (content.sameAsOwn[ref] = holdsSameSprite(*own, bytes));
            if (same)
                return ref;
        }
    }
    // Bytes that do not read as a sprite set name nothing: the emitter keeps its own reference,
    // so the set it names is found again once it is back.
    if (!ParticleSprites::find(content.contentRef)) {
        // Probed only when the content is not registered, and at most once per content: -1 turns
        // into 0 or 1 here.
        if (content.readsAsSet < 0) {
            ParticleSpriteSet probe;
            content.readsAsSet = ParticleSprites::unpackSet(bytes, probe) ? 1 : 0;
        }
        if (content.readsAsSet == 0)
            return ref;
    }
    return content.contentRef;
}

QString ParticleSprites::adoptEmbedded(const QString& ref, const QByteArray& bytes)
{
    // Getting the same reference back does not prove that the set is loaded: a project reopened
    // with "project:" and its hash gets that reference unchanged while the set still has to be
    // unpacked. Hence the extra find below.
    const QString contentRef = adoptedRef(ref, bytes);
    // The own set kept, or nothing to adopt.
    if (contentRef == ref && (ref.isEmpty() || find(ref)))
        return ref;
    if (find(contentRef))
        return contentRef;
    ParticleSpriteSet set;
    if (!unpackSet(bytes, set))
        return ref;
    set.ref = contentRef;
    return registerSet(std::move(set));
}

void ParticleSprites::keepUnreadCarriedBytes(const QString& ref, const QByteArray& bytes)
{
    if (!ref.isEmpty() && !bytes.isEmpty())
        spriteRegistry().unreadCarried[ref] = bytes;
}

void ParticleSprites::forgetDocumentCarriedSets()
{
    spriteRegistry().unreadCarried.clear();
    spriteRegistry().keptUserSets.clear();
}

QByteArray ParticleSprites::unreadCarriedBytes(const QString& ref)
{
    const auto& kept = spriteRegistry().unreadCarried;
    const auto found = kept.find(ref);
    return found == kept.end() ? QByteArray() : found->second;
}

// Redraws the source cell by cell into a new sheet of square cells. The result has no reference,
// name or file bytes; the caller must give it a reference before registering it.
ParticleSpriteSet ParticleSprites::buildSetFromImage(const QImage& image, int columns, int rows,
                                                     int usedCells, int maxCell)
{
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int c = std::max(columns, 1);
    const int r = std::max(rows, 1);
    const qint64 cells = qint64(c) * qint64(r);
    // A used count outside 1 to the number of cells means all cells. For a 4 x 2 grid, 5 fills the
    // first row and one cell of the second, while 0 or 9 gives 8 frames.
    const qint64 frameCount = usedCells >= 1 && usedCells <= cells ? usedCells : cells;

    const int cw = std::max(src.width() / c, 1);
    const int ch = std::max(src.height() / r, 1);
    const int big = std::max(cw, ch);
    int cell = std::min(big, maxCell);
    // Halves until both sides fit: 20 columns of 256 make 5120, then 2560, then 1280 at a cell of
    // 64. Halving stops at 16 or below, so 200 columns may still give a sheet 3200 wide.
    while (cell > 16 && (qint64(c) * cell > 2048 || qint64(r) * cell > 2048))
        cell /= 2;
    // Sets the floor of 8 pixels, which also applies to a tiny source or a small maxCell.
    if (cell < 9)
        cell = 8;

    ParticleSpriteSet set;
    set.sheet = QImage(c * cell, r * cell, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(Qt::transparent);
    {
        QPainter painter(&set.sheet);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // One scale for both axes keeps the proportions. A 64 x 32 source cell in a 32-pixel cell
        // is drawn 32 x 16, with 8 pixels clear above and below.
        const double s = double(cell) / double(big);
        for (qint64 i = 0; i < frameCount; ++i) {
            const int column = int(i % c);
            const int row = int(i / c);
            const QRect source(cw * column, ch * row, cw, ch);
            const QRectF target(cell * column + (cell - s * cw) / 2.0,
                                cell * row + (cell - s * ch) / 2.0, s * cw, s * ch);
            painter.drawImage(target, src, source);
        }
    }
    set.columns = c;
    set.rows = r;
    set.frameCount = int(std::min<qint64>(frameCount, std::numeric_limits<int>::max()));
    set.hasColor = imageHasColor(src);
    return set;
}

bool ParticleSprites::imageHasColor(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return false;
    // Converted out of premultiplied form, since there low alpha shrinks the channels and would
    // hide the difference between them.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Samples a grid instead of each pixel: a 960-pixel width is read in steps of 10, and one
    // below 192 in steps of 1. Small coloured details between samples can be missed.
    const int sx = std::max(argb.width() / 96, 1);
    const int sy = std::max(argb.height() / 96, 1);
    for (int y = 0; y < argb.height(); y += sy) {
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); x += sx) {
            const QRgb p = line[x];
            if (qAlpha(p) < 32)
                continue;
            const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
            if (hi - lo > 38)
                return true;
        }
    }
    return false;
}

#include "particles/particle_sprites.h"

#include "fx/scene_fx.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

struct SpriteRegistry
{
    std::map<QString, ParticleSpriteSet> sets;
    bool builtinsPainted = false;
    bool userSetsLoaded = false;
    std::function<void()> userSetLoader;
    qint64 nextSerial = 1;
    QHash<QString, QImage> tintCache;
};

SpriteRegistry& spriteRegistry()
{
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
    r.builtinsPainted = true;
    paintBuiltinParticleSprites([&r](ParticleSpriteSet set) {
        set.serial = takeSpriteSerial();
        const QString ref = set.ref;
        r.sets.emplace(ref, std::move(set));
    });
}

const QLatin1String kUserPrefix("user:");
const QLatin1String kBuiltinPrefix("builtin:");

// Pending: the user sprite folder is read with the sprite set files; until then it holds no sets.
void readNoUserSets()
{}

} // namespace

QRect ParticleSpriteSet::frameRect(int index) const
{
    const int w = columns > 0 ? sheet.width() / columns : sheet.width();
    const int h = rows > 0 ? sheet.height() / rows : sheet.height();
    const int i = std::clamp(index, 0, std::max(frameCount, 1) - 1);
    const int c = std::max(columns, 1);
    return QRect(w * (i % c), h * (i / c), w, h);
}

const ParticleSpriteSet* ParticleSprites::find(const QString& ref)
{
    ensureBuiltinSprites();
    const auto& sets = spriteRegistry().sets;
    auto found = sets.find(ref);
    if (found == sets.end() && ref.startsWith(kUserPrefix) && !spriteRegistry().userSetsLoaded) {
        ensureUserSetsLoaded();
        found = sets.find(ref);
    }
    return found == sets.end() ? nullptr : &found->second;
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
    for (auto it = sets.lower_bound(prefix); it != sets.end() && it->first.startsWith(prefix); ++it)
        refs << it->first;
    return refs;
}

void ParticleSprites::unregisterSet(const QString& ref)
{
    if (ref.startsWith(kBuiltinPrefix))
        return;
    ensureBuiltinSprites();
    spriteRegistry().sets.erase(ref);
    spriteRegistry().tintCache.clear();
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
        readNoUserSets();
}

void ParticleSprites::setUserSetLoader(std::function<void()> loader)
{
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
    return *find(kCircle);
}

QString ParticleSprites::registerSet(ParticleSpriteSet set)
{
    if (!set.sheet.isNull() && set.sheet.format() != QImage::Format_ARGB32_Premultiplied)
        set.sheet = set.sheet.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    set.columns = std::max(set.columns, 1);
    set.rows = std::max(set.rows, 1);
    set.frameCount = set.frameCount > 0 ? std::min(set.frameCount, set.columns * set.rows) : 1;
    set.serial = takeSpriteSerial();
    ensureBuiltinSprites();
    const QString ref = set.ref;
    spriteRegistry().sets[ref] = std::move(set);
    spriteRegistry().tintCache.clear();
    return ref;
}

const QImage& ParticleSprites::tintedFrame(const QString& ref, int frame, const QColor& color,
                                           int mode)
{
    const ParticleSpriteSet& set = findOrDefault(ref);
    const int index = std::clamp(frame, 0, std::max(set.frameCount, 1) - 1);
    const QRgb rgb = color.rgb();
    const int colorKey =
        mode == 2 ? 0 : ((qRed(rgb) >> 3) << 10) | ((qGreen(rgb) >> 3) << 5) | (qBlue(rgb) >> 3);
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(set.ref)
                            .arg(set.serial)
                            .arg(index)
                            .arg(mode)
                            .arg(colorKey);
    QHash<QString, QImage>& cache = spriteRegistry().tintCache;
    const auto hit = cache.constFind(key);
    if (hit != cache.constEnd())
        return *hit;
    if (cache.size() > 1500)
        cache.clear();

    QImage image = set.sheet.copy(set.frameRect(index));
    if (!image.isNull() && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (mode != 2 && !image.isNull()) {
        auto widen = [](int c) { return ((c & 0xF8) | (c >> 5)) / 255.0; };
        const double tr = widen(qRed(rgb));
        const double tg = widen(qGreen(rgb));
        const double tb = widen(qBlue(rgb));
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                const int a = qAlpha(p);
                if (a <= 0)
                    continue;
                int r, g, b;
                if (mode == 0) {
                    r = int(std::lround(tr * a));
                    g = int(std::lround(tg * a));
                    b = int(std::lround(tb * a));
                } else {
                    r = int(std::lround(double(qRed(p)) / a * tr * a));
                    g = int(std::lround(double(qGreen(p)) / a * tg * a));
                    b = int(std::lround(double(qBlue(p)) / a * tb * a));
                }
                line[x] =
                    qRgba(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255), a);
            }
        }
    }
    return *cache.insert(key, image);
}

QByteArray ParticleSprites::packSet(const ParticleSpriteSet& set)
{
    return set.fileBytes;
}

QString ParticleSprites::adoptEmbedded(const QString& /*ref*/, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QString ref = embeddedRef(bytes);
    // Pending: the sheet and grid are read from the bytes with the sprite set files; until then
    // a project set keeps its bytes for saving and draws nothing of its own.
    ParticleSpriteSet set;
    set.ref = ref;
    set.fileBytes = bytes;
    registerSet(std::move(set));
    return ref;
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
    for (auto it = sets.begin(); it != sets.end();) {
        if (it->first.startsWith(QLatin1String("project:")))
            it = sets.erase(it);
        else
            ++it;
    }
    spriteRegistry().tintCache.clear();
}

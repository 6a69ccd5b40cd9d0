#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

struct SceneFx;

// A sprite set of particle pictures: a sheet image cut into a grid of equal cells, known by its
// reference ("builtin:", "user:" or "project:" and an id).
struct ParticleSpriteSet
{
    QString ref;
    QByteArray fileBytes; // the .vksprite file of a project set, kept for saving
    QString name;
    QImage sheet; // premultiplied ARGB32 once registered
    int columns = 1;
    int rows = 1;
    int frameCount = 1;
    bool hasColor = false;
    bool flipbook = false;
    qint64 serial = 0; // taken from a process-wide counter each time the set is registered

    // The cell of a frame index clamped to the frames; a remainder strip belongs to no cell.
    QRect frameRect(int index) const;
};

// The process-wide registry of sprite sets. GUI thread only: a save takes the bytes it needs into
// its copy of the scene before it leaves for the save thread.
class ParticleSprites
{
public:
    static inline const QString kCircle = QStringLiteral("builtin:circle");
    static inline const QString kSoftCircle = QStringLiteral("builtin:softcircle");
    static inline const QString kSquare = QStringLiteral("builtin:square");
    static inline const QString kDiamond = QStringLiteral("builtin:diamond");
    static inline const QString kStar = QStringLiteral("builtin:star");
    static inline const QString kLine = QStringLiteral("builtin:line");
    static inline const QString kGlow = QStringLiteral("builtin:glow");
    static inline const QString kSpark = QStringLiteral("builtin:spark");
    static inline const QString kRainStreak = QStringLiteral("builtin:rainstreak");
    static inline const QString kSnowDot = QStringLiteral("builtin:snowdot");
    static inline const QString kSnowflake = QStringLiteral("builtin:snowflake");
    static inline const QString kSmokePuff = QStringLiteral("builtin:smokepuff");
    static inline const QString kCartoonPuff = QStringLiteral("builtin:cartoonpuff");
    static inline const QString kGlowLine = QStringLiteral("builtin:glowline");

    // The set of a reference (the built-ins are painted on first use), or null. A "user:" reference
    // not found loads the user library once per process and looks again.
    static const ParticleSpriteSet* find(const QString& ref);
    // The set of a reference, else the Circle; never null.
    static const ParticleSpriteSet& findOrDefault(const QString& ref);
    // The sprite of a legacy particle shape: 1 square, 2 diamond, 3 line, anything else circle.
    static QString legacyShapeRef(int shape);
    // The reference an emitter draws: its sprite reference while that resolves, else the sprite of
    // its legacy shape.
    static QString effectiveRef(const SceneFx& fx);
    // The thirteen built-in references the sprite chooser offers, in its order (no glow line).
    static QStringList pickerBuiltinRefs();
    // Every registered reference that begins with the prefix (case-sensitive), ascending; a "user:"
    // prefix loads the user library first.
    static QStringList refsWithPrefix(const QString& prefix);
    // Stores a set under its reference (replacing what was there) with its grid made valid and a
    // new serial; returns the reference.
    static QString registerSet(ParticleSpriteSet set);
    // Removes a set (never a built-in one) and empties the tint cache.
    static void unregisterSet(const QString& ref);
    // Loads the sets of the user sprite folder, once per process.
    static void ensureUserSetsLoaded();
    // Installs the reader of the user sprite folder (it registers what it reads); the next need
    // loads again with it. Null restores the built-in reader.
    static void setUserSetLoader(std::function<void()> loader);
    // Entries in the tint cache; lets callers see whether a change emptied it.
    static int tintCacheSize();
    // One frame of a set tinted by a mode (0 fill with the colour, 2 the sprite's own colours,
    // anything else multiply), the colour quantised to 5 bits a channel; cached until the cache
    // holds more than 1500 entries or a set changes. Valid until the next call.
    static const QImage& tintedFrame(const QString& ref, int frame, const QColor& color, int mode);
    // The bytes of the set's file.
    static QByteArray packSet(const ParticleSpriteSet& set);
    // Registers a set embedded in a project and returns the "project:" reference to use for it.
    // Equal bytes give the same reference. Empty bytes register nothing and give an empty text.
    static QString adoptEmbedded(const QString& ref, const QByteArray& bytes);
    // The reference adoptEmbedded gives the bytes, without registering them.
    static QString embeddedRef(const QByteArray& bytes);
    // Forgets every project set.
    static void clearProjectSets();
};

// Paints the fourteen built-in sets (white pictures whose alpha is the shape).
void paintBuiltinParticleSprites(const std::function<void(ParticleSpriteSet)>& add);

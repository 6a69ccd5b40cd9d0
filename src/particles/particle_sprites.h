#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <utility>
#include <vector>

struct SceneFx;

// A sprite set of particle pictures: a sheet image cut into a grid of equal cells, known by its
// reference ("builtin:", "user:" or "project:" and an id).
struct ParticleSpriteSet
{
    QString ref;
    QString name;
    QImage sheet; // premultiplied ARGB32 once registered
    int columns = 1;
    int rows = 1;
    int frameCount = 1;
    bool hasColor = false;
    bool flipbook = false;
    qint64 serial = 0; // taken from a process-wide counter each time the set is registered
    // The ".vksprite" bytes the set was read from or written as; packSet hands them back, so a
    // set keeps its content reference and is not encoded again. Empty for a set built in memory.
    QByteArray fileBytes;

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
    // The name a person reads: the set's own name (a built-in's stays English), the reference
    // itself when no set has it.
    static QString displayName(const QString& ref);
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
    // Bytes of pixels the tint cache may hold before a new entry empties it.
    static constexpr qint64 kTintCacheBudget = qint64(64) * 1024 * 1024;
    // One frame of a set tinted by a mode (0 fill with the colour, 2 the sprite's own colours,
    // anything else multiply), the colour quantised to 5 bits a channel. An unknown reference
    // gives the Circle. Cached until the cache holds more than 1500 entries or its byte budget,
    // or a set changes; returned by value, so a later call never frees what a caller holds.
    static QImage tintedFrame(const QString& ref, int frame, const QColor& color, int mode);
    // Frame 0 of a set as a size x size preview on transparent, centred at its aspect ratio:
    // coloured sets in their own colours, the others filled with the colour.
    static QPixmap thumbnail(const QString& ref, int size, const QColor& color);

    // The set's ".vksprite" bytes: magic, version 1, name, grid, flags and the sheet as PNG. A
    // set read from bytes packs to exactly those bytes.
    static QByteArray packSet(const ParticleSpriteSet& set);
    // Reads ".vksprite" bytes into the set (its reference and serial untouched). False for a
    // wrong magic, version 0, bytes that end early or a sheet that does not decode; the set is
    // then to be discarded. The grid is held inside the sheet (a cell at least one pixel).
    static bool unpackSet(const QByteArray& bytes, ParticleSpriteSet& set);
    // The folder of the user's sprite sets (created only by a save).
    static QString userLibraryDir();
    // Writes the set into the user folder under a new random id and registers it as "user:" and
    // the id. An empty reference, nothing registered and the reason in `error` when the file
    // could not be written whole.
    static QString saveUserSet(ParticleSpriteSet set, QString* error = nullptr);
    // True for a user set read from or saved into the user folder, whose file may be deleted.
    static bool canDeleteUserSet(const QString& ref);
    // Removes a user set's file and forgets the set. Only a plain id whose file lies in the user
    // folder is removed; any other reference removes no file, which is no failure. False when a
    // file was to be removed and could not be (the set then stays registered, as it will at the
    // next start), or for a reference that is not a user set's.
    static bool deleteUserSet(const QString& ref);
    // Copies a "project:" set into the user library and returns its new "user:" reference; any
    // other reference, or a copy that could not be written, gives the reference back unchanged,
    // the latter with the reason in `error`.
    static QString promoteToUserSet(const QString& ref, QString* error = nullptr);
    // Registers a set embedded in a project or preset and returns the reference an emitter is
    // to use: its own reference while that names a set with the same content, else "project:"
    // and the SHA-1 of the bytes (equal bytes give one set). Bytes that are no sprite set give
    // the reference back unchanged.
    static QString adoptEmbedded(const QString& ref, const QByteArray& bytes);
    // Bytes a project carried under a reference that did not read as a sprite set: kept so that
    // a save writes them back as they came (empty when none). Forgotten with the project sets,
    // and by a new project.
    static void keepUnreadCarriedBytes(const QString& ref, const QByteArray& bytes);
    static QByteArray unreadCarriedBytes(const QString& ref);
    // Forgets what belonged to the open document alone: its unread carried bytes and the user
    // sets it kept as its own copies (keepUserSetAs). New and Open both start without them.
    static void forgetDocumentCarriedSets();
    // The reference adoptEmbedded will give the bytes, without registering anything: a reader
    // names its sets with it before it knows whether the whole file reads.
    static QString adoptedRef(const QString& ref, const QByteArray& bytes);
    // How many sprite sheets have been decoded (each decode costs the whole picture).
    static int sheetsDecoded();
    // The reference adoptEmbedded gives the bytes when their own reference does not apply,
    // without registering them.
    static QString embeddedRef(const QByteArray& bytes);
    // Forgets every project set, and what forgetDocumentCarriedSets forgets.
    static void clearProjectSets();
    // A user set about to leave the library stays with the open scene as the project set
    // `projectRef`: until the project sets are cleared, find(userRef) gives that copy once the
    // user set is gone, so a state the undo history brings back still draws and saves it.
    static void keepUserSetAs(const QString& userRef, const QString& projectRef);

    // A set made of an image cut into a grid of columns x rows: each used cell is scaled
    // uniformly into a square cell of at most maxCell pixels (the sheet kept within 2048 pixels
    // a side where it can be, never below 8 pixels a cell), centred, on transparent.
    static ParticleSpriteSet buildSetFromImage(const QImage& image, int columns, int rows,
                                               int usedCells, int maxCell);
    // True when a sampled, visible pixel (alpha 32 or more) has channels more than 38 apart.
    static bool imageHasColor(const QImage& image);
};

// ParticleSprites::adoptedRef for a reader that meets the same bytes many times (a file may name
// one stored sheet from every emitter): each distinct content is hashed and decoded once. Holds
// the bytes it has seen until it goes, so use one per read.
class ParticleSpriteAdoption
{
public:
    QString adoptedRef(const QString& ref, const QByteArray& bytes);

private:
    struct Content
    {
        QString contentRef;
        int readsAsSet = -1; // -1 not probed yet
        // Whether the registered set of a reference holds this content.
        std::map<QString, bool> sameAsOwn;
    };
    Content& contentOf(const QByteArray& bytes);
    // By the bytes' storage, which `m_seen` keeps alive, then by their hash.
    std::map<std::pair<const char*, qsizetype>, Content*> m_byData;
    std::map<QString, Content> m_byRef;
    std::vector<QByteArray> m_seen;
};

// Paints the fourteen built-in sets (white pictures whose alpha is the shape).
void paintBuiltinParticleSprites(const std::function<void(ParticleSpriteSet)>& add);

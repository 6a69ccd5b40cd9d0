/*
 * Translates between the integer brush indices used at run time and the kind and id pairs stored
 * in JSON and XML. Writers go through refForIndex(), which asks the installed registries or, if
 * the current thread has a snapshot table, that table and the builtin list. Readers go through
 * brushTextureIndexFromRef(), which uses the live registries even while a snapshot is set.
 * Registries must therefore be installed before user or project references are read. To write from
 * a snapshot, build the table first, then hold a ScopedBrushTextureRefTable on the writing thread.
 */
#include "textures/brush_texture_ref.h"

#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QCoreApplication>

#include <utility>

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace {

// Lookups run both ways, from index to names and from names to index, and stop at the first match,
// so both the index and the kind and id pair have to be unique.
struct BuiltinTextureRef
{
    int index;
    const char* kind;
    const char* id;
};

// The ids are fixed names, independent of the display names, so that files stay readable when a
// brush is renamed.
constexpr BuiltinTextureRef kBuiltinTextureRefs[] = {
    {0, "builtin-ink", "ink/default"},
    {1, "builtin-tile", "tile/chalk"},
    {2, "builtin-tile", "tile/pencil"},
    {3, "builtin-tile", "tile/watercolor"},
    {4, "builtin-tile", "tile/grain"},
    {5, "builtin-tile", "tile/marker"},
    {6, "builtin-tile", "tile/halftone"},
    {7, "builtin-tile", "tile/big_halftone"},
    {8, "builtin-tile", "tile/inverse_halftone"},
    {50, "builtin-taper", "taper/light"},
    {51, "builtin-taper", "taper/strong"},
    {52, "builtin-taper", "taper/lively_ink"},
    {100, "builtin-stamp", "stamp/foliage"},
    {101, "builtin-stamp", "stamp/ink_splat"},
    {102, "builtin-stamp", "stamp/bristle"},
    {103, "builtin-stamp", "stamp/grass"},
    {104, "builtin-stamp", "stamp/spatter"},
    {105, "builtin-stamp", "stamp/dense_foliage"},
    {106, "builtin-stamp", "stamp/cloud_puff"},
    {107, "builtin-stamp", "stamp/charcoal"},
    {108, "builtin-stamp", "stamp/dense_grit"},
    {109, "builtin-stamp", "stamp/dense_grass"},
    {110, "builtin-stamp", "stamp/blossom"},
    {111, "builtin-stamp", "stamp/tracks"},
    {112, "builtin-stamp", "stamp/charcoal2"},
};

// Null for an index outside the table, such as 9 or 113.
const BuiltinTextureRef* builtinTextureRef(int index)
{
    for (const BuiltinTextureRef& ref : kBuiltinTextureRefs) {
        if (ref.index == index)
            return &ref;
    }
    return nullptr;
}

// Shared by all threads, unlike the snapshot pointer below. Its pointers can be null, so each use
// tests them first.
BrushTextureRegistries& installedRegistries()
{
    static BrushTextureRegistries registries;
    return registries;
}

// Null means that this thread reads the live registries. The table belongs to whoever set it.
thread_local const BrushTextureRefTable* tSnapshotTable = nullptr;

// The context has to equal the one in the QT_TRANSLATE_NOOP marks at the call sites, or the
// translation is not found.
QString refText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The kind and id from the live registries; both empty for an index that names nothing.
BrushTextureRefEntry liveRefForIndex(int index)
{
    // Kind and id are looked up separately, so one can be set while the other stays empty. User
    // and project textures share a kind, and the saved reference does not tell them apart.
    const BrushTextureRegistries& r = installedRegistries();
    BrushTextureRefEntry ref;
    if (BrushTextures::isBundledStamp(index))
        ref.kind = QStringLiteral("bundled-stamp");
    else if (BrushTextures::isBundledTile(index))
        ref.kind = QStringLiteral("bundled-tile");
    else if (BrushTextures::isBundledFillTexture(index))
        ref.kind = QStringLiteral("bundled-fill");
    else if (BrushTextures::isUserStamp(index) || BrushTextures::isProjectEmbeddedStamp(index))
        ref.kind = QStringLiteral("user-stamp");
    else if (BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index))
        ref.kind = QStringLiteral("user-tile");
    else if (const BuiltinTextureRef* builtin = builtinTextureRef(index))
        ref.kind = QString::fromLatin1(builtin->kind);

    // The first registry with a non-empty id wins, in the order user stamps, project stamps, user
    // tiles, project textures.
    if (r.userStamps)
        ref.id = r.userStamps->textureIdForIndex(index);
    if (ref.id.isEmpty() && r.projectStamps)
        ref.id = r.projectStamps->textureIdForIndex(index);
    if (ref.id.isEmpty() && r.userTiles)
        ref.id = r.userTiles->textureIdForIndex(index);
    if (ref.id.isEmpty() && r.projectTextures)
        ref.id = r.projectTextures->textureIdForIndex(index);
    // Shipped and builtin ids are used when no registry knows the index; index 3 then becomes
    // "tile/watercolor".
    if (ref.id.isEmpty()) {
        if (BrushTextures::isBundledStamp(index))
            ref.id = BrushTextures::bundledStampTextureRefId(index);
        else if (BrushTextures::isBundledTile(index))
            ref.id = BrushTextures::bundledTileTextureRefId(index);
        else if (BrushTextures::isBundledFillTexture(index))
            ref.id = BrushTextures::bundledFillTextureRefId(index);
        else if (const BuiltinTextureRef* builtin = builtinTextureRef(index))
            ref.id = QString::fromLatin1(builtin->id);
    }
    return ref;
}

BrushTextureRefEntry refForIndex(int index)
{
    if (!tSnapshotTable)
        return liveRefForIndex(index);
    // The snapshot leaves builtin indices out, so they are answered from the constant table. An
    // index in neither gives an empty entry.
    if (const BuiltinTextureRef* builtin = builtinTextureRef(index))
        return {QString::fromLatin1(builtin->kind), QString::fromLatin1(builtin->id)};
    return tSnapshotTable->value(index);
}

// Builtin tiles 1 to 8 are not counted; the snapshot, which uses this to decide on a repeat value,
// skips them anyway.
bool isTileIndex(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isBundledFillTexture(index) ||
           BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index);
}

bool isUserOrProjectIndex(int index)
{
    return BrushTextures::isUserStamp(index) || BrushTextures::isProjectEmbeddedStamp(index) ||
           BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index);
}

} // namespace

// Hands back the previous set so that a caller can reinstall it later.
BrushTextureRegistries setBrushTextureRegistries(const BrushTextureRegistries& registries)
{
    return std::exchange(installedRegistries(), registries);
}

BrushTextureRefTable brushTextureRefTableForSnapshot()
{
    std::vector<int> indices = BrushTextures::bundledTileIndices();
    for (const std::vector<int>& more :
         {BrushTextures::bundledFillTextureIndices(), BrushTextures::userTileIndices(),
          BrushTextures::projectEmbeddedTileIndices(), BrushTextures::userStampIndices(),
          BrushTextures::projectEmbeddedStampIndices()})
        indices.insert(indices.end(), more.begin(), more.end());
    // Shipped stamps are found by probing: 113 is the first index after the builtin stamps, and
    // the bound is asked for again on each pass.
    for (int index = 113; index < BrushTextures::allocateNextStampBrushIndex(); ++index) {
        if (BrushTextures::isBundledStamp(index))
            indices.push_back(index);
    }
    // Records may repeat indices gathered above or carry a negative one; the filter below drops
    // both.
    if (const ProjectEmbeddedTextures* textures = installedRegistries().projectTextures) {
        for (const auto& record : textures->records())
            indices.push_back(record.brushIndex);
    }
    BrushTextureRefTable table;
    for (int index : indices) {
        if (index < 0 || builtinTextureRef(index) || table.contains(index))
            continue;
        // Asks the live registries directly, so a snapshot active on this thread cannot feed the
        // new one.
        BrushTextureRefEntry ref = liveRefForIndex(index);
        if (isTileIndex(index))
            ref.tileRepeat = BrushTextures::tileRepeatDenominator(index);
        // One filled half is enough to be stored here, though the JSON and XML writers leave out
        // kind and id unless both are present.
        if (!ref.kind.isEmpty() || !ref.id.isEmpty())
            table.insert(index, std::move(ref));
    }
    return table;
}

const BrushTextureRefTable* brushTextureRefTableOnThisThread()
{
    return tSnapshotTable;
}

// Remembers the table in force so that scopes can nest. A null table switches this thread back to
// the live registries for the scope.
ScopedBrushTextureRefTable::ScopedBrushTextureRefTable(const BrushTextureRefTable* table)
    : m_previous(tSnapshotTable)
{
    tSnapshotTable = table;
}

// The pointer is per thread, so destroy the scope on the thread that created it, in reverse order
// of creation. The table has to outlive the scope.
ScopedBrushTextureRefTable::~ScopedBrushTextureRefTable()
{
    tSnapshotTable = m_previous;
}

QString brushTextureKindForIndex(int index)
{
    return refForIndex(index).kind;
}

QString brushTextureIdForIndex(int index)
{
    return refForIndex(index).id;
}

// Tries the registry that the kind names, then the builtin pairs, then the fallback index, and
// returns -1 when all fail.
int brushTextureIndexFromRef(const QString& kind, const QString& id, int fallbackIndex)
{
    const BrushTextureRegistries& r = installedRegistries();
    if (!id.isEmpty()) {
        int found = -1;
        if (kind == QLatin1String("bundled-stamp"))
            found = BrushTextures::bundledStampIndexFromRef(id);
        else if (kind == QLatin1String("bundled-tile"))
            found = BrushTextures::bundledTileIndexFromRef(id);
        else if (kind == QLatin1String("bundled-fill"))
            found = BrushTextures::bundledFillTextureIndexFromRef(id);
        else if (kind == QLatin1String("user-stamp") && r.userStamps)
            found = r.userStamps->indexFromTextureRef(kind, id);
        else if (kind == QLatin1String("user-tile") && r.userTiles)
            found = r.userTiles->indexFromTextureRef(kind, id);
        else if (kind == QLatin1String("project-tile") && r.projectTextures) {
            for (const auto& record : r.projectTextures->records()) {
                // A record without an index or image data is passed over, and the search goes on
                // to later records with the same id.
                if (record.id == id && record.brushIndex >= 0 && !record.pngData.isEmpty()) {
                    found = record.brushIndex;
                    break;
                }
            }
        }
        // A miss is not final: the builtin pairs and the fallback still get their turn.
        if (found >= 0)
            return found;
    }
    for (const BuiltinTextureRef& ref : kBuiltinTextureRefs) {
        if (kind == QLatin1String(ref.kind) && id == QLatin1String(ref.id))
            return ref.index;
    }
    // A shipped index is never taken from the fallback: shipped indices change between runs.
    if (fallbackIndex >= 0 &&
        (isUserOrProjectIndex(fallbackIndex) || builtinTextureRef(fallbackIndex)))
        return fallbackIndex;
    // An unmatched reference with fallback 3 has returned 3 by now, since 3 is builtin; one whose
    // fallback is merely a shipped index ends here.
    return -1;
}

// Turns "a/b" into "a_b". This cannot be reversed, and "a_b" gives the same result, so ids that
// differ only in these characters coincide.
QString packSafeTextureAssetId(const QString& id)
{
    QString safe = id.trimmed();
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return safe;
}

QJsonObject brushTextureRefToJson(int index)
{
    QJsonObject object;
    const BrushTextureRefEntry ref = refForIndex(index);
    if (!ref.kind.isEmpty() && !ref.id.isEmpty()) {
        object.insert(QStringLiteral("kind"), ref.kind);
        object.insert(QStringLiteral("id"), ref.id);
    }
    // Written even without kind and id, since readers use it as the fallback.
    object.insert(QStringLiteral("index"), index);
    return object;
}

QJsonObject brushTextureRefToPackJson(int index)
{
    QJsonObject object = brushTextureRefToJson(index);
    const QString kind = object.value(QStringLiteral("kind")).toString();
    const QString id = object.value(QStringLiteral("id")).toString();
    // Kind and id are inserted together or not at all, so an empty id leaves nothing to rewrite.
    if (id.isEmpty())
        return object;
    QString packKind = kind;
    if (kind == QLatin1String("bundled-tile") || kind == QLatin1String("bundled-fill"))
        packKind = QStringLiteral("user-tile");
    else if (kind == QLatin1String("bundled-stamp"))
        packKind = QStringLiteral("user-stamp");
    // A shipped tile "a/b" leaves as "user-tile" with id "a_b". Builtin references keep their
    // slash, because reading compares them with the table exactly. The index stays unchanged.
    if (packKind == QLatin1String("user-stamp") || packKind == QLatin1String("user-tile")) {
        object.insert(QStringLiteral("kind"), packKind);
        object.insert(QStringLiteral("id"), packSafeTextureAssetId(id));
    }
    return object;
}

bool brushTextureRefFromJson(const QJsonObject& object, int& out, QString* error)
{
    const QJsonValue indexValue = object.value(QStringLiteral("index"));
    // Only a whole JSON number counts: the string "3" and the number 3.5 both become -1, which
    // means no fallback.
    const int index = indexValue.isDouble() ? indexValue.toInt(-1) : -1;
    const int resolved =
        brushTextureIndexFromRef(object.value(QStringLiteral("kind")).toString(),
                                 object.value(QStringLiteral("id")).toString(), index);
    // On failure out keeps its old value, and error may be null.
    if (resolved < 0) {
        if (error)
            *error = refText(QT_TRANSLATE_NOOP("QObject", "Unknown brush texture reference."));
        return false;
    }
    out = resolved;
    return true;
}

QJsonObject fillTextureRefToJson(int index)
{
    return brushTextureRefToJson(index);
}

bool fillTextureRefFromJson(const QJsonObject& object, int& out, QString* error)
{
    if (!brushTextureRefFromJson(object, out, error))
        return false;
    // The range 0 to 49 admits the default ink as well as the builtin tiles. By this point out has
    // been written, so after a failure callers have to go by the return value and not by out.
    const bool tile = (out >= 0 && out <= 49) || BrushTextures::isBundledFillTexture(out) ||
                      BrushTextures::isUserTile(out) || BrushTextures::isProjectEmbeddedTile(out);
    if (!tile) {
        if (error)
            *error = refText(
                QT_TRANSLATE_NOOP("QObject", "Fill texture reference is not a tile texture."));
        return false;
    }
    return true;
}

// Call this right after writeStartElement(), before any text, since QXmlStreamWriter accepts
// attributes only there. An incomplete reference writes neither attribute.
void writeBrushTextureRefAttributes(QXmlStreamWriter& writer, int index)
{
    const QString kind = brushTextureKindForIndex(index);
    const QString id = brushTextureIdForIndex(index);
    if (kind.isEmpty() || id.isEmpty())
        return;
    writer.writeAttribute(QStringLiteral("kind"), kind);
    writer.writeAttribute(QStringLiteral("id"), id);
}

void writeBrushTextureElement(QXmlStreamWriter& writer, const QString& name, int index)
{
    writer.writeStartElement(name);
    writeBrushTextureRefAttributes(writer, index);
    // The index as text is what resolveBrushTextureFromXml() falls back on when the attributes are
    // absent or do not resolve.
    writer.writeCharacters(QString::number(index));
    writer.writeEndElement();
}

int resolveBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text)
{
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    const QString kind = attributes.value(QLatin1String("kind")).toString();
    const QString id = attributes.value(QLatin1String("id")).toString();
    if (!kind.isEmpty() || !id.isEmpty()) {
        // Passing -1 as fallback lets only a real match count here; the element's number is
        // considered separately below.
        const int resolved = brushTextureIndexFromRef(kind, id, -1);
        if (resolved >= 0)
            return resolved;
    }
    // The number is returned as read, so " 12 " gives 12 and "abc" gives -1. It is not checked
    // against the known textures, so callers have to cope with an index that names nothing.
    return ok ? number : -1;
}

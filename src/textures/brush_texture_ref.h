#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringView>

class ProjectEmbeddedStamps;
class ProjectEmbeddedTextures;
class QXmlStreamAttributes;
class QXmlStreamWriter;
class UserStampRegistry;
class UserTileTextureRegistry;

// Brush and texture indices hold for one run only; a file names a texture by a kind and a stable
// id, with the index beside it as a fallback.

// Empty when the index names nothing.
QString brushTextureKindForIndex(int index);
QString brushTextureIdForIndex(int index);
// The index a reference names now; -1 when neither it nor the fallback names anything.
int brushTextureIndexFromRef(const QString& kind, const QString& id, int fallbackIndex);

// "kind" and "id" on the current element, when the index has both.
void writeBrushTextureRefAttributes(QXmlStreamWriter& writer, int index);
// A whole element: the reference attributes and the index as its text.
void writeBrushTextureElement(QXmlStreamWriter& writer, const QString& name, int index);
// The reference attributes first, else the decimal text; -1 when neither gives an index.
int resolveBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text);

// The folder name of an id inside a pack: trimmed, every "/" and "\\" made "_".
QString packSafeTextureAssetId(const QString& id);

// JSON: "kind" and "id" when the index has both, and always "index".
QJsonObject brushTextureRefToJson(int index);
// For a pack: user and project items with their pack-safe id, shipped stamps and tiles as the
// user stamps and tiles the receiving side makes of the pictures the pack carries.
QJsonObject brushTextureRefToPackJson(int index);
// False with "Unknown brush texture reference." when the reference resolves to nothing; `out`
// is then left as it was.
bool brushTextureRefFromJson(const QJsonObject& object, int& out, QString* error = nullptr);
QJsonObject fillTextureRefToJson(int index);
// As above, and refused with "Fill texture reference is not a tile texture." unless the index is
// 0..49, a shipped fill texture, a user tile or a project tile.
bool fillTextureRefFromJson(const QJsonObject& object, int& out, QString* error = nullptr);

// The registries whose ids the references name. The director installs its own for the whole
// run; none installed means user and project items have no references.
struct BrushTextureRegistries
{
    const UserStampRegistry* userStamps = nullptr;
    const ProjectEmbeddedStamps* projectStamps = nullptr;
    const UserTileTextureRegistry* userTiles = nullptr;
    const ProjectEmbeddedTextures* projectTextures = nullptr;
};
// Answers the registries installed before.
BrushTextureRegistries setBrushTextureRegistries(const BrushTextureRegistries& registries);

// The kind and id of every index that is not built in, as they are now, and a tile's repeat size
// (the larger side of its picture; 0 for anything but a tile). A background save writes its
// references and compares its tile scales against such a copy, taken with the scene snapshot on
// the GUI thread, never against the registries the GUI thread goes on changing.
struct BrushTextureRefEntry
{
    QString kind;
    QString id;
    int tileRepeat = 0;
};
using BrushTextureRefTable = QHash<int, BrushTextureRefEntry>;
BrushTextureRefTable brushTextureRefTableForSnapshot();

// While one lives, kind and id lookups and tile repeat sizes on this thread answer from `table`
// (built-in indices from their fixed ids) instead of the live registries. It holds for this
// thread only: work handed to other threads takes brushTextureRefTableOnThisThread() along and
// installs it there.
class ScopedBrushTextureRefTable
{
public:
    explicit ScopedBrushTextureRefTable(const BrushTextureRefTable* table);
    ~ScopedBrushTextureRefTable();
    ScopedBrushTextureRefTable(const ScopedBrushTextureRefTable&) = delete;
    ScopedBrushTextureRefTable& operator=(const ScopedBrushTextureRefTable&) = delete;

private:
    const BrushTextureRefTable* m_previous;
};

// The table installed on this thread by the innermost ScopedBrushTextureRefTable; null when none.
const BrushTextureRefTable* brushTextureRefTableOnThisThread();

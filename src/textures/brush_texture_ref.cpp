#include "textures/brush_texture_ref.h"

#include <QXmlStreamAttributes>
#include <QXmlStreamWriter>

namespace {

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

const BuiltinTextureRef* builtinTextureRef(int index)
{
    for (const BuiltinTextureRef& ref : kBuiltinTextureRefs) {
        if (ref.index == index)
            return &ref;
    }
    return nullptr;
}

} // namespace

// Shipped, user and project stamps and tiles have no registries yet: only the built-in indices
// have references, and only they are accepted as a fallback. The registries join these lookups
// when they arrive.
QString brushTextureKindForIndex(int index)
{
    const BuiltinTextureRef* ref = builtinTextureRef(index);
    return ref ? QString::fromLatin1(ref->kind) : QString();
}

QString brushTextureIdForIndex(int index)
{
    const BuiltinTextureRef* ref = builtinTextureRef(index);
    return ref ? QString::fromLatin1(ref->id) : QString();
}

int brushTextureIndexFromRef(const QString& kind, const QString& id, int fallbackIndex)
{
    for (const BuiltinTextureRef& ref : kBuiltinTextureRefs) {
        if (kind == QLatin1String(ref.kind) && id == QLatin1String(ref.id))
            return ref.index;
    }
    // A shipped index is never taken from the fallback: shipped indices change between runs.
    return builtinTextureRef(fallbackIndex) ? fallbackIndex : -1;
}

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
        const int resolved = brushTextureIndexFromRef(kind, id, -1);
        if (resolved >= 0)
            return resolved;
    }
    return ok ? number : -1;
}

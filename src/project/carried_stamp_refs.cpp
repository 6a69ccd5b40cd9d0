/*
 * Turns the brush and fill elements of a file into texture indices. A per-thread pointer to the
 * stamps the file carries is installed and put back by a scope object; the two-argument brush
 * lookup passes it on, while the fill lookup does not consult it.
 */
#include "project/carried_stamp_refs.h"

#include "textures/brush_texture_ref.h"
#include "textures/project_embedded_stamps.h"

#include <QXmlStreamAttributes>

namespace {

thread_local const ProjectEmbeddedStamps* tCarriedStamps = nullptr;

} // namespace

ScopedCarriedStamps::ScopedCarriedStamps(const ProjectEmbeddedStamps* carried)
    : m_previous(tCarriedStamps)
{
    tCarriedStamps = carried;
}

ScopedCarriedStamps::~ScopedCarriedStamps()
{
    // Putting the previous pointer back, not null, lets scopes nest; they must end in reverse
    // order on the thread that opened them.
    tCarriedStamps = m_previous;
}

const ProjectEmbeddedStamps* carriedStampsOnThisThread()
{
    return tCarriedStamps;
}

int resolveFileBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text)
{
    return resolveFileBrushTextureFromXml(attributes, text, tCarriedStamps);
}

int resolveFileFillTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text)
{
    const QStringView kind = attributes.value(QStringLiteral("kind"));
    if (kind == QLatin1String("bundled-fill") || kind == QLatin1String("bundled-tile")) {
        // A failed lookup gives -1, and the element's number is used; text that is no number then
        // gives 0.
        const int shipped = brushTextureIndexFromRef(
            kind.toString(), attributes.value(QStringLiteral("id")).toString(), -1);
        if (shipped >= 0)
            return shipped;
    }
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? number : 0;
}

int resolveFileBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text,
                                   const ProjectEmbeddedStamps* carried)
{
    if (carried) {
        bool ok = false;
        const int fileIndex = text.trimmed().toInt(&ok);
        const ProjectEmbeddedStamp* record = ok ? carried->entryForBrushIndex(fileIndex) : nullptr;
        // The number alone proves nothing: the id must match too, or the ordinary lookup decides.
        if (record && record->id == attributes.value(QStringLiteral("id")))
            return fileIndex;
    }
    return resolveBrushTextureFromXml(attributes, text);
}

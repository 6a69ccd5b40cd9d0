/*
 * Gathers and rewrites the brush and fill indexes held in a project's figures, and reads and
 * writes the user's JSON list files. Both index functions are told by the caller's place functions
 * where an index sits, so one walk over layers and groups serves every kind of index. For the list
 * files, a failed read is followed by a save with the set-aside flag raised, which moves or copies
 * the old file away before a new one replaces it.
 */
#include "textures/project_embedded_assets.h"

#include "model/group.h"
#include "model/layer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSettings>
#include <QXmlStreamAttributes>

namespace {

void forEachProjectLayerFigure(const std::vector<Layer>& layers, const std::vector<Group>& groups,
                               const std::function<void(const Figure&)>& visit)
{
    // One walk serves the loose layers and each group's own layers, so a figure in a group is not
    // missed.
    const auto walk = [&visit](const std::vector<Layer>& list) {
        for (const Layer& layer : list) {
            for (const auto& [frameNumber, frame] : layer.frames) {
                for (const Figure& figure : frame.figures)
                    visit(figure);
            }
        }
    };
    walk(layers);
    for (const Group& group : groups)
        walk(group.layers);
}

// Calls `rewrite` on each figure for which `uses` holds, reaching the others only through const
// access so that they are not detached from their copies.
void rewriteProjectLayerFigures(std::vector<Layer>& layers, std::vector<Group>& groups,
                                const std::function<bool(const Figure&)>& uses,
                                const std::function<void(Figure&)>& rewrite)
{
    const auto walk = [&](std::vector<Layer>& list) {
        for (Layer& layer : list) {
            for (auto& [frameNumber, frame] : layer.frames) {
                for (std::size_t f = 0; f < frame.figures.size(); ++f) {
                    // Plain access to a shared list would copy it, so the test reads through const
                    // and only a figure that needs rewriting is reached for writing.
                    if (uses(std::as_const(frame.figures)[f]))
                        rewrite(frame.figures[f]);
                }
            }
        }
    };
    walk(layers);
    for (Group& group : groups)
        walk(group.layers);
}

} // namespace

std::set<int> collectProjectIndexes(const std::vector<Layer>& layers,
                                    const std::vector<Group>& groups, FigureIndexPlace figureIndex,
                                    StrokeIndexPlace strokeIndex, bool (*counts)(int))
{
    // A set, so an index used by many strokes is reported once, in ascending order.
    std::set<int> used;
    const auto add = [&used, counts](const int* index) {
        // The null test comes first: a place function gives null where there is no index, and
        // `counts` takes a plain int.
        if (index && counts(*index))
            used.insert(*index);
    };
    forEachProjectLayerFigure(layers, groups, [&](const Figure& figure) {
        add(figureIndex(figure));
        for (const Segment& segment : figure.segments) {
            for (const DrawingStroke& stroke : segment.drawingStrokes)
                add(strokeIndex(stroke));
        }
    });
    return used;
}

void remapProjectIndexes(const QHash<int, int>& remap, std::vector<Layer>& layers,
                         std::vector<Group>& groups, FigureIndexPlace figureIndex,
                         StrokeIndexPlace strokeIndex)
{
    if (remap.isEmpty())
        return;
    const auto remapped = [&remap](const int* index) { return index && remap.contains(*index); };
    // The places are read through const access; the objects themselves are not const here.
    const auto rewrite = [&remap](const int* index) {
        // Each place is looked up once and the result is not looked up again: with 5 to 7 and 7 to
        // 9 in the map, 5 becomes 7 and a former 7 becomes 9.
        if (index)
            *const_cast<int*>(index) = remappedProjectIndex(remap, *index);
    };
    const auto strokeUses = [&](const DrawingStroke& stroke) {
        return remapped(strokeIndex(stroke));
    };
    // True at the first hit, in the figure itself or in any stroke; this decides whether the
    // figure is opened for writing at all.
    const auto figureUses = [&](const Figure& figure) {
        if (remapped(figureIndex(figure)))
            return true;
        for (const Segment& segment : figure.segments) {
            for (const DrawingStroke& stroke : segment.drawingStrokes) {
                if (strokeUses(stroke))
                    return true;
            }
        }
        return false;
    };
    rewriteProjectLayerFigures(layers, groups, figureUses, [&](Figure& figure) {
        rewrite(figureIndex(figure));
        for (std::size_t s = 0; s < figure.segments.size(); ++s) {
            // `seen` is for the test alone. The write loop below fetches the segment again through
            // non-const access, so that the places it rewrites belong to this figure's own copy.
            const Segment& seen = std::as_const(figure.segments)[s];
            bool touched = false;
            for (const DrawingStroke& stroke : seen.drawingStrokes)
                touched = touched || strokeUses(stroke);
            if (!touched)
                continue; // left shared
            for (DrawingStroke& stroke : figure.segments[s].drawingStrokes)
                rewrite(strokeIndex(stroke));
        }
    });
}

int remappedProjectIndex(const QHash<int, int>& remap, int index)
{
    // A lookup that adds nothing to the map; an index that is no key comes back unchanged.
    const auto found = remap.constFind(index);
    return found != remap.constEnd() ? found.value() : index;
}

// Equal bytes give equal keys, so two items with the same picture share one entry in a map keyed
// this way.
QString projectAssetKey(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

int projectXmlInt(const QXmlStreamAttributes& attributes, const char* name, int fallback)
{
    bool ok = false;
    // The whole text must be a number that fits an int: "12" gives 12, while "12px", "3000000000"
    // and a missing attribute give the fallback.
    const int value = attributes.value(QLatin1String(name)).toInt(&ok);
    return ok ? value : fallback;
}

QString userAssetConfigFolder()
{
    // The same store the application opens for its preferences.
    const QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                          QStringLiteral("Vellumkin"));
    return QFileInfo(store.fileName()).absolutePath();
}

bool isSafeUserAssetId(const QString& id)
{
    if (id.isEmpty() || id.size() > 200 || id == QLatin1String(".") || id == QLatin1String(".."))
        return false;
    for (const QChar c : id) {
        // Both slashes and the colon are refused on every platform, so an id gets the same answer
        // wherever the file is opened.
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == QLatin1Char('/') ||
            c == QLatin1Char('\\') || c == QLatin1Char(':'))
            return false;
    }
    return true;
}

QByteArray readBoundedUserFile(const QString& path, qint64 maxBytes, bool* opened)
{
    QFile file(path);
    // A file of exactly `maxBytes` is still accepted. `opened` is false both for a file that
    // cannot be opened and for one that is too large, which tells these apart from an empty file.
    const bool isOpen = file.open(QIODevice::ReadOnly) && file.size() <= maxBytes;
    if (opened)
        *opened = isOpen;
    // The limit is given again, so a file that grows after the size check is still not read past
    // it.
    return isOpen ? file.read(maxBytes) : QByteArray();
}

bool setAsideUnreadableUserFile(const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    QString target = path + QStringLiteral(".unreadable");
    // If every name up to "-999" is taken, the loop ends on one that exists. Neither QFile::rename
    // nor QFile::copy overwrites a file, so both then fail and the answer is false.
    for (int n = 2; QFileInfo::exists(target) && n < 1000; ++n)
        target = path + QStringLiteral(".unreadable-%1").arg(n);
    // A copy keeps what the file held as well as a move does, where the folder refuses a move.
    return QFile::rename(path, target) || QFile::copy(path, target);
}

bool readUserJsonFile(const QString& path, qint64 maxBytes, QJsonObject& root, bool* found)
{
    // Cleared first, so a failed read leaves no entries from an earlier use of `root`.
    root = QJsonObject();
    const bool exists = QFileInfo::exists(path);
    if (found)
        *found = exists;
    if (!exists)
        return true;
    bool opened = false;
    const QByteArray bytes = readBoundedUserFile(path, maxBytes, &opened);
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    // A file of zero bytes is a parse error, and a top-level array parses but is no object; both
    // count as unreadable, with `found` true.
    if (!opened || parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    root = document.object();
    return true;
}

bool writeUserJsonFile(const QString& path, const QJsonObject& root, bool& setAsideFirst)
{
    // QSaveFile does not create missing folders. If this fails, the open below fails too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (setAsideFirst) {
        // Writing over a list that could neither be read nor kept elsewhere would lose every
        // entry it holds: the flag stays, so no later save writes over it either.
        if (!setAsideUnreadableUserFile(path))
            return false;
        // Cleared before the write: should the write fail, the old contents are already kept under
        // the other name and the next try need not set them aside again.
        setAsideFirst = false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // A short write skips the commit. Without a commit QSaveFile drops its temporary file, and
    // whatever stood at `path` stays as it was.
    return file.write(bytes) == bytes.size() && file.commit();
}

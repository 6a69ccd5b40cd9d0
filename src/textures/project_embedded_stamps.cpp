/*
 * Keeps the stamp brushes of a project with the project, as PNG tips packed into one blob per
 * stamp, and brings them back after a load. On a save, syncForSnapshot gathers a record for the
 * stamps in use from the user's files, the shipped tips or the earlier copy, and writeXml then
 * writes them out. On a load, readXml must run first, then finalizeAfterLoad settles each record's
 * index and registers the tips, and applyBrushIndexRemap moves the strokes, since
 * finalizeAfterLoad leaves layers alone. The records live in m_records and the moves in
 * indexRemap, while the registered tips live in the static BrushTextures tables, outside any one
 * project object.
 */
#include "textures/project_embedded_stamps.h"

#include "model/group.h"
#include "model/layer.h"
#include "model/stroke_brush_preset_store.h"
#include "platform/picture_reader.h"
#include "textures/brush_texture_ref.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_xml.h"
#include "textures/user_stamp_registry.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QSize>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstdint>

namespace {

// Four bytes of magic, four of cell size and four of count, so the first length field starts at
// offset 12.
constexpr int kStampBlobHeader = 12;
constexpr int kStampBlobMaxVariants = 32;

// The low byte goes first: 300 (0x12C) is stored as 2C 01 00 00. The shifts work on an unsigned
// copy so that a negative value keeps its bit pattern and reads back unchanged.
void appendStampBlobInt(QByteArray& out, qint32 value)
{
    const auto v = static_cast<quint32>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((v >> shift) & 0xFF));
}

// Does no bounds check: the caller must have made sure that four bytes exist at `at`.
qint32 readStampBlobInt(const QByteArray& blob, qsizetype at)
{
    quint32 v = 0;
    // The step through unsigned char matters where char is signed: a byte of 0xFF would otherwise
    // widen to 0xFFFFFFFF and overwrite the higher bytes.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<quint32>(static_cast<unsigned char>(blob[at + i])) << (8 * i);
    return static_cast<qint32>(v);
}

// The figure's outline brush, and a stroke's brush when it has one of its own. An outline on the
// plain brush (0) stays plain whatever a remap says: only a foreign file can map 0 to a stamp.
const int* stampIndexOfFigure(const Figure& figure)
{
    return figure.figureBrush.index > 0 ? &figure.figureBrush.index : nullptr;
}

// Unlike a figure's brush, a stroke's own brush is handed over even at index 0. Collecting filters
// it out later through isStampIndex.
const int* stampIndexOfStroke(const DrawingStroke& stroke)
{
    return stroke.hasBrush ? &stroke.brush.index : nullptr;
}

// The "QObject" context has to match the one in the QT_TRANSLATE_NOOP calls in readXml, because Qt
// looks a text up by context and source together.
QString embeddedStampsTr(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

// The cell a carried tip is prepared to: the blob's own when it is one an import could have
// given (1..256); otherwise (a foreign or damaged file) the cell an import of a picture of the
// tip's size chooses, so the stamp keeps its shape rather than shrinking to a point.
int carriedStampTipCell(int cellSize, const QSize& tipSize)
{
    if (cellSize >= 1 && cellSize <= 256)
        return cellSize;
    return BrushTextures::chooseStampCellSizeForSource(tipSize.width(), tipSize.height());
}

// The tips of a carried blob as the tables keep them: PNG only, decoded within a bound, and
// prepared to a cell of at most 256 pixels as an import prepares them. Empty when the blob does
// not unpack or a tip does not decode.
QList<QPixmap> decodeCarriedStampTips(const QByteArray& blob)
{
    int cellSize = 0;
    QList<QByteArray> files;
    if (!unpackEmbeddedStampAsset(blob, cellSize, files))
        return {};
    QList<QPixmap> tips;
    for (const QByteArray& png : files) {
        QBuffer buffer;
        // The data must be set before the buffer is opened: QBuffer ignores setData on an open
        // device.
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAllocationLimit(kUserAssetImageAllocationLimitMb);
        const QImage picture = readPicture(reader);
        const QImage tip = UserStampRegistry::normalizeStampTip(
            picture, carriedStampTipCell(cellSize, picture.size()));
        // One tip that fails drops the whole stamp, so a caller gets either the full set of
        // variants or an empty list, never a stamp with gaps in its variants.
        if (tip.isNull())
            return {};
        tips.append(QPixmap::fromImage(tip));
    }
    return tips;
}

// What a carried blob costs, from the PNG headers alone: decoding its tips, once for all the
// records that name it (`decoding`), and, for each record, the tips the tables keep at their cell
// and, for more than one tip, the strip of them side by side (`perRecord`). Four bytes a pixel.
void carriedStampPictureCost(const QByteArray& blob, qint64& decoding, qint64& perRecord)
{
    decoding = 0;
    perRecord = 0;
    int cellSize = 0;
    QList<QByteArray> files;
    if (!unpackEmbeddedStampAsset(blob, cellSize, files))
        return;
    // Sums the prepared tips only. The source pictures go into `decoding`, because a small cell
    // can come from a large PNG.
    qint64 tips = 0;
    for (const QByteArray& png : files) {
        QBuffer buffer;
        buffer.setData(png);
        buffer.open(QIODevice::ReadOnly);
        // QImageReader::size() gets the dimensions without decoding the pixels. An unreadable
        // header gives an invalid size, which adds nothing to `decoding`, though the tip's cell is
        // still counted below.
        const QSize size = QImageReader(&buffer, "png").size();
        if (size.width() > 0 && size.height() > 0)
            decoding += qint64(size.width()) * size.height() * 4;
        const qint64 cell = carriedStampTipCell(cellSize, size);
        tips += cell * cell * 4;
    }
    // Two tips at cell 64 take 2 * 64 * 64 * 4 = 32768 bytes, and their strip as much again, so
    // 65536. A single tip has no separate strip and costs 16384.
    perRecord = files.size() > 1 ? 2 * tips : tips;
}

} // namespace

// Does not check the count itself: the list must hold 1 to 32 files, or unpackEmbeddedStampAsset
// refuses the result. One file of 500 bytes gives a blob of 12 + 4 + 500 = 516 bytes.
QByteArray packEmbeddedStampAsset(int cellSize, const QList<QByteArray>& pngFiles)
{
    QByteArray blob("vst1");
    appendStampBlobInt(blob, cellSize);
    appendStampBlobInt(blob, static_cast<qint32>(pngFiles.size()));
    for (const QByteArray& png : pngFiles) {
        appendStampBlobInt(blob, static_cast<qint32>(png.size()));
        blob.append(png);
    }
    return blob;
}

bool unpackEmbeddedStampAsset(const QByteArray& blob, int& cellSize, QList<QByteArray>& pngFiles)
{
    pngFiles.clear();
    if (blob.size() < kStampBlobHeader || !blob.startsWith("vst1"))
        return false;
    // Written before the count is checked, so it can change even when the result is false. Any
    // value is let through here, and carriedStampTipCell decides later whether it is usable.
    cellSize = readStampBlobInt(blob, 4);
    const qint32 count = readStampBlobInt(blob, 8);
    if (count < 1 || count > kStampBlobMaxVariants)
        return false;
    qsizetype at = kStampBlobHeader;
    for (qint32 i = 0; i < count; ++i) {
        if (blob.size() - at < 4) {
            pngFiles.clear();
            return false;
        }
        const qint32 length = readStampBlobInt(blob, at);
        at += 4;
        // The length is compared with the bytes left rather than added to `at`, so a huge length
        // cannot overflow the sum. With 516 bytes and `at` at 16, 500 is accepted and 501 is
        // refused.
        if (length <= 0 || length > blob.size() - at) {
            pngFiles.clear();
            return false;
        }
        pngFiles.append(blob.mid(at, length));
        at += length;
    }
    return true;
}

bool ProjectEmbeddedStamps::isStampIndex(int index)
{
    return isStampBrushIndex(index);
}

std::set<int> ProjectEmbeddedStamps::collectUsedStampIndices(const std::vector<Layer>& layers,
                                                             const StrokeBrushPresetStore& presets,
                                                             const std::vector<Group>& groups)
{
    std::set<int> used =
        collectProjectIndexes(layers, groups, stampIndexOfFigure, stampIndexOfStroke, isStampIndex);
    // Presets count as users too, so a stamp that no stroke has been drawn with yet is still
    // carried when a preset names it. The set drops duplicates.
    for (auto it = presets.presets().cbegin(); it != presets.presets().cend(); ++it) {
        if (isStampIndex(it.value().index))
            used.insert(it.value().index);
    }
    return used;
}

// Builds the record from the tip files 0.png, 1.png and so on in the stamp's own folder. The
// records are touched only after every variant has been read, so a false result leaves them as
// they were.
bool ProjectEmbeddedStamps::upsertFromUserRegistry(int index, const UserStampRegistry& registry)
{
    const UserStampEntry* entry = registry.entryForBrushIndex(index);
    if (!entry)
        return false;
    const QString folder =
        userAssetConfigFolder() + QStringLiteral("/stamps/") + entry->id + QLatin1Char('/');
    QList<QByteArray> files;
    for (int n = 0; n < entry->variantCount; ++n) {
        QFile file(folder + QString::number(n) + QStringLiteral(".png"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        files.append(file.readAll());
    }
    ProjectEmbeddedStamp record;
    record.id = entry->id;
    record.name = entry->name;
    record.brushIndex = index;
    record.cellSize = entry->cellSize;
    record.variantCount = static_cast<int>(files.size());
    record.assetBlob = packEmbeddedStampAsset(entry->cellSize, files);
    upsert(record);
    return true;
}

// Shipped stamps are carried as well, re-encoded to PNG from the tip the tables hold. The texture
// reference becomes the id, which lets finalizeAfterLoad find the shipped stamp again by name even
// if its index differs there.
bool ProjectEmbeddedStamps::upsertFromBundledStamp(int index)
{
    if (!BrushTextures::isBundledStamp(index))
        return false;
    const QString refId = BrushTextures::bundledStampTextureRefId(index);
    if (refId.isEmpty())
        return false;
    // A count below one is raised to one, so that a stamp with a tip yields at least one file and
    // its blob passes the count check on unpacking.
    const int variants = std::max(1, BrushTextures::stampShapeVariantCount(index));
    const QPixmap tip = BrushTextures::stampTipPixmap(index);
    if (tip.isNull())
        return false;
    // The tip holds its variants side by side in square cells of its height.
    const int cell = tip.height();
    QList<QByteArray> files;
    for (int i = 0; i < variants; ++i) {
        // A strip of 192 by 64 pixels with three variants is cut at x = 0, 64 and 128. A single
        // variant is taken whole, so it need not be square.
        const QPixmap variant = variants == 1 ? tip : tip.copy(i * cell, 0, cell, cell);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (variant.isNull() || !variant.save(&buffer, "PNG"))
            return false;
        files.append(png);
    }
    ProjectEmbeddedStamp record;
    record.id = refId;
    record.name = BrushTextures::bundledStampDisplayName(index);
    record.brushIndex = index;
    // This is the cell size the tables report for the stamp, not the height used above to cut the
    // strip.
    record.cellSize = BrushTextures::stampTipCellSize(index);
    record.variantCount = variants;
    record.assetBlob = packEmbeddedStampAsset(record.cellSize, files);
    upsert(record);
    return true;
}

bool ProjectEmbeddedStamps::upsertFromExisting(int index, const ProjectEmbeddedStamp& record)
{
    // The index is given twice on purpose: a record is taken over only under the index it already
    // has, so this can't be used to move a stamp.
    if (record.brushIndex < 0 || record.brushIndex != index || record.assetBlob.isEmpty())
        return false;
    ProjectEmbeddedStamp copy = record;
    // Clearing the flag makes the copy one that writeXml writes. Otherwise a stamp that was served
    // locally at the last load, and has since gone from this machine, would be left out of the
    // next save.
    copy.matchesExistingStamp = false;
    upsert(copy);
    return true;
}

// Rebuilds the records from what the scene uses now. For each index it prefers the unchanged
// earlier blob, then a fresh copy from the user's or the shipped stamp, then the earlier copy as a
// last resort.
void ProjectEmbeddedStamps::syncForSnapshot(const std::vector<Layer>& layers,
                                            const StrokeBrushPresetStore& presets,
                                            const std::vector<Group>& groups,
                                            const UserStampRegistry& registry)
{
    const std::set<int> used = collectUsedStampIndices(layers, presets, groups);
    // `carried` below points into this list, so it must not be changed before the loop has ended.
    std::vector<ProjectEmbeddedStamp> previous = takeRecordsForSync();
    const auto previousFor = [&previous](int index) -> const ProjectEmbeddedStamp* {
        for (const ProjectEmbeddedStamp& record : previous) {
            if (record.brushIndex == index && index >= 0 && !record.assetBlob.isEmpty())
                return &record;
        }
        return nullptr;
    };
    for (const int index : used) {
        const ProjectEmbeddedStamp* carried = previousFor(index);
        // An index that no table knows and no earlier record covers has no tips to copy, so it is
        // passed over without an error.
        if (!registry.isUserStampIndex(index) && !BrushTextures::isBundledStamp(index) &&
            !BrushTextures::isProjectEmbeddedStamp(index) && !carried)
            continue;
        // A stamp's tips never change under its id (imports make new ids, packs never replace):
        // the blob gathered for the last save serves again instead of reading and packing every
        // tip file, or re-encoding every shipped tip, before each save.
        if (carried && !carried->matchesExistingStamp) {
            // The name is compared although it does not affect the tips: after a rename the record
            // has to be built again, or the project would go on saving the old name.
            const UserStampEntry* entry = registry.entryForBrushIndex(index);
            const bool sameUserStamp =
                entry && entry->id == carried->id && entry->cellSize == carried->cellSize &&
                entry->variantCount == carried->variantCount && entry->name == carried->name;
            // A user entry at the index rules this case out, in line with the order below, where
            // the user's stamp is tried before the shipped one.
            const bool sameShippedStamp =
                !entry && BrushTextures::isBundledStamp(index) &&
                BrushTextures::bundledStampTextureRefId(index) == carried->id;
            if (sameUserStamp || sameShippedStamp) {
                upsertFromExisting(index, *carried);
                continue;
            }
        }
        if (upsertFromUserRegistry(index, registry) || upsertFromBundledStamp(index))
            continue;
        // Reached when neither source could supply the tips, for example for a project stamp whose
        // only data is the blob it came with.
        if (carried)
            upsertFromExisting(index, *carried);
    }
    // Comes last because the loop reads the earlier records through pointers.
    setAsideOutOfUse(previous);
}

void ProjectEmbeddedStamps::writeXml(QXmlStreamWriter& writer,
                                     std::map<QString, QByteArray>* assets) const
{
    if (!assets || m_records.empty())
        return;
    writer.writeStartElement(QStringLiteral("EmbeddedStamps"));
    for (const ProjectEmbeddedStamp& record : m_records) {
        // Records served by a stamp of this machine are skipped, so the element can end up with no
        // children. readXml then simply finds no records.
        if (record.brushIndex < 0 || record.assetBlob.isEmpty() || record.matchesExistingStamp)
            continue;
        writer.writeStartElement(QStringLiteral("Stamp"));
        writer.writeAttribute(QStringLiteral("index"), QString::number(record.brushIndex));
        writer.writeAttribute(QStringLiteral("id"), record.id);
        writer.writeAttribute(QStringLiteral("name"), record.name);
        writer.writeAttribute(QStringLiteral("cellSize"), QString::number(record.cellSize));
        writer.writeAttribute(QStringLiteral("variantCount"), QString::number(record.variantCount));
        writeCarriedAssetHash(writer, *assets, record.assetBlob);
        writer.writeEndElement();
    }
    writer.writeEndElement();
}

// The result tells only whether the element was the right one. A refusal also returns true, with
// the records emptied, so a caller that wants to know about it has to look at `error`.
bool ProjectEmbeddedStamps::readXml(QXmlStreamReader& reader,
                                    const std::map<QString, QByteArray>& assets, QString* error)
{
    if (reader.name() != QLatin1String("EmbeddedStamps"))
        return false;
    m_records.clear();
    // Both lists are emptied, so nothing from an earlier project is mixed with the records about
    // to be read.
    m_outOfUse.clear();
    readCarriedRecords(reader, QLatin1String("Stamp"), assets,
                       [this](const QXmlStreamAttributes& attributes, const QByteArray& blob) {
                           ProjectEmbeddedStamp record;
                           // The fallback of -1 fails the check below, so a record without a
                           // usable index is dropped here and never reaches finalizeAfterLoad.
                           record.brushIndex = projectXmlInt(attributes, "index", -1);
                           record.id = attributes.value(QLatin1String("id")).toString();
                           record.name = attributes.value(QLatin1String("name")).toString();
                           record.cellSize = projectXmlInt(attributes, "cellSize", 64);
                           record.variantCount = projectXmlInt(attributes, "variantCount", 1);
                           record.assetBlob = blob;
                           if (record.brushIndex >= 0 && !record.assetBlob.isEmpty())
                               m_records.push_back(record);
                       });
    // Records naming one blob share its decoded tips (see finalizeAfterLoad), but each keeps its
    // own slot; more records than the stamp slots could never all be registered.
    const auto refuse = [this, error](const QString& text) {
        m_records.clear();
        if (error)
            *error = text;
        return true;
    };
    if (m_records.size() > std::size_t(BrushTextures::kMaxStampSlots))
        return refuse(
            embeddedStampsTr(
                QT_TRANSLATE_NOOP("QObject", "The project carries more than %1 stamp brushes."))
                .arg(BrushTextures::kMaxStampSlots));
    // Maps a blob to its cost per record, so that decoding is charged once and keeping is charged
    // each time. Two records sharing one 100 by 100 tip at cell 64 cost 40000 + 2 * 16384 = 72768
    // bytes.
    QHash<QByteArray, qint64> keptPerBlob;
    qint64 carriedBytes = 0;
    qint64 cost = 0;
    for (const ProjectEmbeddedStamp& record : m_records) {
        auto found = keptPerBlob.find(record.assetBlob);
        if (found == keptPerBlob.end()) {
            qint64 decoding = 0;
            qint64 perRecord = 0;
            carriedStampPictureCost(record.assetBlob, decoding, perRecord);
            // Counted once per distinct blob: many records naming the same blob raise the cost but
            // not the budget.
            carriedBytes += record.assetBlob.size();
            cost += decoding;
            found = keptPerBlob.insert(record.assetBlob, perRecord);
        }
        cost += found.value();
    }
    if (cost > carriedPictureBudget(carriedBytes))
        return refuse(
            embeddedStampsTr(
                QT_TRANSLATE_NOOP("QObject",
                                  "The project's stamp brushes are too large to open (%1 MB)."))
                .arg(cost / (1024 * 1024)));
    return true;
}

// Works in two passes: the first gives each record its final index or marks it as served locally,
// the second registers the rest. The strokes still hold the saved indexes afterwards, until
// applyBrushIndexRemap is run with the moves.
bool ProjectEmbeddedStamps::finalizeAfterLoad(const UserStampRegistry& registry,
                                              const ProjectEmbeddedStamps* kept)
{
    indexRemap.clear();
    // Fresh indexes stay in the stamp range, whatever indexes the file saved.
    int next = firstFreshIndex(BrushTextures::allocateNextStampBrushIndex(),
                               BrushTextures::kFirstTileIndex);
    // The second call starts from the first result, so `next` has been worked out against both
    // this list and the kept one.
    if (kept)
        next = kept->firstFreshIndex(next, BrushTextures::kFirstTileIndex);
    bool ok = true;
    for (ProjectEmbeddedStamp& record : m_records) {
        record.matchesExistingStamp = false;
        const int saved = record.brushIndex;
        // A bad record turns the result false but does not stop the others from being handled.
        if (saved < 0 || record.assetBlob.isEmpty()) {
            ok = false;
            continue;
        }
        const int shipped = BrushTextures::bundledStampIndexFromRef(record.id);
        if (shipped >= 0) {
            // The id decides here, not the index. If a record saved at 120 names a stamp shipped
            // at 105, strokes on 120 are sent to 105 and nothing is registered.
            if (saved != shipped)
                indexRemap[saved] = shipped;
            record.brushIndex = shipped;
            record.matchesExistingStamp = true;
        } else if (registry.isUserStampIndex(saved) &&
                   registry.textureIdForIndex(saved) == record.id) {
            // Index and id must both agree. A user stamp with another id at this index belongs to
            // someone else's numbering, so the record falls through to the next case and moves.
            record.matchesExistingStamp = true;
        } else if (saved >= BrushTextures::kFirstTileIndex ||
                   (isStampIndex(saved) &&
                    (BrushTextures::isBundledStamp(saved) || registry.isUserStampIndex(saved) ||
                     BrushTextures::isUserStamp(saved) ||
                     BrushTextures::isProjectEmbeddedStamp(saved) ||
                     (kept && kept->entryForBrushIndex(saved)) ||
                     saved - 100 < BrushTextures::builtinStampCount()))) {
            // A stamp saved in the tile range, or at an index another stamp holds, moves.
            indexRemap[saved] = next;
            // With ten built-in stamps, saved indexes 100 to 109 count as taken. A record saved at
            // 104 with `next` at 140 becomes 140, and the next one to move gets 141. A record
            // whose index is free keeps it.
            record.brushIndex = next;
            ++next;
        }
    }
    // Records naming the same blob share one decode of its tips.
    QHash<QByteArray, QList<QPixmap>> decoded;
    for (const ProjectEmbeddedStamp& record : m_records) {
        if (record.brushIndex < 0 || record.assetBlob.isEmpty() || record.matchesExistingStamp)
            continue;
        auto found = decoded.find(record.assetBlob);
        // An empty result is stored as well, so a damaged blob is tried once however many records
        // name it.
        if (found == decoded.end())
            found = decoded.insert(record.assetBlob, decodeCarriedStampTips(record.assetBlob));
        // Registration has to land on exactly the index asked for, since the strokes refer to it.
        // Any other result counts as a failure, and the record stays in the list.
        if (found.value().isEmpty() ||
            BrushTextures::registerProjectStampVariants(found.value(), record.brushIndex,
                                                        record.name) != record.brushIndex)
            ok = false;
    }
    return ok;
}

bool ProjectEmbeddedStamps::adoptCarried(ProjectEmbeddedStamps&& carried,
                                         const UserStampRegistry& registry,
                                         std::vector<Layer>& layers, std::vector<Group>& groups)
{
    QHash<int, int> remap;
    // Passing `this` as the kept project makes the carried stamps give way: the ones already here
    // hold their indexes and the newcomers move.
    const bool ok = adoptCarriedRecords(carried, remap,
                                        [&] { return carried.finalizeAfterLoad(registry, this); });
    // The item brings no brush presets of its own into the scene.
    StrokeBrushPresetStore noPresets;
    // Runs even when `ok` is false, because the stamps that did move still need their strokes to
    // follow. The empty store stands in so that this project's own presets, which name its own
    // stamps, are not remapped.
    applyBrushIndexRemap(remap, layers, groups, noPresets);
    return ok;
}

// Decodes the tips anew and changes only the BrushTextures tables. False also covers a record
// served by a local stamp, which has nothing to register.
bool ProjectEmbeddedStamps::registerEntryIntoEngine(const ProjectEmbeddedStamp& record) const
{
    if (record.brushIndex < 0 || record.assetBlob.isEmpty() || record.matchesExistingStamp)
        return false;
    const QList<QPixmap> tips = decodeCarriedStampTips(record.assetBlob);
    return !tips.isEmpty() && BrushTextures::registerProjectStampVariants(
                                  tips, record.brushIndex, record.name) == record.brushIndex;
}

void ProjectEmbeddedStamps::applyBrushIndexRemap(const QHash<int, int>& remap,
                                                 std::vector<Layer>& layers,
                                                 std::vector<Group>& groups,
                                                 StrokeBrushPresetStore& presets)
{
    if (remap.isEmpty())
        return;
    remapProjectIndexes(remap, layers, groups, stampIndexOfFigure, stampIndexOfStroke);
    // The presets are gathered first because the store cannot be changed while it is being
    // iterated. They are keyed by the new index, so two that end up on the same index become one,
    // and the later one visited wins.
    QHash<int, StrokeBrushSettings> moved;
    for (auto it = presets.presets().cbegin(); it != presets.presets().cend(); ++it) {
        StrokeBrushSettings preset = it.value();
        preset.index = remappedProjectIndex(remap, preset.index);
        moved.insert(preset.index, preset);
    }
    // Without this, a preset that moved would also remain under its old index.
    presets.clear();
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        presets.setPreset(it.value());
}

// The tables are static and outlive this object's records, so both are emptied together. Dropping
// only the records would leave their tips registered with nothing to account for them.
void ProjectEmbeddedStamps::unregisterFromEngine()
{
    BrushTextures::clearProjectEmbeddedStamps();
    m_records.clear();
    m_outOfUse.clear();
}

void ProjectEmbeddedStamps::collectPackAssets(int index,
                                              std::map<QString, QByteArray>& packAssets) const
{
    const ProjectEmbeddedStamp* record = entryForBrushIndex(index);
    if (!record || record->brushIndex < 0 || record->matchesExistingStamp ||
        record->assetBlob.isEmpty())
        return;
    int cellSize = 0;
    QList<QByteArray> files;
    // Unpacking comes before anything is added, so a damaged blob puts neither tips nor a
    // meta.json into the pack.
    if (!unpackEmbeddedStampAsset(record->assetBlob, cellSize, files))
        return;
    // The folder the pack's texture reference names: a stamp carried under a shipped reference
    // id ("ink/Inky/leaf") would otherwise be split at its slashes into a folder no reader takes.
    const QString folder =
        QStringLiteral("assets/stamps/%1/").arg(packSafeTextureAssetId(record->id));
    // Numbered from 0 in variant order, the same naming that upsertFromUserRegistry reads from the
    // user's stamp folder.
    for (qsizetype i = 0; i < files.size(); ++i)
        packAssets[folder + QString::number(i) + QStringLiteral(".png")] = files[i];
    QJsonObject meta;
    meta.insert(QStringLiteral("displayName"), record->name);
    packAssets[folder + QStringLiteral("meta.json")] =
        QJsonDocument(meta).toJson(QJsonDocument::Compact);
}

bool removeUserStampKeepingProjectCopy(UserStampRegistry& registry, ProjectEmbeddedStamps& stamps,
                                       int index, bool sceneUsesIndex, QString* error)
{
    // The copy is taken while the user's tip files still exist.
    const bool kept = sceneUsesIndex && stamps.upsertFromUserRegistry(index, registry);
    // When the removal fails, the function stops before registering anything, so the copy is at
    // most a record in the project and the tables are not touched here.
    if (!registry.removeStamp(index, error))
        return false;
    if (kept) {
        // Registered only after the removal, when the user's stamp no longer holds the index that
        // the copy needs.
        const ProjectEmbeddedStamp* record = stamps.entryForBrushIndex(index);
        if (record)
            stamps.registerEntryIntoEngine(*record);
    }
    return true;
}

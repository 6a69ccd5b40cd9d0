/*
 * Reads and writes packs of captured actions as little-endian binary data, and keeps the library's
 * clip lists in step with them. Loading parses a shipped and a personal pack, checks each number
 * against limits, then merges the records into the clip lists and the list of extras. Saving goes
 * the other way: an add or a removal changes the lists in memory first, then the whole pack is
 * rewritten from them. Two flags remember that a pack held more than was taken from it, so that
 * its file is moved or copied aside before the next write.
 */
#include "motion/action_pack.h"

#include "motion/motion_drive.h"
#include "seams/user_file_notice.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>
#include <utility>

namespace {

// These two lead the pack, and a mismatch in either yields no records at all. A change to the
// order or width of any stored value needs a new format number, since the reader finds values by
// position alone.
constexpr qint32 kActionPackMagic = 0x56414354;
constexpr qint32 kActionPackFormat = 1;
// How far a stored duration may run past the action's last sample before it counts as damage.
constexpr double kActionPackDurationSlack = 1.0;
// No take lasts longer than the longest library clip, and no stage is a kilometre across: a pack
// past these is damaged, and placing it would write keys without end or carry the figure off.
constexpr float kActionPackLongestTime = 600.0f;
constexpr float kActionPackFarthest = 1000.0f;

// The context here must stay the one named in the QT_TRANSLATE_NOOP marks of the callers, or the
// lookup misses and the source text is shown.
QString packText(const char* text)
{
    return QCoreApplication::translate("MotionLibrary", text);
}

// A null `error` is allowed. Nothing clears the string on success, so callers should go by the
// returned bool.
void setPackError(QString* error, const char* text)
{
    if (error)
        *error = packText(text);
}

// A string is a 32-bit byte count followed by that many UTF-8 bytes. On false `out` is untouched,
// but the stream may stand in the middle of the string, so nothing after it can be read as a
// field.
bool readPackString(QDataStream& in, QString& out)
{
    qint32 length = 0;
    in >> length;
    // The cast to unsigned lets one comparison refuse negative lengths too: -1 becomes 4294967295.
    // It has to come before the allocation, which would otherwise take its size from a damaged
    // file.
    if (in.status() != QDataStream::Ok || quint32(length) > kActionPackMaxString)
        return false;
    QByteArray bytes(qsizetype(length), Qt::Uninitialized);
    if (length > 0 && in.readRawData(bytes.data(), length) != length)
        return false;
    out = QString::fromUtf8(bytes);
    return true;
}

// The count is of UTF-8 bytes, not of characters: a text of two letters, one of them taking two
// bytes, is stored with length 3.
void writePackString(QDataStream& out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    out << qint32(bytes.size());
    out.writeRawData(bytes.constData(), int(bytes.size()));
}

float readPackFloat(QDataStream& in)
{
    double value = 0.0;
    in >> value;
    return float(value);
}

// `finite` accumulates: it can go from true to false but not back, so one flag serves a whole
// sample. The test is made on the raw number, before the wrapping.
float readPackAngle(QDataStream& in, bool& finite)
{
    const float a = readPackFloat(in);
    finite = finite && std::isfinite(a);
    return float(wrapMotionAngle(double(a)));
}

// False when a number of the sample is not finite: packs come from other installations, and
// such a value would reach the drive and the angle wrapping as it is.
bool readPackSample(QDataStream& in, MotionLibrarySample& s)
{
    // The reads below follow writePackSample field by field. A bad number does not stop them, so a
    // finished call has consumed one full sample whether or not it was accepted.
    bool finite = true;
    auto number = [&in, &finite] {
        const float v = readPackFloat(in);
        finite = finite && std::isfinite(v);
        return v;
    };
    s.time = number();
    finite = finite && std::abs(s.time) <= kActionPackLongestTime;
    for (float& v : s.rootOffset) {
        v = number();
        finite = finite && std::abs(v) <= kActionPackFarthest;
    }
    for (float& v : s.travel) {
        v = number();
        finite = finite && std::abs(v) <= kActionPackFarthest;
    }
    for (int view = 0; view < kLibraryViewCount; ++view) {
        qint32 mask = 0;
        in >> mask;
        // Bit k of the mask belongs to limb k: a mask of 5 marks limbs 0 and 2 as valid. The
        // angles of unmarked limbs are stored as well, so they must be read here and must also be
        // finite.
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            s.angleValid[view][k] = (quint32(mask) & (1u << k)) != 0;
            s.angle[view][k] = readPackAngle(in, finite);
        }
        qint8 torso = 0;
        in >> torso;
        s.lowerTorsoValid[view] = torso != 0;
        s.lowerTorsoAngle[view] = readPackAngle(in, finite);
    }
    return finite;
}

// Floats go out as doubles, which hold them exactly, and readPackSample reads doubles back. The
// two functions must change together.
void writePackSample(QDataStream& out, const MotionLibrarySample& s)
{
    out << double(s.time);
    for (float v : s.rootOffset)
        out << double(v);
    for (float v : s.travel)
        out << double(v);
    for (int view = 0; view < kLibraryViewCount; ++view) {
        qint32 mask = 0;
        for (int k = 0; k < kLibraryLimbCount; ++k) {
            if (s.angleValid[view][k])
                mask |= qint32(1) << k;
        }
        out << mask;
        for (int k = 0; k < kLibraryLimbCount; ++k)
            out << double(s.angle[view][k]);
        out << qint8(s.lowerTorsoValid[view] ? 1 : 0);
        out << double(s.lowerTorsoAngle[view]);
    }
}

// `whole` is raised only when the header's count was met and nothing follows: the writer puts
// down exactly that, so anything else is damage or another version's data.
std::vector<CapturedActionRecord> readActionPackDevice(QIODevice& device, bool* whole)
{
    // Starts as false so that each early return below reports the pack as not whole.
    if (whole)
        *whole = false;
    std::vector<CapturedActionRecord> records;
    QDataStream in(&device);
    // Byte order and stream version must equal those set in writeActionPack, whatever machine
    // wrote the file. The pinned version keeps a later Qt from changing how the values are
    // encoded.
    in.setByteOrder(QDataStream::LittleEndian);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 magic = 0, format = 0, count = 0;
    in >> magic >> format >> count;
    // A negative count turns into a huge unsigned one and is refused here, which keeps the reserve
    // below bounded by kActionPackMaxRecords.
    if (in.status() != QDataStream::Ok || magic != kActionPackMagic ||
        format != kActionPackFormat || quint32(count) > kActionPackMaxRecords)
        return records;
    records.reserve(size_t(count));
    for (qint32 r = 0; r < count; ++r) {
        CapturedActionRecord record;
        // After one string fails the others are skipped, as the stream position no longer means
        // anything. The three numbers are still read below, but the test after them drops the
        // record.
        bool stringsRead = readPackString(in, record.key);
        stringsRead = stringsRead && readPackString(in, record.label);
        stringsRead = stringsRead && readPackString(in, record.group);
        qint8 loop = 0;
        double duration = 0.0;
        qint32 sampleCount = 0;
        in >> loop >> duration >> sampleCount;
        if (!stringsRead || quint32(sampleCount) > kActionPackMaxSamples ||
            in.status() != QDataStream::Ok)
            break;
        record.loop = loop != 0;
        // Samples are not reserved by the stated count: a damaged file could claim many more
        // than it holds, and each read sample must first be there.
        bool broken = false;
        // The largest sample time rather than that of the final sample, and at least 0. With
        // samples up to 2.4 a duration of 3.4 is about the longest accepted; 3.5 ends the reading.
        double lastTime = 0.0;
        for (qint32 i = 0; i < sampleCount; ++i) {
            MotionLibrarySample sample;
            const bool finite = readPackSample(in, sample);
            // The status needs its own test: reads past the end of the data yield zeros, which
            // count as finite, so a cut-off sample could pass on its numbers alone.
            if (in.status() != QDataStream::Ok || !finite) {
                broken = true;
                break;
            }
            lastTime = std::max(lastTime, double(sample.time));
            record.clip.samples.push_back(sample);
        }
        // A stored action lasts until its last sample (a one-sample take a little longer): a
        // duration far beyond it is damage, and would have placing it write that many keys.
        if (broken || !std::isfinite(duration) || duration < 0.0 ||
            duration > lastTime + kActionPackDurationSlack)
            break;
        // The clip's name is not stored, so it is taken from the key. Looping travels in
        // record.loop, and the clip's own flag stays false.
        record.clip.name = record.key;
        record.clip.duration = float(duration);
        record.clip.loops = false;
        records.push_back(std::move(record));
    }
    // A break above drops the current record and all after it but keeps the earlier ones. The
    // count then falls short, so a pack of 5 that breaks in its third record returns 2 and is not
    // whole.
    if (whole)
        *whole = records.size() == size_t(count) && device.atEnd();
    return records;
}

} // namespace

std::vector<CapturedActionRecord> readActionPack(const QString& path, bool* whole)
{
    QFile file(path);
    // Nothing is held back by a pack that is not there, by a folder in its place, or by an empty
    // file, which holds nothing to lose.
    const QFileInfo info(path);
    if (whole)
        *whole = !info.isFile() || info.size() == 0;
    if (info.isFile() && info.size() == 0)
        return {};
    // A file that has content but cannot be opened leaves `whole` false from the test above, so
    // its content is not taken for absent.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    return readActionPackDevice(file, whole);
}

std::vector<CapturedActionRecord> readActionPackBytes(const QByteArray& bytes, bool* whole)
{
    // QBuffer wants a non-const array. The copy shares its data with `bytes` and must outlive the
    // buffer, hence the order of the two declarations.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readActionPackDevice(buffer, whole);
}

// QSaveFile writes to a temporary file and puts it in place of the old one on commit, so a failed
// write leaves the previous pack as it was. Missing folders are created first.
bool writeActionPack(const QString& path, const std::vector<CapturedActionRecord>& records,
                     QString* error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        setPackError(
            error, QT_TRANSLATE_NOOP("MotionLibrary", "The captured actions could not be saved."));
        return false;
    }
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setVersion(QDataStream::Qt_6_0);
    out << kActionPackMagic << kActionPackFormat << qint32(records.size());
    for (const CapturedActionRecord& record : records) {
        writePackString(out, record.key);
        writePackString(out, record.label);
        writePackString(out, record.group);
        out << qint8(record.loop ? 1 : 0);
        out << double(record.clip.duration);
        out << qint32(record.clip.samples.size());
        for (const MotionLibrarySample& sample : record.clip.samples)
            writePackSample(out, sample);
    }
    // The stream status is tested before the commit, because committing after a failed write to
    // the stream could replace a good pack with a short one.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        file.cancelWriting();
        setPackError(
            error, QT_TRANSLATE_NOOP("MotionLibrary", "The captured actions could not be saved."));
        return false;
    }
    return true;
}

// ASCII letters are lowered, other letters and digits kept, and each run of anything else becomes
// one hyphen, with none at either end: "Jump & Turn 2!" gives "jump-turn-2". A name without a
// letter or digit gives "action", so the result is not empty. Different names can share a slug;
// storeCaptured numbers the keys apart.
QString capturedActionSlug(const QString& name)
{
    QString slug;
    for (const QChar c : name) {
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9')
            slug += c;
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            slug += QChar(ushort(u | 0x20));
        else if (u > 127 && c.isLetterOrNumber())
            slug += c.toLower();
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    return slug.isEmpty() ? QStringLiteral("action") : slug;
}

// ----- the library's packs -----

QString MotionLibrary::personalPackPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/motion-library/actions.vact");
}

// Empty when no development root is set, which callers must test before using the path.
QString MotionLibrary::developmentPackPath() const
{
    if (developmentRoot_.isEmpty())
        return QString();
    return developmentRoot_ + QStringLiteral("/Resources/motion/shipped.actions");
}

// Searches both clip lists and not just the extras, so a captured action cannot take the key of
// any other clip listed there. The comparison is case-sensitive.
bool MotionLibrary::hasKey(const QString& key) const
{
    for (const auto* clips : {&standardClips_, &rootMotionClips_}) {
        for (const MotionLibraryEntry& entry : *clips) {
            if (entry.key == key)
                return true;
        }
    }
    return false;
}

// One action becomes two clips under the same key: the root-motion list gets it as captured, the
// standard list a copy with offset and travel zeroed so the figure stays in place. The key is not
// checked here; callers make sure it is free. Raising the revision marks the extras as changed.
void MotionLibrary::addCaptured(const QString& key, const MotionLibraryClip& clip,
                                const QString& label, const QString& group, bool loop,
                                bool personal)
{
    MotionLibraryClip moving = clip;
    moving.name = key;
    MotionLibraryClip still = moving;
    for (MotionLibrarySample& s : still.samples) {
        s.rootOffset[0] = 0.0f;
        s.rootOffset[1] = 0.0f;
        s.travel[0] = 0.0f;
        s.travel[1] = 0.0f;
    }
    rootMotionClips_.push_back({key, std::move(moving)});
    standardClips_.push_back({key, std::move(still)});
    extras_.push_back({key, label, group, loop, personal});
    ++extrasRevision_;
}

// Returns false when any record was left out, which the caller treats like a damaged file, since
// the next write would lose that record. The remaining records are still added.
bool MotionLibrary::mergeRecords(const std::vector<CapturedActionRecord>& records,
                                 const QString& prefix, bool personal)
{
    bool all = true;
    for (const CapturedActionRecord& record : records) {
        if (record.key.isEmpty() || record.clip.samples.empty()) {
            all = false;
            continue;
        }
        // The prefix keeps the two packs' keys apart: in the personal pack "wave" becomes
        // "mine/wave", and even "ship/wave" becomes "mine/ship/wave". A key that already has its
        // prefix is unchanged, so saving and loading again does not pile prefixes up.
        const QString key = record.key.startsWith(prefix) ? record.key : prefix + record.key;
        // The first holder of a key wins, so a duplicate within a pack or a clash with a listed
        // clip drops the later record.
        if (hasKey(key)) {
            all = false;
            continue;
        }
        const QString label = record.label.isEmpty() ? key : record.label;
        QString group = record.group;
        if (personal)
            group = QStringLiteral("Mine");
        else if (group.isEmpty())
            group = QStringLiteral("Other");
        addCaptured(key, record.clip, label, group, record.loop, personal);
    }
    return all;
}

void MotionLibrary::readCapturedPacks()
{
    const QString development = developmentPackPath();
    const bool fromCheckout = !development.isEmpty() && QFile::exists(development);
    const QString shipped =
        fromCheckout ? development : QStringLiteral(":/Resources/motion/shipped.actions");
    // A pack held in memory short of what its file holds would lose the rest at the next write:
    // the file is set aside first, and the person told now why their list is short.
    bool read = false;
    const std::vector<CapturedActionRecord> shippedRecords = readActionPack(shipped, &read);
    // The merge runs even when the pack was not read whole, so the records ahead of the damage are
    // still listed.
    const bool shippedTaken = mergeRecords(shippedRecords, QStringLiteral("ship/"), false);
    // Raised just for a pack in the checkout. The built-in resource is not a target of any write
    // here, so there is nothing to set aside for it.
    shippedNotWhole_ = fromCheckout && !(read && shippedTaken);
    if (shippedNotWhole_)
        tellUserFileNotRead(packText(QT_TRANSLATE_NOOP("MotionLibrary", "The shipped actions")),
                            development);
    const QString personal = personalPackPath();
    const std::vector<CapturedActionRecord> personalRecords = readActionPack(personal, &read);
    const bool personalTaken = mergeRecords(personalRecords, QStringLiteral("mine/"), true);
    personalNotWhole_ = !(read && personalTaken);
    if (personalNotWhole_)
        tellUserFileNotRead(packText(QT_TRANSLATE_NOOP("MotionLibrary", "Your captured actions")),
                            personal);
}

bool MotionLibrary::storeCaptured(const MotionLibraryClip& clip, const QString& name,
                                  const QString& group, bool loop, bool ship,
                                  const QString& replaceKey, QString* error)
{
    // The lists must be filled before the save, because the pack is rewritten from memory: an
    // action on disk but not in the lists would vanish from the file.
    if (!loaded_)
        load();
    const QString label = name.trimmed();
    if (clip.samples.empty() || label.isEmpty()) {
        setPackError(error,
                     QT_TRANSLATE_NOOP("MotionLibrary", "Name the action before saving it."));
        return false;
    }
    if (ship) {
        const QString development = developmentPackPath();
        // Tested before the lists are touched. writeShipped tests it again because removeCaptured
        // reaches it without passing here.
        if (development.isEmpty() || !QFileInfo(development).absoluteDir().exists()) {
            setPackError(error, QT_TRANSLATE_NOOP("MotionLibrary",
                                                  "Ship from a development build of the app."));
            return false;
        }
    }
    QString key = replaceKey.trimmed();
    if (!key.isEmpty()) {
        forgetClip(key);
    } else {
        const QString base =
            (ship ? QStringLiteral("ship/") : QStringLiteral("mine/")) + capturedActionSlug(label);
        key = base;
        // Numbering starts at 2: with "mine/wave" and "mine/wave-2" taken, the next action named
        // Wave gets "mine/wave-3".
        for (int n = 2; hasKey(key); ++n)
            key = base + QLatin1Char('-') + QString::number(n);
    }
    QString storedGroup = QStringLiteral("Mine");
    if (ship) {
        storedGroup = group.trimmed();
        if (storedGroup.isEmpty())
            storedGroup = QStringLiteral("Other");
    }
    // Must precede the write, which collects its records from these lists.
    addCaptured(key, clip, label, storedGroup, loop, !ship);
    const bool written = ship ? writeShipped(error) : writePersonal(error);
    if (!written)
        forgetClip(key);
    return written;
}

bool MotionLibrary::removeCaptured(const QString& key, QString* error)
{
    const MotionLibraryExtra* found = nullptr;
    for (const MotionLibraryExtra& extra : extras_) {
        if (extra.key == key) {
            found = &extra;
            break;
        }
    }
    if (!found) {
        setPackError(error,
                     QT_TRANSLATE_NOOP("MotionLibrary", "That action is not a captured one."));
        return false;
    }
    // Copied out now, since `found` points into extras_ and may not outlast the removal of the
    // row.
    const bool personal = found->personal;
    // The removed rows are kept with their places: when the pack cannot be written the library
    // goes back to what the disk still holds, so the action stays listed and a later save does
    // not drop it.
    const auto copyOf = [&](auto& list) {
        using Row = typename std::decay_t<decltype(list)>::value_type;
        // Stays empty when the list has no row with this key, and putBack then leaves that list
        // alone.
        std::optional<std::pair<std::ptrdiff_t, Row>> kept;
        const auto it =
            std::find_if(list.begin(), list.end(), [&](const Row& row) { return row.key == key; });
        if (it != list.end())
            kept.emplace(it - list.begin(), *it);
        return kept;
    };
    auto standard = copyOf(standardClips_);
    auto root = copyOf(rootMotionClips_);
    auto extra = copyOf(extras_);
    // The row has to be gone before the write, as the pack is made from what the lists still hold.
    forgetClip(key);
    if (personal ? writePersonal(error) : writeShipped(error))
        return true;
    // Inserting at the remembered index restores the order too: a row taken from place 3 returns
    // to place 3. This relies on the list not having changed otherwise in between.
    const auto putBack = [](auto& list, auto& kept) {
        if (kept)
            list.insert(list.begin() + kept->first, std::move(kept->second));
    };
    putBack(standardClips_, standard);
    putBack(rootMotionClips_, root);
    putBack(extras_, extra);
    ++extrasRevision_;
    return false;
}

namespace {

// Moves a pack that was not read whole out of the way before the library writes its own list
// there: the file is kept under a name of its own, or the write is refused. The flag stays
// raised while the file could not be moved.
bool setPackAsideBeforeWriting(const QString& path, bool& notWhole, QString* error)
{
    if (!notWhole)
        return true;
    // With no file at the path there is nothing to preserve, so the flag can drop.
    if (!QFileInfo(path).isFile()) {
        notWhole = false;
        return true;
    }
    QString aside = path + QStringLiteral(".unreadable");
    // Tries ".unreadable", then ".unreadable-2" up to ".unreadable-999", so earlier set-aside
    // files are not overwritten.
    for (int n = 2; QFileInfo::exists(aside) && n < 1000; ++n)
        aside = path + QStringLiteral(".unreadable-%1").arg(n);
    // The name is tested again because the loop also ends when all its names are taken. A copy
    // serves where renaming fails: the original then stays in place for the write to replace.
    if (!QFileInfo::exists(aside) && (QFile::rename(path, aside) || QFile::copy(path, aside))) {
        notWhole = false;
        return true;
    }
    if (error)
        *error = packText(QT_TRANSLATE_NOOP("MotionLibrary",
                                            "The captured actions could not be saved: \"%1\" "
                                            "could not be read nor set aside."))
                     .arg(QDir::toNativeSeparators(path));
    return false;
}

// Clips come from the root-motion list, since the standard copies have lost their offset and
// travel. Loading derives the standard copy anew through addCaptured. Records keep the order of
// the extras.
std::vector<CapturedActionRecord> collectPackRecords(const MotionLibrary& library, bool personal)
{
    std::vector<CapturedActionRecord> records;
    for (const MotionLibraryExtra& extra : library.extras()) {
        if (extra.personal != personal)
            continue;
        for (const MotionLibraryEntry& entry : library.rootMotionClips()) {
            if (entry.key == extra.key) {
                records.push_back({extra.key, extra.label, extra.group, extra.loop, entry.clip});
                break;
            }
        }
    }
    return records;
}

} // namespace

// The setting aside must come before writeActionPack, which replaces whatever stands at the path.
// If it fails, nothing is written and `error` already holds the reason.
bool MotionLibrary::writePersonal(QString* error) const
{
    const QString path = personalPackPath();
    if (!setPackAsideBeforeWriting(path, personalNotWhole_, error))
        return false;
    return writeActionPack(path, collectPackRecords(*this, true), error);
}

bool MotionLibrary::writeShipped(QString* error) const
{
    const QString development = developmentPackPath();
    // writeActionPack would create missing folders, so this test is what keeps a wrong development
    // root from gaining a new folder tree.
    if (development.isEmpty() || !QFileInfo(development).absoluteDir().exists()) {
        setPackError(
            error, QT_TRANSLATE_NOOP("MotionLibrary", "Ship from a development build of the app."));
        return false;
    }
    if (!setPackAsideBeforeWriting(development, shippedNotWhole_, error))
        return false;
    return writeActionPack(development, collectPackRecords(*this, false), error);
}

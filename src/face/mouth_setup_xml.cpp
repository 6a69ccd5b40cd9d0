/*
 * Saves a mouth setup as one XML element and reads it back. The writer leaves out entries that
 * carry nothing, and the reader clears the lists before filling them from the child elements. A
 * file without a shape attribute and with preston "0" names its cues by letters, and these are
 * renamed once all children are read. Because the writer puts out a shape attribute each time, a
 * saved setup is not converted again. Role entries are counted against an allowance before the
 * list grows.
 */
#include "face/mouth_setup_xml.h"

#include <QCoreApplication>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace {

// A missing, malformed or overflowing number reads as 0, so such an attribute does not stop the
// load.
int mouthXmlInt(const QXmlStreamAttributes& attributes, const QString& name)
{
    bool ok = false;
    const int value = attributes.value(name).toInt(&ok, 10);
    return ok ? value : 0;
}

QString trimmedLowerCue(const QString& key)
{
    return key.trimmed().toLower();
}

// "c" maps to "ai" only weakly: the frame of "d", a closer match, wins over it.
bool isStrongLegacyCue(const QString& key)
{
    return trimmedLowerCue(key) != QLatin1String("c");
}

// Fills a new map instead of renaming in place, because old and new names overlap: the letter "e"
// becomes "o", while "e" is also a current phoneme name.
void convertLegacyMouthSetup(MouthSetup& setup)
{
    std::map<QString, int> converted;
    int frameC = -1;
    int frameD = -1;
    bool hasC = false;
    bool hasD = false;
    for (const auto& [key, frame] : setup.cueFrames) {
        const QString plain = trimmedLowerCue(key);
        if (plain == QLatin1String("c")) {
            hasC = true;
            frameC = frame;
        } else if (plain == QLatin1String("d")) {
            hasD = true;
            frameD = frame;
        }
        // Keys arrive sorted, so with "c" on 3 and "d" on 5, "ai" first gets 3 and then 5. A key
        // that is no letter cue keeps its lower-case name, but only if that name is still free.
        const QString mapped = legacyMouthCueKey(key);
        if (!mapped.isEmpty()) {
            const auto found = converted.find(mapped);
            if (found == converted.end())
                converted[mapped] = frame;
            else if (isStrongLegacyCue(key))
                found->second = frame;
        } else if (converted.find(plain) == converted.end()) {
            converted[plain] = frame;
        }
    }
    const auto ai = converted.find(QStringLiteral("ai"));
    // When "d" has taken "ai", the drawing of "c" would be lost, so it goes to "e". In the example
    // above "e" gets frame 3.
    if (hasC && hasD && frameC >= 0 && frameD >= 0 && ai != converted.end() &&
        ai->second == frameD && converted.find(QStringLiteral("e")) == converted.end())
        converted[QStringLiteral("e")] = frameC;
    setup.cueFrames = std::move(converted);

    // Stops for "c" and "d" both turn into "ai", and a lookup by key finds only the first. A
    // repeated "ai" becomes "e" so that it can be reached; here the order of the stops decides,
    // not the letter.
    bool aiSeen = false;
    for (MouthMorphStop& stop : setup.morphStops) {
        const QString mapped = legacyMouthCueKey(stop.key);
        if (!mapped.isEmpty())
            stop.key = mapped;
        if (stop.key == QLatin1String("ai")) {
            if (aiSeen)
                stop.key = QStringLiteral("e");
            else
                aiSeen = true;
        }
    }
    setup.shapeSet = 0;
}

} // namespace

// For keys known to be letter cues only. A current "e" would be read as the letter and turned into
// "o", so converting a setup twice changes its shapes.
QString legacyMouthCueKey(const QString& key)
{
    static const std::map<QString, QString> mapping = {
        {QStringLiteral("a"), QStringLiteral("mbp")},
        {QStringLiteral("b"), QStringLiteral("other")},
        {QStringLiteral("c"), QStringLiteral("ai")},
        {QStringLiteral("d"), QStringLiteral("ai")},
        {QStringLiteral("e"), QStringLiteral("o")},
        {QStringLiteral("f"), QStringLiteral("u")},
        {QStringLiteral("g"), QStringLiteral("fv")},
        {QStringLiteral("h"), QStringLiteral("l")},
        {QStringLiteral("x"), QStringLiteral("rest")}};
    const auto found = mapping.find(trimmedLowerCue(key));
    return found == mapping.end() ? QString() : found->second;
}

void writeMouthSetupXml(QXmlStreamWriter& writer, const MouthSetup& setup)
{
    if (!setup.configured)
        return;
    writer.writeStartElement(QStringLiteral("MouthSetup"));
    writer.writeAttribute(QStringLiteral("kind"), QString::number(setup.kind));
    writer.writeAttribute(QStringLiteral("shape"), QString::number(setup.shapeSet));
    writer.writeAttribute(QStringLiteral("preston"), QStringLiteral("1"));
    if (!setup.morphChannel.isEmpty())
        writer.writeAttribute(QStringLiteral("morph"), setup.morphChannel);
    // The index is the frame number, so it is written out and unused entries can be skipped: roles
    // 0, 0, 3 give a single element with frame 2 and role 3.
    for (int i = 0; i < setup.roles.size(); ++i) {
        if (setup.roles[i] == 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("Role"));
        writer.writeAttribute(QStringLiteral("frame"), QString::number(i));
        writer.writeAttribute(QStringLiteral("role"), QString::number(setup.roles[i]));
    }
    for (const auto& [key, frame] : setup.cueFrames) {
        if (key.isEmpty() || frame < 0)
            continue;
        writer.writeEmptyElement(QStringLiteral("Phoneme"));
        writer.writeAttribute(QStringLiteral("key"), key);
        writer.writeAttribute(QStringLiteral("frame"), QString::number(frame));
    }
    for (const MouthMorphStop& stop : setup.morphStops) {
        if (stop.key.isEmpty())
            continue;
        writer.writeEmptyElement(QStringLiteral("MorphStop"));
        // Keeps eight significant digits, so 0.123456789 comes back as 0.12345679.
        writer.writeAttribute(QStringLiteral("pos"), QString::number(stop.position, 'g', 8));
        writer.writeAttribute(QStringLiteral("key"), stop.key);
    }
    writer.writeEndElement();
}

void readMouthSetupXml(QXmlStreamReader& reader, MouthSetup& setup, MouthRoleAllowance* allowance)
{
    MouthRoleAllowance own;
    // Binds to the caller's counter when there is one, so what this setup uses is also taken from
    // the setups read after it.
    MouthRoleAllowance& roleEntries = allowance ? *allowance : own;
    // The element's presence alone marks the setup as configured, even when it has no children.
    setup.configured = true;
    const QXmlStreamAttributes attributes = reader.attributes();
    setup.kind = mouthXmlInt(attributes, QStringLiteral("kind"));
    bool legacy = false;
    const QStringView shape = attributes.value(QStringLiteral("shape"));
    // Any shape value but 1 reads as 0, "2" or plain text included. Only a missing or empty
    // attribute lets the preston mark decide whether the cues are letters.
    if (!shape.isEmpty()) {
        bool ok = false;
        setup.shapeSet = shape.toInt(&ok, 10) == 1 && ok ? 1 : 0;
    } else {
        setup.shapeSet = 0;
        legacy = attributes.value(QStringLiteral("preston")) == QLatin1String("0");
    }
    setup.morphChannel = attributes.value(QStringLiteral("morph")).toString();
    setup.roles.clear();
    setup.cueFrames.clear();
    setup.morphStops.clear();
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        const QXmlStreamAttributes child = reader.attributes();
        if (name == QLatin1String("Role")) {
            const int frame = mouthXmlInt(child, QStringLiteral("frame"));
            if (frame >= 0 && frame <= MouthSetup::kMaxRoleFrame) {
                // Counts only the entries the list would gain: with 3 entries, frame 9 costs 10 -
                // 3 = 7, and a frame already inside the list costs nothing.
                const std::int64_t growth =
                    std::max<std::int64_t>(0, std::int64_t(frame) + 1 - setup.roles.size());
                // Tested before setRole(), so a refused entry takes no memory. The limit rises
                // with the characters read, which lets a long document hold more roles.
                if (roleEntries.used + growth >
                    MouthRoleAllowance::kFirstEntries + reader.characterOffset()) {
                    reader.raiseError(QCoreApplication::translate(
                        "MouthSetupXml", "The mouth setups name more frames than the file holds."));
                    return;
                }
                roleEntries.used += growth;
                setup.setRole(frame, mouthXmlInt(child, QStringLiteral("role")));
            }
        } else if (name == QLatin1String("Phoneme")) {
            const QString key = child.value(QStringLiteral("key")).toString();
            // A key that appears twice keeps the last frame.
            if (!key.isEmpty())
                setup.cueFrames[key] = mouthXmlInt(child, QStringLiteral("frame"));
        } else if (name == QLatin1String("MorphStop")) {
            const QString key = child.value(QStringLiteral("key")).toString();
            if (!key.isEmpty()) {
                MouthMorphStop stop;
                const double position = child.value(QStringLiteral("pos")).toDouble();
                // Text that is no number already reads as 0, but "inf" and "nan" do parse and
                // would spoil later arithmetic on positions.
                stop.position = std::isfinite(position) ? position : 0.0;
                stop.key = key;
                setup.morphStops.push_back(stop);
            }
        }
        // Needed after each child, unknown ones too: it moves past the end tag, so the loop goes
        // on to the next sibling instead of stepping inside or stopping early.
        reader.skipCurrentElement();
    }
    // Has to wait for the last child, since the conversion weighs the cues and stops against each
    // other.
    if (legacy)
        convertLegacyMouthSetup(setup);
}

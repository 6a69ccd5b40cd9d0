/*
 * Builds small PSD and PSB documents in memory, parses them, and checks that files carried in lnk2
 * blocks end up in the layer whose SoLd block names the same id. A lnk2 block may hang on a layer
 * record or follow all the records, so the tests cover both the queued and the direct route, along
 * with damaged, replaced, unclaimed and too many entries. The descriptor tests run the skip
 * functions directly on hand-made bytes and compare where the cursor stops. Warnings are part of
 * the expected behaviour: a PsdLogCapture has to be alive before the parse, because its
 * constructor clears one shared message list and only then starts collecting.
 */
#include "media/psd_smart_objects.h"

#include "media/psd_import.h"
#include "media/psd_reader.h"
#include "psd_log_capture.h"
#include "psd_test_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace psdtest;

namespace {

// A document parsed the way the import reads it: bytes in memory, header, layer section.
struct SmartParsed
{
    // Declared before the file that is opened on its memory. Members are destroyed in reverse
    // order, so the section, the document and the file all go before these bytes do.
    QByteArray bytes;
    psd::MemoryFile file;
    std::unique_ptr<psd::Document> doc;
    std::unique_ptr<psd::LayerMaskSection> section;

    // The index is checked by at(), but the section pointer is not, so a test has to establish
    // that section is non-null before calling this.
    const psd::Layer& layer(size_t i) const { return *section->layers.at(i); }
};

std::unique_ptr<SmartParsed> parseSmartDoc(const TestDocument& d)
{
    // The object is filled in place on the heap. Returning it moves only the pointer, so the
    // buffer and the file keep the addresses they had during the parse.
    auto p = std::make_unique<SmartParsed>();
    p->bytes = writePsd(d);
    p->file.Open(p->bytes.constData(), uint64_t(p->bytes.size()));
    p->doc = psd::CreateDocument(p->file);
    // A rejected header leaves section null, just as a failed section parse does, so callers need
    // only the one check on section.
    if (p->doc)
        p->section = psd::ParseLayerMaskSection(*p->doc, p->file);
    return p;
}

// Layers are given in record order, bottom layer first, and the index passed to
// SmartParsed::layer() follows that order. Version 1 makes a PSD, version 2 a PSB.
TestDocument smartDoc(std::vector<TestLayer> layers, uint16_t version = 1)
{
    TestDocument d;
    d.version = version;
    d.layers = std::move(layers);
    return d;
}

// The length is passed explicitly, so a zero byte inside a payload would be compared like any
// other instead of ending the text.
QByteArray smartBytes(const psd::SmartObjectData& object)
{
    return QByteArray(reinterpret_cast<const char*>(object.bytes()), qsizetype(object.size));
}

// The id is what ties the entry to a layer: it must equal the text given to placedLayerBlock().
// The tests treat versions 2, 4, 6 and 7 as readable and 9 as unsupported.
LinkedEntry embedded(const std::string& id, const QByteArray& payload, uint32_t version = 2)
{
    LinkedEntry e;
    e.id = id;
    e.payload = payload;
    e.version = version;
    return e;
}

// Value layout of a raw data item: a 4-byte length, then the bytes. tdta("RAW!") is therefore 8
// bytes long. The alis and path items in the descriptor test have the same layout and reuse this.
QByteArray tdta(const QByteArray& bytes)
{
    Bytes b;
    b.u32(uint32_t(bytes.size()));
    b.raw(bytes);
    return b.data;
}

} // namespace

TEST(PsdSmartObjects, PlacedLayerWithoutIdLeavesItEmptyAndSaysNothing)
{
    // Created ahead of the parse so that the empty list checked at the end covers everything the
    // reader logged.
    PsdLogCapture log;
    TestLayer plain = solidLayer("plain", 0, 0, 1, 1, 1, 2, 3);
    plain.blocks = {{"SoLd", placedLayerBlock("")}};
    // The counterpart with a real id. It shows that SoLd blocks are being read, so the empty id of
    // the first layer comes from its block and not from a skipped one.
    TestLayer placed = solidLayer("placed", 0, 0, 1, 1, 1, 2, 3);
    placed.blocks = {{"SoLd", placedLayerBlock("a1b2-c3")}};
    const auto p = parseSmartDoc(smartDoc({plain, placed}));
    ASSERT_TRUE(p->section);
    EXPECT_TRUE(p->layer(0).smartObjectGuid.empty());
    EXPECT_EQ(p->layer(1).smartObjectGuid, "a1b2-c3");
    EXPECT_EQ(p->layer(0).smartObject, nullptr);
    EXPECT_TRUE(PsdLogCapture::messages().isEmpty())
        << PsdLogCapture::messages().join('\n').toStdString();
}

// The payload arrives before any record has asked for it. It has to wait in a queue until the
// layer with the matching id is read, and an entry that nobody claims must not upset the parse.
TEST(PsdSmartObjects, EntryMetBeforeItsLayerIsQueuedThenStored)
{
    for (uint16_t version : {1, 2}) {
        SCOPED_TRACE(version == 2 ? "PSB" : "PSD");
        // A new capture in each round empties the shared list, so the counts of 1 below are for
        // one format and not the sum of both.
        PsdLogCapture log;
        // The lower record carries the files; the record whose placed block names "abc" comes
        // later in the file, and no record ever names "never".
        TestLayer low = solidLayer("low", 0, 0, 1, 1, 1, 2, 3);
        // Two entries of different versions share the block, so the second is found only if the
        // end of the first was computed correctly.
        const QByteArray block =
            linkedLayerBlock({embedded("abc", "PNGDATA1"), embedded("never", "zzz", 7)});
        low.blocks = {{"lnk2", block}};
        TestLayer high = solidLayer("high", 0, 0, 1, 1, 1, 2, 3);
        high.blocks = {{"SoLd", placedLayerBlock("abc")}};
        const auto p = parseSmartDoc(smartDoc({low, high}, version));
        ASSERT_TRUE(p->section);
        ASSERT_EQ(p->section->layers.size(), 2u);
        EXPECT_EQ(p->layer(0).smartObject, nullptr);
        ASSERT_NE(p->layer(1).smartObject, nullptr);
        const psd::SmartObjectData& object = *p->layer(1).smartObject;
        EXPECT_EQ(smartBytes(object), QByteArray("PNGDATA1"));
        EXPECT_EQ(object.fileType, 0x706E6720u);
        // The start address must be a multiple of 4. This needs its own check, since the byte
        // comparison above would pass at any address.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(object.bytes()) % 4, 0u);
        // The stored file reads back through its own memory file.
        EXPECT_EQ(object.file.GetSize(), 8u);
        char read[8] = {};
        ASSERT_TRUE(object.file.Read(read, 8, 0));
        EXPECT_EQ(QByteArray(read, 8), QByteArray("PNGDATA1"));

        // count() compares whole messages, so every text below must match to the letter and appear
        // exactly once. The entry "never" is queued like the other, although no layer takes it.
        const QStringList& m = PsdLogCapture::messages();
        EXPECT_EQ(m.count(QStringLiteral("***WARNING*** [LayerMaskSection] Encountered per-layer "
                                         "lnk2 block of %1 bytes.")
                              .arg(block.size())),
                  1);
        EXPECT_EQ(m.count(QStringLiteral("***WARNING*** [LayerMaskSection] Queueing smart object "
                                         "payload for GUID abc (8 bytes).")),
                  1);
        EXPECT_EQ(m.count(QStringLiteral("***WARNING*** [LayerMaskSection] Queueing smart object "
                                         "payload for GUID never (3 bytes).")),
                  1);
        EXPECT_EQ(m.count(QStringLiteral("***WARNING*** [LayerMaskSection] Assigned smart object "
                                         "data for layer \"high\" (GUID=abc).")),
                  1);
        EXPECT_EQ(m.count(QStringLiteral(
                      "***WARNING*** [LayerMaskSection] Smart object data stored (8 bytes).")),
                  1);
    }
}

// A global block comes after all the records, so both ids are already known and nothing needs to
// wait in the queue.
TEST(PsdSmartObjects, GlobalBlockStoresStraightIntoTheRecord)
{
    PsdLogCapture log;
    TestLayer a = solidLayer("a", 0, 0, 1, 1, 1, 2, 3);
    a.blocks = {{"SoLd", placedLayerBlock("id-a")}};
    TestLayer b = solidLayer("b", 0, 0, 1, 1, 1, 2, 3);
    b.blocks = {{"SoLd", placedLayerBlock("id-b")}};
    TestDocument d = smartDoc({a, b});
    // The entries are in the opposite order to the layers. Matching by position would give layer 0
    // "second"; matching by id gives it "first!".
    const QByteArray block =
        linkedLayerBlock({embedded("id-b", "second"), embedded("id-a", "first!", 7)});
    d.globalBlocks = {{"lnk2", block}};
    const auto p = parseSmartDoc(d);
    ASSERT_TRUE(p->section);
    ASSERT_TRUE(p->layer(0).smartObject && p->layer(1).smartObject);
    EXPECT_EQ(smartBytes(*p->layer(0).smartObject), QByteArray("first!"));
    EXPECT_EQ(smartBytes(*p->layer(1).smartObject), QByteArray("second"));
    EXPECT_TRUE(PsdLogCapture::containing(QStringLiteral("Queueing")).isEmpty());
    EXPECT_EQ(PsdLogCapture::messages().count(
                  QStringLiteral("***WARNING*** [LayerMaskSection] Encountered global lnk2 block "
                                 "of %1 bytes.")
                      .arg(block.size())),
              1);
    // Both payloads are 6 bytes long and so produce the same message text. Two hits mean that each
    // of them was stored.
    EXPECT_EQ(PsdLogCapture::containing(QStringLiteral("Smart object data stored")).size(), 2);
}

// Some PSB writers store the layer information's 4-byte length in the upper half of its 8-byte
// field: it is taken as that length, so the global blocks after it are read and nothing is cut.
TEST(PsdSmartObjects, APsbLayerInfoLengthInTheUpperHalfLeavesTheGlobalBlocksReadable)
{
    TestLayer a = solidLayer("a", 0, 0, 1, 1, 1, 2, 3);
    a.blocks = {{"SoLd", placedLayerBlock("id-a")}};
    TestDocument d = smartDoc({a}, 2);
    d.globalBlocks = {{"lnk2", linkedLayerBlock({embedded("id-a", "first!")})}};
    // Taken at face value, such a field is off by a factor of 2^32: a length of 100 would read as
    // 429496729600 bytes, far past the end of the file.
    d.layerInfoLengthInUpperHalf = true;
    PsdLogCapture log;
    const auto p = parseSmartDoc(d);
    ASSERT_TRUE(p->section);
    EXPECT_FALSE(p->section->damaged);
    ASSERT_EQ(p->section->layers.size(), 1u);
    ASSERT_TRUE(p->layer(0).smartObject);
    EXPECT_EQ(smartBytes(*p->layer(0).smartObject), QByteArray("first!"));
    EXPECT_TRUE(PsdLogCapture::containing(QStringLiteral("runs past the end")).isEmpty());
    // The same document goes through the import as well, since the damaged flag must stay clear in
    // its result and not just in the parsed section.
    const PsdImportResult r = importPsdLayersFromBytes(writePsd(d));
    EXPECT_FALSE(r.damaged);
    EXPECT_EQ(r.pixels.size(), 1u);
}

// Every entry here uses the id "abc". When a bad entry is followed by the good one, finding
// "after" in the layer proves that the reader got past the bad entry to the next.
TEST(PsdSmartObjects, DamagedEntriesAreSkippedAndTheBlockGoesOn)
{
    LinkedEntry unsupported = embedded("abc", "old", 9);
    LinkedEntry overlong = embedded("abc", "0123456789", 4);
    // Claims 1010 bytes where 10 are present. The entry stands alone in its block, so what remains
    // after shortening is exactly its own payload.
    overlong.declaredLength = 1010;
    LinkedEntry unknownValue = embedded("abc", "FILE");
    // The length of a value follows from its type, so a value of unknown type cannot be stepped
    // over and the descriptor around it cannot be finished either.
    unknownValue.openDescriptor = versionedDescriptor({{"abcd", "zzzz", QByteArray("junk")}});
    LinkedEntry good = embedded("abc", "after", 6);

    struct Case
    {
        const char* name;
        std::vector<LinkedEntry> entries;
        QByteArray stored;
        // Each of these must appear exactly once. For the unknown type they run from the inside
        // out: the type, the value, the descriptor block, then the open descriptor of the entry.
        QStringList warnings;
    };
    const std::vector<Case> cases = {
        {"version 9 warns, the next entry is read",
         {unsupported, good},
         "after",
         {QStringLiteral("***WARNING*** [LayerMaskSection] Unsupported linked layer version 9.")}},
        {"over-long embedded file is shortened",
         {overlong},
         "0123456789",
         {QStringLiteral("***WARNING*** [LayerMaskSection] Smart object payload truncated from "
                         "1010 bytes to 10 bytes.")}},
        {"unknown descriptor type skips the entry",
         {unknownValue, good},
         "after",
         {QStringLiteral("***WARNING*** [LayerMaskSection] Encountered unsupported descriptor "
                         "value type \"zzzz\" (0x7A7A7A7A)."),
          QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip descriptor value of "
                         "type 0x7A7A7A7A."),
          QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip descriptor block."),
          QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip open descriptor for "
                         "linked layer \"abc\".")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PsdLogCapture log;
        TestLayer l = solidLayer("l", 0, 0, 1, 1, 1, 2, 3);
        l.blocks = {{"SoLd", placedLayerBlock("abc")}};
        TestDocument d = smartDoc({l});
        d.globalBlocks = {{"lnk2", linkedLayerBlock(c.entries)}};
        const auto p = parseSmartDoc(d);
        ASSERT_TRUE(p->section);
        ASSERT_NE(p->layer(0).smartObject, nullptr);
        EXPECT_EQ(smartBytes(*p->layer(0).smartObject), c.stored);
        // Only the listed texts are counted. Other messages are allowed, because reading the block
        // and storing a payload are logged too.
        for (const QString& w : c.warnings)
            EXPECT_EQ(PsdLogCapture::messages().count(w), 1)
                << w.toStdString() << "\n"
                << PsdLogCapture::messages().join('\n').toStdString();
    }
}

TEST(PsdSmartObjects, OpenDescriptorRawDataIsThePayloadAndAReplacementWins)
{
    // Three candidates compete for one entry: its own file bytes "FILE" and two raw data items.
    // The first raw item, "RAW!", must win over both the file bytes and "LATER".
    LinkedEntry withRaw = embedded("abc", "FILE");
    Bytes name;
    unicodeString(name, u"x");
    // The text item comes first, so the raw data is reached only if the name value is skipped at
    // its exact length.
    withRaw.openDescriptor = versionedDescriptor({{"Nm  ", "TEXT", name.data},
                                                  {"data", "tdta", tdta("RAW!")},
                                                  {"dat2", "tdta", tdta("LATER")}});
    TestLayer l = solidLayer("l", 0, 0, 1, 1, 1, 2, 3);
    l.blocks = {{"SoLd", placedLayerBlock("abc")}};
    TestDocument d = smartDoc({l});
    d.globalBlocks = {{"lnk2", linkedLayerBlock({withRaw})}};
    auto p = parseSmartDoc(d);
    ASSERT_TRUE(p->section && p->layer(0).smartObject);
    EXPECT_EQ(smartBytes(*p->layer(0).smartObject), QByteArray("RAW!"));

    // A second payload for the same record replaces the first.
    d.globalBlocks = {{"lnk2", linkedLayerBlock({withRaw, embedded("abc", "NEWER")})}};
    // This is a fresh parse of the changed document. The replacement happens inside it, between
    // the two entries of the one block, and owes nothing to the earlier result.
    p = parseSmartDoc(d);
    ASSERT_TRUE(p->section && p->layer(0).smartObject);
    EXPECT_EQ(smartBytes(*p->layer(0).smartObject), QByteArray("NEWER"));
    // The memory file has to follow the replacement: 5 bytes for "NEWER", not the 4 of "RAW!".
    EXPECT_EQ(p->layer(0).smartObject->file.GetSize(), 5u);
}

// The layer has no placed block, so its own id is empty as well. A plain comparison would find the
// two empty ids equal and hand the payload to a layer that never asked for one.
TEST(PsdSmartObjects, EmptyIdGoesToNoLayer)
{
    TestDocument d = smartDoc({solidLayer("l", 0, 0, 1, 1, 1, 2, 3)});
    d.globalBlocks = {{"lnk2", linkedLayerBlock({embedded("", "nobody")})}};
    const auto p = parseSmartDoc(d);
    ASSERT_TRUE(p->section);
    EXPECT_EQ(p->layer(0).smartObject, nullptr);
    EXPECT_EQ(psd::findLayerBySmartObjectGuid(*p->section, ""), nullptr);
}

TEST(PsdSmartObjects, SmartObjectsDoNotDisturbTheImport)
{
    // The path a person uses: a file on disk with placed and linked layers imports its pixels.
    TestLayer low = solidLayer("low", 0, 0, 2, 2, 200, 0, 0);
    low.blocks = {{"lnk2", linkedLayerBlock({embedded("abc", "PNGDATA1")})}};
    TestLayer high = solidLayer("high", 1, 1, 3, 3, 0, 200, 0);
    high.blocks = {{"SoLd", placedLayerBlock("abc")}};
    TestDocument d = smartDoc({low, high}, 2);
    // A second payload for the same id, so the linked data reaches the layer by both routes in one
    // file while the pixels must stay as they were.
    d.globalBlocks = {{"lnk2", linkedLayerBlock({embedded("abc", "again")})}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("placed.psb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(writePsd(d));
    // Closing writes out what is still buffered, so the import finds the complete file when it
    // opens the path itself.
    f.close();
    const PsdImportResult r = importPsdLayers(path);
    ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    ASSERT_EQ(r.pixels.size(), 2u);
    EXPECT_EQ(r.pixels[0].pixels().pixel(0, 0), qRgba(200, 0, 0, 255));
    // The layer's edges lie at 1 and 3 in both directions, which gives a width and height of 3 - 1
    // = 2.
    EXPECT_EQ(r.pixels[1].bounds, QRect(1, 1, 2, 2));
}

// The items stand back to back with nothing between them to resynchronise on. If one value is
// skipped a single byte short or long, the next key is read from the wrong place and the rest
// fails.
TEST(PsdDescriptors, EveryListedValueTypeIsSkippedWhole)
{
    auto key = [](const char* k) {
        Bytes b;
        descriptorKey(b, k);
        return b.data;
    };
    auto uni = [](const std::u16string& s) {
        Bytes b;
        unicodeString(b, s);
        return b.data;
    };
    auto num = [](uint32_t v) {
        Bytes b;
        b.u32(v);
        return b.data;
    };
    const QByteArray eight(8, '\x01');
    Bytes longKey; // a key in its long form
    longKey.u32(5);
    longKey.raw(QByteArray("abcde"));
    Bytes inner; // a nested descriptor with one item
    unicodeString(inner, u"in");
    descriptorKey(inner, "Clss");
    inner.u32(1);
    descriptorKey(inner, "flag");
    inner.tag("bool");
    inner.u8(1);
    // The smallest descriptor: an empty name, a class and a count of zero, so it ends right after
    // the count.
    Bytes emptyInner;
    unicodeString(emptyInner, u"");
    descriptorKey(emptyInner, "null");
    emptyInner.u32(0);

    // Lengths follow from the type and any counts inside the value. "UnFl" takes a 4-byte unit, a
    // 4-byte count of 3 and 3 x 8 bytes, 32 in all; "UntF" takes 4 + 8 = 12. Lists and references
    // repeat a type tag before each of their elements.
    const std::vector<DescriptorItem> items = {
        {"ref ", "obj ", num(2) + "prop" + uni(u"p") + key("Clss") + key("Prop") + "Idnt" + num(7)},
        {"list", "VlLs", num(2) + "long" + num(1) + "TEXT" + uni(u"text")},
        {"objc", "Objc", inner.data},
        {"glbo", "GlbO", emptyInner.data},
        {"type", "type", uni(u"t") + key("Clss")},
        {"glbc", "GlbC", uni(u"") + longKey.data},
        {"clss", "Clss", uni(u"c") + key("Clss")},
        {"enmr", "Enmr", uni(u"e") + key("Clss") + key("Type") + key("Enum")},
        {"enum", "enum", longKey.data + key("Valu")},
        {"prop", "prop", uni(u"p") + key("Clss") + key("Key ")},
        {"rele", "rele", uni(u"r") + key("Clss") + num(3)},
        {"name", "name", uni(u"n") + key("Clss") + uni(u"nm")},
        {"text", "TEXT", uni(u"hello")},
        {"long", "long", num(1)},
        {"idnt", "Idnt", num(2)},
        {"indx", "indx", num(3)},
        {"bool", "bool", QByteArray(1, '\x01')},
        {"doub", "doub", eight},
        {"comp", "comp", eight},
        {"untf", "UntF", QByteArray("#Pxl") + eight},
        {"unfl", "UnFl", QByteArray("#Pxl") + num(3) + eight + eight + eight},
        {"obar", "ObAr", num(16) + uni(u"") + key("Clss") + num(1) + key("Hrzn") + "doub" + eight},
        {"tdta", "tdta", tdta("raw")},
        {"alis", "alis", tdta("alias")},
        {"path", " Pth", tdta("path")},
    };
    PsdLogCapture log;
    // Four bytes that do not belong to the descriptor. They tell a skip that stops where it should
    // from one that simply runs to the end of the data.
    const QByteArray bytes = versionedDescriptor(items) + QByteArray("TAIL");
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    // The cursor holds plain pointers into bytes, which must therefore outlive it and stay
    // unchanged.
    psd::DescriptorCursor c{data, data, data + bytes.size()};
    psd::DescriptorRawData raw;
    ASSERT_TRUE(psd::skipVersionedDescriptor(c, &raw));
    EXPECT_EQ(c.current, data + bytes.size() - 4); // exactly at the tail
    EXPECT_TRUE(PsdLogCapture::messages().isEmpty())
        << PsdLogCapture::messages().join('\n').toStdString();
    // The raw data found must be that of the "tdta" item. The alias and path items come later with
    // the same layout and must not take its place.
    ASSERT_TRUE(raw.found);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(raw.bytes), qsizetype(raw.size)),
              QByteArray("raw"));
}

// Feeds each skip function too little or contradictory data. Some cases recover and return true,
// others fail, but in none may the cursor pass the end of the block.
TEST(PsdDescriptors, DamagedPiecesWarnAndStayInTheBlock)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        std::function<bool(psd::DescriptorCursor&)> skip;
        bool ok;
        // Offset from the start of the data, compared only when the skip succeeds. The 0 in the
        // failing cases is not checked.
        qsizetype endsAt;
        QString warning; // empty: nothing may be said
    };
    // 100 units of 2 bytes make the 200 in the warning. The skip still succeeds as an empty
    // string, with the cursor at 0, in front of the count.
    Bytes longCount;
    longCount.u32(100); // 200 bytes claimed, 4 present
    longCount.u32(0);
    // 2000 is over the limit, so the key is taken to be the 4 bytes after the length. The cursor
    // stops at 4 + 4 = 8 and "more" is left unread.
    Bytes hugeKey;
    hugeKey.u32(2000);
    hugeKey.tag("abcd");
    hugeKey.tag("more");
    // Six bytes are claimed and three are there. Falling back to a four-byte key does not help, as
    // that is still one byte too many, so the skip fails.
    Bytes shortKey;
    shortKey.u32(6);
    shortKey.raw(QByteArray("abc"));
    Bytes noCount;
    unicodeString(noCount, u"");
    descriptorKey(noCount, "null");
    Bytes oddVersion;
    oddVersion.u32(1);
    oddVersion.u32(2);
    // The lambdas give all the skip functions the same one-argument form, so that they fit the
    // table even where a function also accepts a place for raw data.
    const auto unicode = [](psd::DescriptorCursor& c) { return psd::skipUnicodeString(c); };
    const auto keyOf = [](psd::DescriptorCursor& c) { return psd::skipDescriptorKey(c); };
    const auto descriptor = [](psd::DescriptorCursor& c) { return psd::skipDescriptor(c); };
    const auto versioned = [](psd::DescriptorCursor& c) { return psd::skipVersionedDescriptor(c); };
    // In "missing class" the four zero bytes are a complete empty name, which moves the failure on
    // to the class. With no bytes at all, the name itself is what fails.
    const std::vector<Case> cases = {
        {"Unicode count past the end reads on from the count", longCount.data, unicode, true, 0,
         QStringLiteral("***WARNING*** [LayerMaskSection] Unicode string length 200 exceeds "
                        "available bytes, treating as empty.")},
        {"key longer than 1024 is read as four bytes", hugeKey.data, keyOf, true, 8,
         QStringLiteral("***WARNING*** [LayerMaskSection] Descriptor key length 2000 invalid, "
                        "treating as fixed-length key.")},
        {"key past the data fails", shortKey.data, keyOf, false, 0,
         QStringLiteral("***WARNING*** [LayerMaskSection] Descriptor key length 6 invalid, "
                        "treating as fixed-length key.")},
        {"missing name", QByteArray(), descriptor, false, 0,
         QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip descriptor name.")},
        {"missing class", QByteArray(4, '\0'), descriptor, false, 0,
         QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip descriptor class.")},
        {"missing count fails quietly", noCount.data, descriptor, false, 0, QString()},
        {"other versions name both numbers", oddVersion.data, versioned, false, 0,
         QStringLiteral("***WARNING*** [LayerMaskSection] Failed to skip descriptor block2 "
                        "(version=1 dataVersion=2).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PsdLogCapture log;
        const auto* data = reinterpret_cast<const uint8_t*>(c.bytes.constData());
        // For the empty case start and end coincide: constData() of an empty QByteArray is still a
        // valid pointer, so the arithmetic holds.
        psd::DescriptorCursor cursor{data, data, data + c.bytes.size()};
        EXPECT_EQ(c.skip(cursor), c.ok);
        if (c.ok) {
            EXPECT_EQ(cursor.current - data, c.endsAt);
        }
        EXPECT_LE(cursor.current, cursor.end);
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(PsdLogCapture::messages().isEmpty())
                << PsdLogCapture::messages().join('\n').toStdString();
        } else {
            // Looks for the expected warning among possibly several, since a failure in an inner
            // piece may be reported again by the piece around it.
            EXPECT_TRUE(PsdLogCapture::messages().contains(c.warning))
                << PsdLogCapture::messages().join('\n').toStdString();
        }
    }
}

TEST(PsdDescriptors, DeepNestingEndsTheSkipInsteadOfTheStack)
{
    // Ten thousand objects inside objects: a hostile block must fail, not exhaust the stack.
    Bytes b;
    // Each round stops right after the type tag of its only item, so the bytes of the next round
    // become that item's value, one level deeper.
    for (int i = 0; i < 10000; ++i) {
        unicodeString(b, u"");
        descriptorKey(b, "null");
        b.u32(1);
        descriptorKey(b, "deep");
        b.tag("Objc");
    }
    const auto* data = reinterpret_cast<const uint8_t*>(b.data.constData());
    psd::DescriptorCursor c{data, data, data + b.data.size()};
    EXPECT_FALSE(psd::skipDescriptor(c));
}

TEST(PsdSmartObjects, LinkedEntriesPerParseAreCapped)
{
    // Every entry is looked up among the records; past the cap the rest of the entries go unread.
    for (const uint32_t before : {psd::kMaxLinkedLayerEntries - 1, psd::kMaxLinkedLayerEntries}) {
        SCOPED_TRACE(before);
        // The filler entries name an id that no layer has. They count towards the cap without
        // storing anything, so the layer's result depends on the last entry alone.
        std::vector<LinkedEntry> entries(before, embedded("elsewhere", "x"));
        entries.push_back(embedded("abc", "LAST"));
        TestLayer l = solidLayer("l", 0, 0, 1, 1, 1, 2, 3);
        l.blocks = {{"SoLd", placedLayerBlock("abc")}};
        TestDocument d = smartDoc({l});
        d.globalBlocks = {{"lnk2", linkedLayerBlock(entries)}};
        const auto p = parseSmartDoc(d);
        ASSERT_TRUE(p->section);
        if (before < psd::kMaxLinkedLayerEntries) {
            ASSERT_NE(p->layer(0).smartObject, nullptr);
            EXPECT_EQ(smartBytes(*p->layer(0).smartObject), QByteArray("LAST"));
        } else {
            EXPECT_EQ(p->layer(0).smartObject, nullptr);
        }
    }
}

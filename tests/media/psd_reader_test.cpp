#include "media/psd_reader.h"

#include "media/psd_import.h"
#include "psd_log_capture.h"
#include "psd_test_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace psdtest;

namespace {

struct ReaderParsed
{
    QByteArray bytes;
    psd::MemoryFile file;
    std::unique_ptr<psd::Document> doc;
    std::unique_ptr<psd::LayerMaskSection> section;
};

std::unique_ptr<ReaderParsed> parseReaderDoc(const QByteArray& bytes)
{
    auto p = std::make_unique<ReaderParsed>();
    p->bytes = bytes;
    p->file.Open(p->bytes.constData(), uint64_t(p->bytes.size()));
    p->doc = psd::CreateDocument(p->file);
    if (p->doc)
        p->section = psd::ParseLayerMaskSection(*p->doc, p->file);
    return p;
}

uint32_t readerBe32(const QByteArray& b, qsizetype at)
{
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

PsdImportResult importReaderViaFile(const QByteArray& bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.psd"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    f.close();
    return importPsdLayers(path);
}

// Header (26 bytes) and two empty 4-byte sections of a PSD: the layer section starts here.
constexpr qsizetype kPsdSectionLengthAt = 26 + 4 + 4;

} // namespace

TEST(PsdReader, PsbChannelLengthStoredInTheUpperHalfIsRepaired)
{
    // 137 x 34 grayscale samples, raw: 2 + 4658 = 4660 bytes of channel data.
    TestLayer l;
    l.name = "g";
    l.right = 137;
    l.bottom = 34;
    l.channels = {{0, plane8(137, 34, [](int x, int y) { return uint8_t((x + y) % 200); }), Raw}};
    l.declaredLengths[0] = 0x0000'1234'0000'0000ull; // bytes 00 00 12 34 00 00 00 00
    TestDocument d;
    d.version = 2;
    d.mode = 1;
    d.width = 137;
    d.height = 34;
    d.layers = {l};
    PsdLogCapture log;
    const auto p = parseReaderDoc(writePsd(d));
    ASSERT_TRUE(p->section);
    EXPECT_EQ(p->section->layers[0]->channels[0].size, 4660u);
    EXPECT_TRUE(PsdLogCapture::containing(QStringLiteral("Truncating")).isEmpty());

    const auto r = importReaderViaFile(writePsd(d));
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    EXPECT_EQ(r.pixels[0].pixels().pixel(136, 33), qRgba(169, 169, 169, 255));
}

TEST(PsdReader, ChannelDataPastTheLayerInformationIsShortenedWithAWarning)
{
    TestLayer l = solidLayer("over", 0, 0, 2, 2, 10, 20, 30);
    l.declaredLengths[3] = 2 + 4 + 100; // the blue channel claims 100 bytes more than it has
    TestDocument d;
    d.layers = {l};
    const QByteArray bytes = writePsd(d);
    // What the file really holds for that channel: its 6 bytes and the padding of the layer
    // information to an even length.
    const uint32_t infoLength = readerBe32(bytes, kPsdSectionLengthAt + 4);
    const uint64_t expected = 6 + (infoLength - uint64_t(layerInfoBody(d).size()));
    PsdLogCapture log;
    const auto p = parseReaderDoc(bytes);
    ASSERT_TRUE(p->section);
    EXPECT_EQ(p->section->layers[0]->channels[3].size, expected);
    EXPECT_EQ(PsdLogCapture::messages().count(
                  QStringLiteral("***WARNING*** [LayerMaskSection] Channel data exceeds available "
                                 "layer data. Truncating from 106 to %1.")
                      .arg(expected)),
              1)
        << PsdLogCapture::messages().join('\n').toStdString();
    const auto r = importReaderViaFile(bytes);
    ASSERT_EQ(r.pixels.size(), 1u);
    EXPECT_EQ(r.pixels[0].pixels().pixel(1, 1), qRgba(10, 20, 30, 255));
}

TEST(PsdReader, SixteenBitLayersOnlyInLr16KeepNamesMasksAndStayInTheirBlock)
{
    // 3 x 2 at 16 bits; a mask of sample 0 and density 128 over the left 2 x 2, default 255.
    TestLayer l;
    l.name = "";
    l.unicodeName = u"Ma\u00dfe";
    l.right = 3;
    l.bottom = 2;
    l.channels = {{-1, fill16(3, 2, 0xC8FF), Raw},
                  {0, fill16(3, 2, 0x4000), Rle},
                  {1, fill16(3, 2, 0x5000), ZipPredicted},
                  {-2, fill16(2, 2, 0x0000), Raw},
                  {2, fill16(3, 1, 0x6000), Raw}}; // only the first row of blue is written
    l.declaredLengths[4] = 2 + 3 * 2 * 2;          // but the whole plane is declared
    TestMask m;
    m.right = 2;
    m.bottom = 2;
    m.defaultColor = 255;
    m.density = 128;
    l.mask = m;
    TestDocument d;
    d.depth = 16;
    d.width = 3;
    d.height = 2;
    d.layers = {l};
    d.inLr16 = true;
    // What follows the block must never be read as the layer's data.
    d.globalBlocks = {{"junk", QByteArray(64, '\xFF')}};
    const QByteArray bytes = writePsd(d);

    PsdLogCapture log;
    const auto p = parseReaderDoc(bytes);
    ASSERT_TRUE(p->section);
    ASSERT_EQ(p->section->layers.size(), 1u);
    const psd::Layer& layer = *p->section->layers[0];
    EXPECT_EQ(layer.name, "Ma?e");
    ASSERT_TRUE(layer.layerMask);
    EXPECT_EQ(layer.layerMask->density, 128);
    // The Lr16 block: after the section length, layer info length 0, global mask length 0 and
    // the block's own signature, key and length.
    const qsizetype lr16Data = kPsdSectionLengthAt + 4 + 4 + 4 + 12;
    const uint64_t lr16End = uint64_t(lr16Data) + readerBe32(bytes, lr16Data - 4);
    const psd::Channel& blue = layer.channels[4];
    EXPECT_EQ(blue.fileOffset + blue.size, lr16End);
    EXPECT_EQ(PsdLogCapture::containing(QStringLiteral("Truncating from 14 to ")).size(), 1);

    const auto r = importReaderViaFile(bytes);
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    EXPECT_EQ(r.pixels[0].name, QStringLiteral("Ma\u00dfe"));
    const QImage img = r.pixels[0].pixels();
    ASSERT_EQ(img.size(), QSize(3, 2));
    // Under the mask: floor(floor(127 * 255 / 255) * 200 / 255) = 99; beside it the whole 200.
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 127 * 200 / 255);
    EXPECT_EQ(qAlpha(img.pixel(2, 0)), 200);
    EXPECT_EQ(qRed(img.pixel(2, 1)), 0x40);
    EXPECT_EQ(qGreen(img.pixel(2, 1)), 0x50);
    EXPECT_EQ(qBlue(img.pixel(2, 0)), 0x60);
    EXPECT_EQ(qBlue(img.pixel(2, 1)), 0); // zero, not the bytes after the block
}

TEST(PsdReader, EmptyLayerSectionGivesNoResultAndTheDocumentError)
{
    Bytes b;
    b.tag("8BPS");
    b.u16(1);
    for (int i = 0; i < 6; ++i)
        b.u8(0);
    b.u16(3);
    b.u32(4);
    b.u32(4);
    b.u16(8);
    b.u16(3);
    b.u32(0); // colour mode data
    b.u32(0); // resources
    b.u32(0); // layer and mask information: empty
    b.u16(0);
    PsdLogCapture log;
    const auto p = parseReaderDoc(b.data);
    ASSERT_TRUE(p->doc);
    EXPECT_EQ(p->section, nullptr);
    EXPECT_TRUE(PsdLogCapture::messages().contains(
        QStringLiteral("***ERROR*** [PSD] Document does not contain a layer mask section.")));
    EXPECT_EQ(importPsdLayersFromBytes(b.data).errorText,
              QStringLiteral("This Photoshop file has no visible image layers to import."));
}

TEST(PsdReader, HostileCountsAndNestingStayBounded)
{
    // A layer count of -32768 and more dividers and folders than the parent stack holds.
    TestDocument d;
    d.layers = {solidLayer("a", 0, 0, 1, 1, 1, 2, 3)};
    QByteArray bytes = writePsd(d);
    bytes[kPsdSectionLengthAt + 8] = char(0x80);
    bytes[kPsdSectionLengthAt + 9] = char(0x00);
    // Far more records than fit: the one that is there is read, and the file is named damaged.
    const auto counted = importPsdLayersFromBytes(bytes);
    EXPECT_TRUE(counted.errorText.isEmpty()) << counted.errorText.toStdString();
    EXPECT_TRUE(counted.damaged);
    ASSERT_EQ(counted.pixels.size(), 1u);
    EXPECT_EQ(counted.pixels[0].name, QStringLiteral("a"));

    TestDocument deep;
    for (int i = 0; i < 300; ++i)
        deep.layers.push_back(divider());
    deep.layers.push_back(solidLayer("inner", 0, 0, 1, 1, 1, 2, 3));
    deep.layers.push_back(solidLayer("inner2", 1, 1, 2, 2, 1, 2, 3));
    for (int i = 0; i < 300; ++i)
        deep.layers.push_back(folder("F" + std::to_string(i)));
    const auto r = importPsdLayersFromBytes(writePsd(deep));
    EXPECT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    EXPECT_EQ(r.pixels.size(), 2u);
    for (const auto& f : r.folders) {
        EXPECT_LT(f.parentId, int(r.folders.size()));
    }
}

TEST(PsdReader, ChannelsCutShortKeepWhatTheyHold)
{
    struct Case
    {
        const char* name;
        uint16_t depth;
        TestChannel red;
        int encodedRows; // 0: all that the bytes hold
        int expected[4]; // red of (0,0), (1,0), (0,1), (1,1)
    };
    const std::vector<uint8_t> twoRows16 = {0x34, 0x00, 0x35, 0x00, 0x36, 0x00, 0x37, 0x00};
    const std::vector<Case> cases = {
        // Raw data ending in the middle of a sample: the half that is there still counts.
        {"raw 16-bit cut inside a sample",
         16,
         {0, {0x12, 0xFF, 0x00, 0x00, 0xAB}, Raw},
         0,
         {0x12, 0x00, 0xAB, 0x00}},
        {"ZIP with prediction ending after one row",
         16,
         {0, twoRows16, ZipPredicted},
         1,
         {0x34, 0x35, 0x00, 0x00}},
        {"ZIP ending after one row", 8, {0, {50, 60, 70, 80}, Zip}, 1, {50, 60, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLayer l;
        l.name = "cut";
        l.right = 2;
        l.bottom = 2;
        const auto full = c.depth == 16 ? fill16(2, 2, 0xFFFF) : fill8(2, 2, 255);
        l.channels = {{-1, full, Raw}, c.red, {1, full, Raw}, {2, full, Raw}};
        if (c.encodedRows)
            l.encodedRows[1] = c.encodedRows;
        TestDocument d;
        d.depth = c.depth;
        d.layers = {l};
        const auto r = importReaderViaFile(writePsd(d));
        ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
        const QImage img = r.pixels[0].pixels();
        ASSERT_EQ(img.size(), QSize(2, 2));
        EXPECT_EQ(qRed(img.pixel(0, 0)), c.expected[0]);
        EXPECT_EQ(qRed(img.pixel(1, 0)), c.expected[1]);
        EXPECT_EQ(qRed(img.pixel(0, 1)), c.expected[2]);
        EXPECT_EQ(qRed(img.pixel(1, 1)), c.expected[3]);
        EXPECT_EQ(qGreen(img.pixel(1, 1)), 255);
    }
}

TEST(PsdReader, PredictedSixteenBitRowsOfAnyWidthDecode)
{
    // Widths around the eight samples the decoder sums at a time, with values that wrap.
    for (int width : {1, 7, 8, 9, 16, 21}) {
        SCOPED_TRACE(width);
        const int height = 3;
        auto value = [](int x, int y) { return uint16_t(x * 7919 + y * 104729 + 40000); };
        std::vector<uint8_t> red;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                red.push_back(uint8_t(value(x, y) >> 8));
                red.push_back(uint8_t(value(x, y)));
            }
        TestLayer l;
        l.name = "p";
        l.right = width;
        l.bottom = height;
        const auto opaque = fill16(width, height, 0xFFFF);
        l.channels = {
            {-1, opaque, ZipPredicted}, {0, red, ZipPredicted}, {1, opaque, Raw}, {2, opaque, Raw}};
        TestDocument d;
        d.depth = 16;
        d.width = uint32_t(width);
        d.height = uint32_t(height);
        d.layers = {l};
        const auto r = importPsdLayersFromBytes(writePsd(d));
        ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
        const QImage img = r.pixels[0].pixels();
        ASSERT_EQ(img.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ASSERT_EQ(qRed(img.pixel(x, y)), value(x, y) >> 8) << x << "," << y;
    }
}

// A name padded with zeros inside its own length is the text before the first zero.
TEST(PsdReader, ALayerNameEndsAtItsFirstZeroByte)
{
    TestLayer l = solidLayer(std::string("ab\0\0", 4), 0, 0, 1, 1, 1, 2, 3);
    TestDocument d;
    d.layers = {l};
    const auto p = parseReaderDoc(writePsd(d));
    ASSERT_TRUE(p->section);
    EXPECT_EQ(p->section->layers[0]->name, "ab");
    const auto r = importReaderViaFile(writePsd(d));
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    EXPECT_EQ(r.pixels[0].name, QStringLiteral("ab"));
}

TEST(PsdReader, UnicodeNameCountLargerThanItsBlockReadsOnlyTheBlock)
{
    Bytes luni;
    luni.u32(1000); // claims 1000 units
    luni.u16('A');
    luni.u16(0x00E9);
    luni.u16('B'); // 10 bytes: the block ends here, padded to an even length
    TestLayer l = solidLayer("", 0, 0, 1, 1, 1, 2, 3);
    l.blocks = {{"luni", luni.data}, {"lsct", QByteArray("\0\0\0\x01", 4)}};
    TestDocument d;
    d.layers = {l};
    const auto p = parseReaderDoc(writePsd(d));
    ASSERT_TRUE(p->section);
    EXPECT_EQ(p->section->layers[0]->name, "A?B");
    EXPECT_EQ(psdLayerName(*p->section->layers[0]), QStringLiteral("A\u00e9B"));
    EXPECT_EQ(p->section->layers[0]->type, 1u); // the block after it was still read
}

TEST(PsdReader, DamagedSignaturesNameTheSignatureReadAndKeepTheWholeRecords)
{
    // Three records a, b, c, each with a Unicode name so that every one has an additional block.
    struct Case
    {
        const char* what;
        QByteArray find;    // the bytes to damage ...
        int record;         // ... in this record (0, 1 or 2)
        QByteArray replace; // what they become
        QString message;
        std::vector<std::string> kept;
    };
    const QString blendMessage = QStringLiteral(
        "***ERROR*** [LayerMaskSection] Layer mask info section seems to be corrupt, signature "
        "0x58595A57 does not match \"8BIM\".");
    const QString blockMessage = QStringLiteral(
        "***ERROR*** [LayerMaskSection] Additional Layer Information section seems to be corrupt, "
        "signature 0x51515151 does not match \"8BIM\".");
    const Case cases[] = {
        // The damaged record is dropped; nothing after it is read.
        {"blend mode signature of b",
         QByteArray("8BIMnorm"),
         1,
         QByteArray("XYZW"),
         blendMessage,
         {"a"}},
        // The damaged record keeps what came before the bad block, and the parse stops there.
        {"additional block signature of b",
         QByteArray("8BIMluni"),
         1,
         QByteArray("QQQQ"),
         blockMessage,
         {"a", "b"}},
        {"additional block signature of c",
         QByteArray("8BIMluni"),
         2,
         QByteArray("QQQQ"),
         blockMessage,
         {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        TestDocument d;
        d.layers = {solidLayer("a", 0, 0, 1, 1, 1, 2, 3), solidLayer("b", 0, 0, 1, 1, 4, 5, 6),
                    solidLayer("c", 0, 0, 1, 1, 7, 8, 9)};
        for (TestLayer& l : d.layers)
            l.unicodeName = std::u16string(l.name.begin(), l.name.end());
        QByteArray bytes = writePsd(d);
        qsizetype at = -1;
        for (int i = 0; i <= c.record; ++i)
            at = bytes.indexOf(c.find, at + 1);
        ASSERT_GT(at, 0) << c.what;
        bytes.replace(at, c.replace.size(), c.replace);
        PsdLogCapture log;
        const auto p = parseReaderDoc(bytes);
        ASSERT_TRUE(p->section) << c.what;
        std::vector<std::string> names;
        for (const auto& layer : p->section->layers)
            names.push_back(layer->name);
        EXPECT_EQ(names, c.kept) << c.what;
        EXPECT_TRUE(p->section->damaged) << c.what;
        EXPECT_TRUE(PsdLogCapture::messages().contains(c.message))
            << c.what << ": " << PsdLogCapture::messages().join('\n').toStdString();
    }
}

TEST(PsdReader, ADamagedFileOpenedFromDiskGivesOnlyTheLayersWhosePixelsCanBeFound)
{
    // Bottom to top: a, b, c, each a pixel of its own colour and with a Unicode name.
    const auto document = [] {
        TestDocument d;
        d.layers = {solidLayer("a", 0, 0, 1, 1, 1, 2, 3), solidLayer("b", 1, 0, 2, 1, 4, 5, 6),
                    solidLayer("c", 2, 0, 3, 1, 7, 8, 9)};
        for (TestLayer& l : d.layers)
            l.unicodeName = std::u16string(l.name.begin(), l.name.end());
        return writePsd(d);
    };
    const auto damageBlockOf = [](QByteArray bytes, int record) {
        qsizetype at = -1;
        for (int i = 0; i <= record; ++i)
            at = bytes.indexOf("8BIMluni", at + 1);
        bytes.replace(at, 4, "QQQQ");
        return bytes;
    };
    QByteArray countTooLarge = document();
    // 30000 records could never fit the section: the three that are there still come in.
    countTooLarge[kPsdSectionLengthAt + 8] = char(30000 >> 8);
    countTooLarge[kPsdSectionLengthAt + 9] = char(30000 & 0xFF);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString error;
        std::vector<std::pair<QString, QRgb>> layers; // name and colour, bottom first
    };
    const QString noneRead =
        QStringLiteral("The Photoshop file is damaged: none of its layers could be read.");
    const std::vector<std::pair<QString, QRgb>> all = {{QStringLiteral("a"), qRgb(1, 2, 3)},
                                                       {QStringLiteral("b"), qRgb(4, 5, 6)},
                                                       {QStringLiteral("c"), qRgb(7, 8, 9)}};
    const Case cases[] = {
        // After b the records cannot be told apart, so c and every layer's pixels are lost.
        {"bad block in the middle record", damageBlockOf(document(), 1), noneRead, {}},
        // The last record ends where the pixels begin: all of them are found.
        {"bad block in the last record", damageBlockOf(document(), 2), QString(), all},
        {"layer count too large", countTooLarge, QString(), all},
    };
    for (const Case& c : cases) {
        const PsdImportResult r = importReaderViaFile(c.bytes);
        EXPECT_EQ(r.errorText, c.error) << c.what;
        EXPECT_TRUE(r.damaged) << c.what;
        std::vector<std::pair<QString, QRgb>> got;
        for (const auto& layer : r.pixels) {
            const QImage image = layer.pixels();
            got.emplace_back(layer.name, image.isNull() ? 0u : image.pixel(0, 0));
        }
        EXPECT_EQ(got, c.layers) << c.what;
    }
}

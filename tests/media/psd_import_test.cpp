/*
 * Builds small layered documents in memory, turns them into PSD bytes with the test writer and
 * checks what the importer and the parser make of them. Most import cases go through a real file
 * on disk; the cases for cut and damaged data hand over the bytes directly. The PsdParser cases
 * stop at the parsed layer section, where masks, names and parents can be seen before any pixels
 * are composed. The last cases look at how a layer is held after import: as PNG bytes with a hash
 * and a thumbnail, decoded on request.
 */
#include "media/psd_import.h"
#include "media/psd_reader.h"
#include "platform/parallel_tasks.h"
#include "psd_test_writer.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#include <gtest/gtest.h>

using namespace psdtest;

namespace {

// Compared as a whole, so a change of wording must be made here too. It does not mean that the
// result is empty: HiddenLayersInFolders gets this text together with one hidden layer.
const QString kNoVisible =
    QStringLiteral("This Photoshop file has no visible image layers to import.");
// The answer to an unsupported depth as well as to an unsupported mode: mode 3 is accepted at
// depth 8 but refused with this text at depth 1.
const QString kBadModeText = QStringLiteral(
    "This Photoshop file uses a color mode Vellumkin cannot import.\nSupported modes are RGB and "
    "grayscale, at 8, 16, or 32 bits.");

// Goes through the path a person uses: the document written to disk and imported by path.
PsdImportResult importViaFile(const TestDocument& doc)
{
    // The folder and its file are deleted on return, so the callers' checks run when the file is
    // gone. A result that still had to read it would fail them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.psd"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(writePsd(doc));
    // QFile buffers what is written; without closing first, the importer could find a short file.
    f.close();
    return importPsdLayers(path);
}

// The canvas is 4 x 4 unless the caller changes it afterwards. Its size matters to the paper rule
// in LayerRulesTable, which compares a layer with the whole canvas.
TestDocument docWith(std::vector<TestLayer> layers, uint16_t depth = 8, uint16_t mode = 3)
{
    TestDocument d;
    d.width = 4;
    d.height = 4;
    d.depth = depth;
    d.mode = mode;
    d.layers = std::move(layers);
    return d;
}

} // namespace

TEST(PsdImport, EveryCompressionAndBothVersionsGiveTheSamePixels)
{
    for (uint16_t version : {1, 2}) {
        for (Compression c : {Raw, Rle, Zip, ZipPredicted}) {
            TestLayer l;
            l.name = "grad";
            // Right and bottom lie one past the last pixel: 1 to 4 and 0 to 2 make a layer of 3 x
            // 2, the size its channel planes must have.
            l.left = 1;
            l.top = 0;
            l.right = 4;
            l.bottom = 2;
            // Channel -1 is the alpha and 0, 1 and 2 are red, green and blue. Only red varies, by
            // 10 for a column and 1 for a row, so swapped rows or columns would show.
            l.channels = {{-1, fill8(3, 2, 255), c},
                          {0, plane8(3, 2, [](int x, int y) { return uint8_t(x * 10 + y); }), c},
                          {1, fill8(3, 2, 7), c},
                          {2, fill8(3, 2, 9), c}};
            TestDocument d = docWith({l});
            d.version = version;
            const auto r = importViaFile(d);
            SCOPED_TRACE(testing::Message() << "version " << version << " compression " << c);
            ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
            ASSERT_EQ(r.pixels.size(), 1u);
            EXPECT_EQ(r.pixels[0].bounds, QRect(1, 0, 3, 2));
            EXPECT_EQ(r.pixels[0].pixels().format(), QImage::Format_ARGB32);
            // The position counts from the layer's own corner, not the canvas: column 2, row 1
            // holds red 2 * 10 + 1 = 21.
            EXPECT_EQ(r.pixels[0].pixels().pixel(2, 1), qRgba(21, 7, 9, 255));
            EXPECT_EQ(r.pixels[0].name, QStringLiteral("grad"));
        }
    }
}

TEST(PsdImport, DepthsConvertToEightBits)
{
    struct Case
    {
        uint16_t depth;
        std::vector<uint8_t> red;
        Compression c;
        // Sixteen bits keep their high byte without rounding: 0x12FF gives 0x12, though 0x13 would
        // be nearer. Floats are clamped to 0..1, then scaled and rounded: 1.5 gives 255, -0.2
        // gives 0, and 0.5 gives 127.5, which becomes 128.
        int expected;
    };
    const std::vector<Case> cases = {
        {16, fill16(2, 2, 0x12FF), Raw, 0x12},       {16, fill16(2, 2, 0x12FF), ZipPredicted, 0x12},
        {32, fill32(2, 2, 1.5f), Raw, 255},          {32, fill32(2, 2, -0.2f), Raw, 0},
        {32, fill32(2, 2, 0.5f), ZipPredicted, 128}, {16, fill16(2, 2, 0xAB00), Rle, 0xAB},
    };
    for (const auto& c : cases) {
        TestLayer l;
        l.right = 2;
        l.bottom = 2;
        // All channels of a document share its depth, so the alpha and the zero planes are made at
        // the depth of the case too. The alpha must be full, or the faint-pixel rule could drop
        // the layer.
        const auto opaque = c.depth == 16 ? fill16(2, 2, 0xFFFF) : fill32(2, 2, 1.0f);
        const auto zero = c.depth == 16 ? fill16(2, 2, 0) : fill32(2, 2, 0.0f);
        l.channels = {{-1, opaque, c.c}, {0, c.red, c.c}, {1, zero, c.c}, {2, zero, c.c}};
        const auto r = importViaFile(docWith({l}, c.depth));
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << " expected " << c.expected);
        ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
        EXPECT_EQ(qRed(r.pixels[0].pixels().pixel(0, 0)), c.expected);
        EXPECT_EQ(qAlpha(r.pixels[0].pixels().pixel(0, 0)), 255);
    }
}

TEST(PsdImport, LayerRulesTable)
{
    // A layer of alpha 10 everywhere but one pixel of 11.
    TestLayer faint = solidLayer("faint", 0, 0, 3, 3, 50, 60, 70, 10);
    // Byte 4 of a 3 x 3 plane is the centre, column 1 and row 1. That is why the trimmed layer is
    // expected at (1, 1) with a size of 1 x 1.
    faint.channels[0].bytes[4] = 11;
    TestLayer allFaint = solidLayer("allFaint", 0, 0, 3, 3, 50, 60, 70, 10);
    // Opaque, nearly white and as large as the 4 x 4 canvas: such a layer counts as the paper and
    // is left out. The same colour over 4 x 3 is kept, so colour alone does not decide.
    TestLayer paper = solidLayer("paper", 0, 0, 4, 4, 250, 255, 251);
    TestLayer nearPaper = solidLayer("nearPaper", 0, 0, 4, 3, 250, 255, 251);
    TestLayer half = solidLayer("half", 0, 0, 2, 2, 1, 2, 3);
    half.opacity = 128;
    TestLayer hidden = solidLayer("hidden", 0, 0, 2, 2, 1, 2, 3);
    hidden.visible = false;

    struct Case
    {
        const char* name;
        std::vector<TestLayer> layers;
        size_t pixelCount;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"hidden at top level", {hidden}, 0, false},
        {"paper background dropped", {paper}, 0, false},
        {"one pixel smaller stays", {nearPaper}, 1, true},
        {"all alpha <= 10 dropped", {allFaint}, 0, false},
        {"one pixel of 11 stays", {faint}, 1, true},
        {"opacity", {half}, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto r = importViaFile(docWith(c.layers));
        EXPECT_EQ(r.pixels.size(), c.pixelCount);
        EXPECT_EQ(r.errorText.isEmpty(), c.ok) << r.errorText.toStdString();
        // With one layer to a document, dropping it leaves nothing to import, so each dropped
        // layer must also bring the message.
        if (!c.ok) {
            EXPECT_EQ(r.errorText, kNoVisible);
        }
    }
    const auto one = importViaFile(docWith({faint}));
    ASSERT_EQ(one.pixels.size(), 1u);
    EXPECT_EQ(one.pixels[0].pixels().size(), QSize(1, 1));
    // Trimming moves the bounds along with the pixels, so the one kept pixel stays at its place on
    // the canvas.
    EXPECT_EQ(one.pixels[0].bounds, QRect(1, 1, 1, 1));
    const auto op = importViaFile(docWith({half}));
    // The layer's opacity is multiplied into its alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(qAlpha(op.pixels[0].pixels().pixel(0, 0)), 128);
}

TEST(PsdImport, GrayscaleGivesEqualComponents)
{
    TestLayer l;
    l.right = 2;
    l.bottom = 1;
    // There is no alpha channel here, and the layer must then come out opaque. The one grey plane
    // fills all three colours, so the second sample, 90, gives (90, 90, 90, 255).
    l.channels = {{0, {40, 90}, Rle}};
    const auto r = importViaFile(docWith({l}, 8, 1));
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    EXPECT_EQ(r.pixels[0].pixels().pixel(1, 0), qRgba(90, 90, 90, 255));
}

TEST(PsdImport, ColourModesOtherThanRgbAndGrayAreRefused)
{
    for (auto [mode, depth] :
         std::vector<std::pair<uint16_t, uint16_t>>{{4, 8}, {9, 8}, {3, 1}, {0, 1}}) {
        // The pairs hold the mode first, but docWith takes the depth before the mode.
        const auto r = importViaFile(docWith({solidLayer("a", 0, 0, 1, 1, 1, 1, 1)}, depth, mode));
        EXPECT_EQ(r.errorText, kBadModeText) << mode << " " << depth;
    }
}

TEST(PsdImport, MaskDensity)
{
    // Mask sample 0 over the whole layer.
    for (auto [density, expected] :
         std::vector<std::pair<int, int>>{{0, 0}, {255, 0}, {128, (127 * 255 / 255) * 200 / 255}}) {
        TestLayer l = solidLayer("m", 0, 0, 2, 2, 10, 20, 30, 200);
        TestMask m;
        m.right = 2;
        m.bottom = 2;
        m.defaultColor = 255;
        // Density 0 stands for a mask written without one. Such a mask hides in full, so its row
        // expects 0 just as density 255 does. Density 128 lets through 127 of 255: 127 * 200 / 255
        // = 99.
        if (density)
            m.density = uint8_t(density);
        l.mask = m;
        // Channel -2 holds the mask's samples. Its plane has the size of the mask's rectangle, 2 x
        // 2, not that of the layer.
        l.channels.push_back({-2, fill8(2, 2, 0), Raw});
        // Keep one pixel outside of the mask, where the default colour 255 leaves alpha whole.
        l.right = 3;
        // The layer is now 3 wide, but solidLayer filled its planes for a width of 2, so the
        // colour and alpha planes are made again. The mask's plane keeps its own size.
        for (auto& ch : l.channels)
            if (ch.type != -2)
                ch.bytes = fill8(3, 2, ch.type == -1 ? 200 : 10);
        const auto r = importViaFile(docWith({l}));
        SCOPED_TRACE(density);
        ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
        const QImage img = r.pixels[0].pixels();
        // Counted from the right edge, because trimming may have removed the two masked columns on
        // the left and moved the unmasked one to column 0.
        EXPECT_EQ(qAlpha(img.pixel(img.width() - 1, 0)), 200);
        // Alpha 10 or less is trimmed, so only an expected value from 11 up can still be read at
        // column 0.
        if (expected >= 11) {
            EXPECT_EQ(qAlpha(img.pixel(0, 0)), expected);
        } else {
            EXPECT_EQ(img.width(), 1); // masked pixels trimmed away
        }
    }
}

namespace {

// The alpha of the imported layer at a canvas position: 0 where trimming left it out.
int alphaOnCanvas(const PsdPixelLayer& layer, int x, int y)
{
    // Bounds are in canvas positions while the image starts at its own corner. If the left pixel
    // of a 2 x 1 layer is trimmed, the bounds start at x = 1: canvas (1, 0) is then image pixel
    // (0, 0), and canvas (0, 0) gives 0.
    if (!layer.bounds.contains(x, y))
        return 0;
    return qAlpha(layer.pixels().pixel(x - layer.bounds.left(), y - layer.bounds.top()));
}

// Adds only the samples to the layer, as a channel one row high. The caller must store the
// returned mask as the layer's pixel or vector mask, or no rectangle goes with those samples.
TestMask maskOver(int right, uint8_t sample, int16_t channel, TestLayer& layer)
{
    TestMask m;
    m.right = right;
    m.bottom = 1;
    m.defaultColor = 255;
    layer.channels.push_back({channel, fill8(right, 1, sample), Raw});
    return m;
}

} // namespace

// Mask blocks as image editors write them. A 2 x 1 layer of alpha 200; the pixel mask covers only
// its left pixel, so the right one (the mask's default colour 255) keeps 200. With density d and
// sample m: alpha = floor(floor((m d + (255 - d) 255) / 255) 200 / 255).
TEST(PsdImport, MasksAsEditorsWriteThem)
{
    struct Case
    {
        const char* name;
        // Gets a fresh opaque-colour layer with alpha 200 and no mask, and adds the masks of its
        // case.
        std::function<void(TestLayer&)> build;
        int left; // the alpha of the left pixel
    };
    const std::vector<Case> cases = {
        {"pixel mask, density 128 in the 20-byte block",
         [](TestLayer& l) {
             l.mask = maskOver(1, 0, -2, l);
             l.mask->density = 128;
         },
         127 * 200 / 255},
        {"pixel mask, density 64 and a feather",
         [](TestLayer& l) {
             l.mask = maskOver(1, 0, -2, l);
             l.mask->density = 64;
             // The feather is written but must not change the alpha: density 64 alone gives 255 -
             // 64 = 191, then 191 * 200 / 255 = 149, and the right pixel keeps its 200.
             l.mask->feather = 2.5;
         },
         191 * 200 / 255},
        {"vector and pixel mask: the pixel mask's samples are the real mask channel",
         [](TestLayer& l) {
             // Beside a vector mask the pixel mask's samples move to channel -3, and -2 belongs to
             // the vector mask. Here -2 is 0 over both pixels, so reading the wrong channel would
             // hide the whole layer.
             l.vectorMask = maskOver(2, 0, -2, l);
             l.mask = maskOver(1, 255, -3, l);
         },
         200},
        {"vector and pixel mask: a pixel mask that hides",
         [](TestLayer& l) {
             l.vectorMask = maskOver(2, 255, -2, l);
             l.mask = maskOver(1, 0, -3, l);
         },
         0},
        {"vector and pixel mask, each with its density",
         [](TestLayer& l) {
             l.vectorMask = maskOver(2, 0, -2, l);
             // The vector mask's density must not enter the result: the expected 99 comes from the
             // pixel mask's 128 alone.
             l.vectorMask->density = 10;
             l.mask = maskOver(1, 0, -3, l);
             l.mask->density = 128;
         },
         127 * 200 / 255},
        {"a vector mask alone is not applied",
         [](TestLayer& l) { l.vectorMask = maskOver(2, 0, -2, l); }, 200},
        {"a pixel mask turned off",
         [](TestLayer& l) {
             l.mask = maskOver(1, 0, -2, l);
             // Bit 0x02 turns the mask off, so its zeros must not hide the left pixel. The parser
             // reports the same bit as disabled.
             l.mask->flags = 0x02;
         },
         200},
        {"a pixel mask turned off beside a vector mask",
         [](TestLayer& l) {
             l.vectorMask = maskOver(2, 0, -2, l);
             l.mask = maskOver(1, 0, -3, l);
             // With the pixel mask off, the importer must not fall back on the vector mask, whose
             // zeros cover both pixels.
             l.mask->flags = 0x02;
         },
         200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLayer l = solidLayer("m", 0, 0, 2, 1, 10, 20, 30, 200);
        c.build(l);
        const auto r = importViaFile(docWith({l}));
        ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
        EXPECT_EQ(alphaOnCanvas(r.pixels[0], 0, 0), c.left);
        // The right pixel lies outside the pixel mask but under each vector mask, so a vector mask
        // applied by mistake would show here too.
        EXPECT_EQ(alphaOnCanvas(r.pixels[0], 1, 0), 200);
        EXPECT_FALSE(r.damaged);
    }
}

// Both masks of a block, each with its own rectangle, flags and parameters.
TEST(PsdParser, BothMasksOfABlockKeepTheirOwnRectanglesAndParameters)
{
    TestLayer l = solidLayer("m", 0, 0, 2, 1, 1, 2, 3);
    l.vectorMask = maskOver(2, 0, -2, l);
    l.vectorMask->density = 10;
    l.vectorMask->feather = 1.5;
    l.mask = maskOver(1, 0, -3, l);
    l.mask->density = 128;
    l.mask->feather = 4.0;
    l.mask->flags = 0x02;
    // maskOver gave both masks a default colour of 255. Changing one makes every parameter differ
    // between the two, so a mix-up cannot pass.
    l.mask->defaultColor = 0;
    const QByteArray bytes = writePsd(docWith({l}));
    psd::MemoryFile file;
    file.Open(bytes.constData(), uint64_t(bytes.size()));
    auto doc = psd::CreateDocument(file);
    // The layer section is parsed with the document read from the header, so CreateDocument has to
    // come first.
    auto section = psd::ParseLayerMaskSection(*doc, file);
    ASSERT_TRUE(section);
    const psd::Layer& layer = *section->layers[0];
    ASSERT_TRUE(layer.layerMask);
    ASSERT_TRUE(layer.vectorMask);
    EXPECT_EQ(layer.layerMask->right, 1);
    EXPECT_EQ(layer.layerMask->density, 128);
    // Exact comparison works because 4.0 and 1.5 have exact binary forms.
    EXPECT_EQ(layer.layerMask->feather, 4.0);
    EXPECT_EQ(layer.layerMask->defaultColor, 0);
    EXPECT_TRUE(layer.layerMask->disabled);
    EXPECT_EQ(layer.vectorMask->right, 2);
    EXPECT_EQ(layer.vectorMask->density, 10);
    EXPECT_EQ(layer.vectorMask->feather, 1.5);
    EXPECT_EQ(layer.vectorMask->defaultColor, 255);
    EXPECT_FALSE(layer.vectorMask->disabled);
    EXPECT_FALSE(section->damaged);
}

// A file cut anywhere either reads whole, or says it is damaged (or that nothing could be read):
// never fewer layers without a word.
TEST(PsdImport, AFileCutShortSaysSo)
{
    TestLayer arm = solidLayer("Arm", 1, 1, 3, 3, 200, 10, 10);
    // The mask puts a mask block and one more channel into the file, so some of the cuts fall
    // inside them.
    arm.mask = maskOver(2, 255, -2, arm);
    const QByteArray good = writePsd(docWith({solidLayer("Body", 0, 0, 2, 2, 1, 2, 3), arm}));
    // The whole file must count as undamaged first, or a damage flag on the cut files would prove
    // nothing.
    ASSERT_FALSE(importPsdLayersFromBytes(good).damaged);
    int cutWithLayers = 0;
    // From the end of the header (26 bytes, two empty sections) on.
    for (qsizetype n = 34; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        const auto r = importPsdLayersFromBytes(good.left(n));
        if (!r.errorText.isEmpty()) {
            if (r.damaged) {
                EXPECT_EQ(r.errorText,
                          "The Photoshop file is damaged: none of its layers could be read.");
            }
            continue;
        }
        // Two layers without the flag are accepted: a cut may remove only bytes that no layer
        // needs.
        if (r.pixels.size() < 2) {
            EXPECT_TRUE(r.damaged) << r.pixels.size() << " layers";
        }
        // Only cuts that import without an error text get here. Were this to stay 0, the check for
        // missing layers would never have met a partly read file.
        cutWithLayers += r.damaged ? 1 : 0;
    }
    // Some cuts keep layers: those are the ones the user must be told about.
    EXPECT_GT(cutWithLayers, 0);
}

TEST(PsdImport, FoldersAndStackOrder)
{
    for (bool bVisible : {true, false}) {
        TestLayer a = solidLayer("A", 0, 0, 1, 1, 1, 2, 3);
        TestLayer b = solidLayer("B", 1, 1, 2, 2, 1, 2, 3);
        b.visible = bVisible;
        // The list runs from the bottom of the stack to the top. The divider opens the group and
        // the folder's own record closes it, so A and B belong to F while C lies outside.
        const auto r = importViaFile(
            docWith({divider(), a, b, folder("F"), solidLayer("C", 2, 2, 3, 3, 4, 5, 6)}));
        ASSERT_TRUE(r.errorText.isEmpty());
        ASSERT_EQ(r.folders.size(), 1u);
        ASSERT_EQ(r.pixels.size(), 3u);
        EXPECT_EQ(r.folders[0].name, QStringLiteral("F"));
        EXPECT_EQ(r.pixels[0].name, QStringLiteral("A"));
        EXPECT_EQ(r.pixels[1].name, QStringLiteral("B"));
        EXPECT_EQ(r.pixels[1].visible, bVisible);
        EXPECT_EQ(r.pixels[2].name, QStringLiteral("C"));
        ASSERT_EQ(r.stackOrder.size(), 4u);
        // Kind 1 is a folder and kind 0 a pixel layer; the index counts within the list of that
        // kind. The folder comes before its contents although its record follows theirs in the
        // file.
        EXPECT_EQ(r.stackOrder[0].kind, 1);
        EXPECT_EQ(r.stackOrder[0].index, 0);
        for (int i = 1; i < 4; ++i) {
            EXPECT_EQ(r.stackOrder[size_t(i)].kind, 0);
            EXPECT_EQ(r.stackOrder[size_t(i)].index, i - 1);
        }
        EXPECT_EQ(r.rootFolderIds, std::vector<int>{0});
        EXPECT_EQ(r.rootPixelIds, std::vector<int>{2});
        EXPECT_EQ(r.folders[0].pixelIds, (std::vector<int>{0, 1}));
        EXPECT_TRUE(r.folders[0].frameCandidate);
        // With both visible, the upper layer B, number 1, comes first. Once hidden, B goes behind
        // A but stays in the list.
        EXPECT_EQ(psdFolderFrameOrder(r, 0),
                  bVisible ? (std::vector<int>{1, 0}) : (std::vector<int>{0, 1}));
        // An index past the last folder or below zero gives an empty order, so callers need not
        // check it first.
        EXPECT_TRUE(psdFolderFrameOrder(r, 1).empty());
        EXPECT_TRUE(psdFolderFrameOrder(r, -1).empty());
    }
}

TEST(PsdImport, HiddenLayersInFolders)
{
    TestLayer a = solidLayer("A", 0, 0, 1, 1, 1, 2, 3);
    a.visible = false;
    // Copied after A was hidden, so B is hidden too and the folder has no visible layer at all.
    TestLayer b = a;
    b.name = "B";
    const auto two = importViaFile(docWith({divider(), a, b, folder("F")}));
    EXPECT_TRUE(two.errorText.isEmpty()) << two.errorText.toStdString();
    // Two hidden layers in a folder still make it a candidate for frames, so the import succeeds.
    // One hidden layer does not: the result carries the error, yet keeps the layer marked as
    // hidden.
    EXPECT_TRUE(two.folders[0].frameCandidate);
    const auto one = importViaFile(docWith({divider(), a, folder("F")}));
    EXPECT_EQ(one.errorText, kNoVisible);
    ASSERT_EQ(one.pixels.size(), 1u);
    EXPECT_FALSE(one.pixels[0].visible);
}

TEST(PsdParser, NamesSectionsAndLr16)
{
    TestLayer l = solidLayer("", 0, 0, 1, 1, 1, 2, 3);
    l.unicodeName = u"Ab\u00e9\u4e2d";
    TestLayer pass = folder("P");
    pass.passThrough = true;
    TestDocument d = docWith({divider(), l, pass}, 16);
    // solidLayer made 8-bit planes, but this document has 16 bits, so every channel is replaced by
    // one 16-bit sample.
    for (auto& layer : d.layers)
        for (auto& ch : layer.channels)
            ch.bytes = fill16(1, 1, 0x8000);
    // The layers go into the Lr16 block instead of the usual layer list, and the parser must find
    // them there.
    d.inLr16 = true;
    const QByteArray bytes = writePsd(d);
    psd::MemoryFile file;
    ASSERT_TRUE(file.Open(bytes.constData(), uint64_t(bytes.size())));
    auto doc = psd::CreateDocument(file);
    ASSERT_TRUE(doc);
    auto section = psd::ParseLayerMaskSection(*doc, file);
    ASSERT_TRUE(section);
    ASSERT_EQ(section->layers.size(), 3u);
    // The parser's plain name has a question mark for each character outside ASCII, two here.
    // psdLayerName gives the full text, so names for display must come from it.
    EXPECT_EQ(section->layers[1]->name, "Ab??");
    EXPECT_EQ(psdLayerName(*section->layers[1]), QStringLiteral("Ab\u00e9\u4e2d"));
    EXPECT_EQ(section->layers[2]->type, 1u);
    EXPECT_TRUE(section->layers[2]->isPassThrough);
    // The parent is compared by address. The folder's record is the last of the three, so its
    // members, the divider among them, can be linked only once it is known.
    EXPECT_EQ(section->layers[1]->parent, section->layers[2].get());
    EXPECT_EQ(section->layers[0]->parent, section->layers[2].get());

    // After closing, the file must report no size and refuse reads instead of serving its former
    // bytes.
    file.Close();
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_FALSE(file.OpenRead("x"));
    char c;
    EXPECT_FALSE(file.Read(&c, 1, 0));
}

TEST(PsdParser, MaskBlockOfTwentyBytesHasNoDensity)
{
    TestLayer l = solidLayer("m", 0, 0, 1, 1, 1, 2, 3);
    TestMask m;
    m.right = 1;
    m.bottom = 1;
    l.mask = m;
    const QByteArray bytes = writePsd(docWith({l}));
    psd::MemoryFile file;
    file.Open(bytes.constData(), uint64_t(bytes.size()));
    auto doc = psd::CreateDocument(file);
    auto section = psd::ParseLayerMaskSection(*doc, file);
    ASSERT_TRUE(section);
    ASSERT_TRUE(section->layers[0]->layerMask);
    // Zero means that no density was written. Taken as a real density it would switch the mask
    // off, while MaskDensity expects a mask without one to hide in full.
    EXPECT_EQ(section->layers[0]->layerMask->density, 0);
    EXPECT_EQ(section->layers[0]->layerMask->feather, 0.0);
}

TEST(PsdImport, DamagedFilesGiveErrorsNotCrashes)
{
    // Run-length rows and a folder bring more kinds of lengths and records into the file, and each
    // of their bytes gets damaged in turn.
    TestLayer l = solidLayer("a", 0, 0, 3, 3, 1, 2, 3, 255, Rle);
    const QByteArray good = writePsd(docWith({l, divider(), folder("F")}));
    EXPECT_TRUE(importPsdLayersFromBytes(good).errorText.isEmpty());
    // Every truncation and a damaged byte at every position must end in a result.
    for (qsizetype n = 0; n < good.size(); ++n) {
        // The result is not looked at: what counts is that the call returns, whatever it reports.
        const auto r = importPsdLayersFromBytes(good.left(n));
        (void)r;
        // A fresh copy each time keeps the damage to one byte. XOR with a value other than zero
        // always changes that byte.
        QByteArray bad = good;
        bad[n] = char(bad[n] ^ 0xA5);
        (void)importPsdLayersFromBytes(bad);
    }
    EXPECT_EQ(importPsdLayersFromBytes(QByteArray()).errorText,
              QStringLiteral("The Photoshop file could not be read."));
    EXPECT_EQ(importPsdLayers(QStringLiteral("/nonexistent/x.psd")).errorText,
              QStringLiteral("The Photoshop file could not be opened."));
}

TEST(PsdImport, HugeRectanglesAreSkippedBeforeAllocation)
{
    TestLayer huge = solidLayer("h", 0, 0, 1, 1, 1, 2, 3);
    // The width is 4,294,967,295, which becomes -1 in 32 bits. A size check done in int would take
    // it for a small or empty layer.
    huge.left = INT32_MIN;
    huge.right = INT32_MAX; // right - left overflows 32 bits
    TestLayer big = solidLayer("b", 0, 0, 1, 1, 1, 2, 3);
    // Only the rectangle grows; the planes still hold one pixel. The importer must refuse by the
    // stated size, drop this layer alone and go on to the next.
    big.right = 100000;
    big.bottom = 1000; // 100,000,000 pixels
    const auto r = importViaFile(docWith({huge, big, solidLayer("ok", 0, 0, 1, 1, 1, 2, 3)}));
    ASSERT_EQ(r.pixels.size(), 1u);
    EXPECT_EQ(r.pixels[0].name, QStringLiteral("ok"));
}

namespace {

// A painted colour that changes from pixel to pixel, alpha 30 or more so that nothing is trimmed.
QRgb heldPixel(int x, int y)
{
    // The alpha runs from 30 to 30 + 225 = 255, so it fits a byte and stays above the limit of 10
    // for trimming.
    return qRgba((x * 5) & 255, (y * 3) & 255, (x ^ y) & 255, 30 + (x + y) % 226);
}

TestLayer heldLayer(const std::string& name, int left, int top, int w, int h, Compression c)
{
    TestLayer l;
    l.name = name;
    l.left = left;
    l.top = top;
    l.right = left + w;
    l.bottom = top + h;
    // A QRgb is 0xAARRGGBB: shifts of 24, 16, 8 and 0 bring alpha, red, green or blue to the
    // lowest byte, and the cast drops the rest.
    const auto channel = [&](int16_t type, int shift) {
        return TestChannel{
            type, plane8(w, h, [&](int x, int y) { return uint8_t(heldPixel(x, y) >> shift); }), c};
    };
    l.channels = {channel(-1, 24), channel(0, 16), channel(1, 8), channel(2, 0)};
    return l;
}

} // namespace

// The reader keeps each layer as its PNG file, not decoded: the file decodes to exactly the
// pixels written into the document, its hash names that file, and a thumbnail fitted into the
// thumbnail side was made on the way. Several layers of several sizes and compressions go
// through the file path together, where each layer's bytes are let go and read again as it is
// composed.
TEST(PsdImport, LayersAreHeldAsTheirPngFilesWithAThumbnail)
{
    struct Case
    {
        const char* name;
        QRect bounds;
        Compression compression;
        // The longer side becomes 256 and the other follows, rounded down: 90 x 700 gives 90 * 256
        // / 700 = 32.9, so 32. A layer already smaller, such as 40 x 20, is not enlarged.
        QSize thumbnail;
    };
    const Case cases[] = {
        {"wide", QRect(3, 4, 600, 300), ZipPredicted, QSize(256, 128)},
        {"tall", QRect(0, 0, 90, 700), Rle, QSize(32, 256)},
        {"small", QRect(10, 700, 40, 20), Zip, QSize(40, 20)},
        {"raw", QRect(650, 20, 300, 300), Raw, QSize(256, 256)},
    };
    std::vector<TestLayer> layers;
    for (const Case& c : cases)
        layers.push_back(heldLayer(c.name, c.bounds.left(), c.bounds.top(), c.bounds.width(),
                                   c.bounds.height(), c.compression));
    TestDocument d = docWith(layers);
    // The default 4 x 4 canvas is too small. These layers reach to x = 950 and y = 720, so all of
    // them lie inside 1000 x 800.
    d.width = 1000;
    d.height = 800;
    const auto r = importViaFile(d);
    ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    ASSERT_EQ(r.pixels.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const PsdPixelLayer& layer = r.pixels[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(layer.bounds, c.bounds);
        EXPECT_TRUE(layer.image.isNull()) << "the reader kept decoded pixels";
        ASSERT_TRUE(layer.hasPixels());
        const QByteArray& png = layer.png;
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(
            layer.pngHash,
            QString::fromLatin1(QCryptographicHash::hash(png, QCryptographicHash::Sha1).toHex()));
        const QImage pixels = layer.pixels();
        // Sizes must agree before the loop, which reads heldPixel for every position of the
        // decoded image.
        ASSERT_EQ(pixels.size(), c.bounds.size());
        EXPECT_EQ(pixels.format(), QImage::Format_ARGB32);
        // Mismatches are counted and checked once, as a check for each pixel could print many
        // thousands of failures.
        int wrong = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                wrong += pixels.pixel(x, y) != heldPixel(x, y);
        EXPECT_EQ(wrong, 0) << "pixels differ from what the file holds";
        EXPECT_EQ(layer.thumbnail.size(), c.thumbnail);
    }
    // A thumbnail no larger than the layer is the layer itself.
    EXPECT_EQ(r.pixels[2].thumbnail.convertToFormat(QImage::Format_ARGB32), r.pixels[2].pixels());
}

TEST(PsdImport, AThumbnailOfALargeLayerShowsItsColours)
{
    // Left half red, right half blue, opaque: 2,000 x 1,000 fits the thumbnail side as 256 x 128.
    TestLayer l;
    l.name = "halves";
    l.right = 2000;
    l.bottom = 1000;
    // The planes are split at column 1000, so red is full on the left and blue on the right, with
    // no overlap.
    const auto half = [](uint8_t left, uint8_t right) {
        return plane8(2000, 1000, [=](int x, int) { return x < 1000 ? left : right; });
    };
    l.channels = {{-1, fill8(2000, 1000, 255), ZipPredicted},
                  {0, half(255, 0), ZipPredicted},
                  {1, fill8(2000, 1000, 0), ZipPredicted},
                  {2, half(0, 255), ZipPredicted}};
    TestDocument d = docWith({l});
    d.width = 2000;
    d.height = 1000;
    const auto r = importViaFile(d);
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    const QImage thumb = r.pixels[0].thumbnail;
    ASSERT_EQ(thumb.size(), QSize(256, 128));
    // Both points lie far from the seam at column 128, where scaling may blend the colours. A
    // thumbnail pixel covers about 7.8 source columns: 10 falls near column 80 and 245 near column
    // 1,918, each well inside its half.
    EXPECT_EQ(thumb.pixelColor(10, 64), QColor(255, 0, 0));
    EXPECT_EQ(thumb.pixelColor(245, 64), QColor(0, 0, 255));
}

// A held file that does not decode gives no pixels and says why; a layer given decoded pixels
// answers with them as they are.
TEST(PsdImport, PixelsOfADamagedHeldFileAreNullWithAReason)
{
    const auto r = importViaFile(docWith({heldLayer("a", 0, 0, 64, 48, Rle)}));
    ASSERT_EQ(r.pixels.size(), 1u) << r.errorText.toStdString();
    struct Case
    {
        const char* name;
        QByteArray png;
    };
    const QByteArray file = r.pixels[0].png;
    QByteArray flipped = file;
    // One changed byte in the middle leaves the length and the PNG signature as they were, so only
    // decoding can notice it.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5A);
    const Case cases[] = {
        {"cut short", file.left(file.size() / 2)},
        {"damaged inside", flipped},
        {"not a picture", QByteArray("not a png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, with the bounds left right, so the bytes alone cause the
        // failure.
        PsdPixelLayer layer = r.pixels[0];
        layer.png = c.png;
        QString error;
        EXPECT_TRUE(layer.pixels(&error).isNull());
        EXPECT_FALSE(error.isEmpty());
    }
    // The right file at the wrong size is refused too: the pixels must fill the bounds.
    PsdPixelLayer moved = r.pixels[0];
    // The file decodes to 64 x 48, so bounds one pixel wider no longer match it.
    moved.bounds = QRect(0, 0, 65, 48);
    QString error;
    EXPECT_TRUE(moved.pixels(&error).isNull());
    EXPECT_EQ(error, QStringLiteral("The Photoshop file could not be read."));

    PsdPixelLayer given;
    // This layer has an image but no PNG bytes; hasPixels must accept either form.
    given.image = QImage(3, 2, QImage::Format_ARGB32);
    given.image.fill(qRgba(1, 2, 3, 4));
    given.bounds = QRect(0, 0, 3, 2);
    EXPECT_TRUE(given.hasPixels());
    EXPECT_EQ(given.pixels(), given.image);
}

namespace {

// Composers the system will not start leave their layers to the ones that did start (here only
// the caller): the import is whole and the same as with every composer running, and nothing ran
// on a thread the system was not asked for. A composer refused used to end the program with the
// ones started before it still running.
TEST(PsdImport, ComposersTheSystemWillNotStartLeaveTheirLayersToTheOthers)
{
    // With a single composer no thread would be asked for, and the check on askedFrom below would
    // fail. The function may also return 0 when the count is unknown, which skips the test too.
    if (std::thread::hardware_concurrency() < 2)
        GTEST_SKIP() << "one composer is all this machine runs";
    std::vector<TestLayer> layers;
    // The widths run from 120 to 131, so layers handed back in the wrong order would differ in
    // bounds and hash. The last one ends at (219, 144), inside the canvas set below.
    for (int i = 0; i < 12; ++i)
        layers.push_back(heldLayer("part", 8 * i, 4 * i, 120 + i, 100, Zip));
    TestDocument d = docWith(layers);
    d.width = 240;
    d.height = 160;
    const auto whole = importViaFile(d);
    ASSERT_TRUE(whole.errorText.isEmpty()) << whole.errorText.toStdString();
    ASSERT_EQ(whole.pixels.size(), layers.size());

    // The starter may be called from any thread, so the set of callers is guarded. Both are
    // declared before the starter, which holds references to them.
    std::mutex lock;
    std::set<std::thread::id> askedFrom;
    PsdImportResult alone;
    {
        // The replacement lasts only for this block, so the checks after it and later tests start
        // threads as usual.
        const ScopedParallelThreadStarter noThreads([&](std::function<void()>) -> std::thread {
            {
                const std::lock_guard<std::mutex> guard(lock);
                askedFrom.insert(std::this_thread::get_id());
            }
            // std::thread throws this same error when the system has no thread to give, so the
            // importer meets what it would meet in a real shortage.
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        alone = importViaFile(d);
    }
    // Exactly the test's own thread is expected. An empty set would mean that no thread was
    // requested, and the import would then have shown nothing about refusals.
    EXPECT_EQ(askedFrom, std::set<std::thread::id>{std::this_thread::get_id()})
        << "threads were started without asking the system";
    ASSERT_TRUE(alone.errorText.isEmpty()) << alone.errorText.toStdString();
    ASSERT_EQ(alone.pixels.size(), whole.pixels.size());
    for (std::size_t i = 0; i < whole.pixels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(alone.pixels[i].bounds, whole.pixels[i].bounds);
        // Equal hashes mean the same PNG bytes, so the file may not depend on how many composers
        // ran.
        EXPECT_EQ(alone.pixels[i].pngHash, whole.pixels[i].pngHash);
        // Two empty hashes would also be equal, so each must be shown to hold something.
        EXPECT_FALSE(alone.pixels[i].pngHash.isEmpty());
    }
}

} // namespace

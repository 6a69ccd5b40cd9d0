// A layer's colour planes are read only over the rows its visible content spans, its layers are
// composed on several threads, and a read can be stopped: none of it may change what the reader
// returns.
#include "media/psd_import.h"
#include "psd_test_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace psdtest;

namespace {

PsdImportResult readFromDisk(const TestDocument& doc, PsdReadProgress* progress = nullptr)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.psd"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(writePsd(doc));
    f.close();
    return importPsdLayers(path, progress);
}

// Big-endian samples at the depth whose 8-bit reading is value(x, y): a 16-bit sample carries a
// low byte the reader drops, a 32-bit one the value over 255 as a float.
std::vector<uint8_t> planeAtDepth(int depth, int w, int h,
                                  const std::function<uint8_t(int, int)>& value)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t v = value(x, y);
            if (depth == 8) {
                out.push_back(v);
            } else if (depth == 16) {
                out.push_back(v);
                out.push_back(0x5A);
            } else {
                const float f = float(v) / 255.0f;
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                for (int s = 24; s >= 0; s -= 8)
                    out.push_back(uint8_t(bits >> s));
            }
        }
    }
    return out;
}

uint8_t redAt(int x, int y)
{
    return uint8_t(x * 20 + y * 3);
}
uint8_t greenAt(int x, int y)
{
    return uint8_t(250 - x * 7 - y);
}
uint8_t blueAt(int x, int y)
{
    return uint8_t((x * y) % 256);
}

} // namespace

TEST(PsdImportTrimmedRows, ContentAnywhereInATallLayerGivesItsOwnPixels)
{
    // A 6 x 12 layer on a 6 x 12 canvas, visible only over columns 2 to 4 of the rows given:
    // at the top, in the middle and at the bottom, so that the rows skipped before the content,
    // and those left unread after it, both come and go.
    struct Rows
    {
        int first, last;
    };
    for (const Rows rows : {Rows{0, 2}, Rows{4, 6}, Rows{9, 11}, Rows{0, 11}}) {
        for (int depth : {8, 16, 32}) {
            for (Compression c : {Raw, Rle, Zip, ZipPredicted}) {
                SCOPED_TRACE(testing::Message() << "rows " << rows.first << "-" << rows.last
                                                << " depth " << depth << " compression " << c);
                const auto visible = [rows](int x, int y) {
                    return x >= 2 && x <= 4 && y >= rows.first && y <= rows.last;
                };
                TestLayer l;
                l.name = "tall";
                l.right = 6;
                l.bottom = 12;
                l.channels = {
                    {-1,
                     planeAtDepth(depth, 6, 12,
                                  [&](int x, int y) { return uint8_t(visible(x, y) ? 200 : 3); }),
                     c},
                    {0, planeAtDepth(depth, 6, 12, redAt), c},
                    {1, planeAtDepth(depth, 6, 12, greenAt), c},
                    {2, planeAtDepth(depth, 6, 12, blueAt), c}};
                TestDocument doc;
                doc.width = 6;
                doc.height = 12;
                doc.depth = uint16_t(depth);
                doc.layers = {l};
                const PsdImportResult r = readFromDisk(doc);
                ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
                ASSERT_EQ(r.pixels.size(), 1u);
                const int height = rows.last - rows.first + 1;
                EXPECT_EQ(r.pixels[0].bounds, QRect(2, rows.first, 3, height));
                const QImage image = r.pixels[0].pixels();
                ASSERT_EQ(image.size(), QSize(3, height));
                for (int y = 0; y < height; ++y)
                    for (int x = 0; x < 3; ++x)
                        ASSERT_EQ(image.pixel(x, y), qRgba(redAt(x + 2, y + rows.first),
                                                           greenAt(x + 2, y + rows.first),
                                                           blueAt(x + 2, y + rows.first), 200))
                            << "at " << x << ", " << y;
            }
        }
    }
}

TEST(PsdImportTrimmedRows, PaperIsJudgedOnTheCanvasRowsOfALargerLayer)
{
    // Opaque near-white over the whole 4 x 4 canvas, on a layer one pixel larger on every side.
    // A dark pixel off the canvas does not stop it being paper; one on the canvas does.
    struct Case
    {
        const char* name;
        int darkX, darkY; // in layer pixels
        bool kept;
    };
    const Case cases[] = {
        {"dark above the canvas", 2, 0, false},
        {"dark below the canvas", 2, 5, false},
        {"dark on the canvas's first row", 2, 1, true},
        {"dark on the canvas's last row", 3, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto colour = [&](int x, int y) {
            return uint8_t(x == c.darkX && y == c.darkY ? 40 : 252);
        };
        TestLayer l;
        l.name = "paper";
        l.left = -1;
        l.top = -1;
        l.right = 5;
        l.bottom = 5;
        l.channels = {{-1, fill8(6, 6, 255), Zip},
                      {0, plane8(6, 6, colour), Zip},
                      {1, plane8(6, 6, colour), Zip},
                      {2, fill8(6, 6, 255), Zip}};
        TestDocument doc;
        doc.layers = {l, solidLayer("ink", 1, 1, 2, 2, 0, 0, 0)};
        const PsdImportResult r = readFromDisk(doc);
        ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
        ASSERT_EQ(r.pixels.size(), c.kept ? 2u : 1u);
        if (c.kept) {
            EXPECT_EQ(r.pixels[0].bounds, QRect(-1, -1, 6, 6));
            EXPECT_EQ(r.pixels[0].pixels().pixel(c.darkX, c.darkY), qRgba(40, 40, 255, 255));
        }
        EXPECT_EQ(r.pixels.back().name, QStringLiteral("ink"));
    }
}

TEST(PsdImportTrimmedRows, ManyLayersComposedTogetherKeepTheirOwnPixelsAndOrder)
{
    // More layers than there are workers; every third one hidden at top level, so left out.
    constexpr int kLayers = 40;
    TestDocument doc;
    doc.width = 16;
    doc.height = 16;
    for (int i = 0; i < kLayers; ++i) {
        TestLayer l = solidLayer("layer " + std::to_string(i), i % 8, i % 5, i % 8 + 1 + i % 3,
                                 i % 5 + 2, uint8_t(i * 5), uint8_t(255 - i), uint8_t(i * 3), 255,
                                 i % 2 ? ZipPredicted : Rle);
        l.visible = i % 3 != 0;
        doc.layers.push_back(l);
    }
    PsdReadProgress progress;
    const PsdImportResult r = readFromDisk(doc, &progress);
    ASSERT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    std::vector<int> expected;
    for (int i = 0; i < kLayers; ++i)
        if (i % 3 != 0)
            expected.push_back(i);
    ASSERT_EQ(r.pixels.size(), expected.size());
    EXPECT_EQ(progress.layerCount.load(), int(expected.size()));
    EXPECT_EQ(progress.layersDone.load(), int(expected.size()));
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const int i = expected[k];
        SCOPED_TRACE(i);
        const PsdPixelLayer& pixel = r.pixels[k];
        EXPECT_EQ(pixel.id, int(k));
        EXPECT_EQ(pixel.recordIndex, i);
        EXPECT_EQ(pixel.name, QString::fromStdString("layer " + std::to_string(i)));
        EXPECT_EQ(pixel.bounds, QRect(i % 8, i % 5, 1 + i % 3, 2));
        EXPECT_EQ(pixel.pixels().pixel(0, 1), qRgba(i * 5, 255 - i, i * 3, 255));
        ASSERT_LT(k, r.stackOrder.size());
        EXPECT_EQ(r.stackOrder[k].kind, 0);
        EXPECT_EQ(r.stackOrder[k].index, int(k));
    }
}

TEST(PsdImportTrimmedRows, AStoppedReadReturnsNothingAndNoError)
{
    TestDocument doc;
    doc.layers = {solidLayer("a", 0, 0, 2, 2, 10, 20, 30), solidLayer("b", 1, 1, 3, 3, 1, 2, 3)};
    PsdReadProgress progress;
    progress.cancelRequested = true;
    const PsdImportResult r = readFromDisk(doc, &progress);
    EXPECT_TRUE(r.errorText.isEmpty()) << r.errorText.toStdString();
    EXPECT_TRUE(r.pixels.empty());
    EXPECT_TRUE(r.folders.empty());
    EXPECT_TRUE(r.stackOrder.empty());
    EXPECT_EQ(progress.layersDone.load(), 0);
}

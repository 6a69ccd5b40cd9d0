/*
 * Holds the palette scanner to the results of the QJsonDocument-based reader. Random palettes are
 * written with ColorPaletteFiles::envelope, optionally damaged by scanMutated, and passed to
 * expectSameLibrary, which compares both ways of reading the same bytes. Since readLibrary can
 * hand a file over to the document reader, agreement alone does not show that the scanner did the
 * work; scannerReads calls the scanner directly to settle that. Random choices are drawn from a
 * ScanRandom with a fixed seed, passed along by reference.
 */
#include "color/color_palette_scan.h"

#include "color/color_palette_files.h"
#include "color/color_palette_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <random>

namespace {

// Texts that exercise the string reader: escapes the writer makes, raw UTF-8 of two, three and
// four bytes, and plain ASCII.
const QStringList kScanTexts = {
    QStringLiteral("Swatch"),
    QStringLiteral("Say \"hi\" \\ there"),
    QStringLiteral("tab\tnew\nline\u0001"),
    QStringLiteral("Caf\u00e9 \u00fc\u00df"),
    QStringLiteral("\u6c34\u5f69"),
    QString::fromUtf8("\xf0\x9f\x8e\xa8 paint"),
    QString(),
};

// One engine feeds all draws, so adding or reordering a draw changes everything generated after
// it. The same seed repeats a run with the same build, but standard libraries may map the engine's
// output to ranges differently.
class ScanRandom
{
public:
    explicit ScanRandom(unsigned seed) : m_engine(seed) {}
    // Gives 0 to n - 1. n must be at least 1, because the distribution needs its low bound not to
    // exceed its high one; callers that pass a size make sure it is not zero.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_engine); }
    double real(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(m_engine);
    }
    // Can return the empty string, the last entry of kScanTexts.
    QString text() { return kScanTexts.at(below(int(kScanTexts.size()))); }
    QColor color() { return QColor(below(256), below(256), below(256), below(256)); }

private:
    std::mt19937 m_engine;
};

QList<ColorPalette> scanRandomPalettes(ScanRandom& random, int count)
{
    QList<ColorPalette> palettes;
    for (int p = 0; p < count; ++p) {
        ColorPalette palette;
        // One palette in five takes its id from the text list, so ids can be empty, need escaping
        // or repeat within a library.
        palette.id = random.below(5) == 0 ? random.text() : QStringLiteral("id-%1").arg(p);
        palette.name = random.text();
        palette.builtIn = random.below(2) == 0;
        const int swatches = random.below(6);
        for (int s = 0; s < swatches; ++s) {
            PaletteSwatch swatch;
            swatch.id = QStringLiteral("s%1").arg(s);
            swatch.name = random.text();
            swatch.kind = random.below(3) == 0 ? PaletteSwatch::Linked : PaletteSwatch::Preset;
            if (random.below(3) == 0) {
                swatch.paint =
                    GradientData::twoColor(random.color(), random.color(), random.below(6));
                // Covers negative, fractional and more than full-turn angles.
                swatch.paint.setAngle(random.real(-720.0, 720.0));
            } else {
                swatch.paint = GradientData::solid(random.color());
            }
            palette.swatches.append(swatch);
        }
        palettes.append(palette);
    }
    return palettes;
}

// Changes to a written library that readers meet in files written by hand or by other versions.
QByteArray scanMutated(ScanRandom& random, QByteArray bytes)
{
    // Mixes valid spellings, values at the edges (1e400 is too large for a double, 4e-320 is
    // subnormal, 2147483648 is one past a 32-bit int), other JSON types, and forms JSON forbids,
    // such as 01, 1. and +1.
    static const QList<QByteArray> numbers = {
        "1.0",   "1e2",    "-0",    "-0.0",   "1E-2",       "123456789012345678901234",
        "1e400", "1e-400", "true",  "\"90\"", "null",       "[]",
        "{}",    "0.1e1",  "-45.5", "4e-320", "2147483648", "01",
        "1.",    "-",      ".5",    "+1"};
    // The space after the colon must match the writer's layout; otherwise the search finds nothing
    // and the change is skipped.
    static const QList<QByteArray> members = {
        "\"angle\": ", "\"type\": ", "\"direction\": ", "\"position\": "};
    // bytes must not be empty, since several cases draw a position below its size. The default
    // case is reached by 9 alone.
    switch (random.below(10)) {
    case 0: { // a number member takes another form or type
        const QByteArray& member = members.at(random.below(int(members.size())));
        const qsizetype at = bytes.indexOf(member);
        if (at < 0)
            break;
        // The value runs up to the next comma or line end: "angle": 12.5, becomes "angle": 1e2,
        // with the comma kept.
        qsizetype end = at + member.size();
        while (end < bytes.size() && bytes.at(end) != ',' && bytes.at(end) != '\n')
            ++end;
        bytes.replace(at + member.size(), end - at - member.size(),
                      numbers.at(random.below(int(numbers.size()))));
        break;
    }
    case 1: { // a member repeated
        const QList<QByteArray> repeats = {"\"id\": \"x\",", "\"stops\": [],", "\"palettes\": [],",
                                           "\"name\": 3,", "\"color\": \"#ff0000ff\","};
        // The extra member goes right after an opening brace, ahead of any member of the same
        // name, so both readers must agree on which of the two counts.
        const qsizetype at = bytes.indexOf('{', random.below(int(bytes.size())));
        if (at >= 0)
            bytes.insert(at + 1, repeats.at(random.below(int(repeats.size()))));
        break;
    }
    case 2: // a member name escaped
        bytes.replace("\"id\"", random.below(2) ? "\"\\u0069d\"" : "\"i\\u0064\"");
        break;
    case 3:
        // Can leave nothing at all, which is why the caller checks for empty bytes before each
        // further change.
        bytes.truncate(random.below(int(bytes.size())));
        break;
    case 4:
        bytes[random.below(int(bytes.size()))] = char(random.below(256));
        break;
    case 5:
        bytes.remove(random.below(int(bytes.size())), 1);
        break;
    case 6: { // another type where an object or array stands
        // Entries pair up by index. The old container moves to a member named a, so its closing
        // bracket still matches and the text can stay valid JSON while the expected member has the
        // wrong type.
        const QList<QByteArray> from = {"\"paint\": {", "\"stops\": [", "\"swatches\": ["};
        const QList<QByteArray> to = {"\"paint\": \"x\", \"a\": {", "\"stops\": null, \"a\": [",
                                      "\"swatches\": 7, \"a\": ["};
        const int pick = random.below(3);
        const qsizetype at = bytes.indexOf(from.at(pick), random.below(int(bytes.size())));
        if (at >= 0)
            bytes.replace(at, from.at(pick).size(), to.at(pick));
        break;
    }
    case 7: { // escapes and raw bytes inside a string
        const QList<QByteArray> inserts = {
            "\\u00e9",  "\\ud83c\\udfa8", "\\ud800",          "\\x", "\t",      "\xc3\xa9",
            "\xc0\xaf", "\xed\xa0\x80",   "\xf4\x90\x80\x80", "\\/", "\\u0000", "\xef\xbf\xbe"};
        const qsizetype at = bytes.indexOf("\"name\": \"", random.below(int(bytes.size())));
        // 9 is the length of "name": " with its opening quote, so the insert becomes the start of
        // the value.
        if (at >= 0)
            bytes.insert(at + 9, inserts.at(random.below(int(inserts.size()))));
        break;
    }
    case 8: // elements of another type
        // An array that was empty ends up with a trailing comma, which makes the text malformed
        // rather than oddly typed.
        bytes.replace("\"swatches\": [",
                      random.below(2) ? "\"swatches\": [1, \"s\", null," : "\"swatches\": [[{}],");
        bytes.replace("\"stops\": [", "\"stops\": [false, ");
        break;
    default: { // space, a byte order mark, trailing text
        // Only the first entry is whitespace that JSON allows; a form feed is not.
        const QList<QByteArray> extras = {" \r\n\t", "\xef\xbb\xbf", "x", "{}", "\f"};
        const QByteArray& extra = extras.at(random.below(int(extras.size())));
        if (random.below(2))
            bytes.prepend(extra);
        else
            bytes.append(extra);
        break;
    }
    }
    return bytes;
}

// The palettes are compared whatever the status, so a failed read must leave the same output both
// ways. The same bytes also go to the single-palette readers, which then meet a library object
// instead of a palette.
void expectSameLibrary(const QByteArray& bytes, const char* what)
{
    QList<ColorPalette> scanned;
    QList<ColorPalette> viaDocument;
    const ColorPaletteFiles::ReadStatus status = ColorPaletteFiles::readLibrary(bytes, &scanned);
    EXPECT_EQ(status, ColorPaletteFiles::readLibraryDocument(bytes, &viaDocument))
        << what << ": " << bytes.left(400).toStdString();
    EXPECT_TRUE(scanned == viaDocument) << what << ": " << bytes.left(400).toStdString();

    ColorPalette one;
    ColorPalette oneViaDocument;
    EXPECT_EQ(ColorPaletteFiles::readPaletteObject(bytes, &one),
              ColorPaletteFiles::readPaletteObjectDocument(bytes, &oneViaDocument))
        << what << ": " << bytes.toHex().left(2000).toStdString();
    EXPECT_TRUE(one == oneViaDocument) << what;
}

bool scannerReads(const QByteArray& bytes, QList<ColorPalette>* palettes)
{
    // The count starts from zero for each call, so the limit applies to one file at a time.
    qint64 swatches = 0;
    return ColorPaletteScan::scanLibrary(bytes, palettes, &swatches,
                                         ColorPaletteFiles::kMaxSwatches);
}

} // namespace

TEST(ColorPaletteScan, WrittenLibrariesAreScannedAndReadAsTheDocumentReadsThem)
{
    ScanRandom random(20261217);
    for (int round = 0; round < 200; ++round) {
        const QByteArray bytes =
            ColorPaletteFiles::envelope(scanRandomPalettes(random, random.below(5)));
        QList<ColorPalette> scanned;
        ASSERT_TRUE(scannerReads(bytes, &scanned)) << bytes.toStdString();
        QList<ColorPalette> viaDocument;
        ASSERT_EQ(ColorPaletteFiles::readLibraryDocument(bytes, &viaDocument),
                  ColorPaletteFiles::ReadStatus::Read);
        QList<ColorPalette> kept;
        // The scanner reports builtIn as written and keeps palettes without an id, while
        // readLibraryDocument clears the flag and drops such palettes. The copies are adjusted the
        // same way before comparing.
        for (ColorPalette palette : scanned) {
            palette.builtIn = false;
            if (!palette.id.isEmpty())
                kept.append(palette);
        }
        EXPECT_TRUE(kept == viaDocument) << bytes.toStdString();
        expectSameLibrary(bytes, "written");
    }
}

TEST(ColorPaletteScan, ChangedAndDamagedFilesReadAsTheDocumentReadsThem)
{
    ScanRandom random(68);
    int scanned = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes =
            ColorPaletteFiles::envelope(scanRandomPalettes(random, 1 + random.below(3)));
        const int changes = 1 + random.below(3);
        for (int c = 0; c < changes && !bytes.isEmpty(); ++c)
            bytes = scanMutated(random, bytes);
        QList<ColorPalette> ignored;
        scanned += scannerReads(bytes, &ignored) ? 1 : 0;
        expectSameLibrary(bytes, "changed");
        // Stops at the first differing input instead of printing a failure for each of the
        // remaining rounds.
        if (HasFailure())
            return;
    }
    // Most changes leave plain JSON that the scanner reads itself; the comparison above is then
    // not only of the document reader with itself.
    EXPECT_GT(scanned, 500);
}

TEST(ColorPaletteScan, UnusualButPlainShapesAreScannedNotHandedOver)
{
    // Raw strings pass the backslash escapes on undecoded. Where a literal spans two lines, the
    // break falls between tokens, where JSON allows whitespace.
    const QList<QByteArray> cases = {
        R"({"palettes": [1, "x", null, {"id": "p", "swatches": [3, {"paint": "red"}]}]})",
        R"({"palettes": [{"id": "p", "name": 5, "swatches": [{"kind": "tag", "paint":
            {"stops": null, "type": 1}}]}]})",
        R"({"palettes": [{"id": "p", "swatches": [{"paint": {"stops": [true, {"color":
            "#80112233", "position": "0.5"}], "angle": 1e2, "direction": 2.0, "type": "1"}}]}]})",
        R"({"palettes": [{"id": "p", "swatches": [{"paint": {"colorOrder": "argb", "stops":
            [{"color": "#800000ff", "position": -0.0}, {"color": "blue", "position": 1}]}}]}]})",
        R"({"palettes": [{"id": "caf\u00e9 \"\\\/", "name": "\u6c34", "builtIn": true,
            "swatches": [{"id": "\u0000", "extra": {"deep": [[[{}]]]}}]}], "version": 1})",
        R"({"palettes": {"id": "p"}})",
        R"({"version": 1})",
        R"({})",
    };
    for (const QByteArray& bytes : cases) {
        QList<ColorPalette> palettes;
        // Checked apart from the comparison, which would also pass if the scanner gave up and the
        // document reader did the work.
        EXPECT_TRUE(scannerReads(bytes, &palettes)) << bytes.toStdString();
        expectSameLibrary(bytes, "shape");
    }
}

TEST(ColorPaletteScan, TheBuiltInPalettesAreScannedAsTheDocumentReadsThem)
{
    const QStringList resources = ColorPaletteStore::defaultBuiltInResources();
    int read = 0;
    for (const QString& resource : resources) {
        QFile file(resource);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
        const QByteArray bytes = file.readAll();
        ColorPalette scanned;
        ASSERT_TRUE(ColorPaletteScan::scanPalette(bytes, &scanned));
        ColorPalette viaDocument;
        ASSERT_TRUE(ColorPaletteFiles::readPaletteObjectDocument(bytes, &viaDocument));
        EXPECT_TRUE(scanned == viaDocument);
        // Two empty palettes would compare equal, so this shows that something was really read.
        EXPECT_FALSE(scanned.swatches.isEmpty());
        ++read;
    }
    // Guards against an empty or shortened resource list, with which the loop would pass
    // unnoticed. Change the number when a built-in palette is added or removed.
    EXPECT_EQ(read, 9);
}

TEST(ColorPaletteScan, TooManySwatchesAreLeftToTheDocumentReader)
{
    // Past the limit the scanner stops building; the document reader refuses the file.
    QByteArray bytes = "{\"palettes\": [{\"id\": \"p\", \"swatches\": [";
    // The <= writes kMaxSwatches + 1 empty swatches, one more than the limit.
    for (int s = 0; s <= ColorPaletteFiles::kMaxSwatches; ++s)
        bytes += s == 0 ? "{}" : ",{}";
    bytes += "]}]}";
    QList<ColorPalette> palettes;
    EXPECT_FALSE(scannerReads(bytes, &palettes));
    // A refused scan must not leave a partly built library in the output.
    EXPECT_TRUE(palettes.isEmpty());
    EXPECT_EQ(ColorPaletteFiles::readLibrary(bytes, &palettes),
              ColorPaletteFiles::ReadStatus::Invalid);
}

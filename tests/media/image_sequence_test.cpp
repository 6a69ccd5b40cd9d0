/*
 * Checks how a file name is split around its number and how a list of picked paths becomes the
 * ordered list to import. The name cases run the parser on plain strings and need no disk. The
 * path cases first create empty files, because the resolver answers from what the folder holds.
 * They compare bare file names in order, so the temporary folder stays out of the expected lists.
 */
#include "media/image_sequence.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using ImageSequence::parseFileName;
using ImageSequence::resolveImportPaths;

namespace {

// A folder of empty files with these names in the test's own folder.
QString folderOfFiles(const QStringList& names, const QString& sub = QStringLiteral("seq"))
{
    // The folder is made if missing but not emptied here, so two calls with the same sub-folder in
    // one place would mix their files.
    const QString dir = QDir(vktest::testTempDir()).filePath(sub);
    QDir().mkpath(dir);
    for (const QString& name : names) {
        QFile file(QDir(dir).filePath(name));
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and do not
        // compile in a function that returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    return dir;
}

// Order and duplicates are kept, so comparing the result checks the order of the paths as well as
// which ones are there.
QStringList namesOf(const QList<QString>& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return names;
}

// Both ends are included and the number is filled with zeros to four digits: "shot_%1.png" from 1
// to 3 gives shot_0001.png, shot_0002.png and shot_0003.png. A last below first gives an empty
// list.
QStringList numbered(const QString& pattern, int first, int last)
{
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << pattern.arg(i, 4, 10, QLatin1Char('0'));
    return names;
}

} // namespace

TEST(ImageSequenceNames, SplitAroundTheLastRunOfDigits)
{
    const struct
    {
        const char* name;
        // False also when the digits do not fit an int: 2147483647 is still a number, 2147483648
        // is not. The prefix then stays empty instead of taking the whole name, but the extension
        // is still filled.
        bool hasNumber;
        const char* prefix;
        int number;
        const char* suffix;
        // Lower case and with its dot, so .JPG is expected as .jpg. The dot that starts .hidden
        // does not begin an extension.
        const char* extension;
        // In these rows it is the count of digits when the run starts with a zero (07 gives 2, a
        // lone 0 gives 1) or has three or more digits (100 gives 3). The shorter runs 3, 7 and 12
        // give 0, meaning unpadded.
        int pad;
    } cases[] = {
        {"IMG_0042.JPG", true, "IMG_", 42, "", ".jpg", 4},
        {"shot.take.0010.png", true, "shot.take.", 10, "", ".png", 4},
        {"take2_scene_14_v3.png", true, "take2_scene_14_v", 3, "", ".png", 0},
        {"pose-12-final.png", true, "pose-", 12, "-final", ".png", 0},
        {"frame100.tif", true, "frame", 100, "", ".tif", 3},
        {"frame0.png", true, "frame", 0, "", ".png", 1},
        {"f07.png", true, "f", 7, "", ".png", 2},
        {"f7.png", true, "f", 7, "", ".png", 0},
        {"2147483647.png", true, "", 2147483647, "", ".png", 10},
        // Digits of another script count as well.
        {"a\u0661\u0662.png", true, "a", 12, "", ".png", 0},
        // Adlam and mathematical digits lie past the first plane: two UTF-16 units each.
        {"a\U0001E951\U0001E952.png", true, "a", 12, "", ".png", 0},
        {"x\U0001E950\U0001E951\U0001E957-b.png", true, "x", 17, "-b", ".png", 3},
        {"m\U0001D7CE\U0001D7D5.png", true, "m", 7, "", ".png", 2},
        {"v\U0001E951_\U0001D7CF.png", true, "v\U0001E951_", 1, "", ".png", 0},
        {"cover.png", false, "", 0, "", ".png", 0},
        {"frames", false, "", 0, "", "", 0},
        {".hidden", false, "", 0, "", "", 0},
        {"x12345678901.png", false, "", 0, "", ".png", 0},
        {"2147483648.png", false, "", 0, "", ".png", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The table holds narrow strings, so digits of other scripts arrive as UTF-8 bytes and
        // must be decoded before the parser can see them as digits.
        const ImageSequence::ParsedFileName parsed = parseFileName(QString::fromUtf8(c.name));
        EXPECT_EQ(parsed.hasNumber, c.hasNumber);
        EXPECT_EQ(parsed.prefix, QString::fromUtf8(c.prefix));
        EXPECT_EQ(parsed.number, c.number);
        EXPECT_EQ(parsed.suffix, QString::fromUtf8(c.suffix));
        EXPECT_EQ(parsed.extension, QString::fromUtf8(c.extension));
        EXPECT_EQ(parsed.padWidth, c.pad);
    }
}

// One picked file grows to the unbroken run of its numbers among the files of its folder.
TEST(ImageSequencePaths, OnePickGrowsToItsRun)
{
    const struct
    {
        const char* what;
        QStringList folder;
        const char* pick;
        // Pad widths decide several rows. The pick f007.png has width 3, so f08.png with 2 and
        // f7.png with 0 stay out. The pick frame0.png has width 1 while frame1.png has 0, so that
        // run ends at once.
        QStringList expected;
    } cases[] = {
        {"the nine in order", numbered("shot_%1.png", 1, 9), "shot_0005.png",
         numbered("shot_%1.png", 1, 9)},
        {"a gap before the pick", numbered("shot_%1.png", 1, 3) + numbered("shot_%1.png", 5, 9),
         "shot_0005.png", numbered("shot_%1.png", 5, 9)},
        {"a gap after the pick", numbered("shot_%1.png", 1, 3) + numbered("shot_%1.png", 5, 9),
         "shot_0002.png", numbered("shot_%1.png", 1, 3)},
        {"other names are no members",
         numbered("shot_%1.png", 2, 4) +
             QStringList{"shot_0003.jpg", "shot_0003_alt.png", "take_0003.png", "shot_0005.PNG"},
         "shot_0004.png", numbered("shot_%1.png", 2, 4) + QStringList{"shot_0005.PNG"}},
        {"a padded pick takes its width only",
         {"f7.png", "f08.png", "f006.png", "f007.png", "f008.png"},
         "f007.png",
         {"f006.png", "f007.png", "f008.png"}},
        {"a lone zero is padded to one digit",
         {"frame0.png", "frame1.png", "frame2.png", "frame9.png"},
         "frame0.png",
         {"frame0.png"}},
        {"the number is the last run of digits",
         {"take2_scene_14_v2.png", "take2_scene_14_v3.png", "take2_scene_15_v4.png",
          "take2_scene_14_v4.png"},
         "take2_scene_14_v3.png",
         {"take2_scene_14_v2.png", "take2_scene_14_v3.png", "take2_scene_14_v4.png"}},
        {"digits past the first plane",
         {"shot_\U0001E951.png", "shot_\U0001E952.png", "shot_\U0001E953.png",
          "shot_\U0001E955.png"},
         "shot_\U0001E952.png",
         {"shot_\U0001E951.png", "shot_\U0001E952.png", "shot_\U0001E953.png"}},
        {"no number: the pick alone", {"cover.png", "cover1.png"}, "cover.png", {"cover.png"}},
        {"no extension: the pick alone", {"frame1", "frame2"}, "frame1", {"frame1"}},
    };
    int folderNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own folder, since files left by an earlier case could fill a gap or
        // repeat a number and change the run.
        const QString dir = folderOfFiles(c.folder, QStringLiteral("case%1").arg(++folderNumber));
        const QList<QString> resolved = resolveImportPaths({QDir(dir).filePath(c.pick)});
        EXPECT_EQ(namesOf(resolved), c.expected);
        for (const QString& path : resolved)
            EXPECT_TRUE(QFileInfo(path).isAbsolute());
    }
}

// An unpadded pick accepts any width, so seven occurs twice: one of the two ends the run, and
// eight, which follows a repeated number, is not reached.
TEST(ImageSequencePaths, ARepeatedNumberEndsTheRun)
{
    const QString dir = folderOfFiles({"f5.png", "f6.png", "f7.png", "f07.png", "f8.png"});
    const QStringList names = namesOf(resolveImportPaths({QDir(dir).filePath("f7.png")}));
    // Five, six and one spelling of seven make three. The check must stop the test on failure,
    // because names[2] is read below.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.mid(0, 2), QStringList({"f5.png", "f6.png"}));
    EXPECT_TRUE(names[2] == "f7.png" || names[2] == "f07.png") << names[2].toStdString();
}

// Several picks are only ordered: by number when they form one sequence, else by file name.
TEST(ImageSequencePaths, SeveralPicksAreOrderedNotCompleted)
{
    // The folder holds more files than any row picks, so a resolver that completed the picks would
    // return extra names and fail.
    const QString dir = folderOfFiles(
        {"a1.png", "a2.png", "a3.png", "a10.png", "b2.png", "B.png", "a.png", "c01.png", "c2.png"});
    const auto in = [&](const QStringList& names) {
        QList<QString> paths;
        for (const QString& name : names)
            paths << QDir(dir).filePath(name);
        return paths;
    };
    // The first row shows ordering by number: a10.png comes last, where by name it would precede
    // a2.png. B.png before a.png shows that names are compared with case, capitals first. The c
    // row comes out the same by number and by name.
    const struct
    {
        QStringList picks;
        QStringList expected;
    } cases[] = {
        {{"a10.png", "a2.png", "a1.png"}, {"a1.png", "a2.png", "a10.png"}},
        {{"b2.png", "a1.png"}, {"a1.png", "b2.png"}},
        {{"a.png", "B.png"}, {"B.png", "a.png"}},
        {{"c2.png", "c01.png"}, {"c01.png", "c2.png"}},
        // The unpicked a2.png stays out even though it fills the gap.
        {{"a3.png", "a1.png"}, {"a1.png", "a3.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picks.join(' ').toStdString());
        EXPECT_EQ(namesOf(resolveImportPaths(in(c.picks))), c.expected);
    }
}

// The folder is dropped before the picks are counted: with it counted, shot_0002.png would be one
// of several picks and would not grow to all three files.
TEST(ImageSequencePaths, MissingPathsAndFoldersAreDropped)
{
    const QString dir = folderOfFiles(numbered("shot_%1.png", 1, 3));
    EXPECT_TRUE(resolveImportPaths({}).isEmpty());
    EXPECT_TRUE(resolveImportPaths({QDir(dir).filePath("gone.png"), dir}).isEmpty());
    // A file with a folder is a single pick of that file.
    EXPECT_EQ(namesOf(resolveImportPaths({dir, QDir(dir).filePath("shot_0002.png")})),
              numbered("shot_%1.png", 1, 3));
    // A relative path is resolved against the working folder.
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir);
    const QList<QString> relative = resolveImportPaths({QStringLiteral("shot_0001.png")});
    // The working folder belongs to the whole process, so it is put back before the ASSERT, whose
    // early return would otherwise leave later tests in this folder.
    QDir::setCurrent(before);
    ASSERT_EQ(relative.size(), 3);
    EXPECT_EQ(relative.front(), QDir(dir).absoluteFilePath("shot_0001.png"));
}

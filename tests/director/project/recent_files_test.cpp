/*
 * Exercises, through real files in the test's temporary directory, how the director keeps its list
 * of recent projects and how project files are read for thumbnails, covers, assets and the scene.
 * Small helpers write the list as XML or build a container byte by byte, and the tests then pass
 * the resulting path to the readers and check what comes back. The director is one shared
 * instance, so its list carries over between the steps of a test. Two further helpers watch the
 * system itself, one noticing when a named pipe is opened and the other counting how often a file
 * is.
 */
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/project/stored_project_entries.h"
#include "model/frame_thumbnail.h"
#include "model/image.h"
#include "project/project_container.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>

#include <zlib.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// Loading the list drops paths that do not exist, so entries meant to stay need a file on disk.
// The single byte is no project, and the list tests pass with it because the contents are not
// examined there.
QString touch(const QString& name)
{
    const QString path = QDir(vktest::testTempDir()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("x");
    return path;
}

// The body goes into the XML unescaped, so a path in it must hold no markup characters. A failed
// ASSERT returns from this helper alone; the calling test goes on.
void writeRecentList(const QString& body)
{
    const QString path = Director::recentFilesPath();
    // Opening a file for writing does not create its folder, so the folder has to be there first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\"?><body>" + body + "</body>").toUtf8());
}

TEST(RecentFiles, LoadingSkipsMissingProjectsAndKeepsTheOrder)
{
    const QString a = touch("a.vkproj");
    const QString c = touch("c.vkproj");
    // The element File_1 names a missing file and is dropped, while MyFile_7 is accepted although
    // its name only contains File_. The path under Other must not add a second entry for the first
    // project.
    writeRecentList("<File_0>" + a + "</File_0><File_1>/gone/b.vkproj</File_1><MyFile_7>" + c +
                    "</MyFile_7><Other>" + a + "</Other>");
    Director& d = Director::instance();
    d.loadRecentFiles();
    EXPECT_EQ(d.recentFiles, (std::vector<QString>{a, c}));
}

TEST(RecentFiles, AddingMovesToTheHeadAndKeepsNine)
{
    Director& d = Director::instance();
    std::vector<QString> paths;
    for (int i = 0; i < 10; ++i)
        paths.push_back(touch(QStringLiteral("p%1.vkproj").arg(i)));
    // Nine distinct additions fill the list and push out whatever it held before, leaving p8 at
    // the head and p0 at the tail.
    for (int i = 0; i < 9; ++i)
        d.addRecentFile(paths[static_cast<std::size_t>(i)]);
    // Adding an entry already listed moves it: the order becomes p3, p8, p7, p6, p5, p4, p2, p1,
    // p0, still nine long.
    d.addRecentFile(paths[3]);
    EXPECT_EQ(d.recentFiles.size(), 9u);
    EXPECT_EQ(d.recentFiles.front(), paths[3]);
    EXPECT_EQ(std::count(d.recentFiles.begin(), d.recentFiles.end(), paths[3]), 1);

    // A tenth project goes to the head, and p0, by now the oldest, falls off the end.
    d.addRecentFile(paths[9]);
    EXPECT_EQ(d.recentFiles.size(), 9u);
    EXPECT_EQ(d.recentFiles.front(), paths[9]);
    EXPECT_EQ(std::count(d.recentFiles.begin(), d.recentFiles.end(), paths[0]), 0);

    // The list survives a restart.
    const std::vector<QString> saved = d.recentFiles;
    // Nothing here saves explicitly, so an equal list after loading shows that adding an entry
    // also writes the file.
    d.loadRecentFiles();
    EXPECT_EQ(d.recentFiles, saved);
}

TEST(RecentFiles, ALongerListReadsAsTheNineFirstDistinctProjects)
{
    // A hand-made list of twelve projects, the second listed again in third place: the menu
    // shows what adding would have kept, nine distinct entries in their order.
    std::vector<QString> paths;
    QString body;
    for (int i = 0; i < 12; ++i) {
        paths.push_back(touch(QStringLiteral("long%1.vkproj").arg(i)));
        body += QStringLiteral("<File_%1>%2</File_%1>").arg(i).arg(paths.back());
        // The repeat sits inside the first nine elements on purpose. If it used up a place before
        // being dropped, the list would end at long7 instead of long8.
        if (i == 1)
            body += "<File_x>" + paths[1] + "</File_x>";
    }
    writeRecentList(body);
    Director& d = Director::instance();
    d.loadRecentFiles();
    EXPECT_EQ(d.recentFiles, std::vector<QString>(paths.begin(), paths.begin() + 9));
}

TEST(RecentFiles, AnEmptyListIsABareBody)
{
    Director& d = Director::instance();
    // Writes the list as it stands; the test relies on it being empty at this point, since it does
    // not clear it.
    d.saveRecentFiles();
    QFile file(Director::recentFilesPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<body/>")) << text.constData();
    // An entry that is only in memory shows that loading replaces the list rather than appending
    // to it.
    d.recentFiles.push_back(QStringLiteral("x"));
    d.loadRecentFiles();
    EXPECT_TRUE(d.recentFiles.empty());
}

// ---- project containers -------------------------------------------------------------------------

struct Entry
{
    // The full name in the container, prefix included, such as asset/abc.
    QString name;
    // The content before compression; container() compresses it when the flag below is set.
    QByteArray bytes;
    bool compressed = false;
};

// Lays out a header, the entries' data back to back, then a table with one record per entry. The
// header takes 16 bytes: 4 for the mark, 4 for a 32-bit number and 8 for the position of the
// table.
QByteArray container(const std::vector<Entry>& entries)
{
    QByteArray data;
    std::vector<qint64> offsets;
    for (const Entry& e : entries) {
        // Offsets count from the start of the file, hence the 16 for the header. If the first
        // entry is stored in 10 bytes, it lies at 16 and the second at 26.
        offsets.push_back(16 + data.size());
        data += e.compressed ? qCompress(e.bytes, -1) : e.bytes;
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    buffer.write("VREL");
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << qint32(2) << qint64(16 + data.size());
    // Written raw, because streaming a QByteArray would put a length in front and shift every
    // offset. The stream and the buffer share one position, so the two kinds of write must stay in
    // this order.
    buffer.write(data);
    stream << quint32(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // The record holds the stored size, including the four-byte length that qCompress puts in
        // front. Compressing the same bytes at the same level again gives the same size as above.
        const qint64 size = e.compressed ? qCompress(e.bytes, -1).size() : e.bytes.size();
        stream << e.name << quint8(e.compressed ? 1 : 0) << offsets[i] << size;
    }
    return out;
}

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(vktest::testTempDir()).filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray pngBase64(const QColor& color)
{
    QPixmap pixmap(3, 2);
    pixmap.fill(color);
    return frameThumbnailToBase64(pixmap);
}

// The first frame has an empty thumbnail, which must be passed over instead of ending the search.
TEST(ProjectThumbnail, FirstDecodableThumbnailIsReturned)
{
    const QByteArray scene = "<body><Info/><Thumbnails><Thumb_0><Thumbnail></Thumbnail></Thumb_0>"
                             "<Thumb_1><Thumbnail>" +
                             pngBase64(Qt::red) + "</Thumbnail></Thumb_1></Thumbnails></body>";
    const QString path = writeFile("a.vkproj", container({{"scene", scene, true}}));
    const QPixmap pixmap = Director::getFirstThumbnail(path);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.size(), QSize(3, 2));
    EXPECT_EQ(pixmap.toImage().pixelColor(0, 0), QColor(Qt::red));
}

TEST(ProjectThumbnail, ThumbnailsStoredAsAssetsAndInLegacySections)
{
    QPixmap blue(2, 2);
    blue.fill(Qt::blue);
    // The asset holds the decoded image bytes, not the base64 text used inside the scene.
    const QByteArray png = QByteArray::fromBase64(frameThumbnailToBase64(blue));
    // The hash abc leads to the entry asset/abc. Frames occur both inside a layer and directly
    // under Frames.
    const QByteArray scene = "<body><Frames><Layer_0><Frame_0><ThumbnailHash>abc</ThumbnailHash>"
                             "</Frame_0></Layer_0><Frame_1><ThumbnailHash>abc</ThumbnailHash>"
                             "</Frame_1></Frames></body>";
    const QString path =
        writeFile("b.vkproj", container({{"scene", scene, true}, {"asset/abc", png, false}}));
    const QPixmap pixmap = Director::getFirstThumbnail(path);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.toImage().pixelColor(1, 1), QColor(Qt::blue));

    // An old plain document works too.
    const QString plain =
        writeFile("c.vkproj", "<body><SharedProps><Frame_0><Thumbnail>" + pngBase64(Qt::green) +
                                  "</Thumbnail></Frame_0></SharedProps></body>");
    // This file has no container header, so its bytes are taken as the scene XML itself.
    EXPECT_FALSE(Director::getFirstThumbnail(plain).isNull());
}

TEST(ProjectThumbnail, NoThumbnailForMissingOrForeignFiles)
{
    EXPECT_TRUE(Director::getFirstThumbnail(QStringLiteral("/nowhere/x.vkproj")).isNull());
    // Asking for a thumbnail must not create the file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nowhere/x.vkproj")));
    // The thumbnail here is good; only the root element, scene instead of body, makes the file
    // foreign.
    const QString wrongRoot =
        writeFile("d.vkproj", "<scene><Thumbnails><Thumb_0><Thumbnail>" + pngBase64(Qt::red) +
                                  "</Thumbnail></Thumb_0></Thumbnails></scene>");
    EXPECT_TRUE(Director::getFirstThumbnail(wrongRoot).isNull());
    // The length is passed explicitly because the bytes include a zero, which would otherwise end
    // the literal early.
    const QString garbage = writeFile("e.vkproj", QByteArray("\xff\xfe\x00\x01garbage", 11));
    EXPECT_TRUE(Director::getFirstThumbnail(garbage).isNull());
    // Thirty bytes keep the header and 14 bytes of the compressed scene, so the header points to a
    // table beyond the end of the file.
    const QString truncated =
        writeFile("f.vkproj", container({{"scene", "<body/>", true}}).left(30));
    EXPECT_TRUE(Director::getFirstThumbnail(truncated).isNull());
}

// Opening a named pipe for reading waits until something writes to it. A stand-in writer comes
// after a while and lets a reader that did open the pipe go on, so that the fault fails the test
// instead of hanging it.
bool opensPipeWhile(const QString& pipe, const std::function<void()>& action)
{
    // Both flags cross threads: the caller sets the first to stop the writer, and the writer sets
    // the second when it found a reader on the pipe.
    std::atomic<bool> done{false};
    std::atomic<bool> unblocked{false};
    std::thread writer([&] {
        // For two seconds the writer only sleeps in 20 ms steps, so an action that never touches
        // the pipe ends the helper within about one step. After that it tries at each step, which
        // also frees a reader that opens the pipe again.
        const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < giveUpAt)
                continue;
            // Succeeds only while a reader has the pipe open.
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            // Opening and closing without writing is enough: the reader's blocked open returns,
            // and its read then sees the end of the data.
            if (fd >= 0) {
                unblocked = true;
                ::close(fd);
            }
        }
    });
    action();
    // Must come before the join, as the writer loops until it sees this. The join in turn must
    // precede the return, because the thread uses the locals by reference.
    done = true;
    writer.join();
    return unblocked;
}

TEST(ProjectThumbnail, OnlyRegularFilesAreOpened)
{
    const QString pipe = QDir(vktest::testTempDir()).filePath(QStringLiteral("pipe.vkproj"));
    // The owner may read and write the pipe, so a refusal comes from its kind and not from missing
    // permission.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_FALSE(opensPipeWhile(pipe, [&] {
        EXPECT_TRUE(Director::getFirstThumbnail(pipe).isNull());
    })) << "the thumbnail reader opened a named pipe";

    const QString folder = QDir(vktest::testTempDir()).filePath(QStringLiteral("folder.vkproj"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(Director::getFirstThumbnail(folder).isNull());

    // A link to a project still shows its picture.
    const QByteArray scene = "<body><Thumbnails><Thumb_0><Thumbnail>" + pngBase64(Qt::red) +
                             "</Thumbnail></Thumb_0></Thumbnails></body>";
    const QString real = writeFile("real.vkproj", container({{"scene", scene, true}}));
    const QString link = QDir(vktest::testTempDir()).filePath(QStringLiteral("link.vkproj"));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_FALSE(Director::getFirstThumbnail(link).isNull());
}

// The list of recent projects is read only from a regular file, and a pipe in it is listed but
// never opened.
TEST(RecentFiles, APipeInPlaceOfTheListIsNotRead)
{
    const QString list = Director::recentFilesPath();
    QDir().mkpath(QFileInfo(list).absolutePath());
    // mkfifo fails if the path already exists, so an earlier list has to go first.
    QFile::remove(list);
    ASSERT_EQ(::mkfifo(QFile::encodeName(list).constData(), 0600), 0);
    Director& d = Director::instance();
    // The stale entry must vanish even though there is no list that can be read.
    d.recentFiles.push_back(QStringLiteral("stale"));
    EXPECT_FALSE(opensPipeWhile(list, [&] { d.loadRecentFiles(); }));
    EXPECT_TRUE(d.recentFiles.empty());
    // A pipe left here would block the next plain opening of the list for writing, as in
    // writeRecentList.
    QFile::remove(list);
}

// A crafted file must not make a hover preview allocate without bound.
TEST(ProjectThumbnail, InflationIsCapped)
{
    // A stream that inflates past the ceiling, with a header that admits it...
    const QByteArray huge(static_cast<qsizetype>(kMaxProjectEntryBytes / 64), 'a');
    // The limit tried below is half the true size, and the header states that size openly.
    QByteArray bomb = qCompress(huge, 9);
    EXPECT_TRUE(uncompressBounded(bomb, kMaxProjectEntryBytes / 128).isEmpty());
    // ...and one whose header lies about its size.
    bomb[0] = 0;
    // The first four bytes are the big-endian length, now 16. The limit passed next is 64 times
    // the true size, so the refusal must come from the mismatch with the header and not from the
    // ceiling.
    bomb[1] = 0;
    bomb[2] = 0;
    bomb[3] = 16;
    EXPECT_TRUE(uncompressBounded(bomb, kMaxProjectEntryBytes).isEmpty());
    // Honest data inflates whole.
    EXPECT_EQ(uncompressBounded(qCompress(QByteArray("hello")), 100), QByteArray("hello"));
    // Five bytes do not fit a limit of four, and the result is empty rather than cut short.
    EXPECT_TRUE(uncompressBounded(qCompress(QByteArray("hello")), 4).isEmpty());
    // The header promises five bytes, but the three that follow are no zlib stream. The explicit
    // length keeps the leading zeros.
    EXPECT_TRUE(uncompressBounded(QByteArray("\0\0\0\5xyz", 7), 100).isEmpty());
}

// How many times the file at `path` is opened while `action` runs, as the system tells it.
int opensOfFileWhile(const QString& path, const std::function<void()>& action)
{
    // Non-blocking, so that reading the events ends once the queue is drained instead of waiting
    // for more. The kernel queues events during the action, which is why they can be read
    // afterwards.
    const int watcher = ::inotify_init1(IN_NONBLOCK);
    EXPECT_GE(watcher, 0);
    // Closes are watched too: otherwise the system merges opens that follow one another.
    EXPECT_GE(::inotify_add_watch(watcher, QFile::encodeName(path).constData(),
                                  IN_OPEN | IN_CLOSE_NOWRITE),
              0);
    action();
    int opens = 0;
    // Aligned because the bytes are read in place as inotify_event records.
    alignas(inotify_event) char events[64 * 1024];
    for (;;) {
        const ssize_t length = ::read(watcher, events, sizeof events);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN)
                ++opens;
            // Records vary in length: a fixed part followed by len bytes of name, so the step has
            // to add both.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watcher);
    return opens;
}

// Hundreds of frames may name one stored entry that never decodes (here a compressed run of
// zeros): the file is opened once for all of them and the entry tried once, and the first
// thumbnail that decodes is still found after them.
TEST(ProjectThumbnail, FramesNamingOneUndecodableEntryOpenTheFileOnce)
{
    QPixmap blue(4, 3);
    blue.fill(Qt::blue);
    const QByteArray png = QByteArray::fromBase64(frameThumbnailToBase64(blue));
    QByteArray scene = "<body><Thumbnails>";
    const int kNamingZeros = 300;
    for (int i = 0; i < kNamingZeros; ++i)
        scene += QStringLiteral("<Thumb_%1><ThumbnailHash>zeros</ThumbnailHash></Thumb_%1>")
                     .arg(i)
                     .toUtf8();
    // The only decodable frame comes last, as Thumb_300, so it is reached only after all 300
    // failures.
    scene += QStringLiteral("<Thumb_%1><ThumbnailHash>blue</ThumbnailHash></Thumb_%1>")
                 .arg(kNamingZeros)
                 .toUtf8();
    scene += "</Thumbnails></body>";
    const QString path =
        writeFile("zeros.vkproj", container({{"scene", scene, true},
                                             {"asset/zeros", QByteArray(1024 * 1024, '\0'), true},
                                             {"asset/blue", png, false}}));
    QPixmap pixmap;
    // The single open has to cover the scene and both assets.
    EXPECT_EQ(opensOfFileWhile(path, [&] { pixmap = Director::getFirstThumbnail(path); }), 1);
    ASSERT_EQ(pixmap.size(), QSize(4, 3));
    EXPECT_EQ(pixmap.toImage().pixelColor(2, 1), QColor(Qt::blue));
}

// A stored cover is kept at four bytes a pixel whatever its file's depth: a black-and-white one
// that states more pixels than the decode limit allows at that depth is refused by name before
// it is decoded; the reel that names it too is left empty.
TEST(ProjectCover, ACoverPastTheDecodeLimitIsRefusedByName)
{
    const int side = 8193;
    // Guards the premise: 8193 x 8193 pixels at four bytes each come to 268,500,996 bytes, which
    // must exceed the limit. At one bit a pixel the same image takes only about 8 MB.
    ASSERT_GT(qint64(side) * side * 4, qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024);
    QImage blank(side, side, QImage::Format_Mono);
    blank.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(blank.save(&buffer, "PNG"));
    // A blank image compresses well, so the file stays small and its stored size cannot be the
    // reason for the refusal.
    ASSERT_LT(png.size(), 1024 * 1024);
    const QString path = writeFile("wide_cover.vkproj", container({{"scene", "<body/>", true},
                                                                   {"cover", png, false},
                                                                   {"previewReel/0", png, false}}));
    QString error;
    EXPECT_TRUE(storedCoverImage(path, QSize(160, 160), Qt::KeepAspectRatio, &error).isNull());
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
    EXPECT_TRUE(error.contains("8193")) << error.toStdString();
    // Cleared so that the next check sees the reel's own message and not the one left by the
    // cover.
    error.clear();
    EXPECT_TRUE(storedPreviewReel(path, 10, QSize(160, 160), Qt::KeepAspectRatio, &error).empty());
    EXPECT_TRUE(error.contains("too large")) << error.toStdString();
}

TEST(ProjectContainer, TableThatDoesNotFitTheFileIsRefused)
{
    QByteArray file = container({{"scene", "<body/>", true}});
    // Announce a huge number of records.
    const qsizetype countAt = 16 + qCompress(QByteArray("<body/>"), -1).size();
    // The table begins with its big-endian record count, so this changes the highest byte and
    // turns 1 into 2,130,706,433 records.
    file[countAt] = char(0x7f);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    std::vector<ProjectContainerEntry> toc;
    EXPECT_FALSE(readProjectContainerToc(buffer, toc));

    // An entry pointing past the end reads as empty.
    ProjectContainerEntry entry;
    // The start lies inside the file, but the size of one tebibyte runs far past its end.
    entry.offset = 10;
    entry.size = 1LL << 40;
    EXPECT_TRUE(readProjectContainerEntry(buffer, entry).isEmpty());
}

TEST(ProjectContainer, SceneAssetsAndValidity)
{
    const QString path = writeFile("g.vkproj", container({{"scene", "<body><Info/></body>", true},
                                                          {"cover", "C", false},
                                                          {"asset/k1", "first", false},
                                                          {"other/k1", "second", false}}));
    std::map<QString, QByteArray> assets;
    EXPECT_EQ(Director::decodeProjectSceneXml(path, &assets), QByteArray("<body><Info/></body>"));
    EXPECT_EQ(assets.at("cover"), QByteArray("C"));
    // The map's keys drop the prefix, so asset/k1 and other/k1 meet under k1 and the later entry
    // wins. Reading the asset directly, below, gives the bytes of asset/k1 instead.
    EXPECT_EQ(assets.at("k1"), QByteArray("second"));
    EXPECT_EQ(Director::readProjectAssetBytes(path, "k1"), QByteArray("first"));
    EXPECT_EQ(Director::readProjectAssetBase64(path, "k1"), QByteArray("first").toBase64());
    // Asset names are matched with their case.
    EXPECT_TRUE(Director::readProjectAssetBytes(path, "K1").isEmpty());
    EXPECT_TRUE(Director::isValidProjectFile(path));
    EXPECT_FALSE(Director::isValidProjectFile(writeFile("h.vkproj", QByteArray())));
}

} // namespace

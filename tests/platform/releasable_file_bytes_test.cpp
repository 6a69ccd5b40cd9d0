#include "platform/releasable_file_bytes.h"

#include "common/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString writtenFile(const QString& name, const QByteArray& bytes)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// Five pages and a bit of bytes that differ from their neighbours and are never zero.
QByteArray pattern(qint64 size)
{
    QByteArray bytes(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char(1 + i % 251);
    return bytes;
}

} // namespace

// A released range reads as zeros in its whole pages only, the bytes around it stay, and a
// restore brings the file's bytes back.
TEST(ReleasableFileBytesTest, ReleasedPagesComeBackFromTheFile)
{
    const qint64 page = sysconf(_SC_PAGESIZE);
    const QByteArray bytes = pattern(5 * page + 123);
    ReleasableFileBytes file;
    ASSERT_TRUE(file.load(writtenFile(QStringLiteral("pages.bin"), bytes)));
    ASSERT_EQ(file.size(), std::uint64_t(bytes.size()));
    EXPECT_EQ(QByteArray(file.data(), bytes.size()), bytes);

    // From the middle of page 0 to the middle of page 4: pages 1 to 3 go.
    file.release(std::uint64_t(page / 2), std::uint64_t(4 * page));
    for (qint64 i = 0; i < bytes.size(); ++i) {
        const bool released = i >= page && i < 4 * page;
        ASSERT_EQ(file.data()[i], released ? '\0' : bytes[i]) << "byte " << i;
    }
    EXPECT_TRUE(file.restore(std::uint64_t(page / 2), std::uint64_t(4 * page)));
    EXPECT_EQ(QByteArray(file.data(), bytes.size()), bytes);

    // Ranges running past the end are clipped, both ways.
    file.release(std::uint64_t(4 * page), std::uint64_t(100 * page));
    EXPECT_EQ(file.data()[4 * page], '\0');
    EXPECT_EQ(file.data()[5 * page + 10], bytes[5 * page + 10]) << "the last part page stays";
    EXPECT_TRUE(file.restore(std::uint64_t(4 * page), UINT64_MAX));
    EXPECT_EQ(QByteArray(file.data(), bytes.size()), bytes);
    file.release(UINT64_MAX - 10, 100);
    EXPECT_EQ(QByteArray(file.data(), bytes.size()), bytes);
}

TEST(ReleasableFileBytesTest, MissingEmptyAndShortenedFilesFail)
{
    ReleasableFileBytes file;
    EXPECT_FALSE(file.load(vktest::testTempDir() + QStringLiteral("/missing.bin")));
    EXPECT_EQ(file.data(), nullptr);
    EXPECT_FALSE(file.load(writtenFile(QStringLiteral("empty.bin"), QByteArray())));
    EXPECT_EQ(file.size(), 0u);

    // A file cut short after it was read cannot give its released bytes back.
    const qint64 page = sysconf(_SC_PAGESIZE);
    const QByteArray bytes = pattern(4 * page);
    const QString path = writtenFile(QStringLiteral("shortened.bin"), bytes);
    ASSERT_TRUE(file.load(path));
    file.release(0, std::uint64_t(4 * page));
    ASSERT_TRUE(QFile::resize(path, page));
    EXPECT_FALSE(file.restore(std::uint64_t(2 * page), std::uint64_t(page)));
    EXPECT_TRUE(file.restore(0, std::uint64_t(page)));
    EXPECT_EQ(QByteArray(file.data(), page), bytes.left(page));
}

#include "platform/vrel_zip.h"

#include "common/test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

QString zipTestPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

bool writeZipBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readZipBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 zipU32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

quint16 zipU16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return quint16(p[0] | (p[1] << 8));
}

void appendLe(QByteArray& out, quint64 value, int width)
{
    for (int i = 0; i < width; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// An archive put together by hand, independently of the writer, so that the reader can be fed
// names and offsets the writer never produces.
struct RawZipEntry
{
    QByteArray name;
    QByteArray data;
    quint16 method = 0;
};

QByteArray rawZip(const std::vector<RawZipEntry>& entries, const QByteArray& comment = {},
                  int countOverride = -1)
{
    QByteArray out;
    std::vector<quint32> offsets;
    for (const RawZipEntry& e : entries) {
        offsets.push_back(quint32(out.size()));
        appendLe(out, 0x04034B50, 4);
        appendLe(out, 20, 2);
        appendLe(out, 0, 2);
        appendLe(out, e.method, 2);
        appendLe(out, 0, 4);
        appendLe(out, 0, 4);
        appendLe(out, e.data.size(), 4);
        appendLe(out, e.data.size(), 4);
        appendLe(out, e.name.size(), 2);
        appendLe(out, 0, 2);
        out.append(e.name);
        out.append(e.data);
    }
    const qsizetype central = out.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const RawZipEntry& e = entries[i];
        appendLe(out, 0x02014B50, 4);
        appendLe(out, 20, 2);
        appendLe(out, 20, 2);
        appendLe(out, 0, 2);
        appendLe(out, e.method, 2);
        appendLe(out, 0, 4);
        appendLe(out, 0, 4);
        appendLe(out, e.data.size(), 4);
        appendLe(out, e.data.size(), 4);
        appendLe(out, e.name.size(), 2);
        appendLe(out, 0, 2);
        appendLe(out, 0, 2);
        appendLe(out, 0, 2);
        appendLe(out, 0, 2);
        appendLe(out, 0, 4);
        appendLe(out, offsets[i], 4);
        out.append(e.name);
    }
    const qsizetype centralSize = out.size() - central;
    const int count = countOverride >= 0 ? countOverride : int(entries.size());
    appendLe(out, 0x06054B50, 4);
    appendLe(out, 0, 2);
    appendLe(out, 0, 2);
    appendLe(out, count, 2);
    appendLe(out, count, 2);
    appendLe(out, centralSize, 4);
    appendLe(out, central, 4);
    appendLe(out, comment.size(), 2);
    out.append(comment);
    return out;
}

QString openRawZip(const QByteArray& bytes, VrelZipReader& reader)
{
    const QString path = zipTestPath(QStringLiteral("raw.zip"));
    if (!writeZipBytes(path, bytes))
        return QStringLiteral("<not written>");
    QString error;
    return reader.open(path, &error) ? QString() : error;
}

} // namespace

class VrelZipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The DOS timestamps are local time; the tests read them in UTC.
        m_oldTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
    }
    void TearDown() override
    {
        if (m_oldTz.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_oldTz);
        tzset();
    }

private:
    QByteArray m_oldTz;
};

TEST_F(VrelZipTest, EmptyWriterWritesOnlyTheEndRecordAndOpens)
{
    const QString path = zipTestPath(QStringLiteral("empty.zip"));
    QString error;
    ASSERT_TRUE(VrelZipWriter().writeToFile(path, &error)) << error.toStdString();
    const QByteArray bytes = readZipBytes(path);
    const QByteArray expected = QByteArray::fromHex("504b0506") + QByteArray(18, '\0');
    EXPECT_EQ(bytes, expected);
    VrelZipReader reader;
    ASSERT_TRUE(reader.open(path, &error)) << error.toStdString();
    EXPECT_TRUE(reader.entries().isEmpty());
}

TEST_F(VrelZipTest, LayoutCrcAndTimestampFollowTheFormat)
{
    VrelZipWriter writer;
    writer.addFile(QStringLiteral("a.txt"), QByteArray("123456789"));
    writer.addFile(QStringLiteral("empty"), QByteArray());
    const QByteArray bytes =
        writer.archiveBytes(QDateTime(QDate(2024, 3, 15), QTime(13, 45, 31)), nullptr);
    ASSERT_FALSE(bytes.isEmpty());
    // The check value of CRC-32/ISO-HDLC for "123456789" is CBF43926; empty data gives 0.
    EXPECT_EQ(zipU32(bytes, 0), 0x04034B50u);
    EXPECT_EQ(zipU32(bytes, 14), 0xCBF43926u);
    EXPECT_EQ(zipU32(bytes, 18), 9u);
    // 13:45:31 -> 13*2048 + 45*32 + 15; 2024-03-15 -> 44*512 + 3*32 + 15.
    EXPECT_EQ(zipU16(bytes, 10), 13 * 2048 + 45 * 32 + 15);
    EXPECT_EQ(zipU16(bytes, 12), 44 * 512 + 3 * 32 + 15);
    const qsizetype second = 30 + 5 + 9;
    EXPECT_EQ(zipU32(bytes, second), 0x04034B50u);
    EXPECT_EQ(zipU32(bytes, second + 14), 0u);
    const qsizetype central = second + 30 + 5;
    EXPECT_EQ(zipU32(bytes, central), 0x02014B50u);
    EXPECT_EQ(zipU32(bytes, central + 42), 0u);
    EXPECT_EQ(zipU32(bytes, central + 46 + 5 + 42), quint32(second));
    const qsizetype end = bytes.size() - 22;
    EXPECT_EQ(zipU32(bytes, end), 0x06054B50u);
    EXPECT_EQ(zipU16(bytes, end + 8), 2);
    EXPECT_EQ(zipU32(bytes, end + 12), quint32(end - central));
    EXPECT_EQ(zipU32(bytes, end + 16), quint32(central));
}

TEST_F(VrelZipTest, WrittenFileCarriesOneCurrentTimestampInEveryHeader)
{
    const QString path = zipTestPath(QStringLiteral("time.zip"));
    VrelZipWriter writer;
    writer.addFile(QStringLiteral("one"), QByteArray("1"));
    writer.addFile(QStringLiteral("two"), QByteArray("22"));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(writer.writeToFile(path));
    const QByteArray bytes = readZipBytes(path);
    const quint16 time = zipU16(bytes, 10);
    const quint16 date = zipU16(bytes, 12);
    EXPECT_EQ(zipU16(bytes, 30 + 3 + 1 + 10), time);
    const qsizetype central = zipU32(bytes, bytes.size() - 22 + 16);
    EXPECT_EQ(zipU16(bytes, central + 12), time);
    EXPECT_EQ(zipU16(bytes, central + 14), date);
    const QDateTime stored(QDate(1980 + (date >> 9), (date >> 5) & 15, date & 31),
                           QTime(time >> 11, (time >> 5) & 63, (time & 31) * 2), Qt::UTC);
    EXPECT_LE(std::abs(stored.secsTo(before)), 5);
}

TEST_F(VrelZipTest, OtherToolsAcceptOurArchive)
{
    const QString path = zipTestPath(QStringLiteral("tools.zip"));
    VrelZipWriter writer;
    writer.addFile(QStringLiteral("manifest.json"), QByteArray("{}\n"));
    writer.addFile(QStringLiteral("assets\\stamps\\x\\0.png"), vktest::solidPng(Qt::red, 4, 4));
    writer.addFile(QStringLiteral("empty"), QByteArray());
    ASSERT_TRUE(writer.writeToFile(path));
    const std::vector<std::pair<QString, QStringList>> tools = {
        {QStringLiteral("python3"),
         {QStringLiteral("-m"), QStringLiteral("zipfile"), QStringLiteral("-t"), path}},
        {QStringLiteral("unzip"), {QStringLiteral("-t"), path}},
    };
    for (const auto& [tool, arguments] : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) {
            ADD_FAILURE() << tool.toStdString() << " is not installed";
            continue;
        }
        QProcess process;
        process.start(tool, arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0)
            << tool.toStdString() << ": " << process.readAllStandardOutput().toStdString()
            << process.readAllStandardError().toStdString();
    }
}

TEST_F(VrelZipTest, NamesAreNormalisedAndLookedUpExactly)
{
    const QString path = zipTestPath(QStringLiteral("names.zip"));
    VrelZipWriter writer;
    writer.addFile(QStringLiteral("assets\\stamps\\a\\0.png"), QByteArray("first"));
    writer.addFile(QStringLiteral("///top.txt"), QByteArray("top"));
    writer.addFile(QStringLiteral("assets/stamps/a/0.png"), QByteArray("second"));
    ASSERT_TRUE(writer.writeToFile(path));
    VrelZipReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_EQ(reader.entries(),
              QStringList({QStringLiteral("assets/stamps/a/0.png"), QStringLiteral("top.txt"),
                           QStringLiteral("assets/stamps/a/0.png")}));
    QByteArray out;
    ASSERT_TRUE(reader.readFile(QStringLiteral("/top.txt"), out));
    EXPECT_EQ(out, QByteArray("top"));
    // Of two entries with one name the first answers.
    ASSERT_TRUE(reader.readFile(QStringLiteral("assets/stamps/a/0.png"), out));
    EXPECT_EQ(out, QByteArray("first"));
    QString error;
    out = "unchanged";
    EXPECT_FALSE(reader.readFile(QStringLiteral("\\Top.txt"), out, &error));
    EXPECT_EQ(error, QStringLiteral("Missing ZIP entry: \\Top.txt"));
    EXPECT_EQ(out, QByteArray("unchanged"));
}

TEST_F(VrelZipTest, DeflatedEntriesListButDoNotRead)
{
    VrelZipReader reader;
    QString error;
    ASSERT_TRUE(reader.open(vktest::fixturePath(QStringLiteral("zip/deflated.zip")), &error))
        << error.toStdString();
    EXPECT_EQ(reader.entries(),
              QStringList({QStringLiteral("readme.txt"), QStringLiteral("assets/a.txt"),
                           QStringLiteral("stored.txt")}));
    QByteArray out;
    EXPECT_FALSE(reader.readFile(QStringLiteral("readme.txt"), out, &error));
    EXPECT_EQ(error, QStringLiteral("Unsupported ZIP compression method."));
    ASSERT_TRUE(reader.readFile(QStringLiteral("stored.txt"), out));
    EXPECT_EQ(out, QByteArray("plain"));
}

TEST_F(VrelZipTest, CommentsUpToTheLongestOpenAndShortFilesFail)
{
    VrelZipReader reader;
    EXPECT_EQ(openRawZip(rawZip({{"a", "x"}}, QByteArray(65535, 'c')), reader), QString());
    EXPECT_EQ(reader.entries(), QStringList({QStringLiteral("a")}));
    // The end record one byte further from the end than a full comment allows.
    QByteArray beyond = rawZip({{"a", "x"}}, QByteArray(65535, 'c'));
    beyond.append('c');
    EXPECT_EQ(openRawZip(beyond, reader), QStringLiteral("Invalid ZIP file."));
    EXPECT_EQ(openRawZip(QByteArray(21, '\0'), reader), QStringLiteral("Invalid ZIP file."));
    EXPECT_EQ(openRawZip(rawZip({}), reader), QString());
    QString error;
    EXPECT_FALSE(reader.open(zipTestPath(QStringLiteral("absent.zip")), &error));
    EXPECT_EQ(error, QStringLiteral("Could not open file."));
}

TEST_F(VrelZipTest, DamagedAndHostileArchivesAreRefused)
{
    const QByteArray good = rawZip({{"assets/a.png", "abcdef"}, {"b", "xy"}});
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"parent folder", rawZip({{"assets/../../evil", "x"}})});
    cases.push_back({"parent folder with backslash", rawZip({{"assets\\..\\evil", "x"}})});
    cases.push_back({"just ..", rawZip({{"..", "x"}})});
    cases.push_back({"NUL in name", rawZip({{QByteArray("a\0b", 3), "x"}})});
    cases.push_back({"control character", rawZip({{"a\nb", "x"}})});
    cases.push_back({"absolute", rawZip({{"/etc/passwd", "x"}})});
    cases.push_back({"drive letter", rawZip({{"C:/x", "x"}})});
    cases.push_back({"empty name", rawZip({{"", "x"}})});
    cases.push_back({"count beyond the directory", rawZip({{"a", "x"}}, {}, 2)});
    cases.push_back({"count above the limit", rawZip({{"a", "x"}}, {}, 60000)});
    {
        // The second entry's local header points at the first entry's.
        QByteArray overlap = good;
        const qsizetype central = zipU32(good, good.size() - 22 + 16);
        const qsizetype secondCentral = central + 46 + 12;
        overlap[secondCentral + 42] = 0;
        cases.push_back({"overlapping entries", overlap});
    }
    {
        // A size that runs past the central directory.
        QByteArray longer = good;
        const qsizetype central = zipU32(good, good.size() - 22 + 16);
        longer[central + 20] = char(0xFF);
        longer[central + 21] = char(0xFF);
        cases.push_back({"data past the archive", longer});
    }
    {
        QByteArray offset = good;
        offset[good.size() - 22 + 19] = char(0x7F);
        cases.push_back({"directory offset outside", offset});
    }
    {
        QByteArray signature = good;
        const qsizetype central = zipU32(good, good.size() - 22 + 16);
        signature[central] = 'X';
        cases.push_back({"central signature", signature});
    }
    {
        QByteArray local = good;
        local[0] = 'X';
        cases.push_back({"local signature", local});
    }
    for (qsizetype cut : {qsizetype(10), good.size() - 30, good.size() - 5})
        cases.push_back({"truncated", good.left(cut)});

    VrelZipReader reader;
    ASSERT_EQ(openRawZip(good, reader), QString());
    for (const Case& c : cases) {
        EXPECT_EQ(openRawZip(c.bytes, reader), QStringLiteral("Invalid ZIP file.")) << c.what;
        EXPECT_TRUE(reader.entries().isEmpty()) << c.what;
    }
}

TEST_F(VrelZipTest, WriterRefusesWhatItCannotHoldAndKeepsTheOldFile)
{
    const QString path = zipTestPath(QStringLiteral("keep.zip"));
    ASSERT_TRUE(writeZipBytes(path, QByteArray("old pack")));
    VrelZipWriter climbing;
    climbing.addFile(QStringLiteral("assets/../x"), QByteArray("x"));
    QString error;
    EXPECT_FALSE(climbing.writeToFile(path, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid ZIP entry name: assets/../x"));
    VrelZipWriter longName;
    longName.addFile(QString(70000, QLatin1Char('n')), QByteArray("x"));
    EXPECT_FALSE(longName.writeToFile(path, &error));
    EXPECT_EQ(error, QStringLiteral("The pack is too large for a ZIP file."));
    VrelZipWriter tooMany;
    for (int i = 0; i < 65536; ++i)
        tooMany.addFile(QString::number(i), QByteArray());
    EXPECT_FALSE(tooMany.writeToFile(path, &error));
    EXPECT_EQ(error, QStringLiteral("The pack is too large for a ZIP file."));
    EXPECT_EQ(readZipBytes(path), QByteArray("old pack"));
    VrelZipWriter fine;
    fine.addFile(QStringLiteral("x"), QByteArray("y"));
    EXPECT_FALSE(fine.writeToFile(zipTestPath(QStringLiteral("no/such/folder/p.zip")), &error));
    // With the reason: the folder is not there.
    EXPECT_EQ(error, QStringLiteral("Could not create file. No such file or directory"));
}

TEST_F(VrelZipTest, PackRoundTripsAndKeepsOnlyAssets)
{
    const QString path = zipTestPath(QStringLiteral("pack.vkbrush"));
    QJsonObject manifest{{QStringLiteral("kind"), QStringLiteral("brushes")}};
    QJsonObject data{{QStringLiteral("items"), QJsonArray{1, 2}}};
    QMap<QString, QByteArray> assets{{QStringLiteral("assets/stamps/a/0.png"), "png"},
                                     {QStringLiteral("assets/"), "folder bytes"},
                                     {QStringLiteral("Assets/other"), "capital"},
                                     {QStringLiteral("notes.txt"), "outside"}};
    QString error;
    ASSERT_TRUE(vrelZipWritePack(path, manifest, data, assets, &error)) << error.toStdString();
    VrelZipReader reader;
    ASSERT_TRUE(reader.open(path));
    QByteArray text;
    ASSERT_TRUE(reader.readFile(QStringLiteral("data.json"), text));
    EXPECT_TRUE(text.contains("\n    \"items\": [\n"));
    EXPECT_TRUE(text.endsWith('\n'));

    QJsonObject manifestIn;
    QJsonObject dataIn;
    QMap<QString, QByteArray> assetsIn{{QStringLiteral("stale"), "x"}};
    ASSERT_TRUE(vrelZipReadPack(path, manifestIn, dataIn, assetsIn, &error));
    EXPECT_EQ(manifestIn, manifest);
    EXPECT_EQ(dataIn, data);
    const QMap<QString, QByteArray> expected{{QStringLiteral("assets/"), "folder bytes"},
                                             {QStringLiteral("assets/stamps/a/0.png"), "png"}};
    EXPECT_EQ(assetsIn, expected);
}

TEST_F(VrelZipTest, PackFailuresNameTheEntry)
{
    const QString path = zipTestPath(QStringLiteral("bad.vkfill"));
    QJsonObject manifest;
    QJsonObject data;
    QMap<QString, QByteArray> assets;
    QString error;
    VrelZipWriter arrayManifest;
    arrayManifest.addFile(QStringLiteral("manifest.json"), QByteArray("[1, 2]"));
    arrayManifest.addFile(QStringLiteral("data.json"), QByteArray("{}"));
    ASSERT_TRUE(arrayManifest.writeToFile(path));
    EXPECT_FALSE(vrelZipReadPack(path, manifest, data, assets, &error));
    EXPECT_EQ(error, QStringLiteral("Invalid JSON in manifest.json."));

    VrelZipWriter noData;
    noData.addFile(QStringLiteral("manifest.json"), QByteArray("{}"));
    ASSERT_TRUE(noData.writeToFile(path));
    EXPECT_FALSE(vrelZipReadPack(path, manifest, data, assets, &error));
    EXPECT_EQ(error, QStringLiteral("Missing ZIP entry: data.json"));

    // A stored entry altered after writing comes back as it is: the CRC is not checked.
    VrelZipWriter fine;
    fine.addFile(QStringLiteral("manifest.json"), QByteArray("{}"));
    fine.addFile(QStringLiteral("data.json"), QByteArray("{}"));
    fine.addFile(QStringLiteral("assets/x"), QByteArray("abc"));
    ASSERT_TRUE(fine.writeToFile(path));
    QByteArray bytes = readZipBytes(path);
    const qsizetype at = bytes.indexOf("abc");
    bytes[at] = 'z';
    ASSERT_TRUE(writeZipBytes(path, bytes));
    ASSERT_TRUE(vrelZipReadPack(path, manifest, data, assets, &error)) << error.toStdString();
    EXPECT_EQ(assets.value(QStringLiteral("assets/x")), QByteArray("zbc"));
}

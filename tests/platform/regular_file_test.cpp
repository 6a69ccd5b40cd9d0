#include "platform/regular_file.h"
#include "platform/sound_file_probe.h"

#include "common/test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString tempPathFor(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

QString fileWith(const QString& name, const QByteArray& bytes)
{
    const QString path = tempPathFor(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

TEST(RegularFileTest, ReadsRegularFilesUpToTheCapAndNothingElse)
{
    const QString path = fileWith(QStringLiteral("ten.bin"), QByteArray("0123456789"));
    QByteArray bytes;
    EXPECT_TRUE(readRegularFileBounded(path, 10, &bytes));
    EXPECT_EQ(bytes, QByteArray("0123456789"));
    EXPECT_FALSE(readRegularFileBounded(path, 9, &bytes));
    EXPECT_TRUE(bytes.isEmpty());

    const QString link = tempPathFor(QStringLiteral("link.bin"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_TRUE(readRegularFileBounded(link, 100, &bytes));
    EXPECT_EQ(bytes.size(), 10);

    const QString fifo = tempPathFor(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString deviceLink = tempPathFor(QStringLiteral("zero"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), deviceLink));
    for (const QString& refused :
         {fifo, deviceLink, QStringLiteral("/dev/zero"), vktest::testTempDir(),
          tempPathFor(QStringLiteral("none")), QString()}) {
        EXPECT_FALSE(readRegularFileBounded(refused, 1 << 20, &bytes)) << refused.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
}

QByteArray monoWav(int samples)
{
    QByteArray wav("RIFF");
    auto le32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    le32(36 + 2 * samples);
    wav.append("WAVEfmt ");
    le32(16);
    le16(1);
    le16(1);
    le32(22050);
    le32(44100);
    le16(2);
    le16(16);
    wav.append("data");
    le32(2 * samples);
    for (int i = 0; i < samples; ++i)
        le16(quint16(i));
    return wav;
}

TEST(SoundFileProbeTest, OnlyDecodableSoundCounts)
{
    EXPECT_TRUE(bytesDecodeAsSound(monoWav(10)));
    EXPECT_FALSE(bytesDecodeAsSound(monoWav(0)));
    EXPECT_FALSE(bytesDecodeAsSound(monoWav(10).left(20)));
    EXPECT_FALSE(bytesDecodeAsSound(QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----")));
    EXPECT_FALSE(bytesDecodeAsSound(QByteArray(4096, '\0')));
    EXPECT_FALSE(bytesDecodeAsSound(QByteArray()));
}

} // namespace

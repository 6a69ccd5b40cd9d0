#include "project/sound_clips_xml.h"

#include "common/test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <limits>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace {

// A short mono 16-bit PCM WAV file: a 44-byte header and the samples.
QByteArray tinyWav(int samples = 64)
{
    auto le32 = [](QByteArray& out, quint32 v) {
        for (int i = 0; i < 4; ++i)
            out.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [](QByteArray& out, quint16 v) {
        out.append(char(v & 0xff));
        out.append(char(v >> 8));
    };
    const quint32 dataBytes = quint32(samples) * 2;
    QByteArray wav("RIFF");
    le32(wav, 36 + dataBytes);
    wav.append("WAVEfmt ");
    le32(wav, 16);
    le16(wav, 1); // PCM
    le16(wav, 1); // mono
    le32(wav, 8000);
    le32(wav, 16000);
    le16(wav, 2);
    le16(wav, 16);
    wav.append("data");
    le32(wav, dataBytes);
    for (int i = 0; i < samples; ++i)
        le16(wav, quint16(i * 300));
    return wav;
}

QString writeTempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QString clipsXml(const SoundClipStore& store, std::map<QString, QByteArray>* assets,
                 const std::map<QString, QByteArray>* embedded = nullptr)
{
    QString out;
    QXmlStreamWriter writer(&out);
    writeSoundClipsElement(writer, store, assets, embedded);
    return out;
}

SoundClipStore clipsFromXml(const QString& xml)
{
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    SoundClipStore store;
    store.nextId = 99; // replaced by what the section says
    readSoundClipsElement(reader, store);
    EXPECT_FALSE(reader.hasError());
    return store;
}

SoundClipStore storeWithClip(const QString& path, const QString& label = QString())
{
    SoundClipStore store;
    SoundClip clip;
    clip.id = 1;
    clip.start = 4;
    clip.keyframe.path = path;
    clip.keyframe.label = label;
    store.clips.push_back(clip);
    store.nextId = 2;
    return store;
}

bool isSha1Key(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{40}$"));
    return hex.match(text).hasMatch();
}

// The text of the first element of that name anywhere in the document.
QString elementText(const QString& xml, const QString& name)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return reader.readElementText();
    }
    return QString();
}

TEST(SoundClipsXmlTest, ReadableSoundFileBecomesAnAssetAndReadsBackAsItsKey)
{
    const QByteArray wav = tinyWav();
    const QString path = writeTempFile(QStringLiteral("voice.wav"), wav);
    std::map<QString, QByteArray> assets;
    const QString xml = clipsXml(storeWithClip(path), &assets);
    EXPECT_EQ(elementText(xml, QStringLiteral("SoundFile")), QStringLiteral("voice.wav"));
    const QString key = elementText(xml, QStringLiteral("SoundHash"));
    EXPECT_TRUE(isSha1Key(key)) << key.toStdString();
    ASSERT_EQ(assets.size(), 1u);
    EXPECT_EQ(assets.begin()->first, key);
    EXPECT_EQ(assets.begin()->second, wav);

    const SoundClipStore back = clipsFromXml(xml);
    ASSERT_EQ(back.clips.size(), 1u);
    EXPECT_EQ(back.clips[0].keyframe.path, QStringLiteral("vrel-asset:") + key);
    EXPECT_EQ(back.clips[0].keyframe.label, QStringLiteral("voice.wav"));
    EXPECT_EQ(back.clips[0].start, 4);
}

TEST(SoundClipsXmlTest, TwoClipsOfOneFileShareOneAsset)
{
    const QString path = writeTempFile(QStringLiteral("shared.wav"), tinyWav(32));
    SoundClipStore store = storeWithClip(path);
    SoundClip second = store.clips[0];
    second.id = 5;
    second.start = 20;
    store.clips.push_back(second);
    std::map<QString, QByteArray> assets;
    const QString xml = clipsXml(store, &assets);
    EXPECT_EQ(assets.size(), 1u);
    EXPECT_EQ(xml.count(QStringLiteral("<SoundHash>") + assets.begin()->first), 2);
}

TEST(SoundClipsXmlTest, OnlyRegularSoundFilesBelowTheCapAreEmbedded)
{
    const QString dir = vktest::testTempDir();
    const QString keyFile = writeTempFile(QStringLiteral("id_rsa"),
                                          QByteArray("-----BEGIN OPENSSH PRIVATE KEY-----\n"));
    const QString fifo = dir + QStringLiteral("/sound.fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString linkToDevice = dir + QStringLiteral("/zero.wav");
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), linkToDevice));
    const QString empty = writeTempFile(QStringLiteral("empty.wav"), QByteArray());
    const QString missing = dir + QStringLiteral("/missing.wav");
    const QString truncated = writeTempFile(QStringLiteral("cut.wav"), tinyWav().left(30));

    for (const QString& path : {keyFile, QStringLiteral("/dev/zero"), fifo, linkToDevice, dir,
                                empty, missing, truncated}) {
        std::map<QString, QByteArray> assets;
        const QString xml = clipsXml(storeWithClip(path), &assets);
        EXPECT_TRUE(assets.empty()) << path.toStdString();
        EXPECT_EQ(elementText(xml, QStringLiteral("SoundFile")), path) << path.toStdString();
        EXPECT_FALSE(xml.contains(QStringLiteral("SoundHash"))) << path.toStdString();
    }
}

TEST(SoundClipsXmlTest, PlainDocumentsKeepTheFullPath)
{
    const QString path = writeTempFile(QStringLiteral("plain.wav"), tinyWav());
    const QString xml = clipsXml(storeWithClip(path), nullptr);
    EXPECT_EQ(elementText(xml, QStringLiteral("SoundFile")), path);
    EXPECT_FALSE(xml.contains(QStringLiteral("SoundHash")));
    const SoundClipStore back = clipsFromXml(xml);
    ASSERT_EQ(back.clips.size(), 1u);
    EXPECT_EQ(back.clips[0].keyframe.path, path);
    EXPECT_EQ(back.clips[0].keyframe.label, QStringLiteral("plain.wav"));
}

TEST(SoundClipsXmlTest, EmbeddedReferencesKeepTheirKeyAndCarryTheirBytes)
{
    const QByteArray bytes = tinyWav(8);
    const QString sha1 =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    // The key as this program makes it, and keys a project made elsewhere may carry: each is
    // written and the bytes are stored under it, whatever the SHA-1 of the bytes.
    const QString otherSha1 =
        sha1.left(39) + QLatin1Char(sha1.endsWith(QLatin1Char('0')) ? '1' : '0');
    for (const QString& key : {sha1, QStringLiteral("k1"), otherSha1}) {
        SCOPED_TRACE(key.toStdString());
        const std::map<QString, QByteArray> ours{{key, bytes}};
        std::map<QString, QByteArray> assets;
        const QString xml =
            clipsXml(storeWithClip(QStringLiteral("vrel-asset:") + key), &assets, &ours);
        EXPECT_EQ(elementText(xml, QStringLiteral("SoundFile")), QStringLiteral("audio.wav"));
        EXPECT_EQ(elementText(xml, QStringLiteral("SoundHash")), key);
        EXPECT_EQ(assets, ours);
    }
    const std::map<QString, QByteArray> held{{sha1, bytes}};

    // A key the project does not hold is still written; the container then lacks the asset.
    std::map<QString, QByteArray> none;
    const QString lost = clipsXml(
        storeWithClip(QStringLiteral("vrel-asset:abc"), QStringLiteral("take.wav")), &none, &held);
    EXPECT_EQ(elementText(lost, QStringLiteral("SoundFile")), QStringLiteral("take.wav"));
    EXPECT_EQ(elementText(lost, QStringLiteral("SoundHash")), QStringLiteral("abc"));
    EXPECT_TRUE(none.empty());
}

TEST(SoundClipsXmlTest, ClipsAndTheIdCounterAsRead)
{
    const SoundClipStore store = clipsFromXml(QStringLiteral(
        "<SoundClips nextId=\"3\">"
        "<SoundClip id=\"7\" start=\"2\"><SoundFile>a.wav</SoundFile><SoundHash>k1</SoundHash>"
        "</SoundClip>"
        "<SoundClip id=\"2\"><SoundFile>C:\\sounds\\b.wav</SoundFile><Volume>x</Volume>"
        "<SoundDelayFeedback>80</SoundDelayFeedback></SoundClip>"
        "<SoundClip id=\"0\"><SoundFile>/c.wav</SoundFile></SoundClip>"
        "<SoundClip id=\"9\"><SoundFile>label-only.wav</SoundFile></SoundClip>"
        "<SoundClip><SoundFile>/d.wav</SoundFile></SoundClip>"
        "<Other id=\"12\"/></SoundClips>"));
    ASSERT_EQ(store.clips.size(), 2u);
    EXPECT_EQ(store.nextId, 8);
    EXPECT_EQ(store.clips[0].keyframe.path, QStringLiteral("vrel-asset:k1"));
    EXPECT_EQ(store.clips[0].keyframe.label, QStringLiteral("a.wav"));
    EXPECT_EQ(store.clips[0].start, 2);
    EXPECT_EQ(store.clips[1].keyframe.path, QStringLiteral("C:\\sounds\\b.wav"));
    EXPECT_EQ(store.clips[1].keyframe.label, QStringLiteral("b.wav"));
    EXPECT_EQ(store.clips[1].keyframe.volume, 0);
    EXPECT_EQ(store.clips[1].keyframe.delayFeedbackPercent, 80);
    EXPECT_EQ(store.clips[1].start, 0);
}

TEST(SoundClipsXmlTest, IdsAndStartsFromTheFileAreBounded)
{
    const SoundClipStore store = clipsFromXml(QStringLiteral(
        "<SoundClips nextId=\"2147483647\">"
        "<SoundClip id=\"2147483647\"><SoundFile>/a.wav</SoundFile></SoundClip>"
        "<SoundClip id=\"3\" start=\"-4\"><SoundFile>/b.wav</SoundFile></SoundClip>"
        "<SoundClip id=\"4\" start=\"2000000000\"><SoundFile>/c.wav</SoundFile></SoundClip>"
        "</SoundClips>"));
    // The clip past the id bound keeps its sound under the first free id; nothing needs the
    // counter at the bound the file gave, so it resumes after the ids in use.
    ASSERT_EQ(store.clips.size(), 1u);
    EXPECT_EQ(store.clips[0].keyframe.path, QStringLiteral("/a.wav"));
    EXPECT_EQ(store.clips[0].id, 1);
    EXPECT_EQ(store.nextId, 2);
}

// Every clip read has an id of its own below the counter: a repeated id or one past the bound
// is given the next free id, in file order, after the ids the file gives rightly.
TEST(SoundClipsXmlTest, ARepeatedOrUnboundedIdIsRenumberedBelowTheCounter)
{
    const SoundClipStore store = clipsFromXml(
        QStringLiteral("<SoundClips nextId=\"5\">"
                       "<SoundClip id=\"2\"><SoundFile>/a.wav</SoundFile></SoundClip>"
                       "<SoundClip id=\"2\"><SoundFile>/b.wav</SoundFile></SoundClip>"
                       "<SoundClip id=\"1073741824\"><SoundFile>/c.wav</SoundFile></SoundClip>"
                       "<SoundClip id=\"7\"><SoundFile>/d.wav</SoundFile></SoundClip>"
                       "</SoundClips>"));
    ASSERT_EQ(store.clips.size(), 4u);
    const std::vector<std::pair<const char*, int>> want = {
        {"/a.wav", 2}, {"/b.wav", 8}, {"/c.wav", 9}, {"/d.wav", 7}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].first);
        EXPECT_EQ(store.clips[i].keyframe.path, QString::fromLatin1(want[i].first));
        EXPECT_EQ(store.clips[i].id, want[i].second);
    }
    EXPECT_EQ(store.nextId, 10);
}

TEST(SoundClipsXmlTest, EffectSettingsAreWrittenOnlyAwayFromTheirDefaults)
{
    SoundClipStore store = storeWithClip(QStringLiteral("/x/y.wav"), QStringLiteral("y.wav"));
    SoundKeyframe& k = store.clips[0].keyframe;
    k.delayFeedbackPercent = 80; // no delay: no delay children
    k.reverbDecayPercent = 20;   // no reverb: no reverb children
    EXPECT_FALSE(clipsXml(store, nullptr).contains(QStringLiteral("SoundDelay")));
    EXPECT_FALSE(clipsXml(store, nullptr).contains(QStringLiteral("SoundReverb")));

    k.volume = 120;
    k.pitchSemitones = -3;
    k.speedPercent = 150;
    k.toneDb = 4;
    k.delayMs = 250;
    k.delayMixPercent = 10;
    k.reverbMixPercent = 30;
    k.reverbSizePercent = 60;
    k.panStart = -50;
    k.panEnd = 50;
    k.fadeInMs = 100;
    k.fadeInRampMs = 10;
    k.fadeOutMs = 200;
    k.fadeOutRampMs = 20;
    k.trimStartMs = 300;
    k.trimEndMs = 400;
    const QString xml = clipsXml(store, nullptr);
    EXPECT_TRUE(xml.contains(QStringLiteral(
        "<SoundFile>/x/y.wav</SoundFile><Volume>120</Volume><SoundPitch>-3</SoundPitch>"
        "<SoundSpeed>150</SoundSpeed><SoundTone>4</SoundTone><SoundDelay>250</SoundDelay>"
        "<SoundDelayFeedback>80</SoundDelayFeedback><SoundDelayMix>10</SoundDelayMix>"
        "<SoundReverb>30</SoundReverb><SoundReverbDecay>20</SoundReverbDecay>"
        "<SoundReverbSize>60</SoundReverbSize><SoundPanStart>-50</SoundPanStart>"
        "<SoundPanEnd>50</SoundPanEnd><SoundFadeIn>100</SoundFadeIn>"
        "<SoundFadeInRamp>10</SoundFadeInRamp><SoundFadeOut>200</SoundFadeOut>"
        "<SoundFadeOutRamp>20</SoundFadeOutRamp><SoundTrimStart>300</SoundTrimStart>"
        "<SoundTrimEnd>400</SoundTrimEnd>")))
        << xml.toStdString();
    const SoundClipStore back = clipsFromXml(xml);
    ASSERT_EQ(back.clips.size(), 1u);
    EXPECT_EQ(back.clips[0], store.clips[0]);
    EXPECT_EQ(clipsXml(back, nullptr), xml);
}

TEST(SoundClipsXmlTest, ClipsWithoutSoundAreLeftOut)
{
    SoundClipStore store = storeWithClip(QString());
    store.nextId = 6;
    EXPECT_EQ(clipsXml(store, nullptr), QStringLiteral("<SoundClips nextId=\"6\"/>"));
    EXPECT_TRUE(clipsXml(SoundClipStore(), nullptr).isEmpty());
}

} // namespace

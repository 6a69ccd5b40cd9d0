#include "project/scene_load.h"

#include "project/figures_xml.h"

#include "common/test_support.h"

#include <QBuffer>
#include <QImage>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include <set>

namespace {

QByteArray pngBase64(const QColor& color)
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toBase64();
}

QString figureXml(int id)
{
    Figure figure;
    figure.id = id;
    QString out;
    QXmlStreamWriter writer(&out);
    writeFigureElement(writer, figure, 0);
    return out;
}

// The older frame-by-frame form: frames numbered 0, 5 and 9, two layers in the middle one.
QByteArray legacyDocument()
{
    QString doc = QStringLiteral("<body><Frames>");
    const int numbers[] = {0, 5, 9};
    for (int i = 0; i < 3; ++i) {
        doc += QStringLiteral("<Frame_%1>").arg(numbers[i]);
        doc += QStringLiteral("<Thumbnail>%1</Thumbnail>")
                   .arg(QString::fromLatin1(pngBase64(QColor(10 * i, 0, 0))));
        doc += QStringLiteral("<TweenType>%1</TweenType><TweenStepAmount>%2</TweenStepAmount>")
                   .arg(i + 1)
                   .arg(i == 2 ? 40 : 2);
        doc += QStringLiteral("<Speed>24</Speed><Layer2Visible>false</Layer2Visible>");
        if (numbers[i] == 5)
            doc += QStringLiteral("<MarkerSet>true</MarkerSet><MarkerColor>#ff0000</MarkerColor>");
        doc += QStringLiteral("<CameraSet>true</CameraSet><Layers><LayerNo0>") +
               figureXml(100 + i) + QStringLiteral("</LayerNo0>");
        if (i == 1)
            doc += QStringLiteral("<LayerNo1>") + figureXml(200) + QStringLiteral("</LayerNo1>");
        doc += QStringLiteral("</Layers></Frame_%1>").arg(numbers[i]);
    }
    doc += QStringLiteral("<Unknown/></Frames></body>");
    return doc.toUtf8();
}

TEST(SceneLoadTest, LegacyFramesBecomeConsecutiveKeysWithThumbnailsAtTheirFrames)
{
    SceneLoad load;
    QString error;
    ASSERT_TRUE(readSceneLoad(legacyDocument(), {}, load, &error)) << error.toStdString();
    const std::vector<Layer>& layers = load.layers.layers;
    ASSERT_EQ(layers.size(), 2u);
    std::vector<int> keys;
    for (const auto& [key, frame] : layers[0].frames)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(layers[0].frames.at(1).figures.front().id, 101);
    EXPECT_EQ(layers[0].frames.at(1).tweenType, 2);
    EXPECT_EQ(layers[0].frames.at(2).tweenStepAmount, 10); // clamped to the largest step
    // The second layer got keys from the second frame on; an empty one at the first.
    EXPECT_EQ(layers[1].frames.size(), 2u);
    EXPECT_EQ(layers[1].frames.at(1).figures.front().id, 200);
    std::vector<int> thumbs;
    for (const auto& [frame, image] : load.thumbnails)
        thumbs.push_back(frame);
    EXPECT_EQ(thumbs, (std::vector<int>{0, 5, 9}));
    EXPECT_EQ(load.thumbnails.at(5).pixelColor(0, 0), QColor(10, 0, 0));
    ASSERT_EQ(load.markers.count(5), 1u);
    EXPECT_EQ(load.markers.at(5).color, QColor(255, 0, 0));
    EXPECT_EQ(load.info.frameRate, 24);
    EXPECT_FALSE(load.layers.visible[1]);
    EXPECT_EQ(load.lastFigureId, 200);
}

// An older clip keeps the scene settings in its own frame elements too: they reach the scene as
// those of the scene's frames do, while the clip's visibility children touch no scene layer.
TEST(SceneLoadTest, SceneSettingsInAClipsLegacyFramesReachTheScene)
{
    const QString doc =
        QStringLiteral("<body><Groups><Group_0><GroupId>1</GroupId><Frames><Frame_0>"
                       "<Speed>24</Speed><Width>640</Width><Layer2Visible>false</Layer2Visible>"
                       "<Layers><LayerNo0>") +
        figureXml(7) +
        QStringLiteral("</LayerNo0></Layers></Frame_0></Frames></Group_0></Groups></body>");
    SceneLoad load;
    QString error;
    ASSERT_TRUE(readSceneLoad(doc.toUtf8(), {}, load, &error)) << error.toStdString();
    ASSERT_NE(SceneInfoSettings().frameRate, 24) << "the default must differ for the case to tell";
    EXPECT_EQ(load.info.frameRate, 24);
    EXPECT_EQ(load.info.width, 640);
    EXPECT_TRUE(load.layers.visible.at(1));
    ASSERT_EQ(load.groups.size(), 1u);
    ASSERT_EQ(load.groups[0].layers.size(), 1u);
    ASSERT_EQ(load.groups[0].layers[0].frames.size(), 1u);
    EXPECT_EQ(load.groups[0].layers[0].frames.at(0).figures.front().id, 7);
}

TEST(SceneLoadTest, BrokenOrForeignDocumentsAreRefusedWithAMessage)
{
    const QByteArray legacy = legacyDocument();
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"other root", QByteArray("<html><Layers/></html>")},
        {"cut short", legacy.left(legacy.size() - 20)},
        {"bad nesting", QByteArray("<body><Layers><Layer_0></Layers></body>")},
        {"not xml", QByteArray("\x01\x02 plain bytes")},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        SceneLoad load;
        QString error;
        EXPECT_FALSE(readSceneLoad(bytes, {}, load, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Every frame element of the older form becomes a key on every layer: a short run of empty frame
// elements after a frame or a layer list naming thousands of layers would make millions of keys.
TEST(SceneLoadTest, LegacyFramesOnManyLayersAreBoundedByTheFileSize)
{
    const auto frames = [](int count) {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QStringLiteral("<Frame_/>");
        return out;
    };
    QString manyLayerNumbers;
    for (int i = 0; i < 10000; ++i)
        manyLayerNumbers += QStringLiteral("<LayerNo/>");
    struct Case
    {
        const char* label;
        QString document;
        bool reads;
        std::size_t layers;
        std::size_t keys;
    };
    // 10,000 layers and 21 frame elements ask for 210,000 keys from a few hundred characters (or
    // from 100 KB): more than the file holds characters. Three layers of 60,000 frame elements
    // (180,000 keys from 540 KB) is the older form at its most economical, and reads.
    const std::vector<Case> cases = {
        {"modern layer list",
         QStringLiteral("<body><Layers><Layer_9999/></Layers><Frames>") + frames(21) +
             QStringLiteral("</Frames></body>"),
         false, 0, 0},
        {"one frame naming many layers",
         QStringLiteral("<body><Frames><Frame_0><Layers>") + manyLayerNumbers +
             QStringLiteral("</Layers></Frame_0>") + frames(20) +
             QStringLiteral("</Frames></body>"),
         false, 0, 0},
        {"three layers, many frames",
         QStringLiteral("<body><Frames><Frame_0><Layers><LayerNo0/><LayerNo1/><LayerNo2/>"
                        "</Layers></Frame_0>") +
             frames(59999) + QStringLiteral("</Frames></body>"),
         true, 3, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneLoad load;
        QString error;
        const bool read = readSceneLoad(c.document.toUtf8(), {}, load, &error);
        ASSERT_EQ(read, c.reads) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(QLatin1String("Too many frames"))) << error.toStdString();
            continue;
        }
        ASSERT_EQ(load.layers.layers.size(), c.layers);
        for (const Layer& layer : load.layers.layers)
            EXPECT_EQ(layer.frames.size(), c.keys);
    }
}

// A mouth setup's role list has an entry for every frame up to its last role: a role at a far
// frame, in every picture group and clip of a document, would cost a long list each.
TEST(SceneLoadTest, MouthRoleListsAreBoundedByTheFileSize)
{
    const auto repeat = [](int count, const QString& item) {
        QString out;
        for (int i = 0; i < count; ++i)
            out += item;
        return out;
    };
    const QString farRole =
        QStringLiteral("<MouthSetup kind=\"0\"><Role frame=\"100000\" role=\"3\"/></MouthSetup>");
    const QString pictureGroup =
        QStringLiteral("<ImageGroup_>") + farRole + QStringLiteral("</ImageGroup_>");
    const QString clip =
        QStringLiteral("<Group_><GroupId>1</GroupId>") + farRole + QStringLiteral("</Group_>");
    // A mouth made on a clip 4,000 frames long keeps its shapes after the clip's frames.
    const QString longClip = QStringLiteral(
        "<Group_><GroupId>2</GroupId><MouthSetup kind=\"0\"><Role frame=\"0\" role=\"1\"/>"
        "<Role frame=\"4000\" role=\"2\"/><Role frame=\"4001\" role=\"3\"/>"
        "<Role frame=\"4002\" role=\"4\"/><Role frame=\"4003\" role=\"5\"/>"
        "</MouthSetup></Group_>");
    struct Case
    {
        const char* label;
        QString document;
        bool reads;
    };
    // Eleven lists of 100,001 entries are more than the first million entries and the few
    // hundred characters that ask for them.
    const std::vector<Case> cases = {
        {"picture groups",
         QStringLiteral("<body><ImageGroups>") + repeat(11, pictureGroup) +
             QStringLiteral("</ImageGroups></body>"),
         false},
        {"picture groups in sections of their own",
         QStringLiteral("<body>") +
             repeat(11, QStringLiteral("<ImageGroups>") + pictureGroup +
                            QStringLiteral("</ImageGroups>")) +
             QStringLiteral("</body>"),
         false},
        {"picture groups and clips",
         QStringLiteral("<body><ImageGroups>") + repeat(6, pictureGroup) +
             QStringLiteral("</ImageGroups><Groups>") + repeat(5, clip) +
             QStringLiteral("</Groups></body>"),
         false},
        {"long clips",
         QStringLiteral("<body><Groups>") + repeat(50, longClip) +
             QStringLiteral("</Groups></body>"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneLoad load;
        QString error;
        const bool read = readSceneLoad(c.document.toUtf8(), {}, load, &error);
        ASSERT_EQ(read, c.reads) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(QLatin1String("mouth setups"))) << error.toStdString();
            continue;
        }
        ASSERT_EQ(load.groups.size(), 50u);
        for (const Group& group : load.groups) {
            EXPECT_EQ(group.mouthSetup.roles.size(), 4004);
            EXPECT_EQ(group.mouthSetup.roleAt(0), MouthRole::Rest);
            EXPECT_EQ(group.mouthSetup.roleAt(4003), MouthRole::Closed);
            EXPECT_EQ(group.mouthSetup.frameWithRole(MouthRole::Smile), 4000);
        }
    }
}

TEST(SceneLoadTest, ClipLayersAreBoundedByTheFileSize)
{
    const auto repeat = [](int count, const QString& item) {
        QString out;
        for (int i = 0; i < count; ++i)
            out += item;
        return out;
    };
    // One short element names the last of the 10,000 layers a document may have.
    const QString farLayer =
        QStringLiteral("<Group_><ClipLayers><Layer_9999/></ClipLayers></Group_>");
    // A clip of 400 layers as they are written, each with its visibility, name and a key.
    QString fullClip = QStringLiteral("<Group_><ClipLayers>");
    for (int i = 0; i < 400; ++i)
        fullClip += QStringLiteral("<Layer_%1><Visible>true</Visible><Name>Arm %1</Name>"
                                   "<Frames><Frame_0/></Frames></Layer_%1>")
                        .arg(i);
    fullClip += QStringLiteral("</ClipLayers></Group_>");
    struct Case
    {
        const char* label;
        QString document;
        int clips;         // when read
        int layersPerClip; // when read
    };
    // Two far layers ask for 20,000 layers from a hundred-odd characters: past the first 10,000
    // and the few the characters allow. Thirty clips of 400 real layers (12,000) pass the first
    // 10,000 too, but their text pays for them.
    const std::vector<Case> cases = {
        {"one clip of the most layers",
         QStringLiteral("<body><Groups>") + farLayer + QStringLiteral("</Groups></body>"), 1,
         10000},
        {"two such clips",
         QStringLiteral("<body><Groups>") + repeat(2, farLayer) +
             QStringLiteral("</Groups></body>"),
         0, 0},
        {"two such clips in sections of their own",
         QStringLiteral("<body>") +
             repeat(2, QStringLiteral("<Groups>") + farLayer + QStringLiteral("</Groups>")) +
             QStringLiteral("</body>"),
         0, 0},
        {"many clips of real layers",
         QStringLiteral("<body><Groups>") + repeat(30, fullClip) +
             QStringLiteral("</Groups></body>"),
         30, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneLoad load;
        QString error;
        const bool read = readSceneLoad(c.document.toUtf8(), {}, load, &error);
        ASSERT_EQ(read, c.clips > 0) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(QLatin1String("more layers"))) << error.toStdString();
            continue;
        }
        ASSERT_EQ(load.groups.size(), std::size_t(c.clips));
        for (const Group& group : load.groups)
            EXPECT_EQ(group.layers.size(), std::size_t(c.layersPerClip));
        if (c.layersPerClip == 400) {
            EXPECT_EQ(load.groups.back().layers[399].name, QStringLiteral("Arm 399"));
        }
    }
}

TEST(SceneLoadTest, TheParticlesOfAnEffectStackAreBounded)
{
    const auto stackOf = [](int emitters, int maxCount, const char* type) {
        QString out = QStringLiteral("<body><PropKeyframes><PropKeyframe_1><SceneFxStack>");
        for (int i = 0; i < emitters; ++i)
            out += QStringLiteral("<SceneFx_%1><Type>%2</Type><ParticleMaxCount>%3"
                                  "</ParticleMaxCount></SceneFx_%1>")
                       .arg(i)
                       .arg(QLatin1String(type))
                       .arg(maxCount);
        out += QStringLiteral("</SceneFxStack></PropKeyframe_1></PropKeyframes></body>");
        return out;
    };
    struct Case
    {
        const char* label;
        QString document;
        int effects; // in the key's stack when read; 0: refused
    };
    // A stack may keep a million particles alive: fifty emitters at 20,000 each.
    const std::vector<Case> cases = {
        {"fifty emitters at their largest count", stackOf(50, 20000, "Particles"), 50},
        {"fifty-one such emitters", stackOf(51, 20000, "Particles"), 0},
        {"counts past an emitter's own limit count as that limit",
         stackOf(51, 2000000, "Particles"), 0},
        {"many small emitters", stackOf(400, 300, "Particles"), 400},
        {"filters keep no particles", stackOf(60, 20000, "Invert"), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneLoad load;
        QString error;
        const bool read = readSceneLoad(c.document.toUtf8(), {}, load, &error);
        ASSERT_EQ(read, c.effects > 0) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(QLatin1String("particles"))) << error.toStdString();
            continue;
        }
        const auto key = load.propertyKeys.fxKeys.find(1);
        ASSERT_NE(key, load.propertyKeys.fxKeys.end());
        EXPECT_EQ(key->second.size(), std::size_t(c.effects));
    }
}

TEST(SceneLoadTest, OlderSoundKeysBecomeClipsOnlyWithoutClips)
{
    const QByteArray keysOnly(
        "<body><PropKeyframes><PropKeyframe_3><SoundFile>/a/voice.wav</SoundFile>"
        "</PropKeyframe_3></PropKeyframes></body>");
    SceneLoad load;
    ASSERT_TRUE(readSceneLoad(keysOnly, {}, load, nullptr));
    ASSERT_EQ(load.soundClips.clips.size(), 1u);
    EXPECT_EQ(load.soundClips.clips[0].start, 3);
    EXPECT_TRUE(load.propertyKeys.soundKeys.empty());
}

TEST(SceneLoadTest, WavAssetsAndSoundsNamedByKeyAreKeptAsEmbeddedAudio)
{
    const QByteArray mp3 = QByteArray("ID3") + QByteArray(20, 'm');
    const QByteArray wav = QByteArray("RIFF") + QByteArray(20, 'w');
    const std::map<QString, QByteArray> assets = {
        {QStringLiteral("k1"), mp3},
        {QStringLiteral("k2"), wav},
        {QStringLiteral("k3"), QByteArray("\x89PNG picture")},
    };
    const QByteArray doc("<body><SoundClips><SoundClip id=\"1\" start=\"2\">"
                         "<SoundFile>song.mp3</SoundFile><SoundHash>k1</SoundHash></SoundClip>"
                         "</SoundClips></body>");
    SceneLoad load;
    ASSERT_TRUE(readSceneLoad(doc, assets, load, nullptr));
    EXPECT_EQ(load.embeddedAudio.size(), 2u);
    EXPECT_EQ(load.embeddedAudio[QStringLiteral("k1")], mp3);
    EXPECT_EQ(load.embeddedAudio[QStringLiteral("k2")], wav);
}

} // namespace

namespace {

// A 1-bit picture: a few KB of PNG that declares side × side pixels, each of which becomes four
// bytes in the frame's pixmap. The pixel at `mark` makes pictures of one side differ.
QByteArray sparsePng(int side, int mark)
{
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    image.setPixel(mark % side, mark / side % side, 1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each thumbnail a document names is decoded at the size its picture declares: thousands of
// frames naming one stored picture, or a few pictures of a few KB declaring millions of pixels,
// would cost gigabytes. Frames naming one picture share one decode, and the pictures of a small
// file together are held to 128 MB of pixmap (a 4000-pixel square is 64 million bytes of it).
TEST(SceneLoadTest, FrameThumbnailsShareTheirDecodeAndAreBoundedByTheFileSize)
{
    const auto modern = [](const std::vector<QString>& refs) {
        QString doc = QStringLiteral("<body><Thumbnails>");
        for (std::size_t i = 0; i < refs.size(); ++i)
            doc += QStringLiteral("<Thumb_%1>%2</Thumb_%1>").arg(i).arg(refs[i]);
        return doc + QStringLiteral("</Thumbnails></body>");
    };
    const auto legacy = [](const std::vector<QString>& refs) {
        QString doc = QStringLiteral("<body><Frames>");
        for (std::size_t i = 0; i < refs.size(); ++i)
            doc += QStringLiteral("<Frame_%1>%2<Layers><LayerNo0/></Layers></Frame_%1>")
                       .arg(i)
                       .arg(refs[i]);
        return doc + QStringLiteral("</Frames></body>");
    };
    const auto hash = [](const char* key) {
        return QStringLiteral("<ThumbnailHash>%1</ThumbnailHash>").arg(QLatin1String(key));
    };
    const QString inlineLarge = QStringLiteral("<Thumbnail>%1</Thumbnail>")
                                    .arg(QString::fromLatin1(sparsePng(4000, 0).toBase64()));
    const std::map<QString, QByteArray> assets = {
        {QStringLiteral("a"), sparsePng(4000, 1)},   {QStringLiteral("b"), sparsePng(4000, 2)},
        {QStringLiteral("c"), sparsePng(4000, 3)},   {QStringLiteral("huge"), sparsePng(8192, 4)},
        {QStringLiteral("small"), sparsePng(72, 5)},
    };
    struct Case
    {
        const char* label;
        QString document;
        // Frames read with a thumbnail, and how many distinct pictures they hold; or, when
        // refused, the frame the error names.
        bool reads;
        std::size_t frames;
        std::size_t pictures;
        int refusedFrame;
    };
    const std::vector<Case> cases = {
        {"three frames naming one large picture", modern({hash("a"), hash("a"), hash("a")}), true,
         3, 1, -1},
        {"one inline large picture repeated", modern({inlineLarge, inlineLarge, inlineLarge}), true,
         3, 1, -1},
        {"two large pictures and small ones",
         modern({hash("a"), hash("small"), hash("b"), hash("a"), hash("small")}), true, 5, 3, -1},
        {"three large pictures", modern({hash("small"), hash("a"), hash("b"), hash("c")}), false, 0,
         0, 3},
        {"one picture past the budget alone", modern({hash("small"), hash("huge")}), false, 0, 0,
         1},
        {"older form, frames naming one large picture",
         legacy({hash("a"), hash("a"), hash("a"), hash("a")}), true, 4, 1, -1},
        {"older form, three large pictures", legacy({hash("a"), hash("b"), hash("c")}), false, 0, 0,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SceneLoad load;
        QString error;
        const bool read = readSceneLoad(c.document.toUtf8(), assets, load, &error);
        ASSERT_EQ(read, c.reads) << error.toStdString();
        if (!read) {
            EXPECT_TRUE(error.contains(
                QStringLiteral("thumbnail of frame %1 is too large").arg(c.refusedFrame)))
                << error.toStdString();
            continue;
        }
        ASSERT_EQ(load.thumbnails.size(), c.frames);
        std::set<const uchar*> pictures;
        for (const auto& [frame, image] : load.thumbnails)
            pictures.insert(image.constBits());
        EXPECT_EQ(pictures.size(), c.pictures);
        EXPECT_EQ(load.thumbnails.begin()->second.size(), QSize(4000, 4000));
    }
}

#include "director/core/director.h"

#include "brushes/stroke_brush_resolved.h"
#include "color/color_palette_files.h"
#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"
#include "model/interpolation_options.h"
#include "particles/particle_sprites.h"
#include "project/project_container.h"
#include "project/scene_load.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/stop_motion_session.h"
#include "textures/brush_textures.h"
#include "textures/user_tile_texture_registry.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QUuid>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <limits>

namespace {

QString openTestPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

QByteArray openTestFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeOpenTestFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Clears the scene and the project's stamp records, then opens `path`, as the program does when it
// starts on that file. Call under ASSERT_NO_FATAL_FAILURE.
void openAfresh(Director& d, const QString& path)
{
    d.clearProject(1920, 1080);
    d.embeddedStamps.clear();
    ASSERT_TRUE(d.openProject(path));
}

// Imports a black 24 x 24 picture, written as `fileName` in the test folder, as the user stamp
// `name`. Call under ASSERT_NO_FATAL_FAILURE.
void importBlackUserStamp(Director& d, const QString& fileName, const QString& name,
                          UserStampImportResult& result)
{
    const QString png = openTestPath(fileName);
    writeOpenTestFile(png, vktest::solidPng(Qt::black, 24, 24));
    result = d.userStampRegistry.importFromPngFiles({png}, name);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
}

QString sha1Key(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

// Three layers, the first two unnamed; keys at 0, 5 and 9 on the first; a marker; a WAV and an
// MP3 sound carried by the project.
void buildOpenTestScene(Director& d)
{
    d.layers.assign(3, Layer());
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(7, 2)});
    d.layers[0].frames[5] = vktest::frameOf({vktest::inkFigure(7, 1)});
    d.layers[0].frames[9] = vktest::frameOf({vktest::inkFigure(7, 3), vktest::inkFigure(8, 1)});
    d.layers[1].frames[0] = Frame();
    d.layers[2].frames[0] = Frame();
    d.layers[2].name = QStringLiteral("Sky");
    d.layers[2].visible = false;
    d.timelineMarkers[5] = TimelineMarker();
}

struct SoundPair
{
    QByteArray wav = QByteArray("RIFF") + QByteArray(60, 'w');
    QByteArray mp3 = QByteArray("ID3") + QByteArray(60, 'm');
};

void addEmbeddedSounds(Director& d, const SoundPair& sounds)
{
    for (const QByteArray& bytes : {sounds.wav, sounds.mp3}) {
        const QString key = sha1Key(bytes);
        d.embeddedAudio[key] = bytes;
        SoundKeyframe sound;
        sound.path = QStringLiteral("vrel-asset:") + key;
        d.soundClips.insert(bytes == sounds.wav ? 0 : 4, sound);
    }
}

TEST(DirectorProjectOpen, SaveThenOpenGivesTheSameScene)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    vktest::userMessages().clear();
    buildOpenTestScene(d);
    const SoundPair sounds;
    addEmbeddedSounds(d, sounds);
    const QString path = openTestPath(QStringLiteral("walk.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.filePath, path);

    d.clearProject(1920, 1080);
    Undo::instance().addNewFrameUndo(Frame(), 4, 0);
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Layer 1"));
    EXPECT_EQ(d.layers[1].name, QStringLiteral("Layer 2"));
    EXPECT_EQ(d.layers[2].name, QStringLiteral("Sky"));
    EXPECT_FALSE(d.layers[2].visible);
    std::vector<int> keys;
    for (const auto& [frame, content] : d.layers[0].frames)
        keys.push_back(frame);
    EXPECT_EQ(keys, (std::vector<int>{0, 5, 9}));
    ASSERT_EQ(d.layers[0].frames.at(9).figures.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.at(9).figures[1].id, 8);
    EXPECT_EQ(d.layers[0].frames.at(9).figures[0].segments[0].drawingStrokes.size(), 3u);
    EXPECT_EQ(d.timelineMarkers.count(5), 1u);
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    // Both sounds come back, not only the WAV one, so the next save carries them again.
    EXPECT_EQ(d.embeddedAudio[sha1Key(sounds.wav)], sounds.wav);
    EXPECT_EQ(d.embeddedAudio[sha1Key(sounds.mp3)], sounds.mp3);
    // A visible second layer is the one drawn on.
    EXPECT_EQ(d.activeLayer, 1);
    EXPECT_TRUE(Undo::instance().undos().empty());
    EXPECT_EQ(d.filePath, path);
    EXPECT_FALSE(d.sceneModified);

    // Saved again, the sounds are still there.
    const QString again = openTestPath(QStringLiteral("walk2.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(again, reread));
    EXPECT_EQ(reread.embeddedAudio.size(), 2u);
}

// A layer whose first key is not at 0 covers no frame at all; opening such a file gives it an
// empty key at 0 whose span reaches the first key, without counting as an edit.
TEST(DirectorProjectOpen, ALayerWhoseFirstKeyIsLateGetsAnEmptyKeyAtZeroOnOpen)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    vktest::userMessages().clear();
    d.layers.assign(1, Layer());
    d.layers[0].frames[4] = vktest::frameOf({vktest::inkFigure(7, 2)});
    d.layers[0].frames[4].tweenType = 3;
    d.layers[0].frames[9] = vktest::frameOf({vktest::inkFigure(7, 1)});
    const QString path = openTestPath(QStringLiteral("late.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    const int defaultType = d.defaultEndFrameTweenType();

    d.clearProject(1920, 1080);
    Undo::instance().clearAll();
    ASSERT_TRUE(d.openProject(path));

    std::vector<int> keys;
    for (const auto& [frame, content] : d.layers[0].frames)
        keys.push_back(frame);
    EXPECT_EQ(keys, (std::vector<int>{0, 4, 9}));
    const Frame& origin = d.layers[0].frames.at(0);
    EXPECT_TRUE(origin.figures.empty());
    EXPECT_EQ(origin.tweenType, defaultType);
    // Frames 1 to 3 are the new key's span.
    EXPECT_EQ(d.getTweenFrames(0, 0), 3);
    EXPECT_EQ(d.layers[0].frames.at(4).tweenType, 3);
    EXPECT_EQ(d.layers[0].frames.at(4).figures.size(), 1u);
    EXPECT_EQ(d.layers[0].frames.at(9).figures.size(), 1u);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(Undo::instance().undos().empty());
}

// A file that names frame 0 twice among its scene keys, once by an unreadable number, keeps the
// keys of both elements at frame 0.
TEST(DirectorProjectOpen, SceneKeysOfTwoElementsOnOneFrameAreBothKept)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
        "</SceneInfo><Layers><Layer_0><Visible>true</Visible><Frames><Frame_0/></Frames>"
        "</Layer_0></Layers><PropKeyframes><PropKeyframe_0><CameraSet>true</CameraSet>"
        "<CameraOffsetX>40</CameraOffsetX><CameraOffsetY>0</CameraOffsetY></PropKeyframe_0>"
        "<PropKeyframe_x><PhysicsEndMarker>true</PhysicsEndMarker></PropKeyframe_x>"
        "<PropKeyframe_x/></PropKeyframes></body>";
    const QString path = openTestPath(QStringLiteral("two_elements_one_frame.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));
    ASSERT_TRUE(d.sceneKeys.hasCameraAt(0));
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).offsetX, 40.0);
    EXPECT_EQ(d.sceneKeys.physicsEndMarkers, std::set<int>{0});
    EXPECT_FALSE(d.sceneModified);
}

// An older version switched off the eye of an effect clip whose range was trimmed. Each file
// opened is repaired as it is installed, also later in a run (after the first refresh): its trimmed
// clips show again, an untrimmed clip switched off stays off, and the repair is neither an undo
// step nor a change of the scene.
TEST(DirectorProjectOpen, TrimmedEffectClipsAnOlderVersionMutedShowAgainInEveryOpenedFile)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.fxClipEyesRepaired = true; // the run's first refresh is long past
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
        "</SceneInfo><Layers><Layer_0><Visible>true</Visible><Frames><Frame_0/><Frame_20/>"
        "</Frames><LayerFxClips nextId=\"3\">"
        "<Clip id=\"1\" scope=\"1\" type=\"1\" enabled=\"0\" stack=\"0\" in=\"3\" out=\"12\" "
        "layer=\"0\"/>"
        "<Clip id=\"2\" scope=\"1\" type=\"1\" enabled=\"0\" stack=\"1\" in=\"0\" out=\"-1\" "
        "layer=\"0\"/>"
        "</LayerFxClips></Layer_0></Layers><PropKeyframes><SceneFxClips nextId=\"2\">"
        "<Clip id=\"1\" scope=\"0\" type=\"1\" enabled=\"0\" stack=\"0\" in=\"0\" out=\"10\"/>"
        "</SceneFxClips></PropKeyframes></body>";
    for (const char* name : {"older_trimmed.vkproj", "older_trimmed_again.vkproj"}) {
        SCOPED_TRACE(name);
        const QString path = openTestPath(QString::fromLatin1(name));
        writeOpenTestFile(path, document);
        d.sceneModified = false;
        ASSERT_TRUE(d.openProject(path));

        ASSERT_EQ(d.layers[0].fxClips.size(), 2u);
        EXPECT_TRUE(d.layers[0].fxClips[0].enabled) << "trimmed: shows again";
        EXPECT_EQ(d.layers[0].fxClips[0].in, 3);
        EXPECT_EQ(d.layers[0].fxClips[0].out, 12);
        EXPECT_FALSE(d.layers[0].fxClips[1].enabled) << "untrimmed: switched off by hand";
        ASSERT_EQ(d.sceneKeys.sceneFxClips.size(), 1u);
        EXPECT_TRUE(d.sceneKeys.sceneFxClips[0].enabled);
        EXPECT_EQ(d.sceneKeys.sceneFxClips[0].out, 10);
        EXPECT_TRUE(Undo::instance().undos().empty());
        EXPECT_FALSE(d.sceneModified);
    }
}

// A trimmed clip whose eye the person turned off, saved by this program and opened again: the
// eye stays off, since the file says its eyes are the person's own.
TEST(DirectorProjectOpen, ATrimmedEffectClipTurnedOffAndSavedStaysOffWhenOpenedAgain)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.fxClipEyesRepaired = true; // the run's first refresh is long past
    buildOpenTestScene(d);
    FxClip clip;
    clip.id = 1;
    clip.scope = FxClipScope::Layer;
    clip.layer = 0;
    clip.in = 3;
    clip.out = 12;
    clip.enabled = false;
    d.layers[0].fxClips = {clip};
    const QString path = openTestPath(QStringLiteral("trimmed_off_by_hand.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    vktest::userMessages().clear();
    const bool opened = d.openProject(path);
    ASSERT_TRUE(opened) << (vktest::userMessages().shown.empty()
                                ? std::string()
                                : vktest::userMessages().shown.back().text.toStdString());
    ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
    EXPECT_FALSE(d.layers[0].fxClips[0].enabled);
    EXPECT_EQ(d.layers[0].fxClips[0].in, 3);

    // Opened before the run's first properties refresh (a file opened at start-up), the eye
    // stays off through that refresh too.
    d.clearProject(1920, 1080);
    d.fxClipEyesRepaired = false;
    ASSERT_TRUE(d.openProject(path));
    d.updateProperties();
    ASSERT_EQ(d.layers[0].fxClips.size(), 1u);
    EXPECT_FALSE(d.layers[0].fxClips[0].enabled);
}

// A file made by hand (or by another program) may leave out what this program always writes, or
// write it otherwise: a solid text fill's end colour that differs from the figure's colour, a
// skin bone without its start. The figure's text keeps the figure's colour, and the bone runs
// from the picture's top edge, as a bone record starts.
TEST(DirectorProjectOpen, AHandMadeFileOpensWithTheRecordsOwnDefaults)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><Layers><Layer_0><Frames><Frame_0>"
        "<Figure0><Color>#ffff0000</Color><Id>5</Id><XLocation>0</XLocation>"
        "<YLocation>0</YLocation><Text>Hi</Text><TextGradientColor>#ff0000ff</TextGradientColor>"
        "<Segment0><Id>1</Id><Length>20</Length><Angle>90</Angle></Segment0><Segment1><Id>2</Id>"
        "<Parent>1</Parent><SkinBones><Bone><Id>1</Id></Bone></SkinBones><Length>20</Length>"
        "<Angle>90</Angle></Segment1></Figure0>"
        "</Frame_0></Frames></Layer_0></Layers></body>";
    const QString path = openTestPath(QStringLiteral("hand_made.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    const Figure& figure = d.layers[0].frames.at(0).figures.front();
    EXPECT_EQ(figure.color, QColor(255, 0, 0));
    ASSERT_EQ(figure.textGradient.stops.size(), 1u) << "the text fill stays solid";
    EXPECT_EQ(figure.textGradient.stops.front().color, QColor(255, 0, 0))
        << "the text shows the figure's colour";
    const Segment* host = nullptr;
    for (const Segment& segment : figure.segments)
        if (segment.id == 2)
            host = &segment;
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->skinBones.size(), 1u);
    EXPECT_EQ(host->skinBones[0].start, QPointF(0.5, 0.0));
    EXPECT_EQ(host->skinBones[0].end, QPointF(0.5, 1.0));
}

// A hand-made file whose polyfill outline colour cannot be read, and whose paints carry an
// empty type or angle: the outline keeps the polyfill's own opaque black, shown as stored, and
// an attribute that is there but empty counts as given, as the number 0.
TEST(DirectorProjectOpen, AHandMadeFileWithUnreadableOrEmptyPaintValuesOpensAsTheyMean)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><Layers><Layer_0><Frames><Frame_0>"
        "<Figure0><Id>5</Id>"
        "<Segment0><Id>1</Id><SegmentGradient type=\"\" angle=\"30\" direction=\"3\">"
        "<Stop position=\"0\" color=\"#ffff0000\"/><Stop position=\"1\" color=\"#ff0000ff\"/>"
        "</SegmentGradient><Length>20</Length><Angle>90</Angle></Segment0>"
        "<Segment1><Id>2</Id><Parent>1</Parent><SegmentGradient type=\"1\" angle=\"\">"
        "<Stop position=\"0\" color=\"#ffff0000\"/><Stop position=\"1\" color=\"#ff0000ff\"/>"
        "</SegmentGradient><Length>20</Length><Angle>90</Angle></Segment1>"
        "<Polyfill0><Id>7</Id><StrokeColor>zz</StrokeColor><StrokeWidth>2</StrokeWidth>"
        "<FillId0><Id>1</Id></FillId0><FillId1><Id>2</Id></FillId1></Polyfill0></Figure0>"
        "<Figure1><Id>6</Id><Color>zz</Color><Text>Hi</Text>"
        "<TextGradientColor>#ff00ff00</TextGradientColor>"
        "<Segment0><Id>1</Id><Length>20</Length><Angle>0</Angle></Segment0></Figure1>"
        "</Frame_0></Frames></Layer_0></Layers></body>";
    const QString path = openTestPath(QStringLiteral("hand_made_paints.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 2u);
    const Figure& figure = d.layers[0].frames.at(0).figures.front();
    // A text figure whose colour cannot be read is drawn in the default black, its solid text
    // fill with it, whatever end colour is written beside it.
    const Figure& text = d.layers[0].frames.at(0).figures.back();
    EXPECT_EQ(text.color, QColor(0, 0, 0));
    ASSERT_FALSE(text.textGradient.stops.empty());
    EXPECT_EQ(text.textGradient.primaryColor(), QColor(0, 0, 0));
    ASSERT_EQ(figure.polyfills.size(), 1u);
    const Polyfill& polyfill = figure.polyfills.front();
    EXPECT_EQ(polyfill.strokeColor, QColor(0, 0, 0));
    ASSERT_EQ(polyfill.strokeGradient.stops.size(), 1u);
    EXPECT_EQ(polyfill.strokeGradient.stops.front().color, QColor(0, 0, 0))
        << "the outline shows the colour it stores";
    const auto paintOf = [&figure](int id) {
        for (const Segment& segment : figure.segments)
            if (segment.id == id)
                return segment.gradient;
        ADD_FAILURE() << "no segment " << id;
        return GradientData();
    };
    const GradientData linear = paintOf(1);
    EXPECT_EQ(linear.type, 0) << "an empty type is the number 0: linear";
    EXPECT_DOUBLE_EQ(linear.angle, 30.0) << "the angle given, not the older direction";
    const GradientData radial = paintOf(2);
    EXPECT_EQ(radial.type, 1);
    EXPECT_DOUBLE_EQ(radial.angle, 0.0) << "an empty angle is the number 0";
}

// A file of the older form, frame by frame, opened: each frame element becomes the next key of
// every layer, its layers counted by place (a note before the first layer's drawing moves it to
// the second layer), its thumbnail and marker kept at the frame number it names.
TEST(DirectorProjectOpen, AFileOfTheOlderFrameByFrameFormOpensAsKeys)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray thumbnail = // a 4 by 3 PNG
        "iVBORw0KGgoAAAANSUhEUgAAAAQAAAADCAYAAAC09K7GAAAAEklEQVR4nGPgEpH7j4wZ"
        "CAoAAGdSDsWfzwrRAAAAAElFTkSuQmCC";
    const auto figure = [](int id) {
        return QByteArray("<Figure0><Id>") + QByteArray::number(id) +
               "</Id><Segment0><Id>1</Id><Length>10</Length><Angle>0</Angle></Segment0>"
               "</Figure0>";
    };
    // {T} stands for the thumbnail, {Fn} for a figure of id n.
    QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><Frames>"
        "<Frame_0><Thumbnail>{T}</Thumbnail><Layer1Visible>true</Layer1Visible>"
        "<Layer2Visible>false</Layer2Visible><TweenStepAmount>0</TweenStepAmount>"
        "<MarkerSet>true</MarkerSet>"
        "<Layers><LayerNo0>{F1}</LayerNo0><LayerNo1>{F2}</LayerNo1></Layers></Frame_0>"
        "<Frame_5><Thumbnail>{T}</Thumbnail><TweenStepAmount>12</TweenStepAmount>"
        "<MarkerSet>yes</MarkerSet><Layers><Note/><LayerNo0>{F3}</LayerNo0></Layers></Frame_5>"
        "<Frame_9><Thumbnail>{T}</Thumbnail><Speed>24</Speed><MarkerSet>true</MarkerSet>"
        "<MarkerColor>#ffff0000</MarkerColor><Layers><LayerNo0>{F4}</LayerNo0></Layers>"
        "</Frame_9></Frames>"
        "<Groups><Group_0><GroupId>6</GroupId><GroupName>Arm</GroupName><Frames>"
        "<Frame_0><Layers><LayerNo0>{F11}</LayerNo0></Layers></Frame_0>"
        "<Frame_1><TweenStepAmount>3</TweenStepAmount></Frame_1></Frames></Group_0></Groups>"
        "</body>";
    document.replace("{T}", thumbnail);
    for (int id : {1, 2, 3, 4, 11})
        document.replace("{F" + QByteArray::number(id) + "}", figure(id));
    const QString path = openTestPath(QStringLiteral("frame_by_frame.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));

    EXPECT_EQ(d.fps, 24) << "the rate given inside the third frame";
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Layer 1"));
    EXPECT_EQ(d.layers[1].name, QStringLiteral("Layer 2"));
    EXPECT_TRUE(d.layers[0].visible);
    EXPECT_FALSE(d.layers[1].visible);
    const auto figureIds = [&d](int layer) {
        std::vector<std::pair<int, std::vector<int>>> keys;
        for (const auto& [key, frame] : d.layers[std::size_t(layer)].frames) {
            std::vector<int> ids;
            for (const Figure& f : frame.figures)
                ids.push_back(f.id);
            keys.emplace_back(key, ids);
        }
        return keys;
    };
    using Keys = std::vector<std::pair<int, std::vector<int>>>;
    EXPECT_EQ(figureIds(0), (Keys{{0, {1}}, {1, {}}, {2, {4}}}));
    EXPECT_EQ(figureIds(1), (Keys{{0, {2}}, {1, {3}}, {2, {}}}));
    // Steps of 0 and 12 are held to 1 and 10; without one the step is 1.
    for (const Layer& layer : d.layers) {
        EXPECT_EQ(layer.frames.at(0).tweenStepAmount, 1);
        EXPECT_EQ(layer.frames.at(1).tweenStepAmount, 10);
        EXPECT_EQ(layer.frames.at(2).tweenStepAmount, 1);
    }
    for (int frame : {0, 5, 9}) {
        const auto shown = d.thumbnails.find(frame);
        ASSERT_NE(shown, d.thumbnails.end()) << frame;
        EXPECT_EQ(shown->second.size(), QSize(4, 3)) << frame;
    }
    ASSERT_EQ(d.timelineMarkers.size(), 2u) << "\"yes\" sets no marker";
    ASSERT_TRUE(d.timelineMarkers.count(0));
    EXPECT_EQ(d.timelineMarkers.at(0).color, QColor(Qt::green));
    ASSERT_TRUE(d.timelineMarkers.count(9));
    EXPECT_EQ(d.timelineMarkers.at(9).color, QColor(255, 0, 0));

    // The clip's frames make the keys of its one layer; a frame without drawings an empty key.
    ASSERT_EQ(d.groups.size(), 1u);
    ASSERT_EQ(d.groups[0].layers.size(), 1u);
    const auto& clipKeys = d.groups[0].layers[0].frames;
    ASSERT_EQ(clipKeys.size(), 2u);
    ASSERT_TRUE(clipKeys.count(0));
    ASSERT_TRUE(clipKeys.count(1));
    ASSERT_EQ(clipKeys.at(0).figures.size(), 1u);
    EXPECT_EQ(clipKeys.at(0).figures[0].id, 11);
    EXPECT_TRUE(clipKeys.at(1).figures.empty());
    EXPECT_EQ(clipKeys.at(1).tweenStepAmount, 3);
}

// The motion settings a person set are the scene's: they open again with the file, also before
// any figure has a motion binding.
TEST(DirectorProjectOpen, MotionSettingsOpenAgainWithoutAnyBinding)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    ASSERT_TRUE(d.motionBindings.empty());
    d.setMotionRecordVoice(true);
    d.setMotionCountdownEnabled(false);
    d.setMotionRecordButton(9);
    d.setMotionRecordStopFrame(40);
    d.setMotionStrengthPercent(60);
    d.setMotionSmoothingPercent(25);
    const MotionCaptureSettings set = d.motionSettings;
    ASSERT_FALSE(set == MotionCaptureSettings());
    const QString path = openTestPath(QStringLiteral("motion_settings.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.motionSettings == MotionCaptureSettings());
    ASSERT_TRUE(d.openProject(path));
    EXPECT_TRUE(d.motionBindings.empty());
    EXPECT_TRUE(d.motionRecordVoice());
    EXPECT_FALSE(d.motionCountdownEnabled());
    EXPECT_EQ(d.motionRecordButton(), 9);
    EXPECT_EQ(d.motionSettings.recordStopFrame, 39); // frame 40 as the panel counts, from 1
    EXPECT_EQ(d.motionSettings.strengthPercent, 60);
    EXPECT_EQ(d.motionSettings.smoothingPercent, 25);
    EXPECT_TRUE(d.motionSettings == set);
    // Opened and saved again, the document is the one the opened file gave, and nothing is left
    // beside the files. (The first save is of a scene built by hand, which opening completes.)
    const QString again = openTestPath(QStringLiteral("motion_settings_again.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(again));
    const QString third = openTestPath(QStringLiteral("motion_settings_third.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(third));
    EXPECT_EQ(QString::fromUtf8(Director::decodeProjectSceneXml(third, nullptr)).toStdString(),
              QString::fromUtf8(Director::decodeProjectSceneXml(again, nullptr)).toStdString());
    const QStringList beside = QDir(QFileInfo(path).absolutePath())
                                   .entryList({QStringLiteral("motion_settings*")}, QDir::Files);
    EXPECT_EQ(beside, QStringList({QStringLiteral("motion_settings.vkproj"),
                                   QStringLiteral("motion_settings_again.vkproj"),
                                   QStringLiteral("motion_settings_third.vkproj")}));
}

// A library item opened through Open is the scene: the motion bindings it carries are the
// scene's, and saved in place they are written again.
TEST(DirectorProjectOpen, ALibraryItemOpenedAsTheSceneKeepsItsMotionBindings)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString path = openTestPath(QStringLiteral("waving.vklib"));
    writeOpenTestFile(
        path, QByteArrayLiteral(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>24</Speed>"
                  "<Width>640</Width><Height>480</Height>"
                  "<MotionBindings><Binding figure=\"3\" rest=\"1\" turn=\"6\" nod=\"7\"/>"
                  "</MotionBindings></SceneInfo><Layers><Layer_0><Frames><Frame_0><Figure0>"
                  "<Id>3</Id><Segment0><Id>1</Id><Length>20</Length><Angle>0</Angle></Segment0>"
                  "</Figure0></Frame_0></Frames></Layer_0></Layers></body>"));
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {path};
    d.openCommand();
    ASSERT_EQ(d.getFilePath(), path);
    const auto expectWaving = [&d](const char* when) {
        ASSERT_EQ(d.motionBindings.size(), 1u) << when;
        const auto binding = d.motionBindings.find(3);
        ASSERT_NE(binding, d.motionBindings.end()) << when;
        EXPECT_TRUE(binding->second.rest) << when;
        EXPECT_EQ(binding->second.turn, 6) << when;
        EXPECT_EQ(binding->second.nod, 7) << when;
    };
    expectWaving("opened");

    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.motionBindings.empty());
    ASSERT_TRUE(d.openProject(path));
    expectWaving("saved in place and opened again");
}

// An emitter whose embedded sprite bytes are damaged keeps the reference the file gave it: the
// bytes name no set, and the user's sprite is found again once it is back in the library.
TEST(DirectorProjectOpen, DamagedEmbeddedSpriteBytesKeepTheEmittersReference)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleSpriteRef = QStringLiteral("user:gone");
    d.sceneKeys.fxAt(0) = {emitter};
    const QString saved = openTestPath(QStringLiteral("sprite_good.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(saved));
    std::map<QString, QByteArray> savedAssets;
    QByteArray plain = Director::decodeProjectSceneXml(saved, &savedAssets);
    const QByteArray refElement = "<ParticleSpriteRef>user:gone</ParticleSpriteRef>";
    const qsizetype at = plain.indexOf(refElement);
    ASSERT_GT(at, 0);
    // A set found nowhere at the save carries no bytes: the emitter keeps its name alone.
    EXPECT_FALSE(plain.contains("<ParticleSpriteAsset>"));
    EXPECT_FALSE(plain.contains("<ParticleSpriteData>"));
    plain.insert(at + refElement.size(),
                 "<ParticleSpriteData>" + QByteArray("junk").toBase64() + "</ParticleSpriteData>");
    const QString damaged = openTestPath(QStringLiteral("sprite_damaged.vkproj"));
    writeOpenTestFile(damaged, plain);

    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(damaged));
    ASSERT_EQ(d.sceneKeys.fxAt(0).size(), 1u);
    EXPECT_EQ(d.sceneKeys.fxAt(0)[0].particleSpriteRef, QStringLiteral("user:gone"));
    EXPECT_TRUE(ParticleSprites::refsWithPrefix(QStringLiteral("project:")).isEmpty());

    // The bytes that did not read are still the person's: the next save carries them again.
    const QString again = openTestPath(QStringLiteral("sprite_damaged_again.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    std::map<QString, QByteArray> assets;
    const QByteArray document = Director::decodeProjectSceneXml(again, &assets);
    EXPECT_TRUE(document.contains(refElement));
    EXPECT_TRUE(document.contains("<ParticleSpriteAsset>"));
    EXPECT_TRUE(std::any_of(assets.begin(), assets.end(), [](const auto& asset) {
        return asset.second == "junk";
    })) << "the unread bytes are carried";
}

// A sprite of the user's travels inside the project. Opened on a machine whose user sprite of the
// same name holds another picture, the emitter draws the picture the file carried, as a project
// sprite, and leaves the local one as it is; saved and opened again, it still does.
TEST(DirectorProjectOpen, AnEmitterDrawsTheSpriteItsFileCarriedNotALocalOneOfTheSameName)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    const auto cellSet = [](QRgb colour) {
        ParticleSpriteSet set;
        set.name = QStringLiteral("Dots");
        set.sheet = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        set.sheet.fill(colour);
        return set;
    };
    const QRgb carried = qRgba(0, 160, 0, 255);
    const QRgb local = qRgba(200, 0, 0, 255);
    const QString user = ParticleSprites::saveUserSet(cellSet(carried));
    ASSERT_TRUE(user.startsWith(QLatin1String("user:")));
    const QString userFile = ParticleSprites::userLibraryDir() + QLatin1Char('/') + user.mid(5) +
                             QStringLiteral(".vksprite");
    ASSERT_TRUE(QFileInfo::exists(userFile));
    SceneFx emitter;
    emitter.type = SceneFxParticles;
    emitter.particleSpriteRef = user;
    d.sceneKeys.fxAt(0) = {emitter};
    const QString saved = openTestPath(QStringLiteral("sprite_carried.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(saved));

    // The other machine: its user sprite of that name is another picture.
    const auto drawnPixel = [&d] {
        const QString ref = ParticleSprites::effectiveRef(d.sceneKeys.fxAt(0).at(0));
        const ParticleSpriteSet* set = ParticleSprites::find(ref);
        return set ? set->sheet.pixel(1, 1) : QRgb(0);
    };
    {
        QFile file(userFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ParticleSprites::packSet(cellSet(local)));
    }
    ParticleSprites::unregisterSet(user);
    ParticleSprites::setUserSetLoader(nullptr);
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(saved));
    ASSERT_EQ(d.sceneKeys.fxAt(0).size(), 1u);
    EXPECT_TRUE(d.sceneKeys.fxAt(0)[0].particleSpriteRef.startsWith(QLatin1String("project:")));
    EXPECT_EQ(drawnPixel(), carried);
    ASSERT_NE(ParticleSprites::find(user), nullptr);
    EXPECT_EQ(ParticleSprites::find(user)->sheet.pixel(1, 1), local) << "the local one is kept";

    const QString again = openTestPath(QStringLiteral("sprite_carried_again.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(again));
    ASSERT_EQ(d.sceneKeys.fxAt(0).size(), 1u);
    EXPECT_EQ(drawnPixel(), carried);
    ASSERT_TRUE(ParticleSprites::deleteUserSet(user));
}

TEST(DirectorProjectOpen, TheFirstVisibleLayerIsActiveWhenTheSecondIsHidden)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    d.layers[1].visible = false;
    const QString path = openTestPath(QStringLiteral("hidden.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    EXPECT_EQ(d.activeLayer, 0);
}

TEST(DirectorProjectOpen, StaticBonesGetTheirPlaceAgainstTheirMovingAncestorMeasured)
{
    // A root bone from (0, 0) up to (0, -100) and a static bone whose tip sits at (30, -60):
    // its foot on the root's line is (0, -60), 30 units to the side and 0.4 of the way from
    // the root's tip to its base. The file carries none of it; opening measures it.
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    Figure figure;
    figure.id = 4;
    Segment root;
    root.id = 1;
    root.location = QPointF(0, -100);
    root.setLengthAndAngle();
    Segment pinned;
    pinned.id = 2;
    pinned.parent = 1;
    pinned.location = QPointF(30, 40);
    pinned.setLengthAndAngle();
    pinned.setStatic(true);
    figure.addSegment(root);
    figure.addSegment(pinned);
    d.layers[0].frames[0] = vktest::frameOf({figure});
    const QString path = openTestPath(QStringLiteral("static.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    const Segment& opened = d.layers[0].frames.at(0).figures[0].segments[1];
    ASSERT_TRUE(opened.isStatic);
    EXPECT_NEAR(opened.getParentSideDistance(), 30.0,
                1e-3); // locations are stored in single precision
    EXPECT_NEAR(opened.parentRatio, 0.4, 1e-5);
}

// What the scene carries besides its frames: motion bindings and settings, brush presets, the
// fixed wind and the project palette. The wind and the presets were once dropped by the save.
void addSceneSettings(Director& d)
{
    MotionBinding binding;
    binding.figure = 7;
    binding.mouth = 1;
    binding.partSegment[MotionPartHead] = 1;
    binding.blinkChannel = QStringLiteral("Blink");
    d.motionBindings[7] = binding;
    d.motionSettings.mirror = false;
    d.motionSettings.strengthPercent = 65;
    d.motionSettings.recordStopFrame = 4;
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(1);
    preset.hasRotation = true;
    preset.rotation = 33.0;
    d.strokeBrushPresets.setPreset(preset);
    d.sceneWindAngle = 30.0;
    d.sceneWindStrength = 2.5;
    d.sceneWindTurbulence = 5.0;
    PaletteSwatch swatch;
    swatch.id = QStringLiteral("sw-1");
    swatch.name = QStringLiteral("Sky");
    d.projectPalette.swatches.push_back(swatch);
}

// Each damaged file is refused with a message, and the open scene, its history and its sounds
// stay as they were.
TEST(DirectorProjectOpen, DamagedFilesLeaveTheOpenSceneUntouched)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    const SoundPair sounds;
    addEmbeddedSounds(d, sounds);
    const QString good = openTestPath(QStringLiteral("good.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(good));
    const QByteArray whole = openTestFileBytes(good);
    // The plain document, for breaking it in the middle.
    QByteArray plain = Director::decodeProjectSceneXml(good, nullptr);
    ASSERT_FALSE(plain.isEmpty());
    // The document with one more section before its end tag.
    const auto withSection = [](QByteArray document, const QByteArray& section) {
        return document.insert(document.lastIndexOf("</"), section);
    };
    const QByteArray farClipLayers =
        "<Groups><Group_><ClipLayers><Layer_9999/></ClipLayers></Group_>"
        "<Group_><ClipLayers><Layer_9999/></ClipLayers></Group_></Groups>";
    QByteArray manyEmitters = "<PropKeyframes><PropKeyframe_1><SceneFxStack>";
    for (int i = 0; i < 51; ++i)
        manyEmitters += "<SceneFx_" + QByteArray::number(i) +
                        "><Type>Particles</Type><ParticleMaxCount>20000</ParticleMaxCount>"
                        "</SceneFx_" +
                        QByteArray::number(i) + ">";
    manyEmitters += "</SceneFxStack></PropKeyframe_1></PropKeyframes>";

    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* reason = nullptr; // what the message says, where a case names it
    };
    const char* notAProject = "The file is not a Vellumkin project, or it is damaged.";
    const std::vector<Case> cases = {
        {"truncated container", whole.left(whole.size() / 2)},
        {"empty file", QByteArray()},
        {"not a scene", QByteArray("<html><body/></html>")},
        {"document cut inside a layer", plain.left(plain.indexOf("<Layer_1") + 12)},
        {"garbage", QByteArray(500, '\x07')},
        // A hundred-odd bytes that would make 20,000 clip layers.
        {"clips naming their last layer", withSection(plain, farClipLayers)},
        // 51 emitters at 20,000 particles: more than a stack may keep alive.
        {"an effect stack of too many particles", withSection(plain, manyEmitters)},
        // Every layer a project saves starts with a key.
        {"a scene without layers", QByteArray("<body/>"), notAProject},
        {"scene settings only",
         QByteArray("<body><SceneInfo><Speed>12</Speed><Width>640</Width></SceneInfo></body>"),
         notAProject},
        {"a first layer without keys",
         QByteArray("<body><Layers><Layer_0><Visible>true</Visible></Layer_0><Layer_1><Frames>"
                    "<Frame_0/></Frames></Layer_1></Layers></body>"),
         notAProject},
    };

    d.layers[0].name = QStringLiteral("Kept");
    addSceneSettings(d);
    d.sceneKeys.cameraKeys[3] = CameraKeyframe();
    const PropKeyframeStore keys = d.sceneKeys;
    const ColorPalette palette = d.projectPalette;
    const StrokeBrushPresetStore presets = d.strokeBrushPresets;
    const std::map<int, MotionBinding> bindings = d.motionBindings;
    d.setSceneDirty();
    Undo::instance().addNewFrameUndo(Frame(), 4, 0);
    const std::size_t undos = Undo::instance().undos().size();
    const QString openPath = d.filePath;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vktest::userMessages().clear();
        vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
        const QString bad = openTestPath(QStringLiteral("bad.vkproj"));
        writeOpenTestFile(bad, c.bytes);
        EXPECT_FALSE(d.openProject(bad));
        EXPECT_EQ(d.layers.size(), 3u);
        EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
        EXPECT_EQ(d.layers[0].frames.size(), 3u);
        EXPECT_EQ(d.soundClips.clips.size(), 2u);
        EXPECT_EQ(d.embeddedAudio.size(), 2u);
        EXPECT_EQ(d.sceneKeys, keys);
        EXPECT_EQ(d.projectPalette, palette);
        EXPECT_EQ(d.strokeBrushPresets, presets);
        EXPECT_EQ(d.motionBindings, bindings);
        EXPECT_EQ(Undo::instance().undos().size(), undos);
        EXPECT_EQ(d.filePath, openPath);
        EXPECT_TRUE(d.sceneModified);
        // The question about unsaved work, then one message saying why.
        ASSERT_EQ(vktest::userMessages().shown.size(), 2u);
        EXPECT_FALSE(vktest::userMessages().shown[1].text.isEmpty());
        if (c.reason) {
            EXPECT_TRUE(vktest::userMessages().shown[1].text.contains(QLatin1String(c.reason)))
                << vktest::userMessages().shown[1].text.toStdString();
        }
    }
}

// A scene large enough that its keys' figures are read side by side: 40 keys of ink.
void buildLargeOpenTestScene(Director& d)
{
    d.layers.assign(2, Layer());
    for (int key = 0; key < 40; ++key) {
        d.layers[0].frames[key] = vktest::frameOf({vktest::inkFigure(10 + key, 3)});
        d.layers[1].frames[key * 2] =
            vktest::frameOf({vktest::inkFigure(100 + key, 1, QPointF(key, 2.0 * key))});
    }
}

// A clock that moves on a second each time it is read: every wait on it is over at once.
class LeapingClock : public ManualClock
{
public:
    qint64 nowMs() const override
    {
        m_leaps += 1000;
        return ManualClock::nowMs() + m_leaps;
    }

private:
    mutable qint64 m_leaps = 0;
};

// The progress dialog of an open, kept by the test; it cancels at its first value when asked.
struct OpenProgressLog
{
    QStringList labels;
    std::vector<int> values;
    bool cancel = false;
};

class OpenProgress : public ExportProgressLink
{
public:
    explicit OpenProgress(OpenProgressLog& log) : m_log(log) {}
    void setLabelText(const QString& text) override { m_log.labels << text; }
    void setValue(int value) override { m_log.values.push_back(value); }
    bool wasCanceled() const override { return m_log.cancel && !m_log.values.empty(); }

private:
    OpenProgressLog& m_log;
};

void installOpenProgress(Director& d, OpenProgressLog& log)
{
    d.openExportProgress = [&log](const QString& label) -> std::unique_ptr<ExportProgressLink> {
        log.labels << label;
        return std::make_unique<OpenProgress>(log);
    };
}

// Opened through File > Open's path and saved again, a large project is the same document; a
// damaged one is refused with the message that names its break.
TEST(DirectorProjectOpen, ALargeProjectOpensAsItWasSaved)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildLargeOpenTestScene(d);
    const QString path = openTestPath(QStringLiteral("large.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    const QByteArray saved = Director::decodeProjectSceneXml(path, nullptr);
    ASSERT_FALSE(saved.isEmpty());

    d.clearProject(1920, 1080);
    vktest::userMessages().clear();
    vktest::userMessages().fileAnswers.push_back(path);
    d.openCommand();
    EXPECT_EQ(d.filePath, path);
    ASSERT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.size(), 40u);
    EXPECT_EQ(d.layers[1].frames.at(78).figures.at(0).id, 139);
    // The open gave the layers their names; saved, opened and saved once more, the document is
    // the same.
    const QString again = openTestPath(QStringLiteral("large_again.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    const QByteArray savedAgain = Director::decodeProjectSceneXml(again, nullptr);
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(again));
    const QString third = openTestPath(QStringLiteral("large_third.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(third));
    EXPECT_TRUE(Director::decodeProjectSceneXml(third, nullptr) == savedAgain);

    // A span of key 30 broken: the message a read of the whole document gives.
    QByteArray broken = savedAgain;
    const qsizetype at = broken.indexOf("</P0X>", broken.indexOf("<Frame_30>"));
    ASSERT_GT(at, 0);
    broken.replace(at, 6, "</P0Q>");
    QXmlStreamReader whole(broken);
    while (!whole.atEnd())
        whole.readNext();
    const QString bad = openTestPath(QStringLiteral("large_bad.vkproj"));
    writeOpenTestFile(bad, broken);
    vktest::userMessages().clear();
    EXPECT_FALSE(d.openProject(bad));
    EXPECT_EQ(d.filePath, third);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, QStringLiteral("Open Failed"));
    EXPECT_EQ(vktest::userMessages().shown[0].text,
              QStringLiteral("The project file is damaged (line %1): %2")
                  .arg(whole.lineNumber())
                  .arg(whole.errorString()));
}

// An open that takes over a second shows its progress; Cancel there leaves the open scene, its
// history and its file as they were, and a later open of the same file goes through.
TEST(DirectorProjectOpen, CancelDuringALongOpenLeavesTheSceneUntouched)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildLargeOpenTestScene(d);
    const QString path = openTestPath(QStringLiteral("long.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    buildOpenTestScene(d);
    d.layers[0].name = QStringLiteral("Kept");
    const QString kept = openTestPath(QStringLiteral("kept.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(kept));
    Undo::instance().addNewFrameUndo(Frame(), 4, 0);
    const std::size_t undos = Undo::instance().undos().size();
    // Saved: the open asks nothing before it reads.
    d.sceneModified = false;

    OpenProgressLog log;
    log.cancel = true;
    installOpenProgress(d, log);
    LeapingClock clock;
    Clock* before = installClock(&clock);
    vktest::userMessages().clear();
    EXPECT_FALSE(d.openProject(path));
    EXPECT_EQ(log.labels, QStringList{QStringLiteral("Opening project…")});
    EXPECT_FALSE(log.values.empty());
    ASSERT_EQ(d.layers.size(), 3u);
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
    EXPECT_EQ(d.layers[0].frames.size(), 3u);
    EXPECT_EQ(Undo::instance().undos().size(), undos);
    EXPECT_EQ(d.filePath, kept);
    // Cancelling is no failure: nothing to tell.
    EXPECT_TRUE(vktest::userMessages().shown.empty());

    // Not cancelled, the same open ends with the scene of the file and its progress at the end.
    log = OpenProgressLog();
    EXPECT_TRUE(d.openProject(path));
    installClock(before);
    d.openExportProgress = nullptr;
    EXPECT_EQ(d.filePath, path);
    EXPECT_EQ(d.layers.size(), 2u);
    EXPECT_EQ(d.layers[0].frames.size(), 40u);
    ASSERT_FALSE(log.values.empty());
    EXPECT_TRUE(std::is_sorted(log.values.begin(), log.values.end()));
    EXPECT_LE(log.values.back(), 100);
}

// Within its first second an open shows no dialog.
TEST(DirectorProjectOpen, AShortOpenShowsNoProgress)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildLargeOpenTestScene(d);
    const QString path = openTestPath(QStringLiteral("short.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    OpenProgressLog log;
    installOpenProgress(d, log);
    ManualClock clock;
    Clock* before = installClock(&clock);
    EXPECT_TRUE(d.openProject(path));
    installClock(before);
    d.openExportProgress = nullptr;
    EXPECT_TRUE(log.labels.isEmpty());
    EXPECT_EQ(d.layers[0].frames.size(), 40u);
}

TEST(DirectorProjectOpen, OpenAsksForAFileAndRefusesNone)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    d.openCommand();
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Open Project"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Please choose a project file."));

    // The open project itself is not read again, even with unsaved work.
    const QString path = openTestPath(QStringLiteral("same.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.setSceneDirty();
    messages.clear();
    EXPECT_FALSE(d.openProject(path));
    EXPECT_TRUE(messages.shown.empty());

    // Cancel at the question keeps the scene.
    const QString other = openTestPath(QStringLiteral("other.vkproj"));
    ASSERT_TRUE(QFile::copy(path, other));
    d.layers[0].name = QStringLiteral("Unsaved");
    messages.saveAnswers.push_back(UserMessages::SaveAnswer::Cancel);
    EXPECT_FALSE(d.openProject(other));
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Unsaved"));
}

TEST(DirectorProjectOpen, AFailedSaveWarnsOnceAndKeepsTheOldFileAndTheMark)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    // A folder where the file should be: nothing can replace it.
    const QString path = openTestPath(QStringLiteral("blocked.vkproj"));
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral("/inside")));
    d.filePath = path;
    d.setSceneDirty();
    EXPECT_FALSE(d.saveProject());
    EXPECT_TRUE(d.sceneModified);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save Failed"));
    // The message names the file, then why it could not be written.
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Could not write the project file:\n") + path +
                                          QStringLiteral("\n\n") + path +
                                          QStringLiteral(" is a folder."));
    EXPECT_TRUE(QFileInfo(path + QStringLiteral("/inside")).isDir());
}

TEST(DirectorProjectOpen, SaveOfAnUntitledProjectAsksWhereAndCancelWritesNothing)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    d.setSceneDirty();
    EXPECT_FALSE(d.saveProject());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Save Project"));
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    EXPECT_TRUE(d.sceneModified);

    const QString path = openTestPath(QStringLiteral("chosen.vkproj"));
    messages.fileAnswers.push_back(path);
    EXPECT_TRUE(d.saveProject());
    EXPECT_EQ(d.filePath, path);
    EXPECT_TRUE(Director::isValidProjectFile(path));
}

// Save As on a named project: a cancelled question still saves under the name it has; a new name
// is taken, saved, listed first among the recent files, shown in the title and reported.
TEST(DirectorProjectOpen, SaveAsKeepsTheNameWhenCancelledAndReportsANewOne)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    const QString first = openTestPath(QStringLiteral("first.vkproj"));
    messages.fileAnswers.push_back(first);
    d.setSceneDirty();
    ASSERT_TRUE(d.saveProject());
    ASSERT_EQ(d.filePath, first);

    d.setSceneDirty();
    messages.clear(); // no answer queued: the question is cancelled
    QSignalSpy status(&d, &Director::transientStatusMessage);
    QSignalSpy title(&d, &Director::updateTitle);
    d.saveAs();
    EXPECT_EQ(d.filePath, first);
    EXPECT_FALSE(d.sceneModified);
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.last().first().toString(), QStringLiteral("Saved first.vkproj"));

    const QString second = openTestPath(QStringLiteral("second.vkproj"));
    messages.fileAnswers.push_back(second);
    d.saveAs();
    EXPECT_EQ(d.filePath, second);
    EXPECT_TRUE(Director::isValidProjectFile(second));
    EXPECT_FALSE(d.sceneModified);
    ASSERT_FALSE(d.recentFiles.empty());
    EXPECT_EQ(d.recentFiles.front(), second);
    EXPECT_GE(title.count(), 1);
    ASSERT_GE(status.count(), 1);
    EXPECT_EQ(status.last().first().toString(), QStringLiteral("Saved second.vkproj"));
}

TEST(DirectorProjectOpen, ABackupOpensUnderItsProjectNameAndAsksBeforeSaving)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    buildOpenTestScene(d);
    const QString folder = d.backupsFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    // The project name, "_" and a date of five "_"-separated fields: 21 characters in all.
    const QString backup = folder + QStringLiteral("/Walk_Dec_16_2026_06_30_pm.vkproj");
    ASSERT_TRUE(d.saveProjectTo(backup));
    // Backups are written by the autosave, which leaves the save folder alone.
    d.lastSaveFolder.clear();
    const std::vector<QString> recent = d.recentFiles;
    d.clearProject(1920, 1080);
    messages.clear();
    ASSERT_TRUE(d.openProject(backup));
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    EXPECT_EQ(d.filePath, desktop + QStringLiteral("/Walk.vkproj"));
    EXPECT_TRUE(QFileInfo(desktop).isDir());
    EXPECT_EQ(d.recentFiles, recent);
    EXPECT_TRUE(d.sceneModified);

    // Its first save asks where to go, offering its project's place rather than the backups
    // folder: cancelling writes nothing on the desktop.
    EXPECT_FALSE(d.saveProject());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, desktop + QStringLiteral("/Walk.vkproj"));
    EXPECT_FALSE(QFile::exists(desktop + QStringLiteral("/Walk.vkproj")));
    // Nor does the backups folder become the folder a new project is saved in.
    EXPECT_NE(QDir(d.lastSaveFolder).canonicalPath(), QDir(folder).canonicalPath());

    // A backup of an untitled project opens untitled and is offered the usual folder, not a
    // name relative to wherever the program was started.
    const QString untitled = folder + QStringLiteral("/Untitled_Dec_16_2026_06_31_pm.vkproj");
    ASSERT_TRUE(QFile::copy(backup, untitled));
    messages.saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    ASSERT_TRUE(d.openProject(untitled));
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    messages.clear();
    EXPECT_FALSE(d.saveProject());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo(messages.shown.back().text).isAbsolute())
        << messages.shown.back().text.toStdString();
    EXPECT_NE(QDir(messages.shown.back().text).canonicalPath(), QDir(folder).canonicalPath());
    QFile::remove(untitled);

    // A file elsewhere with the same name is no backup.
    const QString elsewhere = openTestPath(QStringLiteral("Vellumkin/Backups"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString copy = elsewhere + QStringLiteral("/Walk_Dec_16_2026_06_30_pm.vkproj");
    ASSERT_TRUE(QFile::copy(backup, copy));
    messages.saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    ASSERT_TRUE(d.openProject(copy));
    EXPECT_EQ(d.filePath, copy);
    // Opened after the backup, that project saves in place without asking where.
    messages.clear();
    d.setSceneDirty();
    EXPECT_TRUE(d.saveProject());
    EXPECT_TRUE(messages.shown.empty()) << "no save question";
    EXPECT_EQ(d.filePath, copy);
}

TEST(DirectorProjectOpen, BindingsPresetsWindAndPaletteSurviveSaveAndOpen)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    addSceneSettings(d);
    const std::map<int, MotionBinding> bindings = d.motionBindings;
    const MotionCaptureSettings motion = d.motionSettings;
    const StrokeBrushPresetStore presets = d.strokeBrushPresets;
    const QString path = openTestPath(QStringLiteral("settings.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    d.clearProject(1920, 1080);
    EXPECT_TRUE(d.motionBindings.empty());
    d.strokeBrushPresets.clear();
    d.sceneWindAngle = 0.0;
    QSignalSpy paletteChanged(&d, &Director::projectPaletteChanged);
    ASSERT_TRUE(d.openProject(path));

    EXPECT_EQ(d.motionBindings, bindings);
    EXPECT_EQ(d.motionSettings, motion);
    EXPECT_EQ(d.strokeBrushPresets, presets);
    EXPECT_DOUBLE_EQ(d.sceneWindAngle, 30.0);
    EXPECT_DOUBLE_EQ(d.sceneWindStrength, 2.5);
    EXPECT_DOUBLE_EQ(d.sceneWindTurbulence, 5.0);
    ASSERT_EQ(d.projectPalette.swatches.size(), 1);
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Sky"));
    EXPECT_GE(paletteChanged.count(), 1);
}

// A project palette of more swatches than a palette file may hold (each would become a button of
// the palette panel) is refused by name, and the open scene with its own palette stays.
TEST(DirectorProjectOpen, AProjectPaletteOfTooManySwatchesIsRefusedByName)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    addSceneSettings(d);
    const QString path = openTestPath(QStringLiteral("palette_swatches.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    QByteArray bytes = Director::decodeProjectSceneXml(path, nullptr);
    const qsizetype from = bytes.indexOf("<ProjectPalette>");
    const qsizetype to = bytes.indexOf("</ProjectPalette>");
    ASSERT_TRUE(from >= 0 && to > from) << "the file keeps the palette";
    // One swatch past the limit in two bytes each: about 400 KB.
    QByteArray swatches = "{\"swatches\":[{}";
    for (int i = 0; i < ColorPaletteFiles::kMaxSwatches; ++i)
        swatches += ",{}";
    swatches += "]}";
    bytes.replace(from + 16, to - from - 16, swatches);
    ASSERT_LT(bytes.size(), 1024 * 1024);
    const QString crafted = openTestPath(QStringLiteral("palette_swatches_many.vkproj"));
    writeOpenTestFile(crafted, bytes);

    d.layers[0].name = QStringLiteral("Kept");
    const ColorPalette palette = d.projectPalette;
    vktest::userMessages().clear();
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    d.setSceneDirty();
    EXPECT_FALSE(d.openProject(crafted));
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
    EXPECT_EQ(d.projectPalette, palette);
    EXPECT_EQ(d.filePath, path);
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    const QString said = vktest::userMessages().shown.back().text;
    EXPECT_TRUE(said.contains(QStringLiteral("palette")) &&
                said.contains(QString::number(ColorPaletteFiles::kMaxSwatches)))
        << said.toStdString();
}

// A shipped stamp whose preset spaces it wider than the registry does: a stroke, a figure
// outline and a document preset that set the spacing back to the registry value keep it through
// Save and Open, rather than reopening with the preset's spacing.
TEST(DirectorProjectOpen, AnOverrideBackToTheRegistryValueOverAShippedPresetSurvives)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    QPixmap tip(8, 8);
    tip.fill(Qt::white);
    const int shipped = BrushTextures::registerBundledStampVariants(
        {tip}, QStringLiteral("Wide"), QStringLiteral("Ink"), QStringLiteral("ink/OpenWide"));
    ASSERT_GE(shipped, 100);
    const double registry = BrushTextures::stampSpacing(shipped);
    StrokeBrushSettings preset = StrokeBrushSettings::defaultsForIndex(shipped);
    preset.hasSpacing = true;
    preset.spacing = registry + 0.5;
    BrushTextures::setBundledBrushDefaultSettings(preset);

    StrokeBrushSettings chosen = StrokeBrushSettings::defaultsForIndex(shipped);
    chosen.hasSpacing = true;
    chosen.spacing = registry;
    buildOpenTestScene(d);
    Figure& figure = d.layers[0].frames.at(5).figures[0];
    figure.figureBrush = chosen;
    DrawingStroke& stroke = figure.segments[0].drawingStrokes[0];
    stroke.hasBrush = true;
    stroke.brush = chosen;
    d.strokeBrushPresets.setPreset(chosen);
    const QString path = openTestPath(QStringLiteral("registry_over_preset.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    const Figure& reopened = d.layers[0].frames.at(5).figures[0];
    ASSERT_EQ(reopened.figureBrush.index, shipped);
    EXPECT_DOUBLE_EQ(resolvedSpacing(reopened.figureBrush), registry);
    const DrawingStroke& reopenedStroke = reopened.segments[0].drawingStrokes[0];
    ASSERT_TRUE(reopenedStroke.hasBrush);
    ASSERT_EQ(reopenedStroke.brush.index, shipped);
    EXPECT_DOUBLE_EQ(resolvedSpacing(reopenedStroke.brush), registry);
    ASSERT_TRUE(d.strokeBrushPresets.hasPreset(shipped));
    EXPECT_DOUBLE_EQ(resolvedSpacing(d.strokeBrushPresets.presetForIndex(shipped)), registry);
    BrushTextures::setBundledBrushDefaultSettings(StrokeBrushSettings::defaultsForIndex(shipped));
}

// Opening starts the stop-motion and emitter state afresh and resets the project palette to its
// named empty form when the file has none.
TEST(DirectorProjectOpen, OpenForgetsTheStopMotionCameraTheEmitterAndThePalette)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    const QString path = openTestPath(QStringLiteral("plain.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    addSceneSettings(d);
    StopMotionSession::instance().setCameraAtAbs(12);
    d.selectedEmitterId = 4;
    d.filePath = QStringLiteral("Untitled");
    d.sceneModified = false;
    ASSERT_TRUE(d.openProject(path));
    EXPECT_EQ(StopMotionSession::instance().cameraAtAbs(), 0);
    EXPECT_EQ(d.selectedEmitterId, -1);
    EXPECT_TRUE(d.projectPalette.swatches.isEmpty());
    EXPECT_EQ(d.projectPalette.id, QStringLiteral("project"));
    EXPECT_EQ(d.projectPalette.name, QStringLiteral("Project Colors"));
    EXPECT_TRUE(d.motionBindings.empty());
    EXPECT_TRUE(d.strokeBrushPresets.isEmpty());
    EXPECT_DOUBLE_EQ(d.sceneWindTurbulence, 3.0);
}

// Reading a library item (also with its extension in capitals) fills its own binding table
// from the figures it holds and changes nothing of the open scene.
TEST(DirectorProjectOpen, ALibraryItemReadsItsOwnBindingsAndResetsNothing)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    addSceneSettings(d);
    MotionBinding stranger;
    stranger.figure = 99; // no figure of the item has this id
    d.motionBindings[99] = stranger;
    const QString item = openTestPath(QStringLiteral("arm.vklib"));
    ASSERT_TRUE(d.saveXml(d.layers, false, item, false, nullptr, nullptr));
    const QString upper = openTestPath(QStringLiteral("ARM.VKLIB"));
    QFile::remove(upper);
    ASSERT_TRUE(QFile::copy(item, upper));

    d.motionBindings.erase(7);
    d.motionSettings.strengthPercent = 12;
    const std::map<int, MotionBinding> sceneBindings = d.motionBindings;
    const MotionCaptureSettings sceneMotion = d.motionSettings;
    const ColorPalette palette = d.projectPalette;
    const StrokeBrushPresetStore presets = d.strokeBrushPresets;
    const std::size_t sounds = d.soundClips.clips.size();
    for (const QString& path : {item, upper}) {
        SCOPED_TRACE(path.toStdString());
        SceneLoad load;
        ASSERT_TRUE(d.loadXml(path, load));
        EXPECT_TRUE(load.libraryItem);
        ASSERT_EQ(load.libraryItemBindings.size(), 1u);
        EXPECT_EQ(load.libraryItemBindings.count(7), 1u);
        EXPECT_TRUE(load.motionBindings.empty());
        EXPECT_EQ(d.motionBindings, sceneBindings);
        EXPECT_EQ(d.motionSettings, sceneMotion);
        EXPECT_EQ(d.projectPalette, palette);
        EXPECT_EQ(d.strokeBrushPresets, presets);
        EXPECT_EQ(d.soundClips.clips.size(), sounds);
    }
}

// Older files kept a mouth's frames and morph in the figure's binding; the open gives them to the
// image group or clip the mouth shows, leaving configured setups alone.
TEST(DirectorProjectOpen, OlderMouthBindingsBecomeMouthSetups)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    Figure face = vktest::inkFigure(7, 1);
    Segment clipMouth;
    clipMouth.id = 2;
    clipMouth.segGroupId = 40;
    face.segments[0].imageGroupId = 30;
    face.segments.push_back(clipMouth);
    Figure other = vktest::inkFigure(8, 1);
    other.segments[0].imageGroupId = 31;
    d.layers[0].frames[0] = vktest::frameOf({face, other});
    d.imageGroups.resize(2);
    d.imageGroups[0].GroupId = 30;
    d.imageGroups[1].GroupId = 31;
    d.imageGroups[1].mouthSetup.configured = true;
    d.imageGroups[1].mouthSetup.kind = MouthSetupKind::Cues;
    d.groups.resize(1);
    d.groups[0].id = 40;

    MotionBinding roles; // frames for rest, open and closed; a morph that the roles override
    roles.mouth = 1;
    roles.mouthFrames = {2, 0, -1, -1, 1};
    roles.mouthClip = false;
    roles.morphSources = {{QStringLiteral("Jaw"), 3}};
    d.motionBindings[7] = roles;
    MotionBinding configured = roles; // its image group has a setup already
    d.motionBindings[8] = configured;
    d.migrateLegacyMouthSetups();

    const MouthSetup& migrated = d.imageGroups[0].mouthSetup;
    EXPECT_TRUE(migrated.configured);
    EXPECT_EQ(migrated.kind, MouthSetupKind::Roles);
    EXPECT_EQ(migrated.roleAt(2), MouthRole::Rest);
    EXPECT_EQ(migrated.roleAt(0), MouthRole::Open);
    EXPECT_EQ(migrated.roleAt(1), MouthRole::Closed);
    // The roles decide, but the morph the binding named is kept with them.
    EXPECT_EQ(migrated.morphChannel, QStringLiteral("Jaw"));
    EXPECT_EQ(d.imageGroups[1].mouthSetup.kind, MouthSetupKind::Cues);

    // A morph alone: the first channel in name order with a source gives the morph setup.
    MotionBinding morph;
    morph.mouth = 2;
    morph.mouthClip = false;
    morph.morphSources = {{QString(), 5},
                          {QStringLiteral("A"), 0},
                          {QStringLiteral("Open"), 2},
                          {QStringLiteral("Wide"), 1}};
    d.motionBindings = {{7, morph}};
    d.migrateLegacyMouthSetups();
    EXPECT_TRUE(d.groups[0].mouthSetup.configured);
    EXPECT_EQ(d.groups[0].mouthSetup.kind, MouthSetupKind::Morph);
    EXPECT_EQ(d.groups[0].mouthSetup.morphChannel, QStringLiteral("Open"));
    // A second run changes nothing.
    const MouthSetup once = d.groups[0].mouthSetup;
    d.motionBindings[7].morphSources = {{QStringLiteral("Other"), 1}};
    d.migrateLegacyMouthSetups();
    EXPECT_EQ(d.groups[0].mouthSetup, once);
}

namespace {

QStringList openTestLog;

void keepOpenTestLog(QtMsgType, const QMessageLogContext&, const QString& text)
{
    openTestLog << text;
}

} // namespace

// A damaged file whose older mouth binding names drawing 2,000,000,000 for the rest shape: the
// open grows no role list to it (8 GB), skips the entry with a note in the log and keeps the
// binding's other shapes.
TEST(DirectorProjectOpen, AMouthFrameFarPastAnyDrawingIsSkippedWithANote)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    Figure face = vktest::inkFigure(7, 1);
    face.segments[0].imageGroupId = 30;
    d.layers[0].frames[0] = vktest::frameOf({face});
    d.imageGroups.resize(1);
    d.imageGroups[0].GroupId = 30;
    MotionBinding binding;
    binding.mouth = 1;
    binding.mouthFrames = {7, 0, -1, -1, 1}; // rest, open, smile, round, closed
    d.motionBindings[7] = binding;
    const QString path = openTestPath(QStringLiteral("mouth_frame.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    // The plain document of the saved file, damaged and written back as the whole file.
    QByteArray bytes = Director::decodeProjectSceneXml(path, nullptr);
    const QByteArray rest("<MouthFrame shape=\"0\" frame=\"7\"/>");
    ASSERT_TRUE(bytes.contains(rest)) << "the file keeps the older binding";
    bytes.replace(rest, QByteArray("<MouthFrame shape=\"0\" frame=\"2000000000\"/>"));
    writeOpenTestFile(path, bytes);

    d.clearProject(1920, 1080);
    openTestLog.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepOpenTestLog);
    const bool opened = d.openProject(path);
    qInstallMessageHandler(previous);
    ASSERT_TRUE(opened);
    ASSERT_EQ(d.imageGroups.size(), 1u);
    const MouthSetup& setup = d.imageGroups[0].mouthSetup;
    EXPECT_TRUE(setup.configured);
    EXPECT_EQ(setup.roles.size(), 2) << "the list grew to the damaged index";
    EXPECT_EQ(setup.roleAt(0), MouthRole::Open);
    EXPECT_EQ(setup.roleAt(1), MouthRole::Closed);
    EXPECT_EQ(setup.frameWithRole(MouthRole::Rest), -1);
    EXPECT_TRUE(openTestLog.join(QLatin1Char('\n')).contains(QStringLiteral("2000000000")))
        << openTestLog.join(QLatin1Char('\n')).toStdString();
}

TEST(DirectorProjectOpen, AFileOfThousandsOfFiguresEachAttachedToTheLastOpensWithEveryFigureBuilt)
{
    // A hand-made file: figure k (k = 1 .. 5000) stands at (10 k, 0) with one bone 10 long to
    // the right, hanging on the tip of figure k - 1, which is where it stands.
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    constexpr int kChain = 5000;
    std::vector<Figure> chain;
    chain.reserve(kChain);
    for (int k = 1; k <= kChain; ++k) {
        Figure figure;
        figure.id = k;
        figure.location = QPointF(10.0 * k, 0.0);
        Segment bone;
        bone.id = 1;
        bone.location = QPointF(10.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
        if (k > 1) {
            figure.attachedFigure = k - 1;
            figure.attachedSegment = 1;
        }
        chain.push_back(std::move(figure));
    }
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf(std::move(chain));
    const QString path = openTestPath(QStringLiteral("attached-chain.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);

    const std::uint64_t buildsBefore = d.figureRenderItemBuilds;
    ASSERT_TRUE(d.openProject(path));
    // Each figure's items are built once at open, not once more for every figure it hangs below.
    EXPECT_EQ(d.figureRenderItemBuilds - buildsBefore, static_cast<std::uint64_t>(kChain));
    ASSERT_FALSE(d.layers.empty());
    ASSERT_EQ(d.layers[0].frames.count(0), 1u);
    const Frame& opened = d.layers[0].frames.at(0);
    ASSERT_EQ(opened.figures.size(), static_cast<std::size_t>(kChain));
    int wrong = 0;
    for (const Figure& figure : opened.figures) {
        const RenderItem& item = figure.segments.at(0).renderItem;
        const QPointF start(10.0 * figure.id, 0.0);
        if (item.startPoint != start || item.endPoint != start + QPointF(10.0, 0.0))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(opened.figures.back().attachedFigure, kChain - 1);
}

TEST(DirectorProjectOpen, AClipRingIsReportedAndCutOnOpen)
{
    // Clip 8 shows clip 9, which shows clip 8 again: a hand-made or damaged file.
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const auto clipShowing = [](int id, int shown) {
        Group clip;
        clip.id = id;
        clip.layers.assign(1, Layer());
        Figure holder = vktest::inkFigure(100 + id, 1);
        holder.segments[0].segGroupId = shown;
        clip.layers[0].frames[0] = vktest::frameOf({holder});
        return clip;
    };
    d.groups = {clipShowing(8, 9), clipShowing(9, 8)};
    Figure shown = vktest::inkFigure(7, 1);
    shown.segments[0].segGroupId = 8;
    d.layers[0].frames[0] = vktest::frameOf({shown});
    const QString path = openTestPath(QStringLiteral("ring.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    messages.clear();
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Damaged Clips"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("1 clip reference")))
        << messages.shown[0].text.toStdString();
    // Walked from clip 8, the reference closing the ring is clip 9's: 8 still shows 9.
    ASSERT_EQ(d.groups.size(), 2u);
    const auto shownBy = [&d](int clipId) {
        const Group& clip = d.groups[static_cast<std::size_t>(d.getGroupPosition(clipId))];
        return clip.layers[0].frames.at(0).figures[0].segments[0].segGroupId;
    };
    EXPECT_EQ(shownBy(8), 9);
    EXPECT_EQ(shownBy(9), -1);
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[0].segGroupId, 8);

    // Saved again after the cut, the project opens without the message.
    const QString sound = openTestPath(QStringLiteral("sound.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(sound));
    d.clearProject(1920, 1080);
    messages.clear();
    ASSERT_TRUE(d.openProject(sound));
    EXPECT_TRUE(messages.shown.empty());
}

namespace {

QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 17);
}

// A bone of 50 along x. Its strokes come before its angle, which ends a segment in the file.
QByteArray boneElement(int position, int id, int parent, const QByteArray& strokes = {})
{
    const QByteArray name = "Segment" + QByteArray::number(position);
    return "<" + name + "><Id>" + QByteArray::number(id) + "</Id><Parent>" +
           QByteArray::number(parent) + "</Parent>" + strokes +
           "<Length>50</Length><Angle>0</Angle></" + name + ">";
}

QByteArray figureElement(int position, int id, const QByteArray& segments,
                         const QPointF& location = {})
{
    const QByteArray name = "Figure" + QByteArray::number(position);
    return "<" + name + "><Id>" + QByteArray::number(id) + "</Id><XLocation>" +
           number(location.x()) + "</XLocation><YLocation>" + number(location.y()) +
           "</YLocation>" + segments + "</" + name + ">";
}

// One stroke of one cubic through the four points, with no marker of bone space: ink as older
// files keep it, in the figure's world.
QByteArray worldStrokeElement(const std::array<QPointF, 4>& p)
{
    return "<DrawingStroke0><StrokeId>s</StrokeId><Thickness>4</Thickness><Cubic0><P0X>" +
           number(p[0].x()) + "</P0X><P0Y>" + number(p[0].y()) + "</P0Y><CP1X>" + number(p[1].x()) +
           "</CP1X><CP1Y>" + number(p[1].y()) + "</CP1Y><CP2X>" + number(p[2].x()) +
           "</CP2X><CP2Y>" + number(p[2].y()) + "</CP2Y><P3X>" + number(p[3].x()) + "</P3X><P3Y>" +
           number(p[3].y()) + "</P3Y></Cubic0></DrawingStroke0>";
}

// A project of one stage layer whose only key holds `stageFigures`, and one clip (id 6) whose
// only key holds `clipFigures`: what a hand-edited or older file holds.
QByteArray projectDocument(const QByteArray& stageFigures, const QByteArray& clipFigures)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
           "<Width>400</Width><Height>400</Height></SceneInfo><Layers><Layer_0>"
           "<Visible>true</Visible><Frames><Frame_0>" +
           stageFigures +
           "</Frame_0></Frames></Layer_0></Layers><Groups><Group_0><GroupId>6</GroupId>"
           "<GroupLength>100</GroupLength><GroupWidth>100</GroupWidth>"
           "<GroupOriginX>0</GroupOriginX><GroupOriginY>0</GroupOriginY><GroupName>Hat</GroupName>"
           "<ClipLayers><Layer_0><Visible>true</Visible><Frames><Frame_0>" +
           clipFigures + "</Frame_0></Frames></Layer_0></ClipLayers></Group_0></Groups></body>";
}

QByteArray plainFigures(const std::vector<int>& ids)
{
    QByteArray figures;
    for (std::size_t k = 0; k < ids.size(); ++k)
        figures += figureElement(static_cast<int>(k), ids[k], boneElement(0, 1, -1));
    return figures;
}

// Every control point of a segment's ink where the canvas places it.
std::vector<QPointF> placedInkPoints(const Figure& figure, const Segment& segment)
{
    std::vector<QPointF> out;
    const DrawingInkPlacement placement =
        computeDrawingInkPlacement(figure, segment, &Utilities::instance());
    for (const DrawingStroke& stroke : segment.drawingStrokes) {
        for (const ThickCubic& c : stroke.curves) {
            for (const QPointF& q : {c.p0, c.cp1, c.cp2, c.p3})
                out.push_back(segmentUsesLocalInk(segment)
                                  ? drawingInkLocalToWorld(placement, q, &segment)
                                  : q);
        }
    }
    return out;
}

} // namespace

// A hand-edited or foreign file may hold figure ids anywhere in the int range. New Stick Figure
// after opening it never gives a figure an id the scene already holds, on the stage or in a clip,
// nor one it gave before, however near the end of the range the largest id lies.
TEST(DirectorProjectOpen, NewFiguresAfterOpeningNeverTakeAnIdTheSceneHolds)
{
    vktest::DirectorRig rig(true);
    vktest::FigureIdCounterGuard counter;
    Director& d = Director::instance();
    struct Case
    {
        const char* name;
        std::vector<int> stageIds;
        std::vector<int> clipIds;
    };
    const int top = std::numeric_limits<int>::max();
    const std::vector<Case> cases = {
        // 2^30 + 1 and 2^30 + 2: the ids right after 2^30.
        {"just above 2^30", {3, 1073741825, 1073741826}, {1073741827}},
        {"at the end of the int range", {1, top, 4}, {2}},
        {"the end of the range only in a clip", {1}, {top, 2}},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& c = cases[index];
        SCOPED_TRACE(c.name);
        // A program just started: no id handed out yet.
        Utilities::instance().resetState();
        const QString path = openTestPath(QStringLiteral("ids-%1.vkproj").arg(index));
        writeOpenTestFile(path, projectDocument(plainFigures(c.stageIds), plainFigures(c.clipIds)));
        // The figures added to the case before are not kept.
        vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
        ASSERT_TRUE(d.openProject(path));

        for (int press = 0; press < 3; ++press)
            d.newVrel();

        ASSERT_EQ(d.layers.size(), 1u);
        ASSERT_EQ(d.groups.size(), 1u);
        std::vector<int> ids;
        for (const Figure& figure : d.layers[0].frames.at(0).figures)
            ids.push_back(figure.id);
        for (const Figure& figure : d.groups[0].layers.at(0).frames.at(0).figures)
            ids.push_back(figure.id);
        ASSERT_EQ(ids.size(), c.stageIds.size() + c.clipIds.size() + 3u);
        // The file's figures keep their ids; the three new ones are positive and all differ.
        std::vector<int> read = c.stageIds;
        read.insert(read.end(), c.clipIds.begin(), c.clipIds.end());
        for (int id : read)
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << "id " << id;
        for (int id : ids)
            EXPECT_GT(id, 0);
        std::vector<int> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "two figures share an id";
    }
}

// Older files keep drawn ink in the world; opening moves it into each bone's own space, on the
// stage and inside a clip alike, for a root bone and for a bone hanging from another. Every
// control point stays where it was drawn, and the opened scene is neither changed nor undoable.
TEST(DirectorProjectOpen, OlderWorldInkMovesIntoItsBonesOnTheStageAndInClips)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const std::array<QPointF, 4> rootInk = {QPointF(-40, -10), QPointF(-20, 0), QPointF(10, 20),
                                            QPointF(40, 30)};
    const std::array<QPointF, 4> childInk = {QPointF(60, -30), QPointF(75, -5), QPointF(90, 15),
                                             QPointF(120, 40)};
    // A root bone from (5, -20) and a child from its tip, each with its own ink, and a plain
    // bone of 50 without ink also hung from the root's tip.
    const QByteArray bones = boneElement(0, 1, -1, worldStrokeElement(rootInk)) +
                             boneElement(1, 2, 1, worldStrokeElement(childInk)) +
                             boneElement(2, 4, 1);
    const QPointF at(5, -20);
    const QString path = openTestPath(QStringLiteral("older_ink.vkproj"));
    writeOpenTestFile(
        path, projectDocument(figureElement(0, 3, bones, at), figureElement(0, 11, bones, at)));
    Undo::instance().addNewFrameUndo(Frame(), 4, 0);
    ASSERT_TRUE(d.openProject(path));

    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(Undo::instance().undos().empty());
    ASSERT_EQ(d.groups.size(), 1u);
    const Figure& onStage = d.layers.at(0).frames.at(0).figures.at(0);
    const Figure& inClip = d.groups[0].layers.at(0).frames.at(0).figures.at(0);
    for (const Figure* opened : {&onStage, &inClip}) {
        SCOPED_TRACE(opened == &onStage ? "on the stage" : "in the clip");
        ASSERT_EQ(opened->segments.size(), 3u);
        // The ink stays, the root's tip does not: it moves off (55, -20), where the file has it,
        // onto the bottom middle of its ink, which runs from x = -40 to 40 and down to y = 30.
        // The plain bone hangs from the tip where it went, its own 50 unchanged.
        Utilities& u = Utilities::instance();
        const QPointF rootTip = u.getOffset(*opened, opened->segments[0], false);
        EXPECT_NEAR(rootTip.x(), 0.0, 1e-6);
        EXPECT_GT(rootTip.y(), 30.0);
        EXPECT_LT(rootTip.y(), 40.0);
        const Segment& plain = opened->segments[2];
        EXPECT_FALSE(segmentUsesLocalInk(plain));
        const QPointF plainTip = u.getOffset(*opened, plain, false);
        EXPECT_NEAR(QLineF(rootTip, plainTip).length(), 50.0, 1e-6);
        for (std::size_t s = 0; s < 2; ++s) {
            SCOPED_TRACE(s == 0 ? "root bone" : "child bone");
            const Segment& segment = opened->segments[s];
            EXPECT_TRUE(segmentUsesLocalInk(segment));
            const std::array<QPointF, 4>& drawn = s == 0 ? rootInk : childInk;
            const std::vector<QPointF> placed = placedInkPoints(*opened, segment);
            ASSERT_EQ(placed.size(), drawn.size());
            for (std::size_t k = 0; k < drawn.size(); ++k) {
                EXPECT_NEAR(placed[k].x(), drawn[k].x(), 1e-9) << "point " << k;
                EXPECT_NEAR(placed[k].y(), drawn[k].y(), 1e-9) << "point " << k;
            }
        }
    }
}

// One straight stroke from a to b as the file keeps it; `id` empty writes none.
QByteArray lineStrokeElement(int position, const QByteArray& id, const QPointF& a, const QPointF& b)
{
    const QByteArray name = "DrawingStroke" + QByteArray::number(position);
    const QPointF cp1 = a + (b - a) / 3.0;
    const QPointF cp2 = a + (b - a) * 2.0 / 3.0;
    return "<" + name + ">" + (id.isEmpty() ? QByteArray() : "<StrokeId>" + id + "</StrokeId>") +
           "<Thickness>4</Thickness><Cubic0><P0X>" + number(a.x()) + "</P0X><P0Y>" + number(a.y()) +
           "</P0Y><CP1X>" + number(cp1.x()) + "</CP1X><CP1Y>" + number(cp1.y()) + "</CP1Y><CP2X>" +
           number(cp2.x()) + "</CP2X><CP2Y>" + number(cp2.y()) + "</CP2Y><P3X>" + number(b.x()) +
           "</P3X><P3Y>" + number(b.y()) + "</P3Y></Cubic0></" + name + ">";
}

// Strokes drawn at two keys of one figure, most of them without ids, as older files keep them,
// on the stage and in a clip alike. The ink is in its bone's own space already (a rest box of
// 1000 x 1000), so opening moves none of it and the distances below are those of the file.
//   key 0: a, no id, (10, 10)-(20, 10); b, "kept", (300, 10)-(310, 10)
//   key 4: 0, no id, (15, 10)-(25, 10): 5 from a, within 2 x 10 + 80, so it takes a's id;
//          1, no id, (600, 400)-(610, 400): over 100 from a and b, so an id of its own;
//          2, "kept", beside b: paired with b by its id;
//          3, "kept", (900, 900)-(910, 900): b is taken, so it keeps "kept" beside stroke 2.
TEST(DirectorProjectOpen, StrokesWithoutIdsGetThemAndLaterKeysTakeTheirNeighboursIds)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray rest = "<InkLocalSpace>true</InkLocalSpace><InkRestBoundsW>1000"
                            "</InkRestBoundsW><InkRestBoundsH>1000</InkRestBoundsH>";
    const QByteArray first = lineStrokeElement(0, {}, {10, 10}, {20, 10}) +
                             lineStrokeElement(1, "kept", {300, 10}, {310, 10});
    const QByteArray second = lineStrokeElement(0, {}, {15, 10}, {25, 10}) +
                              lineStrokeElement(1, {}, {600, 400}, {610, 400}) +
                              lineStrokeElement(2, "kept", {305, 10}, {315, 10}) +
                              lineStrokeElement(3, "kept", {900, 900}, {910, 900});
    const QByteArray frames =
        "<Visible>true</Visible><Frames><Frame_0>" +
        figureElement(0, 3, boneElement(0, 1, -1, rest + first)) + "</Frame_0><Frame_4>" +
        figureElement(0, 3, boneElement(0, 1, -1, rest + second)) + "</Frame_4></Frames>";
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
        "<Width>400</Width><Height>400</Height></SceneInfo><Layers><Layer_0>" +
        frames +
        "</Layer_0></Layers><Groups><Group_0><GroupId>6</GroupId>"
        "<GroupLength>100</GroupLength><GroupWidth>100</GroupWidth>"
        "<GroupOriginX>0</GroupOriginX><GroupOriginY>0</GroupOriginY><GroupName>Hat</GroupName>"
        "<ClipLayers><Layer_0>" +
        frames + "</Layer_0></ClipLayers></Group_0></Groups></body>";
    const QString path = openTestPath(QStringLiteral("stroke_ids.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));

    EXPECT_FALSE(d.sceneModified);
    EXPECT_TRUE(Undo::instance().undos().empty());
    ASSERT_EQ(d.groups.size(), 1u);
    QStringList given;
    for (const Layer* layer : {&d.layers.at(0), &d.groups[0].layers.at(0)}) {
        SCOPED_TRACE(layer == &d.layers.at(0) ? "on the stage" : "in the clip");
        const auto strokesAt = [layer](int key) {
            return layer->frames.at(key).figures.at(0).segments.at(0).drawingStrokes;
        };
        const CowVector<DrawingStroke> earlier = strokesAt(0);
        const CowVector<DrawingStroke> later = strokesAt(4);
        ASSERT_EQ(earlier.size(), 2u);
        ASSERT_EQ(later.size(), 4u);
        // Given ids are a UUID as text without braces.
        EXPECT_EQ(earlier[0].id.size(), 36);
        EXPECT_FALSE(QUuid::fromString(earlier[0].id).isNull());
        EXPECT_EQ(earlier[1].id, QStringLiteral("kept"));
        EXPECT_EQ(later[0].id, earlier[0].id);
        EXPECT_EQ(later[1].id.size(), 36);
        EXPECT_NE(later[1].id, earlier[0].id);
        EXPECT_EQ(later[2].id, QStringLiteral("kept"));
        EXPECT_EQ(later[3].id, QStringLiteral("kept"));
        given << earlier[0].id << later[1].id;
    }
    // Every id given is a fresh one: the clip's are not the stage's.
    given.removeDuplicates();
    EXPECT_EQ(given.size(), 4);
}

TEST(DirectorProjectOpen, LoadingAMissingFileFails)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    SceneLoad load;
    QString error;
    EXPECT_FALSE(d.loadXml(openTestPath(QStringLiteral("none.vkproj")), load, &error));
    EXPECT_FALSE(error.isEmpty());
}

// A file whose strokes lie near the largest coordinate it may hold: between two such strokes the
// distance is no number, which must not upset the nearest-first pairing of the others. Each later
// stroke (20 long, centred at the x given) takes the id of the nearest earlier one still free.
TEST(DirectorProjectOpen, StrokesAtTheEdgeOfTheNumbersLeaveTheOtherStrokesIdsNearestFirst)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QByteArray rest = "<InkLocalSpace>true</InkLocalSpace><InkRestBoundsW>1000"
                            "</InkRestBoundsW><InkRestBoundsH>1000</InkRestBoundsH>";
    const auto stroke = [](int position, const QByteArray& id, double centre) {
        if (centre < 0)
            return lineStrokeElement(position, id, {1e308, 10}, {1e308, 10});
        return lineStrokeElement(position, id, {centre - 10, 10}, {centre + 10, 10});
    };
    const QByteArray first = stroke(0, "e0", -1) + stroke(1, "e1", 45) + stroke(2, "e2", 153) +
                             stroke(3, "e3", 76) + stroke(4, "e4", 194);
    const QByteArray second = stroke(0, {}, 34) + stroke(1, {}, 189) + stroke(2, {}, -1) +
                              stroke(3, {}, 118) + stroke(4, {}, 70);
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><SceneInfo><Speed>12</Speed>"
        "<Width>400</Width><Height>400</Height></SceneInfo><Layers><Layer_0>"
        "<Visible>true</Visible><Frames><Frame_0>" +
        figureElement(0, 3, boneElement(0, 1, -1, rest + first)) + "</Frame_0><Frame_4>" +
        figureElement(0, 3, boneElement(0, 1, -1, rest + second)) +
        "</Frame_4></Frames></Layer_0></Layers></body>";
    const QString path = openTestPath(QStringLiteral("stroke_ids_far.vkproj"));
    writeOpenTestFile(path, document);
    ASSERT_TRUE(d.openProject(path));
    const CowVector<DrawingStroke> later =
        d.layers.at(0).frames.at(4).figures.at(0).segments.at(0).drawingStrokes;
    ASSERT_EQ(later.size(), 5u);
    // 189 takes 194 (5 away) before 118 could; 118 then takes 153, 34 takes 45 and 70 takes 76.
    EXPECT_EQ(later[0].id, QStringLiteral("e1"));
    EXPECT_EQ(later[1].id, QStringLiteral("e4"));
    EXPECT_EQ(later[3].id, QStringLiteral("e2"));
    EXPECT_EQ(later[4].id, QStringLiteral("e3"));
    EXPECT_EQ(later[2].id.size(), 36);
}

} // namespace

namespace {

TEST(DirectorBackups, BackupNamesUseTheBaseNameAndEnglishMonthsInAnyLocale)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime evening(QDate(2026, 3, 4), QTime(18, 7));
    const QDateTime morning(QDate(2026, 12, 16), QTime(9, 30));
    EXPECT_EQ(Director::backupFileName(QStringLiteral("/a/b/shot.final.vkproj"), evening),
              QStringLiteral("shot_Mar_04_2026_06_07_pm.vkproj"));
    EXPECT_EQ(Director::backupFileName(QStringLiteral("Untitled"), morning),
              QStringLiteral("Untitled_Dec_16_2026_09_30_am.vkproj"));
    QLocale::setDefault(saved);
}

void touchBackup(const QString& path, const QByteArray& bytes, qint64 secondsAgo)
{
    writeOpenTestFile(path, bytes);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                 QFileDevice::FileModificationTime));
}

TEST(DirectorBackups, StartUpKeepsTheNewestTwentyFiveAndForeignFiles)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString folder = d.backupsFolder();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    for (int i = 0; i < 30; ++i)
        touchBackup(folder + QStringLiteral("/b%1.vkproj").arg(i, 2, 10, QLatin1Char('0')), "x",
                    1000 * (i + 1));
    touchBackup(folder + QStringLiteral("/notes.txt"), "mine", 999999);
    d.clearBackups();
    const QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left.size(), 26);
    EXPECT_TRUE(left.contains(QStringLiteral("notes.txt")));
    // The five oldest go.
    for (int i = 25; i < 30; ++i)
        EXPECT_FALSE(left.contains(QStringLiteral("b%1.vkproj").arg(i))) << i;
    EXPECT_TRUE(left.contains(QStringLiteral("b24.vkproj")));
}

TEST(DirectorBackups, AutosaveBacksUpOnlyChangedScenesAndWaitsForPlayback)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString folder = d.backupsFolder();
    QDir(folder).removeRecursively();
    d.autosave();
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

    // A run of four frames, keys at 0 and 3; the backup falls due on its first frame.
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = vktest::frameOf({vktest::inkFigure(1, 1)});
    d.layers[0].frames[3] = vktest::frameOf({vktest::inkFigure(1, 2)});
    d.activeLayer = 0;
    d.fps = 12;
    d.setPlayheadAt(0, true, false);
    d.setSceneDirty();
    bool due = false;
    QStringList duringRun;
    QTimer turn;
    turn.setInterval(0);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        if (!d.playing)
            return;
        if (!due) {
            due = true;
            vktest::clock().advance(300000); // the backup timer's turn
            d.joinSaveThread();
            duringRun = QDir(folder).entryList(QDir::Files);
        }
        vktest::clock().advance(1000 / 12 + 1);
    });
    turn.start();
    d.togglePlay();
    turn.stop();
    ASSERT_TRUE(due);
    EXPECT_FALSE(d.playing) << "the run ended at its last frame";
    EXPECT_TRUE(duringRun.isEmpty()) << "nothing is written while the run plays";
    // Written as the run stopped, on the save thread.
    d.joinSaveThread();
    QCoreApplication::processEvents();
    const QStringList written = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith(QStringLiteral("Untitled_")));
    EXPECT_TRUE(Director::isValidProjectFile(folder + QLatin1Char('/') + written[0]));
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    EXPECT_TRUE(d.sceneModified);
}

// A tween type from a file outside the curve table is read as the tween-type boxes show it, so
// what a key shows and how its span plays agree: below the table is Hold, above it Wiggle.
TEST(DirectorOpen, TweenTypesOutsideTheTableAreReadAsTheBoxesShowThem)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString path = openTestPath(QStringLiteral("odd_tweens.vkproj"));
    writeOpenTestFile(
        path, QByteArrayLiteral(
                  "<body><Layers><Layer_0><Frames><Frame_0><TweenType>-1</TweenType></Frame_0>"
                  "<Frame_10><TweenType>40</TweenType></Frame_10></Frames><LayerFxStacks>"
                  "<LayerFx key=\"0\"><StackTweenType>-5</StackTweenType><FxStack><Fx_0>"
                  "<Type>Blur</Type></Fx_0></FxStack></LayerFx></LayerFxStacks></Layer_0>"
                  "</Layers><PropKeyframes><PropKeyframe_0><CameraSet>true</CameraSet>"
                  "<CameraTweenType>-2</CameraTweenType><BackgroundSet>true</BackgroundSet>"
                  "<BackgroundTweenType>-3</BackgroundTweenType><WindSet>true</WindSet>"
                  "<WindTweenType>-4</WindTweenType></PropKeyframe_0></PropKeyframes></body>"));
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    ASSERT_TRUE(d.openProject(path));

    const Layer& layer = d.layers.at(0);
    EXPECT_EQ(layer.frames.at(0).tweenType, InterpolationOptions::Hold);
    EXPECT_EQ(layer.frames.at(10).tweenType, InterpolationOptions::Wiggle);
    ASSERT_EQ(layer.layerFxKeyframes.count(0), 1u);
    EXPECT_EQ(layer.layerFxKeyframes.at(0).stackTweenType, InterpolationOptions::Hold);
    ASSERT_EQ(d.sceneKeys.cameraKeys.count(0), 1u);
    EXPECT_EQ(d.sceneKeys.cameraKeys.at(0).tweenType, InterpolationOptions::Hold);
    ASSERT_EQ(d.sceneKeys.backgroundKeys.count(0), 1u);
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).tweenType, InterpolationOptions::Hold);
    ASSERT_EQ(d.sceneKeys.windKeys.count(0), 1u);
    EXPECT_EQ(d.sceneKeys.windKeys.at(0).tweenType, InterpolationOptions::Hold);
}

// The open's warning waits for the person while the backup timer runs. A backup made then is of
// the opened scene, so it never carries the name of the project that was let go; the opened
// scene has no changes yet, so no backup is made at all.
TEST(DirectorBackups, ABackupWhileTheOpensWarningWaitsIsNotNamedAfterTheEarlierProject)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString folder = d.backupsFolder();
    QDir(folder).removeRecursively();
    const QString path = openTestPath(QStringLiteral("opened_missing.vkproj"));
    writeOpenTestFile(
        path, QByteArrayLiteral("<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0>"
                                "</Layers><Images><Image_0><ImageId>1</ImageId><ImageHash>"
                                "0123456789abcdef0123456789abcdef01234567</ImageHash></Image_0>"
                                "</Images></body>"));
    d.filePath = openTestPath(QStringLiteral("earlier.vkproj"));
    d.setSceneDirty();

    struct BackupUnderTheWarning : RecordingUserMessages
    {
        Director* director = nullptr;
        void showWarning(QWidget* parent, const QString& title, const QString& text) override
        {
            RecordingUserMessages::showWarning(parent, title, text);
            director->autosave();
            director->joinSaveThread();
        }
    } messages;
    messages.director = &d;
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    UserMessages* const previous = installUserMessages(&messages);
    const bool opened = d.openProject(path);
    installUserMessages(previous);
    QCoreApplication::processEvents();

    ASSERT_TRUE(opened);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, QStringLiteral("Missing Pictures"));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty())
        << QDir(folder).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(d.filePath, path);
    EXPECT_FALSE(d.sceneModified);
}

TEST(DirectorBackups, RecoverOpensTheNewestReadableBackup)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    const QString folder = d.backupsFolder();
    QDir(folder).removeRecursively();
    messages.clear();
    d.recover();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("No backup files found."));

    ASSERT_TRUE(QDir().mkpath(folder));
    buildOpenTestScene(d);
    const QString source = openTestPath(QStringLiteral("src.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(source));
    const QByteArray good = openTestFileBytes(source);
    touchBackup(folder + QStringLiteral("/Run_Dec_16_2026_06_30_pm.vkproj"), good, 600);
    // Newer, but cut short by the crash.
    touchBackup(folder + QStringLiteral("/Run_Dec_16_2026_06_35_pm.vkproj"), good.left(40), 10);
    d.clearProject(1920, 1080);
    messages.clear();
    d.recover();
    EXPECT_EQ(d.layers.size(), 3u);
    EXPECT_TRUE(d.filePath.endsWith(QStringLiteral("/Run.vkproj")));

    // Two backups of the same second, newer than the rest: the one whose name sorts first (case
    // aside) opens, whichever was written last.
    const QDateTime sameSecond = QDateTime::currentDateTime().addSecs(-5);
    for (const char* name :
         {"beta_Dec_16_2026_06_40_pm.vkproj", "Alpha_Dec_16_2026_06_40_pm.vkproj"}) {
        const QString backup = folder + QLatin1Char('/') + QLatin1String(name);
        writeOpenTestFile(backup, good);
        QFile file(backup);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(sameSecond, QFileDevice::FileModificationTime));
    }
    d.clearProject(1920, 1080);
    messages.clear();
    d.recover();
    EXPECT_TRUE(d.filePath.endsWith(QStringLiteral("/Alpha.vkproj"))) << d.filePath.toStdString();

    // The newest backup is of a project never saved: it opens untitled, with its changes unsaved.
    touchBackup(folder + QStringLiteral("/Untitled_Dec_16_2026_06_45_pm.vkproj"), good, 1);
    d.clearProject(1920, 1080);
    messages.clear();
    d.recover();
    EXPECT_EQ(d.filePath, QStringLiteral("Untitled"));
    EXPECT_EQ(d.layers.size(), 3u);
    EXPECT_TRUE(d.sceneModified);

    // A folder holding only files of other kinds has no backup to open.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder));
    writeOpenTestFile(folder + QStringLiteral("/notes.txt"), good);
    writeOpenTestFile(folder + QStringLiteral("/Run_Dec_16_2026_06_30_pm.vkproj.part"), good);
    d.clearProject(1920, 1080);
    const QString before = d.filePath;
    messages.clear();
    d.recover();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("No backup files found."));
    EXPECT_EQ(d.filePath, before);
}

} // namespace

namespace {

QByteArray openTestStampBlob(QRgb colour)
{
    QImage tip(8, 8, QImage::Format_ARGB32);
    tip.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tip.save(&buffer, "PNG");
    return packEmbeddedStampAsset(8, {png});
}

// A scene drawn with two carried stamps: 140 on a free slot, and 105, a slot the generated
// stamps hold wherever the project is opened.
void addCarriedStamps(Director& d)
{
    ProjectEmbeddedStamp leaves;
    leaves.id = QStringLiteral("5a8e-leaves");
    leaves.name = QStringLiteral("Leaves");
    leaves.brushIndex = 140;
    leaves.cellSize = 8;
    leaves.assetBlob = openTestStampBlob(qRgb(0, 128, 0));
    ProjectEmbeddedStamp grass = leaves;
    grass.id = QStringLiteral("77c1-grass");
    grass.name = QStringLiteral("Grass");
    grass.brushIndex = 105;
    grass.assetBlob = openTestStampBlob(qRgb(0, 200, 0));
    d.embeddedStamps.records() = {leaves, grass};
    Figure& figure = d.layers[0].frames.at(5).figures[0];
    figure.figureBrush.index = 140;
    DrawingStroke& stroke = figure.segments[0].drawingStrokes[0];
    stroke.hasBrush = true;
    stroke.brush.index = 105;
}

// Rewrites the scene document of a saved project, keeping every asset the file carries.
QByteArray sceneWithAssets(const QString& path, std::vector<ProjectContainerPart>& assetParts)
{
    std::map<QString, QByteArray> assets;
    const QByteArray scene = Director::decodeProjectSceneXml(path, &assets);
    for (const auto& [key, bytes] : assets)
        assetParts.push_back({key, 0, bytes});
    return scene;
}

void writeSceneWithAssets(const QString& path, const QByteArray& scene,
                          std::vector<ProjectContainerPart> assetParts)
{
    assetParts.insert(assetParts.begin(), ProjectContainerPart{QStringLiteral("scene"), 0, scene});
    writeOpenTestFile(path, writeProjectContainer(assetParts));
}

// Rewrites the scene of the saved project at `path`, its assets kept: `from`, which must stand in
// it, becomes `to`. Call under ASSERT_NO_FATAL_FAILURE.
void replaceInSavedScene(const QString& path, const QByteArray& from, const QByteArray& to)
{
    std::vector<ProjectContainerPart> assets;
    QByteArray bytes = sceneWithAssets(path, assets);
    ASSERT_TRUE(bytes.contains(from));
    bytes.replace(from, to);
    writeSceneWithAssets(path, bytes, assets);
}

// Registers a shipped ink stamp, "Reed", under the reference id `reference`; gives its index.
int registerShippedReed(const QString& reference)
{
    QPixmap tip(8, 8);
    tip.fill(Qt::black);
    return BrushTextures::registerBundledStampVariants({tip}, QStringLiteral("Reed"),
                                                       QStringLiteral("Ink"), reference);
}

} // namespace

// Any number of picture records may name one stored picture: they all get one Base64 text and one
// decoding at open (a JPEG is decoded then, a PNG when first wanted), not a copy each.
TEST(DirectorProjectOpen, PictureRecordsNamingOneStoredPictureShareItsTextAndPixels)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    vktest::userMessages().clear();
    QImage source(24, 16, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 255));
    const struct
    {
        const char* format;
        int firstId;
    } kinds[] = {{"JPEG", 10}, {"PNG", 20}};
    const int kRecords = 4;
    QString records;
    std::vector<ProjectContainerPart> parts{{QStringLiteral("scene"), 0, QByteArray()}};
    for (const auto& kind : kinds) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(source.save(&buffer, kind.format));
        const QString key = sha1Key(bytes);
        parts.push_back({key, 0, bytes});
        for (int i = 0; i < kRecords; ++i)
            records += QStringLiteral("<Image_%1><ImageId>%1</ImageId><ImageHash>%2</ImageHash>"
                                      "</Image_%1>")
                           .arg(kind.firstId + i)
                           .arg(key);
    }
    parts[0].bytes = ("<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0></Layers>"
                      "<Images>" +
                      records + "</Images></body>")
                         .toUtf8();
    const QString path = openTestPath(QStringLiteral("shared_pictures.vkproj"));
    writeOpenTestFile(path, writeProjectContainer(parts));
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.images.size(), 2u * kRecords);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.format);
        const auto record = [&](int id) -> const Image& {
            const auto found = std::find_if(d.images.begin(), d.images.end(),
                                            [&](const Image& m) { return m.ImageId == id; });
            EXPECT_NE(found, d.images.end());
            return *found;
        };
        const Image& first = record(kind.firstId);
        for (int i = 1; i < kRecords; ++i) {
            const Image& other = record(kind.firstId + i);
            EXPECT_TRUE(other.ImageData.isSharedWith(first.ImageData)) << i;
            EXPECT_EQ(other.pixmap.cacheKey(), first.pixmap.cacheKey()) << i;
        }
        const QImage pixels = first.pixmap.toImage();
        ASSERT_EQ(pixels.size(), source.size());
        const QColor middle = pixels.pixelColor(12, 8);
        EXPECT_LE(middle.red(), 8);
        EXPECT_GE(middle.blue(), 247);
    }
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(DirectorProjectStamps, CarriedStampsSurviveSaveAndOpenAndMoveOffTakenSlots)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    buildOpenTestScene(d);
    addCarriedStamps(d);
    const QString path = openTestPath(QStringLiteral("stamps.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));

    // 140 was free and stays; 105 belongs to a generated stamp, so its stamp takes the first
    // index past every saved one (141) and the stroke follows it.
    EXPECT_EQ(d.embeddedStamps.indexRemap, (QHash<int, int>{{105, 141}}));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(140));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(141));
    EXPECT_EQ(BrushTextures::projectEmbeddedStampDisplayName(141), QStringLiteral("Grass"));
    const Figure& figure = d.layers[0].frames.at(5).figures[0];
    EXPECT_EQ(figure.figureBrush.index, 140);
    EXPECT_TRUE(figure.segments[0].drawingStrokes[0].hasBrush);
    EXPECT_EQ(figure.segments[0].drawingStrokes[0].brush.index, 141);
    ASSERT_NE(d.embeddedStamps.entryForBrushIndex(141), nullptr);
    EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(141)->assetBlob,
              openTestStampBlob(qRgb(0, 200, 0)));

    // Saved again, the stamps go with the scene under their new indexes.
    const QString again = openTestPath(QStringLiteral("stamps2.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(again, reread));
    ASSERT_EQ(reread.embeddedStamps.records().size(), 2u);
    EXPECT_NE(reread.embeddedStamps.entryForBrushIndex(140), nullptr);
    EXPECT_NE(reread.embeddedStamps.entryForBrushIndex(141), nullptr);
    BrushTextures::clearProjectEmbeddedStamps();
}

// A project whose file puts a stamp in the tile range (5000 and up) opens with that stamp at a
// fresh stamp index, and the stroke that uses it follows.
TEST(DirectorProjectStamps, AStampSavedInTheTileRangeOpensAtAFreshStampIndex)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    addCarriedStamps(d);
    d.embeddedStamps.records()[1].brushIndex = 6000;
    d.layers[0].frames.at(5).figures[0].segments[0].drawingStrokes[0].brush.index = 6000;
    const QString path = openTestPath(QStringLiteral("stamps_far.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));

    EXPECT_EQ(d.embeddedStamps.indexRemap, (QHash<int, int>{{6000, 141}}));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(141));
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(6000));
    EXPECT_EQ(d.layers[0].frames.at(5).figures[0].segments[0].drawingStrokes[0].brush.index, 141);
}

// A generated mouth's look on a carried stamp whose slot is taken where the project opens follows
// the stamp to its new index, as the strokes drawn with it do.
TEST(DirectorProjectStamps, AMouthLookOnACarriedStampFollowsItToItsNewIndex)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    buildOpenTestScene(d);
    addCarriedStamps(d);
    const int figureId = d.layers[0].frames.at(5).figures[0].id;
    MotionBinding& binding = d.motionBindings[figureId];
    binding.figure = figureId;
    binding.mouthLooks[3].brush.index = 105;
    binding.mouthLooks[3].brush.hasSpacing = true;
    binding.mouthLooks[3].brush.spacing = 1.5;
    const QString path = openTestPath(QStringLiteral("mouth_stamp.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    d.embeddedStamps.clear();
    BrushTextures::clearProjectEmbeddedStamps();
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.embeddedStamps.indexRemap, (QHash<int, int>{{105, 141}}));
    ASSERT_EQ(d.motionBindings.count(figureId), 1u);
    const StrokeBrushSettings& brush = d.motionBindings.at(figureId).mouthLooks[3].brush;
    EXPECT_EQ(brush.index, 141);
    EXPECT_TRUE(brush.hasSpacing);
    EXPECT_DOUBLE_EQ(brush.spacing, 1.5);
    BrushTextures::clearProjectEmbeddedStamps();
}

// A carried stamp whose blob gives a cell no import could have given (a foreign or damaged file)
// opens with the cell an import of its 8-pixel tip chooses (64), its shape kept, not shrunk to a
// point.
TEST(DirectorProjectStamps, ACarriedStampWithACellOutOfBoundsOpensAtTheCellOfItsTip)
{
    for (const int cell : {0, -5}) {
        SCOPED_TRACE(cell);
        vktest::DirectorRig rig(true);
        Director& d = Director::instance();
        BrushTextures::clearProjectEmbeddedStamps();
        buildOpenTestScene(d);
        addCarriedStamps(d);
        QImage tip(8, 8, QImage::Format_ARGB32);
        tip.fill(qRgb(0, 128, 0));
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(tip.save(&buffer, "PNG"));
        d.embeddedStamps.records()[0].assetBlob = packEmbeddedStampAsset(cell, {png});
        const QString path = openTestPath(QStringLiteral("stamp_cell.vkproj"));
        ASSERT_TRUE(d.saveProjectTo(path));
        d.clearProject(1920, 1080);
        d.embeddedStamps.clear();
        BrushTextures::clearProjectEmbeddedStamps();
        ASSERT_TRUE(d.openProject(path));

        ASSERT_TRUE(BrushTextures::isProjectEmbeddedStamp(140));
        EXPECT_EQ(BrushTextures::stampTipCellSize(140), 64);
        const QImage opened = BrushTextures::stampTipPixmap(140).toImage();
        ASSERT_EQ(opened.size(), QSize(64, 64));
        // The shape fills the cell: opaque in the middle.
        EXPECT_EQ(qAlpha(opened.pixel(32, 32)), 255);
        BrushTextures::clearProjectEmbeddedStamps();
    }
}

// A foreign file that saved a stamp at 0 under the id of a shipped stamp maps 0 to that stamp;
// a figure outline on the plain brush (0) stays plain.
TEST(DirectorProjectStamps, AStampSavedAtZeroLeavesPlainOutlinesPlain)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    const int shipped = registerShippedReed(QStringLiteral("ink/ZeroReed"));
    ASSERT_GE(shipped, 100);
    buildOpenTestScene(d);
    addCarriedStamps(d);
    ASSERT_EQ(d.layers[0].frames.at(0).figures[0].figureBrush.index, 0);
    const QString path = openTestPath(QStringLiteral("stamp_at_zero.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    ASSERT_NO_FATAL_FAILURE(replaceInSavedScene(path, "index=\"140\" id=\"5a8e-leaves\"",
                                                "index=\"0\" id=\"ink/ZeroReed\""));

    ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));
    ASSERT_EQ(d.embeddedStamps.indexRemap.value(0, -1), shipped);
    for (const auto& [frame, figures] : d.layers[0].frames) {
        for (const Figure& figure : figures.figures) {
            if (frame == 5 && figure.id == 7)
                continue;
            EXPECT_EQ(figure.figureBrush.index, 0) << "frame " << frame << " figure " << figure.id;
        }
    }
    BrushTextures::clearProjectEmbeddedStamps();
}

// A record whose id is a shipped stamp's reference id in other letters opens on that shipped
// stamp: nothing is registered at the saved index, and the figure drawn with it follows.
TEST(DirectorProjectStamps, AStampNamedAfterAShippedStampInOtherLettersOpensOnIt)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    const int shipped = registerShippedReed(QStringLiteral("ink/CaseReed"));
    ASSERT_GE(shipped, 100);
    buildOpenTestScene(d);
    addCarriedStamps(d);
    const QString path = openTestPath(QStringLiteral("stamp_case.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    ASSERT_NO_FATAL_FAILURE(replaceInSavedScene(path, "index=\"140\" id=\"5a8e-leaves\"",
                                                "index=\"140\" id=\"INK/casereed\""));

    d.clearProject(1920, 1080);
    d.embeddedStamps.clear();
    BrushTextures::clearProjectEmbeddedStamps();
    ASSERT_TRUE(d.openProject(path));
    EXPECT_EQ(d.embeddedStamps.indexRemap.value(140, -1), shipped);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(140));
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(shipped));
    EXPECT_EQ(d.layers[0].frames.at(5).figures[0].figureBrush.index, shipped);
    const ProjectEmbeddedStamp* record = d.embeddedStamps.entryForBrushIndex(shipped);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->matchesExistingStamp);
    BrushTextures::clearProjectEmbeddedStamps();
}

// On the machine that saved it, a project drawn with the person's own stamp finds that stamp at its
// own index: nothing moves and no copy is registered. Once that stamp leaves their library, the
// next save writes the copy the project had, and the project opens drawn with it.
TEST(DirectorProjectStamps, AnOwnStampMatchesAtHomeAndIsCarriedOnceItLeavesTheLibrary)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    UserStampImportResult imported;
    ASSERT_NO_FATAL_FAILURE(
        importBlackUserStamp(d, QStringLiteral("own_stamp.png"), QStringLiteral("Own"), imported));
    const int own = imported.brushIndex;
    buildOpenTestScene(d);
    d.layers[0].frames.at(5).figures[0].figureBrush.index = own;
    const QString path = openTestPath(QStringLiteral("own_stamp.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));
    EXPECT_TRUE(d.embeddedStamps.indexRemap.isEmpty());
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedStamp(own));
    EXPECT_TRUE(BrushTextures::isUserStamp(own));
    EXPECT_EQ(d.layers[0].frames.at(5).figures[0].figureBrush.index, own);
    ASSERT_NE(d.embeddedStamps.entryForBrushIndex(own), nullptr);
    EXPECT_TRUE(d.embeddedStamps.entryForBrushIndex(own)->matchesExistingStamp);

    QString error;
    ASSERT_TRUE(
        removeUserStampKeepingProjectCopy(d.userStampRegistry, d.embeddedStamps, own, true, &error))
        << error.toStdString();
    const QString again = openTestPath(QStringLiteral("own_stamp2.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(again, reread));
    const ProjectEmbeddedStamp* record = reread.embeddedStamps.entryForBrushIndex(own);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->id, imported.id);
    EXPECT_FALSE(record->assetBlob.isEmpty());

    BrushTextures::clearProjectEmbeddedStamps();
    ASSERT_NO_FATAL_FAILURE(openAfresh(d, again));
    const int index = d.layers[0].frames.at(5).figures[0].figureBrush.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(index));
    EXPECT_FALSE(BrushTextures::stampTipPixmap(index, 0).isNull());
    BrushTextures::clearProjectEmbeddedStamps();
}

// Saved elsewhere: stamp "xyz" at the index this machine gives its user stamp U, and U's own
// carried copy at 900, each with a preset. Opened here, U's preset resolves by its reference to
// U's index here, but that index is xyz's number in the file, which moves: each preset must end on
// its own stamp with its own spacing.
TEST(DirectorProjectStamps, PresetsOfCarriedStampsFollowTheirOwnStampsWhenIndexesCross)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    UserStampImportResult user;
    ASSERT_NO_FATAL_FAILURE(
        importBlackUserStamp(d, QStringLiteral("crossed_u.png"), QStringLiteral("U"), user));
    const int here = user.brushIndex;
    ASSERT_NE(here, 900);
    ASSERT_FALSE(BrushTextures::isBundledStamp(900) || BrushTextures::isUserStamp(900));

    buildOpenTestScene(d);
    addCarriedStamps(d);
    const QString path = openTestPath(QStringLiteral("crossed_presets.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    std::vector<ProjectContainerPart> assets;
    QByteArray bytes = sceneWithAssets(path, assets);
    const QByteArray leaves("index=\"140\" id=\"5a8e-leaves\"");
    const QByteArray grass("index=\"105\" id=\"77c1-grass\"");
    ASSERT_TRUE(bytes.contains(leaves));
    ASSERT_TRUE(bytes.contains(grass));
    bytes.replace(leaves, "index=\"900\" id=\"" + user.id.toUtf8() + "\"");
    bytes.replace(grass, "index=\"" + QByteArray::number(here) + "\" id=\"xyz\"");
    ASSERT_FALSE(bytes.contains("<StrokeBrushPresets>"));
    const QByteArray presets = "<StrokeBrushPresets>"
                               "<Preset index=\"" +
                               QByteArray::number(here) +
                               "\" kind=\"user-stamp\" id=\"xyz\">"
                               "<Spacing>0.3</Spacing></Preset>"
                               "<Preset index=\"900\" kind=\"user-stamp\" id=\"" +
                               user.id.toUtf8() +
                               "\">"
                               "<Spacing>0.7</Spacing></Preset>"
                               "</StrokeBrushPresets>";
    const qsizetype end = bytes.indexOf("</EmbeddedStamps>");
    ASSERT_GE(end, 0);
    bytes.insert(end + qsizetype(qstrlen("</EmbeddedStamps>")), presets);
    writeSceneWithAssets(path, bytes, assets);

    ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));
    // xyz's number is U's here, so xyz moves; U's copy keeps its free number.
    const int moved = d.embeddedStamps.indexRemap.value(here, -1);
    ASSERT_GE(moved, 100);
    ASSERT_NE(d.embeddedStamps.entryForBrushIndex(moved), nullptr);
    EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(moved)->id, QStringLiteral("xyz"));
    ASSERT_TRUE(d.strokeBrushPresets.hasPreset(moved));
    EXPECT_DOUBLE_EQ(d.strokeBrushPresets.presetForIndex(moved).spacing, 0.3);
    ASSERT_TRUE(d.strokeBrushPresets.hasPreset(900));
    EXPECT_DOUBLE_EQ(d.strokeBrushPresets.presetForIndex(900).spacing, 0.7);
    EXPECT_FALSE(d.strokeBrushPresets.hasPreset(here));
    EXPECT_EQ(d.strokeBrushPresets.presets().size(), 2);
    BrushTextures::clearProjectEmbeddedStamps();
    d.userStampRegistry.removeStamp(here);
}

// The same crossing for the brushes of the scene itself: a figure outline and a drawing stroke,
// one on U's carried copy (900) and the other on xyz (saved at U's number here). Each ends on its
// own stamp: the one on U's copy keeps 900, the one on xyz follows xyz to its fresh number. A
// large scene reads its figures side by side on several threads, which must take the carried
// stamps just as the one-pass reading does.
TEST(DirectorProjectStamps, OutlinesAndStrokesOfCarriedStampsFollowTheirOwnStampsWhenIndexesCross)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    UserStampImportResult user;
    ASSERT_NO_FATAL_FAILURE(importBlackUserStamp(d, QStringLiteral("crossed_brushes_u.png"),
                                                 QStringLiteral("U"), user));
    const int here = user.brushIndex;
    ASSERT_NE(here, 900);
    ASSERT_FALSE(BrushTextures::isBundledStamp(900) || BrushTextures::isUserStamp(900));
    const QByteArray onU =
        "<BrushTexture kind=\"user-stamp\" id=\"" + user.id.toUtf8() + "\">900</BrushTexture>";
    const QByteArray onXyz = "<BrushTexture kind=\"user-stamp\" id=\"xyz\">" +
                             QByteArray::number(here) + "</BrushTexture>";

    struct Case
    {
        const char* name;
        bool outlineOnU;
        int extraFigures;
    };
    const Case cases[] = {
        {"outline on U's copy, stroke on xyz", true, 0},
        {"outline on xyz, stroke on U's copy", false, 0},
        {"a scene large enough to read its figures side by side", true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildOpenTestScene(d);
        addCarriedStamps(d);
        Frame& key = d.layers[0].frames.at(5);
        for (int i = 0; i < c.extraFigures; ++i) {
            Figure copy = key.figures[0];
            copy.id = 100 + i;
            key.figures.push_back(copy);
        }
        const QString path = openTestPath(QStringLiteral("crossed_brushes.vkproj"));
        ASSERT_TRUE(d.saveProjectTo(path));
        std::vector<ProjectContainerPart> assets;
        QByteArray bytes = sceneWithAssets(path, assets);
        const QByteArray leaves("index=\"140\" id=\"5a8e-leaves\"");
        const QByteArray grass("index=\"105\" id=\"77c1-grass\"");
        ASSERT_TRUE(bytes.contains(leaves));
        ASSERT_TRUE(bytes.contains(grass));
        bytes.replace(leaves, "index=\"900\" id=\"" + user.id.toUtf8() + "\"");
        bytes.replace(grass, "index=\"" + QByteArray::number(here) + "\" id=\"xyz\"");
        // The outlines were saved on 140, the strokes on 105.
        QString scene = QString::fromUtf8(bytes);
        const QRegularExpression outline(QStringLiteral("<BrushTexture[^>]*>140</BrushTexture>"));
        const QRegularExpression stroke(QStringLiteral("<BrushTexture[^>]*>105</BrushTexture>"));
        ASSERT_EQ(scene.count(outline), 1 + c.extraFigures);
        ASSERT_EQ(scene.count(stroke), 1 + c.extraFigures);
        scene.replace(outline, QString::fromUtf8(c.outlineOnU ? onU : onXyz));
        scene.replace(stroke, QString::fromUtf8(c.outlineOnU ? onXyz : onU));
        writeSceneWithAssets(path, scene.toUtf8(), assets);

        ASSERT_NO_FATAL_FAILURE(openAfresh(d, path));
        // xyz's number is U's here, so xyz moves; U's copy keeps its free number.
        const int moved = d.embeddedStamps.indexRemap.value(here, -1);
        ASSERT_GE(moved, 100);
        ASSERT_NE(d.embeddedStamps.entryForBrushIndex(moved), nullptr);
        EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(moved)->id, QStringLiteral("xyz"));
        ASSERT_NE(d.embeddedStamps.entryForBrushIndex(900), nullptr);
        EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(900)->id, user.id);
        const Frame& reopened = d.layers[0].frames.at(5);
        ASSERT_EQ(reopened.figures.size(), std::size_t(1 + c.extraFigures));
        for (const Figure& figure : reopened.figures) {
            SCOPED_TRACE(figure.id);
            EXPECT_EQ(figure.figureBrush.index, c.outlineOnU ? 900 : moved);
            const DrawingStroke& drawn = figure.segments[0].drawingStrokes[0];
            ASSERT_TRUE(drawn.hasBrush);
            EXPECT_EQ(drawn.brush.index, c.outlineOnU ? moved : 900);
        }
        BrushTextures::clearProjectEmbeddedStamps();
    }
    d.userStampRegistry.removeStamp(here);
}

TEST(DirectorProjectStamps, ADamagedStampSectionLeavesTheOpenSceneAndItsStamps)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    buildOpenTestScene(d);
    addCarriedStamps(d);
    const QString good = openTestPath(QStringLiteral("stamps_good.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(good));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(good));
    const auto records = d.embeddedStamps.records();
    ASSERT_EQ(records.size(), 2u);

    const QByteArray plain = Director::decodeProjectSceneXml(good, nullptr);
    ASSERT_TRUE(plain.contains("<EmbeddedStamps>"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    QByteArray misnested = plain;
    misnested.replace("</EmbeddedStamps>", "</EmbeddedStampz>");
    const std::vector<Case> cases = {
        {"end tag of another name", misnested},
        {"cut inside a stamp", plain.left(plain.indexOf("<AssetHash>") + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vktest::userMessages().clear();
        vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
        const QString bad = openTestPath(QStringLiteral("stamps_bad.vkproj"));
        writeOpenTestFile(bad, c.bytes);
        EXPECT_FALSE(d.openProject(bad));
        EXPECT_EQ(d.embeddedStamps.records(), records);
        EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(140));
        EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(141));
        EXPECT_EQ(d.layers[0].frames.at(5).figures[0].segments[0].drawingStrokes[0].brush.index,
                  141);
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        EXPECT_FALSE(vktest::userMessages().shown.back().text.isEmpty());
    }
    BrushTextures::clearProjectEmbeddedStamps();
}

namespace {

// Deletes every figure of frame 5 on the first layer, as Select All and Delete do there.
void deleteFiguresOfFrameFive(Director& d)
{
    d.activeLayer = 0;
    const auto& keys = d.layers[0].frames;
    d.setCurrentFrame(static_cast<int>(std::distance(keys.begin(), keys.find(5))), false);
    ASSERT_EQ(d.currentFrame, 5);
    d.selectAll();
    d.deleteDispatch();
}

} // namespace

// A stamp the open project carries stays with it while only the undo history uses it: saved
// while its figure is deleted, then saved again after Undo, the file still holds its tips.
TEST(DirectorProjectStamps, AStampOutOfUseAtOneSaveIsCarriedAgainAfterUndo)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    BrushTextures::clearProjectEmbeddedStamps();
    buildOpenTestScene(d);
    addCarriedStamps(d);
    const QString first = openTestPath(QStringLiteral("stamps_undo1.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(first));
    ASSERT_NO_FATAL_FAILURE(openAfresh(d, first));
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedStamp(140));
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedStamp(141));

    deleteFiguresOfFrameFive(d);
    ASSERT_TRUE(d.layers[0].frames.at(5).figures.empty());
    const QString without = openTestPath(QStringLiteral("stamps_undo2.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(without));
    SceneLoad unused;
    ASSERT_TRUE(d.loadXml(without, unused));
    EXPECT_TRUE(unused.embeddedStamps.records().empty()) << "a stamp no stroke uses is not carried";

    Undo::instance().undoIt();
    ASSERT_EQ(d.layers[0].frames.at(5).figures.size(), 1u);
    const QString again = openTestPath(QStringLiteral("stamps_undo3.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));

    // Opened afresh, with no project stamp left from this session, the strokes find their tips.
    BrushTextures::clearProjectEmbeddedStamps();
    ASSERT_NO_FATAL_FAILURE(openAfresh(d, again));
    ASSERT_EQ(d.embeddedStamps.records().size(), 2u);
    const Figure& figure = d.layers[0].frames.at(5).figures[0];
    EXPECT_EQ(figure.figureBrush.index, 140);
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(figure.figureBrush.index));
    const int strokeBrush = figure.segments[0].drawingStrokes[0].brush.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedStamp(strokeBrush));
    ASSERT_NE(d.embeddedStamps.entryForBrushIndex(strokeBrush), nullptr);
    EXPECT_EQ(d.embeddedStamps.entryForBrushIndex(strokeBrush)->assetBlob,
              openTestStampBlob(qRgb(0, 200, 0)));
    BrushTextures::clearProjectEmbeddedStamps();
}

namespace {

QByteArray openTestTilePng(QRgb colour)
{
    return vktest::solidPng(QColor::fromRgba(colour), 6, 4);
}

// Leaves a tile's image where an import stores it; true when written.
bool storeOpenTestTile(const QString& id, const QByteArray& png)
{
    const QString path = UserTileTextureRegistry::tileAssetPath(id);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

// Imports "wood" as a user tile and fills with it: a figure's fill, a stroke's own fill, and a
// stroke's fill inside a clip. Answers the tile's index.
int addUserTileFills(Director& d, const QByteArray& png)
{
    if (!storeOpenTestTile(QStringLiteral("wood"), png))
        return -1;
    UserTileTextureEntry wood;
    wood.id = QStringLiteral("wood");
    wood.name = QStringLiteral("Wood");
    if (!d.userTileTextureRegistry.registerEntry(
            wood, UserTileTextureRegistry::tileAssetPath(QStringLiteral("wood"))))
        return -1;
    const int index = d.userTileTextureRegistry.entryForId(QStringLiteral("wood"))->brushIndex;
    Figure& figure = d.layers[0].frames.at(9).figures[0];
    figure.fillTexture.index = index;
    DrawingStroke& stroke = figure.segments[0].drawingStrokes[1];
    stroke.hasFillTexture = true;
    stroke.fillTexture.index = index;
    // The clip is saved only while a segment shows it.
    Segment clipShown;
    clipShown.id = 2;
    clipShown.segGroupId = 40;
    d.layers[0].frames.at(0).figures[0].segments.push_back(clipShown);
    d.groups.resize(1);
    d.groups[0].id = 40;
    d.groups[0].layers.resize(1);
    Figure inClip = vktest::inkFigure(3, 1);
    inClip.segments[0].drawingStrokes[0].hasFillTexture = true;
    inClip.segments[0].drawingStrokes[0].fillTexture.index = index;
    d.groups[0].layers[0].frames[0] = vktest::frameOf({inClip});
    return index;
}

struct FillIndexes
{
    int figure;
    int stroke;
    int clipStroke;
    bool operator==(const FillIndexes&) const = default;
};

FillIndexes fillIndexesOf(const Director& d)
{
    const Figure& figure = d.layers[0].frames.at(9).figures[0];
    const Figure& inClip = d.groups.at(0).layers.at(0).frames.at(0).figures[0];
    return {figure.fillTexture.index, figure.segments[0].drawingStrokes[1].fillTexture.index,
            inClip.segments[0].drawingStrokes[0].fillTexture.index};
}

QRgb tilePixel(int index)
{
    const QImage tile = BrushTextures::pixmap(index).toImage();
    return tile.convertToFormat(QImage::Format_ARGB32).pixel(3, 2);
}

// Project tiles and the user tiles a test made go with it (their slots stay holes).
struct OpenTestTileReset
{
    OpenTestTileReset() { BrushTextures::clearProjectEmbeddedTiles(); }
    ~OpenTestTileReset()
    {
        BrushTextures::clearProjectEmbeddedTiles();
        UserTileTextureRegistry& registry = Director::instance().userTileTextureRegistry;
        while (!registry.entries().empty())
            registry.removeTexture(registry.entries().front().brushIndex);
    }
};

} // namespace

TEST(DirectorProjectTiles, CarriedTilesSurviveSaveAndOpenAndMoveOffTakenSlots)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    OpenTestTileReset reset;
    buildOpenTestScene(d);
    const QByteArray wood = openTestTilePng(qRgb(150, 90, 30));
    const int u = addUserTileFills(d, wood);
    ASSERT_GE(u, 5000);
    const QString path = openTestPath(QStringLiteral("tiles.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));
    const QByteArray plain = Director::decodeProjectSceneXml(path, nullptr);
    EXPECT_TRUE(plain.contains("<EmbeddedTextures><Texture index=\"" + QByteArray::number(u) +
                               "\" id=\"wood\" name=\"Wood\" width=\"6\" height=\"4\" "
                               "preserveColor=\"false\"><AssetHash>" +
                               sha1Key(wood).toLatin1() + "</AssetHash></Texture>"));

    // Opened where the user's own tile still has the index: it is used, nothing is registered.
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    ASSERT_EQ(d.embeddedTextures.records().size(), 1u);
    EXPECT_TRUE(d.embeddedTextures.records()[0].matchesUserTile);
    EXPECT_FALSE(BrushTextures::isProjectEmbeddedTile(u));
    EXPECT_EQ(fillIndexesOf(d), (FillIndexes{u, u, u}));

    // Opened where no tile has the index: the project's copy shows under it.
    ASSERT_TRUE(d.userTileTextureRegistry.removeTexture(u));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(u));
    EXPECT_EQ(BrushTextures::projectEmbeddedTileDisplayName(u), QStringLiteral("Wood"));
    EXPECT_EQ(tilePixel(u), qRgb(150, 90, 30));
    EXPECT_EQ(fillIndexesOf(d), (FillIndexes{u, u, u}));
    EXPECT_TRUE(d.embeddedTextures.indexRemap.isEmpty());

    // Opened where another tile of the user's ("stone", listed at start-up) holds the index:
    // the copy moves to a fresh index and every fill follows it once.
    BrushTextures::clearProjectEmbeddedTiles();
    ASSERT_TRUE(storeOpenTestTile(QStringLiteral("stone"), openTestTilePng(qRgb(90, 90, 90))));
    QFile list(UserTileTextureRegistry::userTilesConfigPath());
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("{\"version\": 1, \"entries\": [{\"id\": \"stone\", \"name\": \"Stone\", "
               "\"brushIndex\": " +
               QByteArray::number(u) + ", \"width\": 6, \"height\": 4}]}");
    list.close();
    ASSERT_TRUE(d.userTileTextureRegistry.loadFromUserConfig());
    ASSERT_TRUE(BrushTextures::isUserTile(u));
    const int fresh = BrushTextures::allocateNextUserTileBrushIndex();
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    EXPECT_EQ(d.embeddedTextures.indexRemap, (QHash<int, int>{{u, fresh}}));
    EXPECT_EQ(fillIndexesOf(d), (FillIndexes{fresh, fresh, fresh}));
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fresh));
    EXPECT_EQ(tilePixel(fresh), qRgb(150, 90, 30));
    EXPECT_EQ(tilePixel(u), qRgb(90, 90, 90)); // the user's tile keeps its pixels

    // Saved again, the copy goes with the scene under its new index.
    const QString again = openTestPath(QStringLiteral("tiles2.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));
    SceneLoad reread;
    ASSERT_TRUE(d.loadXml(again, reread));
    ASSERT_EQ(reread.embeddedTextures.records().size(), 1u);
    EXPECT_EQ(reread.embeddedTextures.records()[0].brushIndex, fresh);
    EXPECT_EQ(reread.embeddedTextures.records()[0].pngData, wood);
}

// Shipped fill textures are numbered anew at every start, after the person's own tiles: a fill on
// one, saved and opened where the shipped textures are numbered otherwise (another tile imported
// since, another machine), is on the same shipped texture, for figures and strokes alike.
TEST(DirectorProjectTiles, AFillOnAShippedTextureOpensOnItWhereTheNumbersDiffer)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    OpenTestTileReset reset;
    BrushTextures::resetState();
    QImage grey(6, 4, QImage::Format_ARGB32);
    grey.fill(qRgb(90, 90, 90));
    const QPixmap pixmap = QPixmap::fromImage(grey);
    const auto shippedFill = [&pixmap](const QString& id) {
        return BrushTextures::registerBundledFillTexture(pixmap, id, QStringLiteral("Paper"), 6, 4,
                                                         false, id);
    };
    const int paper = shippedFill(QStringLiteral("paper/Grain"));
    ASSERT_GE(paper, 5000);
    buildOpenTestScene(d);
    Figure& figure = d.layers[0].frames.at(9).figures[0];
    figure.fillTexture.index = paper;
    figure.fillTexture.rotation = 30.0;
    DrawingStroke& stroke = figure.segments[0].drawingStrokes[1];
    stroke.hasFillTexture = true;
    stroke.fillTexture.index = paper;
    const QString path = openTestPath(QStringLiteral("shipped_fill.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(path));

    BrushTextures::resetState();
    const int before = shippedFill(QStringLiteral("paper/Linen"));
    const int moved = shippedFill(QStringLiteral("paper/Grain"));
    ASSERT_EQ(before, paper);
    ASSERT_NE(moved, paper);
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(path));
    const Figure& opened = d.layers[0].frames.at(9).figures[0];
    EXPECT_EQ(opened.fillTexture.index, moved);
    EXPECT_DOUBLE_EQ(opened.fillTexture.rotation, 30.0);
    EXPECT_EQ(opened.segments[0].drawingStrokes[1].fillTexture.index, moved);
    BrushTextures::resetState();
}

// Opened where a shipped texture holds the saved index (another machine's packs, the common
// case), the carried tile moves to a fresh index and every fill follows it; the shipped one keeps
// its pixels. Both kinds of shipped tile count: a fill texture and a stroke brush tile.
TEST(DirectorProjectTiles, CarriedTilesMoveOffAShippedTextureAtTheirIndex)
{
    for (const bool fillTexture : {true, false}) {
        SCOPED_TRACE(fillTexture);
        vktest::DirectorRig rig(true);
        Director& d = Director::instance();
        OpenTestTileReset reset;
        BrushTextures::resetState();
        buildOpenTestScene(d);
        const QByteArray wood = openTestTilePng(qRgb(150, 90, 30));
        const int u = addUserTileFills(d, wood);
        ASSERT_GE(u, 5000);
        const QString path = openTestPath(QStringLiteral("tiles_shipped.vkproj"));
        ASSERT_TRUE(d.saveProjectTo(path));
        d.userTileTextureRegistry.removeTexture(u);

        // Elsewhere, the shipped packs took the index first.
        BrushTextures::resetState();
        QImage grey(6, 4, QImage::Format_ARGB32);
        grey.fill(qRgb(90, 90, 90));
        const QPixmap shippedPixmap = QPixmap::fromImage(grey);
        int shipped = -1;
        for (int n = 0; n < 64 && shipped < u; ++n) {
            const QString id = QStringLiteral("grey-%1").arg(n);
            shipped = fillTexture ? BrushTextures::registerBundledFillTexture(
                                        shippedPixmap, id, QStringLiteral("Paper"), 6, 4, false, id)
                                  : BrushTextures::registerBundledTile(shippedPixmap, id,
                                                                       QStringLiteral("Paper"), 6,
                                                                       4, false, id);
        }
        ASSERT_EQ(shipped, u);
        const int fresh = BrushTextures::allocateNextUserTileBrushIndex();

        d.clearProject(1920, 1080);
        ASSERT_TRUE(d.openProject(path));
        EXPECT_EQ(d.embeddedTextures.indexRemap, (QHash<int, int>{{u, fresh}}));
        EXPECT_EQ(fillIndexesOf(d), (FillIndexes{fresh, fresh, fresh}));
        EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fresh));
        EXPECT_EQ(tilePixel(fresh), qRgb(150, 90, 30));
        EXPECT_EQ(tilePixel(u), qRgb(90, 90, 90));
        EXPECT_EQ(fillTexture, BrushTextures::isBundledFillTexture(u));
        BrushTextures::resetState();
    }
}

// Likewise a tile the project carries (the user's own is gone): out of use at one save, it is
// carried again once Undo brings back the figure that fills with it.
TEST(DirectorProjectTiles, ATileOutOfUseAtOneSaveIsCarriedAgainAfterUndo)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    OpenTestTileReset reset;
    buildOpenTestScene(d);
    const QByteArray wood = openTestTilePng(qRgb(150, 90, 30));
    ASSERT_TRUE(storeOpenTestTile(QStringLiteral("wood"), wood));
    UserTileTextureEntry entry;
    entry.id = QStringLiteral("wood");
    entry.name = QStringLiteral("Wood");
    ASSERT_TRUE(d.userTileTextureRegistry.registerEntry(
        entry, UserTileTextureRegistry::tileAssetPath(QStringLiteral("wood"))));
    const int u = d.userTileTextureRegistry.entryForId(QStringLiteral("wood"))->brushIndex;
    d.layers[0].frames.at(5).figures[0].fillTexture.index = u;
    const QString first = openTestPath(QStringLiteral("tiles_undo1.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(first));
    ASSERT_TRUE(d.userTileTextureRegistry.removeTexture(u));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(first));
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedTile(u));

    deleteFiguresOfFrameFive(d);
    ASSERT_TRUE(d.layers[0].frames.at(5).figures.empty());
    ASSERT_TRUE(d.saveProjectTo(openTestPath(QStringLiteral("tiles_undo2.vkproj"))));
    Undo::instance().undoIt();
    ASSERT_EQ(d.layers[0].frames.at(5).figures.size(), 1u);
    const QString again = openTestPath(QStringLiteral("tiles_undo3.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(again));

    BrushTextures::clearProjectEmbeddedTiles();
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(again));
    const int fill = d.layers[0].frames.at(5).figures[0].fillTexture.index;
    EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(fill));
    EXPECT_EQ(tilePixel(fill), qRgb(150, 90, 30));
}

TEST(DirectorProjectTiles, ADamagedTileSectionLeavesTheOpenSceneAndItsTiles)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    OpenTestTileReset reset;
    buildOpenTestScene(d);
    const int u = addUserTileFills(d, openTestTilePng(qRgb(10, 120, 200)));
    ASSERT_GE(u, 5000);
    const QString good = openTestPath(QStringLiteral("tiles_good.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(good));
    ASSERT_TRUE(d.userTileTextureRegistry.removeTexture(u));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(good));
    ASSERT_TRUE(BrushTextures::isProjectEmbeddedTile(u));
    const auto records = d.embeddedTextures.records();
    ASSERT_EQ(records.size(), 1u);

    const QByteArray plain = Director::decodeProjectSceneXml(good, nullptr);
    ASSERT_TRUE(plain.contains("<EmbeddedTextures>"));
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    QByteArray misnested = plain;
    misnested.replace("</EmbeddedTextures>", "</EmbeddedTexturez>");
    QByteArray badAttribute = plain;
    badAttribute.replace("<Texture index=", "<Texture index=\"1\" index=");
    const int textureAt = plain.indexOf("<EmbeddedTextures>");
    const std::vector<Case> cases = {
        {"end tag of another name", misnested},
        {"an attribute given twice", badAttribute},
        {"cut inside a texture", plain.left(plain.indexOf("<AssetHash>", textureAt) + 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vktest::userMessages().clear();
        vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
        const QString bad = openTestPath(QStringLiteral("tiles_bad.vkproj"));
        writeOpenTestFile(bad, c.bytes);
        EXPECT_FALSE(d.openProject(bad));
        EXPECT_EQ(d.embeddedTextures.records(), records);
        EXPECT_TRUE(BrushTextures::isProjectEmbeddedTile(u));
        EXPECT_EQ(tilePixel(u), qRgb(10, 120, 200));
        EXPECT_EQ(fillIndexesOf(d), (FillIndexes{u, u, u}));
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        EXPECT_FALSE(vktest::userMessages().shown.back().text.isEmpty());
    }
}

namespace {

// The person works for hours trusting the backups: when none can be made, they hear it at the
// first autosave, with the reason, and not again at every later one.
TEST(DirectorBackups, ABackupThatCannotBeMadeIsToldOnceWithItsReason)
{
    struct Case
    {
        const char* name;
        bool blockFolder; // a file stands where the backups folder should be made
    };
    for (const Case& c : {Case{"no folder", true}, Case{"write fails", false}}) {
        SCOPED_TRACE(c.name);
        Director::resetInstance(); // each case is a run of its own
        vktest::DirectorRig rig(true);
        Director& d = Director::instance();
        RecordingUserMessages& messages = vktest::userMessages();
        const QString folder = d.backupsFolder();
        const QString parent = QFileInfo(folder).absolutePath();
        QDir(parent).removeRecursively();
        if (c.blockFolder) {
            writeOpenTestFile(parent, "not a folder");
        } else {
            // A folder in the way of this minute's and the next minute's backup: the write
            // fails whatever the clock reads when autosave names the file.
            const QDateTime now = QDateTime::currentDateTime();
            for (int minutes = 0; minutes < 2; ++minutes)
                ASSERT_TRUE(
                    QDir().mkpath(folder + QLatin1Char('/') +
                                  Director::backupFileName(d.filePath, now.addSecs(60 * minutes))));
        }
        d.setSceneDirty();
        messages.clear();
        for (int autosaves = 0; autosaves < 3; ++autosaves) {
            d.autosave();
            d.joinSaveThread();
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        const QString text = messages.shown[0].text;
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(c.blockFolder ? folder : folder + '/')))
            << text.toStdString();
        // The reason follows the place.
        const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        ASSERT_GE(paragraphs.size(), 3) << text.toStdString();
        EXPECT_FALSE(paragraphs[1].trimmed().isEmpty()) << text.toStdString();
        EXPECT_TRUE(d.sceneModified);
        QFile::remove(parent);
        QDir(parent).removeRecursively();
    }
}

} // namespace

namespace {

// A 1-bit square of `side` pixels: a few KB stored, four bytes a pixel once a pixmap.
QByteArray openTestSparsePng(int side)
{
    QImage image(side, side, QImage::Format_Mono);
    image.fill(0);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The saved scene with a thumbnail section whose keys 0, 5 and 9 all name one stored picture.
QString writeSharedThumbnailScene(Director& d, const QString& name, const QByteArray& png)
{
    const QString path = openTestPath(name);
    EXPECT_TRUE(d.saveProjectTo(path));
    std::vector<ProjectContainerPart> assets;
    QByteArray scene = sceneWithAssets(path, assets);
    assets.push_back({QStringLiteral("shared"), 0, png});
    QByteArray section("<Thumbnails>");
    for (const char* frame : {"0", "5", "9"})
        section += QByteArray("<Thumb_") + frame +
                   "><ThumbnailHash>shared</ThumbnailHash></Thumb_" + frame + ">";
    section += "</Thumbnails>";
    const qsizetype end = scene.lastIndexOf("</");
    EXPECT_GT(end, 0);
    scene.insert(end, section);
    writeSceneWithAssets(path, scene, assets);
    return path;
}

} // namespace

// Keys naming one stored thumbnail get one decode and one pixmap of it, however many they are;
// a small file whose thumbnail declares more pixels than its size allows is refused by name and
// the open scene stays.
TEST(DirectorProjectOpen, KeysNamingOneThumbnailShareItAndAnOversizedOneIsRefused)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildOpenTestScene(d);
    const QString shared = writeSharedThumbnailScene(d, QStringLiteral("shared_thumbnail.vkproj"),
                                                     openTestSparsePng(64));
    // 8192 × 8192 × 4 bytes is twice what the thumbnails of a small file may take together.
    const QString oversized = writeSharedThumbnailScene(
        d, QStringLiteral("oversized_thumbnail.vkproj"), openTestSparsePng(8192));

    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(shared));
    ASSERT_EQ(d.thumbnails.size(), 3u);
    for (int frame : {0, 5, 9}) {
        ASSERT_TRUE(d.thumbnails.count(frame)) << frame;
        EXPECT_EQ(d.thumbnails.at(frame).size(), QSize(64, 64)) << frame;
        EXPECT_EQ(d.thumbnails.at(frame).cacheKey(), d.thumbnails.at(0).cacheKey()) << frame;
    }

    d.layers[0].name = QStringLiteral("Kept");
    vktest::userMessages().clear();
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    d.setSceneDirty();
    EXPECT_FALSE(d.openProject(oversized));
    EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
    EXPECT_EQ(d.filePath, shared);
    ASSERT_FALSE(vktest::userMessages().shown.empty());
    const QString said = vktest::userMessages().shown.back().text;
    EXPECT_TRUE(said.contains(QStringLiteral("thumbnail of frame 0 is too large")))
        << said.toStdString();
}

namespace {

// A GIF of one pixel on a screen of `side` × `side`, which its decoder paints whole; `mark`
// makes files that differ only in a comment.
QByteArray openTestScreenGif(int side, char mark)
{
    QByteArray gif("GIF89a");
    gif += char(side & 0xff);
    gif += char(side >> 8);
    gif += char(side & 0xff);
    gif += char(side >> 8);
    gif += QByteArray("\x80\x00\x00", 3);                // a colour table of two, no ratio
    gif += QByteArray("\x00\x00\x00\xff\xff\xff", 6);    // black, white
    gif += QByteArray("\x21\xfe\x01", 3) + mark + '\0';  // the comment
    gif += QByteArray("\x2c\0\0\0\0\x01\0\x01\0\0", 10); // one pixel at the corner
    gif += QByteArray("\x02\x02\x44\x01\x00\x3b", 6);    // clear, 0, end; the trailer
    return gif;
}

QString openTestInlinePicturesScene(const QString& name, const std::vector<QByteArray>& files)
{
    QString records;
    for (std::size_t i = 0; i < files.size(); ++i)
        records += QStringLiteral("<Image_%1><ImageId>%1</ImageId><ImageData>%2</ImageData>"
                                  "</Image_%1>")
                       .arg(i)
                       .arg(QString::fromLatin1(files[i].toBase64()));
    const QByteArray scene = ("<body><Layers><Layer_0><Frames><Frame_0/></Frames></Layer_0>"
                              "</Layers><Images>" +
                              records + "</Images></body>")
                                 .toUtf8();
    const QString path = openTestPath(name);
    writeOpenTestFile(path, writeProjectContainer({{QStringLiteral("scene"), 0, scene}}));
    return path;
}

} // namespace

// Picture records that each carry the same picture inline share one text and one decoding at
// open. The pictures decoded at open, each distinct one counted once at the size its header
// states, are held to what a file of this size may cost: past that the file is refused by name
// and the open scene stays.
TEST(DirectorProjectOpen, InlinePicturesShareOneDecodeAndTooManyPixelsAreRefused)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    QImage source(24, 16, QImage::Format_RGB32);
    source.fill(qRgb(0, 0, 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(source.save(&buffer, "JPEG"));
    const int kRecords = 4;
    const QString shared = openTestInlinePicturesScene(QStringLiteral("inline_pictures.vkproj"),
                                                       std::vector<QByteArray>(kRecords, jpeg));
    ASSERT_TRUE(d.openProject(shared));
    ASSERT_EQ(d.images.size(), std::size_t(kRecords));
    for (int i = 1; i < kRecords; ++i) {
        EXPECT_TRUE(d.images[i].ImageData.isSharedWith(d.images[0].ImageData)) << i;
        EXPECT_EQ(d.images[i].pixmap.cacheKey(), d.images[0].pixmap.cacheKey()) << i;
    }
    const QImage pixels = d.images[0].pixmap.toImage();
    ASSERT_EQ(pixels.size(), source.size());
    EXPECT_GE(pixels.pixelColor(12, 8).blue(), 247);

    // Three different files, each within the decode limit at four bytes a pixel and more
    // together than a small file may cost: GIFs of a few dozen bytes painted on a screen of
    // 4800 × 4800, decoded at open, and black-and-white PNGs of a few kilobytes, 8192 × 8192,
    // held until they are shown.
    const auto blankPng = [](int side, int mark) {
        QImage blank(side, side, QImage::Format_Mono);
        blank.fill(0);
        blank.setPixel(mark, 0, 1);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        blank.save(&out, "PNG");
        return png;
    };
    const struct
    {
        const char* kind;
        int side;
        std::vector<QByteArray> files;
    } cases[] = {
        {"GIF",
         4800,
         {openTestScreenGif(4800, 'a'), openTestScreenGif(4800, 'b'),
          openTestScreenGif(4800, 'c')}},
        {"PNG", 8192, {blankPng(8192, 0), blankPng(8192, 1), blankPng(8192, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const qint64 each = qint64(c.side) * c.side * 4;
        ASSERT_LE(each, qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024);
        ASSERT_GT(3 * each, qint64(Image::kMaxDecodedImageMegabytes) * 1024 * 1024);
        const QString oversized =
            openTestInlinePicturesScene(QStringLiteral("inline_%1.vkproj").arg(c.kind), c.files);
        ASSERT_LT(QFileInfo(oversized).size(), 100 * 1024);
        d.layers[0].name = QStringLiteral("Kept");
        vktest::userMessages().clear();
        vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
        d.setSceneDirty();
        EXPECT_FALSE(d.openProject(oversized));
        EXPECT_EQ(d.layers[0].name, QStringLiteral("Kept"));
        EXPECT_EQ(d.filePath, shared);
        ASSERT_FALSE(vktest::userMessages().shown.empty());
        const QString said = vktest::userMessages().shown.back().text;
        EXPECT_TRUE(said.contains(QStringLiteral("pictures are too large"))) << said.toStdString();
    }
}

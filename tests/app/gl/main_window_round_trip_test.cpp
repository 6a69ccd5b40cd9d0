// A project saved through the window, opened again and saved again is the same file: the
// document and the pictures it carries come back byte for byte, from every workspace, and saving
// leaves nothing beside the project file.
#include "app/main_window.h"

#include "app/startup.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "face/generated_eye.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/fx_clip.h"
#include "model/mouth_setup.h"
#include "model/scene_fx.h"
#include "model/segment.h"
#include "model/skin_bone.h"
#include "panels/audio_library.h"
#include "panels/backgrounds.h"
#include "panels/properties.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "project/project_container.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "stopmotion/capture_store.h"
#include "stopmotion/motion_path.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "textures/user_tile_texture_registry.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

#include <map>

namespace {

QAction* roundTripCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

struct SavedProject
{
    QByteArray document;
    std::map<QString, QByteArray> assets;
    // The pictures of the file's preview reel, read the way the project browser reads them.
    std::vector<QImage> previewReel;
};

SavedProject readSavedProject(const QString& path)
{
    SavedProject saved;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "not written: " << path.toStdString();
        return saved;
    }
    saved.document = decodeProjectSceneBytes(file, &saved.assets);
    saved.previewReel = Director::loadPreviewFrameImages(path, 10);
    return saved;
}

void clickWorkspace(MainWindow& window, int mode)
{
    auto* tabs = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(tabs, nullptr);
    const int tab = window.workspaceTabIndex(mode);
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->segmentRect(tab, QRectF(tabs->rect())).center().toPoint());
    ASSERT_EQ(window.workspaceMode(), mode);
}

// A picture the user imported as a texture of their own: it travels inside the project.
int importUserTile(Director& d, const QString& folder)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(qRgb(200, 40, 20));
    QPainter(&image).fillRect(0, 0, 4, 4, qRgb(20, 40, 200));
    const QString path = folder + QStringLiteral("/tile.png");
    EXPECT_TRUE(image.save(path));
    const UserTileImportResult tile =
        d.userTileTextureRegistry.importFromImageFile(path, QStringLiteral("Bricks"), true);
    EXPECT_TRUE(tile.error.isEmpty()) << tile.error.toStdString();
    return tile.brushIndex;
}

// A sprite set the user drew: it travels inside the project too.
QString saveUserSprite()
{
    ParticleSpriteSet set;
    set.name = QStringLiteral("Dots");
    set.sheet = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(Qt::transparent);
    QPainter(&set.sheet).fillRect(4, 4, 8, 8, Qt::white);
    QString error;
    const QString ref = ParticleSprites::saveUserSet(set, &error);
    EXPECT_FALSE(ref.isEmpty()) << error.toStdString();
    return ref;
}

// What the fixture does not hold: a Particles emitter from a built-in preset drawing a sprite of
// the user's, with keyed motion; a Light Effects emitter whose core colour follows the project's
// swatch; a user texture on a figure's fill.
void addNewerRecords(Director& d, const QString& folder)
{
    const std::vector<ParticlePreset>& presets = ParticlePresets::builtins(SceneFxParticles);
    ASSERT_FALSE(presets.empty());
    SceneFx particles = presets.front().fx;
    setPresetSprite(particles, saveUserSprite());
    particles.particleEmitterId = 1;
    particles.emitterMotion.push_back({0, 0.1, 0.2, 0.3, 0.4});
    particles.emitterMotion.push_back({6, 0.5, 0.6, 0.7, 0.8});
    d.addSceneFxEntry(particles);

    const std::vector<ParticlePreset>& lights = ParticlePresets::builtins(SceneFxLightEffects);
    ASSERT_FALSE(lights.empty());
    SceneFx light = lights.front().fx;
    light.particleEmitterId = 2;
    d.addSceneFxEntry(light);

    // A picture bound to bones with the flexi solver on a curved chain, its frame, painted
    // rigidity and edge length; a mouth setup.
    {
        Figure& bound = d.layers[0].frames[0].figures[0];
        ASSERT_FALSE(bound.segments.empty());
        Segment& host = bound.segments.front();
        SkinBone own;
        own.id = host.id;
        own.start = QPointF(0.5, 0.0);
        own.end = QPointF(0.5, 0.4);
        SkinBone other;
        other.id = host.id + 100;
        other.start = QPointF(0.5, 0.4);
        other.end = QPointF(0.25, 0.9);
        other.included = false;
        other.strength = 30.0;
        host.skinBones = {own, other};
        host.flexiSolver = true;
        host.curvedChain = true;
        host.meshEdge = 18.0;
        host.rigidity.assign(48 * 48, 0); // one byte per cell of the painting grid
        for (std::size_t cell = 0; cell < host.rigidity.size(); cell += 7)
            host.rigidity[cell] = 1;
        host.hasPicture = true;
        host.picture = QPointF(12.5, -40.0);
        host.pictureOrigin = QPointF(3.0, 4.0);
        MouthSetup mouth;
        mouth.setRole(0, 2);
        mouth.setRole(3, 5);
        d.setMouthSetupFor(true, 1, mouth);
    }
    // A generated pair of eyes (a clip with look targets, a fill-only mask and morph channels
    // with stops) on a bone of a figure of its own, and the bound figure's first bone dynamic.
    {
        Figure face;
        face.id = Utilities::instance().getNextFigureId();
        face.location = QPointF(-200.0, 0.0);
        Segment bone;
        bone.id = 1;
        bone.parent = -1;
        bone.location = QPointF(120.0, 0.0);
        bone.setLengthAndAngle();
        face.addSegment(bone);
        d.layers[0].frames[0].figures.push_back(face);
        const int layerBefore = d.activeLayer;
        const int keyBefore = d.currentFrame;
        d.activeLayer = 0;
        d.currentFrame = 0;
        ASSERT_TRUE(d.createEyesClip(face.id, bone.id, EyeStyle::Lids, EyePlacement::Pair,
                                     defaultGeneratedEyeLook()));
        d.activeLayer = layerBefore;
        d.currentFrame = keyBefore;
        Segment& loose = d.layers[0].frames[0].figures[0].segments[0];
        loose.dynamics = true;
        loose.dynamicsWeight = 6.0;
    }
    const int tile = importUserTile(d, folder);
    ASSERT_GE(tile, 5000);
    ASSERT_FALSE(d.layers[0].frames[0].figures.empty());
    Figure& figure = d.layers[0].frames[0].figures[0];
    figure.fillTexture.index = tile;
    figure.fillTexture.scale = 96;
    // The figure's motion-capture face, mouth and expression settings, through the setters the
    // Motion panel and the Mouth window call.
    {
        const std::vector<int> selectedBefore = d.selectedFigures;
        d.selectedFigures = {figure.id};
        setMotionBlinkChannel(d, QStringLiteral("Blink"));
        setMotionBlinkSkew(d, -30);
        setMotionFaceSource(d, 4, -14);
        setMotionPartSource(d, MotionPartLeftHand, 3);
        setMotionMouthButton(d, 0.5, 9);
        setMotionMouthKey(d, 1.0, Qt::Key_O);
        setMotionMouthOpenClosed(d, true);
        setMotionMorphSource(d, QStringLiteral("Smile"), 8);
        addMotionExpression(d);
        setMotionExpressionChannel(d, 0, QStringLiteral("Smile"));
        setMotionExpressionSource(d, 0, 70);
        setMotionExpressionSpeed(d, 0, 40);
        d.selectedFigures = selectedBefore;
    }
    // Where the project's captures live.
    StopMotionSession::instance().captureStore()->setRootPath(folder + QStringLiteral("/caps"));
    // The take settings the motion panel writes, a timing path and the capture options, each
    // through the setters the panels call.
    d.setMotionRecordVoice(true);
    d.setMotionCountdownEnabled(false);
    d.setMotionRecordStopFrame(10);
    MotionPath path;
    path.type = MotionPath::Line;
    path.stepCount = 6;
    path.color = QColor(20, 120, 200);
    path.points = {QPointF(10, 20), QPointF(300, 140)};
    rebuildMotionPathGeometry(path);
    StopMotionHost::instance().addMotionPath(path);
    StopMotionCaptureOptions& options = StopMotionSession::instance().captureOptions();
    options.setChromaKeyColor(QColor(200, 30, 40));
    options.setChromaKeyTolerance(0.4);
    // A trimmed layer effect the person switched off (its eye must stay off through the round
    // trip) and a camera key that zooms.
    FxClip trimmed;
    trimmed.id = d.layers[0].nextFxClipId++;
    trimmed.scope = FxClipScope::Layer;
    trimmed.type = 0;
    trimmed.layer = 0;
    trimmed.in = 2;
    trimmed.out = 5;
    trimmed.enabled = false;
    d.layers[0].fxClips.push_back(trimmed);
    d.sceneKeys.cameraAt(0).scale = 12.5;
    d.setSceneDirty();
}

// A sound and a background picture taken from the program's own libraries, as the user takes
// them: the scene page's choose buttons, then a built-in tile.
void pickFromTheLibraries(MainWindow& window)
{
    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    Director& d = Director::instance();
    d.selectedFigures.clear();
    d.updateProperties();
    QApplication::processEvents();

    QPushButton* chooseSound = panel->tabControls().chooseSound[0];
    ASSERT_TRUE(chooseSound->isVisible());
    QTest::mouseClick(chooseSound, Qt::LeftButton);
    AudioLibrary* sounds = panel->audioLibrary();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->isVisible());
    AudioItem* chime = nullptr;
    for (AudioItem* tile : sounds->audioTiles())
        if (tile->getName() == QStringLiteral("Chime"))
            chime = tile;
    ASSERT_NE(chime, nullptr) << "the built-in sounds are missing";
    QTest::mouseClick(chime->useButton(), Qt::LeftButton);
    EXPECT_FALSE(sounds->isVisible());

    d.updateProperties();
    QApplication::processEvents();
    QPushButton* chooseImage = panel->controls().chooseImage;
    ASSERT_TRUE(chooseImage->isVisible());
    QTest::mouseClick(chooseImage, Qt::LeftButton);
    Backgrounds* pictures = panel->backgroundLibrary();
    ASSERT_NE(pictures, nullptr);
    ASSERT_TRUE(pictures->isVisible());
    BackgroundItem* meadow = nullptr;
    for (BackgroundItem* tile : pictures->backgroundTiles())
        if (tile->getName() == QStringLiteral("Meadow"))
            meadow = tile;
    ASSERT_NE(meadow, nullptr) << "the built-in backgrounds are missing";
    QTest::mouseClick(meadow, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
    EXPECT_FALSE(pictures->isVisible());
    EXPECT_GT(d.sceneKeys.backgroundAt(d.playhead).backgroundId, 0);
}

// The document with the capture folder it names left out.
QByteArray withoutCaptureRoot(const QByteArray& document)
{
    QString text = QString::fromUtf8(document);
    text.replace(QRegularExpression(QStringLiteral("<StopMotionCaptures><Root>[^<]*</Root>")),
                 QStringLiteral("<StopMotionCaptures><Root/>"));
    return text.toUtf8();
}

// The document with what differs from one run of the same steps to the next left out: the
// numbers given to new figures, the identities of imported textures and sprites, and the names a
// new clip is given, which are the user's to change and come in the user's language.
QByteArray withoutRunIdentities(const QByteArray& document)
{
    QString text = QString::fromUtf8(document);
    const std::pair<const char*, const char*> rules[] = {
        {"<Id>\\d+</Id>", "<Id/>"},
        {"<F id=\"\\d+\">", "<F id=\"\">"},
        {" id=\"[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\"", " id=\"\""},
        {"user:[0-9a-f]+", "user:"},
        {"<GroupName>[^<]*</GroupName>", "<GroupName/>"},
    };
    for (const auto& [pattern, replacement] : rules)
        text.replace(QRegularExpression(QString::fromLatin1(pattern)),
                     QString::fromLatin1(replacement));
    return text.toUtf8();
}

void saveAs(const QString& path)
{
    vktest::userMessages().fileAnswers = {path};
    roundTripCommand("save_as")->trigger();
    EXPECT_EQ(Director::instance().getFilePath(), path);
    EXPECT_FALSE(Director::instance().sceneModified);
    // Nothing the window does afterwards finds the saved scene changed.
    QTest::qWait(300);
    EXPECT_FALSE(Director::instance().sceneModified) << "modified after saving";
}

void openThroughWindow(const QString& path)
{
    RecordingUserMessages& messages = vktest::userMessages();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {path};
    roundTripCommand("open")->trigger();
    EXPECT_EQ(Director::instance().getFilePath(), path);
}

// The document's list of frame thumbnails, with the names of the pictures it carries.
QByteArray thumbnailsSection(const QByteArray& document)
{
    const qsizetype start = document.indexOf("<Thumbnails>");
    const qsizetype end = document.indexOf("</Thumbnails>");
    if (start < 0 || end < start)
        return QByteArray();
    return document.mid(start, end - start);
}

// The thumbnails, the carried pictures they name and the cover must be the same in both files.
void expectSameSceneThumbnails(const SavedProject& saved, const SavedProject& expected)
{
    const QByteArray section = thumbnailsSection(saved.document);
    EXPECT_FALSE(section.isEmpty()) << "no thumbnails written";
    EXPECT_EQ(section.toStdString(), thumbnailsSection(expected.document).toStdString());
    const QByteArray tag("<ThumbnailHash>");
    for (qsizetype at = section.indexOf(tag); at >= 0; at = section.indexOf(tag, at + 1)) {
        const qsizetype from = at + tag.size();
        const QString key =
            QString::fromLatin1(section.mid(from, section.indexOf('<', from) - from));
        const auto picture = saved.assets.find(key);
        EXPECT_NE(picture, saved.assets.end()) << "thumbnail not carried: " << key.toStdString();
        if (picture != saved.assets.end() && expected.assets.count(key)) {
            EXPECT_EQ(picture->second, expected.assets.at(key)) << key.toStdString();
        }
    }
    // The preview reel samples the scene's frames: each picture is the one the scene itself shows
    // there, never the thumbnail of an earlier key in its place.
    ASSERT_EQ(saved.previewReel.size(), expected.previewReel.size());
    for (std::size_t i = 0; i < saved.previewReel.size(); ++i) {
        EXPECT_EQ(saved.previewReel[i].size(), expected.previewReel[i].size()) << "reel " << i;
        EXPECT_EQ(saved.previewReel[i], expected.previewReel[i]) << "reel " << i;
    }
    const auto cover = saved.assets.find(QStringLiteral("cover"));
    ASSERT_NE(cover, saved.assets.end());
    ASSERT_TRUE(expected.assets.count(QStringLiteral("cover")));
    EXPECT_EQ(cover->second, expected.assets.at(QStringLiteral("cover")));
}

int saveQuestionsAsked()
{
    const RecordingUserMessages& messages = vktest::userMessages();
    return static_cast<int>(std::count_if(
        messages.shown.begin(), messages.shown.end(), [](const RecordingUserMessages::Shown& s) {
            return s.kind == RecordingUserMessages::Kind::SaveQuestion;
        }));
}

// Saves, opens and saves again from the workspace `mode`, in folders named after `run`; the
// first save's file goes to `firstSave` when one is asked for.
void saveOpenSaveIn(int mode, SavedProject* firstSave = nullptr, const QString& run = QString())
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    const QString folder =
        vktest::testTempDir() + QStringLiteral("/round-trip-") + run + QString::number(mode);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source.vkproj");
    ASSERT_TRUE(
        QFile::copy(vktest::fixturePath(QStringLiteral("project/every_record.xml")), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    openThroughWindow(source);
    const QString picturesFolder =
        vktest::testTempDir() + QStringLiteral("/pictures-") + run + QString::number(mode);
    ASSERT_TRUE(QDir().mkpath(picturesFolder));
    addNewerRecords(d, picturesFolder);
    pickFromTheLibraries(window);
    // The scene saved where it is on the stage itself: its own thumbnails and cover.
    if (window.workspaceMode() != MainWindow::Animation)
        clickWorkspace(window, MainWindow::Animation);
    const QString onStage = picturesFolder + QStringLiteral("/on-stage.vkproj");
    saveAs(onStage);
    const SavedProject sceneOnStage = readSavedProject(onStage);

    clickWorkspace(window, mode);
    const QString first = folder + QStringLiteral("/first.vkproj");
    saveAs(first);
    const SavedProject saved = readSavedProject(first);
    if (firstSave)
        *firstSave = saved;
    // The figure's motion-capture settings are in the document.
    EXPECT_TRUE(saved.document.contains("<Expression"));
    EXPECT_TRUE(saved.document.contains("blinkSkew=\"-30\""));
    ASSERT_FALSE(saved.document.isEmpty());
    // Whatever the workspace shows in its place, the file carries the scene's thumbnails.
    expectSameSceneThumbnails(saved, sceneOnStage);
    // The newer records are in the file, with the user's sprite and tile as carried pictures.
    for (const char* element : {"<ParticleSpriteAsset>",
                                "<EmitterMotion>",
                                "<Type>Light</Type>",
                                "<ProjectPalette>",
                                "<Characters>",
                                "<TextGradient ",
                                "linked=\"true\"",
                                "<SkinSolver>flexi</SkinSolver>",
                                "<CurvedChain>true</CurvedChain>",
                                "<Rigidity>",
                                "<MeshEdge>18</MeshEdge>",
                                "<PictureX>12.5</PictureX>",
                                "<Included>false</Included>",
                                "<Strength>30</Strength>",
                                "<MouthSetup",
                                "<LookTargets>",
                                "<ClipMaskMode>FillOnly</ClipMaskMode>",
                                "Blink",
                                "Upper Lid",
                                "<DynamicsWeight>6</DynamicsWeight>",
                                "recordVoice=\"1\"",
                                "countdown=\"0\"",
                                "stopFrame=\"10\"",
                                "<Path_0>",
                                "<StepCount>6</StepCount>",
                                "<StopMotionOptions>",
                                "<ChromaKeyTolerance>0.4</ChromaKeyTolerance>",
                                "<SoundFile>Chime.wav</SoundFile>",
                                "<FxClipEyesAsSaved>true</FxClipEyesAsSaved>",
                                "enabled=\"0\" stack=\"0\" in=\"2\" out=\"5\"",
                                "<CameraScale>12.5</CameraScale>",
                                "/Backgrounds/Meadow.png</ImagePath>"})
        EXPECT_TRUE(saved.document.contains(element)) << element;
    EXPECT_GE(saved.assets.size(), 4u) << "two pictures of the fixture, the sprite, the tile";
    // Saved under its own name, the project's captures live in that name's capture folder, the
    // only one its file may name.
    EXPECT_TRUE(saved.document.contains("<StopMotionCaptures><Root>" + folder.toUtf8() +
                                        "/first_StopMotion/</Root>"));

    // The file opened again (from a copy: the open project's own path is not opened again) in
    // the same workspace, and saved under a third name.
    const QString copy = folder + QStringLiteral("/first-copy.vkproj");
    ASSERT_TRUE(QFile::copy(first, copy));
    const int questionsBeforeOpen = saveQuestionsAsked();
    openThroughWindow(copy);
    EXPECT_EQ(saveQuestionsAsked(), questionsBeforeOpen) << "a saved scene asked to be saved";
    if (window.workspaceMode() != mode)
        clickWorkspace(window, mode);
    // A project just opened is unchanged, whatever the workspace shows of it.
    QTest::qWait(300);
    EXPECT_FALSE(d.sceneModified) << "modified after opening";
    const QString third = folder + QStringLiteral("/first-copy-2.vkproj");
    ASSERT_TRUE(QFile::copy(first, third));
    openThroughWindow(third);
    EXPECT_EQ(saveQuestionsAsked(), questionsBeforeOpen) << "an opened scene asked to be saved";
    const QString second = folder + QStringLiteral("/second.vkproj");
    d.setSceneDirty();
    saveAs(second);
    const SavedProject again = readSavedProject(second);
    // A project keeps its captures in its own name's folder, whatever folder the file named:
    // apart from that folder the second save writes what the first wrote.
    EXPECT_TRUE(again.document.contains("<StopMotionCaptures><Root>" + folder.toUtf8() +
                                        "/second_StopMotion/</Root>"));
    EXPECT_EQ(withoutCaptureRoot(again.document), withoutCaptureRoot(saved.document))
        << "the second save writes what the first wrote";
    EXPECT_EQ(again.assets, saved.assets);
    expectSameSceneThumbnails(again, saved);

    // Nothing else was left in the folder: no temporary file, no backup, no lock.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    files.sort();
    EXPECT_EQ(files,
              (QStringList{QStringLiteral("first-copy-2.vkproj"),
                           QStringLiteral("first-copy.vkproj"), QStringLiteral("first.vkproj"),
                           QStringLiteral("second.vkproj"), QStringLiteral("source.vkproj")}));
    // Only the capture folders of the projects opened there.
    EXPECT_EQ(QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("first-copy-2_StopMotion"),
                           QStringLiteral("first-copy_StopMotion")}));
}

TEST(ProjectRoundTripWorkspaces, TheAnimationWorkspaceSavesTheSameFileTwice)
{
    saveOpenSaveIn(MainWindow::Animation);
}

TEST(ProjectRoundTripWorkspaces, TheCharacterWorkspaceSavesTheSameFileTwice)
{
    saveOpenSaveIn(MainWindow::Character);
}

TEST(ProjectRoundTripWorkspaces, TheStopMotionWorkspaceSavesTheSameFileTwice)
{
    saveOpenSaveIn(MainWindow::StopMotion);
}

// What the user reads in their language never reaches the file: the same scene saved from a
// window speaking French is the file it is when saved in English.
TEST(ProjectRoundTripWorkspaces, AWindowInFrenchWritesTheFileEnglishWrites)
{
    SavedProject english;
    saveOpenSaveIn(MainWindow::Animation, &english, QStringLiteral("en"));
    vktest::runSingletonResets();
    Director::tearDownInstance();
    QTranslator translator;
    ASSERT_TRUE(loadTranslation(translator, QStringLiteral("fr"), {}));
    QCoreApplication::installTranslator(&translator);
    SavedProject french;
    saveOpenSaveIn(MainWindow::Animation, &french, QStringLiteral("fr"));
    QCoreApplication::removeTranslator(&translator);
    ASSERT_FALSE(french.document.isEmpty());
    // Apart from the folders each run saved in.
    QByteArray expected = english.document;
    const QByteArray base = vktest::testTempDir().toUtf8();
    for (const char* folder : {"/round-trip-", "/pictures-"})
        expected.replace(base + folder + "en", base + folder + "fr");
    EXPECT_EQ(withoutRunIdentities(withoutCaptureRoot(french.document)).toStdString(),
              withoutRunIdentities(withoutCaptureRoot(expected)).toStdString());
    EXPECT_EQ(french.assets.size(), english.assets.size());
}

} // namespace

namespace {

// The pictures a document's thumbnails name, by frame, read from the file's carried pictures.
std::map<int, QImage> savedThumbnailPictures(const SavedProject& saved)
{
    std::map<int, QImage> pictures;
    const QByteArray section = thumbnailsSection(saved.document);
    const QRegularExpression entry(
        QStringLiteral("<Thumb_(\\d+)><ThumbnailHash>([^<]*)</ThumbnailHash>"));
    for (auto it = entry.globalMatch(QString::fromUtf8(section)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto bytes = saved.assets.find(match.captured(2));
        EXPECT_NE(bytes, saved.assets.end()) << match.captured(2).toStdString();
        if (bytes != saved.assets.end())
            pictures[match.captured(1).toInt()] = QImage::fromData(bytes->second);
    }
    return pictures;
}

// A project saved from the Animation workspace, opened again there and saved from `mode`: the
// second file carries the key thumbnails, cover and preview reel the first did, and opened in
// the Animation workspace it shows those thumbnails.
void openedProjectSavedFrom(int mode)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    const QString folder =
        vktest::testTempDir() + QStringLiteral("/reopened-") + QString::number(mode);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source.vkproj");
    ASSERT_TRUE(
        QFile::copy(vktest::fixturePath(QStringLiteral("project/every_record.xml")), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    if (window.workspaceMode() != MainWindow::Animation)
        clickWorkspace(window, MainWindow::Animation);
    openThroughWindow(source);
    const QString fromAnimation = folder + QStringLiteral("/a1.vkproj");
    d.setSceneDirty();
    saveAs(fromAnimation);
    const SavedProject animationSave = readSavedProject(fromAnimation);
    const std::map<int, QImage> expected = savedThumbnailPictures(animationSave);
    ASSERT_FALSE(expected.empty());
    // The scene runs six frames (keys at 0 and 5): its reel shows each of them, the key's kept
    // thumbnail at frame 0 and the other five drawn at the thumbnails' height of 72 pixels,
    // 128 wide for the 1280 by 720 scene.
    ASSERT_EQ(animationSave.previewReel.size(), 6u);
    EXPECT_EQ(animationSave.previewReel[0].size(), expected.at(0).size());
    for (std::size_t i = 1; i < animationSave.previewReel.size(); ++i)
        EXPECT_EQ(animationSave.previewReel[i].size(), QSize(128, 72)) << "reel " << i;

    const QString copy = folder + QStringLiteral("/a1-copy.vkproj");
    ASSERT_TRUE(QFile::copy(fromAnimation, copy));
    openThroughWindow(copy);
    clickWorkspace(window, mode);
    QTest::qWait(300);
    const QString fromMode = folder + QStringLiteral("/c1.vkproj");
    const std::size_t stageLayers = d.layers.size();
    const int stageActiveLayer = d.activeLayer;
    const std::size_t stageKeys = d.layers.at(0).frames.size();
    // Nothing is edited on the workspace's stage: the scene's kept thumbnails still show it.
    saveAs(fromMode);
    // Drawing the scene for the file left the workspace's own stage as it was.
    EXPECT_EQ(d.layers.size(), stageLayers);
    EXPECT_EQ(d.activeLayer, stageActiveLayer);
    EXPECT_EQ(d.layers.at(0).frames.size(), stageKeys);
    const SavedProject modeSave = readSavedProject(fromMode);
    expectSameSceneThumbnails(modeSave, animationSave);
    const std::map<int, QImage> written = savedThumbnailPictures(modeSave);
    ASSERT_EQ(written.size(), expected.size());
    for (const auto& [frame, picture] : expected) {
        ASSERT_TRUE(written.count(frame)) << "frame " << frame;
        EXPECT_EQ(written.at(frame).size(), picture.size()) << "frame " << frame;
        EXPECT_EQ(written.at(frame), picture) << "frame " << frame;
    }

    // Opened in the Animation workspace, the file shows those thumbnails.
    clickWorkspace(window, MainWindow::Animation);
    const QString reopened = folder + QStringLiteral("/c1-copy.vkproj");
    ASSERT_TRUE(QFile::copy(fromMode, reopened));
    openThroughWindow(reopened);
    for (const auto& [frame, picture] : expected) {
        const auto shown = d.thumbnails.find(frame);
        ASSERT_NE(shown, d.thumbnails.end()) << "frame " << frame;
        EXPECT_EQ(shown->second.size(), picture.size()) << "frame " << frame;
    }
}

} // namespace

TEST(ProjectRoundTripWorkspaces, AnOpenedProjectSavedFromTheCharacterWorkspaceKeepsItsThumbnails)
{
    openedProjectSavedFrom(MainWindow::Character);
}

TEST(ProjectRoundTripWorkspaces, AnOpenedProjectSavedFromTheStopMotionWorkspaceKeepsItsThumbnails)
{
    openedProjectSavedFrom(MainWindow::StopMotion);
}

// A clip opened for editing takes the stage, and its keys their own thumbnails meanwhile: a save
// then still writes the scene's thumbnails, its cover and its reel, as the scene saved on the
// stage itself wrote them.
TEST(ProjectRoundTripWorkspaces, AnOpenedProjectSavedDuringAClipEditKeepsItsThumbnails)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    const QString folder = vktest::testTempDir() + QStringLiteral("/reopened-clip-edit");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source.vkproj");
    ASSERT_TRUE(
        QFile::copy(vktest::fixturePath(QStringLiteral("project/every_record.xml")), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    openThroughWindow(source);
    const QString onStage = folder + QStringLiteral("/a1.vkproj");
    d.setSceneDirty();
    saveAs(onStage);
    const SavedProject sceneSave = readSavedProject(onStage);
    ASSERT_FALSE(savedThumbnailPictures(sceneSave).empty());
    ASSERT_EQ(sceneSave.previewReel.size(), 6u);

    const QString copy = folder + QStringLiteral("/a1-copy.vkproj");
    ASSERT_TRUE(QFile::copy(onStage, copy));
    openThroughWindow(copy);
    QTest::qWait(300);
    roundTripCommand("new_blank_clip")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
    const std::size_t clipLayers = d.layers.size();
    const std::size_t clipKeys = d.layers.at(0).frames.size();
    const QString duringEdit = folder + QStringLiteral("/e1.vkproj");
    d.setSceneDirty();
    saveAs(duringEdit);
    // Drawing the scene for the file left the clip on the stage as it was.
    EXPECT_TRUE(d.editingClip);
    EXPECT_EQ(d.layers.size(), clipLayers);
    EXPECT_EQ(d.layers.at(0).frames.size(), clipKeys);
    expectSameSceneThumbnails(readSavedProject(duringEdit), sceneSave);
}

namespace {

// A black bar 40 wide and 8 high whose middle lies at the scene's centre.
Figure clipLookBar(int id)
{
    Figure bar;
    bar.id = id;
    bar.location = QPointF(-20, 0);
    bar.color = Qt::black;
    bar.thickness = 1.0;
    Segment s;
    s.id = 1;
    s.location = QPointF(40, 0);
    s.thickness = 8;
    s.setLengthAndAngle();
    bar.addSegment(s);
    return bar;
}

QImage savedCover(const SavedProject& saved)
{
    const auto cover = saved.assets.find(QStringLiteral("cover"));
    return cover == saved.assets.end() ? QImage() : QImage::fromData(cover->second);
}

int clipLookLuma(const QImage& image)
{
    const QRgb c = image.pixel(image.width() / 2, image.height() / 2);
    return (qRed(c) * 2 + qGreen(c) * 5 + qBlue(c)) / 8;
}

} // namespace

// The scene's one key shows a clip whose bar the clip edit deletes: a save made during the edit
// writes the key's thumbnail, the cover and the reel without the bar, as a save made after the
// edit does, not the pictures the scene kept from before the edit.
TEST(ProjectRoundTripWorkspaces, ASaveDuringAClipEditShowsTheClipAsTheEditLeftIt)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    const QString folder = vktest::testTempDir() + QStringLiteral("/clip-look-edit");
    ASSERT_TRUE(QDir().mkpath(folder));
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures.push_back(clipLookBar(1));
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(Qt::white));
    d.viewer->setSceneSize(64, 48);
    d.viewer->updateImageSize();
    d.invalidateFinalFrameCache();
    d.setPlayheadAt(0, true, false);
    d.updateViews(false);
    d.selectedFigures = {1};
    d.activeFigureId = 1;
    roundTripCommand("create_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.groups.size(), 1u);
    d.updateThumbnail(0);
    const QString withBar = folder + QStringLiteral("/bar.vkproj");
    saveAs(withBar);
    const SavedProject before = readSavedProject(withBar);
    ASSERT_FALSE(savedCover(before).isNull());
    ASSERT_LT(clipLookLuma(savedCover(before)), 100) << "the clip's bar on the cover";

    openThroughWindow(withBar);
    QTest::qWait(300);
    ASSERT_EQ(d.layers.size(), 1u);
    ASSERT_EQ(d.layers[0].frames.count(0), 1u);
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    ASSERT_TRUE(d.thumbnails.count(0)) << "the opened file's thumbnail is kept";
    const int instance = d.layers[0].frames.at(0).figures[0].id;
    d.selectedFigures = {instance};
    d.activeFigureId = instance;
    roundTripCommand("edit_group")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.editingClip);
    roundTripCommand("select_all")->trigger();
    roundTripCommand("delete")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(d.layers.at(0).frames.begin()->second.figures.empty());
    const QString duringEdit = folder + QStringLiteral("/during.vkproj");
    saveAs(duringEdit);
    ASSERT_TRUE(d.editingClip);
    const SavedProject during = readSavedProject(duringEdit);

    roundTripCommand("finalize_edit_group")->trigger();
    QTest::qWait(300);
    ASSERT_FALSE(d.editingClip);
    const QString afterEdit = folder + QStringLiteral("/after.vkproj");
    d.setSceneDirty();
    saveAs(afterEdit);
    const SavedProject after = readSavedProject(afterEdit);

    const QImage cover = savedCover(during);
    ASSERT_FALSE(cover.isNull());
    EXPECT_GT(clipLookLuma(cover), 200) << "the bar the edit deleted is not on the cover";
    EXPECT_EQ(cover, savedCover(after));
    const std::map<int, QImage> keys = savedThumbnailPictures(during);
    const std::map<int, QImage> keysAfter = savedThumbnailPictures(after);
    ASSERT_TRUE(keys.count(0));
    ASSERT_TRUE(keysAfter.count(0));
    EXPECT_EQ(keys.at(0), keysAfter.at(0));
    ASSERT_EQ(during.previewReel.size(), after.previewReel.size());
    for (std::size_t i = 0; i < during.previewReel.size(); ++i)
        EXPECT_EQ(during.previewReel[i], after.previewReel[i]) << "reel " << i;
}

namespace {

// A clock on which every reading comes `stepMs` after the one before, so that the drawing of a
// reel timed on it has taken one step by its first look at the time and two by its second.
class SteppingClock : public ManualClock
{
public:
    explicit SteppingClock(qint64 stepMs) : stepMs(stepMs) {}
    qint64 nowMs() const override { return ManualClock::nowMs() + stepMs * ++readings; }

private:
    qint64 stepMs;
    mutable qint64 readings = 0;
};

struct ReelSaves
{
    SavedProject fromAnimation;
    SavedProject fromCharacter;
};

// Saves the every-record project from the animation workspace, then, opened again, from the
// character workspace with the reel's drawing timed on a clock stepping `stepMs` a reading.
void saveReelWithAPartOpen(MainWindow& window, const QString& name, qint64 stepMs, ReelSaves& saves)
{
    Director& d = Director::instance();
    const QString folder = vktest::testTempDir() + QStringLiteral("/") + name;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/source.vkproj");
    ASSERT_TRUE(
        QFile::copy(vktest::fixturePath(QStringLiteral("project/every_record.xml")), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    if (window.workspaceMode() != MainWindow::Animation)
        clickWorkspace(window, MainWindow::Animation);
    openThroughWindow(source);
    const QString fromAnimation = folder + QStringLiteral("/a1.vkproj");
    d.setSceneDirty();
    saveAs(fromAnimation);
    saves.fromAnimation = readSavedProject(fromAnimation);
    // Six frames, keys at 0 and 5: only frame 0 has a kept thumbnail, the other five are drawn.
    ASSERT_EQ(saves.fromAnimation.previewReel.size(), 6u);

    openThroughWindow(fromAnimation);
    clickWorkspace(window, MainWindow::Character);
    QTest::qWait(300);
    const QString fromCharacter = folder + QStringLiteral("/c1.vkproj");
    const std::size_t stageLayers = d.layers.size();
    {
        SteppingClock clock(stepMs);
        saveAs(fromCharacter);
    }
    EXPECT_EQ(d.layers.size(), stageLayers);
    saves.fromCharacter = readSavedProject(fromCharacter);
    clickWorkspace(window, MainWindow::Animation);
}

} // namespace

// Every reading 50 ms on: the first look at the time is already past the 40 ms a save may spend
// drawing.
TEST(ProjectRoundTripWorkspaces, ASaveWithAPartOpenStopsDrawingTheReelWhenItTakesTooLong)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ReelSaves saves;
    ASSERT_NO_FATAL_FAILURE(saveReelWithAPartOpen(window, QStringLiteral("slow-reel"), 50, saves));
    // No frame was drawn: every sampled frame shows the kept thumbnail of the key before it,
    // frame 0's, as the reel of the first save shows it at frame 0.
    ASSERT_EQ(saves.fromCharacter.previewReel.size(), 6u);
    for (std::size_t i = 0; i < saves.fromCharacter.previewReel.size(); ++i)
        EXPECT_EQ(saves.fromCharacter.previewReel[i], saves.fromAnimation.previewReel[0])
            << "reel " << i;
}

// Every reading 30 ms on: at frame 1, the first frame without a kept thumbnail, the drawing has
// taken 30 ms and frame 1 is drawn; at frame 2 it has taken 60, so frames 2 to 5 show frame 0's
// kept thumbnail, the one of the key before them.
TEST(ProjectRoundTripWorkspaces, ASaveWithAPartOpenMixesDrawnFramesWithKeptOnesOnceOverTime)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ReelSaves saves;
    ASSERT_NO_FATAL_FAILURE(saveReelWithAPartOpen(window, QStringLiteral("mixed-reel"), 30, saves));
    const std::vector<QImage>& reel = saves.fromCharacter.previewReel;
    const std::vector<QImage>& kept = saves.fromAnimation.previewReel;
    ASSERT_EQ(reel.size(), 6u);
    EXPECT_EQ(reel[0], kept[0]) << "frame 0 keeps its thumbnail";
    // Drawn at the thumbnails' height of 72 pixels, 128 wide for the 1280 by 720 scene, as the
    // first save drew it; frame 0's kept thumbnail is 4 by 3.
    EXPECT_EQ(reel[1].size(), QSize(128, 72));
    EXPECT_EQ(reel[1], kept[1]) << "frame 1 drawn";
    for (std::size_t i = 2; i < reel.size(); ++i)
        EXPECT_EQ(reel[i], kept[0]) << "reel " << i;
}

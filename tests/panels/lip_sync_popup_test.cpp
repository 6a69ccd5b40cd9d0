// The Mouth window, offscreen: what it loads for its target, which pages and controls it shows,
// the roles and the motion-capture Cancel, and Apply with a stand-in for the lip-sync tool.
#include "director/faces/lip_sync_analyzer.h"
#include "panels/lip_sync_popup.h"

#include "common/test_translator.h"
#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "director/motion/motion_queries.h"
#include "director/undo/undo.h"
#include "face/generated_mouth.h"
#include "face/lip_sync_tool.h"
#include "face/mouth_pose.h"
#include "face/mouth_strokes.h"
#include "model/group.h"
#include "model/image_group.h"
#include "motion/motion_binding.h"
#include "seams/memory_settings_access.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "widgets/mouth_shape_slots.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDataStream>
#include <QDirIterator>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cmath>

namespace {

constexpr int kFigure = 1;
constexpr int kMouth = 2;
constexpr int kPictures = 3;
constexpr int kClip = 7;

class WindowHost : public MainWindowLink
{
public:
    QWidget window;
    MemorySettingsAccess store;
    SettingsAccess* settingsAccess() override { return &store; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
    QWidget* dialogParent() override { return &window; }
};

// A 44.1 kHz mono 16-bit WAV of a tone, `ms` long.
bool writeToneWav(const QString& path, int ms)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const quint32 samples = quint32(44100LL * ms / 1000);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(44100) << quint32(88200) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(6000 * std::sin(2.0 * M_PI * 440.0 * i / 44100.0));
    return file.error() == QFile::NoError;
}

// The figure with its mouth segment showing the picture group or the clip.
Frame keyWithMouth(int imageGroupId, int clipId)
{
    Segment mouth;
    mouth.id = kMouth;
    mouth.angle = M_PI / 2.0;
    mouth.length = 50.0;
    mouth.buildLocation();
    mouth.imageGroupId = imageGroupId;
    mouth.segGroupId = clipId;
    Figure figure;
    figure.id = kFigure;
    figure.segments.push_back(mouth);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// Each key of the layer: whether it only changes clips, what it changes, and the picture its
// mouth segment shows (-99 without one).
using KeySummary = std::pair<std::pair<bool, int>, std::vector<ClipChange>>;
std::map<int, KeySummary> layerSummary(const Layer& layer)
{
    std::map<int, KeySummary> out;
    for (const auto& [key, frame] : layer.frames) {
        int picture = -99;
        if (const Figure* figure = frame.findFigure(kFigure)) {
            const int at = figure->getSegmentPosition(kMouth);
            if (at >= 0)
                picture = figure->segments[std::size_t(at)].imageIndex;
        }
        out[key] = {{frame.clipOnlyChange, picture}, frame.clipChanges};
    }
    return out;
}

struct LipSyncWindowFixture : ::testing::Test
{
    WindowHost host;
    RecordingUserMessages messages;
    UserMessages* before = nullptr;
    QTemporaryDir dir;
    Director& d = Director::instance();

    LipSyncWindowFixture()
    {
        Director::resetInstance();
        Undo::resetInstance();
        d.mainWindow = &host;
        d.fps = 24;
        before = installUserMessages(&messages);
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFigures = {kFigure};
        d.selectedSegment = kMouth;
    }
    ~LipSyncWindowFixture() override
    {
        installUserMessages(before);
        d.mainWindow = nullptr;
        mouthWindowOpener() = nullptr;
    }

    // A picture group of `count` coloured pictures on the mouth segment.
    void pictureMouth(int count)
    {
        d.images.clear();
        ImageGroup group;
        group.GroupId = kPictures;
        for (int i = 0; i < count; ++i) {
            Image image;
            image.ImageId = 100 + i;
            QPixmap pixels(20, 20);
            pixels.fill(QColor::fromHsv(i * 30, 200, 200));
            image.pixmap = pixels;
            d.images.push_back(image);
            group.ImageIds.push_back(image.ImageId);
        }
        d.imageGroups = {group};
        d.layers[0].frames[0] = keyWithMouth(kPictures, -1);
    }

    // A clip of `frames` keys on the mouth segment.
    Group& clipMouth(int frames)
    {
        Group clip;
        clip.id = kClip;
        clip.layers.assign(1, Layer());
        for (int i = 0; i < frames; ++i)
            clip.layers[0].frames[i] = Frame();
        d.groups = {clip};
        d.layers[0].frames[0] = keyWithMouth(-1, kClip);
        return d.groups[0];
    }

    void setPictureSetup(const MouthSetup& setup) { d.imageGroups[0].mouthSetup = setup; }

    int addSound(int start, int ms = 2000)
    {
        const QString path = dir.filePath(QStringLiteral("voice-%1.wav").arg(start));
        EXPECT_TRUE(writeToneWav(path, ms));
        SoundKeyframe k;
        k.path = path;
        // As a sound placed on the timeline is: loaded, so its length is known.
        d.addLoadedSound(path, Director::loadSound(path));
        return d.soundClips.insert(start, k);
    }

    // A stand-in for the tool that records its arguments beside itself.
    QString useTool(const QString& body)
    {
        const QString path = dir.filePath(QStringLiteral("rhubarb"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nout=\"$2\"\n");
        file.write(body.toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"), path);
        return path;
    }
    QString toolWavArgument() const
    {
        QFile file(dir.filePath(QStringLiteral("rhubarb.args")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return lines.isEmpty() ? QString() : lines.last();
    }

    MotionBinding& binding()
    {
        MotionBinding& b = d.motionBindingFor(kFigure);
        b.figure = kFigure;
        b.mouth = kMouth;
        return b;
    }

    static void show(LipSyncPopup& popup, bool forSelection)
    {
        popup.setForSelection(forSelection);
        popup.show();
        QCoreApplication::processEvents();
    }
};

QStringList slotNames(const LipSyncPopup& popup)
{
    QStringList names;
    for (const auto& slot : popup.shapeSlots()->shapeSlots())
        names << slot.nameLabel->text();
    return names;
}

QList<int> slotFrames(const LipSyncPopup& popup)
{
    QList<int> frames;
    for (const auto& slot : popup.shapeSlots()->shapeSlots())
        frames << slot.index;
    return frames;
}

const char* kCues = "printf 'MohoSwitch1\\n1 rest\\n5 MBP\\n9 AI\\n13 rest\\n' > \"$out\"\n"
                    "exit 0\n";

// ---- opening ---------------------------------------------------------------------------------

TEST_F(LipSyncWindowFixture, WithoutAMouthTheWindowNamesWhatToSelectAndWritesNothing)
{
    const QString selectText = QStringLiteral("Select a segment that has images or a movie clip.");
    const QString generatedText =
        QStringLiteral("Apply draws this mouth on the selected segment for every frame of the "
                       "sound. No camera needed.");
    struct Case
    {
        const char* name;
        std::function<void()> scene;
        int page;
        QString status;
    };
    const Case cases[] = {
        {"nothing selected",
         [&] {
             pictureMouth(2);
             d.selectedFigures.clear();
             d.selectedSegment = -1;
         },
         0, selectText},
        {"a figure without a segment",
         [&] {
             pictureMouth(2);
             d.selectedSegment = -1;
         },
         0, selectText},
        // A segment is there to draw a generated mouth on.
        {"a picture group without pictures", [&] { pictureMouth(0); }, 2, generatedText},
    };
    addSound(0);
    useTool(QString::fromLatin1(kCues));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.selectedFigures = {kFigure};
        d.selectedSegment = kMouth;
        c.scene();
        const std::vector<ImageGroup> groups = d.imageGroups;
        LipSyncPopup popup(d);
        show(popup, true);
        EXPECT_FALSE(popup.hasFrameTarget());
        EXPECT_EQ(popup.page(), c.page);
        EXPECT_TRUE(popup.roleCombos().isEmpty());
        for (const auto& slot : popup.shapeSlots()->shapeSlots()) {
            EXPECT_FALSE(slot.prevButton->isEnabled());
            EXPECT_FALSE(slot.nextButton->isEnabled());
            EXPECT_EQ(slot.indexLabel->text(), QStringLiteral("—"));
            EXPECT_EQ(slot.thumbLabel->pixmap().toImage().pixelColor(56, 56), QColor(43, 43, 43));
        }
        EXPECT_EQ(popup.statusLabel()->text(), c.status);
        // Stepping and picking change no setup.
        popup.shapeSlots()->imageNavClicked(1);
        popup.phonemesButton()->click();
        popup.pageButton(1)->click();
        popup.pageButton(0)->click();
        EXPECT_FALSE(popup.applyButton()->isEnabled());
        ASSERT_EQ(d.imageGroups.size(), groups.size());
        for (std::size_t i = 0; i < groups.size(); ++i)
            EXPECT_EQ(d.imageGroups[i].mouthSetup, groups[i].mouthSetup);
        popup.reject();
    }
}

// Clicking the page or picker already chosen stores the same setup: the scene stays unmodified
// until a slot really changes.
TEST_F(LipSyncWindowFixture, ClickingTheChosenPageAgainLeavesTheSceneUnmodified)
{
    pictureMouth(3);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setPictureSetup(setup);
    {
        // The window's own form of the setup, as it stores it.
        LipSyncPopup popup(d);
        show(popup, true);
        popup.phonemesButton()->click();
        popup.reject();
    }
    d.sceneModified = false;
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 0);
    popup.pageButton(0)->click();
    popup.phonemesButton()->click();
    EXPECT_FALSE(d.sceneModified);
    ASSERT_FALSE(popup.shapeSlots()->shapeSlots().empty());
    popup.shapeSlots()->shapeSlots().front().nextButton->click();
    EXPECT_TRUE(d.sceneModified) << "a slot stepped is a change";
    popup.reject();
}

// ---- roles -------------------------------------------------------------------------------------

TEST_F(LipSyncWindowFixture, EachRoleIsHeldByOneDrawingAndUnusedClearsNoOther)
{
    pictureMouth(4);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Roles;
    setup.setRole(0, MouthRole::Open);
    setup.setRole(1, MouthRole::Smile);
    setPictureSetup(setup);
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.picker(), 1);
    ASSERT_EQ(popup.roleCombos().size(), 4);
    EXPECT_EQ(popup.roleCombos()[0]->currentText(), QStringLiteral("Open"));

    popup.roleCombos()[2]->setCurrentIndex(MouthRole::Open);
    EXPECT_EQ(popup.roleCombos()[0]->currentText(), QStringLiteral("Unused"));
    EXPECT_EQ(popup.roleCombos()[1]->currentText(), QStringLiteral("Smile"));
    MouthSetup stored = d.imageGroups[0].mouthSetup;
    EXPECT_EQ(stored.roleAt(0), MouthRole::Unused);
    EXPECT_EQ(stored.roleAt(1), MouthRole::Smile);
    EXPECT_EQ(stored.roleAt(2), MouthRole::Open);

    popup.roleCombos()[3]->setCurrentIndex(MouthRole::Unused);
    popup.roleCombos()[2]->setCurrentIndex(MouthRole::Unused);
    EXPECT_EQ(popup.roleCombos()[1]->currentText(), QStringLiteral("Smile"));
    stored = d.imageGroups[0].mouthSetup;
    EXPECT_EQ(stored.roleAt(1), MouthRole::Smile);
    EXPECT_EQ(stored.roleAt(2), MouthRole::Unused);
}

// The roles read in the user's language; each entry keeps the English name the setup knows it by,
// and the role chosen is still its index.
TEST_F(LipSyncWindowFixture, RolesShowTranslatedAndKeepTheirKeys)
{
    pictureMouth(2);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Roles;
    setPictureSetup(setup);
    const vktest::TestTranslator translator;
    {
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.roleCombos().size(), 2);
        QComboBox* combo = popup.roleCombos()[1];
        const QStringList roles{"Unused", "Rest", "Smile", "Open", "Round", "Closed"};
        ASSERT_EQ(combo->count(), roles.size());
        for (int role = 0; role < combo->count(); ++role) {
            EXPECT_EQ(combo->itemText(role), QStringLiteral("[%1]").arg(roles[role]));
            EXPECT_EQ(combo->itemData(role).toString(), roles[role]);
        }
        combo->setCurrentIndex(MouthRole::Round);
        EXPECT_EQ(d.imageGroups[0].mouthSetup.roleAt(1), MouthRole::Round);
        popup.reject();
    }
}

TEST_F(LipSyncWindowFixture, TheOpenButtonComboShowsWithOpenAndClosedInMotionCaptureOnly)
{
    pictureMouth(2);
    binding();
    for (const bool forSelection : {true, false}) {
        SCOPED_TRACE(forSelection ? "selection" : "motion capture");
        setMotionMouthOpenClosed(d, false);
        LipSyncPopup popup(d);
        show(popup, forSelection);
        popup.pageButton(2)->click();
        EXPECT_TRUE(popup.openButtonCombo()->isHidden());
        popup.openClosedBox()->click();
        EXPECT_TRUE(motionBinding(d)->mouthOpenClosed);
        EXPECT_EQ(popup.openButtonCombo()->isHidden(), forSelection);
        // The combo lists "None" and the ten controller buttons.
        EXPECT_EQ(popup.openButtonCombo()->count(), 11);
        EXPECT_EQ(popup.openButtonCombo()->itemText(1), QStringLiteral("A"));
        popup.openClosedBox()->click();
        EXPECT_TRUE(popup.openButtonCombo()->isHidden());
        popup.reject();
    }
}

// ---- loading ---------------------------------------------------------------------------------

TEST_F(LipSyncWindowFixture, AnUnconfiguredTwoPictureMouthOpensOnOpenClosedPhonemes)
{
    pictureMouth(2);
    useTool(QString::fromLatin1(kCues));
    addSound(0);
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.page(), 0);
    EXPECT_EQ(popup.picker(), 0);
    EXPECT_TRUE(popup.pageButton(0)->isChecked());
    EXPECT_TRUE(popup.phonemesButton()->isChecked());
    EXPECT_EQ(popup.shapeSetCombo()->currentText(), QStringLiteral("Open / Closed"));
    EXPECT_EQ(slotNames(popup), (QStringList{"Closed", "Open"}));
    EXPECT_EQ(slotFrames(popup), (QList<int>{0, 1}));
    EXPECT_FALSE(popup.phonemesBox()->isHidden());
    EXPECT_TRUE(popup.customArea()->isHidden());
    EXPECT_TRUE(popup.morphPage()->isHidden());
    EXPECT_TRUE(popup.generatedPage()->isHidden());
    EXPECT_EQ(popup.statusLabel()->text(),
              QStringLiteral("Closed is the resting mouth. Open is every other sound."));
    EXPECT_FALSE(d.imageGroups[0].mouthSetup.configured) << "opening stores nothing";
}

TEST_F(LipSyncWindowFixture, AStoredSetupChoosesThePageAndPicker)
{
    struct Case
    {
        int kind;
        int shape;
        int page;
        int picker;
        const char* set;
    };
    const Case cases[] = {
        {MouthSetupKind::Morph, 0, 1, 1, "Preston Blair"},
        {MouthSetupKind::Cues, 0, 0, 0, "Preston Blair"},
        {MouthSetupKind::Roles, 1, 0, 1, "Open / Closed"},
    };
    pictureMouth(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        MouthSetup setup;
        setup.configured = true;
        setup.kind = c.kind;
        setup.shapeSet = c.shape;
        setPictureSetup(setup);
        LipSyncPopup popup(d);
        show(popup, true);
        EXPECT_EQ(popup.page(), c.page);
        EXPECT_EQ(popup.picker(), c.picker);
        EXPECT_EQ(popup.shapeSetCombo()->currentText(), QString::fromLatin1(c.set));
        EXPECT_EQ(popup.morphPage()->isHidden(), c.page != 1);
        EXPECT_EQ(popup.customArea()->isHidden(), !(c.page == 0 && c.picker == 1));
        popup.reject();
    }
}

// The hint under the pages names the chosen set's shapes, so it follows a change of set.
TEST_F(LipSyncWindowFixture, TheHintFollowsAChangeOfShapeSet)
{
    const QString phonemes =
        QStringLiteral("Off skips a sound. Apply uses the closest drawing you did set.");
    const QString phonemesOpenClosed =
        QStringLiteral("Closed is the resting mouth. Open is every other sound.");
    const QString morph = QStringLiteral("Assign each stop to a sound. A frame switches when the "
                                         "sound reaches that stop. A drawing blends into it.");
    const QString morphOpenClosed = QStringLiteral(
        "Assign Closed and Open. Rest and M B P use Closed. Every other sound uses Open.");
    struct Case
    {
        int kind;
        bool morphPage;
        const QString& preston;
        const QString& openClosed;
    };
    const Case cases[] = {
        {MouthSetupKind::Cues, false, phonemes, phonemesOpenClosed},
        {MouthSetupKind::Morph, true, morph, morphOpenClosed},
    };
    useTool(QString::fromLatin1(kCues));
    addSound(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.morphPage)
            clipMouth(5);
        else
            pictureMouth(5);
        MouthSetup setup;
        setup.configured = true;
        setup.kind = c.kind;
        if (c.morphPage)
            d.groups[0].mouthSetup = setup;
        else
            setPictureSetup(setup);
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.page(), c.morphPage ? 1 : 0);
        QComboBox* set = c.morphPage ? popup.morphSetCombo() : popup.shapeSetCombo();
        ASSERT_EQ(set->currentText(), QStringLiteral("Preston Blair"));
        EXPECT_EQ(popup.statusLabel()->text(), c.preston);
        set->setCurrentIndex(set->findText(QStringLiteral("Open / Closed")));
        EXPECT_EQ(popup.statusLabel()->text(), c.openClosed);
        set->setCurrentIndex(set->findText(QStringLiteral("Preston Blair")));
        EXPECT_EQ(popup.statusLabel()->text(), c.preston);
        popup.reject();
    }
}

TEST_F(LipSyncWindowFixture, MotionCaptureWithLipTrackingOpensOnGenerated)
{
    pictureMouth(3);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setPictureSetup(setup);
    binding().mouthLips = true;
    binding().mouthLipStyle = 4;
    LipSyncPopup popup(d);
    show(popup, false);
    EXPECT_EQ(popup.page(), 2);
    EXPECT_FALSE(popup.generatedPage()->isHidden());
    EXPECT_EQ(popup.styleCombo()->currentData().toInt(), 4);
    EXPECT_TRUE(popup.soundArea()->isHidden());
    EXPECT_EQ(popup.statusLabel()->text(), QStringLiteral("Follow and Record use this live."));
    popup.reject();
}

TEST_F(LipSyncWindowFixture, APlainSegmentOpensOnGeneratedWithTheBindingsStyle)
{
    d.layers[0].frames[0] = keyWithMouth(-1, -1);
    binding().mouthLipStyle = 6;
    addSound(0);
    useTool(QString::fromLatin1(kCues));
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_FALSE(popup.hasFrameTarget());
    EXPECT_EQ(popup.page(), 2);
    EXPECT_TRUE(popup.pageButton(2)->isChecked());
    EXPECT_EQ(popup.styleCombo()->currentData().toInt(), 6);
    EXPECT_EQ(popup.styleCombo()->currentText(), QStringLiteral("Big"));
    EXPECT_EQ(popup.statusLabel()->text(),
              QStringLiteral("Apply draws this mouth on the selected segment for every frame of "
                             "the sound. No camera needed."));
    popup.reject();
}

TEST_F(LipSyncWindowFixture, PhonemeTilesStartOnTheirOwnDrawingOrOff)
{
    pictureMouth(4);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setPictureSetup(setup);
    binding();
    {
        LipSyncPopup popup(d);
        show(popup, true);
        EXPECT_EQ(slotFrames(popup), (QList<int>{0, 1, 2, 3, 3, 3, 3, 3, 3, 3}));
        EXPECT_EQ(popup.shapeSlots()->shapeSlots()[1].indexLabel->text(), QStringLiteral("2 / 4"));
        popup.reject();
    }
    {
        LipSyncPopup popup(d);
        show(popup, false);
        EXPECT_EQ(slotFrames(popup), QList<int>(10, -1));
        EXPECT_EQ(popup.shapeSlots()->shapeSlots()[0].indexLabel->text(), QStringLiteral("Off"));
        popup.reject();
    }
    // A stored map wins over the starting drawings.
    setup.cueFrames = {{QStringLiteral("e"), 0}, {QStringLiteral("rest"), 9}};
    setPictureSetup(setup);
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(slotFrames(popup), (QList<int>{0, 0, 2, 3, 3, 3, 3, 3, 3, 3}));
    popup.reject();
}

// Each tile's step buttons show they can be pressed.
TEST_F(LipSyncWindowFixture, TheTilesStepButtonsShowThePointingHand)
{
    pictureMouth(4);
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_FALSE(popup.shapeSlots()->shapeSlots().empty());
    for (const auto& slot : popup.shapeSlots()->shapeSlots()) {
        EXPECT_EQ(slot.prevButton->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(slot.nextButton->cursor().shape(), Qt::PointingHandCursor);
    }
    popup.reject();
}

// Pictures added to the mouth with the image dialog are embedded, and their file names still
// pre-assign the shape slots of the window.
TEST_F(LipSyncWindowFixture, PicturesAddedWithTheImageDialogPreAssignTheirSlotsByFileName)
{
    d.layers[0].frames[0] = keyWithMouth(kPictures, -1);
    QStringList files;
    const char* names[] = {"idle.png", "mouth_MBP.png", "A-I.png", "mouth_e.png"};
    for (int i = 0; i < 4; ++i) {
        QImage pixels(20, 20, QImage::Format_RGB32);
        pixels.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString path = dir.filePath(QLatin1String(names[i]));
        ASSERT_TRUE(pixels.save(path));
        files << path;
    }
    messages.fileListAnswers.push_back(files);
    d.addImages();
    ASSERT_EQ(d.imageGroups.size(), 1u);
    ASSERT_EQ(d.imageGroups[0].ImageIds.size(), 4u);
    binding();

    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(slotNames(popup).size(), 10);
    const QList<int> frames = slotFrames(popup);
    // Preston Blair slots: ai, e, o, u, fv, l, mbp, wq, other, rest.
    EXPECT_EQ(frames[0], 2) << "A-I.png";
    EXPECT_EQ(frames[1], 3) << "mouth_e.png";
    EXPECT_EQ(frames[6], 1) << "mouth_MBP.png";
    EXPECT_EQ(frames[9], 0) << "idle.png";
    popup.reject();
}

TEST_F(LipSyncWindowFixture, AChannelOnSeveralKeysIsListedOnce)
{
    Group& clip = clipMouth(4);
    const auto channel = [](const char* name) {
        MorphChannel c;
        c.name = QString::fromLatin1(name);
        return c;
    };
    clip.layers[0].frames[0].morphChannels = {channel("Mouth"), channel("Brow")};
    clip.layers[0].frames[2].morphChannels = {channel("Mouth")};
    clip.layers.push_back(Layer());
    clip.layers[1].frames[0].morphChannels = {channel("Smile"), channel("Mouth"), channel("mouth")};
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Morph;
    setup.morphChannel = QStringLiteral("Smile");
    d.groups[0].mouthSetup = setup;
    LipSyncPopup popup(d);
    show(popup, true);
    QStringList names;
    for (int i = 0; i < popup.channelCombo()->count(); ++i)
        names << popup.channelCombo()->itemText(i);
    EXPECT_EQ(names, (QStringList{"Mouth", "Brow", "Smile", "mouth"}));
    EXPECT_EQ(popup.channelCombo()->currentText(), QStringLiteral("Smile"));
    EXPECT_EQ(popup.page(), 1);
    popup.reject();
}

TEST_F(LipSyncWindowFixture, EachStyleShowsTheLookRowsItUses)
{
    struct Case
    {
        int style;
        bool inside, teeth, tongue, upperLip, taper, exaggerate;
    };
    const Case cases[] = {
        {7, true, true, true, false, false, true},    {9, false, true, false, true, false, true},
        {10, false, false, false, true, false, true}, {0, true, true, true, false, false, false},
        {1, false, true, true, true, true, true},
    };
    d.layers[0].frames[0] = keyWithMouth(-1, -1);
    LipSyncPopup popup(d);
    show(popup, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(c.style));
        EXPECT_EQ(popup.lookRowShown(QStringLiteral("Inside")), c.inside);
        EXPECT_EQ(popup.lookRowShown(QStringLiteral("Teeth")), c.teeth);
        EXPECT_EQ(popup.lookRowShown(QStringLiteral("Tongue")), c.tongue);
        EXPECT_EQ(popup.lookRowShown(QStringLiteral("Upper lip")), c.upperLip);
        EXPECT_EQ(popup.lookRowShown(QStringLiteral("Taper")), c.taper);
        for (const char* row : {"Exaggerate", "Max open", "Smirk", "Mood"})
            EXPECT_EQ(popup.lookRowShown(QString::fromLatin1(row)), c.exaggerate) << row;
        EXPECT_TRUE(popup.lookRowShown(QStringLiteral("Thickness")));
    }
    EXPECT_EQ(popup.styleCombo()->count(), 11);
    EXPECT_EQ(popup.styleCombo()->itemText(0), QStringLiteral("Lips"));
    popup.reject();
}

// A double-click on Thickness gives back the chosen style's own default width, the one a new
// mouth of that style starts from in Create Mouth (Lips, which Create Mouth lacks, 1.1).
// Each tile stacks its step buttons and thumbnail, then the shape's name under the thumbnail,
// then the drawing it plays; the buttons sit close beside the thumbnail.
TEST_F(LipSyncWindowFixture, EachPhonemeTileNamesItsShapeUnderTheThumbnail)
{
    pictureMouth(3);
    LipSyncPopup popup(d);
    show(popup, true);
    popup.pageButton(0)->click();
    popup.phonemesButton()->click();
    QCoreApplication::processEvents();
    const auto& tiles = popup.shapeSlots()->shapeSlots();
    ASSERT_GE(tiles.size(), 2);
    const auto in = [&](QWidget* w) {
        return QRect(w->mapTo(popup.shapeSlots(), QPoint(0, 0)), w->size());
    };
    for (const auto& slot : tiles) {
        SCOPED_TRACE(slot.name.toStdString());
        const QRect thumb = in(slot.thumbLabel);
        const QRect name = in(slot.nameLabel);
        const QRect index = in(slot.indexLabel);
        EXPECT_EQ(name.top(), thumb.bottom() + 1 + 3) << "the name under the thumbnail";
        EXPECT_EQ(index.top(), name.bottom() + 1 + 3) << "the index under the name";
        EXPECT_EQ(thumb.left(), in(slot.prevButton).right() + 1 + 4);
        EXPECT_EQ(in(slot.nextButton).left(), thumb.right() + 1 + 4);
    }
    EXPECT_LT(in(tiles[0].thumbLabel).right(), in(tiles[1].prevButton).left())
        << "tiles side by side";
    popup.reject();
}

TEST_F(LipSyncWindowFixture, ADoubleClickOnThicknessRestoresTheStylesDefault)
{
    d.layers[0].frames[0] = keyWithMouth(-1, -1);
    LipSyncPopup popup(d);
    show(popup, true);
    SliderEdit* thickness = popup.lookSlider(QStringLiteral("Thickness"));
    ASSERT_NE(thickness, nullptr);
    for (int style = 0; style <= 10; ++style) {
        SCOPED_TRACE(style);
        popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(style));
        // A value inside the slider's range (0.5 to 40) that no style starts from.
        thickness->setValue(7.3);
        ASSERT_DOUBLE_EQ(thickness->getValue(), 7.3);
        QSlider* track = thickness->slider();
        QTest::mouseDClick(track, Qt::LeftButton, {}, track->rect().center());
        const double expected = style == 0 ? 1.1 : defaultGeneratedMouthLook(style).thickness;
        // The slider holds tenths: the default to the nearest one.
        EXPECT_NEAR(thickness->getValue(), std::round(expected * 10.0) / 10.0, 1e-9);
    }
    popup.reject();
}

TEST_F(LipSyncWindowFixture, WithoutASoundAtOrAfterThePlayheadApplyIsOff)
{
    pictureMouth(2);
    useTool(QString::fromLatin1(kCues));
    addSound(0, 1000); // over by frame 24
    d.layers[0].frames[60] = d.layers[0].frames[0];
    d.playhead = 40;
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.soundCombo()->count(), 0);
    EXPECT_FALSE(popup.applyButton()->isEnabled());
    EXPECT_FALSE(popup.playButton()->isEnabled());
    EXPECT_EQ(popup.statusLabel()->text(),
              QStringLiteral("No sounds cover the current frame or start later in the scene."));
    popup.reject();
}

TEST_F(LipSyncWindowFixture, SoundsAreListedFromThePlayheadNotTheKeyBeforeIt)
{
    pictureMouth(2);
    useTool(QString::fromLatin1(kCues));
    addSound(0, 1000); // frames 0..23
    const int later = addSound(30, 1000);
    d.layers[0].frames[60] = d.layers[0].frames[0];
    // The active layer's key is 0 while the playhead stands between keys at 26.
    d.currentFrame = 0;
    d.playhead = 26;
    LipSyncPopup popup(d);
    show(popup, true);
    EXPECT_EQ(popup.startFrame(), 26);
    ASSERT_EQ(popup.soundCombo()->count(), 1);
    EXPECT_EQ(popup.soundCombo()->itemData(0).toInt(), later);
    EXPECT_EQ(popup.soundCombo()->itemText(0), QStringLiteral("voice-30.wav  (frame 31)"));
    EXPECT_TRUE(popup.applyButton()->isEnabled());
    popup.reject();
}

// A device that counts what it is asked to play.
class PlayCountingDevice : public TSoundOutputDevice
{
public:
    int plays = 0;
    long long samples = 0;
    bool play(const TSoundTrack&, long long first, long long end, bool, bool) override
    {
        ++plays;
        samples = end - first;
        return true;
    }
    void stopPlayback() override {}
    void setVolume(double) override {}
    bool isPlaying() const override { return plays > 0; }
    long long processedUSecs() const override { return 0; }
};

TEST_F(LipSyncWindowFixture, PlayPreviewsTheChosenSound)
{
    pictureMouth(2);
    useTool(QString::fromLatin1(kCues));
    addSound(0, 500);
    d.layers[0].frames[60] = d.layers[0].frames[0];
    PlayCountingDevice device;
    TSoundOutputDevice* kept = d.soundOutput;
    d.soundOutput = &device;
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_TRUE(popup.playButton()->isEnabled());
    popup.playButton()->click();
    EXPECT_EQ(device.plays, 1);
    // Half a second of the mix format's 44.1 kHz.
    EXPECT_NEAR(double(device.samples), 22050.0, 50.0);
    popup.reject();
    d.stopAllSounds();
    d.soundOutput = kept;
}

// ---- motion-capture Cancel ---------------------------------------------------------------------

TEST_F(LipSyncWindowFixture, CancelInMotionCapturePutsTheMouthBackButKeepsTimingAndLooks)
{
    pictureMouth(3);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setup.shapeSet = MouthShapeSet::OpenClosed;
    setup.cueFrames = {{QStringLiteral("closed"), 0}, {QStringLiteral("open"), 1}};
    setup.setRole(0, MouthRole::Closed);
    setup.setRole(1, MouthRole::Open);
    setPictureSetup(setup);
    MotionBinding& b = binding();
    b.mouthLipStyle = 2;
    b.mouthHold = 1;
    const double exaggerate = d.generatedMouthLook(GeneratedMouthStyle(5)).exaggerate;

    LipSyncPopup popup(d);
    show(popup, false);
    ASSERT_EQ(popup.page(), 0);
    ASSERT_EQ(popup.picker(), 0);
    popup.shapeSlots()->imageNavClicked(3); // "open" steps from 1 to 2
    EXPECT_EQ(d.imageGroups[0].mouthSetup.cueFrames.at(QStringLiteral("open")), 2);
    popup.pageButton(2)->click();
    EXPECT_TRUE(motionBinding(d)->mouthLips);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(5));
    EXPECT_EQ(motionBinding(d)->mouthLipStyle, 5);
    popup.timingCombo()->setCurrentIndex(1);
    popup.openClosedBox()->click();
    popup.openButtonCombo()->setCurrentIndex(popup.openButtonCombo()->findData(10));
    popup.lookSlider(QStringLiteral("Exaggerate"))->setValueAndNotify(2.5);
    EXPECT_EQ(motionBinding(d)->mouthOpenButton, 10);

    popup.cancelButton()->click();
    const MotionBinding* after = motionBinding(d);
    EXPECT_EQ(after->mouthLipStyle, 2);
    EXPECT_FALSE(after->mouthLips);
    EXPECT_FALSE(after->mouthOpenClosed);
    EXPECT_EQ(after->mouthOpenButton, 0);
    EXPECT_EQ(d.imageGroups[0].mouthSetup, setup);
    EXPECT_EQ(after->mouthHold, 2) << "the timing went straight to the figure";
    EXPECT_DOUBLE_EQ(d.generatedMouthLook(GeneratedMouthStyle(5)).exaggerate, 2.5);
    EXPECT_NE(exaggerate, 2.5);
}

TEST_F(LipSyncWindowFixture, ApplyInMotionCaptureKeepsTheChangesWhenTheWindowCloses)
{
    pictureMouth(3);
    binding().mouthLipStyle = 1;
    LipSyncPopup popup(d);
    show(popup, false);
    popup.pageButton(2)->click();
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(8));
    popup.applyButton()->click();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    popup.close();
    EXPECT_TRUE(motionBinding(d)->mouthLips);
    EXPECT_EQ(motionBinding(d)->mouthLipStyle, 8);
}

// ---- Apply ----------------------------------------------------------------------------------

struct LipSyncApplyFixture : LipSyncWindowFixture
{
    int sound = -1;
    LipSyncApplyFixture()
    {
        pictureMouth(2);
        // The layer's last key ends its content: the mouth is keyed up to there.
        d.layers[0].frames[60] = d.layers[0].frames[0];
        sound = addSound(0, 2000);
    }
    // No run folder and no input WAV of a run is left in the cache.
    void expectNoRunFilesLeft()
    {
        const QString wav = toolWavArgument();
        EXPECT_FALSE(wav.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(wav)) << wav.toStdString();
        QDirIterator runs(LipSyncPopup::cacheDir(), {QStringLiteral("run-*")}, QDir::Dirs);
        EXPECT_FALSE(runs.hasNext());
    }
};

TEST_F(LipSyncApplyFixture, ASuccessfulRunKeysTheMouthAndOneUndoTakesItBack)
{
    useTool(QString::fromLatin1(kCues));
    const auto before = layerSummary(d.layers[0]);
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_TRUE(popup.applyButton()->isEnabled());
    popup.applyButton()->click();
    EXPECT_TRUE(messages.shown.empty()) << messages.texts().front().toStdString();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    expectNoRunFilesLeft();
    // Rest and M B P show the closed picture, A I the open one.
    const auto after = layerSummary(d.layers[0]);
    EXPECT_NE(after, before);
    bool openKeyed = false;
    for (const auto& [key, change] : after)
        for (const ClipChange& c : change.second)
            openKeyed = openKeyed || (c.segmentId == kMouth && c.imageIndex == 1);
    EXPECT_TRUE(openKeyed);
    // The mapping that was applied is stored.
    EXPECT_TRUE(d.imageGroups[0].mouthSetup.configured);
    EXPECT_EQ(d.imageGroups[0].mouthSetup.shapeSet, MouthShapeSet::OpenClosed);

    Undo::instance().undoIt();
    EXPECT_EQ(layerSummary(d.layers[0]), before);
}

// After an Apply with a dialog script, every file the debug report names is there to open: the
// kept input, the tool's output and the script, though the run's own folder is gone.
TEST_F(LipSyncApplyFixture, TheDebugReportNamesFilesThatExist)
{
    useTool(QString::fromLatin1(kCues));
    LipSyncPopup popup(d);
    show(popup, true);
    auto* script = popup.findChild<QPlainTextEdit*>();
    ASSERT_NE(script, nullptr);
    script->setPlainText(QStringLiteral("Hello there"));
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted);
    expectNoRunFilesLeft();
    QFile report(LipSyncPopup::cacheDir() + QStringLiteral("/lipsync_debug.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'));
    QStringList named;
    for (const char* heading : {"kept wav (exact bytes sent to Rhubarb):", "dat file:"}) {
        const qsizetype at = lines.indexOf(QLatin1String(heading));
        ASSERT_GE(at, 0) << heading;
        named << lines.at(at + 1).trimmed();
    }
    const QString rerun =
        lines.at(lines.indexOf(QStringLiteral("CLI re-run on the kept wav:")) + 1);
    const qsizetype d0 = rerun.indexOf(QStringLiteral(" -d '"));
    ASSERT_GE(d0, 0) << rerun.toStdString();
    named << rerun.mid(d0 + 5, rerun.indexOf(QLatin1Char('\''), d0 + 5) - d0 - 5);
    for (const QString& path : named)
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
    QFile kept(named.last());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("Hello there"));
}

// A damaged tool output through Apply: a first cue at the lowest int and a line of a megabyte
// among the cues. The window applies what a first cue at frame 1 gives, and nothing else.
TEST_F(LipSyncApplyFixture, ADamagedCueFrameAndAnOverlongLineApplyAsTheSoundCues)
{
    const auto applyWith = [&](const QString& tool) {
        useTool(tool);
        LipSyncPopup popup(d);
        show(popup, true);
        popup.applyButton()->click();
        EXPECT_EQ(popup.result(), QDialog::Accepted) << messages.texts().size();
        const auto applied = layerSummary(d.layers[0]);
        Undo::instance().undoIt();
        return applied;
    };
    const auto expected = applyWith(QString::fromLatin1(kCues));
    const QString damaged =
        QStringLiteral("printf 'MohoSwitch1\\n-2147483648 rest\\n5 MBP\\n' > \"$out\"\n"
                       "head -c 1048576 /dev/zero | tr '\\0' '7' >> \"$out\"\n"
                       "printf ' AI\\n9 AI\\n13 rest\\n' >> \"$out\"\nexit 0\n");
    EXPECT_EQ(applyWith(damaged), expected);
    // An overlong line whose last bytes look like a cue adds no cue.
    const QString tail = QStringLiteral("printf 'MohoSwitch1\\n1 rest\\n5 MBP\\n' > \"$out\"\n"
                                        "head -c 256 /dev/zero | tr '\\0' 'x' >> \"$out\"\n"
                                        "printf '7 E\\n9 AI\\n13 rest\\n' >> \"$out\"\nexit 0\n");
    EXPECT_EQ(applyWith(tail), expected);
}

TEST_F(LipSyncApplyFixture, AFailingToolLeavesNoWavAndTheWindowOpenWithItsText)
{
    useTool(
        QStringLiteral("echo '{\"type\":\"failure\",\"reason\":\"No speech.\"}' >&2\nexit 1\n"));
    const auto before = layerSummary(d.layers[0]);
    LipSyncPopup popup(d);
    show(popup, true);
    popup.applyButton()->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Lip Sync"));
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("No speech."));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_NE(popup.result(), QDialog::Accepted);
    EXPECT_TRUE(popup.applyButton()->isEnabled()) << "the user may try again";
    expectNoRunFilesLeft();
    EXPECT_EQ(layerSummary(d.layers[0]), before);
    popup.reject();
}

TEST_F(LipSyncApplyFixture, AToolThatFailsButExitsZeroNeverAppliesAnEarlierRunsCues)
{
    // The cues a run before this one left where every run used to write.
    QFile stale(LipSyncPopup::cacheDir() + QStringLiteral("/temp.dat"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("1 rest\n5 AI\n9 MBP\n");
    stale.close();
    useTool(QStringLiteral("echo '{\"type\":\"failure\",\"reason\":\"x\"}' >&2\nexit 0\n"));
    const auto before = layerSummary(d.layers[0]);
    LipSyncPopup popup(d);
    show(popup, true);
    popup.applyButton()->click();
    QFile::remove(stale.fileName());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Lip Sync"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Unable to open Rhubarb output")))
        << messages.shown[0].text.toStdString();
    EXPECT_NE(popup.result(), QDialog::Accepted);
    EXPECT_EQ(layerSummary(d.layers[0]), before);
    expectNoRunFilesLeft();
    popup.reject();
}

TEST_F(LipSyncApplyFixture, AMissingToolDisablesApplyAndSaysWhere)
{
    host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"),
                                   dir.filePath(QStringLiteral("gone")));
    const auto before = layerSummary(d.layers[0]);
    LipSyncPopup popup(d);
    show(popup, true);
    if (!d.rhubarbExecutablePath().isEmpty())
        GTEST_SKIP() << "a lip-sync tool lies beside the test programs";
    EXPECT_FALSE(popup.applyButton()->isEnabled());
    EXPECT_TRUE(popup.statusLabel()->text().startsWith(
        QStringLiteral("Rhubarb was not found next to the app.")));
    popup.onApplyClicked();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Rhubarb was not found next to the app."));
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(layerSummary(d.layers[0]), before);
    popup.reject();
}

// Without the tool every page says so in its status line, on opening and after each page switch,
// and Apply's tool tip says it too.
TEST_F(LipSyncApplyFixture, AMissingToolIsSaidOnEveryPage)
{
    host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"),
                                   dir.filePath(QStringLiteral("gone")));
    LipSyncPopup popup(d);
    show(popup, true);
    if (!d.rhubarbExecutablePath().isEmpty())
        GTEST_SKIP() << "a lip-sync tool lies beside the test programs";
    const QString missing =
        QStringLiteral("Rhubarb was not found next to the app. Place rhubarb (and its res folder) "
                       "in a “rhubarb” folder beside Vellumkin.");
    EXPECT_EQ(popup.statusLabel()->text(), missing);
    for (int page : {2, 1, 0, 2}) {
        SCOPED_TRACE(page);
        popup.pageButton(page)->click();
        ASSERT_EQ(popup.page(), page);
        EXPECT_FALSE(popup.applyButton()->isEnabled());
        EXPECT_EQ(popup.statusLabel()->text(), missing);
        EXPECT_EQ(popup.applyButton()->toolTip(), missing);
    }
    // The picker's buttons and the shape set change the page's hint, not what blocks Apply.
    popup.pageButton(0)->click();
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"Custom", [&] { popup.customButton()->click(); }},
        {"Phonemes", [&] { popup.phonemesButton()->click(); }},
        {"another set",
         [&] {
             QComboBox* sets = popup.shapeSetCombo();
             sets->setCurrentIndex((sets->currentIndex() + 1) % sets->count());
         }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        EXPECT_EQ(popup.statusLabel()->text(), missing);
        EXPECT_EQ(popup.applyButton()->toolTip(), missing);
    }
    popup.reject();
}

TEST_F(LipSyncApplyFixture, KeysLandFromThePlayheadBetweenKeys)
{
    useTool(QString::fromLatin1(kCues));
    // A second key at 40 makes the playhead at 20 an in-between of key 0.
    d.layers[0].frames[40] = d.layers[0].frames[0];
    d.currentFrame = 0;
    d.playhead = 20;
    const auto before = layerSummary(d.layers[0]);
    LipSyncPopup popup(d);
    show(popup, true);
    // The sound started before the playhead and still sounds there: the window offers it.
    ASSERT_EQ(popup.soundCombo()->count(), 1);
    ASSERT_EQ(popup.soundCombo()->itemData(0).toInt(), sound);
    ASSERT_TRUE(popup.applyButton()->isEnabled()) << popup.statusLabel()->text().toStdString();
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted) << messages.texts().size();
    EXPECT_EQ(layerSummary(d.layers[0]).at(0), before.at(0));
    int first = -1;
    for (const auto& [key, frame] : d.layers[0].frames) {
        if (!frame.clipChanges.empty()) {
            first = key;
            break;
        }
    }
    EXPECT_EQ(first, 20);
}

// ---- Apply on the Generated page ---------------------------------------------------------------

struct GeneratedApplyFixture : LipSyncWindowFixture
{
    int sound = -1;
    GeneratedApplyFixture()
    {
        // A plain mouth segment, the layer's content up to frame 60.
        d.layers[0].frames[0] = keyWithMouth(-1, -1);
        d.layers[0].frames[60] = d.layers[0].frames[0];
        binding();
        sound = addSound(0, 2000);
    }
    // The keys of the layer whose mouth segment carries drawing strokes.
    std::vector<int> drawnKeys() const
    {
        std::vector<int> out;
        for (const auto& [key, frame] : d.layers[0].frames) {
            const Figure* figure = frame.findFigure(kFigure);
            const int at = figure ? figure->getSegmentPosition(kMouth) : -1;
            if (at >= 0 && !figure->segments[std::size_t(at)].drawingStrokes.empty())
                out.push_back(key);
        }
        return out;
    }
};

TEST_F(GeneratedApplyFixture, TheRefusalsNameWhatIsMissing)
{
    useTool(QString::fromLatin1(kCues));
    {
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.page(), 2);
        // The selection went away after the window opened.
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.motionBindings.clear();
        popup.onApplyClicked();
        popup.reject();
    }
    d.selectedFigures = {kFigure};
    d.selectedSegment = kMouth;
    d.soundClips = SoundClipStore();
    {
        LipSyncPopup popup(d);
        show(popup, true);
        EXPECT_FALSE(popup.applyButton()->isEnabled());
        popup.onApplyClicked();
        popup.reject();
    }
    addSound(0, 2000);
    host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"), QString());
    {
        LipSyncPopup popup(d);
        show(popup, true);
        if (!d.rhubarbExecutablePath().isEmpty())
            GTEST_SKIP() << "a lip-sync tool lies beside the test programs";
        popup.onApplyClicked();
        popup.reject();
    }
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(
        messages.texts(),
        (std::vector<QString>{QStringLiteral("Select the segment the mouth should be drawn on."),
                              QStringLiteral("Choose a sound clip to analyze."),
                              QStringLiteral("Rhubarb was not found next to the app.")}));
    for (const auto& shown : messages.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Lip Sync"));
    EXPECT_TRUE(drawnKeys().empty());
}

TEST_F(GeneratedApplyFixture, AFailedRunKeepsTheSettingsAndLeavesNoFiles)
{
    useTool(
        QStringLiteral("echo '{\"type\":\"failure\",\"reason\":\"No speech.\"}' >&2\nexit 1\n"));
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(3));
    popup.timingCombo()->setCurrentIndex(2);
    popup.applyButton()->click();
    ASSERT_EQ(messages.texts(), std::vector<QString>{QStringLiteral("No speech.")});
    EXPECT_NE(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.styleCombo()->currentData().toInt(), 3);
    EXPECT_EQ(popup.timingCombo()->currentData().toInt(), 3);
    EXPECT_TRUE(popup.applyButton()->isEnabled());
    QDirIterator runs(LipSyncPopup::cacheDir(), {QStringLiteral("run-*")}, QDir::Dirs);
    EXPECT_FALSE(runs.hasNext());
    EXPECT_FALSE(QFileInfo::exists(toolWavArgument()));
    EXPECT_TRUE(drawnKeys().empty());

    // Apply works again once the tool does.
    useTool(QString::fromLatin1(kCues));
    popup.applyButton()->click();
    EXPECT_EQ(popup.result(), QDialog::Accepted);
    EXPECT_FALSE(drawnKeys().empty());
}

TEST_F(GeneratedApplyFixture, AFailedSoundExportSaysSoAndNeverRunsTheTool)
{
    useTool(QString::fromLatin1(kCues));
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    ASSERT_GE(popup.soundCombo()->currentIndex(), 0);
    popup.styleCombo()->setCurrentIndex(popup.styleCombo()->findData(4));
    // The clip now names a sound that was never loaded and whose file is gone (a loaded sound
    // is read from memory and needs no file).
    d.soundClips.find(sound)->keyframe.path = dir.filePath(QStringLiteral("gone.wav"));
    popup.applyButton()->click();
    ASSERT_EQ(messages.texts(),
              std::vector<QString>{QStringLiteral("Could not load the selected sound.")});
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Lip Sync"));
    EXPECT_TRUE(toolWavArgument().isEmpty()) << "the tool never ran";
    EXPECT_NE(popup.result(), QDialog::Accepted);
    EXPECT_EQ(popup.styleCombo()->currentData().toInt(), 4);
    EXPECT_TRUE(popup.applyButton()->isEnabled());
    QDirIterator runs(LipSyncPopup::cacheDir(), {QStringLiteral("run-*")}, QDir::Dirs);
    EXPECT_FALSE(runs.hasNext());
    EXPECT_TRUE(drawnKeys().empty());
    popup.reject();
}

TEST_F(GeneratedApplyFixture, MouthsAreDrawnFromThePlayheadInTheClampedStyle)
{
    useTool(QString::fromLatin1(kCues));
    d.layers[0].frames[40] = d.layers[0].frames[0];
    d.playhead = 20;
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    // The sound sounds at the playhead: the window offers it.
    ASSERT_EQ(popup.soundCombo()->count(), 1);
    ASSERT_EQ(popup.soundCombo()->itemData(0).toInt(), sound);
    // A style past the last one draws the last one.
    popup.styleCombo()->setItemData(popup.styleCombo()->currentIndex(), 12);
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted) << messages.texts().size();
    EXPECT_EQ(motionBinding(d)->mouthLipStyle, 10);
    const std::vector<int> drawn = drawnKeys();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 20);
    EXPECT_EQ(drawn.back(), 47);
}

// Cues whose frames map one to one onto the two-second sound's 48 frames (the last cue above
// frame 1 is 49, so the cue length is 48): keys rest at 0, MBP at 16, AI at 17, rest at 32 and
// rest at 48, which is the sound's end and never drawn. The one-frame MBP key is what tells
// the timings apart.
const char* kTightCues = "printf 'MohoSwitch1\\n1 rest\\n17 MBP\\n18 AI\\n33 rest\\n49 rest\\n' > "
                         "\"$out\"\nexit 0\n";

struct GeneratedPosesFixture : GeneratedApplyFixture
{
    // The mouth segment as the fixture made it, before any apply.
    Segment original;
    GeneratedPosesFixture()
    {
        const Figure* figure = d.layers[0].frames[0].findFigure(kFigure);
        original = figure->segments[std::size_t(figure->getSegmentPosition(kMouth))];
        d.playhead = 0;
    }
    static std::vector<double> strokeNumbers(const Segment& segment)
    {
        std::vector<double> out;
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            out.push_back(stroke.filled ? 1 : 0);
            out.push_back(stroke.closed ? 1 : 0);
            out.push_back(stroke.color.isValid() ? stroke.color.rgba() : -1.0);
            for (const ThickCubic& c : stroke.curves)
                for (const QPointF& q : {c.p0, c.cp1, c.cp2, c.p3})
                    out.insert(out.end(), {q.x(), q.y()});
        }
        return out;
    }
    // What a mouth of this pose looks like on the segment, drawn by the stroke builder alone:
    // the lips style gets contours built at lip and bow scale 1.
    std::vector<double> expected(int style, const MouthPose& pose, GeneratedMouthLook look) const
    {
        clampGeneratedMouthLook(look);
        Segment segment = original;
        QList<QPointF> outer;
        QList<QPointF> inner;
        if (style == 0)
            buildMouthContours(pose, outer, inner, 1.0, 1.0);
        applyGeneratedMouthToSegment(segment, outer, inner, style, pose, look);
        return strokeNumbers(segment);
    }
    std::vector<double> drawnAt(int frame)
    {
        const auto at = d.layers[0].frames.find(frame);
        if (at == d.layers[0].frames.end())
            return {};
        const Figure* figure = at->second.findFigure(kFigure);
        if (!figure || figure->getSegmentPosition(kMouth) < 0)
            return {};
        return strokeNumbers(figure->segments[std::size_t(figure->getSegmentPosition(kMouth))]);
    }
    static MouthPose halfway(const MouthPose& a, const MouthPose& b)
    {
        return {(a.open + b.open) / 2,         (a.smile + b.smile) / 2,   (a.round + b.round) / 2,
                (a.smirk + b.smirk) / 2,       (a.tongue + b.tongue) / 2, (a.press + b.press) / 2,
                (a.lowerLip + b.lowerLip) / 2, (a.wide + b.wide) / 2};
    }
    // Applies from the window with the style and timing a person picks, and checks every frame
    // of the sound against the pose expected there.
    void applyAndCheck(int style, const QString& timing, bool openClosed,
                       const std::function<MouthPose(int)>& poseAt)
    {
        useTool(QString::fromLatin1(kTightCues));
        LipSyncPopup popup(d);
        show(popup, true);
        ASSERT_EQ(popup.page(), 2);
        const int styleIndex = popup.styleCombo()->findData(style);
        ASSERT_GE(styleIndex, 0);
        popup.styleCombo()->setCurrentIndex(styleIndex);
        const int timingIndex = popup.timingCombo()->findText(timing);
        ASSERT_GE(timingIndex, 0);
        popup.timingCombo()->setCurrentIndex(timingIndex);
        if (popup.openClosedBox()->isChecked() != openClosed)
            popup.openClosedBox()->click();
        ASSERT_EQ(popup.openClosedBox()->isChecked(), openClosed);
        const GeneratedMouthLook look = popup.mouthLookFromControls();
        popup.applyButton()->click();
        ASSERT_EQ(popup.result(), QDialog::Accepted)
            << (messages.shown.empty() ? std::string() : messages.texts().front().toStdString());
        EXPECT_EQ(drawnKeys().front(), 0);
        EXPECT_EQ(drawnKeys().back(), 47);
        for (int frame = 0; frame < 48; ++frame) {
            SCOPED_TRACE(frame);
            EXPECT_EQ(drawnAt(frame), expected(style, poseAt(frame), look));
        }
    }
    // The poses of the cue table: rest is all zero, MBP presses the lips, AI opens 0.9 with a
    // smile of 0.1.
    static MouthPose rest() { return {}; }
    static MouthPose mbp()
    {
        MouthPose p;
        p.press = 1.0;
        return p;
    }
    static MouthPose ai()
    {
        MouthPose p;
        p.open = 0.9;
        p.smile = 0.1;
        return p;
    }
};

TEST_F(GeneratedPosesFixture, TheLipsStyleEveryFrameDrawsEachCueWithOneFrameInBetweens)
{
    // Every frame: the pose of the last key, and on a key's own frame the halfway pose between
    // it and the key before.
    applyAndCheck(0, QStringLiteral("Every frame"), false, [](int f) {
        if (f < 16)
            return rest();
        if (f == 16)
            return halfway(rest(), mbp());
        if (f == 17)
            return halfway(mbp(), ai());
        if (f < 32)
            return ai();
        if (f == 32)
            return halfway(ai(), rest());
        return rest();
    });
}

TEST_F(GeneratedPosesFixture, OnTwosHoldsEachMouthAtLeastTwoFramesWithoutInBetweens)
{
    // On twos: the MBP key shown at 16 stays for 17 though AI starts there; AI follows at 18,
    // two frames after the last change; rest comes at 32 whole.
    applyAndCheck(3, QStringLiteral("On twos"), false, [](int f) {
        if (f < 16)
            return rest();
        if (f < 18)
            return mbp();
        if (f < 32)
            return ai();
        return rest();
    });
}

TEST_F(GeneratedPosesFixture, OpenAndClosedDrawsOnlyAClosedOrAnOpenMouth)
{
    // Rest and MBP become the closed mouth (all zero), AI the open one of 0.85; the in-betweens
    // every frame still come on the keys' own frames.
    MouthPose open;
    open.open = 0.85;
    applyAndCheck(2, QStringLiteral("Every frame"), true, [open](int f) {
        if (f <= 16)
            return rest();
        if (f == 17)
            return halfway(rest(), open);
        if (f < 32)
            return open;
        if (f == 32)
            return halfway(open, rest());
        return rest();
    });
}

// Keys rest at 0, O at 16 and rest at 32 on the 48 frames of the two-second sound.
const char* kRoundCues = "printf 'MohoSwitch1\\n1 rest\\n17 O\\n33 rest\\n49 rest\\n' > \"$out\"\n"
                         "exit 0\n";

// Lip sync draws the Lips outline from the cue's own pose: a stored look that exaggerates and
// caps the opening leaves the lip-sync mouth's sizes as the cue table makes them, and the
// Thickness typed in the window is the outline's width. Worked by hand for "o" (open 0.5,
// round 0.55) on the 50-long mouth segment, whose ink box is 50 x 50 with a mouth unit of
// 0.46 x 50 / 36 = 23/36:
//   half width W = 36 x (1 - 0.35 x 0.55) = 29.07; lip factor K = 1 + 0.35 x 0.55 = 1.1925;
//   rise D = (6 + 6 x 0.55) x 0.5 = 4.65; drop G = 16 x 0.5 = 8; the mouth line is flat;
//   corners (-W, 0) and (W, 0) -> x 25 -/+ 18.5725, y 25 (the centre dip 2.2 x e^-50 is nil);
//   upper middle y = -D - 7K + 2.2 = -10.7975 -> 18.10160; lower middle y = G + 9K = 18.7325
//   -> 36.96799.
// The look taken as it is (open 0.6, round 1) would give W 23.4 and corners at 25 -/+ 14.95.
TEST_F(GeneratedPosesFixture, TheLipsOutlineTakesItsSizesFromTheCuesPoseAndItsWidthFromThickness)
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(GeneratedMouthStyle(0));
    look.exaggerate = 2.0;
    look.maxOpen = 0.6;
    d.setGeneratedMouthLook(GeneratedMouthStyle(0), look);
    useTool(QString::fromLatin1(kRoundCues));
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    ASSERT_EQ(popup.styleCombo()->currentData().toInt(), 0);
    SliderEdit* thickness = popup.lookSlider(QStringLiteral("Thickness"));
    ASSERT_NE(thickness, nullptr);
    ASSERT_FALSE(thickness->isHidden());
    popup.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&popup));
    QLineEdit* field = thickness->lineEdit();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("3.5"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_DOUBLE_EQ(d.generatedMouthLook(GeneratedMouthStyle(0)).thickness, 3.5);
    ASSERT_DOUBLE_EQ(d.generatedMouthLook(GeneratedMouthStyle(0)).exaggerate, 2.0);
    ASSERT_DOUBLE_EQ(d.generatedMouthLook(GeneratedMouthStyle(0)).maxOpen, 0.6);
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted)
        << (messages.shown.empty() ? std::string() : messages.texts().front().toStdString());

    const auto at = d.layers[0].frames.find(20);
    ASSERT_NE(at, d.layers[0].frames.end());
    const Figure* figure = at->second.findFigure(kFigure);
    ASSERT_NE(figure, nullptr);
    const Segment& mouth = figure->segments[std::size_t(figure->getSegmentPosition(kMouth))];
    ASSERT_FALSE(mouth.drawingStrokes.empty());
    const DrawingStroke& outline = mouth.drawingStrokes.front();
    EXPECT_TRUE(outline.closed);
    EXPECT_TRUE(outline.filled);
    EXPECT_TRUE(outline.hasThickness);
    EXPECT_DOUBLE_EQ(outline.thickness, 3.5);
    // One span from each of the twenty outer points: 0 the left corner, 5 the upper middle,
    // 10 the right corner, 15 the lower middle.
    ASSERT_EQ(outline.curves.size(), 20u);
    const struct
    {
        std::size_t span;
        double x;
        double y;
    } points[] = {{0, 25.0 - 18.5725, 25.0},
                  {5, 25.0, 18.10160},
                  {10, 25.0 + 18.5725, 25.0},
                  {15, 25.0, 36.96799}};
    for (const auto& p : points) {
        SCOPED_TRACE(p.span);
        EXPECT_NEAR(outline.curves[p.span].p0.x(), p.x, 1e-4);
        EXPECT_NEAR(outline.curves[p.span].p0.y(), p.y, 1e-4);
    }
}

TEST_F(GeneratedApplyFixture, WithNoToolInstalledTheProgramsOwnAnalyzerDrawsTheMouths)
{
    struct RestoreFolder
    {
        ~RestoreFolder() { setLipSyncAnalyzerFolder(QString()); }
    } restore;
    host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"), QString());
    setLipSyncAnalyzerFolder(QStringLiteral(VK_LIPSYNC_ANALYZER_DIR));
    ASSERT_EQ(d.rhubarbExecutablePath(),
              QStringLiteral(VK_LIPSYNC_ANALYZER_DIR "/vellumkin-lipsync"));
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    ASSERT_TRUE(popup.applyButton()->isEnabled()) << popup.statusLabel()->text().toStdString();
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted)
        << (messages.shown.empty() ? std::string() : messages.texts().front().toStdString());
    // The two seconds of tone from frame 0: mouths drawn from the playhead on.
    const std::vector<int> drawn = drawnKeys();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front(), 0);
    EXPECT_LE(drawn.back(), 48);
}

TEST_F(GeneratedApplyFixture, WithoutTheEnglishModelTheMouthsAreDrawnAndTheWindowSaysWhatToInstall)
{
    struct Restore
    {
        ~Restore()
        {
            setLipSyncAnalyzerFolder(QString());
            qunsetenv("VELLUMKIN_LIPSYNC_MODEL_DIR");
        }
    } restore;
    QTemporaryDir noModel;
    qputenv("VELLUMKIN_LIPSYNC_MODEL_DIR", noModel.path().toLocal8Bit());
    host.store.updateSettingString(QStringLiteral("lipSync/rhubarbPath"), QString());
    setLipSyncAnalyzerFolder(QStringLiteral(VK_LIPSYNC_ANALYZER_DIR));
    LipSyncPopup popup(d);
    show(popup, true);
    ASSERT_EQ(popup.page(), 2);
    popup.applyButton()->click();
    ASSERT_EQ(popup.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Lip Sync"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("pocketsphinx-en-us")))
        << messages.shown[0].text.toStdString();
    EXPECT_FALSE(drawnKeys().empty());
}

} // namespace

// The phoneme tiles draw their pictures once for each opening and each change of shape set, with
// the frames the file names and the stored map give them, not once per step that sets them.
TEST_F(LipSyncWindowFixture, ThePhonemeTilesAreDrawnOncePerOpeningAndShapeSetChange)
{
    d.layers[0].frames[0] = keyWithMouth(kPictures, -1);
    QStringList files;
    const char* names[] = {"idle.png", "mouth_MBP.png", "A-I.png", "mouth_e.png"};
    for (int i = 0; i < 4; ++i) {
        QImage pixels(20, 20, QImage::Format_RGB32);
        pixels.fill(QColor::fromHsv(i * 60, 200, 200));
        const QString path = dir.filePath(QLatin1String(names[i]));
        ASSERT_TRUE(pixels.save(path));
        files << path;
    }
    messages.fileListAnswers.push_back(files);
    d.addImages();
    ASSERT_EQ(d.imageGroups.size(), 1u);
    MouthSetup setup;
    setup.configured = true;
    setup.kind = MouthSetupKind::Cues;
    setup.cueFrames = {{QStringLiteral("o"), 1}};
    d.imageGroups[0].mouthSetup = setup;
    binding();

    LipSyncPopup popup(d);
    int drawn = 0;
    popup.shapeSlots()->setThumbnailSource([&](int frame, QSize size) {
        ++drawn;
        return d.lipSyncThumbnail(d.resolveCaddyTarget(), frame, size);
    });
    show(popup, true);
    const QList<int> frames = slotFrames(popup);
    ASSERT_EQ(frames.size(), 10);
    // Preston Blair: ai, e, o, u, fv, l, mbp, wq, other, rest; every tile shows a picture.
    EXPECT_EQ(frames[0], 2) << "A-I.png";
    EXPECT_EQ(frames[2], 1) << "the stored map";
    EXPECT_EQ(frames[6], 1) << "mouth_MBP.png";
    EXPECT_EQ(drawn, 10) << "one picture per tile";

    drawn = 0;
    QComboBox* set = popup.shapeSetCombo();
    set->setCurrentIndex(set->findText(QStringLiteral("Open / Closed")));
    EXPECT_EQ(slotNames(popup).size(), 2);
    EXPECT_EQ(drawn, 2) << "one picture per tile of the new set";
    popup.reject();
}

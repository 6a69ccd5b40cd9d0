// Accepting the Create Eyes window builds the eyes on the figure, segment, layer and key frame
// captured when it opened, whatever the user did meanwhile, and gives the user's own layer, key,
// playhead and selection back; a target gone by then makes nothing.
#include "director/core/director.h"

#include "director/faces/generated_faces.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "geometry/utilities.h"
#include "panels/create_eyes_dialog.h"
#include "panels/face_dialogs.h"
#include "seams/recording_user_messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr int kEyesFigure = 3;
constexpr int kEyesSegment = 4;

Frame keyWithEyesSegment()
{
    Segment holder;
    holder.id = kEyesSegment;
    holder.angle = M_PI / 2.0;
    holder.length = 60.0;
    holder.buildLocation();
    Figure figure;
    figure.id = kEyesFigure;
    figure.segments.push_back(holder);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

struct CreateEyesAcceptFixture : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    RecordingUserMessages messages;
    UserMessages* before = nullptr;
    // Opened on key frame 10 of the third layer.
    const FaceDialogRequest request{kEyesFigure, kEyesSegment, 2, 10};

    CreateEyesAcceptFixture()
    {
        before = installUserMessages(&messages);
        d.layers.assign(3, Layer());
        for (Layer& layer : d.layers) {
            layer.frames[0] = Frame();
            layer.frames[20] = Frame();
        }
        d.layers[2].frames[10] = keyWithEyesSegment();
        // Then the user moved on: the first layer, its key 0, the playhead at 7, another
        // selection.
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 7;
        d.selectedFigures = {99};
        d.selectedSegment = 5;
    }
    ~CreateEyesAcceptFixture() override { installUserMessages(before); }
};

TEST_F(CreateEyesAcceptFixture, TheEyesGoOnTheCapturedKeyAndTheUsersPlaceComesBack)
{
    CreateEyesDialog dialog;
    // The controls count as they are at Apply.
    dialog.twoEyesBox()->setChecked(!dialog.twoEyesBox()->isChecked());
    const bool twoEyes = dialog.twoEyesBox()->isChecked();
    const DirectorSnapshot start = takeDirectorSceneSnapshot();
    createEyesAccepted(d, dialog, request);

    EXPECT_EQ(d.activeLayer, 0);
    EXPECT_EQ(d.currentFrame, 0);
    EXPECT_EQ(d.playhead, 7);
    EXPECT_EQ(d.selectedFigures, std::vector<int>{99});
    EXPECT_EQ(d.selectedSegment, 5);
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].name, QStringLiteral("Eyes"));
    const Segment& eyes = d.layers[2].frames.at(10).figures[0].segments[0];
    EXPECT_EQ(eyes.segGroupId, d.groups[0].id);
    EXPECT_EQ(d.groups[0].lookTargets.size(), twoEyes ? 2u : 1u);
    EXPECT_TRUE(messages.shown.empty());

    // Nothing else changed: one undo gives back the whole scene as it was.
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(start, takeDirectorSceneSnapshot()));
}

TEST_F(CreateEyesAcceptFixture, ATargetGoneMeanwhileMakesNothingAndSaysNothing)
{
    struct Case
    {
        const char* name;
        std::function<void()> remove;
    };
    const Case cases[] = {
        {"key frame", [&] { d.layers[2].frames.erase(10); }},
        {"figure", [&] { d.layers[2].frames[10].figures.clear(); }},
        {"segment", [&] { d.layers[2].frames[10].figures[0].segments.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers[2].frames[10] = keyWithEyesSegment();
        c.remove();
        CreateEyesDialog dialog;
        const DirectorSnapshot start = takeDirectorSnapshot();
        createEyesAccepted(d, dialog, request);
        EXPECT_TRUE(sameDirectorState(start, takeDirectorSnapshot()));
        EXPECT_TRUE(messages.shown.empty());
    }
}

// The layer the dialog was opened on is held as its place in the list: after layers are deleted
// or reordered, Apply works on whatever layer stands there now, and makes nothing when that one
// lacks the key frame, the figure or the segment, or no layer stands there.
TEST_F(CreateEyesAcceptFixture, AfterTheLayersChangeTheEyesGoOnTheLayerAtTheOpeningsPlace)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        int eyesLayer; // where the clip is attached afterwards, -1 for none
    };
    const Case cases[] = {
        {"the first layer deleted: no third layer", [&] { d.layers.erase(d.layers.begin()); }, -1},
        {"the third layer moved first: the third place lacks key 10",
         [&] { std::rotate(d.layers.begin(), d.layers.begin() + 2, d.layers.end()); }, -1},
        {"a layer with the same key moved into the third place",
         [&] {
             d.layers[0].frames[10] = keyWithEyesSegment();
             d.layers[2].frames.erase(10);
             std::swap(d.layers[0], d.layers[2]);
         },
         2},
        {"a layer added in front: the third place is the old second",
         [&] { d.layers.insert(d.layers.begin(), d.layers[0]); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.layers.assign(3, Layer());
        for (Layer& layer : d.layers) {
            layer.frames[0] = Frame();
            layer.frames[20] = Frame();
        }
        d.layers[2].frames[10] = keyWithEyesSegment();
        d.groups.clear();
        d.activeLayer = 0;
        d.currentFrame = 0;
        c.change();
        CreateEyesDialog dialog;
        createEyesAccepted(d, dialog, request);
        EXPECT_EQ(d.activeLayer, 0);
        EXPECT_EQ(d.currentFrame, 0);
        EXPECT_TRUE(messages.shown.empty());
        if (c.eyesLayer < 0) {
            EXPECT_TRUE(d.groups.empty());
            continue;
        }
        ASSERT_EQ(d.groups.size(), 1u);
        const Segment& eyes =
            d.layers[std::size_t(c.eyesLayer)].frames.at(10).figures[0].segments[0];
        EXPECT_EQ(eyes.segGroupId, d.groups[0].id);
    }
}

// ---- through the Create Eyes command ---------------------------------------------------------

// The main window as far as the command needs it: a window the dialogs open over.
class EyesDialogHost : public vktest::FakeMainWindow
{
public:
    QWidget window;
    QWidget* dialogParent() override { return &window; }
};

QPushButton* eyesDialogButton(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

struct CreateEyesCommandFixture : ::testing::Test
{
    std::optional<vktest::DirectorRig> rig;
    EyesDialogHost host;
    RecordingUserMessages messages;
    UserMessages* before = nullptr;

    CreateEyesCommandFixture() { before = installUserMessages(&messages); }
    ~CreateEyesCommandFixture() override
    {
        for (QDialog* dialog : host.window.findChildren<QDialog*>())
            delete dialog;
        createEyesDialogOpener() = nullptr;
        rig.reset();
        Director::instance().mainWindow = nullptr;
        installUserMessages(before);
    }
    Director& d() { return Director::instance(); }

    // A new document: three layers, the eyes segment on the third layer's key 10, another
    // figure on the first layer's key 0; the third layer's key 10 current with the eyes segment
    // selected.
    void freshScene()
    {
        rig.reset();
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState(); // figure ids count from the start again
        rig.emplace();
        Director& director = d();
        director.setMainWindow(&host);
        installFaceDialogs(director);
        director.layers.assign(3, Layer());
        for (Layer& layer : director.layers) {
            layer.frames[0] = Frame();
            layer.frames[20] = Frame();
        }
        director.layers[2].frames[10] = keyWithEyesSegment();
        Segment other;
        other.id = 6;
        other.length = 40.0;
        other.buildLocation();
        Figure figure;
        figure.id = 5;
        figure.segments.push_back(other);
        director.layers[0].frames[0].figures.push_back(figure);
        director.activeLayer = 2;
        director.currentFrame = 10;
        director.playhead = 10;
        director.selectedFigures = {kEyesFigure};
        director.selectedSegment = kEyesSegment;
    }
    // The user moves on: the first layer, its key 0, the playhead at 7, the other figure's
    // segment selected (which would allow a dialog of its own).
    void moveOn()
    {
        Director& director = d();
        director.activeLayer = 0;
        director.currentFrame = 0;
        director.playhead = 7;
        director.selectedFigures = {5};
        director.selectedSegment = 6;
    }
    QList<CreateEyesDialog*> openDialogs() const
    {
        return host.window.findChildren<CreateEyesDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(CreateEyesCommandFixture, AskingAgainRaisesTheOpenDialogWhichStillBuildsOnItsFirstTarget)
{
    // What building the eyes on the first target gives, done by hand: the third layer's key 10
    // current for the build, then the user's place back.
    freshScene();
    const EyeStyle style = EyeStyle::Pixel;
    CreateEyesDialog reference;
    reference.twoEyesBox()->setChecked(false);
    const GeneratedEyeLook look = reference.look();
    moveOn();
    d().activeLayer = 2;
    d().currentFrame = 10;
    ASSERT_TRUE(d().createEyesClip(kEyesFigure, kEyesSegment, style, EyePlacement::Single, look));
    d().activeLayer = 0;
    d().currentFrame = 0;
    d().updateViews(false);
    const DirectorSnapshot expected = takeDirectorSnapshot();

    freshScene();
    d().createEyes();
    ASSERT_EQ(openDialogs().size(), 1);
    QPointer<CreateEyesDialog> dialog = openDialogs().front();
    moveOn();
    d().createEyes();
    ASSERT_EQ(openDialogs().size(), 1) << "no second dialog";
    EXPECT_EQ(openDialogs().front(), dialog.data());
    // The controls as they stand at Apply count.
    dialog->twoEyesBox()->setChecked(false);
    dialog->styleCombo()->setCurrentIndex(dialog->styleCombo()->findData(int(style)));
    eyesDialogButton(*dialog, QStringLiteral("Apply"))->click();
    EXPECT_TRUE(sameDirectorState(expected, takeDirectorSnapshot()));
    EXPECT_TRUE(messages.shown.empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull()) << "the finished dialog goes";
}

TEST_F(CreateEyesCommandFixture, CancelOrClosingDeletesTheDialogAndCreatesNothing)
{
    for (const char* how : {"Cancel", "close"}) {
        SCOPED_TRACE(how);
        freshScene();
        const DirectorSnapshot start = takeDirectorSnapshot();
        d().createEyes();
        ASSERT_EQ(openDialogs().size(), 1);
        QPointer<CreateEyesDialog> dialog = openDialogs().front();
        if (QString::fromLatin1(how) == QStringLiteral("close"))
            dialog->close();
        else
            eyesDialogButton(*dialog, QStringLiteral("Cancel"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(sameDirectorState(start, takeDirectorSnapshot()));
        EXPECT_TRUE(messages.shown.empty());
    }
}

} // namespace

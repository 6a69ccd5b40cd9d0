// Accepting the Create Eyes window builds the eyes on the figure, segment, layer and key frame
// captured when it opened, whatever the user did meanwhile, and gives the user's own layer, key,
// playhead and selection back; a target gone by then makes nothing.
#include "director/director.h"

#include "director/director_generated_faces.h"
#include "director/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "panels/create_eyes_dialog.h"
#include "panels/face_dialogs.h"
#include "seams/recording_user_messages.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <cmath>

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

} // namespace

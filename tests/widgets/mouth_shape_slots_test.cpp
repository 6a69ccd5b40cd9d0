/*
 * Checks how mouth shape slots are pointed at drawing frames and how the page around them turns
 * the slots, role combos and morph rows into a stored setup. The first tests work on the slots
 * alone: stepping, clamping, thumbnails and matching by file name. The saving tests add pages
 * whose callbacks read and write a setup held in the fixture, so each save can be counted and
 * inspected. The last test calls the conversion function directly, without widgets. In the slot
 * tests a frame count is set and the slots are built before an index is touched.
 */
#include "widgets/mouth_shape_slots.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QStringList kPrestonKeys = {"ai", "e", "o", "u", "fv", "l", "mbp", "wq", "other", "rest"};
const QStringList kPrestonNames = {"A I", "E",     "O",   "U",     "F V",
                                   "L",   "M B P", "W Q", "Other", "Rest"};

// Finds a slot by key and returns a reference, so callers can change the slot in place. A
// reference must be returned even for an unknown key, hence the static stand-by slot; the test is
// marked as failed but runs on. Its button and label pointers may not be usable then.
MouthShapeSlots::ShapeSlot& slotOf(MouthShapeSlots& shapes, const QString& key)
{
    for (auto& slot : shapes.shapeSlots()) {
        if (slot.key == key)
            return slot;
    }
    static MouthShapeSlots::ShapeSlot none;
    ADD_FAILURE() << "no slot " << key.toStdString();
    return none;
}

// With 3 frames the ring is Off (-1), 0, 1, 2 and back to Off, in both directions. The label
// counts from 1, so index 2 reads "3 / 3".
TEST(MouthShapeSlots, StepperCyclesThroughOffAndTheFrames)
{
    MouthShapeSlots shapes;
    shapes.setTarget(true, 3);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    auto& open = shapes.shapeSlots()[1];
    ASSERT_EQ(open.index, 1); // slot i starts on frame i
    open.nextButton->click();
    EXPECT_EQ(open.index, 2);
    EXPECT_EQ(open.indexLabel->text(), QStringLiteral("3 / 3"));
    open.nextButton->click();
    EXPECT_EQ(open.index, -1);
    EXPECT_EQ(open.indexLabel->text(), QStringLiteral("Off"));
    open.nextButton->click();
    EXPECT_EQ(open.index, 0);
    EXPECT_EQ(open.indexLabel->text(), QStringLiteral("1 / 3"));
    open.prevButton->click();
    EXPECT_EQ(open.index, -1);
    open.prevButton->click();
    EXPECT_EQ(open.index, 2);
    EXPECT_EQ(open.indexLabel->text(), QStringLiteral("3 / 3"));
}

TEST(MouthShapeSlots, NoFramesShowADashAndDisableTheButtons)
{
    MouthShapeSlots shapes;
    shapes.setTarget(true, 0);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    for (const auto& slot : shapes.shapeSlots()) {
        EXPECT_EQ(slot.indexLabel->text(), QStringLiteral("—"));
        EXPECT_FALSE(slot.prevButton->isEnabled());
        EXPECT_FALSE(slot.nextButton->isEnabled());
    }
    // Called directly because the disabled buttons would not send a click. With no frames to step
    // through, the index stays where it was.
    shapes.imageNavClicked(1);
    EXPECT_EQ(shapes.shapeSlots()[0].index, 0);
}

TEST(MouthShapeSlots, IndexesAreClampedAtTheNextRefresh)
{
    MouthShapeSlots shapes;
    shapes.setTarget(true, 3);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, false);
    EXPECT_EQ(shapes.shapeSlots()[0].index, -1); // motion-capture slots start Off
    // Writing the index directly skips the clamping, which happens in the refresh. With 3 frames,
    // 7 drops to the last frame, 2, and -5 rises to -1, which is Off.
    shapes.shapeSlots()[0].index = 7;
    shapes.shapeSlots()[1].index = -5;
    shapes.refreshSlotThumbnails();
    EXPECT_EQ(shapes.shapeSlots()[0].index, 2);
    EXPECT_EQ(shapes.shapeSlots()[1].index, -1);
    // A pinned frame has no Off state, so its range is 0 to 2 and -3 gives 0, not -1.
    EXPECT_EQ(shapes.pinnedFrameIndex(9), 2);
    EXPECT_EQ(shapes.pinnedFrameIndex(-3), 0);
}

TEST(MouthShapeSlots, ThumbnailsComeFromTheTargetOrThePlaceholder)
{
    MouthShapeSlots shapes;
    // The red channel carries the frame number, so a pixel tells which frame was asked for: frame
    // 1 gives 100. The grey expected for a slot that is Off cannot come from this source.
    shapes.setThumbnailSource([](int frame, QSize size) {
        QPixmap pixmap(size);
        pixmap.fill(QColor(frame * 100, 0, 0));
        return pixmap;
    });
    shapes.setTarget(true, 3);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    shapes.shapeSlots()[0].index = -1;
    shapes.refreshSlotThumbnails();
    EXPECT_EQ(shapes.shapeSlots()[0].thumbLabel->pixmap().toImage().pixelColor(5, 5),
              QColor(43, 43, 43));
    EXPECT_EQ(shapes.shapeSlots()[1].thumbLabel->pixmap().toImage().pixelColor(5, 5),
              QColor(100, 0, 0));
    EXPECT_EQ(shapes.shapeSlots()[1].thumbLabel->pixmap().size(), QSize(112, 112));
}

TEST(MouthShapeSlots, FileNamesPreassignSlots)
{
    MouthShapeSlots shapes;
    shapes.setTarget(true, 5);
    shapes.rebuildShapeSlots(kPrestonKeys, kPrestonNames, true);
    // List positions are frame numbers. "mbp" is slot 6 but ends on 2, the place of mouth_MBP.png,
    // so case and a prefix do not prevent a match. "e" takes 1 from e.png, not 3 from eh.png.
    shapes.applyFilenameShapeMapping({"pic.png", "e.png", "mouth_MBP.png", "eh.png", "idle.png"});
    EXPECT_EQ(slotOf(shapes, "e").index, 1);
    EXPECT_EQ(slotOf(shapes, "mbp").index, 2);
    EXPECT_EQ(slotOf(shapes, "rest").index, 4);
    EXPECT_EQ(slotOf(shapes, "ai").index, 0); // unmatched slots keep their start
    EXPECT_EQ(slotOf(shapes, "u").index, 3);

    MouthShapeSlots plain;
    plain.setTarget(true, 2);
    plain.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    plain.applyFilenameShapeMapping({"a.png", "b.png"});
    EXPECT_EQ(plain.slotIndexes(), (QList<std::pair<QString, int>>{{"closed", 0}, {"open", 1}}));
}

// Stands in for the settings: the first callback hands out the stored setup, the second replaces
// it and counts the save, the third logs requests to turn live tracking on or off. The slots are
// declared before the pages, which hold a pointer to them.
struct SavingFixture : ::testing::Test
{
    MouthShapeSlots shapes;
    MouthSetup stored;
    int stores = 0;
    QList<bool> tracking;
    MouthSetupPages pages{&shapes,
                          {[this] { return stored; },
                           [this](const MouthSetup& s) {
                               stored = s;
                               ++stores;
                           },
                           [this](bool on) { tracking.append(on); }}};
};

TEST_F(SavingFixture, PhonemeSlotsStoreTheCueMap)
{
    shapes.setTarget(true, 3);
    shapes.rebuildShapeSlots(kPrestonKeys, kPrestonNames, true);
    stored.configured = true;
    stored.roles = {MouthRole::Open};
    // Every slot goes Off first, so the saved map holds just the two cues set below. Slots that
    // are Off get no entry. These direct writes save nothing, which is why one click gives a store
    // count of 1.
    for (auto& slot : shapes.shapeSlots())
        slot.index = -1;
    slotOf(shapes, "ai").index = 0;
    slotOf(shapes, "o").index = 1;
    // Stepping "o" back through its button saves at once.
    slotOf(shapes, "o").prevButton->click();
    EXPECT_EQ(stores, 1);
    // Two cues may share a frame: "o" steps from 1 to 0, where "ai" already is.
    const std::map<QString, int> expected = {{"ai", 0}, {"o", 0}};
    EXPECT_EQ(stored.cueFrames, expected);
    EXPECT_EQ(stored.kind, MouthSetupKind::Cues);
    EXPECT_EQ(stored.roles, QList<int>{MouthRole::Open});
    EXPECT_TRUE(stored.configured);
}

TEST_F(SavingFixture, OpenClosedSlotsRebuildTheRoles)
{
    shapes.setTarget(true, 3);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    pages.shapeSet = MouthShapeSet::OpenClosed;
    // Four old roles, more than the 3 frames, show that the list is rebuilt and not patched: none
    // of them survives the save.
    stored.roles = {MouthRole::Smile, MouthRole::Round, MouthRole::Rest, MouthRole::Smile};
    shapes.shapeSlots()[0].index = 0;
    shapes.shapeSlots()[1].index = 1;
    shapes.imageNavClicked(3); // open: 1 -> 2
    // The list is indexed by frame: closed on 0, nothing on 1, open on 2. It ends at the last
    // frame in use.
    EXPECT_EQ(stored.roles, (QList<int>{MouthRole::Closed, 0, MouthRole::Open}));
    EXPECT_EQ(stored.shapeSet, MouthShapeSet::OpenClosed);
    shapes.shapeSlots()[0].index = 1;
    shapes.shapeSlots()[1].index = 1;
    pages.saveSetup();
    // When both slots share frame 1, Open wins over Closed. Frame 2 is unused, so the list has two
    // entries although there are three frames.
    EXPECT_EQ(stored.roles, (QList<int>{0, MouthRole::Open}));
}

TEST_F(SavingFixture, PagesAndPickersDecideWhatIsSaved)
{
    shapes.setTarget(true, 2);
    shapes.rebuildShapeSlots({"closed", "open"}, {"Closed", "Open"}, true);
    QComboBox role0, role1;
    for (QComboBox* combo : {&role0, &role1})
        combo->addItems({"Unused", "Rest", "Smile", "Open", "Round", "Closed"});
    role0.setCurrentIndex(MouthRole::Rest);
    role1.setCurrentIndex(MouthRole::Open);
    pages.customSlotCombos = {&role0, &role1};

    // Choosing the Generated page does not save, here or later in the test, while choosing
    // Drawings does.
    pages.setPage(MouthSetupPage::Generated);
    EXPECT_EQ(stores, 0);
    pages.setPage(MouthSetupPage::Drawings);
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(stored.kind, MouthSetupKind::Cues);
    pages.setPicker(MouthSetupPicker::Custom);
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(stored.kind, MouthSetupKind::Roles);
    EXPECT_EQ(stored.roles, (QList<int>{MouthRole::Rest, MouthRole::Open}));
    pages.setPage(MouthSetupPage::Generated);
    EXPECT_EQ(stores, 2);
    // Coming back to Drawings saves with the picker still on Custom, so the kind is Roles again.
    pages.setPage(MouthSetupPage::Drawings);
    EXPECT_EQ(stores, 3);
    EXPECT_EQ(stored.kind, MouthSetupKind::Roles);
    pages.setPicker(MouthSetupPicker::Phonemes);
    EXPECT_EQ(stored.kind, MouthSetupKind::Cues);
    EXPECT_TRUE(tracking.isEmpty()); // lip-sync mode leaves live tracking alone

    // Outside lip-sync mode the page also drives live tracking: Generated turns it on and Morph
    // turns it off.
    pages.forSelection = false;
    pages.setPage(MouthSetupPage::Generated);
    pages.setPage(MouthSetupPage::Morph);
    EXPECT_EQ(tracking, (QList<bool>{true, false}));
    EXPECT_EQ(stored.kind, MouthSetupKind::Morph);

    // While syncing is set, a picker change must not save. The count is taken first so that the
    // check does not depend on how many saves the steps above made.
    pages.syncing = true;
    const int before = stores;
    pages.setPicker(MouthSetupPicker::Custom);
    EXPECT_EQ(stores, before);
}

// Each row holds a stop position, the chosen key and the keys its combo offers. Old stops are
// matched to rows by position, so an old key is lost only where the combo could have shown it or
// another was chosen.
TEST(MouthSetupChoices, MorphRowsKeepKeysTheirComboCannotShow)
{
    MouthSetup old;
    old.configured = true;
    old.morphChannel = "mouth";
    old.morphStops = {{0.5, "mouthSmile"}, {1.0, "e"}, {2.0, "jawOpen"}};
    MouthSetupChoices choices;
    choices.page = MouthSetupPage::Morph;
    choices.morphRows = {{0.5, "", {"e", "ai"}},        // combo can't show mouthSmile: kept
                         {1.0, "", {"e", "ai"}},        // combo offers e: cleared, dropped
                         {2.0, "mouthFunnel", {"ai"}}}; // an explicit choice wins
    const MouthSetup saved = mouthSetupFromChoices(old, choices);
    EXPECT_EQ(saved.morphStops, (QList<MouthMorphStop>{{0.5, "mouthSmile"}, {2.0, "mouthFunnel"}}));
    EXPECT_EQ(saved.morphChannel, QStringLiteral("mouth"));
    // Without rows the old stops stay.
    choices.morphRows.clear();
    EXPECT_EQ(mouthSetupFromChoices(old, choices).morphStops, old.morphStops);
    // The Generated page keeps a configured setup's kind, else Roles.
    choices.page = MouthSetupPage::Generated;
    old.kind = MouthSetupKind::Morph;
    EXPECT_EQ(mouthSetupFromChoices(old, choices).kind, MouthSetupKind::Morph);
    old.configured = false;
    EXPECT_EQ(mouthSetupFromChoices(old, choices).kind, MouthSetupKind::Roles);
}

} // namespace

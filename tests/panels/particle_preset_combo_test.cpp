// The preset chooser driven as a user drives it: rows chosen by their data, dialogs answered from
// the recording receivers.
#include "combo_list_click.h"

#include "common/test_support.h"
#include "panels/particle_input_answers.h"
#include "panels/particle_preset_combo.h"
#include "particles/particle_library_fixture.h"
#include "seams/recording_user_messages.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <deque>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Replaces the message, text and item dialogs with recorders, so a test queues its answers before
// choosing an action row. An empty text or item queue acts as a cancelled dialog.
class PresetComboTest : public ParticleLibraryTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the replacements live entirely
        // inside its lifetime.
        ParticleLibraryTest::SetUp();
        previous = installUserMessages(&messages);
        ParticleInputAnswers::setTextAsker(
            [this](QWidget*, const QString& title, const QString& label, QString& answer) {
                // Title and label are joined with a bar so that one string comparison checks both.
                asked << title + "|" + label;
                // Returning false leaves answer untouched, which is how the chooser sees a cancel.
                if (textAnswers.empty())
                    return false;
                answer = textAnswers.front();
                textAnswers.pop_front();
                return true;
            });
        ParticleInputAnswers::setItemAsker([this](QWidget*, const QString& title, const QString&,
                                                  const QStringList& items, int& chosen) {
            asked << title;
            offered = items;
            if (itemAnswers.empty())
                return false;
            // The answer is a position in the offered list, not a name, so a test can tell two
            // entries with the same name apart.
            chosen = itemAnswers.front();
            itemAnswers.pop_front();
            return true;
        });
    }
    void TearDown() override
    {
        // Both askers capture this fixture, so they have to be dropped before it is destroyed. The
        // earlier message receiver is put back for the same reason: messages is a member.
        ParticleInputAnswers::setTextAsker(nullptr);
        ParticleInputAnswers::setItemAsker(nullptr);
        installUserMessages(previous);
        ParticleLibraryTest::TearDown();
    }

    static int rowOf(const QComboBox& combo, const QString& data)
    {
        // Looks up by the row's data because the shown text is indented and names can repeat.
        // Gives -1 when no row carries the data, which tests use to check that a row is absent;
        // with repeated data, as for headings, it gives the first match.
        return combo.findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    // Chooses a row with a click in the open list: only a row with item flags can be chosen.
    static bool choose(ParticlePresetCombo& combo, int row)
    {
        // The row has to exist, since its item is dereferenced. False here means the row cannot be
        // chosen, and no click is sent.
        auto* model = qobject_cast<QStandardItemModel*>(combo.model());
        if (!model->item(row)->isEnabled() || !model->item(row)->isSelectable())
            return false;
        return paneltest::clickComboListRow(combo, row);
    }

    SceneFx current()
    {
        SceneFx fx;
        fx.type = SceneFxParticles;
        // The rate of 42 is a marker: finding it again in a stored or imported preset shows that
        // the effect supplied by the callback was the one written.
        fx.particleEmitRate = 42;
        return fx;
    }

    RecordingUserMessages messages;
    UserMessages* previous = nullptr;
    // Both queues are used from the front, one entry per dialog, so answers are given in the order
    // they were pushed.
    std::deque<QString> textAnswers;
    std::deque<int> itemAnswers;
    QStringList asked;
    QStringList offered;
};

TEST_F(PresetComboTest, HeadingsCannotBeChosenAndCustomClearsWithoutSignal)
{
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    QSignalSpy spy(&combo, &ParticlePresetCombo::presetChosen);
    EXPECT_EQ(combo.itemText(0), "(Custom)");
    const int heading = rowOf(combo, ParticlePresetCombo::kHeading);
    ASSERT_GT(heading, 0);
    EXPECT_FALSE(choose(combo, heading));
    EXPECT_EQ(combo.itemData(heading, Qt::FontRole).value<QFont>().weight(), QFont::Bold);

    const ParticlePreset& first = ParticlePresets::builtins(SceneFxParticles).front();
    const int row = rowOf(combo, first.id);
    ASSERT_TRUE(choose(combo, row));
    EXPECT_EQ(combo.currentId(), first.id);
    EXPECT_EQ(combo.itemText(row), "   " + first.name);
    // Two choices of the same row have to give two signals, so the chooser cannot rely on a change
    // of index alone.
    ASSERT_TRUE(choose(combo, row)); // the current preset again re-applies
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(combo.currentIndex(), row);

    // Going to "(Custom)" empties the id but leaves the count at 2: there is no preset to apply.
    ASSERT_TRUE(choose(combo, 0));
    EXPECT_TRUE(combo.currentId().isEmpty());
    EXPECT_EQ(spy.count(), 2);

    combo.showCustom(); // already "(Custom)": nothing changes
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(PresetComboTest, SaveListsUnderMyPresetsAndSelectsIt)
{
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    QSignalSpy spy(&combo, &ParticlePresetCombo::presetChosen);
    // With no user preset stored there is nothing to delete, so the Delete row is missing until
    // the save below.
    EXPECT_LT(rowOf(combo, ParticlePresetCombo::kDelete), 0);
    // The outer spaces must be trimmed before storing. The three spaces in the expected row text
    // are the list's own indent, the same as for built-in presets.
    textAnswers.push_back("  Sparkle  ");
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kSave)));
    EXPECT_EQ(asked.value(0), "Save Preset|Preset name:");
    // Saving selects the new row without a presetChosen signal, as the effect already has these
    // values.
    EXPECT_EQ(spy.count(), 0);
    ASSERT_TRUE(combo.currentId().startsWith("user:"));
    EXPECT_EQ(combo.currentText(), "   Sparkle");
    const int heading = combo.findText("My Presets");
    ASSERT_GT(heading, 0);
    EXPECT_GT(combo.currentIndex(), heading);
    EXPECT_GE(rowOf(combo, ParticlePresetCombo::kDelete), 0);
    combo.show();
    // The popup is opened just for the picture, and events are processed first so that it is laid
    // out before the grab.
    combo.showPopup();
    QCoreApplication::processEvents();
    combo.view()->window()->grab().save(vktest::artefactPath("particle_preset_chooser.png"));
    combo.hidePopup();
    const auto users = ParticlePresetFiles::userPresets(SceneFxParticles);
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].fx.particleEmitRate, 42);
}

TEST_F(PresetComboTest, CancelledActionsReturnToTheCurrentRow)
{
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    for (const QString& action :
         {ParticlePresetCombo::kSave, ParticlePresetCombo::kImport, ParticlePresetCombo::kExport}) {
        // No answers are queued, so each action ends as cancelled. The action row must not stay
        // current: the combo goes back to row 0 here, and to the chosen preset in the second half.
        ASSERT_TRUE(choose(combo, rowOf(combo, action)));
        EXPECT_EQ(combo.currentIndex(), 0) << action.toStdString();
    }
    const QString id = ParticlePresets::builtins(SceneFxParticles)[1].id;
    choose(combo, rowOf(combo, id));
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kExport)));
    EXPECT_EQ(combo.currentIndex(), rowOf(combo, id));
    // The export was offered the preset's own name.
    EXPECT_EQ(messages.shown.back().text,
              ParticlePresets::builtins(SceneFxParticles)[1].name + ".vkparticle");
}

TEST_F(PresetComboTest, TypeWithoutBuiltinsListsCustomUsersAndActions)
{
    SceneFx grain;
    grain.type = SceneFxGrain;
    // This preset is of the particle type, so the grain chooser must not list it. That also leaves
    // out the Delete row, and just five rows remain, the blank text being one of them.
    ASSERT_FALSE(ParticlePresetFiles::saveUserPreset("Mine", current()).isEmpty());
    ParticlePresetCombo combo(SceneFxGrain, [grain] { return grain; });
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    EXPECT_EQ(texts, QStringList({"(Custom)", "", "Save Current as Preset...", "Import Preset...",
                                  "Export Current..."}));
}

TEST_F(PresetComboTest, DeleteRemovesTheChosenOfTwoEqualNames)
{
    const QString a = ParticlePresetFiles::saveUserPreset("Twin", current());
    SceneFx other = current();
    other.particleEmitRate = 7;
    const QString b = ParticlePresetFiles::saveUserPreset("Twin", other);
    ASSERT_FALSE(a.isEmpty());
    ASSERT_FALSE(b.isEmpty());
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    const auto before = ParticlePresetFiles::userPresets(SceneFxParticles);
    ASSERT_EQ(before.size(), 2u);
    // The second twin is made current before it is deleted, so the test also covers losing the
    // current preset: the combo falls back to "(Custom)" with no signal. Ids are taken from the
    // listing itself, so the result does not depend on which twin is listed first.
    ASSERT_TRUE(choose(combo, rowOf(combo, "user:" + before[1].id)));
    QSignalSpy spy(&combo, &ParticlePresetCombo::presetChosen);

    // Position 1 is the second "Twin". Matching by name would find the first one instead.
    itemAnswers.push_back(1);
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kDelete)));
    EXPECT_EQ(offered, QStringList({"Twin", "Twin"}));
    const auto after = ParticlePresetFiles::userPresets(SceneFxParticles);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].id, before[0].id); // the second one went, not the first
    EXPECT_TRUE(combo.currentId().isEmpty());
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(messages.unanswered, 0);
}

// A preset copied into the folder by hand may carry its suffix in capitals; the chooser lists it,
// so its Delete must remove that file too.
TEST_F(PresetComboTest, DeleteRemovesAPresetWhoseSuffixIsInCapitals)
{
    const QString dir = ParticlePresetFiles::userPresetDir();
    // No preset has been saved yet in this test, so the folder is made here before the file is
    // written straight into it.
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + "/Foo.VKPARTICLE";
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(path, "Foo", current()));
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    // The id is the file name without its suffix, so "Foo.VKPARTICLE" is listed as "user:Foo".
    ASSERT_GE(rowOf(combo, "user:Foo"), 0);

    itemAnswers.push_back(0);
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kDelete)));
    EXPECT_EQ(offered, QStringList({"Foo"}));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(ParticlePresetFiles::userPresets(SceneFxParticles).empty());
    EXPECT_LT(rowOf(combo, "user:Foo"), 0);
    EXPECT_TRUE(messages.shown.empty());
}

// A preset saved from an emitter that draws a sprite of the open project carries the sprite.
// Chosen after another project was opened (which forgets the project's sets), it still draws it.
TEST_F(PresetComboTest, APresetsOwnSpriteIsDrawnWhenChosenAfterAProjectOpen)
{
    ParticleSpriteSet set = twoCellSet("Carried", qRgba(0, 255, 0, 255));
    // The "project:" prefix puts the set among those that clearProjectSets() forgets, which the
    // null check after that call confirms.
    set.ref = "project:carried";
    const QString ref = ParticleSprites::registerSet(set);
    SceneFx withSprite = current();
    withSprite.particleSpriteRef = ref;
    ParticlePresetCombo combo(SceneFxParticles, [&withSprite] { return withSprite; });
    textAnswers.push_back("Carried");
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kSave)));
    const QString chosenRow = combo.currentId();
    ASSERT_TRUE(chosenRow.startsWith("user:"));

    ParticleSprites::clearProjectSets(); // as opening a project does
    ASSERT_EQ(ParticleSprites::find(ref), nullptr);
    QSignalSpy spy(&combo, &ParticlePresetCombo::presetChosen);
    // The row is already current from the save, so this relies on a repeated choice signalling
    // again.
    ASSERT_TRUE(choose(combo, rowOf(combo, chosenRow)));
    ASSERT_EQ(spy.count(), 1);
    const SceneFx chosen = spy.front().at(0).value<SceneFx>();
    // Looks up the reference carried by the signalled effect, not the old one: the old reference
    // resolved to nothing before the choice, and the chosen effect may name its set differently.
    const ParticleSpriteSet* drawn = ParticleSprites::find(chosen.particleSpriteRef);
    ASSERT_NE(drawn, nullptr) << chosen.particleSpriteRef.toStdString();
    EXPECT_EQ(drawn->frameCount, 2);
    // Checks a pixel as well as the frame count, so a set registered with the right shape but the
    // wrong image would fail.
    EXPECT_EQ(drawn->sheet.pixel(6, 2), qRgba(0, 255, 0, 255));
}

// Makes a folder keep the files in it: without write permission where permissions bind, and for
// root, whom they do not stop, marked immutable. False where the file system cannot do either.
bool lockFolder(const QString& dir, bool locked)
{
    // Root bypasses the permission bits, so the two cases need different means and later give
    // different error codes.
    if (geteuid() != 0) {
        // Removing a file needs write permission on its folder, not on the file. Read and execute
        // stay, so the presets can still be listed while the folder is locked.
        const auto kept = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
        return QFile::setPermissions(dir, locked ? kept : kept | QFileDevice::WriteOwner);
    }
    // O_DIRECTORY makes the open fail for anything but a folder.
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    // The present flags are read first and just the immutable bit is changed, so the folder's
    // other attributes survive both locking and unlocking. If reading fails, nothing is written.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

TEST_F(PresetComboTest, ADeleteThatFailsSaysWhyAndKeepsThePreset)
{
    const QString id = ParticlePresetFiles::saveUserPreset("Kept", current());
    ASSERT_FALSE(id.isEmpty());
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    ASSERT_TRUE(choose(combo, rowOf(combo, "user:" + id)));
    const QString dir = ParticlePresetFiles::userPresetDir();
    if (!lockFolder(dir, true))
        GTEST_SKIP() << "the file system here cannot keep files from being removed";
    itemAnswers.push_back(0);
    choose(combo, rowOf(combo, ParticlePresetCombo::kDelete));
    // Unlocked before the checks that follow, because a fatal assertion returns at once and would
    // leave a folder that cannot be cleaned up. For that reason the choice above is not asserted
    // either.
    ASSERT_TRUE(lockFolder(dir, false));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown.back().title, "Delete Preset");
    // The reason depends on how the folder was locked: an immutable folder gives EPERM, missing
    // write permission gives EACCES.
    EXPECT_EQ(messages.shown.back().text,
              "The preset could not be deleted.\n\n" +
                  QString::fromLocal8Bit(std::strerror(geteuid() == 0 ? EPERM : EACCES)));
    // A failed delete must leave both the file and the selection as they were.
    ASSERT_EQ(ParticlePresetFiles::userPresets(SceneFxParticles).size(), 1u);
    EXPECT_EQ(combo.currentId(), "user:" + id);
}

TEST_F(PresetComboTest, ImportChoosesTheStoredCopyOrExplainsOtherType)
{
    QTemporaryDir dir;
    const QString own = dir.filePath("own.vkparticle");
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(own, "Fizz", current()));
    SceneFx light;
    light.type = SceneFxLightEffects;
    const QString foreign = dir.filePath("light.vkparticle");
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(foreign, "Beam", light));

    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    QSignalSpy spy(&combo, &ParticlePresetCombo::presetChosen);
    // The three imports below take these paths in order: a matching preset, one for another effect
    // type, and a file that does not exist.
    messages.fileAnswers = {own, foreign, dir.filePath("missing.vkparticle")};
    choose(combo, rowOf(combo, ParticlePresetCombo::kImport));
    // Unlike a save, an import signals, since the imported values are not yet those of the effect.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(combo.currentText(), "   Fizz");

    choose(combo, rowOf(combo, ParticlePresetCombo::kImport));
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Information);
    EXPECT_EQ(messages.shown.back().text,
              "The preset was imported, but it is for a different effect type.");
    // The foreign preset is stored but not selected: the current row stays on "Fizz" and the
    // signal count, checked at the end, stays at 1.
    EXPECT_EQ(combo.currentText(), "   Fizz");

    choose(combo, rowOf(combo, ParticlePresetCombo::kImport));
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown.back().title, "Import Preset");
    EXPECT_FALSE(messages.shown.back().text.isEmpty());
    EXPECT_EQ(spy.count(), 1);
}

// "Export Current..." writes the effect to the file a person names, and "Import Preset..." of
// that file brings it back with each colour paint as it was: its stops, its type, and the angle
// of a linear paint that lies between the four preset directions.
TEST_F(PresetComboTest, AnExportedPresetImportsWithItsPaintsAngles)
{
    SceneFx exported = current();
    // Builds a two-stop paint from the given colour to blue. The angles used below, such as 30 and
    // 200, would be lost if the file kept just one of the preset directions.
    const auto linear = [](double angle, QColor first) {
        GradientData paint = GradientData::solid(first);
        paint.setStops({GradientStop{0.0, first}, GradientStop{1.0, QColor(0, 0, 255)}});
        paint.setType(0);
        paint.setAngle(angle);
        return paint;
    };
    exported.particleColorGradient = linear(30.0, QColor(200, 10, 10));
    exported.particleColor = QColor(200, 10, 10);
    exported.particleColorEndGradient = linear(45.0, QColor(10, 200, 10));
    exported.particleColorEnd = QColor(10, 200, 10);
    exported.particleOutlineGradient = linear(120.0, QColor(10, 10, 200));
    // The type is changed after the angle is set, so this paint also shows that an angle of 120
    // survives for a type other than 0.
    exported.particleOutlineGradient.setType(1);
    exported.lightCoreGradient = linear(200.0, QColor(90, 90, 90));
    exported.lightGlowGradient = linear(270.0, QColor(20, 40, 60));
    ParticlePresetCombo combo(SceneFxParticles, [&] { return exported; });
    QTemporaryDir dir;
    const QString path = dir.filePath("Angles.vkparticle");
    messages.fileAnswers = {path};
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kExport)));
    ASSERT_TRUE(QFileInfo::exists(path)) << "the export was written";

    QSignalSpy chosen(&combo, &ParticlePresetCombo::presetChosen);
    // The same path now serves as the file to read. The spy was created after the export, so it
    // counts the import alone.
    messages.fileAnswers = {path};
    ASSERT_TRUE(choose(combo, rowOf(combo, ParticlePresetCombo::kImport)));
    ASSERT_EQ(chosen.count(), 1);
    const SceneFx back = chosen.first().at(0).value<SceneFx>();
    // Pointers to members let one loop compare the same paint in both effects, and the trace names
    // the paint that differs.
    const struct
    {
        const char* what;
        GradientData SceneFx::*paint;
    } paints[] = {{"start colour", &SceneFx::particleColorGradient},
                  {"end colour", &SceneFx::particleColorEndGradient},
                  {"outline", &SceneFx::particleOutlineGradient},
                  {"light core", &SceneFx::lightCoreGradient},
                  {"light glow", &SceneFx::lightGlowGradient}};
    for (const auto& p : paints) {
        SCOPED_TRACE(p.what);
        const GradientData& was = exported.*p.paint;
        const GradientData& is = back.*p.paint;
        EXPECT_EQ(is.type, was.type);
        EXPECT_DOUBLE_EQ(is.angle, was.angle);
        EXPECT_EQ(is.direction(), was.direction());
        // Fatal on purpose: the loop below indexes both stop lists with the same counter, so their
        // lengths must match.
        ASSERT_EQ(is.stops.size(), was.stops.size());
        for (std::size_t i = 0; i < is.stops.size(); ++i)
            EXPECT_EQ(is.stops[i].color, was.stops[i].color);
    }
    EXPECT_EQ(back.particleEmitRate, 42);
}

TEST_F(PresetComboTest, SaveFailureIsReported)
{
    // A file where the preset folder should be: nothing can be written into it.
    putFile(ParticlePresetFiles::userPresetDir(), "x");
    ParticlePresetCombo combo(SceneFxParticles, [this] { return current(); });
    textAnswers.push_back("Nope");
    choose(combo, rowOf(combo, ParticlePresetCombo::kSave));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().title, "Save Preset");
    // Why: the folder cannot be made where a file stands.
    EXPECT_EQ(messages.shown.back().text, "The preset could not be saved.\n\nThe folder " +
                                              ParticlePresetFiles::userPresetDir() +
                                              " could not be created.");
    // A save that fails must not select a row for a preset that was never stored.
    EXPECT_TRUE(combo.currentId().isEmpty());

    // An import that reads but cannot store its copy says why instead of an empty warning.
    QTemporaryDir dir;
    const QString path = dir.filePath("fine.vkparticle");
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(path, "Fine", current()));
    // The source file lies in a separate temporary folder and can be read. Just the copy into the
    // preset folder fails, because the plain file still blocks its path.
    messages.fileAnswers = {path};
    choose(combo, rowOf(combo, ParticlePresetCombo::kImport));
    EXPECT_EQ(messages.shown.back().title, "Import Preset");
    EXPECT_FALSE(messages.shown.back().text.isEmpty());
    // Frees the path again, so that the preset folder can be created there later.
    QFile::remove(ParticlePresetFiles::userPresetDir());
}

} // namespace

// The sprite chooser and its import dialog, driven through their rows, buttons and the recording
// message receiver.
#include "combo_list_click.h"

#include "common/test_support.h"
#include "common/test_translator.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "fx/aura_charge_sprite.h"
#include "model/fx_types.h"
#include "panels/particle_scene_fx_widget.h"
#include "panels/particle_sprite_combo.h"
#include "panels/properties.h"
#include "particles/particle_library_fixture.h"
#include "seams/recording_user_messages.h"

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

#include <unistd.h>

namespace {

class SpriteComboTest : public ParticleLibraryTest
{
protected:
    void SetUp() override
    {
        ParticleLibraryTest::SetUp();
        previous = installUserMessages(&messages);
    }
    void TearDown() override
    {
        ParticleSpriteImportDialog::setOpenedHook(nullptr);
        unblockSpriteFolder();
        installUserMessages(previous);
        ParticleLibraryTest::TearDown();
    }
    // Makes the user sprite folder refuse new files: read-only where permissions bind, and for
    // root, whom they do not stop, a plain file where the folder must be.
    static void blockSpriteFolder()
    {
        const QString dir = ParticleSprites::userLibraryDir();
        if (geteuid() == 0) {
            putFile(dir, "in the way");
        } else {
            QDir().mkpath(dir);
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    static void unblockSpriteFolder()
    {
        const QString dir = ParticleSprites::userLibraryDir();
        if (QFileInfo(dir).isFile())
            QFile::remove(dir);
        else if (QFileInfo::exists(dir))
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner);
    }
    // The warning of a sprite that could not be written into the user folder: it says so and
    // names the folder.
    void expectFolderWarning(const QString& title) const
    {
        ASSERT_FALSE(messages.shown.empty());
        const RecordingUserMessages::Shown& shown = messages.shown.back();
        EXPECT_EQ(shown.kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(shown.title, title);
        EXPECT_TRUE(shown.text.startsWith("The sprite could not be saved to My Sprites."))
            << shown.text.toStdString();
        EXPECT_TRUE(shown.text.contains(ParticleSprites::userLibraryDir()))
            << shown.text.toStdString();
    }
    static int rowOfRef(const QComboBox& combo, const QString& data)
    {
        return combo.findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    }
    // A 4 x 2 sheet image written to the temporary folder.
    QString sheetFile(const QString& name)
    {
        QImage image(64, 32, QImage::Format_ARGB32);
        image.fill(qRgba(200, 40, 40, 255));
        const QString path = tmp.filePath(name);
        image.save(path);
        return path;
    }

    RecordingUserMessages messages;
    UserMessages* previous = nullptr;
    QTemporaryDir tmp;
};

TEST_F(SpriteComboTest, ChoosingRowsEmitsAndRebuildsOnlyOnSchemeChange)
{
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ASSERT_FALSE(user.isEmpty());
    ParticleSpriteCombo combo;
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    EXPECT_EQ(combo.currentText(), "Circle");
    EXPECT_EQ(combo.iconSize(), QSize(22, 22));
    EXPECT_FALSE(combo.itemIcon(0).isNull());

    ASSERT_TRUE(paneltest::clickComboListRow(combo, combo.currentIndex()));
    EXPECT_EQ(spy.count(), 0);

    // A marker row survives only while the rows are not rebuilt.
    combo.addItem("marker", "marker");
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSprites::kStar)));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), ParticleSprites::kStar);
    EXPECT_GE(rowOfRef(combo, "marker"), 0);

    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, user)));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).toString(), user);
    EXPECT_LT(rowOfRef(combo, "marker"), 0);
    EXPECT_EQ(combo.itemText(combo.count() - 1), "Delete From My Sprites...");
    EXPECT_EQ(combo.currentText(), "Mine");

    // The open list, kept for a look at the thumbnails.
    combo.show();
    combo.showPopup();
    QCoreApplication::processEvents();
    combo.view()->window()->grab().save(vktest::artefactPath("particle_sprite_chooser.png"));
    combo.hidePopup();
}

// Under a translation the built-in sprites keep their English names while the chooser's own
// entries are translated; a sprite of the user's keeps the name it was given.
TEST_F(SpriteComboTest, BuiltInSpritesKeepTheirEnglishNamesUnderATranslation)
{
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ASSERT_FALSE(user.isEmpty());
    const vktest::TestTranslator translator;
    {
        ParticleSpriteCombo combo;
        EXPECT_EQ(combo.currentText(), "Circle");
        EXPECT_EQ(combo.itemText(rowOfRef(combo, ParticleSprites::kSnowflake)), "Snowflake");
        EXPECT_EQ(combo.itemText(rowOfRef(combo, user)), "Mine");
        EXPECT_EQ(combo.itemText(rowOfRef(combo, ParticleSpriteCombo::kImport)),
                  "[Import Image...]");
        EXPECT_EQ(ParticleSprites::displayName(ParticleSprites::kStar), "Star");
        // The aura card's particles, by their own shorter names, untranslated too.
        EXPECT_EQ(auraChargeSpriteLabel(0), "Soft");
        EXPECT_EQ(auraChargeSpriteRef(0), ParticleSprites::kSoftCircle);
    }
}

TEST_F(SpriteComboTest, DeletingAskFirstAndFallsBackToCircle)
{
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ParticleSpriteCombo combo;
    combo.setRef(user);
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    const int del = rowOfRef(combo, ParticleSpriteCombo::kDelete);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, del)); // no answer queued: No
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(combo.currentText(), "Mine");
    EXPECT_EQ(messages.shown.back().title, "Delete Sprite");
    EXPECT_EQ(messages.shown.back().text,
              "Delete \"Mine\" from your sprites? Effects using it in other projects keep their "
              "embedded copy once those projects are saved.");

    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kDelete)));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), "builtin:circle");
    EXPECT_EQ(combo.currentText(), "Circle");
    // No user set goes by the name now (a copy may stay with the open scene).
    const ParticleSpriteSet* left = ParticleSprites::find(user);
    EXPECT_TRUE(!left || !left->ref.startsWith("user:"));
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());
}

// A sprite whose file will not go stays listed and selected, and the user is told: it would
// come back at the next start otherwise.
TEST_F(SpriteComboTest, ADeleteWhoseFileCannotBeRemovedSaysSoAndKeepsTheSprite)
{
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ASSERT_TRUE(user.startsWith("user:"));
    // A folder with content where the file was: no remove takes it, whoever runs the test.
    const QString file = ParticleSprites::userLibraryDir() + "/" + user.mid(5) + ".vksprite";
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file + "/inside"));
    ParticleSpriteCombo combo;
    combo.setRef(user);
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kDelete)));
    EXPECT_EQ(spy.count(), 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown.back().title, "Delete Sprite");
    EXPECT_TRUE(messages.shown.back().text.contains("could not be deleted"));
    EXPECT_EQ(combo.currentRef(), user);
    EXPECT_EQ(combo.currentText(), "Mine");
    EXPECT_NE(ParticleSprites::find(user), nullptr);
    QDir(file).removeRecursively();
}

// A sprite file copied into My Sprites by hand may carry its suffix in capitals; the chooser lists
// it, so its Delete must remove that file, or the sprite would come back at the next start.
TEST_F(SpriteComboTest, DeletingASpriteWhoseSuffixIsInCapitalsRemovesItsFile)
{
    const QString file = ParticleSprites::userLibraryDir() + "/Copied.VKSPRITE";
    putFile(file, ParticleSprites::packSet(twoCellSet("Copied")));
    resetRegistryOnly();
    ASSERT_EQ(ParticleSprites::refsWithPrefix("user:"), QStringList{"user:Copied"});
    ParticleSpriteCombo combo;
    combo.setRef("user:Copied");
    ASSERT_EQ(combo.currentText(), "Copied");
    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kDelete)));
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(combo.currentText(), "Circle");
    // As the next start reads the folder.
    resetRegistryOnly();
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());
}

// A user sprite this machine does not have (a project from elsewhere) has no file to remove:
// deleting it is no failure, and the chooser moves on to the Circle without a warning.
TEST_F(SpriteComboTest, DeletingAMissingUserSpriteWarnsOfNothing)
{
    ParticleSpriteCombo combo;
    combo.setRef("user:gone");
    ASSERT_EQ(combo.currentText(), "(Missing sprite)");
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kDelete)));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_NE(messages.shown.back().kind, RecordingUserMessages::Kind::Warning)
        << messages.shown.back().text.toStdString();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), "builtin:circle");
    EXPECT_EQ(combo.currentText(), "Circle");
}

TEST_F(SpriteComboTest, PromotingAProjectSetKeepsTheProjectRow)
{
    const QByteArray bytes = ParticleSprites::packSet(twoCellSet("Shared"));
    const QString project = ParticleSprites::adoptEmbedded(QString(), bytes);
    ASSERT_TRUE(project.startsWith("project:"));
    ParticleSpriteCombo combo;
    combo.setRef(project);
    EXPECT_EQ(combo.currentText(), "Shared (in project)");
    EXPECT_EQ(combo.itemText(combo.count() - 1), "Save To My Sprites");
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    ASSERT_TRUE(
        paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kPromote)));
    ASSERT_EQ(spy.count(), 1);
    const QString user = spy.last().at(0).toString();
    EXPECT_TRUE(user.startsWith("user:"));
    EXPECT_GE(rowOfRef(combo, user), 0);
    EXPECT_GE(rowOfRef(combo, project), 0);
    EXPECT_EQ(combo.itemText(combo.count() - 1), "Delete From My Sprites...");
}

TEST_F(SpriteComboTest, EmptyAndUnresolvedRefs)
{
    ParticleSpriteCombo combo;
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    combo.setRef(ParticleSprites::kStar);
    combo.setRef(QString());
    EXPECT_EQ(combo.currentText(), "Circle");
    EXPECT_EQ(combo.currentRef(), "builtin:circle");
    combo.setRef("user:gone");
    EXPECT_EQ(combo.currentText(), "(Missing sprite)");
    EXPECT_EQ(combo.currentRef(), "user:gone");
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(SpriteComboTest, ImportDialogGridRuleNameAndSecondImage)
{
    ParticleSpriteImportDialog dialog;
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    messages.fileAnswers = {sheetFile("sheet.png")};
    dialog.chooseFile();
    EXPECT_TRUE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.fileLabel()->text(), "sheet.png");
    EXPECT_EQ(dialog.nameEdit()->text(), "sheet");

    dialog.columnsBox()->setValue(4);
    dialog.rowsBox()->setValue(2);
    EXPECT_EQ(dialog.framesBox()->value(), 8);
    dialog.framesBox()->setValue(6);
    // Preview: image 64 x 32 fits 272 x 172 as 272 x 136 at (4, 22); cells are 68 x 68.
    const QImage preview = dialog.preview()->pixmap().toImage();
    const QColor lit = preview.pixelColor(4 + 68 + 34, 22 + 68 + 34);      // cell 5: used
    const QColor dark = preview.pixelColor(4 + 3 * 68 + 34, 22 + 68 + 34); // cell 7: unused
    const QColor darkToo = preview.pixelColor(4 + 2 * 68 + 34, 22 + 68 + 34);
    EXPECT_GT(lit.red(), 150);
    EXPECT_LT(dark.red(), lit.red() * 0.6);
    EXPECT_LT(darkToo.red(), lit.red() * 0.6);
    preview.save(vktest::artefactPath("particle_sprite_import_preview.png"));

    dialog.rowsBox()->setValue(3);
    EXPECT_EQ(dialog.framesBox()->value(), 6);
    EXPECT_EQ(dialog.framesBox()->maximum(), 12);

    dialog.nameEdit()->setText("Typed");
    messages.fileAnswers = {sheetFile("other.png")};
    dialog.chooseFile();
    EXPECT_EQ(dialog.nameEdit()->text(), "Typed");
    EXPECT_EQ(dialog.columnsBox()->value(), 4);
    EXPECT_EQ(dialog.rowsBox()->value(), 3);
    EXPECT_EQ(dialog.framesBox()->value(), 6);

    const QString broken = tmp.filePath("broken.png");
    putFile(broken, "not an image");
    messages.fileAnswers = {broken};
    dialog.chooseFile();
    EXPECT_EQ(messages.shown.back().text, "That image could not be opened.");
    EXPECT_EQ(messages.shown.back().title, "Import Particle Sprite");
    EXPECT_EQ(dialog.fileLabel()->text(), "other.png");
}

// The sheet is read as every imported picture is: a JPEG cut off in its picture data is refused
// rather than taken with its missing part filled in.
TEST_F(SpriteComboTest, ImportDialogRefusesACutOffPicture)
{
    QImage picture(256, 128, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (y * 11) % 256));
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
        ASSERT_TRUE(picture.save(&buffer, "JPG", 95));
    }
    const qsizetype cut = jpeg.size() * 2 / 3;
    ASSERT_GT(cut, jpeg.indexOf(QByteArray("\xFF\xDA", 2)));
    const QString path = tmp.filePath("cut.jpg");
    putFile(path, jpeg.left(cut));

    ParticleSpriteImportDialog dialog;
    messages.fileAnswers = {path};
    dialog.chooseFile();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "That image could not be opened.");
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.fileLabel()->text(), "No image selected");
}

TEST_F(SpriteComboTest, ImportThroughTheComboSavesMySpriteForBlankName)
{
    const QString path = sheetFile("blank.png");
    ParticleSpriteImportDialog::setOpenedHook([&](ParticleSpriteImportDialog* dialog) {
        messages.fileAnswers = {path};
        dialog->chooseFile();
        dialog->nameEdit()->setText("    ");
        dialog->flipbookBox()->setChecked(true);
        dialog->importButton()->click();
    });
    ParticleSpriteCombo combo;
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kImport)));
    ASSERT_EQ(spy.count(), 1);
    const QString ref = spy.last().at(0).toString();
    ASSERT_TRUE(ref.startsWith("user:"));
    const ParticleSpriteSet* set = ParticleSprites::find(ref);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->name, "My Sprite");
    EXPECT_TRUE(set->flipbook);
    EXPECT_EQ(combo.currentText(), "My Sprite");

    // Cancelled: the selection stays and nothing is emitted.
    ParticleSpriteImportDialog::setOpenedHook([](ParticleSpriteImportDialog* d) { d->reject(); });
    ASSERT_TRUE(paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kImport)));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(combo.currentRef(), ref);
    EXPECT_EQ(combo.currentText(), "My Sprite");
}

TEST_F(SpriteComboTest, AnImportThatCannotBeSavedSaysWhyAndKeepsTheDialogOpen)
{
    // After the warning the user either imports again once the folder takes files, or cancels.
    for (const bool retry : {true, false}) {
        SCOPED_TRACE(retry ? "retry" : "cancel");
        const QString path = sheetFile("ember.png");
        blockSpriteFolder();
        messages.shown.clear();
        bool openAfterFailure = false;
        ParticleSpriteImportDialog::setOpenedHook([&](ParticleSpriteImportDialog* dialog) {
            dialog->show();
            messages.fileAnswers = {path};
            dialog->chooseFile();
            dialog->nameEdit()->setText("Ember");
            dialog->columnsBox()->setValue(4);
            dialog->rowsBox()->setValue(2);
            dialog->importButton()->click();
            openAfterFailure = dialog->isVisible();
            expectFolderWarning("Import Particle Sprite");
            EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());
            // What the user set up is still there.
            EXPECT_EQ(dialog->nameEdit()->text(), "Ember");
            EXPECT_EQ(dialog->columnsBox()->value(), 4);
            EXPECT_EQ(dialog->rowsBox()->value(), 2);
            EXPECT_TRUE(dialog->importButton()->isEnabled());
            unblockSpriteFolder();
            const std::size_t shownBefore = messages.shown.size();
            if (retry)
                dialog->importButton()->click();
            else
                dialog->reject();
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(messages.shown.size(), shownBefore) << "nothing more is said";
        });
        ParticleSpriteCombo combo;
        combo.setRef(ParticleSprites::kStar);
        QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
        ASSERT_TRUE(
            paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kImport)));
        EXPECT_TRUE(openAfterFailure);
        if (retry) {
            ASSERT_EQ(spy.count(), 1);
            const ParticleSpriteSet* set = ParticleSprites::find(spy.last().at(0).toString());
            ASSERT_NE(set, nullptr);
            EXPECT_EQ(set->name, "Ember");
            EXPECT_EQ(set->columns, 4);
            EXPECT_EQ(set->rows, 2);
            EXPECT_EQ(combo.currentText(), "Ember");
        } else {
            EXPECT_EQ(spy.count(), 0);
            EXPECT_EQ(combo.currentRef(), ParticleSprites::kStar);
            EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());
        }
        resetLibrary();
    }
}

TEST_F(SpriteComboTest, SavingToMySpritesThatCannotBeWrittenSaysWhyAndKeepsTheProjectSprite)
{
    const QString project =
        ParticleSprites::adoptEmbedded(QString(), ParticleSprites::packSet(twoCellSet("Shared")));
    ASSERT_TRUE(project.startsWith("project:"));
    ParticleSpriteCombo combo;
    combo.setRef(project);
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    blockSpriteFolder();
    ASSERT_TRUE(
        paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kPromote)));
    EXPECT_EQ(spy.count(), 0);
    expectFolderWarning("Save To My Sprites");
    EXPECT_EQ(combo.currentRef(), project);
    EXPECT_EQ(combo.currentText(), "Shared (in project)");
    EXPECT_EQ(combo.itemText(combo.count() - 1), "Save To My Sprites");
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());

    // Once the folder takes files the same row saves it.
    unblockSpriteFolder();
    ASSERT_TRUE(
        paneltest::clickComboListRow(combo, rowOfRef(combo, ParticleSpriteCombo::kPromote)));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.last().at(0).toString().startsWith("user:"));
}

// The scene effect cards of a Properties panel editing the Director's scene, as in the program.
class SpriteDeleteInSceneTest : public SpriteComboTest
{
protected:
    void SetUp() override
    {
        SpriteComboTest::SetUp();
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        panel->resize(270, 800);
        panel->showFxFrameOnly();
        Director::instance().setProperties(panel.get());
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
        Director::resetInstance();
        Undo::resetInstance();
        SpriteComboTest::TearDown();
    }
    ParticleSceneFxWidget* card(int index) const
    {
        QLayoutItem* item = panel->tabControls().sceneFxList->layout()->itemAt(index);
        return item ? qobject_cast<ParticleSceneFxWidget*>(item->widget()) : nullptr;
    }
    static const SceneFx* emitterOf(const Director& d, int id)
    {
        const auto key = d.sceneKeys.fxKeys.find(0);
        if (key == d.sceneKeys.fxKeys.end())
            return nullptr;
        for (const SceneFx& fx : key->second)
            if (fx.particleEmitterId == id)
                return &fx;
        return nullptr;
    }
    // Frame 1 of the two-cell set is blue; the Circle a drawing falls back to has no blue cell.
    static void expectDrawsTheSharedSprite(const SceneFx& fx)
    {
        const QString drawn = ParticleSprites::effectiveRef(fx);
        const ParticleSpriteSet* set = ParticleSprites::find(drawn);
        ASSERT_NE(set, nullptr) << drawn.toStdString();
        EXPECT_EQ(set->name, "Mine");
        EXPECT_EQ(set->sheet, twoCellSet(QString()).sheet);
        const QImage frame = ParticleSprites::tintedFrame(drawn, 1, Qt::white, 2);
        EXPECT_EQ(frame.pixel(1, 1), qRgba(0, 0, 255, 255));
    }

    std::unique_ptr<Properties> panel;
};

TEST_F(SpriteDeleteInSceneTest, OtherEmittersKeepADeletedUserSpriteThroughASaveAndReopen)
{
    Director& d = Director::instance();
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ASSERT_TRUE(user.startsWith("user:"));
    const QString file = ParticleSprites::userLibraryDir() + "/" + user.mid(5) + ".vksprite";
    ASSERT_TRUE(QFile::exists(file));
    std::vector<SceneFx> stack(2);
    for (int id = 0; id < 2; ++id) {
        stack[id].type = SceneFxParticles;
        stack[id].particleEmitterId = id;
        stack[id].particleSpriteRef = user;
    }
    d.sceneKeys.fxKeys[0] = stack;
    d.updateProperties();
    ASSERT_NE(card(1), nullptr);
    ParticleSpriteCombo* combo = card(0)->spriteCombo;
    ASSERT_EQ(combo->currentText(), "Mine");

    // The delete row of the first emitter's chooser, answered Yes.
    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(
        paneltest::clickComboListRow(*combo, rowOfRef(*combo, ParticleSpriteCombo::kDelete)));
    EXPECT_FALSE(QFile::exists(file));
    const ParticleSpriteSet* left = ParticleSprites::find(user);
    EXPECT_TRUE(!left || !left->ref.startsWith("user:"));
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());
    ASSERT_NE(emitterOf(d, 0), nullptr);
    EXPECT_EQ(ParticleSprites::effectiveRef(*emitterOf(d, 0)), ParticleSprites::kCircle);
    ASSERT_NE(emitterOf(d, 1), nullptr);
    expectDrawsTheSharedSprite(*emitterOf(d, 1));
    EXPECT_TRUE(emitterOf(d, 1)->particleSpriteRef.startsWith("project:"));
    EXPECT_TRUE(d.sceneModified);
    ASSERT_NE(card(1), nullptr);
    EXPECT_EQ(card(1)->spriteCombo->currentText(), "Mine (in project)");
    EXPECT_EQ(card(0)->spriteCombo->currentText(), "Circle");

    // Undoing the first emitter's change gives it the sprite back too.
    Undo::instance().undoIt();
    ASSERT_NE(emitterOf(d, 0), nullptr);
    expectDrawsTheSharedSprite(*emitterOf(d, 0));
    Undo::instance().redo();

    const QString path = tmp.filePath("shared.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ParticleSprites::clearProjectSets();
    ASSERT_TRUE(d.openProject(path));
    ASSERT_NE(emitterOf(d, 1), nullptr);
    expectDrawsTheSharedSprite(*emitterOf(d, 1));
    ASSERT_NE(emitterOf(d, 0), nullptr);
    EXPECT_EQ(ParticleSprites::effectiveRef(*emitterOf(d, 0)), ParticleSprites::kCircle);
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty()) << "not back in My Sprites";
}

// An edit made while the emitters drew the user sprite stays in the undo history with the
// sprite's user name. Undone after the sprite left My Sprites, it still draws the sprite, and
// the project saved then keeps it.
TEST_F(SpriteDeleteInSceneTest, UndoingAnEarlierEditAfterTheDeleteKeepsDrawingTheSprite)
{
    Director& d = Director::instance();
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ASSERT_TRUE(user.startsWith("user:"));
    std::vector<SceneFx> stack(2);
    for (int id = 0; id < 2; ++id) {
        stack[id].type = SceneFxParticles;
        stack[id].particleEmitterId = id;
        stack[id].particleSpriteRef = user;
        stack[id].particleEmitRate = 10;
    }
    d.sceneKeys.fxKeys[0] = stack;
    d.updateProperties();
    panel->show();
    ASSERT_NE(card(1), nullptr);

    // An edit of the second emitter, then the delete through the first emitter's chooser.
    card(1)->emitRateSlider->setValueAndNotify(30);
    ASSERT_NE(emitterOf(d, 1), nullptr);
    ASSERT_EQ(emitterOf(d, 1)->particleEmitRate, 30);
    ParticleSpriteCombo* combo = card(0)->spriteCombo;
    messages.yesNoAnswers.push_back(true);
    ASSERT_TRUE(
        paneltest::clickComboListRow(*combo, rowOfRef(*combo, ParticleSpriteCombo::kDelete)));
    ASSERT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty());

    Undo::instance().undoIt(); // the first emitter's change to the Circle
    Undo::instance().undoIt(); // the emit rate
    ASSERT_NE(emitterOf(d, 1), nullptr);
    EXPECT_EQ(emitterOf(d, 1)->particleEmitRate, 10);
    for (int id = 0; id < 2; ++id) {
        ASSERT_NE(emitterOf(d, id), nullptr);
        expectDrawsTheSharedSprite(*emitterOf(d, id));
        ASSERT_NE(card(id), nullptr);
        EXPECT_EQ(card(id)->spriteCombo->currentText(), "Mine (in project)") << id;
    }

    const QString path = tmp.filePath("undone.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ParticleSprites::clearProjectSets();
    ASSERT_TRUE(d.openProject(path));
    for (int id = 0; id < 2; ++id) {
        ASSERT_NE(emitterOf(d, id), nullptr);
        expectDrawsTheSharedSprite(*emitterOf(d, id));
    }
    EXPECT_TRUE(ParticleSprites::refsWithPrefix("user:").isEmpty()) << "not back in My Sprites";
}

} // namespace

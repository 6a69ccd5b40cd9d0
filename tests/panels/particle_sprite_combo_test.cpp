// The sprite chooser and its import dialog, driven through their rows, buttons and the recording
// message receiver.
#include "panels/particle_sprite_combo.h"
#include "particles/particle_library_fixture.h"
#include "seams/recording_user_messages.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>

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
        installUserMessages(previous);
        ParticleLibraryTest::TearDown();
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

    combo.onActivated(combo.currentIndex());
    EXPECT_EQ(spy.count(), 0);

    // A marker row survives only while the rows are not rebuilt.
    combo.addItem("marker", "marker");
    combo.onActivated(rowOfRef(combo, ParticleSprites::kStar));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), ParticleSprites::kStar);
    EXPECT_GE(rowOfRef(combo, "marker"), 0);

    combo.onActivated(rowOfRef(combo, user));
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.last().at(0).toString(), user);
    EXPECT_LT(rowOfRef(combo, "marker"), 0);
    EXPECT_EQ(combo.itemText(combo.count() - 1), "Delete From My Sprites...");
    EXPECT_EQ(combo.currentText(), "Mine");

    // The open list, kept for a look at the thumbnails.
    combo.show();
    combo.showPopup();
    QCoreApplication::processEvents();
    combo.view()->window()->grab().save("particle_sprite_chooser.png");
    combo.hidePopup();
}

TEST_F(SpriteComboTest, DeletingAskFirstAndFallsBackToCircle)
{
    const QString user = ParticleSprites::saveUserSet(twoCellSet("Mine"));
    ParticleSpriteCombo combo;
    combo.setRef(user);
    QSignalSpy spy(&combo, &ParticleSpriteCombo::refChanged);
    const int del = rowOfRef(combo, ParticleSpriteCombo::kDelete);
    combo.onActivated(del); // no answer queued: No
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(combo.currentText(), "Mine");
    EXPECT_EQ(messages.shown.back().title, "Delete Sprite");
    EXPECT_EQ(messages.shown.back().text,
              "Delete \"Mine\" from your sprites? Effects using it in other projects keep their "
              "embedded copy once those projects are saved.");

    messages.yesNoAnswers.push_back(true);
    combo.onActivated(rowOfRef(combo, ParticleSpriteCombo::kDelete));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toString(), "builtin:circle");
    EXPECT_EQ(combo.currentText(), "Circle");
    EXPECT_EQ(ParticleSprites::find(user), nullptr);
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
    combo.onActivated(rowOfRef(combo, ParticleSpriteCombo::kPromote));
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
    preview.save("particle_sprite_import_preview.png");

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
    combo.onActivated(rowOfRef(combo, ParticleSpriteCombo::kImport));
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
    combo.onActivated(rowOfRef(combo, ParticleSpriteCombo::kImport));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(combo.currentRef(), ref);
    EXPECT_EQ(combo.currentText(), "My Sprite");
}

} // namespace

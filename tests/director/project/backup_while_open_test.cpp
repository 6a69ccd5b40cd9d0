// Backups run on a thread of their own while the person goes on working: they write what the
// scene held when they began, and an open neither overlaps one nor lets one start while it reads.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "project/scene_load.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"
#include "textures/project_embedded_stamps.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString backupOpenPath(const QString& name)
{
    return vktest::testTempDir() + QLatin1Char('/') + name;
}

bool writeBackupOpenFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The backups folder emptied, so that the next backup is the only file in it.
void emptyBackupsFolder(Director& d)
{
    QDir folder(d.backupsFolder());
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden))
        QFile::remove(entry.absoluteFilePath());
}

QStringList backupsNow(Director& d)
{
    return QDir(d.backupsFolder()).entryList({QStringLiteral("*.vkproj")}, QDir::Files);
}

// `keys` keys of a few ink figures each, on one layer.
void buildBackupOpenScene(Director& d, int keys)
{
    d.layers.assign(1, Layer());
    for (int k = 0; k < keys; ++k)
        d.layers[0].frames[k] = vktest::frameOf(
            {vktest::inkFigure(2 * k + 1, 6), vktest::inkFigure(2 * k + 2, 6, QPointF(0, 60))});
}

// A clock whose every reading is a second on from the last, so that an open shows its progress
// at once; the timers move only when the test advances it.
class BackupOpenLeapingClock : public ManualClock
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

// The progress of an open; at its first value the five-minute backup timer falls due.
class BackupDueDuringOpen : public ExportProgressLink
{
public:
    BackupDueDuringOpen(ManualClock& clock, Director& d, quint64& generationDuringRead)
        : m_clock(clock), m_director(d), m_generation(generationDuringRead)
    {}
    void setLabelText(const QString&) override {}
    void setValue(int) override
    {
        if (m_fired)
            return;
        m_fired = true;
        m_clock.advance(300000);
        m_generation = m_director.saveGeneration.load();
    }
    bool wasCanceled() const override { return false; }

private:
    ManualClock& m_clock;
    Director& m_director;
    quint64& m_generation;
    bool m_fired = false;
};

} // namespace

// The strokes of a modified scene use a user stamp and a user tile (at a tile scale of its own).
// The backup timer starts a backup; while it writes, the person deletes the stamp from the brush
// panel and the tile from the fill textures (no fill uses it). The backup holds the scene as it
// was when it began: every key names the stamp and the tile and keeps its tile scale.
TEST(DirectorBackupWhileWorking, ABackupWritesTheTexturesAsTheyWereWhenItBegan)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    const QString stampPng = backupOpenPath(QStringLiteral("backup_stamp.png"));
    const QString tilePng = backupOpenPath(QStringLiteral("backup_tile.png"));
    ASSERT_TRUE(writeBackupOpenFile(stampPng, vktest::solidPng(Qt::black, 24, 24)));
    ASSERT_TRUE(writeBackupOpenFile(tilePng, vktest::solidPng(Qt::gray, 300, 200)));
    const UserStampImportResult stamp =
        d.userStampRegistry.importFromPngFiles({stampPng}, QStringLiteral("Backup Stamp"));
    ASSERT_TRUE(stamp.error.isEmpty()) << stamp.error.toStdString();
    const UserTileImportResult tile = d.userTileTextureRegistry.importFromImageFile(
        tilePng, QStringLiteral("Backup Tile"), false);
    ASSERT_TRUE(tile.error.isEmpty()) << tile.error.toStdString();
    ASSERT_EQ(BrushTextures::tileRepeatDenominator(tile.brushIndex), 300);

    const int keys = 300;
    buildBackupOpenScene(d, keys);
    for (auto& [key, frame] : d.layers[0].frames) {
        auto& strokes = frame.figures[0].segments[0].drawingStrokes;
        strokes[0].hasBrush = true;
        strokes[0].brush.index = stamp.brushIndex;
        strokes[1].hasBrush = true;
        strokes[1].brush.index = tile.brushIndex;
        strokes[1].brush.hasTileScale = true;
        strokes[1].brush.tileScale = 128.0;
    }
    d.filePath = backupOpenPath(QStringLiteral("textured.vkproj"));
    d.setSceneDirty();
    emptyBackupsFolder(d);

    d.autosave();
    ASSERT_TRUE(d.saveRunning.load());
    ASSERT_TRUE(removeUserStampKeepingProjectCopy(d.userStampRegistry, d.embeddedStamps,
                                                  stamp.brushIndex, false));
    ASSERT_TRUE(removeUserTileKeepingProjectCopy(d.userTileTextureRegistry, d.embeddedTextures,
                                                 tile.brushIndex, false));
    d.joinSaveThread();
    QCoreApplication::processEvents();

    const QStringList backups = backupsNow(d);
    ASSERT_EQ(backups.size(), 1);
    const QByteArray document =
        Director::decodeProjectSceneXml(QDir(d.backupsFolder()).filePath(backups.front()), nullptr);
    ASSERT_FALSE(document.isEmpty());
    const QByteArray onStamp =
        QStringLiteral("<BrushTexture kind=\"user-stamp\" id=\"%1\">%2</BrushTexture>")
            .arg(stamp.id)
            .arg(stamp.brushIndex)
            .toUtf8();
    const QByteArray onTile = QStringLiteral("<BrushTexture kind=\"user-tile\" id=\"%1\">%2"
                                             "</BrushTexture><BrushTileScale>128</BrushTileScale>")
                                  .arg(tile.id)
                                  .arg(tile.brushIndex)
                                  .toUtf8();
    EXPECT_EQ(document.count(onStamp), keys);
    EXPECT_EQ(document.count(onTile), keys);
}

// A backup of a modified scene still writes when File > Open replaces the scene (the person
// discards the changes). The open waits for it: once the opened scene is in place no backup of
// the old one is writing, and the backup is whole, with the old scene in it.
TEST(DirectorBackupWhileWorking, OpenWaitsForABackupStillWriting)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildBackupOpenScene(d, 3);
    const QString opened = backupOpenPath(QStringLiteral("opened_during_backup.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(opened));

    buildBackupOpenScene(d, 400);
    d.filePath = backupOpenPath(QStringLiteral("left.vkproj"));
    d.setSceneDirty();
    emptyBackupsFolder(d);
    d.autosave();
    ASSERT_TRUE(d.saveRunning.load());
    vktest::userMessages().clear();
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    ASSERT_TRUE(d.openProject(opened));
    EXPECT_FALSE(d.saveThread.joinable());
    EXPECT_EQ(d.layers[0].frames.size(), 3u);

    const QStringList backups = backupsNow(d);
    ASSERT_EQ(backups.size(), 1);
    SceneLoad load;
    QString error;
    ASSERT_TRUE(d.loadXml(QDir(d.backupsFolder()).filePath(backups.front()), load, &error))
        << error.toStdString();
    ASSERT_EQ(load.layers.layers.size(), 1u);
    EXPECT_EQ(load.layers.layers[0].frames.size(), 400u);
    QCoreApplication::processEvents();
}

// The five-minute timer falls due while File > Open reads a long file (the person discarded the
// old scene's changes): no backup starts during the read, whose worker reads the project's
// texture records that a backup gathers afresh. The timer keeps running: the next turn backs up.
TEST(DirectorBackupWhileWorking, NoBackupStartsWhileAnOpenReadsItsFile)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    buildBackupOpenScene(d, 40);
    const QString opened = backupOpenPath(QStringLiteral("opened_while_due.vkproj"));
    ASSERT_TRUE(d.saveProjectTo(opened));
    buildBackupOpenScene(d, 5);
    d.filePath = backupOpenPath(QStringLiteral("discarded.vkproj"));
    d.setSceneDirty();
    emptyBackupsFolder(d);

    BackupOpenLeapingClock clock;
    Clock* before = installClock(&clock);
    d.autosaveTimer->start(300000);
    quint64 generationDuringRead = 0;
    d.openExportProgress = [&](const QString&) -> std::unique_ptr<ExportProgressLink> {
        return std::make_unique<BackupDueDuringOpen>(clock, d, generationDuringRead);
    };
    const quint64 generationBefore = d.saveGeneration.load();
    vktest::userMessages().clear();
    vktest::userMessages().saveAnswers.push_back(UserMessages::SaveAnswer::Discard);
    const bool openedOk = d.openProject(opened);
    d.openExportProgress = nullptr;
    EXPECT_TRUE(openedOk);
    EXPECT_EQ(generationDuringRead, generationBefore);
    EXPECT_TRUE(backupsNow(d).isEmpty());
    EXPECT_EQ(d.layers[0].frames.size(), 40u);

    // The opened scene changes; the timer's next turn backs it up.
    d.setSceneDirty();
    clock.advance(300000);
    d.joinSaveThread();
    QCoreApplication::processEvents();
    installClock(before);
    EXPECT_EQ(d.saveGeneration.load(), generationBefore + 1);
    EXPECT_EQ(backupsNow(d).size(), 1);
}

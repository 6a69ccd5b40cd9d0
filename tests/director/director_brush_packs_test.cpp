#include "brushes/stroke_brush_resolved.h"
#include "director/core/director.h"

#include "brushes/stroke_brush_pack.h"
#include "common/test_support.h"
#include "director_fakes.h"
#include "platform/vrel_zip.h"
#include "seams/recording_user_messages.h"
#include "textures/brush_textures.h"
#include "textures/fill_texture_pack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The libraries as the program holds them: members of the director, read while it reads its
// settings at start-up, written by its forwards, with packs reaching the director's registries.
struct DirectorBrushPacksFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    QString packFile(const QString& name) const
    {
        return vktest::testTempDir() + QLatin1Char('/') + name;
    }

    // A library pack at `name` in the test folder holding `data` and the `assets` at their
    // names in the archive; its path, or an empty string where it could not be written.
    QString writeLibraryPack(const QString& name, const QJsonObject& data,
                             const QMap<QString, QByteArray>& assets) const
    {
        const QJsonObject manifest{
            {"format", "vk-brush-pack"}, {"version", 1}, {"packKind", "library"}};
        const QString path = packFile(name);
        return vrelZipWritePack(path, manifest, data, assets) ? path : QString();
    }

    // A new run reading the same settings and user lists, with what it shows recorded afresh.
    void restart()
    {
        Director::resetInstance();
        BrushTextures::resetState();
        Director& next = Director::instance();
        next.setViewer(&rig.viewer);
        next.setTimelines(&rig.frameViewer, &rig.timeline);
        next.setProperties(&rig.properties);
        next.setMainWindow(&rig.mainWindow);
        vktest::userMessages().clear();
        next.setSettings();
    }
};

TEST_F(DirectorBrushPacksFixture, APackImportReachesTheDirectorsStampsAndTheLibrarySurvivesARestart)
{
    const QJsonObject settings{{"texture", QJsonObject{{"kind", "user-stamp"}, {"id", "pebble"}}},
                               {"spacing", 1.25}};
    const QJsonObject data{
        {"entries", QJsonArray{QJsonObject{{"name", "Pebbles"}, {"settings", settings}}}}};
    const QString path =
        writeLibraryPack("Pebbles.vkbrush", data,
                         {{"assets/stamps/pebble/0.png", vktest::solidPng(Qt::black, 12, 12)},
                          {"assets/stamps/pebble/meta.json", "{\"displayName\":\"Pebble\"}"}});
    ASSERT_FALSE(path.isEmpty());

    const StrokeBrushImportResult result =
        importStrokeBrushPackFromFile(d.strokeBrushLibrary, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.importedCount, 1);
    const UserStampEntry* stamp = d.userStampRegistry.entryForId("pebble");
    ASSERT_NE(stamp, nullptr);
    // The director saved its stamp list at once; the library is the caller's to save.
    EXPECT_TRUE(QFileInfo::exists(UserStampRegistry::userStampsConfigPath()));
    EXPECT_FALSE(QFileInfo::exists(StrokeBrushLibrary::libraryFilePath()));
    ASSERT_TRUE(d.saveStrokeBrushLibrary());

    FillTextureSettings fill;
    fill.index = 4;
    fill.rotation = 20.0;
    d.fillTextureLibrary.addEntry(fill, "Tilted grain");
    ASSERT_TRUE(d.saveFillTextureLibrary());

    // A new run: the stamp keeps its index, and the libraries come back whole.
    const int stampIndex = stamp->brushIndex;
    restart();
    Director& next = Director::instance();
    ASSERT_NE(next.userStampRegistry.entryForId("pebble"), nullptr);
    EXPECT_EQ(next.userStampRegistry.entryForId("pebble")->brushIndex, stampIndex);
    ASSERT_EQ(next.strokeBrushLibrary.entries.size(), 1);
    EXPECT_EQ(next.strokeBrushLibrary.entries[0].name, QStringLiteral("Pebbles"));
    EXPECT_EQ(next.strokeBrushLibrary.entries[0].settings.index, stampIndex);
    EXPECT_DOUBLE_EQ(resolvedSpacing(next.strokeBrushLibrary.entries[0].settings), 1.25);
    ASSERT_EQ(next.fillTextureLibrary.entries.size(), 1);
    EXPECT_EQ(next.fillTextureLibrary.entries[0].settings, fill);

    // Exported from the new run, the library carries the stamp's own files.
    const QString exported = packFile("again.vkbrush");
    ASSERT_TRUE(exportStrokeBrushLibraryToFile(next.strokeBrushLibrary, exported));
    QJsonObject readManifest;
    QJsonObject readData;
    QMap<QString, QByteArray> assets;
    ASSERT_TRUE(vrelZipReadPack(exported, readManifest, readData, assets));
    EXPECT_TRUE(assets.contains("assets/stamps/pebble/0.png"));
}

TEST_F(DirectorBrushPacksFixture, ADamagedLibraryIsSetAsideAtTheNextSave)
{
    const QString path = StrokeBrushLibrary::libraryFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"entries\": [");
    file.close();
    EXPECT_FALSE(d.loadStrokeBrushLibrary());
    d.strokeBrushLibrary.addEntry(StrokeBrushSettings::defaultsForIndex(0), "Ink");
    ASSERT_TRUE(d.saveStrokeBrushLibrary());
    QFile kept(path + ".unreadable");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{\"entries\": ["));
    EXPECT_TRUE(d.loadStrokeBrushLibrary());
    EXPECT_EQ(d.strokeBrushLibrary.entries.size(), 1);
}

// Each user list that does not read at start-up is named as the settings are read, so an empty
// list is not taken for the person's work gone; the file stays as it was.
TEST_F(DirectorBrushPacksFixture, ListsThatDoNotReadAtStartUpAreNamed)
{
    const QStringList paths{
        UserStampRegistry::userStampsConfigPath(), UserTileTextureRegistry::userTilesConfigPath(),
        StrokeBrushLibrary::libraryFilePath(), FillTextureLibrary::libraryFilePath()};
    const QByteArray damaged = "{\"version\": 1, \"entries\": [";
    for (const QString& path : paths) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    vktest::userMessages().clear();
    d.setSettings();
    const auto& shown = vktest::userMessages().shown;
    ASSERT_EQ(shown.size(), std::size_t(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        EXPECT_EQ(shown[std::size_t(i)].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_TRUE(shown[std::size_t(i)].text.contains(QDir::toNativeSeparators(paths[i])))
            << shown[std::size_t(i)].text.toStdString();
        QFile file(paths[i]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), damaged);
    }

    // Lists that read (or are absent) are not named.
    for (const QString& path : paths)
        QFile::remove(path);
    vktest::userMessages().clear();
    d.setSettings();
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

// A custom stamp or texture whose folder was deleted by hand can never come back and is in no
// picker to delete: a start leaves it out without a word, and the next save drops it from the
// list, so it is not named again at every start.
TEST_F(DirectorBrushPacksFixture, AnEntryWhosePicturesAreGoneLeavesTheListQuietly)
{
    struct Case
    {
        QString listPath;
        QJsonObject entry;
        std::function<bool(Director&)> save;
    };
    const std::vector<Case> cases{
        {UserStampRegistry::userStampsConfigPath(),
         QJsonObject{{"id", "gone"},
                     {"name", "Gone"},
                     {"brushIndex", 2000},
                     {"cellSize", 64},
                     {"variantCount", 1}},
         [](Director& director) { return director.saveUserStampRegistry(); }},
        {UserTileTextureRegistry::userTilesConfigPath(),
         QJsonObject{{"id", "gone"},
                     {"name", "Gone"},
                     {"brushIndex", 5000},
                     {"width", 8},
                     {"height", 8},
                     {"preserveColor", false}},
         [](Director& director) { return director.saveUserTileTextureRegistry(); }},
    };
    const auto listedIds = [](const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList ids;
        for (const QJsonValue& value :
             QJsonDocument::fromJson(file.readAll()).object().value("entries").toArray())
            ids << value.toObject().value("id").toString();
        return ids;
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.listPath.toStdString());
        QDir().mkpath(QFileInfo(item.listPath).absolutePath());
        QFile file(item.listPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"version", 1}, {"entries", QJsonArray{item.entry}}})
                       .toJson());
        file.close();

        Director& first = Director::instance();
        vktest::userMessages().clear();
        first.setSettings();
        EXPECT_TRUE(vktest::userMessages().shown.empty())
            << vktest::userMessages().shown.front().text.toStdString();
        ASSERT_TRUE(item.save(first));
        EXPECT_FALSE(listedIds(item.listPath).contains("gone"));

        // The next run starts as quietly.
        Director::resetInstance();
        BrushTextures::resetState();
        Director& next = Director::instance();
        next.setViewer(&rig.viewer);
        next.setTimelines(&rig.frameViewer, &rig.timeline);
        next.setProperties(&rig.properties);
        next.setMainWindow(&rig.mainWindow);
        vktest::userMessages().clear();
        next.setSettings();
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        ASSERT_TRUE(item.save(next));
        EXPECT_FALSE(listedIds(item.listPath).contains("gone"));
        QFile::remove(item.listPath);
    }
}

// A pack whose folders are separated by backslashes brings its stamps, and its presets name them.
TEST_F(DirectorBrushPacksFixture, APackWithBackslashPathsBringsItsStamps)
{
    const QJsonObject settings{{"texture", QJsonObject{{"kind", "user-stamp"}, {"id", "pebble"}}}};
    const QJsonObject data{
        {"entries", QJsonArray{QJsonObject{{"name", "Pebbles"}, {"settings", settings}}}}};
    const QString path =
        writeLibraryPack("Backslashed.vkbrush", data,
                         {{"assets\\stamps\\pebble\\0.png", vktest::solidPng(Qt::black, 12, 12)},
                          {"assets\\stamps\\pebble\\meta.json", "{\"displayName\":\"Pebble\"}"}});
    ASSERT_FALSE(path.isEmpty());

    const StrokeBrushImportResult result =
        importStrokeBrushPackFromFile(d.strokeBrushLibrary, path);
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join('\n').toStdString();
    const UserStampEntry* stamp = d.userStampRegistry.entryForId("pebble");
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->name, QStringLiteral("Pebble"));
    ASSERT_EQ(d.strokeBrushLibrary.entries.size(), 1);
    EXPECT_EQ(d.strokeBrushLibrary.entries[0].settings.index, stamp->brushIndex);
}

// A stamp or tile of the user's whose picture did not read at start-up is held in the list; a
// pack bringing one under the same id leaves its files and its place in the list alone.
TEST_F(DirectorBrushPacksFixture, APackLeavesTheFilesOfAHeldEntryOfTheSameIdAlone)
{
    struct Case
    {
        QString listPath;
        QJsonObject entry;
        QString picturePath;
        QString packKey;
        std::function<bool(Director&)> save;
    };
    const std::vector<Case> cases{
        {UserStampRegistry::userStampsConfigPath(),
         QJsonObject{{"id", "abc"},
                     {"name", "Abc"},
                     {"brushIndex", 2000},
                     {"cellSize", 64},
                     {"variantCount", 1}},
         userAssetConfigFolder() + QStringLiteral("/stamps/abc/0.png"), "assets/stamps/abc/0.png",
         [](Director& director) { return director.saveUserStampRegistry(); }},
        {UserTileTextureRegistry::userTilesConfigPath(),
         QJsonObject{{"id", "abc"},
                     {"name", "Abc"},
                     {"brushIndex", 5000},
                     {"width", 8},
                     {"height", 8},
                     {"preserveColor", false}},
         UserTileTextureRegistry::tileAssetPath(QStringLiteral("abc")),
         "assets/textures/abc/tile.png",
         [](Director& director) { return director.saveUserTileTextureRegistry(); }},
    };
    const QByteArray damaged("not a picture at all");
    for (const Case& item : cases) {
        SCOPED_TRACE(item.listPath.toStdString());
        QDir().mkpath(QFileInfo(item.listPath).absolutePath());
        QFile list(item.listPath);
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(QJsonDocument(QJsonObject{{"version", 1}, {"entries", QJsonArray{item.entry}}})
                       .toJson());
        list.close();
        QDir().mkpath(QFileInfo(item.picturePath).absolutePath());
        QFile picture(item.picturePath);
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        picture.write(damaged);
        picture.close();

        Director& director = Director::instance();
        vktest::userMessages().clear();
        director.setSettings();
        const QString path = writeLibraryPack("Abc.vkbrush", QJsonObject{{"entries", QJsonArray{}}},
                                              {{item.packKey, vktest::solidPng(Qt::black, 8, 8)}});
        ASSERT_FALSE(path.isEmpty());
        importStrokeBrushPackFromFile(director.strokeBrushLibrary, path);

        QFile after(item.picturePath);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        EXPECT_EQ(after.readAll(), damaged);
        after.close();
        ASSERT_TRUE(item.save(director));
        QFile saved(item.listPath);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QJsonArray entries =
            QJsonDocument::fromJson(saved.readAll()).object().value("entries").toArray();
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries[0].toObject(), item.entry);
        saved.close();
        QFile::remove(item.listPath);
        QFile::remove(item.picturePath);
    }
}

// A favourite of a shipped stamp is the same brush after a restart, though a stamp of the
// user's, registered first at start-up, moves the shipped stamps to new indexes.
TEST_F(DirectorBrushPacksFixture, AFavouriteShippedStampIsTheSameBrushAfterARestart)
{
    d.setSettings(); // start-up: the shipped stamps and textures come in
    int shipped = -1;
    for (int index = 100; index < 5000 && shipped < 0; ++index) {
        if (BrushTextures::isBundledStamp(index))
            shipped = index;
    }
    ASSERT_GE(shipped, 0);
    const QString refId = BrushTextures::bundledStampTextureRefId(shipped);
    ASSERT_FALSE(refId.isEmpty());
    const QString path =
        writeLibraryPack("Pebble.vkbrush", QJsonObject{{"entries", QJsonArray{}}},
                         {{"assets/stamps/pebble/0.png", vktest::solidPng(Qt::black, 12, 12)}});
    ASSERT_FALSE(path.isEmpty());
    importStrokeBrushPackFromFile(d.strokeBrushLibrary, path);
    ASSERT_NE(d.userStampRegistry.entryForId("pebble"), nullptr);
    d.strokeBrushLibrary.addFavorite(StrokeBrushSettings::defaultsForIndex(shipped), "Starred");
    ASSERT_TRUE(d.saveStrokeBrushLibrary());
    ASSERT_TRUE(d.saveUserStampRegistry());

    restart();
    Director& next = Director::instance();
    const int now = BrushTextures::bundledStampIndexFromRef(refId);
    ASSERT_GE(now, 0);
    ASSERT_EQ(next.strokeBrushLibrary.entries.size(), 1);
    EXPECT_EQ(next.strokeBrushLibrary.entries[0].settings.index, now);
    EXPECT_TRUE(BrushTextures::isBundledStamp(next.strokeBrushLibrary.entries[0].settings.index));
}

// Writes a version-1 user list with one entry.
void writeUserList(const QString& path, const QJsonObject& entry)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{"version", 1}, {"entries", QJsonArray{entry}}}).toJson());
}

void writePicture(const QString& path, const QByteArray& png)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(png);
}

int listedIndex(const QString& path, const QString& id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -2;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(file.readAll()).object().value("entries").toArray()) {
        if (value.toObject().value("id").toString() == id)
            return value.toObject().value("brushIndex").toInt(-1);
    }
    return -2;
}

// A listed tile whose index lies outside the tile range (a hand edit, a file from elsewhere) but
// whose picture reads is the person's texture all the same: it loads at an index of the range,
// shows under its entry and can be deleted; no start names it as unread, and the next save
// lists it where it now is.
TEST_F(DirectorBrushPacksFixture, ATileListedOutsideTheTileRangeLoadsAtAFreshIndexQuietly)
{
    const QString list = UserTileTextureRegistry::userTilesConfigPath();
    writeUserList(
        list, QJsonObject{
                  {"id", "low"}, {"name", "Low"}, {"brushIndex", 3}, {"width", 8}, {"height", 8}});
    writePicture(UserTileTextureRegistry::tileAssetPath(QStringLiteral("low")),
                 vktest::solidPng(Qt::gray, 8, 8));

    vktest::userMessages().clear();
    d.setSettings();
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    const UserTileTextureEntry* entry = d.userTileTextureRegistry.entryForId("low");
    ASSERT_NE(entry, nullptr);
    const int index = entry->brushIndex;
    EXPECT_GE(index, BrushTextures::kFirstTileIndex);
    EXPECT_TRUE(BrushTextures::isUserTile(index));
    EXPECT_EQ(BrushTextures::userTileIndices(), d.userTileTextureRegistry.userTileIndices());
    ASSERT_TRUE(d.saveUserTileTextureRegistry());
    EXPECT_EQ(listedIndex(list, "low"), index);

    restart();
    EXPECT_TRUE(vktest::userMessages().shown.empty());
    ASSERT_NE(Director::instance().userTileTextureRegistry.entryForId("low"), nullptr);
    EXPECT_EQ(Director::instance().userTileTextureRegistry.entryForId("low")->brushIndex, index);
    QString message;
    EXPECT_TRUE(Director::instance().userTileTextureRegistry.removeTexture(index, &message))
        << message.toStdString();
    EXPECT_FALSE(BrushTextures::isUserTile(index));
    QFile::remove(list);
}

// Likewise a listed stamp at an index the generated stamps hold, as a list saved by a build with
// fewer of them would have it, and one past the stamp range.
TEST_F(DirectorBrushPacksFixture, AStampListedAtAnIndexThisBuildCannotGiveLoadsAtAFreshIndexQuietly)
{
    for (const int saved : {102, BrushTextures::kFirstTileIndex + 7}) {
        SCOPED_TRACE(saved);
        const QString list = UserStampRegistry::userStampsConfigPath();
        writeUserList(list, QJsonObject{{"id", "low"},
                                        {"name", "Low"},
                                        {"brushIndex", saved},
                                        {"cellSize", 16},
                                        {"variantCount", 1}});
        writePicture(userAssetConfigFolder() + QStringLiteral("/stamps/low/0.png"),
                     vktest::solidPng(Qt::black, 16, 16));

        restart();
        Director& now = Director::instance();
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        const UserStampEntry* entry = now.userStampRegistry.entryForId("low");
        ASSERT_NE(entry, nullptr);
        const int index = entry->brushIndex;
        EXPECT_NE(index, saved);
        EXPECT_TRUE(BrushTextures::isUserStamp(index));
        EXPECT_EQ(BrushTextures::userStampIndices(), now.userStampRegistry.userStampIndices());
        ASSERT_TRUE(now.saveUserStampRegistry());
        EXPECT_EQ(listedIndex(list, "low"), index);

        restart();
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        ASSERT_NE(Director::instance().userStampRegistry.entryForId("low"), nullptr);
        EXPECT_EQ(Director::instance().userStampRegistry.entryForId("low")->brushIndex, index);
        QFile::remove(list);
        QDir(userAssetConfigFolder() + QStringLiteral("/stamps/low")).removeRecursively();
    }
}

} // namespace

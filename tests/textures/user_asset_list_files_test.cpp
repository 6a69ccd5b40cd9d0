// The user's lists of imported stamps and tiles on disk: a list that failed to load is kept before
// anything is written where it was, and never written over when it cannot be kept.
#include "common/test_support.h"
#include "textures/user_asset_entries.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

QByteArray listFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeListFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The names an unreadable list is kept under, in the order they are tried.
QStringList setAsideNames(const QString& path)
{
    QStringList names{path + QStringLiteral(".unreadable")};
    for (int n = 2; n <= 999; ++n)
        names << path + QStringLiteral(".unreadable-%1").arg(n);
    return names;
}

} // namespace

TEST(UserAssetListFilesTest, AListThatCannotBeKeptAsideIsNeverWrittenOver)
{
    struct Case
    {
        const char* what;
        QString path;
        // A fresh registry of the kind: loads the list, then saves what it holds.
        std::function<bool()> load;
        std::function<bool()> save;
    };
    UserStampRegistry stamps;
    UserTileTextureRegistry tiles;
    const Case cases[] = {
        {"stamps", UserStampRegistry::userStampsConfigPath(),
         [&] { return stamps.loadFromUserConfig(); }, [&] { return stamps.saveToUserConfig(); }},
        {"tiles", UserTileTextureRegistry::userTilesConfigPath(),
         [&] { return tiles.loadFromUserConfig(); }, [&] { return tiles.saveToUserConfig(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A list cut short: what it held can only be recovered from this file.
        const QByteArray damaged = "{\"version\": 1, \"entries\": [{\"id\": \"kept\", \"na";
        ASSERT_TRUE(writeListFileBytes(c.path, damaged));
        EXPECT_FALSE(c.load());

        // Every name it could be kept under is taken: neither a move nor a copy can keep it.
        const QStringList names = setAsideNames(c.path);
        for (const QString& name : names)
            ASSERT_TRUE(writeListFileBytes(name, QByteArray("taken")));
        EXPECT_FALSE(c.save());
        EXPECT_EQ(listFileBytes(c.path), damaged);
        // A later save is refused the same way: the refusal is not used up by the first one.
        EXPECT_FALSE(c.save());
        EXPECT_EQ(listFileBytes(c.path), damaged);

        // Once a name is free, the list is kept there and the new one written.
        const QString freed = c.path + QStringLiteral(".unreadable-500");
        ASSERT_TRUE(QFile::remove(freed));
        EXPECT_TRUE(c.save());
        EXPECT_EQ(listFileBytes(freed), damaged);
        EXPECT_EQ(QJsonDocument::fromJson(listFileBytes(c.path)).object().value("version").toInt(),
                  1);
        for (const QString& name : names) {
            if (name != freed) {
                EXPECT_EQ(listFileBytes(name), QByteArray("taken")) << name.toStdString();
            }
        }
    }
}

// Entries held back at one start go back into the saved list at indices that no listed entry and
// no other held entry has, so two entries never load into one slot at the next start.
TEST(UserAssetListFilesTest, HeldEntriesAreSavedAtIndicesNobodyElseHas)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<const char*, int>> listed;
        std::vector<std::pair<const char*, int>> held;
        int indexEnd;
        std::vector<int> savedHeld; // the indices the held entries are saved under, in order
    };
    const Case cases[] = {
        {"a listed entry took the index", {{"a", 5}}, {{"b", 5}}, 100, {6}},
        {"two held entries share one", {}, {{"b", 7}, {"c", 7}}, 100, {7, 8}},
        {"only a gap below the end is free", {{"a", 5}, {"c", 7}}, {{"d", 7}}, 8, {6}},
        {"every index taken: kept as it was", {{"a", 5}, {"b", 6}, {"c", 7}}, {{"d", 6}}, 8, {6}},
        {"no collision: untouched", {{"a", 5}}, {{"b", 9}}, 100, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<UserTileTextureEntry> entries;
        for (const auto& [id, index] : c.listed)
            entries.push_back({QString::fromLatin1(id), QStringLiteral("n"), index});
        QJsonArray held;
        for (const auto& [id, index] : c.held)
            held.append(QJsonObject{{QStringLiteral("id"), QString::fromLatin1(id)},
                                    {QStringLiteral("brushIndex"), index}});
        QJsonArray list;
        UserAssetEntries::appendHeldEntries(list, entries, held, c.indexEnd);
        ASSERT_EQ(list.size(), qsizetype(c.savedHeld.size()));
        for (qsizetype i = 0; i < list.size(); ++i)
            EXPECT_EQ(list[i].toObject().value(QStringLiteral("brushIndex")).toInt(-1),
                      c.savedHeld[std::size_t(i)])
                << i;
    }
}

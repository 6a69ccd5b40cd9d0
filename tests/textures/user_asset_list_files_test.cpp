// The user's lists of imported stamps and tiles on disk: a list that failed to load is kept before
// anything is written where it was, and never written over when it cannot be kept.
#include "common/test_support.h"
#include "textures/user_stamp_registry.h"
#include "textures/user_tile_texture_registry.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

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

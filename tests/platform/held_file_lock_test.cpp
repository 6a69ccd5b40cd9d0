// A lock held by an open file: seen by every other holder while held, gone when released.
#include "platform/held_file_lock.h"

#include "common/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(HeldFileLock, IsExclusiveWhileHeldAndFreeOnceReleased)
{
    const QString path = QDir(vktest::testTempDir()).filePath("owner.lock");
    EXPECT_FALSE(HeldFileLock::isLockedElsewhere(path)); // no file: nobody holds it

    HeldFileLock first;
    ASSERT_TRUE(first.acquire(path));
    EXPECT_TRUE(first.isHeld());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_TRUE(HeldFileLock::isLockedElsewhere(path));
    // Probing does not take the lock away from its holder.
    EXPECT_TRUE(HeldFileLock::isLockedElsewhere(path));

    HeldFileLock second;
    EXPECT_FALSE(second.acquire(path));
    EXPECT_FALSE(second.isHeld());

    first.release();
    EXPECT_FALSE(first.isHeld());
    EXPECT_FALSE(HeldFileLock::isLockedElsewhere(path));
    EXPECT_TRUE(second.acquire(path));

    // A folder that can't hold the file: refused, not held.
    HeldFileLock nowhere;
    EXPECT_FALSE(nowhere.acquire(QDir(vktest::testTempDir()).filePath("missing/owner.lock")));
}

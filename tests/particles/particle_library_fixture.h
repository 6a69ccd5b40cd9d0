#pragma once

#include "common/test_support.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "project/particle_preset_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

// Tests of the user sprite library and preset folder: both folders start and end empty, and the
// registry forgets the user and project sets an earlier test left.
class ParticleLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { resetLibrary(); }
    void TearDown() override { resetLibrary(); }

    static void resetLibrary()
    {
        QDir(ParticleSprites::userLibraryDir()).removeRecursively();
        QDir(ParticlePresetFiles::userPresetDir()).removeRecursively();
        ParticleSprites::setUserSetLoader(nullptr);
        for (const QString& ref : ParticleSprites::refsWithPrefix(QStringLiteral("user:")))
            ParticleSprites::unregisterSet(ref);
        ParticleSprites::setUserSetLoader(nullptr);
        ParticleSprites::clearProjectSets();
    }

    // Forgets the registered user sets but keeps the folder: the next need reads it again, as a
    // new run of the program would.
    static void resetRegistryOnly()
    {
        ParticleSprites::setUserSetLoader([] {});
        for (const QString& ref : ParticleSprites::refsWithPrefix(QStringLiteral("user:")))
            ParticleSprites::unregisterSet(ref);
        ParticleSprites::setUserSetLoader(nullptr);
    }

    static void putFile(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray fileContents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A 2 x 1 sheet of two distinct opaque cells, optionally of another colour.
    static ParticleSpriteSet twoCellSet(const QString& name, QRgb second = qRgba(0, 0, 255, 255))
    {
        ParticleSpriteSet set;
        set.name = name;
        set.sheet = QImage(8, 4, QImage::Format_ARGB32_Premultiplied);
        set.sheet.fill(qRgba(255, 0, 0, 255));
        for (int y = 0; y < 4; ++y)
            for (int x = 4; x < 8; ++x)
                set.sheet.setPixel(x, y, second);
        set.columns = 2;
        set.rows = 1;
        set.frameCount = 2;
        set.hasColor = true;
        set.flipbook = true;
        return set;
    }
};

// The user's preset folder: listing, saving, deleting, importing, exporting, and laying a preset
// onto an emitter.
#include "particles/particle_library_fixture.h"
#include "project/particle_preset_files.h"

#include <QJsonDocument>

namespace {

// The text has QJsonDocument's default indented form. The save and export tests compare whole
// files with it byte for byte, so it must stay the form that ParticlePresetFiles writes.
QByteArray presetText(const QString& name, const SceneFx& fx)
{
    return QJsonDocument(ParticlePresetFiles::toJson(name, fx)).toJson();
}

// Fields not set here keep their SceneFx defaults. The listing test gives its emitters the rates 3
// to 6, so a preset read back shows which file it came from.
SceneFx userEmitter(int type, double rate)
{
    SceneFx fx;
    fx.type = type;
    fx.particleEmitRate = rate;
    return fx;
}

// The ids come in the order of the listing, so comparing the result checks the sorting as well as
// the contents.
QStringList userPresetIds(SceneFxType type)
{
    QStringList ids;
    for (const ParticlePreset& p : ParticlePresetFiles::userPresets(type))
        ids << p.id;
    return ids;
}

// entryList is empty for a folder that does not exist, so the count is then 0 and no test has to
// create the folder first. Hidden files are not counted, since QDir::Hidden is not asked for.
int filesIn(const QString& dir)
{
    return int(QDir(dir).entryList(QDir::Files).size());
}

} // namespace

TEST_F(ParticleLibraryTest, ListingReadsTheFolderWithoutChangingIt)
{
    const QString dir = ParticlePresetFiles::userPresetDir();
    // This has to come before the first putFile, while there is still no folder: asking for
    // presets then gives an empty list and does not create one.
    EXPECT_TRUE(ParticlePresetFiles::userPresets(SceneFxParticles).empty());
    EXPECT_FALSE(QDir(dir).exists());

    putFile(dir + "/Hand Made.vkparticle", presetText("Rainy", userEmitter(SceneFxParticles, 3)));
    // The extension is matched whatever its case, and only the last suffix is cut off:
    // two.dots.VKPARTICLE gets the id two.dots, not two.
    putFile(dir + "/two.dots.VKPARTICLE", presetText("", userEmitter(SceneFxParticles, 4)));
    putFile(dir + "/glow.vkparticle", presetText("Glow", userEmitter(SceneFxLightEffects, 5)));
    // This file and the next two have to be passed over without spoiling the rest of the listing:
    // JSON with another format mark, text that does not parse, and a hidden file whose contents
    // alone would be a good preset.
    putFile(dir + "/foreign.vkparticle", R"({"format":"other","type":"Particles"})");
    putFile(dir + "/broken.vkparticle", "{ not json");
    putFile(dir + "/.hidden.vkparticle", presetText("Hidden", userEmitter(SceneFxParticles, 6)));

    const std::vector<ParticlePreset> particles =
        ParticlePresetFiles::userPresets(SceneFxParticles);
    ASSERT_EQ(particles.size(), 2u);
    // Sorted by name: "Rainy" before "two.dots" (named after its id, its own name being empty).
    EXPECT_EQ(particles[0].id, QStringLiteral("Hand Made"));
    // The id is the file's base name while the shown name comes from the JSON, so the two may
    // differ for one file.
    EXPECT_EQ(particles[0].name, QStringLiteral("Rainy"));
    EXPECT_EQ(particles[0].fx.particleEmitRate, 3.0);
    EXPECT_TRUE(particles[0].category.isEmpty());
    EXPECT_FALSE(particles[0].builtin);
    EXPECT_EQ(particles[1].id, QStringLiteral("two.dots"));
    EXPECT_EQ(particles[1].name, QStringLiteral("two.dots"));
    EXPECT_EQ(userPresetIds(SceneFxLightEffects), QStringList{"glow"});
    EXPECT_TRUE(ParticlePresetFiles::userPresets(SceneFxGrain).empty());

    // Deleting goes by id, not by shown name: Rainy is removed by asking for Hand Made.
    ParticlePresetFiles::deleteUserPreset(QStringLiteral("Hand Made"));
    EXPECT_EQ(userPresetIds(SceneFxParticles), QStringList{"two.dots"});
}

TEST_F(ParticleLibraryTest, NamesSortInTheUsersCollation)
{
    // By plain character codes these would sort as Alpha, Gamma, alpha2, beta, so a listing that
    // ignored the locale shows up wherever the collation puts letters before case.
    for (const char* name : {"beta", "Alpha", "alpha2", "Gamma"})
        ASSERT_FALSE(
            ParticlePresetFiles::saveUserPreset(name, userEmitter(SceneFxParticles, 1)).isEmpty());
    QStringList names;
    for (const ParticlePreset& p : ParticlePresetFiles::userPresets(SceneFxParticles))
        names << p.name;
    // The expected order is worked out at run time, because it depends on the locale of the
    // machine running the test; a fixed list would fail on some machines.
    QStringList expected{"beta", "Alpha", "alpha2", "Gamma"};
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    EXPECT_EQ(names, expected);
}

TEST_F(ParticleLibraryTest, SavesImportsAndExportsWriteWholeFiles)
{
    const SceneFx fx = userEmitter(SceneFxParticles, 42);
    const QString a = ParticlePresetFiles::saveUserPreset("Same", fx);
    // Saving under a name already in use adds a second preset and does not replace the first: the
    // ids differ and the folder holds two files.
    const QString b = ParticlePresetFiles::saveUserPreset("Same", fx);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    // The id doubles as the file name, so this pattern also fixes what saved files are called: 16
    // lower-case hex digits and the extension.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{16}$")).match(a).hasMatch());
    EXPECT_EQ(filesIn(ParticlePresetFiles::userPresetDir()), 2);
    const QByteArray saved =
        fileContents(ParticlePresetFiles::userPresetDir() + "/" + a + ".vkparticle");
    EXPECT_EQ(saved, presetText("Same", fx));

    // Export replaces a file; import copies it in under a new id, named after the file when it
    // has no name of its own, and leaves the source as it was.
    const QString exported = vktest::testTempDir() + "/Sparkly Thing.vkparticle";
    putFile(exported, "old contents");
    QString error;
    // The name is passed empty on purpose, so that the import below has to fall back on the file
    // name, Sparkly Thing.
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(exported, "", fx, &error)) << error.toStdString();
    const QByteArray source = fileContents(exported);
    EXPECT_EQ(source, presetText("", fx));
    const QString one = ParticlePresetFiles::importPreset(exported, &error);
    const QString two = ParticlePresetFiles::importPreset(exported, &error);
    ASSERT_FALSE(one.isEmpty());
    EXPECT_NE(one, two);
    EXPECT_EQ(fileContents(exported), source);
    for (const ParticlePreset& p : ParticlePresetFiles::userPresets(SceneFxParticles)) {
        if (p.id == one) {
            EXPECT_EQ(p.name, QStringLiteral("Sparkly Thing"));
            EXPECT_EQ(p.fx.particleEmitRate, 42.0);
        }
    }
    // Two saves and two imports make 4. The exported file lies in the temporary folder and is not
    // counted.
    EXPECT_EQ(filesIn(ParticlePresetFiles::userPresetDir()), 4);
}

TEST_F(ParticleLibraryTest, FailuresAreReportedAndLeaveFilesAsTheyWere)
{
    const SceneFx fx = userEmitter(SceneFxParticles, 1);
    QString error;
    const QString notJson = vktest::testTempDir() + "/notes.vkparticle";
    putFile(notJson, "plain words");
    EXPECT_TRUE(ParticlePresetFiles::importPreset(notJson, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("This file is not a Vellumkin particle preset."));
    // The error is cleared before each new call whose message is checked, otherwise the text left
    // by the call before would satisfy the check.
    error.clear();
    EXPECT_TRUE(
        ParticlePresetFiles::importPreset(vktest::testTempDir() + "/none.vkparticle", &error)
            .isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // Neither failed import may create the preset folder. The blocking step further down relies on
    // this too, since it puts a plain file where the folder would be.
    EXPECT_FALSE(QDir(ParticlePresetFiles::userPresetDir()).exists());

    // A target that cannot be written: false with the reason, the old file untouched.
    const QString blocked = vktest::testTempDir() + "/blocked";
    // A plain file used as a folder makes every path below it impossible to open, and does so
    // without depending on the permissions of whoever runs the test.
    putFile(blocked, "a file, not a folder");
    error.clear();
    EXPECT_FALSE(ParticlePresetFiles::exportPreset(blocked + "/x.vkparticle", "x", fx, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileContents(blocked), QByteArray("a file, not a folder"));

    // The preset folder cannot be made: no id, and nothing written.
    putFile(ParticlePresetFiles::userPresetDir(), "in the way");
    error.clear();
    EXPECT_TRUE(ParticlePresetFiles::saveUserPreset("x", fx, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The source is a valid preset, so the import can only fail because of the blocked preset
    // folder. Exporting it first also shows that an export does not need that folder.
    const QString good = vktest::testTempDir() + "/good.vkparticle";
    ASSERT_TRUE(ParticlePresetFiles::exportPreset(good, "good", fx));
    EXPECT_TRUE(ParticlePresetFiles::importPreset(good, &error).isEmpty());
    QFile::remove(ParticlePresetFiles::userPresetDir());

    // Deleting an id that would leave the folder removes nothing.
    const QString outside =
        QDir::cleanPath(ParticlePresetFiles::userPresetDir() + "/../x.vkparticle");
    // This is the path that the id ../x gives when joined to the folder and the extension:
    // cleanPath resolves the two dots, so the file lies beside the preset folder, not in it.
    putFile(outside, "keep");
    ParticlePresetFiles::deleteUserPreset(QStringLiteral("../x"));
    EXPECT_TRUE(QFile::exists(outside));
    QFile::remove(outside);
}

TEST_F(ParticleLibraryTest, ListingCopiesNoSpriteWhileImportCopiesItOnce)
{
    // A preset from another machine: its user sprite does not exist here.
    const QString theirs = ParticleSprites::saveUserSet(twoCellSet(QStringLiteral("Theirs")));
    SceneFx fx = userEmitter(SceneFxParticles, 9);
    fx.particleSpriteRef = theirs;
    // The text is made while the sprite set still exists, because it has to carry the sprite
    // itself: the set is deleted on the next line, and the listings below draw from this text
    // alone.
    const QByteArray text = presetText("Travelled", fx);
    ASSERT_TRUE(ParticleSprites::deleteUserSet(theirs));
    ASSERT_EQ(filesIn(ParticleSprites::userLibraryDir()), 0);

    putFile(ParticlePresetFiles::userPresetDir() + "/copied.vkparticle", text);
    // Three listings rather than one, so that a copy made per listing would leave files behind in
    // the sprite library, where the count must stay 0.
    for (int i = 0; i < 3; ++i) {
        const std::vector<ParticlePreset> listed =
            ParticlePresetFiles::userPresets(SceneFxParticles);
        ASSERT_EQ(listed.size(), 1u);
        // The listed preset draws its own sprite all the same.
        const ParticleSpriteSet* set = ParticleSprites::find(listed[0].fx.particleSpriteRef);
        ASSERT_NE(set, nullptr);
        // Only the sheet is compared, so the name given to this second set plays no part.
        EXPECT_EQ(set->sheet, twoCellSet(QString()).sheet);
    }
    EXPECT_EQ(filesIn(ParticleSprites::userLibraryDir()), 0);
    EXPECT_EQ(filesIn(ParticlePresetFiles::userPresetDir()), 1);

    const QString path = vktest::testTempDir() + "/travelled.vkparticle";
    putFile(path, text);
    const QString id = ParticlePresetFiles::importPreset(path);
    ASSERT_FALSE(id.isEmpty());
    // Importing is the step that puts the sprite into the user library. The listings after it find
    // it there and must not add another, so the count stays at 1.
    EXPECT_EQ(filesIn(ParticleSprites::userLibraryDir()), 1);
    for (int i = 0; i < 3; ++i)
        ParticlePresetFiles::userPresets(SceneFxParticles);
    EXPECT_EQ(filesIn(ParticleSprites::userLibraryDir()), 1);
    for (const ParticlePreset& p : ParticlePresetFiles::userPresets(SceneFxParticles)) {
        // The folder now holds two presets named Travelled, the copied file and the imported one,
        // so the imported one is picked out by its id.
        if (p.id == id) {
            EXPECT_TRUE(p.fx.particleSpriteRef.startsWith(QLatin1String("user:")));
            EXPECT_TRUE(ParticleSprites::canDeleteUserSet(p.fx.particleSpriteRef));
        }
    }
}

TEST_F(ParticleLibraryTest, ASpriteRefFromAPresetCannotDeleteOutsideTheLibrary)
{
    const QString victim = QDir::cleanPath(ParticleSprites::userLibraryDir() + "/../../x.vksprite");
    // The file is a real packed sprite set. If the reference were followed as a path, find would
    // have something to load, so the null result below shows that the reference itself was turned
    // down.
    putFile(victim, ParticleSprites::packSet(twoCellSet(QStringLiteral("Victim"))));
    const QString path = vktest::testTempDir() + "/evil.vkparticle";
    putFile(path, R"({"format":"vkparticle","type":"Particles","name":"Evil",
                     "fields":{"ParticleSpriteRef":"user:../../x"}})");
    const QString id = ParticlePresetFiles::importPreset(path);
    ASSERT_FALSE(id.isEmpty());
    const std::vector<ParticlePreset> listed = ParticlePresetFiles::userPresets(SceneFxParticles);
    ASSERT_EQ(listed.size(), 1u);
    const QString ref = listed[0].fx.particleSpriteRef;
    // Import and listing keep the reference exactly as the file gives it. It is the sprite library
    // that refuses it, at the moment it is used to find or delete a set.
    EXPECT_EQ(ref, QStringLiteral("user:../../x"));
    EXPECT_EQ(ParticleSprites::find(ref), nullptr);
    EXPECT_FALSE(ParticleSprites::canDeleteUserSet(ref));
    // No file of the library is named, so none is removed, and that is no failure.
    EXPECT_TRUE(ParticleSprites::deleteUserSet(ref));
    EXPECT_TRUE(QFile::exists(victim));
    QFile::remove(victim);
}

TEST_F(ParticleLibraryTest, ApplyingAPresetKeepsTheEmittersPlaceInTheScene)
{
    // The test depends on the order of the built-in presets: the rate 14, the colour, the
    // rainstreak sprite and the height -1.15 checked at the end belong to the entry at index 2.
    SceneFx preset = ParticlePresets::builtins(SceneFxParticles)[2].fx; // Rain
    // Preset and target get different values for the fields set on both, so each check below shows
    // which side the result took. Clip id 11 against 2, for example, must come out as 11.
    preset.particleEmitterId = 7;
    preset.particleStartFrame = 0;
    preset.clipId = 11;
    preset.particlePreWarmFrames = 60;
    preset.particleRenderPlacement = 0;
    preset.enabled = true;

    SceneFx target;
    target.type = SceneFxParticles;
    target.enabled = false;
    target.tweenType = 1;
    target.particleEmitterId = 3;
    target.particleStartFrame = 24;
    target.particleEndFrame = 96;
    target.clipId = 2;
    target.particlePreWarmFrames = 5;
    target.particleRenderPlacement = 1;
    target.particleRenderLayer = 4;
    target.particleIsPerpetual = true;
    target.particlePerpetualDurationFrames = 500;
    target.emitterMotion = {{0, 0.1, 0.2, 0, 0}, {10, 0.3, 0.4, 0, 0}, {20, 0.5, 0.6, 0, 0}};
    target.emitterSize = {{5, 1.0, 2.0}};
    target.particleEmitRate = 99.0;

    // The first argument supplies the look and the second the place in the scene: id, frames,
    // motion, size keys, layer and the enabled state. Swapping them would still compile, as both
    // are SceneFx.
    const SceneFx out = ParticlePresets::applyTo(preset, target);
    EXPECT_EQ(out.particleEmitterId, 3);
    EXPECT_EQ(out.particleStartFrame, 24);
    EXPECT_EQ(out.particleEndFrame, 96);
    EXPECT_EQ(out.emitterMotion, target.emitterMotion);
    EXPECT_EQ(out.emitterSize, target.emitterSize);
    EXPECT_FALSE(out.enabled);
    EXPECT_EQ(out.tweenType, 1);
    EXPECT_EQ(out.particleRenderPlacement, 1);
    EXPECT_EQ(out.particleRenderLayer, 4);
    EXPECT_TRUE(out.particleIsPerpetual);
    EXPECT_EQ(out.particlePerpetualDurationFrames, 500);
    // From the preset: rate, colours, sprite, clip id, pre-warm, position.
    EXPECT_EQ(out.particleEmitRate, 14.0);
    EXPECT_EQ(out.particleColor, QColor(190, 210, 235, 210));
    EXPECT_EQ(out.particleColorGradient, preset.particleColorGradient);
    EXPECT_EQ(out.particleSpriteRef, QStringLiteral("builtin:rainstreak"));
    EXPECT_EQ(out.clipId, 11);
    EXPECT_EQ(out.particlePreWarmFrames, 60);
    EXPECT_EQ(out.particlePosY, -1.15);
    // A preset of the other type is laid on all the same; the target keeps its type.
    SceneFx light = target;
    light.type = SceneFxLightEffects;
    EXPECT_EQ(ParticlePresets::applyTo(preset, light).type, SceneFxLightEffects);
}

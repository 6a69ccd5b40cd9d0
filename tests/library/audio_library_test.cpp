// The audio library on fixture roots with a fake preview player: the sound tiles and their
// buttons, the one sound that plays at a time, using a sound, importing WAV and MP3 files by the
// chooser or a drop, "Load", saved recordings, deleting and renaming; and the library as the
// properties panel's Sound tab opens it.
#include "panels/audio_library.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/backgrounds.h"
#include "panels/properties.h"
#include "platform/media_export.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "sound/recording_audio_inputs.h"
#include "widgets/audio_recording_popup.h"

#include "common/test_support.h"
#include "library/rename_refusals.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QtEndian>

#include <sndfile.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace {

// Plays nothing: it keeps its source and state, and reports a state change as a player does.
class FakePreviewPlayer : public TakePlayer
{
public:
    using TakePlayer::TakePlayer;

    void setSource(const QUrl& url) override
    {
        // A new source stops what played.
        moveTo(QMediaPlayer::StoppedState);
        source = url;
    }
    bool hasMedia() const override { return !source.isEmpty(); }
    QMediaPlayer::PlaybackState playbackState() const override { return state; }
    bool hasOutputDevice() const override { return device; }
    void play() override { moveTo(QMediaPlayer::PlayingState); }
    void pause() override { moveTo(QMediaPlayer::PausedState); }
    void stop() override { moveTo(QMediaPlayer::StoppedState); }
    // The sound came to its end.
    void finish() { moveTo(QMediaPlayer::StoppedState); }

    QUrl source;
    QMediaPlayer::PlaybackState state = QMediaPlayer::StoppedState;
    bool device = true;

private:
    void moveTo(QMediaPlayer::PlaybackState next)
    {
        if (state == next)
            return;
        state = next;
        emit playbackStateChanged(next);
    }
};

// A 16-bit PCM sound of `frames` frames of a 440 Hz tone (none: a WAV without audio), or an MP3
// of the same tone, written through libsndfile.
bool writeSoundFile(const QString& path, int frames, int format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    if (!sf_format_check(&info))
        return false;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<short> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i)
        samples[std::size_t(i)] = short(8000 * std::sin(2 * M_PI * 440 * i / 44100.0));
    const sf_count_t written = frames > 0 ? sf_writef_short(file, samples.data(), frames) : 0;
    sf_close(file);
    return written == frames;
}

void writeSoundWav(const QString& path, int frames = 4410)
{
    ASSERT_TRUE(writeSoundFile(path, frames, SF_FORMAT_WAV | SF_FORMAT_PCM_16))
        << path.toStdString();
}

void writeSoundMp3(const QString& path)
{
    ASSERT_TRUE(writeSoundFile(path, 44100 / 4, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III))
        << path.toStdString();
}

// An ".mp3" the converter reads but that holds no sound at all (a sound file without frames
// under that name): it converts to a WAV without samples.
void writeSilentMp3(const QString& path)
{
    ASSERT_TRUE(writeSoundFile(path, 0, SF_FORMAT_WAV | SF_FORMAT_PCM_16)) << path.toStdString();
}

void writeSoundText(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList soundFilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Hands every library made while it lives a fake player, and keeps them.
struct FakePlayers
{
    std::vector<QPointer<FakePreviewPlayer>> made;

    FakePlayers()
    {
        AudioLibrary::setPlayerFactory([this](QObject* parent) -> TakePlayer* {
            auto* player = new FakePreviewPlayer(parent);
            made.push_back(player);
            return player;
        });
    }
    ~FakePlayers() { AudioLibrary::setPlayerFactory({}); }
};

FakePreviewPlayer* fakePlayerOf(AudioLibrary& dialog)
{
    return static_cast<FakePreviewPlayer*>(dialog.previewPlayer());
}

// Fixture roots under the test's folder and a library built on them.
struct SoundRig
{
    QString base = vktest::testTempDir();
    QString builtIn = base + QStringLiteral("/builtin");
    QString user = base + QStringLiteral("/user");
    QString outside = base + QStringLiteral("/outside");
    FakePlayers players;
    std::unique_ptr<AudioLibrary> dialog;

    SoundRig()
    {
        for (const QString& folder : {builtIn, outside})
            QDir().mkpath(folder);
        vktest::userMessages().clear();
    }
    AudioLibrary& open()
    {
        dialog = std::make_unique<AudioLibrary>(builtIn, user);
        dialog->show();
        return *dialog;
    }
    AudioItem* tile(const QString& name) const
    {
        for (AudioItem* item : dialog->audioTiles())
            if (item->getName() == name)
                return item;
        return nullptr;
    }
    QStringList names() const
    {
        QStringList out;
        for (AudioItem* item : dialog->audioTiles())
            out << item->getName();
        out.sort();
        return out;
    }
    QStringList rows() const
    {
        QStringList out;
        for (int i = 0; i < dialog->getCategoryList()->count(); ++i)
            out << AssetCategoryList::rowKey(dialog->getCategoryList()->item(i));
        return out;
    }
    // Sends a drag of `data` into the dialog and drops it; answers whether the entry was taken.
    bool drop(QMimeData* data)
    {
        const QPoint at(dialog->width() / 2, dialog->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &enter);
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(dialog.get(), &dropped);
        return enter.isAccepted();
    }
};

std::unique_ptr<QMimeData> soundUrls(const QStringList& files)
{
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    data->setUrls(urls);
    return data;
}

// Right-clicks `target`; answers the texts of the menu that opened and picks `choose`.
QStringList soundMenuOf(QWidget* target, const QString& choose = {})
{
    QStringList offered;
    AssetCategoryList::setMenuRunner([&](QMenu* menu, const QPoint&) -> QAction* {
        QAction* picked = nullptr;
        for (QAction* action : menu->actions()) {
            offered << action->text();
            if (action->text() == choose)
                picked = action;
        }
        return picked;
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3),
                            target->mapToGlobal(QPoint(3, 3)));
    QCoreApplication::sendEvent(target, &event);
    AssetCategoryList::setMenuRunner(nullptr);
    return offered;
}

bool showsPlay(AudioItem* tile)
{
    return !tile->playButton()->isHidden() && tile->stopButton()->isHidden();
}

bool showsStop(AudioItem* tile)
{
    return tile->playButton()->isHidden() && !tile->stopButton()->isHidden();
}

} // namespace

TEST(AudioLibrary, TheCatalogueListsBothRootsByCategory)
{
    SoundRig rig;
    writeSoundWav(rig.builtIn + "/Nature/rain.wav");
    writeSoundWav(rig.builtIn + "/bell.wav");
    writeSoundWav(rig.user + "/Drums/kick.WAV");
    writeSoundWav(rig.user + "/mine.wav");
    writeSoundText(rig.user + "/notes.txt", "not a sound");
    rig.open();
    EXPECT_EQ(rig.rows(), (QStringList{"All", "Drums", "Nature", "Uncategorized"}));
    EXPECT_EQ(rig.names(), (QStringList{"bell", "kick", "mine", "rain"}));
    EXPECT_EQ(rig.tile("rain")->category, QStringLiteral("Nature"));
    EXPECT_EQ(rig.tile("kick")->category, QStringLiteral("Drums"));
    EXPECT_EQ(rig.tile("mine")->category, QStringLiteral("Uncategorized"));
    EXPECT_TRUE(rig.tile("bell")->included);
    EXPECT_FALSE(rig.tile("mine")->included);
    EXPECT_EQ(rig.tile("rain")->getPath(), rig.builtIn + "/Nature/rain.wav");
    EXPECT_EQ(rig.tile("rain")->toolTip(), rig.builtIn + "/Nature/rain.wav");
    EXPECT_EQ(rig.dialog->getCategoryList()->currentItem(), rig.dialog->getAllItem());
    for (AudioItem* tile : rig.dialog->audioTiles())
        EXPECT_TRUE(tile->isVisible()) << tile->getName().toStdString();
    // Building the catalogue makes no folder.
    EXPECT_FALSE(QFileInfo::exists(rig.builtIn + "/Recordings"));
}

// Mended: a user category folder named like a built-in one used to give a second row of the
// same name, both rows showing the same tiles. One row shows the sounds of both folders.
TEST(AudioLibrary, ACategoryInBothRootsHasOneRowWithTheSoundsOfBoth)
{
    SoundRig rig;
    writeSoundWav(rig.builtIn + "/Nature/rain.wav");
    writeSoundWav(rig.user + "/Nature/birds.wav");
    writeSoundWav(rig.user + "/mine.wav");
    rig.open();
    EXPECT_EQ(rig.rows(), (QStringList{"All", "Nature", "Uncategorized"}));
    QListWidget* list = rig.dialog->getCategoryList();
    const QList<QListWidgetItem*> nature = list->findItems("Nature", Qt::MatchExactly);
    ASSERT_EQ(nature.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(nature.front()).center());
    EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("Nature"));
    EXPECT_TRUE(rig.tile("rain")->isVisible());
    EXPECT_TRUE(rig.tile("birds")->isVisible());
    EXPECT_FALSE(rig.tile("mine")->isVisible());
}

TEST(AudioLibrary, OnlyTheUsersOwnTilesOfferDeleteAndRename)
{
    SoundRig rig;
    writeSoundWav(rig.builtIn + "/bell.wav");
    writeSoundWav(rig.user + "/mine.wav");
    rig.open();
    const QStringList both{"Delete", "Rename"};
    EXPECT_TRUE(soundMenuOf(rig.tile("bell")).isEmpty());
    EXPECT_TRUE(soundMenuOf(rig.tile("bell")->playButton()).isEmpty());
    EXPECT_EQ(soundMenuOf(rig.tile("mine")), both);
    EXPECT_EQ(soundMenuOf(rig.tile("mine")->playButton()), both);
}

TEST(AudioLibrary, OneSoundPlaysAtATime)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/a.wav");
    writeSoundWav(rig.builtIn + "/b.wav");
    rig.open();
    AudioItem* a = rig.tile("a");
    AudioItem* b = rig.tile("b");
    FakePreviewPlayer* player = fakePlayerOf(*rig.dialog);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(showsPlay(a));
    EXPECT_TRUE(showsPlay(b));

    QTest::mouseClick(a->playButton(), Qt::LeftButton);
    EXPECT_EQ(player->source, QUrl::fromLocalFile(rig.user + "/a.wav"));
    EXPECT_EQ(player->state, QMediaPlayer::PlayingState);
    EXPECT_TRUE(showsStop(a));

    QTest::mouseClick(b->playButton(), Qt::LeftButton);
    EXPECT_TRUE(showsPlay(a)) << "A stopped";
    EXPECT_TRUE(showsStop(b));
    // A built-in sound plays from the program's own folder.
    EXPECT_EQ(player->source, QUrl::fromLocalFile(rig.builtIn + "/b.wav"));
    EXPECT_EQ(player->state, QMediaPlayer::PlayingState);

    player->finish();
    EXPECT_TRUE(showsPlay(b)) << "B's sound ended";

    QTest::mouseClick(a->playButton(), Qt::LeftButton);
    ASSERT_TRUE(showsStop(a));
    QTest::mouseClick(a->stopButton(), Qt::LeftButton);
    EXPECT_EQ(player->state, QMediaPlayer::StoppedState);
    EXPECT_TRUE(showsPlay(a));
    EXPECT_TRUE(showsPlay(b));
}

// The media framework's player crashed when it started without a sound output device.
TEST(AudioLibrary, WithoutAnOutputDeviceNothingPlaysAndTheUserIsTold)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/a.wav");
    rig.open();
    FakePreviewPlayer* player = fakePlayerOf(*rig.dialog);
    player->device = false;
    AudioItem* a = rig.tile("a");
    QTest::mouseClick(a->playButton(), Qt::LeftButton);
    EXPECT_NE(player->state, QMediaPlayer::PlayingState);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].text,
              QStringLiteral("The sound cannot be played: no sound output device was found."));
    QCoreApplication::processEvents();
    EXPECT_TRUE(showsPlay(a));
}

// A sound the player cannot play (it does not decode) says so with the player's words, and its
// tile shows its play button again.
TEST(AudioLibrary, ASoundThePlayerCannotPlayIsToldWhy)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/a.wav");
    rig.open();
    FakePreviewPlayer* player = fakePlayerOf(*rig.dialog);
    AudioItem* a = rig.tile("a");
    QTest::mouseClick(a->playButton(), Qt::LeftButton);
    ASSERT_TRUE(showsStop(a));
    vktest::userMessages().clear();
    emit player->playbackFailed(QStringLiteral("Unsupported format"));
    QCoreApplication::processEvents();
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].text,
              QStringLiteral("The sound a.wav cannot be played:\nUnsupported format"));
    EXPECT_EQ(player->state, QMediaPlayer::StoppedState);
    EXPECT_TRUE(showsPlay(a));
}

TEST(AudioLibrary, ALongNameIsElidedButTheAccessibleNamesCarryItWhole)
{
    SoundRig rig;
    const QString longName = QStringLiteral(
        "the rain on the roof of the old boat house late in the evening while the wind turns");
    writeSoundWav(rig.user + '/' + longName + ".wav");
    rig.open();
    AudioItem* tile = rig.tile(longName);
    ASSERT_NE(tile, nullptr);
    EXPECT_NE(tile->nameLabel()->text(), longName);
    EXPECT_TRUE(tile->nameLabel()->text().endsWith(QChar(0x2026)));
    EXPECT_LE(tile->nameLabel()->fontMetrics().horizontalAdvance(tile->nameLabel()->text()),
              tile->nameLabel()->width());
    EXPECT_EQ(tile->playButton()->accessibleName(), "Play " + longName);
    EXPECT_EQ(tile->stopButton()->accessibleName(), "Stop " + longName);
    EXPECT_EQ(tile->useButton()->accessibleName(), "Use " + longName);
    EXPECT_EQ(tile->accessibleName(), longName);
}

TEST(AudioLibrary, UsingASoundHandsOnItsAbsolutePathAndHidesTheDialog)
{
    SoundRig rig;
    writeSoundWav(rig.builtIn + "/Nature/rain.wav");
    rig.open();
    QSignalSpy used(rig.dialog.get(), &AudioLibrary::useSound);
    QTest::mouseClick(rig.tile("rain")->useButton(), Qt::LeftButton);
    ASSERT_EQ(used.count(), 1);
    const QString path = used.first().at(0).toString();
    EXPECT_TRUE(QFileInfo(path).isAbsolute());
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
              QFileInfo(rig.builtIn + "/Nature/rain.wav").canonicalFilePath());
    EXPECT_FALSE(rig.dialog->isVisible());
    EXPECT_EQ(rig.dialog->result(), int(QDialog::Accepted));
}

TEST(AudioLibrary, ImportingWavAndMp3Files)
{
    // Each case imports `file` (from outside the library) with the chooser into a user root
    // holding `present`, sounds with audio unless `silent`. A tile is named after the chosen
    // file (its name up to the first dot), whatever free name its conversion had to take.
    struct Case
    {
        const char* what;
        QStringList present;
        bool silent;
        QString file;
        QString message;   // empty: none
        QStringList after; // the files of the user root afterwards
        QStringList tiles; // the names of all tiles afterwards
        QString newFile;   // the new tile's file in the user root, empty when none
        QString newTile;   // the new tile's name
    };
    const Case cases[] = {
        {"a WAV whose name is taken",
         {"drum.wav"},
         false,
         "drum.wav",
         "The destination folder already has a file called drum.wav.",
         {"drum.wav"},
         {"drum"},
         "",
         ""},
        {"a WAV", {}, false, "drum.wav", "", {"drum.wav"}, {"drum"}, "drum.wav", "drum"},
        {"an MP3 beside a WAV of its name with audio",
         {"song.wav"},
         false,
         "song.mp3",
         "The destination folder already has a file called song.",
         {"song.wav"},
         {"song"},
         "",
         ""},
        // The silent WAV makes room, and its tile goes with it.
        {"an MP3 beside a silent WAV of its name",
         {"song.wav"},
         true,
         "song.mp3",
         "",
         {"song.wav"},
         {"song"},
         "song.wav",
         "song"},
        {"an MP3 with a dot in its name", {}, false, "a.b.mp3", "", {"a.wav"}, {"a"}, "a.wav", "a"},
        // The clash test looks at the MP3's own name with "wav" for "mp3"; the message names
        // the base name.
        {"an MP3 with a dot beside a WAV of its full name",
         {"a.b.wav"},
         false,
         "a.b.mp3",
         "The destination folder already has a file called a.",
         {"a.b.wav"},
         {"a"},
         "",
         ""},
        // The clash test looks at a.b.wav, so a taken a.wav is no clash: the conversion takes
        // the next free name, and the tile is still "a".
        {"an MP3 with a dot, the name taken",
         {"a.wav"},
         false,
         "a.b.mp3",
         "",
         {"a.wav", "a_1.wav"},
         {"a", "a"},
         "a_1.wav",
         "a"},
        {"an MP3 with a dot, two names taken",
         {"a.wav", "a_1.wav"},
         false,
         "a.b.mp3",
         "",
         {"a.wav", "a_1.wav", "a_2.wav"},
         {"a", "a", "a_1"},
         "a_2.wav",
         "a"},
        // Its conversion, of no use, does not stay behind.
        {"an MP3 without samples",
         {},
         false,
         "hush.mp3",
         "The source audio file holds no sound.",
         {},
         {},
         "",
         ""},
        {"an MP3 in capitals",
         {},
         false,
         "LOUD.MP3",
         "",
         {"LOUD.wav"},
         {"LOUD"},
         "LOUD.wav",
         "LOUD"},
        {"an MP3 that does not decode",
         {},
         false,
         "broken.mp3",
         "Unable to open the source audio file.",
         {},
         {},
         "",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundRig rig;
        QDir(rig.user).removeRecursively();
        for (const QString& name : c.present)
            writeSoundWav(rig.user + '/' + name, c.silent ? 0 : 4410);
        const QString source = rig.outside + '/' + c.file;
        if (c.file == "broken.mp3")
            writeSoundText(source, "words, not a sound");
        else if (c.file == "hush.mp3")
            writeSilentMp3(source);
        else if (c.file.endsWith("mp3", Qt::CaseInsensitive))
            writeSoundMp3(source);
        else
            writeSoundWav(source);
        rig.open();
        // Whatever category shows, an import ends on All, also when it was refused.
        QListWidget* list = rig.dialog->getCategoryList();
        const QList<QListWidgetItem*> loose = list->findItems("Uncategorized", Qt::MatchExactly);
        ASSERT_EQ(loose.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(loose.front()).center());
        ASSERT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("Uncategorized"));
        RecordingUserMessages& messages = vktest::userMessages();
        messages.fileListAnswers.push_back({source});
        rig.dialog->getImportButton()->click();

        // The file question, then the message when there is one.
        ASSERT_EQ(messages.shown.size(), c.message.isEmpty() ? 1u : 2u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Sound Files(*.wav *.mp3)"));
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Message);
            EXPECT_EQ(messages.shown[1].text, c.message);
        }
        EXPECT_EQ(soundFilesIn(rig.user), c.after);
        EXPECT_EQ(rig.names(), c.tiles);
        if (!c.newFile.isEmpty()) {
            const QString path = rig.user + '/' + c.newFile;
            AudioItem* tile = nullptr;
            for (AudioItem* item : rig.dialog->audioTiles())
                if (item->getPath() == path)
                    tile = item;
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->getName(), c.newTile);
            EXPECT_EQ(tile->toolTip(), path);
            EXPECT_EQ(tile->category, QStringLiteral("Uncategorized"));
            EXPECT_TRUE(tile->isVisible());
            EXPECT_TRUE(MediaExport::wavFileHasAudio(tile->getPath()));
        }
        EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("All"));
        EXPECT_EQ(list->currentItem(), rig.dialog->getAllItem());
        for (AudioItem* tile : rig.dialog->audioTiles())
            EXPECT_TRUE(tile->isVisible()) << tile->getName().toStdString();
    }
}

// The catalogue names a tile after its file: at the next start, the sound that came in as
// "a.b.mp3" beside a taken "a.wav" shows under the name of the file it was written to.
TEST(AudioLibrary, AConvertedSoundIsNamedAfterItsFileAtTheNextStart)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/a.wav");
    writeSoundMp3(rig.outside + "/a.b.mp3");
    rig.open();
    vktest::userMessages().fileListAnswers.push_back({rig.outside + "/a.b.mp3"});
    rig.dialog->getImportButton()->click();
    ASSERT_EQ(rig.names(), (QStringList{"a", "a"}));
    rig.open();
    EXPECT_EQ(rig.names(), (QStringList{"a", "a_1"}));
    ASSERT_NE(rig.tile("a_1"), nullptr);
    EXPECT_EQ(rig.tile("a_1")->getPath(), rig.user + "/a_1.wav");
}

TEST(AudioLibrary, AWavThatCannotBeCopiedIsReportedAndGetsNoTile)
{
    struct Case
    {
        const char* what;
        bool userRootIsAFile; // else the chosen "sound" is a folder, which cannot be read
    };
    for (const Case& c : {Case{"the user folder cannot be written", true},
                          Case{"the chosen file cannot be read", false}}) {
        SCOPED_TRACE(c.what);
        SoundRig rig;
        const QString source = rig.outside + "/drum.wav";
        if (c.userRootIsAFile) {
            writeSoundText(rig.user, "a file where the folder belongs");
            writeSoundWav(source);
        } else {
            QDir().mkpath(source);
        }
        rig.open();
        RecordingUserMessages& messages = vktest::userMessages();
        messages.fileListAnswers.push_back({source});
        rig.dialog->getImportButton()->click();
        ASSERT_EQ(messages.shown.size(), 2u);
        EXPECT_EQ(messages.shown[1].kind, RecordingUserMessages::Kind::Message);
        // Where, and then why.
        const QString told = QStringLiteral("The sound drum.wav could not be copied into the "
                                            "audio folder ") +
                             QDir::toNativeSeparators(rig.user) + QStringLiteral(".\n\n");
        EXPECT_TRUE(messages.shown[1].text.startsWith(told))
            << messages.shown[1].text.toStdString();
        EXPECT_GT(messages.shown[1].text.size(), told.size()) << "the reason follows";
        EXPECT_TRUE(rig.names().isEmpty());
        EXPECT_FALSE(QFileInfo(rig.user + "/drum.wav").isFile());
    }
}

// A file of the user folder, in a category or loose, is not imported again, and the user is told
// why. Mended: the test was a substring test, so a file of a folder beside it whose name merely
// begins with the user folder's (".../user Old/x.wav") was refused too, without a word.
TEST(AudioLibrary, AFileOfTheUserFolderIsNotImportedAgainAndTheUserIsToldWhy)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/Drums/kick.wav");
    writeSoundWav(rig.user + "/loose.wav");
    writeSoundWav(rig.user + " Old/beside.wav");
    writeSoundWav(rig.user + "Old/joined.wav");
    rig.open();
    const QStringList before = rig.names();
    for (const QString& inside : {rig.user + "/Drums/kick.wav", rig.user + "/loose.wav",
                                  rig.user + "/Drums/../loose.wav"}) {
        SCOPED_TRACE(inside.toStdString());
        vktest::userMessages().clear();
        const auto data = soundUrls({inside});
        rig.drop(data.get());
        ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
        EXPECT_EQ(vktest::userMessages().shown[0].text,
                  QStringLiteral("The sound %1 is already in the audio library.")
                      .arg(QFileInfo(inside).fileName()));
        EXPECT_EQ(rig.names(), before);
        EXPECT_EQ(soundFilesIn(rig.user), QStringList{"loose.wav"});
    }
    for (const QString& beside : {rig.user + " Old/beside.wav", rig.user + "Old/joined.wav"}) {
        SCOPED_TRACE(beside.toStdString());
        vktest::userMessages().clear();
        const auto data = soundUrls({beside});
        rig.drop(data.get());
        EXPECT_TRUE(vktest::userMessages().shown.empty());
        EXPECT_NE(rig.tile(QFileInfo(beside).completeBaseName()), nullptr);
        EXPECT_TRUE(QFileInfo(rig.user + '/' + QFileInfo(beside).fileName()).isFile());
    }
}

// Mended: a drop took "Song.MP3" (its ending compared in any case) but then copied it as it was,
// an MP3 under its own name that neither "Load" nor the next start would list.
TEST(AudioLibrary, ADroppedMp3InCapitalsIsConvertedLikeAnyOther)
{
    SoundRig rig;
    rig.open();
    const QString source = rig.outside + "/Song.MP3";
    writeSoundMp3(source);
    const auto data = soundUrls({source});
    EXPECT_TRUE(rig.drop(data.get()));
    EXPECT_EQ(soundFilesIn(rig.user), QStringList{"Song.wav"});
    ASSERT_NE(rig.tile("Song"), nullptr);
    EXPECT_EQ(rig.tile("Song")->getPath(), rig.user + "/Song.wav");
    EXPECT_TRUE(MediaExport::wavFileHasAudio(rig.user + "/Song.wav"));
    // The next start lists it.
    rig.open();
    EXPECT_NE(rig.tile("Song"), nullptr);
}

TEST(AudioLibrary, Drops)
{
    SoundRig rig;
    rig.open();
    QStringList forty;
    for (int i = 0; i < 40; ++i) {
        const QString file = rig.outside + QStringLiteral("/s%1.wav").arg(i, 2, 10, QChar('0'));
        writeSoundWav(file, 100);
        forty << file;
    }
    const auto data = soundUrls(forty);
    EXPECT_TRUE(rig.drop(data.get()));
    EXPECT_EQ(rig.names().size(), 32);
    EXPECT_NE(rig.tile("s31"), nullptr);
    EXPECT_EQ(rig.tile("s32"), nullptr);
    EXPECT_EQ(soundFilesIn(rig.user).size(), 32);

    // A drag whose first file is neither WAV nor MP3 is refused at the door, even with sounds
    // after it.
    writeSoundText(rig.outside + "/notes.txt", "words");
    writeSoundWav(rig.outside + "/late.wav");
    const auto mixed = soundUrls({rig.outside + "/notes.txt", rig.outside + "/late.wav"});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mixed.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(rig.dialog.get(), &enter);
    EXPECT_FALSE(enter.isAccepted());

    // A tile dragged onto the dialog it came from brings in nothing, a built-in one neither.
    writeSoundWav(rig.builtIn + "/bell.wav");
    rig.open();
    const int count = rig.names().size();
    for (const char* name : {"s00", "bell"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QMimeData> own(rig.tile(name)->dragMimeData());
        EXPECT_FALSE(rig.drop(own.get()));
        EXPECT_EQ(rig.names().size(), count);
    }
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/bell.wav"));
}

TEST(AudioLibrary, ATileDragCarriesItsFileAsAUrlAndMovesItToACategory)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/Drums/kick.wav");
    writeSoundWav(rig.user + "/loose.wav");
    rig.open();
    AudioItem* loose = rig.tile("loose");
    QListWidget* list = rig.dialog->getCategoryList();
    const QList<QListWidgetItem*> drums = list->findItems("Drums", Qt::MatchExactly);
    ASSERT_EQ(drums.size(), 1);
    const QPoint at = list->visualItemRect(drums.front()).center();

    // The person lets go of the tile over the row "Drums".
    int drags = 0;
    QList<QUrl> urls;
    QString text;
    bool rowTookIt = false;
    AssetCategoryList::setDragRunner([&](QDrag* drag, Qt::DropActions) {
        ++drags;
        QMimeData* data = drag->mimeData();
        urls = data->urls();
        text = data->text();
        QDragEnterEvent enter(at, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        rowTookIt = enter.isAccepted();
        QDropEvent dropped(QPointF(at), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &dropped);
        return Qt::MoveAction;
    });
    const QPoint start(loose->width() - 10, loose->height() / 2);
    const auto moveTo = [&](const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(loose->mapToGlobal(to)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(loose, &move);
    };
    QTest::mousePress(loose, Qt::LeftButton, Qt::NoModifier, start);
    // Less than the drag distance starts nothing.
    moveTo(start - QPoint(QApplication::startDragDistance() - 1, 0));
    EXPECT_EQ(drags, 0);
    moveTo(start - QPoint(QApplication::startDragDistance() + 1, 0));
    QTest::mouseRelease(loose, Qt::LeftButton, Qt::NoModifier, start);
    AssetCategoryList::setDragRunner(nullptr);

    ASSERT_EQ(drags, 1);
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls.front(), QUrl::fromLocalFile(rig.user + "/loose.wav"));
    EXPECT_EQ(text, QStringLiteral("Uncategorized"));
    EXPECT_TRUE(rowTookIt);
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/Drums/loose.wav"));
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/loose.wav"));
    EXPECT_EQ(loose->category, QStringLiteral("Drums"));
}

TEST(AudioLibrary, LoadUsesAFileWithoutATile)
{
    // Each case chooses `file` (outside the library) with "Load". A WAV is used where it lies;
    // an MP3, its suffix in any letter case, is converted into the user root and the WAV used.
    struct Case
    {
        const char* what;
        QString file;
        QString used;      // the path handed on, relative to the user root when `converted`
        bool converted;    // the path used lies in the user root
        QString message;   // empty: none
        QStringList after; // the files of the user root afterwards
    };
    const Case cases[] = {
        {"a WAV", "away.wav", "away.wav", false, "", {}},
        {"a WAV in capitals", "AWAY.WAV", "AWAY.WAV", false, "", {}},
        {"an MP3", "tune.mp3", "tune.wav", true, "", {"tune.wav"}},
        {"an MP3 in capitals", "TUNE.MP3", "TUNE.wav", true, "", {"TUNE.wav"}},
        {"an MP3 that does not decode",
         "broken.mp3",
         "",
         false,
         "Unable to open the source audio file.",
         {}},
        {"an MP3 without samples",
         "hush.mp3",
         "",
         false,
         "The source audio file holds no sound.",
         {}},
        {"neither a WAV nor an MP3",
         "notes.txt",
         "",
         false,
         "notes.txt is neither an MP3 nor a WAV file.",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SoundRig rig;
        QDir(rig.user).removeRecursively();
        const QString source = rig.outside + '/' + c.file;
        if (c.file.endsWith(".wav", Qt::CaseInsensitive))
            writeSoundWav(source);
        else if (c.file == "hush.mp3")
            writeSilentMp3(source);
        else if (c.file.endsWith(".mp3", Qt::CaseInsensitive) && c.file != "broken.mp3")
            writeSoundMp3(source);
        else
            writeSoundText(source, "words, not a sound");
        rig.open();
        RecordingUserMessages& messages = vktest::userMessages();
        QSignalSpy used(rig.dialog.get(), &AudioLibrary::useSound);
        messages.fileAnswers.push_back(source);
        QTest::mouseClick(rig.dialog->getLoadButton(), Qt::LeftButton);

        ASSERT_GE(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::FileQuestion);
        EXPECT_EQ(messages.shown[0].filter, QStringLiteral("Sound Files(*.wav *.mp3)"));
        ASSERT_EQ(messages.shown.size(), c.message.isEmpty() ? 1u : 2u);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(messages.shown[1].text, c.message);
        }
        EXPECT_EQ(Director::instance().lastBrowseFolder, rig.outside);
        if (c.used.isEmpty()) {
            EXPECT_EQ(used.count(), 0);
            EXPECT_TRUE(rig.dialog->isVisible()) << "the dialog stays open";
        } else {
            ASSERT_EQ(used.count(), 1);
            const QString path = (c.converted ? rig.user : rig.outside) + '/' + c.used;
            EXPECT_EQ(used.first().at(0).toString(), path);
            EXPECT_TRUE(MediaExport::wavFileHasAudio(path));
            EXPECT_FALSE(rig.dialog->isVisible());
            EXPECT_EQ(rig.dialog->result(), int(QDialog::Accepted));
        }
        // No tile, and nothing copied: only a conversion leaves its WAV.
        EXPECT_TRUE(rig.names().isEmpty());
        EXPECT_EQ(soundFilesIn(rig.user), c.after);
    }
}

TEST(AudioLibrary, ASavedRecordingGetsATileIsUsedAndBothDialogsClose)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/loose.wav");
    rig.open();
    ASSERT_TRUE(rig.dialog->getCategoryList()->findItems("Recordings", Qt::MatchExactly).isEmpty());
    const QString take = rig.user + "/Recordings/recordedAudio1.wav";
    writeSoundWav(take);
    QSignalSpy used(rig.dialog.get(), &AudioLibrary::useSound);
    bool recorderWasOpen = false;
    // While the recorder runs, the user records and saves a take.
    QTimer::singleShot(0, rig.dialog.get(), [&] {
        AudioRecordingPopup* recorder = rig.dialog->getRecordingPopup();
        ASSERT_NE(recorder, nullptr);
        recorderWasOpen = recorder->isVisible();
        emit recorder->audioRecorded(take);
    });
    // Should the take not close it, the test still ends.
    QTimer::singleShot(5000, rig.dialog.get(), [&] {
        if (AudioRecordingPopup* recorder = rig.dialog->getRecordingPopup())
            recorder->reject();
    });
    QTest::mouseClick(rig.dialog->getRecordButton(), Qt::LeftButton);

    EXPECT_TRUE(recorderWasOpen);
    EXPECT_FALSE(rig.dialog->getRecordingPopup()->isVisible());
    EXPECT_EQ(rig.dialog->getRecordingPopup()->result(), int(QDialog::Accepted));
    EXPECT_FALSE(rig.dialog->isVisible());
    ASSERT_EQ(used.count(), 1);
    EXPECT_EQ(used.first().at(0).toString(), take);
    AudioItem* tile = rig.tile("recordedAudio1");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->category, QStringLiteral("Recordings"));
    EXPECT_EQ(tile->getPath(), take);
    EXPECT_EQ(rig.dialog->getCategoryList()->findItems("Recordings", Qt::MatchExactly).size(), 1);
    EXPECT_EQ(rig.dialog->getCurrentCategory(), QStringLiteral("Recordings"));
    EXPECT_EQ(rig.dialog->getCategoryList()->item(0), rig.dialog->getAllItem());
    EXPECT_EQ(soundFilesIn(rig.user + "/Recordings"), QStringList{"recordedAudio1.wav"});
}

// A microphone that hands out in pull mode what the test pushes.
class PushedCapture : public AudioCaptureStream
{
public:
    struct Device : QIODevice
    {
        QByteArray pending;
        bool isSequential() const override { return true; }
        qint64 bytesAvailable() const override
        {
            return pending.size() + QIODevice::bytesAvailable();
        }
        qint64 readData(char* data, qint64 maxSize) override
        {
            const qint64 n = qMin<qint64>(maxSize, pending.size());
            memcpy(data, pending.constData(), size_t(n));
            pending.remove(0, n);
            return n;
        }
        qint64 writeData(const char*, qint64) override { return -1; }
    } device;
    QIODevice* start() override
    {
        device.open(QIODevice::ReadOnly);
        moveTo(QAudio::ActiveState);
        return &device;
    }
    void stop() override
    {
        device.close();
        moveTo(QAudio::StoppedState);
    }
    void suspend() override { moveTo(QAudio::SuspendedState); }
    void resume() override { moveTo(QAudio::ActiveState); }
    QAudio::State state() const override { return m_state; }
    QAudio::Error error() const override { return QAudio::NoError; }

private:
    void moveTo(QAudio::State state)
    {
        if (state == m_state)
            return;
        m_state = state;
        emit stateChanged(state);
    }
    QAudio::State m_state = QAudio::StoppedState;
};

// One microphone of 44100 Hz mono 16-bit that records any format asked of it.
class OneMicrophone : public AudioInputs
{
public:
    QList<AudioInputDescription> inputs() const override
    {
        QAudioFormat format;
        format.setSampleFormat(QAudioFormat::Int16);
        format.setSampleRate(44100);
        format.setChannelCount(1);
        return {{"mic", QStringLiteral("Microphone"), format, {QAudioFormat::Int16}}};
    }
    QByteArray defaultInputId() const override { return "mic"; }
    bool isFormatSupported(const QByteArray& id, const QAudioFormat&) const override
    {
        return id == "mic";
    }
    std::unique_ptr<AudioCaptureStream> openStream(const QByteArray&, const QAudioFormat&) override
    {
        auto stream = std::make_unique<PushedCapture>();
        last = stream.get();
        return stream;
    }
    QPointer<PushedCapture> last;
};

// The whole Save path of the library's recorder: a take recorded through its buttons and saved
// lands in the recordings folder, gets a tile under "Recordings", is used, and both dialogs close.
TEST(AudioLibrary, ATakeRecordedAndSavedInTheRecorderIsUsedFromTheRecordingsFolder)
{
    SoundRig rig;
    OneMicrophone microphone;
    AudioLibrary::setRecorderInputs(&microphone);
    MediaExport::setAudioInputCheck([] { return true; });
    const QString recordings = AudioRecordingPopup::recordingsFolder();
    for (const QString& folder : {recordings, AudioRecordingPopup::temporaryFolder()}) {
        QDir dir(folder);
        for (const QString& name : dir.entryList({QStringLiteral("recordedAudio*")}, QDir::Files))
            dir.remove(name);
    }
    rig.open();
    QSignalSpy used(rig.dialog.get(), &AudioLibrary::useSound);
    // A tenth of a second of 16-bit mono: 4410 frames of 2 bytes.
    QByteArray tone(4410 * 2, Qt::Uninitialized);
    for (int i = 0; i < 4410; ++i)
        qToLittleEndian<qint16>(qint16(i % 2 ? -8000 : 8000), tone.data() + 2 * i);
    QTimer::singleShot(0, rig.dialog.get(), [&] {
        AudioRecordingPopup* recorder = rig.dialog->getRecordingPopup();
        ASSERT_NE(recorder, nullptr);
        recorder->recordButton()->click();
        ASSERT_TRUE(microphone.last);
        microphone.last->device.pending += tone;
        vktest::clock().advance(AudioRecordingPopup::kDrainIntervalMs);
        recorder->recordButton()->click();
        ASSERT_TRUE(recorder->saveButton()->isEnabled());
        QTest::mouseClick(recorder->saveButton(), Qt::LeftButton);
    });
    // Should the save not close it, the test still ends.
    QTimer::singleShot(5000, rig.dialog.get(), [&] {
        if (AudioRecordingPopup* recorder = rig.dialog->getRecordingPopup())
            recorder->reject();
    });
    QTest::mouseClick(rig.dialog->getRecordButton(), Qt::LeftButton);
    AudioLibrary::setRecorderInputs(nullptr);
    MediaExport::setAudioInputCheck({});

    const QString copy = recordings + QStringLiteral("/recordedAudio1.wav");
    EXPECT_FALSE(rig.dialog->getRecordingPopup()->isVisible());
    EXPECT_EQ(rig.dialog->getRecordingPopup()->result(), int(QDialog::Accepted));
    EXPECT_FALSE(rig.dialog->isVisible());
    EXPECT_EQ(rig.dialog->result(), int(QDialog::Accepted));
    ASSERT_EQ(used.count(), 1);
    EXPECT_EQ(used.first().at(0).toString(), QFileInfo(copy).absoluteFilePath());
    // The WAV header and the tenth of a second.
    EXPECT_EQ(QFileInfo(copy).size(), 44 + 4410 * 2);
    AudioItem* tile = rig.tile(QStringLiteral("recordedAudio1"));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->category, QStringLiteral("Recordings"));
    EXPECT_EQ(QFileInfo(tile->getPath()).absoluteFilePath(), QFileInfo(copy).absoluteFilePath());
    EXPECT_TRUE(vktest::userMessages().shown.empty());
}

TEST(AudioLibrary, Renaming)
{
    struct Case
    {
        QStringList files; // in the user root
        QString renamed;   // the tile of the first one
        QString answer;
        QString expected;
    };
    const Case cases[] = {
        {{"own.wav"}, "own", "own", "own_1.wav"},
        {{"a.b.wav"}, "a", "c", "c.wav"},
        {{"sky.wav", "sea.wav", "sea_1.wav"}, "sky", "sea", "sea_2.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        SoundRig rig;
        QDir(rig.user).removeRecursively();
        for (const QString& file : c.files)
            writeSoundWav(rig.user + '/' + file, 100);
        rig.open();
        vktest::userMessages().textAnswers.push_back(c.answer);
        ASSERT_EQ(soundMenuOf(rig.tile(c.renamed), "Rename").size(), 2);
        const QString newFile = rig.user + '/' + c.expected;
        EXPECT_TRUE(QFileInfo::exists(newFile));
        EXPECT_FALSE(QFileInfo::exists(rig.user + '/' + c.files.front()));
        const QString shownName = c.expected.section('.', 0, 0);
        ASSERT_NE(rig.tile(shownName), nullptr);
        EXPECT_EQ(rig.tile(shownName)->getPath(), newFile);
        EXPECT_EQ(rig.tile(shownName)->toolTip(), newFile);
        EXPECT_EQ(vktest::userMessages().shown.front().text, QStringLiteral("Name: "));
    }
}

// A rename that cannot be done says why and leaves the sound and its tile as they were.
TEST(AudioLibrary, ARenameThatCannotBeDoneSaysWhy)
{
    for (const vktest::RenameRefusal& c : vktest::renameRefusals()) {
        SCOPED_TRACE(c.name);
        SoundRig rig;
        QDir(rig.user).removeRecursively();
        const QString file = rig.user + "/sky.wav";
        writeSoundWav(file, 100);
        rig.open();
        if (c.removeFirst) {
            ASSERT_TRUE(QFile::remove(file));
        }
        RecordingUserMessages& messages = vktest::userMessages();
        messages.clear();
        messages.textAnswers.push_back(c.answer);
        soundMenuOf(rig.tile("sky"), "Rename");
        EXPECT_EQ(messages.texts().back(), c.told.contains("%1") ? c.told.arg(file) : c.told);
        EXPECT_EQ(QFileInfo::exists(file), !c.removeFirst);
        ASSERT_NE(rig.tile("sky"), nullptr);
        EXPECT_EQ(rig.tile("sky")->getPath(), file);
    }
}

TEST(AudioLibrary, Deleting)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/gone.wav", 100);
    writeSoundWav(rig.user + "/kept.wav", 100);
    writeSoundWav(rig.user + "/Drums/vanished.wav", 100);
    // A "sound" the file system will not remove as a file: a folder of that name.
    QDir().mkpath(rig.user + "/stuck.wav");
    writeSoundText(rig.user + "/stuck.wav/inside.txt", "x");
    writeSoundWav(rig.outside + "/stuck.wav", 100);
    rig.open();
    ASSERT_TRUE(rig.dialog->importFile(rig.user + "/stuck.wav", "Uncategorized", true));
    RecordingUserMessages& messages = vktest::userMessages();

    messages.yesNoAnswers.push_back(false);
    soundMenuOf(rig.tile("gone"), "Delete");
    EXPECT_TRUE(QFileInfo::exists(rig.user + "/gone.wav")) << "No keeps it";
    EXPECT_EQ(messages.shown.back().text,
              QStringLiteral("Are you sure you want to delete this item?\n"));
    EXPECT_TRUE(messages.shown.back().yesIsDefault);

    messages.yesNoAnswers.push_back(true);
    soundMenuOf(rig.tile("gone"), "Delete");
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/gone.wav"));

    // A file that vanished meanwhile: the tile goes without a word; its category row stays.
    ASSERT_TRUE(QFile::remove(rig.user + "/Drums/vanished.wav"));
    messages.clear();
    messages.yesNoAnswers.push_back(true);
    soundMenuOf(rig.tile("vanished"), "Delete");
    EXPECT_EQ(messages.shown.size(), 1u) << "only the question";
    EXPECT_EQ(rig.dialog->getCategoryList()->findItems("Drums", Qt::MatchExactly).size(), 1);

    messages.clear();
    messages.yesNoAnswers.push_back(true);
    soundMenuOf(rig.tile("stuck"), "Delete");
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Unable to delete the file.\n\n") +
                                              QString::fromLocal8Bit(std::strerror(EISDIR)));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rig.names(), (QStringList{"kept", "stuck"}));
}

TEST(AudioLibrary, DeletingTheSoundThatPlaysLetsGoOfIt)
{
    SoundRig rig;
    writeSoundWav(rig.user + "/loud.wav", 100);
    rig.open();
    QTest::mouseClick(rig.tile("loud")->playButton(), Qt::LeftButton);
    FakePreviewPlayer* player = fakePlayerOf(*rig.dialog);
    ASSERT_EQ(player->state, QMediaPlayer::PlayingState);
    vktest::userMessages().yesNoAnswers.push_back(true);
    soundMenuOf(rig.tile("loud"), "Delete");
    EXPECT_EQ(player->state, QMediaPlayer::StoppedState);
    EXPECT_TRUE(player->source.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(rig.user + "/loud.wav"));
}

// The library as a person reaches it: the Sound tab's choose button opens the panel's own
// library, whose preview stops with every other sound and whose use button sets the frame's
// sound.
TEST(AudioLibrary, FromTheSoundTabOfThePropertiesPanel)
{
    Director::resetInstance();
    Undo::resetInstance();
    FakePlayers players;
    vktest::userMessages().clear();
    const QString user = AudioLibrary::folder();
    writeSoundWav(user + "/first.wav", 100);
    writeSoundWav(user + "/second.wav", 100);
    auto panel = std::make_unique<Properties>();
    Director::instance().setProperties(panel.get());
    panel->resize(270, 800);
    panel->show();
    QTest::mouseClick(panel->tabControls().chooseSound[1], Qt::LeftButton);
    AudioLibrary* library = panel->audioLibrary();
    ASSERT_TRUE(library->isVisible());
    AudioItem* first = nullptr;
    AudioItem* second = nullptr;
    for (AudioItem* tile : library->audioTiles()) {
        if (tile->getPath() == user + "/first.wav")
            first = tile;
        if (tile->getPath() == user + "/second.wav")
            second = tile;
    }
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->included);

    QTest::mouseClick(first->playButton(), Qt::LeftButton);
    QTest::mouseClick(second->playButton(), Qt::LeftButton);
    EXPECT_TRUE(showsPlay(first));
    EXPECT_TRUE(showsStop(second));
    Director::instance().stopAllSounds();
    EXPECT_EQ(fakePlayerOf(*library)->state, QMediaPlayer::StoppedState);
    for (AudioItem* tile : library->audioTiles())
        EXPECT_TRUE(showsPlay(tile)) << tile->getName().toStdString();

    QSignalSpy chosen(panel.get(), &Properties::soundChangedSignal);
    QTest::mouseClick(second->useButton(), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.first().at(0).toString(), user + "/second.wav");
    EXPECT_FALSE(library->isVisible());

    Director::instance().setProperties(nullptr);
    panel.reset();
    QDir(user).removeRecursively();
}

// The sounds and pictures that ship with the program lie in its resource folder, where both
// libraries find them as built-in tiles of their categories.
TEST(AudioLibrary, TheProgramsOwnSoundsAndBackgroundsAreFound)
{
    FakePlayers players;
    AudioLibrary sounds;
    std::map<QString, AudioItem*> byName;
    for (AudioItem* tile : sounds.audioTiles())
        byName[tile->getName()] = tile;
    ASSERT_EQ(byName.count("Beep"), 1u);
    ASSERT_EQ(byName.count("Chime"), 1u);
    EXPECT_EQ(byName["Beep"]->category, QStringLiteral("Tones"));
    EXPECT_EQ(byName["Chime"]->category, QStringLiteral("Uncategorized"));
    for (const auto& [name, tile] : byName) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(tile->included);
        EXPECT_TRUE(MediaExport::wavFileHasAudio(tile->getPath()));
    }

    Backgrounds pictures;
    QStringList names;
    for (BackgroundItem* tile : pictures.backgroundTiles()) {
        names << tile->getName();
        EXPECT_TRUE(tile->included);
        EXPECT_FALSE(tile->getIcon().isNull()) << tile->getName().toStdString();
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{"Dusk", "Meadow"}));
    EXPECT_FALSE(pictures.getCategoryList()->findItems("Skies", Qt::MatchExactly).isEmpty());
}

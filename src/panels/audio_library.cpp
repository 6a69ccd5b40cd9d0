/*
 * Lists the WAV sounds found under two root folders as tiles and lets the user preview, use,
 * import, record, rename and delete them. A tile only emits signals carrying its path or itself;
 * the dialog does the work and keeps one preview player for all tiles, whose stopping is broadcast
 * back to them through playStopped. Chosen files, drops and recordings become tiles in importFile,
 * while a one-time load goes straight to useSound. Before a file is renamed or deleted the player
 * must let go of it, and tiles must leave the grid before they leave the list.
 */
#include "panels/audio_library.h"

#include "director/core/director.h"
#include "platform/media_export.h"
#include "platform/path_rename.h"
#include "seams/user_messages.h"
#include "widgets/accessible_dialog.h"
#include "widgets/audio_recording_popup.h"

#include <QApplication>
#include <QAudioOutput>
#include <QContextMenuEvent>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QUrl>

namespace {

// These are keys compared in code, so they stay untranslated. "All" and "Uncategorized" must match
// the keys the category list and AssetTile::category use.
const QString kAllSounds = QStringLiteral("All");
const QString kLooseSounds = QStringLiteral("Uncategorized");
const QString kRecordings = QStringLiteral("Recordings");
// Dropping many files at once imports only the first ones.
constexpr int kMaxDroppedSounds = 32;
// Wide enough for most names beside the three buttons in the dialog's tile column.
constexpr int kSoundLabelWidth = 360;

// Read once, when a dialog makes its first preview player; a factory set after that reaches only
// dialogs that have not previewed yet.
TakePlayerFactory g_playerFactory;
// Only the pointer is kept and nothing here deletes it. It is read when a dialog first opens its
// recorder, so it must be set before that.
AudioInputs* g_recorderInputs = nullptr;

// Suffixes are compared in any letter case: "Song.MP3" is as much an MP3 as "song.mp3".
bool isMp3(const QString& path)
{
    return path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
}

bool isWav(const QString& path)
{
    return path.endsWith(QLatin1String(".wav"), Qt::CaseInsensitive);
}

// What a drop takes: the file ends in "wav" or "mp3", any letter case.
bool isDroppableSound(const QString& path)
{
    return path.endsWith(QLatin1String("wav"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String("mp3"), Qt::CaseInsensitive);
}

// The name of a sound: its file name up to the first dot.
QString soundName(const QString& file)
{
    // "rain.v1.wav" and "rain.v2.wav" both give "rain", so a name does not identify a sound; tiles
    // are matched by path instead.
    return QFileInfo(file).fileName().section(QLatin1Char('.'), 0, 0);
}

QString soundFilterText()
{
    return AudioLibrary::tr("Sound Files(*.wav *.mp3)");
}

// Only WAV files get tiles. An MP3 lying in a library folder is not listed; MP3s enter through
// importFile, which converts them.
QStringList soundFilters()
{
    return {QStringLiteral("*.wav")};
}

} // namespace

// ---- the tile

AudioItem::AudioItem(QWidget* parent) : QWidget(parent)
{
    label = new QLabel(tr("Name"), this);
    label->setFixedWidth(kSoundLabelWidth);
    label->setContentsMargins(0, 0, 0, 0);

    play = new AudioIconButton(this);
    play->setIcon(QIcon(QStringLiteral(":/Resources/play.svg")));
    play->setIconSize(QSize(18, 18));
    play->setMaximumSize(22, 22);
    play->setContentsMargins(2, 2, 2, 2);
    play->setToolTip(tr("Play Sound"));
    play->setAccessibleName(tr("Play sound"));

    use = new QPushButton(this);
    use->setIcon(QIcon(QStringLiteral(":/Resources/checkmark.svg")));
    use->setIconSize(QSize(18, 18));
    use->setMaximumSize(22, 22);
    use->setToolTip(tr("Use This Sound."));
    use->setAccessibleName(tr("Use this sound"));

    stop = new QPushButton(this);
    stop->setIcon(QIcon(QStringLiteral(":/Resources/stop.svg")));
    stop->setIconSize(QSize(18, 18));
    stop->setMaximumSize(22, 22);
    stop->setToolTip(tr("Stop"));
    stop->setAccessibleName(tr("Stop sound"));

    connect(play, &QPushButton::pressed, this, &AudioItem::onPlay);
    connect(stop, &QPushButton::pressed, this, &AudioItem::onStop);
    connect(use, &QPushButton::pressed, this, &AudioItem::onUse);
    // A right click on the play button opens the same menu as one on the tile itself.
    connect(play, &AudioIconButton::contextMenuClicked, this, &AudioItem::contextMenuEvent);

    auto* layout = new QHBoxLayout(this);
    layout->setAlignment(Qt::AlignLeft);
    layout->setSpacing(4);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(play);
    layout->addWidget(stop);
    layout->addWidget(use);
    layout->addWidget(label);
    layout->addStretch();
    setContentsMargins(0, 0, 0, 0);
    // Of play and stop exactly one is shown, starting with play; onPlay, onStop and playStopped
    // swap them together.
    stop->hide();
}

void AudioItem::setName(const QString& text)
{
    name = text;
    // Only the label is shortened, to 360 - 2 = 358 pixels; the name member and the accessible
    // names keep the full text.
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width() - 2));
    play->setAccessibleName(tr("Play %1").arg(text));
    stop->setAccessibleName(tr("Stop %1").arg(text));
    use->setAccessibleName(tr("Use %1").arg(text));
    setAccessibleName(text);
}

QString AudioItem::dragMarkFormat()
{
    return QStringLiteral("application/x-vellumkin-sound-tile");
}

// The caller owns the result; in mouseMoveEvent the QDrag takes it over. The private mark format
// is what lets the dialog tell a tile's own drag from sound files dragged in from outside, since
// both carry file URLs.
QMimeData* AudioItem::dragMimeData() const
{
    auto* data = new QMimeData;
    // A file URL, so that whatever takes sound files takes the tile's too.
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(category);
    data->setData(dragMarkFormat(), path.toUtf8());
    return data;
}

void AudioItem::playStopped()
{
    play->show();
    stop->hide();
}

void AudioItem::onDelete(bool)
{
    emit deleteCalled(this);
}

void AudioItem::onRename(bool)
{
    emit renameCalled(this);
}

void AudioItem::onPlay()
{
    // The signal goes first because the dialog handles it at once: emptying the player's source
    // resets the buttons of the tiles, this one included. Swapping the buttons before the emit
    // would let that reset undo the swap while the sound plays.
    emit playPressed(path);
    stop->show();
    play->hide();
}

void AudioItem::onStop()
{
    emit stopPressed(path);
    play->show();
    stop->hide();
}

void AudioItem::onUse()
{
    emit usePressed(path);
}

void AudioItem::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragStart = event->position().toPoint();
}

void AudioItem::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // The distance is the horizontal plus the vertical way since the press: with a threshold of 10
    // pixels, 4 right and 5 down (9) is still a click, 6 right and 5 down (11) starts a drag.
    if ((event->position().toPoint() - dragStart).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // A QDrag is deleted with its parent. Hung on the dialog, it survives this tile being deleted
    // while the drag runs; the tile is the parent only when no owner is set.
    auto* drag = new QDrag(owner ? static_cast<QObject*>(owner) : this);
    drag->setMimeData(dragMimeData());
    drag->setHotSpot(QPoint(0, 0));
    AssetCategoryList::runDrag(drag, Qt::MoveAction);
}

void AudioItem::mouseReleaseEvent(QMouseEvent*)
{
    // A click beside the buttons does nothing.
}

void AudioItem::contextMenuEvent(QContextMenuEvent* event)
{
    if (included)
        return;
    QMenu menu(this);
    QAction* remove = menu.addAction(QStringLiteral("Delete"));
    QAction* rename = menu.addAction(QStringLiteral("Rename"));
    QAction* chosen = AssetCategoryList::runMenu(&menu, event->globalPos());
    // A dismissed menu gives null, which equals neither action, so nothing happens.
    if (chosen == remove)
        onDelete();
    else if (chosen == rename)
        onRename();
}

// ---- the dialog

AudioLibrary::AudioLibrary(QWidget* parent) : AssetBrowser(AssetKind::Sounds, parent)
{
    setUp();
}

AudioLibrary::AudioLibrary(const QString& builtIn, const QString& user, QWidget* parent)
    : AssetBrowser(AssetKind::Sounds, parent)
{
    // The roots must be in place before setUp, whose last step reads both folders.
    setRoots(builtIn, user);
    setUp();
}

AudioLibrary::~AudioLibrary()
{
    // The popup is made without a parent, so no Qt parent deletes it. It is null, and the delete
    // does nothing, when nobody opened the recorder.
    delete recordingPopup;
}

void AudioLibrary::setPlayerFactory(TakePlayerFactory factory)
{
    g_playerFactory = std::move(factory);
}

void AudioLibrary::setRecorderInputs(AudioInputs* inputs)
{
    g_recorderInputs = inputs;
}

QString AudioLibrary::folder()
{
    // Only composes the path. The folder is made when a sound is first brought in, by the mkpath
    // calls in importFile and convertFromMp3.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Audio");
}

void AudioLibrary::setUp()
{
    recordButton = new QPushButton(this);
    recordButton->setIcon(QIcon(QStringLiteral(":/Resources/record.svg")));
    recordButton->setIconSize(QSize(18, 18));
    recordButton->setFixedSize(24, 24);
    recordButton->setToolTip(tr("Record audio"));
    recordButton->setAccessibleName(tr("Record audio"));
    importButton = new QPushButton(tr("Import"), this);
    importButton->setToolTip(tr("Add more sounds to the audio library."));
    loadButton = new QPushButton(tr("Load"), this);
    loadButton->setToolTip(tr("Load an audio file directly into the frame."));
    // Each call appends at the right end, so this order gives Record, Import, Load from left to
    // right.
    addHeaderButton(recordButton);
    addHeaderButton(importButton);
    addHeaderButton(loadButton);

    connect(importButton, &QPushButton::pressed, this, &AudioLibrary::importButtonPressed);
    connect(recordButton, &QPushButton::pressed, this, &AudioLibrary::openAudioRecorder);
    connect(loadButton, &QPushButton::pressed, this, &AudioLibrary::importOnceButtonPressed);
    // The frame named its own widgets; the buttons came after.
    initializeAccessibleDialog(this, accessibleName(), accessibleDescription());
    buildLibrary();
}

// Returns a copy, so callers may change the tile list while walking the result. The cast holds
// because every tile this dialog adds comes from makeTile; adding another AssetTile type would
// break it.
std::vector<AudioItem*> AudioLibrary::audioTiles() const
{
    std::vector<AudioItem*> out;
    for (AssetTile* tile : tiles)
        out.push_back(static_cast<AudioItem*>(tile));
    return out;
}

// The tile comes back hidden, unlisted and unconnected. The caller must add it with addTile and
// pass it to connectTile, and it shows only at the next fillLayout that includes its category.
AudioItem* AudioLibrary::makeTile(const QString& file, const QString& category, bool included,
                                  QWidget* parent)
{
    auto* tile = new AudioItem(parent);
    tile->included = included;
    tile->setName(soundName(file));
    tile->setPath(file);
    tile->setToolTip(file);
    tile->category = category;
    tile->owner = this;
    tile->hide();
    return tile;
}

// Call it once per tile: Qt keeps duplicate connections, so a second call would run each handler
// twice, for instance asking twice before a delete.
void AudioLibrary::connectTile(AudioItem* tile)
{
    connect(tile, &AudioItem::playPressed, this, &AudioLibrary::onPlayPressed);
    connect(tile, &AudioItem::stopPressed, this, &AudioLibrary::onStopPressed);
    connect(tile, &AudioItem::usePressed, this, &AudioLibrary::onAddPressed);
    connect(tile, &AudioItem::deleteCalled, this, &AudioLibrary::deleteItem);
    connect(tile, &AudioItem::renameCalled, this, &AudioLibrary::renameItem);
    connect(this, &AudioLibrary::playStopped, tile, &AudioItem::playStopped);
}

void AudioLibrary::buildLibrary()
{
    // A second build (other roots) starts afresh.
    const std::vector<AudioItem*> previous = audioTiles();
    // The list is emptied before the tiles are deleted, so it holds no dangling pointers in
    // between.
    setTileList({});
    for (AudioItem* tile : previous)
        delete tile;
    // Clearing the list deletes its rows, the All row among them, so allItem must be dropped too;
    // setCategories makes the rows anew.
    categoryList->clear();
    allItem = nullptr;

    QStringList categories;
    const auto walk = [&](const QString& root, bool included) {
        // QDir takes an empty path as the current directory, so without this test an unset root
        // would list whatever folder the program runs in.
        if (root.isEmpty())
            return;
        const QDir dir(root);
        for (const QString& sub : dir.entryList(QDir::AllDirs | QDir::NoDotAndDotDot)) {
            const QDir category(dir.filePath(sub));
            for (const QString& name : category.entryList(soundFilters(), QDir::Files))
                addTile(makeTile(root + QLatin1Char('/') + sub + QLatin1Char('/') + name, sub,
                                 included, this));
            // A category of the same name in both roots has one row.
            if (!categories.contains(sub))
                categories << sub;
        }
        for (const QString& name : dir.entryList(soundFilters(), QDir::Files))
            addTile(makeTile(root + QLatin1Char('/') + name, kLooseSounds, included, this));
    };
    walk(builtInRoot(), true);
    walk(userRoot(), false);
    // Connecting after both walks reaches every new tile once, as the list held nothing before
    // them.
    for (AudioItem* tile : audioTiles())
        connectTile(tile);
    setCategories(categories);
    selectCategory(kAllSounds);
    fillLayout(tiles, kAllSounds);
}

// Both calls are needed, since selecting a row does not refill the grid.
void AudioLibrary::showAllTiles()
{
    selectCategory(kAllSounds);
    fillLayout(tiles, kAllSounds);
}

// The last browsed folder may have been deleted or unplugged since, so it is used only while it
// exists; otherwise the desktop is the start.
QString AudioLibrary::browseStart() const
{
    const QString remembered = Director::instance().lastBrowseFolder;
    return !remembered.isEmpty() && QFileInfo::exists(remembered)
               ? remembered
               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// ---- preview

TakePlayer* AudioLibrary::previewPlayer()
{
    // Made on the first preview: the media framework is not loaded for a library only browsed.
    if (player)
        return player;
    // An installed factory replaces the media player altogether, and audioOutput is then not made.
    if (g_playerFactory) {
        player = g_playerFactory(this);
    } else {
        audioOutput = new QAudioOutput(this);
        player = makeMediaTakePlayer(audioOutput, this);
    }
    connect(player, &TakePlayer::playbackStateChanged, this, &AudioLibrary::playingChanged);
    // Told once the player is done reporting: a sound that does not play says why, and its tile
    // shows its play button again.
    connect(
        player, &TakePlayer::playbackFailed, this,
        [this](const QString& reason) {
            if (player)
                player->stop();
            installedUserMessages().showMessage(
                tr("The sound %1 cannot be played:\n%2")
                    .arg(QFileInfo(m_playing).fileName(),
                         reason.isEmpty() ? tr("the file could not be decoded.") : reason));
            // Emitted outright, because a player that failed before it started may have no change
            // to the stopped state to report.
            emit playStopped();
        },
        Qt::QueuedConnection);
    return player;
}

// Only one preview plays at a time. Sounds of the rest of the program are stopped first, then the
// previous preview, before the new file is loaded.
void AudioLibrary::onPlayPressed(const QString& file)
{
    Director::instance().stopAllSounds();
    TakePlayer* preview = previewPlayer();
    if (!preview->hasOutputDevice()) {
        preview->stop();
        installedUserMessages().showMessage(
            tr("The sound cannot be played: no sound output device was found."));
        // The tile shows its stop button once this returns; nothing plays.
        QMetaObject::invokeMethod(this, &AudioLibrary::playStopped, Qt::QueuedConnection);
        return;
    }
    // Emptying the source stops what played, and every tile shows its play button again.
    preview->setSource(QUrl::fromLocalFile(QString()));
    // Remembered so that releaseFile can tell whether the player holds a given file, and so that
    // the failure message can name it.
    m_playing = file;
    preview->setSource(QUrl::fromLocalFile(file));
    preview->play();
}

void AudioLibrary::onStopPressed(const QString&)
{
    previewPlayer()->stop();
    emit playStopped();
}

// Also reached when a sound plays to its end, which is how its tile gets the play button back
// without a click.
void AudioLibrary::playingChanged(QMediaPlayer::PlaybackState state)
{
    if (state == QMediaPlayer::StoppedState)
        emit playStopped();
}

// Does nothing when no preview was made; going through previewPlayer here would load the media
// framework just to stop silence.
void AudioLibrary::stopAllSounds()
{
    if (player)
        player->stop();
}

// Compares absolute paths, so a relative and an absolute spelling of one file match. Stopping
// alone is not enough: the source is emptied as well, as an open file cannot be renamed or deleted
// on some systems. A preview of another file plays on.
void AudioLibrary::releaseFile(const QString& file)
{
    if (!player || m_playing.isEmpty() ||
        QFileInfo(m_playing).absoluteFilePath() != QFileInfo(file).absoluteFilePath())
        return;
    player->stop();
    player->setSource(QUrl());
    m_playing.clear();
}

void AudioLibrary::onAddPressed(const QString& file)
{
    emit useSound(QFileInfo(file).absoluteFilePath());
    accept();
}

// ---- bringing sounds in

void AudioLibrary::importButtonPressed()
{
    const QStringList files = installedUserMessages().askOpenFileNames(
        nullptr, tr("Add Sounds"), browseStart(), soundFilterText());
    if (files.isEmpty())
        return;
    // A refused file shows its message and the loop goes on with the next. The grid is filled
    // once, after the last one.
    for (const QString& file : files)
        importFile(file, kLooseSounds, false);
    Director::instance().updateBrowseFolder(QFileInfo(files.front()).absolutePath());
    showAllTiles();
}

void AudioLibrary::importOnceButtonPressed()
{
    const QString file = installedUserMessages().askOpenFileName(nullptr, tr("Add Sound"),
                                                                 browseStart(), soundFilterText());
    if (file.isEmpty())
        return;
    Director::instance().updateBrowseFolder(QFileInfo(file).absolutePath());
    if (isMp3(file)) {
        // The converted WAV is written to the user's root and stays there, but no tile is made for
        // it now; a later buildLibrary lists it.
        const QString wav = convertFromMp3(file);
        if (wav.isEmpty())
            return;
        if (!MediaExport::wavFileHasAudio(wav)) {
            QFile::remove(wav);
            tellNoSamples(file);
            return;
        }
        emit useSound(wav);
        accept();
    } else if (isWav(file)) {
        // A WAV is used from where it lies and is not copied into the library.
        emit useSound(QFileInfo(file).absoluteFilePath());
        accept();
    } else {
        installedUserMessages().showMessage(
            tr("%1 is neither an MP3 nor a WAV file.").arg(QFileInfo(file).fileName()));
    }
}

void AudioLibrary::tellNoSamples(const QString& file)
{
    installedUserMessages().showMessage(
        tr("%1 converts to a sound without samples: nothing was added.")
            .arg(QFileInfo(file).fileName()));
}

// Returns the path of the new WAV, or an empty string when the source is gone or the conversion
// failed; the failure has been shown by then, so callers just return. With "rain.wav" taken,
// "rain.mp3" is written to "rain_1.wav".
QString AudioLibrary::convertFromMp3(const QString& file)
{
    const QString root = userRoot();
    QDir().mkpath(root);
    if (!QFileInfo::exists(file))
        return QString();
    const QString base = firstFreeFileName(root, soundName(file), QStringLiteral("wav"));
    const QString target = root + QLatin1Char('/') + base + QStringLiteral(".wav");
    QString error;
    if (MediaExport::convertAudioFileToWav(file, target, &error))
        return target;
    installedUserMessages().showMessage(error);
    return QString();
}

// Returns true only when a tile was added; each refusal leaves the tiles as they were. With
// alreadyStored the file is taken where it lies, without copying or converting. The grid is not
// refilled here, so that many files can be added before one fillLayout.
bool AudioLibrary::importFile(const QString& file, const QString& category, bool alreadyStored)
{
    UserMessages& messages = installedUserMessages();
    const QString root = userRoot();
    QDir().mkpath(root);
    const QString fileName = QFileInfo(file).fileName();
    // A file of the library is not brought in twice.
    if (!alreadyStored && liesInUserRoot(file)) {
        messages.showMessage(tr("The sound %1 is already in the audio library.").arg(fileName));
        return false;
    }
    QString destination = root + QLatin1Char('/') + fileName;
    if (alreadyStored) {
        destination = file;
    } else if (isMp3(file)) {
        // Cuts "mp3" but keeps the dot: ".../rain.mp3" becomes ".../rain." and then
        // ".../rain.wav".
        const QString wav = destination.chopped(3) + QStringLiteral("wav");
        // A WAV without sound under that name is a failed conversion of before: it makes room.
        if (QFileInfo::exists(wav) && !MediaExport::wavFileHasAudio(wav))
            QFile::remove(wav);
        if (QFileInfo::exists(wav)) {
            messages.showMessage(
                tr("The destination folder already has a file called %1.").arg(soundName(file)));
            return false;
        }
        destination = convertFromMp3(file);
        if (destination.isEmpty())
            return false;
        if (!MediaExport::wavFileHasAudio(destination)) {
            // Kept, it would only stand in the way of the next try under that name.
            QFile::remove(destination);
            tellNoSamples(file);
            return false;
        }
    } else {
        // QFile::copy does not overwrite, so a taken name would fail there anyway; testing first
        // gives the user the real cause.
        if (QFileInfo::exists(destination)) {
            messages.showMessage(
                tr("The destination folder already has a file called %1.").arg(fileName));
            return false;
        }
        QFile source(file);
        if (!source.copy(destination)) {
            messages.showMessage(tr("The sound %1 could not be copied into the audio folder %2.")
                                     .arg(fileName, QDir::toNativeSeparators(root)) +
                                 QStringLiteral("\n\n") + source.errorString());
            return false;
        }
    }

    // A silent WAV that made room for the conversion leaves with its tile: one tile a file.
    dropTilesOf(destination);
    AudioItem* tile = makeTile(destination, category, false, this);
    // The tile bears the name of the file the user chose, also when its conversion had to take
    // a free name ("a.b.mp3" beside a taken "a.wav" is written to "a_1.wav" and shows as "a").
    tile->setName(soundName(file));
    // The first sound of a category brings its row, as the first recording does for "Recordings".
    // Sorting places the All row by its text among the others, so it must be put back on top
    // afterwards.
    if (!categoryList->rowOfKey(category)) {
        categoryList->addItem(category);
        currentCategory = category;
        categoryList->sortItems(Qt::AscendingOrder);
        putAllOnTop();
    }
    addTile(tile);
    connectTile(tile);
    return true;
}

void AudioLibrary::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // A tile's own drag goes to the category rows, never back into the library.
    if (data->hasFormat(AudioItem::dragMarkFormat()) || !data->hasUrls() ||
        data->urls().isEmpty()) {
        event->ignore();
        return;
    }
    // Only the first URL decides whether the drag is welcome; dropEvent tests each file again. A
    // URL that is no local file gives an empty path and is refused.
    if (isDroppableSound(data->urls().front().toLocalFile()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void AudioLibrary::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(AudioItem::dragMarkFormat()) || !data->hasUrls())
        return;
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty()) {
        event->ignore();
        return;
    }
    QStringList files;
    // The limit counts URLs looked at, not sounds taken: of 40 dropped, the first 32 are looked
    // at, and if 5 of those are pictures, 27 sounds are imported.
    for (int i = 0; i < urls.size() && i < kMaxDroppedSounds; ++i) {
        const QString file = urls[i].toLocalFile();
        if (!file.isEmpty() && isDroppableSound(file))
            files << file;
    }
    for (const QString& file : files)
        importFile(file, kLooseSounds, false);
    if (!files.isEmpty())
        showAllTiles();
}

// ---- recordings

void AudioLibrary::openAudioRecorder()
{
    // Made on first use: the microphone list is read only when the user asks to record.
    if (!recordingPopup) {
        // Made without a parent and kept for later recordings; the destructor deletes it.
        recordingPopup = new AudioRecordingPopup(g_recorderInputs);
        connect(recordingPopup, &AudioRecordingPopup::audioRecorded, this,
                &AudioLibrary::addRecording);
    }
    // The microphone hears the room: nothing of the program plays into the take, nor under the
    // take played back.
    Director::instance().stopAllSounds();
    recordingPopup->exec();
}

// Runs while the popup's exec is still open below openAudioRecorder, so the popup is closed first
// and this dialog after it. If the recorded file does not exist, both stay open.
void AudioLibrary::addRecording(const QString& file)
{
    if (!QFileInfo::exists(file))
        return;
    importFile(file, kRecordings, true);
    emit useSound(QFileInfo(file).absoluteFilePath());
    if (recordingPopup)
        recordingPopup->accept();
    accept();
}

// ---- the user's own sounds

void AudioLibrary::deleteItem(AudioItem* item)
{
    if (!item)
        return;
    UserMessages& messages = installedUserMessages();
    if (!messages.askYesNo(parentWidget(), tr("Vellumkin"),
                           tr("Are you sure you want to delete this item?\n"), true))
        return;
    const QString file = item->getPath();
    // A file already gone from disk is no error: its tile is simply dropped. When the removal
    // fails, the tile stays, as the sound is still there.
    if (QFileInfo::exists(file)) {
        releaseFile(file);
        QFile gone(file);
        if (!gone.remove()) {
            messages.showMessage(tr("Unable to delete the file.") + QStringLiteral("\n\n") +
                                 gone.errorString());
            return;
        }
    }
    dropTilesOf(file);
    // dropTilesOf left the grid empty, so it must be filled again, here with the category the user
    // was looking at.
    fillLayout(tiles, currentCategory);
}

// Matches the path text exactly. When a tile matches, the grid is empty afterwards and the caller
// must refill it; when none does, as for most imports, grid and list stay untouched.
void AudioLibrary::dropTilesOf(const QString& file)
{
    std::vector<AudioItem*> leaving;
    for (AudioItem* tile : audioTiles())
        if (tile->getPath() == file)
            leaving.push_back(tile);
    if (leaving.empty())
        return;
    // The tiles leave the grid before the list: a refill only takes out tiles still listed.
    clearLayout();
    removeTiles([&file](AssetTile* tile) { return tile->getPath() == file; });
    for (AudioItem* tile : leaving) {
        tile->hide();
        // Deletion waits for the event loop because a delete is asked for by the tile's own
        // signal: its contextMenuEvent is still running, with a menu on the stack that is the
        // tile's child.
        tile->deleteLater();
    }
}

void AudioLibrary::renameItem(AudioItem* item)
{
    if (!item)
        return;
    const QString text =
        installedUserMessages().askText(nullptr, tr("Choose a Name"), tr("Name: "), true);
    // The allowed characters include no dot or slash, so the file stays in its folder and
    // soundName reads the same name back at the next build.
    if (text.isEmpty() || !nameCharactersUsable(text))
        return;
    const QFileInfo info(item->getPath());
    const QString folderPath = info.absolutePath();
    const QString suffix = info.suffix();
    // A taken name is not refused but numbered: "rain" beside an existing "rain.wav" becomes
    // "rain_1", and the tile shows that name rather than the typed one.
    const QString candidate = firstFreeFileName(folderPath, text, suffix);
    const QString target = folderPath + QLatin1Char('/') + candidate + QLatin1Char('.') + suffix;
    releaseFile(item->getPath());
    QString reason;
    if (!renamePath(item->getPath(), target, &reason)) {
        installedUserMessages().showMessage(tr("Unable to rename the file.") +
                                            QStringLiteral("\n\n") + reason);
        return;
    }
    // The tile changes only after the file did, so a failed rename leaves it pointing at the
    // existing file.
    item->setName(candidate);
    item->setPath(target);
    item->setToolTip(target);
    // The grid is ordered by name, so the renamed tile may belong in another place.
    fillLayout(tiles, currentCategory);
}

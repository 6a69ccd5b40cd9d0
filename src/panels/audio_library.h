#pragma once

#include "panels/asset_browser.h"
#include "panels/asset_tile.h"
#include "sound/recording_take_player.h"

#include <QMediaPlayer>
#include <QPoint>
#include <QPushButton>
#include <QString>
#include <QWidget>

class AudioInputs;
class AudioLibrary;
class AudioRecordingPopup;
class QAudioOutput;
class QLabel;
class QMimeData;

// The play button of a sound tile. A right click on it is handed on so that the tile can offer
// its menu.
class AudioIconButton : public QPushButton
{
    Q_OBJECT
public:
    explicit AudioIconButton(QWidget* parent = nullptr) : QPushButton(parent) {}

signals:
    void contextMenuClicked(QContextMenuEvent* event);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override { emit contextMenuClicked(event); }
};

// One sound of the audio library: play (or stop while it plays), use, and its name. A drag
// carries the sound file to a category row, and the user's own sounds offer "Delete" and
// "Rename".
class AudioItem : public QWidget, public AssetTile
{
    Q_OBJECT
public:
    explicit AudioItem(QWidget* parent = nullptr);

    QWidget* tileWidget() override { return this; }
    QString getName() const override { return name; }
    // The label shows the name elided to its width; the accessible names carry it whole.
    void setName(const QString& text) override;
    QString getPath() const override { return path; }
    void setPath(const QString& newPath) override { path = newPath; }

    // What a drag of the tile carries: the file's URL, the category as text, and a mark that
    // tells the library's own drop handling to leave it alone.
    QMimeData* dragMimeData() const;
    // The format of that mark.
    static QString dragMarkFormat();

    AudioIconButton* playButton() const { return play; }
    QPushButton* stopButton() const { return stop; }
    QPushButton* useButton() const { return use; }
    QLabel* nameLabel() const { return label; }

    AudioLibrary* owner = nullptr;

signals:
    void deleteCalled(AudioItem* item);
    void renameCalled(AudioItem* item);
    void playPressed(const QString& path);
    void stopPressed(const QString& path);
    void usePressed(const QString& path);

public slots:
    void playStopped();
    void onDelete(bool checked = false);
    void onRename(bool checked = false);
    void onPlay();
    void onStop();
    void onUse();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    AudioIconButton* play = nullptr;
    QPushButton* use = nullptr;
    QPushButton* stop = nullptr;
    QLabel* label = nullptr;
    QString path;
    QString name;
    QPoint dragStart;
};

// The audio library: the sounds that ship with the program and the user's own (documents folder
// + "/Vellumkin/Audio"), by category. A tile's play button previews its sound (one at a time),
// its use button hands the file to the dialog's owner through useSound. "Import" and a drop copy
// WAV files into the user's folder and convert MP3 files into WAV files there; "Load" uses one
// file without keeping it; the record button opens the recorder, whose saved takes land in the
// category "Recordings".
class AudioLibrary : public AssetBrowser
{
    Q_OBJECT
public:
    explicit AudioLibrary(QWidget* parent = nullptr);
    // A library on other roots (tests).
    AudioLibrary(const QString& builtIn, const QString& user, QWidget* parent = nullptr);
    ~AudioLibrary() override;

    // The preview players of the libraries made from now on (tests hand in fakes); an empty
    // factory makes media players again.
    static void setPlayerFactory(TakePlayerFactory factory);
    // The microphones the recorder of the libraries made from now on lists (tests hand in
    // fakes); null lists the system's.
    static void setRecorderInputs(AudioInputs* inputs);

    // The user's audio folder.
    static QString folder();

    void buildLibrary();
    // Adds one file to the library and gives it a tile in `category`; with `alreadyStored` the
    // file stays where it lies (a saved recording). False when no tile was made. The grid is
    // not refilled.
    bool importFile(const QString& file, const QString& category, bool alreadyStored);
    // Converts an MP3 (or any file the converter reads) into a WAV under a free name in the
    // user's folder; the WAV's path, or empty when it failed (the converter's message shown).
    QString convertFromMp3(const QString& file);
    // Says that `file` converted to a sound without samples, which was not added.
    static void tellNoSamples(const QString& file);

    std::vector<AudioItem*> audioTiles() const;
    QPushButton* getImportButton() const { return importButton; }
    QPushButton* getLoadButton() const { return loadButton; }
    QPushButton* getRecordButton() const { return recordButton; }
    // The preview player, made when first needed.
    TakePlayer* previewPlayer();
    // The recorder, made when first opened (null before).
    AudioRecordingPopup* getRecordingPopup() const { return recordingPopup; }

signals:
    void playStopped();
    void useSound(const QString& path);

public slots:
    void onPlayPressed(const QString& file);
    void onStopPressed(const QString& file);
    void playingChanged(QMediaPlayer::PlaybackState state);
    // Stops the preview; the owners call it when the program stops every sound.
    void stopAllSounds();
    void onAddPressed(const QString& file);
    void importButtonPressed();
    void importOnceButtonPressed();
    void openAudioRecorder();
    void addRecording(const QString& file);
    void deleteItem(AudioItem* item);
    void renameItem(AudioItem* item);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void releaseFile(const QString& file) override;

private:
    void setUp();
    AudioItem* makeTile(const QString& file, const QString& category, bool included,
                        QWidget* parent);
    void connectTile(AudioItem* tile);
    // Takes the tiles of `file` out of the dialog (destroyed once the event loop is back).
    void dropTilesOf(const QString& file);
    void showAllTiles();
    QString browseStart() const;

    QPushButton* recordButton = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* loadButton = nullptr;
    QAudioOutput* audioOutput = nullptr;
    TakePlayer* player = nullptr;
    AudioRecordingPopup* recordingPopup = nullptr;
    QString m_playing;
};

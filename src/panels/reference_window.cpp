/*
 * Shows reference media as a list of image files, one picture at a time scaled into a label, with
 * scrubbing and play-once playback when there are several. Videos and animated GIFs are first
 * extracted into a temporary folder that lives in a per-process session folder, which a held lock
 * file marks as in use. Successful loads end in loadImagePaths, which resets the frame list, media
 * kind and current frame. From there setCurrentFrame moves through the list, and
 * manageDecodeWindow limits which decoded pictures stay in memory. A loader calls
 * cleanupTempFrames before it stores a new tempFolder, because the old path is the handle for
 * deleting the old frames.
 */
#include "panels/reference_window.h"

#include "director/core/director.h"
#include "media/image_sequence.h"
#include "platform/ffmpeg_cli.h"
#include "platform/held_file_lock.h"
#include "platform/media_export.h"
#include "platform/picture_reader.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "widgets/video_import_range_dialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const char* const kTitle = QT_TRANSLATE_NOOP("ReferenceWindow", "Load Reference");
// A video up to this long is taken whole; a longer range is cut to kLongestReference.
constexpr double kWholeVideoLimit = 30.05;
// The limit above is slightly larger than this length, so a range of 30.04 s is kept whole while
// one of 31 s is cut to 30.0 s.
constexpr double kLongestReference = 30.0;
constexpr double kShortestRange = 0.05;
// Frames kept decoded on each side of the current one while paused, and at each end.
constexpr int kPausedReach = 5;
constexpr int kEndFrames = 10;
// Frames decoded ahead while playing.
constexpr int kPlayAhead = 5;

// Shared by all windows of the program. While it is empty, loadVideo asks through
// askRangeWithDialog.
ReferenceWindow::RangeQuestion g_rangeQuestion;

// Writes start and end only when the dialog is accepted; on false they keep the caller's values.
bool askRangeWithDialog(QWidget* parent, double duration, double longest, double& start,
                        double& end)
{
    VideoImportRangeDialog dialog(duration, longest, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    start = dialog.startSeconds();
    end = dialog.endSeconds();
    return true;
}

// Goes by the file name alone and does not open the file. The comparison ignores case, so
// "clip.MP4" counts as a video.
bool hasVideoSuffix(const QString& path)
{
    static const QStringList kVideo = {
        QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"), QStringLiteral("avi"),
        QStringLiteral("mkv"), QStringLiteral("wmv"), QStringLiteral("webm")};
    return kVideo.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive);
}

// Tries the size from the image header first, which avoids decoding a large picture just to test
// it. Formats that report no size fall back to a full decode. A good header does not prove that
// the pixels decode, so later code still has to accept a null picture from decodeFrame.
bool isReadableImage(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() > 0 && size.height() > 0)
        return true;
    return !QImage(path).isNull();
}

// This program's part of the frame cache: a folder named after the process, beside a lock file
// the program holds while it runs, so another running program's clean-up leaves it alone.
struct CacheSession
{
    QString root;
    QString folder;
    HeldFileLock lock;
};

// One session per process, created on first use. Its root field records which cache root the lock
// was taken for, so a changed root can be noticed.
CacheSession& cacheSession()
{
    static CacheSession session;
    return session;
}

QString sessionName()
{
    return QStringLiteral("session_%1").arg(QCoreApplication::applicationPid());
}

// Returns this process's session folder, or an empty string when the root, the lock or the folder
// cannot be had. The lock is taken before the folder is created, so a clean-up in another running
// program does not find the folder unlocked. A changed root drops the old lock and takes a new
// one. The folder is created again on each call if it has vanished, even when the lock is already
// held.
QString sessionFolder()
{
    const QString root = referenceCacheRoot();
    if (root.isEmpty() || !QDir().mkpath(root))
        return QString();
    CacheSession& session = cacheSession();
    if (!session.lock.isHeld() || session.root != root) {
        session.lock.release();
        if (!session.lock.acquire(root + QLatin1Char('/') + sessionName() +
                                  QStringLiteral(".lock")))
            return QString();
        session.root = root;
        session.folder = root + QLatin1Char('/') + sessionName();
    }
    if (!QDir().mkpath(session.folder))
        return QString();
    return session.folder;
}

} // namespace

QString referenceCacheRootFor(const QString& cacheLocation)
{
    // Without a real location the folder would land at the file system's root or wherever the
    // program was started; purging it there could remove what is not ours.
    if (cacheLocation.isEmpty() || QDir::isRelativePath(cacheLocation))
        return QString();
    // cleanPath drops a trailing slash and resolves dots, so "/tmp/x/../app/" gives
    // "/tmp/app/vrel_reference".
    return QDir::cleanPath(cacheLocation) + QStringLiteral("/vrel_reference");
}

QString referenceCacheRoot()
{
    return referenceCacheRootFor(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

// Makes a new, empty folder inside the session folder and returns its absolute path, or an empty
// string on failure. Each run of characters other than ASCII letters, digits, underscore, dot and
// hyphen becomes one underscore: "my clip (1)" turns into "my_clip_1_", followed by another
// underscore and the millisecond stamp. The caller owns the folder and has to remove it if the
// load fails.
QString makeReferenceTempFolder(const QString& name)
{
    const QString base = sessionFolder();
    if (base.isEmpty())
        return QString();
    static const QRegularExpression kOther(QStringLiteral("[^\\w.\\-]+"));
    QString clean = name;
    clean.replace(kOther, QStringLiteral("_"));
    if (name.isEmpty())
        clean = QStringLiteral("ref");
    // Two loads within one millisecond get the next free number.
    qint64 stamp = QDateTime::currentMSecsSinceEpoch();
    QDir dir(base);
    for (int attempt = 0; attempt < 1000; ++attempt, ++stamp) {
        const QString folderName = clean + QLatin1Char('_') + QString::number(stamp);
        if (dir.exists(folderName))
            continue;
        if (!dir.mkdir(folderName))
            return QString();
        return QFileInfo(dir.filePath(folderName)).absoluteFilePath();
    }
    return QString();
}

// Replaces the question loadVideo asks about long videos; an empty function brings the dialog
// back.
void ReferenceWindow::setRangeQuestion(RangeQuestion question)
{
    g_rangeQuestion = std::move(question);
}

ReferenceWindow::ReferenceWindow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReferenceWindow"));
    buildUi();
}

// clearMedia still uses the label, the controls and the timer. That works here because child
// widgets are deleted later, by the base class destructor. It also deletes the extracted frames
// from disk.
ReferenceWindow::~ReferenceWindow()
{
    playTimer->stop();
    clearMedia();
}

void ReferenceWindow::buildUi()
{
    setWindowTitle(tr("Reference"));
    setWindowFlags(windowFlags() | Qt::Tool);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(320, 240);
    resize(640, 520);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(6);

    m_imageLabel = new QLabel(this);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_imageLabel->setMinimumSize(160, 120);
    m_imageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_imageLabel->setStyleSheet(QStringLiteral("QLabel { background: #1a1a1a; }"));
    m_imageLabel->setScaledContents(false);
    outer->addWidget(m_imageLabel, 1);

    m_controls = new QWidget(this);
    auto* controlsLayout = new QVBoxLayout(m_controls);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(4);
    m_slider = new QSlider(Qt::Horizontal, m_controls);
    m_slider->setRange(0, 0);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(10);
    m_slider->setToolTip(tr("Scrub frames"));
    controlsLayout->addWidget(m_slider);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    // The buttons are children of m_controls, so hiding that one widget hides them together with
    // the slider and the frame label.
    const auto makeButton = [this](const char* icon, const QString& tip) {
        auto* button = new QToolButton(m_controls);
        button->setIcon(QIcon(QString::fromLatin1(icon)));
        button->setIconSize(QSize(22, 22));
        button->setFixedSize(36, 32);
        button->setAutoRaise(false);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setToolTip(tip);
        return button;
    };
    m_firstButton = makeButton(":/Resources/jumpstart.svg", tr("First frame"));
    m_prevButton = makeButton(":/Resources/camera_frame_back.svg", tr("Previous frame"));
    m_playButton = makeButton(":/Resources/play.svg", tr("Play"));
    m_nextButton = makeButton(":/Resources/camera_frame_forward.svg", tr("Next frame"));
    m_lastButton = makeButton(":/Resources/jumpend.svg", tr("Last frame"));
    m_frameLabel = new QLabel(m_controls);
    m_frameLabel->setMinimumWidth(72);
    m_frameLabel->setAlignment(Qt::AlignCenter);
    buttons->addStretch();
    for (QToolButton* button :
         {m_firstButton, m_prevButton, m_playButton, m_nextButton, m_lastButton})
        buttons->addWidget(button);
    buttons->addSpacing(8);
    buttons->addWidget(m_frameLabel);
    buttons->addStretch();
    controlsLayout->addLayout(buttons);
    outer->addWidget(m_controls);
    m_controls->hide();

    playTimer = new ClockTimer(this);
    // Paced to the millisecond: a coarse timer may run a 24 fps reference 2 ms a frame late.
    playTimer->setTimerType(Qt::PreciseTimer);

    connect(m_firstButton, &QToolButton::clicked, this, &ReferenceWindow::onFirstFrame);
    connect(m_prevButton, &QToolButton::clicked, this, &ReferenceWindow::onPrevFrame);
    connect(m_playButton, &QToolButton::clicked, this, &ReferenceWindow::onPlayToggle);
    connect(m_nextButton, &QToolButton::clicked, this, &ReferenceWindow::onNextFrame);
    connect(m_lastButton, &QToolButton::clicked, this, &ReferenceWindow::onLastFrame);
    connect(playTimer, &ClockTimer::timeout, this, &ReferenceWindow::onPlayTick);
    connect(m_slider, &QSlider::sliderPressed, this, &ReferenceWindow::onSliderPressed);
    connect(m_slider, &QSlider::sliderReleased, this, &ReferenceWindow::onSliderReleased);
    // valueChanged also fires when code sets the value or when a new range clamps it. That is why
    // the places that move the slider from code block its signals first.
    connect(m_slider, &QSlider::valueChanged, this, &ReferenceWindow::onSliderMoved);
}

int ReferenceWindow::playbackFps() const
{
    const int fps = Director::instance().fps;
    return fps <= 0 ? 12 : fps;
}

QList<int> ReferenceWindow::decodedFrameIndices() const
{
    QList<int> indices = decodedFrames.keys();
    std::sort(indices.begin(), indices.end());
    return indices;
}

// Guards the navigation and playback methods. A true answer means framePaths has at least one
// entry, so size minus one is a valid upper bound for the clamp in setCurrentFrame.
bool ReferenceWindow::isSequence() const
{
    return mediaKind == ReferenceMediaKind::FrameSequence && !framePaths.isEmpty();
}

// ---- loading --------------------------------------------------------------------------------

bool ReferenceWindow::loadReferenceInteractive()
{
    // Sorts the chosen files into three routes: a single video goes to loadVideo, a single
    // animated GIF is extracted to PNG files, and the rest is treated as images. Each refusal
    // returns false before the old media is touched, so a cancelled or failed choice leaves the
    // current reference on display.
    UserMessages& messages = installedUserMessages();
    const QString title = tr(kTitle);
    QString start = Director::instance().lastBrowseFolder;
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QStringList files = messages.askOpenFileNames(
        this, title, start,
        tr("Media Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp *.gif *.mp4 *.mov *.m4v "
           "*.avi *.webm *.mkv *.wmv);;Image Files (*.png *.jpg *.jpeg *.webp *.tif *.tiff *.bmp "
           "*.gif);;Video Files (*.mp4 *.mov *.m4v *.avi *.webm *.mkv *.wmv);;All Files (*)"));
    if (files.isEmpty())
        return false;
    Director::instance().updateBrowseFolder(QFileInfo(files.first()).absolutePath());

    if (files.size() == 1 && hasVideoSuffix(files.first()))
        return loadVideo(files.first());

    if (files.size() == 1 &&
        QFileInfo(files.first()).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
        const QString gif = files.first();
        // A GIF that does not report more than one picture skips the extraction and is loaded
        // further down as an ordinary image.
        if (QImageReader(gif).imageCount() > 1) {
            const QString base = QFileInfo(gif).completeBaseName();
            const QString folder = makeReferenceTempFolder(base);
            QList<QString> frames;
            if (!folder.isEmpty()) {
                // The frame numbers are padded to four digits so that sorting by name gives the
                // playing order: 0002 comes before 0010, whereas plain 2 would come after 10.
                const bool extracted = MediaExport::extractGifFramesToPng(
                    gif, folder + QLatin1Char('/') + base + QStringLiteral("%04d.png"));
                if (extracted) {
                    const QFileInfoList found = QDir(folder).entryInfoList(
                        {QStringLiteral("*.png")}, QDir::Files | QDir::Readable, QDir::Name);
                    for (const QFileInfo& info : found)
                        frames << info.absoluteFilePath();
                }
                // tempFolder does not point at this folder yet, so cleanupTempFrames would not
                // find it; it has to be removed here.
                if (frames.isEmpty())
                    QDir(folder).removeRecursively();
            }
            if (frames.isEmpty()) {
                messages.showInformation(this, title, tr("Could not read frames from the GIF."));
                return false;
            }
            cleanupTempFrames();
            tempFolder = folder;
            return loadImagePaths(frames);
        }
    }

    if (files.size() > 1 && std::any_of(files.begin(), files.end(), hasVideoSuffix)) {
        messages.showInformation(this, title, tr("Select either a single video or image file(s)."));
        return false;
    }

    // Unreadable files are left out instead of failing the whole load, so a selection with one
    // damaged picture still opens with the others.
    QList<QString> kept;
    for (const QString& path : ImageSequence::resolveImportPaths(files)) {
        if (isReadableImage(path))
            kept << path;
    }
    if (kept.isEmpty()) {
        messages.showInformation(this, title, tr("No readable image files were found."));
        return false;
    }
    // The old media goes only once the new one is known to load.
    cleanupTempFrames();
    return loadImagePaths(kept);
}

// Extracts the video's frames at the scene's frame rate, or 12 when that rate is below 1, so one
// extracted frame matches one frame of the scene. The current media and its folder stay until the
// new frames have been listed. A failure before that point removes the new folder and returns
// false.
bool ReferenceWindow::loadVideo(const QString& path)
{
    const QFileInfo video(path);
    if (!video.isFile())
        return false;
    UserMessages& messages = installedUserMessages();
    const QString title = tr(kTitle);
    if (FfmpegCli::resolveExecutable().isEmpty()) {
        messages.showWarning(this, title,
                             tr("FFmpeg was not found.\n\nInstall the ffmpeg package (on Debian: "
                                "apt install ffmpeg), or put the ffmpeg program on your PATH."));
        return false;
    }
    const int sceneRate = Director::instance().fps;
    const int rate = sceneRate < 1 ? 12 : sceneRate;
    const QString absolute = video.absoluteFilePath();
    const double duration = FfmpegCli::probeDurationSeconds(absolute);
    double start = 0.0;
    double length = duration;
    // A duration of zero or less gives no usable length, so the range is asked for in that case
    // too. Otherwise a video within the limit is taken from 0 for its full duration without a
    // question.
    if (duration > kWholeVideoLimit || duration <= 0.0) {
        double from = 0.0;
        double to = 0.0;
        const RangeQuestion& ask = g_rangeQuestion ? g_rangeQuestion : askRangeWithDialog;
        if (!ask(this, duration, kLongestReference, from, to))
            return false;
        start = from;
        length = to - from;
        // The range comes from two-decimal boxes: 1.00 to 1.05 is 0.05 s, not a hair more.
        if (length <= kShortestRange + 1e-9) {
            messages.showInformation(this, title,
                                     tr("Choose a range longer than a fraction of a second."));
            return false;
        }
        // Only the length is cut and the start stays: a range from 10 to 50 s is 40 s long and
        // becomes 10 to 40 s.
        if (length > kWholeVideoLimit)
            length = kLongestReference;
    }

    const QString folder = makeReferenceTempFolder(video.completeBaseName());
    if (folder.isEmpty()) {
        messages.showWarning(this, title,
                             tr("Could not create a temporary folder for video frames."));
        return false;
    }

    QString error;
    bool extracted = false;
    {
        // The range 0 to 0 shows a busy bar without a percentage. Events are processed once so the
        // dialog can appear before the extraction occupies this thread. The enclosing block
        // destroys the dialog before an error message can open.
        QProgressDialog progress(tr("Extracting reference frames…"), QString(), 0, 0, this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(0);
        progress.setCancelButton(nullptr);
        progress.setValue(0);
        progress.show();
        QCoreApplication::processEvents();
        extracted = FfmpegCli::extractFrames(absolute, folder, rate, &error, start, length);
        progress.close();
    }
    if (!extracted) {
        QDir(folder).removeRecursively();
        messages.showWarning(this, title, tr("Frame extract failed:\n%1").arg(error));
        return false;
    }
    const QStringList frames = FfmpegCli::listExtractedFrames(folder);
    if (frames.isEmpty()) {
        QDir(folder).removeRecursively();
        messages.showWarning(this, title, tr("No frames were extracted from the video."));
        return false;
    }
    cleanupTempFrames();
    tempFolder = folder;
    return loadImagePaths(frames);
}

// Switches to the new list of files. The decoded pictures must be dropped first because they are
// keyed by index alone; otherwise picture 0 of the old media would be shown as picture 0 of the
// new one. An empty list changes nothing and returns false.
bool ReferenceWindow::loadImagePaths(const QList<QString>& paths)
{
    if (paths.isEmpty())
        return false;
    stopPlayback();
    releaseAllDecoded();
    framePaths = paths;
    mediaKind =
        paths.size() == 1 ? ReferenceMediaKind::SingleImage : ReferenceMediaKind::FrameSequence;
    currentFrame = 0;
    if (mediaKind == ReferenceMediaKind::FrameSequence) {
        const QSignalBlocker blocker(m_slider);
        m_slider->setRange(0, int(paths.size()) - 1);
        m_slider->setValue(0);
    }
    ensureFrameResident(0);
    refreshDisplayedImage();
    updateChrome();
    const QString first = QFileInfo(paths.first()).fileName();
    if (mediaKind == ReferenceMediaKind::FrameSequence)
        setWindowTitle(tr("Reference — %1 (%2 frames)").arg(first).arg(int(paths.size())));
    else
        setWindowTitle(tr("Reference — %1").arg(first));
    show();
    raise();
    activateWindow();
    return true;
}

// ---- clean-up -------------------------------------------------------------------------------

void ReferenceWindow::cleanupTempFrames()
{
    // An empty tempFolder means the frames are the user's own files, loaded from where they lie,
    // and nothing is deleted.
    if (tempFolder.isEmpty())
        return;
    QDir folder(tempFolder);
    if (folder.exists())
        folder.removeRecursively();
    tempFolder.clear();
}

// Setting the kind to None also makes later resize and show events skip the redraw.
void ReferenceWindow::clearMedia()
{
    stopPlayback();
    releaseAllDecoded();
    framePaths.clear();
    cleanupTempFrames();
    mediaKind = ReferenceMediaKind::None;
    currentFrame = 0;
    m_imageLabel->clear();
    updateChrome();
    setWindowTitle(tr("Reference"));
}

// Deletes this process's session folder first, then what earlier runs left behind. Extracted
// frames still listed in framePaths are gone from disk afterwards and can no longer be decoded.
// Clearing the session's root and folder lets the next load take a fresh lock and create a new
// folder.
void ReferenceWindow::purgeTempCache()
{
    const QString root = referenceCacheRoot();
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    // This program's frames go with its lock.
    CacheSession& session = cacheSession();
    if (session.lock.isHeld() && session.root == root) {
        QDir(session.folder).removeRecursively();
        // The path is read while the lock is still held, and the file is deleted after the
        // release.
        const QString lockPath = session.lock.path();
        session.lock.release();
        QFile::remove(lockPath);
        session.root.clear();
        session.folder.clear();
    }
    // Any other part whose lock no running program holds is left over from an earlier run.
    QDir dir(root);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A folder such as session_42 is paired with session_42.lock beside it. The lock branch
        // below goes the other way: cutting the five characters of ".lock" gives the folder's
        // path, and a lock whose folder exists is left to the folder's own turn.
        const QString lockPath = entry.absoluteFilePath() + QStringLiteral(".lock");
        if (entry.isDir() && !entry.isSymLink()) {
            if (!HeldFileLock::isLockedElsewhere(lockPath)) {
                QDir(entry.absoluteFilePath()).removeRecursively();
                QFile::remove(lockPath);
            }
        } else if (entry.fileName().endsWith(QLatin1String(".lock"))) {
            // A lock left without its folder.
            if (!HeldFileLock::isLockedElsewhere(entry.absoluteFilePath()) &&
                !QFileInfo(entry.absoluteFilePath().chopped(5)).exists())
                QFile::remove(entry.absoluteFilePath());
        } else {
            // Loose files, and links (removed, never followed).
            QFile::remove(entry.absoluteFilePath());
        }
    }
}

// ---- frames ---------------------------------------------------------------------------------

QPixmap ReferenceWindow::decodeFrame(int index) const
{
    // An index outside the list and a file that cannot be decoded both give a null pixmap. The
    // cache is not touched here; ensureFrameResident stores the result.
    if (index < 0 || index >= framePaths.size())
        return QPixmap();
    QImageReader reader(framePaths.at(index));
    // Applies the orientation stored in the picture's metadata, so photos taken sideways appear
    // upright.
    reader.setAutoTransform(true);
    const QImage image = readPicture(reader);
    if (image.isNull())
        return QPixmap();
    return QPixmap::fromImage(image);
}

void ReferenceWindow::ensureFrameResident(int index)
{
    if (index < 0 || index >= framePaths.size())
        return;
    const auto found = decodedFrames.constFind(index);
    if (found != decodedFrames.constEnd() && !found->isNull())
        return;
    // A failed decode is not stored, so the file is tried again the next time this frame is
    // needed.
    const QPixmap pixmap = decodeFrame(index);
    if (!pixmap.isNull())
        decodedFrames.insert(index, pixmap);
}

// Decodes the frames likely to be needed next and drops the others. With 100 frames and the
// current index at 50, pausing keeps 45 to 55, 0 to 9 and 90 to 99, which is 31 pictures; playing
// keeps just 50 to 55. The end frames make jumps to the start or end quick. It reads the playing
// flag, so that must be set before the call.
void ReferenceWindow::manageDecodeWindow()
{
    if (!isSequence())
        return;
    const int count = int(framePaths.size());
    const int c = currentFrame;
    QList<int> keep{c};
    const auto add = [&keep, count](int index) {
        if (index >= 0 && index < count && !keep.contains(index))
            keep << index;
    };
    if (playing) {
        for (int step = 1; step <= kPlayAhead; ++step)
            add(c + step);
    } else {
        for (int step = 1; step <= kPausedReach; ++step) {
            add(c - step);
            add(c + step);
        }
        for (int i = 0; i < std::min(count, kEndFrames); ++i)
            add(i);
        if (count > kEndFrames) {
            for (int i = count - kEndFrames; i < count; ++i)
                add(i);
        }
    }
    for (int index : std::as_const(keep))
        ensureFrameResident(index);
    const QSet<int> kept(keep.begin(), keep.end());
    for (auto it = decodedFrames.begin(); it != decodedFrames.end();) {
        if (!kept.contains(it.key()))
            it = decodedFrames.erase(it);
        else
            ++it;
    }
}

void ReferenceWindow::refreshDisplayedImage()
{
    ensureFrameResident(currentFrame);
    showPixmap(decodedFrames.value(currentFrame));
}

void ReferenceWindow::releaseAllDecoded()
{
    decodedFrames.clear();
}

// Scales from the full decoded picture instead of the one on the label, so repeated resizing does
// not add blur. A 1920x1080 picture in a 640x400 label is drawn at 640x360. A label under two
// pixels in either direction, as before layout, gets the picture unscaled.
void ReferenceWindow::showPixmap(const QPixmap& pixmap)
{
    if (pixmap.isNull()) {
        m_imageLabel->clear();
        return;
    }
    const QSize size = m_imageLabel->size();
    if (size.width() < 2 || size.height() < 2) {
        m_imageLabel->setPixmap(pixmap);
        return;
    }
    m_imageLabel->setPixmap(pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Moves to a frame, clamping the index so that -1 becomes 0 and one past the end becomes the last
// frame. When the frame is current and decoded, it is just redrawn. After closeEvent has released
// the pictures, the same index takes the full path and is decoded again. With fromSlider set, the
// slider already holds the value and is not written back.
void ReferenceWindow::setCurrentFrame(int index, bool fromSlider)
{
    if (!isSequence())
        return;
    const int clamped = std::clamp(index, 0, int(framePaths.size()) - 1);
    if (clamped == currentFrame && decodedFrames.contains(currentFrame)) {
        if (!fromSlider)
            updateChrome();
        refreshDisplayedImage();
        return;
    }
    currentFrame = clamped;
    ensureFrameResident(currentFrame);
    manageDecodeWindow();
    if (!fromSlider) {
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(currentFrame);
    }
    updateFrameLabel();
    refreshDisplayedImage();
}

// ---- playback and navigation ----------------------------------------------------------------

void ReferenceWindow::stopPlayback()
{
    // Leaves the decoded pictures as they are. Callers that stay open afterwards rebuild the
    // paused set through setCurrentFrame or manageDecodeWindow.
    playing = false;
    playTimer->stop();
    syncPlayButton();
}

void ReferenceWindow::onPlayToggle()
{
    if (!isSequence())
        return;
    if (playing) {
        stopPlayback();
        manageDecodeWindow();
        return;
    }
    // Play on the last frame starts over from the first, since the first tick would otherwise stop
    // at once.
    if (currentFrame >= int(framePaths.size()) - 1)
        setCurrentFrame(0, false);
    playing = true;
    manageDecodeWindow();
    // Whole milliseconds: 24 fps gives 41 and 12 fps gives 83. Rates above 1000 would divide to 0,
    // so the interval is held at 1 or more.
    playTimer->start(std::max(1, 1000 / playbackFps()));
    syncPlayButton();
}

// Advances one frame per tick. The tick that finds the last frame showing stops playback, so that
// frame also gets its full interval. The final manageDecodeWindow then swaps the look-ahead set
// for the paused one.
void ReferenceWindow::onPlayTick()
{
    if (!playing || !isSequence())
        return;
    if (currentFrame < int(framePaths.size()) - 1)
        setCurrentFrame(currentFrame + 1, false);
    else
        stopPlayback(); // plays once, no loop
    manageDecodeWindow();
}

// Like the other three navigation buttons, stops playback before moving, so that setCurrentFrame
// decodes the set for a paused window.
void ReferenceWindow::onFirstFrame()
{
    if (!isSequence())
        return;
    stopPlayback();
    setCurrentFrame(0, false);
}

void ReferenceWindow::onPrevFrame()
{
    if (!isSequence())
        return;
    stopPlayback();
    setCurrentFrame(currentFrame - 1, false);
}

void ReferenceWindow::onNextFrame()
{
    if (!isSequence())
        return;
    stopPlayback();
    setCurrentFrame(currentFrame + 1, false);
}

void ReferenceWindow::onLastFrame()
{
    if (!isSequence())
        return;
    stopPlayback();
    setCurrentFrame(int(framePaths.size()) - 1, false);
}

void ReferenceWindow::onSliderPressed()
{
    // Marks a real drag for onSliderMoved. Playback stops so that ticks do not pull the handle
    // away from the pointer.
    sliderHeld = true;
    if (isSequence())
        stopPlayback();
}

void ReferenceWindow::onSliderMoved(int value)
{
    if (!sliderHeld && !m_slider->isSliderDown()) {
        // A key or the wheel moved the handle without a press: the frame stays, and so does the
        // handle, so it never points at a frame that is not shown.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(currentFrame);
        return;
    }
    setCurrentFrame(value, true);
}

// Pressing and releasing without moving does not reach setCurrentFrame, so after a press during
// playback this call is what replaces the look-ahead set with the paused one.
void ReferenceWindow::onSliderReleased()
{
    sliderHeld = false;
    if (isSequence())
        manageDecodeWindow();
}

// ---- chrome ---------------------------------------------------------------------------------

void ReferenceWindow::updateChrome()
{
    const bool sequence = mediaKind == ReferenceMediaKind::FrameSequence;
    m_controls->setVisible(sequence);
    if (!sequence)
        return;
    updateFrameLabel();
    syncPlayButton();
    // The lower bound of 0 keeps the clamp below valid even if the list is empty.
    const int last = std::max(int(framePaths.size()) - 1, 0);
    const QSignalBlocker blocker(m_slider);
    m_slider->setRange(0, last);
    m_slider->setValue(std::clamp(currentFrame, 0, last));
}

// Counts from 1 for the user: index 0 of 24 frames reads "1 / 24".
void ReferenceWindow::updateFrameLabel()
{
    if (mediaKind == ReferenceMediaKind::FrameSequence)
        m_frameLabel->setText(
            QStringLiteral("%1 / %2").arg(currentFrame + 1).arg(int(framePaths.size())));
    else
        m_frameLabel->clear();
}

void ReferenceWindow::syncPlayButton()
{
    m_playButton->setIcon(QIcon(playing ? QStringLiteral(":/Resources/pause.svg")
                                        : QStringLiteral(":/Resources/play.svg")));
    m_playButton->setToolTip(playing ? tr("Pause") : tr("Play"));
}

// ---- events ---------------------------------------------------------------------------------

void ReferenceWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (mediaKind != ReferenceMediaKind::None)
        refreshDisplayedImage();
}

void ReferenceWindow::closeEvent(QCloseEvent* event)
{
    // The owner decides what happens to the window; the media stays until it calls clearMedia.
    event->ignore();
    // Frees the decoded pictures while the window is hidden, but keeps framePaths, currentFrame
    // and the files. Showing the window again decodes the current frame from disk through
    // showEvent. The signal comes last, when the window is already hidden, so a receiver may call
    // clearMedia.
    stopPlayback();
    releaseAllDecoded();
    hide();
    emit closeRequested();
}

void ReferenceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (mediaKind != ReferenceMediaKind::None)
        refreshDisplayedImage();
}

void ReferenceWindow::hideEvent(QHideEvent* event)
{
    // Covers hiding by other means than closing, so the timer does not advance frames nobody sees.
    stopPlayback();
    QWidget::hideEvent(event);
}

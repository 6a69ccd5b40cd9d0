/*
 * Runs the start-up dialog and the smaller new-scene dialog, with the recent-scene cards and the
 * previews they play under the mouse. StartupPopup makes one loader, then cards for the recent
 * paths that are files. A card that has been hovered long enough asks the loader for its reel,
 * which a worker thread reads and a queued call brings back to the GUI thread. The cards share the
 * loader, so it has to exist before they are built. Both dialogs store their choice in public
 * fields before they close, and keep the preset in one settings store.
 */
#include "panels/startup_dialog.h"

#include "director/core/director.h"
#include "director/project/stored_project_entries.h"
#include "panels/library_item.h"
#include "platform/parallel_tasks.h"
#include "seams/clock.h"
#include "seams/user_messages.h"
#include "widgets/accessible_dialog.h"
#include "widgets/segmented_toggle.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <system_error>
#include <thread>

namespace {

// The size validatedScenePresetSize() falls back to.
const QSize kDefaultSceneSize(1920, 1080);
constexpr int kPreviewFrameLimit = 10;
// Leaving a card stops its timer, so a mouse that crosses it in less than 220 ms starts no read.
constexpr int kHoverDelayMs = 220;
// At 100 ms a frame, a full reel of 10 frames repeats every second.
constexpr int kFrameIntervalMs = 100;
// composeCardIcon() draws its outline with numbers that belong to this size (139 by 75), and the
// cards' fixed 148 by 112 leaves room for it. Change them together.
const QSize kCardIconSize(140, 76);
// The most pixels a card's picture is scaled to before the card's part of it is cut out: far
// more than any scene's thumbnail comes to.
constexpr qint64 kMaxCoveringPixels = qint64(1) << 20;

// The store these dialogs share with the main window.
QSettings startupSettingsStore()
{
    // QSettings cannot be copied: the returned temporary is built directly in the caller's
    // variable. Each call makes a new object on the same INI file of the current user.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vellumkin"),
                     QStringLiteral("Vellumkin"));
}

QPushButton* startupButton(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFixedSize(220, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Equal stretches on both sides share the spare width. The row has no parent until the caller adds
// it to a layout.
QHBoxLayout* centredRow(QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    return row;
}

} // namespace

// Takes items from the front until takeAt() returns null. A nested layout is its own item, so it
// is emptied first and then deleted with the item. The layout passed in stays usable, which lets
// refreshRecentScenes() fill the same grid again; null does nothing.
void removeAll(QLayout* layout)
{
    if (!layout)
        return;
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QLayout* nested = item->layout())
            removeAll(nested);
        // A layout item does not own its widget, so the widget needs its own delete. It goes at
        // once, not through deleteLater(): do not call this from a signal of a widget inside the
        // layout.
        if (QWidget* widget = item->widget())
            delete widget;
        delete item;
    }
}

void fillScenePresetCombo(QComboBox* combo)
{
    if (!combo)
        return;
    // Clearing first lets a filled combo be filled again without double entries. The first row is
    // the one selectStoredScenePreset() falls back to, so the order matters.
    combo->clear();
    combo->addItem(QObject::tr("16:9 Widescreen (1920×1080)"), QSize(1920, 1080));
    combo->addItem(QObject::tr("9:16 Vertical (1080×1920)"), QSize(1080, 1920));
    combo->addItem(QObject::tr("1:1 Square (1080×1080)"), QSize(1080, 1080));
    combo->addItem(QObject::tr("4:3 Classic (1440×1080)"), QSize(1440, 1080));
}

// Call it after fillScenePresetCombo(), as an empty combo is left alone. Both sides must match
// exactly: a stored 1080 by 1920 selects row 1, while 1280 by 720 matches nothing and selects row
// 0.
void selectStoredScenePreset(QComboBox* combo)
{
    if (!combo || combo->count() == 0)
        return;
    QSettings store = startupSettingsStore();
    store.beginGroup(QStringLiteral("startup"));
    const QSize stored(store.value(QStringLiteral("sceneWidth"), 1920).toInt(),
                       store.value(QStringLiteral("sceneHeight"), 1080).toInt());
    store.endGroup();
    int row = 0;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toSize() == stored) {
            row = i;
            break;
        }
    }
    combo->setCurrentIndex(row);
}

void saveScenePresetSize(QComboBox* combo)
{
    if (!combo)
        return;
    // Without a current entry the data is invalid and toSize() gives -1 by -1, so nothing is
    // written and the stored size stays.
    const QSize size = combo->currentData().toSize();
    if (size.width() < 0 || size.height() < 0)
        return;
    QSettings store = startupSettingsStore();
    store.beginGroup(QStringLiteral("startup"));
    store.setValue(QStringLiteral("sceneWidth"), size.width());
    store.setValue(QStringLiteral("sceneHeight"), size.height());
    store.endGroup();
    store.sync();
}

void saveAdvancedTimelineMode(bool advanced)
{
    QSettings store = startupSettingsStore();
    // StartupPopup's constructor reads this same key to set its toggle, so the two spellings must
    // stay equal.
    store.setValue(QStringLiteral("timeline/advancedmode"), advanced);
    store.sync();
}

QSize validatedScenePresetSize(const QComboBox* combo)
{
    // A null combo or one without a current entry gives an invalid size, whose sides of -1 fail
    // the test below. The limit itself passes: 100 by 100 is kept, 99 by 500 is replaced.
    const QSize size = combo ? combo->currentData().toSize() : QSize();
    if (size.width() < 100 || size.height() < 100)
        return kDefaultSceneSize;
    return size;
}

// ---- previews --------------------------------------------------------------------------------

StartupPreviewSource StartupPreviewSource::projectFiles()
{
    // The cover is read on the GUI thread; the reel is read on the loader's thread, as images.
    // Both are kept no larger than a card shows them: a file may store pictures of any size.
    return {[](const QString& path) {
                return storedCoverImage(path, kCardIconSize, Qt::KeepAspectRatioByExpanding);
            },
            [](const QString& path, int limit) {
                return storedPreviewReel(path, limit, kCardIconSize,
                                         Qt::KeepAspectRatioByExpanding);
            }};
}

StartupPreviewLoader::StartupPreviewLoader(StartupPreviewSource source, QObject* parent)
    : QObject(parent), m_source(std::move(source))
{}

StartupPreviewLoader::~StartupPreviewLoader()
{
    // A reel being read still needs its thread: wait for it, so that no thread outlives the
    // dialog (and the application) it was started for. Whatever it posts back is dropped with
    // this object.
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        // The list is emptied under the lock, and the joins, which may take as long as a read, run
        // without it.
        threads.swap(m_threads);
    }
    // Destroying a std::thread that is still joinable terminates the program, so each one is
    // joined before the vector goes.
    for (std::thread& thread : threads)
        if (thread.joinable())
            thread.join();
}

// Starts a thread for each call and keeps it until the destructor joins it. The token is only
// carried along: showPreviewFrames() compares it with the card's token at that time. A source
// without a frames function starts nothing.
void StartupPreviewLoader::load(StartupLabel* card, const QString& path, int token)
{
    if (!m_source.frames)
        return;
    // The card may be deleted while its reel is read. The pointer is made here and tested only in
    // the queued call, never on the worker.
    QPointer<StartupLabel> guarded(card);
    // The worker calls its own copy of the function and so does not read m_source.
    auto frames = m_source.frames;
    const auto read = [this, guarded, path, token, frames] {
        // A reel that cannot be read (out of memory) is no reel: the card keeps its cover.
        std::vector<QImage> images;
        // An exception that leaves a std::thread's function terminates the program, so none gets
        // out of the read. The empty list is still delivered, and the card then counts as loaded
        // and does not ask again.
        try {
            images = frames(path, kPreviewFrameLimit);
        } catch (...) {
            images.clear();
        }
        // Delivered through this object's queue: dropped unread when it is gone.
        QMetaObject::invokeMethod(
            this,
            [this, guarded, token, images = std::move(images)] {
                if (!guarded)
                    return;
                // Pixmaps belong to the GUI thread.
                if (guarded)
                    guarded->showPreviewFrames(token, reelPixmaps(images));
            },
            Qt::QueuedConnection);
    };
    std::thread thread;
    try {
        thread = startWorkerThread(read);
    } catch (const std::system_error&) {
        return; // no thread to be had: the card shows its cover, and a later hover asks again
    }
    // Only a thread that did start reaches the list. The lock guards it against the swap in the
    // destructor.
    std::lock_guard lock(m_mutex);
    m_threads.push_back(std::move(thread));
}

// ---- card -------------------------------------------------------------------------------------

StartupLabel::StartupLabel(const QString& displayName, QWidget* parent, int index,
                           StartupPreviewLoader* loader)
    : QToolButton(parent), m_displayName(displayName), m_index(index), m_loader(loader)
{
    // The name is cut to 136 pixels to fit the card's fixed width of 148; the accessible
    // description keeps it whole.
    setText(fontMetrics().elidedText(displayName, Qt::ElideRight, 136));
    setObjectName(QStringLiteral("StartupLabel"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFixedSize(148, 112);
    setIconSize(kCardIconSize);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleDescription(tr("Open recent scene %1.").arg(displayName));
    // A null cover draws the grey card, so the button has an icon before a real cover is set.
    setThumbnail(QPixmap());

    m_hoverTimer = new ClockTimer(this);
    // Fires once for a hover. The frame timer is not single shot, as advanceFrame() never restarts
    // it.
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(kHoverDelayMs);
    connect(m_hoverTimer, &ClockTimer::timeout, this, &StartupLabel::startHoverPreview);
    m_frameTimer = new ClockTimer(this);
    m_frameTimer->setInterval(kFrameIntervalMs);
    connect(m_frameTimer, &ClockTimer::timeout, this, &StartupLabel::advanceFrame);
    // Passes on the index given at construction, which StartupPopup uses as a position in its list
    // of recent paths.
    connect(this, &QToolButton::clicked, this, [this] { emit wasClicked(m_index); });
}

void StartupLabel::setFilePath(const QString& path)
{
    m_filePath = path;
    // The old reel belongs to the old path. Clearing framesLoaded makes the next hover read the
    // new file.
    previewFrames.clear();
    framesLoaded = false;
    previewIndex = 0;
}

void StartupLabel::setThumbnail(const QPixmap& cover)
{
    // Kept because reel frames replace the icon: stopHoverPreview() composes the cover again from
    // this copy.
    m_cover = cover;
    setIcon(QIcon(composeCardIcon(cover)));
}

// Paints the picture, or plain grey for a null one, through a rounded clip so that the corners
// stay transparent. The picture covers the whole card and loses what sticks out; the thin outline
// goes on top.
QPixmap StartupLabel::composeCardIcon(const QPixmap& source) const
{
    QPixmap card(kCardIconSize);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(kCardIconSize)), 6, 6);
    painter.setClipPath(clip);
    if (source.isNull()) {
        painter.fillRect(card.rect(), QColor(90, 90, 90));
    } else {
        // A picture of a far other shape than the card (a file may store one line of pixels)
        // would be scaled up to millions of pixels to cover it: only the part the card shows is
        // scaled then.
        const QSize covering = source.size().scaled(kCardIconSize, Qt::KeepAspectRatioByExpanding);
        QPixmap shown = source;
        // The product is taken in 64 bits, as it can pass the range of int. A picture of 1000 by 1
        // would cover the card at 76000 by 76, which is 5,776,000 pixels and over the limit of
        // 1,048,576. Its middle pixel, at x = 499, is cut out instead and scaled to 140 by 140.
        if (qint64(covering.width()) * covering.height() > kMaxCoveringPixels) {
            // The largest area of the card's shape that fits in the picture. Whole-number division
            // can bring a side to 0: a picture of 1 by 1000 gives a height of 76 / 140 = 0, which
            // expandedTo() raises to 1.
            const QSize part =
                kCardIconSize.scaled(source.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
            shown = source.copy(QRect(
                QPoint((source.width() - part.width()) / 2, (source.height() - part.height()) / 2),
                part));
        }
        const QPixmap scaled =
            shown.scaled(kCardIconSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        // The scaled picture is at least as large as the card, so the offsets are zero or negative
        // and centre it. A cover of 1920 by 1080 becomes 140 by 78 and is drawn at y = -1.
        painter.drawPixmap((kCardIconSize.width() - scaled.width()) / 2,
                           (kCardIconSize.height() - scaled.height()) / 2, scaled);
    }
    painter.setClipping(false);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel offset puts the one-pixel pen exactly on the card's outermost pixels: the
    // right edge at 139.5 covers 139 to 140.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 139, 75), 6, 6);
    return card;
}

void StartupLabel::enterEvent(QEnterEvent* event)
{
    QToolButton::enterEvent(event);
    if (m_filePath.isEmpty())
        return;
    // A reel already held plays without the hover delay. The cover stays until the first tick,
    // which moves to frame 1: three frames run 1, 2, 0. An empty reel leaves the cover alone.
    if (framesLoaded) {
        if (previewFrames.empty())
            return;
        previewIndex = 0;
        m_frameTimer->start();
        return;
    }
    m_hoverTimer->start();
}

void StartupLabel::leaveEvent(QEvent* event)
{
    QToolButton::leaveEvent(event);
    stopHoverPreview();
}

void StartupLabel::startHoverPreview()
{
    if (m_filePath.isEmpty() || !underMouse())
        return;
    // A reel asked for by an earlier hover may have arrived while the delay ran, so it is played
    // and not read again.
    if (framesLoaded) {
        if (previewFrames.empty())
            return;
        previewIndex = 0;
        showFrame(0);
        m_frameTimer->start();
        return;
    }
    loadPreview();
}

void StartupLabel::loadPreview()
{
    // The loader is a guarded pointer, null when none was given or once it is deleted; the card
    // then just shows its cover.
    if (m_loader && !m_filePath.isEmpty())
        m_loader->load(this, m_filePath, hoverToken);
}

void StartupLabel::stopHoverPreview()
{
    m_hoverTimer->stop();
    m_frameTimer->stop();
    // Marks reels asked for so far as late. A load sent with token 0 comes back after the mouse
    // left and the token became 1: showPreviewFrames() stores the frames but plays them only if
    // the mouse is over the card again.
    ++hoverToken;
    previewIndex = 0;
    setIcon(QIcon(composeCardIcon(m_cover)));
}

void StartupLabel::showPreviewFrames(int token, const std::vector<QPixmap>& frames)
{
    // Set for an empty reel too, so that a file without one is not read again at the next hover.
    framesLoaded = true;
    previewFrames = frames;
    if (previewFrames.empty())
        return;
    // The mouse left while the reel loaded: keep it for the next visit.
    if (token != hoverToken && !underMouse())
        return;
    previewIndex = 0;
    showFrame(0);
    m_frameTimer->start();
}

void StartupLabel::advanceFrame()
{
    if (previewFrames.empty())
        return;
    // Wraps at the end: with 10 frames, 9 is followed by 0.
    previewIndex = (previewIndex + 1) % int(previewFrames.size());
    showFrame(previewIndex);
}

void StartupLabel::showFrame(int index)
{
    // Frames pass through the same composition as the cover, so size and corners do not change
    // during play.
    if (index >= 0 && index < int(previewFrames.size()))
        setIcon(QIcon(composeCardIcon(previewFrames[std::size_t(index)])));
}

// ---- new scene dialog ---------------------------------------------------------------------------

NewScenePresetDialog::NewScenePresetDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("New Scene"));
    setModal(true);
    m_combo = new QComboBox(this);
    m_combo->setMinimumWidth(240);
    fillScenePresetCombo(m_combo);
    selectStoredScenePreset(m_combo);

    auto* layout = new QVBoxLayout(this);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(new QLabel(tr("Preset:"), this));
    presetRow->addWidget(m_combo, 1);
    layout->addLayout(presetRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &NewScenePresetDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    initializeAccessibleDialog(this, tr("New Scene"),
                               tr("Choose a scene size preset for the new project."));
}

void NewScenePresetDialog::accept()
{
    // The size must be set before QDialog::accept() closes the dialog, since callers read it
    // afterwards. Cancel goes to reject() and changes neither the field nor the stored preset.
    chosenSceneSize = validatedScenePresetSize(m_combo);
    saveScenePresetSize(m_combo);
    QDialog::accept();
}

// ---- start-up dialog
// -----------------------------------------------------------------------------

StartupPopup::StartupPopup(QWidget* parent, StartupPreviewSource source)
    : QDialog(parent), m_source(std::move(source))
{
    // Comes before refreshRecentScenes(), which hands the loader to each card. The loader gets its
    // own copy of the source; m_source stays here for reading covers.
    m_loader = new StartupPreviewLoader(m_source, this);
    setWindowTitle(QStringLiteral("Vellumkin"));
    setFixedSize(760, 525);
    setModal(true);
    setResult(0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(30);

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addStretch(1);
    auto* logo = new QLabel(this);
    const QPixmap logoSource(QStringLiteral(":/Resources/logo.png"));
    if (!logoSource.isNull()) {
        QPixmap logoImage =
            logoSource.scaled(354, 354, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Two image pixels for each logical one: 354 pixels show at 177, the label's size, and
        // stay sharp on dense screens.
        logoImage.setDevicePixelRatio(2);
        logo->setPixmap(logoImage);
    }
    logo->setFixedSize(177, 177);
    logo->setContentsMargins(0, 0, 0, 0);
    left->addWidget(logo, 0, Qt::AlignHCenter);
    left->addSpacing(16);
    m_toggle = new SegmentedToggle(this);
    m_toggle->setSegmentCount(2);
    m_toggle->setSegmentText(0, tr("Simple"));
    m_toggle->setSegmentText(1, tr("Advanced"));
    m_toggle->setFixedWidth(200);
    m_toggle->setEqualSegmentWidths(true);
    m_toggle->setToolTip(tr("Simple shows the classic frame strip. Advanced shows the full "
                            "timeline."));
    m_toggle->setAccessibleName(tr("Timeline mode"));
    m_toggle->setAccessibleDescription(
        tr("Choose Simple for the classic frame strip or Advanced for the full timeline."));
    {
        // Showing the stored mode is not a choice by the user, so no signal goes out. A missing
        // key reads as false and selects Simple.
        const QSignalBlocker quiet(m_toggle);
        m_toggle->setCurrentIndex(
            startupSettingsStore().value(QStringLiteral("timeline/advancedmode")).toBool() ? 1 : 0);
    }
    connect(m_toggle, &SegmentedToggle::currentIndexChanged, this, [this](int index) {
        const bool advanced = index == 1;
        saveAdvancedTimelineMode(advanced);
        emit timelineModeChanged(advanced);
    });
    left->addWidget(m_toggle, 0, Qt::AlignHCenter);
    left->addStretch(1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    m_recentBox = new QGroupBox(tr("Recent Scenes"), this);
    m_recentBox->setObjectName(QStringLiteral("SolidLineFrame"));
    m_recentBox->setStyleSheet(QStringLiteral("QGroupBox::title { margin: 0 0 0 0; }"));
    m_recentBox->setContentsMargins(10, 10, 10, 10);
    m_recentBox->setFixedSize(480, 376);
    m_grid = new QGridLayout(m_recentBox);
    m_grid->setContentsMargins(8, 18, 8, 8);
    m_grid->setSpacing(8);
    right->addWidget(m_recentBox);

    auto* presetRow = new QHBoxLayout;
    presetRow->addStretch();
    presetRow->addWidget(new QLabel(tr("Preset:"), this));
    m_combo = new QComboBox(this);
    // Wide enough for its longest entry in the language shown; 187 px at the least.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_combo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_combo->setMinimumWidth(187);
    fillScenePresetCombo(m_combo);
    selectStoredScenePreset(m_combo);
    presetRow->addWidget(m_combo);
    presetRow->addStretch();
    right->addLayout(presetRow);

    QPushButton* newButton =
        startupButton(tr("New Project"), QStringLiteral("StartupPrimaryButton"), this);
    QPushButton* openButton =
        startupButton(tr("Open Project"), QStringLiteral("StartupSecondaryButton"), this);
    right->addLayout(centredRow(newButton));
    right->addLayout(centredRow(openButton));
    right->addStretch();
    layout->addLayout(right);
    connect(newButton, &QPushButton::pressed, this, &StartupPopup::newButtonPressed);
    connect(openButton, &QPushButton::pressed, this, &StartupPopup::openButtonPressed);

    refreshRecentScenes();
    initializeAccessibleDialog(
        this, tr("Startup"),
        tr("Startup dialog for creating a project, opening a project, or selecting a recent "
           "scene."));
}

StartupPopup::~StartupPopup()
{
    // The loader goes first: its threads are joined while the cards still exist, and the reels
    // they post back are dropped with it.
    delete m_loader;
    m_loader = nullptr;
}

// An empty result stands for a cancelled dialog, a missing file and an invalid one alike; the last
// two show a message first. It is static and uses no dialog of its own.
QString StartupPopup::openFile()
{
    Director& director = Director::instance();
    QString folder = director.lastSaveFolder;
    // A remembered folder may have been removed since; the desktop is offered then.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = installedUserMessages().askOpenFileName(
        nullptr, tr("Open Project"), folder, tr("Project Files (*.vkproj)"));
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.exists()) {
        installedUserMessages().showMessage(tr("Please choose a project file."));
        return {};
    }
    // Stored before the validity check, so the folder is remembered even when the chosen file is
    // refused.
    director.updateSaveFolder(info.absolutePath());
    if (!Director::isValidProjectFile(path)) {
        installedUserMessages().showMessage(tr("Please choose a valid project file."));
        return {};
    }
    return path;
}

void StartupPopup::openButtonPressed()
{
    const QString path = openFile();
    if (path.isEmpty())
        return;
    chosenFilePath = path;
    // Result 2 is not QDialog::Accepted, which is 1, so a caller has to compare the result code
    // and not just test for acceptance. A failed choice returned above and left the dialog open.
    done(2);
}

void StartupPopup::newButtonPressed()
{
    chosenSceneSize = validatedScenePresetSize(m_combo);
    saveScenePresetSize(m_combo);
    done(1);
}

void StartupPopup::refreshRecentScenes()
{
    // Deletes the old cards at once, so the pointers in m_cards are dropped right after it.
    removeAll(m_grid);
    m_cards.clear();
    m_recentPaths = Director::instance().recentFiles;
    int index = 0;
    for (const QString& path : m_recentPaths) {
        // Counts cards and not paths, so skipped files do not use up places.
        if (int(m_cards.size()) >= kMaxRecentCards)
            break;
        // Counted before the skip below, because a card's index is its position in m_recentPaths.
        // With the second of three files missing, the cards get indexes 0 and 2 but sit in grid
        // places 0 and 1.
        const int cardIndex = index++;
        const QFileInfo info(path);
        // A folder made at the path since is no project to open.
        if (!info.isFile())
            continue;
        auto* card = new StartupLabel(info.baseName(), this, cardIndex, m_loader);
        card->setToolTip(path);
        card->setFilePath(path);
        // Covers are read here one after another on the GUI thread. A null image becomes a null
        // pixmap and gives the grey card.
        if (m_source.cover)
            card->setThumbnail(QPixmap::fromImage(m_source.cover(path)));
        const int n = int(m_cards.size());
        // Places fill row by row: n = 4 goes to row 1, column 1. Adding the card to the grid also
        // makes it a child of the grid's box.
        m_grid->addWidget(card, n / kCardColumns, n % kCardColumns, Qt::AlignLeft | Qt::AlignTop);
        m_cards.push_back(card);
    }
    for (StartupLabel* card : m_cards)
        connect(card, &StartupLabel::wasClicked, this, &StartupPopup::onRecentSceneClicked);
    if (m_cards.empty()) {
        auto* none = new QLabel(tr("No recent scenes"), m_recentBox);
        none->setAlignment(Qt::AlignCenter);
        none->setObjectName(QStringLiteral("NoRecentScenes"));
        m_grid->addWidget(none, 0, 0, 1, kCardColumns);
    }
    // Nine cards in three columns use rows and columns 0 to 2. The empty ones numbered 3 take the
    // spare room and keep the cards at the top left.
    m_grid->setRowStretch(3, 1);
    m_grid->setColumnStretch(3, 1);
}

void StartupPopup::onRecentSceneClicked(int index)
{
    if (index < 0 || index >= int(m_recentPaths.size()))
        return;
    const QString& path = m_recentPaths[std::size_t(index)];
    // Checked again at the click, as the file may have changed since the cards were built. On
    // failure the dialog stays open without a message.
    if (!QFileInfo(path).isFile() || !checkValidFile(path))
        return;
    chosenFilePath = path;
    done(2);
}

bool StartupPopup::checkValidFile(const QString& path)
{
    return Director::isValidProjectFile(path);
}

bool StartupPopup::advancedTimelineMode() const
{
    return m_toggle && m_toggle->currentIndex() == 1;
}

void StartupPopup::setAdvancedTimelineMode(bool advanced)
{
    if (m_toggle) {
        // Without the blocker the constructor's handler would save the mode too and emit
        // timelineModeChanged; here it is only saved, once, below.
        const QSignalBlocker quiet(m_toggle);
        m_toggle->setCurrentIndex(advanced ? 1 : 0);
    }
    saveAdvancedTimelineMode(advanced);
}

#include "app/main_window.h"
#include "stopmotion/stop_motion_session.h"

#include "app/about_popup.h"
#include "app/app_updater.h"
#include "app/canvas_context_menu.h"
#include "app/export_questions.h"
#include "app/frame_questions.h"
#include "app/settings_store.h"
#include "app/tablet_throttle_filter.h"
#include "app/title_bar_widgets.h"
#include "capture/stop_motion.h"
#include "color/color_palette_store.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "panels/character_design_column.h"
#include "panels/face_dialogs.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/library.h"
#include "panels/lip_sync_popup.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/motion_path_window.h"
#include "panels/physics_preview_dialog.h"
#include "panels/properties.h"
#include "panels/psd_frame_group_dialog.h"
#include "panels/reference_window.h"
#include "panels/startup_dialog.h"
#include "panels/status_bar.h"
#include "panels/stop_motion_controller.h"
#include "panels/stop_motion_controls.h"
#include "panels/stop_motion_light_windows.h"
#include "panels/stroke_brush_panel_widget.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "platform/pen_input.h"
#include "seams/settings_store.h"
#include "seams/user_messages.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/stop_motion_host.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "viewer/ink_router.h"
#include "viewer/viewer.h"
#include "widgets/change_res_popup.h"
#include "widgets/import_scene_popup.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/rubber_limb_dialog.h"
#include "widgets/segmented_toggle.h"
#include "widgets/text_popup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <vector>

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/logo.png")));
    ReferenceWindow::purgeTempCache();

    // The store lives as long as the window and has no Qt parent: the destructor syncs it last.
    settings = openSettingsStore().release();
    settings->sync();
    ColorPaletteStore::instance().initialize(settings);
    seedSettingsStore(*settings);

    director = &Director::instance();
    director->setMainWindow(this);
    // The capture devices learn the capture root from the session and tell it when live view runs.
    SessionCaptureLink::install();
    // The screen lights fill the screens with windows of their own.
    if (StopMotionLight* light = StopMotion::instance().light(); light && !light->windows())
        light->setWindows(std::make_unique<StopMotionLightWindowSet>());
    // Captures nothing: the Director outlives the window.
    director->askSceneResolution = [](int& width, int& height) {
        ChangeResPopup popup(dynamic_cast<QWidget*>(Director::instance().mainWindow));
        popup.setSize(width, height);
        if (popup.exec() != QDialog::Accepted)
            return false;
        width = popup.newWidth;
        height = popup.newHeight;
        return true;
    };
    director->showCanvasContextMenu = [](const std::vector<CanvasMenuEntry>& entries,
                                         const QPoint& at) {
        runCanvasContextMenu(dynamic_cast<QWidget*>(Director::instance().mainWindow), entries, at);
    };
    // A layered file with frame-set folders asks which folders are frames before it is imported.
    director->psdFrameSetChooser = [](const PsdImportResult& result, const QString& fileName,
                                      std::vector<int>& folders,
                                      QHash<int, std::vector<int>>& orders) {
        return choosePsdFrameGroups(dynamic_cast<QWidget*>(Director::instance().mainWindow), result,
                                    fileName, folders, orders);
    };
    director->askRubberLimbSegmentCount = [](double& count) {
        return askRubberLimbPieces(dynamic_cast<QWidget*>(Director::instance().mainWindow), count);
    };
    // The close that a save deferred by playback left refused is asked again once it succeeded.
    director->closeMainWindow = [] {
        if (auto* window = dynamic_cast<QWidget*>(Director::instance().mainWindow))
            window->close();
    };
    director->askFigureText = [](QString& text) {
        TextPopup popup(dynamic_cast<QWidget*>(Director::instance().mainWindow));
        if (popup.exec() != QDialog::Accepted)
            return false;
        text = popup.text;
        return true;
    };
    installFrameQuestions(*director);
    installExportQuestions(*director);
    installPhysicsPreviewDialog(*director);
    installFaceDialogs(*director);
    installLipSyncWindow(*director);

    // Every colour picker that shows its brush section offers the brush panel.
    StrokeBrushPanelWidget::installAsColorPickerBrushPage();
    buildFrame();
    buildPanels();
    buildLayout();
    wireWindow();
}

void MainWindow::buildPanels()
{
    viewer = new Viewer(this);

    // Pen input: the platform backend when it installs, the throttle filter otherwise.
    m_inkRouter = new InkRouter(viewer, this);
    if (std::unique_ptr<PenInputBackend> backend = createNativePenBackend(m_inkRouter)) {
        if (backend->install())
            m_inkRouter->setBackend(std::move(backend));
    }
    if (!m_inkRouter->backend()) {
        m_tabletThrottleFilter = new TabletThrottleFilter(viewer, this);
        qApp->installEventFilter(m_tabletThrottleFilter);
    }

    director->setViewer(viewer);
    director->getFirstThumb();

    library = new Library(this);
    director->setLibrary(library);
    director->librarySearch = library;
    library->setViewer(viewer);

    undo = &Undo::instance();

    registerCommands();
    library->bindAddToLibraryAction();

    topBar = new TopBar(this);
    addToolBar(Qt::TopToolBarArea, topBar);
    setMenuBar(topBar->menuBar());
    director->setTopBar(topBar);

    toolbar = new Toolbar(this);
    addToolBar(Qt::LeftToolBarArea, toolbar);

    properties = new Properties(dockSplitter);
    director->setProperties(properties);
    properties->embedLibrary(library);

    if (QAction* backFx = registeredCommand("back_fx"))
        connect(backFx, &QAction::triggered, properties, [this] { properties->toggleFx(); });

    keyframeCaddy = new KeyframeCaddyPanel();
    keyframeCaddy->setWindowTitle(tr("Frame Picker"));
    director->setKeyframeCaddy(keyframeCaddy);
    keyframeCaddy->hide();
    connect(keyframeCaddy, &KeyframeCaddyPanel::dockToggleRequested, this,
            &MainWindow::toggleKeyframeCaddyDocking);
    connect(keyframeCaddy, &KeyframeCaddyPanel::closeRequested, this, [this] {
        if (QAction* a = registeredCommand("keyframe_caddy_toggle"))
            a->setChecked(false);
        setKeyframeCaddyVisible(false);
    });
    connect(keyframeCaddy, &KeyframeCaddyPanel::thumbnailSizeChanged, this,
            [this](int size) { updateSettingInt(QStringLiteral("caddy/thumbsize"), size); });

    morphsPanel = new MorphsPanel();
    director->setMorphsPanel(morphsPanel);
    morphsPanel->hide();

    // The motion panel, a floating window of several hundred controls, is made when it is first
    // reached (ensureMotionPanel).

    connect(morphsPanel, &MorphsPanel::dockToggleRequested, this,
            &MainWindow::toggleMorphsPanelDocking);
    connect(morphsPanel, &MorphsPanel::closeRequested, this,
            [this] { setMorphsPanelVisible(false); });

    // The character workspace's side column is made when that workspace is first opened
    // (setCharacterDesignColumnVisible).

    statusBar = new StatusBar(this);
    setStatusBar(statusBar);
}

void MainWindow::buildFrame()
{
    // The containers come first so that each panel is made inside the one it stays in: moving a
    // built panel to another parent makes the style sheet restyle every widget in it again.
    centralFrame = new QFrame(this);
    centralFrame->setContentsMargins(0, 0, 0, 0);
    auto* centralLayout = new QVBoxLayout(centralFrame);
    centralLayout->setContentsMargins(0, 0, 0, 0);
    centralLayout->setSpacing(0);

    mainSplitter = new QSplitter(Qt::Vertical, centralFrame);
    mainSplitter->setChildrenCollapsible(false);
    mainSplitter->setHandleWidth(2);

    workspaceStack = new QStackedWidget(mainSplitter);
    workspaceStack->setObjectName(QStringLiteral("WorkspaceStack"));

    animationPage = new QWidget(workspaceStack);
    auto* animationLayout = new QHBoxLayout(animationPage);
    animationLayout->setContentsMargins(0, 0, 0, 0);
    animationLayout->setSpacing(0);
    animationViewerSlot = new QWidget(animationPage);
    animationViewerSlot->setObjectName(QStringLiteral("AnimationViewerSlot"));
    auto* animationSlotLayout = new QVBoxLayout(animationViewerSlot);
    animationSlotLayout->setContentsMargins(0, 0, 0, 0);
    animationSlotLayout->setSpacing(0);
    dockSplitter = new QSplitter(Qt::Horizontal, animationPage);
    dockSplitter->setObjectName(QStringLiteral("DockSplitter"));
    dockSplitter->setChildrenCollapsible(false);
    dockSplitter->setHandleWidth(2);
    dockSplitter->addWidget(animationViewerSlot);
    animationLayout->addWidget(dockSplitter, 1);
}

void MainWindow::buildLayout()
{
    auto* centralLayout = static_cast<QVBoxLayout*>(centralFrame->layout());

    titleBarRightCluster = new TitleBarRightCluster(centralFrame);
    titleBarRightCluster->setObjectName(QStringLiteral("TitleBarRightCluster"));
    titleBarRightCluster->setFocusPolicy(Qt::NoFocus);
    titleBarRightCluster->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    titleBarRightCluster->setAutoFillBackground(false);
    titleBarRightCluster->setAttribute(Qt::WA_StyledBackground, false);
    titleBarRightCluster->setAttribute(Qt::WA_NoSystemBackground, true);
    auto* clusterLayout = new QHBoxLayout(titleBarRightCluster);
    clusterLayout->setContentsMargins(0, 0, 0, 0);
    clusterLayout->setSpacing(8);

    workspaceToggle = new SegmentedToggle(titleBarRightCluster);
    workspaceToggle->setObjectName(QStringLiteral("WorkspaceToggle"));
    workspaceToggle->setSegmentCount(3);
    workspaceToggle->setSegmentText(0, tr("Animation"));
    workspaceToggle->setSegmentText(1, tr("Character"));
    workspaceToggle->setSegmentText(2, tr("Stop Motion"));
    workspaceToggle->setEqualSegmentWidths(true);
    workspaceToggle->setToolTip(tr("Switch workspace layout"));
    workspaceToggle->setFocusPolicy(Qt::TabFocus);
    clusterLayout->addWidget(workspaceToggle, 0, Qt::AlignVCenter);

    exportButton = new TitleBarPillButton(tr("Export"), titleBarRightCluster);
    exportButton->setObjectName(QStringLiteral("TitleBarExportButton"));
    exportButton->setCursor(Qt::PointingHandCursor);
    exportButton->setFocusPolicy(Qt::NoFocus);
    exportButton->setAutoFillBackground(false);
    exportButton->setAttribute(Qt::WA_Hover, true);
    exportButton->setAttribute(Qt::WA_StyledBackground, false);
    exportButton->setAttribute(Qt::WA_NoSystemBackground, true);
    exportButton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    exportButton->setFixedHeight(22);
    exportButton->setToolTip(tr("Export Animation (Alt+V)"));
    exportButton->setAccessibleName(tr("Export Animation"));
    clusterLayout->addWidget(exportButton, 0, Qt::AlignVCenter);
    titleBarRightCluster->hide();

    // Segment 0 animation, 1 character, 2 stop motion; the modes number them 0, 2, 1.
    connect(workspaceToggle, &SegmentedToggle::currentIndexChanged, this,
            [this](int segment) { setWorkspaceMode(workspaceModeFromTab(segment)); });
    connect(workspaceToggle, &QAbstractButton::clicked, this,
            [this] { returnFocusToCanvasSoon(); });
    connect(exportButton, &QAbstractButton::clicked, this, [this] {
        returnFocusToCanvasSoon();
        if (director)
            director->exportAnimation(0);
    });

    viewerPane = new QWidget(centralFrame);
    viewerPane->setObjectName(QStringLiteral("ViewerPane"));
    auto* paneLayout = new QVBoxLayout(viewerPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    paneLayout->setSpacing(0);
    paneLayout->addWidget(viewer, 1);

    controlsStack = new QStackedWidget(viewerPane);
    controlsStack->setObjectName(QStringLiteral("ControlsStack"));
    controls = new Controls(controlsStack);
    stopMotionControls = new StopMotionControls(controlsStack);
    controlsStack->addWidget(controls);
    controlsStack->addWidget(stopMotionControls);
    controlsStack->setCurrentIndex(0);
    if (QWidget* page = controlsStack->currentWidget()) {
        if (page->minimumHeight() > 0)
            controlsStack->setFixedHeight(page->minimumHeight());
        else if (page->sizeHint().height() > 0)
            controlsStack->setFixedHeight(page->sizeHint().height());
    }
    paneLayout->addWidget(controlsStack, 0);

    dockSplitter->addWidget(properties);
    dockSplitter->setStretchFactor(0, 1);
    dockSplitter->setStretchFactor(1, 0);

    auto* stopMotionPage = new QWidget(workspaceStack);
    auto* stopMotionLayout = new QHBoxLayout(stopMotionPage);
    stopMotionLayout->setContentsMargins(0, 0, 0, 0);
    stopMotionLayout->setSpacing(0);
    stopMotionViewerSlot = new QWidget(stopMotionPage);
    stopMotionViewerSlot->setObjectName(QStringLiteral("StopMotionViewerSlot"));
    auto* stopMotionSlotLayout = new QVBoxLayout(stopMotionViewerSlot);
    stopMotionSlotLayout->setContentsMargins(0, 0, 0, 0);
    stopMotionSlotLayout->setSpacing(0);
    stopMotionLayout->addWidget(stopMotionViewerSlot, 1);
    // The capture panel keeps its full height and scrolls in a short window: the workspace pages
    // share one stack, whose smallest height is that of its tallest page, so a tall panel would
    // otherwise squeeze the animation workspace's timeline too.
    auto* capturePanelScroll = new QScrollArea(stopMotionPage);
    capturePanelScroll->setObjectName(QStringLiteral("StopMotionCaptureScroll"));
    capturePanelScroll->setFrameShape(QFrame::NoFrame);
    capturePanelScroll->setWidgetResizable(true);
    capturePanelScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The capture panel itself, with its camera, light and test-shot pages, is made when the
    // Stop Motion workspace is first opened (ensureStopMotionCapturePanel).
    stopMotionCaptureScroll = capturePanelScroll;
    stopMotionLayout->addWidget(capturePanelScroll, 0);

    motionPathWindow = new MotionPathWindow();
    motionPathWindow->setWindowTitle(tr("Motion Paths"));
    motionPathWindow->setParent(this, Qt::Tool);
    motionPathWindow->hide();
    const QByteArray pathGeometry =
        settings->value(QStringLiteral("motionpaths/floatgeometry")).toByteArray();
    if (!pathGeometry.isEmpty())
        motionPathWindow->restoreGeometry(pathGeometry);
    connect(motionPathWindow, &MotionPathWindow::closeRequested, this, [this] {
        if (QAction* a = registeredCommand("motion_path_panel_toggle"))
            a->setChecked(false);
        setMotionPathWindowVisible(false);
    });
    if (motionPathWindow->pathPanel())
        motionPathWindow->pathPanel()->populatePathTools();
    // The tool switch is filled only now, so a first opening sizes the window to hold it whole.
    if (pathGeometry.isEmpty())
        motionPathWindow->resize(motionPathWindow->size().expandedTo(motionPathWindow->sizeHint()));

    workspaceStack->addWidget(animationPage);
    workspaceStack->addWidget(stopMotionPage);
    placeViewerPaneInSlot(animationViewerSlot);

    timeline = new Timeline(mainSplitter);
    mainSplitter->addWidget(workspaceStack);
    mainSplitter->addWidget(timeline);
    mainSplitter->setStretchFactor(0, 1);
    mainSplitter->setStretchFactor(1, 0);
    centralLayout->addWidget(mainSplitter);

    setContentsMargins(4, 0, 4, 2);
    setCentralWidget(centralFrame);
    // In place before the first showing: added then, it would lay the window out, and size and
    // paint the canvas, a second time.
    installWorkspaceTitleBarTabs();
}

void MainWindow::wireWindow()
{
    connect(mainSplitter, &QSplitter::splitterMoved, this, [this] { onMainSplitterMoved(); });
    connect(dockSplitter, &QSplitter::splitterMoved, this, [this] { onDockSplitterMoved(); });

    refreshShortcutToolTips();
    director->setSettings();
    director->setTimelines(timeline->frameViewer(), timeline->advancedTimeline());

    const bool advanced = settings->value(QStringLiteral("timeline/advancedmode")).toBool();
    timeline->setAdvancedMode(advanced);
    controls->setAdvancedMode(advanced);
    properties->setAdvancedMode(advanced);

    restoreKeyframeCaddyState();
    restoreMorphsPanelState();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    syncTimelineSplitter();
    viewer->ensureOffscreenGlReady();
    library->buildLibrary(true);

    connect(director, &Director::frameTextUpdated, statusBar, &StatusBar::updateFrameText);
    connect(director, &Director::playbackFpsUpdated, statusBar, &StatusBar::updatePlaybackFps);
    connect(director, &Director::multiStrokeBuildSessionChanged, statusBar,
            &StatusBar::refreshStatusBar);
    connect(director, &Director::transientStatusMessage, statusBar,
            [this](const QString& text, int timeout) { statusBar->showMessage(text, timeout); });
    connect(director, &Director::characterWorkspaceChanged, this,
            &MainWindow::syncCharacterContentToolEnabled);
    connect(director, &Director::updateTitle, this, &MainWindow::updateTitle);

    director->loadRecentFiles();
    director->firstFrame();

    openProjectFromCommandLine();
    updateTitle();

    statusBar->updateInfoText();
    syncTopBarForMoveOptions();
    installEventFilter(this);
    qApp->installEventFilter(this);
    setupAccessibility();
    applyUiChromeVisibility();
}

QString MainWindow::projectPathFromArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments)
        if (argument.endsWith(QLatin1String(".vkproj"), Qt::CaseSensitive))
            return argument;
    return QString();
}

void MainWindow::openProjectFromCommandLine()
{
    // Only that one project is opened; a failed open is reported by the Director, and no
    // start-up dialog follows it either.
    const QString path = projectPathFromArguments(QCoreApplication::arguments());
    // Made absolute: the recent list and later saves must find it from any working folder.
    if (!path.isEmpty())
        director->openProject(QFileInfo(path).absoluteFilePath());
    m_startupPromptPending = path.isEmpty();
}

MainWindow::~MainWindow()
{
    qApp->removeEventFilter(this);
    if (m_tabletThrottleFilter)
        qApp->removeEventFilter(m_tabletThrottleFilter);
    if (!referenceWindows.isEmpty() && referenceWindows.last())
        settings->setValue(QStringLiteral("reference/floatgeometry"),
                           referenceWindows.last()->saveGeometry());
    for (ReferenceWindow* window : std::as_const(referenceWindows))
        if (window)
            window->deleteLater();
    referenceWindows.clear();
    ReferenceWindow::purgeTempCache();
    if (motionPathWindow && motionPathWindow->isVisible())
        settings->setValue(QStringLiteral("motionpaths/floatgeometry"),
                           motionPathWindow->saveGeometry());
    // The panels without a Qt parent go with the window.
    if (keyframeCaddy && !keyframeCaddy->parent())
        delete keyframeCaddy;
    if (morphsPanel && !morphsPanel->parent())
        delete morphsPanel;
    // The screen lights' windows are widgets: they go with the window, while the application
    // object still stands (the device hub that holds them lives until static destruction).
    if (StopMotionLight* light = StopMotion::instance().light();
        light && dynamic_cast<StopMotionLightWindowSet*>(light->windows()))
        light->setWindows(nullptr);
    // The workspace is the window's: a window closed in Stop Motion leaves no session thinking
    // its workspace is still shown (it hides the tool options of the next window).
    if (m_workspaceMode == StopMotion)
        StopMotionSession::instance().setWorkspaceActive(false);
    // The Director outlives the window: it must not call back into widgets being destroyed.
    Director& d = Director::instance();
    if (d.mainWindow == this) {
        d.setMainWindow(nullptr);
        d.setViewer(nullptr);
        d.setTopBar(nullptr);
        d.setProperties(nullptr);
        d.setLibrary(nullptr);
        d.setTimelines(nullptr, nullptr);
        d.setKeyframeCaddy(nullptr);
        d.setMorphsPanel(nullptr);
        d.setMotionPanel(nullptr);
    }
    if (settings) {
        settings->sync();
        delete settings;
        settings = nullptr;
    }
}

void MainWindow::checkOpenGlRequirements()
{
    if (!viewer)
        return;
    QString reason;
    if (viewer->verifyOpenGlCapabilities(&reason))
        return;
    installedUserMessages().showWarning(
        this, tr("OpenGL Required"),
        reason + QStringLiteral("\n\n") +
            tr("Vellumkin requires OpenGL 3.2 or newer for drawing, stamp brushes, and export. "
               "The app may not work correctly until your graphics drivers are updated."));
}

void MainWindow::promptStartupIfNeeded()
{
    if (!m_startupPromptPending) {
        syncTimelineSplitter();
        restoreWorkspaceModeFromSettings();
        return;
    }
    StartupPopup popup(this);
    connect(&popup, &StartupPopup::timelineModeChanged, this, [this, &popup](bool advanced) {
        if (!applyAdvancedTimelineMode(advanced, true))
            popup.setAdvancedTimelineMode(true);
    });
    popup.show();
    const int result = popup.exec();
    // Left because the application quits: nothing is opened and the workspace stays as it is.
    if (Utilities::isApplicationQuitting())
        return;
    bool applied = true;
    if (result == 2) {
        const bool wasAdvanced = timeline && timeline->isAdvancedMode();
        director->openProject(popup.chosenFilePath);
        // An open that refused the classic form for its scene has said why already.
        if (!wasAdvanced && timeline && timeline->isAdvancedMode())
            applied = false;
        else
            applied = applyAdvancedTimelineMode(popup.advancedTimelineMode(), true);
    } else if (result == 1) {
        director->clearProject(popup.chosenSceneSize.width(), popup.chosenSceneSize.height());
        applied = applyAdvancedTimelineMode(popup.advancedTimelineMode(), false);
    }
    if (!applied)
        popup.setAdvancedTimelineMode(true);
    syncTimelineSplitter();
    restoreWorkspaceModeFromSettings();
}

bool MainWindow::prepareToQuitForUpdate()
{
    if (director->playing)
        director->togglePlay();
    if (!director->sceneModified)
        return true;
    switch (installedUserMessages().askSaveDiscardCancel(
        this, tr("Vellumkin"), tr("Save before installing the update?\n"))) {
    case UserMessages::SaveAnswer::Discard:
        return true;
    case UserMessages::SaveAnswer::Save:
        return director->saveProject();
    case UserMessages::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void MainWindow::quitForUpdateInstall()
{
    m_quittingForUpdate = true;
    close();
    QApplication::quit();
}

void MainWindow::onAbout(bool)
{
    // Made on first use: the licence texts are long, and most sessions never open it.
    if (!m_aboutPopup)
        m_aboutPopup = new AboutPopup(this);
    m_aboutPopup->exec();
}

void MainWindow::onCheckForUpdates(bool)
{
    if (AppUpdater::isEnabled()) {
        AppUpdater::checkForUpdates();
        return;
    }
    installedUserMessages().showInformation(this, tr("Check for Updates"),
                                            AppUpdater::unavailableText());
}

QVariant MainWindow::readSettingValue(const QString& key) const
{
    return settings ? settings->value(key) : QVariant();
}

bool MainWindow::containsSettingValue(const QString& key) const
{
    return settings && settings->contains(key);
}

void MainWindow::writeSettingValue(const QString& key, const QVariant& value)
{
    if (settings)
        settings->setValue(key, value);
}

bool MainWindow::syncSettingValues()
{
    if (!settings)
        return false;
    settings->sync();
    return settings->status() == QSettings::NoError;
}

void MainWindow::showWaitMessage(const QString& text)
{
    if (text.isEmpty()) {
        delete m_loadingMessage;
        m_loadingMessage = nullptr;
        return;
    }
    if (m_loadingMessage)
        return;
    m_loadingMessage = new QDialog(this);
    m_loadingMessage->setWindowModality(Qt::WindowModal);
    m_loadingMessage->setWindowFlags(m_loadingMessage->windowFlags() &
                                     ~Qt::WindowContextHelpButtonHint);
    auto* layout = new QVBoxLayout(m_loadingMessage);
    layout->addWidget(new QLabel(text, m_loadingMessage));
    m_loadingMessage->show();
    // The step that follows blocks the event loop: the note is painted before it starts.
    QCoreApplication::processEvents();
    m_loadingMessage->update();
    QCoreApplication::processEvents();
}

bool MainWindow::askImportScene(int maxFrame, int& frame, int& target)
{
    ImportScenePopup popup(this);
    popup.frameField->setRange(1, maxFrame);
    popup.frameField->setValue(maxFrame);
    if (popup.exec() != QDialog::Accepted)
        return false;
    frame = popup.importFrame;
    target = popup.targetLayers;
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Each geometry reaches the file at once: a close that is then refused keeps them too.
    auto storeFloatGeometry = [this](const QString& key, const QWidget* panel) {
        setSettingValue(key, panel->saveGeometry());
        flushSettings();
    };
    if (keyframeCaddy && keyframeCaddy->isWindow())
        storeFloatGeometry(QStringLiteral("caddy/floatgeometry"), keyframeCaddy);
    if (morphsPanel && morphsPanel->isWindow())
        storeFloatGeometry(QStringLiteral("morphs/floatgeometry"), morphsPanel);
    if (motionPanel)
        storeFloatGeometry(QStringLiteral("motion/floatgeometry"), motionPanel);
    if (director->playing)
        director->togglePlay();

    if (m_quittingForUpdate || !director->sceneModified) {
        event->accept();
        return;
    }
    const UserMessages::SaveAnswer answer = installedUserMessages().askSaveDiscardCancel(
        this, QStringLiteral("Vellumkin"), tr("Save before closing?\n"));
    // While the play loop still runs the save only waits for it to end: this close is refused,
    // and the window closes by itself once that save has succeeded.
    if (answer == UserMessages::SaveAnswer::Save && director->inPlayLoop)
        director->closeAfterSave = true;
    if (answer == UserMessages::SaveAnswer::Discard ||
        (answer == UserMessages::SaveAnswer::Save && director->saveProject())) {
        event->accept();
        return;
    }
    event->ignore();
    Utilities::setApplicationQuitting(false);
    auto commandOn = [](const char* id) {
        QAction* a = registeredCommand(id);
        return a && a->isChecked();
    };
    if (keyframeCaddy && commandOn("keyframe_caddy_toggle"))
        keyframeCaddy->show();
    if (morphsPanel && commandOn("morphs_panel_toggle"))
        morphsPanel->show();
    if (motionPathWindow && commandOn("motion_path_panel_toggle"))
        motionPathWindow->show();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    syncTimelineSplitter();
    // Thumbnails asked for while the window was built (the first key's, and those of a project
    // opened from the command line that the file did not hold) found the canvas without a GL
    // context and stayed empty. The classic strip sizes its cells from the first one and draws
    // none without it, so they are drawn now that the canvas can.
    if (!director || !viewer || director->activeLayer < 0 ||
        director->activeLayer >= static_cast<int>(director->layers.size()))
        return;
    std::vector<int> missing;
    for (const auto& [frame, key] : director->layers[std::size_t(director->activeLayer)].frames) {
        if (director->getThumbnailAtAbs(frame).isNull())
            missing.push_back(frame);
    }
    if (missing.empty() || !viewer->ensureOffscreenGlReady())
        return;
    for (int frame : missing)
        director->updateThumbnail(frame);
    if (timeline) {
        timeline->frameViewer()->updateSize();
        timeline->frameViewer()->repaintStrip();
    }
}

// Qt asks here for the context menu of the tool bars and dock areas; the window offers none.
QMenu* MainWindow::createPopupMenu()
{
    return nullptr;
}

extern "C" void vrelRelaxMetalDebugValidation()
{
    // Only Metal's debug layer (macOS) needs relaxing; on this platform there is nothing to do
    // beyond remembering that start-up asked.
    static bool ran = false;
    if (ran)
        return;
    ran = true;
}

bool MainWindow::textEntryHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QTextEdit*>(focus) ||
           qobject_cast<const QPlainTextEdit*>(focus);
}

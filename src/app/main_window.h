#pragma once

#include "app/command_spec.h"
#include "director/core/links.h"
#include "seams/clock.h"
#include "seams/settings_access.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <span>

class AboutPopup;
class QAbstractButton;
class QKeyEvent;
class CharacterDesignColumn;
class Controls;
class Director;
class KeyframeCaddyPanel;
class Library;
class MorphsPanel;
class MotionPanel;
class MotionPathWindow;
class Properties;
class QAction;
class QDialog;
class QFrame;
class QMenu;
class QSettings;
class SettingsWindow;
class QSplitter;
class QStackedWidget;
class ReferenceWindow;
class SegmentedToggle;
class StatusBar;
class QScrollArea;
class StopMotionController;
class StopMotionControls;
class Timeline;
class TitleBarPillButton;
class TitleBarRightCluster;
class Toolbar;
class TopBar;
class Undo;
class Viewer;
class InkRouter;

// The program's one window. It owns the preferences store for the whole run and is the
// SettingsAccess through which the rest of the program reads and writes preferences. It builds
// the canvas, every panel, tool bar and side window, lays them out in splitters and stacked
// pages, registers every user command and hands the panels to the Director.
class MainWindow : public QMainWindow, public SettingsAccess, public MainWindowLink
{
    Q_OBJECT
public:
    // 0 animation, 1 stop motion, 2 character.
    enum WorkspaceMode { Animation = 0, StopMotion = 1, Character = 2 };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    QSettings* settingsStore() const { return settings; }

    // Warns when the canvas's OpenGL context is too old; nothing to check without a canvas.
    void checkOpenGlRequirements();
    // Offers the start-up dialog when no project was opened from the command line.
    void promptStartupIfNeeded();
    bool startupPromptPending() const { return m_startupPromptPending; }
    bool workspaceModeRestoredYet() const { return workspaceModeRestored; }
    // The first argument that ends in ".vkproj" (case-sensitive; the program's own path is
    // looked at too); empty when there is none.
    static QString projectPathFromArguments(const QStringList& arguments);

    // The updater's quit handlers: may the application quit to install an update, and quit.
    bool prepareToQuitForUpdate();
    void quitForUpdateInstall();

    // ---- the parts of the window (null until built) ----------------------------------------
    // Null until the About command first opens it.
    AboutPopup* aboutPopup() const { return m_aboutPopup; }
    // Null until the settings or shortcuts command first opens it.
    SettingsWindow* settingsWindow() const { return m_settingsWindow; }
    Viewer* viewerWidget() const { return viewer; }
    Library* libraryPanel() const { return library; }
    Properties* propertiesPanel() const { return properties; }
    Timeline* timelineWidget() const { return timeline; }
    TopBar* topBarWidget() const { return topBar; }
    Toolbar* toolBarWidget() const { return toolbar; }
    StatusBar* statusBarWidget() const { return statusBar; }
    KeyframeCaddyPanel* keyframeCaddyPanel() const { return keyframeCaddy; }
    MorphsPanel* morphsPanelWidget() const { return morphsPanel; }
    // Made on first use: reaching it here makes it.
    MotionPanel* motionPanelWidget() { return ensureMotionPanel(); }
    MotionPathWindow* motionPathWindowWidget() const { return motionPathWindow; }
    // Made with the Stop Motion workspace's first opening: reaching it here makes it.
    StopMotionController* stopMotionController() { return ensureStopMotionCapturePanel(); }
    StopMotionControls* stopMotionControlsWidget() const { return stopMotionControls; }
    InkRouter* inkRouter() const { return m_inkRouter; }
    QObject* tabletThrottleFilter() const { return m_tabletThrottleFilter; }
    bool isSoundEnabled() const { return soundEnabled; }
    bool isUiChromeHidden() const { return uiChromeHidden; }

    // ---- MainWindowLink ---------------------------------------------------------------------
    SettingsAccess* settingsAccess() override { return this; }
    void syncWorkspaceModeForLoadedProject() override;
    int workspaceMode() const override { return m_workspaceMode; }
    void cancelSpringLoadedPan() override;
    void noteSpringPanUsed() override;
    void tryFinishSpringLoadedPan() override;
    bool textEntryHasFocus() const override;
    QWidget* dialogParent() override { return this; }
    void showWaitMessage(const QString& text) override;
    bool askImportScene(int maxFrame, int& frame, int& target) override;
    int askSplitAudioClip(const std::vector<int>& ids, int frame) override;
    void livePhysicsSwitched(bool on) override;

    // ---- keyboard routing (main_window_keys.cpp) ----------------------------------------------
    // Holding the pan tool's key pans for as long as it is held.
    void beginSpringLoadedPan();
    void endSpringLoadedPan();
    bool springLoadedPanActive() const { return springPan.active; }
    bool isPanShortcutEvent(const QKeyEvent* event) const;
    // True when the key was handled and should be consumed.
    static bool tryHandleMotionKey(QKeyEvent* event);
    bool tryHandleStopMotionFocusNudge(QKeyEvent* event);
    bool tryHandleStopMotionNumpadKey(QKeyEvent* event);
    // The object (or, when it is no widget, the focus widget) sits in a text field, a spin box or
    // an editable or open combo box.
    static bool isTextEditingFocus(QObject* object);

    // ---- tool switching and tool options (main_window_commands_tools.cpp) ---------------------
    // Selects a tool by id through its handler; unknown ids select the move tool.
    void restoreTool(int tool);
    // The stop-motion workspace shows no tool options.
    bool suppressAnimationToolChrome() const;
    void syncTopBarForActiveTool();
    void syncTopBarForDrawOptions();
    void syncTopBarForPenOptions();
    void syncTopBarForEditOptions();
    void syncTopBarForPencilOptions();
    void syncTopBarForBlobOptions();
    void syncTopBarForEraserOptions();
    void syncTopBarForSculptOptions();
    void syncTopBarForWidthOptions();
    void syncTopBarForPolyfillOptions();
    void syncTopBarForBucketOptions();
    void syncTopBarForIkOptions();
    void syncTopBarForBindOptions();
    void syncTopBarForHandlesOptions();
    void syncTopBarForSegmentOptions(bool fill, bool inherit, bool shape);

    // ---- window operations ------------------------------------------------------------------
    void setWorkspaceMode(int mode);
    void placeViewerPaneInSlot(QWidget* slot);
    void refreshShortcutToolTips();
    void restoreKeyframeCaddyState();
    void restoreMorphsPanelState();
    void syncTimelineSplitter();
    void updateTitle();
    void syncTopBarForMoveOptions();
    void setupAccessibility();
    void applyUiChromeVisibility();
    void toggleKeyframeCaddyDocking();
    void toggleMorphsPanelDocking();
    void dockKeyframeCaddy();
    void floatKeyframeCaddy();
    void dockMorphsPanel();
    void floatMorphsPanel();
    // Shows the character column's morphs pane exactly while its docked morphs panel shows.
    void syncEmbeddedMorphsHost();
    void setKeyframeCaddyVisible(bool visible);
    void setMorphsPanelVisible(bool visible);
    void setMotionPanelVisible(bool visible);
    // The motion panel, made, placed and linked to the Director when first reached.
    MotionPanel* ensureMotionPanel();
    // The Stop Motion workspace's capture panel, made when first reached.
    StopMotionController* ensureStopMotionCapturePanel();
    void setMotionPathWindowVisible(bool visible);
    void saveSidePanelWidth(QWidget* panel, const QString& key);
    void syncCharacterContentToolEnabled();
    void installWorkspaceTitleBarTabs();
    void restoreWorkspaceModeFromSettings();
    // Shows the motion-path overlay when the paths window is up in animation, or the capture
    // panel's first controls tab is current in stop motion.
    void updatePathsOverlayVisibility();

    // ---- workspaces (main_window_workspace.cpp) -----------------------------------------------
    // Tabs: 0 "Animation", 1 "Character", 2 "Stop Motion".
    int workspaceTabIndex(int mode) const;
    int workspaceModeFromTab(int index) const;
    bool projectHasStopMotionLayer() const;
    void setCharacterWorkspaceChrome(bool on);
    void setEditingMovieclip(bool editing) override;
    void syncControlsStackHeight();

    // ---- timeline form and heights (main_window_timeline.cpp) ---------------------------------
    void prepareTimelineHeightForWorkspaceSwitch(int from, int to);
    void rememberTimelineSplitterHeight(bool forCharacter);
    void restoreTimelineHeightForWorkspace();
    void restoreTimelineHeightAfterClipEdit();
    // Called by the timeline after its height limits changed.
    void fitTimelineSplitterToContent() override;
    void loadCharacterTimelineHeight();
    int rememberedAdvancedTimelineHeight() const { return advancedTimelineHeight; }

    // ---- side panels (main_window_panels.cpp) -------------------------------------------------
    void dockSidePanel(QWidget* panel, const QString& widthKey, int defaultWidth);
    void syncDockSplitterSizes();
    void setCharacterDesignColumnVisible(bool visible);
    QSplitter* dockSplitterWidget() const { return dockSplitter; }
    QSplitter* timelineSplitterWidget() const { return mainSplitter; }
    QWidget* animationViewerSlotWidget() const { return animationViewerSlot; }
    CharacterDesignColumn* characterDesignColumnWidget() const { return characterDesignColumn; }
    // Keyboard focus back to the canvas once the click that took it has been handled.
    void returnFocusToCanvasSoon();
    // The keyboard focus to the canvas while it is shown and enabled, else to the window itself,
    // so that the keys of the commands keep working.
    void focusEditorSurface(Qt::FocusReason reason);

    // ---- command registration ---------------------------------------------------------------
    // Creates every command once, in table order, then hands the shortcuts to the shortcut store.
    void registerCommands();
    // One command, with the steps common to every command; returns the registered action.
    QAction* registerCommand(const CommandSpec& spec);
    // A table of commands handled by Director operations, each with the common steps.
    void registerDirectorCommands(std::span<const DirectorCommand> table);
    void registerDirectorCommands(std::initializer_list<DirectorCommand> table);

public slots:
    // ---- handlers of the frame and nudge commands (main_window_commands_frames.cpp) ----
    // (none: the Director handles them)

    // ---- handlers of the file, clipboard, undo and clip commands (main_window_commands_file.cpp)
    // ---- A new scene, after offering to save the modified one.
    void newProject();
    // A new frame after the timeline selection or at the playhead, by the timeline shown.
    void addFrameDispatch();

    // ---- handlers of the tool commands (main_window_commands_tools.cpp) ----
    // Each makes its tool the active one and leaves exactly its own tool command checked; the
    // flag is not used.
    void moveToolPressed(bool checked = false) override;
    void editToolPressed(bool checked = false);
    void lineToolPressed(bool checked = false);
    void circleToolPressed(bool checked = false);
    void drawToolPressed(bool checked = false);
    void fillToolPressed(bool checked = false);
    void textToolPressed(bool checked = false);
    void cameraToolPressed(bool checked = false);
    void panToolPressed(bool checked = false);
    void ikToolPressed(bool checked = false);
    void tweenToolPressed(bool checked = false);
    void bucketToolPressed(bool checked = false);
    void eraserToolPressed(bool checked = false);
    void blobToolPressed(bool checked = false);
    void sculptToolPressed(bool checked = false);
    void shapeToolPressed(bool checked = false);
    void pencilToolPressed(bool checked = false);
    void penToolPressed(bool checked = false);
    void handlesToolPressed(bool checked = false);
    void widthToolPressed(bool checked = false);
    void bindToolPressed(bool checked = false);
    // The camera and effects previews of the canvas; the camera and final-frame previews
    // exclude each other.
    void toggleCameraPreview(bool on);
    void toggleFxPreview(bool on);
    // Empties the tool-options bar (tools without options).
    void syncTopBarForHiddenOptions();

    // ---- handlers of the canvas editing and display commands (main_window_commands_canvas.cpp)
    // ---- Shows the timeline form that the "advanced_timeline" command asks for.
    void toggleAdvancedTimeline();
    // Shows the advanced or the classic timeline; a switch to classic is refused (with a warning)
    // for a scene the classic timeline cannot show when checkScene is set. True when the
    // requested form is the one shown.
    bool applyAdvancedTimelineMode(bool advanced, bool checkScene);
    // Hides or shows the panels and the timeline (refused in the stop-motion workspace).
    void setUiChromeHidden(bool hidden);
    // Picks the eraser through its tool command.
    void toggleDrawEraserShortcut(bool checked = false);

    // ---- handlers of the figure, library and panel commands (main_window_commands_figure.cpp)
    // ---- The properties panel's effects page, and its library tab.
    void toggleFx(bool checked = false);
    void toggleLibrary();
    // Shows the automatic backups folder in the platform's file browser.
    void openBackups(bool checked = false);

    // ---- handlers of the marker, help, view and layer commands (main_window_commands_markers.cpp)
    // ---- The settings window at its shortcuts page.
    void showShortcutPopup(bool checked = false);
    // Sound on or off for playback; the "mute" icon tells which.
    void toggleSound(bool checked = false);
    // The final-frame preview; turning it on turns the camera preview off.
    void togglePreview(bool on);
    // The canvas dims the other layers, or the fills, as the "dim" or "dim_fills" command says.
    void dimLayers(bool checked = false);
    void dimFills(bool checked = false);

    // ---- handlers of the tween, physics, camera and frame-range commands
    // (main_window_commands_tweens.cpp) ---- (none yet)

    // ---- handlers of the segment, image, motion and view toggle commands
    // (main_window_commands_segments.cpp) ---- Opens one more reference window and lets the user
    // load media into it.
    void loadReference();
    void showSettings(bool checked = false);

    void onAbout(bool checked = false);
    void onCheckForUpdates(bool checked = false);

    void toggleLooping();
    void togglePickAcrossLayers();
    void playFifty();

protected:
    QVariant readSettingValue(const QString& key) const override;
    bool containsSettingValue(const QString& key) const override;
    void writeSettingValue(const QString& key, const QVariant& value) override;
    bool syncSettingValues() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    // The "please wait" note shown while a project opens; null while none shows.
    QDialog* m_loadingMessage = nullptr;
    // Construction, in the order the constructor runs them.
    void buildFrame();
    void buildPanels();
    void buildLayout();
    void wireWindow();
    void openProjectFromCommandLine();

    // The command tables, in registration order.
    void registerPlaybackCommands();
    void registerStopMotionCommands();
    void registerStopMotionPathCommands();
    void registerFrameCommands();
    void registerFileCommands();
    void registerToolCommands();
    void registerCanvasCommands();
    void registerFigureCommands();
    void registerMarkerCommands();
    void registerTweenCommands();
    void registerSegmentCommands();
    void finishCommandRegistration();

    // The tool switch shared by the tool handlers.
    void activateTool(int tool, const char* commandId);
    // The options group of a tool id; hidden for tools without options.
    void syncTopBarForTool(int tool);
    // One group shown inside one batched update of the bar (no group: the move tool's).
    void showToolOptionsGroup(const std::function<void(TopBar&)>& show);
    bool qualifiesForFocusReturn(QAbstractButton* button) const;
    // The workspace switch shows the mode's tab without calling back.
    void showWorkspaceTab(int mode);
    void hideToolOptionsForStopMotion();
    // Stop motion needs a saved project; false when it stays unsaved (the user was told).
    bool ensureProjectReadyForStopMotion();
    void revertStopMotionWorkspace();
    void rememberPreClipTimelineHeight();
    void markPreClipTimelineHeightForRestore();
    // The timeline's share of the splitter: the sum of its sizes, else its height (0: none).
    int timelineSplitterTotal() const;
    void applyTimelineHeight(int total, int height);
    // The shape variant of the given kind was chosen.
    void chooseShapeVariant(int kind);

    // The stop-motion path tools: what a trigger does, and what the overlay state does.
    void applyStopMotionPathTool(int value, bool checked);
    void applyStopMotionPathOverlay(bool visible);
    void checkStopMotionPathCommands(int tool);

    void onMainSplitterMoved();
    void onDockSplitterMoved();

    bool m_quittingForUpdate = false;
    Director* director = nullptr;
    QSplitter* mainSplitter = nullptr;
    QSplitter* dockSplitter = nullptr;
    QStackedWidget* workspaceStack = nullptr;
    QWidget* viewerPane = nullptr;
    QWidget* animationViewerSlot = nullptr;
    QWidget* animationPage = nullptr;
    QWidget* stopMotionViewerSlot = nullptr;
    CharacterDesignColumn* characterDesignColumn = nullptr;
    StopMotionController* stopMotionCapturePanel = nullptr;
    QScrollArea* stopMotionCaptureScroll = nullptr; // holds the capture panel once it is made
    QStackedWidget* controlsStack = nullptr;
    StopMotionControls* stopMotionControls = nullptr;
    SegmentedToggle* workspaceToggle = nullptr;
    TitleBarRightCluster* titleBarRightCluster = nullptr;
    TitleBarPillButton* exportButton = nullptr;
    int m_workspaceMode = Animation;
    Viewer* viewer = nullptr;
    bool motionPanelPlaced = false; // the motion panel has a place of its own (saved or chosen)
    Controls* controls = nullptr;
    Timeline* timeline = nullptr;
    int advancedTimelineHeight = 0;
    int characterTimelineHeight = 0;
    bool characterTimelineHeightLoaded = false;
    int pendingWorkspaceTimelineHeight = 0;
    bool workspaceTimelineHeightPending = false;
    bool pendingTimelineHeightForCharacter = false;
    int preClipTimelineHeight = 0;
    int preClipWorkspace = Animation;
    bool clipTimelineHeightPending = false;
    bool caddyShownBeforeStopMotion = false;
    bool morphsShownBeforeStopMotion = false;
    bool motionPathsShownBeforeStopMotion = false;
    KeyframeCaddyPanel* keyframeCaddy = nullptr;
    MorphsPanel* morphsPanel = nullptr;
    MotionPanel* motionPanel = nullptr;
    MotionPathWindow* motionPathWindow = nullptr;
    QList<ReferenceWindow*> referenceWindows;
    TopBar* topBar = nullptr;
    bool m_startupPromptPending = true;
    bool workspaceModeRestored = false;
    bool soundEnabled = true;
    bool uiChromeHidden = false;
    Toolbar* toolbar = nullptr;
    Properties* properties = nullptr;
    Undo* undo = nullptr;
    Library* library = nullptr;
    AboutPopup* m_aboutPopup = nullptr;
    StatusBar* statusBar = nullptr;
    QSettings* settings = nullptr;
    SettingsWindow* m_settingsWindow = nullptr;
    // The pan that lasts while its key is held.
    struct SpringPanState
    {
        bool active = false;
        bool entering = false; // the pan tool's handler runs for the pan being set up
        bool used = false;
        bool releasePending = false;
        int previousTool = 0;
        int key = 0;
    } springPan;
    Stopwatch springPanTimer;

    QFrame* centralFrame = nullptr;
    InkRouter* m_inkRouter = nullptr;
    QObject* m_tabletThrottleFilter = nullptr;
    bool titleBarTabsInstalled = false;
};

// The first call of main, before the application object exists: keeps a graphics debug layer
// from acting on buffer updates it should ignore. Runs once; later calls do nothing.
extern "C" void vrelRelaxMetalDebugValidation();

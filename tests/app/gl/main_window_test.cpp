#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/library.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/motion_path_window.h"
#include "panels/properties.h"
#include "panels/status_bar.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"
#include "seams/settings_store.h"
#include "timeline/timeline.h"
#include "viewer/ink_router.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include "app/command_table_checks.h"
#include "common/slider_drags.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

TEST(MainWindow, TitleNamesTheProjectAndItsUnsavedState)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - Untitled"));
}

// Proves the headless widget path that later panels are tested through: a real window gets keys
// and clicks sent by QTest.
TEST(MainWindow, ReceivesKeysAndClicks)
{
    MainWindow window;
    auto* central = new QWidget(&window);
    auto* layout = new QVBoxLayout(central);
    auto* edit = new QLineEdit(central);
    auto* button = new QPushButton(QStringLiteral("OK"), central);
    layout->addWidget(edit);
    layout->addWidget(button);
    window.setCentralWidget(central);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("vk"));
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("v"));

    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
}

using cmdtest::command;

namespace {

// The splitter of that orientation and object name; without a name, the first unnamed one (the
// panels' own splitters carry names).
QSplitter* splitterOf(MainWindow& window, Qt::Orientation orientation, const QString& name = {})
{
    for (QSplitter* splitter : window.findChildren<QSplitter*>())
        if (splitter->orientation() == orientation && splitter->objectName() == name)
            return splitter;
    return nullptr;
}

// Drags the handle before pane `index` of the splitter by `delta`, as a person's mouse does.
void dragSplitterHandle(QSplitter* splitter, int index, const QPoint& delta)
{
    QSplitterHandle* handle = splitter->handle(index);
    ASSERT_NE(handle, nullptr);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, grip);
    QTest::mouseMove(handle, grip + delta / 2);
    QTest::mouseMove(handle, grip + delta);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, grip + delta);
}

} // namespace

// The layout the later panels are placed into: canvas pane in the animation slot beside the
// properties panel, the timeline under the workspace pages, the bars at the top and left.
TEST(MainWindow, BuildsTheCanvasPanelsAndWorkspacePages)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    auto* pane = window.findChild<QWidget*>(QStringLiteral("ViewerPane"));
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(window.viewerWidget(), nullptr);
    EXPECT_EQ(window.viewerWidget()->parentWidget(), pane);
    EXPECT_EQ(pane->parentWidget()->objectName(), QStringLiteral("AnimationViewerSlot"));

    auto* dock = splitterOf(window, Qt::Horizontal, QStringLiteral("DockSplitter"));
    ASSERT_NE(dock, nullptr);
    ASSERT_GE(dock->count(), 2);
    EXPECT_EQ(dock->widget(0), pane->parentWidget());
    EXPECT_EQ(dock->widget(dock->count() - 1), window.propertiesPanel());
    // Between them only side panels docked beside the canvas (the Morphs panel, hidden at first).
    for (int i = 1; i < dock->count() - 1; ++i)
        EXPECT_TRUE(dock->widget(i) == window.morphsPanelWidget() ||
                    dock->widget(i) == static_cast<QWidget*>(window.keyframeCaddyPanel()))
            << i;
    EXPECT_TRUE(window.propertiesPanel()->isAncestorOf(window.libraryPanel()));

    auto* main = splitterOf(window, Qt::Vertical);
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->count(), 2);
    auto* pages = qobject_cast<QStackedWidget*>(main->widget(0));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->currentIndex(), 0);
    EXPECT_EQ(main->widget(1), window.timelineWidget());
    // The Stop Motion page holds the place of its capture panel, made when the page first opens.
    EXPECT_NE(window.findChild<QWidget*>(QStringLiteral("StopMotionCaptureScroll")), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("StopMotionCapturePanel")), nullptr);

    auto* controls = window.findChild<QStackedWidget*>(QStringLiteral("ControlsStack"));
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->currentIndex(), 0);
    EXPECT_EQ(controls->height(), controls->widget(0)->minimumHeight());

    EXPECT_EQ(window.menuBar(), window.topBarWidget()->menuBar());
    EXPECT_EQ(window.toolBarArea(window.topBarWidget()), Qt::TopToolBarArea);
    EXPECT_EQ(window.toolBarArea(window.toolBarWidget()), Qt::LeftToolBarArea);
    EXPECT_EQ(window.QMainWindow::statusBar(), window.statusBarWidget());

    // Side windows start hidden; the workspace switch sits at the top of the central frame.
    EXPECT_FALSE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_FALSE(window.morphsPanelWidget()->isVisible());
    EXPECT_FALSE(window.motionPanelWidget()->isVisible());
    EXPECT_FALSE(window.motionPathWindowWidget()->isVisible());
    auto* cluster = window.findChild<QWidget*>(QStringLiteral("TitleBarRightCluster"));
    ASSERT_NE(cluster, nullptr);
    EXPECT_TRUE(cluster->isVisible());
    EXPECT_NE(cluster->findChild<QWidget*>(QStringLiteral("TitleBarExportButton")), nullptr);

    // The Director talks to these widgets.
    Director& director = Director::instance();
    EXPECT_EQ(director.mainWindow, static_cast<MainWindowLink*>(&window));
    EXPECT_EQ(director.library, window.libraryPanel());
}

TEST(MainWindow, PenBackendOrTabletThrottle)
{
    struct Case
    {
        const char* nativePen; // null: unset
        bool backend;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}}) {
        SCOPED_TRACE(c.nativePen ? c.nativePen : "unset");
        if (c.nativePen)
            qputenv("VREL_NATIVE_PEN", c.nativePen);
        else
            qunsetenv("VREL_NATIVE_PEN");
        {
            MainWindow window;
            EXPECT_EQ(window.inkRouter()->backend() != nullptr, c.backend);
            EXPECT_EQ(window.tabletThrottleFilter() != nullptr, !c.backend);
        }
    }
    qunsetenv("VREL_NATIVE_PEN");
}

TEST(MainWindow, MotionPanelOpensBesideTheCanvasOrWhereItWasLeft)
{
    {
        // First as large as its pages ask, never below 332 x 480; at its first showing it goes
        // beside the canvas, level with its top, where it hides nothing of the drawing.
        MainWindow window;
        MotionPanel* panel = window.motionPanelWidget();
        const QSize first = panel->sizeHint().expandedTo(QSize(332, 480));
        EXPECT_EQ(panel->size(), first);
        EXPECT_GT(panel->width(), 332) << "the camera page's rows need more than the old width";
        window.resize(1200, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.setMotionPanelVisible(true);
        QTest::qWait(20);
        const QWidget* canvas = window.viewerWidget();
        const QPoint canvasAt = canvas->mapToGlobal(QPoint(0, 0));
        const QRect screen = canvas->screen()->availableGeometry();
        // Right of the canvas where the screen has room, else against the screen's right edge.
        const int expected = std::min(canvasAt.x() + canvas->width() + 1,
                                      screen.right() + 1 - panel->frameGeometry().width());
        EXPECT_EQ(panel->frameGeometry().x(), expected);
        EXPECT_EQ(panel->frameGeometry().y(), canvasAt.y());
        window.setMotionPanelVisible(false);
    }
    QWidget probe;
    probe.setGeometry(120, 140, 400, 360); // above the panel's minimum size
    QSettings(openSettingsStore()->fileName(), QSettings::IniFormat)
        .setValue(QStringLiteral("motion/floatgeometry"), probe.saveGeometry());
    {
        MainWindow window;
        EXPECT_EQ(window.motionPanelWidget()->size(), QSize(400, 360));
    }
    QSettings(openSettingsStore()->fileName(), QSettings::IniFormat)
        .setValue(QStringLiteral("motion/floatgeometry"), QByteArray("not a geometry"));
    {
        MainWindow window;
        MotionPanel* panel = window.motionPanelWidget();
        EXPECT_EQ(panel->size(), panel->sizeHint().expandedTo(QSize(332, 480)));
    }
}

TEST(MainWindow, OnlyTheFirstLowerCaseProjectArgumentIsOpened)
{
    struct Case
    {
        QStringList arguments;
        QString expected;
    };
    const Case cases[] = {
        {{"vellumkin"}, {}},
        {{"vellumkin", "a.vkproj", "b.vkproj"}, "a.vkproj"},
        {{"vellumkin", "notes.txt", "dir/b.vkproj"}, "dir/b.vkproj"},
        {{"vellumkin", "SHOUT.VKPROJ"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::projectPathFromArguments(c.arguments), c.expected)
            << c.arguments.join(' ').toStdString();

    // The test runner names no project: the start-up prompt stays pending.
    MainWindow window;
    EXPECT_TRUE(window.startupPromptPending());
}

TEST(MainWindow, FirstRunWritesEverySeededKeyAndTheWindowKeepsThem)
{
    {
        MainWindow window;
    }
    const auto store = openSettingsStore();
    for (const char* key :
         {"viewer/highquality", "viewer/prevonions", "director/lastsavefolder", "settings/lastfps",
          "draw/erasermode", "timeline/advancedmode", "workspace/mode", "scene/defaultcanvascolor"})
        EXPECT_TRUE(store->contains(QString::fromLatin1(key))) << key;
    store->setValue(QStringLiteral("settings/lastfps"), 24);
    store->sync();
    {
        MainWindow window;
        EXPECT_EQ(window.getSettingValueInt(QStringLiteral("settings/lastfps")), 24);
    }
}

TEST(MainWindow, TimelineHeightIsSavedOnlyForTheAdvancedTimelineOfItsWorkspace)
{
    struct Case
    {
        bool advanced;
        int workspace;
        bool advancedKey;
        bool characterKey;
    };
    const Case cases[] = {
        {false, MainWindow::Animation, false, false},
        {true, MainWindow::Animation, true, false},
        {true, MainWindow::Character, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workspace);
        QSettings(openSettingsStore()->fileName(), QSettings::IniFormat).clear();
        MainWindow window;
        window.resize(1000, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.timelineWidget()->setAdvancedMode(c.advanced);
        window.setWorkspaceMode(c.workspace);
        window.settingsStore()->remove(QStringLiteral("timeline/advancedheight"));
        window.settingsStore()->remove(QStringLiteral("timeline/characterheight"));
        QSplitter* main = splitterOf(window, Qt::Vertical);
        dragSplitterHandle(main, 1, QPoint(0, -40));
        EXPECT_EQ(window.hasSettingValue(QStringLiteral("timeline/advancedheight")), c.advancedKey);
        EXPECT_EQ(window.hasSettingValue(QStringLiteral("timeline/characterheight")),
                  c.characterKey);
    }
}

// The timeline's height while a clip is edited is the clip's own, also when the advanced timeline
// was turned on only after the edit began.
TEST(MainWindow, TimelineHeightIsNotSavedWhileAClipIsEdited)
{
    QSettings(openSettingsStore()->fileName(), QSettings::IniFormat).clear();
    MainWindow window;
    window.resize(1000, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QAction* advanced = Commands::instance().getActionById(QStringLiteral("advanced_timeline"));
    if (advanced->isChecked())
        advanced->trigger();
    QCoreApplication::processEvents();
    ASSERT_FALSE(window.timelineWidget()->isAdvancedMode());
    Commands::instance().getActionById(QStringLiteral("new_blank_clip"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Director::instance().editingClip);
    advanced->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.timelineWidget()->isAdvancedMode());
    window.settingsStore()->remove(QStringLiteral("timeline/advancedheight"));
    QSplitter* main = splitterOf(window, Qt::Vertical);
    dragSplitterHandle(main, 1, QPoint(0, -40));
    EXPECT_FALSE(window.hasSettingValue(QStringLiteral("timeline/advancedheight")));
}

TEST(MainWindow, DockedWidthIsSavedForTheDockedPanelOnly)
{
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.dockMorphsPanel();
    window.setMorphsPanelVisible(true);
    QSplitter* dock = splitterOf(window, Qt::Horizontal, QStringLiteral("DockSplitter"));
    // Docked panels go just before the properties panel.
    ASSERT_EQ(dock->indexOf(window.morphsPanelWidget()), dock->count() - 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dock->sizes()[dock->count() - 2] > 0; }, 2000));
    window.settingsStore()->remove(QStringLiteral("caddy/dockedwidth"));
    window.settingsStore()->remove(QStringLiteral("morphs/dockedwidth"));
    dragSplitterHandle(dock, dock->count() - 2, QPoint(-30, 0));
    EXPECT_FALSE(window.hasSettingValue(QStringLiteral("caddy/dockedwidth")));
    EXPECT_GT(window.getSettingValueInt(QStringLiteral("morphs/dockedwidth")), 0);
}

TEST(MainWindow, WorkspaceSwitchSegmentsChooseTheirWorkspace)
{
    MainWindow window;
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);
    ASSERT_EQ(toggle->segmentCount(), 3);
    EXPECT_EQ(toggle->segmentText(1), QStringLiteral("Character"));
    auto* pages = window.findChild<QStackedWidget*>(QStringLiteral("WorkspaceStack"));
    ASSERT_NE(pages, nullptr);
    // Stop motion needs a saved project.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");

    struct Case
    {
        int segment;
        int mode;
        int page;
    };
    for (const Case& c : {Case{1, MainWindow::Character, 0}, Case{2, MainWindow::StopMotion, 1},
                          Case{0, MainWindow::Animation, 0}}) {
        emit toggle->currentIndexChanged(c.segment);
        EXPECT_EQ(window.workspaceMode(), c.mode) << c.segment;
        EXPECT_EQ(pages->currentIndex(), c.page) << c.segment;
        EXPECT_EQ(window.getSettingValueInt(QStringLiteral("workspace/mode")), c.mode);
    }
}

namespace {

// Counts how often the window stores its workspace: every change stores it exactly once.
class WorkspaceStoreCountingWindow : public MainWindow
{
public:
    int workspaceStores = 0;

protected:
    void writeSettingValue(const QString& key, const QVariant& value) override
    {
        if (key == QLatin1String("workspace/mode"))
            ++workspaceStores;
        MainWindow::writeSettingValue(key, value);
    }
};

} // namespace

TEST(MainWindow, EachWorkspaceSwitchRunsOnceAndMovesTheSwitch)
{
    WorkspaceStoreCountingWindow window;
    auto* toggle = window.findChild<SegmentedToggle*>(QStringLiteral("WorkspaceToggle"));
    ASSERT_NE(toggle, nullptr);

    struct Case
    {
        bool byToggle; // the user picks the segment; else the window is asked for the mode
        int value;     // the segment, or the mode
        int mode;
        int segment;
    };
    // Segments read Animation, Character, Stop Motion; the modes number them 0, 2, 1.
    const Case cases[] = {
        {false, MainWindow::StopMotion, MainWindow::StopMotion, 2},
        {false, MainWindow::Character, MainWindow::Character, 1},
        {false, MainWindow::Animation, MainWindow::Animation, 0},
        {false, MainWindow::Animation, MainWindow::Animation, 0},
        {true, 1, MainWindow::Character, 1},
        {true, 2, MainWindow::StopMotion, 2},
        {false, MainWindow::Character, MainWindow::Character, 1},
        {true, 0, MainWindow::Animation, 0},
    };
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/scene.vkproj");
    int previous = window.workspaceMode();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.byToggle ? "segment " : "mode ") << c.value);
        window.workspaceStores = 0;
        if (c.byToggle)
            toggle->setCurrentIndex(c.value);
        else
            window.setWorkspaceMode(c.value);
        // Re-applying the workspace shown stores nothing.
        EXPECT_EQ(window.workspaceStores, c.mode == previous ? 0 : 1);
        previous = c.mode;
        EXPECT_EQ(window.workspaceMode(), c.mode);
        EXPECT_EQ(toggle->currentIndex(), c.segment);
    }
}

// The Director refreshes the side panels as the selection changes; it must never reach them
// once the window that owns them is gone.
TEST(MainWindow, TheDirectorKnowsTheSidePanelsWhileTheWindowLives)
{
    Director& director = Director::instance();
    {
        MainWindow window;
        EXPECT_EQ(director.keyframeCaddy,
                  static_cast<KeyframeCaddyLink*>(window.keyframeCaddyPanel()));
        EXPECT_EQ(director.morphsPanel, static_cast<MorphsPanelLink*>(window.morphsPanelWidget()));
        // The motion panel is made when first reached, and known to the Director from then on.
        EXPECT_EQ(director.motionPanel, nullptr);
        MotionPanel* motion = window.motionPanelWidget();
        EXPECT_EQ(director.motionPanel, static_cast<MotionPanelLink*>(motion));
        EXPECT_EQ(motion->parentWidget(), &window);
        EXPECT_EQ(motion->windowType(), Qt::Tool);
    }
    EXPECT_EQ(director.keyframeCaddy, nullptr);
    EXPECT_EQ(director.morphsPanel, nullptr);
    EXPECT_EQ(director.motionPanel, nullptr);
}

// Every start shows both onion sides as the onion switch was left (or, in a store without the
// switch, on when either side was), whatever each side was left at; each side's command agrees.
TEST(MainWindow, BothOnionSidesStartAsTheOnionSwitch)
{
    struct Case
    {
        int enabled; // -1: not stored
        bool prev;
        bool next;
        bool expectOn;
    };
    const Case cases[] = {
        {1, true, false, true},  {1, false, false, true},   {0, true, true, false},
        {-1, false, true, true}, {-1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "enabled " << c.enabled << ", prev " << c.prev << ", next " << c.next);
        {
            QSettings stored(openSettingsStore()->fileName(), QSettings::IniFormat);
            stored.clear();
            if (c.enabled >= 0)
                stored.setValue(QStringLiteral("viewer/onionenabled"), c.enabled == 1);
            stored.setValue(QStringLiteral("viewer/prevonion"), c.prev);
            stored.setValue(QStringLiteral("viewer/nextonion"), c.next);
        }
        MainWindow window;
        const Director& director = Director::instance();
        EXPECT_EQ(director.onionSkinEnabled, c.expectOn);
        EXPECT_EQ(command("onion_skin")->isChecked(), c.expectOn);
        EXPECT_EQ(director.previousOnionSkin, c.expectOn);
        EXPECT_EQ(command("prev_onion")->isChecked(), c.expectOn);
        EXPECT_EQ(director.nextOnionSkin, c.expectOn);
        EXPECT_EQ(command("next_onion")->isChecked(), c.expectOn);
    }
}

namespace {

QMenu* viewMenu(MainWindow& window)
{
    for (QAction* action : window.topBarWidget()->menuBar()->actions())
        if (action->menu() && action->menu()->title() == QStringLiteral("View"))
            return action->menu();
    return nullptr;
}

QAction* viewMenuEntry(MainWindow& window, const QString& text)
{
    QMenu* menu = viewMenu(window);
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Opens the View menu and clicks the entry, as a person chooses it.
void chooseInViewMenu(MainWindow& window, const QString& text)
{
    QMenu* menu = viewMenu(window);
    ASSERT_NE(menu, nullptr);
    QAction* entry = viewMenuEntry(window, text);
    ASSERT_NE(entry, nullptr) << text.toStdString();
    menu->popup(window.mapToGlobal(QPoint(100, 40)));
    // A loaded machine can take seconds to show the menu and to take it down again.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, 60000));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 60000));
}

} // namespace

// The View menu turns each onion side on and off beside the onion switch; the next start shows
// both sides again as the switch was left.
TEST(MainWindow, TheViewMenuTurnsEachOnionSideAndAStartShowsBothAsTheSwitch)
{
    const Director& director = Director::instance();
    {
        // A first start: the store is seeded and the switch, never stored, is on.
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(director.onionSkinEnabled);
        EXPECT_TRUE(director.previousOnionSkin);
        EXPECT_TRUE(director.nextOnionSkin);
        QAction* previous = viewMenuEntry(window, QStringLiteral("Previous Onion Skin"));
        QAction* next = viewMenuEntry(window, QStringLiteral("Next Onion Skin"));
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(previous->isChecked());
        EXPECT_TRUE(next->isChecked());

        chooseInViewMenu(window, QStringLiteral("Next Onion Skin"));
        EXPECT_FALSE(director.nextOnionSkin);
        EXPECT_FALSE(next->isChecked());
        EXPECT_TRUE(director.previousOnionSkin) << "one side only";
        chooseInViewMenu(window, QStringLiteral("Next Onion Skin"));
        EXPECT_TRUE(director.nextOnionSkin);
        EXPECT_TRUE(next->isChecked());

        chooseInViewMenu(window, QStringLiteral("Previous Onion Skin"));
        EXPECT_FALSE(director.previousOnionSkin);
        EXPECT_TRUE(director.nextOnionSkin);
    }
    {
        // The following skins are still on; the previous side turned off alone is back.
        MainWindow window;
        EXPECT_TRUE(director.nextOnionSkin);
        EXPECT_TRUE(command("next_onion")->isChecked());
        EXPECT_TRUE(director.previousOnionSkin);
        EXPECT_TRUE(command("prev_onion")->isChecked());

        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        chooseInViewMenu(window, QStringLiteral("Onion Skin"));
        EXPECT_FALSE(director.onionSkinEnabled);
        EXPECT_FALSE(command("prev_onion")->isChecked()) << "the menu shows both sides off";
        EXPECT_FALSE(command("next_onion")->isChecked());
    }
    {
        MainWindow window;
        EXPECT_FALSE(director.onionSkinEnabled);
        EXPECT_FALSE(director.previousOnionSkin);
        EXPECT_FALSE(director.nextOnionSkin);
        EXPECT_FALSE(command("next_onion")->isChecked());
    }
}

// A side panel closed by its own means (its window's close, its menu's Close) unchecks the
// command that shows it and stays closed at the next start.
TEST(MainWindow, ClosingASidePanelUnchecksItsCommand)
{
    MainWindow window;
    QAction* capture = command("motion_capture");
    ASSERT_NE(capture, nullptr);
    capture->trigger();
    ASSERT_TRUE(window.motionPanelWidget()->isVisible());
    EXPECT_TRUE(capture->isChecked());
    // The close button of its title bar sends the window a close event.
    EXPECT_FALSE(window.motionPanelWidget()->close()) << "the panel is hidden, not destroyed";
    EXPECT_FALSE(capture->isChecked());
    EXPECT_FALSE(window.motionPanelWidget()->isVisible());

    QAction* caddy = command("keyframe_caddy_toggle");
    ASSERT_NE(caddy, nullptr);
    caddy->trigger();
    ASSERT_TRUE(caddy->isChecked());
    QAction* closeEntry = nullptr;
    for (QToolButton* button : window.keyframeCaddyPanel()->findChildren<QToolButton*>())
        if (button->objectName() == QLatin1String("PanelMenuButton") && button->menu())
            for (QAction* entry : button->menu()->actions())
                if (entry->text() == QLatin1String("Close"))
                    closeEntry = entry;
    ASSERT_NE(closeEntry, nullptr);
    closeEntry->trigger();
    EXPECT_FALSE(caddy->isChecked());
    EXPECT_FALSE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_FALSE(window.getSettingValueBool(QStringLiteral("caddy/visible")));

    // Open again, its size slider dragged and let go stores the size asked for.
    caddy->trigger();
    ASSERT_TRUE(window.keyframeCaddyPanel()->isVisible());
    QCoreApplication::processEvents();
    SliderEdit* size = window.keyframeCaddyPanel()->slider();
    QSlider* slider = size->slider();
    const int span = slider->maximum() - slider->minimum();
    int asked = 0;
    vktest::dragSliderHandle(slider, slider->minimum() + span * (144 - 48) / (200 - 48), [&] {
        asked = static_cast<int>(size->getValue());
        EXPECT_FALSE(window.hasSettingValue(QStringLiteral("caddy/thumbsize")))
            << "nothing is stored while the handle is held";
    });
    EXPECT_NEAR(asked, 144, 3);
    EXPECT_EQ(window.getSettingValueInt(QStringLiteral("caddy/thumbsize")), asked);
    EXPECT_EQ(window.keyframeCaddyPanel()->thumbnailSize(), asked);
}

// In the stop-motion workspace a hidden Frame Picker is left out of the selection's refreshes;
// opened from the View menu it shows the clip segment picked meanwhile.
TEST(MainWindow, AFramePickerOpenedInTheStopMotionWorkspaceShowsTheSelectionNow)
{
    MainWindow window;
    // Stop motion needs a saved project.
    Director::instance().filePath = vktest::testTempDir() + QStringLiteral("/caddy.vkproj");
    window.setWorkspaceMode(MainWindow::StopMotion);
    ASSERT_EQ(window.workspaceMode(), MainWindow::StopMotion);
    QAction* caddy = command("keyframe_caddy_toggle");
    ASSERT_NE(caddy, nullptr);
    ASSERT_FALSE(window.keyframeCaddyPanel()->isVisible());

    // A figure whose segment 1 shows a clip of five frames, picked.
    Director& d = Director::instance();
    Figure figure;
    figure.id = 4;
    Segment segment;
    segment.id = 1;
    segment.segGroupId = 6;
    figure.segments.push_back(segment);
    d.layers[0].frames[0].figures = {figure};
    Group clip;
    clip.id = 6;
    clip.layers.resize(1);
    for (int i = 0; i < 5; ++i)
        clip.layers[0].frames[i] = Frame();
    d.groups = {clip};
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    d.selectedFigures = {4};
    d.selectedSegment = 1;
    d.updateProperties();

    caddy->trigger();
    ASSERT_TRUE(window.keyframeCaddyPanel()->isVisible());
    EXPECT_EQ(window.keyframeCaddyPanel()->cellList().size(), 6u);
    EXPECT_FALSE(window.keyframeCaddyPanel()->hint()->isVisible());
    caddy->trigger();
    window.setWorkspaceMode(MainWindow::Animation);
}

TEST(MainWindow, TitleMarksUnsavedChanges)
{
    MainWindow window;
    Director::instance().setSceneDirty();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vellumkin - Untitled*"));
}

// A focus return scheduled while a pop-up menu is open leaves the focus where it is.
TEST(MainWindow, FocusReturnWaitsForNoPopup)
{
    MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // On a real display the window takes the keyboard only once it is active.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* field = new QLineEdit(window.propertiesPanel());
    field->show();
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());

    QMenu menu;
    menu.addAction(QStringLiteral("Item"));
    menu.popup(window.geometry().center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    window.returnFocusToCanvasSoon();
    QCoreApplication::processEvents();
    EXPECT_TRUE(field->hasFocus());
    menu.close();

    window.returnFocusToCanvasSoon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.viewerWidget()->hasFocus(); }, 2000));
}

// The status bar's frame line follows the playhead as the frame commands move it, and the time
// code follows a frame rate typed into the status bar.
TEST(MainWindow, TheStatusBarFrameLineFollowsThePlayheadAndTheFrameRate)
{
    MainWindow window;
    window.resize(1280, 800);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    d.layers.resize(1);
    d.layers[0].frames[47] = Frame();
    d.activeLayer = 0;
    d.selectedFigures.clear();
    d.onFpsChanged(12);
    d.setPlayheadAt(0, true, true);
    QCoreApplication::processEvents();

    const auto frameLine = [&window]() {
        for (QLabel* label : window.statusBarWidget()->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("Frame: ")))
                return label->text();
        }
        return QString();
    };
    EXPECT_EQ(frameLine(), QStringLiteral("Layer:  1  |  Frame: 1 of 48  |  00:00:01"));

    QAction* next = Commands::instance().getActionById(QStringLiteral("next_frame"));
    ASSERT_NE(next, nullptr);
    next->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(frameLine(), QStringLiteral("Layer:  1  |  Frame: 2 of 48  |  00:00:02"));
    for (int i = 0; i < 11; ++i)
        next->trigger();
    QCoreApplication::processEvents();
    // Frame 13 at 12 frames a second: one second and one frame.
    EXPECT_EQ(frameLine(), QStringLiteral("Layer:  1  |  Frame: 13 of 48  |  00:01:01"));

    auto* fpsField = window.statusBarWidget()->findChild<NumericLineEdit*>();
    ASSERT_NE(fpsField, nullptr);
    QTest::mouseClick(fpsField, Qt::LeftButton);
    ASSERT_TRUE(fpsField->hasFocus());
    fpsField->selectAll();
    QTest::keyClicks(fpsField, QStringLiteral("24"));
    QTest::keyClick(fpsField, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.fps, 24);
    // Frame 13 at 24 frames a second: no whole second yet.
    EXPECT_EQ(frameLine(), QStringLiteral("Layer:  1  |  Frame: 13 of 48  |  00:00:13"));
}

// A canvas whose OpenGL could not be had is told once, with the reason and what it costs; a
// working one says nothing.
TEST(MainWindowOpenGl, AMissingContextIsToldWithItsReason)
{
    RecordingUserMessages& messages = vktest::userMessages();
    {
        MainWindow window; // never shown: its canvas has no context
        messages.clear();
        window.checkOpenGlRequirements();
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
        EXPECT_EQ(messages.shown[0].parent, &window);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("OpenGL Required"));
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("No OpenGL context is available.\n\nVellumkin requires OpenGL 3.2 "
                                 "or newer for drawing, stamp brushes, and export. The app may not "
                                 "work correctly until your graphics drivers are updated."));
    }
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    QTest::qWait(50);
    messages.clear();
    window.checkOpenGlRequirements();
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
}

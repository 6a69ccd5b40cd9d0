// The application menus the options bar carries: the registered commands in their order, and
// the "Open Recent" submenu filled afresh each time it opens.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// A menu's items as their command ids, "-" for a separator and "[Title]" for a submenu.
QStringList menuItems(const QMenu* menu)
{
    QStringList items;
    for (QAction* action : menu->actions()) {
        // The order of the tests matters: a separator and a submenu entry are caught before the
        // object name is read, so only plain items are listed by command id. Each action yields
        // exactly one entry, which keeps an entry's index equal to its action's index in the menu;
        // the test of the shared action below relies on that.
        if (action->isSeparator())
            items.append(QStringLiteral("-"));
        else if (action->menu())
            items.append(QLatin1Char('[') + action->menu()->title() + QLatin1Char(']'));
        else
            items.append(action->objectName());
    }
    return items;
}

// Counts menus from the left, so 0 is File and 4 is Figure. An index past the end gives null
// rather than a read outside the list; a negative index is not caught, so callers pass 0 or more.
QMenu* topMenu(MainWindow& window, int index)
{
    const QList<QAction*> menus = window.topBarWidget()->menuBar()->actions();
    return index < menus.size() ? menus[index]->menu() : nullptr;
}

// Looks only at the menu's own entries, not inside nested submenus, and returns the first whose
// title matches exactly, or null when none does. The menu passed in is used unchecked, so it must
// not be null.
QMenu* subMenu(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions())
        if (action->menu() && action->menu()->title() == title)
            return action->menu();
    return nullptr;
}

// Separators are kept as entries, so texts and actions share their indices. In the Edit menu the
// separator at 2 counts: cut is 3, copy 4, paste 5, and "Paste Insert" is 6.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts.append(action->text());
    return texts;
}

// The open menu as drawn, kept with the build (in "artefacts") for a person to look at.
void keepMenuGrab(QMenu* menu, const QString& name)
{
    const QString folder =
        QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts/menus");
    // Saving the picture does not create folders, so the path has to exist first. Calling this
    // again when the folder is already there does no harm.
    QDir().mkpath(folder);
    // popup() returns at once, where exec() would block the test until somebody closed the menu.
    // The events processed next let the menu lay itself out and paint before it is grabbed.
    menu->popup(QPoint(0, 0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    // Closed again so that the next menu grabbed does not open while this one is still up.
    menu->hide();
}

// Leaves a one-byte file at the path, closed when the function returns because the QFile goes out
// of scope. The byte makes it an existing regular file but no readable project. A failed open ends
// only this helper: the ASSERT records the failure and the calling test runs on.
void touchFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// Each menu is compared as a whole list, so a command added, dropped or moved fails here, and so
// does a misplaced separator. A deliberate change to a menu needs the same change in its list
// below. The lists are compared with EXPECT, so one run reports every menu that differs.
TEST(ApplicationMenus, TheFiveMenusHoldTheirCommandsInOrder)
{
    MainWindow window;
    TopBar* bar = window.topBarWidget();
    EXPECT_EQ(bar->menuBar()->accessibleName(), QStringLiteral("Application menu bar"));
    const QStringList titles = {"File", "Edit", "View", "Scene", "Figure"};
    // The count is asserted, not just expected, because the loop and the checks after it use the
    // result of topMenu() without a null check.
    ASSERT_EQ(bar->menuBar()->actions().size(), titles.size());
    for (int i = 0; i < titles.size(); ++i)
        EXPECT_EQ(topMenu(window, i)->title(), titles[i]);

    // Submenus appear here by title alone; what Import and Export hold is compared separately
    // below. The content of Open Recent depends on the saved list and has a test of its own.
    const QStringList file = {"new",
                              "-",
                              "open",
                              "[Open Recent]",
                              "save",
                              "save_as",
                              "-",
                              "recover",
                              "open_backups",
                              "-",
                              "save_library",
                              "-",
                              "[Import]",
                              "export_animation",
                              "[Export]",
                              "-",
                              "about",
                              "check_for_updates"};
    EXPECT_EQ(menuItems(topMenu(window, 0)), file);
    EXPECT_EQ(menuItems(subMenu(topMenu(window, 0), "Import")),
              (QStringList{"import_scene", "-", "import_images", "import_image_sequence",
                           "import_video", "rebuild_stopmotion_from_folder", "import_to_library"}));
    EXPECT_EQ(menuItems(subMenu(topMenu(window, 0), "Export")),
              (QStringList{"export_frame", "export_stopmotion_sequence"}));

    const QStringList edit = {"undo",
                              "redo",
                              "-",
                              "cut",
                              "copy",
                              "paste",
                              "paste_insert",
                              "paste_after",
                              "delete",
                              "-",
                              "copy_to_all_frames",
                              "copy_to_frames",
                              "copy_position_to_frames",
                              "replace_in_frames",
                              "convert_selection_to_image",
                              "delete_from_frames",
                              "-",
                              "apply_rig_selection",
                              "apply_rig_layer",
                              "apply_rig_following",
                              "-",
                              "select_all",
                              "select_all_frames",
                              "select_frames_to_end",
                              "select_frames_to_beginning",
                              "-",
                              "create_group",
                              "frame_range_movie_clip",
                              "all_frame_movie_clip",
                              "split_clip",
                              "make_unique_clip",
                              "-",
                              "settings",
                              "scene_resolution"};
    EXPECT_EQ(menuItems(topMenu(window, 1)), edit);
    // The texts the user reads, a few of each menu.
    const QStringList editTexts = menuTexts(topMenu(window, 1));
    EXPECT_EQ(editTexts[0], QStringLiteral("Undo"));
    EXPECT_EQ(editTexts[6], QStringLiteral("Paste Insert"));

    const QStringList view = {"reset_viewer",
                              "zoom_in",
                              "zoom_out",
                              "rotate_view_left",
                              "rotate_view_right",
                              "reset_view_rotation",
                              "actual_size",
                              "fx_preview",
                              "camera_preview",
                              "-",
                              "toggle_middle_dots",
                              "high_quality",
                              "-",
                              "onion_skin",
                              "prev_onion",
                              "next_onion",
                              "-",
                              "dim",
                              "dim_fills",
                              "show_overlays",
                              "-",
                              "rule_of_thirds",
                              "-",
                              "hide_panels",
                              "library_toggle",
                              "keyframe_caddy_toggle",
                              "morphs_panel_toggle",
                              "motion_capture",
                              "capture_action",
                              "motion_path_panel_toggle",
                              "load_reference",
                              "-",
                              "advanced_timeline"};
    EXPECT_EQ(menuItems(topMenu(window, 2)), view);

    const QStringList scene = {"new_frame",
                               "blank_frame",
                               "add_blank_frames",
                               "duplicate",
                               "tween_frame",
                               "custom_tween_frame",
                               "insert_tweened_frames",
                               "-",
                               "play",
                               "loop",
                               "short_play",
                               "play_fifty",
                               "-",
                               "first_frame",
                               "last_frame",
                               "prev_frame",
                               "next_frame",
                               "-",
                               "mute",
                               "-",
                               "frame_to_background",
                               "-",
                               "generate_physics_frames",
                               "toggle_live_physics",
                               "bake_live_physics",
                               "live_physics_debug_overlay",
                               "physics_start_marker",
                               "physics_end_marker",
                               "-",
                               "pick_across_layers"};
    EXPECT_EQ(menuItems(topMenu(window, 3)), scene);

    // Several ids also stand in other menus: save_library in File, motion_capture and
    // capture_action in View, and create_group, split_clip and make_unique_clip in Edit. Those
    // repeats are expected.
    const QStringList figure = {"new_vrel",
                                "-",
                                "move_backward",
                                "move_back",
                                "bring_forward",
                                "bring_front",
                                "-",
                                "center_figure",
                                "flip_h",
                                "flip_v",
                                "-",
                                "reset_scale",
                                "scale_down",
                                "scale_up",
                                "-",
                                "lower_alpha",
                                "raise_alpha",
                                "lower_fill_alpha",
                                "raise_fill_alpha",
                                "-",
                                "color",
                                "-",
                                "save_library",
                                "-",
                                "new_blank_clip",
                                "character_add_figure_clips",
                                "character_add_to_stage",
                                "create_group",
                                "edit_group",
                                "split_clip",
                                "make_unique_clip",
                                "-",
                                "lip_sync",
                                "create_mouth",
                                "create_eyes",
                                "motion_capture",
                                "capture_action",
                                "save_timeline_action",
                                "-",
                                "split_segment",
                                "make_rubber_limb",
                                "-",
                                "link_tips",
                                "unlink_tips"};
    EXPECT_EQ(menuItems(topMenu(window, 4)), figure);
    const QStringList figureTexts = menuTexts(topMenu(window, 4));
    EXPECT_EQ(figureTexts[0], QStringLiteral("New Stick Figure"));
    EXPECT_EQ(figureTexts.last(), QStringLiteral("Unlink Segments"));

    // One action serves both menus: its state shows in each.
    const QList<QAction*> editActions = topMenu(window, 1)->actions();
    const QList<QAction*> figureActions = topMenu(window, 4)->actions();
    // Compares pointers, not texts: two separate actions with the same name would fail. The index
    // in the expected list serves as the index in the menu, here 26 in Edit and 27 in Figure,
    // which holds only while the lists compared above match.
    EXPECT_EQ(editActions[edit.indexOf("create_group")],
              figureActions[figure.indexOf("create_group")]);

    window.resize(1400, 800);
    window.show();
    for (int i = 0; i < titles.size(); ++i)
        keepMenuGrab(topMenu(window, i), titles[i]);
}

TEST(ApplicationMenus, OpenRecentListsTheProjectsThatStillExistEachTimeItOpens)
{
    MainWindow window;
    Director& director = Director::instance();
    QMenu* recent = subMenu(topMenu(window, 0), "Open Recent");
    ASSERT_NE(recent, nullptr);
    // Emitting the signal by hand runs the code that fills the submenu without putting a popup on
    // the screen. The entries are read straight after the call, with no events processed in
    // between, so the filling has to happen within the signal.
    const auto open = [recent] { emit recent->aboutToShow(); };

    // Nothing listed.
    director.recentFiles.clear();
    // Clearing the list in memory is not enough, since the menu takes its entries from the stored
    // list; the empty list must be written out too.
    director.saveRecentFiles();
    open();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("(No Recent Scenes)"));
    EXPECT_FALSE(recent->actions()[0]->isEnabled());

    // Listed, but the file is gone.
    const QString folder = vktest::testTempDir();
    const QString gone = folder + QStringLiteral("/gone.vkproj");
    director.addRecentFile(gone);
    open();
    // Still one entry on the second opening: the placeholder of the first has been replaced. A
    // menu that only appended would hold two by now.
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("(No Recent Scenes)"));

    // Listed, but a folder now stands at the path.
    const QString nowFolder = folder + QStringLiteral("/now a folder.vkproj");
    // A check that something exists at the path would let this folder through, so the menu has to
    // ask for a file. The list now names two paths, the missing one and this one, and neither may
    // show.
    ASSERT_TRUE(QDir().mkpath(nowFolder));
    director.addRecentFile(nowFolder);
    open();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("(No Recent Scenes)"));
    EXPECT_FALSE(recent->actions()[0]->isEnabled());

    // A project saved since the last opening shows without a restart; the name ends at its first
    // dot, the tool tip holds the path.
    const QString dotted = folder + QStringLiteral("/a.b.vkproj");
    touchFile(dotted);
    director.addRecentFile(dotted);
    // Nothing saves the list between adding the project and this clear, so the entry can show only
    // if addRecentFile() wrote it out itself. Saving after the clear would store an empty list and
    // lose it.
    director.recentFiles.clear(); // the menu reads the list from its file
    open();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("a"));
    // The text "a" alone cannot tell a.b.vkproj from another project whose name starts the same
    // way, so the full path is checked as well.
    EXPECT_EQ(recent->actions()[0]->toolTip(), dotted);
    EXPECT_TRUE(recent->actions()[0]->isEnabled());

    // Not a project: choosing it opens nothing and leaves the scene as it was.
    const QString before = director.filePath;
    // Triggering a disabled action does nothing, so this step means something only because the
    // entry was found enabled just above. The file holds a single "x", which cannot be read as a
    // project.
    recent->actions()[0]->trigger();
    EXPECT_EQ(director.filePath, before);
}

// A project saved earlier, chosen from File > Open Recent as a person does it: a click on File in
// the menu bar, the submenu opened from its item, a click on the project's name. The project
// opens with its keys, in place of the changed scene, whose changes the person lets go.
TEST(ApplicationMenus, AProjectChosenFromOpenRecentOpens)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    // Looks the layer up afresh on each call. Opening a project replaces the scene's contents, so
    // a reference to the layer or its frames kept from before could be left dangling.
    const auto keyCount = [&d] { return d.mainLayers()[0].frames.size(); };

    // Two keys more than a new scene has, saved.
    const std::size_t fresh = keyCount();
    registeredCommand("new_frame")->trigger();
    registeredCommand("new_frame")->trigger();
    // The counts are relative to a new scene and chosen to differ: fresh for an untouched scene,
    // fresh + 2 for the saved project, fresh + 3 once the unsaved key is added. The last check can
    // therefore tell the opened project from a scene that was kept or merely reset.
    ASSERT_EQ(keyCount(), fresh + 2);
    const QString saved = vktest::testTempDir() + QStringLiteral("/recent.vkproj");
    // The answer to the file question has to be in place before the save command runs, because the
    // command asks for the path while it is being triggered.
    messages.fileAnswers = {saved};
    d.setSceneDirty();
    registeredCommand("save")->trigger();
    ASSERT_EQ(d.getFilePath(), saved);
    // The list names a copy: the project open now is not opened again.
    const QString copy = vktest::testTempDir() + QStringLiteral("/recent copy.vkproj");
    // QFile::copy() refuses to overwrite, so a copy left by an earlier run would make the next
    // line fail.
    QFile::remove(copy);
    ASSERT_TRUE(QFile::copy(saved, copy));
    // Emptied and stored before the copy is added, so that whatever the save put in the list is
    // gone and the copy is the only entry, as the click further down expects.
    d.recentFiles.clear();
    d.saveRecentFiles();
    d.addRecentFile(copy);

    // A key more, not saved.
    registeredCommand("new_frame")->trigger();
    ASSERT_EQ(keyCount(), fresh + 3);

    QMenuBar* menus = window.topBarWidget()->menuBar();
    QMenu* file = topMenu(window, 0);
    QTest::mouseClick(menus, Qt::LeftButton, {},
                      menus->actionGeometry(menus->actions()[0]).center());
    ASSERT_TRUE(QTest::qWaitFor([file] { return file->isVisible(); }));
    QAction* recentItem = nullptr;
    // subMenu() would return the menu, but the click needs the action that carries it, since
    // actionGeometry() finds an item's rectangle by its action.
    for (QAction* action : file->actions())
        if (action->menu() && action->menu()->title() == QStringLiteral("Open Recent"))
            recentItem = action;
    ASSERT_NE(recentItem, nullptr);
    QMenu* recent = recentItem->menu();
    QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(recentItem).center());
    // The submenu is filled as it opens, so its entries are read only after it is visible; an
    // action taken earlier could belong to the previous filling.
    ASSERT_TRUE(QTest::qWaitFor([recent] { return recent->isVisible(); }));
    ASSERT_EQ(recent->actions().size(), 1);
    QAction* project = recent->actions()[0];
    EXPECT_EQ(project->toolTip(), copy);

    // Set before the click, because the unsaved key makes the program ask about the changes while
    // it handles the choice.
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    QTest::mouseClick(recent, Qt::LeftButton, {}, recent->actionGeometry(project).center());
    QApplication::processEvents();
    // The copy has the same keys as the project saved first, so only the path shows which of the
    // two is open.
    EXPECT_EQ(d.getFilePath(), copy);
    EXPECT_EQ(keyCount(), fresh + 2) << "the saved project's keys";
    // Choosing an entry in the submenu must close the whole chain of menus, the File menu
    // included.
    EXPECT_FALSE(file->isVisible());
}

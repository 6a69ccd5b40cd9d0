// Where the bar's controls send their changes, and the application menus the bar carries. Every
// connection is made once, when the bar is built; the receivers live behind TopBarDirector.
#include "panels/top_bar.h"

#include "director/core/commands.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <array>

// The bar's controls reach the director along two paths: some widgets are connected directly,
// while other changes arrive as signals the bar emits and connects to itself. The bar is the
// context object of each connection made here, so Qt drops them when the bar is destroyed. A
// second call would add a second set of connections, and each change would then arrive twice;
// Qt::UniqueConnection cannot prevent that for lambdas.
void TopBar::connectDirectorReceivers()
{
    // The lambdas below copy this raw pointer. The director must therefore exist before this
    // method runs and stay the same object afterwards: replacing what m_director holds would leave
    // the connections calling the old one.
    TopBarDirector* d = m_director.get();
    // Fits receivers that return void and take exactly the value and the drag flag. A receiver
    // with another signature, or a signal that does not come from a SliderEdit member, needs a
    // connection of its own.
    const auto slider = [this](SliderEdit* sender, void (TopBarDirector::*receiver)(double, bool)) {
        // The inner lambda outlives this helper, which is a local of the method, so it captures
        // the target and the member pointer by value.
        TopBarDirector* target = m_director.get();
        // Values that arrive during a drag are passed on as well, with the flag unchanged. What to
        // do with them before the release is left to the receiver.
        connect(sender, &SliderEdit::valueChanged, this,
                [target, receiver](double value, bool dragging) {
                    (target->*receiver)(value, dragging);
                });
    };
    slider(thicknessSlider, &TopBarDirector::topBarThicknessChanged);
    slider(precisionSlider, &TopBarDirector::topBarPrecisionChanged);
    slider(strokeSmoothingSlider, &TopBarDirector::topBarStrokeSmoothingChanged);
    slider(stabilizationSlider, &TopBarDirector::topBarStabilizationChanged);
    slider(drawSnapRadiusSlider, &TopBarDirector::topBarDrawSnapRadiusChanged);
    slider(ikChainLengthSlider, &TopBarDirector::topBarIkChainLengthChanged);
    slider(placeholderReachSlider, &TopBarDirector::topBarCharacterPlaceholderReachChanged);
    // A colour or paint dragged in a popup tells its receiver so, which stores it once, at the
    // release.
    connect(this, &TopBar::drawColorChanged, this,
            [this, d](const QColor& color) { d->drawColorChanged(color, m_colorDragging); });
    // The plain fill colour and the fill gradient go out without a drag flag, unlike the stroke
    // colour above. The fill signal that carries one is drawFillPaintChanged, further down.
    connect(this, &TopBar::drawFillColorChanged, this,
            [d](const QColor& color) { d->drawFillColorChanged(color); });
    connect(this, &TopBar::drawFillGradientChanged, this,
            [d](const GradientData& gradient) { d->drawFillGradientChanged(gradient); });
    connect(this, &TopBar::drawFillChanged, this, [d](bool on) { d->drawFillToggled(on); });
    connect(this, &TopBar::eraserModeChanged, this,
            [d](int mode) { d->topBarEraserModeChanged(mode); });
    slider(eraserStabilizationSlider, &TopBarDirector::topBarEraserStabilizationChanged);
    slider(bucketGapSlider, &TopBarDirector::topBarBucketGapSizeChanged);
    // The brush settings travel as one whole record, so the receiver gets the full set whichever
    // of them was changed.
    connect(this, &TopBar::strokeBrushSettingsChanged, this,
            [d](const StrokeBrushSettings& brush) { d->topBarBrushTextureChanged(brush); });
    connect(this, &TopBar::drawStaticChanged, this, [d](bool on) { d->topBarStaticChanged(on); });
    connect(this, &TopBar::drawPressureChanged, this,
            [d](bool on) { d->topBarPressureChanged(on); });
    connect(this, &TopBar::drawBehindChanged, this,
            [d](bool on) { d->topBarDrawBehindChanged(on); });
    connect(this, &TopBar::bucketHoleChanged, this,
            [d](bool on) { d->topBarBucketHoleChanged(on); });
    connect(this, &TopBar::bucketHairlinesChanged, this,
            [d](bool on) { d->topBarBucketHairlinesChanged(on); });
    connect(this, &TopBar::segmentInheritChanged, this,
            [d](bool on) { d->topBarSegmentInheritChanged(on); });
    connect(this, &TopBar::shapeRelativeThicknessChanged, this,
            [d](bool on) { d->topBarShapeRelativeThicknessChanged(on); });
    connect(this, &TopBar::penAutoCurveChanged, this, [d](bool on) { d->penAutoCurveToggled(on); });
    // This strength, like the shape values below, arrives as a signal of the bar and not from a
    // SliderEdit, so the slider helper cannot take it. The flag is forwarded in the same way.
    connect(this, &TopBar::penAutoCurveStrengthChanged, this,
            [d](double value, bool dragging) { d->penAutoCurveStrengthChanged(value, dragging); });
    connect(this, &TopBar::shapePointRoundingChanged, this, [d](double value, bool dragging) {
        d->topBarShapePointRoundingChanged(value, dragging);
    });
    connect(this, &TopBar::shapeStarPointsChanged, this,
            [d](double value, bool dragging) { d->topBarShapeStarPointsChanged(value, dragging); });
    connect(this, &TopBar::shapeStarIndentChanged, this,
            [d](double value, bool dragging) { d->topBarShapeStarIndentChanged(value, dragging); });
    // The signal carries no drag flag, so the lambda captures the bar and reads m_colorDragging at
    // the moment the signal fires. The member has to be up to date before the signal is emitted,
    // or the receiver takes a drag step for a final value or the reverse.
    connect(this, &TopBar::polyfillColorSelected, this, [this, d](const QColor& color) {
        d->topBarPolyfillColorChanged(color, m_colorDragging);
    });
    connect(this, &TopBar::polyfillGradientSelected, this, [this, d](const GradientData& gradient) {
        d->polyfillGradientChanged(gradient, m_colorDragging);
    });
    // Fill paints have a drag flag of their own, m_fillDragging. Reading m_colorDragging here
    // would report the state of a different drag.
    connect(this, &TopBar::drawFillPaintChanged, this, [this, d](const FillPaintData& paint) {
        d->drawFillPaintChanged(paint, m_fillDragging);
    });
    // QPushButton::clicked carries the checked state, which is false for a button that is not
    // checkable. It is handed on because these receivers take a bool.
    connect(removeLastPointButton, &QPushButton::clicked, this,
            [d](bool checked) { d->deleteLastFillPoint(checked); });
    connect(finalizePolyfillButton, &QPushButton::clicked, this,
            [d](bool checked) { d->finalizePolyfill(checked); });
    connect(cancelPolyfillButton, &QPushButton::clicked, this,
            [d](bool checked) { d->cancel(checked); });

    // The bind tool.
    connect(bindAddBoneButton, &QPushButton::toggled, this,
            [d](bool on) { d->setSkinBindAddBoneArmed(on); });
    // The toggle reports a segment index but the director takes a bool: index 1 gives true, and
    // index 0 or any other value gives false. Reordering the segments would change the meaning
    // without a compile error.
    connect(bindChainModeToggle, &SegmentedToggle::currentIndexChanged, this,
            [d](int index) { d->setSkinChainCurved(index == 1); });
    // The flexi flag rides on segment 1 ("Image"); syncBindSolver shows it back the same way.
    connect(bindSolverToggle, &SegmentedToggle::currentIndexChanged, this,
            [d](int index) { d->setSkinFlexiSolver(index == 1); });
    // The lambda takes no parameter, so Qt drops the checked argument of clicked.
    connect(bindResetCurvesButton, &QPushButton::clicked, this,
            [d] { d->skinResetAllGuideCurves(); });
    // Both delete buttons share one receiver and differ in the flag: false here, true for the
    // button that deletes the children too.
    connect(bindDeleteButton, &QPushButton::clicked, this,
            [d] { d->skinBindDeleteSelected(false); });
    connect(bindDeleteChildrenButton, &QPushButton::clicked, this,
            [d] { d->skinBindDeleteSelected(true); });
    // Arming follows toggled, which fires on every change of the checked state, including a
    // setChecked from code. Code that only wants to show the state on the button has to block its
    // signals, or the director is called again.
    connect(bindPaintRigidButton, &QPushButton::toggled, this,
            [d](bool on) { d->setSkinBindPaintRigidArmed(on); });
    connect(bindPaintFlexButton, &QPushButton::toggled, this,
            [d](bool on) { d->setSkinBindPaintFlex(on); });
    // The radius receiver takes the value alone, so the drag flag is dropped and each step of a
    // drag is applied like a final value.
    connect(bindPaintSizeSlider, &SliderEdit::valueChanged, this,
            [d](double value, bool) { d->setSkinBindPaintRadius(value); });
    // Unlike the paint radius, the mesh edge passes the drag flag on, so its receiver can tell a
    // step of a drag from the value at its end.
    connect(bindMeshEdgeSlider, &SliderEdit::valueChanged, this,
            [d](double value, bool dragging) { d->setSkinMeshEdge(value, dragging); });

    // The figure workflow of the move, IK and edit tools.
    connect(moveModeToggle, &SegmentedToggle::currentIndexChanged, this,
            [d](int index) { d->topBarMoveDragModeChanged(index); });
    // The index goes through as it is, so the order of the segments is a contract with the
    // receiver. Inserting a segment shifts the numbers of those after it.
    connect(editSelectionModeToggle, &SegmentedToggle::currentIndexChanged, this,
            [d](int index) { d->topBarEditSelectionModeChanged(index); });
    // Attaching and joining are modes that stay on while their button is checked, so the receivers
    // get both the switch on and the switch off. The buttons after them start a single action and
    // use clicked.
    connect(attachFigureButton, &QPushButton::toggled, this,
            [d](bool on) { d->topBarAttachFigureModeChanged(on); });
    connect(joinFiguresButton, &QPushButton::toggled, this,
            [d](bool on) { d->topBarJoinFiguresModeChanged(on); });
    connect(splitFigureButton, &QPushButton::clicked, this,
            [d](bool checked) { d->ripOffSelectedSegment(checked); });
    // clicked fires when the button is pressed but not on setChecked, so code can update the
    // button's look without calling toggleTempRoot. With toggled, such an update would reach the
    // director as a new request.
    connect(tempRootButton, &QPushButton::clicked, this,
            [d](bool checked) { d->toggleTempRoot(checked); });
    connect(changeRootButton, &QPushButton::clicked, this,
            [d](bool checked) { d->changeFigureRoot(checked); });
    // The three anchor buttons share one receiver and are told apart by number: 0 for sharp, 1 for
    // smooth, 2 for broken handles. The numbers must stay in step with what
    // topBarEditAnchorCommand expects.
    connect(makeSharpButton, &QPushButton::clicked, this, [d] { d->topBarEditAnchorCommand(0); });
    connect(makeSmoothButton, &QPushButton::clicked, this, [d] { d->topBarEditAnchorCommand(1); });
    connect(breakHandlesButton, &QPushButton::clicked, this,
            [d] { d->topBarEditAnchorCommand(2); });
    connect(drawTogetherButton, &QPushButton::clicked, this,
            [d] { d->topBarDrawTogetherClicked(); });
}

// ---- The application menus ----

namespace {

// Appends to the menu in list order, with a null entry standing for a separator: {"new", nullptr,
// "open"} gives one command, a line and another command. The menu does not take ownership of the
// actions, so the same command can sit in several menus.
void addCommands(QMenu* menu, std::initializer_list<const char*> ids)
{
    for (const char* id : ids) {
        // The null test comes first so that a separator is never looked up as a command id.
        if (!id) {
            menu->addSeparator();
            continue;
        }
        // A command the window did not register adds nothing.
        if (QAction* action = Commands::instance().getActionById(QString::fromLatin1(id)))
            menu->addAction(action);
    }
}

} // namespace

// Commands are looked up once, while the menus are built, so they must be registered before this
// runs; one registered later does not appear. m_menuBar must exist too. The menus are children of
// the bar, which deletes them, since adding a menu to a menu bar does not hand over ownership.
void TopBar::buildMenus()
{
    // The five top-level titles are plain text and stay in English under every language; the
    // submenus and the items below are translated.
    auto* file = new QMenu(QStringLiteral("File"), this);
    // The File menu is filled by several calls because its submenus sit between commands. Entries
    // appear in the order of the calls, so moving a call moves its entries.
    addCommands(file, {"new", nullptr, "open"});
    // Kept in a member because fillOpenRecentMenu refills this same menu later. It stays empty
    // until it is first about to open.
    m_openRecentMenu = new QMenu(tr("Open Recent"), this);
    // A QMenu does not show the tooltips of its actions by default. The recent entries carry the
    // full path there, which tells apart two projects with the same short name.
    m_openRecentMenu->setToolTipsVisible(true);
    file->addMenu(m_openRecentMenu);
    // aboutToShow is emitted before the menu appears, so the entries are in place when it is
    // drawn.
    connect(m_openRecentMenu, &QMenu::aboutToShow, this, &TopBar::fillOpenRecentMenu);
    addCommands(file, {"save", "save_as", nullptr, "recover", "open_backups", nullptr,
                       "save_library", nullptr});
    auto* import = new QMenu(tr("Import"), this);
    addCommands(import, {"import_scene", nullptr, "import_images", "import_image_sequence",
                         "import_video", "rebuild_stopmotion_from_folder", "import_to_library"});
    // Added after the commands above, whose list ends in a null, so a separator stands between the
    // library command and this submenu.
    file->addMenu(import);
    addCommands(file, {"export_animation"});
    auto* exportMenu = new QMenu(this);
    exportMenu->setTitle(tr("Export"));
    addCommands(exportMenu, {"export_frame", "export_stopmotion_sequence"});
    file->addMenu(exportMenu);
    // The leading null separates these entries from the Export submenu just added.
    addCommands(file, {nullptr, "about", "check_for_updates"});
    m_menuBar->addMenu(file);

    auto* edit = new QMenu(QStringLiteral("Edit"), this);
    // Some ids here, such as "create_group" and "split_clip", are listed again in the Figure menu.
    // Both menus then hold the same QAction, so its text, checked state and enabled state change
    // in both at once.
    addCommands(edit, {"undo",
                       "redo",
                       nullptr,
                       "cut",
                       "copy",
                       "paste",
                       "paste_insert",
                       "paste_after",
                       "delete",
                       nullptr,
                       "copy_to_all_frames",
                       "copy_to_frames",
                       "copy_position_to_frames",
                       "replace_in_frames",
                       "convert_selection_to_image",
                       "delete_from_frames",
                       nullptr,
                       "apply_rig_selection",
                       "apply_rig_layer",
                       "apply_rig_following",
                       nullptr,
                       "select_all",
                       "select_all_frames",
                       "select_frames_to_end",
                       "select_frames_to_beginning",
                       nullptr,
                       "create_group",
                       "frame_range_movie_clip",
                       "all_frame_movie_clip",
                       "split_clip",
                       "make_unique_clip",
                       nullptr,
                       "settings",
                       "scene_resolution"});
    m_menuBar->addMenu(edit);

    auto* view = new QMenu(QStringLiteral("View"), this);
    // The entries show the state of their own actions, so nothing here has to be refreshed when a
    // command changes. "motion_capture" and "capture_action" appear in the Figure menu as well.
    addCommands(view, {"reset_viewer",
                       "zoom_in",
                       "zoom_out",
                       "rotate_view_left",
                       "rotate_view_right",
                       "reset_view_rotation",
                       "actual_size",
                       "fx_preview",
                       "camera_preview",
                       nullptr,
                       "toggle_middle_dots",
                       "high_quality",
                       nullptr,
                       "onion_skin",
                       "prev_onion",
                       "next_onion",
                       nullptr,
                       "dim",
                       "dim_fills",
                       "show_overlays",
                       nullptr,
                       "rule_of_thirds",
                       nullptr,
                       "hide_panels",
                       "library_toggle",
                       "keyframe_caddy_toggle",
                       "morphs_panel_toggle",
                       "motion_capture",
                       "capture_action",
                       "motion_path_panel_toggle",
                       "load_reference",
                       nullptr,
                       "advanced_timeline"});
    m_menuBar->addMenu(view);

    auto* scene = new QMenu(QStringLiteral("Scene"), this);
    // A null on either side puts a single command, such as "mute", in a section of its own.
    addCommands(scene, {"new_frame",
                        "blank_frame",
                        "add_blank_frames",
                        "duplicate",
                        "tween_frame",
                        "custom_tween_frame",
                        "insert_tweened_frames",
                        nullptr,
                        "play",
                        "loop",
                        "short_play",
                        "play_fifty",
                        nullptr,
                        "first_frame",
                        "last_frame",
                        "prev_frame",
                        "next_frame",
                        nullptr,
                        "mute",
                        nullptr,
                        "frame_to_background",
                        nullptr,
                        "generate_physics_frames",
                        "toggle_live_physics",
                        "bake_live_physics",
                        "live_physics_debug_overlay",
                        "physics_start_marker",
                        "physics_end_marker",
                        nullptr,
                        "pick_across_layers"});
    m_menuBar->addMenu(scene);

    auto* figure = new QMenu(QStringLiteral("Figure"), this);
    // Besides the clip commands shared with Edit, this menu repeats "save_library" from File. The
    // enabling code below touches only the two face commands; the other entries keep whatever
    // state their actions have.
    addCommands(figure, {"new_vrel",
                         nullptr,
                         "move_backward",
                         "move_back",
                         "bring_forward",
                         "bring_front",
                         nullptr,
                         "center_figure",
                         "flip_h",
                         "flip_v",
                         nullptr,
                         "reset_scale",
                         "scale_down",
                         "scale_up",
                         nullptr,
                         "lower_alpha",
                         "raise_alpha",
                         "lower_fill_alpha",
                         "raise_fill_alpha",
                         nullptr,
                         "color",
                         nullptr,
                         "save_library",
                         nullptr,
                         "new_blank_clip",
                         "character_add_figure_clips",
                         "character_add_to_stage",
                         "create_group",
                         "edit_group",
                         "split_clip",
                         "make_unique_clip",
                         nullptr,
                         "lip_sync",
                         "create_mouth",
                         "create_eyes",
                         "motion_capture",
                         "capture_action",
                         "save_timeline_action",
                         nullptr,
                         "split_segment",
                         "make_rubber_limb",
                         nullptr,
                         "link_tips",
                         "unlink_tips"});
    m_menuBar->addMenu(figure);
    // Create Mouth and Create Eyes replace the selected segment's content: offered only while
    // such a segment is selected. The commands are shared with the canvas menu, which offers
    // them only then, so they are enabled again when the menu closes.
    const auto faceCommands = [] {
        // Looks the two actions up on each call instead of keeping pointers. Either may be null
        // when its command is not registered, so both callers test before use.
        return std::array{Commands::instance().getActionById(QStringLiteral("create_mouth")),
                          Commands::instance().getActionById(QStringLiteral("create_eyes"))};
    };
    // The selection is asked for once per opening, through the bar's director. With no suitable
    // segment selected both items are greyed, and the rest of the menu is unaffected.
    connect(figure, &QMenu::aboutToShow, this, [this, faceCommands] {
        const bool selected = m_director->faceSegmentSelected();
        for (QAction* action : faceCommands())
            if (action)
                action->setEnabled(selected);
    });
    // Enables both commands whatever the selection is. The state belongs to the shared action, so
    // leaving it disabled would grey the command wherever else it is shown and stop its shortcut.
    connect(figure, &QMenu::aboutToHide, this, [faceCommands] {
        for (QAction* action : faceCommands())
            if (action)
                action->setEnabled(true);
    });
}

// Rebuilt each time it opens, so a project saved since shows without a restart.
void TopBar::fillOpenRecentMenu()
{
    QMenu* menu = m_openRecentMenu;
    // Deletes the entries this menu owns from the last opening, including the placeholder. Without
    // it the list would grow each time the menu opens.
    menu->clear();
    // Entries keep the order the director returns.
    for (const QString& path : m_director->recentProjects()) {
        // isFile is false for a path that no longer exists as well, so moved or deleted projects
        // are skipped here. They are left out of the menu but not removed from the director's
        // list.
        const QFileInfo info(path);
        // A folder made at the path since is no project to open.
        if (!info.isFile())
            continue;
        // baseName stops at the first dot: a file named "walk.v2.abc" is listed as "walk".
        QAction* item = menu->addAction(info.baseName());
        item->setToolTip(path);
        // The lambda runs long after this loop has ended. It holds the director pointer and its
        // own copy of the path, since the loop variable is only a reference into a temporary list.
        TopBarDirector* d = m_director.get();
        // The item is the context: clearing the menu drops the connection with it.
        connect(item, &QAction::triggered, item, [d, path] { d->openRecentProject(path); });
    }
    // Tests the menu and not the list of paths, so the placeholder also appears when every path
    // was skipped: three recent projects that have all been deleted give one greyed line.
    if (menu->actions().isEmpty())
        menu->addAction(tr("(No Recent Scenes)"))->setEnabled(false);
}

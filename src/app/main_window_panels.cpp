// The window's operations on its panels: workspaces, docking, visibility, the timeline height,
// the title and the focus.
#include "app/main_window.h"

#include "app/title_bar_widgets.h"
#include "director/core/director.h"
#include "panels/character_design_column.h"
#include "panels/keyframe_caddy_panel.h"
#include "panels/library.h"
#include "panels/morphs_panel.h"
#include "panels/motion_panel.h"
#include "panels/motion_path_window.h"
#include "panels/properties.h"
#include "panels/shortcut_store.h"
#include "panels/status_bar.h"
#include "panels/stop_motion_controller.h"
#include "panels/toolbar.h"
#include "panels/top_bar.h"
#include "stopmotion/stop_motion_host.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"
#include "viewer/viewer.h"
#include "widgets/accessible_dialog.h"
#include "widgets/segmented_toggle.h"

#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Moves the window's panels between the docked, embedded, floating and hidden states, and keeps
// settings and command check marks in step with them. Side panels enter the dock splitter through
// dockSidePanel and leave it through floatPanelOver, whose callers save the docked width first.
// The morphs panel has a third home inside the character column, so its methods test for that
// before they reparent it. Docking hides a panel on the way, so callers read its visibility
// beforehand and put it back afterwards. The rest derives the title, accessible names, tab order
// and focus from state the window already holds.
void MainWindow::placeViewerPaneInSlot(QWidget* slot)
{
    if (!slot || !viewerPane)
        return;
    auto* layout = qobject_cast<QVBoxLayout*>(slot->layout());
    if (!layout)
        return;
    // Reparenting hides a widget in Qt, which is why the pane is shown explicitly at the end even
    // if it was visible in its former slot.
    if (viewerPane->parentWidget() != slot)
        viewerPane->setParent(slot);
    // The pane joins the layout only if it is not in it yet, so repeated calls for the same slot
    // change nothing. Stretch 1 lets it take the slot's spare height.
    if (layout->indexOf(viewerPane) < 0)
        layout->addWidget(viewerPane, 1);
    viewerPane->show();
}

// Works once. While the cluster or the central frame does not exist the call returns without
// setting the flag, so a later call can still do the work.
void MainWindow::installWorkspaceTitleBarTabs()
{
    if (titleBarTabsInstalled || !titleBarRightCluster || !centralFrame)
        return;
    titleBarTabsInstalled = true;
    // The window's own title bar cannot hold widgets here: the cluster goes to the top of the
    // central frame, centred.
    if (auto* layout = qobject_cast<QVBoxLayout*>(centralFrame->layout())) {
        layout->insertWidget(0, titleBarRightCluster, 0, Qt::AlignHCenter);
        titleBarRightCluster->show();
    }
    // Only mirrors the workspace already shown.
    showWorkspaceTab(m_workspaceMode);
}

void MainWindow::refreshShortcutToolTips()
{
    ShortcutStore::refreshAllToolTips(&Commands::instance());
    ShortcutStore::syncToolButtonToolTips(this);
    // A push button that names a command's key: the tool-button pass does not reach it.
    if (properties)
        properties->syncLiveDynamicsPreviewToolTip();
}

// Puts the panel back in three steps that depend on each other: thumbnail size, then place, then
// visibility. A stored size of zero or less counts as none and leaves the panel's own size.
void MainWindow::restoreKeyframeCaddyState()
{
    if (!keyframeCaddy)
        return;
    const int size = getSettingValueInt(QStringLiteral("caddy/thumbsize"));
    if (size > 0)
        keyframeCaddy->setThumbnailSize(size);
    if (getSettingValueBool(QStringLiteral("caddy/docked")))
        dockKeyframeCaddy();
    else
        floatKeyframeCaddy();
    // Visibility comes last because docking and floating only carry over the state they find; the
    // stored choice has to be applied on top of that.
    const bool visible = getSettingValueBool(QStringLiteral("caddy/visible"));
    keyframeCaddy->setVisible(visible);
    setCommandChecked("keyframe_caddy_toggle", visible);
}

void MainWindow::restoreMorphsPanelState()
{
    if (!morphsPanel)
        return;
    // Until the user floats it, the panel sits beside the canvas: floating, it would cover the
    // drawing it shapes.
    const QString dockedKey = QStringLiteral("morphs/docked");
    // An absent key counts as docked, so the key's presence is tested before its value: reading
    // the value alone would not tell "never chosen" from "floated".
    if (!hasSettingValue(dockedKey) || getSettingValueBool(dockedKey))
        dockMorphsPanel();
    else
        floatMorphsPanel();
    const bool visible = getSettingValueBool(QStringLiteral("morphs/visible"));
    morphsPanel->setVisible(visible);
    setCommandChecked("morphs_panel_toggle", visible);
    if (properties)
        properties->refreshMorphRows();
}

// Inserts a panel into the splitter and takes its width from the canvas slot at index 0. The panel
// is left hidden, so the caller must restore its visibility. A stored width of zero or less falls
// back to the default.
void MainWindow::dockSidePanel(QWidget* panel, const QString& widthKey, int defaultWidth)
{
    if (!panel || !dockSplitter)
        return;
    panel->hide();
    // Straight into the splitter: the panel's floating window goes as it joins the canvas's
    // window.
    // Just before the properties panel, never before the canvas slot; a panel docked already
    // keeps its place there.
    const bool inSplitter = dockSplitter->indexOf(panel) >= 0;
    // With canvas and properties only, count is 2 and a new panel gets index 1. Once it is inside,
    // count is 3, and 3 - 2 gives 1 again, so docking it twice does not move it.
    const int index = std::max(1, dockSplitter->count() - (inSplitter ? 2 : 1));
    dockSplitter->insertWidget(index, panel);
    dockSplitter->setStretchFactor(index, 0);

    QList<int> sizes = dockSplitter->sizes();
    if (sizes.size() <= index)
        return;
    const int viewerWidth = sizes[0];
    const int minimum = panel->minimumWidth();
    // The canvas keeps room: a narrow slot caps the panel at 50 pixels.
    const int cap = std::max(viewerWidth >= 151 ? viewerWidth - 100 : 50, minimum);
    const int stored = getSettingValueInt(widthKey);
    const int wanted = stored > 0 ? stored : defaultWidth;
    const int width = std::max(std::min(wanted, cap), minimum);
    // The panel's present width is added back before the new one is subtracted, so docking it
    // again does not shrink the canvas a second time.
    sizes[0] = std::max(50, viewerWidth + sizes[index] - width);
    sizes[index] = width;
    dockSplitter->setSizes(sizes);
}

// Gives the canvas slot whatever the other visible panes leave over. Call it after a pane has been
// added, removed, shown or hidden. Without a laid-out splitter, or without the canvas slot and
// properties in it, nothing is touched.
void MainWindow::syncDockSplitterSizes()
{
    if (!dockSplitter || !properties || !animationViewerSlot || dockSplitter->count() < 2 ||
        dockSplitter->indexOf(animationViewerSlot) < 0 || dockSplitter->indexOf(properties) < 0)
        return;
    // Only the canvas stretches, so resizing the window leaves the side panes at their widths.
    for (int i = 0; i < dockSplitter->count(); ++i)
        dockSplitter->setStretchFactor(i, dockSplitter->widget(i) == animationViewerSlot ? 1 : 0);
    const int width = dockSplitter->width();
    if (width <= 0)
        return;
    QList<int> sizes = dockSplitter->sizes();
    if (sizes.size() != dockSplitter->count())
        return;
    int visible = 0;
    int sum = 0;
    int viewerIndex = -1;
    for (int i = 0; i < sizes.size(); ++i) {
        QWidget* child = dockSplitter->widget(i);
        // isVisibleTo asks whether the child would show if the splitter did, so the sum is also
        // right while the window itself is not on the screen yet. Hidden children count neither a
        // width nor a handle.
        if (!child || !child->isVisibleTo(dockSplitter)) {
            sizes[i] = 0;
            continue;
        }
        ++visible;
        if (child == animationViewerSlot) {
            viewerIndex = i;
            continue;
        }
        // Properties is reset to its minimum width at each pass; the other side panes keep the
        // width they have.
        if (child == properties)
            sizes[i] = properties->minimumWidth();
        sum += sizes[i];
    }
    visible = std::max(visible, 1);
    // For a splitter 1400 wide with handles of 4, a side panel of 220 and properties of 280, three
    // panes are visible, so the canvas gets 1400 - 2 * 4 - 500 = 892. It is given no less than 50.
    if (viewerIndex >= 0)
        sizes[viewerIndex] =
            std::max(50, width - (visible - 1) * dockSplitter->handleWidth() - sum);
    dockSplitter->setSizes(sizes);
}

// The column is created at its first showing; hiding one that was never made does nothing. When
// hidden it is also taken out of the splitter but kept as a child of the window, so that the next
// call can insert the same object again.
void MainWindow::setCharacterDesignColumnVisible(bool visible)
{
    if (!dockSplitter || !properties)
        return;
    if (!characterDesignColumn) {
        if (!visible)
            return;
        characterDesignColumn = new CharacterDesignColumn(this);
        characterDesignColumn->hide();
    }
    if (!visible) {
        // A morphs panel docked in the column goes back to the side dock with it.
        if (characterDesignColumn->morphs() == morphsPanel && morphsPanel) {
            // isHidden reports the panel's own state, whereas isVisible would also be false when
            // just the column around it is hidden. It is read before dockSidePanel, which hides
            // the panel.
            const bool shown = !morphsPanel->isHidden();
            characterDesignColumn->releaseMorphs();
            dockSidePanel(morphsPanel, QStringLiteral("morphs/dockedwidth"), 260);
            morphsPanel->setVisible(shown);
        }
        characterDesignColumn->hide();
        // Leaving the splitter matters beyond hiding: dockMorphsPanel and applyUiChromeVisibility
        // take a column parented to the splitter as one that is in use.
        if (characterDesignColumn->parentWidget() == dockSplitter)
            characterDesignColumn->setParent(this);
        characterDesignColumn->hide();
        syncDockSplitterSizes();
        return;
    }
    if (characterDesignColumn->parentWidget() != dockSplitter) {
        const int index = std::max(1, dockSplitter->indexOf(properties));
        dockSplitter->insertWidget(index, characterDesignColumn);
        dockSplitter->setStretchFactor(index, 0);
        QList<int> sizes = dockSplitter->sizes();
        if (sizes.size() > index) {
            // The column's 260 pixels come from the canvas: 1000 becomes 740 and 311 becomes 51,
            // while anything below 311 is set to 50.
            sizes[0] = sizes[0] >= 311 ? sizes[0] - 260 : 50;
            sizes[index] = 260;
            dockSplitter->setSizes(sizes);
        }
    }
    characterDesignColumn->show();
    characterDesignColumn->syncColorPickerFromTool();
    // In the character workspace a docked morphs panel sits under the character panel.
    if (morphsPanel && getSettingValueBool(QStringLiteral("morphs/docked")) &&
        characterDesignColumn->morphs() != morphsPanel)
        dockMorphsPanel();
    syncDockSplitterSizes();
}

namespace {

// Floats a panel as a tool window over the main window: where it was left, or at its default
// size near the window's right edge.
void floatPanelOver(QWidget* window, QWidget* panel, const QByteArray& geometry, QSize size,
                    int rightInset, int top)
{
    panel->hide();
    panel->setParent(window, Qt::Tool);
    // Empty or unreadable geometry leads to the default place. For a window at x 100, 1200 wide,
    // an inset of 300 puts the panel at 1000. A window no wider than the inset gets the panel at
    // its own left edge.
    if (geometry.isEmpty() || !panel->restoreGeometry(geometry)) {
        panel->resize(size);
        const QPoint at = window->pos();
        const int x = window->width() > rightInset ? at.x() + window->width() - rightInset : at.x();
        panel->move(x, at.y() + top);
    }
}

} // namespace

// The visibility is read first because dockSidePanel hides the panel; without that a docked panel
// would stay out of sight after the move.
void MainWindow::dockKeyframeCaddy()
{
    if (!keyframeCaddy || !dockSplitter)
        return;
    const bool visible = keyframeCaddy->isVisible();
    dockSidePanel(keyframeCaddy, QStringLiteral("caddy/dockedwidth"), 220);
    keyframeCaddy->setDocked(true);
    keyframeCaddy->setVisible(visible);
    updateSetting(QStringLiteral("caddy/docked"), true);
}

void MainWindow::floatKeyframeCaddy()
{
    if (!keyframeCaddy)
        return;
    const bool visible = keyframeCaddy->isVisible();
    // The width must be saved before the panel is reparented: saveSidePanelWidth ignores a panel
    // that is no longer a child of the splitter.
    saveSidePanelWidth(keyframeCaddy, QStringLiteral("caddy/dockedwidth"));
    floatPanelOver(this, keyframeCaddy,
                   settings->value(QStringLiteral("caddy/floatgeometry")).toByteArray(),
                   QSize(260, 420), 300, 80);
    keyframeCaddy->setDocked(false);
    keyframeCaddy->setVisible(visible);
    updateSetting(QStringLiteral("caddy/docked"), false);
}

// Chooses between two docked homes. In the character workspace, with the column in the splitter,
// the panel goes into the column; otherwise it becomes a side panel of its own. Both cases are
// stored as docked, so a change of workspace can move the panel without changing the user's
// choice.
void MainWindow::dockMorphsPanel()
{
    if (!morphsPanel || !dockSplitter)
        return;
    const bool shown = !morphsPanel->isHidden();
    if (m_workspaceMode == Character && characterDesignColumn &&
        characterDesignColumn->parentWidget() == dockSplitter) {
        morphsPanel->hide();
        characterDesignColumn->embedMorphs(morphsPanel);
    } else {
        dockSidePanel(morphsPanel, QStringLiteral("morphs/dockedwidth"), 260);
    }
    morphsPanel->setDocked(true);
    morphsPanel->setVisible(shown);
    // Comes after setVisible, since the container in the column takes its visibility from the
    // panel's own hidden state.
    syncEmbeddedMorphsHost();
    updateSetting(QStringLiteral("morphs/docked"), true);
}

void MainWindow::floatMorphsPanel()
{
    if (!morphsPanel)
        return;
    const bool visible = morphsPanel->isVisible();
    // The column gives up the panel before the panel gets its new parent, so that the column does
    // not go on treating a floating panel as embedded.
    if (characterDesignColumn && characterDesignColumn->morphs() == morphsPanel)
        characterDesignColumn->releaseMorphs();
    saveSidePanelWidth(morphsPanel, QStringLiteral("morphs/dockedwidth"));
    floatPanelOver(this, morphsPanel,
                   settings->value(QStringLiteral("morphs/floatgeometry")).toByteArray(),
                   QSize(300, 420), 340, 120);
    morphsPanel->setDocked(false);
    morphsPanel->setVisible(visible);
    updateSetting(QStringLiteral("morphs/docked"), false);
}

void MainWindow::toggleKeyframeCaddyDocking()
{
    if (!keyframeCaddy)
        return;
    // The direction follows from where the panel really is, not from the stored setting.
    const bool dock = keyframeCaddy->parentWidget() != dockSplitter;
    if (dock)
        dockKeyframeCaddy();
    else
        floatKeyframeCaddy();
    updateSetting(QStringLiteral("caddy/docked"), dock);
}

void MainWindow::syncEmbeddedMorphsHost()
{
    // A hidden morphs panel docked in the character column leaves no empty pane behind.
    if (!morphsPanel || !characterDesignColumn || characterDesignColumn->morphs() != morphsPanel)
        return;
    characterDesignColumn->morphsContainer()->setVisible(!morphsPanel->isHidden());
    characterDesignColumn->syncMorphsSplitter();
}

void MainWindow::toggleMorphsPanelDocking()
{
    if (!morphsPanel)
        return;
    const bool inColumn = characterDesignColumn && characterDesignColumn->morphs() == morphsPanel;
    // A panel inside the column does not have the splitter as its parent, yet it is docked.
    // Without the second test a toggle there would dock it again instead of floating it.
    const bool dock = morphsPanel->parentWidget() != dockSplitter && !inColumn;
    if (dock)
        dockMorphsPanel();
    else
        floatMorphsPanel();
    updateSetting(QStringLiteral("morphs/docked"), dock);
}

void MainWindow::setKeyframeCaddyVisible(bool visible)
{
    if (!keyframeCaddy)
        return;
    keyframeCaddy->setVisible(visible);
    if (visible)
        keyframeCaddy->raise();
    updateSetting(QStringLiteral("caddy/visible"), visible);
    setCommandChecked("keyframe_caddy_toggle", visible);
}

// The content is refreshed before the panel appears. The column's container and the rows in
// properties follow afterwards, when the panel already has its new state.
void MainWindow::setMorphsPanelVisible(bool visible)
{
    if (!morphsPanel)
        return;
    if (visible) {
        morphsPanel->refreshFromSelection();
        morphsPanel->show();
        morphsPanel->raise();
    } else {
        morphsPanel->hide();
    }
    syncEmbeddedMorphsHost();
    updateSetting(QStringLiteral("morphs/visible"), visible);
    setCommandChecked("morphs_panel_toggle", visible);
    if (properties)
        properties->refreshMorphRows();
}

namespace {

// Puts a tool window beside the canvas, where it hides none of the drawing it works on: right of
// the canvas as far as the screen allows, level with the canvas's top.
void placeBesideCanvas(QWidget* panel, const QWidget* canvas)
{
    if (!panel || !canvas || !canvas->isVisible())
        return;
    const QRect area = canvas->screen() ? canvas->screen()->availableGeometry() : QRect();
    const QPoint topLeft = canvas->mapToGlobal(QPoint(0, 0));
    // A window's position is that of its frame.
    const int width = panel->frameGeometry().width();
    int x = topLeft.x() + canvas->width() + 1;
    if (area.isValid())
        x = std::max(area.left(), std::min(x, area.right() + 1 - width));
    panel->move(x, topLeft.y());
}

} // namespace

// Creates the panel at first need and returns the same one afterwards. It becomes a tool window of
// the main window, which owns it as its parent, and the director is given the pointer at once.
MotionPanel* MainWindow::ensureMotionPanel()
{
    if (motionPanel)
        return motionPanel;
    motionPanel = new MotionPanel();
    motionPanel->setParent(this, Qt::Tool);
    director->setMotionPanel(motionPanel);
    motionPanel->hide();
    const QByteArray motionGeometry =
        settings->value(QStringLiteral("motion/floatgeometry")).toByteArray();
    // True only if a saved place was really restored. Otherwise setMotionPanelVisible picks a
    // place at the first showing.
    motionPanelPlaced = !motionGeometry.isEmpty() && motionPanel->restoreGeometry(motionGeometry);
    if (!motionPanelPlaced) {
        // Large enough for the rows of its pages, so that no label is cut off; polished
        // first, so that the style sheet's fonts and paddings count. Where it goes is known
        // only once the window has its place on the screen: at its first showing.
        motionPanel->ensurePolished();
        // The size hint is raised to the floor in each direction separately: a hint of 300 by 600
        // becomes 332 by 600.
        motionPanel->resize(motionPanel->sizeHint().expandedTo(QSize(332, 480)));
    }
    connect(motionPanel, &MotionPanel::closeRequested, this, [this] {
        if (QAction* a = registeredCommand("motion_capture"))
            a->setChecked(false);
        setMotionPanelVisible(false);
    });
    return motionPanel;
}

void MainWindow::setMotionPanelVisible(bool visible)
{
    // Hiding must not create the panel, so a request to hide before the first use ends here.
    if (!visible && !motionPanel)
        return;
    ensureMotionPanel();
    if (visible) {
        if (!motionPanelPlaced) {
            placeBesideCanvas(motionPanel, viewer);
            // Set once the first showing has been handled, so later showings leave the panel where
            // the user moved it.
            motionPanelPlaced = true;
        }
        motionPanel->show();
        motionPanel->raise();
        motionPanel->refreshFromSelection();
    } else {
        // Geometry is saved only from a visible panel. A saved geometry counts as a chosen place
        // at the next start, so one taken from a panel that was never shown would prevent the
        // placement beside the canvas.
        if (motionPanel->isVisible()) {
            setSettingValue(QStringLiteral("motion/floatgeometry"), motionPanel->saveGeometry());
            flushSettings();
        }
        motionPanel->hide();
        motionPanel->stopCamera();
    }
    setCommandChecked("motion_capture", visible);
}

void MainWindow::setMotionPathWindowVisible(bool visible)
{
    if (!motionPathWindow)
        return;
    // The paths belong to the animation workspace: anywhere else the window stays hidden, and
    // its command says so.
    const bool shown = visible && m_workspaceMode == Animation;
    if (shown) {
        if (motionPathWindow->pathPanel())
            motionPathWindow->pathPanel()->populatePathTools();
        motionPathWindow->show();
        motionPathWindow->raise();
    } else {
        if (motionPathWindow->isVisible()) {
            setSettingValue(QStringLiteral("motionpaths/floatgeometry"),
                            motionPathWindow->saveGeometry());
            flushSettings();
        }
        motionPathWindow->hide();
    }
    setCommandChecked("motion_path_panel_toggle", shown);
    updatePathsOverlayVisibility();
}

// Stores a width only while the panel is a direct child of the splitter and has one. A hidden or
// collapsed pane reports 0, which would wipe out the last useful width.
void MainWindow::saveSidePanelWidth(QWidget* panel, const QString& key)
{
    if (!panel || !dockSplitter || panel->parentWidget() != dockSplitter)
        return;
    const int index = dockSplitter->indexOf(panel);
    const QList<int> sizes = dockSplitter->sizes();
    if (index < 0 || index >= sizes.size() || sizes[index] <= 0)
        return;
    updateSettingInt(key, sizes[index]);
}

// One handle changes the panes on both sides of it, so both panels are checked. A morphs panel
// embedded in the character column has another parent and is passed over.
void MainWindow::onDockSplitterMoved()
{
    if (keyframeCaddy && keyframeCaddy->parentWidget() == dockSplitter)
        saveSidePanelWidth(keyframeCaddy, QStringLiteral("caddy/dockedwidth"));
    if (morphsPanel && morphsPanel->parentWidget() == dockSplitter)
        saveSidePanelWidth(morphsPanel, QStringLiteral("morphs/dockedwidth"));
}

void MainWindow::updateTitle()
{
    const QString path = director->getFilePath();
    // baseName stops at the first dot: a path ending in walk.v2.scene gives "walk", and with
    // unsaved changes the title ends in "walk*". An empty path and the literal "Untitled" both
    // give the translated word.
    const QString name = path == QLatin1String("Untitled") || path.isEmpty()
                             ? tr("Untitled")
                             : QFileInfo(path).baseName();
    // The star marks unsaved changes.
    setWindowTitle(director->sceneModified ? tr("Vellumkin - %1*").arg(name)
                                           : tr("Vellumkin - %1").arg(name));
}

namespace {

// The shortcuts command shows only "?"; a screen reader needs its meaning.
QString windowAccessibleText(const QString& text)
{
    const QString cleaned = cleanAccessibleText(text);
    return cleaned == QLatin1String("?") ? MainWindow::tr("Keyboard shortcuts") : cleaned;
}

void applyWindowAccessibleText(QWidget* widget, const QString& name, const QString& description)
{
    applyAccessibleText(widget, windowAccessibleText(name), windowAccessibleText(description));
}

// Names and descriptions for one widget of the window from what it already shows.
void nameWindowWidget(QWidget* widget)
{
    // The order of the tests matters: a tool button is also an abstract button, so it has to be
    // tried first to take its texts from its action. One without a default action falls through to
    // the plain button case.
    if (auto* tool = qobject_cast<QToolButton*>(widget); tool && tool->defaultAction()) {
        const QAction* action = tool->defaultAction();
        applyWindowAccessibleText(widget, action->text(),
                                  action->toolTip().isEmpty() ? tool->toolTip()
                                                              : action->toolTip());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        applyWindowAccessibleText(widget, button->text(), button->toolTip());
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        applyWindowAccessibleText(widget, line->placeholderText(), line->toolTip());
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        applyWindowAccessibleText(widget, text->placeholderText(), text->toolTip());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        // QPlainTextEdit is not derived from QTextEdit, so it needs a branch of its own.
        applyWindowAccessibleText(widget, plain->placeholderText(), plain->toolTip());
    } else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget)) {
        // Combo boxes and sliders have no caption to read, so the tool tip serves as both name and
        // description.
        applyWindowAccessibleText(widget, widget->toolTip(), widget->toolTip());
    } else if (qobject_cast<QDockWidget*>(widget)) {
        applyWindowAccessibleText(widget, widget->windowTitle(), widget->windowTitle());
    } else if (qobject_cast<QMenuBar*>(widget)) {
        applyWindowAccessibleText(widget, MainWindow::tr("Application menu bar"), QString());
    }
}

QWidget* firstInteractiveChild(QWidget* widget)
{
    // Each search starts with an empty set, so widgets visited in one bar do not affect the search
    // in the next.
    QSet<QWidget*> visited;
    return findInputWidget(widget, visited);
}

// The first and last tab stop of a bar as the bar names them; a bar with none shown starts at its
// first operable child and, with no last stop, ends where it starts.
std::pair<QWidget*, QWidget*> panelTabEnds(QWidget* panel, QWidget* first, QWidget* last)
{
    if (!first)
        first = firstInteractiveChild(panel);
    return {first, last ? last : first};
}

} // namespace

void MainWindow::setupAccessibility()
{
    setAccessibleName(tr("Vellumkin main window"));
    setAccessibleDescription(tr("Main application window for animation editing."));
    if (topBar)
        topBar->setAccessibleName(tr("Top toolbar"));
    if (toolbar)
        toolbar->setAccessibleName(tr("Tools toolbar"));
    if (controls)
        controls->setAccessibleName(tr("Playback controls"));
    if (timeline)
        timeline->setAccessibleName(tr("Timeline panel"));
    if (properties)
        properties->setAccessibleName(tr("Properties panel"));
    if (library)
        library->setAccessibleName(tr("Library panel"));

    // The bars are reached through their own buttons; the panels that edit take the focus.
    for (QWidget* bar : {static_cast<QWidget*>(topBar), static_cast<QWidget*>(toolbar),
                         static_cast<QWidget*>(controls), static_cast<QWidget*>(timeline)}) {
        if (bar)
            bar->setFocusPolicy(Qt::NoFocus);
    }
    if (properties)
        properties->setFocusPolicy(Qt::StrongFocus);
    if (viewer)
        viewer->setFocusPolicy(Qt::StrongFocus);

    // Covers descendants at every depth, but only those that exist at this call; a widget created
    // later is not part of this pass.
    for (QWidget* widget : findChildren<QWidget*>())
        nameWindowWidget(widget);

    if (centralWidget())
        labelLayoutBuddies(centralWidget()->layout());
    for (QWidget* panel : {static_cast<QWidget*>(topBar), static_cast<QWidget*>(controls),
                           static_cast<QWidget*>(properties)}) {
        if (panel)
            labelLayoutBuddies(panel->layout());
    }

    // One tab chain: tools, tool options, canvas, playback controls, timeline, properties.
    const auto [topFirst, topLast] =
        topBar ? panelTabEnds(topBar, topBar->firstFocusWidget(), topBar->lastFocusWidget())
               : std::pair<QWidget*, QWidget*>{};
    QWidget* toolsFirst =
        toolbar && toolbar->moveButton ? toolbar->moveButton : firstInteractiveChild(toolbar);
    QWidget* canvas = firstInteractiveChild(viewer);
    const auto [controlsFirst, controlsLast] =
        controls ? panelTabEnds(controls, controls->firstFocusWidget(), controls->lastFocusWidget())
                 : std::pair<QWidget*, QWidget*>{};
    QWidget* timelineFirst = firstInteractiveChild(timeline);
    QWidget* propertiesPanel = properties;
    // Each pair links the end of one area to the start of the next, and the last pair closes the
    // ring. Without a top bar both of its ends are null, so the two links that use them are
    // skipped and the others still apply.
    const std::pair<QWidget*, QWidget*> chain[] = {
        {toolsFirst, topFirst},           {topLast, canvas},
        {canvas, controlsFirst},          {controlsLast, timelineFirst},
        {timelineFirst, propertiesPanel}, {propertiesPanel, toolsFirst},
    };
    for (const auto& [from, to] : chain) {
        if (from && to && from != to)
            QWidget::setTabOrder(from, to);
    }
    // Each panel then orders its own widgets inside the chain.
    if (topBar)
        topBar->applyTabOrder();
    if (toolbar)
        toolbar->applyTabOrder();
    if (controls)
        controls->applyTabOrder();
}

// Applies the hide-panels flag to the panels without changing what the user chose for each. Panels
// are hidden directly here, not through setKeyframeCaddyVisible or setMorphsPanelVisible, which
// would store "not visible" and lose the choice needed when the panels come back.
void MainWindow::applyUiChromeVisibility()
{
    const bool stopMotion = m_workspaceMode == StopMotion;
    if (QAction* hide = registeredCommand("hide_panels")) {
        hide->setEnabled(!stopMotion);
        if (hide->isChecked() != uiChromeHidden)
            setCheckedSilently(hide, uiChromeHidden);
    }
    if (stopMotion) {
        // The capture page keeps its timeline; the flag waits for the other workspaces.
        if (timeline)
            timeline->show();
        syncTimelineSplitter();
        return;
    }
    const bool hidden = uiChromeHidden;
    if (properties)
        properties->setVisible(!hidden);
    if (timeline)
        timeline->setVisible(!hidden);
    if (hidden) {
        if (characterDesignColumn)
            characterDesignColumn->hide();
    } else {
        if (timeline)
            syncTimelineSplitter();
        if (characterDesignColumn && m_workspaceMode == Character) {
            // A column still in the splitter only needs showing. One that was taken out has to go
            // through setCharacterDesignColumnVisible, which inserts it and gives it a width.
            if (!dockSplitter || characterDesignColumn->parentWidget() == dockSplitter)
                characterDesignColumn->show();
            else
                setCharacterDesignColumnVisible(true);
        }
    }
    if (keyframeCaddy) {
        if (hidden)
            keyframeCaddy->hide();
        else if (getSettingValueBool(QStringLiteral("caddy/visible")))
            keyframeCaddy->show();
    }
    if (morphsPanel) {
        if (hidden)
            morphsPanel->hide();
        else if (getSettingValueBool(QStringLiteral("morphs/visible")))
            morphsPanel->show();
    }
    if (motionPathWindow && m_workspaceMode == Animation) {
        QAction* paths = registeredCommand("motion_path_panel_toggle");
        if (hidden)
            motionPathWindow->hide();
        else if (paths && paths->isChecked())
            motionPathWindow->show();
        // The paths on the canvas, and the presses their tools take, go and come with the window.
        updatePathsOverlayVisibility();
    }
    // Last, because the canvas width depends on which panes ended up visible.
    if (dockSplitter)
        syncDockSplitterSizes();
}

// The drawing tools are off only in the character workspace with no part active (index below 0);
// part 0 is a valid part.
void MainWindow::syncCharacterContentToolEnabled()
{
    static constexpr const char* kContentTools[] = {
        "line_tool",   "circle_tool", "shape_tool",  "draw_tool",   "pen_tool",
        "pencil_tool", "blob_tool",   "eraser_tool", "sculpt_tool", "width_tool",
        "text_tool",   "fill_tool",   "bucket_tool"};
    const bool enabled = !(director->characterWorkspaceActive && director->activeCharacterPart < 0);
    bool wasOn = false;
    for (const char* id : kContentTools) {
        if (QAction* action = registeredCommand(id)) {
            wasOn = wasOn || action->isChecked();
            action->setEnabled(enabled);
        }
    }
    // If one of the disabled tools was in use, the window switches to the move tool, which is not
    // in the list and so is not disabled here. It is triggered rather than just checked, so that
    // its handlers run.
    if (!enabled && wasOn)
        if (QAction* move = registeredCommand("move_tool"))
            move->trigger();
}

// Falls back to the window itself when the canvas is hidden or disabled, so that the focus still
// lands inside the window.
void MainWindow::focusEditorSurface(Qt::FocusReason reason)
{
    if (viewer && viewer->isVisible() && viewer->isEnabled())
        viewer->setFocus(reason);
    else
        setFocus(reason);
}

void MainWindow::returnFocusToCanvasSoon()
{
    // A zero timer runs once control is back in the event loop, after the current event has been
    // handled. With the window as its context, the call is dropped if the window is destroyed
    // first. A popup that is open by then keeps the focus.
    QTimer::singleShot(0, this, [this] {
        if (QApplication::activePopupWidget())
            return;
        focusEditorSurface(Qt::MouseFocusReason);
        activateWindow();
    });
}

// The director holds the state; the command's check mark is set from it after the flip, so the two
// agree whichever way the toggle was called.
void MainWindow::toggleLooping()
{
    director->looping = !director->looping;
    setCommandChecked("loop", director->looping);
}

void MainWindow::togglePickAcrossLayers()
{
    director->pickAcrossLayers = !director->pickAcrossLayers;
    setCommandChecked("pick_across_layers", director->pickAcrossLayers);
}

void MainWindow::playFifty()
{
    director->playFifty();
}

#include "timeline/frame_command_menus.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/skin/skin_settings.h"
#include "model/clipboard.h"
#include "stopmotion/stop_motion_session.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <map>

namespace {

// The menu entries are the program's shared command actions. Their enabled state is set for
// what the menu was opened on, and put back as the menu closes: Ctrl+C, Delete and the main
// window's menus must not stay disabled because a menu once opened on an empty selection.
class MenuActionStates : public QObject
{
public:
    explicit MenuActionStates(QMenu* menu) : QObject(menu)
    {
        connect(menu, &QMenu::aboutToHide, this, &MenuActionStates::restore);
    }
    ~MenuActionStates() override { restore(); }

    void setEnabled(QAction* action, bool enabled)
    {
        if (!action)
            return;
        if (m_saved.find(action) == m_saved.end())
            m_saved.emplace(action, std::make_pair(QPointer<QAction>(action), action->isEnabled()));
        action->setEnabled(enabled);
    }

    void restore()
    {
        for (auto& [key, saved] : m_saved)
            if (saved.first)
                saved.first->setEnabled(saved.second);
        m_saved.clear();
    }

private:
    std::map<QAction*, std::pair<QPointer<QAction>, bool>> m_saved;
};

const char* const kMenuActionStatesName = "vkMenuActionStates";

MenuActionStates* menuStates(QMenu* menu)
{
    // Found by name: the class has no meta-object of its own for findChild to tell it apart by.
    for (QObject* child : menu->children())
        if (child->objectName() == QLatin1String(kMenuActionStatesName))
            return static_cast<MenuActionStates*>(child);
    auto* states = new MenuActionStates(menu);
    states->setObjectName(QLatin1String(kMenuActionStatesName));
    return states;
}

// Appends the command's action; nothing when it is not registered.
QAction* appendCommand(QMenu* menu, const char* id)
{
    QAction* action = commandAction(id);
    if (action)
        menu->addAction(action);
    return action;
}

QAction* appendCommandEnabled(QMenu* menu, const char* id, bool enabled)
{
    QAction* action = appendCommand(menu, id);
    menuStates(menu)->setEnabled(action, enabled);
    return action;
}

} // namespace

QAction* commandAction(const char* id)
{
    return Commands::instance().getActionById(QString::fromLatin1(id));
}

std::vector<int> selectedFrameKeys(const Director& director)
{
    return director.selectedFrames;
}

bool prepareFrameContextMenu(Director& director, int frame, int layer)
{
    if (director.playing)
        return false;
    // A hidden layer is not made current, so the frame commands would act on the layer that is:
    // no menu opens over the hidden layer's row (the switch has said why).
    if (layer >= 0 && layer < int(director.layers.size()) && layer != director.activeLayer &&
        !director.switchLayer(layer))
        return false;
    const int current = director.activeLayer;
    const std::vector<int> remembered = selectedFrameKeys(director);
    director.setPlayheadAt(frame, true, false);
    bool onKey = false;
    if (director.getFrameCount() > 0 && frame < director.getTotalLayerFrameCount() &&
        current >= 0 && current < int(director.layers.size())) {
        const auto [key, offset] = director.getBaseFrameAndOffset(frame, current, true);
        onKey = key >= 0 && offset == 0 && director.layers[std::size_t(current)].frames.count(key);
        if (onKey) {
            const bool inSelection =
                std::find(remembered.begin(), remembered.end(), key) != remembered.end();
            if (remembered.size() > 1 && inSelection) {
                std::vector<int> keys;
                for (int k : remembered)
                    if (k != key)
                        keys.push_back(k);
                keys.push_back(key);
                director.setFrameSelectionAbsKeys(keys, false);
            } else {
                director.frameClicked(director.keyframeSeqIndexFromAbs(current, key), false);
            }
        }
    }
    if (!onKey && director.selectedFrames != remembered) {
        // The playhead move selected the key whose span holds the frame (or nothing, past the
        // layer's end); the menu's Cut, Copy and Delete act on the keys the person had selected.
        // The key under the playhead stays the current one.
        director.selectedFrames = remembered;
        skinSyncBindBar(director);
    }
    director.setLastClicked(1);
    return true;
}

void appendFrameCommandMenuItems(QMenu* menu, Director& director)
{
    if (!menu)
        return;
    const bool selection = !director.selectedFrames.empty();
    appendCommandEnabled(menu, "cut", selection);
    appendCommandEnabled(menu, "copy", selection);
    const Clipboard& clipboard = Clipboard::instance();
    if (clipboard.contentKind == Clipboard::Keyframes && !clipboard.frames.empty()) {
        appendCommand(menu, "paste");
        appendCommand(menu, "paste_insert");
        appendCommand(menu, "paste_after");
    }
    menu->addSeparator();
    appendCommand(menu, "new_frame");
    appendCommand(menu, "duplicate");
    appendCommand(menu, "blank_frame");
    const int frameCount = director.getFrameCount();
    const int current = director.activeLayer;
    const bool currentValid = current >= 0 && current < int(director.layers.size());
    if (frameCount >= 2) {
        menu->addSeparator();
        appendCommand(menu, "tween_frame");
        appendCommand(menu, "custom_tween_frame");
        appendCommand(menu, "insert_tweened_frames");
        const int key = director.currentFrame;
        if (currentValid && director.layers[std::size_t(current)].frames.count(key) &&
            director.getTweenFrames(key, current) > 0)
            appendCommand(menu, "explode_tweens");
    }
    if (frameCount >= 1) {
        menu->addSeparator();
        appendCommand(menu, "select_all_frames");
        const int k = director.keyframeSeqIndexFromAbs(current, director.currentFrame);
        appendCommandEnabled(menu, "select_frames_to_beginning", k > 0);
        appendCommandEnabled(menu, "select_frames_to_end", k < frameCount - 1);
        appendTimelineMoveMenuItems(menu, director);
        menu->addSeparator();
        appendCommandEnabled(menu, "delete", selection);
        appendCommandEnabled(menu, "ripple_delete", selection);
    } else {
        appendTimelineMoveMenuItems(menu, director);
    }
    menu->addSeparator();
    appendMarkerMenuItems(menu, director);
}

void appendTimelineMoveMenuItems(QMenu* menu, Director& director)
{
    if (!menu || director.selectedFrames.empty())
        return;
    menu->addSeparator();
    appendCommand(menu, "frame_move_left");
    appendCommand(menu, "frame_move_right");
    const bool one = director.selectedFrames.size() == 1;
    appendCommandEnabled(menu, "frame_ripple_retime_left", one);
    appendCommandEnabled(menu, "frame_ripple_retime_right", one);
}

void appendMarkerMenuItems(QMenu* menu, Director& director)
{
    if (!menu)
        return;
    appendCommand(menu, "toggle_marker");
    QMenu* colours =
        menu->addMenu(QCoreApplication::translate("FrameCommandMenus", "Set Marker Color"));
    for (const char* id :
         {"next_marker_color", "green_marker", "red_marker", "blue_marker", "yellow_marker",
          "cyan_marker", "magenta_marker", "gray_marker", "black_marker", "white_marker"})
        appendCommand(colours, id);
    // Asked of the markers themselves: a ripple or an undo may have changed them since the flag.
    if (director.checkHasMarkers()) {
        appendCommand(menu, "previous_marker");
        appendCommand(menu, "next_marker");
        appendCommand(menu, "clear_all_markers");
    }
}

void appendCaptureCameraMenuItems(QMenu& menu)
{
    if (!StopMotionSession::instance().isWorkspaceActive())
        return;
    QAction* place =
        Commands::instance().getActionById(QStringLiteral("stopmotion_place_capture_camera"));
    QAction* end =
        Commands::instance().getActionById(QStringLiteral("stopmotion_move_capture_camera_end"));
    if (!place && !end)
        return;
    menu.addSeparator();
    if (place)
        menu.addAction(place);
    if (end)
        menu.addAction(end);
}

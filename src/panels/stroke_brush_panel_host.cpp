#include "panels/stroke_brush_panel_host.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director/undo/undo_held_scene.h"
#include "model/clipboard.h"
#include "textures/project_embedded_stamps.h"
#include "textures/user_stamp_registry.h"
#include "widgets/text_popup.h"

StrokeBrushSettings DirectorStrokeBrushPanelHost::strokeBrushPresetForIndex(int brushIndex) const
{
    return Director::instance().strokeBrushPresetForIndex(brushIndex);
}

void DirectorStrokeBrushPanelHost::setStrokeBrushPreset(const StrokeBrushSettings& settings)
{
    Director::instance().setStrokeBrushPreset(settings);
}

void DirectorStrokeBrushPanelHost::clearStrokeBrushPreset(int brushIndex)
{
    Director::instance().clearStrokeBrushPreset(brushIndex);
}

StrokeBrushLibrary& DirectorStrokeBrushPanelHost::strokeBrushLibrary()
{
    return Director::instance().strokeBrushLibrary;
}

bool DirectorStrokeBrushPanelHost::saveStrokeBrushLibrary()
{
    return Director::instance().saveStrokeBrushLibrary();
}

UserStampRegistry& DirectorStrokeBrushPanelHost::userStampRegistry()
{
    return Director::instance().userStampRegistry;
}

bool StrokeBrushPanelHost::removeUserStamp(int brushIndex, QString* error)
{
    return userStampRegistry().removeStamp(brushIndex, error);
}

bool DirectorStrokeBrushPanelHost::removeUserStamp(int brushIndex, QString* error)
{
    Director& director = Director::instance();
    // Strokes of the open scene that use the stamp keep it: the project takes its own copy,
    // registered under the same index, which its next save carries.
    // During a clip edit or with a character part on the stage, the scene's strokes wait aside
    // while the stage shows other layers: every set of layers open counts.
    std::vector<const std::vector<Layer>*> open{&director.layers, &director.mainLayers()};
    for (const ClipEditStackEntry& level : director.clipEditStack)
        open.push_back(&level.layers);
    bool sceneUsesStamp = false;
    for (const std::vector<Layer>* layers : open)
        sceneUsesStamp = sceneUsesStamp ||
                         ProjectEmbeddedStamps::collectUsedStampIndices(
                             *layers, director.strokeBrushPresets, director.groups)
                                 .count(brushIndex) > 0;
    // So do the strokes an Undo, a Redo or a Paste can bring back: without the copy they would
    // come back naming a stamp that is gone, and the next save would carry nothing for them.
    if (!sceneUsesStamp) {
        std::vector<Layer> held;
        std::vector<Group> groups;
        collectUndoHeldScene(Undo::instance(), held, groups);
        collectClipboardHeldScene(Clipboard::instance(), held);
        sceneUsesStamp = ProjectEmbeddedStamps::collectUsedStampIndices(
                             held, director.strokeBrushPresets, groups)
                             .count(brushIndex) > 0;
    }
    return removeUserStampKeepingProjectCopy(director.userStampRegistry, director.embeddedStamps,
                                             brushIndex, sceneUsesStamp, error);
}

bool DirectorStrokeBrushPanelHost::saveUserStampRegistry()
{
    return Director::instance().saveUserStampRegistry();
}

bool DirectorStrokeBrushPanelHost::hasCanvas() const
{
    return Director::instance().viewer != nullptr;
}

QPixmap
DirectorStrokeBrushPanelHost::renderStrokeBrushPickerPreview(const StrokeBrushSettings& settings,
                                                             const QColor& tint, const QSize& size)
{
    ViewerLink* canvas = Director::instance().viewer;
    return canvas ? canvas->renderStrokeBrushPickerPreview(settings, tint, size) : QPixmap();
}

void DirectorStrokeBrushPanelHost::invalidateStampTipTexture(int tipIndex)
{
    if (ViewerLink* canvas = Director::instance().viewer)
        canvas->invalidateStampTipTexture(tipIndex);
}

void DirectorStrokeBrushPanelHost::clearStampGlCache()
{
    if (ViewerLink* canvas = Director::instance().viewer)
        canvas->clearStampGlCache();
}

SettingsAccess* DirectorStrokeBrushPanelHost::settings()
{
    return Director::instance().settings();
}

bool DirectorStrokeBrushPanelHost::askText(QWidget* parent, const QString& title,
                                           const QString& label, const QString& initial,
                                           QString* text)
{
    TextPopup popup(title, label, parent);
    popup.setWindowModality(Qt::WindowModal);
    popup.setInitialText(initial);
    if (popup.exec() != QDialog::Accepted)
        return false;
    if (text)
        *text = popup.text;
    return true;
}

std::unique_ptr<ExportProgressLink> DirectorStrokeBrushPanelHost::openProgress(const QString& label)
{
    const Director& d = Director::instance();
    return d.openExportProgress ? d.openExportProgress(label) : nullptr;
}

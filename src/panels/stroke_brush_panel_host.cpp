/*
 * Forwards the stroke brush panel's requests to the one Director, looked up anew on each call, so
 * the host keeps no state of its own. Requests for the canvas go through the Director's viewer and
 * come back as a null pixmap, or do nothing, while there is no viewer. Deleting a user stamp is
 * the exception to plain forwarding: it first works out whether the scene uses the stamp and
 * passes that answer on with the deletion.
 */
#include "panels/stroke_brush_panel_host.h"

#include "director/core/director.h"
#include "director/undo/undo_held_scene.h"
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

// The base version deletes from the registry alone and looks at no project, which suits a host
// that has none open.
bool StrokeBrushPanelHost::removeUserStamp(int brushIndex, QString* error)
{
    return userStampRegistry().removeStamp(brushIndex, error);
}

bool DirectorStrokeBrushPanelHost::removeUserStamp(int brushIndex, QString* error)
{
    Director& director = Director::instance();
    // Strokes that use the stamp keep it: the project takes its own copy, registered under the
    // same index, which its next save carries. That holds for the strokes waiting aside during a
    // clip edit and for those an Undo, a Redo or a Paste can bring back, which would otherwise
    // come back naming a stamp that is gone.
    const bool sceneUsesStamp = anySceneStateUses(director, [&](const std::vector<Layer>& layers,
                                                                const std::vector<Group>& groups) {
        return ProjectEmbeddedStamps::collectUsedStampIndices(layers, director.strokeBrushPresets,
                                                              groups)
                   .count(brushIndex) > 0;
    });
    // The use of the stamp is worked out before this call, while the stamp is still registered;
    // asked afterwards, the answer would come too late to keep a copy.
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
    // A null pixmap is how the panel learns that no preview could be drawn.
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
    // Window modality blocks the parent's window while leaving unrelated windows usable.
    popup.setWindowModality(Qt::WindowModal);
    popup.setInitialText(initial);
    // On cancel the caller's string is left as it was, so callers must go by the return value.
    if (popup.exec() != QDialog::Accepted)
        return false;
    // A caller that passes null still learns whether the user accepted.
    if (text)
        *text = popup.text;
    return true;
}

std::unique_ptr<ExportProgressLink> DirectorStrokeBrushPanelHost::openProgress(const QString& label)
{
    const Director& d = Director::instance();
    // The opener may be unset; the caller then gets null and must go on without a dialog.
    return d.openExportProgress ? d.openExportProgress(label) : nullptr;
}

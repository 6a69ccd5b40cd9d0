// Small services that remember the user's choices in the settings (the folders of the file
// dialogs, the frame-rate memory) and that tell the user why an action cannot run: explanations
// the user can silence for good, the bind tool's precondition and the gate in front of a
// freehand stroke.
#include "director/core/director.h"

#include "seams/settings_access.h"
#include "seams/user_messages.h"

#include <QWidget>

#include <algorithm>

namespace {

constexpr int kStatusMessageMs = 4000;

// Tool ids of the freehand tools the morph gate looks at.
constexpr int kDrawTool = 4;
constexpr int kEraserTool = 12;
constexpr int kBlobTool = 13;
constexpr int kPencilTool = 16;

bool showsImageOrClip(const Segment& segment)
{
    return segment.imageGroupId >= 0 || segment.segGroupId >= 0;
}

// Shows the explanation unless the user silenced it under `key`; a checked "Don't show this
// again" silences it. Without settings there is nowhere to keep that choice, so nothing is shown.
void explainOnce(Director& director, const QString& key, const QString& title, const QString& text)
{
    SettingsAccess* store = director.settings();
    if (!store || store->getSettingValueBool(key))
        return;
    // The window that implements the main window link is the box's parent.
    QWidget* parent = dynamic_cast<QWidget*>(director.mainWindow);
    if (installedUserMessages().showSilenceableMessage(parent, title, text))
        store->updateSetting(key, true);
}

} // namespace

void Director::updateSaveFolder(const QString& folder)
{
    lastSaveFolder = folder;
    if (SettingsAccess* store = settings())
        store->updateSettingString(QStringLiteral("director/lastsavefolder"), folder);
}

void Director::updateBrowseFolder(const QString& folder)
{
    lastBrowseFolder = folder;
    if (SettingsAccess* store = settings())
        store->updateSettingString(QStringLiteral("director/lastbrowsefolder"), folder);
}

void Director::updateExportFolder(const QString& folder)
{
    lastExportFolder = folder;
    if (SettingsAccess* store = settings())
        store->updateSettingString(QStringLiteral("director/lastexportfolder"), folder);
}

void Director::warnTweenAction()
{
    explainOnce(*this, QStringLiteral("warnings/tweenactionblocked"),
                QObject::tr("Can't Edit on a Tween Frame"),
                QObject::tr("This action isn't available while the playhead is on a tween "
                            "frame.\nNavigate to a keyframe to make changes."));
}

void Director::warnBoneToolSegment()
{
    emit transientStatusMessage(
        QObject::tr("Select an image or clip segment to use the Bone tool."), kStatusMessageMs);
    explainOnce(*this, QStringLiteral("warnings/bonetoolsegment"), QObject::tr("Bone Tool"),
                QObject::tr("Select an image or clip segment before using the Bone tool."));
}

void Director::warnMorphTopologyAction()
{
    explainOnce(
        *this, QStringLiteral("warnings/morphtopologyblocked"),
        QObject::tr("Can't Add or Erase Strokes on a Morph"),
        QObject::tr("A morph is a reshape of the drawing that's already there, so adding or "
                    "erasing strokes isn't available while a slider is off rest.\n\nReturn every "
                    "morph to 0 to edit the drawing, or %1 a stroke with Draw or Blob to replace "
                    "it.")
            .arg(QObject::tr("Ctrl-click")));
}

bool Director::boneToolSegmentSelected() const
{
    if (selectedFigures.size() != 1 || selectedSegment < 0)
        return false;
    if (activeLayer < 0 || activeLayer >= static_cast<int>(layers.size()))
        return false;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto key = frames.find(currentFrame);
    if (key == frames.end())
        return false;
    const Frame& frame = key->second;
    const int figurePosition = frame.getFigurePosition(selectedFigures.front());
    if (figurePosition < 0)
        return false;
    const Figure& figure = frame.figures[static_cast<std::size_t>(figurePosition)];
    const int segmentPosition = figure.getSegmentPosition(selectedSegment);
    if (segmentPosition < 0)
        return false;
    if (showsImageOrClip(figure.segments[static_cast<std::size_t>(segmentPosition)]))
        return true;
    // A plain bone counts when an image or clip of the same figure is bound to it.
    return std::any_of(figure.segments.begin(), figure.segments.end(), [&](const Segment& host) {
        return showsImageOrClip(host) &&
               std::any_of(host.skinBones.begin(), host.skinBones.end(),
                           [&](const SkinBone& bone) { return bone.id == selectedSegment; });
    });
}

bool Director::canBeginFreehandStroke(int tool, bool replaceGesture)
{
    if (isActiveCharacterPartLocked()) {
        emit transientStatusMessage(QObject::tr("This clip is locked."), kStatusMessageMs);
        return false;
    }
    if (!morphSessionActive)
        return true;
    // A morph reshapes the strokes that are there: nothing may add or erase ink, except a
    // stroke drawn to replace a marked one.
    switch (tool) {
    case kEraserTool:
    case kPencilTool:
        warnMorphTopologyAction();
        return false;
    case kDrawTool:
    case kBlobTool:
        if (replaceGesture || strokeReplaceTarget.figureId != -1)
            return true;
        warnMorphTopologyAction();
        return false;
    default:
        return true;
    }
}

void Director::rememberFrameRate(bool remember)
{
    rememberLastFrameRate = remember;
    // A new scene takes this rate, as the next start will.
    lastFps = fps;
    SettingsAccess* store = settings();
    if (!store)
        return;
    store->updateSetting(QStringLiteral("settings/rememberlastframerate"), remember);
    store->updateSettingInt(QStringLiteral("settings/lastfps"), fps);
}

// The Director's morph entry points that the history, clip editing and the canvas menu call; the
// work is done by the morph authoring state.
#include "director/core/director.h"

void Director::undoMorphChannelRename(const QString& oldName, const QString& newName)
{
    morphAuthoring.undoMorphChannelRename(oldName, newName);
}

void Director::redoMorphChannelRename(const QString& oldName, const QString& newName)
{
    morphAuthoring.redoMorphChannelRename(oldName, newName);
}

void Director::commitMorphShapeEdit()
{
    morphAuthoring.commitMorphShapeEdit();
}

void Director::resyncMorphSessionAfterHistory()
{
    morphAuthoring.resyncMorphSessionAfterHistory();
}

void Director::applyMorphRenamesToScene()
{
    morphAuthoring.applyMorphRenamesToScene();
}

void Director::morphFromNestedFrames()
{
    morphAuthoring.morphFromNestedFrames();
}

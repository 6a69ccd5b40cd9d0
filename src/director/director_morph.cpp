// The history's rename write-back renames the channel in every frame of the scene and its clips;
// the session calls go to the morph authoring state.
#include "director/director.h"

namespace {

void renameChannels(std::vector<Layer>& layers, const QString& from, const QString& to)
{
    for (Layer& layer : layers)
        for (auto& [key, frame] : layer.frames)
            for (MorphChannel& channel : frame.morphChannels)
                if (channel.name == from)
                    channel.name = to;
}

void renameEverywhere(Director& d, const QString& from, const QString& to)
{
    renameChannels(d.layers, from, to);
    for (Group& clip : d.groups)
        renameChannels(clip.layers, from, to);
}

} // namespace

void Director::undoMorphChannelRename(const QString& oldName, const QString& newName)
{
    renameEverywhere(*this, newName, oldName);
}

void Director::redoMorphChannelRename(const QString& oldName, const QString& newName)
{
    renameEverywhere(*this, oldName, newName);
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
    // Placeholder until morph authoring keeps a list of channel renames: there is none to carry.
}

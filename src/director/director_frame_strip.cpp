/*
 * Answers lookups by strip index for the active layer: thumbnail, marker and sound of a key. An
 * index counts the layer's keys in sequence, so each lookup turns it into an absolute frame with
 * keyframeAbsFromSeqIndex before reading the thumbnails, markers or sound clips, which are
 * searched by absolute frame. An index past the layer's last key yields an empty result rather
 * than an error.
 */
#include "director/director.h"

namespace {

bool stripIndexInRange(const Director& d, int index)
{
    return index >= 0 && index < d.longestLayerKeyCount();
}

bool activeLayerValid(const Director& d)
{
    return d.activeLayer >= 0 && d.activeLayer < static_cast<int>(d.layers.size());
}

} // namespace

QPixmap Director::getThumbnailAtAbs(int frame) const
{
    const auto it = thumbnails.find(frame);
    return it == thumbnails.end() ? QPixmap() : it->second;
}

QPixmap Director::getThumbnail(int index) const
{
    // The strip is as long as the layer with the most keys, so passing this test does not mean the
    // active layer has a key here. With 6 keys on the longest layer and 3 on the active one, index
    // 4 passes here and is turned away by the size check below.
    if (!stripIndexInRange(*this, index) || !activeLayerValid(*this))
        return {};
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (index >= static_cast<int>(frames.size()))
        return {};
    return getThumbnailAtAbs(keyframeAbsFromSeqIndex(activeLayer, index));
}

QString Director::getSoundFile(int index) const
{
    if (!stripIndexInRange(*this, index))
        return {};
    return getFrameSoundPath(index);
}

bool Director::getMarkerSet(int index) const
{
    if (!stripIndexInRange(*this, index) || !activeLayerValid(*this))
        return false;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (index >= static_cast<int>(frames.size()))
        return false;
    return timelineMarkers.count(keyframeAbsFromSeqIndex(activeLayer, index)) > 0;
}

QColor Director::getMarkerColor(int index) const
{
    // This check must come first: at() throws for a frame without a marker, and getMarkerSet has
    // already proved that the same frame has one.
    if (!getMarkerSet(index))
        return Qt::black;
    return timelineMarkers.at(keyframeAbsFromSeqIndex(activeLayer, index)).color;
}

QString Director::getFrameSoundPath(int index) const
{
    if (!activeLayerValid(*this) || index < 0 ||
        index >= static_cast<int>(layers[static_cast<std::size_t>(activeLayer)].frames.size()))
        return {};
    const SoundClip* clip = soundClips.findFirstAt(keyframeAbsFromSeqIndex(activeLayer, index));
    return clip ? clip->keyframe.path : QString();
}

bool Director::hasSound(int index) const
{
    // A clip whose path is empty counts as no sound, just like a key without a clip.
    return !getFrameSoundPath(index).isEmpty();
}

void Director::playSound(int)
{
    // Placeholder: previewing a clip's own file comes with the sound previews.
}

void Director::moveSound(int, int)
{
    // Placeholder: moving a sound clip with its undo step comes with the sound clip edits.
}

void Director::playTimelineSound(int index)
{
    if (!activeLayerValid(*this))
        return;
    playTimelineSoundAtAbs(keyframeAbsFromSeqIndex(activeLayer, index));
}

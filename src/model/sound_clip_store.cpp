/*
 * Keeps the clips in one vector searched from the front, so among clips on the same frame the
 * earliest inserted wins. Erasing does not rewind the id counter; only clear() restarts it.
 * Pointers returned by the find methods point into the vector and may dangle after an insert or
 * erase.
 */
#include "model/sound_clip_store.h"

#include <algorithm>
#include <utility>

void SoundClipStore::clear()
{
    clips.clear();
    nextId = 1;
}

SoundClip* SoundClipStore::find(int id)
{
    // as_const selects the const overload; without it this method would call itself endlessly.
    return const_cast<SoundClip*>(std::as_const(*this).find(id));
}

const SoundClip* SoundClipStore::find(int id) const
{
    for (const SoundClip& clip : clips)
        if (clip.id == id)
            return &clip;
    return nullptr;
}

SoundClip* SoundClipStore::findFirstAt(int frame)
{
    return const_cast<SoundClip*>(std::as_const(*this).findFirstAt(frame));
}

const SoundClip* SoundClipStore::findFirstAt(int frame) const
{
    for (const SoundClip& clip : clips)
        if (clip.start == frame && !clip.keyframe.path.isEmpty())
            return &clip;
    return nullptr;
}

int SoundClipStore::insert(int start, SoundKeyframe keyframe)
{
    SoundClip clip;
    clip.id = nextId++;
    clip.start = std::max(start, 0);
    clip.keyframe = std::move(keyframe);
    clips.push_back(std::move(clip));
    return clips.back().id;
}

bool SoundClipStore::erase(int id)
{
    const auto removed = std::erase_if(clips, [id](const SoundClip& c) { return c.id == id; });
    return removed > 0;
}

void SoundClipStore::shift(int fromFrame, int delta)
{
    if (delta == 0)
        return;
    // With fromFrame 10 and delta -15, a clip at 12 lands on 0 and one at 9 stays.
    for (SoundClip& clip : clips)
        if (clip.start >= fromFrame)
            clip.start = std::max(clip.start + delta, 0);
}

void SoundClipStore::promoteFromMap(const std::map<int, SoundKeyframe>& keys)
{
    // Adds to the clips already held, in ascending frame order.
    for (const auto& [frame, keyframe] : keys)
        if (!keyframe.path.isEmpty())
            insert(frame, keyframe);
}

/*
 * Gathers a clip's channel names in one list, whose own contents serve as the duplicate check, so
 * the first-met order is kept.
 */
#include "morph/morph_channel_names.h"

#include "model/group.h"

QStringList morphChannelNames(const Group& clip)
{
    QStringList names;
    for (const Layer& layer : clip.layers)
        for (const auto& [key, frame] : layer.frames)
            for (const MorphChannel& channel : frame.morphChannels)
                if (!channel.name.isEmpty() && !names.contains(channel.name))
                    names.append(channel.name);
    return names;
}

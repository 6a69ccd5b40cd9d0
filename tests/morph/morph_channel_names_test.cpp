// The channel names of a clip, as the inline morph rows list them.
#include "morph/morph_channel_names.h"

#include "model/group.h"

#include <gtest/gtest.h>

namespace {

MorphChannel namedChannel(const char* name)
{
    MorphChannel channel;
    channel.name = QString::fromLatin1(name);
    return channel;
}

TEST(MorphChannelNames, DistinctNamesInTheOrderFirstMetOverLayersKeysAndChannels)
{
    Group clip;
    clip.layers.assign(2, Layer());
    clip.layers[0].frames[5].morphChannels = {namedChannel("smile"), namedChannel("")};
    clip.layers[0].frames[0].morphChannels = {namedChannel("blink"), namedChannel("Smile")};
    clip.layers[1].frames[0].morphChannels = {namedChannel("smile"), namedChannel("frown")};
    // Keys in frame order (0 before 5), empty names left out, case kept apart.
    EXPECT_EQ(morphChannelNames(clip), (QStringList{"blink", "Smile", "smile", "frown"}));
}

TEST(MorphChannelNames, AClipWithoutChannelsHasNoNames)
{
    Group clip;
    EXPECT_TRUE(morphChannelNames(clip).isEmpty());
    clip.layers.assign(1, Layer());
    clip.layers[0].frames[0] = Frame();
    EXPECT_TRUE(morphChannelNames(clip).isEmpty());
}

} // namespace

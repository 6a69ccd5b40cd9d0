// The onion-skin slots and the drawings shown as onion skins.
#include "director/core/director.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectorOnion, SlotsOneToFiveReadTheirSettingsOthersAreOff)
{
    Director& d = Director::instance();
    d.onionPrevSlotEnabled = {true, true, false, true, true};
    d.onionNextSlotEnabled = {true, true, true, true, false};
    d.onionPrevOpacity = {0.5f, 0.4f, 0.3f, 0.2f, 0.1f};
    d.onionNextOpacity = {0.9f, 0.8f, 0.7f, 0.6f, 0.55f};
    EXPECT_FALSE(d.isOnionSlotEnabled(true, 3));
    EXPECT_TRUE(d.isOnionSlotEnabled(true, 4));
    EXPECT_FALSE(d.isOnionSlotEnabled(false, 5));
    EXPECT_TRUE(d.isOnionSlotEnabled(false, 1));
    for (const int slot : {-1, 0, 6}) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(d.isOnionSlotEnabled(true, slot));
        EXPECT_FALSE(d.isOnionSlotEnabled(false, slot));
        EXPECT_EQ(d.getOnionOpacity(true, slot), 0.0f);
        EXPECT_EQ(d.getOnionOpacity(false, slot), 0.0f);
    }
    EXPECT_EQ(d.getOnionOpacity(true, 1), 0.5f);
    EXPECT_EQ(d.getOnionOpacity(true, 5), 0.1f);
    EXPECT_EQ(d.getOnionOpacity(false, 2), 0.8f);
}

TEST(DirectorOnion, DrawingsAreCountedInKeysFromTheFramesOwnKey)
{
    Director& d = Director::instance();
    // Layer 0 has keys at 0, 4 and 10; layer 1 has none.
    d.layers.assign(2, Layer());
    for (const int key : {0, 4, 10})
        d.layers[0].frames[key] = Frame();
    const struct
    {
        int frame, slot;
        bool previous;
        int layer, expected;
    } cases[] = {
        {4, 1, true, 0, 0},  // on a key: the key before it
        {4, 2, true, 0, -1}, // past the first key
        {6, 1, true, 0, 4},  // inside a span: its own key is the first previous drawing
        {6, 2, true, 0, 0},   {6, 1, false, 0, 10},
        {6, 2, false, 0, -1}, // past the last key
        {0, 1, true, 0, -1},  {0, 2, false, 0, 10},
        {20, 1, true, 0, 4}, // beyond the layer: counted from its last key
        {4, 1, true, 1, -1}, // a layer without keys
        {4, 1, true, 2, -1}, // no such layer
        {4, 1, true, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << " slot " << c.slot
                     << (c.previous ? " previous" : " next") << " layer " << c.layer);
        EXPECT_EQ(d.getOnionDrawingFrame(c.frame, c.slot, c.previous, c.layer), c.expected);
    }
}

TEST(DirectorOnion, AClipChangeDiamondIsNoDrawingOfItsOwn)
{
    // Drawings at 0, 10 and 20, with clip-change diamonds at 5 and 15 that only change what a
    // clip of the drawing before shows: the skins step from drawing to drawing over them. A
    // second layer ends on a diamond at 15 after its drawings at 0 and 10.
    Director& d = Director::instance();
    d.layers.assign(2, Layer());
    for (const int key : {0, 10, 20})
        d.layers[0].frames[key] = Frame();
    for (const int key : {0, 10})
        d.layers[1].frames[key] = Frame();
    Frame diamond;
    diamond.clipOnlyChange = true;
    for (const int key : {5, 15})
        d.layers[0].frames[key] = diamond;
    d.layers[1].frames[15] = diamond;
    const struct
    {
        int frame, slot;
        bool previous;
        int layer, expected;
    } cases[] = {
        {0, 1, false, 0, 10},
        {0, 2, false, 0, 20},
        {0, 3, false, 0, -1},
        {10, 1, true, 0, 0},
        {20, 1, true, 0, 10},
        {20, 2, true, 0, 0},
        // On a diamond, inside the span of key 0: key 0 is the drawing shown.
        {5, 1, true, 0, 0},
        {5, 1, false, 0, 10},
        {12, 1, true, 0, 10},
        {12, 2, true, 0, 0},
        {12, 1, false, 0, 20},
        // Beyond the layer: counted from its last drawing, also where a diamond ends it.
        {25, 1, true, 0, 10},
        {30, 1, true, 1, 0},
        {30, 1, false, 1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "frame " << c.frame << " slot " << c.slot
                     << (c.previous ? " previous" : " next") << " layer " << c.layer);
        EXPECT_EQ(d.getOnionDrawingFrame(c.frame, c.slot, c.previous, c.layer), c.expected);
    }
}

} // namespace

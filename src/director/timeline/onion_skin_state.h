#ifndef VK_DIRECTOR_TIMELINE_ONION_SKIN_STATE_H
#define VK_DIRECTOR_TIMELINE_ONION_SKIN_STATE_H

// The onion-skin settings: how many drawings or frames show on either side, their tints,
// opacities and which slots are on. The Director carries it as a base, so its members keep
// their names as Director members.

#include <QColor>

#include <array>

struct OnionSkinState
{
    enum OnionSkinSourceMode { OnionDrawings = 0, OnionFrames = 1 };
    enum OnionSkinColorMode { OnionTinted = 0, OnionUntinted = 1 };
    int previousOnionSkins = 1;
    int nextOnionSkins = 1;
    bool onionSkinEnabled = false;
    int onionSkinSourceMode = OnionFrames;
    int onionSkinColorMode = OnionTinted;
    QColor onionPrevTintColor{214, 69, 65};
    QColor onionNextTintColor{80, 196, 73};
    bool onionCountsLinked = true;
    bool onionOpacityLinked = true;
    std::array<float, 5> onionPrevOpacity{0.5f, 0.35f, 0.22f, 0.14f, 0.08f};
    std::array<float, 5> onionNextOpacity{0.5f, 0.35f, 0.22f, 0.14f, 0.08f};
    std::array<bool, 5> onionPrevSlotEnabled{true, true, true, true, true};
    std::array<bool, 5> onionNextSlotEnabled{true, true, true, true, true};
};

#endif // VK_DIRECTOR_TIMELINE_ONION_SKIN_STATE_H

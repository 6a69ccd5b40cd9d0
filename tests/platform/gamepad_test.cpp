// Reading the game controller: the dead zones, the readers by source id, the source lists, and a
// virtual controller read through the system controller library (no device needed).
#include "platform/gamepad.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Hands back whatever the test last put in raw, so polling can be checked without a device or SDL.
struct FakeGamepad final : GamepadSource
{
    GamepadRaw raw;
    GamepadRaw read() override { return raw; }
};

} // namespace

TEST(Gamepad, DeadZones)
{
    struct Case
    {
        // A stick at 0.59 gives (0.59 - 0.18) / 0.82 = 0.5, so it leaves the dead zone at 0
        // without a jump and still reaches 1. Triggers are cut but not stretched: 0.17 stays 0.17.
        // A negative stick value keeps its sign, while a negative trigger value becomes 0. NAN is
        // false in every ordered comparison, so it needs care to end as 0.
        float raw, stick, trigger;
    };
    // Sticks: below 0.18 is 0, the rest stretched by 1 / 0.82; triggers: below 0.05 is 0.
    const Case cases[] = {{0.17f, 0.0f, 0.17f},        {0.59f, 0.5f, 0.59f},
                          {-1.0f, -1.0f, 0.0f},        {0.04f, 0.0f, 0.0f},
                          {0.6f, 0.42f / 0.82f, 0.6f}, {1.0f, 1.0f, 1.0f},
                          {0.18f, 0.0f, 0.18f},        {NAN, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(gamepadStickValue(c.raw), c.stick, 1e-6) << c.raw;
        EXPECT_NEAR(gamepadTriggerValue(c.raw), c.trigger, 1e-6) << c.raw;
    }
}

TEST(Gamepad, ReadersBySourceId)
{
    // Each axis and trigger gets its own value, so a reader that picks the wrong one is noticed.
    GamepadState state;
    state.connected = true;
    state.leftX = 0.1f;
    state.leftY = 0.2f;
    state.rightX = 0.3f;
    state.rightY = 0.4f;
    state.leftTrigger = 0.5f;
    state.rightTrigger = 0.75f;
    state.buttons[1] = true;                    // B, id 10
    EXPECT_FALSE(gamepadControlHeld(state, 7)); // exactly 0.5 is not held
    EXPECT_TRUE(gamepadControlHeld(state, 8));
    EXPECT_TRUE(gamepadControlHeld(state, 10));
    EXPECT_FALSE(gamepadControlHeld(state, 9));
    EXPECT_FALSE(gamepadControlHeld(state, 1));
    // An id that belongs to the other direction reads as 0: 4 is the left stick's y, so asking for
    // its x gives nothing.
    EXPECT_EQ(gamepadStickX(state, 4), 0.0f);
    EXPECT_EQ(gamepadStickY(state, 3), 0.0f);
    EXPECT_EQ(gamepadStickX(state, 1), 0.1f);
    EXPECT_EQ(gamepadStickX(state, 5), 0.3f);
    EXPECT_EQ(gamepadStickY(state, 2), 0.4f);
    EXPECT_EQ(gamepadStickY(state, 4), 0.2f);
    EXPECT_EQ(gamepadTrigger(state, 8), 0.75f);
    // A button read as a trigger is either fully pressed or not at all: 10 is held and gives 1, 11
    // is not and gives 0.
    EXPECT_EQ(gamepadTrigger(state, 10), 1.0f);
    EXPECT_EQ(gamepadTrigger(state, 11), 0.0f);
    EXPECT_EQ(gamepadTrigger(state, 3), 0.0f);
}

TEST(Gamepad, ControllersWithoutANameOrALayout)
{
    FakeGamepad fake;
    // The fake is a local object, so the previous source must be put back before the test returns
    // or the installed pointer would dangle. The checks in between are EXPECT, which do not leave
    // the function early.
    GamepadSource* before = installGamepadSource(&fake);
    EXPECT_FALSE(pollGamepad().connected);
    fake.raw.connected = true;
    fake.raw.axes = {1.0f, 1.0f, 1.0f, 1.0f};
    fake.raw.buttons[0] = true;
    GamepadState state = pollGamepad();
    EXPECT_TRUE(state.connected);
    EXPECT_EQ(state.name, QStringLiteral("Controller"));
    // Without the standard layout nothing is read.
    EXPECT_EQ(state.leftX, 0.0f);
    EXPECT_FALSE(state.buttons[0]);
    fake.raw.mapped = true;
    fake.raw.vendor = QStringLiteral("Pad");
    state = pollGamepad();
    EXPECT_EQ(state.name, QStringLiteral("Pad"));
    // The dead zone leaves a full push at 1, since (1 - 0.18) / 0.82 = 1.
    EXPECT_EQ(state.leftX, 1.0f);
    EXPECT_TRUE(state.buttons[0]);
    installGamepadSource(before);
}

TEST(Gamepad, SourceLists)
{
    const auto buttons = gamepadSourceEntries(7);
    // None and ten buttons make eleven; the size is asserted because the entries are then read by
    // index.
    ASSERT_EQ(buttons.size(), 11u);
    EXPECT_EQ(buttons[0], std::make_pair(QStringLiteral("None"), 0));
    EXPECT_EQ(buttons[10], std::make_pair(QStringLiteral("Right"), 18));
    EXPECT_EQ(gamepadSourceEntries(1).size(), 4u);
    const auto other = gamepadSourceEntries(9);
    ASSERT_EQ(other.size(), 2u);
    EXPECT_EQ(other[0], std::make_pair(QStringLiteral("Off"), -1));
    EXPECT_EQ(other[1], std::make_pair(QStringLiteral("Camera"), 0));
    const auto turn = gamepadSourceEntries(4);
    ASSERT_EQ(turn.size(), 18u); // off, camera, four axes, ten buttons, two key pairs
    // Index 16 comes after 2 + 4 + 10 other entries, so it is the first key pair. Its id is
    // negative, which keeps it apart from the controls of the pad.
    EXPECT_EQ(turn[16], std::make_pair(QStringLiteral("A/D"), -14));
    EXPECT_EQ(gamepadSourceEntries(5).size(), 15u);
    EXPECT_EQ(gamepadSourceEntries(6).size(), 18u);
}

TEST(Gamepad, AVirtualControllerPushedUpReadsUp)
{
    // The reader is made before the device is attached: SDL must be running by then, and the test
    // never calls SDL_Init itself.
    SystemGamepadSource source;
    SDL_VirtualJoystickDesc desc;
    // Clears the fields not set below, among them the callback pointers, which SDL would otherwise
    // find filled with garbage.
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Virtual axes and buttons are set through an open joystick, so the test keeps a handle of its
    // own beside the reader.
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    ASSERT_NE(handle, nullptr) << SDL_GetError();
    // The library's y grows downwards: fully up is its lowest value.
    SDL_JoystickSetVirtualAxis(handle, SDL_CONTROLLER_AXIS_LEFTY, -32768);
    SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_B, 1);
    const GamepadState state = gamepadStateFrom(source.read());
    EXPECT_TRUE(state.connected);
    // -32768 has no positive counterpart in 16 bits; turning the axis over must still give 1 and
    // not slightly more.
    EXPECT_FLOAT_EQ(state.leftY, 1.0f);
    EXPECT_FLOAT_EQ(state.leftX, 0.0f);
    EXPECT_TRUE(state.buttons[1]);
    SDL_JoystickClose(handle);
    SDL_JoystickDetachVirtual(index);
    // The same reader has to notice that its device is gone.
    EXPECT_FALSE(source.read().connected);
}

TEST(Gamepad, AControllerListedAfterAStickWithoutALayoutIsTheOneRead)
{
    SystemGamepadSource source;
    // Returns the device index, or a negative number when SDL refuses the device.
    const auto attach = [](SDL_JoystickType type, int axes, int buttons) {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = Uint16(type);
        desc.naxes = Uint16(axes);
        desc.nbuttons = Uint16(buttons);
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    // A flight stick the library has no controller layout for comes first.
    const int stick = attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 3, 4);
    ASSERT_GE(stick, 0) << SDL_GetError();
    // The rest of the test depends on this: with a layout, the stick would be a valid choice and
    // nothing would have to replace it.
    ASSERT_FALSE(SDL_IsGameController(stick));
    // With nothing better attached the stick is still reported as connected. This read also makes
    // the reader settle on it, so the next one has to switch.
    const GamepadRaw alone = source.read();
    EXPECT_TRUE(alone.connected);
    EXPECT_FALSE(alone.mapped);
    // A game controller plugged in afterwards is taken over the stick, and read.
    const int pad = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                           SDL_CONTROLLER_BUTTON_MAX);
    ASSERT_GE(pad, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(pad));
    SDL_Joystick* handle = SDL_JoystickOpen(pad);
    ASSERT_NE(handle, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualButton(handle, SDL_CONTROLLER_BUTTON_A, 1);
    const GamepadRaw both = source.read();
    EXPECT_TRUE(both.connected);
    EXPECT_TRUE(both.mapped);
    EXPECT_TRUE(both.buttons[0]);
    // A new reader with both attached takes the controller at once.
    SystemGamepadSource fresh;
    // The stick has the lower index, so taking the first device found would fail here.
    EXPECT_TRUE(fresh.read().mapped);
    SDL_JoystickClose(handle);
    // The later device is detached first, because removing one moves the indexes after it down and
    // would make pad point elsewhere.
    SDL_JoystickDetachVirtual(pad);
    SDL_JoystickDetachVirtual(stick);
}

#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <utility>
#include <vector>

// One read of the game controller. A state that is not connected has every value 0 or false.
struct GamepadState
{
    bool connected = false;
    QString name;
    float leftX = 0.0f; // -1..1 after the dead zone; y grows upwards
    float leftY = 0.0f;
    float rightX = 0.0f;
    float rightY = 0.0f;
    float leftTrigger = 0.0f; // 0..1 after the dead zone
    float rightTrigger = 0.0f;
    // A, B, X, Y, left shoulder, right shoulder, d-pad up, down, left, right.
    std::array<bool, 10> buttons{};
};

// What a controller reports before the dead zones: axes -1..1 (y already pointing up),
// triggers 0..1.
struct GamepadRaw
{
    bool connected = false;
    QString vendor;
    bool mapped = false;         // the controller has the standard stick-and-button layout
    std::array<float, 4> axes{}; // left x, left y, right x, right y
    std::array<float, 2> triggers{};
    std::array<bool, 10> buttons{};
};

// Where controller values come from; the program reads a real controller, tests a fake.
class GamepadSource
{
public:
    virtual ~GamepadSource() = default;
    virtual GamepadRaw read() = 0;
};

// The controller read through the system's controller library on the GUI thread. It keeps one
// open controller and opens the first one again when that one is detached.
class SystemGamepadSource final : public GamepadSource
{
public:
    SystemGamepadSource();
    ~SystemGamepadSource() override;
    GamepadRaw read() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Installs the source `pollGamepad` reads (null: the system's controller); returns the one
// installed before. The caller keeps ownership.
GamepadSource* installGamepadSource(GamepadSource* source);
GamepadState pollGamepad();

// The dead zones: a stick axis below 0.18 reads 0 and the rest is stretched to reach 1; a
// trigger below 0.05 reads 0.
float gamepadStickValue(float raw);
float gamepadTriggerValue(float raw);
GamepadState gamepadStateFrom(const GamepadRaw& raw);

// Readers by source id: sticks 1-6, triggers 7-8, buttons 9-18.
bool gamepadControlHeld(const GamepadState& state, int id);
float gamepadStickX(const GamepadState& state, int id);
float gamepadStickY(const GamepadState& state, int id);
float gamepadTrigger(const GamepadState& state, int id);

// The entries (text, source id) a source chooser of that kind offers.
std::vector<std::pair<QString, int>> gamepadSourceEntries(int kind);

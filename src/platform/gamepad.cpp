/*
 * Turns the state of a game controller into dead-zoned values that callers look up by numeric
 * source id. On each poll a source yields a GamepadRaw, either an installed one or a system reader
 * built on SDL, and gamepadStateFrom filters it into a GamepadState. The reader functions then
 * pick a value out of that state by id, and gamepadSourceEntries offers the same ids as menu
 * choices. The ids, the button order and the two arrays of buttons have to stay in step, since
 * nothing but position ties them together.
 */
#include "platform/gamepad.h"

#include <QCoreApplication>
#include <QObject>

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {

// Borrowed, never deleted here: an installed source has to outlive its installation, because each
// poll calls through this pointer.
GamepadSource* g_gamepadSource = nullptr;

constexpr float kStickDeadZone = 0.18f;
constexpr float kTriggerDeadZone = 0.05f;

float axisOf(SDL_GameController* pad, SDL_GameControllerAxis axis)
{
    // SDL axes run from -32768 to 32767, so full negative deflection comes out slightly below -1;
    // the clamp in gamepadStickValue absorbs that.
    return float(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

} // namespace

// At most one of the two handles is set at a time: read closes a plain joystick before it opens a
// controller.
struct SystemGamepadSource::Impl
{
    bool started = false;
    SDL_GameController* pad = nullptr;
    SDL_Joystick* joystick = nullptr; // a joystick without a controller mapping

    void close()
    {
        // A controller handle owns the joystick beneath it, so closing the controller is enough.
        // Clearing both pointers makes a second call harmless.
        if (pad)
            SDL_GameControllerClose(pad);
        else if (joystick)
            SDL_JoystickClose(joystick);
        pad = nullptr;
        joystick = nullptr;
    }
};

SystemGamepadSource::SystemGamepadSource() : m_impl(std::make_unique<Impl>())
{
    // The program keeps its own signal handling and reads the controller in the background too;
    // button ids follow positions, not the labels printed on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // The hints come first so that they are in place when the subsystem starts. If starting fails,
    // read keeps returning a disconnected result and the destructor has nothing to shut down.
    m_impl->started = SDL_Init(SDL_INIT_GAMECONTROLLER) == 0;
}

SystemGamepadSource::~SystemGamepadSource()
{
    // The device has to be closed while the subsystem is still running.
    m_impl->close();
    if (m_impl->started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

GamepadRaw SystemGamepadSource::read()
{
    GamepadRaw raw;
    Impl& m = *m_impl;
    if (!m.started)
        return raw;
    // Refreshes the device list and the button and axis values that the calls below report; no SDL
    // event loop here does it for them.
    SDL_GameControllerUpdate();
    SDL_Joystick* open = m.pad ? SDL_GameControllerGetJoystick(m.pad) : m.joystick;
    // A detached device is dropped before the scan, so a replacement already plugged in can be
    // opened within this same read.
    if (open && !SDL_JoystickGetAttached(open))
        m.close();
    // The first device the library knows as a game controller wins, wherever it is listed and
    // also when it arrives after a stick without a layout was taken: a plain joystick reads no
    // buttons or axes here, so it serves only when no controller is there.
    if (!m.pad) {
        for (int i = 0; i < SDL_NumJoysticks() && !m.pad; ++i)
            if (SDL_IsGameController(i)) {
                if (m.joystick)
                    m.close();
                // A failed open leaves the pointer null and the loop moves on to the next device.
                // If no controller opens, the plain joystick closed above can be picked up again
                // below.
                m.pad = SDL_GameControllerOpen(i);
            }
    }
    if (!m.pad && !m.joystick)
        for (int i = 0; i < SDL_NumJoysticks() && !m.joystick; ++i)
            m.joystick = SDL_JoystickOpen(i);
    if (!m.pad && !m.joystick)
        return raw;
    raw.connected = true;
    if (!m.pad) {
        raw.vendor = QString::fromUtf8(SDL_JoystickName(m.joystick));
        return raw;
    }
    raw.mapped = true;
    raw.vendor = QString::fromUtf8(SDL_GameControllerName(m.pad));
    // The library's y grows downwards; ours grows upwards.
    raw.axes = {axisOf(m.pad, SDL_CONTROLLER_AXIS_LEFTX), -axisOf(m.pad, SDL_CONTROLLER_AXIS_LEFTY),
                axisOf(m.pad, SDL_CONTROLLER_AXIS_RIGHTX),
                -axisOf(m.pad, SDL_CONTROLLER_AXIS_RIGHTY)};
    raw.triggers = {axisOf(m.pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                    axisOf(m.pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT)};
    // The order is that of GamepadRaw::buttons and of source ids 9 to 18: A at index 0 is id 9,
    // d-pad right at index 9 is id 18.
    constexpr SDL_GameControllerButton kButtons[10] = {SDL_CONTROLLER_BUTTON_A,
                                                       SDL_CONTROLLER_BUTTON_B,
                                                       SDL_CONTROLLER_BUTTON_X,
                                                       SDL_CONTROLLER_BUTTON_Y,
                                                       SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                       SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                       SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                       SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                       SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                       SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    for (int i = 0; i < 10; ++i)
        raw.buttons[std::size_t(i)] = SDL_GameControllerGetButton(m.pad, kButtons[i]) != 0;
    return raw;
}

GamepadSource* installGamepadSource(GamepadSource* source)
{
    // Returning the former source lets a caller put it back by installing it again.
    GamepadSource* before = g_gamepadSource;
    g_gamepadSource = source;
    return before;
}

GamepadState pollGamepad()
{
    if (g_gamepadSource)
        return gamepadStateFrom(g_gamepadSource->read());
    // Built on the first poll that finds no installed source, so SDL is not started here while a
    // fake is in use; it then lives until the program exits.
    static SystemGamepadSource system;
    return gamepadStateFrom(system.read());
}

float gamepadStickValue(float raw)
{
    const float magnitude = std::abs(raw);
    // Written as a negated comparison so that NaN also reads as 0.
    if (!(magnitude >= kStickDeadZone))
        return 0.0f;
    // Stretching from the edge of the dead zone avoids a jump there: 0.18 gives 0, 0.59 gives 0.41
    // / 0.82 = 0.5, and 1 gives 1.
    const float scaled = std::min((magnitude - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
    return raw < 0.0f ? -scaled : scaled;
}

float gamepadTriggerValue(float raw)
{
    if (!(raw >= kTriggerDeadZone))
        return 0.0f;
    // Unlike a stick, a trigger is not stretched: 0.05 stays 0.05. Negative and NaN values have
    // already become 0.
    return std::min(raw, 1.0f);
}

GamepadState gamepadStateFrom(const GamepadRaw& raw)
{
    GamepadState state;
    if (!raw.connected)
        return state;
    state.connected = true;
    // A device that reports no name gets a translated general one, so a connected state has a name
    // to show.
    state.name = raw.vendor.isEmpty() ? QObject::tr("Controller") : raw.vendor;
    // Without a standard layout only the connection and the name are passed on; sticks, triggers
    // and buttons stay at rest.
    if (!raw.mapped)
        return state;
    state.leftX = gamepadStickValue(raw.axes[0]);
    state.leftY = gamepadStickValue(raw.axes[1]);
    state.rightX = gamepadStickValue(raw.axes[2]);
    state.rightY = gamepadStickValue(raw.axes[3]);
    state.leftTrigger = gamepadTriggerValue(raw.triggers[0]);
    state.rightTrigger = gamepadTriggerValue(raw.triggers[1]);
    state.buttons = raw.buttons;
    return state;
}

bool gamepadControlHeld(const GamepadState& state, int id)
{
    // A trigger counts as held only past half way: 0.5 is not held, 0.51 is.
    if (id == 7)
        return state.leftTrigger > 0.5f;
    if (id == 8)
        return state.rightTrigger > 0.5f;
    if (id >= 9 && id <= 18)
        return state.buttons[std::size_t(id - 9)];
    return false;
}

float gamepadStickX(const GamepadState& state, int id)
{
    // Ids 1 and 2 stand for a whole stick and answer in both gamepadStickX and gamepadStickY; 3 to
    // 6 are single axes and answer in just one of them.
    if (id == 1 || id == 3)
        return state.leftX;
    if (id == 2 || id == 5)
        return state.rightX;
    return 0.0f;
}

float gamepadStickY(const GamepadState& state, int id)
{
    if (id == 1 || id == 4)
        return state.leftY;
    if (id == 2 || id == 6)
        return state.rightY;
    return 0.0f;
}

float gamepadTrigger(const GamepadState& state, int id)
{
    if (id == 7)
        return state.leftTrigger;
    if (id == 8)
        return state.rightTrigger;
    // A button acts as a trigger that is either fully pressed or released, so one binding can take
    // either kind.
    if (id >= 9 && id <= 18)
        return state.buttons[std::size_t(id - 9)] ? 1.0f : 0.0f;
    return 0.0f;
}

std::vector<std::pair<QString, int>> gamepadSourceEntries(int kind)
{
    using Entries = std::vector<std::pair<QString, int>>;
    // Names of controller inputs as the drive menus list them.
    auto entry = [](const char* text, int id) {
        // The text is looked up on each call, so the entries follow the translation installed at
        // that time; QT_TRANSLATE_NOOP only marks the literals for extraction.
        return std::make_pair(QCoreApplication::translate("Gamepad", text), id);
    };
    const Entries buttons = {entry(QT_TRANSLATE_NOOP("Gamepad", "A"), 9),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "B"), 10),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "X"), 11),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "Y"), 12),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "LB"), 13),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "RB"), 14),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "Up"), 15),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "Down"), 16),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "Left"), 17),
                             entry(QT_TRANSLATE_NOOP("Gamepad", "Right"), 18)};
    // Ids of 0 and below match no branch of the reader functions, which return 0 or false for
    // them; the caller has to handle these choices itself.
    const Entries offCamera = {entry(QT_TRANSLATE_NOOP("Gamepad", "Off"), -1),
                               entry(QT_TRANSLATE_NOOP("Gamepad", "Camera"), 0)};
    const Entries axes = {entry(QT_TRANSLATE_NOOP("Gamepad", "L stick X"), 3),
                          entry(QT_TRANSLATE_NOOP("Gamepad", "L stick Y"), 4),
                          entry(QT_TRANSLATE_NOOP("Gamepad", "R stick X"), 5),
                          entry(QT_TRANSLATE_NOOP("Gamepad", "R stick Y"), 6)};
    Entries out;
    auto add = [&out](const Entries& more) { out.insert(out.end(), more.begin(), more.end()); };
    switch (kind) {
    case 0:
        add(offCamera);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "L stick"), 1),
             entry(QT_TRANSLATE_NOOP("Gamepad", "R stick"), 2),
             entry(QT_TRANSLATE_NOOP("Gamepad", "WASD"), -10),
             entry(QT_TRANSLATE_NOOP("Gamepad", "Arrows"), -11)});
        break;
    case 1:
        add(offCamera);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "L stick"), 1),
             entry(QT_TRANSLATE_NOOP("Gamepad", "R stick"), 2)});
        break;
    case 2:
    case 3:
    case 4:
        add(offCamera);
        add(axes);
        // Kind 2 stops at the axes. Kinds 3 and 4 add the buttons and key pairs, up and down for
        // 3, left and right for 4.
        if (kind == 3) {
            add(buttons);
            add({entry(QT_TRANSLATE_NOOP("Gamepad", "W/S"), -12),
                 entry(QT_TRANSLATE_NOOP("Gamepad", "Up/Down"), -13)});
        } else if (kind == 4) {
            add(buttons);
            add({entry(QT_TRANSLATE_NOOP("Gamepad", "A/D"), -14),
                 entry(QT_TRANSLATE_NOOP("Gamepad", "Left/Right"), -15)});
        }
        break;
    case 5:
        add(offCamera);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "L trigger"), 7),
             entry(QT_TRANSLATE_NOOP("Gamepad", "R trigger"), 8)});
        add(buttons);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "Key…"), -20)});
        break;
    case 6:
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "Off"), -1)});
        add(axes);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "L trigger"), 7),
             entry(QT_TRANSLATE_NOOP("Gamepad", "R trigger"), 8)});
        add(buttons);
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "Key…"), -20)});
        break;
    case 7:
        // Here id 0 is listed as None, while other kinds list it as Camera, so an id has to be
        // read together with its kind.
        add({entry(QT_TRANSLATE_NOOP("Gamepad", "None"), 0)});
        add(buttons);
        break;
    default:
        add(offCamera);
    }
    return out;
}

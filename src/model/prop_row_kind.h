#pragma once

// The scene-property rows of the timeline, by the numbers the Director's key selection and key
// moves take. The advanced timeline's scene sections use the same numbers, so a row's section can
// be handed to the Director as it is.
enum class PropRowKind : int {
    None = -1,
    Camera = 1,
    Sound = 2,
    Background = 3,
    Fx = 4,
};

#pragma once

#include <functional>

// Called before a held picture is decoded, when set: tests make the decoding fail there, as
// memory running out would.
extern std::function<void()> embeddedPictureDecodeStarting;

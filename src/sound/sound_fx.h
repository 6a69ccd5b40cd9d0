#pragma once

// Stateless sound clip effects. A clip's volume is not part of the effect chain: callers scale
// what they mix or play by volumeToGain of it.
namespace SoundFx {

// The linear gain of a clip volume in per cent: silence below 1, -40 dB at 1 rising to 0 dB at
// 100, and above 100 up to +6 dB at 120 (higher volumes count as 120).
double volumeToGain(int volumePercent);

} // namespace SoundFx

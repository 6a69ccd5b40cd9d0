#pragma once

class Director;

// Whether the part on the stage holds edits not yet packed into its clip: it was marked edited,
// unless the steps taken on it since it was unpacked were all undone. Such a part is as it was
// unpacked, so packing it must neither mark the scene modified nor fit its clip again.
bool characterStageHoldsEdits(const Director& director);

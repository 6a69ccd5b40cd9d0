#pragma once

#include <functional>

// Called while an item's snapshot is taken from the staging record, when set: tests make the
// taking fail there, as memory running out would.
extern std::function<void()> libraryItemSnapshotTaking;

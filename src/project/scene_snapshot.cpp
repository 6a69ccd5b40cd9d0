/*
 * Defaults the record's constructors, assignments and destructor out of line; a copy duplicates
 * member by member, a move hands the containers over.
 */
#include "project/scene_snapshot.h"

SceneSnapshot::SceneSnapshot() = default;
SceneSnapshot::SceneSnapshot(const SceneSnapshot& other) = default;
SceneSnapshot::SceneSnapshot(SceneSnapshot&& other) noexcept = default;
SceneSnapshot& SceneSnapshot::operator=(const SceneSnapshot& other) = default;
SceneSnapshot& SceneSnapshot::operator=(SceneSnapshot&& other) noexcept = default;
SceneSnapshot::~SceneSnapshot() = default;

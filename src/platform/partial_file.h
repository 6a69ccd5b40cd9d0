#pragma once

#include <QString>

// Files written in parts beside their target and moved over it only when whole, so a failed or
// cancelled write never costs the user the file that was there.

// An unused hidden name in the target's folder: ".<base>_<tag>-<random>.<suffix>".
QString partialPathBeside(const QString& target, const QString& tag, const QString& suffix);

// Moves `from` over `to` in one step, replacing a file there (both in one folder). On failure
// `reason` (when given) gets the system's words for it.
bool moveOver(const QString& from, const QString& to, QString* reason = nullptr);

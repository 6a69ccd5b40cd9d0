#pragma once

#include <QString>

// Renames a file or a folder in place (the same file system), never over an item already there.
// False, with the reason in the system's words in `error`, when it cannot: the caller tells the
// person why, where a bare "could not" would leave them guessing.
bool renamePath(const QString& from, const QString& to, QString* error);

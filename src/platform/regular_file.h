#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// Reads a whole file named by outside input (a path from a document, say) without ever blocking
// or reading without bound: only a regular file (after links) of at most maxBytes is read. The
// file is opened without blocking and checked on the open handle, so a path swapped for a pipe or
// a device after a check elsewhere is still refused. False, with out emptied, otherwise.
bool readRegularFileBounded(const QString& path, std::int64_t maxBytes, QByteArray* out);

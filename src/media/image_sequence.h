#pragma once

#include <QList>
#include <QString>

// Numbered picture files, one per frame: splitting a file name around its frame number, and
// turning the files a user picked into the ordered paths of one sequence. No state; nothing is
// opened or read, and nothing is shown.
namespace ImageSequence {

struct ParsedFileName
{
    QString prefix;    // the base name before the frame number
    QString suffix;    // the base name after the frame number
    QString extension; // with its leading dot, lower case
    int number = 0;
    // Digits of a number written zero-padded or with three or more digits, else 0.
    int padWidth = 0;
    bool hasNumber = false;
};

// Splits a bare file name (no folder) at the last run of decimal digits of its base name. A name
// without a dot (or with only a leading one) gives an empty record; a run that does not fit a
// signed 32-bit integer counts as no number.
ParsedFileName parseFileName(const QString& fileName);

// The absolute paths to import, in import order. Only existing files count. One file grows to the
// unbroken run of consecutive numbers around it among the files of its folder; several files are
// only ordered (by number when they form one sequence, else by file name).
QList<QString> resolveImportPaths(const QList<QString>& paths);

} // namespace ImageSequence

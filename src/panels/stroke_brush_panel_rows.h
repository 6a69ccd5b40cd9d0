#pragma once

#include <QString>
#include <QStringList>

// The arithmetic and texts behind the brush panel's row actions, kept apart from the widget so
// that they can be checked without one.

// The file name offered when a brush is exported: the name with every character a file system
// may refuse (\ / : * ? " < > |) replaced by "_", and the pack suffix.
QString strokeBrushExportFileName(const QString& brushName);

// What a deletion question lists: the names one per line, or, past ten, only their count in
// `countText` ("%1 presets"), so that the question stays readable.
QString strokeBrushDeletionSummary(const QStringList& names, const QString& countText);

// Where a library entry at `sourcePosition` goes when dropped before or after the entry at
// `targetPosition`: the position to move it to once it has been taken out of the list.
int strokeBrushReorderDestination(int sourcePosition, int targetPosition, bool before);

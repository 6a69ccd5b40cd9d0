#pragma once

class QSettings;

// Writes every key of the start-up table that the store does not hold yet, in table order, then
// syncs. A value already present is never overwritten, whatever its type.
void seedSettingsStore(QSettings& store);

// The eraser mode a store without "draw/erasermode" starts with, derived from the keys older
// versions wrote ("draw/erasewholesegments", "draw/eraserprecision"), which are only read.
int seededEraserMode(const QSettings& store);

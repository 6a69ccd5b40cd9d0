#pragma once

#include "motion/motion_library.h"

#include <QByteArray>
#include <QString>

#include <vector>

// One captured action as an action pack stores it.
struct CapturedActionRecord
{
    QString key;
    QString label;
    QString group;
    bool loop = false;
    MotionLibraryClip clip;
};

// The limits that bound what a damaged pack can make the reader allocate.
constexpr quint32 kActionPackMaxRecords = 10000;
constexpr quint32 kActionPackMaxSamples = 200000;
constexpr quint32 kActionPackMaxString = 1048576;

// Reads the records of a pack; a damaged pack gives the records before the damage, never an
// error. A file that cannot be opened gives none. `whole`, when given, says whether every record
// the pack holds was read: true for an absent file, false for one that cannot be opened, is of
// another format, is damaged or holds more than its records.
std::vector<CapturedActionRecord> readActionPack(const QString& path, bool* whole = nullptr);
std::vector<CapturedActionRecord> readActionPackBytes(const QByteArray& bytes,
                                                      bool* whole = nullptr);
// Writes a whole pack through a save file: the old file stays unless the new one is complete.
bool writeActionPack(const QString& path, const std::vector<CapturedActionRecord>& records,
                     QString* error);
// The key part made of a display name: "My Walk!" gives "my-walk", "!!!" gives "action".
QString capturedActionSlug(const QString& name);

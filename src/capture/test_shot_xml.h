#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// The settings file beside the test shots of one level ("stopmo_tests.xml" in "Tests/"): a
// "body" element holding one element per shot, named "T" and the shot's file name without
// ".jpg", whose children carry the camera settings as text. Readers look elements up by name.
namespace test_shot_xml {

// One shot's element: its name and its children, in writing order.
struct ShotRecord
{
    QString name;
    QList<QPair<QString, QString>> fields;

    // The text of the first child called `field`; empty when there is none.
    QString value(const QString& field) const;
};

// The element name of test shot `number` of `level`: "Tstopmo_0007".
QString elementName(const QString& level, int number);

enum class AppendResult {
    Written,
    // The file exists but cannot be opened, does not parse, is nested more than 32 deep or does
    // not end with its document element's end tag: it was left as it is.
    Unreadable,
    // The file could not be written (whole or not at all): it was left as it is.
    WriteFailed,
};

// Appends `shot` as the last child of the document element of the file at `path`, or starts the
// file with it (declaration, "body", the shot) when there is none. The new shot, indented by 4,
// goes before the end tag; the rest of the file is kept as it is. The file is written whole
// through a save file.
AppendResult appendShot(const QString& path, const ShotRecord& shot);

// The shot elements directly under the document element of the file at `path`, keyed by name
// (the first of a name wins). False, with nothing read, when the file cannot be opened or parsed
// or is nested more than 32 deep.
bool readShots(const QString& path, QMap<QString, ShotRecord>* shots);

} // namespace test_shot_xml

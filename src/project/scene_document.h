#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QXmlStreamReader;
class QXmlStreamWriter;

// The frame of the scene document: the root "body" and its top-level sections.

// Hands every child of "body" to the handler, which reads the section it knows to its end tag and
// returns true, or returns false to have it skipped with all its content; "SharedProps", a section
// of older files, never reaches the handler. False when the document's first element is not
// "body". Reading ends at the end of "body" or at the first XML error; what was read stays.
bool readSceneDocumentSections(QXmlStreamReader& reader,
                               const std::function<bool(QXmlStreamReader&)>& handler);

// Whether the document's first element is "body".
bool isSceneDocument(const QByteArray& document);

// Copies a sequence of elements, written elsewhere as a piece of a document without a root, into
// the writer. False when the piece is not well-formed (what came before its first error is
// copied) or the writer failed: the caller's document then lacks part of the piece.
bool copyXmlElements(QXmlStreamWriter& writer, const QByteArray& elements);

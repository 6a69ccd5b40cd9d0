#pragma once

#include <QString>
#include <QStringView>

class QXmlStreamAttributes;
class QXmlStreamWriter;

// Brush and texture indices hold for one run only; a file names a texture by a kind and a stable
// id, with the index beside it as a fallback.

// Empty when the index names nothing.
QString brushTextureKindForIndex(int index);
QString brushTextureIdForIndex(int index);
// The index a reference names now; -1 when neither it nor the fallback names anything.
int brushTextureIndexFromRef(const QString& kind, const QString& id, int fallbackIndex);

// "kind" and "id" on the current element, when the index has both.
void writeBrushTextureRefAttributes(QXmlStreamWriter& writer, int index);
// A whole element: the reference attributes and the index as its text.
void writeBrushTextureElement(QXmlStreamWriter& writer, const QString& name, int index);
// The reference attributes first, else the decimal text; -1 when neither gives an index.
int resolveBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text);

#pragma once

#include <QStringView>

class ProjectEmbeddedStamps;
class QXmlStreamAttributes;

// A file numbers its brushes as the machine that saved it did. The stamps it carries are renumbered
// after the load, keyed by those numbers, and every brush of the scene is moved with them. A brush
// of a carried stamp must therefore keep the file's number while the file is read: resolved by its
// reference first, it would be in this machine's numbering, which the renumbering can take for
// another stamp's number and move onto that stamp.

// While one lives, the brush elements of the drawing strokes and figure outlines read on this
// thread are taken against `carried`, the stamps of the file being read (null: none).
class ScopedCarriedStamps
{
public:
    explicit ScopedCarriedStamps(const ProjectEmbeddedStamps* carried);
    ~ScopedCarriedStamps();
    ScopedCarriedStamps(const ScopedCarriedStamps&) = delete;
    ScopedCarriedStamps& operator=(const ScopedCarriedStamps&) = delete;

private:
    const ProjectEmbeddedStamps* m_previous;
};

// The stamps installed on this thread by the innermost `ScopedCarriedStamps`; null when none.
const ProjectEmbeddedStamps* carriedStampsOnThisThread();

// The brush a brush element names (its reference attributes and its number `text`): the file's
// number when the carried stamps hold a stamp under it with the element's id, else what
// `resolveBrushTextureFromXml` makes of the element on this machine.
int resolveFileBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text);
// The same against the stamps `carried` names instead of this thread's.
int resolveFileBrushTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text,
                                   const ProjectEmbeddedStamps* carried);

// The fill texture a fill element names (its reference attributes and its number `text`). Shipped
// textures are numbered anew at every start, after the person's own tiles: one is found by its
// reference. Every other number is the file's, as the carried tiles are renumbered keyed by it.
int resolveFileFillTextureFromXml(const QXmlStreamAttributes& attributes, QStringView text);

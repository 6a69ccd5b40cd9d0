#pragma once

#include <QByteArray>
#include <QString>

// A sprite set of particle pictures, known by its reference ("builtin:", "user:" or "project:"
// and an id). Until the sprite set files are read and drawn, a set is held as its file bytes.
struct ParticleSpriteSet
{
    QString ref;
    QByteArray fileBytes; // the .vksprite file
};

// The process-wide registry of sprite sets. GUI thread only: a save takes the bytes it needs into
// its copy of the scene before it leaves for the save thread.
class ParticleSprites
{
public:
    // The set of a reference, or null.
    static const ParticleSpriteSet* find(const QString& ref);
    // The bytes of the set's file.
    static QByteArray packSet(const ParticleSpriteSet& set);
    // Registers a set embedded in a project and returns the "project:" reference to use for it.
    // Equal bytes give the same reference. Empty bytes register nothing and give an empty text.
    static QString adoptEmbedded(const QString& ref, const QByteArray& bytes);
    // The reference adoptEmbedded gives the bytes, without registering them.
    static QString embeddedRef(const QByteArray& bytes);
    // Forgets every project set.
    static void clearProjectSets();
};

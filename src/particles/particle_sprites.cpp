#include "particles/particle_sprites.h"

#include <QCryptographicHash>

#include <map>

namespace {

// Project sets by reference. Built-in and user sets arrive with the sprite set library.
std::map<QString, ParticleSpriteSet>& projectSpriteSets()
{
    static std::map<QString, ParticleSpriteSet> sets;
    return sets;
}

} // namespace

const ParticleSpriteSet* ParticleSprites::find(const QString& ref)
{
    const auto& sets = projectSpriteSets();
    const auto found = sets.find(ref);
    return found == sets.end() ? nullptr : &found->second;
}

QByteArray ParticleSprites::packSet(const ParticleSpriteSet& set)
{
    return set.fileBytes;
}

QString ParticleSprites::adoptEmbedded(const QString& /*ref*/, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    const QString ref = embeddedRef(bytes);
    projectSpriteSets()[ref] = ParticleSpriteSet{ref, bytes};
    return ref;
}

QString ParticleSprites::embeddedRef(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    // Named by content, so opening the same project twice adopts each set once.
    return QStringLiteral("project:") +
           QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
}

void ParticleSprites::clearProjectSets()
{
    projectSpriteSets().clear();
}

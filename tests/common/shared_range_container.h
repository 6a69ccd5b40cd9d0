#pragma once

// A project container written by hand whose table names one stored range under many names, as
// a crafted file may: the scene is stored first, then `shared` once, named by every entry of
// `names`.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QStringList>

namespace vktest {

inline QByteArray containerSharingOneRange(const QByteArray& scene, const QByteArray& shared,
                                           const QStringList& names)
{
    const qint64 sceneAt = 16;
    const qint64 sharedAt = sceneAt + scene.size();
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    buffer.write("VREL", 4);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << qint32(2) << qint64(sharedAt + shared.size());
    buffer.write(scene);
    buffer.write(shared);
    stream << qint32(names.size() + 1);
    stream << QStringLiteral("scene") << quint8(0) << sceneAt << qint64(scene.size());
    for (const QString& name : names)
        stream << name << quint8(0) << sharedAt << qint64(shared.size());
    return out;
}

// The names of a cover and a full preview reel.
inline QStringList coverAndReelNames(int reelLength = 10)
{
    QStringList names{QStringLiteral("cover")};
    for (int i = 0; i < reelLength; ++i)
        names << QStringLiteral("previewReel/%1").arg(i);
    return names;
}

} // namespace vktest

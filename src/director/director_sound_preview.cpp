// What the frame "Sound" box and the sound tab ask of the Director: whether the box may show,
// where a sound's file lies, and the preview of the frame's clip. The preview plays once the
// sound subsystem decodes clips; until then it never starts, and stopping only clears the
// panel's playhead.
#include "director/director.h"

#include "project/sound_clips_xml.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcSoundPreview, "vk.sound", QtWarningMsg)

bool Director::isFrameSoundPreviewPlaying() const
{
    return false;
}

void Director::previewCurrentFrameSound()
{
    qCDebug(lcSoundPreview) << "[sound] frame preview not built yet";
}

void Director::stopFrameSoundPreview()
{
    if (properties)
        properties->clearSoundPreviewPlayhead();
}

bool Director::shouldShowFrameSoundPanel() const
{
    if (editingClip || pendingFillActive || selectedPolyfill != -1 || !selectedFigures.empty() ||
        selectedSegment != -1 || !selectedSegments.empty())
        return false;
    // A camera key (row 1) or a wind key selected on the scene-property rows has its own page.
    if (propSelectionKind == 6)
        return false;
    if (propSelectionKind == 2 && propSelection[SelRow] == 1)
        return false;
    return true;
}

QString Director::resolveSoundMediaPath(const QString& path) const
{
    if (!isEmbeddedSoundRef(path))
        return path;
    // The key names a file of our own cache folder; anything but a plain hash could name a
    // file elsewhere, so it resolves to nothing.
    const QString key = path.mid(int(qstrlen("vrel-asset:")));
    static const QRegularExpression plainKey(QStringLiteral("^[0-9A-Za-z_-]{1,128}$"));
    if (!plainKey.match(key).hasMatch())
        return QString();
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/sounds");
    const QString file = folder + QLatin1Char('/') + key + QStringLiteral(".wav");
    if (QFileInfo(file).isFile())
        return file;
    const auto it = embeddedAudio.find(key);
    if (it == embeddedAudio.end() || !QDir().mkpath(folder))
        return QString();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(it->second) != it->second.size() ||
        !out.commit())
        return QString();
    return file;
}

#pragma once

#include "stopmotion/capture_store.h"

#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

// Whether a capture file name read from a document is a bare file name: a name with a folder in
// it ("../x.jpg", "/etc/x.jpg") would reach outside the capture folders and is refused.
bool isBareCaptureFileName(const QString& fileName);

// Which captures stay decoded around the playhead, which file of a capture is shown (the
// live-view-sized copy or the full picture) and where it lies. It holds no pictures itself: the
// document's residency window does, and drops them when cacheUpdated() says they are stale.
class CaptureImageCache : public QObject
{
    Q_OBJECT
public:
    explicit CaptureImageCache(CaptureStore* store, QObject* parent = nullptr);

    // The live-view copy (true) or the full picture (false); emits cacheUpdated() on a change.
    void setPreferLiveView(bool prefer);
    CaptureStore::Variant displayVariant() const { return variant; }
    // Stored as given; the window clamps it.
    void setPlayheadIndex(int index) { playheadIndex = index; }

    // The capture indices of a sequence of `count` captures to keep decoded: while still, the
    // first and last pinnedCount and neighbourRadius on each side of the playhead; while playing,
    // the playhead and the neighbourRadius captures ahead of it.
    QSet<int> indicesToKeep(int count, bool playing) const;
    // The preferred file of a capture, then the other one; empty without a store, or for a name
    // that is not bare.
    QStringList candidatePaths(const QString& fileName) const;
    // The first candidate that decodes; a null pixmap (and an empty path) when none does.
    QPixmap loadPixmapFor(const QString& fileName, QString* loadedPath) const;
    // Whether some candidate file exists, so that released pixels can be decoded again.
    bool canReload(const QString& fileName) const;
    // Every picture loaded so far is stale.
    void invalidateFrom(int index);
    void clear();

    CaptureStore* store = nullptr;
    CaptureStore::Variant variant = CaptureStore::LiveView;
    int playheadIndex = 0;
    const int neighbourRadius = 5;
    const int pinnedCount = 10;

signals:
    // Nothing needs to listen here: the document drops its decoded pictures on the session's
    // preferLiveViewChanged, which the session emits right after switching this cache; a new
    // capture's picture is loaded by its own commit, and clear() comes with a new or opened
    // project, where the session has the document forget its captures itself.
    void cacheUpdated();
};

#pragma once

#include "project/project_container.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>

#include <map>
#include <tuple>
#include <vector>

// The stored entries of one project container, read through one open file (a preview, a cover,
// the first thumbnail), never reopened per entry. All the entries read through it together are
// held to what the whole file may inflate to, plus its own bytes once: an entry past that comes
// out empty, refused before it is inflated.
class StoredProjectEntries
{
public:
    explicit StoredProjectEntries(const QString& path);
    ~StoredProjectEntries();
    StoredProjectEntries(const StoredProjectEntries&) = delete;
    StoredProjectEntries& operator=(const StoredProjectEntries&) = delete;

    // The open file, for a reader that takes what is not a container too.
    QIODevice& device();
    // The first entry of that name, or of that asset key (never the scene); null when none.
    const ProjectContainerEntry* named(const QString& name) const;
    const ProjectContainerEntry* keyed(const QString& key) const;
    // The entry's bytes, inflated when flagged; empty when they do not read or would pass what
    // is left of the budget.
    QByteArray read(const ProjectContainerEntry& entry);
    // Counts bytes read otherwise (the scene document) against the budget.
    void spend(qint64 bytes);

private:
    QFile m_file;
    std::vector<ProjectContainerEntry> m_toc;
    bool m_open = false;
    qint64 m_budget = 0;
    qint64 m_spent = 0;
};

// The stored pictures of a container (its cover, its preview reel), each stored range decoded
// once however many names the table gives it, within the decode limit, and kept no larger than
// it is shown (see decodeImageBytesToFit).
class StoredProjectPictures
{
public:
    explicit StoredProjectPictures(const QString& path);

    bool has(const QString& name) const;
    // The picture of the entry of that name; null when there is none or it does not decode, and
    // then, when `error` is still empty, the reason in it.
    QImage picture(const QString& name, const QSize& box, Qt::AspectRatioMode mode,
                   QString* error = nullptr);

private:
    struct Decoded
    {
        QImage image;
        QString error;
    };
    StoredProjectEntries m_entries;
    std::map<std::tuple<qint64, qint64, int, int, int, int>, Decoded> m_decoded;
};

// The cover and up to `maxCount` frames of the preview reel of a container: null or empty when
// absent; a picture past the decode limit is left out, with the reason in `error`; with a `box`,
// a larger one is kept only at the size it is shown in it. Read on any thread.
QImage storedCoverImage(const QString& path, const QSize& box = QSize(),
                        Qt::AspectRatioMode mode = Qt::KeepAspectRatio, QString* error = nullptr);
std::vector<QImage> storedPreviewReel(const QString& path, int maxCount, const QSize& box = QSize(),
                                      Qt::AspectRatioMode mode = Qt::KeepAspectRatio,
                                      QString* error = nullptr);

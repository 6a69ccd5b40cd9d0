#pragma once

#include <QWidget>

// A floating window showing a reference image, image sequence or video.
class ReferenceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReferenceWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ReferenceWindow"));
    }
    // Removes the temporary frame cache that reference videos leave behind.
    static void purgeTempCache();
    // Asks for reference media and loads it; false when cancelled or not loaded. No media can be
    // loaded until the reference player exists, so the window is never kept meanwhile.
    bool loadReferenceInteractive() { return false; }
    // Stops playback and releases the loaded media.
    void clearMedia() {}

signals:
    void closeRequested();
};

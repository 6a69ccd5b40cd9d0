#pragma once

#include "director/director_links.h"

#include <QWidget>

// The "Frame Picker" panel, docked beside the canvas or floating. Until its thumbnails are built
// it is an empty panel with its signals and thumbnail size.
class KeyframeCaddyPanel : public QWidget, public KeyframeCaddyLink
{
    Q_OBJECT
public:
    explicit KeyframeCaddyPanel(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("KeyframeCaddyPanel"));
    }
    int thumbnailSize() const { return m_thumbnailSize; }
    void setThumbnailSize(int size) { m_thumbnailSize = size; }
    void refreshFromSelection() override {}

signals:
    void dockToggleRequested();
    void closeRequested();
    void thumbnailSizeChanged(int size);

private:
    int m_thumbnailSize = 96;
};

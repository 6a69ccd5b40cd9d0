#pragma once

#include "director/director_links.h"

#include <QWidget>

// The morphs panel, docked beside the canvas or floating. Until its rows are built it is an
// empty panel with its signals.
class MorphsPanel : public QWidget, public MorphsPanelLink
{
    Q_OBJECT
public:
    explicit MorphsPanel(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MorphsPanel"));
    }
    void refreshFromSelection() override {}
    // Shown only while visible: a hidden panel leaves the channel rows to the properties panel.
    bool isShown() const override { return isVisible(); }

signals:
    void dockToggleRequested();
    void closeRequested();
};

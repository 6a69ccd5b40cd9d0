#pragma once

#include "director/director_links.h"

#include <QVBoxLayout>
#include <QWidget>

// The properties side panel. Until its pages are built it is an empty column that can hold the
// library panel.
class Properties : public QWidget, public PropertiesLink
{
    Q_OBJECT
public:
    explicit Properties(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Properties"));
        setMinimumWidth(240);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    void updateLiveDynamicsEnabled(bool) override {}
    void hideTransformControls() override {}
    void showSegmentTransformControls() override {}
    void showFigurePositionControls() override {}
    void setAngle(double) override {}
    void setLength(double) override {}
    void setX(double) override {}
    void setY(double) override {}

    // Puts the library panel in the panel's own column.
    void embedLibrary(QWidget* libraryPanel)
    {
        if (libraryPanel)
            layout()->addWidget(libraryPanel);
    }
    void setAdvancedMode(bool advanced) { m_advancedMode = advanced; }
    bool advancedMode() const { return m_advancedMode; }
    void toggleFx() { m_fxShown = !m_fxShown; }
    bool fxShown() const { return m_fxShown; }
    void toggleLibraryTab() { m_libraryTabShown = !m_libraryTabShown; }
    void refreshMorphRows() {}
    // Whether the library tab is shown (the library toggle's effect).
    bool libraryTabShown() const { return m_libraryTabShown; }
    // The sound tab is offered only where sound can be edited (not in the character workspace).
    void setSoundPanelAvailable(bool available) { m_soundPanelAvailable = available; }
    bool soundPanelAvailable() const { return m_soundPanelAvailable; }

private:
    bool m_advancedMode = false;
    bool m_fxShown = false;
    bool m_libraryTabShown = false;
    bool m_soundPanelAvailable = true;
};

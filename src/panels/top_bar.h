#pragma once

#include "director/director_links.h"

#include <QMenuBar>
#include <QToolBar>

// The tool-options bar at the top of the window, with the application menus. Until the tool
// options are built this is an empty bar holding an empty menu bar.
class TopBar : public QToolBar, public TopBarLink
{
    Q_OBJECT
public:
    explicit TopBar(QWidget* parent = nullptr) : QToolBar(parent), m_menuBar(new QMenuBar(this))
    {
        setObjectName(QStringLiteral("TopBar"));
        setMovable(false);
    }

    QMenuBar* menuBar() const { return m_menuBar; }

    void beginVisualUpdate() override {}
    void endVisualUpdate() override {}
    void hideToolOptions() override {}
    void syncBindScope(int) override {}
    void dismissColorPopups() override {}
    void setPrecision(double) override {}
    void setStrokeSmoothing(double) override {}
    void setStabilization(int) override {}
    void setDrawSnap(bool) override {}
    void setDrawSnapRadius(int) override {}
    void setEraserMode(int) override {}
    void setMoveModeToggleState(bool, bool, bool, bool) override {}
    void setAttachFigureButtonState(bool, bool, bool, bool) override {}
    void setJoinFiguresButtonState(bool, bool, bool) override {}
    void setSplitFigureButtonState(bool, bool) override {}
    void setTempRootButtonState(bool, bool, bool) override {}
    void setChangeRootButtonState(bool, bool) override {}
    void setSculptMode(int) override {}
    void setIkChainLength(int) override {}
    void setCharacterPlaceholderReach(int) override {}
    void setBucketHoleOption(bool) override {}
    void setBucketHairlineOption(bool) override {}
    void setBucketGapSize(double) override {}
    void setShapePointRounding(double) override {}
    void setShapeStarPoints(int) override {}
    void setShapeStarIndent(double) override {}
    // Steps the thickness slider by a notch down (-1) or up (+1); counted until the slider exists.
    void nudgeThickness(int direction) { thicknessNudge += direction; }
    int thicknessNudge = 0;

private:
    QMenuBar* m_menuBar = nullptr;
};

#pragma once

#include "director/director_links.h"

#include <QMenuBar>
#include <QToolBar>

#include <array>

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

    // Batched updates nest; the bar repaints once when the outermost one ends.
    void beginVisualUpdate() override { ++m_visualUpdateDepth; }
    void endVisualUpdate() override
    {
        if (m_visualUpdateDepth > 0)
            --m_visualUpdateDepth;
    }
    int visualUpdateDepth() const { return m_visualUpdateDepth; }
    void hideToolOptions() override { m_toolOptions.clear(); }

    // One option group per tool. Until the groups' widgets are built the bar only remembers
    // which group is shown (empty: none) and the segment group's three flags.
    void showDrawToolOptions() { m_toolOptions = QStringLiteral("draw"); }
    void showPenToolOptions() { m_toolOptions = QStringLiteral("pen"); }
    void showEditToolOptions() { m_toolOptions = QStringLiteral("edit"); }
    void showPencilToolOptions() { m_toolOptions = QStringLiteral("pencil"); }
    void showBlobToolOptions() { m_toolOptions = QStringLiteral("blob"); }
    void showEraserToolOptions() { m_toolOptions = QStringLiteral("eraser"); }
    void showSculptToolOptions() { m_toolOptions = QStringLiteral("sculpt"); }
    void showWidthToolOptions() { m_toolOptions = QStringLiteral("width"); }
    void showPolyfillToolOptions() { m_toolOptions = QStringLiteral("polyfill"); }
    void showBucketToolOptions() { m_toolOptions = QStringLiteral("bucket"); }
    void showIkToolOptions() { m_toolOptions = QStringLiteral("ik"); }
    void showBindToolOptions() { m_toolOptions = QStringLiteral("bind"); }
    void showHandlesToolOptions() { m_toolOptions = QStringLiteral("handles"); }
    // Fill toggle, inherit-values box, relative width and shape variants.
    void showSegmentToolOptions(bool fill, bool inherit, bool shape)
    {
        m_toolOptions = QStringLiteral("segment");
        m_segmentFlags[0] = fill;
        m_segmentFlags[1] = inherit;
        m_segmentFlags[2] = shape;
    }
    QString shownToolOptions() const { return m_toolOptions; }
    std::array<bool, 3> segmentToolFlags() const { return m_segmentFlags; }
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
    QString m_toolOptions;
    std::array<bool, 3> m_segmentFlags{false, false, false};
    int m_visualUpdateDepth = 0;
};

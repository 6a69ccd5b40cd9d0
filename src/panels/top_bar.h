#pragma once

#include "director/director_links.h"

#include "model/gradient.h"
#include "textures/fill_paint_data.h"

#include <QColor>
#include <QMenuBar>
#include <QToolBar>

#include <array>

class QCheckBox;
class QPushButton;
class SliderEdit;

// The tool-options bar at the top of the window, with the application menus. The options of
// the line, shape, pen and fill tools exist and reach Director; the bar does not yet lay them
// out per tool, so they stay hidden.
class TopBar : public QToolBar, public TopBarLink
{
    Q_OBJECT
public:
    explicit TopBar(QWidget* parent = nullptr);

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
    void setShapePointRounding(double value) override;
    void setShapeStarPoints(int value) override;
    void setShapeStarIndent(double value) override;
    // Steps the thickness slider by a notch down (-1) or up (+1); counted until the slider exists.
    void nudgeThickness(int direction) { thicknessNudge += direction; }
    int thicknessNudge = 0;

    // The option controls of the line, shape, pen and fill tools.
    QCheckBox* segmentInheritCheck = nullptr;
    QCheckBox* shapeRelativeThicknessCheck = nullptr;
    QCheckBox* penAutoCurveCheck = nullptr;
    SliderEdit* penAutoCurveStrengthSlider = nullptr;
    SliderEdit* shapePointRoundingSlider = nullptr;
    SliderEdit* shapeStarPointsSlider = nullptr;
    SliderEdit* shapeStarIndentSlider = nullptr;
    QPushButton* removeLastPointButton = nullptr;
    QPushButton* finalizePolyfillButton = nullptr;
    QPushButton* cancelPolyfillButton = nullptr;

signals:
    void drawColorChanged(const QColor& color);
    void drawFillPaintChanged(const FillPaintData& paint);
    void segmentInheritChanged(bool on);
    void shapeRelativeThicknessChanged(bool on);
    void penAutoCurveChanged(bool on);
    void penAutoCurveStrengthChanged(double value, bool dragging);
    void shapePointRoundingChanged(double value, bool dragging);
    void shapeStarPointsChanged(double value, bool dragging);
    void shapeStarIndentChanged(double value, bool dragging);
    void polyfillColorSelected(const QColor& color);
    void polyfillGradientSelected(const GradientData& gradient);

public slots:
    void segmentInheritToggled(bool checked);
    void shapeRelativeThicknessToggled(bool checked);
    void penAutoCurveToggled(bool checked);
    void penAutoCurveStrengthChangedSlot(double value, bool dragging);
    void shapePointRoundingChangedSlot(double value, bool dragging);
    void shapeStarPointsChangedSlot(double value, bool dragging);
    void shapeStarIndentChangedSlot(double value, bool dragging);

private:
    void buildToolOptionControls();
    void connectToolOptionControls();

    QMenuBar* m_menuBar = nullptr;
    QString m_toolOptions;
    std::array<bool, 3> m_segmentFlags{false, false, false};
    int m_visualUpdateDepth = 0;
};

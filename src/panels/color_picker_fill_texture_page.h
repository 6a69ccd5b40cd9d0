#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <array>
#include <vector>

class ColorPickerPopup;
class FillTextureGridCellWidget;
class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class SliderEdit;

// The widgets of the colour picker's fill texture page, made once, the first time the page shows.
// The popup owns the behaviour (its fill texture members); this object only holds the controls
// and refreshes the category rail whenever the popup is shown, since fill pack folders may have
// been registered since it was built.
class ColorPickerFillTexturePage : public QObject
{
    Q_OBJECT
public:
    // The sliders in the order of their rows.
    enum Slider { Scale, ScaleX, ScaleY, Rotation, Brightness, Contrast, Saturation, Strength };
    static constexpr int kSliderCount = 8;
    static constexpr int kCellSize = 68;
    static constexpr int kThumbnailSize = 60;
    static constexpr int kGridColumns = 3;
    // Cells made at once when the grid is rebuilt (the rows a person sees first), then per turn
    // of the event loop.
    static constexpr int kFirstCellBatch = 15;
    static constexpr int kLaterCellBatch = 24;

    // A cell the grid will show and has not made yet.
    struct PendingCell
    {
        int index = 0;
        QString libraryEntryId; // a favourite cell's entry; empty for a texture cell
        QString toolTip;
        bool starShown = true;
    };

    // Builds the page into `page` (which must have no layout yet) and wires it to the popup.
    ColorPickerFillTexturePage(ColorPickerPopup* popup, QWidget* page);

    QWidget* page = nullptr;
    QWidget* rail = nullptr;
    QVBoxLayout* railLayout = nullptr;
    QList<QToolButton*> railButtons;
    QScrollArea* gridScroll = nullptr;
    QWidget* gridContent = nullptr;
    QGridLayout* gridLayout = nullptr;
    QList<FillTextureGridCellWidget*> cells;
    // Cells of earlier grids, hidden, for the next grid to reuse.
    QList<FillTextureGridCellWidget*> spareCells;
    QButtonGroup* cellGroup = nullptr;
    int gridRow = 0;
    int gridColumn = 0;
    std::vector<PendingCell> pendingCells;
    int nextPendingCell = 0;
    // Counts rebuilds, so that a batch scheduled for an older grid does nothing.
    quint64 gridGeneration = 0;
    QWidget* sliderBlock = nullptr;
    std::array<SliderEdit*, kSliderCount> sliders{};
    std::array<QLabel*, kSliderCount> sliderLabels{};
    QCheckBox* tintCheck = nullptr;
    std::array<QToolButton*, 4> commandButtons{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorPickerPopup* m_popup = nullptr;
};

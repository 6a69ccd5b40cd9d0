#pragma once

#include <vector>

#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QWidget>

class QEnterEvent;
class QEvent;
class QMouseEvent;

// "Choose Effect ▾": a button that opens a popup list of the effect types of one stack and
// reports the type chosen.
class FxPickerButton : public QPushButton
{
    Q_OBJECT
public:
    enum Catalog {
        FigureCatalog = 0, // figure effect types
        SceneCatalog = 1,  // scene effect types
        LayerCatalog = 2,  // figure effect types a layer offers: all but Energy and Wave
    };

    explicit FxPickerButton(Catalog catalog, QWidget* parent = nullptr);

    // Builds, wires and shows a fresh popup; a popup lives only while it is open.
    void openPicker();

    const Catalog catalog;

signals:
    void effectChosen(int typeId);
};

// The popup list: scene types in picker order, figure and layer types under their group headers.
class FxPickerPopup : public QWidget
{
    Q_OBJECT
public:
    FxPickerPopup(FxPickerButton::Catalog catalog, QWidget* parent);

    int preferredHeight = 80;

signals:
    void effectChosen(int typeId);
};

// One row of the list: the type's swatch and label.
class FxPickerRow : public QWidget
{
    Q_OBJECT
public:
    FxPickerRow(FxPickerButton::Catalog catalog, int typeId, QWidget* parent);

    const int typeId;

signals:
    void chosen(int typeId);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

// The corner moved so that a popup of the size lies inside the available area of the screen at
// the corner: pushed left and up to the right and bottom edges, then right and down to the left
// and top edges. Unchanged when there is no screen.
QPoint clampPopupTopLeft(const QPoint& topLeft, const QSize& size);
// The same rule inside a given available area; null means no screen (the corner stays).
QPoint clampPopupTopLeft(const QPoint& topLeft, const QSize& size, const QRect* available);
// The global rectangle of a popup of the preferred height for an anchor with that global
// rectangle, on a screen with the available area (null: no screen, a height limit of 420).
QRect fxPickerPopupRect(const QRect& anchor, int preferredHeight, const QRect* available);
// A screen as the placement sees it: where it lies, and the part of it popups may cover.
struct FxPickerScreen
{
    QRect geometry;
    QRect available;
};
// The popup's rectangle among several screens (the primary first; none: no screen): sized and
// placed below or above the anchor by the screen at the anchor, then kept inside the screen at
// its corner, which may be another one (a popup that opens above a button at the top of the
// lower of two stacked screens goes onto the upper one).
QRect fxPickerPopupRect(const QRect& anchor, int preferredHeight,
                        const std::vector<FxPickerScreen>& screens);
// Sizes the popup to the anchor, places it below the anchor (above it when it does not fit
// below) and shows it. Nothing without an anchor.
void placeFxPickerPopup(FxPickerPopup* popup, QWidget* anchor);

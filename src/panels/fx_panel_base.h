#pragma once

#include "model/color_link.h"
#include "model/figure_fx.h"
#include "model/gradient.h"
#include "model/scene_fx.h"
#include "panels/fx_lazy_color_popup.h"
#include "particles/fx_color_slots.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QWidget>

class ColorPickerPopup;
class FxDropLine;
class FxPropertyKeyBar;
class QAbstractButton;
class QComboBox;
class QFrame;
class QGridLayout;
class QPushButton;

// The colour of the effect colour slots in the picker's palette link actions.
constexpr int kFxLinkedColorTarget = 13;

// The small parts of a card's title row are plain widgets that paint themselves: a stack rebuilds
// every card on each change of the selection, and a label or a push or tool button is matched
// against all the rules the program's sheet has for its class, measured and painted through the
// style on its own.

// A card's title, in the row's bold face. A longer name than the row has room for (a translated
// one above all) ends in "…" rather than being cut off mid-letter; the text itself stays whole.
class FxCardTitleLabel : public QWidget
{
    Q_OBJECT
public:
    FxCardTitleLabel(const QString& text, QWidget* parent);

    QString text() const { return m_text; }
    void setText(const QString& text);

    // As a label sizes a line of plain text: the text's bounds in the face.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    mutable QSize m_size;
};

// The title row's swatch of the effect: its picture scaled to the swatch's size.
class FxCardSwatch : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_pixmap;
    QPixmap m_scaled;
};

// The card of one figure or layer effect entry: a collapsible frame with a title row (grip,
// collapse arrow, swatch, title, editing badge, eye, remove) and a body of labelled field rows.
// One subclass per effect type adds its controls to fieldsGrid and implements getFx and setFx;
// the same subclass serves a figure entry (stackScope 0) and a layer entry (stackScope 1).
class FxWidget : public QWidget
{
    Q_OBJECT
public:
    FxWidget(const QString& title, QWidget* parent = nullptr);

    // The entry as the card shows it.
    virtual FigureFx getFx() const = 0;
    // Loads an entry into the controls without emitting.
    virtual void setFx(const FigureFx& fx) = 0;

    // The eye's state; true when there is no eye.
    bool isEnabledInStack() const;
    void setTitleSwatch(const QPixmap& pixmap);
    void setSelectedIndicator(bool selected);
    void setDropIndicatorVisible(bool visible, bool above);
    // Refreshes every key bar of the card at the playhead, the card's signals blocked meanwhile.
    void refreshPropertyKeyBars();
    // Shows or hides every key bar of the card (and refreshes them when shown).
    void setPropertyKeysEnabled(bool enabled);

    static void initColorButton(QPushButton* button, const GradientData& paint);
    static void setButtonGradient(QPushButton* button, const GradientData& paint);
    // Redraws a colour button from the paint its link resolves to, with the link sign.
    static void updateLinkedFxColorButton(QPushButton* button, const GradientData& paint,
                                          const ColorLink& link);
    // Opens the picker under the button for a paint, without palette linking.
    static void openGradientPopup(ColorPickerPopup* popup, QPushButton* button,
                                  const GradientData& paint);
    // Opens the picker under the button for one plain colour of a figure or layer effect: solid
    // only, and a project swatch is taken as its colour, unlinked.
    static void openFigureFxColorPopup(ColorPickerPopup* popup, QPushButton* button,
                                       const GradientData& paint);

    QGridLayout* fieldsGrid = nullptr;
    QFrame* cardFrame = nullptr;
    QWidget* editingBadge = nullptr;
    bool selected = false;
    QWidget* bodyWidget = nullptr;
    FxDropLine* dropLine = nullptr; // made when first shown
    QAbstractButton* collapseButton = nullptr;
    FxCardSwatch* swatchLabel = nullptr;
    bool dropAbove = true;
    QAbstractButton* visibilityButton = nullptr;
    int stackIndex = -1;
    // The effect clip of the entry the card was loaded from (-1 for a card not yet stored): the
    // stack the panel sends back carries it, so an entry that moved keeps its keys and trim.
    int clipId = -1;
    int stackScope = 0; // 0 figure entry, 1 layer entry
    bool propertyKeysEnabled = false;

signals:
    // dragging: a step of a gesture (a slider, dial, pad or colour being dragged) that a change
    // with dragging false closes.
    void changed(bool dragging = false);
    void selectRequested();
    void removeRequested();
    void moveUpRequested();
    void moveDownRequested();
    void dropMoveRequested(FxWidget* source, FxWidget* target, bool before);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The card of one scene effect entry. It adds a "Tween" row at the top of the body, so scene
// cards place their own rows from grid row 1 on.
class SceneFxWidget : public QWidget
{
    Q_OBJECT
public:
    SceneFxWidget(const QString& title, QWidget* parent = nullptr);

    virtual SceneFx getFx() const = 0;
    virtual void setFx(const SceneFx& fx) = 0;

    bool isEnabledInStack() const;
    void setTitleSwatch(const QPixmap& pixmap);
    void setSelectedIndicator(bool selected);
    void setDropIndicatorVisible(bool visible, bool above);
    // Refreshes the key bars at the playhead; for the filters (not Invert and the emitters) the
    // tween row then shows only while no property of the entry is keyed.
    void refreshPropertyKeyBars();
    static void updateLinkedFxColorButton(QPushButton* button, const GradientData& paint,
                                          const ColorLink& link);
    void openLinkedSceneFxColorPopup(ColorPickerPopup* popup, QPushButton* button,
                                     const GradientData& paint, FxColorSlot slot);
    // The combo's tween type (1 without a combo).
    int tweenTypeInStack() const;
    // Emits changed when the index changes, unless the caller blocks the card's signals.
    void setTweenTypeInStack(int tweenType);
    void setTweenControlsVisible(bool visible);

    QGridLayout* fieldsGrid = nullptr;
    QFrame* cardFrame = nullptr;
    QWidget* editingBadge = nullptr;
    bool selected = false;
    QWidget* bodyWidget = nullptr;
    FxDropLine* dropLine = nullptr; // made when first shown
    QAbstractButton* collapseButton = nullptr;
    FxCardSwatch* swatchLabel = nullptr;
    bool dropAbove = true;
    QAbstractButton* visibilityButton = nullptr;
    QComboBox* tweenCombo = nullptr;
    QWidget* tweenRow = nullptr;
    int stackIndex = -1;
    int clipId = -1; // as FxWidget::clipId

signals:
    // As FxWidget::changed.
    void changed(bool dragging = false);
    void removeRequested();
    void moveUpRequested();
    void moveDownRequested();
    void dropMoveRequested(SceneFxWidget* source, SceneFxWidget* target, bool before);
    void selectRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// The key bars of a card belong in a row of its body, whose frame's sheet styles them.
// The key bar of one figure or layer property, hidden until the card's keys are enabled; its
// buttons act on the card's stack scope and index as they are at the click. It is made under
// `parent` (a row's header, so that it never moves), or under the card without one.
FxPropertyKeyBar* addLayerKeyBar(FxWidget* panel, const QString& propertyId,
                                 QWidget* parent = nullptr);
// The key bar of one scene property, shown from the start.
FxPropertyKeyBar* addSceneKeyBar(SceneFxWidget* panel, const QString& propertyId,
                                 QWidget* parent = nullptr);

// The 48 by 26 swatch of a paint over a chequerboard, outlined.
QPixmap fxGradientSwatchIcon(const GradientData& paint);
// Draws the collapse arrow: down while expanded, right while collapsed.
void setFxCollapseArrow(QAbstractButton* button, bool collapsed);

// The state of a linked colour field of a card: its paint, palette link, resolved colour, its
// button and its picker. The field's state lives here, not in the picker, which is built only
// when the field is first opened (or a caller asks for it).
struct FxLinkedColor
{
    GradientData paint;
    ColorLink link;
    QColor color;
    QPushButton* button = nullptr;
    FxLazyColorPopup picker;

    ColorPickerPopup* popup() { return picker.get(); }
};

// A paint edited in the picker: the link is dropped (editing by hand breaks it), the paint is
// kept normalised and the button redrawn. The card emits changed afterwards.
void takeFxPickedGradient(FxLinkedColor& color, const GradientData& paint);
// Loads a slot from an entry: a paint without stops, or an unlinked paint whose primary colour
// differs from the plain colour, becomes the solid paint of the plain colour.
void loadFxLinkedColor(FxLinkedColor& color, const ColorLink& link, const GradientData& paint,
                       const QColor& plainColor);
// The entry's plain colour for the slot: the primary colour of the paint the link resolves to.
QColor fxLinkedColorPlain(const FxLinkedColor& color);

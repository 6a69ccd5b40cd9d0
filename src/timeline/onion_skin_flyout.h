#pragma once

#include <QFrame>
#include <QList>

class ColorPickerPopup;
class QLabel;
class QSlider;
class QToolButton;
class SegmentedToggle;
class SliderEdit;

// The popup of onion-skin settings that the control bar's arrow button opens: drawings or
// frames, how many skins each side (optionally linked), tinted or own colours, the two tints,
// and per slot whether it shows and how opaque it is. The settings live in Director; the flyout
// only shows them and calls Director's setters.
class OnionSkinFlyout : public QFrame
{
    Q_OBJECT
public:
    explicit OnionSkinFlyout(QWidget* parent = nullptr);

    // Synchronise, size and show the flyout under `anchor` (at the cursor when null), or at a
    // global point; both keep it inside the screen's available area.
    void openNear(QWidget* anchor);
    void openAt(const QPoint& globalPos);

    void syncFromDirector();
    void updateCountLabels();
    void updateLinkButtonStates();
    void updateColorSwatches();
    void updateColorPickerVisibility();
    void rebuildOpacitySliders();
    void pickPrevColor();
    void pickNextColor();

    SegmentedToggle* sourceToggle() const { return m_sourceToggle; }
    SegmentedToggle* colorToggle() const { return m_colorToggle; }
    SliderEdit* previousCountField() const { return m_prevCount; }
    SliderEdit* nextCountField() const { return m_nextCount; }
    QLabel* previousCountLabel() const { return m_prevCountLabel; }
    QLabel* nextCountLabel() const { return m_nextCountLabel; }
    QToolButton* countLinkButton() const { return m_countLink; }
    QToolButton* opacityLinkButton() const { return m_opacityLink; }
    QWidget* tintRow() const { return m_tintRow; }
    QToolButton* previousSwatch() const { return m_prevSwatch; }
    ColorPickerPopup* previousPicker() const { return m_prevPicker; }
    ColorPickerPopup* nextPicker() const { return m_nextPicker; }
    // Slot 1 to 5 of either side.
    QSlider* opacitySlider(bool previous, int slot) const;
    QToolButton* eyeButton(bool previous, int slot) const;

public slots:
    void closePopup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildOpacitySide(QWidget* side, bool previous);
    void connectHandlers();
    void countChanged(bool previous, double value);
    void opacityChanged(bool previous, int slot, int value);
    void pickTint(bool previous);

    QLabel* m_title = nullptr;
    QToolButton* m_closeButton = nullptr;
    SegmentedToggle* m_sourceToggle = nullptr;
    SegmentedToggle* m_colorToggle = nullptr;
    SliderEdit* m_prevCount = nullptr;
    SliderEdit* m_nextCount = nullptr;
    QLabel* m_prevCountLabel = nullptr;
    QLabel* m_nextCountLabel = nullptr;
    QToolButton* m_countLink = nullptr;
    QToolButton* m_opacityLink = nullptr;
    QWidget* m_tintRow = nullptr;
    QToolButton* m_prevSwatch = nullptr;
    QToolButton* m_nextSwatch = nullptr;
    ColorPickerPopup* m_prevPicker = nullptr;
    ColorPickerPopup* m_nextPicker = nullptr;
    QWidget* m_opacityArea = nullptr;
    QList<QSlider*> m_prevSliders;
    QList<QSlider*> m_nextSliders;
    QList<QToolButton*> m_prevEyes;
    QList<QToolButton*> m_nextEyes;
    bool m_syncing = false;
};

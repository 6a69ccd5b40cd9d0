#pragma once

#include "color/color_palette.h"
#include "model/gradient.h"

#include <QFrame>
#include <QPoint>
#include <QString>

class ColorPickerPopup;
class QLabel;
class QLineEdit;
class QPushButton;

// The small floating window in which the user edits one swatch's name and paint. Nothing changes
// while it is open: the paint and name go out through swatchEditCommitted only when the user
// presses Save, and the owner (the palette panel) writes them where the swatch lives.
class SwatchEditorPopup : public QFrame
{
    Q_OBJECT
public:
    explicit SwatchEditorPopup(QWidget* parent = nullptr);

    // Fills the popup with the swatch and shows it just below and right of `anchor` (global),
    // kept inside the screen's available area.
    void openForSwatch(const QString& paletteId, const PaletteSwatch& swatch, const QPoint& anchor);
    // Forgets the swatch and closes without reporting anything.
    void closeEditor();
    // The point moved so that the popup, at its current size, lies inside the available area of
    // the screen containing the point (the primary screen when none does); unchanged without any
    // screen.
    QPoint clampTopLeft(const QPoint& point) const;

    QString paletteId() const { return m_paletteId; }
    QString swatchId() const { return m_swatchId; }
    ColorPickerPopup* picker() const { return m_picker; }

public slots:
    void commitEdit();
    void cancelEdit();

signals:
    void swatchEditCommitted(const QString& paletteId, const QString& swatchId,
                             const GradientData& paint, const QString& name);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_paletteId;
    QString m_swatchId;
    QString m_nameAtOpening;
    ColorPickerPopup* m_picker = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QLineEdit* m_nameField = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

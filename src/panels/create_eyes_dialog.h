#pragma once

#include "face/generated_eye.h"

#include "panels/persistent_face_dialog.h"

#include <QColor>

#include <array>

class ColorPickerPopup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SliderEdit;
class EyePreview;

// The "Create Eyes" window: the eye style, one eye or a pair, six colours and seven sliders, with
// the eyes drawn open, half shut, shut and looking either way. It never changes the document;
// whoever opens it reads style(), placement() and look() when it is accepted.
class CreateEyesDialog : public PersistentFaceDialog
{
    Q_OBJECT
public:
    // The colours in their order on the dialog.
    enum Colour { Line, Sclera, Iris, Pupil, Lid, Shine, ColourCount };

    explicit CreateEyesDialog(QWidget* parent = nullptr);

    EyeStyle style() const;
    EyePlacement placement() const;
    GeneratedEyeLook look() const;
    void loadStyle(EyeStyle style);
    void refreshVisibility();
    void refreshSwatches();
    void refreshNote();
    void refreshPreview();
    void showColorPopup(ColorPickerPopup*& popup, QPushButton* button, QColor* colour);

    // For tests.
    QComboBox* styleCombo() const { return m_style; }
    QCheckBox* twoEyesBox() const { return m_twoEyes; }
    QCheckBox* irisBox() const { return m_iris; }
    QCheckBox* shineBox() const { return m_shine; }
    QPushButton* colourButton(Colour colour) const { return m_buttons[colour]; }
    ColorPickerPopup* colourPopup(Colour colour) const { return m_popups[colour]; }
    SliderEdit* slider(const QString& label) const;
    QLabel* label(const QString& text) const;
    QString note() const;
    // What the preview was last given.
    EyePlacement previewPlacement() const;
    GeneratedEyeLook previewLook() const;

protected:
private:
    SliderEdit* addSlider(int row, const char* label, double minimum, double maximum, int decimals,
                          double start, const char* tooltip);
    void colourChanged(int slot, const QColor& value);

    class QGridLayout* m_grid = nullptr;
    QComboBox* m_style = nullptr;
    QCheckBox* m_twoEyes = nullptr;
    QCheckBox* m_iris = nullptr;
    QCheckBox* m_shine = nullptr;
    std::array<QPushButton*, ColourCount> m_buttons{};
    std::array<QColor, ColourCount> m_colours;
    std::array<ColorPickerPopup*, ColourCount> m_popups{};
    std::vector<std::pair<QString, SliderEdit*>> m_sliders;
    std::vector<QLabel*> m_labels;
    QLabel* m_note = nullptr;
    EyePreview* m_preview = nullptr;
    bool m_loading = false;
};

#pragma once

#include "face/generated_mouth.h"
#include "model/stroke_brush_settings.h"

#include "panels/persistent_face_dialog.h"

#include <QColor>

#include <vector>

class ColorPickerPopup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SliderEdit;
class PhonemePreview;

// The "Create Mouth" window: a generated mouth's style, colours, line brush and shape, with the
// ten cue mouths drawn as they would be built. It never changes the document itself; whoever
// opens it reads style() and look() when it is accepted.
class CreateMouthDialog : public PersistentFaceDialog
{
    Q_OBJECT
public:
    explicit CreateMouthDialog(QWidget* parent = nullptr);

    GeneratedMouthStyle style() const;
    GeneratedMouthLook look() const;
    // Selects the style and shows the look the Director keeps for it.
    void loadStyle(GeneratedMouthStyle style);
    void refreshVisibility();
    void refreshSwatches();
    void refreshPreview();
    void showLinePopup();
    void showColorPopup(ColorPickerPopup*& popup, QPushButton* button, QColor* colour);

    // For tests: the controls by their row label.
    QComboBox* styleCombo() const { return m_style; }
    SliderEdit* slider(const QString& label) const;
    QPushButton* swatch(const QString& label) const;
    QCheckBox* accentsBox() const { return m_accents; }
    ColorPickerPopup* linePicker() const { return m_linePicker; }
    // Whether the row of that label is shown (Accents by its check box).
    bool rowShown(const QString& label) const;
    // The cue mouths the preview draws, in its order.
    int previewMouthCount() const;

protected:
private:
    struct Row
    {
        QString label;
        QLabel* caption = nullptr;
        QWidget* control = nullptr;
    };
    QPushButton* addSwatch(int row, const char* label, const char* tooltip);
    SliderEdit* addSlider(int row, const char* label, double minimum, double maximum, int decimals,
                          const char* tooltip);
    void setRowShown(const QString& label, bool shown);
    void colourChanged(QColor* colour, const QColor& value);

    class QGridLayout* m_grid = nullptr;
    std::vector<Row> m_rows;
    QComboBox* m_style = nullptr;
    QPushButton* m_lineSwatch = nullptr;
    QPushButton* m_fillSwatch = nullptr;
    QPushButton* m_insideSwatch = nullptr;
    QPushButton* m_teethSwatch = nullptr;
    QPushButton* m_tongueSwatch = nullptr;
    SliderEdit* m_thickness = nullptr;
    SliderEdit* m_exaggerate = nullptr;
    SliderEdit* m_maxOpen = nullptr;
    SliderEdit* m_upperLip = nullptr;
    SliderEdit* m_taper = nullptr;
    SliderEdit* m_mood = nullptr;
    QCheckBox* m_accents = nullptr;
    QColor m_line;
    QColor m_fill;
    QColor m_inside;
    QColor m_teeth;
    QColor m_tongue;
    StrokeBrushSettings m_brush;
    double m_smirk = 1.0;
    ColorPickerPopup* m_linePicker = nullptr;
    ColorPickerPopup* m_fillPicker = nullptr;
    ColorPickerPopup* m_insidePicker = nullptr;
    ColorPickerPopup* m_teethPicker = nullptr;
    ColorPickerPopup* m_tonguePicker = nullptr;
    bool m_updating = false;
    PhonemePreview* m_preview = nullptr;
};

// The ten designs offered to the user (1..10), with their translated names and tooltips.
struct MouthStyleChoice
{
    GeneratedMouthStyle style;
    QString name;
    QString tooltip;
};
std::vector<MouthStyleChoice> mouthStyleChoices();

// The swatch of a colour button: a grey checker under the colour, so that a clear colour shows
// as the checker. 40 × 18.
QPixmap faceSwatchPixmap(const QColor& colour);

#pragma once

#include "model/scene_fx.h"

#include <QString>
#include <QStringList>

#include <functional>

class NumericLineEdit;
class QObject;
class ParticleCurveEdit;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;
class SceneFxWidget;
class SliderEdit;
class XYPadWidget;

// The form builders that the Particles and Light Effects cards share, so both lay out their rows
// the same way. Every new control is parented to the form's panel, and every value control emits
// the panel's changed() when the user edits it.
namespace EmitterForm {

// Where the next rows of a card go: the card, its body grid and the grid's next free row.
struct PanelForm
{
    SceneFxWidget* panel = nullptr;
    QGridLayout* grid = nullptr;
    int row = 0;
};

// One row of a section; a row built around one compound widget spanning both columns keeps it in
// `container`, and is shown or hidden through it.
struct FormRow
{
    QLabel* label = nullptr;
    QWidget* field = nullptr;
    QWidget* container = nullptr;
};

// Shows or hides a row as one.
void setFormRowVisible(const FormRow& row, bool visible);

// A collapsible section: a header button ("▾  " or "▸  " and the title) and the body under it.
// Returns the body's grid.
QGridLayout* addSection(PanelForm& form, const QString& title, bool expanded);

FormRow addFormRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                   QWidget* field, const QString& tooltip = QString());
FormRow addPairRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                   QWidget* first, const QString& separator, QWidget* second,
                   const QString& firstTooltip, const QString& secondTooltip);
FormRow addXYFieldsRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                       const QString& firstSmall, QWidget* first, const QString& secondSmall,
                       QWidget* second);
FormRow addPadRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                  XYPadWidget* pad, QWidget* extra = nullptr);
// Puts a check box on the next row of a section across both columns.
void addCheckRow(QGridLayout* grid, int& row, QCheckBox* box);
// Puts any widget on the next row of a section across both columns.
void addSpanRow(QGridLayout* grid, int& row, QWidget* widget);

QComboBox* makeCombo(PanelForm& form, const QStringList& items, int current);
// decimals -1 keeps the slider's own.
SliderEdit* makeDecimalSlider(PanelForm& form, int decimals, double minimum, double maximum,
                              double defaultValue, double step);
SliderEdit* makeIntSlider(PanelForm& form, int minimum, int maximum, int defaultValue);
// A small number field; a double-click puts the default back.
NumericLineEdit* makeCompactField(PanelForm& form, int width, int decimals, double minimum,
                                  double maximum, double defaultValue, double dragStep);
NumericLineEdit* makeFrameField(PanelForm& form, int minimum, int defaultValue);
QCheckBox* makeCheckBox(PanelForm& form, const QString& text);
ParticleCurveEdit* makeCurveEdit(PanelForm& form);
// The cross-hair button that starts a pick on the canvas (the caller decides whether it toggles).
QPushButton* makePickButton(QWidget* parent, const QString& tooltip);
// The canvas takes one location pick at a time, and its click goes to every card listening: a
// card starting a pick claims it first, which ends the pick of the card that held it (its
// `endPick` runs; the canvas stays in pick mode for the new card). A card whose pick ends for
// any other reason releases it.
void claimCanvasLocationPick(QObject* card, std::function<void()> endPick);
void releaseCanvasLocationPick(QObject* card);
// The "Render:" combo and the hidden "Layer #:" row under it.
void addRenderPlacementRows(PanelForm& form, QGridLayout* grid, int& row, QComboBox*& combo,
                            QLabel*& layerLabel, SliderEdit*& layerSlider);
// A colour button of an emitter card, 52 × 30.
QPushButton* makeEmitterColorButton(QWidget* parent);

// A combo index as shown: negatives become 0, values past the end the last item.
int clampedComboIndex(const QComboBox* combo, int index);
// Sets a combo's index with its signals blocked.
void setComboQuietly(QComboBox* combo, int index);
void setCheckQuietly(QCheckBox* box, bool checked);
// Layer numbers are stored from 0 and shown from 1.
int shownRenderLayer(int storedLayer);
int storedRenderLayer(double shownLayer);

} // namespace EmitterForm

// An emitter location: the point and, for a light, its end point.
struct EmitterLocation
{
    double x = 0.0;
    double y = 0.0;
    double endX = 0.0;
    double endY = 0.0;
};

// The location of an emitter at a frame: its keys sampled there, else its static point (the
// start and end points of a light, the position and (0, 0) of particles).
EmitterLocation emitterLocationAtFrame(const SceneFx& fx, int frame);

// Writes a location read back from a card: as the static point while the source has no motion
// keys, else as a key at the frame when it differs from the keyed location there.
void storeEmitterLocation(SceneFx& result, const SceneFx& source, int frame,
                          const EmitterLocation& location);

// Put the location of an emitter at a frame into the pads (y shown upwards), without emitting.
void syncParticlePads(XYPadWidget* pad, const SceneFx& fx, int frame);
void syncLightPads(XYPadWidget* startPad, XYPadWidget* endPad, const SceneFx& fx, int frame);

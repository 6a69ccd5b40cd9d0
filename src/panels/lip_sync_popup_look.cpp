// The Generated page's colours and line brush, and the camera meter.
#include "panels/lip_sync_popup.h"

#include "brushes/stroke_brush_picker_preview.h"
#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "motion/motion_tracker.h"
#include "motion/mouth_tracking.h"
#include "panels/color_picker_popup.h"
#include "widgets/mouth_look_widgets.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A 40 × 18 swatch: the colour over a grey checker, so that a clear colour shows the checker;
// the line with a brush other than the plain one shows that brush's stroke.
void paintMouthSwatch(QPushButton* button, const QColor& colour, const StrokeBrushSettings* brush)
{
    // A swatch that does not exist is skipped, so refreshMouthSwatches can pass its members
    // without checking them.
    if (!button)
        return;
    QPixmap pixmap(40, 18);
    // Only the top left and bottom right quarters are painted grey. The other two stay transparent
    // and let the button's own background through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, 20, 9), QColor(196, 196, 196));
    painter.fillRect(QRect(20, 9, 20, 9), QColor(196, 196, 196));
    if (brush && brush->index > 0)
        painter.drawPixmap(0, 0, strokeBrushPickerRowPreview(*brush, colour, pixmap.size()));
    else
        painter.fillRect(pixmap.rect(), colour);
    // Painting must have ended before the pixmap is handed on to the icon.
    painter.end();
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(40, 18));
}

} // namespace

// Reads the colour and brush members, so a handler has to store its new value before calling this.
// Only the line has a brush to show.
void LipSyncPopup::refreshMouthSwatches()
{
    paintMouthSwatch(m_lineSwatch, m_line, &m_brush);
    paintMouthSwatch(m_fillSwatch, m_fill, nullptr);
    paintMouthSwatch(m_insideSwatch, m_inside, nullptr);
    paintMouthSwatch(m_teethSwatch, m_teeth, nullptr);
    paintMouthSwatch(m_tongueSwatch, m_tongue, nullptr);
}

// Gives null for an unknown label and also for a row whose control is not a push button, such as a
// slider.
QPushButton* LipSyncPopup::swatch(const QString& label) const
{
    for (const LookRow& row : m_lookRows) {
        if (row.label == label)
            return qobject_cast<QPushButton*>(row.control);
    }
    return nullptr;
}

// A known label also gives null until its popup has been opened once, since the pickers are
// created on first use. The labels are compared in untranslated English.
ColorPickerPopup* LipSyncPopup::colourPicker(const QString& label) const
{
    if (label == QLatin1String("Line"))
        return m_linePicker;
    if (label == QLatin1String("Fill"))
        return m_fillPicker;
    if (label == QLatin1String("Inside"))
        return m_insidePicker;
    if (label == QLatin1String("Teeth"))
        return m_teethPicker;
    if (label == QLatin1String("Tongue"))
        return m_tonguePicker;
    return nullptr;
}

void LipSyncPopup::showMouthLinePopup()
{
    // Built once and then reused, so the handlers are connected a single time and one change is
    // not committed twice.
    if (!m_linePicker) {
        m_linePicker = new ColorPickerPopup(this);
        m_linePicker->setUiSections(ColorPickerPopup::solidColourSections(true));
        connect(m_linePicker, &ColorPickerPopup::primaryColorChanged, this,
                [this](const QColor& colour) {
                    // While `m_updating` is set, a change signalled by the picker is not taken as
                    // the user's and is not committed.
                    if (m_updating)
                        return;
                    m_line = colour;
                    refreshMouthSwatches();
                    commitMouthLook();
                });
        connect(m_linePicker, &ColorPickerPopup::strokeBrushChanged, this,
                [this](const StrokeBrushSettings& brush, bool) {
                    if (m_updating)
                        return;
                    m_brush = brush;
                    refreshMouthSwatches();
                    commitMouthLook();
                });
    }
    // The current line and brush are passed at each opening, so a reused picker starts from the
    // present values.
    m_linePicker->openBelowSwatch(m_lineSwatch, m_line, &m_brush);
}

// `picker` refers to the caller's pointer, so the new popup is stored there and found again next
// time. The handler keeps the `colour` pointer for as long as the popup lives, so it must point to
// a member and not to a local variable.
void LipSyncPopup::showMouthColorPopup(ColorPickerPopup*& picker, QPushButton* button,
                                       QColor* colour)
{
    if (!picker) {
        picker = new ColorPickerPopup(this);
        picker->setUiSections(ColorPickerPopup::solidColourSections(false));
        connect(picker, &ColorPickerPopup::primaryColorChanged, this,
                [this, colour](const QColor& value) {
                    if (m_updating)
                        return;
                    *colour = value;
                    refreshMouthSwatches();
                    commitMouthLook();
                });
    }
    picker->openBelowSwatch(button, *colour);
}

// Each call takes one reading, and the early returns differ in what they keep. A hidden meter or a
// camera that is off resets the filter, so old baselines do not reach the next reading.
void LipSyncPopup::updateMouthMeter()
{
    if (!m_poseMeter || !m_poseMeter->isVisible()) {
        m_meterFilter = MotionFilter(); // the next reading starts afresh
        return;
    }
    if (!motionCameraOn(m_director)) {
        m_meterFilter = MotionFilter();
        m_poseMeter->setPose(MouthPose(), false);
        m_cameraHint->setText(tr("Turn on the camera to see what it reads."));
        return;
    }
    const PoseSample sample = motionSessionTracker(m_director).latestSample();
    std::vector<QPointF> outer;
    std::vector<QPointF> inner;
    MotionFilter& filter = m_meterFilter;
    // The contours are normalized only for a valid face. Unlike the cases above, the filter is
    // kept here, so losing the face briefly does not restart the easing and the resting baselines.
    if (!sample.faceValid || !normalizeMouthContour(sample.outerLips, sample.innerLips, outer,
                                                    inner, &filter.mouthScale)) {
        // The last reading stays on the meter.
        m_cameraHint->setText(tr("Face the camera to see what it reads."));
        return;
    }
    m_poseMeter->setPose(trackCartoonMouth(sample, outer, inner, filter, 0.5), true);
    m_cameraHint->setText(
        tr("Rest your face for a moment so frowns read from your own resting mouth."));
}

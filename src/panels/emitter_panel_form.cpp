/*
 * Builds the rows, sections and value controls of an emitter card and converts between a SceneFx
 * and what those controls show. A card passes its PanelForm to addSection, then fills the returned
 * grid with controls from the make functions, while a row counter passed by reference moves down.
 * Each value control gets its initial value before its change signal is connected to the panel's
 * changed(), so building a form announces nothing. The functions at the end read an emitter's
 * location from its motion keys or static point, write it back, and load it into the pads.
 */
#include "panels/emitter_panel_form.h"
#include "widgets/user_number.h"

#include "panels/emitter_motion_row.h"
#include "panels/fx_panel_base.h"
#include "panels/particle_curve_edit.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace EmitterForm {

namespace {

// Looks the text up at run time in the "EmitterPanel" context. Callers wrap their literals in
// QT_TRANSLATE_NOOP with that same context, because the translation tools cannot extract a string
// from a variable.
QString formText(const char* text)
{
    return QCoreApplication::translate("EmitterPanel", text);
}

void emitPanelChanged(SceneFxWidget* panel)
{
    emit panel->changed();
}

// The widest text a value of the range can show: an end of the range, each digit at the
// font's widest.
QString widestValueText(const QFontMetrics& metrics, double minimum, double maximum, int decimals)
{
    // Digits can differ in width in a proportional font, so the widest is searched for. If that is
    // 8, an end of 100 is measured as "888", which leaves room for any three-digit value.
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit)
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    const QLocale locale = userNumberLocale();
    QString widest;
    // Both ends are measured because the sign can make the smaller number the longer text: from
    // -100 to 50 with one decimal, "-100.0" is wider than "50.0".
    for (const double end : {minimum, maximum}) {
        QString text = locale.toString(end, 'f', decimals);
        for (QChar& c : text)
            if (c.isDigit())
                c = widestDigit;
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// The width at which a line edit shows that text whole, in its style (a style sheet's border
// and padding included).
int fittedFieldWidth(const QLineEdit* field, const QString& text)
{
    // QLineEdit::initStyleOption is protected, so the option the style needs is filled in here
    // member by member.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.rect = field->contentsRect();
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, field)
                                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    // A text 38 pixels wide in a field without margins gives a content width of 38 + 1 + 4 = 43;
    // the style then adds its frame and padding to that.
    const QFontMetrics metrics = field->fontMetrics();
    const QMargins textMargins = field->textMargins();
    const QMargins contents = field->contentsMargins();
    // A line edit keeps 2 pixels on each side of its text and scrolls once the text and the
    // cursor after it do not fit.
    const int width = metrics.horizontalAdvance(text) + 1 + 2 * 2 + textMargins.left() +
                      textMargins.right() + contents.left() + contents.right();
    const int height = metrics.height() + 2 + textMargins.top() + textMargins.bottom() +
                       contents.top() + contents.bottom();
    // The field is passed along so that a style sheet rule matching this widget is counted. Of the
    // resulting size only the width is used.
    return field->style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), field)
        .width();
}

// Keeps a compact field at its chosen width, or wider where its longest value needs it in the
// font and style it ends up with (the program's style sheet pads fields).
class CompactFieldFit : public QObject
{
public:
    // The field becomes the parent and so deletes this object with itself. The constructor fits
    // the width once but does not install the filter; the caller does that.
    CompactFieldFit(NumericLineEdit* field, int width, double minimum, double maximum, int decimals)
        : QObject(field), field(field), width(width), minimum(minimum), maximum(maximum),
          decimals(decimals)
    {
        fit();
    }

protected:
    // Polish, font and style changes can each alter the text width or the padding, so the width is
    // worked out again. Returning false lets the field handle the event as well.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == field &&
            (event->type() == QEvent::Polish || event->type() == QEvent::FontChange ||
             event->type() == QEvent::StyleChange))
            fit();
        return false;
    }

private:
    // With a chosen width of 40, a longest text needing 52 gives 52, and one needing 33 gives 40.
    // It starts from the chosen width each time, so a field that grew for a large font shrinks
    // again with a smaller one.
    void fit()
    {
        const QString text = widestValueText(field->fontMetrics(), minimum, maximum, decimals);
        field->setFixedWidth(std::max(width, fittedFieldWidth(field, text)));
    }

    NumericLineEdit* field;
    int width;
    double minimum, maximum;
    int decimals;
};

} // namespace

void setFormRowVisible(const FormRow& row, bool visible)
{
    // A container already holds the label and the field, so toggling it is enough and their own
    // visibility flags stay untouched.
    if (row.container) {
        row.container->setVisible(visible);
        return;
    }
    if (row.label)
        row.label->setVisible(visible);
    if (row.field)
        row.field->setVisible(visible);
}

// Takes two rows of the card's grid: with form.row at 4 the header goes to row 4, the body to row
// 5, and the next section starts at 6. Rows inside the returned grid need a counter of their own,
// separate from form.row.
QGridLayout* addSection(PanelForm& form, const QString& title, bool expanded)
{
    auto* header = new QPushButton(form.panel);
    header->setCheckable(true);
    header->setChecked(expanded);
    header->setCursor(Qt::PointingHandCursor);
    header->setStyleSheet(
        "QPushButton { text-align: left; padding: 3px 2px; border: none; background: "
        "transparent; font-weight: 600; border-bottom: 1px solid palette(mid); }"
        "QPushButton:hover { background: rgba(255, 255, 255, 18); }");
    // Captures the title by value, because the toggled handler keeps a copy of this lambda long
    // after the call has returned.
    const auto headerText = [title](bool open) {
        return (open ? QStringLiteral("▾  ") : QStringLiteral("▸  ")) + title;
    };
    // The checked state was set before the handler is connected, so the first text and the body's
    // first visibility are set by hand.
    header->setText(headerText(expanded));

    auto* body = new QWidget(form.panel);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(2, 4, 0, 4);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(1, 1);
    body->setVisible(expanded);

    // The body is the context object, so the connection ends with it and the handler cannot run on
    // a deleted body.
    QObject::connect(header, &QPushButton::toggled, body, [header, body, headerText](bool on) {
        body->setVisible(on);
        header->setText(headerText(on));
    });

    form.grid->addWidget(header, form.row, 0, 1, 2);
    form.grid->addWidget(body, form.row + 1, 0, 1, 2);
    form.row += 2;
    return grid;
}

// Places the label in column 0 and the field in column 1, then advances the caller's row. The
// returned container stays null, so setFormRowVisible works on the label and field separately.
FormRow addFormRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                   QWidget* field, const QString& tooltip)
{
    auto* text = new QLabel(label, form.panel);
    text->setWordWrap(false);
    text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // Lets the field fill the stretching column while its vertical policy stays as it was. A field
    // with a fixed width keeps that width.
    field->setSizePolicy(QSizePolicy::Expanding, field->sizePolicy().verticalPolicy());
    // An empty tooltip is not applied, so one that the field already carries survives.
    if (!tooltip.isEmpty()) {
        text->setToolTip(tooltip);
        field->setToolTip(tooltip);
    }
    grid->addWidget(text, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(field, row, 1);
    ++row;
    return FormRow{text, field, nullptr};
}

// Wraps both widgets and the separator in one widget that becomes the row's field, so hiding the
// row hides all three. The tooltips go on the two widgets themselves, and the second widget takes
// the spare width.
FormRow addPairRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                   QWidget* first, const QString& separator, QWidget* second,
                   const QString& firstTooltip, const QString& secondTooltip)
{
    auto* container = new QWidget(form.panel);
    auto* box = new QHBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(first, 0);
    auto* sep = new QLabel(separator, container);
    sep->setAlignment(Qt::AlignCenter);
    box->addWidget(sep);
    box->addWidget(second, 1);
    if (!firstTooltip.isEmpty())
        first->setToolTip(firstTooltip);
    if (!secondTooltip.isEmpty())
        second->setToolTip(secondTooltip);
    return addFormRow(form, grid, row, label, container);
}

// As in a pair row, the wrapper is the returned field. Each input has its own small label in
// front, and the second input takes the width left over.
FormRow addXYFieldsRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                       const QString& firstSmall, QWidget* first, const QString& secondSmall,
                       QWidget* second)
{
    auto* container = new QWidget(form.panel);
    auto* box = new QHBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(3);
    box->addWidget(new QLabel(firstSmall, container));
    box->addWidget(first);
    box->addSpacing(8);
    box->addWidget(new QLabel(secondSmall, container));
    box->addWidget(second, 1);
    return addFormRow(form, grid, row, label, container);
}

// The label sits inside the container, which spans both columns, so it does not widen the label
// column of the other rows. The optional extra widget is not part of the returned FormRow and is
// hidden only through the container.
FormRow addPadRow(PanelForm& form, QGridLayout* grid, int& row, const QString& label,
                  XYPadWidget* pad, QWidget* extra)
{
    auto* container = new QWidget(form.panel);
    auto* box = new QHBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    auto* text = new QLabel(label, container);
    text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    box->addWidget(text, 0, Qt::AlignTop);
    box->addWidget(pad, 0, Qt::AlignVCenter);
    if (extra)
        box->addWidget(extra, 0, Qt::AlignBottom);
    box->addStretch();
    grid->addWidget(container, row, 0, 1, 2);
    ++row;
    return FormRow{text, pad, container};
}

void addCheckRow(QGridLayout* grid, int& row, QCheckBox* box)
{
    addSpanRow(grid, row, box);
}

void addSpanRow(QGridLayout* grid, int& row, QWidget* widget)
{
    grid->addWidget(widget, row, 0, 1, 2);
    ++row;
}

QComboBox* makeCombo(PanelForm& form, const QStringList& items, int current)
{
    auto* combo = new QComboBox(form.panel);
    combo->addItems(items);
    combo->setCurrentIndex(current);
    // The panel pointer is copied out because the handler outlives this call and must not hold on
    // to the form reference.
    SceneFxWidget* panel = form.panel;
    // This signal also fires when code changes the index, so loading a value without announcing an
    // edit has to go through setComboQuietly.
    QObject::connect(combo, &QComboBox::currentIndexChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return combo;
}

SliderEdit* makeDecimalSlider(PanelForm& form, int decimals, double minimum, double maximum,
                              double defaultValue, double step)
{
    auto* slider = new SliderEdit(form.panel);
    slider->setToDouble();
    if (decimals >= 0)
        slider->setDecimals(decimals);
    slider->setRange(minimum, maximum);
    slider->setIncrement(step);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    SceneFxWidget* panel = form.panel;
    QObject::connect(slider, &SliderEdit::valueChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return slider;
}

SliderEdit* makeIntSlider(PanelForm& form, int minimum, int maximum, int defaultValue)
{
    auto* slider = new SliderEdit(form.panel);
    slider->setToInt();
    slider->setRange(minimum, maximum);
    slider->setDefaultValue(defaultValue);
    slider->setValue(defaultValue);
    SceneFxWidget* panel = form.panel;
    QObject::connect(slider, &SliderEdit::valueChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return slider;
}

// Sets the mode, decimals and range before the value, and connects the signal last. The given
// width is a minimum, since CompactFieldFit may widen the field for the ends of the range.
NumericLineEdit* makeCompactField(PanelForm& form, int width, int decimals, double minimum,
                                  double maximum, double defaultValue, double dragStep)
{
    auto* field = new NumericLineEdit(form.panel);
    field->setToDouble();
    field->setDecimals(decimals);
    field->setRange(minimum, maximum);
    field->scrubStep = dragStep;
    field->setValue(defaultValue);
    field->installEventFilter(new CompactFieldFit(field, width, minimum, maximum, decimals));
    field->tabMovesFocus = true;
    // Qt asks the filter installed last first, so this one sees a double-click before
    // CompactFieldFit does.
    field->installEventFilter(new CompactFieldReset(field, defaultValue));
    SceneFxWidget* panel = form.panel;
    QObject::connect(field, &NumericLineEdit::valueChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return field;
}

// The caller chooses the lowest frame, for example 0 or 1, while the upper limit is 20000 for each
// frame field. Dragging moves by whole frames.
NumericLineEdit* makeFrameField(PanelForm& form, int minimum, int defaultValue)
{
    auto* field = new NumericLineEdit(form.panel);
    field->setToInt();
    field->setRange(minimum, 20000);
    field->scrubStep = 1.0;
    field->setValue(defaultValue);
    field->setFixedWidth(40);
    field->tabMovesFocus = true;
    field->installEventFilter(new CompactFieldReset(field, defaultValue));
    SceneFxWidget* panel = form.panel;
    QObject::connect(field, &NumericLineEdit::valueChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return field;
}

QCheckBox* makeCheckBox(PanelForm& form, const QString& text)
{
    auto* box = new QCheckBox(text, form.panel);
    box->setChecked(false);
    SceneFxWidget* panel = form.panel;
    QObject::connect(box, &QCheckBox::toggled, panel, [panel] { emitPanelChanged(panel); });
    return box;
}

ParticleCurveEdit* makeCurveEdit(PanelForm& form)
{
    auto* edit = new ParticleCurveEdit(form.panel);
    SceneFxWidget* panel = form.panel;
    QObject::connect(edit, &ParticleCurveEdit::curveChanged, panel,
                     [panel] { emitPanelChanged(panel); });
    return edit;
}

namespace {

// The QPointer turns null when the card is destroyed, which keeps the callback of a deleted card
// from being run.
struct CanvasLocationPickHolder
{
    QPointer<QObject> card;
    std::function<void()> endPick;
};

// The function-local static gives claim and release one shared holder, so at most one card in the
// program owns the pick.
CanvasLocationPickHolder& canvasLocationPickHolder()
{
    static CanvasLocationPickHolder holder;
    return holder;
}

} // namespace

// If card A holds the pick and B claims it, A's endPick runs first and B is stored afterwards. A
// card claiming again just replaces its own callback, without running the old one.
void claimCanvasLocationPick(QObject* card, std::function<void()> endPick)
{
    CanvasLocationPickHolder& holder = canvasLocationPickHolder();
    if (holder.card && holder.card != card && holder.endPick) {
        // The callback is moved out and the holder emptied before the call, because ending a pick
        // may itself call releaseCanvasLocationPick. That would otherwise destroy the function
        // while it is running.
        const std::function<void()> endOther = std::move(holder.endPick);
        holder = {};
        endOther();
    }
    holder.card = card;
    holder.endPick = std::move(endPick);
}

void releaseCanvasLocationPick(QObject* card)
{
    CanvasLocationPickHolder& holder = canvasLocationPickHolder();
    // A release from a card that is not the holder is ignored, so a late release from A leaves B's
    // claim in place. When the holding card is gone, any release clears the leftover callback.
    if (holder.card == card || !holder.card)
        holder = {};
}

QPushButton* makePickButton(QWidget* parent, const QString& tooltip)
{
    QPixmap pixmap(14, 14);
    // A new QPixmap has undefined contents, so it has to be filled before drawing.
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is copied into the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(QColor(230, 230, 230), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        // A circle of radius 4 around the centre (7, 7), with four ticks that cross its edge: the
        // left one runs from x = 1 to 4 over the edge at 3.
        painter.drawEllipse(QRectF(3, 3, 8, 8));
        painter.drawLine(QPointF(7, 1), QPointF(7, 4));
        painter.drawLine(QPointF(7, 10), QPointF(7, 13));
        painter.drawLine(QPointF(1, 7), QPointF(4, 7));
        painter.drawLine(QPointF(10, 7), QPointF(13, 7));
    }
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(QSize(14, 14));
    button->setFixedSize(22, 22);
    button->setFlat(true);
    button->setToolTip(tooltip);
    button->setAccessibleName(formText(QT_TRANSLATE_NOOP("EmitterPanel", "Pick on canvas")));
    // The checked look appears only if the caller makes the button checkable, which is not done
    // here.
    button->setStyleSheet(
        "QPushButton { padding: 0px; margin: 0px; background: transparent; border: none; }"
        "QPushButton:hover { background: rgba(255,255,255,24); border-radius: 4px; }"
        "QPushButton:checked { background: rgba(0,200,240,60); border-radius: 4px; }");
    return button;
}

// Hands the combo, label and slider back through the reference parameters. The combo starts at
// index 2, "Above All Layers", where no layer number applies, so the layer row starts hidden; the
// caller shows it again through the label and slider pointers.
void addRenderPlacementRows(PanelForm& form, QGridLayout* grid, int& row, QComboBox*& combo,
                            QLabel*& layerLabel, SliderEdit*& layerSlider)
{
    combo = makeCombo(form,
                      {formText(QT_TRANSLATE_NOOP("EmitterPanel", "Below All Layers")),
                       formText(QT_TRANSLATE_NOOP("EmitterPanel", "Between Layers")),
                       formText(QT_TRANSLATE_NOOP("EmitterPanel", "Above All Layers"))},
                      2);
    addFormRow(
        form, grid, row, formText(QT_TRANSLATE_NOOP("EmitterPanel", "Render:")), combo,
        formText(QT_TRANSLATE_NOOP("EmitterPanel", "Where in the layer stack this is drawn")));
    // The slider holds layer numbers as shown, 1 to 200, which storedRenderLayer turns into 0 to
    // 199.
    layerSlider = makeIntSlider(form, 1, 200, 1);
    const FormRow layerRow = addFormRow(
        form, grid, row, formText(QT_TRANSLATE_NOOP("EmitterPanel", "Layer #:")), layerSlider,
        formText(QT_TRANSLATE_NOOP("EmitterPanel", "Renders just below this layer number")));
    layerLabel = layerRow.label;
    setFormRowVisible(layerRow, false);
}

QPushButton* makeEmitterColorButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setFixedSize(52, 30);
    return button;
}

// With three items, index 5 becomes 2 and -1 becomes 0. An empty combo also gives 0, which avoids
// an upper limit of -1.
int clampedComboIndex(const QComboBox* combo, int index)
{
    const int count = combo->count();
    if (count <= 0 || index < 0)
        return 0;
    return std::min(index, count - 1);
}

void setComboQuietly(QComboBox* combo, int index)
{
    // The blocker restores the previous blocking state when it goes out of scope. Other listeners
    // of the combo miss the change too, so whatever depends on the index must be updated by the
    // caller.
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(clampedComboIndex(combo, index));
}

void setCheckQuietly(QCheckBox* box, bool checked)
{
    const QSignalBlocker block(box);
    box->setChecked(checked);
}

// A stored 4 is shown as 5; a negative layer is treated as 0 and shown as 1.
int shownRenderLayer(int storedLayer)
{
    return std::max(storedLayer, 0) + 1;
}

// Reverses shownRenderLayer for layers from 0 up: 5 gives 4, and 1 or less gives 0. The cast drops
// any fraction, so 3.9 counts as 3 and gives 2.
int storedRenderLayer(double shownLayer)
{
    const int shown = static_cast<int>(shownLayer);
    return shown < 2 ? 0 : shown - 1;
}

} // namespace EmitterForm

// As soon as there is one motion key the static point is ignored, at frames before the first key
// too. The type only matters without keys, where it selects which static fields are read.
EmitterLocation emitterLocationAtFrame(const SceneFx& fx, int frame)
{
    EmitterLocation location;
    if (fx.emitterMotion.empty()) {
        if (fx.type == SceneFxLightEffects) {
            location = {fx.lightStartX, fx.lightStartY, fx.lightEndX, fx.lightEndY};
        } else {
            location.x = fx.particlePosX;
            location.y = fx.particlePosY;
        }
        return location;
    }
    const EmitterMotionKey key = sampleEmitterKeys(fx.emitterMotion, frame);
    return {key.startX, key.startY, key.endX, key.endY};
}

// The source decides whether the location is keyed, while the type of the result decides which
// static fields are written. The result must already carry the source's motion keys, since a new
// key is added to the list it holds.
void storeEmitterLocation(SceneFx& result, const SceneFx& source, int frame,
                          const EmitterLocation& location)
{
    if (source.emitterMotion.empty()) {
        if (result.type == SceneFxLightEffects) {
            result.lightStartX = location.x;
            result.lightStartY = location.y;
            result.lightEndX = location.endX;
            result.lightEndY = location.endY;
        } else {
            result.particlePosX = location.x;
            result.particlePosY = location.y;
        }
        return;
    }

    // Keyed: the static point stays as loaded, and only a moved point becomes a key.
    EmitterLocation base;
    // The static point is read by the source's type and written by the result's, so it carries
    // over when the two differ: a particle position becomes a light's start point, with (0, 0) as
    // its end.
    if (source.type == SceneFxLightEffects)
        base = {source.lightStartX, source.lightStartY, source.lightEndX, source.lightEndY};
    else
        base = {source.particlePosX, source.particlePosY, 0.0, 0.0};
    if (result.type == SceneFxLightEffects) {
        result.lightStartX = base.x;
        result.lightStartY = base.y;
        result.lightEndX = base.endX;
        result.lightEndY = base.endY;
    } else {
        result.particlePosX = base.x;
        result.particlePosY = base.y;
    }
    // If the keys give x = 100 at frame 10 and the card reads back 100, nothing is added; 120 puts
    // a key at frame 10. Without this test, reading a card back would leave a key at every frame
    // visited. The tolerance absorbs rounding from the sampling.
    const EmitterMotionKey keyed = sampleEmitterKeys(source.emitterMotion, frame);
    constexpr double kSame = 1e-9;
    if (std::abs(location.x - keyed.startX) < kSame &&
        std::abs(location.y - keyed.startY) < kSame &&
        std::abs(location.endX - keyed.endX) < kSame &&
        std::abs(location.endY - keyed.endY) < kSame)
        return;
    // The key takes all four coordinates even if only one moved, and replaces a key already at
    // that frame.
    setEmitterKey(result.emitterMotion,
                  EmitterMotionKey{frame, location.x, location.y, location.endX, location.endY});
}

// The pad gets y with its sign flipped, so a stored y of 30 is set as -30. A value read from the
// pad needs the same flip before it goes to storeEmitterLocation.
void syncParticlePads(XYPadWidget* pad, const SceneFx& fx, int frame)
{
    if (!pad)
        return;
    const EmitterLocation location = emitterLocationAtFrame(fx, frame);
    pad->setValue(location.x, -location.y);
}

// Samples the location once for both pads, so they show the same frame. Either pad may be null and
// is then skipped.
void syncLightPads(XYPadWidget* startPad, XYPadWidget* endPad, const SceneFx& fx, int frame)
{
    const EmitterLocation location = emitterLocationAtFrame(fx, frame);
    if (startPad)
        startPad->setValue(location.x, -location.y);
    if (endPad)
        endPad->setValue(location.endX, -location.endY);
}

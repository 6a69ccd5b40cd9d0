/*
 * Edits the settings of a generated mouth and draws the result live. The widgets hold the style
 * and the numbers, while member fields hold the colours, brush and smirk that the swatches and
 * popups show. loadStyle() fills both from the Director, look() gathers them into one value, and
 * refreshPreview() turns that value into strokes for the preview widget to paint. A user's edit
 * leads straight to a refresh, but signals raised while loadStyle() sets the widgets are ignored
 * through m_updating. Rows are found and hidden by their untranslated labels.
 */
#include "panels/create_mouth_dialog.h"

#include "brushes/stroke_brush_picker_preview.h"
#include "director/core/director.h"
#include "face/mouth_pose.h"
#include "face/mouth_strokes.h"
#include "model/gradient.h"
#include "panels/color_picker_popup.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The ten mouths of the preview, each a list of strokes in a 60-unit box.
class PhonemePreview : public QWidget
{
public:
    explicit PhonemePreview(QWidget* parent) : QWidget(parent) {}

    // refreshPreview() fills this in the order of mouthClipShapes. paintEvent() takes each caption
    // from the same index, so the two orders must agree.
    std::vector<std::vector<DrawingStroke>> mouths;

protected:
    // The width is split into ten equal cells, and the bottom 16 pixels are kept for captions. At
    // 560 by 92 a cell is 56 wide, the drawing area 76 high and k = 0.9 * min(76 / 45.6, 56 / 60)
    // = 0.84, so the 60-unit box covers 50.4 pixels.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        const double c = w / 10.0;
        const double d = h - 16.0;
        const double k = 0.9 * std::min(d / 45.6, c / 60.0);
        // Half a pixel in box units, the smallest pen width used below: about 0.6 at k = 0.84. A
        // height of 16 or less makes k zero or negative, and the check then avoids the division.
        const double m = k > 0 ? 0.5 / k : 0.5;
        const int count = std::min<int>(10, int(mouths.size()));
        for (int i = 0; i < count; ++i) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(236, 230, 222));
            painter.drawRoundedRect(QRectF(i * c + 2, 0, c - 4, h - 16), 4, 4);
            // The shift and scale are for the strokes only. restore() undoes them before the
            // caption, which is placed in widget pixels.
            painter.save();
            // Puts the box's middle, (30, 30), on the middle of the drawing area. At 560 by 92 the
            // first box starts at x = 28 - 25.2 = 2.8 and y = 38 - 25.2 = 12.8.
            painter.translate(i * c + c / 2 - 30 * k, d / 2 - 30 * k);
            painter.scale(k, k);
            for (const DrawingStroke& stroke : mouths[static_cast<std::size_t>(i)]) {
                if (stroke.curves.empty())
                    continue;
                // The fill is one connected path that uses only the first p0, so each later curve
                // is taken to begin where the one before ended.
                QPainterPath path(stroke.curves.front().p0);
                for (const ThickCubic& cubic : stroke.curves)
                    path.cubicTo(cubic.cp1, cubic.cp2, cubic.p3);
                if (stroke.filled) {
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(stroke.fillGradient.primaryColor());
                    painter.drawPath(path);
                }
                if (stroke.thickness > 0 && stroke.color.isValid() && stroke.color.alpha() > 0) {
                    painter.setBrush(Qt::NoBrush);
                    // A pen has one width for a whole path, so each curve is stroked by itself, at
                    // the mean of its end pressures times the thickness. Pressures 0.5 and 1 with
                    // thickness 4 give 1.5 * 4 / 2 = 3. Round caps cover the joints.
                    for (const ThickCubic& cubic : stroke.curves) {
                        const double width = std::max(m, (cubic.pressure0 + cubic.pressure1) *
                                                             stroke.thickness / 2.0);
                        painter.setPen(QPen(stroke.color, width, Qt::SolidLine, Qt::RoundCap));
                        QPainterPath span(cubic.p0);
                        span.cubicTo(cubic.cp1, cubic.cp2, cubic.p3);
                        painter.drawPath(span);
                    }
                }
            }
            painter.restore();
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(
                QRectF(i * c, d, c, 16), Qt::AlignCenter,
                QCoreApplication::translate("CreateMouthDialog", mouthClipShapes[i].label));
        }
    }
};

namespace {

// Holds untranslated text, so the static table does not depend on a translator being installed;
// tr() is applied where a row is read.
struct MouthStyleRow
{
    GeneratedMouthStyle style;
    const char* name;
    const char* tooltip;
};

// Row order is the order of the combo box and of mouthStyleChoices(). Each combo item stores its
// enum value, so moving a row does not change what it selects. The context in QT_TRANSLATE_NOOP
// must stay CreateMouthDialog, where tr() looks the text up.
const MouthStyleRow kMouthStyles[] = {
    {GeneratedMouthLine, QT_TRANSLATE_NOOP("CreateMouthDialog", "Line"),
     QT_TRANSLATE_NOOP("CreateMouthDialog",
                       "A cartoon mouth line that smiles, opens, and rounds.")},
    {GeneratedMouthBean, QT_TRANSLATE_NOOP("CreateMouthDialog", "Bean"),
     QT_TRANSLATE_NOOP("CreateMouthDialog", "A filled cartoon mouth shaped by the face.")},
    {GeneratedMouthToothy, QT_TRANSLATE_NOOP("CreateMouthDialog", "Toothy"),
     QT_TRANSLATE_NOOP("CreateMouthDialog", "A cartoon mouth with upper teeth and a tongue. "
                                            "Fill is the inside of the mouth.")},
    {GeneratedMouthGrimfang, QT_TRANSLATE_NOOP("CreateMouthDialog", "Grimfang"),
     QT_TRANSLATE_NOOP("CreateMouthDialog", "Jagged teeth top and bottom, and two fangs when "
                                            "shut. Fill is the inside of the mouth.")},
    {GeneratedMouthTriangle, QT_TRANSLATE_NOOP("CreateMouthDialog", "Triangle"),
     QT_TRANSLATE_NOOP("CreateMouthDialog",
                       "A small mouth that opens into a rounded triangle, with a tongue and one "
                       "fang.")},
    {GeneratedMouthBig, QT_TRANSLATE_NOOP("CreateMouthDialog", "Big"),
     QT_TRANSLATE_NOOP("CreateMouthDialog",
                       "The top stays put and the jaw swings open around a big tongue.")},
    {GeneratedMouthCartoonLips, QT_TRANSLATE_NOOP("CreateMouthDialog", "Cartoon Lips"),
     QT_TRANSLATE_NOOP("CreateMouthDialog", "Thick two-tone lips with a shine. Fill is the lips "
                                            "and Inside is the opening.")},
    {GeneratedMouthStitched, QT_TRANSLATE_NOOP("CreateMouthDialog", "Stitched"),
     QT_TRANSLATE_NOOP("CreateMouthDialog",
                       "A line held together with cross-stitches, for rag dolls and zombies.")},
    {GeneratedMouthPixel, QT_TRANSLATE_NOOP("CreateMouthDialog", "Pixel"),
     QT_TRANSLATE_NOOP("CreateMouthDialog",
                       "A blocky mouth on a grid, for robots and retro characters.")},
    {GeneratedMouthLed, QT_TRANSLATE_NOOP("CreateMouthDialog", "LED"),
     QT_TRANSLATE_NOOP("CreateMouthDialog", "Glowing bars that grow as the mouth opens, and a "
                                            "row of dots when shut. Fill lights the bars.")},
};

// Greys the upper left and lower right quarters of a 40 by 18 pixmap and leaves the others
// transparent. The painter is gone on return, so the caller can open its own; Qt allows one at a
// time on a pixmap.
void fillChecker(QPixmap& pixmap)
{
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, 0, 20, 9), QColor(196, 196, 196));
    painter.fillRect(QRect(20, 9, 20, 9), QColor(196, 196, 196));
}

} // namespace

std::vector<MouthStyleChoice> mouthStyleChoices()
{
    std::vector<MouthStyleChoice> out;
    for (const MouthStyleRow& row : kMouthStyles)
        out.push_back(
            {row.style, CreateMouthDialog::tr(row.name), CreateMouthDialog::tr(row.tooltip)});
    return out;
}

QPixmap faceSwatchPixmap(const QColor& colour)
{
    QPixmap pixmap(40, 18);
    fillChecker(pixmap);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

// Creates the controls, then connects them, then calls loadStyle(). look() reads every slider, so
// a handler that ran before they all exist would follow a null pointer.
CreateMouthDialog::CreateMouthDialog(QWidget* parent) : PersistentFaceDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setWindowTitle(tr("Create Mouth"));
    setMinimumWidth(680);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    m_grid = new QGridLayout();
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    layout->addLayout(m_grid);

    m_style = new QComboBox(this);
    // The first addItem() makes that item current and emits currentIndexChanged. The signal is
    // connected further down, so nothing is loaded yet.
    for (const MouthStyleRow& row : kMouthStyles) {
        m_style->addItem(tr(row.name), int(row.style));
        m_style->setItemData(m_style->count() - 1, tr(row.tooltip), Qt::ToolTipRole);
    }
    auto* styleLabel = new QLabel(tr("Style"), this);
    m_grid->addWidget(styleLabel, 0, 0);
    m_grid->addWidget(m_style, 0, 1);
    m_rows.push_back({QStringLiteral("Style"), styleLabel, m_style});

    // Grid rows are numbered by hand: 0 for the style, 1 to 5 for swatches, 6 to 11 for sliders,
    // 12 for Accents. A new row needs a free number and a unique label, because m_rows is searched
    // by label.
    m_lineSwatch = addSwatch(1, QT_TR_NOOP("Line"), QT_TR_NOOP("Line color and brush."));
    m_fillSwatch = addSwatch(2, QT_TR_NOOP("Fill"),
                             QT_TR_NOOP("Fill color. A clear fill leaves Line unfilled."));
    m_insideSwatch =
        addSwatch(3, QT_TR_NOOP("Inside"),
                  QT_TR_NOOP("Color inside the mouth. A clear color leaves the opening empty."));
    m_teethSwatch = addSwatch(4, QT_TR_NOOP("Teeth"), QT_TR_NOOP("Color of the upper teeth."));
    m_tongueSwatch = addSwatch(5, QT_TR_NOOP("Tongue"),
                               QT_TR_NOOP("Color of the tongue. A clear color hides it."));
    // The slider ranges are repeated as clamps in look(), so a wider range has to be changed in
    // both places.
    m_thickness = addSlider(6, QT_TR_NOOP("Thickness"), 0.5, 40, 1,
                            QT_TR_NOOP("Stroke width of this generated mouth."));
    m_exaggerate = addSlider(7, QT_TR_NOOP("Exaggerate"), 0.2, 3, 2,
                             QT_TR_NOOP("Scales the expression. 1 follows the face as read. "
                                        "Higher pushes smiles, frowns, and openings further."));
    m_maxOpen = addSlider(8, QT_TR_NOOP("Max open"), 0.05, 1, 2,
                          QT_TR_NOOP("How wide the mouth can open. Lower keeps a small "
                                     "character's mouth from swallowing the face."));
    m_upperLip = addSlider(9, QT_TR_NOOP("Upper lip"), 0, 1, 2,
                           QT_TR_NOOP("0 opens by dropping the jaw. 1 lifts the upper lip as far "
                                      "as the lower one drops."));
    m_taper = addSlider(10, QT_TR_NOOP("Taper"), 0, 1, 2,
                        QT_TR_NOOP("0 is an even line. Higher thins the corners like a brush "
                                   "stroke."));
    m_mood = addSlider(11, QT_TR_NOOP("Mood"), -1, 1, 2,
                       QT_TR_NOOP("Left leans sad, right leans happy. The middle follows the "
                                  "face as read. At either end the opposite expression barely "
                                  "gets through."));
    m_accents = new QCheckBox(tr("Accents"), this);
    m_accents->setToolTip(
        tr("Dimples at smiling corners and a short line under an open lower lip."));
    m_grid->addWidget(m_accents, 12, 1);
    // The check box carries its own text, so the row has no caption; setRowShown() allows for the
    // null.
    m_rows.push_back({QStringLiteral("Accents"), nullptr, m_accents});

    m_preview = new PhonemePreview(this);
    m_preview->setMinimumSize(560, 92);
    m_preview->setToolTip(tr("Each Preston Blair mouth, with the settings above."));
    layout->addWidget(m_preview);
    auto* note = new QLabel(
        tr("Apply builds these ten mouths as frames of a clip on the segment, sized to its "
           "length."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);

    // Picking a style replaces the values shown with the look kept for it. The guard stops
    // loadStyle() from calling itself when it selects the item.
    connect(m_style, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            loadStyle(style());
    });
    for (SliderEdit* slider : {m_thickness, m_exaggerate, m_maxOpen, m_upperLip, m_taper, m_mood})
        connect(slider, &SliderEdit::valueChanged, this, [this] {
            if (!m_updating)
                refreshPreview();
        });
    connect(m_accents, &QCheckBox::toggled, this, [this] {
        if (!m_updating)
            refreshPreview();
    });
    connect(m_lineSwatch, &QPushButton::clicked, this, [this] { showLinePopup(); });
    // The popup member goes in by reference, paired with its own colour, so that showColorPopup()
    // can create it on the first click.
    connect(m_fillSwatch, &QPushButton::clicked, this,
            [this] { showColorPopup(m_fillPicker, m_fillSwatch, &m_fill); });
    connect(m_insideSwatch, &QPushButton::clicked, this,
            [this] { showColorPopup(m_insidePicker, m_insideSwatch, &m_inside); });
    connect(m_teethSwatch, &QPushButton::clicked, this,
            [this] { showColorPopup(m_teethPicker, m_teethSwatch, &m_teeth); });
    connect(m_tongueSwatch, &QPushButton::clicked, this,
            [this] { showColorPopup(m_tonguePicker, m_tongueSwatch, &m_tongue); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        markClosing();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        markClosing();
        reject();
    });
    loadStyle(GeneratedMouthLine);
}

// The label serves twice: translated as the caption, and untranslated as the key by which
// setRowShown(), rowShown() and swatch() find the row.
QPushButton* CreateMouthDialog::addSwatch(int row, const char* label, const char* tooltip)
{
    auto* caption = new QLabel(tr(label), this);
    auto* button = new QPushButton(this);
    button->setFixedSize(44, 24);
    button->setIconSize(QSize(40, 18));
    button->setToolTip(tr(tooltip));
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(button, row, 1, Qt::AlignLeft);
    m_rows.push_back({QString::fromLatin1(label), caption, button});
    return button;
}

SliderEdit* CreateMouthDialog::addSlider(int row, const char* label, double minimum, double maximum,
                                         int decimals, const char* tooltip)
{
    auto* caption = new QLabel(tr(label), this);
    auto* slider = new SliderEdit(this);
    slider->setToDouble();
    slider->setDecimals(decimals);
    slider->setRange(minimum, maximum);
    // Thickness, with one decimal, steps by 0.1; the two-decimal sliders step by 0.05.
    slider->setIncrement(decimals == 1 ? 0.1 : 0.05);
    slider->setToolTip(tr(tooltip));
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(slider, row, 1);
    m_rows.push_back({QString::fromLatin1(label), caption, slider});
    return slider;
}

// With nothing selected, currentData() is an invalid QVariant and toInt() gives 0. The clamp keeps
// the cast within 0 to 10.
GeneratedMouthStyle CreateMouthDialog::style() const
{
    return GeneratedMouthStyle(std::clamp(m_style->currentData().toInt(), 0, 10));
}

// Starts from the style's default look, so a field that is not set here keeps its default. Hidden
// rows are read too. The clamps hold whatever getValue() returns: a thickness of 55 becomes 40.
GeneratedMouthLook CreateMouthDialog::look() const
{
    GeneratedMouthLook look = defaultGeneratedMouthLook(style());
    look.thickness = std::clamp(m_thickness->getValue(), 0.5, 40.0);
    look.line = m_line;
    look.fill = m_fill;
    look.inside = m_inside;
    look.teeth = m_teeth;
    look.tongue = m_tongue;
    look.brush = m_brush;
    look.exaggerate = std::clamp(m_exaggerate->getValue(), 0.2, 3.0);
    look.maxOpen = std::clamp(m_maxOpen->getValue(), 0.05, 1.0);
    look.upperLift = std::clamp(m_upperLip->getValue(), 0.0, 1.0);
    look.taper = std::clamp(m_taper->getValue(), 0.0, 1.0);
    // No control edits the smirk; it passes through from the look that loadStyle() read.
    look.smirk = std::clamp(m_smirk, 0.0, 2.0);
    look.mood = std::clamp(m_mood->getValue(), -1.0, 1.0);
    look.accents = m_accents->isChecked();
    return look;
}

void CreateMouthDialog::loadStyle(GeneratedMouthStyle value)
{
    // Setting the widgets fires their change signals. Without the flag the combo box would start
    // another loadStyle(), and each slider would redraw the preview from a look that is half old
    // and half new.
    m_updating = true;
    const int index = m_style->findData(int(value));
    if (index >= 0)
        m_style->setCurrentIndex(index);
    const GeneratedMouthLook look = Director::instance().generatedMouthLook(value);
    m_line = look.line;
    m_fill = look.fill;
    m_inside = look.inside;
    m_teeth = look.teeth;
    m_tongue = look.tongue;
    m_brush = look.brush;
    m_smirk = look.smirk;
    // Styles 1 to 10 use the thickness of their own default look, other values 1.1. The value set
    // next is the Director's and may differ from this default.
    m_thickness->setDefaultValue(
        value >= 1 && value <= 10 ? defaultGeneratedMouthLook(value).thickness : 1.1);
    m_thickness->setValue(look.thickness);
    m_exaggerate->setDefaultValue(1.0);
    m_exaggerate->setValue(look.exaggerate);
    m_maxOpen->setDefaultValue(1.0);
    m_maxOpen->setValue(look.maxOpen);
    m_upperLip->setDefaultValue(0.0);
    m_upperLip->setValue(look.upperLift);
    m_taper->setDefaultValue(0.0);
    m_taper->setValue(look.taper);
    m_mood->setDefaultValue(0.0);
    m_mood->setValue(look.mood);
    m_accents->setChecked(look.accents);
    m_updating = false;
    // This reads the style from the combo box, so it has to come after the selection above.
    refreshVisibility();
    refreshSwatches();
    refreshPreview();
}

void CreateMouthDialog::setRowShown(const QString& label, bool shown)
{
    for (const Row& row : m_rows) {
        if (row.label != label)
            continue;
        if (row.caption)
            row.caption->setVisible(shown);
        row.control->setVisible(shown);
    }
}

bool CreateMouthDialog::rowShown(const QString& label) const
{
    // isHidden() reports explicit hiding. isVisible() would be false for every row until the
    // dialog itself is on screen.
    for (const Row& row : m_rows)
        if (row.label == label)
            return !row.control->isHidden();
    return false;
}

// The cast gives null when the label belongs to another kind of control, so asking for Fill
// returns null just as an unknown label does.
SliderEdit* CreateMouthDialog::slider(const QString& label) const
{
    for (const Row& row : m_rows)
        if (row.label == label)
            return qobject_cast<SliderEdit*>(row.control);
    return nullptr;
}

QPushButton* CreateMouthDialog::swatch(const QString& label) const
{
    for (const Row& row : m_rows)
        if (row.label == label)
            return qobject_cast<QPushButton*>(row.control);
    return nullptr;
}

int CreateMouthDialog::previewMouthCount() const
{
    return int(m_preview->mouths.size());
}

// Hiding a row does not reset its value. Style 9, for example, keeps Teeth and Upper lip and hides
// Inside, Tongue, Taper and Accents.
void CreateMouthDialog::refreshVisibility()
{
    const int v = m_style->currentData().toInt();
    setRowShown(QStringLiteral("Inside"), v <= 0 || v == 7);
    setRowShown(QStringLiteral("Teeth"), v < 10);
    setRowShown(QStringLiteral("Tongue"), v < 9);
    setRowShown(QStringLiteral("Upper lip"), v > 0 && v != 7);
    setRowShown(QStringLiteral("Taper"), v > 0 && v < 9 && v != 7);
    // Shifting by a negative count is undefined, hence the clamp.
    const int clamped = std::clamp(v, 0, 10);
    // 382 is a bit mask, 101111110 in binary, with bits 1 to 6 and 8 set for the styles that show
    // Accents. For style 8, 382 >> 8 is 1 and the row shows; for style 7, 382 >> 7 is 2, whose
    // lowest bit is 0.
    setRowShown(QStringLiteral("Accents"), (382 >> clamped) & 1);
}

void CreateMouthDialog::refreshSwatches()
{
    const auto paint = [](QPushButton* button, const QPixmap& pixmap) {
        button->setIcon(QIcon(pixmap));
        button->setIconSize(QSize(40, 18));
    };
    // With a brush chosen, the swatch is a sample stroke in the line colour, so a change to either
    // m_brush or m_line means redrawing it. An index of 0 or less gives the plain colour.
    if (m_brush.index > 0) {
        QPixmap pixmap(40, 18);
        fillChecker(pixmap);
        QPainter painter(&pixmap);
        painter.drawPixmap(0, 0, strokeBrushPickerRowPreview(m_brush, m_line, pixmap.size()));
        painter.end();
        paint(m_lineSwatch, pixmap);
    } else {
        paint(m_lineSwatch, faceSwatchPixmap(m_line));
    }
    paint(m_fillSwatch, faceSwatchPixmap(m_fill));
    paint(m_insideSwatch, faceSwatchPixmap(m_inside));
    paint(m_teethSwatch, faceSwatchPixmap(m_teeth));
    paint(m_tongueSwatch, faceSwatchPixmap(m_tongue));
}

void CreateMouthDialog::refreshPreview()
{
    const GeneratedMouthLook current = look();
    const GeneratedMouthStyle s = style();
    m_preview->mouths.clear();
    for (const MouthClipShape& row : mouthClipShapes) {
        MouthPose pose;
        mouthPoseForCue(QString::fromUtf8(row.poseCue), &pose);
        // The 60.0 matches the box that paintEvent() scales into a cell, so the two sizes must
        // change together.
        m_preview->mouths.push_back(generatedMouthStrokes(s, pose, current, 60.0));
    }
    m_preview->update();
}

// Shared by all the colour popups: the pointer says which colour member to change.
void CreateMouthDialog::colourChanged(QColor* colour, const QColor& value)
{
    if (m_updating)
        return;
    *colour = value;
    refreshSwatches();
    refreshPreview();
}

void CreateMouthDialog::showLinePopup()
{
    // The popup is created once and kept, so its signals are connected once. Connecting at each
    // opening would run the handlers several times per change.
    if (!m_linePicker) {
        m_linePicker = new ColorPickerPopup(this);
        m_linePicker->setUiSections(ColorPickerPopup::solidColourSections(true));
        connect(m_linePicker, &ColorPickerPopup::primaryColorChanged, this,
                [this](const QColor& c) { colourChanged(&m_line, c); });
        connect(m_linePicker, &ColorPickerPopup::strokeBrushChanged, this,
                [this](const StrokeBrushSettings& brush, bool) {
                    if (m_updating)
                        return;
                    m_brush = brush;
                    refreshSwatches();
                    refreshPreview();
                });
    }
    m_linePicker->openBelowSwatch(m_lineSwatch, m_line, &m_brush);
}

// popup refers to the caller's member, which is how the new object is remembered for the next
// click.
void CreateMouthDialog::showColorPopup(ColorPickerPopup*& popup, QPushButton* button,
                                       QColor* colour)
{
    if (!popup) {
        popup = new ColorPickerPopup(this);
        popup->setUiSections(ColorPickerPopup::solidColourSections(false));
        // The connection keeps the colour pointer of the first call. A popup must therefore be
        // used with the same colour each time, and the pointer must stay valid for as long as the
        // popup can emit.
        connect(popup, &ColorPickerPopup::primaryColorChanged, this,
                [this, colour](const QColor& c) { colourChanged(colour, c); });
    }
    popup->openBelowSwatch(button, *colour);
}

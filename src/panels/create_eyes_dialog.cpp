/*
 * Builds a non-modal window in which eye settings are edited, and redraws a five-cell preview
 * after each accepted change. The widgets hold the settings, except the colours, which live in an
 * array indexed by the Colour enum. A change runs through a signal handler to refreshPreview,
 * which gathers style, placement and look and hands them to the preview widget. A shared loading
 * flag mutes those handlers while code sets widgets itself. Sliders and captions are found by
 * their English source text, so those strings act as keys and must match wherever they are used.
 */
#include "panels/create_eyes_dialog.h"

#include "model/gradient.h"
#include "panels/color_picker_popup.h"
#include "panels/create_mouth_dialog.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// The five states of the preview strip: open, half, shut, looking left, looking right.
class EyePreview : public QWidget
{
public:
    explicit EyePreview(QWidget* parent) : QWidget(parent)
    {
        setMinimumSize(520, 118);
        // The class has no Q_OBJECT and so no translation context of its own, hence the explicit
        // lookup under the dialog's context.
        setToolTip(QCoreApplication::translate(
            "CreateEyesDialog", "Open, half closed, and shut, then the pupil looking left and "
                                "right. This preview does not change the rest pose."));
    }

    // Plain public fields: writing them repaints nothing, so whoever sets them must call update()
    // afterwards, as refreshPreview does.
    EyeStyle style = EyeStyle::Lids;
    EyePlacement placement = EyePlacement::Pair;
    GeneratedEyeLook look = defaultGeneratedEyeLook();

protected:
    void paintEvent(QPaintEvent*) override
    {
        struct Cell
        {
            const char* label;
            // Both numbers go unchanged to paintGeneratedEye. Blink runs from 0 for open to 1 for
            // shut, look from -1 for left to 1 for right.
            double blink;
            double look;
        };
        // The table is static and built once, so it holds only the source strings. They are
        // translated at each paint.
        static const Cell cells[5] = {
            {QT_TRANSLATE_NOOP("CreateEyesDialog", "Open"), 0, 0},
            {QT_TRANSLATE_NOOP("CreateEyesDialog", "Half"), 0.5, 0},
            {QT_TRANSLATE_NOOP("CreateEyesDialog", "Shut"), 1, 0},
            {QT_TRANSLATE_NOOP("CreateEyesDialog", "Left"), 0, -1},
            {QT_TRANSLATE_NOOP("CreateEyesDialog", "Right"), 0, 1},
        };
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double w = width();
        const double h = height();
        // At the minimum size of 520 by 118 a cell is 104 wide. Its panel is then 98 by 100, the
        // eye area 92 by 92, and the bottom 18 pixels hold the caption.
        const double cw = w / 5.0;
        for (int i = 0; i < 5; ++i) {
            // The pen is reset on every pass because the caption of the previous cell left a text
            // pen set, which would outline this panel.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(236, 230, 222));
            painter.drawRoundedRect(QRectF(i * cw + 3, 0, cw - 6, h - 18), 4, 4);
            paintGeneratedEye(painter, QRectF(i * cw + 6, 4, cw - 12, h - 26), style, placement,
                              look, cells[i].blink, cells[i].look);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(QRectF(i * cw, h - 18, cw, 18), Qt::AlignCenter,
                             QCoreApplication::translate("CreateEyesDialog", cells[i].label));
        }
    }
};

CreateEyesDialog::CreateEyesDialog(QWidget* parent) : PersistentFaceDialog(parent)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowCloseButtonHint);
    // Non-modal, so the rest of the application stays usable while the window is open.
    setModal(false);
    setWindowTitle(tr("Create Eyes"));
    setMinimumWidth(640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    m_grid = new QGridLayout();
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    layout->addLayout(m_grid);

    const GeneratedEyeLook defaults = defaultGeneratedEyeLook();
    // The order must follow the Colour enum, because look() reads this array by enum value and the
    // buttons use the same index.
    m_colours = {defaults.lineColor,  defaults.scleraColor, defaults.irisColor,
                 defaults.pupilColor, defaults.lidColor,    defaults.shineColor};

    // The label is found again by its English source (its object name), whatever the language.
    const auto addLabel = [this](int row, const char* source) {
        auto* label = new QLabel(tr(source), this);
        label->setObjectName(QString::fromLatin1(source));
        m_grid->addWidget(label, row, 0);
        m_labels.push_back(label);
        return label;
    };
    addLabel(0, QT_TR_NOOP("Eyes"));
    m_twoEyes = new QCheckBox(tr("Two eyes"), this);
    // Set before any handler is connected, like all the initial values here, so setup does not
    // trigger a refresh while later widgets are still null.
    m_twoEyes->setChecked(true);
    m_twoEyes->setToolTip(
        tr("Both eyes in one clip. One look moves both pupils. Off builds a single eye."));
    m_grid->addWidget(m_twoEyes, 0, 1, Qt::AlignLeft);

    addLabel(1, QT_TR_NOOP("Style"));
    m_style = new QComboBox(this);
    // The style travels as item data, not as the item's position. style() reads that number back
    // and loadStyle() searches for it.
    m_style->addItem(tr("Lids"), int(EyeStyle::Lids));
    m_style->setItemData(0,
                         tr("Blink closes both lids. Upper Lid and Lower Lid move each one. Lid "
                            "Angle slants them: left is outside, right is inside."),
                         Qt::ToolTipRole);
    m_style->addItem(tr("Flatten"), int(EyeStyle::Flatten));
    m_style->setItemData(1, tr("Blink flattens the eye shut. Eye shape sets how it sits open."),
                         Qt::ToolTipRole);
    m_style->addItem(tr("Pixel"), int(EyeStyle::Pixel));
    m_style->setItemData(2, tr("A blocky eye. Blink fills it with the lid and hides the pupil."),
                         Qt::ToolTipRole);
    m_grid->addWidget(m_style, 1, 1);

    m_iris = new QCheckBox(tr("Iris"), this);
    m_iris->setChecked(defaults.showIris);
    m_iris->setToolTip(tr("The colored ring around the pupil."));
    m_shine = new QCheckBox(tr("Shine"), this);
    m_shine->setChecked(defaults.showShine);
    m_shine->setToolTip(tr("A highlight parented to the pupil, so it follows the look."));
    struct ColourRow
    {
        int row;
        const char* label; // null: a check box heads the row
        const char* tooltip;
    };
    // Entry i describes colour i, so this table must also keep the enum's order. The row is stored
    // separately and sets only the place in the grid.
    const ColourRow colourRows[ColourCount] = {
        {2, QT_TR_NOOP("Line"), QT_TR_NOOP("Outline color.")},
        {3, QT_TR_NOOP("Sclera"), QT_TR_NOOP("The white of the eye.")},
        {4, nullptr, QT_TR_NOOP("Color around the pupil.")},
        {5, QT_TR_NOOP("Pupil"), QT_TR_NOOP("Color of the pupil.")},
        {6, QT_TR_NOOP("Lid"),
         QT_TR_NOOP("Eyelid color. Pixel eyes use this for the shut drawing.")},
        {7, nullptr, QT_TR_NOOP("Highlight that travels with the pupil.")},
    };
    // These boxes fill column 0 of rows 4 and 7, where the table has a null label. No caption
    // named "Iris" or "Shine" exists, so label() returns null for those two.
    m_grid->addWidget(m_iris, 4, 0);
    m_grid->addWidget(m_shine, 7, 0);
    for (int i = 0; i < ColourCount; ++i) {
        if (colourRows[i].label)
            addLabel(colourRows[i].row, colourRows[i].label);
        auto* button = new QPushButton(this);
        button->setFixedSize(44, 24);
        button->setIconSize(QSize(40, 18));
        button->setToolTip(tr(colourRows[i].tooltip));
        m_grid->addWidget(button, colourRows[i].row, 1, Qt::AlignLeft);
        m_buttons[static_cast<std::size_t>(i)] = button;
        // The index is captured by value, since the loop variable is gone by the time of a click.
        // The popup slot is passed by reference so that showColorPopup can fill it on first use.
        connect(button, &QPushButton::clicked, this, [this, i] {
            showColorPopup(m_popups[static_cast<std::size_t>(i)],
                           m_buttons[static_cast<std::size_t>(i)],
                           &m_colours[static_cast<std::size_t>(i)]);
        });
    }

    // The labels given here are the keys that look() and refreshVisibility() search for. Renaming
    // one means changing it there too, as those callers use the result without a null check.
    addSlider(8, QT_TR_NOOP("Thickness"), 0.5, 20, 1, defaults.thickness,
              QT_TR_NOOP("Width of the outline."));
    addSlider(9, QT_TR_NOOP("Eye size"), 0.4, 1.4, 2, defaults.eyeSize,
              QT_TR_NOOP("How much of the segment the eye fills."));
    addSlider(10, QT_TR_NOOP("Eye shape"), 0, 1, 2, defaults.eyeShape,
              QT_TR_NOOP("Middle is round. Left is wide, like an almond or oval. Right is tall. "
                         "Blink does not change it."));
    addSlider(11, QT_TR_NOOP("Spacing"), 0.25, 0.85, 2, defaults.spacing,
              QT_TR_NOOP("How far apart the two eyes sit."));
    addSlider(12, QT_TR_NOOP("Pupil size"), 0.2, 4, 1, defaults.pupilSize,
              QT_TR_NOOP("Size of the pupil. The top of the slider fills the eye."));
    addSlider(13, QT_TR_NOOP("Pupil shape"), 0, 1, 2, defaults.pupilShape,
              QT_TR_NOOP("Middle is round. Left is wide, right is a tall slit. The eye shape "
                         "and Blink do not change it."));
    addSlider(14, QT_TR_NOOP("Iris size"), 0.4, 1.4, 2, defaults.irisSize,
              QT_TR_NOOP("Size of the iris."));

    m_preview = new EyePreview(this);
    layout->addWidget(m_preview);
    m_note = new QLabel(this);
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);

    // Both ways out call markClosing() before they finish the dialog. Keep that order when adding
    // another.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        markClosing();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] {
        markClosing();
        reject();
    });
    // Only this box also refreshes the note, whose wording depends on one eye or two.
    connect(m_twoEyes, &QCheckBox::toggled, this, [this] {
        if (m_loading)
            return;
        refreshVisibility();
        refreshNote();
        refreshPreview();
    });
    for (QCheckBox* box : {m_iris, m_shine})
        connect(box, &QCheckBox::toggled, this, [this] {
            if (m_loading)
                return;
            refreshVisibility();
            refreshPreview();
        });
    // Choosing a style goes through loadStyle(), so it also resets the two shape sliders and
    // discards what the user had set there.
    connect(m_style, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            loadStyle(style());
    });
    // Connects the sliders registered so far, so a new addSlider() call belongs above this loop or
    // its slider will not update the preview.
    for (const auto& [name, slider] : m_sliders)
        connect(slider, &SliderEdit::valueChanged, this, [this] {
            if (!m_loading)
                refreshPreview();
        });

    // Nothing has fired yet, so the first state is pushed by hand. This needs every slider, button
    // and label, plus the note and preview, to exist.
    refreshVisibility();
    refreshSwatches();
    refreshNote();
    refreshPreview();
}

SliderEdit* CreateEyesDialog::addSlider(int row, const char* label, double minimum, double maximum,
                                        int decimals, double start, const char* tooltip)
{
    auto* caption = new QLabel(tr(label), this);
    // The object name keeps the untranslated text, so label() finds the caption in any language.
    caption->setObjectName(QString::fromLatin1(label));
    m_labels.push_back(caption);
    auto* slider = new SliderEdit(this);
    slider->setToDouble();
    slider->setDecimals(decimals);
    slider->setRange(minimum, maximum);
    // One decimal gives steps of 0.1, any other precision 0.05. Thickness, with one decimal, moves
    // by 0.1 and Spacing, with two, by 0.05.
    slider->setIncrement(decimals == 1 ? 0.1 : 0.05);
    slider->setDefaultValue(start);
    slider->setValue(start);
    slider->setToolTip(tr(tooltip));
    m_grid->addWidget(caption, row, 0);
    m_grid->addWidget(slider, row, 1);
    m_sliders.emplace_back(QString::fromLatin1(label), slider);
    return slider;
}

SliderEdit* CreateEyesDialog::slider(const QString& label) const
{
    // The match is exact and case-sensitive: "Eye size" is found, "eye size" yields null.
    for (const auto& [name, slider] : m_sliders)
        if (name == label)
            return slider;
    return nullptr;
}

QLabel* CreateEyesDialog::label(const QString& text) const
{
    for (QLabel* label : m_labels)
        if (label->objectName() == text)
            return label;
    return nullptr;
}

QString CreateEyesDialog::note() const
{
    return m_note->text();
}

EyePlacement CreateEyesDialog::previewPlacement() const
{
    return m_preview->placement;
}

GeneratedEyeLook CreateEyesDialog::previewLook() const
{
    return m_preview->look;
}

EyeStyle CreateEyesDialog::style() const
{
    const int value = m_style->currentData().toInt();
    // A number outside 0 to 2 falls back to Lids instead of being cast to a style that does not
    // exist.
    return value >= 0 && value <= 2 ? EyeStyle(value) : EyeStyle::Lids;
}

EyePlacement CreateEyesDialog::placement() const
{
    return m_twoEyes->isChecked() ? EyePlacement::Pair : EyePlacement::Single;
}

GeneratedEyeLook CreateEyesDialog::look() const
{
    // Hidden controls are read as well: with one eye the Spacing value is still passed on, and
    // with the iris off its colour and size are kept while showIris is false.
    GeneratedEyeLook look = defaultGeneratedEyeLook();
    look.thickness = slider(QStringLiteral("Thickness"))->getValue();
    look.eyeSize = slider(QStringLiteral("Eye size"))->getValue();
    look.eyeShape = slider(QStringLiteral("Eye shape"))->getValue();
    look.spacing = slider(QStringLiteral("Spacing"))->getValue();
    look.pupilSize = slider(QStringLiteral("Pupil size"))->getValue();
    look.pupilShape = slider(QStringLiteral("Pupil shape"))->getValue();
    look.irisSize = slider(QStringLiteral("Iris size"))->getValue();
    look.showIris = m_iris->isChecked();
    look.showShine = m_shine->isChecked();
    look.lineColor = m_colours[Line];
    look.scleraColor = m_colours[Sclera];
    look.irisColor = m_colours[Iris];
    look.pupilColor = m_colours[Pupil];
    look.lidColor = m_colours[Lid];
    look.shineColor = m_colours[Shine];
    // Clamping comes last so that it sees the values just read from the sliders.
    look.clampSettings();
    return look;
}

void CreateEyesDialog::loadStyle(EyeStyle value)
{
    // Without the flag, setCurrentIndex() would re-enter this method through the combo box
    // handler, and each slider change would redraw the preview half updated. One refresh follows
    // once the flag is cleared.
    m_loading = true;
    const int index = m_style->findData(int(value));
    // A style missing from the list leaves the selection as it is, but the shape sliders are still
    // reset.
    if (index >= 0)
        m_style->setCurrentIndex(index);
    SliderEdit* pupilShape = slider(QStringLiteral("Pupil shape"));
    // The default moves together with the value, so the slider's own default agrees with what the
    // style loads. The other sliders, the colours and the check boxes keep their settings.
    pupilShape->setDefaultValue(0.5);
    pupilShape->setValue(0.5);
    SliderEdit* eyeShape = slider(QStringLiteral("Eye shape"));
    eyeShape->setDefaultValue(0.6);
    eyeShape->setValue(0.6);
    m_loading = false;
    refreshVisibility();
    refreshPreview();
}

void CreateEyesDialog::refreshVisibility()
{
    const bool pair = m_twoEyes->isChecked();
    label(QStringLiteral("Spacing"))->setVisible(pair);
    slider(QStringLiteral("Spacing"))->setVisible(pair);
    const bool iris = m_iris->isChecked();
    // Only the swatch is hidden. The check box heading the row stays, as it is the way to turn the
    // iris back on; Shine works alike.
    m_buttons[Iris]->setVisible(iris);
    label(QStringLiteral("Iris size"))->setVisible(iris);
    slider(QStringLiteral("Iris size"))->setVisible(iris);
    m_buttons[Shine]->setVisible(m_shine->isChecked());
    // Flatten is the one style without a lid colour row; Lids and Pixel both show it.
    const bool lid = style() != EyeStyle::Flatten;
    label(QStringLiteral("Lid"))->setVisible(lid);
    m_buttons[Lid]->setVisible(lid);
}

void CreateEyesDialog::refreshSwatches()
{
    for (int i = 0; i < ColourCount; ++i) {
        m_buttons[static_cast<std::size_t>(i)]->setIcon(
            QIcon(faceSwatchPixmap(m_colours[static_cast<std::size_t>(i)])));
        m_buttons[static_cast<std::size_t>(i)]->setIconSize(QSize(40, 18));
    }
}

void CreateEyesDialog::refreshNote()
{
    m_note->setText(m_twoEyes->isChecked()
                        ? tr("Apply builds both eyes in one clip on this segment, sized to its "
                             "length. Blink closes them from this rest pose. One look moves both "
                             "pupils.")
                        : tr("Apply builds an eye clip on this segment, sized to its length. "
                             "Blink closes it from this rest pose."));
}

void CreateEyesDialog::refreshPreview()
{
    // The preview gets copies, so it shows the settings as of this call until the next one.
    m_preview->style = style();
    m_preview->placement = placement();
    m_preview->look = look();
    m_preview->update();
}

void CreateEyesDialog::colourChanged(int slot, const QColor& value)
{
    // Drops the change reported while showColorPopup() is loading the stored colour, so opening a
    // popup does not count as an edit.
    if (m_loading)
        return;
    m_colours[static_cast<std::size_t>(slot)] = value;
    refreshSwatches();
    refreshPreview();
}

void CreateEyesDialog::showColorPopup(ColorPickerPopup*& popup, QPushButton* button, QColor* colour)
{
    // Each colour gets its popup on first use and keeps it. The reference points into m_popups, so
    // the new popup is stored there and the signal is connected just once.
    if (!popup) {
        popup = new ColorPickerPopup(this);
        popup->setUiSections(ColorPickerPopup::UiSections{false, false, false, false, 0});
        // The slot is the distance from the start of m_colours, so the pointer must point into
        // that array. The address of the Pupil entry gives 3.
        const int slot = int(colour - m_colours.data());
        connect(popup, &ColorPickerPopup::primaryColorChanged, this,
                [this, slot](const QColor& c) { colourChanged(slot, c); });
    }
    m_loading = true;
    // Runs on every opening, so a reused popup starts from the current colour.
    popup->setGradient(GradientData::solid(*colour));
    m_loading = false;
    // Opens 4 pixels below the button's lower left corner: with a height of 24 that is 28 pixels
    // below its top, converted to screen coordinates.
    popup->openAt(button->mapToGlobal(QPoint(0, button->height() + 4)));
}

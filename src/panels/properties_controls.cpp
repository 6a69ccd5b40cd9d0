// The controls of the selection page, their places in its grid, the rows below the page stack,
// and the connections from the controls to the panel's slots.
#include "panels/properties.h"

#include "director/core/commands.h"
#include "model/gradient_presets.h"
#include "textures/panel_category_keys.h"
#include "widgets/interpolation_combo.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Zeroes the title margins of a group box. The Background, Text and Tweening groups install it
// with setStyleSheet. A widget's style sheet also reaches its descendants, so the gradient group
// nested in the Text group takes the same title rule.
const char* const kPlainGroupTitle = "QGroupBox::title { margin: 0 0 0 0; }";

// The box starts unchecked, and callers that need another start state, such as c.showSceneContext,
// set it afterwards. Leaving out the tool tip gives a box without one.
QCheckBox* makePanelCheckBox(QWidget* parent, const QString& text,
                             const QString& toolTip = QString())
{
    auto* box = new QCheckBox(text, parent);
    box->setToolTip(toolTip);
    return box;
}

// Builds a slider in a fixed order: number mode, range, step, then value, so the value is set once
// the final limits are in place. `value` is what the slider shows at first and `fallback` is its
// default value. For example, (c.deform, 150, false, -5, 10, 0.1, 1, 1) gives a fractional slider
// from -5 to 10 in steps of 0.1 that starts at 1 and has 1 as its default.
SliderEdit* makePanelSlider(QWidget* parent, int width, bool integer, double minimum,
                            double maximum, double increment, double value, double fallback)
{
    auto* slider = new SliderEdit(parent);
    slider->setWidth(width);
    if (integer)
        slider->setToInt();
    else
        slider->setToDouble();
    slider->setRange(minimum, maximum);
    // A step of 0 means "not given": the slider then keeps the step SliderEdit starts with.
    // c.addFrames, c.outlineWidth and c.boilHold are among the callers that pass 0.
    if (increment > 0)
        slider->setIncrement(increment);
    slider->setValue(value);
    slider->setDefaultValue(fallback);
    return slider;
}

// A row of margins 0 with the label and then the control; where a language's label leaves the
// control too little room beside it, the control goes under the label instead of past the edge.
QWidget* makePanelSliderRow(QWidget* parent, const QString& text, QWidget* control, int spacing)
{
    auto* row = new QWidget(parent);
    auto* layout = new QFormLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(spacing);
    layout->setVerticalSpacing(2);
    layout->setRowWrapPolicy(QFormLayout::WrapLongRows);
    layout->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Adding the control to the layout makes `row` its parent, whatever parent it was created
    // with. From here on, hiding or disabling the row does the same to the control.
    layout->addRow(new QLabel(text, row), control);
    // At the right edge, as the rows above and below put theirs.
    layout->itemAt(0, QFormLayout::FieldRole)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

// Gives the Pose, Deform, Clipping and Dynamics groups the same margins and spacing. Constructing
// the layout on the group installs it there, and a widget holds one layout, so call this once for
// a group and add all its rows to the returned layout.
QVBoxLayout* makeBehaviourGroupLayout(QGroupBox* group)
{
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 6, 4, 4);
    layout->setSpacing(8);
    return layout;
}

// Builds a toggle with one segment for each icon path. The position in the list becomes the
// segment index, so reordering the icons changes what an index means to code that reads or sets
// the toggle. The tool tip covers the toggle as a whole, and `name` is its text for assistive
// technology, since the segments show icons only.
SegmentedToggle* makeIconToggle(QWidget* parent, std::initializer_list<const char*> icons,
                                QSize iconSize, const QString& toolTip, const QString& name)
{
    auto* toggle = new SegmentedToggle(parent);
    // The count is set before the icons so that each index used in the loop already exists. With
    // three icons, `at` runs 0, 1, 2.
    toggle->setSegmentCount(static_cast<int>(icons.size()));
    int at = 0;
    for (const char* icon : icons)
        toggle->setSegmentIcon(at++, QIcon(QString::fromLatin1(icon)));
    toggle->setIconSize(iconSize);
    toggle->setToolTip(toolTip);
    toggle->setAccessibleName(name);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return toggle;
}

// Wraps a toggle in a row of its own, which becomes its parent, so hiding the row hides the
// toggle. The alignment is applied both to the layout and to the toggle inside it. An empty
// alignment lets the toggle fill its cell, and Qt::AlignVCenter restricts it only vertically, so
// in both cases it can still take the full width.
QWidget* makeToggleRow(QWidget* parent, SegmentedToggle* toggle, const QMargins& margins,
                       Qt::Alignment alignment)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    layout->setAlignment(alignment);
    layout->addWidget(toggle, 0, alignment);
    return row;
}

// Makes a small square button for one command. `id` is used twice: to look up the action and as
// the button's object name. The button is returned even if no action is found; it then has no
// default action to trigger.
QToolButton* makeCommandToolButton(QWidget* parent, const char* id)
{
    auto* button = new QToolButton(parent);
    button->setFixedSize(28, 28);
    button->setStyleSheet(QStringLiteral("padding: 3 0 3 0;"));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (QString::fromLatin1(id) == QLatin1String("flip_v")) {
        button->setIcon(QIcon(QStringLiteral(":/Resources/flip_vertical.png")));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    // setDefaultAction copies the action's text, icon, tool tip and enabled state to the button
    // and keeps following the action's changes, so clicks and greying out need no further code
    // here.
    if (QAction* action = Commands::instance().getActionById(QString::fromLatin1(id)))
        button->setDefaultAction(action);
    button->setObjectName(QString::fromLatin1(id));
    return button;
}

} // namespace

// Makes a color swatch button showing the placeholder icon until a real preview is set. Its first
// parent is the panel itself, so a swatch that belongs in a group box is moved there by the
// caller, and one that goes straight into the selection grid is moved when the grid takes it. An
// empty `name` leaves the accessible name unset.
QPushButton* Properties::makeSwatch(const QString& toolTip, const QString& name)
{
    auto* button = new QPushButton(this);
    button->setIcon(m_placeholderSwatch);
    button->setIconSize(QSize(42, 20));
    button->setFixedSize(48, 26);
    // A dynamic property, which a style sheet selector can match. The small gradient swatches set
    // the same one, so a rule for it covers both kinds of button.
    button->setProperty("swatchButton", true);
    button->setToolTip(toolTip);
    if (!name.isEmpty())
        button->setAccessibleName(name);
    return button;
}

// Creates the selection page's widgets and stores them in `c`; the grid that holds them is filled
// by buildSelectionGrid, which therefore has to run later. Many groups and rows are hidden here. A
// widget hidden explicitly stays hidden when its parent is shown, so a nested one such as
// c.lookTarget needs its own show call in addition to that of its group.
void Properties::buildSelectionControls()
{
    QWidget* p = m_selectionContent;

    // Transform fields and the size rows share one label column.
    c.thicknessLabel = new QLabel(tr("Thickness: "), p);
    c.opacityLabel = new QLabel(tr("Opacity: "), p);
    c.scaleLabel = new QLabel(tr("Scale:"), p);
    c.xLabel = new QLabel(tr("X:"), p);
    c.lengthLabel = new QLabel(tr("Length:"), p);
    // Finds the widest of the five labels so that their controls start at the same x. The texts
    // are translated, so the width differs by language: hints of 20, 55, 45, 75 and 60 give 75.
    // The maximum includes the member's previous value, so the width can only grow.
    for (QLabel* label : {c.xLabel, c.lengthLabel, c.scaleLabel, c.thicknessLabel, c.opacityLabel})
        m_commonLabelWidth = std::max(m_commonLabelWidth, label->sizeHint().width());
    // Has to come after the loop, because the width is passed by value, and after c.xLabel and
    // c.lengthLabel exist, because the call moves both into its own row.
    buildTransformRows(m_commonLabelWidth);

    c.thickness = makePanelSlider(p, 150, true, 1, 1000, 1, 1, 1);
    c.thicknessRow = makeLabeledControlRow(p, c.thicknessLabel, c.thickness, m_commonLabelWidth);
    // Set up by hand, without a step or a starting value: the slider keeps the ones SliderEdit
    // begins with until a value is set. Only the default is given here, 255, the top of the range
    // and so full opacity.
    c.opacity = new SliderEdit(p);
    c.opacity->setWidth(150);
    c.opacity->setToInt();
    c.opacity->setRange(0, 255);
    c.opacity->setDefaultValue(255);
    c.opacityRow = makeLabeledControlRow(p, c.opacityLabel, c.opacity, m_commonLabelWidth);
    c.scale = makePanelSlider(p, 150, false, 0.1, 20, 0.01, 1, 1);
    // Two decimals match the step of 0.01. With one decimal, the step from 1.00 to 1.01 would not
    // be visible in the field.
    c.scale->setDecimals(2);
    c.scaleRow = makeLabeledControlRow(p, c.scaleLabel, c.scale, m_commonLabelWidth);

    c.adjustHandles = new QPushButton(tr("Adjust Handles"), p);
    c.adjustHandles->setObjectName(QStringLiteral("AdjustHandlesButton"));
    c.adjustHandles->setCursor(Qt::PointingHandCursor);
    c.adjustHandles->hide();
    c.editClip = new QPushButton(p);
    c.editClip->setObjectName(QStringLiteral("EditClipButton"));
    // The command ids say "group" where the widgets say "clip": edit_group belongs to c.editClip
    // and create_group to c.convertToClip. Search for both words when following one of these
    // buttons to its command.
    bindButtonToCommand(c.editClip, QStringLiteral("edit_group"));
    c.splitClip = new QPushButton(p);
    c.splitClip->setObjectName(QStringLiteral("SplitClipButton"));
    bindButtonToCommand(c.splitClip, QStringLiteral("split_clip"));

    // The stretches before and after the two boxes share the spare width equally, which keeps the
    // pair centred whatever the length of the translated texts.
    c.flipRow = new QWidget(p);
    auto* flips = new QHBoxLayout(c.flipRow);
    flips->setContentsMargins(0, 0, 0, 0);
    flips->setSpacing(16);
    c.flipV = new QCheckBox(tr("Flip V"), c.flipRow);
    c.flipH = new QCheckBox(tr("Flip H"), c.flipRow);
    flips->addStretch();
    flips->addWidget(c.flipV, 0, Qt::AlignVCenter);
    flips->addWidget(c.flipH, 0, Qt::AlignVCenter);
    flips->addStretch();
    c.flipRow->hide();

    c.commandRow = new QWidget(p);
    auto* commands = new QHBoxLayout(c.commandRow);
    commands->setContentsMargins(0, 6, 0, 0);
    commands->setSpacing(16);
    commands->addStretch(1);
    // The strings are command ids and must match the registered ones exactly, since the lookup
    // goes by this text and a mismatch yields a button without an action.
    c.centerFigure = makeCommandToolButton(c.commandRow, "center_figure");
    c.flipHCommand = makeCommandToolButton(c.commandRow, "flip_h");
    c.flipVCommand = makeCommandToolButton(c.commandRow, "flip_v");
    c.moveBack = makeCommandToolButton(c.commandRow, "move_back");
    c.bringFront = makeCommandToolButton(c.commandRow, "bring_front");
    // The order of this list is the order of the buttons from left to right; the order in which
    // they were created above has no effect on it.
    for (QToolButton* button :
         {c.centerFigure, c.flipHCommand, c.flipVCommand, c.moveBack, c.bringFront})
        commands->addWidget(button, 0, Qt::AlignVCenter);
    commands->addStretch(1);
    c.commandRow->hide();

    // Colour rows; the swatch previews and the popups' pages come with the colour rows.
    c.colorLabel = new QLabel(tr("Color: "), p);
    c.colorButton = makeSwatch(tr("Open the figure color popup."), tr("Figure color"));

    c.background = new QGroupBox(tr("Background"), p);
    c.background->setStyleSheet(QString::fromLatin1(kPlainGroupTitle));
    auto* backgroundGrid = new QGridLayout(c.background);
    c.backgroundTitle = new QLabel(tr("Background"), c.background);
    c.backgroundTitle->hide();
    c.chooseImage = new QPushButton(tr("Choose Image"), c.background);
    c.clearBackground = new QPushButton(tr("Clear"), c.background);
    // Created without a parent; addLayout below hands it to the group's grid, which then owns it.
    // The buttons already have the group as parent.
    auto* backgroundButtons = new QHBoxLayout();
    for (QPushButton* button : {c.chooseImage, c.clearBackground}) {
        button->setContentsMargins(0, 0, 0, 0);
        button->setStyleSheet(QStringLiteral("padding: 4;"));
        backgroundButtons->addWidget(button);
    }
    backgroundGrid->addLayout(backgroundButtons, 0, 0, 1, 2);
    c.backgroundColorLabel = new QLabel(tr("Color: "), c.background);
    c.backgroundColorButton =
        makeSwatch(tr("Open the scene background color popup."), tr("Scene color"));
    // makeSwatch parents the button to the panel. As a child of the group it is shown, hidden and
    // enabled together with the group. The other swatches that live in group boxes are moved in
    // the same way.
    c.backgroundColorButton->setParent(c.background);
    backgroundGrid->addWidget(c.backgroundColorLabel, 1, 0, Qt::AlignRight);
    backgroundGrid->addWidget(c.backgroundColorButton, 1, 1, Qt::AlignLeft);

    c.segmentColor = new QGroupBox(tr("Segment Color"), p);
    c.segmentColor->setCheckable(true);
    // An unchecked QGroupBox disables its child widgets, including those added later, so the
    // swatch below cannot be clicked until the group is checked. Code that checks the group
    // enables the swatch with it.
    c.segmentColor->setChecked(false);
    c.segmentColor->setToolTip(tr("Change Sement Color (E)"));
    auto* segmentGrid = new QGridLayout(c.segmentColor);
    c.segmentColorLabel = new QLabel(tr("Color: "), c.segmentColor);
    c.segmentColorButton = makeSwatch(tr("Open the segment color popup."), tr("Segment color"));
    c.segmentColorButton->setParent(c.segmentColor);
    segmentGrid->addWidget(c.segmentColorLabel, 0, 0, Qt::AlignRight);
    segmentGrid->addWidget(c.segmentColorButton, 0, 1, 1, 2, Qt::AlignLeft);

    // Placed in no layout: no page shows it.
    c.segmentGradient = new QGroupBox(tr("Gradient"), this);
    c.segmentGradient->setCheckable(true);
    c.segmentGradient->setChecked(false);
    c.segmentGradient->setToolTip(tr("Set Gradient Color (Shift+E)"));
    auto* segmentGradientGrid = new QGridLayout(c.segmentGradient);
    c.segmentGradientButton = makeSwatch(tr("Set Gradient Color (Shift+E)"), QString());
    c.segmentGradientButton->setParent(c.segmentGradient);
    c.segmentGradientButton->setIconSize(QSize(30, 20));
    c.segmentGradientButton->setFixedSize(22, 22);
    segmentGradientGrid->addWidget(new QLabel(tr("Color: "), c.segmentGradient), 0, 0,
                                   Qt::AlignRight);
    segmentGradientGrid->addWidget(c.segmentGradientButton, 0, 1, 1, 2, Qt::AlignLeft);
    // A child widget that no layout places would appear at the panel's top left corner as soon as
    // the panel is shown, so it is hidden explicitly.
    c.segmentGradient->hide();

    c.polyfillColorLabel = new QLabel(tr("Color: "), p);
    c.polyfillColorButton = makeSwatch(tr("Open the polyfill color popup."), tr("Polyfill color"));

    // The gradient groups: a small swatch for the second colour and the list of directions and
    // named gradients (the same list in both groups).
    const auto makeGradientSwatch = [](QWidget* parent) {
        auto* button = new QPushButton(parent);
        button->setProperty("swatchButton", true);
        button->setFixedSize(22, 22);
        button->setIconSize(QSize(18, 18));
        // A new QPixmap has undefined contents, so it is filled before use. The plain magenta is
        // only the starting icon and is replaced by setting another one.
        QPixmap start(18, 18);
        start.fill(Qt::magenta);
        button->setIcon(QIcon(start));
        return button;
    };
    // Fills the list in two parts: six fixed directions at indexes 0 to 5, then the named
    // gradients. QT_TRANSLATE_NOOP only marks the texts for the translation tools; Properties::tr
    // translates them at run time, and both must name the same context, "Properties", for the
    // lookup to succeed.
    const auto makeDirectionBox = [](QWidget* parent) {
        auto* box = new QComboBox(parent);
        // The index is the direction preset; only the shown text is translated.
        for (const char* text : {QT_TRANSLATE_NOOP("Properties", "Vertical"),
                                 QT_TRANSLATE_NOOP("Properties", "Vertical Flipped"),
                                 QT_TRANSLATE_NOOP("Properties", "Horizontal"),
                                 QT_TRANSLATE_NOOP("Properties", "Horizontal Flipped"),
                                 QT_TRANSLATE_NOOP("Properties", "Radial"),
                                 QT_TRANSLATE_NOOP("Properties", "Radial Flipped")})
            box->addItem(Properties::tr(text));
        // Named gradient i lands at index 6 + i, so gradient 2 is entry 8, and subtracting 6 from
        // an index of 6 or more gives the gradient back. Adding a direction to the list above
        // shifts all of these. The names are shown as GradientPresets returns them, with no
        // translation here.
        for (int i = 0; i < GradientPresets::count(); ++i)
            box->addItem(GradientPresets::name(i));
        return box;
    };
    c.figureGradient = new QGroupBox(tr("Gradient"), p);
    c.figureGradient->setToolTip(tr("Set Gradient Color (Shift+E)"));
    c.figureGradient->setCheckable(true);
    c.figureGradient->setChecked(false);
    {
        auto* grid = new QGridLayout(c.figureGradient);
        c.figureGradientButton = makeGradientSwatch(c.figureGradient);
        c.figureGradientDirection = makeDirectionBox(c.figureGradient);
        grid->addWidget(new QLabel(tr("Color: "), c.figureGradient), 0, 0, Qt::AlignRight);
        grid->addWidget(c.figureGradientButton, 0, 1, Qt::AlignLeft);
        grid->addWidget(c.figureGradientDirection, 0, 2, Qt::AlignRight);
    }
    c.figureGradient->hide();

    c.text = new QGroupBox(tr("Text"), p);
    c.text->setStyleSheet(QString::fromLatin1(kPlainGroupTitle));
    auto* textGrid = new QGridLayout(c.text);
    c.textBox = new QTextEdit(c.text);
    // The box takes plain text only, so formatting in pasted text is dropped. Font, bold and
    // italic are chosen with the separate controls below.
    c.textBox->setAcceptRichText(false);
    c.textBox->setFixedHeight(50);
    c.fontBox = new QFontComboBox(c.text);
    // With editing off, a font can only be picked from the list, so no name that is missing from
    // it can be typed in.
    c.fontBox->setEditable(false);
    auto* styleRow = new QHBoxLayout();
    styleRow->setContentsMargins(0, 0, 0, 0);
    styleRow->setSpacing(5);
    c.bold = new QToolButton(c.text);
    c.bold->setIcon(QIcon(QStringLiteral(":/Resources/bold.png")));
    c.italic = new QToolButton(c.text);
    c.italic->setIcon(QIcon(QStringLiteral(":/Resources/italic.png")));
    styleRow->addStretch();
    for (QToolButton* button : {c.bold, c.italic}) {
        button->setFixedSize(22, 22);
        // Checkable, so the button itself holds the on or off state of bold or italic and shows it
        // as pressed.
        button->setCheckable(true);
        styleRow->addWidget(button);
    }
    styleRow->addStretch();
    // Checkable and so checked from the start; no page shows it.
    c.textGradient = new QGroupBox(tr("Gradient"), c.text);
    c.textGradient->setCheckable(true);
    {
        auto* grid = new QGridLayout(c.textGradient);
        c.textGradientButton = makeGradientSwatch(c.textGradient);
        c.textGradientDirection = makeDirectionBox(c.textGradient);
        grid->addWidget(new QLabel(tr("Color: "), c.textGradient), 0, 0, Qt::AlignLeft);
        grid->addWidget(c.textGradientButton, 0, 1, 1, 2, Qt::AlignLeft);
        grid->addWidget(c.textGradientDirection, 1, 0, 1, 2, Qt::AlignLeft);
        grid->setColumnStretch(0, 200);
    }
    c.textGradient->hide();
    textGrid->addWidget(c.textBox, 1, 0, 1, 2, Qt::AlignLeft);
    textGrid->addWidget(c.fontBox, 2, 0, 1, 2, Qt::AlignLeft);
    textGrid->addLayout(styleRow, 3, 0, 1, 2, Qt::AlignLeft);
    textGrid->addWidget(c.textGradient, 7, 0, 1, 2);

    c.tweening = new QGroupBox(tr("Tweening"), p);
    c.tweening->setStyleSheet(QString::fromLatin1(kPlainGroupTitle));
    auto* tweenGrid = new QGridLayout(c.tweening);
    // The step is passed as 0, so the slider keeps its own. The starting value and the default are
    // both 0, which means no added frames.
    c.addFrames = makePanelSlider(c.tweening, 130, true, 0, 150, 0, 0, 0);
    c.interpolation = new QComboBox(c.tweening);
    // Strong focus covers Tab and clicks but leaves out the mouse wheel, which a combo box accepts
    // by default. Scrolling the page across this box therefore does not give it the keyboard
    // focus.
    c.interpolation->setFocusPolicy(Qt::StrongFocus);
    // The entries come from InterpolationOptions, so a new interpolation is added there and not in
    // this function.
    InterpolationOptions::populatePoseInterpolationCombo(c.interpolation);
    tweenGrid->addWidget(new QLabel(tr("Add Frames: "), c.tweening), 0, 0, Qt::AlignLeft);
    tweenGrid->addWidget(c.addFrames, 0, 1);
    tweenGrid->addWidget(new QLabel(tr("Interpolation: "), c.tweening), 2, 0, Qt::AlignLeft);
    tweenGrid->addWidget(c.interpolation, 2, 1, Qt::AlignLeft);

    c.filled = new QGroupBox(tr("Filled"), p);
    c.filled->setCheckable(true);
    // Starts checked, unlike the color and gradient groups above that are unchecked explicitly, so
    // the fill swatch is enabled from the beginning.
    c.filled->setChecked(true);
    c.filled->setToolTip(tr("Filled (P)"));
    auto* filledGrid = new QGridLayout(c.filled);
    filledGrid->setContentsMargins(4, 3, 4, 2);
    filledGrid->setSpacing(5);
    auto* fillRow = new QHBoxLayout();
    fillRow->setContentsMargins(0, 0, 0, 0);
    fillRow->setSpacing(5);
    c.fillColorLabel = new QLabel(tr("Fill Color: "), c.filled);
    c.fillColorButton = makeSwatch(tr("Open the fill color popup."), tr("Fill color"));
    c.fillColorButton->setParent(c.filled);
    fillRow->addWidget(c.fillColorLabel);
    fillRow->addWidget(c.fillColorButton);
    fillRow->addStretch();
    filledGrid->addLayout(fillRow, 0, 0, 1, 2);

    c.closed = makePanelCheckBox(p, tr("Closed"), tr("Close stroke along the ink ribbon"));
    // Segment 0 is round, 1 is miter and 2 is bevel. These are positions in the icon list and not
    // values of Qt::PenJoinStyle, so they have to be mapped and not cast.
    c.joinStyle = makeIconToggle(
        p, {":/Resources/roundjoin.svg", ":/Resources/miterjoin.svg", ":/Resources/beveljoin.svg"},
        QSize(22, 22), tr("Stroke corner join style"), tr("Stroke corner join"));
    c.joinRow = makeToggleRow(p, c.joinStyle, QMargins(4, 0, 4, 0), Qt::AlignVCenter);
    // Segment 0 is round, 1 is square and 2 is flat. As with the joins, the index differs from the
    // Qt::PenCapStyle value.
    c.capStyle = makeIconToggle(
        p, {":/Resources/roundcap.svg", ":/Resources/squarecap.svg", ":/Resources/flatcap.svg"},
        QSize(30, 18), tr("Round, square, or flat line end cap"), tr("Segment end cap"));
    c.capRow = makeToggleRow(p, c.capStyle, QMargins(0, 0, 0, 0), Qt::Alignment());

    c.indexRow = new QWidget(p);
    auto* indexLayout = new QHBoxLayout(c.indexRow);
    indexLayout->setContentsMargins(0, 0, 0, 0);
    c.indexLabel = new QLabel(tr("Index: "), c.indexRow);
    // The range starts as 0 to 1, the smallest that holds both meanings given in the tool tip: 0
    // for Next and 1 for the first frame.
    c.index = makePanelSlider(c.indexRow, 150, true, 0, 1, 1, 0, 0);
    c.index->setToolTip(tr("0 is Next. 1 is the first frame. Q and W still step through frames."));
    // Only the slider is hidden; its row and label are not. Showing c.indexRow alone therefore
    // leaves the label without a control, and the slider has to be shown as well.
    c.index->hide();
    indexLayout->addWidget(c.indexLabel);
    indexLayout->addWidget(c.index);
    c.blendFrames = makePanelCheckBox(
        p, tr("Blend frames"),
        tr("Deform between this clip's pinned frames using the key's tween. Hold tweens stay on "
           "the first frame."));
    c.blendFrames->hide();

    // Segment 0 is the hill shape and 1 is the curl.
    c.bendStyle = makeIconToggle(p, {":/Resources/bendhill.svg", ":/Resources/bendcurl.svg"},
                                 QSize(22, 22), tr("Line bend style"), tr("Line bend style"));
    c.bendRow = makeToggleRow(p, c.bendStyle, QMargins(4, 8, 4, 0), Qt::AlignVCenter);
    c.bendRow->hide();

    c.drawOrderLabel = new QLabel(tr("Draw Order: "), p);
    c.drawOrder = new QComboBox(p);
    // The entries carry no item data, so the position identifies the choice: 0 is Beneath and 1 is
    // Above. The texts are translated and cannot be compared.
    c.drawOrder->addItem(tr("Beneath"));
    c.drawOrder->addItem(tr("Above"));

    // Segment behaviour.
    c.pose = new QGroupBox(tr("Pose"), p);
    QVBoxLayout* pose = makeBehaviourGroupLayout(c.pose);
    c.staticBox = makePanelCheckBox(c.pose, tr("Static"), tr("Set Segment Static (O)"));
    c.smartBox = makePanelCheckBox(c.pose, tr("Smart"));
    // Static and Smart share one line, and the stretch at the end keeps them together at the left.
    // The other boxes of the group get a line each in the loop below.
    auto* staticRow = new QHBoxLayout();
    staticRow->setContentsMargins(0, 0, 0, 0);
    staticRow->setSpacing(8);
    staticRow->addWidget(c.staticBox);
    staticRow->addWidget(c.smartBox);
    staticRow->addStretch();
    pose->addLayout(staticRow);
    c.anchorBox = makePanelCheckBox(c.pose, tr("Anchor"), tr("Set Segment as IK Anchor (Alt + A)"));
    c.fixedAngleBox = makePanelCheckBox(c.pose, tr("Fixed Angle"), tr("Keep angle during IK"));
    c.dontRotateChildrenBox = makePanelCheckBox(c.pose, tr("Don't Rotate Children"),
                                                tr("Children keep their orientation"));
    c.lookTarget = makePanelCheckBox(
        c.pose, tr("Look target"),
        tr("This helper moves when the clip's look pad is dragged. Put it on the zero-thickness "
           "bone that parents the pupil."));
    c.lookTarget->hide();
    for (QWidget* box :
         {static_cast<QWidget*>(c.anchorBox), static_cast<QWidget*>(c.fixedAngleBox),
          static_cast<QWidget*>(c.dontRotateChildrenBox), static_cast<QWidget*>(c.lookTarget)})
        pose->addWidget(box);
    c.pose->hide();

    c.deform = new QGroupBox(tr("Deform"), p);
    QVBoxLayout* deform = makeBehaviourGroupLayout(c.deform);
    c.taperStart = makePanelSlider(c.deform, 150, false, 0, 10, 0.1, 1, 1);
    // The middle is the only taper that can go below zero, down to -5; start and end stop at 0.
    // All three start at 1 and have 1 as their default.
    c.taperMiddle = makePanelSlider(c.deform, 150, false, -5, 10, 0.1, 1, 1);
    c.taperEnd = makePanelSlider(c.deform, 150, false, 0, 10, 0.1, 1, 1);
    c.taperStartRow = makePanelSliderRow(c.deform, tr("Start: "), c.taperStart, 4);
    c.taperMiddleRow = makePanelSliderRow(c.deform, tr("Middle: "), c.taperMiddle, 4);
    c.taperEndRow = makePanelSliderRow(c.deform, tr("End: "), c.taperEnd, 4);
    c.stretchBox = makePanelCheckBox(c.deform, tr("Squash and Stretch"));
    c.rubberBox = makePanelCheckBox(c.deform, tr("Rubber"));
    c.rubberBend = makePanelSlider(c.deform, 128, false, 0, 6, 0.1, 3, 3);
    // Starts disabled, in step with the Rubber box, which is created unchecked. Being disabled
    // explicitly, the slider stays so when it is moved into its row below, even though that row is
    // enabled.
    c.rubberBend->setEnabled(false);
    // A braced list in a range-for needs a single element type. The rows are QWidget pointers and
    // the boxes are not, so the boxes are cast. The list order is the order from top to bottom.
    for (QWidget* widget : {c.taperStartRow, c.taperMiddleRow, c.taperEndRow,
                            static_cast<QWidget*>(c.stretchBox), static_cast<QWidget*>(c.rubberBox),
                            makePanelSliderRow(c.deform, tr("Rubber Bend: "), c.rubberBend, 4)})
        deform->addWidget(widget);
    c.deform->hide();

    c.clipping = new QGroupBox(tr("Clipping"), p);
    QVBoxLayout* clipping = makeBehaviourGroupLayout(c.clipping);
    c.clipToParentBox = makePanelCheckBox(
        c.clipping, tr("Clip to Segment"),
        tr("Clip this segment to a another. Ancestor uses the nearest Clip Region. A chosen "
           "segment uses that shape, including a sibling."));
    c.clipTargetRow = new QWidget(c.clipping);
    auto* targetRow = new QHBoxLayout(c.clipTargetRow);
    targetRow->setContentsMargins(0, 0, 0, 0);
    targetRow->setSpacing(4);
    c.clipTarget = new QComboBox(c.clipTargetRow);
    c.clipTarget->setToolTip(tr("Ancestor follows the nearest Clip Region up the chain. Choose a "
                                "segment to clip to that shape instead."));
    // The item data -1 marks the ancestor choice. Code should test the data and not the text,
    // which changes with the language.
    c.clipTarget->addItem(tr("Ancestor"), -1);
    c.clipPick = new QPushButton(tr("Pick"), c.clipTargetRow);
    c.clipPick->setToolTip(tr("Click a segment on the figure."));
    targetRow->addWidget(new QLabel(tr("Target:"), c.clipTargetRow));
    targetRow->addWidget(c.clipTarget, 1);
    targetRow->addWidget(c.clipPick);
    // This row, Ignore Fill Only, Mask only and the Clip Mask row are hidden one by one inside the
    // group. A hidden widget takes no room in the layout, so the visible options close up without
    // gaps, and showing the group does not bring the hidden ones back.
    c.clipTargetRow->hide();
    c.drawOverBox = makePanelCheckBox(c.clipping, tr("Draw Over"),
                                      tr("Paint over this clip's clipped children"));
    c.ignoreFillOnlyBox = makePanelCheckBox(
        c.clipping, tr("Ignore Fill Only"),
        tr("Draw over this clip region's outline. Fill only keeps that outline on top of other "
           "clipped segments."));
    c.ignoreFillOnlyBox->hide();
    c.clipsChildrenBox = makePanelCheckBox(
        c.clipping, tr("Clip Region"),
        tr("Use this segment's geometry to clip descendants that have 'Clip to Parent' enabled"));
    c.clipMaskOnlyBox = makePanelCheckBox(
        c.clipping, tr("Mask only"), tr("Keep this Clip Region as a window and don't draw it"));
    c.clipMaskOnlyBox->hide();
    c.clipMaskRow = new QWidget(c.clipping);
    auto* maskRow = new QHBoxLayout(c.clipMaskRow);
    maskRow->setContentsMargins(0, 0, 0, 0);
    maskRow->setSpacing(4);
    c.clipMaskMode = new SegmentedToggle(c.clipMaskRow);
    // Both segments must exist before their texts are set. Index 0 is Full and index 1 is Fill
    // only.
    c.clipMaskMode->setSegmentCount(2);
    c.clipMaskMode->setSegmentText(0, tr("Full"));
    c.clipMaskMode->setSegmentText(1, tr("Fill only"));
    c.clipMaskMode->setEqualSegmentWidths(true);
    c.clipMaskMode->setAccessibleName(tr("Clip mask mode"));
    // The two sentences are translated separately and joined by a line break, so each is an entry
    // of its own for the translators and the break is not part of either.
    c.clipMaskMode->setToolTip(
        tr("Full: clip to fill and outline (children may cover the outline).") + QLatin1Char('\n') +
        tr("Fill only: clip to the fill interior and keep the outline on top of clipped "
           "children."));
    maskRow->addWidget(new QLabel(tr("Clip Mask:"), c.clipMaskRow), 0);
    maskRow->addWidget(c.clipMaskMode, 1);
    c.clipMaskRow->hide();
    for (QWidget* widget :
         {static_cast<QWidget*>(c.clipToParentBox), c.clipTargetRow,
          static_cast<QWidget*>(c.drawOverBox), static_cast<QWidget*>(c.ignoreFillOnlyBox),
          static_cast<QWidget*>(c.clipsChildrenBox), static_cast<QWidget*>(c.clipMaskOnlyBox),
          c.clipMaskRow})
        clipping->addWidget(widget);
    c.clipping->hide();

    c.dynamics = new TitleTrailingGroupBox(tr("Dynamics"), p);
    c.dynamics->setCheckable(true);
    // While the group is unchecked, the three sliders and the Live preview button are disabled
    // with it, so a preview cannot be started by clicking until dynamics is on.
    c.dynamics->setChecked(false);
    c.dynamics->setToolTip(tr("Secondary motion from the rest of the figure. Enable on each bone "
                              "in a ponytail, tail, or grass chain."));
    QVBoxLayout* dynamics = makeBehaviourGroupLayout(c.dynamics);
    // Weight, tension and damping share the range 0 to 10 and the step 0.1, and start at 8, 4 and
    // 5. The starting value is repeated as the default in each call, so change the two together.
    c.dynamicsWeight = makePanelSlider(c.dynamics, 128, false, 0, 10, 0.1, 8, 8);
    c.dynamicsWeight->setToolTip(
        tr("How planted the bone is. Higher stays with the pose; lower flops more."));
    c.dynamicsTension = makePanelSlider(c.dynamics, 128, false, 0, 10, 0.1, 4, 4);
    c.dynamicsTension->setToolTip(tr("How strongly it pulls back to the posed angle."));
    c.dynamicsDamping = makePanelSlider(c.dynamics, 128, false, 0, 10, 0.1, 5, 5);
    dynamics->addWidget(makePanelSliderRow(c.dynamics, tr("Weight: "), c.dynamicsWeight, 4));
    dynamics->addWidget(makePanelSliderRow(c.dynamics, tr("Tension: "), c.dynamicsTension, 4));
    dynamics->addWidget(makePanelSliderRow(c.dynamics, tr("Damping: "), c.dynamicsDamping, 4));
    c.livePreview = new QPushButton(tr("Live preview"), c.dynamics);
    // Checkable, so the button stays down while the preview is on and its checked state tells
    // whether it is.
    c.livePreview->setCheckable(true);
    c.livePreview->setMinimumHeight(28);
    c.livePreview->setToolTip(tr("Move the figure on the stage to test these settings. Does not "
                                 "change keys. Escape turns it off."));
    dynamics->addWidget(c.livePreview);
    c.dynamics->hide();

    c.polyfillOutline = new QGroupBox(tr("Outline"), p);
    c.polyfillOutline->setCheckable(true);
    c.polyfillOutline->setChecked(false);
    auto* polyOutlineGrid = new QGridLayout(c.polyfillOutline);
    polyOutlineGrid->setContentsMargins(4, 4, 4, 4);
    polyOutlineGrid->setSpacing(5);
    c.polyfillOutlineColorButton =
        makeSwatch(tr("Open the polyfill outline color popup."), tr("Polyfill outline color"));
    c.polyfillOutlineColorButton->setParent(c.polyfillOutline);
    c.polyfillOutlineWidth = makePanelSlider(c.polyfillOutline, 128, false, 0, 100, 0, 3, 3);
    polyOutlineGrid->addWidget(new QLabel(tr("Color: "), c.polyfillOutline), 0, 0);
    polyOutlineGrid->addWidget(c.polyfillOutlineColorButton, 0, 1);
    polyOutlineGrid->addWidget(new QLabel(tr("Width: "), c.polyfillOutline), 1, 0, Qt::AlignLeft);
    polyOutlineGrid->addWidget(c.polyfillOutlineWidth, 1, 1);

    c.figureOutline = new QGroupBox(tr("Outline"), p);
    // Making a group box checkable also checks it, and nothing here unchecks it. The width and
    // color are therefore enabled from the start, in contrast to the polyfill outline above, while
    // the width itself begins at 0.
    c.figureOutline->setCheckable(true);
    auto* outlineGrid = new QGridLayout(c.figureOutline);
    outlineGrid->setContentsMargins(6, 4, 6, 2);
    outlineGrid->setSpacing(5);
    // Column 0 is the only one with a stretch, so it takes the spare width and pushes the slider
    // and the swatch towards the right edge.
    outlineGrid->setColumnStretch(0, 200);
    c.outlineWidth = makePanelSlider(c.figureOutline, 128, false, 0, 40, 0, 0, 0);
    c.outlineColorButton = makeSwatch(tr("Open the outline color popup."), tr("Outline color"));
    c.outlineColorButton->setParent(c.figureOutline);
    // Replaces the placeholder icon from makeSwatch, so this swatch shows black until another
    // preview is set.
    QPixmap black(18, 18);
    black.fill(Qt::black);
    c.outlineColorButton->setIcon(QIcon(black));
    outlineGrid->addWidget(new QLabel(tr("Width: "), c.figureOutline), 1, 0, Qt::AlignLeft);
    outlineGrid->addWidget(c.outlineWidth, 1, 1);
    outlineGrid->addWidget(new QLabel(tr("Color: "), c.figureOutline), 3, 0, Qt::AlignLeft);
    outlineGrid->addWidget(c.outlineColorButton, 3, 1, 1, 2, Qt::AlignLeft);

    c.sketch = new TitleTrailingGroupBox(tr("Sketch and Boil"), p);
    c.sketch->setContentsMargins(0, 0, 0, 0);
    c.sketch->setCheckable(true);
    c.sketch->setChecked(false);
    auto* sketchGrid = new QGridLayout(c.sketch);
    sketchGrid->setContentsMargins(6, 4, 6, 2);
    sketchGrid->setColumnStretch(1, 1);
    // The lower limit is 0.6 and not 0, so the amount cannot be brought down to nothing with this
    // slider; the check mark of the group is the control for turning the effect off.
    c.wobbleAmount = makePanelSlider(c.sketch, 128, false, 0.6, 100, 0, 2, 2);
    c.boil = makePanelCheckBox(c.sketch, tr("Boil"));
    c.boilHold = makePanelSlider(c.sketch, 100, true, 1, 20, 0, 1, 1);
    c.boilHold->setToolTip(tr("Boil pose hold frame count"));
    // The explicit call matters although the unchecked group has already disabled the slider. When
    // a QGroupBox is checked it re-enables its children except those disabled explicitly, so
    // checking the group alone leaves this slider off.
    c.boilHold->setEnabled(false); // until "Boil" is checked
    // The check box has a row of its own: in the labels' column its text (long in some
    // languages) would push the value fields past the group's border.
    sketchGrid->addWidget(new QLabel(tr("Amount: "), c.sketch), 0, 0);
    sketchGrid->addWidget(c.wobbleAmount, 0, 1, 1, 2);
    sketchGrid->addWidget(c.boil, 1, 0, 1, 3);
    sketchGrid->addWidget(new QLabel(tr("Hold:"), c.sketch), 2, 0);
    sketchGrid->addWidget(c.boilHold, 2, 1, 1, 2);

    c.newClip = new QPushButton(p);
    c.newClip->setObjectName(QStringLiteral("NewClipButton"));
    bindButtonToCommand(c.newClip, QStringLiteral("new_blank_clip"));
    c.convertToClip = new QPushButton(p);
    c.convertToClip->setObjectName(QStringLiteral("ConvertToClipButton"));
    bindButtonToCommand(c.convertToClip, QStringLiteral("create_group"));

    // The look pad heads the group; the inline morph rows follow it, the more button ends it.
    c.morphs = new TitleTrailingGroupBox(tr("Morphs"), p);
    auto* morphs = new QVBoxLayout(c.morphs);
    morphs->setContentsMargins(4, 6, 4, 4);
    morphs->setSpacing(8);
    c.morphTitleButton = new QToolButton(c.morphs);
    c.morphTitleButton->setFixedSize(18, 18);
    c.morphTitleButton->setIcon(PanelIcons::dockFloat(true));
    c.morphTitleButton->setIconSize(QSize(12, 12));
    c.morphTitleButton->setAutoRaise(true);
    c.morphTitleButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Without a focus policy the button is skipped by Tab, and clicking it does not take the
    // keyboard focus away from a field being edited.
    c.morphTitleButton->setFocusPolicy(Qt::NoFocus);
    c.morphTitleButton->setCursor(Qt::PointingHandCursor);
    c.morphTitleButton->setToolTip(tr("Open the Morphs panel"));
    // Handed to the group's title line instead of the layout, so the button takes no row among the
    // morphs.
    c.morphs->setTitleTrailingWidget(c.morphTitleButton);
    c.lookPad = new XYPadWidget(c.morphs);
    c.lookPad->setElliptical(true);
    // Both ranges are symmetric, so the centre of the pad is the point (0, 0).
    c.lookPad->setRangeX(-120, 120);
    c.lookPad->setRangeY(-120, 120);
    c.lookPad->setToolTip(tr("Point the pupil. The pad matches the eye. Up looks up."));
    c.lookPad->hide();
    morphs->addWidget(c.lookPad);
    c.morphMore = new QToolButton(c.morphs);
    c.morphMore->setToolButtonStyle(Qt::ToolButtonTextOnly);
    c.morphMore->setToolTip(tr("Open the Morphs panel to reach the rest"));
    c.morphMore->hide();
    // After this the layout holds the pad at index 0 and this button at index 1. Morph rows have
    // to be inserted before the button: inserting at 1 and then 2 moves it to 3, while addWidget
    // would put a row below it.
    morphs->addWidget(c.morphMore);
    c.morphs->hide();
    // The popups behind the swatches come with the first one opened (ensureColorPopups).
}

// Builds the row with X and Y or Length and Angle. Expects c.xLabel and c.lengthLabel to exist
// already, creates the other two labels itself, and makes the four fields in one loop over a table
// so that they share the same setup. `labelWidth` is the common width that the size rows use too.
void Properties::buildTransformRows(int labelWidth)
{
    QWidget* p = m_selectionContent;
    c.transformRow = new QWidget(p);
    c.transformRow->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout(c.transformRow);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // The two labels were created on the page so that they could be measured; they move here so
    // that they are hidden and shown with this row.
    c.xLabel->setParent(c.transformRow);
    c.lengthLabel->setParent(c.transformRow);
    c.yLabel = new QLabel(tr("Y:"), c.transformRow);
    c.angleLabel = new QLabel(tr("Angle:"), c.transformRow);

    // One line of the table below. The label goes in `column` and the field in the column after
    // it, so the values 0 and 2 fill columns 0 to 3. `toolTip` and `name` hold untranslated source
    // text, marked by QT_TR_NOOP and translated with tr() in the loop.
    struct FieldSpec
    {
        // The address of the member pointer, through which the loop stores the new field in `c`.
        NumericLineEdit** field;
        QLabel* label;
        double minimum;
        double maximum;
        const char* toolTip;
        const char* name;
        int column;
    };
    // The table copies the label pointers, so all four labels must exist before it is set up. X
    // shares its cells with Length, and Y shares its cells with Angle, all in grid row 0. Widgets
    // in the same cell are drawn over each other, so only one of the two pairs may be visible at a
    // time.
    const FieldSpec specs[] = {
        {&c.xField, c.xLabel, -4000, 4000, QT_TR_NOOP("Set selected figure X position"),
         QT_TR_NOOP("X position"), 0},
        {&c.yField, c.yLabel, -4000, 4000, QT_TR_NOOP("Set selected figure Y position"),
         QT_TR_NOOP("Y position"), 2},
        {&c.lengthField, c.lengthLabel, 1, 10000, QT_TR_NOOP("Set selected segment length"),
         QT_TR_NOOP("Length"), 0},
        {&c.angleField, c.angleLabel, -360, 360, QT_TR_NOOP("Set selected segment angle"),
         QT_TR_NOOP("Angle"), 2},
    };
    for (const FieldSpec& spec : specs) {
        auto* field = new NumericLineEdit(c.transformRow);
        field->setFocusPolicy(Qt::StrongFocus);
        field->tabMovesFocus = true;
        field->setWidth(50);
        field->setToDouble();
        field->setDecimals(1);
        // The limits come from the table: a length cannot go below 1, so a segment cannot be given
        // a zero or negative length here, while positions and angles may be negative.
        field->setRange(spec.minimum, spec.maximum);
        field->setToolTip(tr(spec.toolTip));
        field->setAccessibleName(tr(spec.name));
        // The buddy link ties the label to its field for keyboard mnemonics and assistive
        // technology.
        spec.label->setBuddy(field);
        grid->addWidget(spec.label, 0, spec.column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(field, 0, spec.column + 1);
        *spec.field = field;
    }
    // Has to follow the loop, which is what sets c.angleField. The other three fields are plain
    // ranges and do not get this flag.
    c.angleField->wrapsAngle = true;
    // Gives the label column the same width as the labels of the thickness, opacity and scale
    // rows, so the X and Length fields line up with the sliders below them.
    grid->setColumnMinimumWidth(0, labelWidth);
    c.transformRow->hide();
}

// Places the widgets made by buildSelectionControls in a grid of four equal columns. The row
// numbers alone fix the order on the page, whatever the order of creation. Hidden widgets take no
// room, so one grid serves different selections by showing and hiding its rows. To insert a row,
// renumber the ones after it, including the stretch row at the end.
void Properties::buildSelectionGrid()
{
    m_grid = new QGridLayout(m_selectionContent);
    m_grid->setContentsMargins(0, 0, 4, 0);
    m_grid->setSpacing(5);
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnStretch(column, 100);
    // Puts a widget across all four columns. With no alignment it fills the full width; with
    // Qt::AlignHCenter it keeps its preferred width and sits in the middle, as the clip buttons
    // do.
    const auto row = [this](int at, QWidget* widget, Qt::Alignment alignment = Qt::Alignment()) {
        m_grid->addWidget(widget, at, 0, 1, 4, alignment);
    };
    row(0, c.morphs);
    row(1, c.transformRow);
    row(2, c.thicknessRow);
    row(3, c.opacityRow);
    row(4, c.adjustHandles, Qt::AlignHCenter);
    row(5, c.editClip, Qt::AlignHCenter);
    row(6, c.splitClip, Qt::AlignHCenter);
    row(7, c.flipRow);
    row(8, c.scaleRow);
    row(9, c.commandRow);
    // The label is pushed right in column 0 and the swatch left in column 1, so the two meet at
    // the column border. They are separate grid items, not a row widget, so both must be shown or
    // hidden together. The grid also takes the swatch over from the panel.
    m_grid->addWidget(c.colorLabel, 10, 0, Qt::AlignRight);
    m_grid->addWidget(c.colorButton, 10, 1, Qt::AlignLeft);
    row(11, c.background);
    row(12, c.segmentColor);
    m_grid->addWidget(c.polyfillColorLabel, 13, 0, Qt::AlignRight);
    m_grid->addWidget(c.polyfillColorButton, 13, 1);
    row(14, c.figureGradient);
    row(15, c.text);
    row(16, c.tweening);
    row(17, c.filled);
    row(18, c.closed);
    row(19, c.joinRow, Qt::AlignVCenter);
    row(20, c.capRow);
    row(21, c.indexRow);
    row(22, c.blendFrames);
    row(23, c.bendRow, Qt::AlignVCenter);
    m_grid->addWidget(c.drawOrderLabel, 24, 0, Qt::AlignRight);
    m_grid->addWidget(c.drawOrder, 24, 1, Qt::AlignLeft);
    row(25, c.pose);
    row(26, c.deform);
    row(27, c.clipping);
    row(28, c.dynamics);
    row(29, c.polyfillOutline);
    row(30, c.figureOutline);
    row(31, c.sketch);
    // Labels holding a single space act as a spacer: they give this row the height of a text line
    // and so keep a gap above the clip buttons.
    m_grid->addWidget(new QLabel(QStringLiteral(" "), m_selectionContent), 32, 0);
    m_grid->addWidget(new QLabel(QStringLiteral(" "), m_selectionContent), 32, 1);
    row(33, c.newClip, Qt::AlignHCenter);
    row(34, c.convertToClip, Qt::AlignHCenter);
    // Row 35 is empty and is the only one given a row stretch, so it takes the spare height and
    // the rows above stay packed at the top instead of spreading out.
    m_grid->setRowStretch(35, 100);
}

// Creates the footer widgets as children of the panel, not of the selection page, so they do not
// depend on which page is shown. They are appended to m_mainLayout, which must exist by then and
// already hold whatever belongs above them. Each of the four starts hidden, so the footer takes no
// height until one is shown.
void Properties::buildFooter()
{
    c.morphPanel = new QPushButton(tr("Morph Panel"), this);
    c.morphPanel->setObjectName(QStringLiteral("ClipEditMorphsButton"));
    c.morphPanel->setToolTip(tr("Shapes this drawing can blend into — the poses rigging can't "
                                "reach"));
    c.morphPanel->hide();

    c.clipEditRow = new QWidget(this);
    auto* clipEdit = new QHBoxLayout(c.clipEditRow);
    clipEdit->setContentsMargins(0, 0, 0, 0);
    c.finishClipEdit = new QToolButton(c.clipEditRow);
    c.finishClipEdit->setIcon(QIcon(QStringLiteral(":/Resources/green_checkmark.png")));
    c.finishClipEdit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (QAction* action = Commands::instance().getActionById(QStringLiteral("finalize_edit_group")))
        c.finishClipEdit->setDefaultAction(action);
    // Comes after setDefaultAction, which sets the button's text from the action; clearing it
    // earlier would be undone.
    c.finishClipEdit->setText(QString());
    c.finishClipEdit->setFixedSize(60, 23);
    c.cancelClipEdit = new QToolButton(c.clipEditRow);
    c.cancelClipEdit->setIcon(QIcon(QStringLiteral(":/Resources/red_x.png")));
    c.cancelClipEdit->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (QAction* action = Commands::instance().getActionById(QStringLiteral("cancel_edit_group")))
        c.cancelClipEdit->setDefaultAction(action);
    c.cancelClipEdit->setFixedSize(70, 23);
    for (QToolButton* button : {c.finishClipEdit, c.cancelClipEdit}) {
        button->setStyleSheet(QStringLiteral("padding: 3 0 3 0;"));
        clipEdit->addWidget(button);
    }
    c.clipEditRow->hide();

    c.showSceneContext = makePanelCheckBox(this, tr("Show scene context"),
                                           tr("Dim parent scene while editing clip"));
    // The box is checked while still hidden, so showing the scene context is already the chosen
    // state when the row first appears.
    c.showSceneContext->setChecked(true);
    c.showSceneContext->hide();
    c.sceneContextRow = new QWidget(this);
    auto* context = new QHBoxLayout(c.sceneContextRow);
    context->setContentsMargins(0, 0, 0, 0);
    context->setSpacing(4);
    auto* opacityLabel = new QLabel(tr("Opacity:"), c.sceneContextRow);
    opacityLabel->setToolTip(tr("Scene context opacity"));
    // Whole numbers from 0 to 100, starting at 35 with the same default. No step is given, so the
    // slider keeps its own.
    c.sceneContextOpacity = makePanelSlider(c.sceneContextRow, 120, true, 0, 100, 0, 35, 35);
    c.sceneContextOpacity->setToolTip(tr("Scene context opacity"));
    context->addWidget(opacityLabel, 0, Qt::AlignLeft);
    context->addWidget(c.sceneContextOpacity, 1);
    c.sceneContextRow->hide();

    // The list sets the order from top to bottom: the morph button, the finish and cancel buttons,
    // the context check box, then its opacity. The casts give the list one element type, as its
    // entries have different classes.
    for (QWidget* widget : {static_cast<QWidget*>(c.morphPanel), c.clipEditRow,
                            static_cast<QWidget*>(c.showSceneContext), c.sceneContextRow})
        m_mainLayout->addWidget(widget);
}

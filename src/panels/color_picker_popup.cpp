/*
 * Shows and edits one fill paint (a gradient, a mode and a texture) and reports each edit to the
 * host through signals. A control's input goes into m_gradient, from there to the other controls
 * through the sync functions, and out through emitFillPaintChanged. Two flags steer this path:
 * m_updating marks writes made by the code itself, so that handlers don't take them for user
 * edits, and m_emitEdits is off while a palette swatch is edited in place or a linked one is
 * applied. Colour and stop drags run between colorDragStarted and colorDragFinished, which thin
 * out the updates and close with a final change. The widgets have to be built and wired before the
 * first paint is set, since the sync functions use them without null checks.
 */
#include "panels/color_picker_popup.h"

#include "color/color_palette_store.h"
#include "color/color_swatch_icon.h"
#include "color/linked_color_resolver.h"
#include "director/core/director.h"
#include "panels/color_picker_brush_page.h"
#include "widgets/angle_wheel_widget.h"
#include "widgets/color_picker_palette_area.h"
#include "widgets/font_size_step.h"
#include "widgets/gradient_stop_ramp_widget.h"
#include "widgets/hue_slider_widget.h"
#include "widgets/saturation_value_picker.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

// Passed as a maximum width or height to lift a limit set earlier; it is 2^24 - 1, the largest
// size Qt allows a widget.
constexpr int kUnlimited = 16777215;

QToolButton* headerToolButton(QWidget* parent, const QString& icon, const QString& tip,
                              const QString& accessibleName)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(false);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(12, 12));
    button->setFixedSize(22, 22);
    button->setToolTip(tip);
    button->setAccessibleName(accessibleName);
    button->setProperty("NoPadding", true);
    return button;
}

QToolButton* modeButton(QWidget* parent, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    return button;
}

// The hex field. Its validator lets a part of a colour stand while it is typed, and for such text
// QLineEdit finishes nothing on Enter or when the focus leaves: the owner is told, so that the
// field never keeps showing a colour the stop does not have.
class HexColorLineEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    // May be empty, so both callers test it. It runs after the base class has handled the event,
    // and only while the text is not acceptable to the validator.
    std::function<void()> onIncompleteEntryLeft;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // For acceptable text the base class emits editingFinished itself, so one Enter reaches
        // the owner by one route or the other. The test is made before the base call because
        // handling the key can lead to the text being rewritten.
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        const bool incomplete = enter && !hasAcceptableInput();
        QLineEdit::keyPressEvent(event);
        if (incomplete && onIncompleteEntryLeft)
            onIncompleteEntryLeft();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        // Switching to another window counts as leaving the field too. A half-typed "#12AB" is
        // therefore replaced by the stop's colour and does not wait for the window to come back.
        QLineEdit::focusOutEvent(event);
        // The field's own context menu takes the focus only for a moment.
        if (event->reason() != Qt::PopupFocusReason && !hasAcceptableInput() &&
            onIncompleteEntryLeft)
            onIncompleteEntryLeft();
    }
};

// The hue a colour shows, or -1 for greys (which have none).
int definedHue(const QColor& colour)
{
    return colour.toHsv().hsvHue();
}

const char* const kSwatchEditBarStyle =
    "QFrame#SwatchEditModeBar {  background-color: rgba(168, 106, 221, 0.20);  border: 1px solid "
    "#a86add;  border-radius: 6px;}QFrame#SwatchEditModeBar QLabel {  background-color: "
    "transparent;  border: none;  color: #9fdaff;  font-weight: bold;}";
const char* const kDoneButtonStyle =
    "QPushButton {  background-color: rgba(168, 106, 221, 0.40);  border: 1px solid #a86add;  "
    "color: #f2fbfd;  padding: 3px 12px;  border-radius: 4px;}QPushButton:hover {  "
    "background-color: rgba(168, 106, 221, 0.58);}QPushButton:pressed {  background-color: "
    "rgba(168, 106, 221, 0.72);}";
const char* const kCancelButtonStyle =
    "QPushButton {  background-color: transparent;  border: 1px solid #606060;  color: #d0d0d0;  "
    "padding: 3px 12px;  border-radius: 4px;}QPushButton:hover {  background-color: rgba(255, "
    "255, 255, 0.06);  border: 1px solid #808080;}";

} // namespace

ColorPickerPopup::ColorPickerPopup(QWidget* parent)
    : ColorPickerPopup(parent, ConstructionOptions{})
{}

ColorPickerPopup::ColorPickerPopup(QWidget* parent, const ConstructionOptions& options)
    : QFrame(parent), m_options(options)
{
    // Qt::Tool makes a window of its own even when there is a parent. An embedded picker keeps the
    // default flags and stays a child inside its host's layout.
    if (!options.embedded)
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setFrameShape(QFrame::StyledPanel);
    setAttribute(Qt::WA_StyledBackground, true);
    if (!options.embedded)
        setAttribute(Qt::WA_TranslucentBackground, true);
    setObjectName(options.swatchColorEditor ? QStringLiteral("SwatchColorEditor")
                                            : QStringLiteral("ColorPickerPopup"));
    buildLayout();
    wireColorWidgets();
    wireBrushPage();
    wirePaletteArea();

    // Gives the editors a stop to show from the start. It must come after the building and wiring
    // above, because it runs through setFillPaint and touches nearly all of the controls.
    setGradient(GradientData::solid(Qt::white));
    applyUiSections();
    // Done last because setGradient and applyUiSections set the visibility of several of these
    // rows themselves and would show them again.
    if (options.swatchColorEditor) {
        for (QWidget* w :
             {m_headerRow, m_modeRow, m_rampRow, m_typeRow, m_rightColumn,
              static_cast<QWidget*>(m_separator), static_cast<QWidget*>(m_swatchEditBar)})
            w->hide();
    }
    if (!options.embedded)
        hide();
}

// Creates the widgets and lays them out; apart from the hex field's callback nothing is connected
// yet. The values set here, such as the wheel's 90 degrees or the first entry of the type list,
// therefore reach no handler.
void ColorPickerPopup::buildLayout()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(m_options.embedded ? QMargins() : QMargins(12, 12, 12, 12));
    root->setSpacing(m_options.embedded ? 8 : 10);

    m_headerRow = new QWidget(this);
    m_headerRow->setFixedHeight(28);
    auto* header = new QHBoxLayout(m_headerRow);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(6);
    m_titleLabel = new QLabel(tr("Color"), m_headerRow);
    m_titleLabel->setObjectName(QStringLiteral("MainWindowPlainLabel"));
    QFont titleFont = fontOneSizeLarger(m_titleLabel->font());
    titleFont.setWeight(QFont::Bold);
    m_titleLabel->setFont(titleFont);
    header->addWidget(m_titleLabel);
    header->addStretch(1);
    m_pinButton = headerToolButton(m_headerRow, QStringLiteral(":/Resources/colorpicker_pin.svg"),
                                   tr("Pin open"), tr("Pin color picker open"));
    m_pinButton->setCheckable(true);
    m_pinButton->hide();
    m_unlinkButton =
        headerToolButton(m_headerRow, QStringLiteral(":/Resources/colorpicker_unlink.svg"),
                         tr("Unlink color"), tr("Unlink color"));
    m_unlinkButton->hide();
    m_closeButton =
        headerToolButton(m_headerRow, QStringLiteral(":/Resources/colorpicker_close.svg"),
                         tr("Close"), tr("Close color picker"));
    header->addWidget(m_pinButton);
    header->addWidget(m_unlinkButton);
    header->addWidget(m_closeButton);
    root->addWidget(m_headerRow);

    m_leftColumn = new QWidget(this);
    m_leftColumn->setFixedWidth(236);
    m_leftColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_leftLayout = new QVBoxLayout(m_leftColumn);
    m_leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftLayout->setSpacing(10);

    m_modeRow = new QWidget(m_leftColumn);
    m_modeRow->setFixedHeight(30);
    auto* modes = new QHBoxLayout(m_modeRow);
    modes->setContentsMargins(0, 0, 0, 0);
    modes->setSpacing(6);
    m_solidButton = modeButton(m_modeRow, tr("Solid"));
    m_gradientButton = modeButton(m_modeRow, tr("Gradient"));
    m_textureButton = modeButton(m_modeRow, tr("Texture"));
    // Only the solid and gradient buttons exclude each other. The texture button stays outside the
    // group because a texture can be on together with either mode; syncModeUi checks it from
    // m_texture.index alone.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_solidButton);
    group->addButton(m_gradientButton);
    modes->addWidget(m_solidButton);
    modes->addWidget(m_gradientButton);
    modes->addWidget(m_textureButton);
    m_leftLayout->addWidget(m_modeRow);

    m_previewLabel = new QLabel(m_leftColumn);
    m_previewLabel->setFixedSize(236, 42);
    m_leftLayout->addWidget(m_previewLabel);

    m_rampRow = new QWidget(m_leftColumn);
    m_rampRow->setFixedHeight(52);
    auto* rampLayout = new QVBoxLayout(m_rampRow);
    rampLayout->setContentsMargins(0, 0, 0, 0);
    rampLayout->setSpacing(6);
    m_ramp = new GradientStopRampWidget(m_rampRow);
    m_ramp->setToolTip(tr("Edit gradient color stops"));
    rampLayout->addWidget(m_ramp);
    m_leftLayout->addWidget(m_rampRow);

    m_typeRow = new QWidget(m_leftColumn);
    m_typeRow->setFixedHeight(52);
    auto* typeGrid = new QGridLayout(m_typeRow);
    typeGrid->setContentsMargins(0, 0, 0, 0);
    typeGrid->setHorizontalSpacing(8);
    typeGrid->setVerticalSpacing(4);
    typeGrid->addWidget(new QLabel(tr("Type"), m_typeRow), 0, 0);
    m_typeCombo = new QComboBox(m_typeRow);
    // The order matters: directionChanged passes the list index straight to setType, and type 0 is
    // treated as linear wherever the angle wheel is shown or read.
    m_typeCombo->addItems({tr("Linear"), tr("Radial")});
    typeGrid->addWidget(m_typeCombo, 0, 1);
    typeGrid->setColumnStretch(1, 1);
    m_angleWheel = new AngleWheelWidget(m_typeRow);
    m_angleWheel->setFixedSize(52, 52);
    m_angleWheel->setDefaultValue(90);
    m_angleWheel->setAngle(90);
    m_angleWheel->setToolTip(tr("Gradient angle"));
    m_anglePlaceholder = new QWidget(m_typeRow);
    m_anglePlaceholder->setFixedSize(52, 52);
    m_anglePlaceholder->hide();
    // The wheel and the empty placeholder share one grid cell and one size. When a radial gradient
    // hides the wheel, the placeholder keeps the column's width, so the type list does not stretch
    // and jump.
    typeGrid->addWidget(m_angleWheel, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    typeGrid->addWidget(m_anglePlaceholder, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    m_leftLayout->addWidget(m_typeRow);

    auto* editors = new QVBoxLayout();
    editors->setSpacing(8);
    m_swatchEditBar = new QFrame(m_leftColumn);
    m_swatchEditBar->setObjectName(QStringLiteral("SwatchEditModeBar"));
    m_swatchEditBar->setAttribute(Qt::WA_StyledBackground, true);
    m_swatchEditBar->setFixedHeight(34);
    m_swatchEditBar->setStyleSheet(QString::fromLatin1(kSwatchEditBarStyle));
    auto* bar = new QHBoxLayout(m_swatchEditBar);
    bar->setContentsMargins(8, 6, 8, 6);
    bar->setSpacing(6);
    auto* pencil = new QLabel(m_swatchEditBar);
    pencil->setFixedSize(14, 14);
    pencil->setPixmap(
        QIcon(QStringLiteral(":/Resources/colorpicker_edit_pencil.svg")).pixmap(14, 14));
    bar->addWidget(pencil);
    bar->addWidget(new QLabel(tr("Editing"), m_swatchEditBar));
    bar->addStretch(1);
    m_doneButton = new QPushButton(tr("Done"), m_swatchEditBar);
    m_doneButton->setDefault(true);
    m_doneButton->setStyleSheet(QString::fromLatin1(kDoneButtonStyle));
    m_cancelButton = new QPushButton(tr("Cancel"), m_swatchEditBar);
    m_cancelButton->setStyleSheet(QString::fromLatin1(kCancelButtonStyle));
    bar->addWidget(m_doneButton);
    bar->addWidget(m_cancelButton);
    m_swatchEditBar->hide();
    editors->addWidget(m_swatchEditBar);

    auto* colorRow = new QWidget(m_leftColumn);
    colorRow->setFixedHeight(176);
    auto* colorLayout = new QHBoxLayout(colorRow);
    colorLayout->setContentsMargins(0, 0, 0, 0);
    colorLayout->setSpacing(8);
    m_svPicker = new SaturationValuePicker(colorRow);
    m_hueSlider = new HueSliderWidget(colorRow);
    colorLayout->addStretch(1);
    colorLayout->addWidget(m_svPicker, 0, Qt::AlignVCenter);
    colorLayout->addWidget(m_hueSlider, 0, Qt::AlignVCenter);
    colorLayout->addStretch(1);
    editors->addWidget(colorRow);

    auto* alphaRow = new QWidget(m_leftColumn);
    alphaRow->setFixedHeight(28);
    auto* alphaGrid = new QGridLayout(alphaRow);
    alphaGrid->setContentsMargins(0, 0, 0, 0);
    alphaGrid->setHorizontalSpacing(8);
    alphaGrid->setVerticalSpacing(0);
    m_eyeDropperButton = new QToolButton(alphaRow);
    m_eyeDropperButton->setAutoRaise(false);
    m_eyeDropperButton->setIcon(eyeDropperIcon());
    m_eyeDropperButton->setIconSize(QSize(14, 14));
    m_eyeDropperButton->setFixedSize(22, 22);
    m_eyeDropperButton->setToolTip(tr("Pick a color from this app (viewer or UI)."));
    m_eyeDropperButton->setAccessibleName(tr("Eyedropper"));
    m_eyeDropperButton->setProperty("NoPadding", true);
    alphaGrid->addWidget(m_eyeDropperButton, 0, 0);
    alphaGrid->addWidget(new QLabel(tr("Alpha"), alphaRow), 0, 1);
    m_alphaSlider = new QSlider(Qt::Horizontal, alphaRow);
    // The same range as a QColor alpha, so the value passes between slider and colour without
    // scaling.
    m_alphaSlider->setRange(0, 255);
    alphaGrid->addWidget(m_alphaSlider, 0, 2);
    alphaGrid->setColumnStretch(2, 1);
    auto* hexEdit = new HexColorLineEdit(alphaRow);
    // Incomplete text takes the same path as finished text; hexEditingFinished finds that it
    // cannot be read as a colour and puts the stop's colour back.
    hexEdit->onIncompleteEntryLeft = [this] { hexEditingFinished(); };
    m_hexEdit = hexEdit;
    m_hexEdit->setFixedWidth(96);
    m_hexEdit->setPlaceholderText(QStringLiteral("#RRGGBBAA"));
    // Accepts six or eight hex digits with an optional '#'. "12AB9F" and "#12AB9FCC" are finished
    // entries, while "#12AB9FC" with its seven digits can stand only while it is typed.
    m_hexEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("#?[0-9a-fA-F]{6}([0-9a-fA-F]{2})?")), m_hexEdit));
    alphaGrid->addWidget(m_hexEdit, 0, 3);
    editors->addWidget(alphaRow);
    m_leftLayout->addLayout(editors);

    // Without this option no palette area is made here, which is why the functions that use
    // m_palettePanel test it first.
    if (m_options.showPalettePanel) {
        m_palettePanel = new ColorPickerPaletteArea(m_leftColumn);
        m_leftLayout->addWidget(m_palettePanel);
    }

    m_separator = new QFrame(this);
    m_separator->setFrameShape(QFrame::VLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setFixedWidth(2);
    m_separator->hide();

    m_rightColumn = new QWidget(this);
    m_rightColumn->setMinimumWidth(292);
    m_rightLayout = new QVBoxLayout(m_rightColumn);
    m_rightLayout->setContentsMargins(0, 0, 0, 0);
    m_rightLayout->setSpacing(8);
    // Filled the first time it shows (color_picker_fill_texture_page.cpp).
    m_texturePage = new QWidget(m_rightColumn);
    m_texturePage->hide();
    m_rightLayout->addWidget(m_texturePage, 1);
    m_brushPageHolder = new QWidget(m_rightColumn);
    auto* brushLayout = new QVBoxLayout(m_brushPageHolder);
    brushLayout->setContentsMargins(0, 0, 0, 0);
    brushLayout->setSpacing(8);
    // The brush page is made the first time the brush section shows (ensureBrushPage): most
    // popups never show it, and the panel is costly to build.
    m_brushPageHolder->hide();
    m_rightLayout->addWidget(m_brushPageHolder, 1);
    m_rightColumn->hide();

    auto* body = new QHBoxLayout();
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    body->addWidget(m_leftColumn);
    body->addWidget(m_separator);
    body->addWidget(m_rightColumn);
    root->addLayout(body, 1);
}

void ColorPickerPopup::wireColorWidgets()
{
    // The solid and gradient buttons use clicked, which setChecked does not emit, so syncModeUi
    // can check them freely. The texture and pin buttons use toggled, which setChecked does emit,
    // so code that sets them has to hold m_updating or block their signals.
    connect(m_solidButton, &QToolButton::clicked, this, &ColorPickerPopup::selectSolidMode);
    connect(m_gradientButton, &QToolButton::clicked, this, &ColorPickerPopup::selectGradientMode);
    connect(m_textureButton, &QToolButton::toggled, this, &ColorPickerPopup::textureModeToggled);
    connect(m_pinButton, &QToolButton::toggled, this, &ColorPickerPopup::toggleStayOpenPin);
    connect(m_closeButton, &QToolButton::clicked, this, &ColorPickerPopup::closePopup);
    connect(m_eyeDropperButton, &QToolButton::clicked, this, &ColorPickerPopup::startEyeDropper);
    connect(m_unlinkButton, &QToolButton::clicked, this, &ColorPickerPopup::unlinkActiveLink);

    m_ramp->onStopSelected = [this](int index) { setSelectedStop(index); };
    m_ramp->onAddStopRequested = [this](double position) { addStopAt(position); };
    // The stop is selected before it is moved, so that the editors and the ramp's highlight belong
    // to the stop under the pointer.
    m_ramp->onStopDragged = [this](int index, double position) {
        setSelectedStop(index);
        setStopPosition(index, position, true);
    };
    m_ramp->onRemoveStopRequested = [this](int index) { removeStop(index); };
    auto started = [this] { colorDragStarted(); };
    auto finished = [this] { colorDragFinished(); };
    m_ramp->onDragStarted = started;
    m_ramp->onDragFinished = finished;
    m_svPicker->onDragStarted = started;
    m_svPicker->onDragFinished = finished;
    m_hueSlider->onDragStarted = started;
    m_hueSlider->onDragFinished = finished;
    // Only a press with the pointer opens a gesture. Alpha changes from the keyboard arrive
    // through valueChanged outside one and are each reported at once as finished.
    connect(m_alphaSlider, &QSlider::sliderPressed, this, [this] { colorDragStarted(); });
    connect(m_alphaSlider, &QSlider::sliderReleased, this, [this] { colorDragFinished(); });
    // The passed values are not needed: colorFromEditors reads saturation and value from the
    // picker itself.
    m_svPicker->onSaturationValueChanged = [this](int, int) {
        if (!m_updating)
            editColorFromEditors();
    };
    m_hueSlider->onHueChanged = [this](int hue) {
        if (m_updating)
            return;
        // The hue has to be stored before editColorFromEditors runs, because colorFromEditors
        // takes it from m_storedHues and not from the slider. Otherwise the edit would be built
        // with the previous hue. It also keeps the choice alive on a grey stop, whose RGB colour
        // cannot hold a hue.
        if (m_selectedStop >= 0 && m_selectedStop < int(m_storedHues.size()))
            m_storedHues[size_t(m_selectedStop)] = hue;
        m_svPicker->hue = std::clamp(hue, 0, 359);
        m_svPicker->update();
        editColorFromEditors();
    };
    connect(m_alphaSlider, &QSlider::valueChanged, this, &ColorPickerPopup::alphaValueChanged);
    connect(m_hexEdit, &QLineEdit::editingFinished, this, &ColorPickerPopup::hexEditingFinished);
    connect(m_typeCombo, &QComboBox::currentIndexChanged, this,
            &ColorPickerPopup::directionChanged);
    connect(m_angleWheel, &AngleWheelWidget::angleChanged, this,
            [this](double angle, bool dragging) {
                // The angle applies to type 0 only. The m_updating test keeps the setAngle calls
                // made while syncing from coming back as edits.
                if (m_updating || m_gradient.type != 0)
                    return;
                m_gradient.setAngle(angle);
                syncPreview();
                emitFillPaintChanged(dragging);
            });
    connect(m_doneButton, &QPushButton::clicked, this, &ColorPickerPopup::commitInlineSwatchEdit);
    connect(m_cancelButton, &QPushButton::clicked, this, &ColorPickerPopup::cancelInlineSwatchEdit);
}

void ColorPickerPopup::wireBrushPage()
{
    // Called by the constructor and again by setBrushPage; until there is a page it does nothing.
    if (!m_brushPanel)
        return;
    connect(m_brushPanel, &ColorPickerBrushPage::brushChanged, this,
            [this](const StrokeBrushSettings& brush, bool dragging) {
                m_strokeBrush = brush;
                emit strokeBrushChanged(brush, dragging);
            });
    // Minimum and maximum are set to the same width, which pins the column to what the page asks
    // for. The popup is measured again afterwards, since its own width follows from the column.
    connect(m_brushPanel, &ColorPickerBrushPage::layoutChanged, this, [this] {
        const int width = m_brushPanel->preferredPanelWidth();
        m_rightColumn->setMinimumWidth(width);
        m_rightColumn->setMaximumWidth(width);
        refreshPopupSize();
    });
    // A page that arrives late starts with the brush the popup has been keeping in m_strokeBrush.
    m_brushPanel->setBrush(m_strokeBrush);
}

// Takes over the page by making it a child of the holder, and deletes the page it replaces.
// Passing the current page again is ignored, as it would otherwise be deleted while still in use.
// m_brushPanel must be set before wireBrushPage, which works on the member.
void ColorPickerPopup::setBrushPage(ColorPickerBrushPage* page)
{
    if (!page || page == m_brushPanel)
        return;
    auto* layout = static_cast<QVBoxLayout*>(m_brushPageHolder->layout());
    page->setParent(m_brushPageHolder);
    if (m_brushPanel) {
        layout->replaceWidget(m_brushPanel, page);
        delete m_brushPanel;
    } else {
        layout->addWidget(page, 1);
    }
    m_brushPanel = page;
    // Changing its parent hides a widget, so the page has to be shown again.
    page->show();
    wireBrushPage();
    syncModeUi();
}

void ColorPickerPopup::wirePaletteArea()
{
    if (!m_palettePanel)
        return;
    // The palette area asks for the paint when it needs it, and gets the normalized gradient of
    // that moment instead of a copy that could go stale.
    m_palettePanel->setCurrentPaintProvider([this] { return fillPaint().gradient; });
    connect(m_palettePanel, &ColorPickerPaletteArea::swatchApplyRequested, this,
            &ColorPickerPopup::paletteSwatchApplyRequested);
    connect(m_palettePanel, &ColorPickerPaletteArea::inlineSwatchEditRequested, this,
            &ColorPickerPopup::beginInlineSwatchEdit);
    connect(m_palettePanel, &ColorPickerPaletteArea::linkedSwatchApplyRequested, this,
            &ColorPickerPopup::applyLinkedSwatch);
}

void ColorPickerPopup::setPaletteArea(ColorPickerPaletteArea* area)
{
    // Only a popup built with its palette section has a place for one.
    if (!area || !m_palettePanel || area == m_palettePanel)
        return;
    // The new area takes the old one's place in the layout before the old one is deleted, so the
    // order of the column is kept. The new object has no connections to the popup yet;
    // wirePaletteArea makes them once the member points to it.
    area->setParent(m_leftColumn);
    m_leftLayout->replaceWidget(m_palettePanel, area);
    delete m_palettePanel;
    m_palettePanel = area;
    area->show();
    wirePaletteArea();
    m_palettePanel->notifyHostColorChanged(m_gradient);
}

// ---- Paint in and out

void ColorPickerPopup::setGradient(const GradientData& gradient)
{
    // Replaces the whole paint and not just its gradient: the texture goes back to its default
    // settings. Callers that want to keep the texture have to use setFillPaint.
    FillPaintData paint;
    paint.gradient = gradient;
    paint.mode = gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    paint.texture = FillTextureSettings();
    setFillPaint(paint);
}

// Loads a paint from outside and brings the controls in line with it without emitting a change of
// the fill. Hosts can therefore call it in answer to fillPaintChanged without starting a loop; an
// edit that should be reported needs emitFillPaintChanged afterwards.
void ColorPickerPopup::setFillPaint(const FillPaintData& paint)
{
    // The old value is saved and put back, here and in the other functions that set the flag,
    // because these calls nest. Setting it to false at the end would reopen the handlers while an
    // outer function is still writing controls.
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_gradient = paint.gradient;
    m_gradient.normalize();
    FillPaintData normalized = paint;
    normalized.gradient = m_gradient;
    normalizeFillPaintData(normalized);
    m_paintMode = normalized.mode;
    m_texture = paint.texture;
    showFillPaintTexture();
    // Must run before the editors are synced, since they read their hue from m_storedHues, which
    // has to match the new stops in length.
    ensureStopHueState();
    // The selection stays where it is if that stop still exists. With index 2 and a new paint of
    // two stops it becomes 1; with no stops the upper bound is max(0, -1), so it becomes 0.
    m_selectedStop = std::clamp(m_selectedStop, 0, std::max(0, int(m_gradient.stops.size()) - 1));
    m_typeCombo->setCurrentIndex(std::clamp(m_gradient.type, 0, m_typeCombo->count() - 1));
    m_angleWheel->setAngle(m_gradient.angle);
    syncStopRamp();
    syncEditorsFromSelectedStop();
    syncModeUi();
    syncPreview();
    m_updating = wasUpdating;
    if (m_palettePanel)
        m_palettePanel->notifyHostColorChanged(m_gradient);
}

// Builds a normalized copy on each call and leaves the members as they are.
FillPaintData ColorPickerPopup::fillPaint() const
{
    FillPaintData paint;
    paint.gradient = m_gradient;
    paint.mode = m_paintMode;
    paint.texture = m_texture;
    normalizeFillPaintData(paint);
    return paint;
}

void ColorPickerPopup::setUiSections(const UiSections& sections)
{
    m_uiSections = sections;
    applyUiSections();
    syncModeUi();
}

void ColorPickerPopup::setGradientEnabled(bool enabled)
{
    setPaintMode(enabled ? FillPaintGradient : FillPaintSolid, true);
}

void ColorPickerPopup::setPaintMode(int mode, bool emitChange)
{
    // This mode is handed over before any stop is touched, and emitChange plays no part in it.
    if (mode == 2) {
        selectTextureMode();
        return;
    }
    const QColor primary = m_gradient.primaryColor();
    if (mode == FillPaintGradient) {
        std::vector<GradientStop> stops = m_gradient.stops;
        // A gradient needs two stops. Starting from plain red, the result is red at 0.0 and red at
        // 1.0, which looks the same as before until one of the stops is edited. Existing gradients
        // of two or more stops pass through unchanged.
        if (stops.empty())
            stops.push_back(GradientStop{0.0, primary});
        if (stops.size() == 1)
            stops.push_back(GradientStop{1.0, primary});
        m_gradient.setStops(stops);
    } else {
        // GradientData::solid starts afresh, so type and angle are carried over by hand and are
        // still there when the user goes back to a gradient. The colours of the other stops are
        // dropped; only the primary one survives.
        const int type = m_gradient.type;
        const double angle = m_gradient.angle;
        m_gradient = GradientData::solid(primary);
        m_gradient.setType(type);
        m_gradient.setAngle(angle);
        m_selectedStop = 0;
    }
    m_paintMode = mode == FillPaintGradient ? FillPaintGradient : FillPaintSolid;
    ensureStopHueState();
    syncStopRamp();
    syncEditorsFromSelectedStop();
    syncModeUi();
    syncTextureGrid();
    syncPreview();
    if (emitChange) {
        emit gradientEnabledChanged(m_paintMode == FillPaintGradient);
        emitFillPaintChanged(false);
    }
}

void ColorPickerPopup::selectSolidMode()
{
    if (!m_updating)
        setPaintMode(FillPaintSolid, true);
}

void ColorPickerPopup::selectGradientMode()
{
    if (!m_updating)
        setPaintMode(FillPaintGradient, true);
}

void ColorPickerPopup::emitFillPaintChanged(bool dragging)
{
    // The palette area follows the edited colour even while m_emitEdits is off; only the signals
    // to the host are held back below.
    if (m_palettePanel)
        m_palettePanel->notifyHostColorChanged(m_gradient);
    if (!m_emitEdits)
        return;
    const FillPaintData paint = fillPaint();
    // A running gesture marks the change as dragging even if the caller passed false.
    // flushColorEditDragUpdates relies on this, and colorDragFinished clears its flag first so
    // that its last change goes out as finished.
    const bool d = dragging || m_colorDragActive || m_textureSliderDragging;
    emit gradientChanged(paint.gradient, d);
    emit fillPaintChanged(paint, d);
    emit primaryColorChanged(paint.gradient.primaryColor());
    // The secondary colour is that of the last stop. A single-stop paint has none, so nothing is
    // emitted for it.
    if (paint.gradient.stops.size() > 1)
        emit secondaryColorChanged(paint.gradient.stops.back().color);
    emit gradientEnabledChanged(paint.mode == FillPaintGradient);
    emit gradientDirectionChanged(paint.gradient.direction());
    // The link is looked up again once an edit is finished and not on each step of a drag.
    if (!d)
        syncLinkedColorHeader();
}

// ---- Sections and mode rows

void ColorPickerPopup::applyUiSections()
{
    m_modeRow->setVisible(m_uiSections.showPaintModes);
    m_modeRow->setFixedHeight(m_uiSections.showPaintModes ? 30 : 0);
    m_gradientButton->setVisible(m_uiSections.allowGradient);
    m_textureButton->setVisible(m_uiSections.allowTexture);
    syncAngleWheelVisibility();
}

void ColorPickerPopup::syncAngleWheelVisibility()
{
    // While the angle is shown, exactly one of wheel and placeholder is visible: the wheel for a
    // linear gradient, the placeholder for other types. Outside gradient mode both are hidden.
    const bool angleShown = m_paintMode == FillPaintGradient && m_uiSections.showGradientAngle;
    const bool linear = m_gradient.type == 0;
    m_angleWheel->setVisible(angleShown && linear);
    m_angleWheel->setEnabled(angleShown && linear);
    m_anglePlaceholder->setVisible(angleShown && !linear);
}

void ColorPickerPopup::syncModeUi()
{
    // Checking the texture button emits toggled, so m_updating is held during these three lines to
    // mark that as the popup's own write.
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_solidButton->setChecked(m_paintMode == FillPaintSolid);
    m_gradientButton->setChecked(m_paintMode == FillPaintGradient);
    m_textureButton->setChecked(m_texture.index > 0);
    m_updating = wasUpdating;

    const bool gradientRows = m_uiSections.allowGradient && m_uiSections.showPaintModes &&
                              m_paintMode == FillPaintGradient;
    m_rampRow->setVisible(gradientRows);
    m_rampRow->setFixedHeight(gradientRows ? 52 : 0);
    m_typeRow->setVisible(gradientRows);
    m_typeRow->setFixedHeight(gradientRows ? 52 : 0);
    syncAngleWheelVisibility();

    // sidePanel picks what the right column shows: 1 is the texture page, which also needs
    // allowTexture, and 2 is the brush page. With other values the column and the separator are
    // hidden.
    const bool texturePage = m_uiSections.allowTexture && m_uiSections.sidePanel == 1;
    const bool brushPage = m_uiSections.sidePanel == 2;
    // Pages are made on first need, and this has to happen before the width is read from
    // m_brushPanel further down.
    if (brushPage)
        ensureBrushPage();
    if (texturePage)
        ensureFillTexturePage();
    m_texturePage->setVisible(texturePage);
    m_brushPageHolder->setVisible(brushPage);
    m_rightLayout->setSpacing(brushPage ? 0 : 8);
    m_rightColumn->setVisible(texturePage || brushPage);
    m_separator->setVisible(texturePage || brushPage);
    if (brushPage) {
        const int width = m_brushPanel->preferredPanelWidth();
        m_rightColumn->setMinimumWidth(width);
        m_rightColumn->setMaximumWidth(width);
    } else {
        // The brush page pins both limits, so leaving it has to lift the maximum again and not
        // just restore the minimum.
        m_rightColumn->setMinimumWidth(292);
        m_rightColumn->setMaximumWidth(kUnlimited);
    }
    m_previewLabel->setFixedSize(236, 42);
    m_leftColumn->setFixedWidth(236);
    m_leftColumn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    applyUiSections();
    syncPreview();
    // Comes last, because the size hint depends on which rows and pages are visible by now.
    refreshPopupSize();
}

void ColorPickerPopup::syncPreview()
{
    const QSize size = m_previewLabel->size();
    if (size.width() <= 0 || size.height() <= 0)
        return;
    const FillPaintData paint = fillPaint();
    GradientData shown = paint.gradient;
    // A gradient is drawn only in gradient mode and with at least two stops; otherwise the preview
    // is a plain field of the primary colour.
    if (paint.mode != FillPaintGradient || shown.stops.size() < 2)
        shown = GradientData::solid(shown.primaryColor());
    m_previewLabel->setPixmap(colorSwatchPreviewIcon(size, shown, false).pixmap(size));
    syncStrokeBrushPanelTint();
}

// The tint comes from the editors, so the brush preview follows the selected stop and not the
// primary colour of the gradient.
void ColorPickerPopup::syncStrokeBrushPanelTint()
{
    if (!m_brushPanel)
        return;
    QColor tint = colorFromEditors();
    if (!tint.isValid())
        tint = QColor(0x1e, 0x1e, 0x1e);
    m_brushPanel->setPreviewTint(tint);
}

void ColorPickerPopup::setStrokeBrush(const StrokeBrushSettings& brush)
{
    // Kept even when there is no brush page yet; wireBrushPage hands it over once one is set.
    m_strokeBrush = brush;
    if (m_brushPanel)
        m_brushPanel->setBrush(brush);
}

// ---- Stops and editors

void ColorPickerPopup::ensureStopHueState()
{
    // New entries start at hue 0, and a grey stop leaves its entry alone because definedHue gives
    // -1 for it. With stops red, grey and blue the result is 0, whatever the second entry held
    // before, and 240.
    m_storedHues.resize(m_gradient.stops.size(), 0);
    for (size_t i = 0; i < m_gradient.stops.size(); ++i) {
        const int hue = definedHue(m_gradient.stops[i].color);
        if (hue >= 0)
            m_storedHues[i] = hue;
    }
}

int ColorPickerPopup::storedHue(int index) const
{
    if (index < 0 || index >= int(m_storedHues.size()))
        return 0;
    return m_storedHues[size_t(index)];
}

void ColorPickerPopup::updateStoredHue(int index, const QColor& colour)
{
    if (index < 0 || index >= int(m_storedHues.size()))
        return;
    const int hue = definedHue(colour);
    if (hue >= 0)
        m_storedHues[size_t(index)] = hue;
}

// The hue comes from m_storedHues and the rest from the widgets. Stored hue 240 with saturation
// 255, value 128 and alpha 255 gives RGB 0, 0, 128. The clamp to 0..359 keeps the hue within what
// QColor::fromHsv accepts.
QColor ColorPickerPopup::colorFromEditors() const
{
    // Stored as 8-bit RGB like every other colour of the scene, so equal colours compare equal.
    const QColor hsv =
        QColor::fromHsv(std::clamp(storedHue(m_selectedStop), 0, 359), m_svPicker->saturation,
                        m_svPicker->value, m_alphaSlider->value());
    return QColor::fromRgba(hsv.rgba());
}

// Works for an empty gradient, which counts as white, and for an index that is out of range, which
// is moved to the nearest stop.
QColor ColorPickerPopup::selectedStopColor() const
{
    if (m_gradient.stops.empty())
        return QColor(255, 255, 255);
    const int index = std::clamp(m_selectedStop, 0, int(m_gradient.stops.size()) - 1);
    return m_gradient.stops[size_t(index)].color;
}

// Selecting a stop changes no colour, so nothing is emitted here.
void ColorPickerPopup::setSelectedStop(int index)
{
    const int last = std::max(0, int(m_gradient.stops.size()) - 1);
    m_selectedStop = std::clamp(index, 0, last);
    syncStopRamp();
    syncEditorsFromSelectedStop();
}

void ColorPickerPopup::syncStopRamp()
{
    // The ramp is fed through plain fields, which cause no repaint by themselves; update() has to
    // follow.
    m_ramp->gradient = m_gradient;
    m_ramp->selectedStop = m_selectedStop;
    m_ramp->update();
}

// Writing the editors never feeds back into the stop: the alpha slider's change notification
// would otherwise rebuild the stop's colour through HSV (losing precision) and emit a change for
// a mere selection.
void ColorPickerPopup::syncEditorsFromSelectedStop()
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    const QColor colour = selectedStopColor().toHsv();
    // Taken from the stored hues because a grey or black colour reports hue -1. Without this the
    // hue slider would jump to red whenever the stop lost its colour.
    const int hue = std::clamp(storedHue(m_selectedStop), 0, 359);
    m_hueSlider->hue = hue;
    m_hueSlider->update();
    m_svPicker->hue = hue;
    m_svPicker->saturation = std::clamp(colour.hsvSaturation(), 0, 255);
    m_svPicker->value = std::clamp(colour.value(), 0, 255);
    m_svPicker->update();
    m_alphaSlider->setValue(colour.alpha());
    syncHexField(colour);
    m_updating = wasUpdating;
}

void ColorPickerPopup::syncHexField(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    // Alpha comes last, in the order that hexEditingFinished reads back, and each part is padded
    // to two digits. An opaque orange of 255, 128, 0 becomes "#FF8000FF". setText does not emit
    // editingFinished, so writing the field starts no edit.
    m_hexEdit->setText(QStringLiteral("#%1%2%3%4")
                           .arg(rgb.red(), 2, 16, QLatin1Char('0'))
                           .arg(rgb.green(), 2, 16, QLatin1Char('0'))
                           .arg(rgb.blue(), 2, 16, QLatin1Char('0'))
                           .arg(rgb.alpha(), 2, 16, QLatin1Char('0'))
                           .toUpper());
}

// The common path of the saturation square, the hue slider and the alpha slider. m_keepEditorHue
// is read in setStopColor, where it stops the stored hue from being replaced.
void ColorPickerPopup::editColorFromEditors()
{
    // The colour is kept in 8-bit RGB, whose hue is coarse near grey: deriving the hue from it
    // would turn a stop towards another hue while the square is dragged near its grey edge.
    const bool wasKeeping = m_keepEditorHue;
    m_keepEditorHue = true;
    setStopColor(m_selectedStop, colorFromEditors(), true);
    m_keepEditorHue = wasKeeping;
}

void ColorPickerPopup::setStopColor(int index, const QColor& colour, bool emitChange)
{
    if (!colour.isValid())
        return;
    // Applies to colours from outside the editors, such as a typed hex value, whose hue is not yet
    // known here. A grey value still leaves the stored hue as it was.
    if (index >= 0 && index < int(m_storedHues.size()) && !m_keepEditorHue)
        updateStoredHue(index, colour);
    if (m_gradient.stops.empty()) {
        m_gradient = GradientData::solid(colour);
        m_selectedStop = 0;
    } else {
        const int i = std::clamp(index, 0, int(m_gradient.stops.size()) - 1);
        m_gradient.stops[size_t(i)].color = colour;
    }
    // During a gesture only the stop itself is changed at once. Ramp, preview and signals wait for
    // flushColorEditDragUpdates, which runs at most once per kColorDragThrottleMs.
    if (m_colorDragActive) {
        if (emitChange) {
            m_colorDragPending = true;
            // A change that comes too early stays marked as pending. Either the next change
            // flushes it or colorDragFinished does, so the last colour of a drag is not lost.
            if (!m_colorDragTimer.isValid() || m_colorDragTimer.elapsed() >= kColorDragThrottleMs)
                flushColorEditDragUpdates(true);
        }
        return;
    }
    const bool wasUpdating = m_updating;
    m_updating = true;
    syncStopRamp();
    syncEditorsFromSelectedStop();
    syncPreview();
    m_updating = wasUpdating;
    // When called during an outer sync it stays silent.
    if (emitChange && !wasUpdating)
        emitFillPaintChanged(false);
}

void ColorPickerPopup::flushColorEditDragUpdates(bool emitChange)
{
    m_colorDragTimer.start();
    m_colorDragPending = false;
    const bool wasUpdating = m_updating;
    m_updating = true;
    // With a single stop the ramp is skipped, as its row shows only in gradient mode; setPaintMode
    // syncs the ramp when that mode is entered.
    if (m_gradient.stops.size() > 1)
        syncStopRamp();
    syncPreview();
    m_updating = wasUpdating;
    if (emitChange && !wasUpdating) {
        // Remembered so that colorDragFinished sends a closing change even if the drag ends on the
        // colour it began with. The emit below passes false, yet goes out as dragging while
        // m_colorDragActive is set.
        m_colorDragReported = true;
        emitFillPaintChanged(false);
    }
}

void ColorPickerPopup::colorDragStarted()
{
    m_colorDragActive = true;
    m_colorDragReported = false;
    // Compared in colorDragFinished, so that a press and release without any change emits nothing.
    m_colorDragStartGradient = m_gradient;
}

void ColorPickerPopup::colorDragFinished()
{
    if (!m_colorDragActive)
        return;
    // Flushed while the gesture is still active, so this update goes out as a dragging one. The
    // flag is cleared only then, and the emit at the end is the finished change that closes the
    // gesture.
    if (m_colorDragPending)
        flushColorEditDragUpdates(true);
    m_colorDragActive = false;
    m_colorDragPending = false;
    // The editors skip their own sync while a gesture runs; the hex field would otherwise keep
    // the colour from before it (and Enter there would put that colour back).
    const bool wasUpdating = m_updating;
    m_updating = true;
    syncHexField(selectedStopColor());
    m_updating = wasUpdating;
    // Dragging from red to blue and back to red leaves the gradient equal to its start, but the
    // host has seen blue in between. m_colorDragReported makes sure that it gets the closing
    // change in that case too.
    if (m_colorDragReported || !(m_gradient == m_colorDragStartGradient))
        emitFillPaintChanged(false);
    m_colorDragReported = false;
}

void ColorPickerPopup::addStopAt(double position)
{
    std::vector<GradientStop> stops = m_gradient.stops;
    if (stops.empty())
        stops.push_back(GradientStop{0.0, QColor(255, 255, 255)});
    // The new stop takes the gradient's own colour at that place and is put before the first stop
    // at or after it. With stops at 0.0 and 1.0, adding at 0.25 finds index 1 and places the stop
    // between them. Past the last stop find_if returns end(), and the stop is appended.
    if (stops.size() >= 2) {
        const double p = std::clamp(position, 0.0, 1.0);
        const GradientStop added{p, m_gradient.sample(p)};
        auto at = std::find_if(stops.begin(), stops.end(),
                               [p](const GradientStop& s) { return s.position >= p; });
        // The index is worked out before the insertion, because inserting can invalidate the
        // iterator.
        m_selectedStop = int(at - stops.begin());
        stops.insert(at, added);
    } else {
        const QColor colour = stops.front().color;
        // One colour becomes two equal stops. The second is kept at 0.001 or above, so a request
        // at 0.0 does not put it on top of the first.
        stops = {GradientStop{0.0, colour}, GradientStop{std::clamp(position, 0.001, 1.0), colour}};
        m_selectedStop = 1;
    }
    m_gradient.setStops(stops);
    // Checked again against the stops that the gradient holds after setStops.
    m_selectedStop = std::clamp(m_selectedStop, 0, std::max(0, int(m_gradient.stops.size()) - 1));
    ensureStopHueState();
    syncStopRamp();
    syncEditorsFromSelectedStop();
    syncModeUi();
    syncPreview();
    emitFillPaintChanged(false);
}

void ColorPickerPopup::removeStop(int index)
{
    // The last stop cannot be removed, so the paint keeps a colour.
    if (m_gradient.stops.size() <= 1)
        return;
    std::vector<GradientStop> stops = m_gradient.stops;
    const int i = std::clamp(index, 0, int(stops.size()) - 1);
    stops.erase(stops.begin() + i);
    // The stop to the left is selected next: removing index 2 of four selects 1. Removing the
    // first one, or being left with a single stop, selects 0.
    m_selectedStop = (stops.size() == 1 || i == 0) ? 0 : i - 1;
    m_gradient.setStops(stops);
    // One stop is no gradient, so the mode falls back to solid and syncModeUi then hides the
    // gradient rows.
    if (m_paintMode == FillPaintGradient && m_gradient.stops.size() == 1)
        m_paintMode = FillPaintSolid;
    ensureStopHueState();
    syncStopRamp();
    syncEditorsFromSelectedStop();
    syncModeUi();
    syncPreview();
    emitFillPaintChanged(false);
}

void ColorPickerPopup::setStopPosition(int index, double position, bool emitChange)
{
    const int count = int(m_gradient.stops.size());
    if (count <= 1)
        return;
    const int i = std::clamp(index, 0, count - 1);
    std::vector<GradientStop> stops = m_gradient.stops;
    // A stop cannot pass its neighbours and stays 0.001 away from them, which keeps the order and
    // thus the index of the dragged stop. With stops at 0.0, 0.5 and 1.0, dragging the middle one
    // to 1.2 puts it at 0.999. The outer stops are bounded by 0.0 and 1.0 on their free side.
    const double lower = i == 0 ? 0.0 : stops[size_t(i - 1)].position + 0.001;
    const double upper = i == count - 1 ? 1.0 : stops[size_t(i + 1)].position - 0.001;
    stops[size_t(i)].position = position < lower ? lower : std::min(position, upper);
    m_gradient.setStops(stops);
    // The same throttling as in setStopColor, with the same timer and pending flag.
    if (m_colorDragActive) {
        if (emitChange) {
            m_colorDragPending = true;
            if (!m_colorDragTimer.isValid() || m_colorDragTimer.elapsed() >= kColorDragThrottleMs)
                flushColorEditDragUpdates(true);
        }
        return;
    }
    syncStopRamp();
    syncPreview();
    if (emitChange)
        emitFillPaintChanged(false);
}

void ColorPickerPopup::alphaValueChanged(int)
{
    if (!m_updating)
        editColorFromEditors();
}

void ColorPickerPopup::hexEditingFinished()
{
    if (m_updating)
        return;
    QString text = m_hexEdit->text().trimmed();
    if (text.startsWith(QLatin1Char('#')))
        text.remove(0, 1);
    bool ok = false;
    QColor colour;
    // Eight digits are read as red, green, blue, alpha from the top byte down: "80FF0040" gives
    // 128, 255, 0 and alpha 64. Six digits carry no alpha, so the stop becomes opaque whatever its
    // alpha was.
    if (text.size() == 8) {
        const quint32 rgba = text.toUInt(&ok, 16);
        if (ok)
            colour = QColor(int((rgba >> 24) & 0xff), int((rgba >> 16) & 0xff),
                            int((rgba >> 8) & 0xff), int(rgba & 0xff));
    } else if (text.size() == 6) {
        const quint32 rgb = text.toUInt(&ok, 16);
        if (ok)
            colour = QColor(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff), 255);
    }
    if (ok && colour.isValid()) {
        setStopColor(m_selectedStop, colour, true);
        return;
    }
    // The text was not a complete colour, so the field goes back to the stop's colour and nothing
    // is emitted.
    const bool wasUpdating = m_updating;
    m_updating = true;
    syncHexField(selectedStopColor());
    m_updating = wasUpdating;
}

void ColorPickerPopup::directionChanged(int index)
{
    if (m_updating)
        return;
    // The list index is the gradient type. The wheel is then set from the gradient again, with
    // m_updating held so that its angleChanged signal is ignored.
    m_gradient.setType(index);
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_angleWheel->setAngle(m_gradient.angle);
    m_updating = wasUpdating;
    syncModeUi();
    syncPreview();
    emit gradientDirectionChanged(m_gradient.direction());
    emitFillPaintChanged(false);
}

void ColorPickerPopup::setGradientDirection(int preset)
{
    // For callers outside: m_updating is held throughout, so the changes to the type list and the
    // wheel reach no handler and no change is emitted. Presets outside 0..5 are moved to the
    // nearest end.
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_gradient.setDirection(std::clamp(preset, 0, 5));
    m_typeCombo->setCurrentIndex(std::clamp(m_gradient.type, 0, m_typeCombo->count() - 1));
    m_angleWheel->setAngle(m_gradient.angle);
    syncAngleWheelVisibility();
    syncPreview();
    m_updating = wasUpdating;
}

// ---- Palette swatches, inline edits and links

void ColorPickerPopup::applyPaletteSwatch(const GradientData& swatchPaint)
{
    FillPaintData paint;
    // A swatch replaces only the gradient; the texture in use stays.
    paint.texture = m_texture;
    paint.gradient = swatchPaint;
    paint.gradient.normalize();
    if (m_uiSections.showPaintModes && m_uiSections.allowGradient) {
        paint.mode = paint.gradient.hasGradient() ? FillPaintGradient : FillPaintSolid;
    } else {
        // This popup has no gradient controls to offer, so a gradient swatch is reduced to its
        // primary colour.
        if (paint.gradient.hasGradient())
            paint.gradient = GradientData::solid(paint.gradient.primaryColor());
        paint.mode = FillPaintSolid;
    }
    setFillPaint(paint);
    if (m_emitEdits)
        emitFillPaintChanged(false);
}

void ColorPickerPopup::paletteSwatchApplyRequested(const GradientData& paint)
{
    // The paint from before an inline edit is restored first, which also turns the signals back
    // on. Otherwise the chosen swatch would be applied silently, as part of that edit.
    endInlineSwatchEditSession(true);
    applyPaletteSwatch(paint);
}

void ColorPickerPopup::beginInlineSwatchEdit(const QString& paletteId, const QString& swatchId)
{
    if (m_options.swatchColorEditor || !m_palettePanel)
        return;
    const ColorPalette* palette = nullptr;
    if (paletteId == QLatin1String("project"))
        palette = &Director::instance().projectPalette;
    else
        palette = ColorPaletteStore::instance().paletteById(paletteId);
    if (!palette)
        return;
    const PaletteSwatch* swatch = LinkedColorResolver::findSwatch(swatchId, *palette);
    if (!swatch)
        return;
    // A copy, because ending a running session can emit signals, and a receiver that changes the
    // palette would leave the pointer dangling.
    const PaletteSwatch found = *swatch;
    // Must come before anything is saved below. With another swatch still being edited, the popup
    // would otherwise save that swatch's paint, and a muted m_emitEdits, as the state to return
    // to.
    endInlineSwatchEditSession(true);
    m_inlineSwatchEditActive = true;
    m_inlineEditPaletteId = paletteId;
    m_inlineEditSwatchId = swatchId;
    m_inlineEditSwatchName = found.name;
    m_inlineEditSavedPaint = fillPaint();
    m_savedEmitEdits = m_emitEdits;
    // Switched off after the host's paint is saved and before the swatch is loaded, so the host
    // sees neither the swatch nor the edits made to it.
    m_emitEdits = false;
    applyPaletteSwatch(found.paint);
    syncSwatchEditBar();
    m_palettePanel->setInlineSwatchEditActive(true);
}

void ColorPickerPopup::commitInlineSwatchEdit()
{
    if (!m_inlineSwatchEditActive || !m_palettePanel)
        return;
    GradientData paint = m_gradient;
    paint.normalize();
    // The ids and the name have to be used before the session ends, because ending it clears them.
    m_palettePanel->commitInlineSwatchEdit(m_inlineEditPaletteId, m_inlineEditSwatchId, paint,
                                           m_inlineEditSwatchName);
    endInlineSwatchEditSession(false);
}

void ColorPickerPopup::cancelInlineSwatchEdit()
{
    if (m_inlineSwatchEditActive)
        endInlineSwatchEditSession(true);
}

void ColorPickerPopup::endInlineSwatchEditSession(bool restore)
{
    if (!m_inlineSwatchEditActive)
        return;
    // Cleared first, so that a call coming back in through the signals below returns at once.
    // m_emitEdits is put back before the restored paint is reported, since emitFillPaintChanged
    // sends nothing while it is off.
    m_inlineSwatchEditActive = false;
    m_emitEdits = m_savedEmitEdits;
    if (restore) {
        setFillPaint(m_inlineEditSavedPaint);
        if (m_emitEdits)
            emitFillPaintChanged(false);
    }
    m_inlineEditPaletteId.clear();
    m_inlineEditSwatchId.clear();
    m_inlineEditSwatchName.clear();
    syncSwatchEditBar();
    if (m_palettePanel) {
        m_palettePanel->setInlineSwatchEditActive(false);
        m_palettePanel->notifyHostColorChanged(m_gradient);
    }
    // The bar's plain title is not the whole story when the slot is still linked.
    syncLinkedColorHeader();
}

void ColorPickerPopup::syncSwatchEditBar()
{
    const bool editing = m_inlineSwatchEditActive;
    m_swatchEditBar->setVisible(editing);
    m_swatchEditBar->setFixedHeight(editing ? 34 : 0);
    m_titleLabel->setText(editing ? tr("Color — Editing") : tr("Color"));
    m_titleLabel->setStyleSheet(editing ? QStringLiteral("color: #9fdaff;") : QString());
    const QString border =
        editing ? QStringLiteral("border: 2px solid #a86add; border-radius: 4px;") : QString();
    m_svPicker->setStyleSheet(border);
    m_hueSlider->setStyleSheet(border);
    // While a swatch is edited the palette takes no input, so Done and Cancel in the bar are the
    // ways on.
    if (m_palettePanel)
        m_palettePanel->setEnabled(!editing);
    refreshPopupSize();
}

void ColorPickerPopup::setLinkedColorTarget(int target)
{
    m_linkedColorTarget = target;
    syncLinkedColorHeader();
}

void ColorPickerPopup::syncLinkedColorHeader()
{
    if (!m_titleLabel || !m_unlinkButton)
        return;
    if (m_options.swatchColorEditor || !m_emitEdits) {
        m_unlinkButton->hide();
        // During an inline edit the title set by syncSwatchEditBar has to stay, so it is reset
        // only when no edit is running.
        if (!m_inlineSwatchEditActive)
            m_titleLabel->setText(tr("Color"));
        return;
    }
    Director& director = Director::instance();
    const ColorLink link = m_linkedColorTarget == NoLinkTarget
                               ? ColorLink()
                               : director.activeColorLinkForTarget(
                                     static_cast<LinkedColorTarget>(m_linkedColorTarget));
    if (!link.linked) {
        m_unlinkButton->hide();
        m_titleLabel->setText(tr("Color"));
        return;
    }
    // The swatch may be missing from the project palette or have no name; the title is then just
    // "Linked". A swatch named Sky gives "Linked · Sky".
    const PaletteSwatch* swatch =
        LinkedColorResolver::findSwatch(link.swatchId, director.projectPalette);
    m_unlinkButton->show();
    m_titleLabel->setText(swatch && !swatch->name.isEmpty() ? tr("Linked · %1").arg(swatch->name)
                                                            : tr("Linked"));
}

void ColorPickerPopup::unlinkActiveLink()
{
    if (m_linkedColorTarget != NoLinkTarget &&
        Director::instance().unlinkLinkedColorTarget(
            static_cast<LinkedColorTarget>(m_linkedColorTarget)))
        syncLinkedColorHeader();
}

bool ColorPickerPopup::linkedTargetCanBindNow() const
{
    if (m_linkedColorTarget == NoLinkTarget)
        return false;
    const Director& director = Director::instance();
    const auto target = static_cast<LinkedColorTarget>(m_linkedColorTarget);
    const bool figuresSelected = !director.selectedFigures.empty();
    // These two targets belong to the tool, so the selection does not matter for them.
    if (target == LinkedColorTarget::ToolStroke || target == LinkedColorTarget::ToolFill)
        return Director::toolSupportsLinkedColors(director.currentTool);
    // An effect colour needs a valid effect index and an owner that exists: scope 1 asks for an
    // active layer, scope 2 is accepted as it is, and other scopes need a selected figure.
    if (target == LinkedColorTarget::FxColor) {
        const FxColorAddress& address = director.activeFxColorAddress;
        if (address.fxIndex < 0)
            return false;
        if (address.scope == 1)
            return director.activeLayer >= 0;
        if (address.scope == 2)
            return true;
        return figuresSelected;
    }
    // With a figure selected, the remaining targets can bind. Without one, stroke and fill depend
    // on whether the current tool takes linked colours, and the background can still bind.
    if (figuresSelected)
        return true;
    if (target == LinkedColorTarget::StrokeColor || target == LinkedColorTarget::FillPaint)
        return Director::toolSupportsLinkedColors(director.currentTool);
    return target == LinkedColorTarget::Background;
}

void ColorPickerPopup::applyLinkedSwatch(const QString& swatchId, const GradientData& paint)
{
    // Has to come before m_emitEdits is saved below; during an inline edit that flag is off, and
    // the wrong value would be put back.
    endInlineSwatchEditSession(true);
    if (m_linkedColorTarget == NoLinkTarget) {
        applyPaletteSwatch(paint);
        return;
    }
    const bool savedEmit = m_emitEdits;
    // The swatch is shown without signals, because the change is made by the Director as a link. A
    // plain colour edit sent to the host alongside would compete with it.
    m_emitEdits = false;
    applyPaletteSwatch(paint);
    m_emitEdits = savedEmit;
    if (linkedTargetCanBindNow()) {
        Director::instance().applyProjectLinkedSwatch(
            swatchId, static_cast<LinkedColorTarget>(m_linkedColorTarget));
        syncLinkedColorHeader();
    }
    if (m_palettePanel)
        m_palettePanel->notifyHostColorChanged(m_gradient);
}

// ---- Window behaviour

void ColorPickerPopup::openBelowSwatch(QWidget* swatch, const QColor& colour,
                                       const StrokeBrushSettings* brush)
{
    {
        // Blocks the popup's own signals while the start values are loaded. The scope ends before
        // openAt, so edits made once it is open are reported.
        const QSignalBlocker quiet(this);
        setGradient(GradientData::solid(colour));
        if (brush)
            setStrokeBrush(*brush);
    }
    openAt(swatch->mapToGlobal(QPoint(0, swatch->height() + 4)));
}

ColorPickerPopup::UiSections ColorPickerPopup::solidColourSections(bool strokeBrush)
{
    // The last value is sidePanel: 2 brings up the brush page and 0 leaves the right column
    // hidden, as read in syncModeUi.
    return UiSections{false, false, false, false, strokeBrush ? 2 : 0};
}

void ColorPickerPopup::openAt(const QPoint& globalPos)
{
    m_requestedOpenPosition = globalPos;
    // The palette and the header are settled before the size is taken, and the size before the
    // position, because clampTopLeft works with the size hint.
    ensurePalettePanel();
    syncLinkedColorHeader();
    refreshPopupSize();
    move(clampTopLeft(globalPos));
    show();
    raise();
    activateWindow();
}

void ColorPickerPopup::refreshPopupSize()
{
    // Old limits are lifted first, so that the popup can shrink as well as grow when rows appear
    // or go.
    setMinimumSize(0, 0);
    setMaximumSize(kUnlimited, kUnlimited);
    m_leftColumn->updateGeometry();
    updateGeometry();
    adjustSize();
    const QSize hint = sizeHint();
    if (hint.width() >= 0 && hint.height() >= 0)
        resize(hint);
    // A popup that grew near the screen's edge is pushed back inside. An embedded picker is not a
    // window, and its position belongs to the host's layout.
    if (isVisible() && isWindow())
        move(clampTopLeft(frameGeometry().topLeft()));
}

QPoint ColorPickerPopup::clampTopLeftInArea(const QPoint& point, const QSize& size,
                                            const QRect& area)
{
    // QRect::right() is the last pixel inside, hence the + 1. In an area from 0 to 1919 a width of
    // 300 allows x up to 1620, so 1800 becomes 1620. A popup wider than the area gives a negative
    // limit, and the outer max then keeps its left edge in view; the height works alike.
    const int x = std::max(area.left(), std::min(point.x(), area.right() - size.width() + 1));
    const int y = std::max(area.top(), std::min(point.y(), area.bottom() - size.height() + 1));
    return QPoint(x, y);
}

QPoint ColorPickerPopup::clampTopLeft(const QPoint& point) const
{
    // The point may lie between or outside the screens. The popup's current screen is tried next,
    // then the primary one, and without any screen the point is used as it is.
    QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen && windowHandle())
        screen = windowHandle()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return point;
    return clampTopLeftInArea(point, sizeHint(), screen->availableGeometry());
}

void ColorPickerPopup::setPinButtonVisible(bool visible)
{
    if (m_options.embedded || m_options.swatchColorEditor)
        visible = false;
    m_pinButtonVisible = visible;
    m_pinButton->setVisible(visible);
    // Without its button a pinned popup could not be unpinned by the user, so hiding the button
    // also unpins. For the same reason setPinned does nothing while the button is hidden.
    if (!visible) {
        m_pinned = false;
        syncPinButtonUi();
    }
}

void ColorPickerPopup::setPinned(bool pinned)
{
    m_pinned = pinned && m_pinButtonVisible;
    syncPinButtonUi();
}

void ColorPickerPopup::toggleStayOpenPin()
{
    m_pinned = m_pinButton->isChecked();
    syncPinButtonUi();
}

void ColorPickerPopup::syncPinButtonUi()
{
    if (!m_pinButton)
        return;
    // setChecked would emit toggled and call toggleStayOpenPin, which leads back here.
    const QSignalBlocker blocker(m_pinButton);
    m_pinButton->setChecked(m_pinned);
    m_pinButton->setIcon(QIcon(m_pinned ? QStringLiteral(":/Resources/colorpicker_pin_active.svg")
                                        : QStringLiteral(":/Resources/colorpicker_pin.svg")));
    m_pinButton->setToolTip(m_pinned ? tr("Unpin") : tr("Pin open"));
}

void ColorPickerPopup::beginNestedDialog()
{
    if (!m_options.embedded)
        ++m_nestedDialogDepth;
}

void ColorPickerPopup::endNestedDialog()
{
    if (!m_options.embedded)
        m_nestedDialogDepth = std::max(0, m_nestedDialogDepth - 1);
}

void ColorPickerPopup::closePopup()
{
    if (m_eyeDropperActive) {
        // Closing while picking ends the pick and leaves the popup open; a pick already made
        // stays.
        stopEyeDropper(m_eyeDropperAwaitingRelease && m_eyeDropperAccept);
        return;
    }
    closeNow();
}

void ColorPickerPopup::closeNow()
{
    // Held gestures end before the inline edit does. If a swatch is being edited, m_emitEdits is
    // still off then, so the gesture's closing change does not send the swatch's colour to the
    // host. The Hide event calls endHeldGestures again, which finds nothing left to do.
    endHeldGestures();
    endInlineSwatchEditSession(true);
    hide();
}

void ColorPickerPopup::endHeldGestures()
{
    // A control hidden while it is held never sees the release: the gesture ends here, with the
    // closing change its owner records a step on. Left armed, every later edit would go out as a
    // dragging one.
    colorDragFinished();
    // Left set, the next press on the panel away from the header would drag the window.
    m_draggingPopup = false;
    if (m_textureSliderDragging) {
        // Cleared before the emit, so that the change goes out as finished.
        m_textureSliderDragging = false;
        syncPreview();
        syncTextureFavoriteStates();
        if (m_texture.index > 0)
            emitFillPaintChanged(false);
    }
}

namespace {

// Follows the chain of parents, and the popup itself counts. A dialog or list opened with the
// popup as an ancestor belongs to it even though it is a separate window.
bool widgetBelongsToPopup(const QObject* object, const QObject* popup)
{
    for (const QObject* o = object; o; o = o->parent()) {
        if (o == popup)
            return true;
    }
    return false;
}

} // namespace

bool ColorPickerPopup::activeFocusIsRelated() const
{
    const QWidget* candidates[] = {QApplication::activeWindow(), QApplication::activeModalWidget(),
                                   QApplication::activePopupWidget()};
    for (const QWidget* widget : candidates) {
        if (widget && widgetBelongsToPopup(widget, this))
            return true;
    }
    return false;
}

bool ColorPickerPopup::event(QEvent* event)
{
    // Also covers a popup that is shown directly, without openAt.
    if (event->type() == QEvent::Show)
        ensurePalettePanel();
    if (event->type() == QEvent::Hide)
        endHeldGestures();
    // Losing activation closes the popup unless it is embedded, pinned, picking a colour or
    // waiting for a nested dialog. Activation moving to one of its own windows does not count,
    // which activeFocusIsRelated checks.
    if (event->type() == QEvent::WindowDeactivate && !m_options.embedded && !m_eyeDropperActive &&
        m_nestedDialogDepth == 0 && !m_pinned && !activeFocusIsRelated()) {
        closePopup();
        return true;
    }
    return QFrame::event(event);
}

void ColorPickerPopup::mousePressEvent(QMouseEvent* event)
{
    if (!m_options.embedded && event->button() == Qt::LeftButton && m_headerRow->isVisible() &&
        m_headerRow->geometry().contains(event->position().toPoint())) {
        m_draggingPopup = true;
        // The distance from the window's corner to the pointer, kept so that the window does not
        // jump. Pressed at (130, 60) with the frame at (100, 50) it is (30, 10); moving the
        // pointer to (200, 90) then asks for (170, 80).
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ColorPickerPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (m_draggingPopup && (event->buttons() & Qt::LeftButton)) {
        move(clampTopLeft(event->globalPosition().toPoint() - m_dragOffset));
        event->accept();
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void ColorPickerPopup::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_draggingPopup = false;
    QFrame::mouseReleaseEvent(event);
}

void ColorPickerPopup::paintEvent(QPaintEvent* event)
{
    if (m_options.embedded) {
        QFrame::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x11, 0x11, 0x11), 1));
    painter.setBrush(QColor(0x30, 0x30, 0x30));
    // Inset by half a pixel so that the one pixel wide outline lies on whole pixels. The radius of
    // 10 has to match the one in resizeEvent, or the mask would cut into the outline.
    painter.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 10, 10);
}

// Without a compositing manager a translucent window's transparent corners show black; the
// window is also cut to its rounded shape, which is harmless where compositing works.
void ColorPickerPopup::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    if (m_options.embedded)
        return;
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, width(), height()), 10, 10);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void ColorPickerPopup::dismissUnpinnedUnlessPointerPressInside(const QPoint& globalPos)
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    // Looked up once before the loop, because closing a popup changes which widget lies under the
    // point and which popup is active.
    QWidget* atPoint = QApplication::widgetAt(globalPos);
    QWidget* activePopup = QApplication::activePopupWidget();
    for (QWidget* widget : windows) {
        auto* popup = qobject_cast<ColorPickerPopup*>(widget);
        if (!popup || !popup->isWindow() || popup->m_options.embedded || !popup->isVisible())
            continue;
        if (popup->m_eyeDropperActive || popup->m_nestedDialogDepth > 0 || popup->m_pinned)
            continue;
        if (popup->frameGeometry().contains(globalPos))
            continue;
        if (atPoint && widgetBelongsToPopup(atPoint, popup))
            continue;
        // An open list or menu of the popup can reach beyond its frame. A press there belongs to
        // the popup, so it stays open.
        if (activePopup && activePopup->isVisible() &&
            activePopup->frameGeometry().contains(globalPos) &&
            widgetBelongsToPopup(activePopup, popup))
            continue;
        // closeNow is enough here, as popups with a running colour pick have been skipped above.
        popup->closeNow();
    }
}

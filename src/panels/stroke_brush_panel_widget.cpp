// The brush panel's widget tree, category rail, override controls, the commit path to the
// project's brush presets, the row preview cache and the remembered preferences.
#include "panels/stroke_brush_panel_widget.h"
#include "widgets/user_number.h"

#include "brushes/stamp_brush_catalog.h"
#include "brushes/stroke_brush_library.h"
#include "brushes/stroke_brush_picker_preview.h"
#include "brushes/stroke_brush_resolved.h"
#include "panels/color_picker_popup.h"
#include "panels/stroke_brush_panel_host.h"
#include "seams/settings_access.h"
#include "seams/user_messages.h"
#include "textures/brush_textures.h"
#include "textures/panel_category_keys.h"
#include "widgets/brush_strip_row_widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// Initialisers in one source file run from top to bottom, so the group must stay above the keys
// that are built from it; a key moved higher would be joined to a string not yet constructed.
const QString kBrushPanelGroup = QStringLiteral("ColorPicker/");
const QString kBrushPanelExpandedKey =
    kBrushPanelGroup + QStringLiteral("StrokeBrushControlsExpanded");
const QString kBrushPanelTabKey = kBrushPanelGroup + QStringLiteral("BrushPanelTabKey");
// This key and the next are read by loadUiPreferences when kBrushPanelTabKey is absent.
// saveUiPreferences does not write them, so once a tab has been saved under the new key they no
// longer have a say.
const QString kBrushPanelOldCategoryKey = kBrushPanelGroup + QStringLiteral("BrushPanelCategory");
const QString kBrushPanelOldStampCategoryKey =
    kBrushPanelGroup + QStringLiteral("StampBrushCategory");

// Part of the cache key: updateRowPreview looks a picture up with this height and
// drawPendingRowPreviews stores it with the same one. If the two heights differed, the lookup
// would miss and the row would be queued again on each sync.
constexpr int kBrushRowPreviewHeight = 28;

// A slider position from a double. Truncates toward zero as the controls always have, but a
// value that is a whole number up to rounding noise (2.9999999 from 0.15 x 20 / 0.15) counts as
// that number: otherwise writing a dragged value back would move the handle one step under the
// user's pointer.
int brushSliderTruncated(double value)
{
    // Converting NaN or an infinity to int is undefined in C++, so such a value becomes 0 here,
    // and setSlider then clamps that into the row's range.
    if (!std::isfinite(value))
        return 0;
    const double nearest = std::round(value);
    if (std::abs(value - nearest) < 1e-7)
        return int(nearest);
    // Cuts the fraction on both sides of zero: 57.6 gives 57 and -57.6 gives -57.
    return int(std::trunc(value));
}

// Rounds halves away from zero, so 12.5 becomes 13, and turns a non-finite value into 0. The two
// width jitter rows use it; the other sliders that show a double use brushSliderTruncated.
int brushSliderNearest(double value)
{
    return std::isfinite(value) ? int(std::round(value)) : 0;
}

QString brushValueText(double value, int places)
{
    return userNumber(value, 'f', places);
}

// The overrides scaled by the registry's default of the index: the slider's 100 is the default.
struct BrushScaledOverride
{
    // Marks the override as set. It must be written together with the value, since a value without
    // its flag does not count as an override.
    bool StrokeBrushSettings::*has;
    double StrokeBrushSettings::*value;
    // Gives the value in force, with or without an override. syncControls reads this rather than
    // the raw field, so an untouched brush shows its default.
    double (*resolved)(const StrokeBrushSettings&);
    // The registry's default for a brush index, which is what the slider's 100 stands for.
    // brushOverrideBase guards it before it is used as a divisor.
    double (*base)(int);
    // Takes the place of a default that is zero or nearly so, in the unit of the value itself:
    // with a hue default of 0 the slider's 50 means 90, half of 180.
    double fallback;
    int places;
};

// Maps a row to its descriptor, or to null for a row that is not a percentage of a default.
// syncControls relies on the null to pass over angle, count, orientation and end fade while it
// loops over the stamp rows.
const BrushScaledOverride* brushScaledOverride(int row)
{
    using S = StrokeBrushSettings;
    using B = BrushTextures;
    static const BrushScaledOverride spacing{&S::hasSpacing,   &S::spacing, &resolvedSpacing,
                                             &B::stampSpacing, 2.0,         2};
    static const BrushScaledOverride size{&S::hasSizeMultiplier,
                                          &S::sizeMultiplier,
                                          &resolvedSizeMultiplier,
                                          &B::stampSizeMultiplier,
                                          3.0,
                                          2};
    static const BrushScaledOverride scatter{&S::hasScatterAmount,
                                             &S::scatterAmount,
                                             &resolvedScatterAmount,
                                             &B::stampScatterAmount,
                                             1.0,
                                             2};
    static const BrushScaledOverride scaleJitter{
        &S::hasScaleJitter, &S::scaleJitter, &resolvedScaleJitter, &B::stampScaleJitter, 1.0, 2};
    static const BrushScaledOverride hue{&S::hasHueJitter,   &S::hueJitter, &resolvedHueJitter,
                                         &B::stampHueJitter, 180.0,         0};
    static const BrushScaledOverride light{&S::hasLightnessJitter,
                                           &S::lightnessJitter,
                                           &resolvedLightnessJitter,
                                           &B::stampLightnessJitter,
                                           100.0,
                                           0};
    static const BrushScaledOverride sat{&S::hasSaturationJitter,
                                         &S::saturationJitter,
                                         &resolvedSaturationJitter,
                                         &B::stampSaturationJitter,
                                         100.0,
                                         0};
    static const BrushScaledOverride alpha{
        &S::hasAlphaJitter, &S::alphaJitter, &resolvedAlphaJitter, &B::stampAlphaJitter, 1.0, 2};
    static const BrushScaledOverride aspect{
        &S::hasAspectRatio, &S::aspectRatio, &resolvedAspectRatio, &B::stampAspectRatio, 1.0, 2};
    switch (row) {
    case StrokeBrushPanelWidget::SpacingRow:
        return &spacing;
    case StrokeBrushPanelWidget::SizeRow:
        return &size;
    case StrokeBrushPanelWidget::ScatterRow:
        return &scatter;
    case StrokeBrushPanelWidget::ScaleJitterRow:
        return &scaleJitter;
    case StrokeBrushPanelWidget::HueJitterRow:
        return &hue;
    case StrokeBrushPanelWidget::LightnessJitterRow:
        return &light;
    case StrokeBrushPanelWidget::SaturationJitterRow:
        return &sat;
    case StrokeBrushPanelWidget::AlphaJitterRow:
        return &alpha;
    case StrokeBrushPanelWidget::AspectRow:
        return &aspect;
    default:
        return nullptr;
    }
}

// The number that the slider's 100 stands for. syncControls divides by it and setScaledOverride
// multiplies by it, so both must get it from here or a written value would come back at another
// position. A default of NaN also fails the comparison and yields the fallback.
double brushOverrideBase(const BrushScaledOverride& o, int brushIndex)
{
    const double base = o.base(brushIndex);
    return base > 0.000001 ? base : o.fallback;
}

bool isBrushTileIndex(int i)
{
    return BrushTextures::isBundledTile(i) || BrushTextures::isUserTile(i) ||
           BrushTextures::isProjectEmbeddedTile(i);
}

// Tile indices may lie at 100 and above, so they are taken out here. That keeps the stamp and tile
// groups apart: an index never belongs to both.
bool brushStampGroupApplies(int i)
{
    return i >= 100 && !isBrushTileIndex(i);
}

// Covers the fixed range 1 to 49 as well as registered tiles of any index. An index such as 0 or
// 60 that is in none of the three groups has no controls, and the panel then stays narrow.
bool brushTileGroupApplies(int i)
{
    return (i >= 1 && i <= 49) || isBrushTileIndex(i);
}

bool brushWidthJitterGroupApplies(int i)
{
    return i == 52;
}

// Depends on the order of the ControlRow values: the stamp rows run up to EndFadeRow, the tile
// rows follow up to TileRotationRow, and the rest are width jitter rows. A row inserted in the
// wrong block would show for the wrong brushes.
bool brushControlRowApplies(int row, int brushIndex)
{
    if (row <= StrokeBrushPanelWidget::EndFadeRow)
        return brushStampGroupApplies(brushIndex);
    if (row <= StrokeBrushPanelWidget::TileRotationRow)
        return brushTileGroupApplies(brushIndex);
    return brushWidthJitterGroupApplies(brushIndex);
}

struct BrushSliderRange
{
    int minimum;
    int maximum;
};

// Slider limits in slider units. For rows with a BrushScaledOverride they are percentages of the
// default: spacing runs from 10 to 300, so a default of 0.15 can be set between 0.015 and 0.45.
// The other rows use degrees, counts, units or plain percentages.
BrushSliderRange brushSliderRange(int row)
{
    switch (row) {
    case StrokeBrushPanelWidget::SpacingRow:
        return {10, 300};
    case StrokeBrushPanelWidget::AngleOffsetRow:
        return {-180, 180};
    case StrokeBrushPanelWidget::SizeRow:
        return {25, 400};
    case StrokeBrushPanelWidget::ScatterRow:
        return {0, 300};
    case StrokeBrushPanelWidget::AngleJitterRow:
        return {0, 360};
    case StrokeBrushPanelWidget::ScaleJitterRow:
        return {0, 300};
    case StrokeBrushPanelWidget::CountRow:
        return {1, 12};
    case StrokeBrushPanelWidget::HueJitterRow:
    case StrokeBrushPanelWidget::LightnessJitterRow:
    case StrokeBrushPanelWidget::SaturationJitterRow:
    case StrokeBrushPanelWidget::AlphaJitterRow:
        return {0, 300};
    case StrokeBrushPanelWidget::AspectRow:
        return {25, 400};
    case StrokeBrushPanelWidget::EndFadeRow:
        return {0, 50};
    case StrokeBrushPanelWidget::TileScaleRow:
        return {16, 512};
    case StrokeBrushPanelWidget::TileRotationRow:
        return {0, 360};
    case StrokeBrushPanelWidget::WidthJitterStrengthRow:
        return {0, 35};
    case StrokeBrushPanelWidget::WidthJitterSpacingRow:
        return {2, 48};
    default:
        return {0, 0};
    }
}

// Indexed by the row number without a bounds check, so the entries must stay in ControlRow order
// and the row must be a valid one. The macro merely marks the texts for extraction; buildControls
// translates them with tr().
const char* brushControlName(int row)
{
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Spacing"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Rotation"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Size"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Scatter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Angle jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Scale jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Count"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Orientation"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Hue jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Light jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Sat jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Alpha jitter"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Aspect"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "End fade"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Scale"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Rotation"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Strength"),
        QT_TRANSLATE_NOOP("StrokeBrushPanelWidget", "Spacing"),
    };
    return names[row];
}

// Starts at the widget itself and climbs its parents. Null means that the panel lives outside a
// picker popup, and callers then skip the popup's nested dialog calls.
ColorPickerPopup* enclosingColorPickerPopup(const QWidget* widget)
{
    for (QWidget* w = const_cast<QWidget*>(widget); w; w = w->parentWidget()) {
        if (auto* popup = qobject_cast<ColorPickerPopup*>(w))
            return popup;
    }
    return nullptr;
}

// Whether a preview has any pixel drawn at all. Every brush inks the middle of its row, so a
// canvas picture without one comes from a renderer that failed after the canvas was ready.
bool brushPreviewHasInk(const QPixmap& pixmap)
{
    // A fixed 32-bit format makes it valid to read a scan line as QRgb values, whatever format the
    // pixmap had. A null pixmap gives an image of height 0, so the loop is skipped and the answer
    // is false.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

StrokeBrushPanelWidget::StrokeBrushPanelWidget(QWidget* parent,
                                               std::shared_ptr<StrokeBrushPanelHost> panelHost)
    : ColorPickerBrushPage(parent, PanelBase{}), host(std::move(panelHost))
{
    // A caller that passes no host gets the default one, so the rest of the class uses host
    // without testing it for null.
    if (!host)
        host = std::make_shared<DirectorStrokeBrushPanelHost>();
    // The order of these calls matters. Widgets must exist before they are connected, the saved
    // tab must be known before rows are built for it, and the layout step comes last because it
    // reads the restored expanded state and the selected brush.
    buildTree();
    wireControls();
    loadUiPreferences();
    ensureAllowedCategory();
    rebuildBrushRows();
    syncPanelLayout();
}

StrokeBrushPanelWidget::~StrokeBrushPanelWidget() = default;

void StrokeBrushPanelWidget::installAsColorPickerBrushPage()
{
    // The popup calls this factory when it needs a page. The new panel gets the given parent,
    // which owns it in Qt's usual way.
    ColorPickerPopup::setBrushPageFactory([](QWidget* parent) -> ColorPickerBrushPage* {
        return new StrokeBrushPanelWidget(parent);
    });
}

// ---- Widget tree

void StrokeBrushPanelWidget::buildTree()
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(6);

    categoryRail = new QWidget(this);
    categoryRail->setFixedWidth(64);
    categoryRailLayout = new QVBoxLayout(categoryRail);
    categoryRailLayout->setContentsMargins(0, 0, 0, 0);
    categoryRailLayout->setSpacing(4);
    rebuildCategoryRail();
    root->addWidget(categoryRail, 0);

    auto* content = new QWidget(this);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(6);

    scrollArea = new QScrollArea(content);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setMinimumHeight(120);
    scrollArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    rowsContainer = new QWidget(scrollArea);
    // Works with setWidgetResizable below the scroll area's creation: the container follows the
    // viewport's width and grows downward with its rows, so there is no sideways scrolling.
    rowsContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    rowsLayout = new QVBoxLayout(rowsContainer);
    rowsLayout->setContentsMargins(0, 0, 2, 0);
    rowsLayout->setSpacing(6);
    rowsLayout->setAlignment(Qt::AlignTop);
    // This stretch stays the last item of the layout. rebuildBrushRows removes just the row
    // widgets and inserts new ones ahead of it, which keeps a short list packed at the top.
    rowsLayout->addStretch(1);
    scrollArea->setWidget(rowsContainer);
    // A resize of the viewport changes how wide a row preview is. eventFilter picks that up and
    // schedules a sync, which queues pictures of the new width.
    scrollArea->viewport()->installEventFilter(this);
    contentLayout->addWidget(scrollArea, 1);

    auto* tools = new QHBoxLayout();
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(6);
    auto makeButton = [this, content](QToolButton*& button, const char* icon, const QString& tip,
                                      const QString& name) {
        button = new QToolButton(content);
        styleToolButton(button, QString::fromLatin1(icon), tip, name);
    };
    makeButton(resetButton, ":/Resources/brush_reset.svg", tr("Reset brush settings to defaults"),
               tr("Reset"));
    makeButton(savePresetButton, ":/Resources/brush_save.svg",
               tr("Save the current brush settings as a named preset"), tr("Save preset"));
    makeButton(importStampButton, ":/Resources/brush_stamp.svg",
               tr("Import PNG images as a custom stamp brush"), tr("Image stamp"));
    makeButton(importButton, ":/Resources/brush_import.svg",
               tr("Import a brush preset or library pack (.vkbrush or Adobe .abr)"), tr("Import"));
    makeButton(exportButton, ":/Resources/brush_export.svg",
               tr("Export the current brush and its settings"), tr("Export"));
    makeButton(adjustButton, ":/Resources/properties_tab_properties.svg",
               tr("Show or hide brush adjustment controls"), tr("Adjust brush"));
    adjustButton->setCheckable(true);
    // The file actions of the tool row are wired where their commands live; until a command is
    // connected its button stays disabled rather than doing nothing when clicked.
    for (QToolButton* pending : {importStampButton, importButton, exportButton})
        pending->setEnabled(false);
    // Comes after the loop that disables the three buttons; run earlier, whatever it enabled would
    // be switched off again.
    wireRowFileActions();
    tools->addWidget(resetButton);
    tools->addWidget(savePresetButton);
    tools->addWidget(importStampButton);
    tools->addWidget(importButton);
    tools->addWidget(exportButton);
    tools->addStretch(1);
    tools->addWidget(adjustButton);
    contentLayout->addLayout(tools, 0);

    root->addWidget(content, 1);

    // Holds the adjustment grid in a column of its own, so that syncPanelLayout can show or hide
    // all of it at once and change the panel's width to match.
    controlsContainer = new QWidget(this);
    controlsContainer->setFixedWidth(210);
    auto* controlsLayout = new QVBoxLayout(controlsContainer);
    controlsLayout->setContentsMargins(0, 0, 0, 0);
    controlsLayout->setSpacing(0);
    // Rows hidden for the current brush leave the shown ones at the top, not spread apart.
    controlsLayout->addWidget(buildControls(), 0, Qt::AlignTop);
    root->addWidget(controlsContainer, 0);
}

QWidget* StrokeBrushPanelWidget::buildControls()
{
    auto* grid = new QWidget(controlsContainer);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(6);
    layout->setColumnMinimumWidth(0, 86);
    layout->setColumnStretch(1, 1);
    // The loop counter serves as ControlRow value, as index into controlRows and as grid row, so
    // the three stay in step.
    for (int row = 0; row < ControlRowCount; ++row) {
        ControlWidgets& widgets = controlRows[size_t(row)];
        // The column keeps at least 86 px; a longer translated name keeps its whole width and
        // the slider gives way, rather than the name being cut.
        widgets.name = new QLabel(tr(brushControlName(row)), grid);
        widgets.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(widgets.name, row, 0);
        if (row == OrientationRow) {
            orientationBox = new QComboBox(grid);
            orientationBox->addItem(tr("Free"), 0);
            orientationBox->addItem(tr("Follow stroke"), 1);
            orientationBox->addItem(tr("Lock to stroke"), 2);
            // The combo spans the slider and value columns; sized by its longest item it would
            // hold the name column narrower than a longer translated name.
            orientationBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            orientationBox->setMinimumContentsLength(6);
            widgets.control = orientationBox;
            // Takes the value column too, so this row gets no value label. Code that walks all
            // rows must test widgets.value before using it, as syncControls does.
            layout->addWidget(orientationBox, row, 1, 1, 2);
            continue;
        }
        auto* slider = new QSlider(Qt::Horizontal, grid);
        const BrushSliderRange range = brushSliderRange(row);
        // Setting a range can move the handle, for spacing from 0 up to 10, and so emit
        // valueChanged. Nothing is connected until wireControls runs; with the order reversed,
        // merely building the panel would write overrides.
        slider->setRange(range.minimum, range.maximum);
        widgets.control = slider;
        layout->addWidget(slider, row, 1);
        widgets.value = new QLabel(grid);
        // A fixed width keeps the slider from changing length while the number beside it goes
        // from, say, 9 to 100.
        widgets.value->setFixedWidth(34);
        widgets.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(widgets.value, row, 2);
    }
    return grid;
}

void StrokeBrushPanelWidget::wireControls()
{
    connect(resetButton, &QToolButton::clicked, this, &StrokeBrushPanelWidget::resetSettings);
    connect(savePresetButton, &QToolButton::clicked, this,
            &StrokeBrushPanelWidget::saveCurrentPreset);
    connect(adjustButton, &QToolButton::toggled, this,
            &StrokeBrushPanelWidget::toggleControlsExpanded);
    using Slot = void (StrokeBrushPanelWidget::*)(int);
    // Indexed by ControlRow, so the order must match the enumeration exactly; a swapped pair would
    // compile and make one slider edit another property. The orientation entry keeps the positions
    // aligned, though the loop below connects the combo box by itself.
    static const Slot handlers[ControlRowCount] = {
        &StrokeBrushPanelWidget::spacingChanged,
        &StrokeBrushPanelWidget::angleOffsetChanged,
        &StrokeBrushPanelWidget::sizeMultiplierChanged,
        &StrokeBrushPanelWidget::scatterAmountChanged,
        &StrokeBrushPanelWidget::angleJitterChanged,
        &StrokeBrushPanelWidget::scaleJitterChanged,
        &StrokeBrushPanelWidget::countPerStepChanged,
        &StrokeBrushPanelWidget::orientationModeChanged,
        &StrokeBrushPanelWidget::hueJitterChanged,
        &StrokeBrushPanelWidget::lightnessJitterChanged,
        &StrokeBrushPanelWidget::saturationJitterChanged,
        &StrokeBrushPanelWidget::alphaJitterChanged,
        &StrokeBrushPanelWidget::aspectRatioChanged,
        &StrokeBrushPanelWidget::endFadeChanged,
        &StrokeBrushPanelWidget::tileScaleChanged,
        &StrokeBrushPanelWidget::tileRotationChanged,
        &StrokeBrushPanelWidget::widthJitterStrengthChanged,
        &StrokeBrushPanelWidget::widthJitterSpacingChanged,
    };
    for (int row = 0; row < ControlRowCount; ++row) {
        if (row == OrientationRow) {
            connect(orientationBox, &QComboBox::currentIndexChanged, this,
                    &StrokeBrushPanelWidget::orientationModeChanged);
            continue;
        }
        QSlider* slider = overrideSlider(ControlRow(row));
        // valueChanged also fires when syncControls moves a handle. The handlers tell the two
        // apart by the syncing flag and return early while it is set.
        connect(slider, &QSlider::valueChanged, this, handlers[row]);
        // While the handle is held, emitBrushChanged reports changes as dragging, whatever
        // argument it gets.
        connect(slider, &QSlider::sliderPressed, this, [this] { sliderDragging = true; });
        connect(slider, &QSlider::sliderReleased, this, [this] {
            // Must be cleared before the emit, because emitBrushChanged combines this flag with
            // its argument. The other way round, the release itself would go out as one more
            // dragging change and the adjustment would have no end.
            sliderDragging = false;
            emitBrushChanged(false);
        });
    }
}

void StrokeBrushPanelWidget::styleToolButton(QToolButton* button, const QString& iconPath,
                                             const QString& toolTip, const QString& accessibleName)
{
    QIcon icon(iconPath);
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The icon is asked for in device pixels: 16 at a ratio of 1, 24 at a ratio of 1.5.
    const int side = int(std::lround(16.0 * ratio));
    const QPixmap normal = icon.pixmap(QSize(side, side), QIcon::Normal, QIcon::Off);
    // With no picture to be had, the icon made from the path is used as it is and no faded version
    // is built.
    if (!normal.isNull()) {
        QPixmap first = normal;
        QPixmap faded(first.size());
        faded.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed or handed on; a pixmap
            // must not be altered or copied while it is being painted on.
            QPainter painter(&faded);
            painter.setOpacity(0.35);
            painter.drawPixmap(0, 0, first);
        }
        // Tells Qt how many device pixels make up one logical unit, so that 24 pixels at a ratio
        // of 1.5 are laid out as 16 and stay sharp.
        first.setDevicePixelRatio(ratio);
        faded.setDevicePixelRatio(ratio);
        QIcon built;
        built.addPixmap(first, QIcon::Normal, QIcon::Off);
        // Giving the disabled picture explicitly makes Qt use this 35 percent version instead of
        // deriving a greyed one from the normal icon.
        built.addPixmap(faded, QIcon::Disabled, QIcon::Off);
        icon = built;
    }
    button->setText(QString());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(28, 28);
    button->setToolTip(toolTip);
    // The button carries no text, so this name is what a screen reader can announce.
    button->setAccessibleName(accessibleName);
}

// Null for a row out of range and also for OrientationRow, whose control is a combo box and fails
// the cast. Callers that loop over all rows have to leave that one out.
QSlider* StrokeBrushPanelWidget::overrideSlider(ControlRow row) const
{
    if (row < 0 || row >= ControlRowCount)
        return nullptr;
    return qobject_cast<QSlider*>(controlRows[size_t(row)].control);
}

QLabel* StrokeBrushPanelWidget::overrideValueLabel(ControlRow row) const
{
    if (row < 0 || row >= ControlRowCount)
        return nullptr;
    return controlRows[size_t(row)].value;
}

bool StrokeBrushPanelWidget::isControlRowShown(ControlRow row) const
{
    if (row < 0 || row >= ControlRowCount)
        return false;
    // Asks for the control's own hidden flag. isVisible() would also be false while the panel or a
    // parent is hidden, and would then report rows as missing that do apply to the brush.
    return !controlRows[size_t(row)].control->isHidden();
}

// ---- Public operations

void StrokeBrushPanelWidget::setBrush(const StrokeBrushSettings& brush)
{
    syncing = true;
    // A figure's own tuning is shown as it is, while the project's preset for the index stays
    // what the person left it: only an edit made here stores it.
    currentBrushOnlyShown = brush.hasOverrides();
    if (currentBrushOnlyShown) {
        currentBrush = brush;
    } else {
        currentBrush = presetForBrushIndex(brush.index);
        // Set again so that the index asked for holds, whatever index the preset from the host
        // carries. Row selection, control groups and storing all go by it.
        currentBrush.index = brush.index;
    }
    // The brush comes from outside and not from a library row, so the highlight goes by index
    // again.
    currentEntryId.clear();
    const QString key = StampBrushCatalog::categoryTabKeyForIndex(brush.index);
    // Has to run before categoryKey is replaced, because leaveCategoryFor looks at the old key to
    // decide which selection to drop.
    if (key != categoryKey)
        leaveCategoryFor(key);
    categoryKey = key;
    syncCategoryRail();
    rebuildBrushRows();
    syncControls();
    syncPanelLayout();
    syncing = false;
    // Tells the holder that the width may have changed. No brushChanged goes out, since the brush
    // was given by the caller and is not an edit made in the panel.
    emit layoutChanged();
}

void StrokeBrushPanelWidget::setPreviewTint(const QColor& colour)
{
    // An invalid colour is replaced by a dark grey before the comparison, so repeated invalid
    // colours count as the same tint and cause no redraw.
    const QColor tint = colour.isValid() ? colour : QColor(30, 30, 30);
    // The picker passes its colour on after every edit; the same tint leaves every cached
    // preview valid (the tint is part of their keys), so nothing is drawn again.
    if (tint == previewTintColor && !previewCache.isEmpty())
        return;
    previewTintColor = tint;
    clearPreviewCache();
    syncBrushRows();
}

void StrokeBrushPanelWidget::refreshCatalog()
{
    ensureCategoryRailCurrent();
    rebuildBrushRows();
}

int StrokeBrushPanelWidget::preferredPanelWidth() const
{
    // The same condition decides in syncPanelLayout whether the controls column is shown. The two
    // must agree, or the panel would be wide with an empty column or too narrow for a shown one.
    return controlsExpanded && selectedBrushHasControls() ? kExpandedWidth : kCollapsedWidth;
}

bool StrokeBrushPanelWidget::selectedBrushHasControls() const
{
    const int i = currentBrush.index;
    return brushStampGroupApplies(i) || brushTileGroupApplies(i) || brushWidthJitterGroupApplies(i);
}

QWidget* StrokeBrushPanelWidget::dialogParentWidget() const
{
    if (ColorPickerPopup* popup = enclosingColorPickerPopup(this))
        return popup;
    return const_cast<StrokeBrushPanelWidget*>(this);
}

std::vector<int> StrokeBrushPanelWidget::visibleBrushIndices() const
{
    return StampBrushCatalog::indicesForTabKey(categoryKey);
}

// ---- Category rail

void StrokeBrushPanelWidget::rebuildCategoryRail()
{
    if (!categoryRail || !categoryRailLayout)
        return;
    // takeAt hands the layout item over to the caller, so it is deleted here. The widget is a
    // separate object and goes through deleteLater, which lets a button that is still handling its
    // own signal finish. The closing stretch has no widget.
    while (QLayoutItem* item = categoryRailLayout->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    categoryButtons.clear();
    // The old group is a child of the rail and not a layout item, so the loop above does not reach
    // it. Without this step one more group would be left behind on each rebuild. Buttons still
    // awaiting deletion are released by the group's destructor.
    for (QButtonGroup* group :
         categoryRail->findChildren<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly))
        delete group;
    auto* group = new QButtonGroup(categoryRail);
    group->setExclusive(true);
    for (const QString& key : PanelCategoryKeys::brushPanelTabKeys()) {
        auto* button = new QToolButton(categoryRail);
        button->setCheckable(true);
        button->setAutoRaise(true);
        const QString label = PanelCategoryKeys::displayLabelForBrushTabKey(key);
        button->setText(label);
        button->setToolTip(label);
        // The key identifies the tab in syncCategoryRail, onCategoryClicked and
        // ensureCategoryRailCurrent. The label is display text and is not compared anywhere.
        button->setProperty("panelTabKey", key);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(32);
        categoryRailLayout->addWidget(button);
        categoryButtons.append(button);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this, &StrokeBrushPanelWidget::onCategoryClicked);
    }
    categoryRailLayout->addStretch(1);
    syncCategoryRail();
}

void StrokeBrushPanelWidget::syncCategoryRail()
{
    syncing = true;
    // An exclusive group keeps one button checked: unchecking the last needs it relaxed.
    QButtonGroup* group = categoryButtons.isEmpty() ? nullptr : categoryButtons.first()->group();
    if (group)
        group->setExclusive(false);
    // When categoryKey matches no button, none ends up checked; the rail does not fall back to
    // another tab.
    for (QToolButton* button : categoryButtons)
        button->setChecked(button->property("panelTabKey").toString() == categoryKey);
    if (group)
        group->setExclusive(true);
    syncing = false;
}

void StrokeBrushPanelWidget::ensureCategoryRailCurrent()
{
    QStringList shown;
    for (QToolButton* button : categoryButtons)
        shown.append(button->property("panelTabKey").toString());
    // Compares keys and their order, so the buttons are kept when nothing changed and are replaced
    // when a tab was added, removed or moved.
    if (shown != PanelCategoryKeys::brushPanelTabKeys())
        rebuildCategoryRail();
}

void StrokeBrushPanelWidget::ensureAllowedCategory()
{
    // Built-in category 3 is not offered and is turned into 4. The prefix is tested first, so that
    // a key such as "favorites" is not parsed as a built-in one. The change is made in memory and
    // reaches the settings at the next saveUiPreferences.
    if (categoryKey.startsWith(QStringLiteral("builtin:")) &&
        PanelCategoryKeys::builtInCategoryForBrushTabKey(categoryKey) == 3) {
        categoryKey = QStringLiteral("builtin:4");
        syncCategoryRail();
    }
}

// Drops the multiple selection of the tab being left, along with its anchor, where -1 or an empty
// id means none. Clicking the tab already open returns at once and so keeps the selection.
void StrokeBrushPanelWidget::leaveCategoryFor(const QString& key)
{
    if (key == categoryKey)
        return;
    if (categoryKey == QLatin1String("custom")) {
        customStampSelection.clear();
        customStampAnchor = -1;
    }
    if (categoryKey == QLatin1String("favorites")) {
        favoriteSelection.clear();
        favoriteAnchorId.clear();
    }
}

void StrokeBrushPanelWidget::onCategoryClicked()
{
    if (syncing)
        return;
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    const QString key = button->property("panelTabKey").toString();
    // Changing the tab changes which rows are listed. currentBrush and the project's preset are
    // left alone, so the new tab may well have no checked row.
    leaveCategoryFor(key);
    categoryKey = key;
    saveUiPreferences();
    rebuildBrushRows();
    syncPanelLayout();
    emit layoutChanged();
}

void StrokeBrushPanelWidget::toggleControlsExpanded()
{
    controlsExpanded = adjustButton->isChecked();
    saveUiPreferences();
    syncPanelLayout();
    emit layoutChanged();
}

// ---- Controls

void StrokeBrushPanelWidget::syncControls()
{
    const int index = currentBrush.index;
    for (int row = 0; row < ControlRowCount; ++row) {
        // Each row is shown or hidden along with its name and value, so a brush that belongs to no
        // group leaves the whole grid empty.
        const bool shown = brushControlRowApplies(row, index);
        ControlWidgets& widgets = controlRows[size_t(row)];
        widgets.name->setVisible(shown);
        widgets.control->setVisible(shown);
        if (widgets.value)
            widgets.value->setVisible(shown);
    }

    // The earlier value is put back at the end instead of false, so a caller that had already set
    // the flag does not lose it through this call.
    const bool wasSyncing = syncing;
    syncing = true;
    auto setSlider = [this](ControlRow row, int value) {
        QSlider* slider = overrideSlider(row);
        // The clamp affects the handle and not the stored value: a size at 500 percent of its
        // default rests at 400, and its label still gives the real number.
        slider->setValue(std::clamp(value, slider->minimum(), slider->maximum()));
    };
    auto setLabel = [this](ControlRow row, const QString& text) {
        controlRows[size_t(row)].value->setText(text);
    };
    if (brushStampGroupApplies(index)) {
        for (int row = 0; row <= EndFadeRow; ++row) {
            if (const BrushScaledOverride* o = brushScaledOverride(row)) {
                // For example, a spacing of 0.3 with a default of 0.15 puts the handle at 200
                // while the label shows the value itself with two decimals. An untouched brush
                // lands on 100.
                const double resolved = o->resolved(currentBrush);
                setSlider(ControlRow(row),
                          brushSliderTruncated(resolved / brushOverrideBase(*o, index) * 100.0));
                setLabel(ControlRow(row), brushValueText(resolved, o->places));
            }
        }
        const double angle = resolvedAngleOffset(currentBrush);
        setSlider(AngleOffsetRow, brushSliderTruncated(angle));
        // The handle stands on whole degrees, but the label keeps the fraction: 45.5 puts the
        // handle at 45 and still reads 45.5.
        setLabel(AngleOffsetRow, userNumber(angle, 'g', 6) + QChar(0x00B0));
        const double angleJitter = resolvedAngleJitter(currentBrush);
        setSlider(AngleJitterRow, brushSliderTruncated(angleJitter));
        setLabel(AngleJitterRow, brushValueText(angleJitter, 0));
        // Limited for the slider alone. The label below asks again without the limit, so a count
        // of 20 reads 20 with the handle at 12.
        const int count = std::clamp(resolvedCountPerStep(currentBrush), 1, 12);
        setSlider(CountRow, count);
        setLabel(CountRow, QString::number(resolvedCountPerStep(currentBrush)));
        // Looks the mode up by its stored data and not by position. A mode the list does not have
        // gives -1, and the box then keeps its present item.
        const int item = orientationBox->findData(resolvedOrientationMode(currentBrush));
        if (item >= 0)
            orientationBox->setCurrentIndex(item);
        const double fade = resolvedEndFade(currentBrush);
        setSlider(EndFadeRow, brushSliderTruncated(fade * 100.0));
        setLabel(EndFadeRow, brushValueText(fade * 100.0, 0) + QLatin1Char('%'));
    }
    if (brushTileGroupApplies(index)) {
        // Without an override the scale is the tile's own repeat size (a 256-px tile repeats
        // every 256 units), so the slider shows what the stroke draws.
        const double scale =
            currentBrush.hasTileScale ? currentBrush.tileScale : resolvedTileScale(currentBrush);
        setSlider(TileScaleRow, brushSliderTruncated(scale));
        // Read back from the slider, so it must follow setSlider. It shows the position after
        // truncation and clamping: a scale of 600 reads 512.
        setLabel(TileScaleRow, QString::number(overrideSlider(TileScaleRow)->value()));
        // Likewise the turn: a shipped tile's preset may turn it without an override.
        const double rotation = resolvedRotation(currentBrush);
        setSlider(TileRotationRow, brushSliderTruncated(rotation));
        setLabel(TileRotationRow,
                 QString::number(overrideSlider(TileRotationRow)->value()) + QChar(0x00B0));
    }
    if (brushWidthJitterGroupApplies(index)) {
        const double amount = resolvedWidthJitterAmount(currentBrush);
        setSlider(WidthJitterStrengthRow, brushSliderNearest(amount * 100.0));
        setLabel(WidthJitterStrengthRow, brushValueText(amount * 100.0, 0) + QLatin1Char('%'));
        const double spacing = resolvedWidthJitterSpacing(currentBrush);
        // Rounded to the nearest position, so a spacing of 12.7 sits at 13 where the truncating
        // helper would give 12.
        setSlider(WidthJitterSpacingRow, brushSliderNearest(spacing));
        setLabel(WidthJitterSpacingRow, brushValueText(spacing, 0));
    }
    syncing = wasSyncing;

    // There is something to reset only when the brush has controls, a real index and at least one
    // override. syncPanelLayout repeats the condition, so a change here belongs there too.
    resetButton->setEnabled(selectedBrushHasControls() && index > 0 && currentBrush.hasOverrides());
    savePresetButton->setEnabled(index > 0);
}

void StrokeBrushPanelWidget::syncPanelLayout()
{
    const bool hasControls = selectedBrushHasControls();
    {
        // For a brush without controls the button is unchecked below. With its signal let through,
        // toggleControlsExpanded would run and save that as the person's choice; blocked,
        // controlsExpanded survives and the column returns with the next brush that has controls.
        const QSignalBlocker blocker(adjustButton);
        adjustButton->show();
        adjustButton->setEnabled(hasControls);
        adjustButton->setChecked(hasControls && controlsExpanded);
    }
    controlsContainer->setVisible(hasControls && controlsExpanded);
    resetButton->show();
    resetButton->setEnabled(hasControls && currentBrush.index > 0 && currentBrush.hasOverrides());
    setFixedWidth(preferredPanelWidth());
}

// The common end of the slider handlers. The caller must already have written the override to
// currentBrush, because the preview, the star, the controls and the emitted change are all taken
// from there.
void StrokeBrushPanelWidget::afterOverrideChanged(ControlRow row, const QString& valueText)
{
    controlRows[size_t(row)].value->setText(valueText);
    for (BrushStripRowWidget* brushRow : rows) {
        if (isCurrentBrushRow(brushRow)) {
            // The changed settings give a new cache key, so the row normally keeps its old picture
            // until the queued drawing replaces it. When the current brush is not listed in the
            // open tab, no row matches and this part does nothing.
            updateRowPreview(brushRow);
            syncRowFavoriteStates();
            break;
        }
    }
    syncControls();
    // Only a held handle makes a continuous adjustment, whose release sends the final change; a
    // key, the wheel or a click in the groove is a change of its own, or the edit it makes would
    // stay open and be undone together with the next one.
    emitBrushChanged(false);
}

// Turns a slider position into an override: 200 with a default of 0.15 stores 0.3. The row must be
// one that brushScaledOverride knows, as the result is dereferenced directly. Moving the handle
// back to 100 stores the default as an override and does not remove it; resetSettings does that.
void StrokeBrushPanelWidget::setScaledOverride(ControlRow row, int value)
{
    if (syncing)
        return;
    const BrushScaledOverride& o = *brushScaledOverride(row);
    const double v = brushOverrideBase(o, currentBrush.index) * double(value) / 100.0;
    currentBrush.*(o.has) = true;
    currentBrush.*(o.value) = v;
    afterOverrideChanged(row, brushValueText(v, o.places));
}

void StrokeBrushPanelWidget::spacingChanged(int value)
{
    setScaledOverride(SpacingRow, value);
}

void StrokeBrushPanelWidget::angleOffsetChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasAngleOffset = true;
    // Stored in degrees just as the slider gives it, with no scaling by a default.
    currentBrush.angleOffset = value;
    afterOverrideChanged(AngleOffsetRow, QString::number(value) + QChar(0x00B0));
}

void StrokeBrushPanelWidget::sizeMultiplierChanged(int value)
{
    setScaledOverride(SizeRow, value);
}

void StrokeBrushPanelWidget::tileScaleChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasTileScale = true;
    currentBrush.tileScale = value;
    afterOverrideChanged(TileScaleRow, QString::number(value));
}

void StrokeBrushPanelWidget::tileRotationChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasRotation = true;
    currentBrush.rotation = value;
    afterOverrideChanged(TileRotationRow, QString::number(value) + QChar(0x00B0));
}

void StrokeBrushPanelWidget::scatterAmountChanged(int value)
{
    setScaledOverride(ScatterRow, value);
}

void StrokeBrushPanelWidget::angleJitterChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasAngleJitter = true;
    currentBrush.angleJitter = value;
    afterOverrideChanged(AngleJitterRow, brushValueText(value, 0));
}

void StrokeBrushPanelWidget::scaleJitterChanged(int value)
{
    setScaledOverride(ScaleJitterRow, value);
}

void StrokeBrushPanelWidget::countPerStepChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasCountPerStep = true;
    currentBrush.countPerStep = value;
    afterOverrideChanged(CountRow, QString::number(value));
}

void StrokeBrushPanelWidget::orientationModeChanged(int itemIndex)
{
    // An index of -1 means that the box has no current item, and there is no mode to store then.
    if (syncing || itemIndex < 0)
        return;
    currentBrush.hasOrientationMode = true;
    // The mode is the item's data, so the entries could be reordered or translated without
    // changing what is stored.
    currentBrush.orientationMode = orientationBox->itemData(itemIndex).toInt();
    // Repeats the steps of afterOverrideChanged, which cannot be called here because it writes to
    // a value label and this row has none.
    for (BrushStripRowWidget* brushRow : rows) {
        if (isCurrentBrushRow(brushRow)) {
            updateRowPreview(brushRow);
            syncRowFavoriteStates();
            break;
        }
    }
    syncControls();
    // A choice in the list is whole at once.
    emitBrushChanged(false);
}

void StrokeBrushPanelWidget::hueJitterChanged(int value)
{
    setScaledOverride(HueJitterRow, value);
}

void StrokeBrushPanelWidget::lightnessJitterChanged(int value)
{
    setScaledOverride(LightnessJitterRow, value);
}

void StrokeBrushPanelWidget::saturationJitterChanged(int value)
{
    setScaledOverride(SaturationJitterRow, value);
}

void StrokeBrushPanelWidget::alphaJitterChanged(int value)
{
    setScaledOverride(AlphaJitterRow, value);
}

void StrokeBrushPanelWidget::aspectRatioChanged(int value)
{
    setScaledOverride(AspectRow, value);
}

void StrokeBrushPanelWidget::endFadeChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasEndFade = true;
    // The slider works in percent and the setting in fractions: 25 is stored as 0.25, and
    // syncControls multiplies by 100 on the way back.
    currentBrush.endFade = double(value) / 100.0;
    afterOverrideChanged(EndFadeRow, QString::number(value) + QLatin1Char('%'));
}

void StrokeBrushPanelWidget::widthJitterStrengthChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasWidthJitterAmount = true;
    currentBrush.widthJitterAmount = double(value) / 100.0;
    afterOverrideChanged(WidthJitterStrengthRow, QString::number(value) + QLatin1Char('%'));
}

void StrokeBrushPanelWidget::widthJitterSpacingChanged(int value)
{
    if (syncing)
        return;
    currentBrush.hasWidthJitterSpacing = true;
    currentBrush.widthJitterSpacing = value;
    afterOverrideChanged(WidthJitterSpacingRow, QString::number(value));
}

// ---- Commit path

void StrokeBrushPanelWidget::emitBrushChanged(bool dragging)
{
    // From here on the shown brush counts as the person's own. The flag must be cleared first, or
    // storeCurrentBrushPreset would return without storing the edit.
    currentBrushOnlyShown = false;
    storeCurrentBrushPreset();
    // Sent after the preset is stored, so a listener that asks the host for the preset finds the
    // new settings.
    emit brushChanged(currentBrush, dragging || sliderDragging);
}

StrokeBrushSettings StrokeBrushPanelWidget::presetForBrushIndex(int brushIndex) const
{
    return host->strokeBrushPresetForIndex(brushIndex);
}

void StrokeBrushPanelWidget::storeCurrentBrushPreset()
{
    // A figure's own tuning that is merely displayed must not replace the project's preset when
    // another brush is chosen.
    if (currentBrushOnlyShown)
        return;
    host->setStrokeBrushPreset(currentBrush);
}

void StrokeBrushPanelWidget::setSelectedBrushIndex(int brushIndex, bool emitChange)
{
    currentEntryId.clear();
    if (brushIndex != currentBrush.index) {
        // Saves the brush being left before currentBrush is overwritten. Choosing the index that
        // is already current skips this block and keeps the brush with its overrides.
        storeCurrentBrushPreset();
        currentBrush = presetForBrushIndex(brushIndex);
        currentBrush.index = brushIndex;
        currentBrushOnlyShown = false;
    }
    syncBrushRows();
    syncControls();
    syncPanelLayout();
    if (emitChange) {
        emitBrushChanged(false);
        emit layoutChanged();
    }
}

void StrokeBrushPanelWidget::resetSettings()
{
    const int index = currentBrush.index;
    // Cleared before the preset is read again; in the other order the old overrides would come
    // straight back. emitBrushChanged at the end then stores and announces the fresh preset.
    host->clearStrokeBrushPreset(index);
    currentBrush = presetForBrushIndex(index);
    currentBrushOnlyShown = false;
    refreshCurrentBrushPreview();
    syncControls();
    emitBrushChanged(false);
}

void StrokeBrushPanelWidget::saveCurrentPreset()
{
    if (currentBrush.index <= 0)
        return;
    ColorPickerPopup* popup = enclosingColorPickerPopup(this);
    // The begin and end calls must stay paired, so there is no early return between them, whether
    // the person cancels, leaves the name blank or the entry is refused. afterLibraryChanged may
    // open a warning with a pair of its own inside this one.
    if (popup)
        popup->beginNestedDialog();
    QString name;
    const bool accepted = host->askText(dialogParentWidget(), tr("Save Brush Preset"), tr("Name:"),
                                        StrokeBrushLibrary::autoDisplayName(currentBrush), &name);
    if (accepted && !name.trimmed().isEmpty()) {
        const QString id = host->strokeBrushLibrary().addEntry(currentBrush, name);
        // An empty id means that no entry was added, so there is nothing to save or select.
        if (!id.isEmpty())
            afterLibraryChanged(id);
    }
    if (popup)
        popup->endNestedDialog();
}

// ---- Row previews

std::uint64_t StrokeBrushPanelWidget::previewCacheKey(const StrokeBrushSettings& settings,
                                                      const QSize& size, const QColor& tint)
{
    // Whatever can change the picture has to go into this key: settings, index, size, tint and the
    // revision of the registered image. A further influence left out would make the cache return
    // an outdated picture. The parts are mixed into one number, so they cannot be read back from
    // it.
    std::uint64_t key = strokeBrushSettingsSignature(settings);
    key ^= std::uint64_t(std::int64_t(2) * std::int64_t(settings.index));
    // The shift keeps a width below 4096 under bit 32, where the height begins, so the two sizes
    // do not mix.
    key ^= std::uint64_t(std::int64_t(size.width())) << 20;
    key ^= std::uint64_t(std::uint32_t(size.height())) << 32;
    key ^= std::uint64_t(tint.rgba());
    // The picture in the slot: a project opened later may register its own stamp or tile at an
    // index a closed one used, and its row must not show the old picture. An index has at most
    // one of the two revisions.
    const quint64 picture = BrushTextures::stampTipRevision(settings.index) +
                            BrushTextures::tileRevision(settings.index);
    // The odd multiplier spreads a small revision number over the high bits too, where it is less
    // likely to cancel against the other parts. A revision of 0 leaves the key as it is.
    key ^= std::uint64_t(picture) * 0x9E3779B97F4A7C15ull;
    return key;
}

QPixmap StrokeBrushPanelWidget::cachedRowPreviewPixmap(const StrokeBrushSettings& settings,
                                                       const QSize& size)
{
    const std::uint64_t key = previewCacheKey(settings, size, previewTintColor);
    const auto hit = previewCache.constFind(key);
    if (hit != previewCache.constEnd())
        return hit.value();
    QPixmap pixmap;
    if (host->hasCanvas())
        pixmap = host->renderStrokeBrushPickerPreview(settings, previewTintColor, size);
    // Both a missing picture and an empty one from the canvas lead to the simpler drawn preview,
    // so the row does not stay blank.
    if (pixmap.isNull() || !brushPreviewHasInk(pixmap))
        pixmap = strokeBrushPickerRowPreview(settings, previewTintColor, size);
    // A null picture is not cached, so a later request for the same key tries to draw it again.
    if (pixmap.isNull())
        return pixmap;
    previewCache.insert(key, pixmap);
    previewCacheOrder.append(key);
    // The oldest insertion goes first; a cache hit does not move a key back. A key is appended
    // solely after a miss, so it stands in the order list once and the list and the map stay in
    // step. clearPreviewCache must therefore empty both.
    while (previewCacheOrder.size() > kPreviewCacheLimit)
        previewCache.remove(previewCacheOrder.takeFirst());
    return pixmap;
}

void StrokeBrushPanelWidget::clearPreviewCache()
{
    previewCache.clear();
    previewCacheOrder.clear();
}

int StrokeBrushPanelWidget::rowPreviewWidthFor(BrushStripRowWidget* row) const
{
    // Once the row knows its own content width, that is exact. Before that the width is estimated
    // from the scroll area, and the row's onPreviewWidthChanged callback asks for another picture
    // when the real one is known.
    if (row && row->previewContentWidth() > 0)
        return row->previewContentWidth();
    if (!scrollArea)
        return 164;
    const int w = scrollViewportWidth();
    // Leaves 20 pixels beside the picture and does not go below 164: a viewport of 184 gives 164,
    // one of 300 gives 280.
    return w < 185 ? 164 : w - 20;
}

int StrokeBrushPanelWidget::scrollViewportWidth() const
{
    // The viewport can still have no width before the first layout; the scroll area's width less
    // its bar stands in for it.
    if (const QWidget* viewport = scrollArea->viewport(); viewport && viewport->width() > 0)
        return viewport->width();
    const QScrollBar* bar = scrollArea->verticalScrollBar();
    return scrollArea->width() - (bar ? bar->width() : 0);
}

bool StrokeBrushPanelWidget::isCurrentBrushRow(const BrushStripRowWidget* row) const
{
    if (!row)
        return false;
    // While a library entry is current, rows are matched by entry id alone. Otherwise two entries
    // made from the same index, or the plain row of that index, would be checked together.
    if (!currentEntryId.isEmpty())
        return row->libraryEntryId() == currentEntryId;
    return row->libraryEntryId().isEmpty() && row->brushIndex() == currentBrush.index;
}

StrokeBrushSettings StrokeBrushPanelWidget::rowSettings(const BrushStripRowWidget* row) const
{
    // The current row follows the live brush, including edits that the library entry does not
    // have; the other rows show what is stored.
    if (isCurrentBrushRow(row))
        return currentBrush;
    const QString id = row->libraryEntryId();
    if (!id.isEmpty()) {
        const auto entry = host->strokeBrushLibrary().entry(id);
        // A row can outlive its entry for a moment, for instance while it waits to be drawn after
        // a deletion. Default settings are used then.
        return entry ? entry->settings : StrokeBrushSettings{};
    }
    return presetForBrushIndex(row->brushIndex());
}

// A preview is drawn by the canvas's renderers, which on a first use may take far longer than a
// frame (the GL driver builds its programs then). A row whose preview is not cached keeps what it
// shows and is drawn later from the event loop, a few rows a pass, so the panel (and the colour
// picker that holds it) shows at once and stays usable while the rows fill in.
void StrokeBrushPanelWidget::updateRowPreview(BrushStripRowWidget* row)
{
    if (!row)
        return;
    const QSize size(rowPreviewWidthFor(row), kBrushRowPreviewHeight);
    const auto hit =
        previewCache.constFind(previewCacheKey(rowSettings(row), size, previewTintColor));
    if (hit != previewCache.constEnd()) {
        row->setPreviewPixmap(hit.value());
        return;
    }
    // Dragging a slider asks for the same row again and again; it is queued once, and
    // drawPendingRowPreviews reads the settings when it gets there, so the latest state is drawn.
    if (!pendingPreviewRows.contains(row))
        pendingPreviewRows.append(row);
    schedulePendingRowPreviews(0);
}

void StrokeBrushPanelWidget::schedulePendingRowPreviews(int delayMs)
{
    // One timer at most is under way. A request made meanwhile is covered by it, and its own delay
    // is ignored.
    if (pendingPreviewsScheduled)
        return;
    pendingPreviewsScheduled = true;
    // With the panel as context object, Qt drops the callback if the panel is destroyed before the
    // timer fires.
    QTimer::singleShot(delayMs, this, [this] {
        // Reset before drawing, because the drawing may need to schedule the next pass and would
        // otherwise be refused.
        pendingPreviewsScheduled = false;
        drawPendingRowPreviews();
    });
}

void StrokeBrushPanelWidget::drawPendingRowPreviews()
{
    // A window that is on its way to the screen paints first: the person asked for it.
    const QWindow* shownIn = isVisible() ? window()->windowHandle() : nullptr;
    if (shownIn && !shownIn->isExposed() && shownIn->isVisible()) {
        // Tries again after about one frame at 60 Hz instead of going round the event loop without
        // pause until the window is exposed.
        schedulePendingRowPreviews(16);
        return;
    }
    // The time is checked after a row is drawn, so a pass finishes at least one row even if that
    // one takes 100 ms. The queue therefore gets shorter, and cheap rows are handled several at a
    // time.
    constexpr qint64 kPassBudgetMs = 12;
    QElapsedTimer pass;
    pass.start();
    while (!pendingPreviewRows.isEmpty()) {
        // rebuildBrushRows does not take its rows out of this queue, so a row may be gone by the
        // time its turn comes; such an entry is skipped.
        const QPointer<BrushStripRowWidget> row = pendingPreviewRows.takeFirst();
        if (!row)
            continue;
        const QSize size(rowPreviewWidthFor(row), kBrushRowPreviewHeight);
        row->setPreviewPixmap(cachedRowPreviewPixmap(rowSettings(row), size));
        if (pass.elapsed() >= kPassBudgetMs)
            break;
    }
    if (!pendingPreviewRows.isEmpty())
        schedulePendingRowPreviews(0);
}

void StrokeBrushPanelWidget::refreshCurrentBrushPreview()
{
    for (BrushStripRowWidget* row : rows) {
        if (isCurrentBrushRow(row)) {
            updateRowPreview(row);
            syncRowFavoriteStates();
            return;
        }
    }
}

void StrokeBrushPanelWidget::syncRowFavoriteStates()
{
    const StrokeBrushLibrary& library = host->strokeBrushLibrary();
    for (BrushStripRowWidget* row : rows) {
        const QString id = row->libraryEntryId();
        if (!id.isEmpty()) {
            // A library row is judged by its id, so editing the brush does not put its star out.
            row->setFavorited(library.containsEntry(id));
            continue;
        }
        const StrokeBrushSettings settings =
            isCurrentBrushRow(row) ? currentBrush : presetForBrushIndex(row->brushIndex());
        // A plain row is starred when the library holds an entry with matching settings. Moving a
        // slider can thus switch the star off, and restoring the value switches it on again.
        row->setFavorited(!library.findMatchingEntryId(settings).isEmpty());
    }
}

// ---- Preferences

void StrokeBrushPanelWidget::loadUiPreferences()
{
    SettingsAccess* store = host->settings();
    // Without a settings store, the expanded state and the tab keep the values they had.
    if (!store)
        return;
    controlsExpanded = store->hasSettingValue(kBrushPanelExpandedKey) &&
                       store->getSettingValueBool(kBrushPanelExpandedKey);
    if (store->hasSettingValue(kBrushPanelTabKey)) {
        categoryKey = store->getSettingValueString(kBrushPanelTabKey);
    } else if (store->hasSettingValue(kBrushPanelOldCategoryKey)) {
        // Limits an old number to the built-in tabs 0 to 5, so a stored 9 opens "builtin:5".
        const int n = std::clamp(store->getSettingValueInt(kBrushPanelOldCategoryKey), 0, 5);
        categoryKey = QStringLiteral("builtin:%1").arg(n);
    } else {
        switch (store->getSettingValueInt(kBrushPanelOldStampCategoryKey)) {
        case 1:
            categoryKey = QStringLiteral("builtin:2");
            break;
        case 2:
            categoryKey = QStringLiteral("builtin:3");
            break;
        case 3:
            categoryKey = QStringLiteral("builtin:4");
            break;
        default:
            categoryKey = QStringLiteral("builtin:0");
            break;
        }
    }
    syncCategoryRail();
    // Last, because the values above may name the category that is not offered: an old stamp value
    // of 2 becomes "builtin:3" and is changed to "builtin:4" here.
    ensureAllowedCategory();
}

void StrokeBrushPanelWidget::saveUiPreferences()
{
    SettingsAccess* store = host->settings();
    if (!store)
        return;
    store->setSettingValue(kBrushPanelExpandedKey, controlsExpanded);
    store->setSettingValue(kBrushPanelTabKey, categoryKey);
    store->flushSettings();
}

// ---- Lifecycle

void StrokeBrushPanelWidget::hideEvent(QHideEvent* event)
{
    // A slider hidden while it is held (the popup closed under the pointer) never sees its
    // release: the drag ends here with its final change, or every later change would go out as
    // a dragging one.
    if (sliderDragging) {
        sliderDragging = false;
        emitBrushChanged(false);
    }
    ColorPickerBrushPage::hideEvent(event);
}

void StrokeBrushPanelWidget::showEvent(QShowEvent* event)
{
    ColorPickerBrushPage::showEvent(event);
    // The list of tabs may have changed while the panel was hidden, so the rail is compared again
    // on each showing. The rows are synced later, from the event loop, rather than holding up the
    // show.
    ensureCategoryRailCurrent();
    ensureAllowedCategory();
    scheduleSyncBrushRows();
}

bool StrokeBrushPanelWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (scrollArea && watched == scrollArea->viewport() && event->type() == QEvent::Resize)
        scheduleSyncBrushRows();
    // The event is just observed; it goes on to the base class, so the viewport still handles its
    // own resize.
    return ColorPickerBrushPage::eventFilter(watched, event);
}

// ---- Rows

void StrokeBrushPanelWidget::rebuildBrushRows()
{
    if (!rowsLayout || !rowsContainer)
        return;
    for (BrushStripRowWidget* row : std::as_const(rows)) {
        rowsLayout->removeWidget(row);
        // A row's own callback may be what asked for the rebuild.
        row->hide();
        row->deleteLater();
    }
    rows.clear();

    auto insertRow = [this](BrushStripRowWidget* row) {
        // Must come before the star is decided on, since this call is where the row may receive
        // its onFavoriteToggled callback.
        installRowActions(row);
        // A star that does nothing is not offered: it shows once starring is wired to the row.
        row->setFavoriteButtonVisible(bool(row->onFavoriteToggled));
        // Inserts ahead of the closing stretch: with the stretch alone the position is 0, with
        // three rows and the stretch it is 3. The rows so keep the order in which they are
        // created.
        const int position = rowsLayout->count() < 2 ? 0 : rowsLayout->count() - 1;
        rowsLayout->insertWidget(position, row);
        rows.append(row);
    };
    if (categoryKey == QLatin1String("favorites")) {
        for (const StrokeBrushLibraryEntry& entry : host->strokeBrushLibrary().entries) {
            auto* row = new BrushStripRowWidget(entry.name, entry.settings.index, rowsContainer);
            row->setLibraryEntryId(entry.id);
            row->setFavorited(true);
            row->setToolTip(entry.name);
            // The callback keeps a copy of the id and looks the entry up when clicked, because the
            // reference to the list element may no longer be valid by then. An entry deleted
            // meanwhile makes the click do nothing.
            const QString id = entry.id;
            row->onClicked = [this, id] {
                if (syncing)
                    return;
                if (const auto chosen = host->strokeBrushLibrary().entry(id))
                    applyLibraryEntry(*chosen, true);
            };
            row->onPreviewWidthChanged = [this](BrushStripRowWidget* r) { updateRowPreview(r); };
            insertRow(row);
        }
    } else {
        for (int index : StampBrushCatalog::indicesForTabKey(categoryKey)) {
            const QString name = StampBrushCatalog::displayName(index);
            auto* row = new BrushStripRowWidget(name, index, rowsContainer);
            row->setToolTip(name);
            row->onClicked = [this, index] {
                if (!syncing)
                    setSelectedBrushIndex(index, true);
            };
            row->onPreviewWidthChanged = [this](BrushStripRowWidget* r) { updateRowPreview(r); };
            insertRow(row);
        }
    }
    // Checked states, pictures and plain rows' stars are filled in from the event loop, which
    // gives the new rows a chance to be laid out and to know their width first.
    scheduleSyncBrushRows();
}

void StrokeBrushPanelWidget::syncBrushRows()
{
    for (BrushStripRowWidget* row : std::as_const(rows)) {
        row->setChecked(isCurrentBrushRow(row));
        updateRowPreview(row);
    }
    syncRowFavoriteStates();
}

void StrokeBrushPanelWidget::scheduleSyncBrushRows()
{
    QTimer::singleShot(0, this, [this] { syncBrushRows(); });
}

void StrokeBrushPanelWidget::applyLibraryEntry(const StrokeBrushLibraryEntry& entry,
                                               bool emitChange)
{
    if (entry.id.isEmpty() || entry.settings.index < 0)
        return;
    // The brush being left is stored first, while currentBrush still holds it. After the
    // replacement the entry's settings are stored in turn, and so become the project's preset for
    // their index in place of the earlier one.
    storeCurrentBrushPreset();
    currentEntryId = entry.id;
    currentBrush = entry.settings;
    currentBrushOnlyShown = false;
    storeCurrentBrushPreset();
    syncBrushRows();
    syncControls();
    syncPanelLayout();
    if (emitChange) {
        emitBrushChanged(false);
        emit layoutChanged();
    }
}

void StrokeBrushPanelWidget::afterLibraryChanged(const QString& entryId)
{
    // The entry is kept in memory either way; the user must hear that it will not outlive the
    // session rather than find it gone on the next start.
    if (!host->saveStrokeBrushLibrary()) {
        ColorPickerPopup* popup = enclosingColorPickerPopup(this);
        if (popup)
            popup->beginNestedDialog();
        installedUserMessages().showWarning(dialogParentWidget(), tr("Brush Library"),
                                            tr("The brush library could not be saved."));
        if (popup)
            popup->endNestedDialog();
    }
    clearPreviewCache();
    // A given id becomes the current entry. With an empty id the current entry is kept if the
    // library still has it; if it was removed, the highlight goes back to the row of the brush
    // index.
    if (!entryId.isEmpty())
        currentEntryId = entryId;
    else if (!currentEntryId.isEmpty() && !host->strokeBrushLibrary().containsEntry(currentEntryId))
        currentEntryId.clear();
    // The favourites tab lists the library itself, so its rows may have been added, removed or
    // renamed. The other tabs keep their rows and need new checks, stars and pictures at most.
    if (categoryKey == QLatin1String("favorites"))
        rebuildBrushRows();
    else
        syncBrushRows();
}

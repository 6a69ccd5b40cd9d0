// The colour picker's fill texture page: the category rail, the texture grid with its favourite
// stars, the sliders that lay the texture out, and the preset, custom image and pack commands.
// These are ColorPickerPopup members; the page's widgets live in ColorPickerFillTexturePage.
#include "panels/color_picker_fill_texture_page.h"

#include "color/color_swatch_icon.h"
#include "director/core/director.h"
#include "director/undo/undo_held_scene.h"
#include "panels/color_picker_brush_page.h"
#include "panels/color_picker_popup.h"
#include "seams/user_messages.h"
#include "textures/brush_textures.h"
#include "textures/fill_texture_library.h"
#include "textures/fill_texture_pack.h"
#include "textures/panel_category_keys.h"
#include "textures/project_embedded_textures.h"
#include "textures/user_tile_texture_registry.h"
#include "widgets/fill_texture_grid_cell_widget.h"
#include "widgets/slider_edit.h"
#include "widgets/text_popup.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// These are compared with m_fillTextureCategory and, through it, with the keys stored on the rail
// buttons. They must therefore equal the keys that PanelCategoryKeys gives for the same tabs, or
// no button would show as chosen.
const QString kFillPageFavoritesKey = QStringLiteral("favorites");
const QString kFillPageBuiltInKey = QStringLiteral("builtin");
const QString kFillPageCustomKey = QStringLiteral("custom");
// Name of the dynamic property that holds a rail button's category key. The click handler, the
// check marks and the test for an outdated rail all read the key from there.
const char* const kFillPageTabKeyProperty = "fillTextureTabKey";

// The build data of one slider, together with the setting it shows. The label is only marked for
// translation here and translated when the page is built.
struct FillPageSliderRow
{
    const char* label;
    bool integer;
    double minimum;
    double maximum;
    double defaultValue;
    double step;
    // A pointer to member, so that syncFillTextureSliders can read all the settings out of
    // m_texture in one loop.
    double FillTextureSettings::*field;
};

// In the order of ColorPickerFillTexturePage::Slider and of the rows (the tint row sits between
// Rotation and Brightness).
const FillPageSliderRow kFillPageSliderRows[ColorPickerFillTexturePage::kSliderCount] = {
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Scale"), true, 16, 4096, 128, 1,
     &FillTextureSettings::scale},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "X Scale"), false, 0.25, 4, 1, 0.01,
     &FillTextureSettings::scaleX},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Y Scale"), false, 0.25, 4, 1, 0.01,
     &FillTextureSettings::scaleY},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Rotation"), true, 0, 360, 0, 1,
     &FillTextureSettings::rotation},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Brightness"), false, 0, 2, 1, 0.01,
     &FillTextureSettings::brightness},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Contrast"), false, 0, 2, 1, 0.01,
     &FillTextureSettings::contrast},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Saturation"), false, 0, 2, 1, 0.01,
     &FillTextureSettings::saturation},
    {QT_TRANSLATE_NOOP("ColorPickerPopup", "Strength"), false, 0, 1, 1, 0.01,
     &FillTextureSettings::strength},
};

// Makes a slider that starts at its default value. The range is set before the value, because
// setValue clamps to it. Whole-number rows are Scale and Rotation; the others show two decimals,
// which fits their step of 0.01.
SliderEdit* makeFillPageSlider(QWidget* parent, const FillPageSliderRow& row)
{
    auto* slider = new SliderEdit(parent);
    slider->setRange(row.minimum, row.maximum);
    if (row.integer) {
        slider->setToInt();
    } else {
        slider->setToDouble();
        slider->setDecimals(2);
    }
    slider->setIncrement(row.step);
    slider->setDefaultValue(row.defaultValue);
    slider->setValue(row.defaultValue);
    slider->setWidth(132);
    return slider;
}

// An icon-only command button; its disabled state is the icon painted faintly, so that a
// disabled command still shows what it is.
QToolButton* makeFillPageCommandButton(QWidget* parent, const QString& iconPath, const QString& tip,
                                       const QString& accessibleName)
{
    auto* button = new QToolButton(parent);
    QIcon icon(iconPath);
    // The picture is requested in device pixels and then marked with the ratio, so it stays sharp
    // on a scaled screen. At a ratio of 1.5 the side comes to 24.
    const qreal ratio = parent->devicePixelRatioF();
    const int side = int(std::lround(16 * ratio));
    QPixmap normal = icon.pixmap(QSize(side, side));
    // If the icon cannot be loaded the pixmap is null; the button then gets no faint picture but
    // still has its tooltip and accessible name.
    if (!normal.isNull()) {
        normal.setDevicePixelRatio(ratio);
        QPixmap faint(normal.size());
        faint.setDevicePixelRatio(ratio);
        faint.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is handed to the icon.
            QPainter painter(&faint);
            painter.setOpacity(0.35);
            painter.drawPixmap(0, 0, normal);
        }
        icon.addPixmap(faint, QIcon::Disabled);
    }
    button->setIcon(icon);
    button->setText(QString());
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setFixedSize(28, 28);
    button->setToolTip(tip);
    // The button has no text, so this name is what a screen reader can announce.
    button->setAccessibleName(accessibleName);
    return button;
}

// The "No Texture" cell: the light chequerboard crossed out.
QPixmap fillPageNoTextureThumbnail()
{
    // Drawn on the first call and handed out as a shared copy after that. It is a local static
    // because a pixmap needs the application object, which does not exist yet when globals are set
    // up.
    static QPixmap cached;
    if (!cached.isNull())
        return cached;
    const int side = ColorPickerFillTexturePage::kThumbnailSize;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(pixmap.rect(), colorSwatchCheckerBrush());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    painter.drawLine(QPointF(6, 6), QPointF(side - 6, side - 6));
    painter.drawLine(QPointF(side - 6, 6), QPointF(6, side - 6));
    painter.end();
    cached = pixmap;
    return cached;
}

// Grid thumbnails, kept by index and the tile's revision: reopening a category of hundreds of
// textures must not scale every picture again, and a slot registered anew (another project's
// tile under the same index) is drawn afresh.
struct FillPageCachedThumbnail
{
    // The tile revision the picture was made from. If the tile's present revision differs, the
    // entry is stale and gets replaced.
    quint64 revision = 0;
    QPixmap pixmap;
};
constexpr int kFillPageMaxCachedThumbnails = 4096;

QPixmap fillPageGridThumbnail(int index)
{
    static QHash<int, FillPageCachedThumbnail> cache;
    const quint64 revision = BrushTextures::tileRevision(index);
    const auto found = cache.constFind(index);
    // The index alone is not enough for a hit: a slot that was given another tile keeps its index
    // but has a new revision, and falls through to be drawn again.
    if (found != cache.constEnd() && found->revision == revision)
        return found->pixmap;
    // The cache is emptied as a whole instead of entry by entry. Icons already shown keep their
    // own reference to the pixmap, so the cells on screen lose nothing; later requests just scale
    // their pictures again.
    if (cache.size() >= kFillPageMaxCachedThumbnails)
        cache.clear();
    const QPixmap pixmap =
        BrushTextures::tileTextureGridThumbnail(index, ColorPickerFillTexturePage::kThumbnailSize);
    cache.insert(index, FillPageCachedThumbnail{revision, pixmap});
    return pixmap;
}

// The settings a texture has before anyone changed them, at the given scale.
FillTextureSettings fillPagePlainSettings(int index, double scale)
{
    FillTextureSettings settings;
    settings.index = index;
    settings.scale = scale;
    return settings;
}

// Gives null for null and for a widget of another class, which lets toggleFavoriteForTextureCell
// ignore anything that is not a grid cell.
FillTextureGridCellWidget* asFillPageCell(QWidget* widget)
{
    return dynamic_cast<FillTextureGridCellWidget*>(widget);
}

} // namespace

// ---- The widgets

ColorPickerFillTexturePage::ColorPickerFillTexturePage(ColorPickerPopup* popup, QWidget* pageWidget)
    : QObject(popup), page(pageWidget), m_popup(popup)
{
    // This object belongs to the popup, while the widgets made below belong to the page widget it
    // was given. That widget must not have a layout yet, since Qt does not replace an existing
    // one.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->setAlignment(Qt::AlignTop);
    rail = new QWidget(page);
    rail->setFixedWidth(64);
    railLayout = new QVBoxLayout(rail);
    railLayout->setContentsMargins(0, 0, 0, 0);
    railLayout->setSpacing(4);
    row->addWidget(rail);

    auto* gridContainer = new QWidget(page);
    auto* containerLayout = new QVBoxLayout(gridContainer);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    gridScroll = new QScrollArea(gridContainer);
    // The content follows the width of the view. What makes it scroll is the minimum height that
    // rebuildTextureGrid sets on it.
    gridScroll->setWidgetResizable(true);
    gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridScroll->setMinimumHeight(170);
    gridScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    gridScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridContent = new QWidget(gridScroll);
    gridContent->setStyleSheet(FillTextureGridCellWidget::favoriteStarStyleSheet());
    gridLayout = new QGridLayout(gridContent);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setHorizontalSpacing(6);
    gridLayout->setVerticalSpacing(6);
    gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    gridScroll->setWidget(gridContent);
    containerLayout->addWidget(gridScroll, 1, Qt::AlignTop);
    row->addWidget(gridContainer, 1);
    layout->addLayout(row, 1);

    sliderBlock = new QWidget(page);
    auto* sliderGrid = new QGridLayout(sliderBlock);
    sliderGrid->setContentsMargins(0, 0, 0, 0);
    sliderGrid->setHorizontalSpacing(8);
    sliderGrid->setVerticalSpacing(4);
    for (int i = 0; i < kSliderCount; ++i) {
        // The tint check box occupies grid row 4, so the sliders from Brightness on move down by
        // one: Rotation, index 3, stays in row 3, and Brightness, index 4, goes to row 5.
        const int gridRowIndex = i < Brightness ? i : i + 1;
        sliderLabels[i] = new QLabel(
            QCoreApplication::translate("ColorPickerPopup", kFillPageSliderRows[i].label),
            sliderBlock);
        sliders[i] = makeFillPageSlider(sliderBlock, kFillPageSliderRows[i]);
        sliders[i]->setObjectName(QStringLiteral("FillTextureSlider%1").arg(i));
        sliderGrid->addWidget(sliderLabels[i], gridRowIndex, 0);
        sliderGrid->addWidget(sliders[i], gridRowIndex, 1, 1, 2);
        // These belong to a chosen texture and stay hidden until syncFillTextureOptionsPanel finds
        // an index above 0.
        if (i >= Brightness) {
            sliderLabels[i]->hide();
            sliders[i]->hide();
        }
    }
    tintCheck = new QCheckBox(ColorPickerPopup::tr("Tint with fill color"), sliderBlock);
    sliderGrid->addWidget(tintCheck, 4, 0, 1, 3);
    tintCheck->hide();
    layout->addWidget(sliderBlock);

    auto* commands = new QHBoxLayout();
    commands->setContentsMargins(0, 0, 0, 0);
    commands->setSpacing(6);
    // The position in the array matters: syncFillTextureOptionsPanel enables and disables button 0
    // by its index, and the connections below are made by index too.
    commandButtons[0] = makeFillPageCommandButton(
        page, QStringLiteral(":/Resources/brush_save.svg"),
        ColorPickerPopup::tr("Save the current fill texture settings as a named preset"),
        ColorPickerPopup::tr("Save preset"));
    commandButtons[1] = makeFillPageCommandButton(
        page, QStringLiteral(":/Resources/brush_stamp.svg"),
        ColorPickerPopup::tr("Import a custom image texture"), ColorPickerPopup::tr("Texture"));
    commandButtons[2] = makeFillPageCommandButton(
        page, QStringLiteral(":/Resources/brush_import.svg"),
        ColorPickerPopup::tr("Import a fill texture library pack"), ColorPickerPopup::tr("Import"));
    commandButtons[3] =
        makeFillPageCommandButton(page, QStringLiteral(":/Resources/brush_export.svg"),
                                  ColorPickerPopup::tr("Export the current fill texture library"),
                                  ColorPickerPopup::tr("Export"));
    for (QToolButton* button : commandButtons)
        commands->addWidget(button);
    commands->addStretch();
    layout->addLayout(commands);

    using P = ColorPickerPopup;
    // One slot per slider, in the order of the slider rows. An entry in the wrong place would
    // still compile but write one slider's value into another setting.
    void (P::*const sliderSlots[kSliderCount])(double, bool) = {
        &P::textureScaleChanged,      &P::textureScaleXChanged,     &P::textureScaleYChanged,
        &P::textureRotationChanged,   &P::textureBrightnessChanged, &P::textureContrastChanged,
        &P::textureSaturationChanged, &P::textureStrengthChanged};
    for (int i = 0; i < kSliderCount; ++i)
        connect(sliders[i], &SliderEdit::valueChanged, popup, sliderSlots[i]);
    connect(tintCheck, &QCheckBox::toggled, popup, &P::textureTintWithFillColorChanged);
    connect(commandButtons[0], &QToolButton::clicked, popup, &P::saveFillTexturePreset);
    connect(commandButtons[1], &QToolButton::clicked, popup, &P::importCustomTexture);
    connect(commandButtons[2], &QToolButton::clicked, popup, &P::importFillTextureLibrary);
    connect(commandButtons[3], &QToolButton::clicked, popup, &P::exportFillTextureLibrary);

    // The popup's events pass through this object, so it learns when the popup is shown without
    // the popup having to call it.
    popup->installEventFilter(this);
}

// The set of tabs may have changed while the popup was closed, so the rail is checked at each
// Show. The event is only observed and goes on to the popup.
bool ColorPickerFillTexturePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_popup && event->type() == QEvent::Show)
        m_popup->ensureFillTextureCategoryRailCurrent();
    return QObject::eventFilter(watched, event);
}

// ---- Building and showing the page

void ColorPickerPopup::ensureFillTexturePage()
{
    // Does nothing when the page already exists or when there is no widget to build it in, so it
    // can be called before every use.
    if (m_fillTexturePage || !m_texturePage)
        return;
    // While the flag is set, the slider, tint and texture mode slots return at once, so filling
    // the widgets is not taken for an edit. The old value is restored at the end rather than
    // false, so that a call from within a larger update does not end that update early.
    const bool wasUpdating = m_updating;
    m_updating = true;
    // Must be assigned before the calls below, because they look for the widgets through this
    // pointer and leave them alone while it is null.
    m_fillTexturePage = new ColorPickerFillTexturePage(this, m_texturePage);
    rebuildFillTextureCategoryRail();
    syncFillTextureSliders();
    syncFillTextureOptionsPanel();
    rebuildTextureGrid();
    m_updating = wasUpdating;
}

// Brings the page in line with m_texture after the paint was set as a whole. It works out the
// selection, the matching library entry and the tab to open, then refreshes the widgets. It sends
// no change of its own.
void ColorPickerPopup::showFillPaintTexture()
{
    // The selected index and the entry id are settled before the grid is rebuilt, since
    // syncTextureGrid decides from these two which cell is checked.
    m_selectedTextureIndex = m_texture.index;
    m_currentLibraryEntryId =
        Director::instance().fillTextureLibrary.findMatchingEntryId(m_texture);
    // A paint whose settings match a saved entry opens on the favourites, where that entry has its
    // cell. Any other paint opens on the tab its texture belongs to.
    m_fillTextureCategory = m_currentLibraryEntryId.isEmpty()
                                ? PanelCategoryKeys::fillTabKeyForTextureIndex(m_texture.index)
                                : kFillPageFavoritesKey;
    syncFillTextureSliders();
    syncFillTextureOptionsPanel();
    syncFillTextureCategoryRail();
    rebuildTextureGrid();
}

void ColorPickerPopup::syncFillTextureSliders()
{
    if (!m_fillTexturePage)
        return;
    // SliderEdit::setValue clamps what it shows and announces nothing: a scale of 5000 shows
    // 4096 while the paint keeps 5000 until the user moves the slider.
    for (int i = 0; i < ColorPickerFillTexturePage::kSliderCount; ++i)
        m_fillTexturePage->sliders[i]->setValue(m_texture.*(kFillPageSliderRows[i].field));
}

// ---- The category rail

void ColorPickerPopup::rebuildFillTextureCategoryRail()
{
    ColorPickerFillTexturePage* page = m_fillTexturePage;
    if (!page || !page->rail || !page->railLayout)
        return;
    // takeAt gives up the layout item, which then has to be deleted by hand, and the button in it
    // is a separate object. The button is hidden at once and deleted later, when control is back
    // in the event loop. The stretch at the end has no widget, hence the inner test.
    while (QLayoutItem* item = page->railLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The list would otherwise keep pointers to buttons that are about to be deleted, and the two
    // sync methods below read through it.
    page->railButtons.clear();
    // The group of the previous rail is a direct child of the rail widget. Deleting a group does
    // not delete its buttons, which the loop above has already dealt with.
    for (QButtonGroup* group : page->rail->findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly))
        delete group;

    auto* group = new QButtonGroup(page->rail);
    group->setExclusive(true);
    for (const QString& key : PanelCategoryKeys::fillPanelTabKeys()) {
        auto* button = new QToolButton(page->rail);
        button->setCheckable(true);
        button->setAutoRaise(true);
        const QString label = PanelCategoryKeys::displayLabelForFillTabKey(key);
        button->setText(label);
        button->setToolTip(label);
        // The key travels with the button, so the click handler needs neither the button's
        // position nor its translated label.
        button->setProperty(kFillPageTabKeyProperty, key);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setFixedHeight(32);
        page->railLayout->addWidget(button);
        page->railButtons.append(button);
        group->addButton(button);
        connect(button, &QToolButton::clicked, this,
                &ColorPickerPopup::onFillTextureCategoryClicked);
    }
    page->railLayout->addStretch();
    // New buttons start unchecked; this marks the one for the current category.
    syncFillTextureCategoryRail();
}

// Compares the present tab keys with those on the buttons, one by one and in order, and rebuilds
// only when something differs. An added tab, a removed tab and a changed order all count as a
// difference.
void ColorPickerPopup::ensureFillTextureCategoryRailCurrent()
{
    if (!m_fillTexturePage)
        return;
    const QStringList keys = PanelCategoryKeys::fillPanelTabKeys();
    const QList<QToolButton*>& buttons = m_fillTexturePage->railButtons;
    // The sizes are compared first, so the loop can index keys with a button's position without
    // running past its end.
    bool same = buttons.size() == keys.size();
    for (int i = 0; same && i < buttons.size(); ++i)
        same = buttons[i]->property(kFillPageTabKeyProperty).toString() == keys[i];
    if (!same)
        rebuildFillTextureCategoryRail();
}

void ColorPickerPopup::syncFillTextureCategoryRail()
{
    if (!m_fillTexturePage)
        return;
    for (QToolButton* button : m_fillTexturePage->railButtons) {
        // A check mark set by code should not be announced as a change. The group is exclusive, so
        // checking the right button also clears the previous one, wherever the two stand in the
        // list.
        const QSignalBlocker blocker(button);
        button->setChecked(button->property(kFillPageTabKeyProperty).toString() ==
                           m_fillTextureCategory);
    }
}

void ColorPickerPopup::onFillTextureCategoryClicked()
{
    // The category is read from the button that sent the signal, so this works only as a connected
    // slot; called directly it finds no sender and returns. It changes just what the grid lists:
    // the chosen texture and the paint stay as they are.
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    m_fillTextureCategory = button->property(kFillPageTabKeyProperty).toString();
    syncFillTextureCategoryRail();
    rebuildTextureGrid();
}

// ---- The grid

std::vector<int> ColorPickerPopup::fillTextureIndicesForCurrentCategory() const
{
    if (m_fillTextureCategory == kFillPageBuiltInKey)
        return BrushTextures::builtinTileTextureIndices();
    if (m_fillTextureCategory == kFillPageCustomKey)
        return BrushTextures::userTileIndices();
    if (PanelCategoryKeys::isBundledFillTabKey(m_fillTextureCategory)) {
        // The tab key is turned into its folder once, and each bundled texture is kept if its own
        // folder counts as equal. The comparison goes through folderKeysEqual and not through a
        // plain string test.
        const QString folder = PanelCategoryKeys::bundledFolderForFillTabKey(m_fillTextureCategory);
        std::vector<int> indices;
        for (int index : BrushTextures::bundledFillTextureIndices()) {
            if (PanelCategoryKeys::folderKeysEqual(
                    BrushTextures::bundledFillTextureCategoryFolder(index), folder))
                indices.push_back(index);
        }
        return indices;
    }
    // Reached for the favourites and for a key that fits no tab. Favourites are library entries
    // rather than texture indices, and rebuildTextureGrid lists them itself.
    return {};
}

// Starts the grid over for the current category. It takes the shown cells off the layout, writes
// down what the new grid has to show as a list of pending cells, and lets
// createPendingTextureCells turn that list into widgets, the first batch right away.
void ColorPickerPopup::rebuildTextureGrid()
{
    ColorPickerFillTexturePage* page = m_fillTexturePage;
    if (!page || !page->gridLayout || !page->gridContent)
        return;
    // The cells are kept for the next grid rather than deleted: making one costs far more than
    // giving it another texture. A rebuild may run from inside a cell's own press or star
    // callback, which the cell has copied before running it.
    QList<FillTextureGridCellWidget*> spares = page->cells;
    // The cells that were just on show go to the front, followed by those already waiting, so the
    // next grid uses the former first.
    spares.append(page->spareCells);
    for (FillTextureGridCellWidget* cell : page->cells)
        page->gridLayout->removeWidget(cell);
    page->spareCells = spares;
    page->cells.clear();
    // A fresh group starts without a checked button. Deleting the old one releases its buttons but
    // does not destroy them, so the kept cells can join the new group as they are filled.
    delete page->cellGroup;
    page->cellGroup = new QButtonGroup(page->gridContent);
    page->cellGroup->setExclusive(true);
    page->gridRow = 0;
    page->gridColumn = 0;
    page->pendingCells.clear();
    page->nextPendingCell = 0;
    // A timer started for the previous grid remembers the old number and finds that it no longer
    // fits. Otherwise it would go on adding batches to the new list, next to the new grid's own
    // timer.
    ++page->gridGeneration;

    using Pending = ColorPickerFillTexturePage::PendingCell;
    // Index 0 with an empty entry id is the mark of "No Texture". It gets no star, since there is
    // nothing to keep.
    if (m_fillTextureCategory == kFillPageBuiltInKey)
        page->pendingCells.push_back(Pending{0, QString(), tr("No Texture"), false});
    if (m_fillTextureCategory == kFillPageFavoritesKey) {
        for (const FillTextureLibraryEntry& entry :
             Director::instance().fillTextureLibrary.entries) {
            // An entry without an id is left out because an empty id marks a plain texture cell
            // further on: the cell would select the bare texture instead of the saved settings.
            if (!entry.id.isEmpty() && entry.settings.index >= 0)
                page->pendingCells.push_back(
                    Pending{entry.settings.index, entry.id, entry.name, true});
        }
    } else {
        for (int index : fillTextureIndicesForCurrentCategory())
            page->pendingCells.push_back(
                Pending{index, QString(), BrushTextures::name(index), true});
    }
    // The content is as tall as all its rows from the start, so the scroll bar does not grow
    // while the later cells arrive.
    const int rows = int(page->pendingCells.size() + ColorPickerFillTexturePage::kGridColumns - 1) /
                     ColorPickerFillTexturePage::kGridColumns;
    // The 6 is the vertical spacing of the grid layout and has to change with it. Three rows need
    // three cell heights plus 12. An empty grid is handled apart, as the formula would give it -6.
    page->gridContent->setMinimumHeight(
        rows > 0 ? rows * ColorPickerFillTexturePage::kCellSize + (rows - 1) * 6 : 0);
    createPendingTextureCells(ColorPickerFillTexturePage::kFirstCellBatch);
}

// Turns pending entries into cells, from nextPendingCell on, row by row, and plans its own next
// run until the list is used up. The count limits only newly made widgets: with 10 kept cells, a
// count of 30 and 100 entries waiting, one run places 40.
void ColorPickerPopup::createPendingTextureCells(int count)
{
    ColorPickerFillTexturePage* page = m_fillTexturePage;
    if (!page)
        return;
    const QSize thumbnailSize(ColorPickerFillTexturePage::kThumbnailSize,
                              ColorPickerFillTexturePage::kThumbnailSize);
    int made = 0;
    const int total = int(page->pendingCells.size());
    // Kept cells are all given their texture now; only new ones are counted against the batch.
    while (page->nextPendingCell < total && (!page->spareCells.isEmpty() || made < count)) {
        const ColorPickerFillTexturePage::PendingCell& pending =
            page->pendingCells[std::size_t(page->nextPendingCell++)];
        FillTextureGridCellWidget* cell = nullptr;
        if (!page->spareCells.isEmpty()) {
            cell = page->spareCells.takeFirst();
        } else {
            cell = new FillTextureGridCellWidget(ColorPickerFillTexturePage::kCellSize,
                                                 page->gridContent);
            ++made;
            QToolButton* button = cell->button();
            // Only a custom image offers its deletion; the cell may show another one later.
            connect(button, &QToolButton::customContextMenuRequested, this, [this, cell] {
                const int index = cell->textureIndex();
                if (cell->isFavoriteCell() || !BrushTextures::isUserTile(index))
                    return;
                QMenu menu(this);
                QAction* remove = menu.addAction(tr("Delete custom texture\u2026"));
                // The menu runs its own event loop, during which the cell may be given another
                // texture. The index was read before, so the one deleted is the one the menu was
                // opened on.
                if (menu.exec(QCursor::pos()) == remove)
                    deleteCustomTexture(index);
            });
        }
        const int index = pending.index;
        cell->setProperty("textureIndex", index);
        cell->setProperty("libraryEntryId", pending.libraryEntryId);
        cell->button()->setToolTip(pending.toolTip);
        // Only the plain cell with index 0 gets the crossed-out picture. A favourite is recognised
        // by its entry id and takes the normal way, whatever its index.
        cell->button()->setIcon(QIcon(index == 0 && pending.libraryEntryId.isEmpty()
                                          ? fillPageNoTextureThumbnail()
                                          : fillPageGridThumbnail(index)));
        cell->button()->setIconSize(thumbnailSize);
        // Touches the star only when its state has to change. isHidden tells the star's own
        // setting, while isVisible would be false for each star as long as the popup is closed.
        if (cell->star()->isHidden() == pending.starShown)
            cell->star()->setVisible(pending.starShown);
        page->cellGroup->addButton(cell->button());
        // Set again each time a cell is filled, as are the press callback and the context menu
        // policy below. A reused cell still carries what it was given for its previous texture.
        cell->onFavoriteToggled = [this](FillTextureGridCellWidget* c) {
            toggleFavoriteForTextureCell(c);
        };
        if (!pending.libraryEntryId.isEmpty()) {
            // Copied because the callback lives longer than the pending entry, which the next
            // rebuild clears.
            const QString id = pending.libraryEntryId;
            cell->onActivated = [this, id](FillTextureGridCellWidget*) {
                // The entry is looked up at the moment of the press. If it has been removed from
                // the library in the meantime, the press does nothing.
                if (const FillTextureLibraryEntry* found =
                        Director::instance().fillTextureLibrary.entry(id)) {
                    // The pointer leads into the library's own storage. Working on a copy keeps
                    // the settings valid even if the library changes while the new paint is being
                    // passed on.
                    const FillTextureLibraryEntry copy = *found;
                    applyFillLibraryEntry(copy, true);
                }
            };
        } else {
            cell->onActivated = [this, index](FillTextureGridCellWidget*) {
                setSelectedTextureIndex(index, true);
            };
        }
        // A favourite never offers the deletion of its image, even if the image is a custom one,
        // since its cell stands for saved settings.
        cell->button()->setContextMenuPolicy(pending.libraryEntryId.isEmpty() &&
                                                     BrushTextures::isUserTile(index)
                                                 ? Qt::CustomContextMenu
                                                 : Qt::DefaultContextMenu);
        page->gridLayout->addWidget(cell, page->gridRow, page->gridColumn,
                                    Qt::AlignLeft | Qt::AlignTop);
        if (cell->isHidden())
            cell->show();
        page->cells.append(cell);
        // Moves to the next place in the row and wraps to the next row. The position is kept on
        // the page, not in this method, so that the next batch carries on where this one stops.
        if (++page->gridColumn >= ColorPickerFillTexturePage::kGridColumns) {
            page->gridColumn = 0;
            ++page->gridRow;
        }
    }
    // Kept cells beyond this grid wait out of sight.
    for (FillTextureGridCellWidget* spare : page->spareCells) {
        if (!spare->isHidden())
            spare->hide();
    }
    // Runs after each batch, so cells that arrive late get their check mark and star as well.
    syncTextureGrid();
    if (page->nextPendingCell >= total)
        return;
    // Hundreds of new cells take long to make: the first rows show at once, the rest follow in
    // batches between events, so the popup opens without waiting for them.
    const quint64 generation = page->gridGeneration;
    // The page is the timer's context, so the callback is dropped if the page goes first. The
    // generation test drops it when the grid was started over meanwhile.
    QTimer::singleShot(0, page, [this, generation] {
        if (m_fillTexturePage && m_fillTexturePage->gridGeneration == generation)
            createPendingTextureCells(ColorPickerFillTexturePage::kLaterCellBatch);
    });
}

// Sets the check mark on each cell. A favourite is checked when its id is the current entry and
// the entry still names the selected texture; a plain cell only when no entry is current. A
// texture chosen through a favourite is therefore not marked in its ordinary category.
void ColorPickerPopup::syncTextureGrid()
{
    if (!m_fillTexturePage)
        return;
    const FillTextureLibrary& library = Director::instance().fillTextureLibrary;
    for (FillTextureGridCellWidget* cell : m_fillTexturePage->cells) {
        bool checked = false;
        if (cell->isFavoriteCell()) {
            checked = cell->libraryEntryId() == m_currentLibraryEntryId;
            if (const FillTextureLibraryEntry* entry = library.entry(cell->libraryEntryId()))
                checked = checked && entry->settings.index == m_selectedTextureIndex;
        } else {
            checked =
                cell->textureIndex() == m_selectedTextureIndex && m_currentLibraryEntryId.isEmpty();
        }
        // An exclusive group refuses to uncheck its checked button directly.
        QButtonGroup* group = cell->button()->group();
        const bool exclusive = group && group->exclusive();
        if (!checked && exclusive)
            group->setExclusive(false);
        const QSignalBlocker blocker(cell->button());
        cell->button()->setChecked(checked);
        // Exclusivity is lifted for the one setChecked call and put back at once, so that presses
        // by the user still leave a single cell checked.
        if (!checked && exclusive)
            group->setExclusive(true);
    }
    syncTextureFavoriteStates();
}

// Gives the settings that the star of a plain cell stands for. For the texture in use these are
// the live settings, for the others the untouched ones at the texture's own size. Moving a slider
// can therefore switch the star of the selected cell on or off.
FillTextureSettings ColorPickerPopup::favoriteCandidateForIndex(int index) const
{
    if (index == m_selectedTextureIndex && m_currentLibraryEntryId.isEmpty())
        return fillTextureSettingsFullSnapshot(m_texture);
    return fillPagePlainSettings(index, BrushTextures::defaultTileWorldScale(index));
}

void ColorPickerPopup::syncTextureFavoriteStates()
{
    if (!m_fillTexturePage)
        return;
    const FillTextureLibrary& library = Director::instance().fillTextureLibrary;
    for (FillTextureGridCellWidget* cell : m_fillTexturePage->cells) {
        if (cell->isFavoriteCell()) {
            // A favourite's star says only whether its entry still exists, while a plain cell has
            // to be matched by settings below.
            cell->setFavoriteChecked(library.containsEntry(cell->libraryEntryId()));
            continue;
        }
        const int index = cell->textureIndex();
        // "No Texture" cannot be a favourite, so its star is kept off without asking the library.
        if (index < 1) {
            cell->setFavoriteChecked(false);
            continue;
        }
        cell->setFavoriteChecked(
            !library.findMatchingEntryId(favoriteCandidateForIndex(index)).isEmpty());
    }
}

// ---- Options below the grid

void ColorPickerPopup::syncFillTextureOptionsPanel()
{
    // Setting the check box below must not come back as an edit through
    // textureTintWithFillColorChanged, which returns while the flag is set.
    const bool wasUpdating = m_updating;
    m_updating = true;
    // Only a texture that keeps its own colours can be tinted on request; the others always are.
    const bool keepsColours = BrushTextures::userTilePreservesFillColor(m_texture.index);
    // The setting itself is cleared, not just the box hidden. Otherwise a tint chosen for a
    // texture with its own colours would stay in the paint after switching to one that does not
    // offer the choice.
    if (!keepsColours)
        m_texture.tintWithFillColor = false;
    if (ColorPickerFillTexturePage* page = m_fillTexturePage) {
        page->tintCheck->setVisible(keepsColours);
        page->tintCheck->setChecked(m_texture.tintWithFillColor);
        const bool adjustments = m_texture.index > 0;
        for (int i = ColorPickerFillTexturePage::Brightness;
             i < ColorPickerFillTexturePage::kSliderCount; ++i) {
            page->sliderLabels[i]->setVisible(adjustments);
            page->sliders[i]->setVisible(adjustments);
        }
        // Room for all nine rows. The tint row accounts for 22 and the four adjustment rows for
        // 88, so a texture without the tint choice gets 184 and a page with neither gets 96. A new
        // row needs these numbers changed.
        int height = 206;
        if (!keepsColours)
            height -= 22;
        if (!adjustments)
            height -= 88;
        page->sliderBlock->setFixedHeight(height);
        // Without a texture there are no settings to keep: the command shows faint.
        page->commandButtons[0]->setEnabled(adjustments);
    }
    m_updating = wasUpdating;
}

// ---- Selecting

void ColorPickerPopup::setSelectedTextureIndex(int index, bool emitChange)
{
    // Choosing a texture by its index gives up the link to a library entry, so the check mark
    // moves to the plain cell. To keep that link, applyFillLibraryEntry sets the texture without
    // calling this method.
    m_currentLibraryEntryId.clear();
    m_selectedTextureIndex = index;
    m_texture.index = index;
    if (index > 0) {
        FillTextureSettings preset = fillPagePlainSettings(index, 128.0);
        // A bundled texture that has its own defaults replaces all the settings, including those
        // the user changed for the texture before. While m_updating is set neither branch runs, so
        // only the index changes and settings loaded by a caller survive.
        if (BrushTextures::bundledFillTextureDefaultSettings(index, preset) && !m_updating) {
            m_texture = preset;
            m_texture.index = index;
            // The whole record was replaced, so all the sliders have to follow. The other branch
            // changes only the scale and moves just that slider.
            syncFillTextureSliders();
        } else if (!m_updating) {
            // 128 is the untouched default: it takes the texture's own size. A scale the user
            // chose stays, except on a custom image, whose size is its own.
            if (m_texture.scale == 128.0 || !(m_texture.scale > 0.0) ||
                BrushTextures::isUserTile(index))
                m_texture.scale = BrushTextures::defaultTileWorldScale(index);
            if (m_fillTexturePage)
                m_fillTexturePage->sliders[ColorPickerFillTexturePage::Scale]->setValue(
                    m_texture.scale);
        }
        {
            // Checking the button can run textureModeToggled, which would send a change of its own
            // even when emitChange is false. The flag makes it return at once.
            const bool wasUpdating = m_updating;
            m_updating = true;
            m_textureButton->setChecked(true);
            m_updating = wasUpdating;
        }
        // In the favourites the tab stays where it is, so the user keeps their place. Elsewhere
        // the tab follows the texture, and the grid is rebuilt only if the tab really changes.
        if (m_fillTextureCategory != kFillPageFavoritesKey) {
            const QString key = PanelCategoryKeys::fillTabKeyForTextureIndex(index);
            if (key != m_fillTextureCategory) {
                m_fillTextureCategory = key;
                syncFillTextureCategoryRail();
                rebuildTextureGrid();
            }
        }
    } else {
        const bool wasUpdating = m_updating;
        m_updating = true;
        m_textureButton->setChecked(false);
        m_updating = wasUpdating;
    }
    syncModeUi();
    syncTextureGrid();
    // Comes before the preview and the change signal because it may clear the tint flag in
    // m_texture; both should work with the final settings.
    syncFillTextureOptionsPanel();
    syncPreview();
    if (emitChange)
        emitFillPaintChanged(false);
}

// Switching on with no texture chosen picks the first available tile. With a texture already set,
// or with no tile to pick, only the display is refreshed and the change sent. Switching off
// selects index 0, which leaves the other settings in m_texture.
void ColorPickerPopup::textureModeToggled(bool checked)
{
    if (m_updating)
        return;
    if (checked) {
        if (m_texture.index <= 0) {
            const std::vector<int> tiles = BrushTextures::tileTextureIndices();
            if (!tiles.empty()) {
                setSelectedTextureIndex(tiles.front(), true);
                // setSelectedTextureIndex has already refreshed the page and sent the change;
                // going on would send it twice.
                return;
            }
        }
        syncModeUi();
        syncPreview();
        emitFillPaintChanged(false);
        return;
    }
    if (m_texture.index > 0)
        setSelectedTextureIndex(0, true);
}

// Works through the button, so that the same path runs as for a click. If the button is already
// checked, Qt signals nothing and nothing happens.
void ColorPickerPopup::selectTextureMode()
{
    if (!m_updating)
        m_textureButton->setChecked(true);
}

// Takes the saved settings as a whole and makes the entry the current one. The texture's own
// defaults play no part here, so a preset comes back as it was saved.
void ColorPickerPopup::applyFillLibraryEntry(const FillTextureLibraryEntry& entry, bool emitChange)
{
    const bool wasUpdating = m_updating;
    m_updating = true;
    m_currentLibraryEntryId = entry.id;
    m_texture = fillTextureSettingsFullSnapshot(entry.settings);
    m_selectedTextureIndex = m_texture.index;
    // The sliders and the tint box are filled while m_updating is set, so showing the saved values
    // is not taken for the user changing them.
    syncFillTextureSliders();
    syncFillTextureOptionsPanel();
    m_updating = wasUpdating;
    syncModeUi();
    syncTextureGrid();
    syncPreview();
    if (emitChange)
        emitFillPaintChanged(false);
}

// ---- Favourites

void ColorPickerPopup::toggleFavoriteForTextureCell(QWidget* widget)
{
    FillTextureGridCellWidget* cell = asFillPageCell(widget);
    if (!cell)
        return;
    FillTextureLibrary& library = Director::instance().fillTextureLibrary;
    if (cell->isFavoriteCell()) {
        const QString id = cell->libraryEntryId();
        library.removeEntry(id);
        // Removing the entry does not touch the paint. Only the link to it is dropped, as the id
        // no longer leads anywhere.
        if (id == m_currentLibraryEntryId)
            m_currentLibraryEntryId.clear();
    } else {
        const int index = cell->textureIndex();
        if (index <= 0) {
            // Nothing to keep for "No Texture"; the star only shows the truth again.
            syncTextureFavoriteStates();
            return;
        }
        // The star works on settings, not on the texture alone. If an entry with the same settings
        // exists it is removed, otherwise one is added, so the same texture may be kept several
        // times, for instance at two scales.
        const FillTextureSettings candidate = favoriteCandidateForIndex(index);
        const QString match = library.findMatchingEntryId(candidate);
        if (!match.isEmpty()) {
            library.removeEntry(match);
            if (match == m_currentLibraryEntryId)
                m_currentLibraryEntryId.clear();
        } else {
            library.addFavorite(candidate, QString());
        }
    }
    saveFillTextureLibraryOrWarn(tr("Favorite Fill Texture"));
    // Among the favourites the list of cells itself has changed. In the other categories the same
    // cells stay and only their stars are set again.
    if (m_fillTextureCategory == kFillPageFavoritesKey)
        rebuildTextureGrid();
    else
        syncTextureFavoriteStates();
}

void ColorPickerPopup::saveFillTextureLibraryOrWarn(const QString& title)
{
    // The change stays in this run's library either way; the user must know it will not last.
    if (!Director::instance().saveFillTextureLibrary())
        installedUserMessages().showWarning(this, title,
                                            tr("The fill texture library could not be saved to %1.")
                                                .arg(FillTextureLibrary::libraryFilePath()));
}

// ---- The texture setting slots

void ColorPickerPopup::textureSliderChanged(double FillTextureSettings::*field, double value,
                                            bool dragging)
{
    // The shared end of the eight slider slots; the pointer to member says which setting to write.
    if (m_updating)
        return;
    // Stored even when no texture is chosen, so the setting is in place for later. The change is
    // sent only if there is a texture it applies to.
    m_texture.*field = value;
    // During a drag the preview and the star lookup wait, while the owner still hears of each step
    // with dragging set to true. The call that ends the drag arrives with false and catches up on
    // both. A single step without a drag refreshes them at once.
    if (dragging) {
        m_textureSliderDragging = true;
    } else if (m_textureSliderDragging) {
        m_textureSliderDragging = false;
        syncPreview();
        syncTextureFavoriteStates();
    } else {
        syncTextureFavoriteStates();
        syncPreview();
    }
    if (m_texture.index > 0)
        emitFillPaintChanged(dragging);
}

// This slot and the seven after it only name the setting they stand for. They exist so that the
// page's constructor can connect each slider to a slot of its own.
void ColorPickerPopup::textureScaleChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::scale, value, dragging);
}

void ColorPickerPopup::textureScaleXChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::scaleX, value, dragging);
}

void ColorPickerPopup::textureScaleYChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::scaleY, value, dragging);
}

void ColorPickerPopup::textureRotationChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::rotation, value, dragging);
}

void ColorPickerPopup::textureBrightnessChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::brightness, value, dragging);
}

void ColorPickerPopup::textureContrastChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::contrast, value, dragging);
}

void ColorPickerPopup::textureSaturationChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::saturation, value, dragging);
}

void ColorPickerPopup::textureStrengthChanged(double value, bool dragging)
{
    textureSliderChanged(&FillTextureSettings::strength, value, dragging);
}

void ColorPickerPopup::textureTintWithFillColorChanged(bool on)
{
    if (m_updating)
        return;
    m_texture.tintWithFillColor = on;
    // If the box changes while a slider is being dragged, the star and the preview are left to the
    // end of that drag, and the change is sent as part of it.
    if (!m_textureSliderDragging) {
        syncTextureFavoriteStates();
        syncPreview();
    }
    if (m_texture.index > 0)
        emitFillPaintChanged(m_textureSliderDragging);
}

// ---- Commands

void ColorPickerPopup::saveFillTexturePreset()
{
    // The button is disabled without a texture; this covers a call from elsewhere.
    if (m_texture.index <= 0)
        return;
    beginNestedDialog();
    QPointer<ColorPickerPopup> self(this);
    TextPopup popup(tr("Save Fill Texture Preset"), tr("Name:"), this);
    popup.setWindowModality(Qt::WindowModal);
    popup.setInitialText(FillTextureLibrary::autoDisplayName(m_texture));
    const bool accepted = popup.exec() == QDialog::Accepted;
    if (!self)
        return;
    const QString name = popup.text.trimmed();
    // A cancelled dialog and a name of nothing but spaces both save nothing, but still go on to
    // endNestedDialog.
    if (accepted && !name.isEmpty()) {
        // The new entry does not become the current one, so the check mark stays where it was and
        // only the stars or the list of favourites need a refresh.
        Director::instance().fillTextureLibrary.addEntry(m_texture, name);
        saveFillTextureLibraryOrWarn(tr("Save Fill Texture Preset"));
        if (m_fillTextureCategory == kFillPageFavoritesKey)
            rebuildTextureGrid();
        else
            syncTextureFavoriteStates();
    }
    endNestedDialog();
}

void ColorPickerPopup::importCustomTexture()
{
    beginNestedDialog();
    const QString title = tr("Import Custom Texture");
    const QString path = installedUserMessages().askOpenFileName(
        this, title, QString(), tr("Images (*.png *.jpg *.jpeg *.webp);;All files (*)"));
    // Cancelling gives an empty path. The nested dialog begun above has to be ended here as well,
    // not only at the bottom.
    if (path.isEmpty()) {
        endNestedDialog();
        return;
    }
    QPointer<ColorPickerPopup> self(this);
    QString name;
    bool preserveColours = false;
    {
        TextPopup popup(title, tr("Name:"), this);
        popup.setWindowModality(Qt::WindowModal);
        popup.setInitialText(QFileInfo(path).completeBaseName());
        popup.setCheckbox(tr("Preserve original colors"), false);
        const bool accepted = popup.exec() == QDialog::Accepted;
        if (!self)
            return;
        // Cancelling and leaving the name blank both end up as an empty name, which the test below
        // treats as giving up the import.
        name = accepted ? popup.text.trimmed() : QString();
        preserveColours = popup.checkboxChecked();
    }
    if (name.isEmpty()) {
        endNestedDialog();
        return;
    }
    Director& director = Director::instance();
    const UserTileImportResult result =
        director.userTileTextureRegistry.importFromImageFile(path, name, preserveColours);
    if (!result.error.isEmpty()) {
        installedUserMessages().showWarning(this, title, result.error);
        endNestedDialog();
        return;
    }
    // A list that cannot be written is no reason to stop: the user is warned, and the texture is
    // still shown and selected below.
    if (!director.saveUserTileTextureRegistry())
        installedUserMessages().showWarning(this, title,
                                            UserTileTextureRegistry::listNotSavedMessage());
    // The tab and the grid are switched over first, so the new tile is already listed when the
    // selection is made and its cell can be checked.
    m_fillTextureCategory = kFillPageCustomKey;
    syncFillTextureCategoryRail();
    rebuildTextureGrid();
    setSelectedTextureIndex(result.brushIndex, true);
    // The brush page is made only when first needed, so there may be no panel to tell. If there is
    // one, its catalogue has to learn of the new texture too.
    if (m_brushPanel)
        m_brushPanel->refreshCatalog();
    installedUserMessages().showInformation(this, title,
                                            tr("Imported %1 (%2\u00d7%3).")
                                                .arg(BrushTextures::name(result.brushIndex))
                                                .arg(result.width)
                                                .arg(result.height));
    endNestedDialog();
}

void ColorPickerPopup::importFillTextureLibrary()
{
    beginNestedDialog();
    const QString title = tr("Import Fill Texture Pack");
    const QString path = installedUserMessages().askOpenFileName(
        this, title, QString(), tr("Fill texture packs (*.vkfill);;All files (*)"));
    if (path.isEmpty()) {
        endNestedDialog();
        return;
    }
    const FillTexturePackImportResult result =
        importFillTexturePackFromFile(Director::instance().fillTextureLibrary, path);
    // There is no return here: whatever did come in is still counted, saved and shown below.
    if (!result.error.isEmpty())
        installedUserMessages().showWarning(this, title, result.error);
    // The pack's textures are in use now but, their list unsaved, gone at the next start: a
    // warning, carrying the notes about single presets, in place of the report of success.
    if (!result.saveErrors.isEmpty()) {
        QString text = tr("%1\n\nThe textures this pack brought can be used until Vellumkin "
                          "closes, but will be missing the next time it starts.")
                           .arg(result.saveErrors.join(QLatin1Char('\n')));
        if (!result.warnings.isEmpty())
            text += QStringLiteral("\n\n") + result.warnings.join(QLatin1Char('\n'));
        installedUserMessages().showWarning(this, title, text);
    }
    // Textures without presets leave the library's entries as they were, so there is nothing to
    // write in that case.
    if (result.importedCount > 0)
        saveFillTextureLibraryOrWarn(title);
    // The textures a pack brings show at once, whether or not a preset of it came in.
    if (result.importedCount > 0 || result.tilesAdded > 0)
        rebuildTextureGrid();
    // A pack whose presets came in without notes is not reported at all; the rebuilt grid is the
    // answer. With 0 presets, 3 textures and no error, the other branch says that 3 textures and
    // no presets were imported.
    if (result.importedCount > 0) {
        if (!result.warnings.isEmpty() && result.saveErrors.isEmpty())
            installedUserMessages().showInformation(
                this, title,
                tr("Imported %1 preset(s).\n\n%2")
                    .arg(result.importedCount)
                    .arg(result.warnings.join(QLatin1Char('\n'))));
    } else if (result.error.isEmpty()) {
        // What came in without presets, and why each preset stayed out, unless the warning
        // above already said it.
        QString text = result.tilesAdded > 0
                           ? tr("Imported %1 texture(s) and no presets.").arg(result.tilesAdded)
                           : tr("No fill texture presets were imported.");
        // Left out when there were save errors, as the warning above has then already listed the
        // same notes.
        if (!result.warnings.isEmpty() && result.saveErrors.isEmpty())
            text += QStringLiteral("\n\n") + result.warnings.join(QLatin1Char('\n'));
        installedUserMessages().showInformation(this, title, text);
    }
    endNestedDialog();
}

void ColorPickerPopup::exportFillTextureLibrary()
{
    const QString title = tr("Export Fill Texture Library");
    const FillTextureLibrary& library = Director::instance().fillTextureLibrary;
    // Checked before the nested dialog begins, so this return has nothing to end.
    if (library.entries.isEmpty()) {
        installedUserMessages().showInformation(
            this, title, tr("There are no saved fill texture presets to export."));
        return;
    }
    beginNestedDialog();
    const QString path = installedUserMessages().askSaveFileName(
        this, title, QStringLiteral("fill-texture-library.vkfill"),
        tr("Fill texture packs (*.vkfill);;All files (*)"));
    if (path.isEmpty()) {
        endNestedDialog();
        return;
    }
    // Filled in by the export when it fails and shown to the user as it is. A successful export
    // says nothing.
    QString error;
    if (!exportFillTextureLibraryToFile(library, path, &error))
        installedUserMessages().showWarning(this, title, error);
    endNestedDialog();
}

void ColorPickerPopup::deleteCustomTexture(int brushIndex)
{
    // Built-in and bundled textures cannot be deleted, so any index that is not a user tile is
    // ignored before the question is asked.
    if (!BrushTextures::isUserTile(brushIndex))
        return;
    beginNestedDialog();
    const QString title = tr("Delete Custom Texture");
    const bool yes = installedUserMessages().askYesNo(
        this, title,
        tr("Delete \"%1\" from your custom texture library?\n\nProjects already using this "
           "texture will keep their current appearance until reloaded.")
            .arg(BrushTextures::name(brushIndex)),
        false);
    if (!yes) {
        endNestedDialog();
        return;
    }
    Director& director = Director::instance();
    QString error;
    // Fills that use the tile keep it: the project takes its own copy, which its next save
    // carries. That holds for the fills waiting aside during a clip edit and for those an Undo, a
    // Redo or a Paste can bring back, which would otherwise come back naming a texture that is
    // gone.
    const bool sceneUsesTile = anySceneStateUses(
        director, [&](const std::vector<Layer>& layers, const std::vector<Group>& groups) {
            // Collects the texture indices used by one set of layers and groups and looks for this
            // tile among them.
            return ProjectEmbeddedTextures::collectUsedTextureIndices(layers, groups)
                       .count(brushIndex) > 0;
        });
    if (!removeUserTileKeepingProjectCopy(director.userTileTextureRegistry,
                                          director.embeddedTextures, brushIndex, sceneUsesTile,
                                          &error)) {
        // When the removal fails, the method ends before the library and the selection are
        // touched, so the presets of the texture stay.
        installedUserMessages().showWarning(this, title, error);
        endNestedDialog();
        return;
    }
    // Written only after the tile is really gone from the registry. If writing fails, the user is
    // warned and the rest of the clean-up still runs.
    if (!director.saveUserTileTextureRegistry())
        installedUserMessages().showWarning(this, title,
                                            UserTileTextureRegistry::listNotSavedMessage());
    // Presets of the deleted texture would name a tile that no longer exists, so they go with it.
    director.fillTextureLibrary.removeEntriesForTextureIndex(brushIndex);
    saveFillTextureLibraryOrWarn(title);
    // The current entry may have been one of the presets just removed. Its id must not stay
    // behind, since syncTextureGrid checks no plain cell while an entry is current.
    if (!m_currentLibraryEntryId.isEmpty() &&
        !director.fillTextureLibrary.containsEntry(m_currentLibraryEntryId))
        m_currentLibraryEntryId.clear();
    // The texture being edited is the deleted one, so the paint falls back to no texture and the
    // change is sent. The tab moves to the built-in textures, where the "No Texture" cell is.
    if (brushIndex == m_selectedTextureIndex) {
        m_fillTextureCategory = kFillPageBuiltInKey;
        syncFillTextureCategoryRail();
        setSelectedTextureIndex(0, true);
    }
    // Needed in either case: the deleted tile's cell has to go, and selecting index 0 above does
    // not rebuild the grid by itself.
    rebuildTextureGrid();
    if (m_brushPanel)
        m_brushPanel->refreshCatalog();
    endNestedDialog();
}

// The palette panel's two swatch grids: the linked colours of the project palette and the
// swatches of the palette chosen in the combo. Eight columns of round buttons sized to the width
// of their scroll area, a white ring on the swatch applied last, context menus, in-place editing
// by double-click, drag-reordering and the two add buttons.
#include "color/color_palette_store.h"
#include "color/color_swatch_icon.h"
#include "director/core/director.h"
#include "panels/color_picker_popup.h"
#include "panels/palette_panel_widget.h"
#include "panels/swatch_editor_popup.h"
#include "seams/user_messages.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <algorithm>
#include <optional>

namespace {

constexpr int kGridColumns = 8;
constexpr int kGridScrollHeight = 72;
constexpr int kGridSmallestSwatch = 14;

const char* const kGridButtonStyle =
    "QToolButton { padding: 0; margin: 0; border: none; background: transparent; "
    "}QToolButton:hover { background: transparent; border: none; }QToolButton:pressed { "
    "background: transparent; border: none; }";

// Hides a shown grid container while its buttons are rebuilt and shows it again afterwards.
class GridHiddenWhileBuilt
{
public:
    explicit GridHiddenWhileBuilt(QWidget* container)
        : m_container(container && container->isVisible() ? container : nullptr)
    {
        if (m_container)
            m_container->hide();
    }
    ~GridHiddenWhileBuilt()
    {
        if (m_container)
            m_container->show();
    }
    GridHiddenWhileBuilt(const GridHiddenWhileBuilt&) = delete;
    GridHiddenWhileBuilt& operator=(const GridHiddenWhileBuilt&) = delete;

private:
    QPointer<QWidget> m_container;
};

// The name of a swatch, or its colour as #AARRGGBB when it has none.
QString gridSwatchToolTip(const PaletteSwatch& swatch)
{
    if (!swatch.name.isEmpty())
        return swatch.name;
    return swatch.paint.primaryColor().name(QColor::HexArgb).toUpper();
}

int gridRowCount(int swatchCount)
{
    return (swatchCount + kGridColumns - 1) / kGridColumns;
}

bool gridButtonIsLinked(const QToolButton* button)
{
    return button->property("projectLinked").toBool();
}

int gridButtonIndex(const QToolButton* button)
{
    bool ok = false;
    const int index = button->property("swatchIndex").toInt(&ok);
    return ok ? index : -1;
}

// The source index a swatch drag carries, or -1 when the data is not a plain decimal index.
int gridDraggedIndex(const QMimeData* mime)
{
    bool ok = false;
    const int index =
        QString::fromLatin1(mime->data(PalettePanelWidget::kSwatchDragMimeType)).toInt(&ok);
    return ok ? index : -1;
}

bool gridCarriesSwatch(const QMimeData* mime)
{
    return mime && mime->hasFormat(PalettePanelWidget::kSwatchDragMimeType);
}

bool gridScrollBarShown(const QScrollArea* area)
{
    return area && area->verticalScrollBar() && area->verticalScrollBar()->isVisible();
}

} // namespace

// ---- sizes and margins

int PalettePanelWidget::swatchViewportWidth(const QScrollArea* area, int swatchCount) const
{
    const int width = area ? area->viewport()->width() : this->width();
    const QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
    if (!bar || bar->isVisible())
        return width;
    // The bar is hidden now but more than three rows will show it: size for the narrower width
    // at once, so the grid does not change size again when the bar appears.
    int usable = width;
    if (swatchCount > 3 * kGridColumns)
        usable -= bar->sizeHint().width();
    return std::max(usable, kGridColumns * kGridSmallestSwatch);
}

int PalettePanelWidget::computedSwatchSize(int width)
{
    if (width < 120)
        return kGridSmallestSwatch;
    return std::min(width, 199) / kGridColumns;
}

void PalettePanelWidget::applyGridMargins(QGridLayout* grid, int swatchSize, int viewportWidth)
{
    if (!grid)
        return;
    const int margin = std::max(0, (viewportWidth - kGridColumns * swatchSize) / 2);
    grid->setContentsMargins(margin, 0, margin, 0);
}

void PalettePanelWidget::updateSwatchScrollHeight(QScrollArea* area, int)
{
    // Three rows at the largest size; more rows scroll.
    if (area)
        area->setFixedHeight(kGridScrollHeight);
}

// ---- building the grids

// A rebuild reuses the buttons of the previous build in place (button i always sits in cell
// i / 8, i % 8) and only adds or drops the difference: building and polishing hundreds of tool
// buttons under the program's style sheet is what a rebuild would otherwise spend its time on.
// So the buttons' reactions read the button's current properties, never values captured once.
QToolButton* PalettePanelWidget::createSwatchButton(QWidget* container, bool linked)
{
    // One sheet on the container styles every swatch button in it: a sheet of its own on each of
    // hundreds of buttons would be parsed once per button.
    const QString sheet = QString::fromLatin1(kGridButtonStyle);
    if (container->styleSheet() != sheet)
        container->setStyleSheet(sheet);
    auto* button = new QToolButton(container);
    button->setAutoRaise(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    if (linked) {
        button->setProperty("projectLinked", true);
        connect(button, &QToolButton::clicked, this, [this, button] {
            // The paint as built: a click applies what the button shows.
            const int k = gridButtonIndex(button);
            if (k < 0 || k >= m_linkedPaints.size())
                return;
            const QString id = button->property("swatchId").toString();
            const GradientData paint = m_linkedPaints[k];
            activateLinkedSwatch(id, paint);
            emit linkedSwatchApplyRequested(id, paint);
        });
        connect(
            button, &QWidget::customContextMenuRequested, this, [this, button](const QPoint& pos) {
                showProjectLinkedContextMenu(button->property("swatchId").toString(), button, pos);
            });
    } else {
        button->setAcceptDrops(true);
        connect(button, &QToolButton::clicked, this, &PalettePanelWidget::swatchClicked);
        connect(button, &QWidget::customContextMenuRequested, this,
                [this, button](const QPoint& pos) {
                    showSwatchContextMenu(button->property("paletteId").toString(),
                                          button->property("swatchId").toString(), button, pos);
                });
    }
    // Last, once it is set up: the filter need not see the set-up.
    button->installEventFilter(this);
    return button;
}

void PalettePanelWidget::showSwatchOnButton(QToolButton* button, const PaletteSwatch& swatch,
                                            int index, int size)
{
    button->setFixedSize(size, size);
    button->setIconSize(QSize(size, size));
    button->setToolTip(gridSwatchToolTip(swatch));
    button->setProperty("swatchId", swatch.id);
    button->setProperty("swatchIndex", index);
}

void PalettePanelWidget::trimSwatchButtons(QGridLayout* grid, QList<QToolButton*>& buttons,
                                           int keep)
{
    while (buttons.size() > std::max(keep, 0)) {
        QToolButton* button = buttons.takeLast();
        button->removeEventFilter(this);
        grid->removeWidget(button);
        button->hide();
        // The drag's source stays alive until the drag has ended; startSwatchDrag deletes it.
        if (button != m_dragSourceButton)
            button->deleteLater();
    }
}

void PalettePanelWidget::finishSwatchGridRows(QGridLayout* grid, QScrollArea* area,
                                              QWidget* container, int swatchCount, int swatchSize)
{
    for (int column = 0; column < kGridColumns; ++column) {
        grid->setColumnStretch(column, 0);
        // Empty columns keep their width too, so a short palette packs from the left margin
        // instead of spreading its few columns over the whole row.
        grid->setColumnMinimumWidth(column, swatchSize);
    }
    const int rows = gridRowCount(swatchCount);
    for (int row = 0; row < rows; ++row) {
        grid->setRowMinimumHeight(row, swatchSize);
        grid->setRowStretch(row, 0);
    }
    // Rows of an earlier, longer palette would otherwise keep their height as empty space.
    for (int row = rows; row < grid->rowCount(); ++row)
        grid->setRowMinimumHeight(row, 0);
    updateSwatchScrollHeight(area, swatchCount);
    container->adjustSize();
}

void PalettePanelWidget::rebuildProjectLinkedGrid()
{
    const QList<PaletteSwatch>& swatches = Director::instance().projectPalette.swatches;
    const int count = int(std::count_if(swatches.begin(), swatches.end(), [](const auto& s) {
        return s.kind == PaletteSwatch::Linked;
    }));
    std::optional<GridHiddenWhileBuilt> hidden;
    if (count > m_linkedButtons.size())
        hidden.emplace(m_linkedContainer);
    trimSwatchButtons(m_linkedGrid, m_linkedButtons, count);
    m_linkedPaints.clear();

    const int width = m_linkedScrollArea->viewport()->width();
    m_linkedSwatchSize = computedSwatchSize(swatchViewportWidth(m_linkedScrollArea, count));
    applyGridMargins(m_linkedGrid, m_linkedSwatchSize, width);
    m_linkedMarginsBarShown = gridScrollBarShown(m_linkedScrollArea);

    int k = 0;
    for (const PaletteSwatch& swatch : swatches) {
        if (swatch.kind != PaletteSwatch::Linked)
            continue;
        QToolButton* button = nullptr;
        if (k < m_linkedButtons.size()) {
            button = m_linkedButtons[k];
        } else {
            button = createSwatchButton(m_linkedContainer, true);
            m_linkedGrid->addWidget(button, k / kGridColumns, k % kGridColumns);
            m_linkedButtons.append(button);
        }
        showSwatchOnButton(button, swatch, k, m_linkedSwatchSize);
        m_linkedPaints.append(swatch.paint);
        ++k;
    }
    finishSwatchGridRows(m_linkedGrid, m_linkedScrollArea, m_linkedContainer, count,
                         m_linkedSwatchSize);
    updateEditSwatchButtons();
}

void PalettePanelWidget::rebuildSwatchGrid()
{
    clearDropIndicator();
    const QString paletteId = currentPaletteId();
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    const int count = palette ? int(palette->swatches.size()) : 0;
    // Buttons added to a shown container are shown one by one later, each asking the grid for a
    // layout: with the container hidden meanwhile they all show, and lay out, in one pass.
    std::optional<GridHiddenWhileBuilt> hidden;
    if (count > m_swatchButtons.size())
        hidden.emplace(m_swatchContainer);
    trimSwatchButtons(m_swatchGrid, m_swatchButtons, count);
    m_swatchPaints.clear();
    if (!palette)
        return;

    const int width = m_swatchScrollArea->viewport()->width();
    m_swatchSize = computedSwatchSize(swatchViewportWidth(m_swatchScrollArea, count));
    applyGridMargins(m_swatchGrid, m_swatchSize, width);
    m_swatchMarginsBarShown = gridScrollBarShown(m_swatchScrollArea);

    for (int i = 0; i < count; ++i) {
        QToolButton* button = nullptr;
        if (i < m_swatchButtons.size()) {
            button = m_swatchButtons[i];
        } else {
            button = createSwatchButton(m_swatchContainer, false);
            m_swatchGrid->addWidget(button, i / kGridColumns, i % kGridColumns);
            m_swatchButtons.append(button);
        }
        button->setProperty("paletteId", paletteId);
        showSwatchOnButton(button, palette->swatches[i], i, m_swatchSize);
        m_swatchPaints.append(palette->swatches[i].paint);
    }
    finishSwatchGridRows(m_swatchGrid, m_swatchScrollArea, m_swatchContainer, count, m_swatchSize);
    if (m_dropIndicator)
        m_dropIndicator->raise();
    updateEditSwatchButtons();
}

// ---- following the width

void PalettePanelWidget::relayoutGrid(QScrollArea* area, QGridLayout* grid,
                                      const QList<QToolButton*>& buttons, int& storedSize,
                                      bool& marginsBarShown)
{
    if (buttons.isEmpty() || !area)
        return;
    const int count = int(buttons.size());
    const int size = computedSwatchSize(swatchViewportWidth(area, count));
    const bool barShown = gridScrollBarShown(area);
    // Within one size step nothing is laid out or redrawn again. Only the scroll bar coming or
    // going moves the margins then: the size was chosen for the narrower width ahead of the
    // bar, but margins kept from the old width would push the columns off centre, at narrow
    // widths under the bar's edge.
    if (size == storedSize) {
        if (barShown != marginsBarShown) {
            marginsBarShown = barShown;
            applyGridMargins(grid, size, area->viewport()->width());
        }
        return;
    }
    storedSize = size;
    marginsBarShown = barShown;
    applyGridMargins(grid, size, area->viewport()->width());
    for (QToolButton* button : buttons) {
        button->setFixedSize(size, size);
        button->setIconSize(QSize(size, size));
    }
    updateActiveSwatchOutlines();
    for (int row = 0; row < gridRowCount(count); ++row)
        grid->setRowMinimumHeight(row, size);
    for (int column = 0; column < kGridColumns; ++column)
        grid->setColumnMinimumWidth(column, size);
    updateSwatchScrollHeight(area, count);
}

void PalettePanelWidget::relayoutLinkedSwatchSizes()
{
    relayoutGrid(m_linkedScrollArea, m_linkedGrid, m_linkedButtons, m_linkedSwatchSize,
                 m_linkedMarginsBarShown);
}

void PalettePanelWidget::relayoutSwatchSizes()
{
    relayoutGrid(m_swatchScrollArea, m_swatchGrid, m_swatchButtons, m_swatchSize,
                 m_swatchMarginsBarShown);
}

void PalettePanelWidget::resizeEvent(QResizeEvent* event)
{
    ColorPickerPaletteArea::resizeEvent(event);
    relayoutLinkedSwatchSizes();
    relayoutSwatchSizes();
}

// ---- icons and the active ring

QIcon PalettePanelWidget::swatchIcon(const GradientData& paint, int size, bool outline)
{
    const int side = std::max(size, kGridSmallestSwatch);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = pixmap.rect();
    const QRect inner = r.adjusted(1, 1, -2, -2);
    const QColor primary = paint.primaryColor();
    if (primary.alpha() < 255) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colorSwatchCheckerBrush());
        painter.drawEllipse(r);
    }
    painter.setPen(QPen(QColor(90, 90, 90), 1, Qt::SolidLine));
    if (paint.stops.size() > 1)
        painter.setBrush(paint.toBrush(QRectF(inner)));
    else
        painter.setBrush(primary);
    painter.drawEllipse(inner);
    if (outline) {
        const bool wide = size >= 18;
        painter.setPen(QPen(Qt::white, wide ? 2 : 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(wide ? r.adjusted(2, 2, -3, -3) : r.adjusted(1, 1, -2, -2));
    }
    painter.end();
    return QIcon(pixmap);
}

void PalettePanelWidget::updateActiveSwatchOutlines()
{
    const GradientData current = comparedHostPaint();
    // The buttons' ids are read only when some swatch can carry the ring at all.
    const bool linkedRingPossible = linkedSwatchShowsActiveOutline(m_activeLinkedSwatchId, current);
    for (int i = 0; i < m_linkedButtons.size() && i < m_linkedPaints.size(); ++i) {
        QToolButton* button = m_linkedButtons[i];
        const bool outline =
            linkedRingPossible &&
            linkedSwatchShowsActiveOutline(button->property("swatchId").toString(), current);
        button->setIcon(swatchIcon(m_linkedPaints[i], m_linkedSwatchSize, outline));
    }
    const bool presetRingPossible =
        presetSwatchShowsActiveOutline(m_activePresetPaletteId, m_activePresetSwatchId, current);
    for (int i = 0; i < m_swatchButtons.size() && i < m_swatchPaints.size(); ++i) {
        QToolButton* button = m_swatchButtons[i];
        const bool outline =
            presetRingPossible &&
            presetSwatchShowsActiveOutline(button->property("paletteId").toString(),
                                           button->property("swatchId").toString(), current);
        button->setIcon(swatchIcon(m_swatchPaints[i], m_swatchSize, outline));
    }
}

bool PalettePanelWidget::linkedSwatchShowsActiveOutline(const QString& swatchId,
                                                        const GradientData& currentPaint) const
{
    return !m_activeLinkedSwatchId.isEmpty() && swatchId == m_activeLinkedSwatchId &&
           (inlineSwatchEditActive() || currentPaint == m_activeLinkedPaint);
}

bool PalettePanelWidget::presetSwatchShowsActiveOutline(const QString& paletteId,
                                                        const QString& swatchId,
                                                        const GradientData& currentPaint) const
{
    return !m_activePresetSwatchId.isEmpty() && paletteId == m_activePresetPaletteId &&
           swatchId == m_activePresetSwatchId &&
           (inlineSwatchEditActive() || currentPaint == m_activePresetPaint);
}

// ---- looking swatches up

const PaletteSwatch* PalettePanelWidget::findSwatch(const QString& paletteId,
                                                    const QString& swatchId) const
{
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    if (!palette)
        return nullptr;
    for (const PaletteSwatch& swatch : palette->swatches) {
        if (swatch.id == swatchId)
            return &swatch;
    }
    return nullptr;
}

const PaletteSwatch* PalettePanelWidget::findProjectLinkedSwatch(const QString& swatchId) const
{
    for (const PaletteSwatch& swatch : Director::instance().projectPalette.swatches) {
        if (swatch.id == swatchId)
            return &swatch;
    }
    return nullptr;
}

QToolButton* PalettePanelWidget::swatchButtonAt(QObject* object) const
{
    // Only the current buttons of the two grids carry the filter, and only they live in the
    // grid containers; discarded ones lose the filter, so the parent tells without a search.
    auto* button = qobject_cast<QToolButton*>(object);
    if (!button || !button->parentWidget())
        return nullptr;
    QWidget* parent = button->parentWidget();
    if (parent != m_swatchContainer && parent != m_linkedContainer)
        return nullptr;
    return button;
}

// ---- clicks

void PalettePanelWidget::swatchClicked()
{
    if (m_suppressNextClick) {
        m_suppressNextClick = false;
        return;
    }
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    const QString paletteId = button->property("paletteId").toString();
    const QString swatchId = button->property("swatchId").toString();
    const PaletteSwatch* swatch = findSwatch(paletteId, swatchId);
    if (!swatch)
        return;
    const GradientData paint = swatch->paint;
    activatePresetSwatch(paletteId, swatchId, paint);
    emit swatchApplyRequested(paint);
}

void PalettePanelWidget::beginInlineSwatchEditForButton(QToolButton* button)
{
    if (!button)
        return;
    const QString swatchId = button->property("swatchId").toString();
    if (swatchId.isEmpty())
        return;
    if (gridButtonIsLinked(button)) {
        const PaletteSwatch* swatch = findProjectLinkedSwatch(swatchId);
        if (!swatch)
            return;
        const GradientData paint = swatch->paint;
        activateLinkedSwatch(swatchId, paint);
        emit linkedSwatchApplyRequested(swatchId, paint);
        emit inlineSwatchEditRequested(QString(kProjectPaletteId), swatchId);
        return;
    }
    const QString paletteId = button->property("paletteId").toString();
    const PaletteSwatch* swatch = findSwatch(paletteId, swatchId);
    if (!swatch)
        return;
    const GradientData paint = swatch->paint;
    activatePresetSwatch(paletteId, swatchId, paint);
    emit swatchApplyRequested(paint);
    emit inlineSwatchEditRequested(paletteId, swatchId);
}

// ---- context menus

void PalettePanelWidget::showSwatchContextMenu(const QString& paletteId, const QString& swatchId,
                                               QToolButton* button, const QPoint& localPos)
{
    ColorPaletteStore& store = ColorPaletteStore::instance();
    const ColorPalette* palette = store.paletteById(paletteId);
    const PaletteSwatch* found = findSwatch(paletteId, swatchId);
    if (!palette || !found || !button)
        return;
    // Copies: the store may change while the menu and its dialogs are up.
    const PaletteSwatch swatch = *found;
    const bool builtIn = palette->builtIn;
    const QPoint globalPos = button->mapToGlobal(localPos);
    const QPoint editorAnchor = button->mapToGlobal(QPoint(0, button->height()));

    const ColorPickerNestedDialogScope nested(hostPopup());
    QMenu menu(dialogParentWidget());
    QAction* edit = menu.addAction(tr("Edit color..."));
    QAction* update = builtIn ? nullptr : menu.addAction(tr("Update with Current Color"));
    QAction* rename = menu.addAction(tr("Rename..."));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete"));

    QAction* chosen = execMenu(menu, globalPos);
    if (!chosen)
        return;
    if (chosen == edit) {
        openSwatchEditor(paletteId, swatchId, editorAnchor);
    } else if (update && chosen == update) {
        applyCurrentColorToSwatch(paletteId, swatchId);
    } else if (chosen == rename) {
        QString name;
        if (askText(tr("Rename swatch"), tr("Swatch name:"), swatch.name, name) &&
            store.renameSwatch(paletteId, swatchId, name, dialogParentWidget()))
            followBuiltInCopy(paletteId);
    } else if (chosen == remove) {
        if (installedUserMessages().askYesNo(dialogParentWidget(), tr("Delete swatch"),
                                             tr("Delete swatch \"%1\"?").arg(swatch.name), false) &&
            store.removeSwatch(paletteId, swatchId, dialogParentWidget()))
            followBuiltInCopy(paletteId);
    }
}

void PalettePanelWidget::showProjectLinkedContextMenu(const QString& swatchId, QToolButton* button,
                                                      const QPoint& localPos)
{
    const PaletteSwatch* found = findProjectLinkedSwatch(swatchId);
    if (!found || !button)
        return;
    const PaletteSwatch swatch = *found;
    const QPoint globalPos = button->mapToGlobal(localPos);
    const QPoint editorAnchor = button->mapToGlobal(QPoint(0, button->height()));

    // Like every other menu of the panel, it keeps the host open while it and its dialogs show.
    const ColorPickerNestedDialogScope nested(hostPopup());
    QMenu menu(dialogParentWidget());
    QAction* edit = menu.addAction(tr("Edit color..."));
    QAction* update = menu.addAction(tr("Update with Current Color"));
    QAction* rename = menu.addAction(tr("Rename..."));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete"));

    QAction* chosen = execMenu(menu, globalPos);
    if (!chosen)
        return;
    Director& director = Director::instance();
    if (chosen == edit) {
        openProjectLinkedSwatchEditor(swatchId, editorAnchor);
    } else if (chosen == update) {
        applyCurrentColorToSwatch(QString(kProjectPaletteId), swatchId);
    } else if (chosen == rename) {
        QString name;
        if (askText(tr("Rename linked color"), tr("Name:"), swatch.name, name))
            director.updateProjectLinkedSwatch(swatchId, swatch.paint, name);
    } else if (chosen == remove) {
        if (installedUserMessages().askYesNo(
                dialogParentWidget(), tr("Delete linked color"),
                tr("Delete linked color \"%1\"? Bound colors will keep their current appearance.")
                    .arg(swatch.name),
                false))
            director.removeProjectLinkedSwatch(swatchId);
    }
}

// ---- the swatch editor and "Update with Current Color"

void PalettePanelWidget::openSwatchEditor(const QString& paletteId, const QString& swatchId,
                                          const QPoint& globalPos)
{
    if (const PaletteSwatch* swatch = findSwatch(paletteId, swatchId)) {
        const PaletteSwatch copy = *swatch;
        swatchEditor()->openForSwatch(paletteId, copy, globalPos);
    }
}

void PalettePanelWidget::openProjectLinkedSwatchEditor(const QString& swatchId,
                                                       const QPoint& globalPos)
{
    if (const PaletteSwatch* swatch = findProjectLinkedSwatch(swatchId)) {
        const PaletteSwatch copy = *swatch;
        swatchEditor()->openForSwatch(QString(kProjectPaletteId), copy, globalPos);
    }
}

void PalettePanelWidget::applyCurrentColorToSwatch(const QString& paletteId,
                                                   const QString& swatchId)
{
    const GradientData paint = currentHostPaint();
    if (paletteId == kProjectPaletteId) {
        const PaletteSwatch* swatch = findProjectLinkedSwatch(swatchId);
        if (!swatch)
            return;
        const QString name = swatch->name;
        Director::instance().updateProjectLinkedSwatch(swatchId, paint, name);
        if (swatchId == m_activeLinkedSwatchId) {
            m_activeLinkedPaint = paint;
            updateEditSwatchButtons();
        }
        return;
    }
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    if (!palette || palette->builtIn)
        return;
    const PaletteSwatch* swatch = findSwatch(paletteId, swatchId);
    if (!swatch)
        return;
    const QString name = swatch->name;
    ColorPaletteStore::instance().updateSwatch(paletteId, swatchId, paint, name,
                                               dialogParentWidget());
    if (paletteId == m_activePresetPaletteId && swatchId == m_activePresetSwatchId) {
        m_activePresetPaint = paint;
        updateEditSwatchButtons();
    }
}

// ---- drag and drop

Qt::DropAction PalettePanelWidget::execSwatchDrag(QDrag& drag)
{
    return drag.exec(Qt::MoveAction);
}

void PalettePanelWidget::startSwatchDrag(QToolButton* button, int index)
{
    if (!button || index < 0)
        return;
    QPointer<QDrag> drag = new QDrag(button);
    auto* mime = new QMimeData();
    mime->setData(kSwatchDragMimeType, QByteArray::number(index));
    drag->setMimeData(mime);
    const QPixmap pixmap = button->icon().pixmap(button->iconSize(), QIcon::Normal, QIcon::Off);
    if (!pixmap.isNull()) {
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    }
    m_dragging = true;
    m_dragSourceButton = button;
    execSwatchDrag(*drag);
    // A drop that reordered the palette rebuilt the grid and left the source to be deleted here.
    if (!m_swatchButtons.contains(button))
        button->deleteLater();
    else if (drag)
        drag->deleteLater();
    m_dragSourceButton = nullptr;
    clearDropIndicator();
    m_dragging = false;
    m_dragSourceIndex = -1;
    // Swallows a click that some platforms deliver to the source after the drop; a fresh press
    // clears it again (eventFilter), so the user's next real click is never lost.
    m_suppressNextClick = true;
}

void PalettePanelWidget::updateDropIndicator(QToolButton* button, int sourceIndex)
{
    if (!m_dropIndicator || !button) {
        clearDropIndicator();
        return;
    }
    const int target = gridButtonIndex(button);
    if (target < 0 || target == sourceIndex) {
        clearDropIndicator();
        return;
    }
    m_dropTargetIndex = target;
    m_dropIndicator->setGeometry(button->geometry().adjusted(-2, -2, 2, 2));
    m_dropIndicator->raise();
    m_dropIndicator->show();
}

void PalettePanelWidget::clearDropIndicator()
{
    m_dropTargetIndex = -1;
    if (m_dropIndicator)
        m_dropIndicator->hide();
}

bool PalettePanelWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (m_linkedScrollArea && watched == m_linkedScrollArea->viewport())
            relayoutLinkedSwatchSizes();
        else if (m_swatchScrollArea && watched == m_swatchScrollArea->viewport())
            relayoutSwatchSizes();
    }
    QToolButton* button = swatchButtonAt(watched);
    if (!button)
        return ColorPickerPaletteArea::eventFilter(watched, event);
    const bool linked = gridButtonIsLinked(button);

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragSourceIndex = gridButtonIndex(button);
            m_pressGlobalPos = mouse->globalPosition().toPoint();
            m_dragging = false;
            // A click begun by a press of its own is a real one: after a drag nothing else
            // comes to swallow on this platform, and the user's click must not be lost.
            if (!linked)
                m_suppressNextClick = false;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        m_dragSourceIndex = -1;
        return false;
    case QEvent::KeyPress: {
        // A click from the keyboard is always the user's own: nothing after a drag or a
        // double-click comes by keys, so there is nothing to swallow.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Select)
            m_suppressNextClick = false;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        m_suppressNextClick = true;
        beginInlineSwatchEditForButton(button);
        return true;
    case QEvent::MouseMove: {
        if (linked || m_dragging)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const int index = gridButtonIndex(button);
        if (m_dragSourceIndex != index || index < 0 || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint moved = mouse->globalPosition().toPoint() - m_pressGlobalPos;
        if (moved.manhattanLength() < QApplication::startDragDistance())
            return false;
        startSwatchDrag(button, m_dragSourceIndex);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        if (linked)
            return false;
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // The index a drag carries means something only in the grid it came from: a swatch
        // dragged from another panel or another running copy of the program is not taken.
        if (!gridCarriesSwatch(drag->mimeData()) || !m_dragSourceButton)
            return ColorPickerPaletteArea::eventFilter(watched, event);
        updateDropIndicator(button, gridDraggedIndex(drag->mimeData()));
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        if (linked)
            return false;
        if (gridButtonIndex(button) == m_dropTargetIndex)
            clearDropIndicator();
        return false;
    case QEvent::Drop: {
        if (linked)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (!gridCarriesSwatch(drop->mimeData()) || !m_dragSourceButton)
            return false;
        const int source = gridDraggedIndex(drop->mimeData());
        const int target = gridButtonIndex(button);
        if (source >= 0 && target >= 0 && source != target) {
            const ColorPickerNestedDialogScope nested(hostPopup());
            const QString paletteId = currentPaletteId();
            if (ColorPaletteStore::instance().moveSwatch(paletteId, source, target,
                                                         dialogParentWidget()))
                followBuiltInCopy(paletteId);
        }
        clearDropIndicator();
        drop->acceptProposedAction();
        m_suppressNextClick = true;
        return true;
    }
    default:
        break;
    }
    return ColorPickerPaletteArea::eventFilter(watched, event);
}

// ---- the add buttons

void PalettePanelWidget::addColorClicked()
{
    if (!m_currentPaint)
        return;
    // The store may ask about an editable copy of a built-in palette: keep the host open.
    const ColorPickerNestedDialogScope nested(hostPopup());
    const QString paletteId = currentPaletteId();
    if (ColorPaletteStore::instance().addSwatchToPalette(paletteId, currentHostPaint(), QString(),
                                                         dialogParentWidget()))
        followBuiltInCopy(paletteId);
}

void PalettePanelWidget::addLinkedColorClicked()
{
    if (!m_currentPaint)
        return;
    const GradientData paint = currentHostPaint();
    ColorPickerPopup* host = hostPopup();
    const ColorPickerNestedDialogScope nested(host);
    Director& director = Director::instance();
    const QString id = director.addProjectLinkedSwatch(paint, QString());
    const int target = host ? host->linkedColorTarget() : 0;
    if (target == ColorPickerPopup::NoLinkTarget)
        return;
    director.applyProjectLinkedSwatch(id, static_cast<LinkedColorTarget>(target));
    // The host hears of no link changes by itself: its header would go on reading "Color", with
    // no way to unlink, until it next opened.
    if (host)
        host->syncLinkedColorHeader();
}

/*
 * Shows the frames of the selected clip or image group as a grid of clickable thumbnails, plus a
 * closing tile with index -1, and passes a clicked index to the Director for the segment under the
 * playhead. The target resolved from the selection drives everything: a new target rebuilds the
 * cells, while a mere move of the current frame restyles them. The size asked for is kept apart
 * from the size that fits the panel, so a narrow panel shrinks the thumbnails without losing the
 * wish. Resizing rearranges the existing cells at once and renders them again after a pause.
 * Docking and closing are only requested through signals.
 */
#include "panels/keyframe_caddy_panel.h"

#include "geometry/utilities.h"
#include "seams/clock.h"
#include "textures/panel_category_keys.h"
#include "widgets/slider_edit.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kCaddyMinThumb = 48;
constexpr int kCaddyMaxThumb = 200;
// How long a resize must rest before the thumbnails are fitted and rendered again.
constexpr int kCaddyResizeSettleMs = 150;
const QColor kCaddyBlank(235, 235, 235);

QPixmap caddyBlankPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(kCaddyBlank);
    return pixmap;
}

} // namespace

// The transparent border is as wide as the hover and selected ones, so a cell's picture does not
// shift when its state changes.
const char* KeyframeCaddyPanel::normalCellStyle()
{
    return "QToolButton { border: 2px solid transparent; border-radius: 4px; padding: 2px; }"
           "QToolButton:hover { border: 2px solid #6a6a6a; }";
}

const char* KeyframeCaddyPanel::selectedCellStyle()
{
    return "QToolButton { border: 2px solid #2b8fef; border-radius: 4px; padding: 2px; "
           "background: rgba(43,143,239,40); }";
}

// The order matters: setDocked needs the buttons that buildUi creates, and refreshFromSelection
// needs the scroll area, the hint and the grid.
KeyframeCaddyPanel::KeyframeCaddyPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FramePickerPanel"));
    // A QWidget subclass paints the background given by a style sheet only with this attribute
    // set.
    setAttribute(Qt::WA_StyledBackground);
    m_resizeSettle = new ClockTimer(this);
    m_resizeSettle->setSingleShot(true);
    connect(m_resizeSettle, &ClockTimer::timeout, this, &KeyframeCaddyPanel::applyFittedThumbSize);
    buildUi();
    setDocked(false);
    refreshFromSelection();
}

void KeyframeCaddyPanel::buildUi()
{
    setMinimumWidth(88);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    header->addStretch();
    refreshButton = new QToolButton(this);
    refreshButton->setIcon(PanelIcons::refresh());
    refreshButton->setToolTip(tr("Regenerate thumbnails (use if the clip's frames changed)"));
    connect(refreshButton, &QToolButton::clicked, this, &KeyframeCaddyPanel::onRefreshClicked);
    header->addWidget(refreshButton);
    dockButton = new QToolButton(this);
    connect(dockButton, &QToolButton::clicked, this, &KeyframeCaddyPanel::dockToggleRequested);
    header->addWidget(dockButton);
    menuButton = new QToolButton(this);
    menuButton->setObjectName(QStringLiteral("PanelMenuButton"));
    menuButton->setIcon(PanelIcons::menu());
    menuButton->setIconSize(QSize(16, 16));
    menuButton->setFixedSize(22, 22);
    menuButton->setToolTip(tr("Panel options"));
    menuButton->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuButton);
    connect(menu->addAction(tr("Float Panel")), &QAction::triggered, this,
            &KeyframeCaddyPanel::dockToggleRequested);
    connect(menu->addAction(tr("Close")), &QAction::triggered, this,
            &KeyframeCaddyPanel::closeRequested);
    menuButton->setMenu(menu);
    menuButton->hide();
    header->addWidget(menuButton);
    layout->addLayout(header);

    scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridHost = new QWidget;
    grid = new QGridLayout(gridHost);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(6);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scrollArea->setWidget(gridHost);
    // A scroll bar coming or going, or the scroll area laid out once shown, changes the width
    // the columns have without any resize of the panel.
    scrollArea->viewport()->installEventFilter(this);
    layout->addWidget(scrollArea, 1);

    hintLabel = new QLabel(tr("Select a clip or image segment to see its frames here."), this);
    hintLabel->setWordWrap(true);
    hintLabel->setAlignment(Qt::AlignCenter);
    hintLabel->setStyleSheet(QStringLiteral("color: #888;"));
    // Has the same stretch as the scroll area; rebuildGrid shows one of the two at a time, so the
    // footer stays at the bottom.
    layout->addWidget(hintLabel, 1);
    hintLabel->hide();

    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->setSpacing(4);
    footer->addWidget(new QLabel(tr("Size"), this));
    sizeSlider = new SliderEdit(this);
    sizeSlider->setToolTip(tr("Thumbnail Size"));
    sizeSlider->setLineEditVisible(false);
    sizeSlider->setRange(kCaddyMinThumb, kCaddyMaxThumb);
    sizeSlider->setIncrement(1);
    sizeSlider->setToInt();
    // Set before valueChanged is connected below, so the starting value does not count as a size
    // the user asked for.
    sizeSlider->setValue(thumbSize);
    sizeSlider->setDefaultValue(96);
    footer->addWidget(sizeSlider, 1);
    layout->addLayout(footer);
    // Values reported during a drag are skipped, because a new size can render all thumbnails
    // again; the value that arrives with dragging false is applied.
    connect(sizeSlider, &SliderEdit::valueChanged, this, [this](double value, bool dragging) {
        if (!dragging)
            setThumbnailSize(static_cast<int>(value));
    });
}

void KeyframeCaddyPanel::setDocked(bool dock)
{
    docked = dock;
    setProperty("docked", dock);
    // Style sheet rules that select on a dynamic property are not evaluated again when it changes;
    // unpolishing and polishing makes the new "docked" value take effect.
    style()->unpolish(this);
    style()->polish(this);
    update();
    dockButton->setIcon(PanelIcons::dockFloat(dock));
    dockButton->setToolTip(dock ? tr("Float this panel") : tr("Dock this panel"));
    dockButton->setVisible(!dock);
    menuButton->setVisible(dock);
}

// Takes over the Director's current target and does the least work that shows it. The first call
// always builds the grid, since hasTarget is still false.
void KeyframeCaddyPanel::refreshFromSelection()
{
    const Director::CaddyTarget resolved = Director::instance().resolveCaddyTarget();
    // Compared before target is overwritten. A change of segment alone does not rebuild: the
    // thumbnails stay, and later clicks use the new segment's ids from target.
    const bool rebuild = !hasTarget || resolved.valid != target.valid ||
                         resolved.isImageGroup != target.isImageGroup ||
                         resolved.targetId != target.targetId || resolved.count != target.count;
    target = resolved;
    hasTarget = true;
    if (rebuild)
        rebuildGrid(false);
    else
        updateHighlight();
}

// Records the wished size and announces it even where the panel is too narrow to show it. With
// room for 76 pixels, going from 120 to 150 emits the signal but rebuilds nothing, as the fitted
// size stays 76.
void KeyframeCaddyPanel::setThumbnailSize(int size)
{
    size = std::clamp(size, kCaddyMinThumb, kCaddyMaxThumb);
    if (size == requestedThumbSize)
        return;
    requestedThumbSize = size;
    emit thumbnailSizeChanged(size);
    applyFittedThumbSize();
}

// The wished size, capped by the width but never below the minimum. With a 16-pixel scroll bar and
// a wish of 96, a width of 200 leaves 156 and gives 96, 120 gives 76, and 80 leaves 36 and gives
// 48. The scroll bar is deducted whether it shows or not, so its coming and going does not change
// the thumbnail size.
int KeyframeCaddyPanel::fittedThumbSizeForWidth(int width) const
{
    const QStyle* s = style();
    const int extent = s ? s->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 16;
    return std::min(requestedThumbSize, std::max(kCaddyMinThumb, width - extent - 28));
}

// The outer width of the scroll area, scroll bar included, which is what the thumbnail size is
// fitted to.
int KeyframeCaddyPanel::gridAreaWidth() const
{
    if (!scrollArea)
        return width();
    // A hidden scroll area keeps whatever size it last had (Qt's default until it is first laid
    // out); it spans the panel's rows, so the panel's width less its margins is what it gets.
    if (scrollArea->isVisible())
        return scrollArea->width();
    // For example, a panel 200 pixels wide with margins of 8 on both sides yields 184.
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    return std::max(0, contentsRect().width() - margins.left() - margins.right());
}

// The width the columns share. Unlike gridAreaWidth it shrinks when a scroll bar shows, so the
// column count follows the space really left.
int KeyframeCaddyPanel::gridViewportWidth() const
{
    if (!scrollArea)
        return width();
    if (scrollArea->isVisible())
        return scrollArea->viewport()->width();
    return std::max(0, gridAreaWidth() - 2 * scrollArea->frameWidth());
}

// Updates thumbSize and the slider but leaves the cells alone; a true result tells the caller that
// existing cells now have the wrong size and need a rebuild.
bool KeyframeCaddyPanel::refitThumbSize()
{
    const int fitted = fittedThumbSizeForWidth(gridAreaWidth());
    if (fitted == thumbSize)
        return false;
    thumbSize = fitted;
    // Without the blocker, the slider's change could reach setThumbnailSize and replace the wished
    // size with the fitted one, and the panel would not grow its thumbnails back when widened.
    const QSignalBlocker block(sizeSlider);
    sizeSlider->setValue(fitted);
    return true;
}

void KeyframeCaddyPanel::applyFittedThumbSize()
{
    if (refitThumbSize())
        rebuildGrid(true);
}

void KeyframeCaddyPanel::clearCells()
{
    for (QToolButton* cell : cells) {
        if (grid)
            grid->removeWidget(cell);
        cell->hide();
        // Deletion waits for the event loop, so a cell whose clicked signal is still being
        // delivered outlives a rebuild triggered from it. Hiding it first keeps it from showing
        // among the new cells.
        cell->deleteLater();
    }
    cells.clear();
    m_columns = 0;
}

// Clears the old cells first, so a viewport resize caused by showing or activating the layout
// finds nothing to arrange. Without a valid target, or with a count below 1, the hint takes the
// grid's place.
void KeyframeCaddyPanel::rebuildGrid(bool)
{
    ++m_rebuildCount;
    clearCells();
    if (!target.valid || target.count < 1) {
        scrollArea->hide();
        hintLabel->show();
        return;
    }
    scrollArea->show();
    hintLabel->hide();
    // The grid comes back in a panel that may have changed while the hint showed: its cells are
    // made at the size the panel fits now.
    if (isVisible() && layout())
        layout()->activate();
    // Must come before the loop, since both the rendering and the cells read thumbSize.
    refitThumbSize();
    for (int i = 0; i < target.count; ++i)
        cells.push_back(createCell(i, renderThumbnail(i), QString::number(i + 1)));
    // Index -1 marks this tile apart from the frames, which count from 0 although their labels
    // count from 1.
    cells.push_back(createCell(-1, nextTilePixmap(), tr("Next")));
    relayout();
    updateHighlight();
}

// Renders one frame at the current thumbSize. Any lookup that fails leaves the result null and
// ends in the blank square, so a missing image or viewer still gets a cell and the indices stay in
// step.
QPixmap KeyframeCaddyPanel::renderThumbnail(int index)
{
    const int size = thumbSize;
    Director& director = Director::instance();
    QPixmap result;
    if (target.isImageGroup) {
        const int groupAt = director.getImageGroupPosition(target.targetId);
        if (groupAt >= 0) {
            const ImageGroup& group = director.imageGroups[static_cast<std::size_t>(groupAt)];
            const int imageId = group.getImageIdAtIndex(index);
            const int imageAt = imageId < 0 ? -1 : director.getImagePosition(imageId);
            if (imageAt >= 0) {
                const QPixmap& bitmap = director.images[static_cast<std::size_t>(imageAt)].pixmap;
                if (!bitmap.isNull()) {
                    const QPixmap scaled =
                        bitmap.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
                    result = caddyBlankPixmap(size);
                    QPainter painter(&result);
                    // Centres the scaled picture: a 200 by 100 image at size 96 becomes 96 by 48
                    // and is drawn at (0, 24).
                    painter.drawPixmap((size - scaled.width()) / 2, (size - scaled.height()) / 2,
                                       scaled);
                }
            }
        }
    } else {
        const int groupAt = director.getGroupPosition(target.targetId);
        if (groupAt >= 0 && director.viewer) {
            result = director.viewer->renderGroupFrameToPixmap(
                director.groups[static_cast<std::size_t>(groupAt)], target.figure, index, size);
        }
    }
    return result.isNull() ? caddyBlankPixmap(size) : result;
}

QToolButton* KeyframeCaddyPanel::createCell(int index, const QPixmap& pixmap, const QString& text)
{
    auto* cell = new QToolButton(gridHost);
    cell->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    cell->setIconSize(QSize(thumbSize, thumbSize));
    cell->setIcon(QIcon(pixmap));
    cell->setText(text);
    // relayout counts on this width: thumbSize plus 12, and the grid spacing of 6, make its column
    // step of thumbSize plus 18.
    cell->setFixedSize(thumbSize + 12, thumbSize + 30);
    cell->setCursor(Qt::PointingHandCursor);
    cell->setAutoRaise(true);
    // Read back by updateHighlight to find the cell of the current frame.
    cell->setProperty("caddyIndex", index);
    applyCellStyle(cell, false);
    connect(cell, &QToolButton::clicked, this, [this, index] { onCellClicked(index); });
    return cell;
}

QPixmap KeyframeCaddyPanel::nextTilePixmap() const
{
    const int size = thumbSize;
    QPixmap pixmap = caddyBlankPixmap(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen dashed(QColor(120, 120, 120), 2, Qt::DashLine);
    painter.setPen(dashed);
    painter.drawRoundedRect(QRect(4, 4, size - 8, size - 8), 6, 6);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    // An eighth of the tile, but at least 10 pixels: 12 at size 96, and 10 rather than 6 at size
    // 48.
    font.setPixelSize(std::max(10, size / 8));
    painter.setFont(font);
    painter.setPen(QColor(70, 70, 70));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("\u21BB\nNEXT"));
    return pixmap;
}

void KeyframeCaddyPanel::relayout()
{
    if (cells.empty() || !grid)
        return;
    // Deletes the layout items only; the buttons remain children of gridHost and are added again
    // below.
    while (grid->count() > 0)
        delete grid->takeAt(0);
    // At least one column, which also avoids dividing by zero below. A viewport of 400 with
    // thumbnails of 96 gives 400 / 114 = 3 columns, so the fifth cell (n = 4) lands in row 1,
    // column 1.
    m_columns = std::max(1, gridViewportWidth() / (thumbSize + 18));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int n = static_cast<int>(i);
        grid->addWidget(cells[i], n / m_columns, n % m_columns);
    }
}

void KeyframeCaddyPanel::updateHighlight()
{
    // -2 matches no cell; -1 would highlight the closing tile.
    const int current = target.valid ? target.currentIndex : -2;
    for (QToolButton* cell : cells)
        applyCellStyle(cell, cell->property("caddyIndex").toInt() == current);
}

void KeyframeCaddyPanel::onRefreshClicked()
{
    rebuildGrid(true);
}

// Passes the index on unchanged, -1 for the closing tile included. The highlight is not touched
// here; it moves when refreshFromSelection next runs.
void KeyframeCaddyPanel::onCellClicked(int index)
{
    if (!target.valid)
        return;
    Director::instance().setSegmentClipFrameAtPlayhead(
        target.layer, target.figureId, target.segmentId, index, target.isImageGroup);
}

void KeyframeCaddyPanel::applyCellStyle(QToolButton* cell, bool selected)
{
    cell->setStyleSheet(QString::fromLatin1(selected ? selectedCellStyle() : normalCellStyle()));
}

void KeyframeCaddyPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The cells move into the new columns at once; their size follows once the resize rests.
    relayout();
    m_resizeSettle->start(kCaddyResizeSettleMs);
}

void KeyframeCaddyPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // While hidden the panel may have been left out of the selection's refreshes; it shows the
    // selection as it is now, fitted to the size it is shown at.
    refreshFromSelection();
    // Needed when the refresh only moved the highlight. After a rebuild the size already fits, so
    // this normally does nothing.
    applyFittedThumbSize();
}

// Only rearranges columns and lets the event continue to the viewport, which still needs it.
bool KeyframeCaddyPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (scrollArea && watched == scrollArea->viewport() && event->type() == QEvent::Resize)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void KeyframeCaddyPanel::closeEvent(QCloseEvent* event)
{
    // While the application quits the close must be accepted, since an ignored close event can
    // stop the quit. Otherwise the panel stays open and leaves the closing to whoever handles
    // closeRequested.
    if (Utilities::isApplicationQuitting()) {
        event->accept();
        return;
    }
    event->ignore();
    emit closeRequested();
}

/*
 * Draws one list row and turns mouse and drag input into calls on the installed callbacks. State
 * changes set a flag and go through applyStyle, which rebuilds the whole style sheet from the
 * flags, so the look depends only on the current state. A left press records its position; from
 * there the row either starts a drag, once the pointer has moved far enough, or reports a click on
 * release, and m_dragStarted keeps the two apart. On the receiving side the drag handlers check
 * the entry id in the MIME data, show the landing edge and finally pass the id on through
 * onReorderRequested.
 */
#include "widgets/brush_strip_row_widget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Colours of one row state as style sheet text; styleSheetFor reads them as Latin-1, so they must
// stay plain ASCII CSS values.
struct RowStateColours
{
    const char* background;
    const char* border;
    const char* name;
};

constexpr RowStateColours kSelectedColours{"rgba(230, 162, 60, 0.22)", "#e6a23c", "#f6d9ad"};
constexpr RowStateColours kCheckedColours{"rgba(168, 106, 221, 0.20)", "#a86add", "#c8ebf0"};
constexpr RowStateColours kHoveredColours{"rgba(255, 255, 255, 0.07)", "rgba(255, 255, 255, 0.14)",
                                          "#b0b0b0"};
constexpr RowStateColours kPlainColours{"rgba(255, 255, 255, 0.04)", "rgba(255, 255, 255, 0.08)",
                                        "#888888"};

// The hover rule stands after the checked rule on purpose: both are equally specific, so the later
// one wins and a checked star under the pointer turns #dddddd instead of #a86add.
constexpr char kFavoriteButtonStyle[] = "QToolButton#BrushStripRowFavorite {"
                                        "  background: transparent;"
                                        "  border: none;"
                                        "  padding: 0px;"
                                        "  margin: 0px;"
                                        "  color: #aaaaaa;"
                                        "}"
                                        "QToolButton#BrushStripRowFavorite:checked {"
                                        "  color: #a86add;"
                                        "}"
                                        "QToolButton#BrushStripRowFavorite:hover {"
                                        "  color: #dddddd;"
                                        "}";

} // namespace

BrushStripRowWidget::BrushStripRowWidget(const QString& name, int brushIndex, QWidget* parent)
    : QFrame(parent), m_brushIndex(brushIndex)
{
    // The object names set here are the selectors used in styleSheetFor and kFavoriteButtonStyle;
    // renaming one side alone silently drops its styling.
    setObjectName(QStringLiteral("BrushStripRow"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_StyledBackground, true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The fixed parts below must add up to this height: margins 4 + 5, header 16, spacing 2 and
    // preview 28 give 55. Change one of them and preferredRowHeight has to follow.
    setFixedHeight(preferredRowHeight());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 5);
    layout->setSpacing(2);

    m_nameLabel = new QLabel(name, this);
    m_nameLabel->setObjectName(QStringLiteral("BrushStripRowName"));
    m_nameLabel->setFixedHeight(16);
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_nameLabel->setContentsMargins(0, 0, 0, 0);
    QFont nameFont = m_nameLabel->font();
    nameFont.setPointSize(8);
    nameFont.setWeight(QFont::Medium);
    m_nameLabel->setFont(nameFont);

    m_favoriteButton = new QToolButton(this);
    m_favoriteButton->setObjectName(QStringLiteral("BrushStripRowFavorite"));
    m_favoriteButton->setAutoRaise(true);
    m_favoriteButton->setCheckable(true);
    m_favoriteButton->setFixedSize(16, 16);
    m_favoriteButton->setStyleSheet(QString::fromLatin1(kFavoriteButtonStyle));
    m_favoriteButton->setToolTip(tr("Add or remove favorite"));
    m_favoriteButton->setText(QStringLiteral("☆"));
    m_favoriteButton->hide();
    // The callback is looked up at click time, so it may be installed after construction. By then
    // the click has already flipped the button's checked state, while m_favorited and the star
    // glyph still hold the old value until setFavorited is called.
    connect(m_favoriteButton, &QToolButton::clicked, this, [this] {
        if (onFavoriteToggled)
            onFavoriteToggled(this);
    });

    auto* header = new QWidget(this);
    // The header only groups name and star; it stays transparent so that the row's state colour
    // shows through behind them.
    header->setAttribute(Qt::WA_TranslucentBackground, true);
    header->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(4);
    headerLayout->addWidget(m_nameLabel, 1, Qt::AlignVCenter);
    headerLayout->addWidget(m_favoriteButton, 0, Qt::AlignVCenter);

    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName(QStringLiteral("BrushStripRowPreview"));
    m_previewLabel->setFixedHeight(28);
    m_previewLabel->setMaximumHeight(28);
    m_previewLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_previewLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_previewLabel->setScaledContents(false);
    m_previewLabel->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(header);
    layout->addWidget(m_previewLabel);
    applyStyle();
}

// Hiding the star also makes starContains answer false, so its former place counts as part of the
// row for clicks and drags.
void BrushStripRowWidget::setFavoriteButtonVisible(bool visible)
{
    m_favoriteButton->setVisible(visible);
}

// Keeps three things in step: the flag, the button's checked state, which picks the star's colour,
// and the filled or hollow glyph.
void BrushStripRowWidget::setFavorited(bool favorited)
{
    m_favorited = favorited;
    // The panel sets the state from the library; it must not read back as a user's click.
    const QSignalBlocker blocker(m_favoriteButton);
    m_favoriteButton->setChecked(favorited);
    m_favoriteButton->setText(favorited ? QStringLiteral("★") : QStringLiteral("☆"));
}

// Call this after setLibraryEntryId: the id is tested here, and setting an id later does not turn
// reordering on by itself.
void BrushStripRowWidget::setPresetListInteractionsEnabled(bool enabled)
{
    // A row that stands for no library entry has nothing to move, so it never drags or drops.
    m_reorderEnabled = enabled && !m_libraryEntryId.isEmpty();
    setAcceptDrops(m_reorderEnabled);
    if (m_reorderEnabled)
        setToolTip(tr("Drag to reorder. Right-click for preset actions."));
}

// An unchanged value returns early, which spares Qt from parsing and applying the same style sheet
// again.
void BrushStripRowWidget::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    applyStyle();
}

// Selection outranks the checked look, so deselecting a checked row brings back the checked
// colours, not the plain ones.
void BrushStripRowWidget::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    applyStyle();
}

// Without a preview label the width is estimated from the row: 16 is the sum of the layout's left
// and right margins of 8, and the result never falls below 1.
int BrushStripRowWidget::previewContentWidth() const
{
    if (m_previewLabel)
        return m_previewLabel->width();
    return std::max(1, width() - 16);
}

void BrushStripRowWidget::setPreviewPixmap(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    m_previewLabel->setPixmap(pixmap);
}

// Reports a width once per change. The new width is stored before the callback runs, so a callback
// that leads back here with the same width ends at the comparison instead of recursing.
void BrushStripRowWidget::notifyPreviewWidthIfNeeded()
{
    const int width = previewContentWidth();
    if (width == m_lastPreviewWidth)
        return;
    m_lastPreviewWidth = width;
    if (onPreviewWidthChanged)
        onPreviewWidthChanged(this);
}

// Picks the first state that applies, in the order selected, checked, hovered, plain: a row that
// is checked and hovered but not selected gets the checked colours. With useSelected false the
// selection is passed over and the remaining order holds.
QString BrushStripRowWidget::styleSheetFor(bool useSelected, const QString& extraBorder) const
{
    const RowStateColours& colours = (useSelected && m_selected) ? kSelectedColours
                                     : m_checked                 ? kCheckedColours
                                     : m_hovered                 ? kHoveredColours
                                                                 : kPlainColours;
    // The extra border (%4) must come after the general border line, because a later declaration
    // overrides an earlier one: a 3px border-top then replaces just the top edge of the 1px frame.
    return QStringLiteral("QFrame#BrushStripRow {"
                          "  background-color: %1;"
                          "  border: 1px solid %2;"
                          "%4"
                          "  border-radius: 6px;"
                          "}"
                          "QLabel#BrushStripRowName { color: %3; background: transparent; }"
                          "QLabel#BrushStripRowPreview { background: transparent; }")
        .arg(QLatin1String(colours.background), QLatin1String(colours.border),
             QLatin1String(colours.name), extraBorder);
}

// Replaces the row's style sheet until the next applyStyle call, which is also how the indicator
// is removed; above is ignored when visible is false.
void BrushStripRowWidget::setDropIndicatorVisible(bool visible, bool above)
{
    if (!visible) {
        applyStyle();
        return;
    }
    // While a drag hovers, the row shows where the preset would land, not the selection.
    setStyleSheet(
        styleSheetFor(false, above ? QStringLiteral("  border-top: 3px solid #4a90e2;")
                                   : QStringLiteral("  border-bottom: 3px solid #4a90e2;")));
}

void BrushStripRowWidget::applyStyle()
{
    setStyleSheet(styleSheetFor(true, QString()));
}

// Takes a point in row coordinates and maps it into the button, whose parent is the header rather
// than the row. isHidden is used because it reflects an explicit hide, even while the row itself
// is not on screen.
bool BrushStripRowWidget::starContains(const QPoint& rowPosition) const
{
    if (!m_favoriteButton || m_favoriteButton->isHidden())
        return false;
    return m_favoriteButton->rect().contains(m_favoriteButton->mapFrom(this, rowPosition));
}

void BrushStripRowWidget::mousePressEvent(QMouseEvent* event)
{
    // Only a left press outside the star sets the drag origin and clears m_dragStarted, which
    // allows one new drag or click.
    if (event->button() == Qt::LeftButton) {
        const QPoint position = event->position().toPoint();
        if (!starContains(position)) {
            m_pressPosition = position;
            m_dragStarted = false;
        }
    }
    QFrame::mousePressEvent(event);
}

void BrushStripRowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that became a drag is not reported as a click as well. With neither click callback
    // installed, the event goes on to the base class.
    if (event->button() == Qt::LeftButton && !m_dragStarted &&
        (onClicked || onClickedWithModifiers) && !starContains(event->position().toPoint())) {
        if (onClickedWithModifiers)
            onClickedWithModifiers(this, event->modifiers());
        else
            onClicked();
        event->accept();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void BrushStripRowWidget::mouseMoveEvent(QMouseEvent* event)
{
    // One drag per press: once a drag ran, later moves of the same press start nothing.
    if ((event->buttons() & Qt::LeftButton) && m_reorderEnabled && !m_libraryEntryId.isEmpty() &&
        !m_dragStarted) {
        const QPoint position = event->position().toPoint();
        // The distance is the sum of the horizontal and vertical movement. With a drag distance of
        // 10, a move by (6, 3) gives 9 and does nothing, while (6, 4) gives 10 and starts the
        // drag.
        if ((position - m_pressPosition).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragStarted = true;
            auto* mimeData = new QMimeData;
            mimeData->setData(QString::fromLatin1(kStrokeBrushPresetMimeType),
                              m_libraryEntryId.toUtf8());
            auto* drag = new QDrag(this);
            drag->setMimeData(mimeData);
            // The row's own image is dragged, and the press position as hot spot keeps it under
            // the pointer at the point where it was grabbed.
            drag->setPixmap(grab());
            drag->setHotSpot(m_pressPosition);
            // The drop can rebuild the panel's rows and so delete this row and its drag.
            const QPointer<QDrag> guard(drag);
            execDrag(drag);
            if (guard)
                guard->deleteLater();
            // Leaves at once without the base handler: after execDrag the row may no longer exist,
            // so no member may be touched here.
            return;
        }
    }
    QFrame::mouseMoveEvent(event);
}

void BrushStripRowWidget::execDrag(QDrag* drag)
{
    drag->exec(Qt::MoveAction);
}

// The flag has to change before applyStyle reads it; the hover colours show only on a row that is
// neither selected nor checked.
void BrushStripRowWidget::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    applyStyle();
    QFrame::enterEvent(event);
}

void BrushStripRowWidget::leaveEvent(QEvent* event)
{
    m_hovered = false;
    applyStyle();
    QFrame::leaveEvent(event);
}

void BrushStripRowWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    notifyPreviewWidthIfNeeded();
}

// Without a callback the base class ignores the event, which lets Qt offer it to the parent
// widget.
void BrushStripRowWidget::contextMenuEvent(QContextMenuEvent* event)
{
    if (onContextMenuRequested) {
        onContextMenuRequested(this, event->globalPos());
        event->accept();
        return;
    }
    QFrame::contextMenuEvent(event);
}

// Data of another MIME type yields an empty byte array and so an empty id, which
// acceptsDraggedEntry refuses.
QString BrushStripRowWidget::draggedEntryId(const QMimeData* mimeData)
{
    if (!mimeData)
        return QString();
    return QString::fromUtf8(mimeData->data(QString::fromLatin1(kStrokeBrushPresetMimeType)));
}

// Refuses foreign drags, which have an empty id, and the row's own entry, since dropping a preset
// on itself moves nothing.
bool BrushStripRowWidget::acceptsDraggedEntry(const QString& entryId) const
{
    return !entryId.isEmpty() && entryId != m_libraryEntryId;
}

void BrushStripRowWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_reorderEnabled || !acceptsDraggedEntry(draggedEntryId(event->mimeData()))) {
        event->ignore();
        return;
    }
    // The upper half means before this row, the lower half after it: at a height of 55 the middle
    // is 27.5, so y = 27 marks the top edge and y = 28 the bottom edge.
    setDropIndicatorVisible(true, height() * 0.5 > event->position().y());
    event->acceptProposedAction();
}

// Runs repeatedly while the drag is over the row, so the indicator switches edges when the pointer
// crosses the middle.
void BrushStripRowWidget::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_reorderEnabled) {
        event->ignore();
        return;
    }
    if (!acceptsDraggedEntry(draggedEntryId(event->mimeData()))) {
        applyStyle();
        event->ignore();
        return;
    }
    setDropIndicatorVisible(true, height() * 0.5 > event->position().y());
    event->acceptProposedAction();
}

void BrushStripRowWidget::dragLeaveEvent(QDragLeaveEvent* event)
{
    applyStyle();
    QFrame::dragLeaveEvent(event);
}

void BrushStripRowWidget::dropEvent(QDropEvent* event)
{
    // A drop is not followed by a leave event, so the indicator is cleared here, and before the
    // callback, which can cause the rows to be rebuilt.
    applyStyle();
    const QString entryId = draggedEntryId(event->mimeData());
    if (!m_reorderEnabled || !acceptsDraggedEntry(entryId)) {
        event->ignore();
        return;
    }
    // Uses the same midpoint test as the indicator, so the preset lands on the side that was
    // shown.
    const bool before = height() * 0.5 > event->position().y();
    if (onReorderRequested)
        onReorderRequested(entryId, this, before);
    event->acceptProposedAction();
}

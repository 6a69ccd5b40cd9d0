/*
 * Keeps a list of keyed cells and derives everything visible from it: `layoutSpots` turns the
 * cells that are not hidden into rectangles, and painting, hit testing, scrolling and the height
 * all ask it afresh, so they agree with one another. Changing the items or the filter runs
 * `applyFilter` and then `relayout`, in that order, because the layout reads the hidden flags the
 * filter sets. The selection is held as a key, not a position, and passes through `resolveKey`, so
 * it names a visible cell or is -1. Pixmaps arrive separately through `setItemFrames`, after
 * `setItems` has created the cells, and `advancePlayback` moves the time that picks which one is
 * drawn.
 */
#include "widgets/library_gallery.h"

#include "seams/clock.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Layout constants: the narrowest width laid out, the gaps around and between cells.
constexpr int kGalleryMinWidth = 26;
constexpr int kGalleryHeadingStep = 24;
constexpr double kGalleryLongestTick = 0.5; // seconds; a longer gap advances nothing

} // namespace

LibraryGallery::LibraryGallery(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // `paintEvent` fills the background itself, so Qt need not do it first.
    setAutoFillBackground(false);
}

// ---- items -------------------------------------------------------------------------------------

void LibraryGallery::setItems(const std::vector<Item>& items)
{
    // The old key is remembered so that the signal goes out at most once, after cells, filter and
    // height are all settled; a slot may then query the gallery freely.
    const int before = m_current;
    // Rebuilding the cells drops the frames of the old ones, even for keys that stay, so the
    // frames have to be set again after each call.
    m_cells.clear();
    m_cells.reserve(items.size());
    for (const Item& item : items) {
        Cell cell;
        cell.key = item.key;
        cell.label = item.label;
        cell.detail = item.detail;
        cell.toolTip = item.toolTip.isEmpty() ? item.label : item.toolTip;
        // Headings are exactly the cells with a negative key. A selectable cell thus has a key of
        // 0 or more, which leaves -1 free to mean "none".
        cell.header = item.key < 0;
        cell.seconds = item.seconds;
        m_cells.push_back(std::move(cell));
    }
    applyFilter();
    relayout();
    if (m_current != before)
        emit currentIndexChanged(m_current);
}

void LibraryGallery::setFilter(const QString& filter)
{
    if (filter == m_filter)
        return;
    const int before = m_current;
    m_filter = filter;
    applyFilter();
    relayout();
    if (m_current != before)
        emit currentIndexChanged(m_current);
}

// The pixmaps are moved into the first cell with this key, so the search stops there. An unknown
// key changes nothing, and the frames show with the next paint, which is not requested here.
void LibraryGallery::setItemFrames(int key, std::vector<QPixmap> frames)
{
    for (Cell& cell : m_cells) {
        if (cell.key == key) {
            cell.frames = std::move(frames);
            return;
        }
    }
}

void LibraryGallery::setItemDetail(int key, const QString& detail)
{
    for (Cell& cell : m_cells)
        if (cell.key == key)
            cell.detail = detail;
}

// Unlike in `setItems`, an empty text is stored as it is and does not fall back to the label;
// `event` then shows no tip for the cell.
void LibraryGallery::setItemToolTip(int key, const QString& toolTip)
{
    for (Cell& cell : m_cells)
        if (cell.key == key)
            cell.toolTip = toolTip;
}

void LibraryGallery::applyFilter()
{
    // Only the comparison uses the trimmed text; `m_filter` keeps what was given. A filter of
    // spaces alone hides nothing.
    const QString filter = m_filter.trimmed();
    for (Cell& cell : m_cells)
        cell.hidden =
            !cell.header && !filter.isEmpty() && !cell.label.contains(filter, Qt::CaseInsensitive);
    // A heading stays only while a visible cell follows it before the next heading.
    bool anyVisibleBelow = false;
    // Walking backwards lets each heading know at once whether its section has a visible cell. For
    // heading A, hidden x, heading B, visible y, the pass meets y, shows B, resets the flag, skips
    // x and hides A. A heading with no cells under it is hidden too.
    for (auto it = m_cells.rbegin(); it != m_cells.rend(); ++it) {
        if (it->header) {
            it->hidden = !anyVisibleBelow;
            anyVisibleBelow = false;
        } else if (!it->hidden) {
            anyVisibleBelow = true;
        }
    }
    // This must follow the loops, since `resolveKey` skips hidden cells. A current cell that was
    // filtered out gives way to the first visible one, or to -1 when none is left.
    m_current = resolveKey(m_current);
}

// ---- playback ----------------------------------------------------------------------------------

void LibraryGallery::advancePlayback(double rate)
{
    const qint64 now = installedClock().nowMs();
    // The first call only sets the starting point, as there is no earlier time to measure from.
    if (m_lastTickMs < 0) {
        m_lastTickMs = now;
        return;
    }
    const double dt = double(now - m_lastTickMs) / 1000.0;
    // The time is stored before the early returns, so a skipped gap is dropped for good and the
    // next call measures from here. With a rate of 0 it keeps moving as well, and playback resumes
    // without a jump.
    m_lastTickMs = now;
    if (dt <= 0.0 || dt > kGalleryLongestTick)
        return;
    // A negative rate counts as 0, so the playback time never runs backwards. At rate 2, a gap of
    // 40 ms adds 0.08 s.
    const double step = dt * std::max(rate, 0.0);
    if (step <= 0.0)
        return;
    m_playbackTime += step;
    update();
}

int LibraryGallery::frameFor(const Cell& cell) const
{
    const int n = int(cell.frames.size());
    if (n < 2 || cell.seconds <= 0.0f)
        return 0;
    // The fraction of u is the position within the current cycle. With 8 frames, a 2 second cycle
    // and a playback time of 4.5, u is 2.25, its fraction 0.25, and the frame is 2. The clamp
    // keeps rounding from ever yielding an index outside the list.
    const double u = m_playbackTime / double(cell.seconds);
    const int frame = int(double(n) * (u - std::floor(u)));
    return std::clamp(frame, 0, n - 1);
}

// ---- layout ------------------------------------------------------------------------------------

std::vector<LibraryGallery::Spot> LibraryGallery::layoutSpots(int width) const
{
    const int w = std::max(width, kGalleryMinWidth);
    // Four columns of width b, three gaps of 6 and a margin of 2 on either side take 4b + 22
    // pixels. A width of 322 gives b = 75, with the cells starting at x = 2, 83, 164 and 245. Up
    // to 3 pixels left by the division stay free on the right.
    const int b = (w - 22) / 4;
    // The thumbnail side follows the column width but does not fall below 5, which keeps its
    // rectangle from collapsing at widths under 42.
    const int t = std::max(b, 5);
    std::vector<Spot> spots;
    int y = 2;
    int column = 0;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        const Cell& cell = m_cells[std::size_t(i)];
        if (cell.hidden)
            continue;
        Spot spot;
        spot.index = i;
        if (cell.header) {
            // A heading after a partly filled row first steps past that row. After a full row
            // `column` is already 0 and y has moved on, so nothing is added twice.
            if (column > 0)
                y += t + 22;
            spot.heading = true;
            spot.label = QRect(QPoint(2, y), QPoint(w - 3, y + 19));
            spot.cell = spot.label;
            y += kGalleryHeadingStep;
            column = 0;
        } else {
            const int x0 = column * (b + 6);
            // QRect's two-point form includes both corners, so the cell is b wide and t + 16 high.
            // The row step of t + 22 leaves 6 pixels between rows, the same as between columns.
            spot.cell = QRect(QPoint(x0 + 2, y), QPoint(x0 + b + 1, y + t + 15));
            spot.thumb = QRect(QPoint(x0 + 4, y + 2), QPoint(x0 + t - 1, y + t - 3));
            spot.label = QRect(QPoint(x0 + 6, y + t - 2), QPoint(x0 + b - 3, y + t + 13));
            if (column == 3) {
                y += t + 22;
                column = 0;
            } else {
                ++column;
            }
        }
        spots.push_back(spot);
    }
    return spots;
}

int LibraryGallery::layoutHeight(int width) const
{
    // The maximum is taken over the spots because a last, partly filled row never advances y. With
    // no spots the height is 4; with one row at width 322 the cell bottom is 92 and the height 94.
    int bottom = 2;
    for (const Spot& spot : layoutSpots(width))
        bottom = std::max(bottom, spot.cell.bottom());
    return bottom + 2;
}

void LibraryGallery::relayout()
{
    const int h = layoutHeight(std::max(width(), 1));
    // Equal minimum and maximum fix the height, so the scroll area can stretch the gallery only in
    // width.
    setMinimumHeight(h);
    setMaximumHeight(h);
    m_layoutHeight = h;
    updateGeometry();
    update();
}

void LibraryGallery::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int h = layoutHeight(width());
    // The layout height depends on the width alone. The resize that a new fixed height causes
    // therefore computes the same value again, and the exchange settles.
    if (h != m_layoutHeight) {
        setMinimumHeight(h);
        setMaximumHeight(h);
        m_layoutHeight = h;
    }
    update();
}

// Gaps and headings give null. The pointer leads into `m_cells` and holds only until the items are
// next replaced.
const LibraryGallery::Cell* LibraryGallery::cellUnder(const QPoint& point) const
{
    for (const Spot& spot : layoutSpots(width()))
        if (!spot.heading && spot.cell.contains(point))
            return &m_cells[std::size_t(spot.index)];
    return nullptr;
}

int LibraryGallery::spotAt(const QPoint& point) const
{
    const Cell* cell = cellUnder(point);
    return cell ? cell->key : -1;
}

// ---- selection ---------------------------------------------------------------------------------

int LibraryGallery::resolveKey(int key) const
{
    int first = -1;
    for (const Cell& cell : m_cells) {
        if (cell.header || cell.hidden)
            continue;
        if (cell.key == key)
            return key;
        if (first < 0)
            first = cell.key;
    }
    return first;
}

// The common path for changes by mouse, keyboard and caller. It returns false, with no signal and
// no scrolling, when the resolved key is already current; asking for a hidden key may select the
// first visible cell instead.
bool LibraryGallery::select(int key, bool notify)
{
    const int resolved = resolveKey(key);
    if (resolved == m_current)
        return false;
    m_current = resolved;
    update();
    ensureCurrentVisible();
    if (notify)
        emit currentIndexChanged(m_current);
    return true;
}

void LibraryGallery::setCurrentIndex(int key)
{
    select(key, true);
}

void LibraryGallery::selectVisible(int key, bool notify)
{
    select(key, notify);
}

void LibraryGallery::ensureCurrentVisible()
{
    QScrollArea* area = nullptr;
    // The search climbs through all ancestors because the direct parent of a scrolled widget is
    // the area's viewport, not the area.
    for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area || m_current < 0)
        return;
    for (const Spot& spot : layoutSpots(width())) {
        if (spot.heading || m_cells[std::size_t(spot.index)].key != m_current)
            continue;
        QPoint centre = spot.thumb.center();
        // `ensureVisible` expects coordinates of the area's content widget. When the gallery is
        // only a part of that content, its own coordinates have to be mapped first.
        if (QWidget* content = area->widget();
            content && content != this && content->isAncestorOf(this))
            centre = mapTo(content, centre);
        area->ensureVisible(centre.x(), centre.y(), 12, 24);
        return;
    }
}

void LibraryGallery::mousePressEvent(QMouseEvent* event)
{
    const int key = spotAt(event->position().toPoint());
    // A press on a heading or in a gap leaves the selection as it was.
    if (key >= 0) {
        setFocus(Qt::MouseFocusReason);
        select(key, true);
    }
    QWidget::mousePressEvent(event);
}

void LibraryGallery::keyPressEvent(QKeyEvent* event)
{
    // The arrows step through this list of visible cells, in which headings take no place. Up and
    // Down therefore move by four cells in the sequence, also across section borders.
    std::vector<int> keys;
    for (const Cell& cell : m_cells)
        if (!cell.header && !cell.hidden)
            keys.push_back(cell.key);
    const int last = int(keys.size()) - 1;
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        step = -1;
        break;
    case Qt::Key_Right:
        step = 1;
        break;
    case Qt::Key_Up:
        step = -4;
        break;
    case Qt::Key_Down:
        step = 4;
        break;
    default:
        break;
    }
    // An empty list must leave here, because the clamp below would otherwise get an upper bound of
    // -1. Other keys go on to the base class.
    if (step == 0 || keys.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const auto at = std::find(keys.begin(), keys.end(), m_current);
    const int p = at == keys.end() ? 0 : int(at - keys.begin());
    // Steps past an end stop at the first or last cell: with 7 cells, Down from position 5 aims at
    // 9 and lands on 6.
    select(keys[std::size_t(std::clamp(p + step, 0, last))], true);
    // The key is consumed even if the selection stayed put, so at either end it does not go on to
    // scroll the surrounding area.
    event->accept();
}

bool LibraryGallery::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const Cell* cell = cellUnder(help->pos());
    if (cell && !cell->toolTip.isEmpty()) {
        // Names the user typed stay plain text even when they look like markup.
        const QString tip = Qt::mightBeRichText(cell->toolTip)
                                ? Qt::convertFromPlainText(cell->toolTip, Qt::WhiteSpaceNormal)
                                : cell->toolTip;
        QToolTip::showText(help->globalPos(), tip, this);
    } else
        QToolTip::hideText();
    return true;
}

// ---- painting ----------------------------------------------------------------------------------

void LibraryGallery::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(event->rect(), QColor(0x2b, 0x2b, 0x2b));
    QFont font = this->font();
    font.setPixelSize(11);
    painter.setFont(font);
    const QFontMetrics metrics(font);

    for (const Spot& spot : layoutSpots(width())) {
        const Cell& cell = m_cells[std::size_t(spot.index)];
        if (spot.heading) {
            painter.setPen(QColor(0x8a, 0x8a, 0x8a));
            painter.drawText(spot.label, Qt::AlignLeft | Qt::AlignVCenter, cell.label);
            continue;
        }
        const bool current = cell.key == m_current;
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(current ? QColor(0x7b, 0x2c, 0xbf) : QColor(0x4a, 0x4a, 0x4a), current ? 1.5 : 1.0,
                 Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(current ? QColor(0x3c, 0x2a, 0x4e) : QColor(0x33, 0x33, 0x33));
        const QRect& r = spot.cell;
        // The outline is inset so that the pen stays inside the cell. For a cell spanning x 2 to
        // 76 it runs from 3 to 75, and the 1.5 wide pen reaches from 2.25 to 75.75.
        painter.drawRoundedRect(
            QRectF(r.left() + 1, r.top() + 1, r.right() - r.left() - 2, r.bottom() - r.top() - 2),
            7, 7);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // The check is needed because `frameFor` returns 0 for an empty list too. The pixmap is
        // scaled to fill the square thumbnail, whatever its own proportions.
        if (!cell.frames.empty())
            painter.drawPixmap(spot.thumb, cell.frames[std::size_t(frameFor(cell))]);

        painter.save();
        // Intersecting keeps the clip to the event's area in force, and the restore below lifts
        // the label clip before the next cell.
        painter.setClipRect(spot.label, Qt::IntersectClip);
        QRect labelRect = spot.label;
        if (!cell.detail.isEmpty()) {
            const int detailWidth = metrics.horizontalAdvance(cell.detail) + 3;
            painter.setPen(QColor(0xa8, 0xa8, 0xa8));
            painter.drawText(spot.label, Qt::AlignRight | Qt::AlignVCenter, cell.detail);
            // The label gives up the detail's width plus 3 pixels and is elided to the rest. A
            // long detail can make that rest negative, hence the lower bound of 0 below.
            labelRect.setRight(labelRect.right() - detailWidth);
        }
        painter.setPen(QColor(0xf3, 0xf3, 0xf3));
        const QString shown =
            metrics.elidedText(cell.label, Qt::ElideRight, std::max(labelRect.width(), 0));
        painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter.restore();
    }
}

// ---- the scroll area ---------------------------------------------------------------------------

void prepareLibraryScroll(QScrollArea* area)
{
    if (!area)
        return;
    area->setObjectName(QStringLiteral("MotionLibrary"));
    area->setFrameShape(QFrame::NoFrame);
    // With this the area sets the gallery's width to that of the viewport, which reaches the
    // layout through `resizeEvent`.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QWidget* viewport = area->viewport();
    viewport->setAutoFillBackground(true);
    QPalette palette = viewport->palette();
    // Automatic filling paints with the Window role. The colour equals the one `paintEvent` fills
    // with (0x2b is 43), so the space below a short gallery shows no seam.
    palette.setBrush(QPalette::All, QPalette::Window, QColor(43, 43, 43));
    viewport->setPalette(palette);
}

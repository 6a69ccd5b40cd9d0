#pragma once

#include <QPoint>
#include <QWidget>

class Director;
class QMenu;

// The frame ruler above the track area: frame numbers, the play range with its two handles, the
// markers, the stop-motion camera slot and the playhead. The left button scrubs or drags a range
// handle, the right button draws a new play range, a double click clears it, and a plain right
// click opens the frame command menu.
//
// The play range is kept as key positions of the active layer (what the classic strip keeps too),
// so a range drawn over keys with gaps between them keeps its handles on the keys it was drawn on.
class ATScrubBar : public QWidget
{
    Q_OBJECT
public:
    explicit ATScrubBar(QWidget* parent = nullptr);
    ~ATScrubBar() override;

    // The track area's horizontal scroll value: content x = widget x + offset.
    void setHorizontalOffset(int offset) { m_horizontalOffset = offset; }

    enum DragMode {
        NoDrag = 0,
        Scrubbing = 1,
        DraggingStart = 2,
        DraggingEnd = 3,
        DrawingRange = 4
    };
    int dragMode() const { return m_dragMode; }
    int contextKey() const { return m_contextKey; }

    // Content x of the play range's handles; -1 when no range is set.
    int rangeStartX() const;
    int rangeEndX() const;
    // The key position a content x refers to: 0 without frames, the position of the key whose
    // span holds the frame, the last position past the active layer's end; -1 where no key's
    // span covers the frame.
    int keyRefAtContentX(int contentX) const;

signals:
    void scrubEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Runs the context menu; tests answer it without a blocking menu.
    virtual void execMenu(QMenu& menu, const QPoint& globalPos);

private:
    int contentX(double x) const;
    bool playRangeSet() const;
    void openFrameMenu(const QPoint& pos, const QPoint& globalPos);

    Director* m_director = nullptr;
    int m_dragMode = NoDrag;
    int m_horizontalOffset = 0;
    int m_contextKey = -1;
    bool m_rightPressed = false;
    bool m_menuSuppressed = false;
    // Where the menu is asked for on the press, it waits for the release: a drag from that press
    // draws a range and shows no menu.
    bool m_menuPending = false;
    QPoint m_menuPendingPos{0, 0};
    QPoint m_menuPendingGlobalPos{0, 0};
    QPoint m_pressPosition{0, 0};
};

#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class QScrollArea;

// A self-painted grid of animated thumbnails, four to a row, grouped under section headings and
// filtered by a search text; the mouse and the arrow keys choose the current cell. It sits in a
// scroll area and keeps its own height at that of its layout, so the area scrolls it vertically
// while its width follows the viewport. Every animated cell shares one playback time, moved on by
// `advancePlayback` on the program's clock.
class LibraryGallery : public QWidget
{
    Q_OBJECT
public:
    // What a caller hands in; a negative key makes the item a section heading.
    struct Item
    {
        int key = -1;
        QString label;
        QString detail;       // shown right-aligned on the label line; may be empty
        QString toolTip;      // the label when empty
        float seconds = 0.0f; // one cycle of the thumbnail frames; 0 is not animated
    };
    // What the gallery keeps, one per item, in item order.
    struct Cell
    {
        int key = -1;
        QString label;
        QString detail;
        QString toolTip;
        bool header = false;
        bool hidden = false;
        float seconds = 0.0f;
        std::vector<QPixmap> frames;
    };
    // A laid-out cell; for a heading `label` is the heading's rectangle.
    struct Spot
    {
        int index = -1;
        QRect cell;
        QRect thumb;
        QRect label;
        bool heading = false;
    };

    explicit LibraryGallery(QWidget* parent = nullptr);

    void setItems(const std::vector<Item>& items);
    void setFilter(const QString& filter);
    QString filter() const { return m_filter; }
    void setItemFrames(int key, std::vector<QPixmap> frames);
    void setItemDetail(int key, const QString& detail);
    void setItemToolTip(int key, const QString& toolTip);
    // Moves the shared playback time on by the time since the last call, times `rate`; a gap of
    // more than half a second (the page was hidden, the program stalled) moves nothing.
    void advancePlayback(double rate);
    double playbackTime() const { return m_playbackTime; }

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int key);
    void selectVisible(int key, bool notify);

    const std::vector<Cell>& cells() const { return m_cells; }
    int frameFor(const Cell& cell) const;
    std::vector<Spot> layoutSpots(int width) const;
    int layoutHeight(int width) const;
    int spotAt(const QPoint& point) const;
    void ensureCurrentVisible();

signals:
    void currentIndexChanged(int key);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFilter();
    void relayout();
    int resolveKey(int key) const;
    bool select(int key, bool notify);
    const Cell* cellUnder(const QPoint& point) const;

    std::vector<Cell> m_cells;
    QString m_filter;
    int m_current = -1;
    double m_playbackTime = 0.0;
    qint64 m_lastTickMs = -1;
    int m_layoutHeight = -1;
};

// Styles the scroll area the library galleries sit in: no frame, no horizontal scroll bar, the
// content resizable and centred at the top on a dark background.
void prepareLibraryScroll(QScrollArea* area);

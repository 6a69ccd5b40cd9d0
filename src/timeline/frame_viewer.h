#pragma once

#include "director/core/links.h"

#include <QWidget>

class Director;
class QMenu;
class QScrollArea;

// The classic timeline: the active layer's keyframes as a row of thumbnails, each followed by its
// tween count, under a scrub band with the play range and the playhead. In the stop-motion
// workspace with live view on, one extra slot shows the capture camera. Everything painted is
// read from the Director on each paint; the strip keeps only the state of the drag in progress.
class FrameViewer : public QWidget, public FrameViewerLink
{
    Q_OBJECT
public:
    explicit FrameViewer(QScrollArea* area);

    int activeStripKeyframeCount() const;
    int stopMotionCameraStripIndex() const;
    int getOneFrameWidth() const { return cellWidth + 10; }
    int index2x(int i) const { return i * (cellWidth + 10); }
    int x2index(int x) const { return x / (cellWidth + 10); }
    int visualStripIndexAtX(int x) const;
    int clampFrameIndex(int x) const;
    bool inScrubArea(const QPoint& p) const { return p.y() < kBandHeight; }
    int rangeStartX() const;
    int rangeEndX() const;
    int currentFrameX() const;
    void ensureVisualIndexVisible(int v);
    void newImage();
    int cursorContentX() const;

    // FrameViewerLink
    void updateSize() override;
    void showFrame(int index) override;
    void repaintStrip() override { update(); }
    bool showsKey(int sequenceIndex) const override;

    void scrubToX(int x);
    bool jumpToStopMotionCameraIfHit(int v);
    void autoScrollForDrag(int x);
    void endStripScrub();
    // Where a selection dropped on keyframe `dropAt` goes: the keyframe index it is inserted at
    // and the absolute frame it then starts on.
    void dropDestination(int dropAt, int& target, int& frame) const;

    int cellWidthValue() const { return cellWidth; }
    int thumbnailWidthValue() const { return thumbnailWidth; }
    int tweenDragHeightValue() const { return tweenDragHeight; }
    bool isScrubbing() const { return scrubbing; }

    static constexpr int kBandHeight = 22;
    static constexpr int kStripHeight = 112;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Runs a context menu; tests answer it without showing it.
    virtual void execMenu(QMenu& menu, const QPoint& globalPos);

private:
    int keyIndexUnderPress(int x) const;
    bool restricted() const;
    void onStopMotionChanged();
    void execStripMenu(QMenu& menu, const QPoint& globalPos);
    void dropLostPress();
    // Forgets the key, sound, camera and tween drags a press armed, and their drop target.
    void dropArmedDrags();

    QScrollArea* scrollArea = nullptr;
    int thumbnailWidth = 64;
    int cellWidth = 64;
    int cellGap = 10;
    Director* director = nullptr;
    int pressedIndex = -1;
    int tweenDragFrame = -1;
    bool dragFrames = false;
    bool dragSound = false;
    bool dragCamera = false;
    bool dragTweens = false;
    bool scrubbing = false;
    bool dragRangeStart = false;
    bool dragRangeEnd = false;
    bool dragRangeRight = false;
    int rangeAnchor = -1;
    int tweenDragHeight = -1;
    int dropIndex = -1;
    // The left button went down on the strip and has not come up yet.
    bool leftHeld = false;
};

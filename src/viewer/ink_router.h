#pragma once

#include "platform/pen_input.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class Viewer;

// Decides, pen stroke by pen stroke, where native pen samples go: to the canvas, to an armed
// colour picker eyedropper, or back to the toolkit. It owns the backend that feeds it.
class InkRouter : public QObject, public PointerSink
{
    Q_OBJECT
public:
    enum class PenPressTarget {
        None = 0,    // no stroke under way
        Canvas = 1,  // the stroke belongs to the canvas
        Chrome = 2,  // the stroke is captured away from the canvas
        Ignored = 3, // the stroke began outside the canvas and is left to the toolkit
    };

    InkRouter(Viewer* viewer, QObject* parent = nullptr);
    ~InkRouter() override;

    void setBackend(std::unique_ptr<PenInputBackend> backend);
    PenInputBackend* backend() const { return m_backend.get(); }
    Viewer* canvas() const;
    PenPressTarget pressTarget() const { return m_pressTarget; }

    bool onPointerSample(const PointerSample& sample) override;

    // The viewer is visible and the widget under the global position is the viewer or inside it.
    bool isOverCanvas(const QPointF& globalPos) const;
    // The widget under a global position, for a routing rule that captures presses outside the
    // canvas; no rule of the router does so.
    QWidget* chromeTargetAt(const QPointF& globalPos) const;
    // Which of this program's widgets lies under a global position. By default the window system
    // answers, so another program's window over the canvas keeps the ink; tests whose windows
    // share a display with other programs answer from their own window instead.
    std::function<QWidget*(const QPoint& globalPos)> widgetAtGlobal;
    void endChromePress(const QPointF& globalPos, bool released);
    void flushPendingChromeMove();

    static void sendChromeMouse(QEvent::Type type, QWidget* target, const QPointF& globalPos,
                                Qt::MouseButton button, Qt::MouseButtons buttons);
    static void sendChromeContextMenu(QWidget* target, const QPointF& globalPos);

private:
    void deliver(const PointerSample& sample, Qt::KeyboardModifiers modifiers);
    void endStroke();

    QPointer<Viewer> m_viewer;
    std::unique_ptr<PenInputBackend> m_backend;
    PenPressTarget m_pressTarget = PenPressTarget::None;
    QPointer<QWidget> m_chromeTarget;
    Qt::MouseButton m_pressButton = Qt::LeftButton;
    QTimer m_chromeMoveTimer;
    bool m_chromeMovePending = false;
    QPointF m_pendingChromePos;
    Qt::MouseButtons m_pendingChromeButtons;
    QPointF m_pressPos;
    bool m_chromeDragStarted = false;
};

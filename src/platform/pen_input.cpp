#include "platform/pen_input.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointingDevice>
#include <QTabletEvent>

namespace {

// Reads the toolkit's tablet events where they enter a window, so that the sink decides for
// every pen stroke before any widget sees it. Events the sink leaves go on unchanged (the
// toolkit then makes mouse events of them as usual).
class TabletInkBackend : public QObject, public PenInputBackend
{
public:
    explicit TabletInkBackend(PointerSink* sink) : m_sink(sink) {}
    ~TabletInkBackend() override { TabletInkBackend::uninstall(); }

    bool install() override
    {
        if (m_installed)
            return true;
        if (!m_sink || !QCoreApplication::instance())
            return false;
        QCoreApplication::instance()->installEventFilter(this);
        m_installed = true;
        return true;
    }

    void uninstall() override
    {
        if (!m_installed)
            return;
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
        m_installed = false;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::TabletEnterProximity) {
            // Which end of the pen came near decides the device of every following sample.
            const auto* proximity = static_cast<QTabletEvent*>(event);
            m_eraserInProximity = proximity->pointerType() == QPointingDevice::PointerType::Eraser;
            return false;
        }
        if (type != QEvent::TabletPress && type != QEvent::TabletMove &&
            type != QEvent::TabletRelease)
            return false;
        // The same event travels on from the window to its widgets; take it once, at the window.
        if (!watched || !watched->isWindowType() || !m_sink)
            return false;
        auto* tablet = static_cast<QTabletEvent*>(event);
        if (!m_sink->onPointerSample(sampleOf(*tablet)))
            return false;
        // Accepted, so that the toolkit makes no mouse events of it either.
        tablet->accept();
        return true;
    }

private:
    PointerSample sampleOf(const QTabletEvent& e) const
    {
        PointerSample s;
        const bool eraser =
            m_eraserInProximity || e.pointerType() == QPointingDevice::PointerType::Eraser;
        s.deviceKind = eraser ? 2 : 1;
        s.eraser = eraser;
        s.globalX = e.globalPosition().x();
        s.globalY = e.globalPosition().y();
        s.pressure = e.pressure();
        s.tiltX = e.xTilt();
        s.tiltY = e.yTilt();
        s.rotation = e.rotation();
        s.timestamp = static_cast<unsigned long long>(e.timestamp()) * 1000ULL;
        s.secondaryButton = e.button() == Qt::RightButton || e.buttons().testFlag(Qt::RightButton);
        s.tertiaryButton = e.button() == Qt::MiddleButton || e.buttons().testFlag(Qt::MiddleButton);
        switch (e.type()) {
        case QEvent::TabletPress:
            s.phase = 0;
            s.inContact = true;
            break;
        case QEvent::TabletRelease:
            s.phase = 2;
            s.inContact = false;
            break;
        default:
            s.phase = 1;
            s.inContact = e.buttons().testFlag(Qt::LeftButton) || e.pressure() > 0.0;
            break;
        }
        return s;
    }

    PointerSink* m_sink = nullptr;
    bool m_installed = false;
    bool m_eraserInProximity = false;
};

} // namespace

std::unique_ptr<PenInputBackend> createTabletInkBackend(PointerSink* sink)
{
    return std::make_unique<TabletInkBackend>(sink);
}

std::unique_ptr<PenInputBackend> createNativePenBackend(PointerSink* sink)
{
    if (qEnvironmentVariable("VREL_NATIVE_PEN") == QLatin1String("0"))
        return nullptr;
    return createTabletInkBackend(sink);
}

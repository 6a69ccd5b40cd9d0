#include "platform/pen_input.h"

#include <QtGlobal>

namespace {

// Tablet events already reach the canvas through the toolkit; installing only has to succeed
// so that the canvas, not the throttle filter, handles them.
class TabletEventPenBackend : public PenInputBackend
{
public:
    explicit TabletEventPenBackend(PointerSink* sink) : m_sink(sink) {}
    bool install() override { return m_sink != nullptr; }

private:
    PointerSink* m_sink = nullptr;
};

} // namespace

std::unique_ptr<PenInputBackend> createNativePenBackend(PointerSink* sink)
{
    if (qEnvironmentVariable("VREL_NATIVE_PEN") == QLatin1String("0"))
        return nullptr;
    return std::make_unique<TabletEventPenBackend>(sink);
}

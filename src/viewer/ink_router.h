#pragma once

#include "platform/pen_input.h"

#include <QObject>

#include <memory>

class Viewer;

// Routes pen samples to the canvas. It owns the pen backend it is given.
class InkRouter : public QObject, public PointerSink
{
    Q_OBJECT
public:
    InkRouter(Viewer* canvas, QObject* parent = nullptr) : QObject(parent), m_canvas(canvas) {}

    void setBackend(std::unique_ptr<PenInputBackend> backend) { m_backend = std::move(backend); }
    PenInputBackend* backend() const { return m_backend.get(); }
    Viewer* canvas() const { return m_canvas; }

    void penSample(const PenSample&) override {}

private:
    Viewer* m_canvas = nullptr;
    std::unique_ptr<PenInputBackend> m_backend;
};

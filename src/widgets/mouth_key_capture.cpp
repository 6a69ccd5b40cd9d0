/*
 * Arms an application-wide event filter and turns the next unmodified key press into a binding.
 * The start methods store the target first, then begin installs the filter; eventFilter ends the
 * capture before it calls the bind service and refreshLabels.
 */
#include "widgets/mouth_key_capture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QKeySequence>

QString mouthKeyLabel(int code)
{
    if (code == 0)
        return QCoreApplication::translate("LipSyncPopup", "Key");
    return QKeySequence(code).toString(QKeySequence::NativeText);
}

MouthKeyCapture::MouthKeyCapture(QDialog* dialog, Services services)
    : QObject(dialog), m_dialog(dialog), m_services(std::move(services))
{}

MouthKeyCapture::~MouthKeyCapture()
{
    endCapture();
}

void MouthKeyCapture::begin(Mode mode)
{
    // A second start while waiting just replaces mode and target.
    if (m_mode == Mode::None && QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this); // at most once at a time
    m_mode = mode;
}

void MouthKeyCapture::startFrameCapture(int frame)
{
    m_slot = frame;
    begin(Mode::CustomSlot);
}

void MouthKeyCapture::startStopCapture(double stop)
{
    m_stop = stop;
    begin(Mode::MorphStop);
}

void MouthKeyCapture::endCapture()
{
    if (m_mode == Mode::None)
        return;
    m_mode = Mode::None;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool MouthKeyCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (m_mode == Mode::None)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Close && watched == m_dialog) {
        endCapture(); // a closed window binds nothing
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // A press with a modifier passes through and the capture keeps waiting.
    if (key->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return QObject::eventFilter(watched, event);
    // Qt sends this ahead of the key press; accepting it makes the key arrive as a plain press
    // instead of firing a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    // Swallowed, so a key already held down when the capture starts does not bind.
    if (key->isAutoRepeat())
        return true;
    const Mode mode = m_mode;
    // Resets m_mode, hence the copy above; a callback may start a new capture.
    endCapture();
    const int code = key->key() == Qt::Key_Escape ? 0 : key->key();
    if (mode == Mode::CustomSlot && m_services.bindFrameKey)
        m_services.bindFrameKey(m_slot, code);
    else if (mode == Mode::MorphStop && m_services.bindStopKey)
        m_services.bindStopKey(m_stop, code);
    if (m_services.refreshLabels)
        m_services.refreshLabels();
    return true;
}

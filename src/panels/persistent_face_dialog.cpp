/*
 * One flag separates a requested close from a passing hide, and only the passing hide is answered
 * by showing the window again.
 */
#include "panels/persistent_face_dialog.h"

#include <QCloseEvent>
#include <QTimer>

bool PersistentFaceDialog::event(QEvent* event)
{
    if (event->type() == QEvent::Hide && !m_closing) {
        QTimer::singleShot(0, this, [this] {
            // Both conditions are tested again because the window may have been shown or closed
            // while the timer waited.
            if (!isVisible() && !m_closing) {
                show();
                raise();
            }
        });
    }
    return QDialog::event(event);
}

void PersistentFaceDialog::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QDialog::closeEvent(event);
}

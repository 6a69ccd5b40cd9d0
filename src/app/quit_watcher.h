#pragma once

#include <QObject>

// Installed on the application object: raises the application-quitting flag when the
// application as a whole is asked to close or quit. It never consumes or changes the event.
class QuitWatcher : public QObject
{
    Q_OBJECT
public:
    explicit QuitWatcher(QObject* parent = nullptr) : QObject(parent) {}

    bool eventFilter(QObject* watched, QEvent* event) override;
};

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QDialog;

// The key shown on a hold-key button: the key's name, or "Key" when none is bound (code 0).
QString mouthKeyLabel(int code);

// Waits for the next plain key press to bind it as the hold key of a mouth frame or morph stop.
// While it waits it filters every event of the application, so no shortcut fires; Escape binds
// no key, closing the dialog binds nothing.
class MouthKeyCapture : public QObject
{
    Q_OBJECT
public:
    enum class Mode { None, CustomSlot, MorphStop };
    struct Services
    {
        std::function<void(int frame, int code)> bindFrameKey;
        std::function<void(double stop, int code)> bindStopKey;
        std::function<void()> refreshLabels;
    };

    MouthKeyCapture(QDialog* dialog, Services services);
    ~MouthKeyCapture() override;

    void startFrameCapture(int frame);
    void startStopCapture(double stop);
    // Ends a running capture without binding anything.
    void endCapture();
    Mode mode() const { return m_mode; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(Mode mode);

    QPointer<QDialog> m_dialog;
    Services m_services;
    Mode m_mode = Mode::None;
    int m_slot = -1;
    double m_stop = 0.0;
};

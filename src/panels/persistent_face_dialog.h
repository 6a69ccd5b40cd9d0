#pragma once

#include <QDialog>

// A face window stays up until Apply, Cancel or its close button ends it: any other hide (a
// workspace switch hiding the top-level windows) is undone on the next turn of the event loop.
class PersistentFaceDialog : public QDialog
{
public:
    using QDialog::QDialog;

protected:
    // Apply and Cancel call this before they end the window.
    void markClosing() { m_closing = true; }
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closing = false;
};

#pragma once

#include <QLineEdit>

class QDoubleValidator;
class QIntValidator;

// The number field: accepts numbers in a range, shows them in the user's locale, commits on
// Return or when it loses focus, and can be scrubbed by pressing in it and dragging sideways.
class NumericLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NumericLineEdit(QWidget* parent = nullptr);

    // Clamped into the range and shown with the field's decimals (or as the nearest integer).
    void setValue(double value);
    double getValue() const;
    void setRange(double minimum, double maximum);
    void getRange(double& minimum, double& maximum) const;
    void setDecimals(int decimals);
    void setToInt();
    void setToDouble();
    void setWidth(int width);
    // Back to the value of the last press, without a commit.
    void cancel();
    // The value shown becomes the one a commit compares with: a change the owner has already
    // announced is not announced again when the field is left.
    void markShownValueCommitted();

    // The text setValue shows for a value (already in the range) and the value getValue reads
    // from a text, in a field of that mode and decimals.
    static QString textForValue(double value, bool integerMode, int decimals);
    static double valueOfText(const QString& text, bool integerMode);

    // Set directly by owners.
    bool wrapsAngle = false;
    double scrubStep = 1.0;
    bool tabMovesFocus = false;

signals:
    // dragging is true for each scrub step and false for the commit: a typed value once, when
    // Return or leaving the field commits it; a scrub once more, at its release.
    void valueChanged(double value, bool dragging);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_scrubbed = false;
    int m_lastPointerX = 0;
    QDoubleValidator* m_decimalValidator = nullptr;
    QIntValidator* m_integerValidator = nullptr;
    bool m_editing = false;
    bool m_buttonHeld = false;
    double m_startValue = 0.0; // at the last press or focus-in: what a commit compares with
    bool m_integerMode = false;
    int m_decimals = 2;
    int m_pressGlobalX = 0;
    int m_pressGlobalY = 0;
};

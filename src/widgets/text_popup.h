#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

// One line of text, with an optional check box and an optional restriction to letters, digits,
// underscore and blank. Without the restriction any text comes back: callers that build file
// names from it must clean it themselves.
class TextPopup : public QDialog
{
    Q_OBJECT
public:
    explicit TextPopup(QWidget* parent = nullptr);
    TextPopup(const QString& title, const QString& caption, QWidget* parent = nullptr);

    void setCheckbox(const QString& text, bool checked);
    bool checkboxChecked() const;
    void setTextOnly();
    void setInitialText(const QString& text);

    // The entered text after OK; empty after Cancel.
    QString text;
    QLineEdit* lineEdit = nullptr;
    QCheckBox* checkBox = nullptr;

public slots:
    void okButtonPressed();
    void cancelled();

private:
    void build(const QString& title, const QString& caption, int buttonRow);
};

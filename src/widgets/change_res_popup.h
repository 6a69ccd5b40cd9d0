#pragma once

#include <QDialog>

class QLineEdit;

// "Scene Resolution": the scene's width and height in pixels. Stays open until both sizes are
// at least 100 or the user cancels.
class ChangeResPopup : public QDialog
{
    Q_OBJECT
public:
    explicit ChangeResPopup(QWidget* parent = nullptr);

    // Stores the size and shows it in the fields.
    void setSize(int width, int height);

    // The result, valid after the dialog was accepted.
    int newHeight = 0;
    int newWidth = 0;
    QLineEdit* widthField = nullptr;
    QLineEdit* heightField = nullptr;

public slots:
    void okButtonPressed();
    void cancelButtonPressed();
};

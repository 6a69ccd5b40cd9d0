#pragma once

#include <QDialog>

class NumericLineEdit;
class QLabel;

// "Export Scale": the scale of a single-frame export, in percent of the scene size, with the
// output size it gives. Opens at 100 %.
class ExportScalePopup : public QDialog
{
    Q_OBJECT
public:
    explicit ExportScalePopup(QWidget* parent = nullptr);

    void setSceneSize(int width, int height);
    void setScalePercent(int percent);
    int scalePercent() const { return m_scalePercent; }

private:
    void refreshOutputLabel();
    void okButtonPressed();

    int m_scalePercent = 100;
    int m_sceneWidth = 1920;
    int m_sceneHeight = 1080;
    NumericLineEdit* m_scaleField = nullptr;
    QLabel* m_outputLabel = nullptr;
};

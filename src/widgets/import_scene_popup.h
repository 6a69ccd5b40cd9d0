#pragma once

#include <QDialog>

class NumericLineEdit;
class QComboBox;
class QLabel;

// The frame at which an imported scene is placed and the layers it goes to.
class ImportScenePopup : public QDialog
{
    Q_OBJECT
public:
    explicit ImportScenePopup(QWidget* parent = nullptr);

    int importFrame = 0;
    // 0 keeps the imported scene's own layers; 1 to 3 put it on that layer.
    int targetLayers = 0;
    NumericLineEdit* frameField = nullptr;
    QLabel* frameCaption = nullptr;
    QLabel* targetCaption = nullptr;
    QComboBox* targetList = nullptr;

public slots:
    void okButtonPressed();
    void cancelled();
};

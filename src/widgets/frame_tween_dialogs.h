#pragma once

#include <QDialog>

class NumericLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;

// The frame-range dialog of the frame commands: from and to frame, an optional extra number, an
// optional check box and an optional note. Callers set texts, ranges and values before exec()
// and read the results after it was accepted.
class FrameRangePopup : public QDialog
{
    Q_OBJECT
public:
    explicit FrameRangePopup(QWidget* parent = nullptr);

    // Shows the note, or hides it when the text is empty.
    void setNote(const QString& text);

    int toFrame = 0;
    int fromFrame = 0;
    int extraValue = 0;
    NumericLineEdit* fromField = nullptr;
    NumericLineEdit* toField = nullptr;
    NumericLineEdit* extraField = nullptr;
    QLabel* fromCaption = nullptr;
    QLabel* toCaption = nullptr;
    QLabel* extraCaption = nullptr;
    QCheckBox* checkBox = nullptr;
    QLabel* note = nullptr;

public slots:
    void okButtonPressed();
    void cancelled();
};

// The frame to tween from, the tween type and whether tweened frames are included.
class TweenToFramePopup : public QDialog
{
    Q_OBJECT
public:
    explicit TweenToFramePopup(QWidget* parent = nullptr);

    int tweenType = 1;
    int fromFrame = 0;
    bool includeTweenedFrames = false;
    NumericLineEdit* fromField = nullptr;
    QComboBox* tweenTypeList = nullptr;
    QCheckBox* checkBox = nullptr;

public slots:
    void okButtonPressed();
    void cancelled();
};

// How many tweened frames to insert, and their tween type.
class InsertTweenedFramesPopup : public QDialog
{
    Q_OBJECT
public:
    explicit InsertTweenedFramesPopup(QWidget* parent = nullptr);

    int frameCount = 0;
    int tweenType = 0;
    NumericLineEdit* countField = nullptr;
    QComboBox* tweenTypeList = nullptr;

public slots:
    void okButtonPressed();
    void cancelled();
};

#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

class Director;
class QLabel;
class QSlider;

// One tweened frame at a position chosen on a slider, with a live preview of that frame. The
// preview has the scene's proportions, fitted into 560 by 360 pixels.
class CustomTweenPopup : public QDialog
{
    Q_OBJECT
public:
    // The image of the current layer's frame tweened at a fraction 0..1 (null: nothing to show).
    using PreviewSource = std::function<QImage(double position)>;

    // The scene size comes from the director's canvas, and so do the preview images unless the
    // caller hands in another source; with neither the preview stays black.
    CustomTweenPopup(Director* director, QWidget* parent = nullptr,
                     PreviewSource previewSource = {});

    // The preview's fixed size for a scene of that size.
    static QSize previewSizeFor(int sceneWidth, int sceneHeight);

    double position = 0.5;
    Director* director = nullptr;
    QSlider* slider = nullptr;
    QLabel* preview = nullptr;

public slots:
    void sliderChanged(int value);
    void insertPressed();
    void updatePreview();

private:
    PreviewSource m_previewSource;
};

/*
 * Lets the user pick a tween position on a slider and see that frame before inserting it. Each
 * slider move updates position and asks the preview source for a new image. The dialog inserts
 * nothing itself: the caller reads position once the dialog has been accepted.
 */
#include "panels/custom_tween_popup.h"

#include "director/core/director.h"
#include "director/core/links.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

CustomTweenPopup::CustomTweenPopup(Director* owner, QWidget* parent, PreviewSource previewSource)
    : QDialog(parent), director(owner), m_previewSource(std::move(previewSource))
{
    // The lambda keeps a raw pointer, so the director must outlive the popup.
    if (!m_previewSource && director) {
        Director* d = director;
        m_previewSource = [d](double t) { return d->getTweenPreviewImage(t); };
    }
    setWindowTitle(tr("Add Custom Tweened Frame"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);

    slider = new QSlider(Qt::Horizontal, this);
    slider->setRange(0, 100);
    // Matches the initial position of 0.5. The signal is not connected yet, so the constructor
    // ends with its own updatePreview().
    slider->setValue(50);

    int sceneWidth = 0;
    int sceneHeight = 0;
    if (director && director->viewer) {
        sceneWidth = director->viewer->sceneWidth();
        sceneHeight = director->viewer->sceneHeight();
    }
    preview = new QLabel(this);
    preview->setFixedSize(previewSizeFor(sceneWidth, sceneHeight));
    preview->setAlignment(Qt::AlignCenter);
    preview->setStyleSheet(QStringLiteral("background: black;"));

    auto* insert = new QPushButton(tr("Insert"), this);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(insert);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(preview);
    layout->addLayout(row);

    connect(slider, &QSlider::valueChanged, this, &CustomTweenPopup::sliderChanged);
    connect(insert, &QPushButton::pressed, this, &CustomTweenPopup::insertPressed);
    connect(cancel, &QPushButton::pressed, this, &QDialog::reject);

    updatePreview();
}

QSize CustomTweenPopup::previewSizeFor(int sceneWidth, int sceneHeight)
{
    // A canvas without a size yet gets the whole box rather than a division by zero.
    if (sceneWidth <= 0 || sceneHeight <= 0)
        return QSize(560, 360);
    // The tighter side decides: 640 by 720 gives min(0.875, 0.5) = 0.5, hence 320 by 360. Small
    // scenes are enlarged, and fractions are cut off.
    const double scale = std::min(560.0 / sceneWidth, 360.0 / sceneHeight);
    return QSize(static_cast<int>(sceneWidth * scale), static_cast<int>(sceneHeight * scale));
}

void CustomTweenPopup::sliderChanged(int value)
{
    position = value / 100.0;
    updatePreview();
}

void CustomTweenPopup::insertPressed()
{
    // Cancel leaves position at the last slider value, so it counts only when the dialog was
    // accepted.
    position = slider->value() / 100.0;
    accept();
}

void CustomTweenPopup::updatePreview()
{
    if (!m_previewSource)
        return;
    // A null image leaves the previous picture in place.
    const QImage image = m_previewSource(position);
    if (image.isNull())
        return;
    preview->setPixmap(QPixmap::fromImage(
        image.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

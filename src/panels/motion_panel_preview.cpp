// The motion panel's camera preview window: the webcam picture, mirrored with the stage, and the
// progress ring of a held start gesture.
#include "panels/motion_panel.h"

#include "director/core/director.h"
#include "director/motion/motion_queries.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

QSize MotionPanel::previewImageSize(QSize image, int labelWidth)
{
    const int width = std::max(320, labelWidth);
    const int imageWidth = image.width() == 0 ? 1 : image.width();
    const int height = std::max(1, int(qint64(width) * image.height() / imageWidth));
    return image.scaled(width, height, Qt::KeepAspectRatio);
}

int MotionPanel::gestureRingSize(QSize image)
{
    return std::max(48, std::min(image.width(), image.height()) / 4);
}

QImage MotionPanel::drawGestureRing(const QImage& image, double recordValue, double homeValue,
                                    bool homeJustSet)
{
    QImage out = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    const int s = gestureRingSize(out.size());
    const QRectF rect(out.width() * 0.5 - 0.5 * s, out.height() * 0.08, s, s);
    const bool record = recordValue > 0.0;
    const double progress = record ? recordValue : homeValue;
    const QColor colour = record ? QColor(235, 64, 52) : QColor(60, 190, 110);

    QPen pen(QColor(255, 255, 255, 90), s / 10, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(rect);
    pen.setColor(colour);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    const double sweep = std::max(homeJustSet ? 1.0 : 0.0, progress) * 5760.0;
    // Clockwise from 12 o'clock: Qt's angles run counter-clockwise, so the span is negative.
    painter.drawArc(rect, 1440, -int(sweep));

    QFont font = painter.font();
    font.setWeight(QFont::Weight(700));
    font.setPixelSize(std::max(1, s / 4));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString text = record ? tr("REC") : homeJustSet ? tr("Home set") : tr("Home");
    painter.drawText(QRectF(rect.x() - s, rect.y(), 3.0 * s, s), Qt::AlignCenter, text);
    painter.end();
    return out;
}

QDialog* MotionPanel::ensurePreviewWindow()
{
    if (m_ui.preview)
        return m_ui.preview;
    m_ui.preview = new QDialog(this, Qt::Tool);
    m_ui.preview->setWindowTitle(tr("Camera"));
    auto* layout = new QVBoxLayout(m_ui.preview);
    layout->setContentsMargins(8, 8, 8, 8);
    m_ui.previewLabel = new QLabel(m_ui.preview);
    m_ui.previewLabel->setMinimumSize(320, 180);
    m_ui.previewLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_ui.previewLabel);
    connect(m_ui.preview, &QDialog::finished, this, [this] {
        if (!m_ui.showCamera->isChecked())
            return;
        const bool was = m_syncing;
        m_syncing = true;
        m_ui.showCamera->setChecked(false);
        m_syncing = was;
    });
    return m_ui.preview;
}

void MotionPanel::onShowCameraToggled(bool on)
{
    if (m_syncing)
        return;
    if (on && motionCameraOn(Director::instance())) {
        ensurePreviewWindow()->show();
        updatePreview();
    } else if (m_ui.preview) {
        m_ui.preview->hide();
    }
}

void MotionPanel::syncPreviewWindow()
{
    if (!m_ui.showCamera->isChecked())
        return;
    if (motionCameraOn(Director::instance()))
        ensurePreviewWindow()->show();
    else if (m_ui.preview)
        m_ui.preview->hide();
}

void MotionPanel::updatePreview()
{
    updateStatus();
    updateChips();
    if (!m_ui.preview || !m_ui.preview->isVisible() || !m_ui.previewLabel)
        return;
    Director& d = Director::instance();
    QImage image = motionCameraFrame(d);
    if (!image.isNull() && motionMirror(d))
        image = image.mirrored(true, false);
    if (image.isNull())
        image = motionPreviewFrame(d);
    if (image.isNull()) {
        m_ui.previewLabel->clear();
        return;
    }
    const double record = takeRecording() ? 0.0 : double(d.motionRecordProgress());
    const double home = d.motionFollowPosition() ? double(d.motionHomeProgress()) : 0.0;
    const bool homeSet = d.motionHomeJustSet();
    if (home > 0.0 || record > 0.0 || homeSet)
        image = drawGestureRing(image, record, home, homeSet);
    const QSize size = previewImageSize(image.size(), m_ui.previewLabel->width());
    m_ui.previewLabel->setPixmap(
        QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation)));
}

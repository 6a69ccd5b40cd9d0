#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QSize>

struct StrokeBrushSettings;

// The sample stroke of a brush panel row: one S-shaped swing across the row, thin at both ends
// and full in the middle. Points are row pixels from the row's top left; each point has the full
// stroke width there.
struct StrokeBrushPickerPreviewPath
{
    QList<QPointF> points;
    QList<double> widths;

    static StrokeBrushPickerPreviewPath build(const StrokeBrushSettings& settings,
                                              const QSize& size);
};

// The sample count of a brush's preview (32 stamps, 40 tapers, 48 plain and textured).
int strokeBrushPickerPreviewSampleCount(int brushIndex);
// The width-jitter factor of the lively ink brush at sample k: smooth between control values
// every h samples, the same on every call.
double strokeBrushPickerWidthJitter(int k, double amount, double spacing);
// A brush panel row's sample stroke painted with QPainter alone, in the tint (an invalid tint
// paints dark grey), at the row's size.
QPixmap strokeBrushPickerRowPreview(const StrokeBrushSettings& settings, const QColor& tint,
                                    const QSize& size);

#include "capture/chroma_key_preview.h"

#include <algorithm>
#include <cmath>

namespace {

double smoothStep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

} // namespace

QImage ChromaKeyPreview::apply(const QImage& image, const Params& params)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0)
        return QImage();

    QImage source = image;
    if (source.width() > maxWidth) {
        const int height = std::max(
            1, int(std::lround(double(source.height()) * maxWidth / double(source.width()))));
        source = source.scaled(maxWidth, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    if (source.format() != QImage::Format_ARGB32)
        source = source.convertToFormat(QImage::Format_ARGB32);

    QImage result(source.size(), QImage::Format_ARGB32);

    // From the 8-bit components, as the pixels are read: a key equal to a pixel gives exactly 0.
    const double kr = params.color.red() / 255.0;
    const double kg = params.color.green() / 255.0;
    const double kb = params.color.blue() / 255.0;
    const double keyLuma = 0.299 * kr + 0.587 * kg + 0.114 * kb;
    const double kcr = kr - keyLuma;
    const double kcg = kg - keyLuma;
    const double kcb = kb - keyLuma;
    const double keyChroma = std::sqrt(kcr * kcr + kcg * kcg + kcb * kcb);
    const bool greyKey = keyChroma < 0.04;

    const double t = std::clamp(params.tolerance, 0.0, 1.0);
    // NaN and values at or below 0 fall to the smallest band.
    const double s = params.softness > 0.00001 ? std::min(params.softness, 1.0) : 0.00001;
    const double upper = t + s;
    const bool soft = t < upper;

    const int width = source.width();
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        QRgb* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = in[x];
            const double r = qRed(pixel) / 255.0;
            const double g = qGreen(pixel) / 255.0;
            const double b = qBlue(pixel) / 255.0;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            const double cr = r - luma;
            const double cg = g - luma;
            const double cb = b - luma;

            double d;
            if (!greyKey) {
                const double dr = cr - kcr;
                const double dg = cg - kcg;
                const double db = cb - kcb;
                // Brightness alone does not count: shadows on the screen key out with it.
                d = std::sqrt(dr * dr + dg * dg + db * db) / keyChroma;
            } else {
                const double chroma = std::sqrt(cr * cr + cg * cg + cb * cb);
                const double w = smoothStep((chroma - 0.04) / 0.16);
                d = (1.0 - w) * std::abs(luma - keyLuma) + w;
            }

            double keep;
            if (soft)
                keep = smoothStep((d - t) / (upper - t));
            else
                keep = d >= upper ? 1.0 : 0.0;

            const int alpha = int(std::round(qAlpha(pixel) * keep));
            if (alpha <= 0)
                out[x] = 0;
            else if (keep >= 0.999999)
                out[x] = pixel;
            else
                out[x] = qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), alpha);
        }
    }
    return result;
}

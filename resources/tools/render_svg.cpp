// Renders SVG icons to PNG for the resource names the program asks for as ".png".
//
//   vk_render_svg SIZE IN.svg OUT.png [SIZE IN.svg OUT.png ...]
//
// SIZE is the height of the picture in pixels; the width follows the SVG's aspect ratio. Icons are
// rendered well above the sizes the widgets show them at, so they stay sharp at twice the device
// pixel ratio. Exits non-zero, naming the file, when an SVG does not parse or a PNG cannot be
// written, so a broken icon fails the build rather than shipping empty.

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

#include <cmath>

namespace {

bool renderOne(int size, const QString& in, const QString& out, QTextStream& err)
{
    QSvgRenderer renderer(in);
    if (!renderer.isValid()) {
        err << "vk_render_svg: cannot read " << in << "\n";
        return false;
    }
    const QRectF box = renderer.viewBoxF();
    if (box.isEmpty()) {
        err << "vk_render_svg: empty view box in " << in << "\n";
        return false;
    }
    const int width = std::max(1, int(std::lround(size * box.width() / box.height())));
    QImage image(width, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    if (!image.save(out, "PNG")) {
        err << "vk_render_svg: cannot write " << out << "\n";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Paths and solid paint only, no text: no GUI application (and so no display) is needed.
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 3 != 0) {
        err << "usage: vk_render_svg SIZE IN.svg OUT.png [SIZE IN.svg OUT.png ...]\n";
        return 2;
    }
    for (qsizetype i = 0; i < args.size(); i += 3) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            err << "vk_render_svg: bad size " << args[i] << "\n";
            return 2;
        }
        if (!renderOne(size, args[i + 1], args[i + 2], err))
            return 1;
    }
    return 0;
}

#pragma once

#include <QString>

#include <functional>

namespace vktest {

// A folder of small input files kept with the tests.
QString fixturePath(const QString& relative);

// The fresh temporary folder of the running test (removed when the test ends).
QString testTempDir();

// Brings a process-wide singleton back to a fresh state before every test. Register once, from a
// static initialiser in a test support file or from the test main.
void addSingletonReset(std::function<void()> reset);
void runSingletonResets();

} // namespace vktest

// Readable failure messages for the Qt types tests compare most.
#include <QColor>
#include <QPointF>
#include <QRectF>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << "QColor(" << c.red() << ", " << c.green() << ", " << c.blue() << ", " << c.alpha()
        << ")";
}
inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "QPointF(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << " " << r.width() << "x" << r.height() << ")";
}

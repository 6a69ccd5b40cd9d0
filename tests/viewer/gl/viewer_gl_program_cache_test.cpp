// The canvas's shader programs are kept linked on disk after their first build and read back on
// later starts instead of compiled again: a canvas whose programs come from that store draws
// exactly what one compiled from the sources draws.
#include "line_figure.h"

#include "director/core/director.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

// Files of linked programs that the GL layer keeps in the user's cache folders.
int storedProgramFileCount()
{
    int count = 0;
    for (const auto location :
         {QStandardPaths::GenericCacheLocation, QStandardPaths::CacheLocation}) {
        const QString root = QStandardPaths::writableLocation(location);
        if (root.isEmpty())
            continue;
        for (const QString& folder : QDir(root).entryList({QStringLiteral("qtshadercache-*")},
                                                          QDir::Dirs | QDir::NoDotAndDotDot)) {
            QDirIterator files(root + QLatin1Char('/') + folder, QDir::Files);
            while (files.hasNext()) {
                files.next();
                ++count;
            }
        }
    }
    return count;
}

// One canvas of its own (its own context), showing the 400 x 300 scene with a red line across
// it and a key drawn with the ink program, read back after its first paint.
QImage drawLineOnFreshCanvas()
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.layers[0].frames[0].figures = {horizontalLineFigure(QColor(220, 30, 30))};
    QImage image;
    {
        auto viewer = std::make_unique<Viewer>();
        d.setViewer(viewer.get());
        viewer->setSceneSize(400, 300);
        viewer->resize(640, 400);
        viewer->paintFinishedHook = [&image, v = viewer.get()] {
            const QSize pixels = v->size() * v->devicePixelRatioF();
            QOpenGLFramebufferObject copy(pixels);
            auto* f = QOpenGLContext::currentContext()->extraFunctions();
            f->glBindFramebuffer(GL_READ_FRAMEBUFFER, v->defaultFramebufferObject());
            f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
            f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                                 pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
            f->glBindFramebuffer(GL_FRAMEBUFFER, v->defaultFramebufferObject());
            image = copy.toImage(true);
        };
        viewer->show();
        if (QTest::qWaitForWindowExposed(viewer.get())) {
            viewer->update();
            if (!QTest::qWaitFor([&image] { return !image.isNull(); }, 5000))
                image = QImage();
        }
        viewer->paintFinishedHook = nullptr;
        d.setViewer(nullptr);
    }
    d.layers.assign(1, Layer());
    return image;
}

} // namespace

TEST(StoredCanvasPrograms, ACanvasFromStoredProgramsDrawsWhatCompiledOnesDraw)
{
    // Compiled from the sources, the store left out (and left as it was).
    const int storedBefore = storedProgramFileCount();
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache, true);
    const QImage compiled = drawLineOnFreshCanvas();
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache, false);
    EXPECT_EQ(storedProgramFileCount(), storedBefore);
    ASSERT_FALSE(compiled.isNull());
    // The line is there: red across the centre, the scene white above it.
    EXPECT_GT(compiled.pixelColor(320, 200).red(), 180);
    EXPECT_LT(compiled.pixelColor(320, 200).green(), 90);

    // The first canvas with the store fills it; the next one reads its programs from it and
    // stores nothing new.
    const QImage storing = drawLineOnFreshCanvas();
    const int stored = storedProgramFileCount();
    EXPECT_GT(stored, 0);
    const QImage fromStore = drawLineOnFreshCanvas();
    EXPECT_EQ(storedProgramFileCount(), stored);

    ASSERT_EQ(storing.size(), compiled.size());
    ASSERT_EQ(fromStore.size(), compiled.size());
    EXPECT_TRUE(storing == compiled);
    EXPECT_TRUE(fromStore == compiled);
}

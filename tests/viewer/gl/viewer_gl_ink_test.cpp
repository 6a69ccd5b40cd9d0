// The ink mesh renderer and the texture caches on a real context: meshes drawn into a
// framebuffer through a painter on it, read back pixel by pixel.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/drawing_ink_placement.h"
#include "model/figure.h"
#include "model/fill_texture_settings.h"
#include "model/gradient.h"
#include "model/image.h"
#include "textures/brush_textures.h"
#include "viewer/ink_gl_state.h"
#include "viewer/ink_mesh_gl.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLPaintDevice>
#include <QOpenGLTexture>
#include <QPainter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Two triangles over the square [x0, x1] x [y0, y1].
DrawingStrokeMesh squareMesh(float x0, float y0, float x1, float y1)
{
    // Corners run around the square from (x0, y0), stored as flat x, y pairs, so four vertices
    // take 8 floats. The two triangles share the diagonal from vertex 0 to vertex 2, and a pixel
    // centre on that diagonal belongs to both shapes' edges.
    DrawingStrokeMesh m;
    m.vertices = {x0, y0, x1, y0, x1, y1, x0, y1};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// A message handler is a plain function pointer and cannot capture a fixture, so the lines go to
// this function-local static. It outlives a single test, which is why SetUp empties it.
QStringList& capturedLines()
{
    static QStringList lines;
    return lines;
}

// Keeps the text and drops the type and context. Nothing is passed on to the handler that was
// installed before, so messages logged during a test do not reach the usual output.
void captureMessages(QtMsgType, const QMessageLogContext&, const QString& text)
{
    capturedLines().append(text);
}

// Counts captured lines, not occurrences: a line that holds the text twice still adds one.
int linesContaining(const QString& text)
{
    int n = 0;
    for (const QString& line : capturedLines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

} // namespace

// Fixture that shows a real viewer, points its painting at a 100 x 100 framebuffer and captures
// log lines. Tests draw through render(), which hands back the pixels, and compare the viewer's
// upload counter before and after to see whether the resident meshes were reused.
class InkGl : public ::testing::Test
{
protected:
    // The order matters: the window has to be exposed before its context is made current, and the
    // context has to be current before the ink program and the framebuffer are created. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        d.setViewer(&viewer);
        viewer.resize(320, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
        viewer.ensureInkProgram();
        ASSERT_TRUE(viewer.inkProgram && viewer.inkProgram->isLinked());
        fbo = std::make_unique<QOpenGLFramebufferObject>(100, 100);
        device = std::make_unique<QOpenGLPaintDevice>(QSize(100, 100));
        // The viewer gets raw pointers, while the fixture keeps ownership. They must be cleared
        // before the two objects are destroyed, as TearDown does.
        viewer.fxPaintTargetFbo = fbo.get();
        viewer.fxPaintTargetDevice = device.get();
        capturedLines().clear();
        // Installed last, so what is logged while the window and program are set up is not counted
        // by the tests.
        previousHandler = qInstallMessageHandler(captureMessages);
    }
    void TearDown() override
    {
        // If SetUp stopped before installing the handler, this pointer is still null, and passing
        // null brings back Qt's default handler.
        qInstallMessageHandler(previousHandler);
        viewer.fxPaintTargetFbo = nullptr;
        viewer.fxPaintTargetDevice = nullptr;
        // Deleting the framebuffer frees GL objects, which needs their context to be current. The
        // device goes first, since it was made to paint on that framebuffer.
        viewer.makeCurrent();
        device.reset();
        fbo.reset();
        viewer.doneCurrent();
        // The director is a singleton that lives on after this viewer, so it must not be left
        // pointing at it.
        d.setViewer(nullptr);
    }

    // Clears the target, lets `draw` paint with a painter on it, and reads it back.
    QImage render(const std::function<bool(QPainter&)>& draw, bool* drawn = nullptr)
    {
        // A test may have made another context or framebuffer current since the last call, so both
        // are set up again on each render.
        viewer.makeCurrent();
        fbo->bind();
        auto* f = QOpenGLContext::currentContext()->functions();
        // The viewport matches the size of the paint device. With the transparent clear below, one
        // scene unit is one pixel under an identity transform, and a pixel that nothing covered
        // reads back with alpha 0.
        f->glViewport(0, 0, 100, 100);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        QPainter painter(device.get());
        const bool ok = draw(painter);
        // Takes the painter while it is still active, so it has to come before end().
        viewer.endStampNativePainting(painter);
        painter.end();
        if (drawn)
            *drawn = ok;
        // The read-back puts row 0 at the top, as the painter counts rows. Pixels are stored
        // premultiplied, and pixelColor() divides the alpha out again, so the tests compare
        // straight colours.
        return fbo->toImage();
    }
    // Draws a mesh in one plain colour. The last argument is the content signature: a non-zero one
    // lets a later draw with the same figure, part and signature reuse the uploaded buffers, while
    // 0 means unsigned and forces an upload on every draw.
    bool drawSolid(QPainter& p, const DrawingStrokeMesh& mesh, const QColor& colour, int figure,
                   int part, quint64 a)
    {
        // The tests that call drawInkMeshGl directly fill in some of these blanks: the 8th
        // argument is the model matrix, the 11th the tile brush index, the 14th and 15th the
        // gradient and its rectangle, and the 16th to 18th the fill texture settings, fill colour
        // and pivot.
        return viewer.drawInkMeshGl(p, mesh, colour, figure, part, a, 0, nullptr, nullptr, nullptr,
                                    0, nullptr, false, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    false);
    }

    // Shared by all tests in the process, so a test that changes its images has to put them back
    // itself.
    Director& d = Director::instance();
    // Declared before the framebuffer and device, so it is destroyed after them.
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<QOpenGLPaintDevice> device;
    QtMessageHandler previousHandler = nullptr;
};

// Samples a covered pixel, one outside on both axes, and one just left of the square in a covered
// row.
TEST_F(InkGl, ASolidMeshCoversItsTrianglesInItsColour)
{
    bool drawn = false;
    const QImage image = render(
        [&](QPainter& p) { return drawSolid(p, squareMesh(10, 10, 60, 60), Qt::red, 1, 0, 1); },
        &drawn);
    ASSERT_TRUE(drawn);
    // The centre of this pixel, (30.5, 30.5), lies exactly on the diagonal shared by the two
    // triangles, so a gap along that seam would show here as well.
    EXPECT_EQ(image.pixelColor(30, 30), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, 80).alpha(), 0);
    EXPECT_EQ(image.pixelColor(5, 30).alpha(), 0);
}

// The target starts transparent, so the pixel should come back as the colour that was drawn, alpha
// included.
TEST_F(InkGl, TranslucentColourIsBlendedPremultiplied)
{
    const QImage image = render([&](QPainter& p) {
        return drawSolid(p, squareMesh(0, 0, 100, 100), QColor(0, 0, 255, 128), 1, 0, 2);
    });
    const QColor c = image.pixelColor(50, 50);
    // Blending the alpha by itself as well would leave 128 x 128 / 255 = 64 here. The sample also
    // lies on the shared diagonal: if both triangles painted it, the alpha would rise to about
    // 192.
    EXPECT_NEAR(c.alpha(), 128, 1);
    // Stored as about 128 and divided by alpha 128 / 255 on reading, which gives full blue again.
    // The rounding in that round trip is why 2 steps are allowed.
    EXPECT_NEAR(c.blue(), 255, 2);
    EXPECT_EQ(c.red(), 0);
}

// A mesh given in the figure's own coordinates, 0 to 20, is moved by the location (50, 40) to x
// 50..70, y 40..60.
TEST_F(InkGl, TheModelMatrixPlacesFigureLocalMeshes)
{
    Figure figure;
    figure.location = QPointF(50, 40);
    const QMatrix4x4 model = figureModelMatrix(figure);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 20, 20), Qt::green, 2, 0, 3, 0, &model,
                                    nullptr, nullptr, 0, nullptr, false, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, false);
    });
    EXPECT_EQ(image.pixelColor(60, 50), QColor(0, 255, 0));
    // Would be green if the matrix were ignored, since the unmoved square covers (10, 10).
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
}

TEST_F(InkGl, APainterTransformMovesTheMeshLikeThePainterWould)
{
    const QImage image = render([&](QPainter& p) {
        p.translate(30, 0);
        // Scaling after the translation leaves the offset unscaled: x becomes 30 + 2x. The other
        // order would give 2(x + 30), which runs from 60 to 80 and leaves (45, 15) empty.
        p.scale(2, 2);
        return drawSolid(p, squareMesh(0, 0, 10, 10), Qt::red, 1, 0, 4);
    });
    // Scene (0..10) lands on device (30..50) x (0..20).
    EXPECT_EQ(image.pixelColor(45, 15), QColor(255, 0, 0));
    // The two empty samples bound the result: x 25 is left of the moved edge at 30, and y 25 is
    // below the scaled bottom edge at 20.
    EXPECT_EQ(image.pixelColor(25, 15).alpha(), 0);
    EXPECT_EQ(image.pixelColor(45, 25).alpha(), 0);
}

// Checks the colour at three places against the same formula worked out on the CPU, so a run that
// merely starts red and ends blue at the wrong rate does not pass.
TEST_F(InkGl, LinearGradientRunsAcrossItsRectangle)
{
    GradientData g;
    g.stops = {{0.0, Qt::red}, {1.0, Qt::blue}};
    g.type = 0;
    g.angle = 0.0;
    const QRectF wide(0, 0, 100, 100);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::white, 1, 0, 5, 0, nullptr,
                                    nullptr, nullptr, 0, nullptr, false, &g, &wide, nullptr,
                                    nullptr, nullptr, false);
    });
    // Over a 100 x 100 square the linear run at angle 0 goes from x = 50 - 70.7 to 50 + 70.7.
    auto expectedRed = [](double x) {
        // The run is as long as the square's diagonal, 141.4, centred on x = 50. At x = 5.5, t is
        // 26.2 / 141.4 = 0.185, so red is about 208; at 95.5, t is 0.822 and red about 45. The
        // corners of the stops are therefore never reached inside the square at this height.
        const double t = (x - (50.0 - 50.0 * std::sqrt(2.0))) / (100.0 * std::sqrt(2.0));
        return 255.0 * (1.0 - t);
    };
    for (int x : {5, 50, 95}) {
        const QColor c = image.pixelColor(x, 50);
        // Fragments are shaded at pixel centres, hence the added half: pixel 50 is evaluated at
        // 50.5.
        EXPECT_NEAR(c.red(), expectedRed(x + 0.5), 3) << x;
        EXPECT_NEAR(c.blue(), 255.0 - expectedRed(x + 0.5), 3) << x;
        EXPECT_EQ(c.alpha(), 255) << x;
    }
}

// A radial run over a 100 x 100 square starts at its centre (50, 50) and reaches stop 1 at 0.65
// of its larger side, 65 units out; the flipped preset runs it from the rim inwards. At the
// pixel centre (50.5, 50.5) t is 0.71 / 65 = 0.011; at (95.5, 50.5) it is 45.5 / 65 = 0.7.
TEST_F(InkGl, RadialGradientsRunFromTheCentreOrToIt)
{
    // The two cases share all input but the direction preset, so the expected colours are mirror
    // images: what one shows at t, the other shows at 1 - t.
    struct Case
    {
        const char* name;
        bool flipped;
    };
    for (const Case& c : {Case{"radial", false}, Case{"radial flipped", true}}) {
        SCOPED_TRACE(c.name);
        GradientData g;
        g.stops = {{0.0, Qt::red}, {1.0, Qt::blue}};
        g.type = 1;
        g.directionPreset = c.flipped ? GradientData::RadialAlt : GradientData::Radial;
        const QRectF rect(0, 0, 100, 100);
        const QImage image = render([&](QPainter& p) {
            // Same figure, part and signature in both rounds, so the second may reuse the first
            // one's buffers. The gradient still has to be applied afresh.
            return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::white, 1, 0, 8, 0,
                                        nullptr, nullptr, nullptr, 0, nullptr, false, &g, &rect,
                                        nullptr, nullptr, nullptr, false);
        });
        for (const auto& [x, t] : {std::pair{50, 0.71 / 65.0}, std::pair{95, 45.5 / 65.0}}) {
            // At x = 95, t is 0.7: the plain preset gives red 76.5 and blue 178.5, and the flipped
            // one swaps them.
            const double along = c.flipped ? 1.0 - t : t;
            const QColor shown = image.pixelColor(x, 50);
            EXPECT_NEAR(shown.red(), 255.0 * (1.0 - along), 3) << x;
            EXPECT_NEAR(shown.blue(), 255.0 * along, 3) << x;
        }
    }
}

// Two stops at 0.5 leave an interval of zero length, which must act as a step without a blend or a
// division by its width.
TEST_F(InkGl, TwoStopsAtOnePlaceGiveAHardEdge)
{
    GradientData g;
    g.stops = {{0.0, Qt::red}, {0.5, Qt::red}, {0.5, Qt::blue}, {1.0, Qt::blue}};
    g.angle = 0.0;
    const QRectF rect(0, 0, 100, 100);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::white, 1, 0, 6, 0, nullptr,
                                    nullptr, nullptr, 0, nullptr, false, &g, &rect, nullptr,
                                    nullptr, nullptr, false);
    });
    // At angle 0 the middle of the run is x = 50. The centres 45.5 and 55.5 have t of about 0.47
    // and 0.54, one on each side of the step, and show the pure stop colours.
    EXPECT_EQ(image.pixelColor(45, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(55, 50), QColor(0, 0, 255));
}

// When all stops have the same colour the gradient counts as solid, and the colour passed to the
// draw wins. The stops are red and the draw green so that the two cannot be confused.
TEST_F(InkGl, ASolidGradientUsesTheDrawColour)
{
    GradientData g;
    g.stops = {{0.0, Qt::red}, {1.0, Qt::red}};
    const QRectF rect(0, 0, 100, 100);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::green, 1, 0, 7, 0, nullptr,
                                    nullptr, nullptr, 0, nullptr, false, &g, &rect, nullptr,
                                    nullptr, nullptr, false);
    });
    EXPECT_EQ(image.pixelColor(50, 50), QColor(0, 255, 0));
}

TEST_F(InkGl, ATileBrushMultipliesTheAlphaOfItsTexture)
{
    // A 128-pixel tile, opaque on its left half: one repeat spans 128 scene units.
    QImage tile(128, 128, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 64; ++x)
            tile.setPixelColor(x, y, Qt::white);
    // Supplies pixels for tile 3 and a null pixmap for anything else. The lambda borrows the local
    // tile, which has to stay alive for as long as a draw may ask for a texture.
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind kind, int index) {
        return kind == Viewer::TextureSourceKind::TileBrush && index == 3 ? QPixmap::fromImage(tile)
                                                                          : QPixmap();
    };
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::red, 1, 0, 8, 0, nullptr,
                                    nullptr, nullptr, 3, nullptr, false, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, false);
    });
    // x 20 falls in the opaque half of the repeat and x 80 in the transparent half, 64 to 128. The
    // tile is white, yet the result is red: the texture contributes its alpha and the draw its
    // colour.
    EXPECT_EQ(image.pixelColor(20, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, 50).alpha(), 0);
}

// A brush index without pixels must not make the draw fail or vanish: it goes on as if no brush
// were set.
TEST_F(InkGl, AMissingTileTextureDrawsThePlainColour)
{
    // Texture numbers 9..49 are unused: they have no pixels (3 is the generated "Nebula").
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), Qt::red, 1, 0, 9, 0, nullptr,
                                    nullptr, nullptr, 9, nullptr, false, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, false);
    });
    // The same pixel that the half-transparent tile of the test before leaves empty.
    EXPECT_EQ(image.pixelColor(80, 50), QColor(255, 0, 0));
}

// The fill-texture path differs from the tile brush: it needs the settings, the fill colour and
// the pivot together, and the repeat length comes from the settings' scale.
TEST_F(InkGl, AFillTextureInModeZeroTakesTheFillColourWithTheTextureAlpha)
{
    QImage texture(128, 128, QImage::Format_ARGB32);
    texture.fill(Qt::transparent);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            texture.setPixelColor(x, y, Qt::white);
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind kind, int) {
        return kind == Viewer::TextureSourceKind::FillTexture ? QPixmap::fromImage(texture)
                                                              : QPixmap();
    };
    FillTextureSettings settings;
    settings.index = 4;
    settings.scale = 128.0;
    const QColor fill(0, 0, 255);
    // With the pivot at the origin a repeat starts at scene (0, 0), so texture rows and scene rows
    // coincide at scale 128.
    const QPointF pivot(0, 0);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), fill, 1, 0, 10, 0, nullptr,
                                    nullptr, nullptr, 0, nullptr, false, nullptr, nullptr,
                                    &settings, &fill, &pivot, false);
    });
    // Row 20 is in the opaque top half and row 80 in the transparent bottom half. A texture
    // uploaded upside down would swap the two results.
    EXPECT_EQ(image.pixelColor(50, 20), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(50, 80).alpha(), 0);
}

// A texture twice as wide as it is tall, opaque in its top half: at a repeat of 128 along its
// longer side it repeats every 64 units down, as the painter draws it, so rows 0 to 32 show,
// 32 to 64 do not, and 64 to 96 show again. Stretched to a square repeat it would show 0 to 64.
TEST_F(InkGl, ATextureThatIsNotSquareKeepsItsShape)
{
    QImage texture(256, 128, QImage::Format_ARGB32);
    texture.fill(Qt::transparent);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 256; ++x)
            texture.setPixelColor(x, y, Qt::white);
    // Answers for both kinds and any index, as the loop below sends the same picture through the
    // tile brush and the fill texture.
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind, int) {
        return QPixmap::fromImage(texture);
    };
    FillTextureSettings settings;
    settings.index = 4;
    settings.scale = 128.0;
    const QColor fill(0, 0, 255);
    const QPointF pivot(0, 0);
    for (const bool asTile : {true, false}) {
        SCOPED_TRACE(asTile ? "tile brush" : "fill texture");
        const QImage image = render([&](QPainter& p) {
            return asTile ? viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), fill, 1, 0, 12, 0,
                                                 nullptr, nullptr, nullptr, 3, nullptr, false,
                                                 nullptr, nullptr, nullptr, nullptr, nullptr, false)
                          : viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 100), fill, 1, 0, 13, 0,
                                                 nullptr, nullptr, nullptr, 0, nullptr, false,
                                                 nullptr, nullptr, &settings, &fill, &pivot, false);
        });
        // The rows 16, 48 and 80 are the middles of their bands, away from the edges where
        // filtering blends neighbouring rows. Row 48 tells the shapes apart: with a square repeat
        // it would still be opaque, and row 80 would be empty.
        EXPECT_GT(image.pixelColor(50, 16).alpha(), 200);
        EXPECT_EQ(image.pixelColor(50, 48).alpha(), 0);
        EXPECT_GT(image.pixelColor(50, 80).alpha(), 200);
    }
}

// Reads the counter between draws of a single painter session, so reuse is checked within one
// frame.
TEST_F(InkGl, TheSameMeshDrawnTwiceUploadsOnce)
{
    const DrawingStrokeMesh a = squareMesh(0, 0, 10, 10);
    const DrawingStrokeMesh b = squareMesh(20, 20, 30, 30);
    render([&](QPainter& p) {
        const int before = viewer.inkMeshUploads;
        // The signature, 100 for one mesh and 101 for the other, stands for the content: the
        // caller must change it whenever the vertices change without their number changing.
        drawSolid(p, a, Qt::red, 11, 0, 100);
        drawSolid(p, a, Qt::red, 11, 0, 100);
        EXPECT_EQ(viewer.inkMeshUploads - before, 1);
        drawSolid(p, b, Qt::red, 11, 1, 101);
        drawSolid(p, a, Qt::red, 11, 0, 100);
        // Each mesh keeps its own buffers: going back to "a" uploads nothing.
        EXPECT_EQ(viewer.inkMeshUploads - before, 2);
        return true;
    });
}

// Two figures with the same part and signature 7 are told apart by their figure id alone, so
// dropping one must leave the other resident.
TEST_F(InkGl, MeshesStayOnTheGpuAcrossFramesUntilTheirFigureIsInvalidated)
{
    const DrawingStrokeMesh a = squareMesh(0, 0, 40, 40);
    const DrawingStrokeMesh b = squareMesh(60, 60, 100, 100);
    auto frame = [&](QPainter& p) {
        return drawSolid(p, a, Qt::red, 21, 0, 7) && drawSolid(p, b, Qt::blue, 22, 0, 7);
    };
    const int start = viewer.inkMeshUploads;
    render(frame);
    EXPECT_EQ(viewer.inkMeshUploads - start, 2);
    render(frame);
    EXPECT_EQ(viewer.inkMeshUploads - start, 2);
    // Drops the red square's buffers only. The next frame uploads one mesh, taking the count from
    // 2 to 3; dropping everything would make it 4.
    viewer.invalidateDrawingStrokeGlCacheForFigure(21);
    const QImage image = render(frame);
    EXPECT_EQ(viewer.inkMeshUploads - start, 3);
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, 80), QColor(0, 0, 255));
    // Lies in the gap between the squares, which end at 40 and start at 60.
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
}

// Signature 0 says that the caller cannot vouch for the content, so matching keys and counts are
// not enough to reuse a buffer.
TEST_F(InkGl, AMeshWithoutSignatureIsUploadedOnEveryDrawSoItsNewContentShows)
{
    // Same owner, part and counts, no signature: only the content differs.
    render([&](QPainter& p) { return drawSolid(p, squareMesh(0, 0, 30, 30), Qt::red, 31, 0, 0); });
    const int before = viewer.inkMeshUploads;
    const QImage image = render(
        [&](QPainter& p) { return drawSolid(p, squareMesh(60, 60, 90, 90), Qt::red, 31, 0, 0); });
    EXPECT_EQ(viewer.inkMeshUploads - before, 1);
    EXPECT_EQ(image.pixelColor(75, 75), QColor(255, 0, 0));
    // Buffers reused from the first draw would paint the old square here.
    EXPECT_EQ(image.pixelColor(15, 15).alpha(), 0);
}

// The signature stays 5 while the mesh grows from 8 floats and 6 indices to 10 and 9. The counts
// are thus a second guard beside the signature.
TEST_F(InkGl, ASignedMeshWhoseSizeChangedUnderTheSameKeyIsUploadedAgain)
{
    render([&](QPainter& p) { return drawSolid(p, squareMesh(0, 0, 30, 30), Qt::red, 32, 0, 5); });
    DrawingStrokeMesh bigger = squareMesh(60, 60, 90, 90);
    // The added triangle joins (60, 90), (90, 90) and (0, 90), all on one line. It has no area, so
    // it changes the counts without painting a pixel.
    bigger.vertices.insert(bigger.vertices.end(), {0.0f, 90.0f});
    bigger.indices.insert(bigger.indices.end(), {3, 2, 4});
    const QImage image =
        render([&](QPainter& p) { return drawSolid(p, bigger, Qt::red, 32, 0, 5); });
    EXPECT_EQ(image.pixelColor(75, 75), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(15, 15).alpha(), 0);
}

// Draws ten meshes under a budget for four, then looks at what stayed resident, what was painted
// and what a dropped mesh costs to draw again.
TEST_F(InkGl, TheResidentMeshesKeepToTheirBudgetDroppingTheLeastRecentlyDrawn)
{
    InkMeshGpuStore& store = viewer.inkGl().meshes;
    // A square is 8 floats and 6 indices: 56 bytes. Room for four.
    store.byteBudget = 4 * 56;
    const QImage image = render([&](QPainter& p) {
        bool ok = true;
        // Each square is its own part, 0 to 9, under one signature. The draw stands before "&& ok"
        // so that a failed one does not stop those after it.
        for (int i = 0; i < 10; ++i)
            ok = drawSolid(p, squareMesh(10.0f * i, 0, 10.0f * i + 8, 8), Qt::red, 41, i, 9) && ok;
        return ok;
    });
    // Four squares make 224 bytes, so at most four of the ten can remain. The equality after it
    // checks that the byte count is lowered on eviction too, with nothing left over from dropped
    // meshes.
    EXPECT_LE(store.residentBytes(), store.byteBudget);
    EXPECT_EQ(store.residentBytes(), 56 * store.size());
    // The key starts with figure, part and signature. Part 9 was drawn last and must survive; part
    // 0 was drawn first and must be gone.
    EXPECT_TRUE(store.contains({41, 9, 9, 0}));
    EXPECT_FALSE(store.contains({41, 0, 9, 0}));
    // Eviction frees buffers for later draws and does not undo painting, so all ten squares are
    // visible.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(image.pixelColor(10 * i + 4, 4), QColor(255, 0, 0)) << i;
    // The early squares come back when drawn again.
    const int before = viewer.inkMeshUploads;
    // Same key and counts as the evicted part 0 but at another place. Had the old buffers still
    // been resident, they would have been drawn at the top and (4, 24) would be empty.
    const QImage again = render(
        [&](QPainter& p) { return drawSolid(p, squareMesh(0, 20, 8, 28), Qt::blue, 41, 0, 9); });
    EXPECT_EQ(viewer.inkMeshUploads - before, 1);
    EXPECT_EQ(again.pixelColor(4, 24), QColor(0, 0, 255));
}

// Setting only changed uniforms is right only if each kind of paint also resets what the one
// before it set. Four draws in one session switch between plain colour, gradient and model matrix
// to check this.
TEST_F(InkGl, EachDrawGetsItsOwnPaintThoughUnchangedUniformsAreNotSetAgain)
{
    GradientData g;
    g.stops = {{0.0, Qt::red}, {0.5, Qt::red}, {0.5, Qt::blue}, {1.0, Qt::blue}};
    g.angle = 0.0;
    // The gradient's rectangle is the second mesh's own band, y 40 to 60; its step falls in the
    // middle, at x = 50.
    const QRectF rect(0, 40, 100, 20);
    Figure figure;
    figure.location = QPointF(0, 80);
    const QMatrix4x4 model = figureModelMatrix(figure);
    const QImage image = render([&](QPainter& p) {
        bool ok = drawSolid(p, squareMesh(0, 0, 100, 20), Qt::green, 51, 0, 1);
        ok = viewer.drawInkMeshGl(p, squareMesh(0, 40, 100, 60), Qt::white, 51, 1, 1, 0, nullptr,
                                  nullptr, nullptr, 0, nullptr, false, &g, &rect, nullptr, nullptr,
                                  nullptr, false) &&
             ok;
        // Back to a plain colour and a model matrix, then to no matrix again.
        ok = viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 20), Qt::green, 51, 2, 1, 0, &model,
                                  nullptr, nullptr, 0, nullptr, false, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, false) &&
             ok;
        // With the previous model matrix still in force this band would land at y 100 to 120, off
        // the target, and (50, 30) would stay empty.
        ok = drawSolid(p, squareMesh(0, 20, 100, 40), Qt::red, 51, 3, 1) && ok;
        return ok;
    });
    EXPECT_EQ(image.pixelColor(50, 10), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(25, 50), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(75, 50), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(50, 90), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(50, 30), QColor(255, 0, 0));
    // The gap between the gradient band, ending at 60, and the moved green band, starting at 80.
    EXPECT_EQ(image.pixelColor(50, 70).alpha(), 0);
}

// Draws the same mesh under the same key before and after the release, so only the emptied store
// can explain the second upload.
TEST_F(InkGl, AfterTheGlObjectsAreReleasedTheNextDrawUploadsAfresh)
{
    const DrawingStrokeMesh a = squareMesh(0, 0, 50, 50);
    render([&](QPainter& p) { return drawSolid(p, a, Qt::red, 61, 0, 3); });
    // Releasing GL objects needs the context that owns them to be current.
    viewer.makeCurrent();
    viewer.releaseInkGlObjects();
    EXPECT_EQ(viewer.inkGl().meshes.size(), 0);
    const int before = viewer.inkMeshUploads;
    // The ink program is not prepared again by the test, so the draw itself has to bring back
    // whatever the release took away.
    const QImage image = render([&](QPainter& p) { return drawSolid(p, a, Qt::blue, 61, 0, 3); });
    EXPECT_EQ(viewer.inkMeshUploads - before, 1);
    EXPECT_EQ(image.pixelColor(25, 25), QColor(0, 0, 255));
}

// The lean programs are shortcuts for simpler paints and have to match the full one pixel for
// pixel. One scene, a gradient and a plain translucent mesh under a rotated model matrix, is
// rendered both ways.
TEST_F(InkGl, TheLeanProgramsDrawWhatTheFullProgramDraws)
{
    // A fully opaque tile changes nothing in the paint but needs the full program; without it
    // the same draws take the lean ones.
    QImage opaque(16, 16, QImage::Format_ARGB32);
    opaque.fill(Qt::white);
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind kind, int index) {
        return kind == Viewer::TextureSourceKind::TileBrush && index == 3
                   ? QPixmap::fromImage(opaque)
                   : QPixmap();
    };
    GradientData g;
    // The second stop is translucent, so the comparison also covers how alpha is interpolated and
    // premultiplied.
    g.stops = {{0.0, QColor(255, 200, 0)}, {1.0, QColor(0, 120, 255, 160)}};
    g.angle = 30.0;
    const QRectF rect(0, 0, 100, 60);
    Figure figure;
    figure.location = QPointF(5, 45);
    figure.rotation = 10.0;
    const QMatrix4x4 model = figureModelMatrix(figure);
    auto scene = [&](int brush) {
        // The brush index is captured by value because the parameter is gone once scene() returns;
        // the rest are locals of the test and outlive both renders.
        return [&, brush](QPainter& p) {
            bool ok = viewer.drawInkMeshGl(p, squareMesh(0, 0, 100, 60), Qt::white, 71, 0, 1, 0,
                                           nullptr, nullptr, nullptr, brush, nullptr, false, &g,
                                           &rect, nullptr, nullptr, nullptr, false);
            ok = viewer.drawInkMeshGl(p, squareMesh(0, 0, 60, 30), QColor(200, 0, 90, 140), 71, 1,
                                      1, 0, &model, nullptr, nullptr, brush, nullptr, false,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, false) &&
                 ok;
            return ok;
        };
    };
    const QImage lean = render(scene(0));
    // Checked after the lean render, since that is the draw that needs these programs.
    ASSERT_TRUE(viewer.inkGl().gradient.program && viewer.inkGl().solid.program);
    EXPECT_TRUE(viewer.inkGl().gradient.program->isLinked());
    EXPECT_TRUE(viewer.inkGl().solid.program->isLinked());
    const QImage full = render(scene(3));
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QColor a = lean.pixelColor(x, y);
            const QColor b = full.pixelColor(x, y);
            // A difference of one step per channel is put down to rounding between the programs;
            // anything larger counts the pixel.
            differing += std::abs(a.red() - b.red()) > 1 || std::abs(a.green() - b.green()) > 1 ||
                                 std::abs(a.blue() - b.blue()) > 1 ||
                                 std::abs(a.alpha() - b.alpha()) > 1
                             ? 1
                             : 0;
        }
    EXPECT_EQ(differing, 0);
    // Two blank images would also be equal, so both meshes are shown to be there. Row 60 is just
    // below the gradient's square, so what is seen at (30, 60) comes from the second mesh.
    EXPECT_GT(lean.pixelColor(50, 5).alpha(), 200);
    EXPECT_GT(lean.pixelColor(30, 60).alpha(), 0);
}

// A draw that cannot be done returns false and logs why, but not again for the same figure and
// reason, or a repaint loop would flood the log.
TEST_F(InkGl, RefusalsAreLoggedOncePerStageFigureAndDetail)
{
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    // A painter on a QImage has no GL surface behind it, so the ink mesh has to be refused.
    QPainter painter(&target);
    const DrawingStrokeMesh mesh = squareMesh(0, 0, 10, 10);
    EXPECT_FALSE(drawSolid(painter, mesh, Qt::red, 41, 0, 1));
    EXPECT_FALSE(drawSolid(painter, mesh, Qt::red, 41, 0, 1));
    EXPECT_FALSE(drawSolid(painter, mesh, Qt::red, 42, 0, 1));
    painter.end();
    // Figure 41 was refused twice and is reported once; figure 42 has a line of its own, as the
    // figure is part of what makes a refusal new.
    EXPECT_EQ(linesContaining("[InkGL] FAIL stage=painter fig=41 device=QImage glBacked=no"), 1);
    EXPECT_EQ(linesContaining("[InkGL] FAIL stage=painter fig=42 device=QImage glBacked=no"), 1);

    render([&](QPainter& p) {
        // Three vertices but no indices: nothing can be drawn, and this is refused even though the
        // painter is a suitable one.
        EXPECT_FALSE(drawSolid(p, DrawingStrokeMesh{{0, 0, 1, 0, 1, 1}, {}}, Qt::red, 43, 0, 1));
        return true;
    });
    EXPECT_EQ(linesContaining("[InkGL] FAIL stage=mesh fig=43 empty mesh"), 1);
    // The diagnostics switch is off in the test environment: no success lines.
    render([&](QPainter& p) { return drawSolid(p, mesh, Qt::red, 44, 0, 1); });
    EXPECT_EQ(linesContaining("[InkGL] drew"), 0);
}

// Runs inside render() because the result depends on an active painter on the device and on the
// 100 x 100 viewport.
TEST_F(InkGl, TheSceneToNdcMatrixFollowsTheDeviceTransformAndViewport)
{
    render([&](QPainter& p) {
        p.translate(10, 20);
        p.scale(2, 2);
        // The painter maps (5, 5) to (10 + 2 x 5, 20 + 2 x 5). Device y grows downwards and NDC y
        // upwards, hence the flipped sign for y in the expected value.
        const QMatrix4x4 m = viewer.stampSceneToNdcMatrix(p);
        // Scene (5, 5) is device (20, 30): NDC (2 x 20 / 100 - 1, 1 - 2 x 30 / 100).
        const QVector4D ndc = m * QVector4D(5, 5, 0, 1);
        EXPECT_NEAR(ndc.x(), -0.6, 1e-5);
        EXPECT_NEAR(ndc.y(), 0.4, 1e-5);
        // The point helper has to agree with the matrix, or things placed by one would drift from
        // meshes drawn by the other.
        const QPointF point = viewer.inkScenePointToNdc(p, QPointF(5, 5));
        EXPECT_NEAR(point.x(), -0.6, 1e-5);
        EXPECT_NEAR(point.y(), 0.4, 1e-5);
        return true;
    });
}

// Follows the cache by pointer: the same pointer means a hit, different pointers mean separate
// uploads.
TEST_F(InkGl, FillTexturesAreCachedByIndexModeAndColour)
{
    QImage texture(8, 8, QImage::Format_ARGB32);
    texture.fill(Qt::white);
    viewer.textureSourceOverride = [&](Viewer::TextureSourceKind, int) {
        return QPixmap::fromImage(texture);
    };
    const auto red = viewer.getOrUploadFillTexture(7, Qt::red, false);
    const auto blue = viewer.getOrUploadFillTexture(7, Qt::blue, false);
    ASSERT_TRUE(red && blue);
    EXPECT_NE(red.get(), blue.get());
    EXPECT_EQ(viewer.getOrUploadFillTexture(7, Qt::red, false).get(), red.get());
    // The override has pixels for any index, so these null results come from the index being
    // refused and not from a missing picture.
    EXPECT_EQ(viewer.getOrUploadFillTexture(0, Qt::red, false), nullptr);
    EXPECT_EQ(viewer.getOrUploadFillTexture(60, Qt::red, false), nullptr);
    EXPECT_EQ(viewer.getOrUploadTileBrushTexture(100), nullptr); // a stamp, not a tile
    EXPECT_EQ(viewer.getOrUploadTileBrushTexture(0), nullptr);
    ASSERT_NE(viewer.getOrUploadTileBrushTexture(5), nullptr);
    EXPECT_EQ(viewer.getOrUploadTileBrushTexture(5).get(),
              viewer.getOrUploadTileBrushTexture(5).get());
    // Tiling relies on coordinates beyond 0..1 wrapping round, so the cached texture has to be set
    // to repeat.
    EXPECT_EQ(red->wrapMode(QOpenGLTexture::DirectionS), QOpenGLTexture::Repeat);

    // Only a texture tinted on upload (mode 0, above) is one per colour. One that keeps its own
    // colours (mode 2), or that the shader colours by the fill (modes 1 and 3), is the same
    // texture in any fill colour.
    QPixmap own(8, 8);
    own.fill(Qt::green);
    // The last argument decides whether the tile keeps its own colours; the ASSERTs below pin down
    // the colour mode each tile gets, on which the sharing expected in the loop depends.
    const int keeps = BrushTextures::registerUserTile(own, 0, QStringLiteral("Own"), 8, 8, true);
    const int takes = BrushTextures::registerUserTile(own, 0, QStringLiteral("Takes"), 8, 8, false);
    ASSERT_GE(keeps, BrushTextures::kFirstTileIndex);
    ASSERT_GE(takes, BrushTextures::kFirstTileIndex);
    ASSERT_EQ(BrushTextures::effectiveFillTextureColorMode(keeps, false), 2);
    ASSERT_EQ(BrushTextures::effectiveFillTextureColorMode(keeps, true), 3);
    ASSERT_EQ(BrushTextures::effectiveFillTextureColorMode(takes, false), 1);
    const struct
    {
        int index;
        bool tint;
    } modes[] = {{keeps, false}, {keeps, true}, {takes, false}};
    for (const auto& c : modes) {
        SCOPED_TRACE(BrushTextures::effectiveFillTextureColorMode(c.index, c.tint));
        const auto inRed = viewer.getOrUploadFillTexture(c.index, Qt::red, c.tint);
        const auto inBlue = viewer.getOrUploadFillTexture(c.index, Qt::blue, c.tint);
        ASSERT_TRUE(inRed && inBlue);
        // One pointer for both colours: a separate upload per fill colour would only hold the same
        // pixels again.
        EXPECT_EQ(inRed.get(), inBlue.get());
    }
    // The tile registry is not part of the fixture, so tiles registered here would otherwise still
    // be there for later tests.
    BrushTextures::unregisterUserTile(keeps);
    BrushTextures::unregisterUserTile(takes);

    viewer.destroyCachedOpenGlTextures();
    EXPECT_TRUE(viewer.fillTextures.isEmpty());
    EXPECT_TRUE(viewer.tileBrushTextures.isEmpty());
}

// The first texel of a texture, read through a framebuffer it is attached to.
static QColor firstTileTexel(QOpenGLTexture& texture)
{
    // Texture contents are read by attaching the texture to a temporary framebuffer and reading
    // one pixel of it. The caller must have the texture's context current.
    QOpenGLFunctions* f = QOpenGLContext::currentContext()->functions();
    GLuint fbo = 0;
    f->glGenFramebuffers(1, &fbo);
    f->glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    f->glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                              texture.textureId(), 0);
    unsigned char rgba[4] = {0, 0, 0, 0};
    f->glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The default framebuffer of a context need not be number 0, so its number is asked for.
    // Deleting the temporary framebuffer detaches the texture but leaves it alive.
    f->glBindFramebuffer(GL_FRAMEBUFFER,
                         QOpenGLContext::currentContext()->defaultFramebufferObject());
    f->glDeleteFramebuffers(1, &fbo);
    return QColor(rgba[0], rgba[1], rgba[2], rgba[3]);
}

TEST_F(InkGl, ATilePutAtAReusedIndexIsUploadedAfresh)
{
    // A project's tiles go back to the indexes saved with it, so the next project opened may
    // hold another picture at an index the cache has already uploaded.
    auto solid = [](QColor colour) {
        QPixmap tile(4, 4);
        tile.fill(colour);
        return tile;
    };
    // A free index is asked for so that the tile does not take the place of one registered
    // elsewhere.
    const int index = BrushTextures::allocateNextUserTileBrushIndex();
    ASSERT_EQ(BrushTextures::registerProjectUserTile(solid(Qt::red), index, QString(), 4, 4, true),
              index);
    const auto redTile = viewer.getOrUploadTileBrushTexture(index);
    const auto redFill = viewer.getOrUploadFillTexture(index, Qt::black, false);
    ASSERT_TRUE(redTile && redFill);
    EXPECT_EQ(firstTileTexel(*redTile), QColor(Qt::red));
    EXPECT_EQ(viewer.getOrUploadTileBrushTexture(index).get(), redTile.get());
    // As long as the registration stands, both caches must hit. This rules out passing the later
    // checks by simply uploading on each request.
    EXPECT_EQ(viewer.getOrUploadFillTexture(index, Qt::black, false).get(), redFill.get());

    // From here the same index stands for another picture, of the same size, so neither index nor
    // dimensions can reveal the change.
    BrushTextures::clearProjectEmbeddedTiles();
    ASSERT_EQ(BrushTextures::registerProjectUserTile(solid(Qt::blue), index, QString(), 4, 4, true),
              index);
    const auto blueTile = viewer.getOrUploadTileBrushTexture(index);
    const auto blueFill = viewer.getOrUploadFillTexture(index, Qt::black, false);
    ASSERT_TRUE(blueTile && blueFill);
    EXPECT_EQ(firstTileTexel(*blueTile), QColor(Qt::blue));
    // The fill colour asked for is black, so blue can come only from the new tile's own pixels.
    EXPECT_EQ(firstTileTexel(*blueFill), QColor(Qt::blue));
    // The shared pointers held by the test keep the wrapper objects alive, which makes it possible
    // to ask whether their GL textures were destroyed.
    EXPECT_FALSE(redTile->isCreated());
    EXPECT_FALSE(redFill->isCreated());
    EXPECT_EQ(viewer.getOrUploadTileBrushTexture(index).get(), blueTile.get());
    BrushTextures::clearProjectEmbeddedTiles();
}

// The mask texture is cached per image. It has to follow both the picture itself and the flag that
// selects its clear variant.
TEST_F(InkGl, AnImageMaskIsUploadedAgainOnlyWhenItsPictureChanges)
{
    d.images.clear();
    Image image;
    QPixmap first(4, 4);
    first.fill(Qt::red);
    image.pixmap = first;
    d.images.push_back(image);
    const auto a = viewer.getOrUploadImageMaskTexture(0);
    ASSERT_NE(a, nullptr);
    // Nothing has changed since the first request, so the same texture comes back.
    EXPECT_EQ(viewer.getOrUploadImageMaskTexture(0).get(), a.get());
    QPixmap second(6, 6);
    second.fill(Qt::blue);
    d.images[0].pixmap = second;
    const auto b = viewer.getOrUploadImageMaskTexture(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->width(), 6);
    EXPECT_FALSE(a->isCreated()); // the stale texture was destroyed
    // There is one image, at index 0: an index past the end and a negative one both give null.
    EXPECT_EQ(viewer.getOrUploadImageMaskTexture(1), nullptr);
    EXPECT_EQ(viewer.getOrUploadImageMaskTexture(-1), nullptr);

    // A picture set to clear its background masks with its clear variant: the white that
    // surrounds its red middle is transparent there, and opaque in the picture itself.
    QImage framed(6, 6, QImage::Format_ARGB32);
    framed.fill(Qt::white);
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            framed.setPixelColor(x, y, Qt::red);
    d.images[0].pixmap = QPixmap::fromImage(framed);
    const auto plain = viewer.getOrUploadImageMaskTexture(0);
    ASSERT_NE(plain, nullptr);
    // The first texel is in the white border, the part that the two variants show differently.
    EXPECT_EQ(firstTileTexel(*plain), QColor(Qt::white));
    // Only the flag changes and the picture stays the same, so a cache that compared pictures
    // alone would hand back the opaque texture.
    d.images[0].ClearImage = true;
    const auto cleared = viewer.getOrUploadImageMaskTexture(0);
    ASSERT_NE(cleared, nullptr);
    EXPECT_EQ(firstTileTexel(*cleared).alpha(), 0);
    d.images[0].ClearImage = false;
    // Switching the flag back must bring the opaque variant again, not the clear one uploaded
    // last.
    const auto plainAgain = viewer.getOrUploadImageMaskTexture(0);
    ASSERT_NE(plainAgain, nullptr);
    EXPECT_EQ(firstTileTexel(*plainAgain), QColor(Qt::white));
    d.images.clear();
}

// The path covers 20 to 60 on both axes. Its mesh is built by the fill cache, whose entry is
// looked up by a key derived from the figure id.
TEST_F(InkGl, FigureFillsDrawThroughTheFillCache)
{
    Figure figure;
    figure.id = 12;
    figure.location = QPointF(10, 10);
    QPainterPath path;
    path.addRect(20, 20, 40, 40);
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(255, 0, 255));
    const QImage image = render([&](QPainter& p) {
        return viewer.drawFigureFillGl(p, figure, path, paint, path.boundingRect());
    });
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 0, 255));
    EXPECT_EQ(image.pixelColor(70, 70).alpha(), 0);
    // Fill keys are -(id) - 100000, here -12 - 100000, which keeps them apart from the positive
    // ids used for strokes.
    EXPECT_TRUE(viewer.figureFillGlCache.contains(-100012));
    viewer.invalidateFigureFillGlCacheForFigure(12);
    EXPECT_FALSE(viewer.figureFillGlCache.contains(-100012));
}

// A figure id may be as large as an int holds: the fill of the largest id has an owner of its own
// in the resident store, and dropping it leaves alone the strokes of the figure whose id a 32-bit
// key -(id) - 100000 would have wrapped onto.
TEST_F(InkGl, TheFillOfTheLargestFigureIdKeepsToItsOwnResidentMeshes)
{
    Figure figure;
    figure.id = std::numeric_limits<int>::max();
    QPainterPath path;
    path.addRect(20, 20, 40, 40);
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(255, 0, 255));
    // -2147483647 - 100000 taken modulo 2^32.
    const int wrapped = int((qint64(1) << 31) - 100000 + 1);
    ASSERT_EQ(wrapped, 2147383649);
    const DrawingStrokeMesh stroke = squareMesh(70, 70, 90, 90);
    const QImage image = render([&](QPainter& p) {
        return viewer.drawFigureFillGl(p, figure, path, paint, path.boundingRect()) &&
               drawSolid(p, stroke, Qt::blue, wrapped, 0, 5);
    });
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 0, 255));
    EXPECT_EQ(image.pixelColor(80, 80), QColor(0, 0, 255));
    const InkMeshGpuStore& store = viewer.inkGl().meshes;
    // Just the stroke: if the fill had been stored under the wrapped key, this owner would hold
    // more than one mesh.
    EXPECT_EQ(store.ownerSize(wrapped), 1);

    viewer.invalidateFigureFillGlCacheForFigure(figure.id);
    EXPECT_TRUE(viewer.figureFillGlCache.isEmpty());
    EXPECT_EQ(store.ownerSize(wrapped), 1);
    // An unchanged counter proves that the stroke's buffers survived the removal of the fill; the
    // size check above sees the entry, this one its use.
    const int before = viewer.inkMeshUploads;
    render([&](QPainter& p) { return drawSolid(p, stroke, Qt::blue, wrapped, 0, 5); });
    EXPECT_EQ(viewer.inkMeshUploads, before);
}

namespace {

// Set for the child process alone. It keeps the parent's case from starting further children and
// lets the child's case run.
constexpr const char* kInkDebugChild = "VK_INK_DEBUG_LINES_CHILD";

} // namespace

// With the ink diagnostics switched on, a figure's first successful draw is reported once per
// run, with its triangles, vertices and colour; later draws of it say nothing.
TEST(InkGlDebugLines, EachFiguresFirstDrawIsReportedOnce)
{
    if (qEnvironmentVariableIsSet(kInkDebugChild))
        GTEST_SKIP() << "the parent's case";
    // The diagnostics are off in this process, and "once per run" needs a fresh run, so the case
    // is carried out by a second copy of the test program with the switch set.
    QProcess child;
    QProcessEnvironment env = vktest::childTestEnvironment();
    env.insert(kInkDebugChild, "1");
    env.insert("VREL_INK_GL_DEBUG", "1");
    child.setProcessEnvironment(env);
    // Failures and log messages of the child then arrive in one stream, which is printed if an
    // expectation here fails.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=InkGlDebugChild.DrawsTwoFigures"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // The exit code alone is not enough: it is also 0 when the filter matches no test or the case
    // is skipped.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}

// Same fixture, but active only in the child. When skipped, InkGl::SetUp does not run, so the
// inherited TearDown has to cope with a null framebuffer, device and handler.
class InkGlDebugChild : public InkGl
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet(kInkDebugChild))
            GTEST_SKIP() << "runs in the child process only";
        InkGl::SetUp();
    }
};

// Four draws of two figures: figure 61 with two parts and once more in a second frame, figure 62
// once. Two lines are expected, so neither a new part nor a new frame makes a figure new again.
TEST_F(InkGlDebugChild, DrawsTwoFigures)
{
    const DrawingStrokeMesh mesh = squareMesh(0, 0, 10, 10);
    render([&](QPainter& p) {
        return drawSolid(p, mesh, Qt::red, 61, 0, 1) && drawSolid(p, mesh, Qt::red, 61, 1, 2) &&
               drawSolid(p, mesh, Qt::blue, 62, 0, 1);
    });
    render([&](QPainter& p) { return drawSolid(p, mesh, Qt::red, 61, 0, 1); });
    EXPECT_EQ(linesContaining("[InkGL] drew"), 2);
    EXPECT_EQ(linesContaining("[InkGL] drew fig=61 tris=2 verts=4 color=(1.000,0.000,0.000,1.000)"),
              1);
    EXPECT_EQ(linesContaining("[InkGL] drew fig=62 tris=2 verts=4 color=(0.000,0.000,1.000,1.000)"),
              1);
}

// The group warp on the GPU: points of a clip on a rubber chain mapped by the shader library
// (read back through transform feedback) land where the CPU mapping puts them; the spine
// texture's size, decimation and upload key; chains the GPU cannot bend.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QTest>

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Builds one chain link. `setLengthAndAngle()` comes after `location` is filled in, as it takes no
// arguments and works from the bone's own fields.
Segment warpGlBone(int id, int parent, const QPointF& vector, bool rubber)
{
    Segment bone;
    bone.id = id;
    bone.parent = parent;
    bone.location = vector;
    bone.rubber = rubber;
    bone.setLengthAndAngle();
    return bone;
}

// Carries no `#version` line, because `mapOnGpu` puts that and the warp library in front of it;
// the library supplies `GroupWarpFrame` and `mapGroupWarpFrame`. The two outputs make 2 + 4 = 6
// floats per vertex, the record size that the read-back relies on. `gl_Position` is a constant
// since nothing is rasterized.
const char* const kFeedbackVertexMain = R"GLSL(
in vec2 aPos;
out vec2 vMapped;
out vec4 vExtra;
void main() {
    GroupWarpFrame f = mapGroupWarpFrame(aPos);
    vMapped = f.pos;
    vExtra = vec4(f.tangent, f.taper, f.fraction);
    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);
}
)GLSL";

// Only completes the program for linking; with rasterization discarded during the draw it never
// runs.
const char* const kFeedbackFragment = R"GLSL(#version 150
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)GLSL";

// A straight spine of `count` samples along +x, `length` long.
void straightSpine(GroupWarpData& warp, int count, double length)
{
    // The old samples go first, so a spine can be laid again over an earlier one. All four arrays
    // stay the same length, one entry per sample.
    warp.spinePoints.clear();
    warp.spineTangents.clear();
    warp.spineNormals.clear();
    warp.spineFractions.clear();
    for (int i = 0; i < count; ++i) {
        // Dividing by `count - 1` puts samples on both ends, so `count` must be at least 2. With 9
        // samples over a length of 100, i = 4 gives f = 0.5 and the point (50, 0), and i = 8 gives
        // exactly (100, 0).
        const double f = static_cast<double>(i) / (count - 1);
        warp.spinePoints.push_back(QPointF(f * length, 0.0));
        warp.spineTangents.push_back(QPointF(1.0, 0.0));
        warp.spineNormals.push_back(QPointF(0.0, 1.0));
        warp.spineFractions.push_back(f);
    }
    warp.targetLength = length;
}

} // namespace

class GroupWarpOnGpu : public ::testing::Test
{
protected:
    // The viewer has to be exposed before its context is used. The context is then left current,
    // and the test bodies rely on that for their own GL calls.
    void SetUp() override
    {
        Utilities::instance().resetState();
        d.setViewer(&viewer);
        viewer.resize(200, 200);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
    }
    void TearDown() override
    {
        // GL textures can only be freed with their context current, so this happens before
        // `doneCurrent()`. The director is a singleton that outlives the fixture, so it must let
        // go of the viewer before that member is destroyed.
        viewer.makeCurrent();
        viewer.destroyCachedOpenGlTextures();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    // Maps the points through the warp library with the viewer's active warp and spine texture;
    // each result is (x, y) and the frame's (tangent x, tangent y, taper, fraction).
    std::vector<std::array<float, 6>> mapOnGpu(const std::vector<QPointF>& points)
    {
        // Needs the viewer's context current and `viewer.groupWarp` already set up. The checks
        // here are EXPECT and not ASSERT because gtest's fatal assertions cannot be used in a
        // function that returns a value.
        QOpenGLExtraFunctions* gl = viewer.context()->extraFunctions();
        QOpenGLShaderProgram program;
        // GLSL wants `#version` ahead of all other code, and the library's functions must be
        // declared before the main that calls them, which fixes this order.
        const QByteArray vertex =
            QByteArray("#version 150\n") + GroupWarpGl::glslLibrary150() + kFeedbackVertexMain;
        EXPECT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertex))
            << program.log().toStdString();
        EXPECT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Fragment, kFeedbackFragment));
        // The captured outputs have to be named before `link()`, or they take no effect.
        // Interleaving them in this order gives x, y, tangent x, tangent y, taper, fraction for
        // each vertex, which is the layout of one `std::array<float, 6>`.
        const char* varyings[] = {"vMapped", "vExtra"};
        gl->glTransformFeedbackVaryings(program.programId(), 2, varyings, GL_INTERLEAVED_ATTRIBS);
        EXPECT_TRUE(program.link()) << program.log().toStdString();

        const bool onGpu = viewer.ensureGroupWarpSpineTexture();
        EXPECT_TRUE(onGpu);
        program.bind();
        viewer.applyGroupWarpGlUniforms(&program, onGpu);
        // The spine texture is bound on unit 1, then unit 0 is made active again so that later
        // texture binds do not replace it.
        gl->glActiveTexture(GL_TEXTURE1);
        viewer.groupWarpSpineTexture->bind();
        gl->glActiveTexture(GL_TEXTURE0);

        std::vector<float> input;
        for (const QPointF& p : points) {
            input.push_back(static_cast<float>(p.x()));
            input.push_back(static_cast<float>(p.y()));
        }
        // The vertex array must be bound before the attribute is set up, since it is what records
        // the attribute's buffer and layout.
        QOpenGLVertexArrayObject vao;
        vao.create();
        vao.bind();
        QOpenGLBuffer source(QOpenGLBuffer::VertexBuffer);
        source.create();
        source.bind();
        source.allocate(input.data(), static_cast<int>(input.size() * sizeof(float)));
        const int location = program.attributeLocation("aPos");
        program.enableAttributeArray(location);
        program.setAttributeBuffer(location, GL_FLOAT, 0, 2);

        const int count = static_cast<int>(points.size());
        GLuint feedback = 0;
        gl->glGenBuffers(1, &feedback);
        gl->glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, feedback);
        // Room for exactly one record per point: 143 points take 143 * 6 * 4 = 3432 bytes.
        gl->glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER, count * 6 * sizeof(float), nullptr,
                         GL_STATIC_READ);
        gl->glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, feedback);
        // Only the vertex stage is wanted, so rasterization is off just for this draw. Drawing as
        // points writes one record per input vertex in input order, so result i belongs to point
        // i.
        gl->glEnable(GL_RASTERIZER_DISCARD);
        gl->glBeginTransformFeedback(GL_POINTS);
        gl->glDrawArrays(GL_POINTS, 0, count);
        gl->glEndTransformFeedback();
        gl->glDisable(GL_RASTERIZER_DISCARD);

        std::vector<std::array<float, 6>> out(points.size());
        // Feedback has ended by now, and a plain read mapping waits for the GPU to finish writing.
        // If mapping fails, the results stay zero.
        const void* mapped = gl->glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                                                  count * 6 * sizeof(float), GL_MAP_READ_BIT);
        EXPECT_NE(mapped, nullptr);
        if (mapped)
            std::memcpy(out.data(), mapped, out.size() * sizeof(out[0]));
        gl->glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
        gl->glDeleteBuffers(1, &feedback);
        program.release();
        vao.release();
        return out;
    }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(GroupWarpOnGpu, AClipOnAFourSegmentRubberChainMapsAsOnTheCpu)
{
    // Three rubber segments and the clip segment that ends the chain, zig-zagging so that the
    // centre line bends both ways.
    Figure figure;
    figure.id = 1;
    figure.location = QPointF(20.0, 150.0);
    figure.addSegment(warpGlBone(1, -1, {40.0, -60.0}, true));
    figure.addSegment(warpGlBone(2, 1, {50.0, 30.0}, true));
    figure.addSegment(warpGlBone(3, 2, {40.0, -50.0}, true));
    Segment end = warpGlBone(4, 3, {30.0, 40.0}, false);
    // Matches `clip.id` below, tying the last segment to the clip.
    end.segGroupId = 8;
    figure.addSegment(end);
    Group clip;
    clip.id = 8;
    clip.length = 100.0;
    clip.width = 100.0;
    // Set on the figure's own segment, as that is the one handed to the warp, and before the warp
    // begins.
    figure.segments[3].taperStart = 0.6;
    figure.segments[3].thickness = 1.5;

    ASSERT_TRUE(viewer.beginRubberWarpForGroupSegment(figure, figure.segments[3], clip));
    // Two samples could only describe a straight line, which would not exercise the bends.
    ASSERT_GE(viewer.groupWarp.spinePoints.size(), 3u);

    // A grid over the clip's square and a little beyond the axis' ends.
    std::vector<QPointF> points;
    // x runs from -50 to 50 and y from -60 to 60, so the first and last y rows lie 10 units
    // outside a clip 100 long; 11 * 13 = 143 points in all.
    for (int i = 0; i <= 10; ++i)
        for (int j = 0; j <= 12; ++j)
            points.push_back(QPointF(-50.0 + 10.0 * i, -60.0 + 10.0 * j));
    const auto gpu = mapOnGpu(points);
    ASSERT_EQ(gpu.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF cpu = viewer.mapGroupWarpPoint(points[i]);
        const WarpFrame frame = viewer.mapGroupWarpFrame(points[i]);
        // The shader works in floats and the CPU in doubles, so results are compared within a
        // tolerance, wider for positions than for unit directions.
        EXPECT_NEAR(gpu[i][0], cpu.x(), 1e-2) << points[i].x() << "," << points[i].y();
        EXPECT_NEAR(gpu[i][1], cpu.y(), 1e-2) << points[i].x() << "," << points[i].y();
        EXPECT_NEAR(gpu[i][2], frame.xAxis.x(), 1e-3);
        EXPECT_NEAR(gpu[i][3], frame.xAxis.y(), 1e-3);
        // The shader's taper already includes the stamp scale, while the CPU frame keeps it apart,
        // hence the product.
        EXPECT_NEAR(gpu[i][4], frame.scale * viewer.groupWarp.stampScale, 1e-3);
    }
}

TEST_F(GroupWarpOnGpu, AnAffineOuterLayerIsPartOfTheGpuChain)
{
    GroupWarpData& warp = viewer.groupWarp;
    warp.active = true;
    warp.sourceOrigin = QPointF(0.0, 0.0);
    // The source axis runs along +y and the spine along +x, so the inner layer turns the points as
    // well as stretching 50 units to 100.
    warp.sourceTangent = QPointF(0.0, 1.0);
    warp.sourceNormal = QPointF(-1.0, 0.0);
    warp.sourceLength = 50.0;
    straightSpine(warp, 9, 100.0);
    auto outer = std::make_shared<GroupWarpData>();
    outer->active = true;
    outer->affine = true;
    outer->hasLocalTransform = true;
    // QTransform applies these from last to first: (10, 0) is scaled to (20, 0), turned to about
    // (17.3, 10), then moved to about (22.3, 17).
    outer->localTransform = QTransform().translate(5.0, 7.0).rotate(30.0).scale(2.0, 2.0);
    warp.outer = outer;

    // The source axis covers y from 0 to 50, so the last two points lie 10 past its end and 8
    // before its start.
    const std::vector<QPointF> points = {{0.0, 0.0}, {-3.0, 25.0}, {4.0, 60.0}, {1.0, -8.0}};
    const auto gpu = mapOnGpu(points);
    // Checked after `mapOnGpu`, which calls `ensureGroupWarpSpineTexture()`. The affine layer has
    // an entry of its own, but (0, 0), as it brings no spine samples.
    ASSERT_EQ(viewer.groupWarpSpineLayers.size(), 2u);
    EXPECT_EQ(viewer.groupWarpSpineLayers[1], std::make_pair(0, 0));
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF cpu = viewer.mapGroupWarpPoint(points[i]);
        EXPECT_NEAR(gpu[i][0], cpu.x(), 1e-3);
        EXPECT_NEAR(gpu[i][1], cpu.y(), 1e-3);
        EXPECT_NEAR(gpu[i][4], 2.0, 1e-4) << "the affine layer's scale";
    }
}

TEST_F(GroupWarpOnGpu, SpineTextureSizeDecimationAndUploads)
{
    // A reference to the viewer's own warp, so each change below is seen by the next
    // `ensureGroupWarpSpineTexture()` call.
    GroupWarpData& warp = viewer.groupWarp;
    warp.active = true;
    warp.sourceLength = 10.0;
    straightSpine(warp, 300, 300.0);
    ASSERT_TRUE(viewer.ensureGroupWarpSpineTexture());
    // Each sample takes two texels in a single row: 300 samples make a width of 600.
    EXPECT_EQ(viewer.groupWarpSpineTexture->width(), 600);
    EXPECT_EQ(viewer.groupWarpSpineTexture->height(), 1);
    EXPECT_EQ(viewer.groupWarpSpineTexelPairs, 300);
    EXPECT_EQ(viewer.groupWarpSpineUploads, 1);
    ASSERT_TRUE(viewer.ensureGroupWarpSpineTexture());
    EXPECT_EQ(viewer.groupWarpSpineUploads, 1) << "unchanged samples upload once";

    straightSpine(warp, 5000, 5000.0);
    ASSERT_TRUE(viewer.ensureGroupWarpSpineTexture());
    EXPECT_EQ(viewer.groupWarpSpineUploads, 2);
    // A long spine is thinned to 1024 samples, about one in five here, while the total still
    // reports all 5000. The first and last samples survive, so the curve keeps its full extent.
    EXPECT_EQ(viewer.groupWarpSpineTexelPairs, 1024);
    EXPECT_EQ(viewer.groupWarpSpineSampleTotal, 5000);
    EXPECT_EQ(viewer.groupWarpSpineTexture->width(), 2048);
    ASSERT_EQ(viewer.groupWarpSpineStaging.size(), 1024u);
    EXPECT_FLOAT_EQ(viewer.groupWarpSpineStaging.front().pointX, 0.0f);
    EXPECT_FLOAT_EQ(viewer.groupWarpSpineStaging.back().pointX, 5000.0f);
    EXPECT_FLOAT_EQ(viewer.groupWarpSpineStaging.back().fraction, 1.0f);

    // Clearing the warp leaves nothing to draw, but keeps the texture with its key and counts:
    // the same spine begun again, as every paint begins it, is not uploaded again.
    viewer.clearGroupWarp();
    // The key of the current warp is 0 when there is none; the key stored with the texture is a
    // separate value and survives.
    EXPECT_EQ(viewer.groupWarpSpineUploadKey(), 0u);
    EXPECT_FALSE(viewer.ensureGroupWarpSpineTexture());
    warp.active = true;
    warp.sourceLength = 10.0;
    straightSpine(warp, 5000, 5000.0);
    ASSERT_TRUE(viewer.ensureGroupWarpSpineTexture());
    EXPECT_EQ(viewer.groupWarpSpineUploads, 2);
    ASSERT_EQ(viewer.groupWarpSpineTexelPairs, 1024);
    EXPECT_EQ(viewer.groupWarpSpineSampleTotal, 5000);

    // Releasing the textures forgets the spine with its texture: its key and both counts.
    viewer.destroyCachedOpenGlTextures();
    EXPECT_EQ(viewer.groupWarpSpineTexture, nullptr);
    EXPECT_EQ(viewer.groupWarpSpineStoredKey, 0u);
    EXPECT_EQ(viewer.groupWarpSpineSampleTotal, 0);
    EXPECT_EQ(viewer.groupWarpSpineTexelPairs, 0);
}

TEST_F(GroupWarpOnGpu, SkinLayersDegenerateSpinesAndLongChainsStayOnTheCpu)
{
    GroupWarpData& warp = viewer.groupWarp;
    warp.active = true;
    warp.sourceLength = 10.0;
    straightSpine(warp, 4, 30.0);
    // The baseline: this spine is eligible, so each refusal below comes from the one thing
    // changed.
    EXPECT_TRUE(viewer.groupWarpChainGpuEligible());

    auto affine = [] {
        auto layer = std::make_shared<GroupWarpData>();
        layer->active = true;
        layer->affine = true;
        return layer;
    };
    // Linked outward from the spine layer: warp, second, third, fourth.
    auto second = affine();
    auto third = affine();
    auto fourth = affine();
    third->outer = fourth;
    second->outer = third;
    warp.outer = second;
    EXPECT_FALSE(viewer.groupWarpChainGpuEligible()) << "four layers";
    // Back to a single layer, so that the copy below is refused for its skin and not for its
    // depth.
    warp.outer.reset();

    GroupWarpData skin = warp;
    skin.skinActive = true;
    skin.skinPoses.resize(1);
    viewer.groupWarp = skin;
    EXPECT_FALSE(viewer.groupWarpChainGpuEligible());
    EXPECT_FALSE(viewer.ensureGroupWarpSpineTexture());

    // Drops the skin, leaving the short axis as the only reason to refuse.
    viewer.clearGroupWarp();
    viewer.groupWarp.active = true;
    // Tiny but not zero, so the refusal has to come from a threshold and not from a comparison
    // with zero.
    viewer.groupWarp.sourceLength = 1e-8;
    straightSpine(viewer.groupWarp, 4, 30.0);
    EXPECT_FALSE(viewer.ensureGroupWarpSpineTexture()) << "a source axis of no length";
}

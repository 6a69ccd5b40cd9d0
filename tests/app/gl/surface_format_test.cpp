// The program's surface format must give a working core-profile context on the machines we run
// on: Mesa's software renderer under Xvfb in tests and CI.
#include "app/surface_format.h"

#include "common/gl_test_context.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QOpenGLShaderProgram>
#include <QOpenGLVertexArrayObject>

using GlContext = vktest::GlTestContext;

TEST(SurfaceFormat, AsksForCoreProfileWithStencilAndSamples)
{
    const QSurfaceFormat format = programSurfaceFormat();
    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(format.majorVersion(), 4);
    EXPECT_EQ(format.minorVersion(), 1);
    EXPECT_EQ(format.profile(), QSurfaceFormat::CoreProfile);
    EXPECT_EQ(format.samples(), 8);
    EXPECT_EQ(format.stencilBufferSize(), 8);
}

TEST(SurfaceFormat, DriverGrantsA41CoreContextWithStencil)
{
    GlContext gl;
    ASSERT_TRUE(gl.make());
    const QSurfaceFormat granted = gl.context.format();
    EXPECT_GE(std::make_pair(granted.majorVersion(), granted.minorVersion()), std::make_pair(4, 1));
    EXPECT_EQ(granted.profile(), QSurfaceFormat::CoreProfile);
    EXPECT_GE(granted.stencilBufferSize(), 8);
}

// Draws a triangle with a 410 core shader into a multisampled frame buffer, resolves it and
// checks pixels inside and outside the shape.
TEST(SurfaceFormat, RendersAShapeWithA410CoreShader)
{
    GlContext gl;
    ASSERT_TRUE(gl.make());
    QOpenGLExtraFunctions* f = gl.context.extraFunctions();

    GLint maxSamples = 0;
    f->glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Mesa's software renderer grants 4 at most: take what the driver gives.
    const int samples = std::min(8, int(maxSamples));

    QOpenGLFramebufferObjectFormat msFormat;
    msFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    msFormat.setSamples(samples);
    QOpenGLFramebufferObject multisampled(64, 64, msFormat);
    ASSERT_TRUE(multisampled.isValid());
    ASSERT_TRUE(multisampled.bind());

    QOpenGLShaderProgram program;
    ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Vertex, R"(#version 410 core
layout(location = 0) in vec2 position;
void main() { gl_Position = vec4(position, 0.0, 1.0); }
)")) << program.log().toStdString();
    ASSERT_TRUE(program.addShaderFromSourceCode(QOpenGLShader::Fragment, R"(#version 410 core
out vec4 colour;
void main() { colour = vec4(1.0, 0.0, 0.0, 1.0); }
)")) << program.log().toStdString();
    ASSERT_TRUE(program.link()) << program.log().toStdString();

    // A triangle covering the lower-left half of the viewport.
    const GLfloat vertices[] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f};
    QOpenGLVertexArrayObject vao;
    ASSERT_TRUE(vao.create());
    vao.bind();
    GLuint buffer = 0;
    f->glGenBuffers(1, &buffer);
    f->glBindBuffer(GL_ARRAY_BUFFER, buffer);
    f->glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    f->glEnableVertexAttribArray(0);
    f->glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    f->glViewport(0, 0, 64, 64);
    f->glClearColor(0.f, 0.f, 1.f, 1.f);
    f->glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    program.bind();
    f->glDrawArrays(GL_TRIANGLES, 0, 3);
    ASSERT_EQ(f->glGetError(), GLenum(GL_NO_ERROR));

    QOpenGLFramebufferObject resolved(64, 64);
    QOpenGLFramebufferObject::blitFramebuffer(&resolved, &multisampled);
    const QImage image = resolved.toImage(true);
    f->glDeleteBuffers(1, &buffer);

    // Flipped to top-down rows: the lower-left triangle is at the bottom left of the image.
    EXPECT_EQ(image.pixelColor(8, 55), QColor(255, 0, 0)) << "inside the triangle";
    EXPECT_EQ(image.pixelColor(55, 8), QColor(0, 0, 255)) << "outside the triangle";
    EXPECT_EQ(image.pixelColor(40, 30), QColor(0, 0, 255)) << "just past the diagonal";
    EXPECT_EQ(image.pixelColor(20, 30), QColor(255, 0, 0)) << "just inside the diagonal";
}

/*
 * Performs one textured draw from start to end: the vertices go into the buffer, then the texture,
 * blend state and program are set. Afterwards the vertex array, buffer, program and texture are
 * released, and blending and the depth test are left off.
 */
#include "viewer/image_mesh_draw.h"

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QVector2D>

void drawImageMeshStream(QOpenGLFunctions* gl, QOpenGLShaderProgram* program,
                         QOpenGLVertexArrayObject* vao, QOpenGLBuffer* buffer,
                         QOpenGLTexture* texture, const float* stream, int bytes, float alpha)
{
    buffer->bind();
    // The buffer only grows: a shorter stream overwrites its front, and the older vertices behind
    // are not drawn because the vertex count comes from `bytes`.
    if (buffer->size() < bytes)
        buffer->allocate(stream, bytes);
    else
        buffer->write(0, stream, bytes);
    buffer->release();
    GLint framebuffer = 0;
    gl->glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    gl->glActiveTexture(GL_TEXTURE0);
    texture->bind(0);
    gl->glEnable(GL_BLEND);
    gl->glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl->glDisable(GL_DEPTH_TEST);
    program->bind();
    program->setUniformValue("uTexture", 0);
    program->setUniformValue("uTexCropOrigin", QVector2D(0.0f, 0.0f));
    program->setUniformValue("uTexCropScale", QVector2D(1.0f, 1.0f));
    program->setUniformValue("uUseMask", 0);
    program->setUniformValue("uAlpha", alpha);
    vao->bind();
    buffer->bind();
    // A vertex is four floats, 16 bytes, so 96 bytes draw 6 vertices, or two triangles.
    gl->glDrawArrays(GL_TRIANGLES, 0, bytes / 16);
    buffer->release();
    vao->release();
    program->release();
    texture->release();
    gl->glBindTexture(GL_TEXTURE_2D, 0);
    gl->glDisable(GL_BLEND);
    gl->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
}

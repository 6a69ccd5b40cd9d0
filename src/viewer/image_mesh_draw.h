#pragma once

class QOpenGLBuffer;
class QOpenGLFunctions;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;

// Uploads a stream of (x, y, u, v) vertices, three per triangle, into the shared image-mesh
// buffer and draws it with the composite program at an alpha, the picture on unit 0, blending
// premultiplied; the draw framebuffer bound before is bound again afterwards.
void drawImageMeshStream(QOpenGLFunctions* gl, QOpenGLShaderProgram* program,
                         QOpenGLVertexArrayObject* vao, QOpenGLBuffer* buffer,
                         QOpenGLTexture* texture, const float* stream, int bytes, float alpha);

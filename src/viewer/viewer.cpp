#include "viewer/viewer.h"

Viewer::Viewer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Viewer"));
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(200, 150);
    updateImageSize();
}

void Viewer::setSceneSize(int width, int height)
{
    m_sceneWidth = qMax(1, width);
    m_sceneHeight = qMax(1, height);
}

void Viewer::updateImageSize()
{
    m_sceneImage = QImage(m_sceneWidth, m_sceneHeight, QImage::Format_ARGB32_Premultiplied);
    m_sceneImage.fill(Qt::white);
}

void Viewer::drawFrameOnImage(int, bool, bool, bool)
{
    if (m_sceneImage.size() != QSize(m_sceneWidth, m_sceneHeight))
        updateImageSize();
    m_sceneImage.fill(Qt::white);
}

bool Viewer::verifyOpenGlCapabilities(QString* reason) const
{
    // No OpenGL context to judge until the real canvas exists.
    if (reason)
        reason->clear();
    return true;
}

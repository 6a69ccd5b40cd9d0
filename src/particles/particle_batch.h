#pragma once

#include <QColor>
#include <QString>

#include <vector>

// One drawn particle. It is uploaded unchanged into a GPU vertex buffer as per-instance data
// (three four-component attributes), so its layout is fixed: twelve floats, no padding.
struct ParticleInstance
{
    float x = 0.0f;          // centre, scene pixels from the scene centre
    float y = 0.0f;          // downwards positive
    float halfWidth = 0.0f;  // half extent along the particle's own x axis
    float halfHeight = 0.0f; // half extent along its own y axis
    float rotation = 0.0f;   // radians; positive turns +x towards +y
    float frame = 0.0f;      // sprite frame index
    float lifeFraction = 0.0f;
    float reserved = 0.0f;
    float red = 0.0f; // straight colour 0..1
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f; // the colour's alpha times the particle's opacity
};
static_assert(sizeof(ParticleInstance) == 48, "ParticleInstance is uploaded as 48 bytes");

// A colour as the instances store it, converted once for the many instances that share it.
struct ParticleRgba
{
    float red;
    float green;
    float blue;
    float alpha;
};

inline ParticleRgba particleRgba(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return {rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF()};
}

// One sprite and one set of drawing options applied to many instances.
struct ParticleBatch
{
    QString spriteRef;
    int tintMode = 0;        // 0 colour fills the shape, 1 multiply, 2 the sprite's own colours
    int blendMode = 0;       // 0 normal, 1 additive, 2 screen
    bool maxOverlap = false; // overlapping instances combine by per-pixel maximum
    bool mergeEnabled = false;
    float mergeThreshold = 0.45f;
    float mergeSoftness = 0.06f;
    float outlineWidth = 0.0f;
    QColor outlineColor;
    float shadeAmount = 0.0f;
    double shadeOffsetX = 0.0;
    double shadeOffsetY = 0.0;
    std::vector<ParticleInstance> instances;
};

// A batch of glowing effect particles: the colour fills the sprite and adds to what lies below;
// with maxOverlap, overlapping instances keep the brighter pixel instead of adding up.
inline ParticleBatch additiveParticleBatch(const QString& spriteRef, bool maxOverlap)
{
    ParticleBatch batch;
    batch.spriteRef = spriteRef;
    batch.blendMode = 1;
    batch.maxOverlap = maxOverlap;
    return batch;
}

// Appends one instance of the colour, its alpha scaled by `opacity` (0..1).
inline void appendParticleInstance(ParticleBatch& batch, const ParticleRgba& color, double x,
                                   double y, double halfWidth, double halfHeight, double rotation,
                                   double opacity, double age, float frame)
{
    ParticleInstance p;
    p.x = static_cast<float>(x);
    p.y = static_cast<float>(y);
    p.halfWidth = static_cast<float>(halfWidth);
    p.halfHeight = static_cast<float>(halfHeight);
    p.rotation = static_cast<float>(rotation);
    p.frame = frame;
    p.lifeFraction = static_cast<float>(age);
    p.reserved = 0.0f;
    p.red = color.red;
    p.green = color.green;
    p.blue = color.blue;
    p.alpha = static_cast<float>(color.alpha * opacity);
    batch.instances.push_back(p);
}

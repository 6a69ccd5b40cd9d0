#ifndef VK_MODEL_DISPLAY_PROP_KEYFRAME_H
#define VK_MODEL_DISPLAY_PROP_KEYFRAME_H

#include "model/scene_fx.h"
#include "model/gradient.h"
#include "model/scene_defaults.h"

#include <QString>

#include <vector>

// What the scene's own properties (background, camera, sound, scene effects, wind) show at one
// frame, resolved from the keys around it. A plain value.
struct DisplayPropKeyframe
{
    GradientData backgroundPaint = SceneDefaults::builtInDefaultBackgroundGradient();
    int backgroundId = -1; // scene image drawn over the paint; -1 for none
    bool backgroundFlag = true;
    bool cameraSet = false; // a camera key lies at or before the frame
    double cameraOffsetX = 0.0;
    double cameraOffsetY = 0.0;
    double cameraScale = 1.0;
    double cameraRotation = 0.0; // degrees
    int cameraTweenType = 0;
    QString soundFile;
    int soundVolume = 85;
    bool frameFxSet = false;
    std::vector<SceneFx> sceneFx; // drawing order
    bool windSet = false;
    double windAngle = 0.0;
    double windStrength = 0.0;
    double windTurbulence = 3.0;
};

#endif // VK_MODEL_DISPLAY_PROP_KEYFRAME_H

#pragma once

#include "face/generated_mouth.h"
#include "face/mouth_pose.h"
#include "model/drawing_stroke.h"

#include <QWidget>

#include <vector>

// The strip of the Mouth window's Generated page: the mouth of the chosen style and look for
// nine sounds, each with its label.
class MouthLookPreview : public QWidget
{
public:
    explicit MouthLookPreview(QWidget* parent = nullptr);

    // Rebuilds the nine mouths. With `openClosedOnly` each is shut for the closed sounds and
    // open 0.85 for every other one.
    void setLook(int style, const GeneratedMouthLook& look, bool openClosedOnly);

    // The nine sounds in strip order, and their labels.
    static const char* const kCues[9];
    static const char* const kLabels[9];
    const std::vector<std::vector<DrawingStroke>>& mouths() const { return m_mouths; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<std::vector<DrawingStroke>> m_mouths;
};

// What the camera reads of the mouth right now, as four bars: Open, Smile, Round and Smirk.
class MouthPoseMeter : public QWidget
{
public:
    explicit MouthPoseMeter(QWidget* parent = nullptr);

    void setPose(const MouthPose& pose, bool live);
    const MouthPose& pose() const { return m_pose; }
    bool live() const { return m_live; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MouthPose m_pose;
    bool m_live = false;
};

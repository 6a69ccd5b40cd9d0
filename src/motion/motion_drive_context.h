#pragma once

#include "model/mouth_setup.h"

#include <QPointF>
#include <QString>

class Group;
class Figure;

// What the face, mouth, controller and key drives need to know about the document and the live
// session beyond the figure they are given: held keys, clip look ranges, mouth setups, morph
// channels and frame counts. The Director installs its own for each drive pass; without one the
// answers are those of an empty document with no key held.
class MotionDriveContext
{
public:
    virtual ~MotionDriveContext() = default;

    // A Qt key code is held down.
    virtual bool keyHeld(int key) const;
    // The look half range of an eye drawn by a clip.
    virtual QPointF clipLookHalfRange(int clipId) const;
    virtual MouthSetup mouthSetupForSegment(const Figure& figure, int segmentId) const;
    virtual double morphChannelRest(int clipId, const QString& channel) const;
    virtual bool morphChannelChoosesFrames(int clipId, const QString& channel) const;
    // The frames a segment of the driven figure shows (images of its image group, else its clip's
    // length).
    virtual int frameCount(int segmentId) const;
    // The clip with that id; null when there is none.
    virtual const Group* clip(int clipId) const;
};

// The context in force: the one installed last, else the empty one.
const MotionDriveContext& installedMotionDriveContext();
// Installs `context` (null: the empty one) and returns the one installed before. The caller keeps
// ownership and uninstalls it before it goes.
const MotionDriveContext* installMotionDriveContext(const MotionDriveContext* context);

// Installs a context for the lifetime of this object and puts the previous one back.
class ScopedMotionDriveContext
{
public:
    explicit ScopedMotionDriveContext(const MotionDriveContext* context)
        : m_previous(installMotionDriveContext(context))
    {}
    ~ScopedMotionDriveContext() { installMotionDriveContext(m_previous); }
    ScopedMotionDriveContext(const ScopedMotionDriveContext&) = delete;
    ScopedMotionDriveContext& operator=(const ScopedMotionDriveContext&) = delete;

private:
    const MotionDriveContext* m_previous;
};

#pragma once

// The stop-motion session of the open project. Only what the scene controller and the undo
// history use exists so far: the workspace flag and the capture camera frame; capture storage
// and the workspace itself come with the stop-motion subsystem.
class StopMotionSession
{
public:
    static StopMotionSession& instance();

    bool isWorkspaceActive() const { return m_workspaceActive; }
    void setWorkspaceActive(bool active) { m_workspaceActive = active; }

    // Moves the capture camera to an absolute frame (negative values become 0) and keeps the
    // host's camera frame in step.
    void setCameraAtAbs(int frame);
    int cameraAtAbs() const { return m_cameraAtAbs; }

    // Forgets the captures and options of the previous project.
    void resetForNewProject();
    // Back to the state of a fresh start (between tests).
    void reset();

private:
    StopMotionSession() = default;
    bool m_workspaceActive = false;
    int m_cameraAtAbs = 0;
};

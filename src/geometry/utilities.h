#pragma once

// The process-wide service of figure geometry. Only the process-level flag lives here so far;
// the segment geometry joins it with the geometry subsystem.
class Utilities
{
public:
    static Utilities& instance();

    // True from the moment the application as a whole was asked to close or quit, until a
    // cancelled close clears it again. Panels read it to tell a quit from closing one window.
    static bool isApplicationQuitting();
    static void setApplicationQuitting(bool quitting);

private:
    Utilities() = default;
};

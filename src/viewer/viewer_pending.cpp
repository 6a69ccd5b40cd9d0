// Stand-ins for canvas operations whose features are not in yet; each is replaced by the real
// one when it arrives.
#include "viewer/viewer.h"

#include <QMouseEvent>

// Pending: Energy handles and segment pick modes.
bool Viewer::auraHandleMousePress(QMouseEvent*)
{
    return false;
}

// Pending: on-canvas effect handles.
bool Viewer::fxHandleMousePress(QMouseEvent*)
{
    return false;
}

// Pending: on-canvas effect handles.
bool Viewer::fxHandleMouseMove(QMouseEvent*)
{
    return false;
}

// Pending: Energy handles and segment pick modes.
bool Viewer::auraHandleMouseMove(QMouseEvent*)
{
    return false;
}

// Pending: Energy handles and segment pick modes.
bool Viewer::auraHandleMouseRelease(QMouseEvent*)
{
    return false;
}

// Pending: on-canvas effect handles.
bool Viewer::fxHandleMouseRelease(QMouseEvent*)
{
    return false;
}

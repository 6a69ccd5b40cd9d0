#pragma once

// A tethered camera with a live view. Until camera capture is built no session ever opens, so
// the focus commands that need one do nothing.
class Canon
{
public:
    bool isSessionOpen() const { return m_sessionOpen; }
    // Zooms the live view around the zoom point (focus check).
    void zoomLiveView() { m_zoomed = !m_zoomed; }
    // Turns picking the zoom point on the live view on or off.
    void toggleZoomPicking() { m_picking = !m_picking; }
    bool isZoomed() const { return m_zoomed; }
    bool isPickingZoomPoint() const { return m_picking; }

protected:
    bool m_sessionOpen = false;
    bool m_zoomed = false;
    bool m_picking = false;
};

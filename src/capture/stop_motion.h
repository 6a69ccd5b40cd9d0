#pragma once

class Canon;

// The hub of the stop-motion capture devices; its camera is null while none is in use.
class StopMotion
{
public:
    static StopMotion& instance()
    {
        static StopMotion hub;
        return hub;
    }
    Canon* canon() const { return m_canon; }
    void setCanon(Canon* camera) { m_canon = camera; }

private:
    StopMotion() = default;
    Canon* m_canon = nullptr;
};

#pragma once

class Director;

// Base of the tool objects that Director keeps by tool id. Director calls onActivate when the
// tool's id becomes the current tool and onDeactivate when it stops being it.
class Tool
{
public:
    explicit Tool(Director* director) : m_director(director) {}
    virtual ~Tool() = default;
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    virtual void onActivate() { m_active = true; }
    virtual void onDeactivate() { m_active = false; }

    bool isActive() const { return m_active; }
    Director* director() const { return m_director; }

private:
    Director* m_director = nullptr;
    bool m_active = false;
};

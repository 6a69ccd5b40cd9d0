#pragma once

#include <QVBoxLayout>
#include <QWidget>

// The timing-path tools of the motion paths window.
class MotionPathPanel : public QWidget
{
    Q_OBJECT
public:
    explicit MotionPathPanel(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("MotionPathPanel"));
    }
    // Builds the selector of the six timing-path tools from their commands.
    void populatePathTools() { ++m_populateCount; }
    int populateCount() const { return m_populateCount; }

private:
    int m_populateCount = 0;
};

// The floating motion paths window holding its path panel.
class MotionPathWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MotionPathWindow(QWidget* parent = nullptr)
        : QWidget(parent), m_panel(new MotionPathPanel(this))
    {
        setObjectName(QStringLiteral("MotionPathWindow"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_panel);
    }
    MotionPathPanel* pathPanel() const { return m_panel; }

signals:
    void closeRequested();

private:
    MotionPathPanel* m_panel = nullptr;
};

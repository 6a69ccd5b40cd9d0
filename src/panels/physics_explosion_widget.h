#pragma once

#include "physics/physics_explosion.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SliderEdit;
class XYPadWidget;

enum class PhysicsPanelIconButton { Add, Remove };

// Gives the button a drawn 12 by 12 plus or cross, no text, a flat look and the tool tip.
void configurePhysicsPanelIconButton(QPushButton* button, PhysicsPanelIconButton kind,
                                     const QString& toolTip);

// The editor of one explosion on the physics page: its position on the scene, power, radius,
// cutoff and trigger frame.
class PhysicsExplosionWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit PhysicsExplosionWidget(int displayIndex, QWidget* parent = nullptr);

    void setDisplayIndex(int index);
    int displayIndex() const { return m_displayIndex; }
    // Shows a record without raising changed().
    void setExplosion(const PhysicsExplosion& explosion);
    // The record shown. A trigger keeps the kind the record had: a relative one stays relative
    // to the simulation start, so it still follows the window when that moves.
    PhysicsExplosion explosion() const;

    XYPadWidget* positionPad() const { return m_pad; }
    SliderEdit* powerSlider() const { return m_power; }
    SliderEdit* radiusSlider() const { return m_radius; }
    SliderEdit* frameSlider() const { return m_frame; }
    QPushButton* removeButton() const { return m_remove; }

    static void addSliderRow(QVBoxLayout* layout, QLabel*& label, SliderEdit*& edit,
                             const QString& text);

signals:
    void changed();
    void removeRequested();

private:
    void emitChanged(double value, bool dragging);

    int m_displayIndex = 1;
    PhysicsExplosion m_explosion;
    // The simulation start the shown frame was resolved against.
    int m_windowStart = 0;
    // The frame slider's value as setExplosion left it.
    double m_shownFrame = 1.0;
    XYPadWidget* m_pad = nullptr;
    SliderEdit* m_power = nullptr;
    SliderEdit* m_radius = nullptr;
    SliderEdit* m_cutoff = nullptr;
    SliderEdit* m_frame = nullptr;
    QPushButton* m_remove = nullptr;
};

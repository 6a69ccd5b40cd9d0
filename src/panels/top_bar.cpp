#include "panels/top_bar.h"

#include "director/director.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

QCheckBox* makeTopBarCheck(QWidget* parent, const char* name, const QString& text, bool checked,
                           const QString& tip, const QString& accessibleName,
                           const QString& description)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    check->setToolTip(tip);
    check->setAccessibleName(accessibleName);
    check->setAccessibleDescription(description);
    check->setFocusPolicy(Qt::StrongFocus);
    check->hide();
    return check;
}

SliderEdit* makeTopBarSlider(QWidget* parent, const char* name, double minimum, double maximum,
                             bool whole, double value, const QString& tip,
                             const QString& accessibleName)
{
    auto* slider = new SliderEdit(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(minimum, maximum);
    if (whole) {
        slider->setToInt();
        slider->setIncrement(1.0);
    }
    slider->setWidth(100);
    slider->setDefaultValue(value);
    slider->setValue(value);
    slider->setToolTip(tip);
    slider->setAccessibleName(accessibleName);
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->hide();
    return slider;
}

QPushButton* makeTopBarButton(QWidget* parent, const char* name, const QString& text,
                              const QString& tip, const QString& accessibleName)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setAccessibleName(accessibleName);
    button->setFocusPolicy(Qt::StrongFocus);
    button->hide();
    return button;
}

} // namespace

TopBar::TopBar(QWidget* parent) : QToolBar(parent), m_menuBar(new QMenuBar(this))
{
    setObjectName(QStringLiteral("TopBar"));
    setMovable(false);
    buildToolOptionControls();
    connectToolOptionControls();
}

void TopBar::buildToolOptionControls()
{
    removeLastPointButton = makeTopBarButton(this, "removeLastPointButton", tr("Remove Last Point"),
                                             tr("Remove the most recently added polyfill point"),
                                             tr("Remove last polyfill point"));
    finalizePolyfillButton = makeTopBarButton(
        this, "finalizePolyfillButton", tr("Finalize Polyfill"),
        tr("Create the current polyfill from the selected points"), tr("Finalize polyfill"));
    cancelPolyfillButton =
        makeTopBarButton(this, "cancelPolyfillButton", tr("Cancel Polyfill"),
                         tr("Cancel the current polyfill creation"), tr("Cancel polyfill"));
    segmentInheritCheck = makeTopBarCheck(
        this, "segmentInheritCheck", tr("Inherit attached figure values"), true,
        tr("Inherit attached figure stroke"), tr("Inherit attached figure values"),
        tr("When enabled, attached line and circle tools inherit stroke values from the existing "
           "figure."));
    shapeRelativeThicknessCheck = makeTopBarCheck(
        this, "shapeRelativeThicknessCheck", tr("Relative Width"), false,
        tr("Scale width with shape size"), tr("Relative width"),
        tr("When enabled, shape stroke width scales with the dragged bounding box size."));
    penAutoCurveCheck = makeTopBarCheck(
        this, "penAutoCurveCheck", tr("Auto Curve"), true,
        tr("Infer smooth handles from the previous point direction"), tr("Auto Curve"),
        tr("When enabled, new pen points get smooth Bezier handles automatically without "
           "click-drag."));
    penAutoCurveStrengthSlider = makeTopBarSlider(
        this, "penAutoCurveStrengthSlider", 0.0, 100.0, true, 50.0,
        tr("How strongly Auto Curve bends spans (0 = straight, 50 = default, 100 = very round)"),
        tr("Auto Curve strength"));
    shapePointRoundingSlider =
        makeTopBarSlider(this, "shapePointRoundingSlider", 0.0, 100.0, false, 100.0,
                         tr("Round corners (0 = sharp)"), tr("Corner rounding"));
    shapeStarPointsSlider =
        makeTopBarSlider(this, "shapeStarPointsSlider", 3.0, 12.0, true, 5.0,
                         tr("Number of points on the star shape"), tr("Star points"));
    shapeStarIndentSlider =
        makeTopBarSlider(this, "shapeStarIndentSlider", 0.0, 90.0, true, 62.0,
                         tr("Star indent depth (0 = regular)"), tr("Star indent"));
}

void TopBar::connectToolOptionControls()
{
    Director* d = &Director::instance();
    connect(this, &TopBar::drawColorChanged, d, &Director::drawColorChanged);
    connect(this, &TopBar::segmentInheritChanged, d, &Director::topBarSegmentInheritChanged);
    connect(this, &TopBar::shapeRelativeThicknessChanged, d,
            &Director::topBarShapeRelativeThicknessChanged);
    connect(this, &TopBar::penAutoCurveChanged, d, &Director::penAutoCurveToggled);
    connect(this, &TopBar::penAutoCurveStrengthChanged, d, &Director::penAutoCurveStrengthChanged);
    connect(shapePointRoundingSlider, &SliderEdit::valueChanged, this,
            &TopBar::shapePointRoundingChangedSlot);
    connect(shapeStarPointsSlider, &SliderEdit::valueChanged, this,
            &TopBar::shapeStarPointsChangedSlot);
    connect(shapeStarIndentSlider, &SliderEdit::valueChanged, this,
            &TopBar::shapeStarIndentChangedSlot);
    connect(this, &TopBar::shapePointRoundingChanged, d,
            &Director::topBarShapePointRoundingChanged);
    connect(this, &TopBar::shapeStarPointsChanged, d, &Director::topBarShapeStarPointsChanged);
    connect(this, &TopBar::shapeStarIndentChanged, d, &Director::topBarShapeStarIndentChanged);
    connect(this, &TopBar::polyfillColorSelected, d, &Director::topBarPolyfillColorChanged);
    connect(this, &TopBar::polyfillGradientSelected, d, &Director::polyfillGradientChanged);
    connect(this, &TopBar::drawFillPaintChanged, d, &Director::drawFillPaintChanged);
    connect(removeLastPointButton, &QPushButton::clicked, d, &Director::deleteLastFillPoint);
    connect(finalizePolyfillButton, &QPushButton::clicked, d, &Director::finalizePolyfill);
    connect(cancelPolyfillButton, &QPushButton::clicked, d, &Director::cancel);
    connect(segmentInheritCheck, &QCheckBox::toggled, this, &TopBar::segmentInheritToggled);
    connect(shapeRelativeThicknessCheck, &QCheckBox::toggled, this,
            &TopBar::shapeRelativeThicknessToggled);
    connect(penAutoCurveCheck, &QCheckBox::toggled, this, &TopBar::penAutoCurveToggled);
    connect(penAutoCurveStrengthSlider, &SliderEdit::valueChanged, this,
            &TopBar::penAutoCurveStrengthChangedSlot);
}

void TopBar::segmentInheritToggled(bool checked)
{
    emit segmentInheritChanged(checked);
}

void TopBar::shapeRelativeThicknessToggled(bool checked)
{
    emit shapeRelativeThicknessChanged(checked);
}

void TopBar::penAutoCurveToggled(bool checked)
{
    emit penAutoCurveChanged(checked);
}

void TopBar::penAutoCurveStrengthChangedSlot(double value, bool dragging)
{
    emit penAutoCurveStrengthChanged(value, dragging);
}

void TopBar::shapePointRoundingChangedSlot(double value, bool dragging)
{
    emit shapePointRoundingChanged(value, dragging);
}

void TopBar::shapeStarPointsChangedSlot(double value, bool dragging)
{
    emit shapeStarPointsChanged(value, dragging);
}

void TopBar::shapeStarIndentChangedSlot(double value, bool dragging)
{
    emit shapeStarIndentChanged(value, dragging);
}

// Director shows the stored values back without the controls echoing them.
void TopBar::setShapePointRounding(double value)
{
    if (shapePointRoundingSlider)
        shapePointRoundingSlider->setValue(value);
}

void TopBar::setShapeStarPoints(int value)
{
    if (shapeStarPointsSlider)
        shapeStarPointsSlider->setValue(value);
}

void TopBar::setShapeStarIndent(double value)
{
    if (shapeStarIndentSlider)
        shapeStarIndentSlider->setValue(value);
}

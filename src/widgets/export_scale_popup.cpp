/*
 * Asks for one scale percentage in a small modal dialog and previews the output size while the
 * user types. The preview and the OK button read the same text but treat it differently:
 * refreshOutputLabel() clamps what it finds, while okButtonPressed() refuses anything outside 10
 * to 400. The accepted number lands in m_scalePercent, which keeps its earlier value when the
 * dialog is cancelled.
 */
#include "widgets/export_scale_popup.h"

#include "seams/user_messages.h"
#include "widgets/numeric_line_edit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// Sets ok to false and returns 0 when the text is empty or not a whole number.
int scaleFieldInt(const NumericLineEdit* field, bool* ok)
{
    return field->text().trimmed().toInt(ok);
}

// The scene side at that percentage, at least 1 and rounded up to even.
int evenSide(int scene, int percent)
{
    // 1921 at 50 % is 960.5, which rounds to 961 and then goes up to 962. A side of 3 at 10 %
    // rounds to 0, is lifted to 1 and ends as 2, the smallest result.
    const int side = std::max(1, int(std::lround(scene * percent / 100.0)));
    return side % 2 ? side + 1 : side;
}

} // namespace

ExportScalePopup::ExportScalePopup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportScalePopup"));
    setWindowTitle(tr("Export Scale"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* grid = new QGridLayout(this);
    m_scaleField = new NumericLineEdit(this);
    m_scaleField->setObjectName(QStringLiteral("ExportScaleField"));
    m_scaleField->setToInt();
    m_scaleField->setRange(10, 400);
    m_scaleField->setValue(100);
    m_scaleField->setFixedWidth(100);
    grid->addWidget(new QLabel(tr("Scale:"), this), 0, 0);
    grid->addWidget(m_scaleField, 0, 1);
    grid->addWidget(new QLabel(tr("% of scene size (uniform)"), this), 0, 2);
    m_outputLabel = new QLabel(this);
    m_outputLabel->setObjectName(QStringLiteral("ExportScaleOutputLabel"));
    m_outputLabel->setWordWrap(true);
    grid->addWidget(m_outputLabel, 1, 0, 1, 3);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("ExportScaleOkButton"));
    ok->setDefault(true);
    grid->addWidget(cancel, 2, 1);
    grid->addWidget(ok, 2, 2);
    setModal(true);
    setResult(QDialog::Rejected);
    connect(m_scaleField, &NumericLineEdit::valueChanged, this, [this] { refreshOutputLabel(); });
    // textChanged reports every change of the text, so the preview also follows input that is
    // empty or not a number.
    connect(m_scaleField, &QLineEdit::textChanged, this, [this] { refreshOutputLabel(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok, &QPushButton::clicked, this, [this] { okButtonPressed(); });
    refreshOutputLabel();
}

void ExportScalePopup::setSceneSize(int width, int height)
{
    m_sceneWidth = std::max(1, width);
    m_sceneHeight = std::max(1, height);
    refreshOutputLabel();
}

// The percentage is stored as given, without clamping, and scalePercent() returns it until OK
// replaces it.
void ExportScalePopup::setScalePercent(int percent)
{
    m_scalePercent = percent;
    m_scaleField->setValue(percent);
    refreshOutputLabel();
}

void ExportScalePopup::refreshOutputLabel()
{
    bool ok = false;
    const int typed = scaleFieldInt(m_scaleField, &ok);
    // Half-typed input still gets a preview: a "5" on the way to "50" counts as 10 %, so 1920 ×
    // 1080 shows 192 × 108.
    const int percent = ok ? std::clamp(typed, 10, 400) : 10;
    m_outputLabel->setText(tr("Scene: %1 × %2 px\nOutput: %3 × %4 px")
                               .arg(m_sceneWidth)
                               .arg(m_sceneHeight)
                               .arg(evenSide(m_sceneWidth, percent))
                               .arg(evenSide(m_sceneHeight, percent)));
}

void ExportScalePopup::okButtonPressed()
{
    bool ok = false;
    const int value = scaleFieldInt(m_scaleField, &ok);
    // Nothing is corrected here: a number out of range brings the warning, and the dialog stays
    // open with the text as typed.
    if (ok && value >= 10 && value <= 400) {
        m_scalePercent = value;
        accept();
        return;
    }
    installedUserMessages().showWarning(this, tr("Export Scale"),
                                        tr("Please choose a scale between 10% and 400%."));
}

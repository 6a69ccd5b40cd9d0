// The polyfill outline and draw-order rows, the "Text" and "Outline" groups, and the two
// "Gradient" groups with their colour dialog. The update operations set their controls with the
// controls' signals blocked: a refresh never sends an edit.
#include "panels/properties.h"

#include "widgets/slider_edit.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Paints one flat 18 by 18 pixel square. fill() is what gives the new pixmap its content, and it
// keeps the colour's alpha.
QIcon filledSwatchIcon(const QColor& color)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(color);
    return QIcon(pixmap);
}

} // namespace

// ---- polyfill rows ----------------------------------------------------------------------------

void Properties::updatePolyfillDrawOrder(int order)
{
    const QSignalBlocker block(c.drawOrder);
    // Only 0 and 1 name an entry. Any other order, such as 2, selects index -1, which leaves the
    // box with no current item.
    c.drawOrder->setCurrentIndex(order == 0 || order == 1 ? order : -1);
}

void Properties::updatePolyfillStroke(bool on)
{
    const QSignalBlocker block(c.polyfillOutline);
    c.polyfillOutline->setChecked(on);
}

void Properties::updatePolyfillStrokeWidth(int width)
{
    const QSignalBlocker block(c.polyfillOutlineWidth);
    c.polyfillOutlineWidth->setValue(width);
}

// ---- text and outline rows --------------------------------------------------------------------

void Properties::updateText(const QString& text)
{
    const QSignalBlocker block(c.textBox);
    // setPlainText replaces the whole content and resets the undo history, so a call while the
    // user is typing loses the cursor's place and the undo steps.
    c.textBox->setPlainText(text);
}

void Properties::updateFont(const QString& family)
{
    const QSignalBlocker block(c.fontBox);
    c.fontBox->setCurrentFont(QFont(family));
}

void Properties::updateFontStyle(int code)
{
    const QSignalBlocker blockBold(c.bold);
    const QSignalBlocker blockItalic(c.italic);
    // The code is two bits, 1 for bold and 2 for italic: 2 checks italic alone, 3 checks both. A
    // code outside 0 to 3 leaves both buttons as they were.
    if (code < 0 || code > 3)
        return;
    c.bold->setChecked((code & 1) != 0);
    c.italic->setChecked((code & 2) != 0);
}

void Properties::updateStrokeText(bool on)
{
    const QSignalBlocker block(c.figureOutline);
    c.figureOutline->setChecked(on);
}

void Properties::updateStrokeWidth(int width)
{
    const QSignalBlocker block(c.outlineWidth);
    c.outlineWidth->setValue(width);
}

// ---- gradient groups --------------------------------------------------------------------------

void Properties::updateUseGradient(bool on)
{
    // The flag and the two group boxes hold one shared setting, so they change together. The
    // preview is refreshed last, when all three agree.
    m_useGradient = on;
    for (QGroupBox* group : {c.figureGradient, c.textGradient}) {
        const QSignalBlocker block(group);
        group->setChecked(on);
    }
    updateBackgroundColorPreview();
}

void Properties::updateGradientColor(const QColor& color)
{
    // An invalid colour changes nothing: the icons, the stored colour and the preview all stay.
    if (!color.isValid())
        return;
    {
        const QSignalBlocker blockFigure(c.figureGradientButton);
        const QSignalBlocker blockText(c.textGradientButton);
        const QIcon icon = filledSwatchIcon(color);
        c.figureGradientButton->setIcon(icon);
        c.textGradientButton->setIcon(icon);
    }
    m_gradientColor = color;
    updateBackgroundColorPreview();
}

void Properties::updateGradientDirection(int index)
{
    for (QComboBox* box : {c.figureGradientDirection, c.textGradientDirection}) {
        const QSignalBlocker block(box);
        box->setCurrentIndex(index);
    }
    updateBackgroundColorPreview();
}

// The runner stands in for the modal dialog in setGradientColor. An empty runner brings
// QColorDialog back.
void Properties::setColorDialogRunner(ColorDialogRunner runner)
{
    m_colorDialogRunner = std::move(runner);
}

void Properties::setGradientColor()
{
    const QString title = tr("Select Color");
    const QColor color =
        m_colorDialogRunner
            ? m_colorDialogRunner(this, m_gradientColor, title)
            : QColorDialog::getColor(m_gradientColor, this, title, QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour. Nothing is stored or emitted then.
    if (!color.isValid())
        return;
    const QIcon icon = filledSwatchIcon(color);
    c.figureGradientButton->setIcon(icon);
    c.textGradientButton->setIcon(icon);
    emit gradientColorChangedSignal(color);
    m_gradientColor = color;
}

// Acts on the first visible group, in the order segment, text, figure. A checked group is switched
// off and no dialog opens; an unchecked one is switched on and its colour is asked for. With no
// group visible nothing happens.
void Properties::pickGradientColor()
{
    // The toggles go out with the groups' signals on: the group's own slot runs first.
    if (c.segmentGradient->isVisibleTo(this)) {
        if (c.segmentGradient->isChecked()) {
            c.segmentGradient->setChecked(false);
            return;
        }
        c.segmentGradient->setChecked(true);
        showSegmentGradientColorPopup();
        return;
    }
    for (QGroupBox* group : {c.textGradient, c.figureGradient}) {
        if (!group->isVisibleTo(this))
            continue;
        if (group->isChecked()) {
            group->setChecked(false);
            return;
        }
        // The group is checked before the dialog opens, so cancelling the dialog leaves the
        // gradient on with its former colour.
        group->setChecked(true);
        setGradientColor();
        return;
    }
}

// A plain first version of the palette panel's two swatch grids: fixed-size round buttons that
// apply their swatch on a click and show a white ring on the active one. Sizing to the width,
// context menus, double-clicks and drag-reordering come with the full grids, which replace this
// file as a whole.
#include "color/color_palette_store.h"
#include "director/director.h"
#include "widgets/color_picker_popup.h"
#include "widgets/palette_panel_widget.h"

#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QToolButton>

namespace {

// The button leaves here without a picture. updateActiveSwatchOutlines() paints the icon, and
// reads the swatchId property set below to tell which swatch it belongs to.
QToolButton* makeSimpleSwatchButton(QWidget* container, const PaletteSwatch& swatch, int size)
{
    auto* button = new QToolButton(container);
    button->setAutoRaise(false);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(size, size);
    button->setIconSize(QSize(size, size));
    button->setToolTip(swatch.name);
    button->setStyleSheet(QStringLiteral(
        "QToolButton { padding: 0; margin: 0; border: none; background: transparent; }"));
    button->setProperty("swatchId", swatch.id);
    return button;
}

// Empties a grid together with its two lists. Buttons and paints are matched by position, so they
// have to be cleared as a pair.
void clearSimpleGrid(QGridLayout* grid, QList<QToolButton*>& buttons, QList<GradientData>& paints)
{
    for (QToolButton* button : buttons) {
        grid->removeWidget(button);
        button->hide();
        // The button stays alive until control is back in the event loop, so a rebuild reached
        // from its own clicked signal does not destroy the sender. Until then hide() keeps it out
        // of sight.
        button->deleteLater();
    }
    buttons.clear();
    paints.clear();
}

} // namespace

void PalettePanelWidget::rebuildProjectLinkedGrid()
{
    clearSimpleGrid(m_linkedGrid, m_linkedButtons, m_linkedPaints);
    int k = 0;
    for (const PaletteSwatch& swatch : Director::instance().projectPalette.swatches) {
        if (swatch.kind != PaletteSwatch::Linked)
            continue;
        QToolButton* button = makeSimpleSwatchButton(m_linkedContainer, swatch, m_linkedSwatchSize);
        button->setProperty("projectLinked", true);
        // k counts the linked swatches alone, so this is the place in the grid and not in the
        // project palette. If a swatch of another kind stands between two linked ones, the second
        // linked one gets 1 although its palette index is 2.
        button->setProperty("swatchIndex", k);
        // The lambda keeps its own copies, because the loop's reference into the project palette
        // may no longer be valid when the click comes.
        const QString id = swatch.id;
        const GradientData paint = swatch.paint;
        connect(button, &QToolButton::clicked, this, [this, id, paint] {
            activateLinkedSwatch(id, paint);
            emit linkedSwatchApplyRequested(id, paint);
        });
        // Eight to a row: k = 10 lands in row 1, column 2.
        m_linkedGrid->addWidget(button, k / 8, k % 8);
        m_linkedButtons.append(button);
        m_linkedPaints.append(swatch.paint);
        ++k;
    }
    updateEditSwatchButtons();
}

void PalettePanelWidget::rebuildSwatchGrid()
{
    // The drop target is an index into the grid that is about to go, so it is reset before the
    // buttons are.
    clearDropIndicator();
    clearSimpleGrid(m_swatchGrid, m_swatchButtons, m_swatchPaints);
    const QString paletteId = currentPaletteId();
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    // An id that matches no palette leaves the grid empty.
    if (!palette)
        return;
    for (int i = 0; i < palette->swatches.size(); ++i) {
        const PaletteSwatch& swatch = palette->swatches[i];
        QToolButton* button = makeSimpleSwatchButton(m_swatchContainer, swatch, m_swatchSize);
        button->setProperty("paletteId", paletteId);
        // No swatch is skipped here, so unlike in the linked grid this index is also the one in
        // palette->swatches.
        button->setProperty("swatchIndex", i);
        // One slot serves all preset buttons. It finds the swatch through sender() and the two id
        // properties, so both must be set on each button.
        connect(button, &QToolButton::clicked, this, &PalettePanelWidget::swatchClicked);
        m_swatchGrid->addWidget(button, i / 8, i % 8);
        m_swatchButtons.append(button);
        m_swatchPaints.append(swatch.paint);
    }
    updateEditSwatchButtons();
}

void PalettePanelWidget::clearDropIndicator()
{
    // -1 stands for no drop target.
    m_dropTargetIndex = -1;
    if (m_dropIndicator)
        m_dropIndicator->hide();
}

// Draws a round swatch on a transparent square. A gradient is shown by its primary colour alone,
// and the active ring is a white line laid over the grey edge.
QIcon PalettePanelWidget::swatchIcon(const GradientData& paint, int size, bool outline)
{
    const int side = std::max(size, 14);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = pixmap.rect();
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.setBrush(paint.primaryColor());
    // The box is inset to leave room for the pen: with a side of 14 it starts at 1,1 and is 11
    // wide.
    painter.drawEllipse(r.adjusted(1, 1, -2, -2));
    if (outline) {
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r.adjusted(1, 1, -2, -2));
    }
    return QIcon(pixmap);
}

// Redraws the icons of both grids against the host's present paint, which is read once so that all
// swatches are judged by the same value.
void PalettePanelWidget::updateActiveSwatchOutlines()
{
    const GradientData current = comparedHostPaint();
    for (int i = 0; i < m_linkedButtons.size() && i < m_linkedPaints.size(); ++i) {
        const QString id = m_linkedButtons[i]->property("swatchId").toString();
        m_linkedButtons[i]->setIcon(swatchIcon(m_linkedPaints[i], m_linkedSwatchSize,
                                               linkedSwatchShowsActiveOutline(id, current)));
    }
    for (int i = 0; i < m_swatchButtons.size() && i < m_swatchPaints.size(); ++i) {
        QToolButton* button = m_swatchButtons[i];
        const bool outline =
            presetSwatchShowsActiveOutline(button->property("paletteId").toString(),
                                           button->property("swatchId").toString(), current);
        button->setIcon(swatchIcon(m_swatchPaints[i], m_swatchSize, outline));
    }
}

bool PalettePanelWidget::linkedSwatchShowsActiveOutline(const QString& swatchId,
                                                        const GradientData& currentPaint) const
{
    // The ring needs the active id and, outside an inline edit, an unchanged paint as well. During
    // an inline edit the paint is not compared, so the ring stays while the colour is being
    // altered.
    return !m_activeLinkedSwatchId.isEmpty() && swatchId == m_activeLinkedSwatchId &&
           (inlineSwatchEditActive() || currentPaint == m_activeLinkedPaint);
}

bool PalettePanelWidget::presetSwatchShowsActiveOutline(const QString& paletteId,
                                                        const QString& swatchId,
                                                        const GradientData& currentPaint) const
{
    // The palette id has to match too, so a swatch with the same id in another palette gets no
    // ring.
    return !m_activePresetSwatchId.isEmpty() && paletteId == m_activePresetPaletteId &&
           swatchId == m_activePresetSwatchId &&
           (inlineSwatchEditActive() || currentPaint == m_activePresetPaint);
}

// The result points into the palette's own list. Use it at once or copy from it, as a change to
// that list can leave it dangling.
const PaletteSwatch* PalettePanelWidget::findSwatch(const QString& paletteId,
                                                    const QString& swatchId) const
{
    const ColorPalette* palette = ColorPaletteStore::instance().paletteById(paletteId);
    if (!palette)
        return nullptr;
    for (const PaletteSwatch& swatch : palette->swatches) {
        if (swatch.id == swatchId)
            return &swatch;
    }
    return nullptr;
}

void PalettePanelWidget::swatchClicked()
{
    // The flag swallows one click and clears itself, so the next click works again.
    if (m_suppressNextClick) {
        m_suppressNextClick = false;
        return;
    }
    auto* button = qobject_cast<QToolButton*>(sender());
    if (!button)
        return;
    const QString paletteId = button->property("paletteId").toString();
    const QString swatchId = button->property("swatchId").toString();
    // The swatch is looked up at the click, so its paint is the one the palette holds now, and a
    // button whose swatch is gone does nothing. Linked buttons use the paint captured when their
    // grid was built.
    const PaletteSwatch* swatch = findSwatch(paletteId, swatchId);
    if (!swatch)
        return;
    // Copied before the calls below, since they may lead to a change in the store that would
    // invalidate the pointer.
    const GradientData paint = swatch->paint;
    activatePresetSwatch(paletteId, swatchId, paint);
    emit swatchApplyRequested(paint);
}

void PalettePanelWidget::addColorClicked()
{
    if (!m_currentPaint)
        return;
    ColorPaletteStore::instance().addSwatchToPalette(currentPaletteId(), currentHostPaint(),
                                                     QString(), dialogParentWidget());
}

void PalettePanelWidget::addLinkedColorClicked()
{
    if (!m_currentPaint)
        return;
    // Paint and target are read before the nested dialog state begins. Without a host popup the
    // target falls back to 0.
    const GradientData paint = currentHostPaint();
    ColorPickerPopup* host = hostPopup();
    const int target = host ? host->linkedColorTarget() : 0;
    if (host)
        host->beginNestedDialog();
    Director& director = Director::instance();
    const QString id = director.addProjectLinkedSwatch(paint, QString());
    // The swatch has to be added first, because applying it needs the id that the project hands
    // back.
    director.applyProjectLinkedSwatch(id, static_cast<LinkedColorTarget>(target));
    if (host)
        host->endNestedDialog();
}

// Does nothing: the buttons keep the fixed size they were built with.
void PalettePanelWidget::relayoutLinkedSwatchSizes()
{}

void PalettePanelWidget::relayoutSwatchSizes()
{}

void PalettePanelWidget::resizeEvent(QResizeEvent* event)
{
    ColorPickerPaletteArea::resizeEvent(event);
}

bool PalettePanelWidget::eventFilter(QObject* watched, QEvent* event)
{
    return ColorPickerPaletteArea::eventFilter(watched, event);
}

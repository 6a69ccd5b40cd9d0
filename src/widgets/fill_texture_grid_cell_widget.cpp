/*
 * Builds one square cell of a texture grid: a checkable button over the whole area with a small
 * favourite star in its corner. Presses on either are passed on through the callbacks onActivated
 * and onFavoriteToggled, and the cell's identity is kept in dynamic properties that the getters
 * read back.
 */
#include "widgets/fill_texture_grid_cell_widget.h"

#include <QSignalBlocker>
#include <QToolButton>
#include <QVariant>

namespace {

// The selectors match the object name given to the star in the constructor, so the two must change
// together. The hover rule comes last and wins over the checked colour.
const char* const kFillGridFavoriteStarStyleSheet =
    "QToolButton#FillTextureGridFavorite {  background: transparent;  border: none;  padding: "
    "0px;  margin: 0px;  color: #aaaaaa;}QToolButton#FillTextureGridFavorite:checked {  color: "
    "#a86add;}QToolButton#FillTextureGridFavorite:hover {  color: #dddddd;}";

} // namespace

QString FillTextureGridCellWidget::favoriteStarStyleSheet()
{
    return QString::fromLatin1(kFillGridFavoriteStarStyleSheet);
}

FillTextureGridCellWidget::FillTextureGridCellWidget(int size, QWidget* parent) : QWidget(parent)
{
    setFixedSize(size, size);
    // textureIndex() and libraryEntryId() read these properties by the same names; a misspelt name
    // would give 0 or an empty string without an error.
    setProperty("textureIndex", 0);
    setProperty("libraryEntryId", QString());

    m_button = new QToolButton(this);
    m_button->setCheckable(true);
    m_button->setAutoRaise(true);
    m_button->setGeometry(0, 0, size, size);
    // Choosing happens on the press, so that a press-and-drag onto a slider still picks.
    // The callbacks run from copies: they may rebuild the grid, which gives this cell new ones.
    QObject::connect(m_button, &QToolButton::pressed, m_button, [this] {
        if (const auto activated = onActivated)
            activated(this);
    });

    m_star = new QToolButton(this);
    m_star->setObjectName(QStringLiteral("FillTextureGridFavorite"));
    m_star->setAutoRaise(true);
    m_star->setCheckable(true);
    m_star->setFixedSize(16, 16);
    // The star is 16 wide, so this leaves 2 pixels at the right: in a cell of 64 it covers 46 to
    // 61.
    m_star->move(size - 18, 2);
    m_star->setToolTip(QObject::tr("Add or remove favorite"));
    m_star->raise();
    setFavoriteChecked(false);
    // By the time clicked arrives the star has already switched its checked state, but its glyph
    // changes only in setFavoriteChecked().
    QObject::connect(m_star, &QToolButton::clicked, m_star, [this] {
        if (const auto toggled = onFavoriteToggled)
            toggled(this);
    });
}

void FillTextureGridCellWidget::setFavoriteChecked(bool checked)
{
    // Keeps a change made from code from sending the star's toggled signal.
    const QSignalBlocker blocker(m_star);
    m_star->setChecked(checked);
    m_star->setText(checked ? QStringLiteral("\u2605") : QStringLiteral("\u2606"));
}

int FillTextureGridCellWidget::textureIndex() const
{
    return property("textureIndex").toInt();
}

QString FillTextureGridCellWidget::libraryEntryId() const
{
    return property("libraryEntryId").toString();
}

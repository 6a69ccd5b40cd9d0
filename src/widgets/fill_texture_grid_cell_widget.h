#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// One cell of the colour picker's texture grid: a square checkable button showing the texture,
// with a small favourite star in its top-right corner. The cell has no signals of its own; the
// grid that makes it sets the two callbacks. Cells carry the dynamic properties "textureIndex"
// (int) and "libraryEntryId" (QString, empty for a plain texture cell).
class FillTextureGridCellWidget : public QWidget
{
    Q_OBJECT
public:
    FillTextureGridCellWidget(int size, QWidget* parent = nullptr);

    // Run when the button is pressed: a press already chooses, the release adds nothing.
    std::function<void(FillTextureGridCellWidget*)> onActivated;
    // Run when the star is clicked.
    std::function<void(FillTextureGridCellWidget*)> onFavoriteToggled;

    QToolButton* button() const { return m_button; }
    QToolButton* star() const { return m_star; }
    // Shows the star on or off without announcing it.
    void setFavoriteChecked(bool checked);

    // The look of the stars. Its rules name the stars by their object name, so the grid sets it
    // once on the widget holding the cells: a style sheet on each of hundreds of stars costs
    // more than building the rest of the grid.
    static QString favoriteStarStyleSheet();

    int textureIndex() const;
    QString libraryEntryId() const;
    bool isFavoriteCell() const { return !libraryEntryId().isEmpty(); }

private:
    QToolButton* m_button = nullptr;
    QToolButton* m_star = nullptr;
};

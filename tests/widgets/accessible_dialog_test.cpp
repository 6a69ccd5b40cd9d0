/*
 * Checks the text cleaning on its own, then the pass over whole dialogs that fills in names,
 * descriptions and label buddies. Each dialog is complete, nested layouts included, before
 * initializeAccessibleDialog runs, because labels are matched to inputs by their place in the
 * layout. Results are read straight from the widgets, so no dialog has to be shown. The last test
 * hands null to the pass and to the smaller helpers.
 */
#include "widgets/accessible_dialog.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

TEST(AccessibleDialog, CleansMnemonicsWhiteSpaceAndColons)
{
    // The "&&" that Qt displays as a literal ampersand is removed whole. That leaves two blanks
    // side by side, which must still become one, so "Rock && Roll" ends as "Rock Roll".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("&Save:"), QStringLiteral("Save")},
        {QStringLiteral("  Frame\n\trate : : "), QStringLiteral("Frame rate")},
        {QStringLiteral("Rock && Roll"), QStringLiteral("Rock Roll")},
        {QString(), QString()},
    };
    // One assertion serves the whole table, so the input text is added to the failure message to
    // tell the cases apart.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(cleanAccessibleText(text), expected) << text.toStdString();
}

TEST(AccessibleDialog, NamesTheDialogAndItsWidgets)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Export"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* button = new QPushButton(QStringLiteral("&Open:"), &dialog);
    button->setToolTip(QStringLiteral("Open a file"));
    auto* search = new QLineEdit(&dialog);
    search->setPlaceholderText(QStringLiteral("Search"));
    // Equal to the placeholder, so once the name is "Search" the description has nothing new to
    // say and stays empty.
    search->setToolTip(QStringLiteral("Search"));
    auto* named = new QPushButton(QStringLiteral("Keep"), &dialog);
    named->setAccessibleName(QStringLiteral("Already named"));
    auto* tool = new QToolButton(&dialog);
    // The dialog owns the action and the button merely refers to it; its text and tool tip reach
    // the button through setDefaultAction.
    auto* action = new QAction(QStringLiteral("Play"), &dialog);
    action->setToolTip(QStringLiteral("Play the scene"));
    tool->setDefaultAction(action);
    // A combo box without items has no text to show, so the tool tip becomes the name and is not
    // repeated as the description.
    auto* combo = new QComboBox(&dialog);
    combo->setToolTip(QStringLiteral("Format"));
    // The element type is spelled out because pointers to different widget classes give the
    // compiler no common type to deduce.
    for (QWidget* w : std::initializer_list<QWidget*>{button, search, named, tool, combo})
        layout->addWidget(w);

    initializeAccessibleDialog(&dialog, QString(), QStringLiteral("Exports the scene."));

    EXPECT_EQ(dialog.accessibleName(), QStringLiteral("Export"));
    EXPECT_EQ(dialog.accessibleDescription(), QStringLiteral("Exports the scene."));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Open"));
    EXPECT_EQ(button->accessibleDescription(), QStringLiteral("Open a file"));
    EXPECT_EQ(search->accessibleName(), QStringLiteral("Search"));
    EXPECT_EQ(search->accessibleDescription(), QString());
    EXPECT_EQ(named->accessibleName(), QStringLiteral("Already named"));
    EXPECT_EQ(tool->accessibleName(), QStringLiteral("Play"));
    EXPECT_EQ(tool->accessibleDescription(), QStringLiteral("Play the scene"));
    EXPECT_EQ(combo->accessibleName(), QStringLiteral("Format"));
    EXPECT_EQ(combo->accessibleDescription(), QString());
}

TEST(AccessibleDialog, LabelsNameTheInputThatFollowsThem)
{
    QDialog dialog;
    auto* outer = new QVBoxLayout(&dialog);
    // By the time of the call this grid is nested in the outer layout, so finding the pairs means
    // descending into sub-layouts.
    auto* grid = new QGridLayout;
    auto* width = new QLabel(QStringLiteral("Width:"), &dialog);
    auto* widthBox = new QSpinBox(&dialog);
    widthBox->setToolTip(QStringLiteral("Scene width in pixels"));
    grid->addWidget(width, 0, 0);
    grid->addWidget(widthBox, 0, 1);
    auto* height = new QLabel(QStringLiteral("Height:"), &dialog);
    auto* heightBox = new QSpinBox(&dialog);
    auto* other = new QSpinBox(&dialog);
    height->setBuddy(other); // an existing buddy is kept
    grid->addWidget(height, 1, 0);
    grid->addWidget(heightBox, 1, 1);
    // The buddy of the "Height:" label sits one row below it with no label of its own. The label's
    // text still goes to heightBox, its neighbour in the grid.
    grid->addWidget(other, 2, 1);
    outer->addLayout(grid);

    // A label in a row, followed by a container widget that holds the input.
    auto* row = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("&Name:"), &dialog);
    // The expected buddy is the edit inside, not the holder, so the search must go on into a
    // neighbour that takes no input itself.
    auto* holder = new QWidget(&dialog);
    auto* holderLayout = new QHBoxLayout(holder);
    auto* nameEdit = new QLineEdit(holder);
    holderLayout->addWidget(nameEdit);
    row->addWidget(nameLabel);
    row->addWidget(holder);
    outer->addLayout(row);

    initializeAccessibleDialog(&dialog, QStringLiteral("Scene size"), QString());

    EXPECT_EQ(width->buddy(), widthBox);
    EXPECT_EQ(widthBox->accessibleName(), QStringLiteral("Width"));
    EXPECT_EQ(widthBox->accessibleDescription(), QStringLiteral("Scene width in pixels"));
    EXPECT_EQ(height->buddy(), other);
    EXPECT_EQ(heightBox->accessibleName(), QStringLiteral("Height"));
    EXPECT_EQ(nameLabel->buddy(), nameEdit);
    EXPECT_EQ(nameEdit->accessibleName(), QStringLiteral("Name"));
}

TEST(AccessibleDialog, NullDialogIsIgnored)
{
    initializeAccessibleDialog(nullptr, QStringLiteral("x"), QStringLiteral("y"));
    applyAccessibleText(nullptr, QStringLiteral("x"), QStringLiteral("y"));
    // Both lookups get the same set of visited widgets, and each must answer null for a null start
    // instead of following it.
    QSet<QWidget*> visited;
    EXPECT_EQ(findInputWidget(nullptr, visited), nullptr);
    EXPECT_EQ(inputWidgetOfItem(nullptr, visited), nullptr);
}

} // namespace

/*
 * Builds small dialogs in memory, runs the accessible-text pass over them and reads names,
 * descriptions and label buddies back from the widgets. In both dialog tests the widgets and
 * layouts are put together first, then initializeAccessibleDialog is called, then the results are
 * checked, so whatever a check depends on has to be set before that call. The widgets are children
 * of a QDialog on the stack and go away with it.
 */
#include "widgets/accessible_dialog.h"

#include "common/test_support.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(AccessibleDialogCases, CleanText)
{
    // The mnemonic ampersand goes, two blanks become one, and the colon is dropped although a
    // newline follows it, so white space at the end must not shield the colon.
    EXPECT_EQ(cleanAccessibleText("&Open  file:\n"), "Open file");
    // Colons with blanks between them are all stripped, not just the last one.
    EXPECT_EQ(cleanAccessibleText(" Width : : "), "Width");
    EXPECT_EQ(cleanAccessibleText(""), "");
}

TEST(AccessibleDialogCases, NamesWidgetsFromWhatTheyShow)
{
    QDialog dialog;
    dialog.setWindowTitle("Export");
    auto* layout = new QVBoxLayout(&dialog);
    auto* button = new QPushButton("&Save:", &dialog);
    button->setToolTip("Write the file");
    // A line edit has no caption, so the placeholder supplies the name. The tool tip says the
    // same, and a description that would only repeat the name is expected to stay empty.
    auto* search = new QLineEdit(&dialog);
    search->setPlaceholderText("Search");
    search->setToolTip("Search");
    auto* named = new QPushButton("Cancel", &dialog);
    // A name set beforehand wins over the caption: the pass must not turn this into "Cancel".
    named->setAccessibleName("Keep me");
    // With neither text nor action, the tool tip is used up as the name and leaves nothing for the
    // description.
    auto* iconOnly = new QToolButton(&dialog);
    iconOnly->setToolTip("Zoom in");
    auto* withAction = new QToolButton(&dialog);
    auto* action = new QAction("Play", withAction);
    action->setToolTip("Start playback");
    // The button takes its text and tool tip from the default action, which is how "Play" becomes
    // the name and "Start playback" the description.
    withAction->setDefaultAction(action);
    for (QWidget* w : {static_cast<QWidget*>(button), static_cast<QWidget*>(search),
                       static_cast<QWidget*>(named), static_cast<QWidget*>(iconOnly),
                       static_cast<QWidget*>(withAction)})
        layout->addWidget(w);

    // The null title makes the dialog's name fall back on its window title, "Export".
    initializeAccessibleDialog(&dialog, QString(), "Exports the scene");

    EXPECT_EQ(dialog.accessibleName(), "Export");
    EXPECT_EQ(dialog.accessibleDescription(), "Exports the scene");
    EXPECT_EQ(button->accessibleName(), "Save");
    EXPECT_EQ(button->accessibleDescription(), "Write the file");
    EXPECT_EQ(search->accessibleName(), "Search");
    EXPECT_EQ(search->accessibleDescription(), "");
    EXPECT_EQ(named->accessibleName(), "Keep me");
    EXPECT_EQ(iconOnly->accessibleName(), "Zoom in");
    EXPECT_EQ(iconOnly->accessibleDescription(), "");
    EXPECT_EQ(withAction->accessibleName(), "Play");
    EXPECT_EQ(withAction->accessibleDescription(), "Start playback");

    initializeAccessibleDialog(nullptr, "x", "y"); // ignored
}

TEST(AccessibleDialogCases, LabelsBecomeBuddiesOfTheInputsBesideThem)
{
    QDialog dialog;
    auto* outer = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto* widthLabel = new QLabel("Width:", &dialog);
    auto* width = new QSpinBox(&dialog);
    width->setToolTip("Stroke width");
    grid->addWidget(widthLabel, 0, 0);
    grid->addWidget(width, 0, 1);

    auto* keptLabel = new QLabel("Height:", &dialog);
    auto* other = new QLineEdit(&dialog);
    // This buddy is not the field beside the label. The label has to keep it, yet still lend its
    // text to the spin box in the next cell, which ends up named "Height".
    keptLabel->setBuddy(other);
    auto* height = new QSpinBox(&dialog);
    grid->addWidget(keptLabel, 1, 0);
    grid->addWidget(height, 1, 1);

    auto* row = new QHBoxLayout;
    outer->addLayout(row);
    auto* nameLabel = new QLabel("&Name", &dialog);
    auto* name = new QLineEdit(&dialog);
    row->addWidget(nameLabel);
    row->addWidget(name);
    outer->addWidget(other);

    // Labels that name nothing (a lone colon, an icon) pair with no field: the field keeps its
    // tool tip for a real label, or goes without a description when that label says the same.
    auto* colon = new QLabel("&:", &dialog);
    // Cleaning takes both the ampersand and the colon out of "&:", so no text is left to use as a
    // name.
    auto* opacity = new QSpinBox(&dialog);
    opacity->setToolTip("Opacity");
    grid->addWidget(colon, 2, 0);
    grid->addWidget(opacity, 2, 1);
    auto* sizeRow = new QHBoxLayout;
    outer->addLayout(sizeRow);
    // A label without text comes first in the row, so the field must be paired with the text label
    // next to it and not with the first label found.
    auto* icon = new QLabel(&dialog);
    auto* sizeLabel = new QLabel("Size", &dialog);
    auto* size = new QSpinBox(&dialog);
    size->setToolTip("Size");
    sizeRow->addWidget(icon);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(size);

    initializeAccessibleDialog(&dialog, "Settings", QString());

    EXPECT_EQ(widthLabel->buddy(), width);
    EXPECT_EQ(width->accessibleName(), "Width");
    EXPECT_EQ(width->accessibleDescription(), "Stroke width");
    EXPECT_EQ(keptLabel->buddy(), other);
    EXPECT_EQ(height->accessibleName(), "Height");
    EXPECT_EQ(nameLabel->buddy(), name);
    EXPECT_EQ(name->accessibleName(), "Name");
    EXPECT_EQ(dialog.accessibleName(), "Settings");
    EXPECT_EQ(colon->buddy(), nullptr);
    EXPECT_TRUE(opacity->accessibleDescription().isEmpty());
    EXPECT_EQ(icon->buddy(), nullptr);
    EXPECT_EQ(sizeLabel->buddy(), size);
    EXPECT_EQ(size->accessibleName(), "Size");
    EXPECT_TRUE(size->accessibleDescription().isEmpty());
}

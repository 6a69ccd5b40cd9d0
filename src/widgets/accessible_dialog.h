#pragma once

#include <QSet>
#include <QString>

class QDialog;
class QLayout;
class QLayoutItem;
class QWidget;

// Accessible names and descriptions for screen readers, derived from what a dialog already shows:
// its title, button texts, actions, placeholders, tooltips and the labels beside input widgets.
// A name or description a widget already has is never overwritten.

// Labels the dialog (with its window title when the name is empty) and its descendants. A null
// dialog is ignored.
void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description);

// Sets the cleaned texts where the widget has none; a description equal to the name is not set.
void applyAccessibleText(QWidget* widget, const QString& name, const QString& description);

// Drops mnemonic "&"s, folds white space, trims, and drops trailing colons.
QString cleanAccessibleText(const QString& text);

// Pairs every label of the layout (and of its nested layouts) with the input widget that follows
// it: the input becomes the label's buddy and takes the label's text as its name.
void labelLayoutBuddies(QLayout* layout);

// The first input widget inside a layout item or a widget, or null.
QWidget* inputWidgetOfItem(QLayoutItem* item, QSet<QWidget*>& visited);
QWidget* findInputWidget(QWidget* widget, QSet<QWidget*>& visited);

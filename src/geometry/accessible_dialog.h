#pragma once

#include <QSet>
#include <QString>

class QDialog;
class QLayout;
class QLayoutItem;
class QWidget;

// Gives a dialog an accessible name (its window title when the name is empty) and description,
// and derives names and descriptions for the widgets inside it from what they show: button texts,
// actions, placeholders, tooltips and the labels beside input widgets. Texts a widget already has
// are never overwritten. A null dialog is ignored.
void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description);

// Sets the cleaned name (also on an unnamed focus proxy) and description where the widget has
// none; a description equal to the name is not set.
void applyAccessibleText(QWidget* widget, const QString& name, const QString& description);

// Without mnemonic ampersands, white space runs collapsed, trimmed, trailing colons dropped.
QString cleanAccessibleText(const QString& text);

// Pairs each label of the layout (and of the layouts inside it) with the input widget that
// follows it: the label's buddy and the input's accessible name.
void labelLayoutBuddies(QLayout* layout);

// The first input widget inside a layout item or a widget, or null; visited widgets are skipped.
QWidget* inputWidgetOfItem(QLayoutItem* item, QSet<QWidget*>& visited);
QWidget* findInputWidget(QWidget* widget, QSet<QWidget*>& visited);

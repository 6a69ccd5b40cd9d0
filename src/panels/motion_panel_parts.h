#pragma once

// The building blocks the motion panel's sections share.

class QComboBox;
class QLabel;
class QString;
class QToolButton;
class QWidget;

// A QLabel named "MotionSection" (a section title) or "MotionStatus" (a line of status text).
QLabel* makeMotionSectionLabel(const QString& text, QWidget* parent);
QLabel* makeMotionStatusLabel(const QString& text, QWidget* parent);
// A checkable chip, "empty" until it shows a mapping.
QToolButton* makeMotionChip(QWidget* parent);
// A small auto-raised "×" button.
QToolButton* makeMotionClearButton(const QString& tooltip, QWidget* parent);
// A row of a chip (stretching) and its hidden clear button.
QWidget* makeMotionChipRow(QWidget* parent, QToolButton*& chip, QToolButton*& clear);
// A hidden source combo of that kind, put before the row's last item (its clear button).
QComboBox* makeMotionSourceCombo(QWidget* row, int kind);
QToolButton* makeMotionUtilityButton(const QString& text, QWidget* parent);
// A text-only, checkable tool button 26 high that takes the width it is given.
QToolButton* makeMotionPageTab(const QString& text, const QString& objectName, QWidget* parent);

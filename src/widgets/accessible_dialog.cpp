/*
 * Fills in accessible names and descriptions from texts the widgets already carry. The dialog is
 * named first, then its descendants from their own texts, and last the layouts are walked to pair
 * labels with inputs. Because applyAccessibleText writes only into empty fields, this order is a
 * priority: a placeholder or a tooltip used as a name beats the label beside the widget. The
 * search for an input alternates between layout items and widgets and shares one visited set.
 * Nothing is watched afterwards, so texts and layouts have to be in place before the call.
 */
#include "widgets/accessible_dialog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Decides which widget a label may name.
bool isInputWidget(const QWidget* widget)
{
    // These classes are accepted before the fallback below: text edits are themselves frames and
    // scroll areas, which the fallback turns away.
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
        qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
        qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSlider*>(widget))
        return true;
    // Lets in custom widgets that take focus, while labels, plain frames and scroll areas count as
    // containers or decoration.
    return widget->focusPolicy() != Qt::NoFocus && !qobject_cast<const QLabel*>(widget) &&
           !qobject_cast<const QFrame*>(widget) &&
           !qobject_cast<const QAbstractScrollArea*>(widget);
}

// Gives the label's text to the first input widget among the candidates.
void pairLabel(QLabel* label, const QList<QLayoutItem*>& following)
{
    const QString text = cleanAccessibleText(label->text());
    // A blank, an icon or a lone colon names nothing: the field is left to a real label.
    if (text.isEmpty())
        return;
    // Spacers, empty grid cells and widgets without an input are passed over, so the label may
    // reach an input several places further on.
    for (QLayoutItem* item : following) {
        QSet<QWidget*> visited;
        QWidget* input = inputWidgetOfItem(item, visited);
        if (!input)
            continue;
        // A buddy chosen elsewhere stays, even if it is another widget than the input named here.
        if (!label->buddy())
            label->setBuddy(input);
        applyAccessibleText(input, text, input->toolTip());
        // Stops at the first input even when that one already had a name; the label's text is not
        // handed on to a later one.
        return;
    }
}

// Picks the texts by widget class. QToolButton has to be tested before QAbstractButton, its base
// class, or its default action would not be looked at.
void applyToDescendant(QWidget* widget)
{
    if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        QAction* action = tool->defaultAction();
        if (action && !action->text().isEmpty()) {
            applyAccessibleText(tool, action->text(),
                                action->toolTip().isEmpty() ? tool->toolTip() : action->toolTip());
        } else {
            // With no button text the tooltip becomes the name; a description equal to it is then
            // dropped by applyAccessibleText.
            applyAccessibleText(tool, tool->text().isEmpty() ? tool->toolTip() : tool->text(),
                                action && !action->toolTip().isEmpty() ? action->toolTip()
                                                                       : tool->toolTip());
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const bool hasText = !button->text().isEmpty();
        // A button without text uses up its tooltip as the name, so no description is left to
        // give.
        applyAccessibleText(button, hasText ? button->text() : button->toolTip(),
                            hasText ? button->toolTip() : QString());
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        applyAccessibleText(line, line->placeholderText(), line->toolTip());
    } else if (auto* text = qobject_cast<QTextEdit*>(widget)) {
        applyAccessibleText(text, text->placeholderText(), text->toolTip());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        applyAccessibleText(plain, plain->placeholderText(), plain->toolTip());
    } else if (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget)) {
        // These have no caption of their own, so a tooltip becomes the name and wins over a label
        // paired later; without one the name stays free for that label.
        applyAccessibleText(widget, widget->toolTip(), widget->toolTip());
    } else if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
        applyAccessibleText(dock, dock->windowTitle(), dock->windowTitle());
    }
}

} // namespace

// "Save && Close:" loses both "&"s, which leaves two spaces; folding comes after that and gives
// "Save Close:", and the loop then drops the colon.
QString cleanAccessibleText(const QString& text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString cleaned = text;
    cleaned.remove(QLatin1Char('&'));
    cleaned.replace(whiteSpace, QStringLiteral(" "));
    cleaned = cleaned.trimmed();
    // Trimming again after each colon catches spaced ones: "Rate : :" becomes "Rate :" and then
    // "Rate".
    while (cleaned.endsWith(QLatin1Char(':'))) {
        cleaned.chop(1);
        cleaned = cleaned.trimmed();
    }
    return cleaned;
}

void applyAccessibleText(QWidget* widget, const QString& name, const QString& description)
{
    if (!widget)
        return;
    const QString n = cleanAccessibleText(name);
    if (widget->accessibleName().isEmpty() && !n.isEmpty()) {
        widget->setAccessibleName(n);
        // Keyboard focus lands on the proxy, so it needs the name too; the description stays with
        // the outer widget.
        QWidget* proxy = widget->focusProxy();
        if (proxy && proxy != widget && proxy->accessibleName().isEmpty())
            proxy->setAccessibleName(n);
    }
    const QString d = cleanAccessibleText(description);
    // Compares with the name the widget has now, which may be an earlier one and not the name
    // passed in.
    if (widget->accessibleDescription().isEmpty() && !d.isEmpty() && d != widget->accessibleName())
        widget->setAccessibleDescription(d);
}

// An item holds a widget, a nested layout or a spacer; the last yields null.
QWidget* inputWidgetOfItem(QLayoutItem* item, QSet<QWidget*>& visited)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget())
        return findInputWidget(widget, visited);
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* input = inputWidgetOfItem(layout->itemAt(i), visited))
                return input;
        }
    }
    return nullptr;
}

QWidget* findInputWidget(QWidget* widget, QSet<QWidget*>& visited)
{
    if (!widget || visited.contains(widget))
        return nullptr;
    // Marked before descending, so focus proxies or children that lead back here end the search
    // instead of recursing without end.
    visited.insert(widget);
    // The proxy is tried first because it is what receives the focus meant for this widget.
    if (QWidget* proxy = widget->focusProxy()) {
        if (QWidget* input = findInputWidget(proxy, visited))
            return input;
    }
    if (isInputWidget(widget))
        return widget;
    if (QLayout* layout = widget->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* input = inputWidgetOfItem(layout->itemAt(i), visited))
                return input;
        }
    }
    // Reaches children that no layout manages; those already searched through the layout are in
    // the visited set and return null at once.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (QWidget* input = findInputWidget(child, visited))
            return input;
    }
    return nullptr;
}

void labelLayoutBuddies(QLayout* layout)
{
    if (!layout)
        return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                // An item spanning several columns is returned for each cell it covers, so a wide
                // label is met again; by then its buddy and the input's name are already set.
                QLayoutItem* item = grid->itemAtPosition(row, column);
                auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                if (!label)
                    continue;
                QList<QLayoutItem*> following;
                for (int next = column + 1; next < grid->columnCount(); ++next)
                    following << grid->itemAtPosition(row, next);
                pairLabel(label, following);
            }
        }
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        // When two labels precede one input, both get it as buddy, but the first one's text stays
        // as its name.
        for (int i = 0; i < layout->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
            if (!label)
                continue;
            QList<QLayoutItem*> following;
            for (int next = i + 1; next < layout->count(); ++next)
                following << layout->itemAt(next);
            pairLabel(label, following);
        }
    }
    // Runs for each kind of layout, so one that is neither grid nor box gets no pairing itself but
    // its nested layouts are still reached.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* nested = item->layout())
            labelLayoutBuddies(nested);
        else if (item->widget() && item->widget()->layout())
            labelLayoutBuddies(item->widget()->layout());
    }
}

void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description)
{
    if (!dialog)
        return;
    applyAccessibleText(dialog, name.isEmpty() ? dialog->windowTitle() : name, description);
    for (QWidget* widget : dialog->findChildren<QWidget*>())
        applyToDescendant(widget);
    if (dialog->layout())
        labelLayoutBuddies(dialog->layout());
}

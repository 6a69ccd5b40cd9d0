/*
 * Gives a dialog and the widgets in it accessible names and descriptions taken from texts they
 * already have. Each widget's own text, placeholder or tooltip is used first; then the layouts are
 * walked, and labels name the inputs that follow them. Both passes go through applyAccessibleText,
 * which fills only empty values, so the earlier source wins and names set beforehand survive.
 * Texts, tooltips and layouts must therefore be in place before initializeAccessibleDialog runs.
 */
#include "geometry/accessible_dialog.h"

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
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolButton>

// Ampersands go before white space is collapsed, because removing one between two spaces leaves a
// double space. "&Line  width :" becomes "Line width :", then loses its colon and the space before
// it, giving "Line width".
QString cleanAccessibleText(const QString& text)
{
    static const QRegularExpression whiteSpace(QStringLiteral("\\s+"));
    QString s = text;
    s.remove(QLatin1Char('&'));
    s.replace(whiteSpace, QStringLiteral(" "));
    s = s.trimmed();
    while (s.endsWith(QLatin1Char(':'))) {
        s.chop(1);
        s = s.trimmed();
    }
    return s;
}

void applyAccessibleText(QWidget* widget, const QString& name, const QString& description)
{
    if (!widget)
        return;
    const QString n = cleanAccessibleText(name);
    // The focus proxy is named only when the widget itself gets its name here, and a name the
    // proxy already has is kept.
    if (widget->accessibleName().isEmpty() && !n.isEmpty()) {
        widget->setAccessibleName(n);
        QWidget* proxy = widget->focusProxy();
        if (proxy && proxy != widget && proxy->accessibleName().isEmpty())
            proxy->setAccessibleName(n);
    }
    const QString d = cleanAccessibleText(description);
    // Compared after the name is set, so a caller may pass one text for both: it becomes the name
    // and is not repeated as description.
    if (widget->accessibleDescription().isEmpty() && !d.isEmpty() && d != widget->accessibleName())
        widget->setAccessibleDescription(d);
}

namespace {

// The listed classes count whatever their focus policy. Text edits must be accepted here, since
// they are also frames and scroll areas, which the second test rejects; that test lets in other
// focusable widgets, such as spin boxes.
bool isInputWidget(QWidget* widget)
{
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSlider*>(widget))
        return true;
    return widget->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(widget) &&
           !qobject_cast<QFrame*>(widget) && !qobject_cast<QAbstractScrollArea*>(widget);
}

// The first item that contains an input takes the label's text, and later items are left alone.
// Entries may be null, as empty grid cells are. An existing buddy is kept, though the input found
// here is still named.
void labelInput(QLabel* label, QLayoutItem* const* following, int count)
{
    const QString text = cleanAccessibleText(label->text());
    for (int i = 0; i < count; ++i) {
        QSet<QWidget*> visited;
        QWidget* input = inputWidgetOfItem(following[i], visited);
        if (!input)
            continue;
        if (!label->buddy())
            label->setBuddy(input);
        applyAccessibleText(input, text, input->toolTip());
        return;
    }
}

// QToolButton is tested before its base QAbstractButton so that its default action can supply the
// text. An edit without a placeholder stays unnamed here, which leaves it for a label to name.
void applyToDescendant(QWidget* w)
{
    if (auto* tool = qobject_cast<QToolButton*>(w)) {
        QAction* action = tool->defaultAction();
        if (action && !action->text().isEmpty()) {
            applyAccessibleText(tool, action->text(),
                                action->toolTip().isEmpty() ? tool->toolTip() : action->toolTip());
        } else {
            const QString name = tool->text().isEmpty() ? tool->toolTip() : tool->text();
            const QString description =
                action && !action->toolTip().isEmpty() ? action->toolTip() : tool->toolTip();
            applyAccessibleText(tool, name, description);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const bool hasText = !button->text().isEmpty();
        applyAccessibleText(button, hasText ? button->text() : button->toolTip(),
                            hasText ? button->toolTip() : QString());
    } else if (auto* lineEdit = qobject_cast<QLineEdit*>(w)) {
        applyAccessibleText(lineEdit, lineEdit->placeholderText(), lineEdit->toolTip());
    } else if (auto* textEdit = qobject_cast<QTextEdit*>(w)) {
        applyAccessibleText(textEdit, textEdit->placeholderText(), textEdit->toolTip());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        applyAccessibleText(plain, plain->placeholderText(), plain->toolTip());
    } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSlider*>(w)) {
        applyAccessibleText(w, w->toolTip(), w->toolTip());
    } else if (auto* dock = qobject_cast<QDockWidget*>(w)) {
        applyAccessibleText(dock, dock->windowTitle(), dock->windowTitle());
    }
}

} // namespace

// Depth-first search in the order widget, focus proxy, layout, direct children. The visited set
// stops loops and repeated searches, so start an independent search with an empty set.
QWidget* findInputWidget(QWidget* widget, QSet<QWidget*>& visited)
{
    if (!widget || visited.contains(widget))
        return nullptr;
    visited.insert(widget);
    // A composite input (a spin box with its editor as focus proxy) is named as a whole;
    // applyAccessibleText passes the name on to its proxy.
    if (isInputWidget(widget))
        return widget;
    if (QWidget* proxy = widget->focusProxy()) {
        if (QWidget* found = findInputWidget(proxy, visited))
            return found;
    }
    if (QLayout* layout = widget->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* found = inputWidgetOfItem(layout->itemAt(i), visited))
                return found;
        }
    }
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (QWidget* found = findInputWidget(child, visited))
            return found;
    }
    return nullptr;
}

QWidget* inputWidgetOfItem(QLayoutItem* item, QSet<QWidget*>& visited)
{
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget())
        return findInputWidget(w, visited);
    if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i) {
            if (QWidget* found = inputWidgetOfItem(layout->itemAt(i), visited))
                return found;
        }
    }
    return nullptr;
}

// In a grid a label looks at the cells to its right in the same row; in a box layout, at the items
// after it. Other layouts are only searched for inner ones.
void labelLayoutBuddies(QLayout* layout)
{
    if (!layout)
        return;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
                if (!label)
                    continue;
                std::vector<QLayoutItem*> following;
                for (int c = column + 1; c < grid->columnCount(); ++c)
                    following.push_back(grid->itemAtPosition(row, c));
                labelInput(label, following.data(), int(following.size()));
            }
        }
    } else if (qobject_cast<QBoxLayout*>(layout)) {
        for (int i = 0; i < layout->count(); ++i) {
            auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget());
            if (!label)
                continue;
            std::vector<QLayoutItem*> following;
            for (int j = i + 1; j < layout->count(); ++j)
                following.push_back(layout->itemAt(j));
            labelInput(label, following.data(), int(following.size()));
        }
    }
    // Inner layouts come after this one's labels, so an outer label wins: with "Offset" before a
    // nested row of "X" and a spin box, the still unnamed box becomes "Offset", and "X" only gets
    // it as buddy.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QLayout* inner = item->layout())
            labelLayoutBuddies(inner);
        else if (QWidget* w = item->widget(); w && w->layout())
            labelLayoutBuddies(w->layout());
    }
}

void initializeAccessibleDialog(QDialog* dialog, const QString& name, const QString& description)
{
    if (!dialog)
        return;
    applyAccessibleText(dialog, name.isEmpty() ? dialog->windowTitle() : name, description);
    // Must precede the label pass: a combo box with a tooltip is named by it, and its label then
    // no longer changes the name.
    for (QWidget* w : dialog->findChildren<QWidget*>())
        applyToDescendant(w);
    if (QLayout* layout = dialog->layout())
        labelLayoutBuddies(layout);
}

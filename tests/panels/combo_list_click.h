#pragma once

// Chooses a row of a combo box as a person does: the list is opened and the row clicked, so the
// choice reaches the combo's own handling through its activated signal.

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

namespace paneltest {

// Clicks `row` in the combo's open list; true when the combo reported the row as activated. The
// combo's window is shown first if it is not. A release that comes too soon after the list opened
// is taken as the end of the opening click, so the click is tried again then.
inline bool clickComboListRow(QComboBox& combo, int row)
{
    if (row < 0 || row >= combo.count())
        return false;
    if (!combo.window()->isVisible()) {
        combo.window()->show();
        if (!QTest::qWaitForWindowExposed(combo.window()))
            return false;
    }
    QSignalSpy activated(&combo, &QComboBox::activated);
    for (int round = 0; round < 3 && activated.isEmpty(); ++round) {
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        if (!QTest::qWaitForWindowExposed(list->window()))
            return false;
        const QModelIndex entry = combo.model()->index(row, combo.modelColumn());
        list->scrollTo(entry);
        if (QTest::qWaitFor([&] { return list->visualRect(entry).isValid(); }, 2000))
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(entry).center());
        if (!QTest::qWaitFor([list] { return !list->window()->isVisible(); }, 1000))
            combo.hidePopup();
    }
    return activated.count() == 1 && activated.front().at(0).toInt() == row;
}

} // namespace paneltest

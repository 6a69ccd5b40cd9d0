#pragma once

#include <QLayout>
#include <QLayoutItem>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

// The mechanics the effects page's three lists share: a vertical box of effect cards followed by
// one stretch that always stays last, where a card's stack position is its item index.
namespace fxlist {

inline QLayout* layoutOf(QWidget* list)
{
    return list ? list->layout() : nullptr;
}

inline int itemCount(QWidget* list)
{
    QLayout* layout = layoutOf(list);
    return layout ? layout->count() : 0;
}

inline int indexOf(QWidget* list, QWidget* card)
{
    QLayout* layout = layoutOf(list);
    return layout && card ? layout->indexOf(card) : -1;
}

// In front of the trailing stretch.
inline void insertCard(QWidget* list, QWidget* card)
{
    auto* box = qobject_cast<QBoxLayout*>(layoutOf(list));
    if (!box || !card)
        return;
    box->insertWidget(std::max(box->count(), 1) - 1, card);
}

// The cards of the list in item order, the stretch left out.
template <typename Card> std::vector<Card*> cardsOf(QWidget* list)
{
    std::vector<Card*> cards;
    QLayout* layout = layoutOf(list);
    if (!layout)
        return cards;
    for (int i = 0; i < layout->count() - 1; ++i)
        if (QLayoutItem* item = layout->itemAt(i))
            if (auto* card = qobject_cast<Card*>(item->widget()))
                cards.push_back(card);
    return cards;
}

// Every card gets its item index as stack index; returns the records in item order, each with
// the clip id of the entry its card was loaded from.
template <typename Card, typename Record> std::vector<Record> collect(QWidget* list)
{
    std::vector<Record> records;
    QLayout* layout = layoutOf(list);
    if (!layout)
        return records;
    for (int i = 0; i < layout->count() - 1; ++i)
        if (QLayoutItem* item = layout->itemAt(i))
            if (auto* card = qobject_cast<Card*>(item->widget()))
                card->stackIndex = i;
    for (Card* card : cardsOf<Card>(list)) {
        records.push_back(card->getFx());
        records.back().clipId = card->clipId;
    }
    return records;
}

// Moves the card at index by delta; false, with nothing moved, when either item is missing or is
// no card (so nothing ever moves onto the stretch).
inline bool move(QWidget* list, int index, int delta)
{
    auto* box = qobject_cast<QBoxLayout*>(layoutOf(list));
    if (!box || delta == 0 || index < 0 || index + delta < 0)
        return false;
    QLayoutItem* from = box->itemAt(index);
    QLayoutItem* to = box->itemAt(index + delta);
    if (!from || !to || !from->widget() || !to->widget())
        return false;
    QWidget* card = from->widget();
    box->removeWidget(card);
    box->insertWidget(index + delta, card);
    return true;
}

// Puts `moved` in front of `target` (before) or after it.
inline bool drop(QWidget* list, QWidget* moved, QWidget* target, bool before)
{
    auto* box = qobject_cast<QBoxLayout*>(layoutOf(list));
    if (!box || !moved || !target || moved == target)
        return false;
    const int a = box->indexOf(moved);
    const int b = box->indexOf(target);
    if (a < 0 || b < 0)
        return false;
    box->removeWidget(moved);
    box->insertWidget(b + (before ? 0 : 1) - (a < b ? 1 : 0), moved);
    return true;
}

// Takes the card at index out; it is deleted later, since the request may come from inside one
// of its own signals. False for a negative index, a missing item or the stretch.
inline bool remove(QWidget* list, int index)
{
    QLayout* layout = layoutOf(list);
    if (!layout || index < 0)
        return false;
    QLayoutItem* item = layout->itemAt(index);
    if (!item || !item->widget())
        return false;
    QWidget* card = item->widget();
    delete layout->takeAt(index);
    card->hide();
    card->deleteLater();
    return true;
}

// Takes every item out (cards deleted later) and adds one stretch.
inline void clear(QWidget* list)
{
    auto* box = qobject_cast<QBoxLayout*>(layoutOf(list));
    if (!box)
        return;
    while (QLayoutItem* item = box->takeAt(0)) {
        if (QWidget* card = item->widget()) {
            card->hide();
            card->deleteLater();
        }
        delete item;
    }
    box->addStretch();
}

// Loads an entry into a card, with the clip it came from.
template <typename Card, typename Record> void load(Card* card, const Record& fx)
{
    card->setFx(fx);
    card->clipId = fx.clipId;
}

// Whether the list's cards show entries of the stack's types, one card per entry.
template <typename Card, typename Record>
bool matchesTypes(QWidget* list, const std::vector<Record>& stack)
{
    if (itemCount(list) != static_cast<int>(stack.size()) + 1)
        return false;
    const std::vector<Card*> cards = cardsOf<Card>(list);
    if (cards.size() != stack.size())
        return false;
    for (std::size_t i = 0; i < cards.size(); ++i)
        if (cards[i]->getFx().type != stack[i].type)
            return false;
    return true;
}

inline void scrollIntoView(QWidget* card)
{
    for (QWidget* w = card ? card->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(w)) {
            area->ensureWidgetVisible(card, 8, 8);
            return;
        }
}

} // namespace fxlist

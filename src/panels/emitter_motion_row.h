#pragma once

#include "model/scene_fx.h"

#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class NumericLineEdit;

// The key controls under an animatable emitter value: a switch that animates it, and buttons that
// step to the previous key, add or remove a key at the edit frame, and step to the next key.
class EmitterMotionRow : public QWidget
{
    Q_OBJECT
public:
    // An empty label or tooltip selects the ones of the location row.
    EmitterMotionRow(QWidget* parent, const QString& label = QString(),
                     const QString& tooltip = QString());

    std::function<void()> onToggleAnimated;
    std::function<void()> onToggleKey;
    std::function<void()> onPreviousKey;
    std::function<void()> onNextKey;

    QToolButton* animateButton = nullptr;
    QToolButton* previousKeyButton = nullptr;
    QToolButton* keyButton = nullptr;
    QToolButton* nextKeyButton = nullptr;
    QLabel* keyStatusLabel = nullptr;
};

// Shows a key list's state in a row as seen from the edit frame.
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterMotionKey>& keys,
                         int editFrame);
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterSizeKey>& keys,
                         int editFrame);
void syncEmitterRowState(EmitterMotionRow* row, const std::vector<EmitterAreaKey>& keys,
                         int editFrame);

// Puts a key at its frame: replaces the key already there, else inserts it in frame order.
template <class Key> void setEmitterKey(std::vector<Key>& keys, const Key& key)
{
    auto at =
        std::find_if(keys.begin(), keys.end(), [&](const Key& k) { return k.frame == key.frame; });
    if (at != keys.end()) {
        *at = key;
        return;
    }
    keys.push_back(key);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
}

// Moves the playhead to a key frame, as the navigation buttons do.
void moveEmitterPlayheadTo(int frame);

// Where the three animatable values of an emitter live: the key list and its static value.
struct EmitterMotionAccess
{
    static std::vector<EmitterMotionKey>& keys(SceneFx& fx) { return fx.emitterMotion; }
    static EmitterMotionKey staticValue(const SceneFx& fx, int frame);
    static void setStatic(SceneFx& fx, const EmitterMotionKey& value);
};
struct EmitterSizeAccess
{
    static std::vector<EmitterSizeKey>& keys(SceneFx& fx) { return fx.emitterSize; }
    static EmitterSizeKey staticValue(const SceneFx& fx, int frame);
    static void setStatic(SceneFx& fx, const EmitterSizeKey& value);
};
struct EmitterAreaAccess
{
    static std::vector<EmitterAreaKey>& keys(SceneFx& fx) { return fx.emitterArea; }
    static EmitterAreaKey staticValue(const SceneFx& fx, int frame);
    static void setStatic(SceneFx& fx, const EmitterAreaKey& value);
};

// Fills a row's callbacks for one key list of a panel. The panel reads its whole effect with
// getFx, loads one with setFx and announces an edit with its changed signal; fxMember is the
// effect it loaded last and frameMember the edit frame taken at that load.
template <class Access, class Panel>
void wireEmitterRow(Panel* panel, EmitterMotionRow* row, SceneFx Panel::*fxMember,
                    int Panel::*frameMember)
{
    auto finish = [panel](const SceneFx& fx) {
        const bool blocked = panel->blockSignals(true);
        panel->setFx(fx);
        panel->blockSignals(blocked);
        emit panel->changed();
    };
    row->onToggleAnimated = [panel, frameMember, finish] {
        SceneFx fx = panel->getFx();
        const int f = panel->*frameMember;
        auto& keys = Access::keys(fx);
        if (keys.empty()) {
            setEmitterKey(keys, Access::staticValue(fx, f));
        } else {
            const auto v = sampleEmitterKeys(keys, f);
            keys.clear();
            Access::setStatic(fx, v);
        }
        finish(fx);
    };
    row->onToggleKey = [panel, frameMember, finish] {
        SceneFx fx = panel->getFx();
        const int f = panel->*frameMember;
        auto& keys = Access::keys(fx);
        if (keys.empty()) {
            setEmitterKey(keys, Access::staticValue(fx, f));
        } else {
            auto v = sampleEmitterKeys(keys, f);
            v.frame = f;
            auto at =
                std::find_if(keys.begin(), keys.end(), [f](const auto& k) { return k.frame == f; });
            if (at != keys.end()) {
                keys.erase(at);
                if (keys.empty())
                    Access::setStatic(fx, v);
            } else {
                setEmitterKey(keys, v);
            }
        }
        finish(fx);
    };
    row->onPreviousKey = [panel, fxMember, frameMember] {
        auto& keys = Access::keys(panel->*fxMember);
        const int f = panel->*frameMember;
        int target = -1;
        bool found = false;
        for (const auto& k : keys)
            if (k.frame < f) {
                target = k.frame;
                found = true;
            }
        if (found && target >= 0)
            moveEmitterPlayheadTo(target);
    };
    row->onNextKey = [panel, fxMember, frameMember] {
        auto& keys = Access::keys(panel->*fxMember);
        const int f = panel->*frameMember;
        for (const auto& k : keys)
            if (k.frame > f) {
                if (k.frame >= 0)
                    moveEmitterPlayheadTo(k.frame);
                return;
            }
    };
}

template <class Panel>
void wireMotionRow(Panel* panel, EmitterMotionRow* row, SceneFx Panel::*fxMember,
                   int Panel::*frameMember)
{
    wireEmitterRow<EmitterMotionAccess>(panel, row, fxMember, frameMember);
}
template <class Panel>
void wireSizeRow(Panel* panel, EmitterMotionRow* row, SceneFx Panel::*fxMember,
                 int Panel::*frameMember)
{
    wireEmitterRow<EmitterSizeAccess>(panel, row, fxMember, frameMember);
}
template <class Panel>
void wireAreaRow(Panel* panel, EmitterMotionRow* row, SceneFx Panel::*fxMember,
                 int Panel::*frameMember)
{
    wireEmitterRow<EmitterAreaAccess>(panel, row, fxMember, frameMember);
}

// Double-clicking a compact number field puts its initial value back and reports it as a commit;
// the field itself never sees the double-click, so no text gets selected.
class CompactFieldReset : public QObject
{
public:
    CompactFieldReset(NumericLineEdit* field, double defaultValue);

    NumericLineEdit* field = nullptr;
    double defaultValue = 0.0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

/*
 * Turns Qt's preset enumeration into an indexed list of names and colour stops. The list is built
 * on first use and shared by the three public functions, so an index means the same preset in each
 * of them.
 */
#include "model/gradient_presets.h"

#include <QGradient>
#include <QMetaEnum>

#include <algorithm>

#include <utility>
#include <vector>

namespace {

// The Qt values in order, NumPresets left out: it counts the presets and names none.
const std::vector<std::pair<int, QString>>& presetList()
{
    // Initialising the static through a lambda runs the work once, and the returned reference
    // stays valid afterwards.
    static const std::vector<std::pair<int, QString>> list = [] {
        static const std::pair<const char*, const char*> kRenamed[] = {
            {"YoungPassion", "Youth"},        {"LadyLips", "Boca"},
            {"TemptingAzure", "Azure"},       {"HappyAcid", "HappyDays"},
            {"DirtyBeauty", "MixedEmotion"},  {"TeenNotebook", "Notebook"},
            {"SweetPeriod", "SweetMoment"},   {"LoveKiss", "Sentiment"},
            {"PassionateBed", "Intense"},     {"DesertHump", "HomeForCamels"},
            {"AmourAmour", "AndItsRed"},      {"YoungGrass", "EarlyField"},
            {"SoftLipstick", "OceanEvening"}, {"TeenParty", "EightyFour"},
        };
        std::vector<std::pair<int, QString>> out;
        // Reading the enumerators from Qt's meta-object makes the list follow the Qt version in
        // use.
        const QMetaEnum presets = QMetaEnum::fromType<QGradient::Preset>();
        for (int i = 0; i < presets.keyCount(); ++i) {
            const int value = presets.value(i);
            if (value == QGradient::NumPresets)
                continue;
            QString label = QString::fromLatin1(presets.key(i));
            // The search goes on after a match, which is harmless because no new name is also an
            // old one in the table.
            for (const auto& [from, to] : kRenamed)
                if (label == QLatin1String(from))
                    label = QString::fromLatin1(to);
            out.emplace_back(value, label);
        }
        // Sorting by value fixes the index order whatever order the meta-object reports.
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return out;
    }();
    return list;
}

} // namespace

namespace GradientPresets {

int count()
{
    return static_cast<int>(presetList().size());
}

QString name(int i)
{
    if (i < 0 || i >= count())
        return QString();
    return presetList()[static_cast<std::size_t>(i)].second;
}

std::vector<GradientStop> stops(int i)
{
    std::vector<GradientStop> out;
    if (i < 0 || i >= count())
        return out;
    // The index is not the enum value, as Qt's presets start at 1 and have gaps, so it is
    // translated through the list. Only the stops are taken; the preset's own start and end points
    // are not passed on.
    const QGradient gradient(
        static_cast<QGradient::Preset>(presetList()[static_cast<std::size_t>(i)].first));
    for (const QGradientStop& stop : gradient.stops())
        out.push_back(GradientStop{stop.first, stop.second});
    return out;
}

} // namespace GradientPresets

/*
 * Decides which mouth frame, or which value of the morph channel, a setup gives for a spoken cue
 * or for live face signals. Cues are first brought to one spelling, then looked up either in the
 * cue map or through the frames' roles; both ways walk a list of substitute shapes until one has a
 * frame below frameCount. Live signals are scored instead, and the highest score picks the frame
 * or morph stop. The setup is read and not changed, so the functions can be called in any order.
 */
#include "face/mouth_setup_rules.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Cue maps are searched with exact keys, so callers pass cue text through here first. " ETC "
// becomes "other", the key the fallback table and prestonBlairKeys() use.
QString normalizedCue(const QString& cue)
{
    const QString key = cue.trimmed().toLower();
    return key == QLatin1String("etc") ? QStringLiteral("other") : key;
}

// The frame of a cue-map key when it lies in 0..frameCount - 1, else -1.
int cueFrameInRange(const MouthSetup& setup, const QString& key, int frameCount)
{
    // The range test matters because a setup can name frames the current pictures do not have.
    // Both a missing key and a frame out of range give -1, so callers simply try their next key.
    const auto it = setup.cueFrames.find(key);
    if (it == setup.cueFrames.end() || it->second < 0 || it->second >= frameCount)
        return -1;
    return it->second;
}

// The first frame carrying the role when it lies below frameCount, else -1.
int firstRoleFrameInRange(const MouthSetup& setup, int role, int frameCount)
{
    // Nothing is lost by looking at the first frame only: when that one lies at or past
    // frameCount, any later frame with the role does too.
    const int frame = setup.frameWithRole(role);
    return frame >= 0 && frame < frameCount ? frame : -1;
}

QString shapeKeyLabel(const QString& key)
{
    // These two keys belong to the open and closed shape set and are not in prestonBlairKeys(), so
    // without these tests they would come back as raw keys.
    if (key == QLatin1String("open"))
        return QStringLiteral("Open");
    if (key == QLatin1String("closed"))
        return QStringLiteral("Closed");
    const int at = prestonBlairKeys().indexOf(key);
    return at >= 0 ? prestonBlairNames().at(at) : key;
}

} // namespace

// The names stay English: they are keys. The lip-sync window shows them translated in its own
// context, where they are marked for the translation tools.
QStringList mouthRoleNames()
{
    return {QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Unused")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Rest")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Smile")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Open")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Round")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Closed"))};
}

// Paired by index with prestonBlairNames(): shapeKeyLabel() finds the position here and reads the
// name there. Reorder or extend both lists together, or labels shift and at() can run past the
// end.
QStringList prestonBlairKeys()
{
    return {QStringLiteral("ai"),  QStringLiteral("e"),  QStringLiteral("o"),
            QStringLiteral("u"),   QStringLiteral("fv"), QStringLiteral("l"),
            QStringLiteral("mbp"), QStringLiteral("wq"), QStringLiteral("other"),
            QStringLiteral("rest")};
}

QStringList prestonBlairNames()
{
    return {QStringLiteral("A I"),   QStringLiteral("E"),   QStringLiteral("O"),
            QStringLiteral("U"),     QStringLiteral("F V"), QStringLiteral("L"),
            QStringLiteral("M B P"), QStringLiteral("W Q"), QStringLiteral("Other"),
            QStringLiteral("Rest")};
}

// Paired by index with mouthExpressionNames(), which mouthExpressionLabel() relies on. These are
// also the keys mouthExpressionWeight() compares with, so a key added here needs a branch there or
// its weight stays 0.
QStringList mouthExpressionKeys()
{
    return {QStringLiteral("jawOpen"),      QStringLiteral("mouthSmile"),
            QStringLiteral("mouthStretch"), QStringLiteral("mouthFunnel"),
            QStringLiteral("mouthPucker"),  QStringLiteral("mouthClose"),
            QStringLiteral("mouthLower"),   QStringLiteral("tongueOut")};
}

// English keys as well, shown translated by the lip-sync window.
QStringList mouthExpressionNames()
{
    return {QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Open")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Smile")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Wide")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Funnel")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Pucker")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Closed")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Lower lip")),
            QString::fromLatin1(QT_TRANSLATE_NOOP("LipSyncPopup", "Tongue"))};
}

int mouthFrameForRole(const MouthSetup& setup, int role, int frameCount)
{
    using namespace MouthRole;
    // Rows are indexed by the role value, with row 0 for Unused left blank. Each other row starts
    // with the role itself and holds all five roles, so a frame is found whenever any role has one
    // in range. With only Rest and Smile drawn, Round tries Round, Open and then Smile, and shows
    // the Smile frame.
    static const int kOrder[6][5] = {{},
                                     {Rest, Closed, Smile, Open, Round},
                                     {Smile, Open, Rest, Round, Closed},
                                     {Open, Round, Smile, Rest, Closed},
                                     {Round, Open, Smile, Rest, Closed},
                                     {Closed, Rest, Smile, Open, Round}};
    // Must come before the table is read: it keeps the index within 1..5 and the blank row out of
    // use.
    if (frameCount <= 0 || role < Rest || role > Closed)
        return -1;
    for (const int tried : kOrder[role]) {
        const int frame = firstRoleFrameInRange(setup, tried, frameCount);
        if (frame >= 0)
            return frame;
    }
    return -1;
}

int mouthFrameForPreston(const MouthSetup& setup, const QString& cue, int frameCount)
{
    // Cues without a branch below, such as "fv", "l", "other" or an unknown word, keep the
    // starting value Rest. The role found is only a wish; mouthFrameForRole() still replaces it
    // when it has no frame.
    const QString key = normalizedCue(cue);
    int role = MouthRole::Rest;
    if (key == QLatin1String("e"))
        role = MouthRole::Smile;
    else if (key == QLatin1String("ai"))
        role = MouthRole::Open;
    else if (key == QLatin1String("o") || key == QLatin1String("u") || key == QLatin1String("wq"))
        role = MouthRole::Round;
    else if (key == QLatin1String("mbp"))
        role = MouthRole::Closed;
    return mouthFrameForRole(setup, role, frameCount);
}

int mouthFrameForPhoneme(const MouthSetup& setup, const QString& cue, int frameCount)
{
    if (frameCount < 1)
        return -1;
    const QString key = normalizedCue(cue);
    QStringList tried;
    // With two shapes, each cue that is not a closed one counts as open, unknown cues included.
    // The opposite shape comes second, so a setup with a single drawing still shows it.
    if (setup.shapeSet == MouthShapeSet::OpenClosed) {
        tried =
            mouthCueIsClosed(key) ? QStringList{"closed", "open"} : QStringList{"open", "closed"};
    } else {
        // Each list begins with the cue itself and goes on to its substitutes in order. For "u"
        // with frames only on "wq" and "ai", "u" and "o" fail and "wq" is taken.
        static const std::map<QString, QStringList> kFallbacks = {
            {"ai", {"ai", "o", "u", "wq", "e", "rest"}},
            {"e", {"e", "ai", "rest"}},
            {"o", {"o", "u", "wq", "ai"}},
            {"u", {"u", "o", "wq", "ai"}},
            {"wq", {"wq", "u", "o", "ai"}},
            {"fv", {"fv", "e", "ai"}},
            {"l", {"l", "ai", "e"}},
            {"mbp", {"mbp", "rest", "e"}},
            {"other", {"other", "rest", "e"}},
            {"rest", {"rest", "e", "mbp", "ai"}},
        };
        // An unknown cue leaves the list empty and goes straight to the last resort below.
        const auto it = kFallbacks.find(key);
        if (it != kFallbacks.end())
            tried = it->second;
    }
    for (const QString& k : tried) {
        const int frame = cueFrameInRange(setup, k, frameCount);
        if (frame >= 0)
            return frame;
    }
    // Last resort, in key order and not frame order: for "l" with only "o" on frame 5 and "u" on
    // frame 2, the result is 5, because "o" sorts first.
    for (const auto& [k, frame] : setup.cueFrames) {
        if (frame >= 0 && frame < frameCount)
            return frame;
    }
    return -1;
}

bool mouthCueIsClosed(const QString& cue)
{
    const QString key = cue.trimmed().toLower();
    return key == QLatin1String("mbp") || key == QLatin1String("closed") ||
           key == QLatin1String("rest");
}

MouthSetup mouthRolesForMotion(const MouthSetup& setup)
{
    MouthSetup copy = setup;
    // Roles and Morph setups come back unchanged, their roles included; only a cue map is
    // translated.
    if (setup.kind != MouthSetupKind::Cues)
        return copy;
    copy.kind = MouthSetupKind::Roles;
    // Old roles have to go first, since a role already on a frame would block the ones given
    // below.
    copy.roles.clear();
    const auto give = [&copy](const char* key, int role) {
        const auto it = copy.cueFrames.find(QString::fromLatin1(key));
        if (it == copy.cueFrames.end() || it->second < 0)
            return;
        // The first role given to a frame stays, so the order of the calls below sets the
        // priority. With "e" and "rest" both on frame 2, the frame becomes Smile and no frame gets
        // Rest.
        if (copy.roleAt(it->second) == MouthRole::Unused)
            copy.setRole(it->second, role);
    };
    if (setup.shapeSet == MouthShapeSet::OpenClosed) {
        give("open", MouthRole::Open);
        give("closed", MouthRole::Closed);
    } else {
        give("e", MouthRole::Smile);
        give("ai", MouthRole::Open);
        give("o", MouthRole::Round);
        give("mbp", MouthRole::Closed);
        give("rest", MouthRole::Rest);
    }
    return copy;
}

bool mouthMorphHasAssignments(const MouthSetup& setup)
{
    // A stop that has a position but an empty key does not count as assigned.
    return std::any_of(setup.morphStops.begin(), setup.morphStops.end(),
                       [](const MouthMorphStop& stop) { return !stop.key.isEmpty(); });
}

bool mouthMorphStopForKey(const MouthSetup& setup, const QString& key, double* position)
{
    const QString wanted = normalizedCue(key);
    // A blank key must not match, since stops without a shape carry an empty key. On each false
    // result *position is left as the caller set it.
    if (wanted.isEmpty() || !position)
        return false;
    for (const MouthMorphStop& stop : setup.morphStops) {
        if (stop.key.compare(wanted, Qt::CaseInsensitive) == 0) {
            *position = stop.position;
            return true;
        }
    }
    return false;
}

float mouthExpressionWeight(const MouthSignals& s, const QString& key)
{
    // Maps a raw signal to 0..1: nothing up to floor, full at floor + span. A jawOpen of 0.29
    // gives (0.29 - 0.08) / 0.42 = 0.5, and 0.50 or more gives 1.
    const auto ramp = [](float value, float floor, float span) {
        return std::clamp((value - floor) / span, 0.0f, 1.0f);
    };
    if (key == QLatin1String("jawOpen"))
        return ramp(s.jawOpen, 0.08f, 0.42f);
    if (key == QLatin1String("mouthSmile"))
        return ramp(s.mouthSmile, 0.08f, 0.40f);
    if (key == QLatin1String("mouthStretch"))
        return ramp(s.mouthStretch, 0.05f, 0.18f);
    if (key == QLatin1String("mouthFunnel"))
        return ramp(s.mouthFunnel, 0.06f, 0.35f);
    if (key == QLatin1String("mouthPucker"))
        return ramp(s.mouthPucker, 0.06f, 0.35f);
    if (key == QLatin1String("mouthLower"))
        return ramp(s.mouthLower, 0.08f, 0.40f);
    if (key == QLatin1String("tongueOut"))
        return ramp(s.tongueOut, 0.08f, 0.40f);
    // With the jaw past 0.22, a score of 0.9 yields only 0.135, too little to win a morph stop.
    // With the jaw nearly shut the same score gives 0.9 / 0.45, clamped to 1.
    if (key == QLatin1String("mouthClose")) {
        // An open jaw makes the tracker's closed-mouth score unreliable: it only nudges.
        if (s.jawOpen > 0.22f)
            return s.mouthClose * 0.15f;
        return std::clamp(s.mouthClose / 0.45f, 0.0f, 1.0f);
    }
    return 0.0f;
}

QString mouthExpressionLabel(const QString& key)
{
    const int at = mouthExpressionKeys().indexOf(key);
    return at >= 0 ? mouthExpressionNames().at(at) : key;
}

double mouthMorphWeightForSignals(const MouthSetup& setup, const MouthSignals& face,
                                  double restPosition, bool snapToStops, QString* label)
{
    constexpr double kSame = 0.0001;
    // A copy, because a stop for the closed mouth may be appended that must not reach the stored
    // setup.
    QList<MouthMorphStop> stops = setup.morphStops;
    const bool restKeyed = std::any_of(stops.begin(), stops.end(), [&](const MouthMorphStop& s) {
        return !s.key.isEmpty() && std::abs(s.position - restPosition) <= kSame;
    });
    // The channel's rest counts as the closed mouth unless a stop there says otherwise.
    if (!restKeyed)
        stops.append({restPosition, QStringLiteral("mouthClose")});

    // A stop has to score above this to win; otherwise the channel stays at its rest position and
    // the label is that of the closed mouth.
    float best = 0.35f;
    bool won = false;
    double position = restPosition;
    float activation = 0.0f;
    QString key = QStringLiteral("mouthClose");
    for (const MouthMorphStop& stop : stops) {
        if (stop.key.isEmpty())
            continue;
        const float weight = mouthExpressionWeight(face, stop.key);
        float score = weight;
        // Gives clear lip and tongue shapes an edge over the jaw, which tends to score along with
        // them: a smile of 0.5 counts as 0.7 and beats a jaw of 0.65. A full weight reaches 1.2.
        if (stop.key != QLatin1String("mouthClose") && stop.key != QLatin1String("jawOpen") &&
            score >= 0.45f)
            score = std::min(score + 0.2f, 1.2f);
        // Strictly greater, so the earlier stop wins a tie. The plain weight is kept as
        // activation, because the bonus should help a stop win but not push the channel beyond it.
        if (score > best) {
            best = score;
            won = true;
            position = stop.position;
            activation = weight;
            key = stop.key;
        }
    }
    if (!won) {
        key = QStringLiteral("mouthClose");
        activation = 0.0f;
        position = restPosition;
    }
    if (label)
        *label = mouthExpressionLabel(key);
    // Snapping returns the stop's own position however weak the winning signal is. A result at
    // rest is moved by 0.001, more than kSame, so it stays distinguishable from the rest position.
    if (snapToStops)
        return std::abs(position - restPosition) <= kSame ? restPosition + 0.001 : position;
    // Goes from rest toward the stop in proportion to the signal: rest 0, stop 2 and activation
    // 0.5 give 1.
    return restPosition + (position - restPosition) * double(activation);
}

int mouthFrameForSignals(const MouthSetup& setup, const MouthSignals& s, int frameCount,
                         QString* label)
{
    // Cleared before the early return, so a result of -1 leaves no label from an earlier call.
    if (label)
        label->clear();
    // Morph setups have no frames to choose here; mouthMorphWeightForSignals() handles them.
    if (!setup.configured || frameCount <= 0 || setup.kind == MouthSetupKind::Morph)
        return -1;

    float smile = s.mouthSmile;
    // An opening jaw weakens the smile so that open shapes can win. A jaw of 0.38 leaves 1 - 0.20
    // * 2.5 = half of it, and from 0.44 on the factor stays at 0.35.
    if (s.jawOpen > 0.18f)
        smile = std::max(1.0f - (s.jawOpen - 0.18f) * 2.5f, 0.35f) * s.mouthSmile;
    if (s.mouthSmile < s.mouthStretch && s.mouthStretch > 0.22f)
        smile *= 0.5f;
    const float roundness = std::max(s.mouthPucker, s.mouthFunnel);
    const float close = s.jawOpen < 0.2f ? s.mouthClose : s.mouthClose * 0.2f;
    const float jaw = s.jawOpen * 1.15f;
    // Each signal tested must be low at once. Resting then offers a modest 0.2 below, which any
    // stronger shape still beats.
    const bool resting = s.jawOpen < 0.14f && s.mouthStretch < 0.18f && roundness < 0.16f &&
                         s.mouthSmile < 0.28f && s.mouthLower < 0.2f && s.tongueOut < 0.2f;

    // Several shapes can land on one frame when drawings are missing. The frame keeps its best
    // score with the label that earned it; scores are not added up.
    std::map<int, std::pair<float, QString>> kept; // frame -> (score, label)
    const auto keep = [&kept](int frame, float score, const QString& name) {
        const auto it = kept.find(frame);
        if (it == kept.end() || score > it->second.first)
            kept[frame] = {score, name};
    };
    // Gives the score to the first key with a frame in range and stops there. A funnel of 0.5 with
    // only "wq" and "ai" drawn goes to the "wq" frame, labelled "W Q" after the shape shown, not
    // the one asked for.
    const auto offerKeys = [&](std::initializer_list<const char*> keys, float score) {
        if (score <= 0.001f)
            return;
        for (const char* k : keys) {
            const QString key = QString::fromLatin1(k);
            const int frame = cueFrameInRange(setup, key, frameCount);
            if (frame >= 0) {
                keep(frame, score, shapeKeyLabel(key));
                return;
            }
        }
    };
    const auto offerRoles = [&](std::initializer_list<int> roles, float score) {
        if (score <= 0.001f)
            return;
        for (const int role : roles) {
            const int frame = firstRoleFrameInRange(setup, role, frameCount);
            if (frame >= 0) {
                keep(frame, score, mouthRoleNames().at(role));
                return;
            }
        }
    };

    if (setup.kind == MouthSetupKind::Cues && setup.shapeSet == MouthShapeSet::OpenClosed) {
        // One drawing stands for all opened mouths, so the strongest opening signal speaks for it.
        offerKeys({"open", "closed"}, std::max({roundness, smile, s.mouthStretch, jaw}));
        offerKeys({"closed", "open"}, close);
        if (resting)
            offerKeys({"closed", "open"}, 0.2f);
    } else if (setup.kind == MouthSetupKind::Cues) {
        // Each list names the best shape for the signal first. Stretch and jaw share a list but
        // are offered separately, so the stronger one decides the frame's score.
        offerKeys({"ai", "o", "e"}, s.mouthStretch);
        offerKeys({"ai", "o", "e"}, jaw);
        offerKeys({"e", "ai"}, smile);
        offerKeys({"o", "u", "wq", "ai"}, s.mouthFunnel);
        offerKeys({"u", "wq", "o", "ai"}, s.mouthPucker);
        offerKeys({"mbp", "rest"}, close);
        offerKeys({"fv", "e", "ai"}, s.mouthLower);
        offerKeys({"l", "ai"}, s.tongueOut);
        if (resting)
            offerKeys({"rest", "e", "ai", "o"}, 0.2f);
    } else {
        using namespace MouthRole;
        // The roles have no shapes for the lower lip or tongue, so those signals count only in the
        // resting test.
        offerRoles({Open, Round, Smile}, s.mouthStretch);
        offerRoles({Open, Round, Smile}, jaw);
        offerRoles({Smile, Open}, smile);
        offerRoles({Round, Open, Smile}, roundness);
        offerRoles({Closed, Rest}, close);
        if (resting)
            offerRoles({Rest, Closed, Smile, Open, Round}, 0.2f);
    }

    // Stays -1 when no offer found a frame in range, and the label then stays empty.
    int bestFrame = -1;
    float bestScore = 0.0f;
    for (const auto& [frame, entry] : kept) { // ascending frames: the lowest wins a tie
        if (bestFrame < 0 || entry.first > bestScore) {
            bestFrame = frame;
            bestScore = entry.first;
        }
    }
    if (bestFrame >= 0 && label)
        *label = kept[bestFrame].second;
    return bestFrame;
}

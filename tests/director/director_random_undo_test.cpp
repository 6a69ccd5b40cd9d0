// A long random run of canvas gestures and editing commands through Director: every change of
// the scene is exactly one undo step, the undo gives the scene back exactly and the redo gives
// the change back, and the change marks the scene as unsaved.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

DirectorSnapshot randomRunSceneState()
{
    DirectorSnapshot state = takeDirectorSceneSnapshot();
    // A figure's temporary root is a tool setting kept beside the figure, not written to the
    // project: Control-click toggles it without an undo step.
    state.lines.removeIf(
        [](const QString& line) { return line.contains(QStringLiteral(".tempRootSegment = ")); });
    return state;
}

// The modifier keys of one gesture, as the canvas derives its flags from them.
struct RandomRunKeys
{
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool only(bool a, bool b, bool c) const { return a && !b && !c; }
    bool controlOnly() const { return only(control, shift, alt); }
    bool altOnly() const { return only(alt, shift, control); }
    bool shiftOnly() const { return only(shift, control, alt); }
    bool shiftControl() const { return shift && control; }
    bool altControl() const { return alt && control; }
    bool shiftAlt() const { return shift && alt; }
    bool shiftAltControl() const { return shift && alt && control; }
    QString text() const
    {
        QStringList held;
        if (shift)
            held << QStringLiteral("Shift");
        if (control)
            held << QStringLiteral("Control");
        if (alt)
            held << QStringLiteral("Alt");
        return held.isEmpty() ? QStringLiteral("no keys") : held.join('+');
    }
};

// The user's steps in the history: a step of several records ends with its Last record.
std::size_t randomRunUndoSteps()
{
    const auto& undos = Undo::instance().undos();
    return static_cast<std::size_t>(
        std::count_if(undos.begin(), undos.end(), [](const UndoItem& r) {
            return r.stepPosition == UndoStepPosition::Alone ||
                   r.stepPosition == UndoStepPosition::Last;
        }));
}

struct RandomUndoRun : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    std::mt19937 random{20261217u};

    RandomUndoRun()
    {
        Utilities::instance().scene = nullptr;
        Utilities::instance().host = &d;
        d.askFigureText = [](QString& text) {
            text = QStringLiteral("Note");
            return true;
        };
        freshScene();
    }

    // Three arms and a text on keys 0 and 6, and an empty history.
    void freshScene()
    {
        d.layers[0].frames.clear();
        Frame& frame = d.layers[0].frames[0];
        frame.figures = {vktest::armFigure(1, {100.0, 100.0}, 4, 0.0),
                         vktest::armFigure(2, {150.0, 300.0}, 3, 0.6),
                         vktest::armFigure(3, {400.0, 200.0}, 5, -0.4)};
        Figure text;
        text.id = 4;
        text.text = QStringLiteral("Title");
        text.location = QPointF(500.0, 420.0);
        frame.figures.push_back(text);
        // A second key holds the same figures a little apart, to tween and to step to.
        Frame second = frame;
        for (Figure& f : second.figures)
            f.location += QPointF(30.0, 10.0);
        d.layers[0].frames[6] = second;
        Utilities::instance().setUsedFigureId(4);
        for (auto& [key, f] : d.layers[0].frames)
            for (const Figure& figure : std::as_const(f.figures))
                d.buildRenderItems(f, 0, figure.id, false);
        d.currentFrame = 0;
        d.playhead = 0;
        d.displayFrame = 0;
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        Undo::instance().clearAll();
    }

    int uniform(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); }
    double jitter(double range)
    {
        return std::uniform_real_distribution<double>(-range, range)(random);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }

    // Points worth pressing: roots, joints, middles of bones, text, and empty canvas.
    QPointF pressPoint()
    {
        std::vector<QPointF> points{QPointF(uniform(0, 640), uniform(0, 480))};
        if (const Frame* frame = d.currentKeyframeFrame()) {
            Utilities& u = Utilities::instance();
            for (const Figure& f : frame->figures) {
                points.push_back(f.location);
                if (!f.text.isEmpty())
                    points.push_back(f.location + QPointF(4.0, -4.0));
                for (const Segment& s : f.segments) {
                    const QPointF tip = u.getOffset(f, s, false);
                    const QPointF base =
                        s.parent == -1 ? f.location : u.getOffset(f, f.getSegment(s.parent), false);
                    points.push_back(tip);
                    points.push_back((base + tip) / 2.0);
                }
            }
        }
        const QPointF p = points[std::size_t(uniform(0, int(points.size()) - 1))];
        return chance(0.7) ? p : p + QPointF(jitter(3.0), jitter(3.0));
    }

    QString gesture()
    {
        static const int tools[] = {0, 0, 0, 1, 1, 2, 3, 6, 9, 10};
        const int tool = tools[uniform(0, int(std::size(tools)) - 1)];
        d.setActiveTool(tool);
        d.moveDragModes = {false, false, false};
        if (chance(0.2))
            d.moveDragModes[std::size_t(uniform(0, 2))] = true;
        RandomRunKeys keys;
        switch (uniform(0, 7)) {
        case 1:
            keys.shift = true;
            break;
        case 2:
            keys.control = true;
            break;
        case 3:
            keys.alt = true;
            break;
        case 4:
            keys.shift = keys.control = true;
            break;
        case 5:
            keys.control = keys.alt = true;
            break;
        case 6:
            keys.shift = keys.alt = true;
            break;
        default:
            break;
        }
        d.toolModifiersOverride = ToolModifiers{keys.control, keys.alt, keys.shift};
        const QPointF from = pressPoint();
        QPointF at = from;
        const int moves = uniform(0, 3);
        d.handleMouseClick(from, keys.controlOnly(), keys.altOnly(), keys.shiftOnly(),
                           keys.shiftControl(), keys.altControl(), keys.shiftAlt(),
                           keys.shiftAltControl(), false, false);
        for (int i = 0; i < moves; ++i) {
            at += QPointF(jitter(40.0), jitter(40.0));
            vktest::clock().advance(20);
            d.handleMouseMove(at, keys.shiftOnly(), keys.controlOnly(), keys.shiftAlt(),
                              keys.shiftAltControl(), false);
        }
        d.handleMouseRelease(at, keys.controlOnly(), keys.altControl(), keys.shiftControl(), false);
        return QStringLiteral("tool %1, %2, press (%3, %4), %5 moves to (%6, %7)")
            .arg(tool)
            .arg(keys.text())
            .arg(from.x())
            .arg(from.y())
            .arg(moves)
            .arg(at.x())
            .arg(at.y());
    }

    QString command()
    {
        using Command = void (Director::*)(bool);
        static const std::pair<const char*, Command> commands[] = {
            {"nudgeLeft", &Director::nudgeLeft},
            {"nudgeBigDown", &Director::nudgeBigDown},
            {"snapUp", &Director::snapUp},
            {"slideSmallRight", &Director::slideSmallRight},
            {"flipH", &Director::flipH},
            {"flipSegV", &Director::flipSegV},
            {"bringFront", &Director::bringFront},
            {"sendBackward", &Director::sendBackward},
            {"duplicateSegment", &Director::duplicateSegment},
            {"duplicateBranch", &Director::duplicateBranch},
            {"mirrorBranch", &Director::mirrorBranch},
            {"dupAndMirrorBranch", &Director::dupAndMirrorBranch},
            {"changeCurveType", &Director::changeCurveType},
            {"changeSegmentType", &Director::changeSegmentType},
            {"splitSegment", &Director::splitSegment},
            {"toggleStatic", &Director::toggleStatic},
            {"toggleAnchor", &Director::toggleAnchor},
            {"scaleUp", &Director::scaleUp},
            {"resetScale", &Director::resetScale},
            {"raiseAlpha", &Director::raiseAlpha},
            {"changeAllCapTypes1", &Director::changeAllCapTypes1},
            {"centerFigure", &Director::centerFigure},
            {"copy", &Director::copy},
            {"paste", &Director::paste},
            {"cut", &Director::cut},
            {"deleteDispatch", &Director::deleteDispatch},
            {"selectAll", &Director::selectAll},
            {"flipV", &Director::flipV},
            {"flipSegH", &Director::flipSegH},
            {"sendBack", &Director::sendBack},
            {"bringForward", &Director::bringForward},
            {"nudgeSmallUp", &Director::nudgeSmallUp},
            {"snapLeft", &Director::snapLeft},
            {"slideSmallDown", &Director::slideSmallDown},
            {"scaleDown", &Director::scaleDown},
            {"lowerAlpha", &Director::lowerAlpha},
            {"raiseFillAlpha", &Director::raiseFillAlpha},
            {"toggleFillCommand", &Director::toggleFillCommand},
            {"changeAllCapTypes0", &Director::changeAllCapTypes0},
            {"makeRubberLimb", &Director::makeRubberLimb},
            {"nextKeyframe", &Director::nextKeyframe},
            {"previousKeyframe", &Director::previousKeyframe},
            {"nextFrame", &Director::nextFrame},
        };
        const auto& [name, run] = commands[uniform(0, int(std::size(commands)) - 1)];
        // Questions (the rubber limb's, a join's) are answered at random.
        vktest::userMessages().yesNoAnswers = {chance(0.5)};
        (d.*run)(false);
        return QString::fromLatin1(name);
    }
};

TEST_F(RandomUndoRun, EveryChangeIsOneStepThatUndoesAndRedoesExactly)
{
    int changes = 0;
    for (int step = 0; step < 300; ++step) {
        // Start afresh now and then: the history keeps 100 steps, and pastes and duplicates
        // make the scene grow.
        if (step % 50 == 0)
            freshScene();
        const std::size_t stepsBefore = randomRunUndoSteps();
        d.sceneModified = false;
        const DirectorSnapshot before = randomRunSceneState();

        const QString what = chance(0.65) ? gesture() : command();
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(what).toStdString());
        ASSERT_FALSE(d.mousePressed);
        ASSERT_FALSE(Undo::instance().isPending());
        const DirectorSnapshot after = randomRunSceneState();
        if (sameDirectorState(before, after)) {
            // A step that changed nothing may still leave an empty record (an IK drag that ends
            // where it began, a command on a figure already where it asks): its undo shows
            // nothing, but loses nothing either.
            continue;
        }
        ++changes;
        ASSERT_EQ(randomRunUndoSteps(), stepsBefore + 1)
            << "changed: " << sameDirectorState(before, after).message();
        ASSERT_TRUE(d.sceneModified);
        Undo::instance().undoIt();
        ASSERT_TRUE(sameDirectorState(before, randomRunSceneState())) << "undo";
        Undo::instance().redo();
        ASSERT_TRUE(sameDirectorState(after, randomRunSceneState())) << "redo";
    }
    // The run is worth its time only when most kinds of edit happened many times.
    EXPECT_GT(changes, 60);
}

} // namespace

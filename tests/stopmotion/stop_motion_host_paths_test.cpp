// The host's list of timing paths: its operations, what they announce, and the "Drawings" block.
#include "model/interpolation_options.h"
#include "stopmotion/motion_paths_xml.h"
#include "stopmotion/stop_motion_host.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Records the signals of the shared StopMotionHost as text in one list, so a test can compare
// their order across different signals as well as their number. Setup and teardown both reset the
// host and its paths, as these outlive a single test.
class HostPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting comes before connecting, so whatever the resets emit does not end up in
        // events.
        host().reset();
        host().resetMotionPaths();
        connections = {
            QObject::connect(&host(), &StopMotionHost::pathsChanged,
                             [this] { events.push_back("changed"); }),
            QObject::connect(&host(), &StopMotionHost::newPathSelected,
                             [this](int i) { events.push_back("selected " + std::to_string(i)); }),
            QObject::connect(&host(), &StopMotionHost::sceneModified,
                             [this] { events.push_back("modified"); }),
        };
    }
    void TearDown() override
    {
        // The lambdas capture this fixture but hang on the singleton, which lives on. Left
        // connected, the next signal would write into a destroyed object, so this also comes
        // before the resets below.
        for (const auto& c : connections)
            QObject::disconnect(c);
        host().reset();
        host().resetMotionPaths();
    }
    static StopMotionHost& host() { return StopMotionHost::instance(); }

    // Leaves all but the type and the two points at their defaults, which the written blocks below
    // show as red, width 2 and 10 steps.
    static MotionPath pathAt(QPointF a, QPointF b, int type = MotionPath::Line)
    {
        MotionPath p;
        p.type = type;
        p.points = {a, b};
        return p;
    }

    // The block as the project reader meets it: the reader on the "Drawings" start element.
    void read(const QByteArray& xml)
    {
        QXmlStreamReader reader(xml);
        reader.readNextStartElement();
        ASSERT_EQ(reader.name(), QLatin1String("Drawings"));
        // The host has to stop on the end element of its own block, as the checks after this call
        // require, so that a caller can go on reading what follows.
        host().readMotionPathsXml(reader);
        EXPECT_TRUE(reader.isEndElement());
        EXPECT_EQ(reader.name(), QLatin1String("Drawings"));
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    }

    // No document start is written, so the result is the bare block and can be compared as a
    // whole.
    QByteArray written() const
    {
        QByteArray xml;
        QXmlStreamWriter writer(&xml);
        host().writeMotionPathsXml(writer);
        return xml;
    }

    // One entry per signal in order of arrival, with the index added for a selection.
    std::vector<std::string> events;
    std::vector<QMetaObject::Connection> connections;
};

TEST_F(HostPaths, AnEmptyListWritesAnEmptyBlockAndReadsBackQuietly)
{
    EXPECT_EQ(written(), QByteArray("<Drawings/>"));
    // Puts a path into the list first, so that reading an empty block has something to replace.
    host().addMotionPath(pathAt(QPointF(1, 2), QPointF(3, 4)));
    events.clear();
    read("<Drawings/>");
    EXPECT_TRUE(host().motionPaths.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "selected -1"}))
        << "announced, and the scene is not marked modified";
    EXPECT_EQ(host().selectedMotionPathIndex, -1);
    EXPECT_EQ(host().deleteTarget, StopMotionHost::DeleteNothing);
}

TEST_F(HostPaths, PointListsUseSixSignificantDigits)
{
    // The smaller number switches to exponent form: 0.00001 is written as 1e-05, while 0.5 stays
    // plain.
    EXPECT_EQ(formatMotionPathPoints(QList<QPointF>{QPointF(0.5, 0.00001)}),
              QStringLiteral("0.5,1e-05"));
    EXPECT_EQ(formatMotionPathPoints(QList<QPointF>{QPointF(12, 40.5), QPointF(1920, 1080)}),
              QStringLiteral("12,40.5,1920,1080"));
    EXPECT_EQ(formatMotionPathPoints(QList<QPointF>{QPointF(1234567.8, -0.1234567)}),
              QStringLiteral("1.23457e+06,-0.123457"));
    EXPECT_EQ(formatMotionPathPoints(QList<QPointF>{}), QString());

    // Six digits turn 1234567.8 into 1.23457e+06, which reads back as 1234570, so a saved path can
    // move by a few units at such sizes.
    MotionPath p = pathAt(QPointF(1234567.8, 2), QPointF(3, 4));
    // In hex 18, 52 and 86 are 12, 34 and 56. The alpha of 40 has no place in the written six
    // digits, so the colour comes back opaque.
    p.color = QColor(18, 52, 86, 40);
    p.text = QStringLiteral("a <b> & c");
    host().addMotionPath(p);
    const QByteArray xml = written();
    EXPECT_TRUE(xml.contains("<Color>#123456</Color>")) << xml.constData();
    read(xml);
    ASSERT_EQ(host().motionPaths.size(), 1u);
    EXPECT_EQ(host().motionPaths[0].points[0], QPointF(1234570, 2)) << "read back rounded";
    EXPECT_EQ(host().motionPaths[0].text, QStringLiteral("a <b> & c"));
    EXPECT_EQ(host().motionPaths[0].color, QColor(18, 52, 86)) << "alpha is not stored";
}

TEST_F(HostPaths, ABlockIsWrittenInOrderWithEveryField)
{
    MotionPath a = pathAt(QPointF(1, 2), QPointF(3, 4), MotionPath::Rectangle);
    a.width = 5;
    // A step count of 0 is a value of its own and is written as 0, not replaced by the default of
    // 10.
    a.stepCount = 0;
    a.interpolationPoints = {QPointF(0, 0)};
    // This path is given no interpolation points, yet its block below contains the full linear
    // curve.
    MotionPath b = pathAt(QPointF(5, 6), QPointF(7, 8));
    b.rawPoints = {QPointF(9, 10)};
    host().addMotionPath(a);
    host().addMotionPath(b);
    // The linear curve: lead-in, keys with handles at 330 and 670, lead-out.
    const std::string linear = "-40,0,-20,0,-20,0,0,0,330,330,670,670,1000,1000,"
                               "1020,1000,1020,1000,1040,1000";
    // The number in Path_0 and Path_1 is the position in the list. Empty fields are still written
    // as elements, as RawPoints and Text show.
    EXPECT_EQ(written().toStdString(),
              "<Drawings><Path_0><Points>1,2,3,4</Points><RawPoints></RawPoints>"
              "<InterpPoints>0,0</InterpPoints><Color>#ff0000</Color><Width>5</Width>"
              "<StepCount>0</StepCount><Text></Text><Type>3</Type></Path_0>"
              "<Path_1><Points>5,6,7,8</Points><RawPoints>9,10</RawPoints><InterpPoints>" +
                  linear +
                  "</InterpPoints><Color>#ff0000</Color><Width>2</Width>"
                  "<StepCount>10</StepCount><Text></Text><Type>1</Type></Path_1></Drawings>");
}

TEST_F(HostPaths, ReadingTakesWhatItCanAndDropsTheRest)
{
    // A block and a check that receives the list read from it. The check is a function because the
    // rows look at different fields; a failed ASSERT inside ends that check, and the loop carries
    // on.
    const struct
    {
        const char* name;
        const char* xml;
        std::function<void(const std::vector<MotionPath>&)> check;
    } cases[] = {
        {"a lone Path_7 is index 0", "<Drawings><Path_7><Points>1,2</Points></Path_7></Drawings>",
         [](const auto& paths) {
             ASSERT_EQ(paths.size(), 1u);
             EXPECT_EQ(paths[0].points, (QList<QPointF>{QPointF(1, 2)}));
             EXPECT_EQ(paths[0].stepCount, 10) << "missing children keep the defaults";
             EXPECT_EQ(paths[0].interpolationPoints,
                       InterpolationOptions::motionPathInterpolationPoints(1));
         }},
        {"paths without points are dropped, the others keep their order",
         "<Drawings><Path_0><Points>1,1</Points></Path_0><Path_1><Type>1</Type></Path_1>"
         "<Path_2><Points></Points></Path_2><Path_3><Points>3,3</Points></Path_3></Drawings>",
         [](const auto& paths) {
             // Path_1 has no Points and Path_2 has empty ones, so Path_3 moves up to index 1: the
             // number in the name does not fix the position.
             ASSERT_EQ(paths.size(), 2u);
             EXPECT_EQ(paths[0].points[0], QPointF(1, 1));
             EXPECT_EQ(paths[1].points[0], QPointF(3, 3));
         }},
        {"one number gives no raw point; words give zeros",
         "<Drawings><Path_0><Points>1,2,3</Points><RawPoints>5</RawPoints>"
         "<InterpPoints>ab,cd</InterpPoints></Path_0></Drawings>",
         [](const auto& paths) {
             // Numbers are taken in pairs. The 3 has no partner and is left out, the lone 5 gives
             // no point, but "ab,cd" is still a pair and becomes (0, 0).
             ASSERT_EQ(paths.size(), 1u);
             EXPECT_EQ(paths[0].points, (QList<QPointF>{QPointF(1, 2)})) << "odd part ignored";
             EXPECT_TRUE(paths[0].rawPoints.empty());
             EXPECT_EQ(paths[0].interpolationPoints, (QList<QPointF>{QPointF(0, 0)}));
         }},
        {"nan, inf and an overflow are not numbers: 0",
         "<Drawings><Path_0><Points>nan,1,inf,-inf,1e999,2</Points>"
         "<RawPoints>-nan,3</RawPoints><InterpPoints>0.5,INF</InterpPoints></Path_0></Drawings>",
         [](const auto& paths) {
             // Six values make three pairs, and a bad one is replaced in place: (nan, 1) gives (0,
             // 1), (inf, -inf) gives (0, 0) and (1e999, 2) gives (0, 2). Dropping them instead
             // would shift the later pairs.
             ASSERT_EQ(paths.size(), 1u);
             EXPECT_EQ(paths[0].points,
                       (QList<QPointF>{QPointF(0, 1), QPointF(0, 0), QPointF(0, 2)}));
             EXPECT_EQ(paths[0].rawPoints, (std::vector<QPointF>{QPointF(0, 3)}));
             EXPECT_EQ(paths[0].interpolationPoints, (QList<QPointF>{QPointF(0.5, 0)}));
         }},
        {"bad integers are 0, a five-digit colour is invalid",
         "<Drawings><Path_0><Points>1,2</Points><Type>2.5</Type><Width>wide</Width>"
         "<StepCount>99999999999</StepCount><Color>#12345</Color></Path_0></Drawings>",
         [](const auto& paths) {
             // "2.5" is not cut down to 2; text that is not a whole number in int range gives 0,
             // and so does 99999999999.
             ASSERT_EQ(paths.size(), 1u);
             EXPECT_EQ(paths[0].type, 0);
             EXPECT_EQ(paths[0].width, 0);
             EXPECT_EQ(paths[0].stepCount, 0);
             EXPECT_FALSE(paths[0].color.isValid());
         }},
        {"a step count past the limit is the limit, one below 0 is no steps",
         "<Drawings><Path_0><Points>1,2</Points><StepCount>2000000000</StepCount></Path_0>"
         "<Path_1><Points>1,2</Points><StepCount>-2147483648</StepCount></Path_1>"
         "<Path_2><Points>1,2</Points><StepCount>10000</StepCount></Path_2></Drawings>",
         [](const auto& paths) {
             // 2000000000 still fits an int, so it is read and then held to the limit, unlike a
             // number too large for int, which reads as 0.
             ASSERT_EQ(paths.size(), 3u);
             EXPECT_EQ(paths[0].stepCount, kMaxMotionPathSteps);
             EXPECT_EQ(paths[1].stepCount, 0);
             EXPECT_EQ(paths[2].stepCount, 10000) << "the limit itself is kept";
         }},
        {"Paths and path_0 are skipped, Path_x is read, unknown children skipped",
         "<Drawings><Paths><Points>1,1</Points></Paths><path_0><Points>2,2</Points></path_0>"
         "<Path_x><Extra><Points>9,9</Points></Extra><Points>3,3</Points><Text>t</Text>"
         "<Text>u</Text></Path_x></Drawings>",
         [](const auto& paths) {
             // The name has to start with "Path_" in exactly this case, and what follows need not
             // be a number. The Points nested in Extra are skipped with their parent, so (9, 9)
             // does not show up.
             ASSERT_EQ(paths.size(), 1u);
             EXPECT_EQ(paths[0].points, (QList<QPointF>{QPointF(3, 3)}));
             EXPECT_EQ(paths[0].text, QStringLiteral("u")) << "a repeated child overwrites";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The index is not checked against the list, so 3 serves as a selection that each read has
        // to set back to -1.
        host().setSelectedPath(3);
        read(c.xml);
        c.check(host().motionPaths);
        EXPECT_EQ(host().selectedMotionPathIndex, -1);
    }
}

TEST_F(HostPaths, ListOperationsAnnounceInTheirOrder)
{
    host().addMotionPath(MotionPath());
    EXPECT_TRUE(events.empty()) << "a path without points is ignored";
    EXPECT_TRUE(host().motionPaths.empty());

    host().addMotionPath(pathAt(QPointF(0, 0), QPointF(1, 1)));
    host().addMotionPath(pathAt(QPointF(2, 2), QPointF(3, 3)));
    // Adding a path also selects it, so each call announces the list, then the new index, then the
    // modified scene.
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "selected 0", "modified", "changed",
                                                "selected 1", "modified"}));
    EXPECT_EQ(host().deleteTarget, StopMotionHost::DeleteMotionPath);

    events.clear();
    // Two paths have the indices 0 and 1. The selection itself is accepted and announced, but the
    // removal returns false and emits nothing more.
    host().setSelectedPath(2);
    EXPECT_FALSE(host().removeSelectedMotionPath()) << "index == count is out of range";
    EXPECT_EQ(events, (std::vector<std::string>{"selected 2"}));

    events.clear();
    host().setSelectedPath(0);
    // Set by hand so that the check below can see the removal stop the playback.
    host().pathsPlaying = true;
    EXPECT_TRUE(host().removeSelectedMotionPath());
    EXPECT_EQ(events,
              (std::vector<std::string>{"selected 0", "changed", "selected -1", "modified"}));
    ASSERT_EQ(host().motionPaths.size(), 1u);
    EXPECT_EQ(host().motionPaths[0].points[0], QPointF(2, 2));
    EXPECT_FALSE(host().pathsPlaying);

    // setMotionPaths: a quiet replacement keeping the selection inside the list.
    events.clear();
    // Assigned directly, which sends no signal. With two paths in the new list, 5 is brought back
    // to the last index, 1.
    host().selectedMotionPathIndex = 5;
    // A value other than the one set by adding a path, so it shows whether setMotionPaths leaves
    // the target alone.
    host().deleteTarget = StopMotionHost::DeleteGraphPoint;
    host().setMotionPaths(
        {pathAt(QPointF(0, 0), QPointF(1, 1)), pathAt(QPointF(0, 0), QPointF(1, 1))});
    EXPECT_EQ(host().selectedMotionPathIndex, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(host().deleteTarget, StopMotionHost::DeleteGraphPoint);

    // replacePaths: the selection first, the change last.
    events.clear();
    // Index 4 does not exist in a list of one. Here that clears the selection to -1, where
    // setMotionPaths would move it to the last path.
    host().replacePaths({pathAt(QPointF(0, 0), QPointF(1, 1))}, 4);
    EXPECT_EQ(events, (std::vector<std::string>{"selected -1", "modified", "changed"}));

    // Clearing: nothing to say for an empty list without selection.
    host().motionPaths.clear();
    host().selectedMotionPathIndex = -1;
    events.clear();
    host().clearMotionPaths();
    EXPECT_TRUE(events.empty());
    // The list is empty but an index is still set, which is enough for clearing to announce
    // itself. The scene is not marked modified.
    host().selectedMotionPathIndex = 3;
    host().clearMotionPaths();
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "selected -1"}));
    EXPECT_EQ(host().selectedMotionPathIndex, -1);
}

TEST_F(HostPaths, SettersActOnTheSelectedPathOnly)
{
    host().setMotionPathStepCount(3);
    host().setMotionPathWidth(4);
    host().setMotionPathColor(Qt::blue);
    // The last argument tells whether the graph point is still being dragged.
    host().setMotionPathInterpolationPoints({QPointF(1, 1)}, false);
    EXPECT_TRUE(events.empty()) << "nothing selected: ignored";

    host().addMotionPath(pathAt(QPointF(0, 0), QPointF(10, 0)));
    events.clear();
    host().setMotionPathStepCount(3);
    host().setMotionPathWidth(4);
    host().setMotionPathColor(Qt::blue);
    host().setMotionPathInterpolationPoints({QPointF(1, 1)}, true);
    // Four calls but three entries: the interpolation points set with true are not counted as a
    // change to the scene.
    EXPECT_EQ(events, (std::vector<std::string>{"modified", "modified", "modified"}))
        << "a graph point still dragged marks nothing";
    host().setMotionPathInterpolationPoints({QPointF(2, 2)}, false);
    // The step is kept in two places, in the selected path and in the host itself, and both are
    // checked below.
    host().setMotionPathCurrentStep(7);
    const MotionPath& p = host().motionPaths[0];
    EXPECT_EQ(p.stepCount, 3);
    EXPECT_EQ(p.width, 4);
    EXPECT_EQ(p.color, QColor(Qt::blue));
    EXPECT_EQ(p.interpolationPoints, (QList<QPointF>{QPointF(2, 2)}));
    EXPECT_EQ(p.currentStep, 7);
    EXPECT_EQ(host().currentStep, 7);

    // Index operations out of range do nothing.
    events.clear();
    // With one path in the list, 1 is just past its end, -1 lies before it and 9 is far beyond,
    // which covers both sides of the range check.
    host().moveMotionPath(1, QPointF(5, 5), false, true);
    host().scaleMotionPath(-1, true, false, false, false, QPointF(), false, false, true);
    host().setMotionPathStepPoints(9, {{QPointF(1, 1), 0.0}});
    EXPECT_TRUE(events.empty());
    host().moveMotionPath(0, QPointF(5, 5), false, true);
    // The point passed is an offset: (0, 0) moved by (5, 5).
    EXPECT_EQ(host().motionPaths[0].points[0], QPointF(5, 5));
    EXPECT_EQ(events, (std::vector<std::string>{"modified"})) << "a move says no change";
}

} // namespace

// The folders of src/ form layers, and an include may only point down: to a lower layer, or to a
// folder earlier in its own layer's order. This reads every quoted include of src/ against that
// table, so a file that reaches up (an engine file calling the Director, a record including a
// subsystem) fails here with its file and line instead of growing into a circle.

#include "common/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <set>

namespace {

struct SourceLayer
{
    const char* name;
    std::vector<const char*> folders; // bottom to top: a folder may include the ones before it
};

// Bottom to top. The engine's order is written out so that its folders never include each other
// both ways.
const std::vector<SourceLayer>& sourceLayers()
{
    static const std::vector<SourceLayer> layers = {
        {"base", {"platform", "seams"}},
        {"records", {"model"}},
        {"engine",
         {"color", "textures", "brushes", "geometry", "skin", "morph", "face", "sound", "physics",
          "motion", "media", "capture", "drawing", "particles", "fx", "project", "library",
          "stopmotion"}},
        // Tools act on the Director; the Director holds them through the one abstract header.
        {"controller", {"director", "tools"}},
        // widgets/ holds controls that know nothing of the Director (checked below); panels/ is
        // what talks to it, and the canvas and the timeline open its popups.
        {"interface", {"widgets", "panels", "viewer", "timeline"}},
        // The window, and the lip-sync analyzer: a program of its own the window only starts.
        {"app", {"lipsync", "app"}},
    };
    return layers;
}

// The few includes the order alone would refuse.
bool includeAllowedAnyway(const QString& fromFolder, const QString& target)
{
    return fromFolder == u"director" && target == u"tools/tool.h";
}

// Folders barred from a lower layer's folder the order would allow.
bool includeBarred(const QString& fromFolder, const QString& toFolder)
{
    return (fromFolder == u"widgets" && (toFolder == u"director" || toFolder == u"tools")) ||
           (fromFolder == u"app" && toFolder == u"lipsync");
}

struct FolderPlace
{
    int layer = -1;
    int index = -1;
};

FolderPlace placeOfFolder(const QString& folder)
{
    const auto& layers = sourceLayers();
    for (int l = 0; l < int(layers.size()); ++l)
        for (int i = 0; i < int(layers[size_t(l)].folders.size()); ++i)
            if (folder == QLatin1String(layers[size_t(l)].folders[size_t(i)]))
                return {l, i};
    return {};
}

QString layerNameOf(const FolderPlace& place)
{
    return QString::fromLatin1(sourceLayers()[size_t(place.layer)].name);
}

// The class headers of Qt Widgets (<QWidget>, <QDialog>, ...), read from Qt's own include folder.
std::set<QString> widgetHeaderNames()
{
    std::set<QString> names{QStringLiteral("QtWidgets")};
    const QDir dir(QLibraryInfo::path(QLibraryInfo::HeadersPath) + QStringLiteral("/QtWidgets"));
    for (const QString& entry : dir.entryList(QDir::Files))
        if (!entry.endsWith(QLatin1String(".h")))
            names.insert(entry);
    return names;
}

// Every include of the tree at srcRoot that breaks the table, one line each:
// "file:line: from (layer) includes to (layer): path". Files in a folder the table lacks are
// reported too, so a new folder gets its place before it gets includes.
QStringList sourceLayerViolations(const QString& srcRoot, const std::set<QString>& widgetHeaders)
{
    static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    static const QRegularExpression angled(QStringLiteral(R"re(^\s*#\s*include\s*<([^>/]+)>)re"));
    const int engineLayer = 2;
    QStringList found;
    const QDir root(srcRoot);
    QDirIterator it(srcRoot, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    files.sort();
    for (const QString& rel : files) {
        const int slash = rel.indexOf(u'/');
        if (slash < 0)
            continue;
        const QString folder = rel.left(slash);
        const FolderPlace from = placeOfFolder(folder);
        if (from.layer < 0) {
            found
                << QStringLiteral("%1: folder %2 has no place in the layer table").arg(rel, folder);
            continue;
        }
        QFile file(root.filePath(rel));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << QStringLiteral("%1: cannot be read").arg(rel);
            continue;
        }
        QTextStream in(&file);
        int lineNumber = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNumber;
            const QString where = QStringLiteral("%1:%2: ").arg(rel).arg(lineNumber);
            if (const auto m = angled.match(line); m.hasMatch()) {
                if (from.layer <= engineLayer && widgetHeaders.count(m.captured(1)))
                    found << where + QStringLiteral("%1 (%2) holds a widget: <%3>")
                                         .arg(folder, layerNameOf(from), m.captured(1));
                continue;
            }
            const auto m = quoted.match(line);
            if (!m.hasMatch())
                continue;
            const QString target = m.captured(1);
            const int targetSlash = target.indexOf(u'/');
            if (targetSlash < 0)
                continue;
            const QString toFolder = target.left(targetSlash);
            const FolderPlace to = placeOfFolder(toFolder);
            if (to.layer < 0 || toFolder == folder || includeAllowedAnyway(folder, target))
                continue;
            const bool below =
                to.layer < from.layer || (to.layer == from.layer && to.index < from.index);
            if (below && !includeBarred(folder, toFolder))
                continue;
            found << where + QStringLiteral("%1 (%2) includes %3 (%4): %5")
                                 .arg(folder, layerNameOf(from), toFolder, layerNameOf(to), target);
        }
    }
    return found;
}

void writeSourceFile(const QDir& root, const QString& rel, const QByteArray& text)
{
    ASSERT_TRUE(root.mkpath(QFileInfo(rel).path()));
    QFile file(root.filePath(rel));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Qt's own check macros report to Qt's test runner: inside a gtest test a failed one only returns
// from the test, which then passes. Every wait and check of the tests goes through gtest.
TEST(SourceLayers, NoTestChecksThroughQtsOwnTestMacros)
{
    const QString tests = vktest::fixturePath(QStringLiteral(".."));
    ASSERT_TRUE(QFileInfo::exists(tests + QStringLiteral("/app/source_layers_test.cpp")))
        << tests.toStdString();
    // Spelt in two halves so that this file does not name them itself.
    const QRegularExpression macro(QStringLiteral("\\b(QTRY_|QVERIFY|QCOMPARE)") +
                                   QStringLiteral("[A-Z_]*\\s*\\("));
    QStringList found;
    QDirIterator it(tests, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        for (int i = 0; i < lines.size(); ++i)
            if (macro.match(lines[i]).hasMatch())
                found << QStringLiteral("%1:%2").arg(QDir(tests).relativeFilePath(path)).arg(i + 1);
    }
    EXPECT_TRUE(found.isEmpty()) << found.join(u'\n').toStdString();
}

} // namespace

TEST(SourceLayers, CheckerRefusesEachKindOfWrongIncludeInASmallTree)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    // Allowed: down a layer, earlier in the own layer, the one header of tools/ the Director holds
    // tools by, and a Qt Gui class in the engine.
    writeSourceFile(root, "model/figure.h", "#include \"platform/file.h\"\n#include <QColor>\n");
    writeSourceFile(root, "drawing/ink.cpp", "#include \"geometry/utilities.h\"\n");
    writeSourceFile(root, "director/core.cpp", "#include \"tools/tool.h\"\n");
    writeSourceFile(root, "panels/props.cpp",
                    "#include \"director/core/director.h\"\n#include \"widgets/slider.h\"\n");
    writeSourceFile(root, "app/main.cpp", "#include \"panels/props.h\"\n");
    writeSourceFile(root, "notes.txt", "#include \"app/main.h\"\n");
    // Refused, one each.
    writeSourceFile(root, "model/segment.h", "#include \"color/resolver.h\"\n");     // up
    writeSourceFile(root, "geometry/hit.cpp", "\n  #  include \"drawing/ink.h\"\n"); // sideways
    writeSourceFile(root, "fx/card.cpp", "#include \"director/core/director.h\"\n"); // up
    writeSourceFile(root, "director/pen.cpp", "#include \"tools/pen_tool.h\"\n");    // not tool.h
    writeSourceFile(root, "widgets/popup.cpp", "#include \"director/core/director.h\"\n"); // barred
    writeSourceFile(root, "particles/row.h", "#include <QWidget>\n");          // a widget
    writeSourceFile(root, "gadgets/thing.h", "#include \"model/figure.h\"\n"); // no place

    const QStringList found =
        sourceLayerViolations(dir.path(), {QStringLiteral("QWidget"), QStringLiteral("QtWidgets")});

    EXPECT_EQ(
        found,
        QStringList({
            "director/pen.cpp:1: director (controller) includes tools (controller): "
            "tools/pen_tool.h",
            "fx/card.cpp:1: fx (engine) includes director (controller): director/core/director.h",
            "gadgets/thing.h: folder gadgets has no place in the layer table",
            "geometry/hit.cpp:2: geometry (engine) includes drawing (engine): drawing/ink.h",
            "model/segment.h:1: model (records) includes color (engine): color/resolver.h",
            "particles/row.h:1: particles (engine) holds a widget: <QWidget>",
            "widgets/popup.cpp:1: widgets (interface) includes director (controller): "
            "director/core/director.h",
        }))
        << found.join(u'\n').toStdString();
}

TEST(SourceLayers, EveryIncludeOfTheProgramPointsDown)
{
    const QString src = vktest::fixturePath(QStringLiteral("../../src"));
    ASSERT_TRUE(QFileInfo::exists(src + QStringLiteral("/director/core/director.h")))
        << src.toStdString();
    const std::set<QString> widgetHeaders = widgetHeaderNames();
    // The check of the engine for widgets rests on Qt's own header list.
    ASSERT_TRUE(widgetHeaders.count(QStringLiteral("QDialog")));

    const QStringList found = sourceLayerViolations(src, widgetHeaders);

    EXPECT_TRUE(found.isEmpty()) << found.size() << " includes break the layers:\n"
                                 << found.join(u'\n').toStdString();
}

// The controller is one class split by feature: every file of director/ lies in the folder of its
// feature, so that the tree itself says where, say, skinning or stop motion live in it.
TEST(SourceLayers, TheControllersFilesLieInTheirFeaturesFolders)
{
    const QString src = vktest::fixturePath(QStringLiteral("../../src"));
    const QDir director(src + QStringLiteral("/director"));
    ASSERT_TRUE(director.exists()) << src.toStdString();
    EXPECT_EQ(director.entryList(QDir::Files), QStringList());
    const QStringList folders = director.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_GE(folders.size(), 10) << folders.join(u' ').toStdString();
    for (const QString& folder : folders) {
        const QStringList files = QDir(director.filePath(folder))
                                      .entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")});
        EXPECT_FALSE(files.isEmpty()) << folder.toStdString();
        for (const QString& file : files)
            EXPECT_FALSE(file.startsWith(QLatin1String("director_")))
                << folder.toStdString() << "/" << file.toStdString()
                << ": the folder already says it is the controller's";
    }
}

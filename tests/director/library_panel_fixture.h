#pragma once

// A Library panel on two roots of the test's own folder, a canvas that draws its icons (without
// OpenGL: the painter fallback) and a scene of one key. Items are written with the panel's own
// writer.

#include "director/core/director.h"
#include "director_fakes.h"
#include "geometry/utilities.h"
#include "library/library_item_files.h"
#include "model/figure.h"
#include "model/group.h"
#include "panels/library.h"
#include "panels/library_item.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLayoutItem>

namespace vktest {

// A figure of one bone from `at` to `at + end`.
inline Figure libraryBone(int id, const QPointF& at, const QPointF& end = QPointF(0.0, 40.0),
                          int clipId = -1)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment segment;
    segment.id = 1;
    segment.location = end;
    segment.setLengthAndAngle();
    segment.segGroupId = clipId;
    figure.segments.push_back(segment);
    return figure;
}

inline Frame libraryFrame(std::vector<Figure> figures)
{
    Frame frame;
    for (Figure& figure : figures)
        frame.figures.push_back(std::move(figure));
    return frame;
}

// A clip of `keys` poses (one bone each), its last key at `length` - 1.
inline Group libraryClip(int id, const std::vector<int>& keys)
{
    Group clip;
    clip.id = id;
    clip.layers.assign(1, Layer());
    for (int key : keys)
        clip.layers[0].frames[key] =
            libraryFrame({libraryBone(500 + key, {0.0, 0.0}, {key + 10.0, 0})});
    return clip;
}

// A canvas whose drop handler the tests call, as a drag over it would end.
struct LibraryTestCanvas : Viewer
{
    using Viewer::dropEvent;
};

struct LibraryPanelFixture : ::testing::Test
{
    DirectorRig rig{true};
    Director& d = Director::instance();
    RecordingUserMessages& messages = userMessages();
    QString builtIn = QDir(testTempDir()).filePath(QStringLiteral("builtin"));
    QString user = QDir(testTempDir()).filePath(QStringLiteral("user"));
    LibraryTestCanvas canvas;
    Library library;

    LibraryPanelFixture()
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.setPlayheadAt(0, true, false);
        d.groups.clear();
        d.images.clear();
        d.imageGroups.clear();
        Utilities::instance().setUsedFigureId(1000);
        library.setRoots(builtIn, user);
        library.setViewer(&canvas);
        d.setLibrary(&library);
        d.librarySearch = &library;
    }
    ~LibraryPanelFixture() override
    {
        d.setLibrary(nullptr);
        d.librarySearch = nullptr;
    }

    // Writes an item of `frames` (one figure at `at` when none are given) as `folder`/`name`,
    // renamed afterwards when `fileName` is given.
    QString writeItem(const QString& folder, const QString& name, std::vector<Frame> frames = {},
                      const std::vector<Group>& clips = {}, const QString& fileName = {})
    {
        if (frames.empty())
            frames.push_back(libraryFrame({libraryBone(1, {10.0, 10.0})}));
        QDir().mkpath(folder);
        QString error;
        const QString path =
            library.saveItem(frames, {}, {}, clips, QString(), false, false,
                             QDir(folder).filePath(name + QStringLiteral(".vklib")), &error);
        EXPECT_FALSE(path.isEmpty()) << error.toStdString();
        if (fileName.isEmpty())
            return path;
        const QString renamed = QDir(folder).filePath(fileName);
        EXPECT_TRUE(QFile::rename(path, renamed));
        return renamed;
    }

    // The names of the tiles in the grid, row by row.
    QStringList gridNames() const
    {
        QStringList names;
        QGridLayout* grid = library.getTileLayout();
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < 2; ++column)
                if (QLayoutItem* item = grid->itemAtPosition(row, column))
                    if (auto* tile = qobject_cast<LibraryItem*>(item->widget()))
                        names << tile->getName();
        return names;
    }

    LibraryItem* tileNamed(const QString& name) const
    {
        for (LibraryItem* tile : library.getTiles())
            if (tile->getName() == name)
                return tile;
        return nullptr;
    }
};

} // namespace vktest

// The host's list of timing paths: selection, edits from the canvas and the path panel, and the
// "Drawings" block of the project.
#include "stopmotion/motion_paths_xml.h"
#include "stopmotion/stop_motion_host.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The size is cast to int so that the comparison stays signed. With three paths 0 to 2 pass; -1
// (no selection) and 3 do not, and an empty list accepts no index.
bool pathIndexInRange(const std::vector<MotionPath>& paths, int index)
{
    return index >= 0 && index < int(paths.size());
}

} // namespace

void StopMotionHost::addMotionPath(MotionPath path)
{
    if (path.points.isEmpty())
        return;
    // The path is moved into the list, so `path` must not be read after this line.
    motionPaths.push_back(std::move(path));
    emit pathsChanged();
    // The new path is the last one: a list that grew from two to three selects index 2. Listeners
    // of pathsChanged ran before this and still saw the former selection.
    selectedMotionPathIndex = int(motionPaths.size()) - 1;
    emit newPathSelected(selectedMotionPathIndex);
    deleteTarget = DeleteMotionPath;
    emit sceneModified();
}

void StopMotionHost::setSelectedPath(int index)
{
    selectedMotionPathIndex = index;
    emit newPathSelected(index);
    deleteTarget = index < 0 ? DeleteNothing : DeleteMotionPath;
}

bool StopMotionHost::removeSelectedMotionPath()
{
    // False tells the caller that nothing was removed; no signal is sent then.
    if (!pathIndexInRange(motionPaths, selectedMotionPathIndex))
        return false;
    // Later paths move down by one: after index 1 is erased, the former index 2 is 1. An index
    // kept elsewhere has to be looked up again.
    motionPaths.erase(motionPaths.begin() + selectedMotionPathIndex);
    // Selection, delete target and playing flag are all cleared before the first signal, so no
    // listener meets an index to the erased path.
    selectedMotionPathIndex = -1;
    deleteTarget = DeleteNothing;
    pathsPlaying = false;
    emit pathsChanged();
    emit newPathSelected(-1);
    emit sceneModified();
    return true;
}

void StopMotionHost::clearMotionPaths()
{
    // An empty list with a selection still set goes on, so that the selection is cleared and
    // announced.
    if (motionPaths.empty() && selectedMotionPathIndex < 0)
        return;
    motionPaths.clear();
    selectedMotionPathIndex = -1;
    deleteTarget = DeleteNothing;
    pathsPlaying = false;
    emit pathsChanged();
    emit newPathSelected(-1);
}

void StopMotionHost::moveMotionPath(int index, QPointF delta, bool dragging, bool released)
{
    (void)dragging;
    (void)released;
    if (!pathIndexInRange(motionPaths, index))
        return;
    motionPaths[std::size_t(index)].move(delta);
    // Sent on each call, also in the middle of a drag; pathsChanged is not sent from here.
    emit sceneModified();
}

void StopMotionHost::scaleMotionPath(int index, bool top, bool bottom, bool left, bool right,
                                     QPointF pos, bool keepAspect, bool dragging, bool released)
{
    (void)dragging;
    if (!pathIndexInRange(motionPaths, index))
        return;
    MotionPath& path = motionPaths[std::size_t(index)];
    path.scaleMotionPath(top, bottom, left, right, pos, keepAspect);
    // The path's edit state is kept through the drag and reset only on release, which is also when
    // pathsChanged goes out. The scene is marked modified on each step.
    if (released) {
        path.resetEdit();
        emit pathsChanged();
    }
    emit sceneModified();
}

// Like the next two setters, this stores without any signal; a caller that wants listeners told
// calls updatePaths afterwards.
void StopMotionHost::setMotionPathPainterPath(int index, const QPainterPath& path)
{
    if (pathIndexInRange(motionPaths, index))
        motionPaths[std::size_t(index)].painterPath = path;
}

void StopMotionHost::setMotionPathOriginalPainterPath(int index, const QPainterPath& path)
{
    if (pathIndexInRange(motionPaths, index))
        motionPaths[std::size_t(index)].originalPainterPath = path;
}

void StopMotionHost::setMotionPathStepPoints(int index, std::vector<MotionPathStep> steps)
{
    if (pathIndexInRange(motionPaths, index))
        motionPaths[std::size_t(index)].stepPoints = std::move(steps);
}

void StopMotionHost::setMotionPathCurrentStep(int step)
{
    // The host's own step is stored even when no path is selected; a selected path gets the same
    // number.
    currentStep = step;
    if (pathIndexInRange(motionPaths, selectedMotionPathIndex))
        motionPaths[std::size_t(selectedMotionPathIndex)].currentStep = step;
}

void StopMotionHost::setMotionPathInterpolationPoints(const QList<QPointF>& points, bool editing)
{
    if (!pathIndexInRange(motionPaths, selectedMotionPathIndex))
        return;
    motionPaths[std::size_t(selectedMotionPathIndex)].interpolationPoints = points;
    if (!editing)
        emit sceneModified();
}

void StopMotionHost::setMotionPathStepCount(int count)
{
    if (!pathIndexInRange(motionPaths, selectedMotionPathIndex))
        return;
    // Only the count changes here; the path's stepPoints stay as they are until
    // setMotionPathStepPoints replaces them.
    motionPaths[std::size_t(selectedMotionPathIndex)].stepCount = count;
    emit sceneModified();
}

void StopMotionHost::setMotionPathWidth(int width)
{
    if (!pathIndexInRange(motionPaths, selectedMotionPathIndex))
        return;
    motionPaths[std::size_t(selectedMotionPathIndex)].width = width;
    emit sceneModified();
}

void StopMotionHost::setMotionPathColor(const QColor& color)
{
    if (!pathIndexInRange(motionPaths, selectedMotionPathIndex))
        return;
    motionPaths[std::size_t(selectedMotionPathIndex)].color = color;
    emit sceneModified();
}

void StopMotionHost::setMotionPaths(std::vector<MotionPath> paths)
{
    motionPaths = std::move(paths);
    const int count = int(motionPaths.size());
    // With index 4 selected and two paths in the new list, the selection becomes 1; an empty list
    // gives -1. An index that still fits is kept, though it may now name a different path.
    if (selectedMotionPathIndex >= count)
        selectedMotionPathIndex = count - 1;
    emit pathsChanged();
}

void StopMotionHost::replacePaths(std::vector<MotionPath> paths, int select)
{
    motionPaths = std::move(paths);
    // The cast matters: against the unsigned size, -1 would turn into a huge number and miss this
    // branch. With three paths, 2 and -1 are taken as given, while 3 falls to the branch below and
    // selects nothing.
    if (select < int(motionPaths.size())) {
        selectedMotionPathIndex = select;
        emit newPathSelected(select);
        deleteTarget = select < 0 ? DeleteNothing : DeleteMotionPath;
    } else {
        selectedMotionPathIndex = -1;
        emit newPathSelected(-1);
        deleteTarget = DeleteNothing;
    }
    emit sceneModified();
    emit pathsChanged();
}

void StopMotionHost::writeMotionPathsXml(QXmlStreamWriter& writer) const
{
    writeMotionPathsElement(writer, motionPaths);
}

void StopMotionHost::readMotionPathsXml(QXmlStreamReader& reader)
{
    // The old list and its selection go before the element is read, so nothing of the previous
    // project is mixed in. sceneModified is not sent, so a load does not count as an edit.
    motionPaths.clear();
    selectedMotionPathIndex = -1;
    deleteTarget = DeleteNothing;
    pathsPlaying = false;
    motionPaths = readMotionPathsElement(reader);
    emit pathsChanged();
    emit newPathSelected(-1);
}

void StopMotionHost::resetMotionPaths()
{
    motionPaths.clear();
    currentStep = 0;
    pathsPlaying = false;
    showLiveView = true;
    selectedMotionPathIndex = -1;
}

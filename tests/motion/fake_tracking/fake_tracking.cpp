// A stand-in for the tracking library with the same C entry points, for the motion tracker's
// tests. Each landmarker reads what it "sees" from the model file it is created with, a text file
// of one instruction a line:
//   landmarks N            the pose has N landmarks (default 33, x 0.5, y 0.5, visibility 0.9)
//   landmark I X Y V       landmark I of the pose at (X, Y) with visibility V
//   presence P             every pose landmark also carries a presence P
//   world N                a world pose of N landmarks
//   no-pose                no pose is found
//   red-marker             landmark 0 sits on the first red pixel of the top row
//   create-error TEXT      creating the landmarker fails with TEXT (create-fail: with no text)
//   face-landmarks N       the face has N landmarks, landmark k at (k / 1000, 0.5)
//   face-landmark K X Y    face landmark K at (X, Y) instead
//   (numbers may be "nan" or "inf")
//   blend NAME SCORE       a blendshape score (names may repeat)
//   matrix A0 ... A15      a 4 x 4 face transformation matrix
//   reread                 the pose landmarker reads the file again before every detection, so
//                          a test can change what the camera sees while it runs
// Functions named fakeTracking* let a test look at the calls and hold detections.
#include "motion/motion_tracking_abi.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Script
{
    int poseCount = 33;
    std::vector<std::pair<int, TrackingLandmark>> landmarks;
    bool presence = false;
    float presenceValue = 1.0f;
    int worldCount = 0;
    bool noPose = false;
    bool redMarker = false;
    bool createFail = false;
    std::string createError;
    int faceCount = 0;
    std::vector<std::pair<std::string, float>> blends;
    struct FaceMark
    {
        int index;
        float x, y;
    };
    std::vector<FaceMark> faceMarks;
    bool matrix = false;
    float matrixData[16] = {};
    bool face = false;
    bool reread = false;
    std::string path;
};

struct Image
{
    int width;
    int height;
    std::vector<unsigned char> bytes;
};

std::mutex g_mutex;
std::condition_variable g_released;
bool g_hold = false;
int g_started = 0;
int g_finished = 0;
int g_imagesAlive = 0;
int g_errorsFreed = 0;
std::vector<long long> g_timestamps;
std::string g_modelPaths[2];
Image g_lastImage{0, 0, {}};

// Reads a number as C does, so a script can also give "nan" and "inf" as the library might.
float readNumber(std::istream& in)
{
    std::string word;
    in >> word;
    return std::strtof(word.c_str(), nullptr);
}

Script readScript(const char* path, bool face)
{
    Script script;
    script.face = face;
    script.path = path;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return script;
    char line[512];
    while (std::fgets(line, sizeof line, file)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "landmarks") {
            in >> script.poseCount;
        } else if (word == "landmark") {
            int index = 0;
            TrackingLandmark mark{};
            in >> index;
            mark.x = readNumber(in);
            mark.y = readNumber(in);
            mark.visibility = readNumber(in);
            mark.hasVisibility = true;
            script.landmarks.emplace_back(index, mark);
        } else if (word == "presence") {
            script.presence = true;
            in >> script.presenceValue;
        } else if (word == "world") {
            in >> script.worldCount;
        } else if (word == "reread") {
            script.reread = true;
        } else if (word == "no-pose") {
            script.noPose = true;
        } else if (word == "red-marker") {
            script.redMarker = true;
        } else if (word == "create-fail") {
            script.createFail = true;
        } else if (word == "create-error") {
            script.createFail = true;
            std::getline(in >> std::ws, script.createError);
            while (!script.createError.empty() && script.createError.back() == '\n')
                script.createError.pop_back();
        } else if (word == "face-landmarks") {
            in >> script.faceCount;
        } else if (word == "face-landmark") {
            int index = 0;
            in >> index;
            const float x = readNumber(in);
            const float y = readNumber(in);
            script.faceMarks.push_back({index, x, y});
        } else if (word == "blend") {
            std::string name;
            in >> name;
            const float score = readNumber(in);
            script.blends.emplace_back(name, score);
        } else if (word == "matrix") {
            script.matrix = true;
            for (float& value : script.matrixData)
                value = readNumber(in);
        }
    }
    std::fclose(file);
    return script;
}

char* copyError(const std::string& text)
{
    char* error = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(error, text.c_str(), text.size() + 1);
    return error;
}

int32_t create(const TrackingOptions* options, void** landmarker, char** error, bool face)
{
    if (!options || !options->modelPath || options->runningMode != 2 || options->maxResults != 1 ||
        options->delegate != -1 || options->outputBlendshapes != face) {
        *error = copyError("bad options");
        return 3;
    }
    Script* script = new Script(readScript(options->modelPath, face));
    {
        std::lock_guard lock(g_mutex);
        g_modelPaths[face ? 1 : 0] = options->modelPath;
    }
    if (script->createFail) {
        if (!script->createError.empty())
            *error = copyError(script->createError);
        delete script;
        return 5;
    }
    *landmarker = script;
    return 0;
}

// Waits while a test holds detections, counting the start and the end.
struct DetectionScope
{
    explicit DetectionScope(long long timestamp)
    {
        std::unique_lock lock(g_mutex);
        ++g_started;
        g_timestamps.push_back(timestamp);
        g_released.wait(lock, [] { return !g_hold; });
    }
    ~DetectionScope()
    {
        std::lock_guard lock(g_mutex);
        ++g_finished;
    }
};

TrackingLandmarkList* landmarkList(int count)
{
    auto* list =
        new TrackingLandmarkList{new TrackingLandmark[std::size_t(count)](), uint32_t(count)};
    return list;
}

} // namespace

FAKE_EXPORT int32_t MpPoseLandmarkerCreate(const TrackingOptions* options, void** landmarker,
                                           char** error)
{
    return create(options, landmarker, error, false);
}

FAKE_EXPORT int32_t MpFaceLandmarkerCreate(const TrackingOptions* options, void** landmarker,
                                           char** error)
{
    return create(options, landmarker, error, true);
}

FAKE_EXPORT int32_t MpImageCreateFromUint8Data(int32_t format, int32_t width, int32_t height,
                                               const uint8_t* data, int32_t size, void** image,
                                               char** error)
{
    if (format != 1 || size != width * height * 3) {
        *error = copyError("bad image");
        return 3;
    }
    auto* made = new Image{width, height, std::vector<unsigned char>(data, data + size)};
    std::lock_guard lock(g_mutex);
    ++g_imagesAlive;
    g_lastImage = *made;
    *image = made;
    return 0;
}

#ifndef FAKE_TRACKING_NO_IMAGE_FREE
FAKE_EXPORT void MpImageFree(void* image)
{
    delete static_cast<Image*>(image);
    std::lock_guard lock(g_mutex);
    --g_imagesAlive;
}
#endif

FAKE_EXPORT int32_t MpPoseLandmarkerDetectForVideo(void* landmarker, void* image, const void*,
                                                   int64_t timestamp, TrackingResult* result,
                                                   char**)
{
    DetectionScope scope(timestamp);
    Script& held = *static_cast<Script*>(landmarker);
    if (held.reread)
        held = readScript(held.path.c_str(), false);
    const Script& script = held;
    const Image& picture = *static_cast<Image*>(image);
    if (script.noPose)
        return 0;
    TrackingLandmarkList* poses = landmarkList(script.poseCount);
    for (int i = 0; i < script.poseCount; ++i) {
        TrackingLandmark& mark = poses->landmarks[i];
        mark.x = 0.5f;
        mark.y = 0.5f;
        mark.hasVisibility = true;
        mark.visibility = 0.9f;
        mark.hasPresence = script.presence;
        mark.presence = script.presenceValue;
    }
    for (const auto& [index, mark] : script.landmarks) {
        if (index >= 0 && index < script.poseCount) {
            poses->landmarks[index] = mark;
            poses->landmarks[index].hasPresence = script.presence;
            poses->landmarks[index].presence = script.presenceValue;
        }
    }
    if (script.redMarker && script.poseCount > 0) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.bytes[std::size_t(x) * 3] > 200 &&
                picture.bytes[std::size_t(x) * 3 + 1] < 60) {
                poses->landmarks[0].x = (float(x) + 0.5f) / float(picture.width);
                break;
            }
        }
    }
    result->second = poses;
    result->secondCount = 1;
    if (script.worldCount > 0) {
        result->third = landmarkList(script.worldCount);
        result->thirdCount = 1;
    }
    return 0;
}

FAKE_EXPORT int32_t MpFaceLandmarkerDetectForVideo(void* landmarker, void*, const void*, int64_t,
                                                   TrackingResult* result, char**)
{
    const Script& script = *static_cast<Script*>(landmarker);
    if (script.faceCount > 0) {
        TrackingLandmarkList* face = landmarkList(script.faceCount);
        for (int k = 0; k < script.faceCount; ++k) {
            face->landmarks[k].x = float(k) / 1000.0f;
            face->landmarks[k].y = 0.5f;
        }
        for (const Script::FaceMark& mark : script.faceMarks) {
            if (mark.index >= 0 && mark.index < script.faceCount) {
                face->landmarks[mark.index].x = mark.x;
                face->landmarks[mark.index].y = mark.y;
            }
        }
        result->first = face;
        result->firstCount = 1;
    }
    if (!script.blends.empty()) {
        auto* categories = new TrackingCategory[script.blends.size()]();
        for (std::size_t i = 0; i < script.blends.size(); ++i) {
            categories[i].index = int32_t(i);
            categories[i].score = script.blends[i].second;
            categories[i].name = script.blends[i].first.c_str();
        }
        result->second = new TrackingCategoryList{categories, uint32_t(script.blends.size())};
        result->secondCount = 1;
    }
    if (script.matrix) {
        auto* data = new float[16];
        std::memcpy(data, script.matrixData, sizeof script.matrixData);
        result->third = new TrackingMatrix{4, 4, data};
        result->thirdCount = 1;
    }
    return 0;
}

#ifndef FAKE_TRACKING_REQUIRED_ONLY
FAKE_EXPORT void MpPoseLandmarkerCloseResult(TrackingResult* result)
{
    for (auto* lists : {static_cast<TrackingLandmarkList*>(result->second),
                        static_cast<TrackingLandmarkList*>(result->third)}) {
        if (lists) {
            delete[] lists->landmarks;
            delete lists;
        }
    }
}

FAKE_EXPORT void MpFaceLandmarkerCloseResult(TrackingResult* result)
{
    if (auto* face = static_cast<TrackingLandmarkList*>(result->first)) {
        delete[] face->landmarks;
        delete face;
    }
    if (auto* categories = static_cast<TrackingCategoryList*>(result->second)) {
        delete[] categories->categories;
        delete categories;
    }
    if (auto* matrix = static_cast<TrackingMatrix*>(result->third)) {
        delete[] matrix->data;
        delete matrix;
    }
}

FAKE_EXPORT void MpPoseLandmarkerClose(void* landmarker, char**)
{
    delete static_cast<Script*>(landmarker);
}

FAKE_EXPORT void MpFaceLandmarkerClose(void* landmarker, char**)
{
    delete static_cast<Script*>(landmarker);
}

FAKE_EXPORT void MpErrorFree(char* error)
{
    std::free(error);
    std::lock_guard lock(g_mutex);
    ++g_errorsFreed;
}
#endif

FAKE_EXPORT void fakeTrackingHold(int hold)
{
    {
        std::lock_guard lock(g_mutex);
        g_hold = hold != 0;
    }
    g_released.notify_all();
}

FAKE_EXPORT int fakeTrackingDetectionsStarted()
{
    std::lock_guard lock(g_mutex);
    return g_started;
}

FAKE_EXPORT int fakeTrackingDetectionsFinished()
{
    std::lock_guard lock(g_mutex);
    return g_finished;
}

FAKE_EXPORT int fakeTrackingTimestampCount()
{
    std::lock_guard lock(g_mutex);
    return int(g_timestamps.size());
}

FAKE_EXPORT long long fakeTrackingTimestamp(int index)
{
    std::lock_guard lock(g_mutex);
    return g_timestamps.at(std::size_t(index));
}

// The model path the pose (0) or face (1) landmarker was last created with; the caller frees it.
FAKE_EXPORT char* fakeTrackingModelPath(int face)
{
    std::lock_guard lock(g_mutex);
    return copyError(g_modelPaths[face ? 1 : 0]);
}

FAKE_EXPORT int fakeTrackingImagesAlive()
{
    std::lock_guard lock(g_mutex);
    return g_imagesAlive;
}

FAKE_EXPORT int fakeTrackingErrorsFreed()
{
    std::lock_guard lock(g_mutex);
    return g_errorsFreed;
}

// Size of the last image handed in, and one of its pixels as 0xRRGGBB.
FAKE_EXPORT int fakeTrackingImageWidth()
{
    std::lock_guard lock(g_mutex);
    return g_lastImage.width;
}

FAKE_EXPORT int fakeTrackingImageHeight()
{
    std::lock_guard lock(g_mutex);
    return g_lastImage.height;
}

FAKE_EXPORT unsigned fakeTrackingPixel(int x, int y)
{
    std::lock_guard lock(g_mutex);
    const std::size_t at = (std::size_t(y) * std::size_t(g_lastImage.width) + std::size_t(x)) * 3;
    if (at + 2 >= g_lastImage.bytes.size())
        return 0xffffffffu;
    return (unsigned(g_lastImage.bytes[at]) << 16) | (unsigned(g_lastImage.bytes[at + 1]) << 8) |
           unsigned(g_lastImage.bytes[at + 2]);
}

/* The records exchanged with the run-time tracking library, as its C interface lays them out
 * (64-bit pointers, little-endian, natural alignment). Written in C so that the fake library the
 * tests build shares them; the asserts below pin every offset the tracker reads or writes. */
#ifndef VK_MOTION_TRACKING_ABI_H
#define VK_MOTION_TRACKING_ABI_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#define VK_TRACKING_ASSERT(condition, message) static_assert(condition, message)
#else
#define VK_TRACKING_ASSERT(condition, message) _Static_assert(condition, message)
#endif

/* Options of the two create calls. */
typedef struct TrackingOptions
{
    /* The library's in-memory model; kept for the layout, the tracker leaves both zero so the
     * model is read from modelPath. */
    const char* modelBuffer;
    uint32_t modelBufferSize;
    const char* modelPath;      /* file name bytes of the model file */
    int32_t delegate;           /* -1 */
    unsigned char reserved[44]; /* zero */
    int32_t runningMode;        /* 2: video */
    int32_t maxResults;         /* poses or faces */
    float minDetectionConfidence;
    float minPresenceConfidence;
    float minTrackingConfidence;
    bool outputBlendshapes; /* face only */
    bool outputMatrices;    /* face only; not written for the pose */
    void* resultCallback;   /* null */
} TrackingOptions;

/* A pose or face result: three (pointer, count) pairs. Pose: unused, landmark lists, world
 * landmark lists. Face: landmark lists, category lists, matrices. */
typedef struct TrackingResult
{
    void* first;
    uint32_t firstCount;
    void* second;
    uint32_t secondCount;
    void* third;
    uint32_t thirdCount;
} TrackingResult;

typedef struct TrackingLandmark
{
    float x;
    float y;
    float z;
    bool hasVisibility;
    float visibility;
    bool hasPresence;
    float presence;
    unsigned char reserved[12];
} TrackingLandmark;

typedef struct TrackingLandmarkList
{
    TrackingLandmark* landmarks;
    uint32_t count;
} TrackingLandmarkList;

typedef struct TrackingCategory
{
    int32_t index;
    float score;
    const char* name;
    const char* displayName;
} TrackingCategory;

typedef struct TrackingCategoryList
{
    TrackingCategory* categories;
    uint32_t count;
} TrackingCategoryList;

typedef struct TrackingMatrix
{
    int32_t rows;
    int32_t columns;
    float* data;
} TrackingMatrix;

VK_TRACKING_ASSERT(sizeof(void*) == 8, "the tracking library is 64-bit only");
VK_TRACKING_ASSERT(sizeof(TrackingOptions) == 104, "options record");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, modelPath) == 16, "options: model path");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, delegate) == 24, "options: delegate");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, runningMode) == 72, "options: running mode");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, maxResults) == 76, "options: result count");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, minDetectionConfidence) == 80, "options: thresholds");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, outputBlendshapes) == 92, "options: blendshapes");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, outputMatrices) == 93, "options: matrices");
VK_TRACKING_ASSERT(offsetof(TrackingOptions, resultCallback) == 96, "options: callback");
VK_TRACKING_ASSERT(sizeof(TrackingResult) == 48, "result record");
VK_TRACKING_ASSERT(offsetof(TrackingResult, second) == 16, "result: second pair");
VK_TRACKING_ASSERT(offsetof(TrackingResult, secondCount) == 24, "result: second count");
VK_TRACKING_ASSERT(offsetof(TrackingResult, third) == 32, "result: third pair");
VK_TRACKING_ASSERT(offsetof(TrackingResult, thirdCount) == 40, "result: third count");
VK_TRACKING_ASSERT(sizeof(TrackingLandmark) == 40, "landmark record");
VK_TRACKING_ASSERT(offsetof(TrackingLandmark, hasVisibility) == 12, "landmark: visibility flag");
VK_TRACKING_ASSERT(offsetof(TrackingLandmark, visibility) == 16, "landmark: visibility");
VK_TRACKING_ASSERT(offsetof(TrackingLandmark, hasPresence) == 20, "landmark: presence flag");
VK_TRACKING_ASSERT(offsetof(TrackingLandmark, presence) == 24, "landmark: presence");
VK_TRACKING_ASSERT(sizeof(TrackingLandmarkList) == 16, "landmark list record");
VK_TRACKING_ASSERT(sizeof(TrackingCategory) == 24, "category record");
VK_TRACKING_ASSERT(offsetof(TrackingCategory, score) == 4, "category: score");
VK_TRACKING_ASSERT(offsetof(TrackingCategory, name) == 8, "category: name");
VK_TRACKING_ASSERT(sizeof(TrackingCategoryList) == 16, "category list record");
VK_TRACKING_ASSERT(sizeof(TrackingMatrix) == 16, "matrix record");
VK_TRACKING_ASSERT(offsetof(TrackingMatrix, data) == 8, "matrix: elements");

#undef VK_TRACKING_ASSERT

#ifdef __cplusplus
}
#endif

#endif

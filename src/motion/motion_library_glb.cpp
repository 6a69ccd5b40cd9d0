// Reading the library's skeleton animation files (glTF binary): the skeleton is posed at 30 frames
// per second and every frame is reduced to a MotionLibrarySample. Nothing of the file is kept.
#include "motion/motion_library.h"

#include <QCoreApplication>
#include <QFile>

#include <tiny_gltf.h>

#include <array>
#include <cmath>
#include <cstring>

namespace {

// Sizes the name table, the node lookup and each frame's array of bone positions, so all three
// share one index.
constexpr int kLibraryBoneCount = 21;
// Ten minutes at 30 frames per second; no built-in clip comes near it.
constexpr float kLibraryLongestClip = 600.0f;
// The position in this table is the bone number that LibraryBone and kLibraryLimbs use, so
// reordering a name means changing both. Names are compared exactly, case included, and one that
// no node carries makes the whole read fail.
const char* const kLibraryBoneNames[kLibraryBoneCount] = {
    "pelvis", "spine_02",    "spine_03",   "neck_01",    "Head",   "upperarm_l",  "lowerarm_l",
    "hand_l", "middle_01_l", "upperarm_r", "lowerarm_r", "hand_r", "middle_01_r", "thigh_l",
    "calf_l", "foot_l",      "ball_l",     "thigh_r",    "calf_r", "foot_r",      "ball_r"};

// Names only the bones that the code picks out one by one. The values must stay equal to the
// positions in kLibraryBoneNames.
enum LibraryBone {
    BonePelvis = 0,
    BoneSpine02 = 1,
    BoneSpine03 = 2,
    BoneHead = 4,
    BoneUpperArmL = 5,
    BoneHandL = 7,
    BoneThighL = 13,
    BoneFootL = 15,
    BoneThighR = 17,
    BoneFootR = 19,
};

// Describes one limb by bone numbers. Its direction is the position of `to` minus that of `from`,
// and `anchor` is the bone whose offset from the pelvis is stored with it.
struct LibraryLimbBones
{
    // `slot` is the index in the sample's arrays, not the row in the table. The row {14, 1, 2, 1}
    // stores spine_02 to spine_03 in slot 14, anchored at spine_02. Each slot from 0 to 14 appears
    // in one row.
    int slot, from, to, anchor;
};

// The limb slots in the order they are processed.
const LibraryLimbBones kLibraryLimbs[kLibraryLimbCount] = {
    {0, 3, 4, 4},    {1, 0, 2, 0},     {14, 1, 2, 1},    {2, 5, 6, 5},     {3, 6, 7, 6},
    {4, 7, 8, 7},    {5, 9, 10, 9},    {6, 10, 11, 10},  {7, 11, 12, 11},  {8, 13, 14, 13},
    {9, 14, 15, 14}, {10, 15, 16, 15}, {11, 17, 18, 17}, {12, 18, 19, 18}, {13, 19, 20, 19},
};

using Vec3d = std::array<double, 3>;
// A column-major affine matrix: 3x3 linear part then the translation.
struct GlbAffine
{
    // Starts as the identity. The element at a column and row is m[col * 3 + row], and m[9] to
    // m[11] hold the translation.
    double m[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    Vec3d apply(const Vec3d& p) const
    {
        return {m[0] * p[0] + m[3] * p[1] + m[6] * p[2] + m[9],
                m[1] * p[0] + m[4] * p[1] + m[7] * p[2] + m[10],
                m[2] * p[0] + m[5] * p[1] + m[8] * p[2] + m[11]};
    }
};

// One animated property of one node. The reader keeps a track only if it has at least one key and
// exactly times.size() * components values, and sampleGlbTrack relies on both without checking.
struct GlbTrack
{
    int node = -1;
    int path = 0; // 0 translation, 1 rotation, 2 scale
    int components = 3;
    std::vector<float> times;
    std::vector<float> values;
};

// A node's transform before animation. The defaults are the identity, so a property that neither
// the file nor a track sets has no effect.
struct GlbNodeRest
{
    double t[3] = {0, 0, 0};
    double r[4] = {0, 0, 0, 1};
    double s[3] = {1, 1, 1};
    // Set by any of the three properties in the file, and also by a track. It takes precedence:
    // the matrix is used only while this is false.
    bool hasTrs = false;
    bool hasMatrix = false;
    GlbAffine matrix;
};

// Together with the three callbacks below, keeps the loader to the bytes it was given: no outside
// file is reported as present, read or written.
bool refuseFileExists(const std::string&, void*)
{
    return false;
}

std::string keepFilePath(const std::string& path, void*)
{
    return path;
}

bool refuseReadFile(std::vector<unsigned char>*, std::string* err, const std::string&, void*)
{
    // Appends rather than assigns, so messages the loader has already collected stay.
    if (err)
        *err += "external files are not read";
    return false;
}

bool refuseWriteFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*)
{
    return false;
}

// Images are never decoded: the library needs only the skeleton and its animations.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int,
               const unsigned char*, int, void*)
{
    // True tells the loader that the image was handled; false would fail the load over a picture
    // nobody uses here.
    return true;
}

// Zero stands for a shape that is not handled here, such as a matrix. Callers ask for 1, 3 or 4
// components, so zero never matches and the accessor is refused.
int glbTypeComponents(int type)
{
    switch (type) {
    case TINYGLTF_TYPE_SCALAR:
        return 1;
    case TINYGLTF_TYPE_VEC2:
        return 2;
    case TINYGLTF_TYPE_VEC3:
        return 3;
    case TINYGLTF_TYPE_VEC4:
        return 4;
    default:
        return 0;
    }
}

// Bytes per component. Zero marks a type that glbComponent cannot convert, and unpackGlbFloats
// refuses the accessor on it.
int glbComponentSize(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return 4;
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return 2;
    default:
        return 0;
    }
}

// Reads one number in its stored type. The wider types go through memcpy because the address comes
// from file offsets and need not be aligned.
float glbComponent(const unsigned char* p, int componentType, bool normalized)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p, 4);
        return f;
    }
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const float v = float(static_cast<signed char>(p[0]));
        // The signed range has one more negative step than positive ones: -128 / 127 is about
        // -1.008, which the clamp brings back to -1. The 16-bit case below does the same.
        return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? float(p[0]) / 255.0f : float(p[0]);
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        qint16 s;
        std::memcpy(&s, p, 2);
        return normalized ? std::max(float(s) / 32767.0f, -1.0f) : float(s);
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        quint16 s;
        std::memcpy(&s, p, 2);
        return normalized ? float(s) / 65535.0f : float(s);
    }
    default:
        return 0.0f;
    }
}

// Unpacks an accessor of `components` components into floats; false when the accessor is
// missing, empty, sparse, of another shape, or reaches outside its buffer.
bool unpackGlbFloats(const tinygltf::Model& model, int index, int components,
                     std::vector<float>& out)
{
    if (index < 0 || size_t(index) >= model.accessors.size())
        return false;
    const tinygltf::Accessor& a = model.accessors[size_t(index)];
    if (a.count == 0 || a.sparse.isSparse || glbTypeComponents(a.type) != components)
        return false;
    const int componentSize = glbComponentSize(a.componentType);
    if (componentSize == 0)
        return false;
    if (a.bufferView < 0 || size_t(a.bufferView) >= model.bufferViews.size())
        return false;
    const tinygltf::BufferView& view = model.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= model.buffers.size())
        return false;
    const std::vector<unsigned char>& data = model.buffers[size_t(view.buffer)].data;
    const size_t elementSize = size_t(componentSize) * size_t(components);
    // A stride of zero in the file means that the elements are tightly packed.
    const size_t stride = view.byteStride ? view.byteStride : elementSize;
    if (stride < elementSize)
        return false;
    // Bounds in 64-bit arithmetic: the counts come from the file.
    const quint64 viewEnd = quint64(view.byteOffset) + quint64(view.byteLength);
    if (viewEnd > data.size())
        return false;
    // Bytes from the start of the view to the end of the last element. Ten keys of three floats at
    // stride 12 need 9 * 12 + 12 = 120. The count is known to be at least one, so the subtraction
    // does not wrap.
    const quint64 need = quint64(a.byteOffset) + quint64(a.count - 1) * stride + elementSize;
    // The count limit stands beside the size test because the product above could wrap for a huge
    // count and come out small.
    if (a.count > (quint64(1) << 32) || need > quint64(view.byteLength))
        return false;
    out.resize(a.count * size_t(components));
    const unsigned char* base = data.data() + view.byteOffset + a.byteOffset;
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* element = base + i * stride;
        for (int c = 0; c < components; ++c)
            out[i * size_t(components) + size_t(c)] = glbComponent(
                element + size_t(c) * size_t(componentSize), a.componentType, a.normalized);
    }
    return true;
}

// Samples a track linearly at a time into `value` (3 or 4 floats).
void sampleGlbTrack(const GlbTrack& track, double time, double* value)
{
    // Expects key times in rising order. Outside the keys the nearest end value is held, so a
    // track shorter than its clip stays at its last pose.
    const size_t n = track.times.size();
    const int c = track.components;
    const auto at = [&](size_t key, int k) { return double(track.values[key * size_t(c) + k]); };
    if (n == 1 || time <= track.times.front()) {
        for (int k = 0; k < c; ++k)
            value[k] = at(0, k);
        return;
    }
    if (time >= track.times.back()) {
        for (int k = 0; k < c; ++k)
            value[k] = at(n - 1, k);
        return;
    }
    // Finds the first key that is not before the time, so the time lies between keys i - 1 and i.
    // With keys at 0, 0.5 and 1.0, time 0.6 gives i = 2 and u = 0.2.
    size_t i = 1;
    while (i + 1 < n && !(time <= track.times[i]))
        ++i;
    const double gap = double(track.times[i]) - double(track.times[i - 1]);
    // Two keys at practically the same time would divide by almost zero; the earlier one is taken
    // instead.
    const double u = gap > 1e-6 ? (time - track.times[i - 1]) / gap : 0.0;
    if (c == 4) {
        double b[4];
        double dot = 0.0;
        for (int k = 0; k < 4; ++k) {
            b[k] = at(i, k);
            dot += at(i - 1, k) * b[k];
        }
        // A quaternion and its negative are the same rotation. Flipping the second key when the
        // two point apart makes the blend take the shorter way round.
        if (dot < 0.0) {
            for (double& x : b)
                x = -x;
        }
        double len = 0.0;
        for (int k = 0; k < 4; ++k) {
            value[k] = at(i - 1, k) + (b[k] - at(i - 1, k)) * u;
            len += value[k] * value[k];
        }
        // Blending componentwise shortens the quaternion, and composeTrs expects unit length. A
        // result of almost no length is left undivided.
        len = std::sqrt(len);
        if (len > 1e-8) {
            for (int k = 0; k < 4; ++k)
                value[k] /= len;
        }
        return;
    }
    for (int k = 0; k < c; ++k)
        value[k] = at(i - 1, k) + (at(i, k) - at(i - 1, k)) * u;
}

// Scales first, then rotates, then translates: each column of the rotation is multiplied by its
// own scale factor. The quaternion is in x, y, z, w order, so (0, 0, 0.7071, 0.7071), a quarter
// turn about z, sends the x axis to (0, 1, 0).
GlbAffine composeTrs(const double* t, const double* q, const double* s)
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                         2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                         2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    GlbAffine a;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row)
            a.m[col * 3 + row] = r[col * 3 + row] * s[col];
    a.m[9] = t[0];
    a.m[10] = t[1];
    a.m[11] = t[2];
    return a;
}

Vec3d sub(const Vec3d& a, const Vec3d& b)
{
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double length3(const Vec3d& d)
{
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

LibraryVec3 toFloat(const Vec3d& d)
{
    return {float(d[0]), float(d[1]), float(d[2])};
}

// Looks up the translation at the moment of the call. The literals carry QT_TRANSLATE_NOOP where
// they are used, so that the translation tools can find them.
QString libraryText(const char* text)
{
    return QCoreApplication::translate("MotionLibrary", text);
}

} // namespace

// Only opening the file is handled here. Parsing works on the bytes in memory, so both entry
// points share one set of checks and error texts.
bool MotionLibrary::readLibraryGlb(const QString& path, std::vector<MotionLibraryEntry>& clips,
                                   bool standingCheck)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = libraryText(QT_TRANSLATE_NOOP("MotionLibrary", "The action library is missing."));
        return false;
    }
    return readLibraryGlbBytes(file.readAll(), clips, standingCheck);
}

// Works in two passes per animation: first the positions of all bones in all frames, then the
// samples made from them. Failure sets error_ and returns false, but clips appended from earlier
// animations stay in `clips`, so the caller has to look at the result before using them.
bool MotionLibrary::readLibraryGlbBytes(const QByteArray& bytes,
                                        std::vector<MotionLibraryEntry>& clips, bool standingCheck)
{
    const QString unreadable =
        libraryText(QT_TRANSLATE_NOOP("MotionLibrary", "The action library could not be read."));
    tinygltf::Model model;
    {
        tinygltf::TinyGLTF loader;
        tinygltf::FsCallbacks fs;
        fs.FileExists = refuseFileExists;
        fs.ExpandFilePath = keepFilePath;
        fs.ReadWholeFile = refuseReadFile;
        fs.WriteWholeFile = refuseWriteFile;
        fs.user_data = nullptr;
        loader.SetFsCallbacks(fs);
        loader.SetImageLoader(skipImage, nullptr);
        // The loader's own messages are collected but not shown; the user gets the translated
        // general text.
        std::string err, warn;
        if (bytes.isEmpty() ||
            !loader.LoadBinaryFromMemory(&model, &err, &warn,
                                         reinterpret_cast<const unsigned char*>(bytes.constData()),
                                         unsigned(bytes.size()), std::string())) {
            error_ = unreadable;
            return false;
        }
    }

    const size_t nodeCount = model.nodes.size();
    int bone[kLibraryBoneCount];
    // Finds the node of each bone once for all animations. When several nodes share a name, the
    // first in file order is used.
    for (int b = 0; b < kLibraryBoneCount; ++b) {
        bone[b] = -1;
        for (size_t n = 0; n < nodeCount; ++n) {
            if (model.nodes[n].name == kLibraryBoneNames[b]) {
                bone[b] = int(n);
                break;
            }
        }
        if (bone[b] < 0) {
            error_ = libraryText(QT_TRANSLATE_NOOP(
                "MotionLibrary", "The action library skeleton is missing a limb."));
            return false;
        }
    }

    // Parents from the children lists; the first parent named wins, and a node never parents
    // itself. Ancestor walks stop after nodeCount steps, so a cycle cannot hang the reader.
    std::vector<int> parent(nodeCount, -1);
    for (size_t n = 0; n < nodeCount; ++n) {
        for (int child : model.nodes[n].children) {
            if (child >= 0 && size_t(child) < nodeCount && size_t(child) != n &&
                parent[size_t(child)] < 0)
                parent[size_t(child)] = int(n);
        }
    }

    // Rest values are read once and copied for every frame. The loader leaves a property's vector
    // empty when the file does not give it, which is what the size tests look for.
    std::vector<GlbNodeRest> rest(nodeCount);
    for (size_t n = 0; n < nodeCount; ++n) {
        const tinygltf::Node& node = model.nodes[n];
        GlbNodeRest& r = rest[n];
        if (node.translation.size() == 3) {
            std::copy(node.translation.begin(), node.translation.end(), r.t);
            r.hasTrs = true;
        }
        if (node.rotation.size() == 4) {
            std::copy(node.rotation.begin(), node.rotation.end(), r.r);
            r.hasTrs = true;
        }
        if (node.scale.size() == 3) {
            std::copy(node.scale.begin(), node.scale.end(), r.s);
            r.hasTrs = true;
        }
        if (node.matrix.size() == 16) {
            r.hasMatrix = true;
            // The file's matrix has four rows per column and the last row is dropped. Its
            // translation, elements 12 to 14, lands in m[9] to m[11].
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 3; ++row)
                    r.matrix.m[col * 3 + row] = node.matrix[size_t(col * 4 + row)];
        }
    }

    // Scratch space shared by all frames; each frame overwrites every entry before any is read.
    std::vector<GlbAffine> local(nodeCount);
    for (const tinygltf::Animation& animation : model.animations) {
        std::vector<GlbTrack> tracks;
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // A channel with a bad node or sampler index, or with a target other than the three
            // below, is passed over. Unreadable key data in an accepted channel fails the whole
            // file instead.
            if (channel.target_node < 0 || size_t(channel.target_node) >= nodeCount)
                continue;
            if (channel.sampler < 0 || size_t(channel.sampler) >= animation.samplers.size())
                continue;
            GlbTrack track;
            if (channel.target_path == "translation")
                track.path = 0;
            else if (channel.target_path == "rotation")
                track.path = 1;
            else if (channel.target_path == "scale")
                track.path = 2;
            else
                continue;
            track.node = channel.target_node;
            track.components = track.path == 1 ? 4 : 3;
            const tinygltf::AnimationSampler& sampler = animation.samplers[size_t(channel.sampler)];
            // Besides damaged data, the size comparison turns away cubic spline samplers, which
            // store three values per key where linear blending needs one.
            if (!unpackGlbFloats(model, sampler.input, 1, track.times) ||
                !unpackGlbFloats(model, sampler.output, track.components, track.values) ||
                track.values.size() != track.times.size() * size_t(track.components)) {
                error_ = unreadable;
                return false;
            }
            tracks.push_back(std::move(track));
        }
        // The clip ends with the latest last key of its tracks.
        double end = 0.0;
        for (const GlbTrack& track : tracks) {
            for (float t : track.times) {
                // Key times far beyond any clip would make the frame loop run without end.
                if (!std::isfinite(t) || t > kLibraryLongestClip) {
                    error_ = unreadable;
                    return false;
                }
            }
            end = std::max(end, double(track.times.back()));
        }
        // An animation without usable tracks, or with its only keys at time zero, has no length
        // and yields no clip. That is not an error.
        if (!(end > 0.0))
            continue;

        std::vector<float> times;
        // The small margin keeps a regular frame from falling almost on top of the end frame added
        // below. A clip of 0.1 seconds gets 0, 0.033, 0.067 and then 0.1, four samples in all.
        for (double t = 0.0; t < end - 0.0001; t += 1.0 / 30.0)
            times.push_back(float(t));
        times.push_back(float(end));

        // Only the clip with this name is tested for posture, and only it sets legLength_. Without
        // the check or the clip, legLength_ keeps its value.
        const bool idle = standingCheck && animation.name == "Idle_Loop";
        bool upright = false;
        // Positions of all frames are kept because the second pass looks at the first, the
        // previous and the last frame.
        std::vector<std::array<Vec3d, kLibraryBoneCount>> frames(times.size());
        for (size_t f = 0; f < times.size(); ++f) {
            // Pose every node at this time.
            std::vector<GlbNodeRest> pose = rest;
            for (const GlbTrack& track : tracks) {
                GlbNodeRest& p = pose[size_t(track.node)];
                double* target = track.path == 0 ? p.t : track.path == 1 ? p.r : p.s;
                sampleGlbTrack(track, times[f], target);
                // An animated node is built from its three properties even if the file gave it a
                // matrix; otherwise the track would have no effect.
                p.hasTrs = true;
            }
            for (size_t n = 0; n < nodeCount; ++n)
                local[n] = pose[n].hasMatrix && !pose[n].hasTrs
                               ? pose[n].matrix
                               : composeTrs(pose[n].t, pose[n].r, pose[n].s);
            for (int b = 0; b < kLibraryBoneCount; ++b) {
                const GlbAffine& own = local[size_t(bone[b])];
                // A bone's origin in its parent's space is its own translation. Passing that point
                // through each ancestor in turn, up to the root, gives its position in the scene.
                Vec3d p{own.m[9], own.m[10], own.m[11]};
                int a = parent[size_t(bone[b])];
                for (size_t steps = 0; a >= 0 && steps < nodeCount; ++steps) {
                    p = local[size_t(a)].apply(p);
                    a = parent[size_t(a)];
                }
                frames[f][size_t(b)] = p;
            }
            if (idle && f == 0) {
                // Y is up: the head must be more than 0.2 units above the pelvis in the first
                // frame.
                upright = frames[0][BoneHead][1] > frames[0][BonePelvis][1] + 0.2;
                legLength_ = float(length3(sub(frames[0][BoneThighL], frames[0][BoneFootL])));
            }
        }
        if (idle && !upright) {
            error_ = libraryText(QT_TRANSLATE_NOOP(
                "MotionLibrary", "The action library skeleton is not standing upright."));
            return false;
        }

        MotionLibraryClip clip;
        clip.name = QString::fromStdString(animation.name);
        clip.duration = float(end);
        clip.samples.resize(times.size());
        // The last usable angle of every limb in every view. Declared per clip, so one clip's
        // angles never carry over into the next.
        bool held[kLibraryViewCount][kLibraryLimbCount]{};
        float memory[kLibraryViewCount][kLibraryLimbCount]{};
        bool torsoHeld[kLibraryViewCount]{};
        float torsoMemory[kLibraryViewCount]{};
        // Gives the limb's angle as seen in one view. A limb pointing nearly along the line of
        // sight has hardly any projected length and its angle would jump about, so the previous
        // one is kept. At length 0.5 that happens below a projected 0.1. The first frame has
        // nothing to keep and takes what it gets.
        const auto viewAngle = [](const Vec3d& d, int view, bool& wasHeld, float& memo) {
            double h = 0.0, v = 0.0;
            libraryProject(toFloat(d), libraryViewYaw(view), 0.0, h, v);
            if (std::hypot(h, v) < 0.2 * length3(d) && wasHeld)
                return memo;
            memo = float(std::atan2(-v, h));
            wasHeld = true;
            return memo;
        };
        for (size_t f = 0; f < times.size(); ++f) {
            const auto& pos = frames[f];
            MotionLibrarySample& s = clip.samples[f];
            s.time = times[f];
            // Movement of the pelvis since the first frame, stored in another axis order: the
            // file's z, x, y become 0, 1, 2. A root moved by (0.1, 0, 0.5) is stored as (0.5, 0.1,
            // 0), with height last.
            const Vec3d root = sub(pos[BonePelvis], frames[0][BonePelvis]);
            s.rootOffset[0] = float(root[2]);
            s.rootOffset[1] = float(root[0]);
            s.rootOffset[2] = float(root[1]);
            s.leftLeg = toFloat(sub(pos[BoneFootL], pos[BoneThighL]));
            s.rightLeg = toFloat(sub(pos[BoneFootR], pos[BoneThighR]));
            for (const LibraryLimbBones& limb : kLibraryLimbs) {
                const Vec3d d = sub(pos[size_t(limb.to)], pos[size_t(limb.from)]);
                // Two bones at the same place give no direction. The slot is left as it was
                // created in this sample, and its remembered angles stay too.
                if (length3(d) < 0.00001)
                    continue;
                const int k = limb.slot;
                s.hasSkeleton = true;
                s.limbVector[k] = toFloat(d);
                s.limbVectorValid[k] = true;
                // Measured from the pelvis of the same frame, so the figure's travel does not
                // enter into it.
                s.limbAnchor[k] = toFloat(sub(pos[size_t(limb.anchor)], pos[BonePelvis]));
                s.limbAnchorValid[k] = true;
                for (int v = 0; v < kLibraryViewCount; ++v) {
                    s.angle[v][k] = viewAngle(d, v, held[v][k], memory[v][k]);
                    s.angleValid[v][k] = true;
                }
            }
            // The piece from the pelvis to spine_02 has fields of its own instead of a limb slot,
            // and also stores its midpoint relative to the pelvis.
            const Vec3d lower = sub(pos[BoneSpine02], pos[BonePelvis]);
            if (length3(lower) >= 0.00001) {
                s.lowerTorsoVector = toFloat(lower);
                s.lowerTorsoVectorValid = true;
                s.lowerTorsoMid = toFloat({lower[0] * 0.5, lower[1] * 0.5, lower[2] * 0.5});
                s.lowerTorsoMidValid = true;
                s.hasSkeleton = true;
                for (int v = 0; v < kLibraryViewCount; ++v) {
                    s.lowerTorsoAngle[v] = viewAngle(lower, v, torsoHeld[v], torsoMemory[v]);
                    s.lowerTorsoValid[v] = true;
                }
            }
        }
        MotionLibrarySample& last = clip.samples.back();
        // Every sample carries the horizontal movement of the whole clip, so one sample is enough
        // to know it. Height is left out.
        for (MotionLibrarySample& s : clip.samples) {
            s.travel[0] = last.rootOffset[0];
            s.travel[1] = last.rootOffset[1];
        }
        // Starts at the second frame because speed needs a previous one.
        for (size_t f = 1; f < times.size(); ++f) {
            const double step = std::max(double(times[f]) - double(times[f - 1]), 0.0001);
            const double lowest = std::min(frames[f][BoneFootL][1], frames[f][BoneFootR][1]);
            const auto planted = [&](int footBone) {
                const Vec3d& now = frames[f][size_t(footBone)];
                const Vec3d& before = frames[f - 1][size_t(footBone)];
                const double speed = std::hypot(now[0] - before[0], now[2] - before[2]) / step;
                // A planted foot is low, within 0.05 of the lower foot and nearly still over the
                // ground. At 30 frames per second a shift of 0.005 is 0.15 per second and passes;
                // 0.02 is 0.6 and does not.
                return now[1] < 0.18 && now[1] <= lowest + 0.05 && speed < 0.3;
            };
            clip.samples[f].leftPlanted = planted(BoneFootL);
            clip.samples[f].rightPlanted = planted(BoneFootR);
        }
        if (times.size() >= 2) {
            const auto& first = frames.front();
            const auto& final = frames.back();
            // Limbs are compared as vectors from their own upper joint, so a walk that ends some
            // way off still counts as a loop when the pose returns.
            const double legDiff = length3(sub(sub(final[BoneFootL], final[BoneThighL]),
                                               sub(first[BoneFootL], first[BoneThighL])));
            const double armDiff = length3(sub(sub(final[BoneHandL], final[BoneUpperArmL]),
                                               sub(first[BoneHandL], first[BoneUpperArmL])));
            if (legDiff < 0.02 && armDiff < 0.02) {
                clip.loops = true;
                MotionLibrarySample& head = clip.samples.front();
                // The first frame had no earlier angle to fall back on and no planted test, while
                // the last had both. Copying them over makes the two ends of the loop agree.
                std::memcpy(head.angle, last.angle, sizeof head.angle);
                std::memcpy(head.angleValid, last.angleValid, sizeof head.angleValid);
                std::memcpy(head.lowerTorsoAngle, last.lowerTorsoAngle,
                            sizeof head.lowerTorsoAngle);
                std::memcpy(head.lowerTorsoValid, last.lowerTorsoValid,
                            sizeof head.lowerTorsoValid);
                head.leftPlanted = last.leftPlanted;
                head.rightPlanted = last.rightPlanted;
            }
        }
        // Braces are evaluated left to right, so the name is read before the clip is moved from.
        clips.push_back({clip.name, std::move(clip)});
    }
    return true;
}

/*
 * Builds a complete .glb file in memory as a QByteArray. A test fills a Builder with animations
 * made of Frames, sets the switches for the variant it wants and calls build(). Node, frame slot
 * and translation sampler share one index, the position in kBoneNames, and that index ties a
 * bone's name to its motion. build() gathers the sample bytes and the matching JSON fragments side
 * by side, then joins them behind the binary header once their sizes are known.
 */
#pragma once

// Writes small glTF binary files for the library reader's tests, by hand: the JSON chunk and the
// BIN chunk are assembled here, so that broken variants (external files, sparse or short
// accessors, cycles) are as easy to make as sound ones.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace libraryglb {

using P3 = std::array<float, 3>;
constexpr int kBones = 21;
using Frame = std::array<P3, kBones>;

// The order is a contract: entry b names node b, slot b of a Frame and the target of translation
// channel b. Moving an entry means moving its row in standingFrame() too.
inline const char* const kBoneNames[kBones] = {
    "pelvis", "spine_02",    "spine_03",   "neck_01",    "Head",   "upperarm_l",  "lowerarm_l",
    "hand_l", "middle_01_l", "upperarm_r", "lowerarm_r", "hand_r", "middle_01_r", "thigh_l",
    "calf_l", "foot_l",      "ball_l",     "thigh_r",    "calf_r", "foot_r",      "ball_r"};

// A person standing upright (metres, y up, facing +z; the left side is +x): leg length 0.82.
inline Frame standingFrame()
{
    // Rows follow kBoneNames. The leg length is thigh to calf plus calf to foot, (0.90 - 0.48) +
    // (0.48 - 0.08) = 0.82; the pelvis height does not enter it.
    return Frame{{{0, 0.95f, 0},        {0, 1.07f, 0},      {0, 1.25f, 0},      {0, 1.47f, 0},
                  {0, 1.57f, 0},        {0.18f, 1.43f, 0},  {0.18f, 1.15f, 0},  {0.18f, 0.90f, 0},
                  {0.18f, 0.82f, 0},    {-0.18f, 1.43f, 0}, {-0.18f, 1.15f, 0}, {-0.18f, 0.90f, 0},
                  {-0.18f, 0.82f, 0},   {0.1f, 0.90f, 0},   {0.1f, 0.48f, 0},   {0.1f, 0.08f, 0},
                  {0.1f, 0.03f, 0.12f}, {-0.1f, 0.90f, 0},  {-0.1f, 0.48f, 0},  {-0.1f, 0.08f, 0},
                  {-0.1f, 0.03f, 0.12f}}};
}

// One animation: a translation track per bone (bones are root nodes, so a translation is the
// bone's world position), keyed at `times`.
struct Animation
{
    std::string name;
    // The input accessor takes its count from here and the outputs take theirs from frames.
    // build() does not compare the two, so keep them equally long for a sound file.
    std::vector<float> times;
    std::vector<Frame> frames;
};

struct Builder
{
    // Entries may be renamed or appended, but channels target nodes by index, so the first kBones
    // must keep their places. Names are written unescaped and must hold no quotes or backslashes.
    std::vector<std::string> names{std::begin(kBoneNames), std::end(kBoneNames)};
    std::vector<Animation> animations;
    // Has to bring its own leading comma, because it is pasted straight before the closing brace;
    // the same goes for nodeExtra.
    std::string extraJson;                   // appended to the top-level object (e.g. images)
    std::string bufferUri;                   // a buffer that names a file instead of the BIN chunk
    std::map<size_t, std::string> nodeExtra; // appended to a node (e.g. its children)
    // This and shortOutput have no effect while stridedOutputs is set, since the outputs then go
    // through addStrided.
    bool sparseOutput = false;               // the first output accessor is sparse
    bool shortOutput = false;                // the first output accessor runs past its view
    // Outputs interleaved with padding: a 16-byte stride, the values 4 bytes into their view.
    bool stridedOutputs = false;
    // One rotation track, on this node, of normalised 16-bit quaternions (x, y, z, w per key).
    int rotationNode = -1;
    // Read only when rotationNode is not negative. Each animation gets its own copy of the track,
    // so the number of keys has to suit the times of each one.
    std::vector<qint16> rotationKeys;

    QByteArray build() const
    {
        std::vector<unsigned char> bin;
        std::string views, accessors, anims;
        int accessor = 0;
        const auto addData = [&](const std::vector<float>& values, const char* type, size_t count,
                                 bool sparse, bool tooShort) {
            // Stays a multiple of 4, as floats need, because each helper leaves bin at a 4-byte
            // boundary.
            const size_t offset = bin.size();
            bin.resize(offset + values.size() * 4);
            std::memcpy(bin.data() + offset, values.data(), values.size() * 4);
            // Only the declared length shrinks; the bytes stay in bin, so later offsets remain
            // right. Two VEC3 keys take 24 bytes and the view then declares 20.
            const size_t length = values.size() * 4 - (tooShort ? 4 : 0);
            if (!views.empty())
                views += ",";
            views += "{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                     ",\"byteLength\":" + std::to_string(length) + "}";
            if (!accessors.empty())
                accessors += ",";
            // Each helper adds exactly one view and one accessor, so a single counter numbers
            // both.
            accessors += "{\"bufferView\":" + std::to_string(accessor) +
                         ",\"componentType\":5126,\"type\":\"" + type +
                         "\",\"count\":" + std::to_string(count);
            // The sparse block borrows view 0, the first animation's times, and adds no data of
            // its own.
            if (sparse)
                accessors += ",\"sparse\":{\"count\":1,\"indices\":{\"bufferView\":0,"
                             "\"componentType\":5125},\"values\":{\"bufferView\":0}}";
            accessors += "}";
            return accessor++;
        };
        const auto addStrided = [&](const std::vector<float>& values, size_t count) {
            const size_t offset = bin.size();
            for (size_t i = 0; i < count; ++i) {
                const float pad = -7.0f;
                const size_t at = bin.size();
                bin.resize(at + 16);
                std::memcpy(bin.data() + at, &pad, 4);
                std::memcpy(bin.data() + at + 4, values.data() + 3 * i, 12);
            }
            // The comma needs no check here or in addShorts: the animation's times have already
            // been added as the first entry.
            views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                     ",\"byteLength\":" + std::to_string(bin.size() - offset) +
                     ",\"byteStride\":16}";
            accessors += ",{\"bufferView\":" + std::to_string(accessor) +
                         ",\"byteOffset\":4,\"componentType\":5126,\"type\":\"VEC3\",\"count\":" +
                         std::to_string(count) + "}";
            return accessor++;
        };
        const auto addShorts = [&](const std::vector<qint16>& values) {
            const size_t offset = bin.size();
            bin.resize(offset + values.size() * 2);
            std::memcpy(bin.data() + offset, values.data(), values.size() * 2);
            // The padding keeps the next floats aligned and is left out of the view's byteLength.
            while (bin.size() % 4)
                bin.push_back(0);
            views += ",{\"buffer\":0,\"byteOffset\":" + std::to_string(offset) +
                     ",\"byteLength\":" + std::to_string(values.size() * 2) + "}";
            accessors += ",{\"bufferView\":" + std::to_string(accessor) +
                         ",\"componentType\":5122,\"normalized\":true,\"type\":\"VEC4\","
                         "\"count\":" +
                         std::to_string(values.size() / 4) + "}";
            return accessor++;
        };
        bool firstOutput = true;
        for (const Animation& a : animations) {
            const int input = addData(a.times, "SCALAR", a.times.size(), false, false);
            std::string samplers, channels;
            for (int b = 0; b < kBones; ++b) {
                std::vector<float> values;
                for (const Frame& f : a.frames)
                    values.insert(values.end(), f[size_t(b)].begin(), f[size_t(b)].end());
                const int output = stridedOutputs ? addStrided(values, a.frames.size())
                                                  : addData(values, "VEC3", a.frames.size(),
                                                            firstOutput && sparseOutput,
                                                            firstOutput && shortOutput);
                firstOutput = false;
                if (b > 0) {
                    samplers += ",";
                    channels += ",";
                }
                // No interpolation is named, so glTF's default, LINEAR, applies.
                samplers += "{\"input\":" + std::to_string(input) +
                            ",\"output\":" + std::to_string(output) + "}";
                channels += "{\"sampler\":" + std::to_string(b) +
                            ",\"target\":{\"node\":" + std::to_string(b) +
                            ",\"path\":\"translation\"}}";
            }
            if (rotationNode >= 0) {
                const int output = addShorts(rotationKeys);
                samplers += ",{\"input\":" + std::to_string(input) +
                            ",\"output\":" + std::to_string(output) +
                            ",\"interpolation\":\"STEP\"}";
                // The translation samplers take 0 to kBones - 1, so the rotation sampler, appended
                // after them, is number kBones.
                channels += ",{\"sampler\":" + std::to_string(kBones) +
                            ",\"target\":{\"node\":" + std::to_string(rotationNode) +
                            ",\"path\":\"rotation\"}}";
            }
            if (!anims.empty())
                anims += ",";
            anims += "{\"name\":\"" + a.name + "\",\"samplers\":[" + samplers + "],\"channels\":[" +
                     channels + "]}";
        }
        std::string nodes;
        for (size_t n = 0; n < names.size(); ++n) {
            if (n)
                nodes += ",";
            nodes += "{\"name\":\"" + names[n] + "\"" +
                     (nodeExtra.count(n) ? nodeExtra.at(n) : std::string()) + "}";
        }
        while (bin.size() % 4)
            bin.push_back(0);
        // The minimum of 4 keeps the length positive, as glTF demands, even when no keys were
        // written.
        std::string buffer = "{\"byteLength\":" + std::to_string(std::max<size_t>(bin.size(), 4));
        if (!bufferUri.empty())
            buffer += ",\"uri\":\"" + bufferUri + "\"";
        buffer += "}";
        std::string json = "{\"asset\":{\"version\":\"2.0\"},\"nodes\":[" + nodes + "]";
        if (!animations.empty())
            json += ",\"buffers\":[" + buffer + "],\"bufferViews\":[" + views +
                    "],\"accessors\":[" + accessors + "],\"animations\":[" + anims + "]";
        json += extraJson + "}";
        // Chunks must end on a 4-byte boundary. Spaces are used because they are still valid JSON
        // after the closing brace.
        while (json.size() % 4)
            json += ' ';
        QByteArray out;
        // Lowest byte first, as the format requires on any host: 2 becomes 02 00 00 00.
        const auto put32 = [&](quint32 v) {
            for (int i = 0; i < 4; ++i)
                out.append(char((v >> (8 * i)) & 0xff));
        };
        const bool withBin = !animations.empty() && bufferUri.empty();
        // 12 bytes of file header, 8 of header per chunk, and the padded chunk contents. Padding
        // after this point would make the total wrong.
        const quint32 total = quint32(12 + 8 + json.size() + (withBin ? 8 + bin.size() : 0));
        out.append("glTF", 4);
        put32(2);
        put32(total);
        put32(quint32(json.size()));
        out.append("JSON", 4);
        out.append(json.data(), qsizetype(json.size()));
        if (withBin) {
            put32(quint32(bin.size()));
            // The explicit length keeps the terminating zero, which is part of the chunk type.
            out.append("BIN\0", 4);
            out.append(reinterpret_cast<const char*>(bin.data()), qsizetype(bin.size()));
        }
        return out;
    }
};

// The frame times of a clip read at 30 fps: 0, 1/30, ... accumulated as the reader does.
inline float frameTime(int k)
{
    // Summed in double and narrowed once at the end; k / 30.0f could differ in the last bits and
    // miss an exact comparison.
    double t = 0.0;
    for (int i = 0; i < k; ++i)
        t += 1.0 / 30.0;
    return float(t);
}

} // namespace libraryglb

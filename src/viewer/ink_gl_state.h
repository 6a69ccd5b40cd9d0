#pragma once

#include "drawing/drawing_ink_gl.h"
#include "viewer/gradient_gl.h"

#include <QHash>
#include <QMatrix4x4>
#include <QOpenGLShaderProgram>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class QOpenGLContext;
class QOpenGLExtraFunctions;
struct DrawingStrokeMesh;

// What the ink renderer keeps on the GPU between draws: the meshes it drew, each in buffers of its
// own, and what it knows of its program (uniform locations, and the values last set on it).

// Names one uploaded mesh: its owner (a figure, a fill key or a preview), the part of the owner,
// and the two content signatures the caller drew it with. Without a signature (both zero) the
// caller cannot say when the content changed, so such a mesh is uploaded again on every draw.
struct InkMeshGpuKey
{
    qint64 figureId = -1;
    int partKey = -1;
    quint64 signatureA = 0;
    quint64 signatureB = 0;
    bool operator==(const InkMeshGpuKey&) const = default;
    bool isSigned() const { return signatureA != 0 || signatureB != 0; }
};
std::size_t qHash(const InkMeshGpuKey& key, std::size_t seed = 0);

// Meshes resident on the GPU, each with its own vertex array, vertex and index buffers, uploaded
// once and drawn from there until its owner's cache drops it, its budget pushes it out (least
// recently drawn first) or the context goes. Names of dropped meshes wait until a context is
// current to be deleted.
class InkMeshGpuStore
{
public:
    struct Entry
    {
        unsigned vao = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int vertexFloats = 0;
        int indexCount = 0;
        qint64 bytes = 0;
        quint64 lastUse = 0;
    };

    static constexpr qint64 kDefaultByteBudget = qint64(128) << 20;
    static constexpr int kDefaultEntryBudget = 16384;
    qint64 byteBudget = kDefaultByteBudget;
    int entryBudget = kDefaultEntryBudget;

    // The resident entry that holds this mesh (same key and the same counts), marked as drawn
    // now; null when the mesh must be uploaded, and always for a key without a signature.
    const Entry* find(const InkMeshGpuKey& key, const DrawingStrokeMesh& mesh);
    // Uploads the mesh under the key into the entry's own buffers (made on first use) with the
    // position attribute at `positionLocation`; then trims the store to its budget, never
    // dropping this entry. Null when a GL object cannot be made. Needs the owning context current.
    const Entry* upload(QOpenGLExtraFunctions* f, const InkMeshGpuKey& key,
                        const DrawingStrokeMesh& mesh, int positionLocation);

    // Forgets every mesh of an owner; their names are deleted at the next deleteDropped.
    void dropOwner(qint64 figureId);
    // Forgets one part of an owner, whatever its signatures.
    void dropPart(qint64 figureId, int partKey);
    void dropAll();
    // The context that made the names is gone: forget them without deleting.
    void forgetAll();
    // Deletes the names of dropped meshes. Needs the owning context current.
    void deleteDropped(QOpenGLExtraFunctions* f);

    // The context the names belong to; a draw in another context starts the store afresh.
    QOpenGLContext* context = nullptr;

    bool contains(const InkMeshGpuKey& key) const { return entries.contains(key); }
    int ownerSize(qint64 figureId) const;
    int size() const { return int(entries.size()); }
    qint64 residentBytes() const { return totalBytes; }
    std::size_t droppedNameCount() const { return droppedArrays.size() + droppedBuffers.size(); }
    // Takes an entry whose names were made elsewhere (tests fill the store without a context).
    void adopt(const InkMeshGpuKey& key, const Entry& entry);

private:
    void dropEntry(const Entry& entry);
    void trimToBudget(const InkMeshGpuKey& keep);

    QHash<InkMeshGpuKey, Entry> entries;
    std::vector<unsigned> droppedArrays;
    std::vector<unsigned> droppedBuffers;
    qint64 totalBytes = 0;
    quint64 useClock = 0;
};

// The ink program's uniform locations, looked up once per link.
struct InkProgramLocations
{
    int position = -1;
    int sceneToNdc = -1;
    int modelToWorld = -1;
    int color = -1;
    int gradUseLocalPos = -1;
    int useTileBrush = -1;
    int tileBrushTex = -1;
    int tileBrushWorldScale = -1;
    int tileBrushRotation = -1;
    int useFillTexture = -1;
    int fillTextureTex = -1;
    int fillTexWorldScale = -1;
    int fillTexRotation = -1;
    int fillTexPivot = -1;
    int fillTextureColorMode = -1;
    int fillTextureBrightness = -1;
    int fillTextureContrast = -1;
    int fillTextureSaturation = -1;
    int fillTextureStrength = -1;
    GradientGl::Locations gradient;
};

// The values last set on the ink program, by group, so a draw sets only what changed. Uniform
// values belong to the program object, so they hold across other programs' draws; a new link
// starts with nothing known.
struct InkProgramValues
{
    bool known = false;
    QMatrix4x4 sceneToNdc;
    QMatrix4x4 modelToWorld;
    float color[4] = {0, 0, 0, 0};
    GradientGl::Uniforms gradient;
    int gradUseLocalPos = 0;
    int useTileBrush = 0;
    float tileBrush[3] = {0, 0, 0}; // repeat width and height, rotation
    int useFillTexture = 0;
    float fillTexture[10] = {}; // mode, scale x/y, rotation, pivot x/y, brightness, contrast,
                                // saturation, strength
    DrawingInkGl::Uniforms placement;
    bool placementKnown = false;
    bool warpOff = false; // the warp uniforms hold their switched-off defaults
};

// One ink program with what is known of it.
struct InkProgramSlot
{
    // The full program is the canvas's own; the lean ones are made here on first use.
    QOpenGLShaderProgram* program = nullptr;
    std::unique_ptr<QOpenGLShaderProgram> owned;
    bool linkTried = false;
    // The program the locations and values belong to (0: none yet).
    unsigned programId = 0;
    InkProgramLocations locations;
    InkProgramValues values;
};

struct InkGlState
{
    InkMeshGpuStore meshes;
    // Every kind of draw: placement, warp, tile brush and fill texture.
    InkProgramSlot full;
    // A plain colour, or a colour or gradient, through the figure matrix alone: most strokes and
    // fills draw with far less shader work than the full program does for them.
    InkProgramSlot solid;
    InkProgramSlot gradient;
};

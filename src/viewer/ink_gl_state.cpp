/*
 * Keeps ink meshes in GL buffers under a content key, so that a draw can try find first and call
 * upload only when it returns null. Dropped entries leave the hash at once, but their GL names
 * wait in two lists until deleteDropped runs with a context. A running byte total drives the
 * trimming, and a counter raised by each hit and upload tells which entries are oldest.
 */
#include "viewer/ink_gl_state.h"

#include "geometry/drawing_stroke_mesh.h"

#include <QOpenGLExtraFunctions>

#include <algorithm>

std::size_t qHash(const InkMeshGpuKey& key, std::size_t seed)
{
    return qHashMulti(seed, key.figureId, key.partKey, key.signatureA, key.signatureB);
}

const InkMeshGpuStore::Entry* InkMeshGpuStore::find(const InkMeshGpuKey& key,
                                                    const DrawingStrokeMesh& mesh)
{
    if (!key.isSigned())
        return nullptr;
    const auto it = entries.find(key);
    // The counts catch a mesh whose size changed under the same signatures; a change that keeps
    // both counts is noticed only through the signatures.
    if (it == entries.end() || it->vertexFloats != int(mesh.vertices.size()) ||
        it->indexCount != int(mesh.indices.size()))
        return nullptr;
    it->lastUse = ++useClock;
    return &*it;
}

const InkMeshGpuStore::Entry* InkMeshGpuStore::upload(QOpenGLExtraFunctions* f,
                                                      const InkMeshGpuKey& key,
                                                      const DrawingStrokeMesh& mesh,
                                                      int positionLocation)
{
    if (!f || positionLocation < 0)
        return nullptr;
    // Creates an empty entry for a new key, which is why the failure path below removes it again.
    // Draws without a signature share one entry per owner and part, and refill its buffers each
    // time.
    Entry& entry = entries[key];
    if (!entry.vao) {
        GLuint names[2] = {0, 0};
        GLuint vao = 0;
        f->glGenVertexArrays(1, &vao);
        f->glGenBuffers(2, names);
        if (!vao || !names[0] || !names[1]) {
            if (vao)
                f->glDeleteVertexArrays(1, &vao);
            // Zero names are ignored by glDeleteBuffers, so both can be passed even if only one
            // was made.
            f->glDeleteBuffers(2, names);
            entries.remove(key);
            return nullptr;
        }
        entry.vao = vao;
        entry.vertexBuffer = names[0];
        entry.indexBuffer = names[1];
        f->glBindVertexArray(vao);
        f->glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        f->glEnableVertexAttribArray(GLuint(positionLocation));
        f->glVertexAttribPointer(GLuint(positionLocation), 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float),
                                 nullptr);
        f->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    } else {
        // The index buffer binding belongs to the vertex array, so bind that first.
        f->glBindVertexArray(entry.vao);
        f->glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    }
    const qint64 vertexBytes = qint64(mesh.vertices.size() * sizeof(float));
    const qint64 indexBytes = qint64(mesh.indices.size() * sizeof(std::uint32_t));
    f->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), mesh.vertices.data(), GL_STATIC_DRAW);
    f->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), mesh.indices.data(),
                    GL_STATIC_DRAW);
    // The vertex array stays bound on return. Unbinding the index buffer here as well would erase
    // it from that array's state.
    f->glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Subtracting the old size keeps a refill from counting twice: going from 1000 to 1600 bytes
    // adds 600.
    totalBytes += vertexBytes + indexBytes - entry.bytes;
    entry.bytes = vertexBytes + indexBytes;
    entry.vertexFloats = int(mesh.vertices.size());
    entry.indexCount = int(mesh.indices.size());
    entry.lastUse = ++useClock;
    trimToBudget(key);
    deleteDropped(f);
    // Looked up again because erasing during the trim can move the entries that remain in the
    // hash.
    return &entries[key];
}

void InkMeshGpuStore::adopt(const InkMeshGpuKey& key, const Entry& entry)
{
    if (const auto it = entries.find(key); it != entries.end()) {
        // The replaced entry's names must be queued before it is erased, or nothing could delete
        // them later.
        dropEntry(*it);
        entries.erase(it);
    }
    entries.insert(key, entry);
    totalBytes += entry.bytes;
}

// Queues the names and lowers the byte total but leaves the hash alone; removing the entry is up
// to the caller.
void InkMeshGpuStore::dropEntry(const Entry& entry)
{
    if (entry.vao)
        droppedArrays.push_back(entry.vao);
    if (entry.vertexBuffer)
        droppedBuffers.push_back(entry.vertexBuffer);
    if (entry.indexBuffer)
        droppedBuffers.push_back(entry.indexBuffer);
    totalBytes -= entry.bytes;
}

void InkMeshGpuStore::trimToBudget(const InkMeshGpuKey& keep)
{
    if (totalBytes <= byteBudget && int(entries.size()) <= entryBudget)
        return;
    // Down to three quarters of the budget, so the sort is paid for once per many uploads.
    std::vector<std::pair<quint64, InkMeshGpuKey>> byAge;
    byAge.reserve(std::size_t(entries.size()));
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        if (!(it.key() == keep))
            byAge.emplace_back(it->lastUse, it.key());
    std::sort(byAge.begin(), byAge.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The default budgets give goals of 96 MiB and 12288 entries. Dividing first makes an entry
    // budget below 4 a goal of 0, so a trim then drops everything but the kept entry.
    const qint64 byteGoal = byteBudget / 4 * 3;
    const int entryGoal = entryBudget / 4 * 3;
    for (const auto& [use, key] : byAge) {
        if (totalBytes <= byteGoal && int(entries.size()) <= entryGoal)
            break;
        const auto it = entries.find(key);
        dropEntry(*it);
        entries.erase(it);
    }
}

void InkMeshGpuStore::dropOwner(qint64 figureId)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key().figureId == figureId) {
            dropEntry(*it);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

void InkMeshGpuStore::dropPart(qint64 figureId, int partKey)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (it.key().figureId == figureId && it.key().partKey == partKey) {
            dropEntry(*it);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

int InkMeshGpuStore::ownerSize(qint64 figureId) const
{
    int count = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        count += it.key().figureId == figureId ? 1 : 0;
    return count;
}

void InkMeshGpuStore::dropAll()
{
    for (const Entry& entry : std::as_const(entries))
        dropEntry(entry);
    entries.clear();
    totalBytes = 0;
}

// The queued names are discarded too, since in another context the same numbers may belong to
// other objects.
void InkMeshGpuStore::forgetAll()
{
    entries.clear();
    droppedArrays.clear();
    droppedBuffers.clear();
    totalBytes = 0;
    context = nullptr;
}

void InkMeshGpuStore::deleteDropped(QOpenGLExtraFunctions* f)
{
    // Without functions to call, the lists stay as they are and the names wait for a later call.
    if (!f)
        return;
    if (!droppedArrays.empty())
        f->glDeleteVertexArrays(GLsizei(droppedArrays.size()), droppedArrays.data());
    if (!droppedBuffers.empty())
        f->glDeleteBuffers(GLsizei(droppedBuffers.size()), droppedBuffers.data());
    droppedArrays.clear();
    droppedBuffers.clear();
}

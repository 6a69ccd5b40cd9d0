#pragma once

#include "platform/parallel_tasks.h"

#include <QByteArray>

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

class Frame;
class Layer;
class QXmlStreamWriter;

// The two costly steps of a save of a big scene, spread over the machine's cores without
// changing a byte of what the file holds: the figures of the layers' keys (nearly the whole
// document), and the compression of the document.

// The figures of every key of the layers, each written ahead by writeFrameFigures into a writer
// of its own, on worker threads. writeFigures then puts a key's bytes where the layer writer asks
// for that key's figures: the document is the same, byte for byte, as one written in one pass.
// A frame it holds nothing for (a movie clip's, say) is written in place as before.
// The texture reference table installed on the constructing thread (ScopedBrushTextureRefTable)
// is installed on each worker too, so every key takes its references from the same copy. `start`
// starts a worker as for runParallelTasks (empty: a std::thread).
class PrewrittenFrameFigures
{
public:
    PrewrittenFrameFigures(const std::vector<Layer>& layers, int threads,
                           const ParallelThreadStarter& start = {});
    void writeFigures(QXmlStreamWriter& writer, const Frame& frame);
    // What is still to be spliced, in bytes.
    qsizetype pendingBytes() const { return m_pendingBytes; }

private:
    std::unordered_map<const Frame*, QByteArray> m_bytes;
    qsizetype m_pendingBytes = 0;
};

// Documents from this size on are compressed in pieces on several threads.
constexpr qsizetype kParallelDeflateMinBytes = 4 * 1024 * 1024;
constexpr qsizetype kParallelDeflatePieceBytes = 1024 * 1024;

// qCompress(document, -1), or for a document of kParallelDeflateMinBytes or more the same layout
// (its size as four big-endian bytes, then one zlib stream) deflated at level 4 in pieces on
// several threads: each piece primed with the 32 KiB before it and ended on a byte boundary, the
// last one ending the stream, its checksum that of the whole document. Any zlib reader inflates
// it to the document. Empty when the document is 4 GiB or more.
QByteArray compressSceneDocument(const QByteArray& document, int threads = 0,
                                 qsizetype pieceBytes = kParallelDeflatePieceBytes,
                                 qsizetype minParallelBytes = kParallelDeflateMinBytes);

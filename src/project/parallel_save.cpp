// A big scene's save on several cores: the keys' figures written ahead in parallel and spliced
// into the document, and the document deflated in pieces that make one zlib stream.
#include "project/parallel_save.h"

#include "model/layer.h"
#include "platform/deflate_piece.h"
#include "platform/parallel_tasks.h"
#include "project/figures_xml.h"
#include "textures/brush_texture_ref.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>

PrewrittenFrameFigures::PrewrittenFrameFigures(const std::vector<Layer>& layers, int threads,
                                               const ParallelThreadStarter& start)
{
    std::vector<const Frame*> frames;
    for (const Layer& layer : layers) {
        for (const auto& [key, frame] : layer.frames) {
            if (!frame.figures.empty() || !frame.morphChannels.empty())
                frames.push_back(&frame);
        }
    }
    std::vector<QByteArray> written(frames.size());
    // A save's references come from its snapshot's table, whichever thread writes the key.
    const BrushTextureRefTable* const refs = brushTextureRefTableOnThisThread();
    const auto write = [&](std::size_t i) {
        const ScopedBrushTextureRefTable refsHere(refs);
        QBuffer buffer(&written[i]);
        buffer.open(QIODevice::WriteOnly);
        QXmlStreamWriter writer(&buffer);
        writer.setAutoFormatting(false);
        writeFrameFigures(writer, *frames[i]);
    };
    runParallelTasks(frames.size(), std::size_t(std::max(threads, 0)), write, start);
    m_bytes.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        m_pendingBytes += written[i].size();
        m_bytes.emplace(frames[i], std::move(written[i]));
    }
}

void PrewrittenFrameFigures::writeFigures(QXmlStreamWriter& writer, const Frame& frame)
{
    const auto found = m_bytes.find(&frame);
    QIODevice* device = writer.device();
    if (found == m_bytes.end() || !device) {
        writeFrameFigures(writer, frame);
        return;
    }
    if (!found->second.isEmpty()) {
        // Empty characters close the frame's start tag, as the first figure element would; the
        // writer then ends the frame with its end tag, as after any content.
        writer.writeCharacters(QString());
        device->write(found->second);
    }
    // Each key's bytes are spliced once; they are not needed any more.
    m_pendingBytes -= found->second.size();
    m_bytes.erase(found);
}

namespace {

// Level 4 packs a scene document within a few per cent of the default level 6 in half the time
// (119 MB of strokes: 11.2 MB against 10.85 MB, 0.9 s against 1.8 s on one core).
constexpr int kPieceDeflateLevel = 4;

} // namespace

QByteArray compressSceneDocument(const QByteArray& document, int threads, qsizetype pieceBytes,
                                 qsizetype minParallelBytes)
{
    const qsizetype size = document.size();
    // An empty document has no piece to end the stream with.
    if (size == 0 || size < minParallelBytes || pieceBytes <= 0)
        return qCompress(document, -1);
    if (quint64(size) >= (quint64(1) << 32))
        return QByteArray();

    const std::size_t pieces = std::size_t((size + pieceBytes - 1) / pieceBytes);
    std::vector<ZlibStreamPiece> deflated(pieces);
    runParallelTasks(pieces, std::size_t(std::max(threads, 0)), [&](std::size_t i) {
        const qsizetype from = qsizetype(i) * pieceBytes;
        const qsizetype to = std::min(size, from + pieceBytes);
        deflated[i] = deflateChecksummedStreamPiece(document.constData() + from, to - from,
                                                    kPieceDeflateLevel, i + 1 == pieces,
                                                    document.constData(), from);
    });

    QByteArray out;
    out.reserve(4 + zlibStreamSize(deflated));
    appendBigEndian32(out, quint32(size));
    const bool streamed =
        emitZlibStream(deflated, kPieceDeflateLevel,
                       [&out](QByteArrayView head, QByteArrayView body, QByteArrayView tail) {
                           out.append(head);
                           out.append(body);
                           out.append(tail);
                       });
    return streamed ? out : QByteArray();
}

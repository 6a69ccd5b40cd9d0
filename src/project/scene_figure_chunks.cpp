#include "project/scene_figure_chunks.h"

#include "platform/parallel_tasks.h"
#include "project/carried_stamp_refs.h"
#include "project/figures_xml.h"

#include <QByteArrayView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "Figure" and its position, as the writer names a key's figures.
bool isKeyFigureName(QByteArrayView name)
{
    return name.startsWith("Figure") && isDigits(name.sliced(6));
}

// "Frame_" and the key.
bool isKeyName(QByteArrayView name)
{
    return name.size() > 6 && name.startsWith("Frame_") && isDigits(name.sliced(6));
}

// The declaration, if any, names no encoding but UTF-8; `pos` ends after it.
bool skipFigureChunkProlog(const QByteArray& document, qsizetype& pos)
{
    if (document.startsWith("\xEF\xBB\xBF"))
        pos = 3;
    if (document.sliced(pos).startsWith("<?xml")) {
        const qsizetype end = document.indexOf("?>", pos);
        if (end < 0)
            return false;
        const QByteArray declaration = document.sliced(pos, end - pos).toLower();
        const qsizetype encoding = declaration.indexOf("encoding");
        if (encoding >= 0 && declaration.indexOf("utf-8", encoding) < 0)
            return false;
        pos = end + 2;
    }
    return true;
}

bool endsName(const char* bytes, qsizetype size, qsizetype at)
{
    return at < size && (isXmlSpace(bytes[at]) || bytes[at] == '>' || bytes[at] == '/');
}

struct FigureExtent
{
    // After the figure's end tag; -1 when the figure cannot be told apart by its bytes.
    qsizetype end = -1;
    // Morph channels count against one bound for the whole document, kept by its own reader: a
    // figure with any stays in place.
    bool keptInPlace = false;
};

// Where the end tags of key figures ("</Figure<n>" as a whole name) and the "<Morph" tags stand,
// found in one pass over the document. A figure's extent is looked up in it: searching the
// document afresh from every figure would read it once per figure where figures kept in place
// nest in keys nested in them.
class FigureTagIndex
{
public:
    FigureTagIndex(const char* bytes, qsizetype size)
    {
        static constexpr char kEndTag[] = "</Figure";
        constexpr qsizetype kEndTagSize = sizeof(kEndTag) - 1;
        for (qsizetype from = 0; from < size;) {
            const void* hit =
                memmem(bytes + from, std::size_t(size - from), kEndTag, std::size_t(kEndTagSize));
            if (!hit)
                break;
            const qsizetype at = static_cast<const char*>(hit) - bytes;
            qsizetype nameEnd = at + kEndTagSize;
            while (nameEnd < size && bytes[nameEnd] >= '0' && bytes[nameEnd] <= '9')
                ++nameEnd;
            if (endsName(bytes, size, nameEnd))
                endTags[std::string_view(bytes + at + 2, std::size_t(nameEnd - at - 2))].push_back(
                    at);
            from = nameEnd;
        }
        for (qsizetype from = 0; from < size;) {
            const void* hit = memmem(bytes + from, std::size_t(size - from), "<Morph", 6);
            if (!hit)
                break;
            const qsizetype at = static_cast<const char*>(hit) - bytes;
            morphs.push_back(at);
            from = at + 6;
        }
    }

    // The first end tag of `name` at or after `from`; -1 when there is none.
    qsizetype endTagFrom(QByteArrayView name, qsizetype from) const
    {
        const auto tags = endTags.find(std::string_view(name.data(), std::size_t(name.size())));
        if (tags == endTags.end())
            return -1;
        const auto at = std::lower_bound(tags->second.begin(), tags->second.end(), from);
        return at == tags->second.end() ? -1 : *at;
    }

    // Whether a "<Morph" tag starts in [from, to).
    bool morphIn(qsizetype from, qsizetype to) const
    {
        const auto at = std::lower_bound(morphs.begin(), morphs.end(), from);
        return at != morphs.end() && *at < to;
    }

private:
    std::unordered_map<std::string_view, std::vector<qsizetype>> endTags;
    std::vector<qsizetype> morphs;
};

// The figure `name` whose content starts at `contentBegin`: its bytes run to the first end tag
// of its name.
FigureExtent findFigureExtent(const char* bytes, qsizetype size, const FigureTagIndex& index,
                              QByteArrayView name, qsizetype contentBegin)
{
    FigureExtent extent;
    const qsizetype endAt = index.endTagFrom(name, contentBegin);
    if (endAt < 0)
        return extent;
    qsizetype close = endAt + 2 + name.size();
    while (close < size && isXmlSpace(bytes[close]))
        ++close;
    if (close >= size || bytes[close] != '>')
        return extent;
    // Where the end tag found is not the figure's own (a figure of the same name inside it, or
    // the tag inside a comment), the bytes cut out are not a whole element: reading them fails,
    // and the document is then read in one pass.
    extent.keptInPlace = index.morphIn(contentBegin, endAt);
    extent.end = close + 1;
    return extent;
}

} // namespace

bool cutSceneFigureChunks(const QByteArray& document, SceneFigureChunks& out, std::size_t minChunks)
{
    out = SceneFigureChunks();
    const char* bytes = document.constData();
    const qsizetype size = document.size();
    qsizetype pos = 0;
    if (!skipFigureChunkProlog(document, pos))
        return false;

    std::vector<QByteArrayView> open;
    std::optional<FigureTagIndex> tagIndex;
    const auto fail = [&out] {
        out = SceneFigureChunks();
        return false;
    };
    while (pos < size) {
        const void* found = std::memchr(bytes + pos, '<', std::size_t(size - pos));
        if (!found)
            break;
        const qsizetype tag = static_cast<const char*>(found) - bytes;
        if (tag + 1 >= size)
            return fail();
        const char kind = bytes[tag + 1];
        if (kind == '!' || kind == '?')
            return fail();
        // The tag ends at the first '>' outside quotes; most tags have no attributes, so no
        // quotes before their '>'.
        const void* close = std::memchr(bytes + tag + 1, '>', std::size_t(size - tag - 1));
        if (!close)
            return fail();
        qsizetype end = static_cast<const char*>(close) - bytes;
        const QByteArrayView inside(bytes + tag + 1, end - tag - 1);
        if (inside.contains('"') || inside.contains('\'')) {
            char quote = 0;
            for (end = tag + 1; end < size; ++end) {
                const char c = bytes[end];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (end >= size)
                return fail();
            // A document naming the cut-out places' attribute itself could be misread.
            if (QByteArrayView(bytes + tag, end - tag).contains(kSceneFigureChunkAttribute))
                return fail();
        }
        pos = end + 1;
        if (kind == '/') {
            qsizetype nameEnd = end;
            while (nameEnd > tag + 2 && isXmlSpace(bytes[nameEnd - 1]))
                --nameEnd;
            const QByteArrayView name(bytes + tag + 2, nameEnd - tag - 2);
            if (open.empty() || open.back() != name)
                return fail();
            open.pop_back();
            continue;
        }
        qsizetype nameEnd = tag + 1;
        while (nameEnd < end && !isXmlSpace(bytes[nameEnd]) && bytes[nameEnd] != '/')
            ++nameEnd;
        const QByteArrayView name(bytes + tag + 1, nameEnd - tag - 1);
        if (name.isEmpty())
            return fail();
        const bool selfClosing = bytes[end - 1] == '/';
        if (!open.empty() && isKeyName(open.back()) && isKeyFigureName(name)) {
            qsizetype rest = nameEnd;
            while (rest < end && isXmlSpace(bytes[rest]))
                ++rest;
            // A figure with attributes could be mistaken for a cut-out place.
            if (rest != end && !(selfClosing && rest == end - 1))
                return fail();
            if (!selfClosing) {
                if (!tagIndex)
                    tagIndex.emplace(bytes, size);
                const FigureExtent extent = findFigureExtent(bytes, size, *tagIndex, name, pos);
                if (extent.end < 0)
                    return fail();
                if (!extent.keptInPlace) {
                    SceneFigureChunks::Chunk chunk;
                    chunk.begin = tag;
                    chunk.end = extent.end;
                    out.chunks.push_back(std::move(chunk));
                    pos = extent.end;
                    continue;
                }
            }
        }
        if (!selfClosing)
            open.push_back(name);
    }
    if (!open.empty() || out.chunks.size() < minChunks)
        return fail();

    // The outline: the document with each figure replaced by an empty element that keeps its
    // name, its index and its line breaks.
    qsizetype outlineSize = size;
    for (const SceneFigureChunks::Chunk& chunk : out.chunks)
        outlineSize -= chunk.end - chunk.begin;
    out.outline.reserve(outlineSize + qsizetype(out.chunks.size()) * 40);
    qsizetype copied = 0;
    for (std::size_t i = 0; i < out.chunks.size(); ++i) {
        const SceneFigureChunks::Chunk& chunk = out.chunks[i];
        out.outline.append(bytes + copied, chunk.begin - copied);
        qsizetype nameEnd = chunk.begin + 1;
        while (!isXmlSpace(bytes[nameEnd]) && bytes[nameEnd] != '>')
            ++nameEnd;
        out.outline.append(bytes + chunk.begin, nameEnd - chunk.begin);
        out.outline.append(' ');
        out.outline.append(kSceneFigureChunkAttribute);
        out.outline.append("=\"");
        out.outline.append(QByteArray::number(qulonglong(i)));
        out.outline.append('"');
        const qsizetype breaks = std::count(bytes + chunk.begin, bytes + chunk.end, '\n');
        out.outline.append(breaks, '\n');
        out.outline.append("/>");
        copied = chunk.end;
    }
    out.outline.append(bytes + copied, size - copied);
    return true;
}

bool readSceneFigureChunks(const QByteArray& document, SceneFigureChunks& chunks, int threads,
                           const std::function<void(std::size_t)>& onRead,
                           const std::atomic<bool>* cancel)
{
    std::atomic<std::size_t> read{0};
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    // The figures take their brushes against the stamps the caller's file carries, on whichever
    // thread they are read.
    const ProjectEmbeddedStamps* const carried = carriedStampsOnThisThread();
    runParallelTasks(chunks.chunks.size(), std::size_t(std::max(threads, 0)), [&](std::size_t i) {
        if (cancelled())
            return;
        const ScopedCarriedStamps carriedHere(carried);
        SceneFigureChunks::Chunk& chunk = chunks.chunks[i];
        const QByteArray bytes =
            QByteArray::fromRawData(document.constData() + chunk.begin, chunk.end - chunk.begin);
        QXmlStreamReader reader(bytes);
        if (reader.readNextStartElement())
            chunk.figure = readFigureElement(reader, &chunk.lastFigureId);
        while (!reader.atEnd() && !reader.hasError())
            reader.readNext();
        if (reader.hasError())
            chunk.error = reader.errorString();
        chunk.read = true;
        const std::size_t count = read.fetch_add(1, std::memory_order_relaxed) + 1;
        if (onRead)
            onRead(count);
    });
    return !cancelled();
}

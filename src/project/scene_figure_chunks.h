#pragma once

#include "model/figure.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

// The figures of a scene document's keys are nearly all of a large document and independent of
// each other: they are read side by side, apart from the rest of the document.
//
// A byte scan of the document finds every figure element ("Figure<n>") directly inside a key's
// element ("Frame_<key>") and cuts it out, leaving an empty element of the same name in its place
// (carrying its number and as many line breaks as the figure had, so that a message about the
// rest of the document names the line of the original). The figures are then read on several
// threads; the document's own reader takes each figure when it comes to its place.
struct SceneFigureChunks
{
    // The document with the figures cut out.
    QByteArray outline;

    struct Chunk
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        Figure figure;
        int lastFigureId = 0;
        bool read = false;
        // Why the figure did not read whole; empty when it did.
        QString error;
    };
    std::vector<Chunk> chunks;
};

// The attribute the cut-out places carry (the chunk's index); no stored figure has attributes.
inline constexpr char kSceneFigureChunkAttribute[] = "vkChunk";

// Cuts the figures out of `document` into `out`. False (and `out` empty) when the document holds
// anything a byte scan cannot follow for certain (comments, character data sections, processing
// instructions outside the figures, an encoding other than UTF-8, a figure element with
// attributes, tags that do not match) or has fewer than `minChunks` figures: it is then read in
// one pass, as before.
bool cutSceneFigureChunks(const QByteArray& document, SceneFigureChunks& out,
                          std::size_t minChunks = 32);

// Reads every chunk of `chunks` cut from `document` on up to `threads` threads (0: one per
// hardware thread). `onRead`, when given, is told from the reading threads how many chunks are
// read so far; `cancel`, when given and set, stops the reading at the next chunk. False when
// cancelled.
bool readSceneFigureChunks(const QByteArray& document, SceneFigureChunks& chunks, int threads,
                           const std::function<void(std::size_t)>& onRead,
                           const std::atomic<bool>* cancel);

#pragma once

#include "model/mouth_setup.h"

#include <QString>

#include <cstdint>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "MouthSetup" element of the project document: the mapping of a mouth's pictures or clip
// frames to shapes, cues and morph stops.

// Writes nothing for a setup that is not configured.
void writeMouthSetupXml(QXmlStreamWriter& writer, const MouthSetup& setup);
// A role list holds an entry for every frame up to the last one with a role, so one short role
// element at a far frame costs a long list, and a document may hold a setup in every picture
// group and clip. The lists of one document together grow to no more than kFirstEntries plus one
// entry per character read so far; a document that asks for more is refused.
struct MouthRoleAllowance
{
    static constexpr std::int64_t kFirstEntries = 1000000;
    std::int64_t used = 0;
};

// Reads the element whose start tag the reader has just read into a default setup, ending after
// its end tag. Setups of older files, whose cues were named by letters, come out under the
// phoneme names used now. The role lists are counted against `allowance` (when given, shared by
// the document's setups; otherwise this setup's own): past it the reader is stopped with an
// error that says so.
void readMouthSetupXml(QXmlStreamReader& reader, MouthSetup& setup,
                       MouthRoleAllowance* allowance = nullptr);
// The phoneme name a letter cue of older files stands for; empty for a key without one.
QString legacyMouthCueKey(const QString& key);

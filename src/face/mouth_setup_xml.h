#pragma once

#include "model/mouth_setup.h"

#include <QString>

class QXmlStreamReader;
class QXmlStreamWriter;

// The "MouthSetup" element of the project document: the mapping of a mouth's pictures or clip
// frames to shapes, cues and morph stops.

// Writes nothing for a setup that is not configured.
void writeMouthSetupXml(QXmlStreamWriter& writer, const MouthSetup& setup);
// Reads the element whose start tag the reader has just read into a default setup, ending after
// its end tag. Setups of older files, whose cues were named by letters, come out under the
// phoneme names used now.
void readMouthSetupXml(QXmlStreamReader& reader, MouthSetup& setup);
// The phoneme name a letter cue of older files stands for; empty for a key without one.
QString legacyMouthCueKey(const QString& key);

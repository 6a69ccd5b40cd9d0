#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

// The camera speaks of every setting in numeric codes; the panel, the project and the test-shot
// files speak in labels. One table per setting translates, ordered by code. The labels are exact
// texts: they are stored in files and compared byte for byte when a setting is applied again.
using CanonLabelMap = std::map<std::uint32_t, QByteArray>;

namespace canonlabels {

void buildAvMap(CanonLabelMap& map);
void buildIsoMap(CanonLabelMap& map);
void buildTvMap(CanonLabelMap& map);
void buildModeMap(CanonLabelMap& map);
void buildExposureMap(CanonLabelMap& map);
void buildWhiteBalanceMap(CanonLabelMap& map);
void buildImageQualityMap(CanonLabelMap& map);
void buildPictureStyleMap(CanonLabelMap& map);
// "2800" to "10000" in steps of 100.
void buildColorTemperatures(QStringList& list);

// The label of `code`; a code the table lacks is added with an empty label, so that a list of
// offered values keeps its positions.
QString labelOf(CanonLabelMap& map, std::uint32_t code);
// A white balance or picture style as the user reads it, in the program's language; any other
// label as the camera names it. The camera and the test-shot records keep the camera's label.
QString shownLabel(const QString& label);
// The lowest code whose label is byte for byte `label`; false when none is.
bool codeOf(const CanonLabelMap& map, const QString& label, std::uint32_t& code);
// The code carrying the same label right after `code` (aperture and shutter speed list a few
// labels under two neighbouring codes); false when there is none.
bool twinCode(const CanonLabelMap& map, std::uint32_t code, std::uint32_t& twin);

} // namespace canonlabels

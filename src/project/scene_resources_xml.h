#pragma once

#include "model/character.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "project/layers_xml.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

class QXmlStreamReader;
class QXmlStreamWriter;
struct MouthRoleAllowance;

// The last four sections of the scene document, the scene's shared resources: "ImageGroups",
// "Images", "Groups" (movie clips with their own layers) and "Characters".

void writeImageGroupsElement(QXmlStreamWriter& writer, const std::vector<ImageGroup>& groups);
// With an asset map (a container) each picture is stored once per distinct content under its
// digest; without one (a plain document) its data travel inline. A picture whose data went
// missing keeps its key and adds no asset, so it is never saved back as an empty picture.
void writeImagesElement(QXmlStreamWriter& writer, const std::vector<Image>& images,
                        std::map<QString, QByteArray>* assets);
void writeGroupsElement(QXmlStreamWriter& writer, const std::vector<Group>& groups,
                        const FrameFiguresWriter& writeFigures);
void writeCharactersElement(QXmlStreamWriter& writer, const std::vector<Character>& characters);

// Each reader takes the section element the reader stands on, to its end tag, and appends what it
// reads. A child it does not know is skipped with its content. The mouth setups of picture groups
// and clips count their role lists against `mouthRoles` (when given: one for the whole document).
void readImageGroupsElement(QXmlStreamReader& reader, std::vector<ImageGroup>& groups,
                            MouthRoleAllowance* mouthRoles = nullptr);
// `missingAssets` (when given) counts the pictures whose data the container lacks. The pictures'
// pixels are not decoded here (pixmaps belong to the GUI thread): the scene does that when it
// takes the pictures over.
void readImagesElement(QXmlStreamReader& reader, std::vector<Image>& images,
                       const std::map<QString, QByteArray>* assets, int* missingAssets);
// The scene settings that older clips keep in their frame elements go to `legacySettings`
// (when given), as the scene's own frame elements' do.
void readGroupsElement(QXmlStreamReader& reader, std::vector<Group>& groups,
                       const FigureElementReader& readFigure, SceneInfoSettings* legacySettings,
                       MouthRoleAllowance* mouthRoles = nullptr);
void readCharactersElement(QXmlStreamReader& reader, std::vector<Character>& characters);

// Nothing the readers know is dropped on saving: a project holding every record kind the readers
// know is opened, saved, opened and saved again, and the two documents are the same bytes.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director_fakes.h"
#include "project/project_container.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QXmlStreamReader>

namespace {

QByteArray roundTripDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return decodeProjectSceneBytes(file, nullptr);
}

// Every element name of the document, once.
QSet<QString> elementNames(const QByteArray& document)
{
    QSet<QString> names;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            names.insert(reader.name().toString());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return names;
}

// Opens the file as a person does, then saves the scene to `saved`.
QByteArray openAndSave(const QString& opened, const QString& saved)
{
    Director& d = Director::instance();
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    EXPECT_TRUE(d.openProject(opened)) << opened.toStdString();
    EXPECT_TRUE(d.saveProjectTo(saved)) << saved.toStdString();
    return roundTripDocument(saved);
}

TEST(DirectorProjectRoundTrip, EveryRecordKindSurvivesOpenSaveOpenSave)
{
    vktest::DirectorRig rig(true);
    const QString fixture = vktest::fixturePath(QStringLiteral("project/every_record.xml"));
    const QString folder = vktest::testTempDir();
    // A project file of an older version holds the document alone, as the fixture does.
    const QString older = folder + QStringLiteral("/older.vkproj");
    ASSERT_TRUE(QFile::copy(fixture, older));
    const QByteArray first = openAndSave(older, folder + QStringLiteral("/first.vkproj"));
    ASSERT_FALSE(first.isEmpty());
    // The open project's own path is not opened again: a copy is.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/first.vkproj"),
                            folder + QStringLiteral("/first-copy.vkproj")));
    const QByteArray second = openAndSave(folder + QStringLiteral("/first-copy.vkproj"),
                                          folder + QStringLiteral("/second.vkproj"));
    EXPECT_EQ(first, second) << "the second save writes what the first wrote";

    // And the first save wrote every kind of record the fixture holds. Pictures that travel
    // inline in a plain document are stored as assets of the container and named by their key.
    const QHash<QString, QString> writtenAs{
        {QStringLiteral("ImageData"), QStringLiteral("ImageHash")},
        {QStringLiteral("Thumbnail"), QStringLiteral("ThumbnailHash")}};
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QSet<QString> written = elementNames(first);
    QStringList dropped;
    for (const QString& name : elementNames(file.readAll())) {
        if (!written.contains(writtenAs.value(name, name)))
            dropped << name;
    }
    dropped.sort();
    EXPECT_TRUE(dropped.isEmpty()) << dropped.join(QLatin1Char(' ')).toStdString();
    // A clip change keeps its morph weights (segments write the same element name).
    EXPECT_TRUE(first.contains("<ClipChange figureId=\"1\" segmentId=\"2\" groupFrame=\"3\" "
                               "imageIndex=\"1\" lookX=\"0.5\" lookY=\"1\"><MorphWeights>"
                               "<W name=\"Blink\" v=\"0\"/><W name=\"Smile\" v=\"0.75\"/>"
                               "</MorphWeights></ClipChange>"));
    for (const char* name : {"Morphs", "Channel", "Driver", "Stop", "F", "S", "K", "C", "Hole",
                             "Grad", "GS", "MorphWeights", "W"})
        EXPECT_TRUE(written.contains(QLatin1String(name))) << name;
}

} // namespace

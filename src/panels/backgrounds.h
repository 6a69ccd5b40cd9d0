#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;

// The background library: the pictures of the user's background folder ("Vellumkin/Backgrounds"
// under the documents folder). This stand-in lists them; choosing one as the scene background,
// importing from elsewhere and the thumbnails come with the asset libraries.
class Backgrounds : public QDialog
{
    Q_OBJECT
public:
    explicit Backgrounds(QWidget* parent = nullptr);

    static QString folder();
    // Adds a picture to the list. With inLibraryFolder the file already lies in the background
    // folder: it is neither copied nor checked for a name clash. Other files are not taken yet;
    // false then, and for a file that does not exist.
    bool importFile(const QString& path, bool inLibraryFolder);
    QStringList items() const;

private:
    void scanFolder();
    QListWidget* m_list = nullptr;
};

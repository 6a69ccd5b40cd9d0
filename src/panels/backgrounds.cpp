#include "panels/backgrounds.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

Backgrounds::Backgrounds(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Backgrounds"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QListWidget(this);
    layout->addWidget(m_list);
    auto* note = new QLabel(tr("Choosing a picture as the background is not available yet."), this);
    note->setWordWrap(true);
    layout->addWidget(note);
    scanFolder();
}

QString Backgrounds::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/Vellumkin/Backgrounds");
}

void Backgrounds::scanFolder()
{
    const QDir dir(folder());
    const QStringList files = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"),
                                             QStringLiteral("*.jpeg"), QStringLiteral("*.bmp")},
                                            QDir::Files, QDir::Name);
    for (const QString& name : files)
        m_list->addItem(dir.absoluteFilePath(name));
}

bool Backgrounds::importFile(const QString& path, bool inLibraryFolder)
{
    if (!inLibraryFolder || !QFileInfo::exists(path))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (!items().contains(absolute))
        m_list->addItem(absolute);
    return true;
}

QStringList Backgrounds::items() const
{
    QStringList out;
    for (int i = 0; i < m_list->count(); ++i)
        out.append(m_list->item(i)->text());
    return out;
}

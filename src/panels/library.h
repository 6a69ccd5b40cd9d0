#pragma once

#include "director/director_links.h"

#include <QString>
#include <QWidget>

class Viewer;

// The library panel. Until the asset libraries are built it is an empty panel.
class Library : public QWidget, public LibrarySearchLink, public LibraryImportLink
{
    Q_OBJECT
public:
    explicit Library(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Library"));
    }

    void setViewer(Viewer* canvas) { m_viewer = canvas; }
    Viewer* viewer() const { return m_viewer; }
    // Gives the add button the "save_library" command; nothing while the panel has no button.
    void bindAddToLibraryAction() {}
    void buildLibrary(bool) { m_built = true; }
    bool isBuilt() const { return m_built; }
    // Asks for library item files and adds them; the panel has no items yet.
    void importToLibrary(bool) {}
    // The panel has no search box yet: there is no search text to clear.
    void clearSearch() override {}
    // Imports a library item file into the panel; true when it was imported. Pending: the
    // library items; until they land nothing is imported, and the reason says so.
    bool importFile(const QString&, QString* error) override
    {
        if (error)
            *error = tr("Importing library item files is not available yet.");
        return false;
    }

private:
    Viewer* m_viewer = nullptr;
    bool m_built = false;
};

#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QListWidget;
class QTextBrowser;

// One open-source component the program uses, as the About box lists it.
struct ComponentInfo
{
    QString name;
    QString license;
    QString usedFor;
    QString homepage;
    QString licenseResource;
    QString note;
};

// Every component this build uses, in the order the licences tab lists them.
QList<ComponentInfo> aboutComponents();

// The About dialog: product information, and a browser of the third-party components with their
// licence texts read from the program's resources.
class AboutPopup : public QDialog
{
    Q_OBJECT
public:
    // `components` is the table the licences tab lists: this build's, unless a test gives its own.
    explicit AboutPopup(QWidget* parent = nullptr,
                        QList<ComponentInfo> components = aboutComponents());

    QWidget* buildAboutTab();
    QWidget* buildLicensesTab();

    QListWidget* components() const { return componentList; }
    QTextBrowser* licenseBrowser() const { return licenseView; }

public slots:
    void showLibraryLicense(int row);

private:
    QList<ComponentInfo> componentTable;
    QListWidget* componentList = nullptr;
    QTextBrowser* licenseView = nullptr;
};

// The product licence file and the folder of licence files, beside the installed program.
QString aboutLicenseFolder();

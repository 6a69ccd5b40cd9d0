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
    explicit AboutPopup(QWidget* parent = nullptr);

    QWidget* buildAboutTab();
    QWidget* buildLicensesTab();

    QListWidget* components() const { return componentList; }
    QTextBrowser* licenseBrowser() const { return licenseView; }

public slots:
    void showLibraryLicense(int row);

private:
    QListWidget* componentList = nullptr;
    QTextBrowser* licenseView = nullptr;
};

// The product licence file and the folder of licence files, beside the installed program.
QString aboutLicenseFolder();

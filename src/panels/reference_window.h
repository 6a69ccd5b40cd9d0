#pragma once

#include <QWidget>

// A floating window showing a reference image, image sequence or video.
class ReferenceWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReferenceWindow(QWidget* parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("ReferenceWindow"));
    }
    // Removes the temporary frame cache that reference videos leave behind.
    static void purgeTempCache();
};

#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The text and list questions of the particle choosers. By default they are the toolkit's input
// dialogs; a test installs answers instead. A false result means the user cancelled.
struct ParticleInputAnswers
{
    using TextAsker = std::function<bool(QWidget* parent, const QString& title,
                                         const QString& label, QString& answer)>;
    // `chosen` is the index of the chosen item in `items`.
    using ItemAsker =
        std::function<bool(QWidget* parent, const QString& title, const QString& label,
                           const QStringList& items, int& chosen)>;

    static bool askText(QWidget* parent, const QString& title, const QString& label,
                        QString& answer);
    static bool askItem(QWidget* parent, const QString& title, const QString& label,
                        const QStringList& items, int& chosen);

    // Null puts the toolkit's dialogs back.
    static void setTextAsker(TextAsker asker);
    static void setItemAsker(ItemAsker asker);
};

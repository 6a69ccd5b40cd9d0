#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects what Qt's message log receives while it exists, so that a test can read the warning
// lines the code wrote.
class WarningLog
{
public:
    WarningLog() { m_previous = qInstallMessageHandler(&WarningLog::record); }
    ~WarningLog()
    {
        qInstallMessageHandler(m_previous);
        lines().clear();
    }
    static QStringList& lines()
    {
        static QStringList collected;
        return collected;
    }
    bool contains(const QString& text) const { return lines().contains(text); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        lines().append(message);
    }
    QtMessageHandler m_previous = nullptr;
};

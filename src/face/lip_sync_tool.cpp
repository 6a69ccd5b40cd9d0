#include "face/lip_sync_tool.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QString lipSyncTr(const char* text)
{
    return QCoreApplication::translate("LipSyncPopup", text);
}

void setError(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

} // namespace

QString lipSyncCacheDir()
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                        QStringLiteral("/rhubarb");
    QDir().mkpath(dir);
    return dir;
}

int lipSyncSceneFps(int sceneFrameRate)
{
    return sceneFrameRate >= 2 ? sceneFrameRate : 1;
}

int lipSyncDatFrameRate(int sceneFrameRate)
{
    return std::clamp(sceneFrameRate, 24, 100);
}

QStringList lipSyncToolArguments(const QString& datPath, int datFrameRate,
                                 const QString& scriptPath, bool phonetic, const QString& wavPath)
{
    QStringList args = {QStringLiteral("-o"),
                        datPath,
                        QStringLiteral("-f"),
                        QStringLiteral("dat"),
                        QStringLiteral("--datUsePrestonBlair"),
                        QStringLiteral("--datFrameRate"),
                        QString::number(datFrameRate),
                        QStringLiteral("--machineReadable")};
    if (!scriptPath.isEmpty())
        args << QStringLiteral("-d") << scriptPath;
    if (phonetic)
        args << QStringLiteral("-r") << QStringLiteral("phonetic");
    args << wavPath;
    return args;
}

QString lipSyncCommandText(const QString& program, const QStringList& arguments)
{
    QString text = QLatin1Char('"') + program + QLatin1Char('"');
    for (const QString& arg : arguments) {
        text += QLatin1Char(' ');
        text += arg.contains(QLatin1Char(' ')) ? QLatin1Char('"') + arg + QLatin1Char('"') : arg;
    }
    return text;
}

QString lipSyncShellQuoted(const QString& path)
{
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

LipSyncProgressRecord parseLipSyncProgressChunk(const QByteArray& chunk)
{
    LipSyncProgressRecord record;
    QString text = QString::fromUtf8(chunk).simplified();
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    text.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    text.replace(QStringLiteral("\\\""), QString());
    text.remove(QLatin1Char('"'));
    const int at = text.indexOf(QStringLiteral("type:"));
    if (at < 0)
        return record;
    text = text.mid(at);
    // Each record ends with a brace: read as a separator, two records in one chunk stay apart
    // instead of gluing the first one's last field to the second one's first.
    text.replace(QLatin1Char('}'), QLatin1Char(','));
    text.remove(QLatin1Char('{'));
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& raw : parts) {
        const QString part = raw.trimmed();
        if (part.startsWith(QStringLiteral("type:"))) {
            record.hasType = true;
            record.type = part.mid(5).trimmed();
        } else if (part.startsWith(QStringLiteral("value:"))) {
            record.value = part.mid(6).trimmed();
        } else if (part.startsWith(QStringLiteral("reason:"))) {
            record.reason = part.mid(7).trimmed();
        }
    }
    return record;
}

bool parseLipSyncDatFile(const QString& path, LipSyncCueList* cues, QString* error)
{
    // A cue line is a frame number and a shape name; far longer lines are not cues.
    constexpr qint64 kMaxDatLineBytes = 256;
    // About ten days of frames at 120 a second.
    constexpr int kMaxDatFrame = 100000000;
    LipSyncCueList local;
    LipSyncCueList& out = cues ? *cues : local;
    out.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setError(error,
                 lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Unable to open Rhubarb output: %1"))
                     .arg(file.errorString()));
        return false;
    }
    static const QRegularExpression kSpaces(QStringLiteral("\\s+"));
    while (!file.atEnd()) {
        // readLine gives at most one byte less than asked: room for the bound, its newline and
        // one byte more, so that only a line past the bound comes back without its newline.
        const QByteArray raw = file.readLine(kMaxDatLineBytes + 2);
        if (raw.size() > kMaxDatLineBytes && !raw.endsWith('\n')) {
            // No cue is that long: the rest of the line is dropped unread into memory.
            char c = 0;
            while (file.getChar(&c) && c != '\n') {
            }
            continue;
        }
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList parts = line.split(kSpaces, Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue; // the header line and anything else that is not a cue
        bool frameOk = false;
        const int frame = parts.at(0).toInt(&frameOk);
        if (!frameOk)
            continue;
        bool numberOk = false;
        parts.at(1).toInt(&numberOk);
        if (numberOk)
            continue; // number pairs are not cues
        // Frames are 1-based; a damaged file's frame is held where arithmetic on it stays safe.
        out.append({std::clamp(frame, 0, kMaxDatFrame), parts.at(1).trimmed().toLower()});
    }
    file.close();
    if (out.size() < 2) {
        setError(error, lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Invalid Rhubarb data file.")));
        return false;
    }
    return true;
}

namespace {

// The last run's inputs and output, kept beside the report: the run's own folder is gone by the
// time a person reads it.
QString keptWavPath(const QString& cacheDir)
{
    return cacheDir + QStringLiteral("/last_input.wav");
}

QString keptDatPath(const QString& cacheDir)
{
    return cacheDir + QStringLiteral("/last_output.dat");
}

QString keptScriptPath(const QString& cacheDir)
{
    return cacheDir + QStringLiteral("/last_script.txt");
}

} // namespace

QString lipSyncDebugReportText(const LipSyncReport& r)
{
    const QString keptWav = keptWavPath(r.cacheDir);
    const QString script = r.dialogScript.trimmed();
    QString text;
    QTextStream out(&text);
    out << "Vellumkin lip sync debug\n";
    out << QString(28, QLatin1Char('=')) << '\n';
    out << "sceneFps=" << r.sceneFps << " rhubarbDatFrameRate=" << r.datFrameRate << '\n';
    out << "recognizer=" << (r.phonetic ? "phonetic" : "pocketSphinx") << '\n';
    out << "shapeSet=" << (r.openClosed ? "openClosed" : "prestonBlair") << '\n';
    out << "soundStartAbs=" << r.soundStartFrame << " applyFromAbs=" << r.applyFromFrame << '\n';
    out << "command:\n";
    out << "  " << r.command << '\n';
    out << '\n';
    out << "dialog script:\n";
    out << (script.isEmpty() ? QStringLiteral("(none)") : script) << '\n';
    out << '\n';
    out << "kept wav (exact bytes sent to Rhubarb):\n";
    out << "  " << keptWav << '\n';
    out << "dat file:\n";
    out << "  " << keptDatPath(r.cacheDir) << '\n';
    out << '\n';
    out << "Raw DAT cues (1-based Moho frames from Rhubarb):\n";
    for (const auto& [frame, cue] : r.cues)
        out << "  " << frame << ' ' << cue << '\n';
    out << '\n';
    out << "Apply mapping:\n";
    out << r.applyMapping << '\n';
    out << "CLI re-run on the kept wav:\n";
    // Every path in single quotes, so the line can be pasted into a shell whatever the names hold.
    const auto path = [](const QString& p) {
        return lipSyncShellQuoted(QDir::toNativeSeparators(p));
    };
    QString rerun = path(r.program);
    rerun += QStringLiteral(" -o ") + path(r.cacheDir + QStringLiteral("/cli_compare.dat"));
    rerun += QStringLiteral(" -f dat --datUsePrestonBlair");
    rerun += QStringLiteral(" --datFrameRate ") + QString::number(r.datFrameRate);
    if (!script.isEmpty())
        rerun += QStringLiteral(" -d ") + path(keptScriptPath(r.cacheDir));
    if (r.phonetic)
        rerun += QStringLiteral(" -r phonetic");
    rerun += QLatin1Char(' ') + path(keptWav);
    out << "  " << rerun << '\n';
    out.flush();
    return text;
}

QString writeLipSyncDebugReport(const LipSyncReport& report, const QString& wavPath)
{
    const QString reportPath = report.cacheDir + QStringLiteral("/lipsync_debug.txt");
    const auto keep = [](const QString& from, const QString& to) {
        QFile::remove(to);
        if (QFileInfo::exists(from))
            QFile::copy(from, to);
    };
    keep(wavPath, keptWavPath(report.cacheDir));
    keep(report.datPath, keptDatPath(report.cacheDir));
    const QString script = report.dialogScript.trimmed();
    QFile::remove(keptScriptPath(report.cacheDir));
    if (!script.isEmpty()) {
        QSaveFile kept(keptScriptPath(report.cacheDir));
        if (!kept.open(QIODevice::WriteOnly | QIODevice::Text) || kept.write(script.toUtf8()) < 0 ||
            !kept.commit())
            qWarning() << "Lip sync: could not keep the dialog script beside the report";
    }
    QSaveFile file(reportPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        file.write(lipSyncDebugReportText(report).toUtf8()) < 0 || !file.commit()) {
        qWarning() << "Lip sync: could not write debug report" << reportPath;
        return {};
    }
    qInfo() << "Lip sync debug report:" << reportPath;
    return reportPath;
}

LipSyncToolRun::LipSyncToolRun(QObject* parent) : QObject(parent), m_process(new QProcess(this))
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    connect(m_process, &QProcess::readyReadStandardError, this,
            [this] { readProgress(m_process->readAllStandardError()); });
}

LipSyncToolRun::~LipSyncToolRun()
{
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void LipSyncToolRun::readProgress(const QByteArray& chunk)
{
    // A warning comes once, near the start, often in one read with the records around it, whose
    // fields would win over its own: each of its lines is read alone.
    for (const QByteArray& line : chunk.split('\n')) {
        if (!line.contains("warning"))
            continue;
        const LipSyncProgressRecord warning = parseLipSyncProgressChunk(line);
        if (warning.type == QLatin1String("warning") && !warning.reason.isEmpty())
            m_lastWarning = warning.reason;
    }
    const LipSyncProgressRecord record = parseLipSyncProgressChunk(chunk);
    if (!record.hasType)
        return;
    if (record.type == QLatin1String("failure")) {
        m_lastError = record.reason.isEmpty()
                          ? lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Rhubarb failed."))
                          : record.reason;
    } else if (record.type == QLatin1String("progress")) {
        bool ok = false;
        const double value = record.value.toDouble(&ok);
        // The tool's number is outside input: only a finite fraction is shown.
        if (ok && std::isfinite(value)) {
            m_progress = int(std::clamp(value, 0.0, 1.0) * 100.0); // truncated toward zero
            emit progressChanged(m_progress);
        }
    }
}

void LipSyncToolRun::cancel()
{
    if (!m_running || m_cancelled)
        return;
    m_cancelled = true;
    m_process->kill();
}

bool LipSyncToolRun::run(const Options& options, QString* error)
{
    if (m_running)
        return false;
    if (options.program.isEmpty()) {
        setError(error,
                 lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Rhubarb executable not found.")));
        return false;
    }
    m_sceneFps = lipSyncSceneFps(options.sceneFrameRate);
    m_datFrameRate = lipSyncDatFrameRate(options.sceneFrameRate);
    m_cancelled = false;
    m_timedOut = false;

    QString scriptPath;
    const QString script = options.dialogScript.trimmed();
    if (!script.isEmpty()) {
        const QString dir = options.cacheDir.isEmpty() ? lipSyncCacheDir() : options.cacheDir;
        scriptPath = dir + QStringLiteral("/script.txt");
        QFile file(scriptPath);
        const QByteArray bytes = script.toUtf8();
        // The write is buffered: only the flush tells of a full disk, which would hand the tool
        // a short script.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
            file.write(bytes) != bytes.size() || !file.flush()) {
            setError(error, lipSyncTr(QT_TRANSLATE_NOOP(
                                          "LipSyncPopup",
                                          "Could not write the dialog script file for Rhubarb: %1"))
                                .arg(file.errorString()));
            return false;
        }
    }
    m_lastArguments = lipSyncToolArguments(options.datPath, m_datFrameRate, scriptPath,
                                           options.phonetic, options.wavPath);
    m_lastCommand = lipSyncCommandText(options.program, m_lastArguments);

    m_lastError.clear();
    m_lastWarning.clear();
    m_progress = 0;
    emit progressChanged(0);
    m_running = true;
    m_process->start(options.program, m_lastArguments, QIODevice::ReadWrite);
    if (!m_process->waitForStarted(10000)) {
        m_running = false;
        setError(error, lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Failed to start Rhubarb: %1"))
                            .arg(m_process->errorString()));
        return false;
    }
    // Nothing is ever sent to the tool: a tool that reads its input sees its end at once.
    m_process->closeWriteChannel();

    QEventLoop loop;
    connect(m_process, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        m_process->kill();
    });
    const qint64 limitMs =
        std::max<qint64>(options.minimumRunLimitMs, qint64(options.soundDurationMs) * 10);
    // The tool loads its recognizer models before it reads a sample, so the floor gives even a
    // short sound time.
    limit.start(int(std::min<qint64>(limitMs, std::numeric_limits<int>::max())));
    if (m_process->state() != QProcess::NotRunning)
        loop.exec();
    limit.stop();
    m_running = false;
    readProgress(m_process->readAllStandardError());

    if (m_cancelled) {
        QFile::remove(options.datPath);
        if (error)
            error->clear();
        return false;
    }
    if (m_timedOut) {
        setError(error, lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup",
                                                    "Rhubarb took too long and was stopped.")));
        return false;
    }
    if (m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0)
        return true;
    setError(error,
             !m_lastError.isEmpty()
                 ? m_lastError
                 : lipSyncTr(QT_TRANSLATE_NOOP("LipSyncPopup", "Rhubarb failed (exit code %1)."))
                       .arg(m_process->exitCode()));
    return false;
}

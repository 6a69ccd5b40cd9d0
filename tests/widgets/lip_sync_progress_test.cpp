/*
 * Runs a fake shell tool that reports progress and then sleeps, presses Cancel in the progress
 * dialog, and checks that the run ends as cancelled with no error text and no output file. The
 * call under test blocks the test body, so the polling timer has to be started before it and does
 * its work while that call is running.
 */
#include "widgets/lip_sync_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QString writeSlowFakeTool()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/lipsync_fakes");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/fake_slow_progress.sh");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The output is written before the sleep, so a cancelled run can leave a file to clean up.
    // With exec, sleep replaces the shell, leaving one process to stop.
    file.write("#!/bin/sh\necho '{\"type\":\"progress\",\"value\":0.42}' >&2\n"
               "printf '1 A\\n2 B\\n' > \"$2\"\nexec sleep 30\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(LipSyncProgressDialog, CancelStopsTheToolSilently)
{
    QTemporaryDir dir;
    QWidget window;
    window.show();
    LipSyncToolRun run;
    LipSyncToolRun::Options options;
    options.program = writeSlowFakeTool();
    options.wavPath = dir.filePath("temp.wav");
    options.datPath = dir.filePath("temp.dat");
    options.cacheDir = dir.path();

    int seenProgress = -1;
    QString label;
    // Once the tool has reported progress, press the dialog's Cancel button as a person would.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = window.findChild<QProgressDialog*>();
        // The tool's 0.42 appears here as 42.
        if (!dialog || !dialog->isVisible() || dialog->value() != 42)
            return;
        seenProgress = dialog->value();
        label = dialog->labelText();
        if (auto* cancel = dialog->findChild<QPushButton*>())
            cancel->click();
    });
    poll.start(20);
    // Starts non-empty to prove that a cancel clears it.
    QString error = QStringLiteral("stale");
    const bool ok = runLipSyncToolWithProgress(&window, run, options, &error);
    poll.stop();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(run.wasCancelled());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(seenProgress, 42);
    EXPECT_EQ(label, QStringLiteral("Analyzing audio…"));
    EXPECT_FALSE(QFile::exists(options.datPath));
}

} // namespace

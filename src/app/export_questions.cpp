#include "app/export_questions.h"

#include "director/core/director.h"
#include "model/export_settings.h"
#include "seams/settings_store.h"
#include "widgets/export_dialog.h"
#include "widgets/export_scale_popup.h"
#include "widgets/video_import_range_dialog.h"

#include <QProgressDialog>
#include <QSettings>

#include <algorithm>
#include <memory>

namespace {

QWidget* exportParent()
{
    return dynamic_cast<QWidget*>(Director::instance().mainWindow);
}

class ExportProgressDialog : public ExportProgressLink
{
public:
    explicit ExportProgressDialog(const QString& label)
        : m_dialog(label, QObject::tr("Cancel"), 0, 100, exportParent())
    {
        m_dialog.setObjectName(QStringLiteral("ExportProgressDialog"));
        m_dialog.setWindowModality(Qt::WindowModal);
        m_dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        // Shown at once, not after QProgressDialog's own delay: the run starts with a pause.
        m_dialog.setMinimumDuration(0);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.show();
    }
    void setLabelText(const QString& text) override { m_dialog.setLabelText(text); }
    void setValue(int value) override
    {
        m_dialog.setValue(value);
        m_dialog.repaint();
    }
    bool wasCanceled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};

// The progress of an import: no parent, over the whole application, its value running from 0 to
// the count given. Work that can be stopped half way has a Cancel button and shows at once (its
// callers open it only once the work has run a while); work that can't has none and shows only
// after 400 ms, so that a short run flashes no window.
class ImportProgressDialog : public ExportProgressLink
{
public:
    ImportProgressDialog(const QString& label, bool cancellable, int steps)
        : m_dialog(label, cancellable ? QObject::tr("Cancel") : QString(), 0, std::max(0, steps))
    {
        m_dialog.setObjectName(QStringLiteral("ImportProgressDialog"));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        m_dialog.setMinimumDuration(cancellable ? 0 : kUncancellableShowDelayMs);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        if (!cancellable)
            m_dialog.setCancelButton(nullptr);
        m_dialog.setValue(0);
        if (cancellable)
            m_dialog.show();
    }
    void setLabelText(const QString& text) override { m_dialog.setLabelText(text); }
    void setValue(int value) override
    {
        if (m_dialog.maximum() > 0)
            m_dialog.setValue(std::clamp(value, 0, m_dialog.maximum()));
    }
    bool wasCanceled() const override { return m_dialog.wasCanceled(); }

private:
    static constexpr int kUncancellableShowDelayMs = 400;
    QProgressDialog m_dialog;
};

} // namespace

void installExportQuestions(Director& director)
{
    // Captures nothing: the Director outlives the window.
    director.askExportSettings = [](const ExportDialogSetup& setup, ExportSettings& settings) {
        // The export choices live in the platform's own store for the program, apart from the
        // window's preferences file.
        QSettings native;
        SettingsStoreAccess store(&native);
        ExportDialog dialog(exportParent(), &store);
        dialog.applySetup(setup);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings = dialog.settings();
        return true;
    };
    director.askExportScale = [](int sceneWidth, int sceneHeight, int& percent) {
        ExportScalePopup popup(exportParent());
        popup.setSceneSize(sceneWidth, sceneHeight);
        if (popup.exec() != QDialog::Accepted)
            return false;
        percent = popup.scalePercent();
        return true;
    };
    director.openExportProgress = [](const QString& label) -> std::unique_ptr<ExportProgressLink> {
        return std::make_unique<ExportProgressDialog>(label);
    };
    director.askVideoImportRange = [](double length, double longest, double& start, double& end) {
        VideoImportRangeDialog dialog(length, longest, nullptr);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        start = dialog.startSeconds();
        end = dialog.endSeconds();
        return true;
    };
    director.openImportProgress = [](const QString& label, bool cancellable,
                                     int steps) -> std::unique_ptr<ExportProgressLink> {
        return std::make_unique<ImportProgressDialog>(label, cancellable, steps);
    };
}

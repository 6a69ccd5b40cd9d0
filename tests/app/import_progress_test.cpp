#include "app/export_questions.h"
#include "director/core/director.h"
#include "director/core/links.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

namespace {

QProgressDialog* shownImportProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
            if (dialog->objectName() == "ImportProgressDialog" && dialog->isVisible())
                return dialog;
    return nullptr;
}

} // namespace

// The progress window of an import offers Cancel only to work that can stop, and a press on it
// is what the import reads back.
TEST(ImportProgress, CancelOnlyWhereTheWorkCanStop)
{
    Director& director = Director::instance();
    // The questions stay with this test: later tests answer their own.
    struct Uninstall
    {
        Director& d;
        ~Uninstall()
        {
            d.askExportSettings = nullptr;
            d.askExportScale = nullptr;
            d.openExportProgress = nullptr;
            d.askVideoImportRange = nullptr;
            d.openImportProgress = nullptr;
        }
    } uninstall{director};
    installExportQuestions(director);

    {
        const auto busy = director.openImportProgress("Rebuilding", false);
        QProgressDialog* dialog = shownImportProgress();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->labelText(), "Rebuilding");
        EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);
        EXPECT_FALSE(busy->wasCanceled());
    }
    EXPECT_EQ(shownImportProgress(), nullptr);

    const auto progress = director.openImportProgress("Extracting", true);
    QProgressDialog* dialog = shownImportProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    progress->setValue(40);
    EXPECT_EQ(dialog->maximum(), 100);
    EXPECT_EQ(dialog->value(), 40);
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_FALSE(progress->wasCanceled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(progress->wasCanceled());
}

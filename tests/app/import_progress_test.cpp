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
        // Work that can't stop counts its steps and waits 400 ms before it shows.
        const auto counted = director.openImportProgress("Rebuilding", false, 20);
        EXPECT_EQ(shownImportProgress(), nullptr) << "not at once";
        counted->setValue(5);
        QTest::qWait(100);
        EXPECT_EQ(shownImportProgress(), nullptr) << "nor after 100 ms";
        QTest::qWait(450);
        QProgressDialog* dialog = shownImportProgress();
        ASSERT_NE(dialog, nullptr) << "shown once 400 ms have passed";
        EXPECT_EQ(dialog->labelText(), "Rebuilding");
        EXPECT_EQ(dialog->minimum(), 0);
        EXPECT_EQ(dialog->maximum(), 20);
        EXPECT_EQ(dialog->value(), 5);
        counted->setValue(20);
        EXPECT_EQ(dialog->value(), 20);
        EXPECT_EQ(dialog->findChild<QPushButton*>(), nullptr);
        EXPECT_FALSE(counted->wasCanceled());
    }
    EXPECT_EQ(shownImportProgress(), nullptr);

    const auto progress = director.openImportProgress("Extracting", true, 100);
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

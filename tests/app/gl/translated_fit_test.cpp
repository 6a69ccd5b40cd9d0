// Translated texts are longer than the English ones, German's the longest: under each shipped
// translation, in the program's own font and style sheet, no label, button, check box or segment
// of the properties panel (at its fixed 270 px, on each of its pages and tabs) or of the tool
// options bar (for each tool, in the window's 1280 px) shows less of itself than it needs,
// whether its own width or the panel around it cuts it.
#include "app/main_window.h"
#include "app/startup.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "panels/startup_dialog.h"
#include "panels/status_bar.h"
#include "panels/top_bar.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

#include <functional>
#include <map>

namespace {

// Whether a page of a stack other than its current one holds the widget: such a page lies behind
// the current one however Qt flags it (the embedded library stays shown behind the other pages).
bool behindAnotherPage(const QWidget* widget, const QWidget* root)
{
    for (const QWidget* w = widget; w && w != root; w = w->parentWidget())
        if (const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget()))
            if (stack->currentWidget() != w)
                return true;
    return false;
}

// The part of the widget's width its ancestors let show, up to `root`.
int shownWidth(const QWidget* widget, const QWidget* root)
{
    int left = widget->mapToGlobal(QPoint(0, 0)).x();
    int right = left + widget->width();
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        const int pLeft = p->mapToGlobal(QPoint(0, 0)).x();
        left = std::max(left, pLeft);
        right = std::min(right, pLeft + p->width());
        if (p == root)
            break;
    }
    return std::max(0, right - left);
}

// The width a widget needs to show its whole text; 0 when it shows none of its own.
int neededWidth(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        return label->sizeHint().width();
    }
    if (const auto* toggle = qobject_cast<const SegmentedToggle*>(widget)) {
        // Its segments' texts side by side (or the widest, repeated, for equal segments).
        for (int i = 0; i < toggle->segmentCount(); ++i)
            if (!toggle->segmentText(i).isEmpty())
                return toggle->sizeHint().width();
        return 0;
    }
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return 0;
        return tool->sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
        if (group->title().isEmpty())
            return 0;
        const int indicator =
            group->isCheckable()
                ? group->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, group) + 4
                : 0;
        return group->fontMetrics().horizontalAdvance(group->title()) + indicator;
    }
    return 0;
}

QString describe(const QWidget* widget)
{
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        text = button->text();
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        text = group->title();
    if (const auto* toggle = qobject_cast<const SegmentedToggle*>(widget)) {
        QStringList segments;
        for (int i = 0; i < toggle->segmentCount(); ++i)
            segments << toggle->segmentText(i);
        text = segments.join(QLatin1String(" | "));
    }
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(widget->metaObject()->className()), text);
}

// The visible texts under `root` that show less than they need.
QStringList cutTexts(const QWidget* root, const QString& where)
{
    QStringList cut;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || behindAnotherPage(w, root))
            continue;
        const int needed = neededWidth(w);
        if (needed <= 0)
            continue;

        const int shown = std::min(w->width(), shownWidth(w, root));
        if (shown < needed)
            cut << QStringLiteral("%1: %2 shows %3 of %4 px")
                       .arg(where, describe(w))
                       .arg(shown)
                       .arg(needed);
    }
    return cut;
}

// The visible groups under `root` that a child of theirs runs past, or that `root` cuts: every
// control of a group lies inside its border, and the group inside the panel's width.
QStringList overflowingGroups(const QWidget* root, const QString& where)
{
    QStringList overflowing;
    for (const QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (!group->isVisible() || behindAnotherPage(group, root))
            continue;
        const QString name = QStringLiteral("%1: group \"%2\"").arg(where, group->title());
        if (const int shown = shownWidth(group, root); shown < group->width())
            overflowing
                << QStringLiteral("%1 shows %2 of %3 px").arg(name).arg(shown).arg(group->width());
        // Where the style draws the title (its check box too) and the frame line under it.
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame;
        if (group->isCheckable())
            option.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (!group->title().isEmpty())
            option.subControls |= QStyle::SC_GroupBoxLabel;
        if (group->isFlat())
            option.features |= QStyleOptionFrame::Flat;
        const QStyle* style = group->style();
        const QRect frame =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
        QRect title;
        if (!group->title().isEmpty())
            title |= style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                           group);
        if (group->isCheckable())
            title |= style->subControlRect(QStyle::CC_GroupBox, &option,
                                           QStyle::SC_GroupBoxCheckBox, group);
        for (const QWidget* child : group->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->isWindow() || behindAnotherPage(child, group))
                continue;
            const QRect inGroup(child->mapTo(group, QPoint(0, 0)), child->size());
            // A control over the title covers it, and the frame line beside it (a control
            // that trails the title sits on that line beside it, as the title does).
            if (inGroup.intersects(title))
                overflowing << QStringLiteral("%1: %2 at %3,%4 %5x%6 covers the title at %7,%8 "
                                              "%9x%10 (frame line at %11)")
                                   .arg(name, describe(child))
                                   .arg(inGroup.x())
                                   .arg(inGroup.y())
                                   .arg(inGroup.width())
                                   .arg(inGroup.height())
                                   .arg(title.x())
                                   .arg(title.y())
                                   .arg(title.width())
                                   .arg(title.height())
                                   .arg(frame.top());
            if (!group->rect().contains(inGroup))
                overflowing << QStringLiteral("%1: %2 at %3,%4 %5x%6 runs past its %7x%8")
                                   .arg(name, describe(child))
                                   .arg(inGroup.x())
                                   .arg(inGroup.y())
                                   .arg(inGroup.width())
                                   .arg(inGroup.height())
                                   .arg(group->width())
                                   .arg(group->height());
        }
    }
    return overflowing;
}

// What the shipped file of a language says of the texts a person reads.
class ShippedFile
{
public:
    explicit ShippedFile(const char* code)
    {
        // English is the source: nothing of it is left untranslated.
        if (QLatin1String(code) == QLatin1String("en"))
            return;
        QFile file(vktest::fixturePath(
            QStringLiteral("../../translations/Vellumkin_%1.ts").arg(QLatin1String(code))));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        for (const tscheck::Message& m :
             tscheck::readMessages(QString::fromUtf8(file.readAll()), &error)) {
            const QString translation = m.translations.value(0);
            m_translations.insert(translation);
            if (translation != m.source)
                m_translatedSources.insert(m.source);
        }
    }

    // A text shown as its English source although the file translates that source (and it is
    // not itself the translation of something else).
    bool showsEnglish(const QString& shown) const
    {
        return !shown.isEmpty() && m_translatedSources.contains(shown) &&
               !m_translations.contains(shown);
    }

private:
    QSet<QString> m_translatedSources;
    QSet<QString> m_translations;
};

// The visible texts and tool tips under `root` left in English.
QStringList englishTexts(const QWidget* root, const ShippedFile& file, const QString& where)
{
    QStringList english;
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || behindAnotherPage(w, root))
            continue;
        QStringList texts{w->toolTip()};
        if (const auto* label = qobject_cast<const QLabel*>(w))
            texts << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            texts << group->title();
        for (const QString& text : texts)
            if (file.showsEnglish(text))
                english << QStringLiteral("%1: %2 \"%3\"")
                               .arg(where, QLatin1String(w->metaObject()->className()), text);
    }
    return english;
}

class TranslatedFit : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (QLatin1String(GetParam()) != QLatin1String("en")) {
            ASSERT_TRUE(translation.load(
                QStringLiteral(":/i18n/Vellumkin_%1").arg(QLatin1String(GetParam()))));
            QCoreApplication::installTranslator(&translation);
        }
        // The program's font, style and style sheet, which the widths are made for.
        applyProgramLook(*qApp);
        // The scene's own names are made in the language of the program.
        Director::tearDownInstance();
        window = std::make_unique<MainWindow>();
        window->resize(1280, 800);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        qApp->setStyleSheet(keptStyleSheet);
        QApplication::setStyle(keptStyle);
        QApplication::setFont(keptFont);
        QCoreApplication::removeTranslator(&translation);
    }

    // Opens each page of the selection tab as the program opens it for a selection, then each
    // further tab, and hands each to `check` by name; returns how many it opened.
    int visitPanelPages(Properties& panel, const std::function<void(const QString&)>& check)
    {
        const std::map<QString, std::function<void(Properties&)>> pages = {
            {"frame", [](Properties& p) { p.frameSelected(-1); }},
            {"text", &Properties::textSelected},
            {"figure", &Properties::figureSelected},
            {"imagefigure", &Properties::imageFigureSelected},
            {"stroke", &Properties::drawingStrokeSelected},
            {"polyfill", &Properties::polyfillSelected},
            {"segment", &Properties::segmentSelected},
            {"drawingsegment", &Properties::drawingSegmentSelected},
            {"bendy", &Properties::bendySelected},
            {"circle", &Properties::circleSelected},
            {"mixed", &Properties::mixSelected},
            {"image", &Properties::imageSelected},
            {"movieclip", &Properties::movieClipSelected},
        };
        int visited = 0;
        for (const auto& [name, open] : pages) {
            panel.tabBar()->setCurrentIndex(0);
            open(panel);
            QApplication::processEvents();
            check(QStringLiteral("page %1").arg(name));
            ++visited;
        }
        for (int tab = 1; tab < panel.tabBar()->count(); ++tab) {
            panel.tabBar()->setCurrentIndex(tab);
            QApplication::processEvents();
            check(QStringLiteral("tab %1").arg(tab));
            ++visited;
        }
        // The tabs again with a figure selected, which shows its own rows (the physics body's).
        QAction* newFigure = Commands::instance().getActionById(QStringLiteral("new_vrel"));
        EXPECT_NE(newFigure, nullptr);
        if (newFigure)
            newFigure->trigger();
        // The selection's own page as the program opens it for that figure.
        panel.tabBar()->setCurrentIndex(0);
        Director::instance().updateProperties();
        QApplication::processEvents();
        check(QStringLiteral("page of the selected figure"));
        ++visited;
        for (int tab = 1; tab < panel.tabBar()->count(); ++tab) {
            panel.tabBar()->setCurrentIndex(tab);
            QApplication::processEvents();
            check(QStringLiteral("tab %1 with a figure").arg(tab));
            ++visited;
        }
        return visited;
    }
    static constexpr int kPanelPages = 13 + 4 + 1 + 4;

    QTranslator translation;
    const QString keptStyleSheet = qApp->styleSheet();
    const QString keptStyle = QApplication::style()->name();
    const QFont keptFont = QApplication::font();
    std::unique_ptr<MainWindow> window;
};

TEST_P(TranslatedFit, PropertiesPanelTextsReadWholeOnEveryPageAndTab)
{
    Properties* panel = window->propertiesPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 270);
    QStringList cut;
    QStringList english;
    const ShippedFile shipped(GetParam());
    const int checked = visitPanelPages(*panel, [&](const QString& where) {
        cut << cutTexts(panel, where);
        english << englishTexts(panel, shipped, where);
    });
    EXPECT_EQ(checked, kPanelPages);
    vktest::screenGrab(*window,
                       QStringLiteral("translated_window_%1.png").arg(QLatin1String(GetParam())));
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << english.size() << " left in English\n"
                                   << english.join(QLatin1Char('\n')).toStdString();
}

TEST_P(TranslatedFit, EveryGroupOfEveryPageHoldsItsControlsInsideItsBorder)
{
    Properties* panel = window->propertiesPanel();
    ASSERT_NE(panel, nullptr);
    QStringList overflowing;
    int groups = 0;
    const int checked = visitPanelPages(*panel, [&](const QString& where) {
        // The groups that can be switched on show all their controls, as a person sees them
        // once switched on.
        for (QGroupBox* group : panel->findChildren<QGroupBox*>())
            if (group->isVisible() && group->isCheckable() && !group->isChecked())
                group->setChecked(true);
        QApplication::processEvents();
        for (const QGroupBox* group : panel->findChildren<QGroupBox*>())
            groups += group->isVisible() && !behindAnotherPage(group, panel);
        overflowing << overflowingGroups(panel, where);
    });
    EXPECT_EQ(checked, kPanelPages);
    EXPECT_GT(groups, kPanelPages);
    overflowing.removeDuplicates();
    EXPECT_TRUE(overflowing.isEmpty()) << overflowing.size() << " overflowing\n"
                                       << overflowing.join(QLatin1Char('\n')).toStdString();
}

TEST_P(TranslatedFit, ToolOptionsBarTextsReadWholeForEveryTool)
{
    TopBar* bar = window->topBarWidget();
    ASSERT_NE(bar, nullptr);
    QStringList cut;
    QStringList english;
    const ShippedFile shipped(GetParam());
    for (const char* tool :
         {"move_tool",    "edit_tool",   "line_tool",   "circle_tool", "draw_tool",   "fill_tool",
          "text_tool",    "camera_tool", "pan_tool",    "ik_tool",     "tween_tool",  "bucket_tool",
          "eraser_tool",  "blob_tool",   "sculpt_tool", "shape_tool",  "pencil_tool", "pen_tool",
          "handles_tool", "width_tool",  "bind_tool"}) {
        QAction* action = Commands::instance().getActionById(QLatin1String(tool));
        ASSERT_NE(action, nullptr) << tool;
        action->trigger();
        QApplication::processEvents();
        cut << cutTexts(bar, QLatin1String(tool));
        english << englishTexts(bar, shipped, QLatin1String(tool));
    }
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << english.size() << " left in English\n"
                                   << english.join(QLatin1Char('\n')).toStdString();
}

// The start-up dialog's Preset box is as wide as its longest entry in the language shown: the
// box's text field, as its style draws it, holds each entry whole.
TEST_P(TranslatedFit, StartupPresetBoxShowsEachEntryWhole)
{
    QStringList cut;
    int entries = 0;
    QTimer::singleShot(0, window.get(), [&] {
        auto* dialog = qobject_cast<StartupPopup*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QApplication::processEvents();
        QComboBox* box = dialog->presetCombo();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        for (int i = 0; i < box->count(); ++i) {
            box->setCurrentIndex(i);
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.currentText = box->itemText(i);
            option.editable = box->isEditable();
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                             QStyle::SC_ComboBoxEditField, box);
            const int needed = box->fontMetrics().horizontalAdvance(box->itemText(i));
            if (field.width() < needed || shownWidth(box, dialog) < box->width())
                cut << QStringLiteral("\"%1\" needs %2 px, the box shows %3")
                           .arg(box->itemText(i))
                           .arg(needed)
                           .arg(field.width());
            ++entries;
        }
        vktest::screenGrab(
            *dialog, QStringLiteral("translated_startup_%1.png").arg(QLatin1String(GetParam())));
        dialog->reject();
    });
    window->promptStartupIfNeeded();
    EXPECT_EQ(entries, 4);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

// A tool's hint longer than the room the frame counter leaves it ends in "…" at the label's
// edge, and its tool tip holds every line of it.
TEST_P(TranslatedFit, StatusBarHintsEndInAnEllipsisAndTheToolTipHoldsThemWhole)
{
    QStringList faults;
    int elided = 0;
    for (const char* tool : {"move_tool", "ik_tool", "camera_tool", "fill_tool", "draw_tool",
                             "line_tool", "pan_tool"}) {
        QAction* action = Commands::instance().getActionById(QLatin1String(tool));
        ASSERT_NE(action, nullptr) << tool;
        action->trigger();
        QApplication::processEvents();
        StatusLabel* hint = nullptr;
        for (StatusLabel* label : window->findChildren<StatusLabel*>())
            if (!label->toolTip().isEmpty() &&
                label->text().startsWith(label->toolTip().section(QLatin1Char('\n'), 0, 0)))
                hint = label;
        ASSERT_NE(hint, nullptr) << tool;
        ASSERT_TRUE(hint->isVisible()) << tool;
        const QString whole = hint->text();
        const QString shown = hint->shownText();
        const int room = hint->contentsRect().width();
        if (hint->fontMetrics().horizontalAdvance(whole) > room) {
            ++elided;
            if (!shown.endsWith(QChar(0x2026)) || !whole.startsWith(shown.chopped(1)) ||
                shown.chopped(1).back().isSpace())
                faults << QStringLiteral("%1: shows \"%2\"").arg(QLatin1String(tool), shown);
        } else if (shown != whole) {
            faults << QStringLiteral("%1: cut although it fits").arg(QLatin1String(tool));
        }
        if (hint->fontMetrics().horizontalAdvance(shown) > room)
            faults
                << QStringLiteral("%1: \"%2\" runs past the label").arg(QLatin1String(tool), shown);
        // Each line of the hint is in the tool tip, there with a tab before its dash.
        for (QString line : whole.split(QString(14, QLatin1Char(' ')))) {
            line.replace(QStringLiteral(" - "), QStringLiteral("\t- "));
            if (!hint->toolTip().contains(line))
                faults
                    << QStringLiteral("%1: tool tip lacks \"%2\"").arg(QLatin1String(tool), line);
        }
    }
    // In the 1280 px window the move and IK tools' hints are longer than their room.
    EXPECT_GE(elided, 2);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedFit, ::testing::Values("en", "de", "fr", "es"));

} // namespace

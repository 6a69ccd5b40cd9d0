// Translated texts are longer than the English ones, German's the longest: under each shipped
// translation, in the program's own font and style sheet, no label, button, check box or segment
// of the properties panel (at its fixed 270 px, on each of its pages and tabs) or of the tool
// options bar (for each tool, in the window's 1280 px) shows less of itself than it needs,
// whether its own width or the panel around it cuts it.
#include "app/main_window.h"
#include "app/startup.h"
#include "app/translation_file_checks.h"

#include "common/test_support.h"
#include "director/commands.h"
#include "director/director.h"
#include "panels/properties.h"
#include "panels/top_bar.h"
#include "widgets/iconic_tab_bar.h"
#include "widgets/segmented_toggle.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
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

// What the shipped file of a language says of the texts a person reads.
class ShippedFile
{
public:
    explicit ShippedFile(const char* code)
    {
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
        ASSERT_TRUE(
            translation.load(QStringLiteral(":/i18n/Vellumkin_%1").arg(QLatin1String(GetParam()))));
        QCoreApplication::installTranslator(&translation);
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
    // The pages of the selection tab, as the program opens them for a selection.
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
    QStringList cut;
    QStringList english;
    const ShippedFile shipped(GetParam());
    int checked = 0;
    for (const auto& [name, open] : pages) {
        panel->tabBar()->setCurrentIndex(0);
        open(*panel);
        QApplication::processEvents();
        cut << cutTexts(panel, QStringLiteral("page %1").arg(name));
        english << englishTexts(panel, shipped, QStringLiteral("page %1").arg(name));
        ++checked;
    }
    for (int tab = 1; tab < panel->tabBar()->count(); ++tab) {
        panel->tabBar()->setCurrentIndex(tab);
        QApplication::processEvents();
        cut << cutTexts(panel, QStringLiteral("tab %1").arg(tab));
        english << englishTexts(panel, shipped, QStringLiteral("tab %1").arg(tab));
        ++checked;
    }
    EXPECT_EQ(checked, int(pages.size()) + 4);
    vktest::screenGrab(*window,
                       QStringLiteral("translated_window_%1.png").arg(QLatin1String(GetParam())));
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut\n"
                               << cut.join(QLatin1Char('\n')).toStdString();
    english.removeDuplicates();
    EXPECT_TRUE(english.isEmpty()) << english.size() << " left in English\n"
                                   << english.join(QLatin1Char('\n')).toStdString();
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

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedFit, ::testing::Values("de", "fr", "es"));

} // namespace

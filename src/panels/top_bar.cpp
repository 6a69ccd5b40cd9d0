/*
 * Builds the window's top strip: the menu bar, one row holding the option widgets of the tools,
 * and the shortcuts button. The constructor creates the widgets, lays them out, connects them and
 * then hides the options. User edits leave as signals or through the TopBarDirector interface,
 * which by default forwards to the program's Director. Values come back through the set methods,
 * many of which block signals so that a pushed value is not taken for an edit. Visibility changes
 * end in commitVisualUpdate, which lays the row out at once or, inside a beginVisualUpdate and
 * endVisualUpdate batch, once at its end.
 */
#include "panels/top_bar.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/polyfill.h"
#include "panels/color_picker_popup.h"
#include "seams/settings_access.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The program's own Director behind the bar.
class SingletonTopBarDirector final : public TopBarDirector
{
public:
    void connectBar(TopBar& bar) override;
    // Read by syncDrawTogetherButton, so the button's checked state comes from the session itself
    // and not from the last click.
    bool connectedDrawingRunning() const override
    {
        return Director::instance().multiStrokeSessionRunning();
    }
    void drawSnapChanged(bool on) override { w().topBarDrawSnapChanged(on); }
    TopBarToolValues toolValues() const override;
    QStringList recentProjects() override
    {
        // The list is loaded anew on each call before it is read, which is why this query is not
        // const.
        w().loadRecentFiles();
        QStringList paths;
        for (const QString& path : d().recentFiles)
            paths.append(path);
        return paths;
    }
    void openRecentProject(const QString& path) override
    {
        // A path that fails the project test is dropped without any message, so the caller cannot
        // tell from here that nothing was opened.
        if (Director::isValidProjectFile(path))
            w().openProject(path);
    }
    bool faceSegmentSelected() const override
    {
        // The very test the commands make, so the menu offers them exactly when they act.
        FaceDialogRequest request;
        // The filled request is thrown away; just the yes or no counts here.
        return faceDialogRequest(d(), &request);
    }
    int activeTool() const override { return d().currentTool; }
    QColor activeStrokeColor() const override { return d().activeProfile().brush.color; }
    StrokeBrushSettings activeStrokeBrush() const override { return d().activeProfile().ink.brush; }
    FillPaintData activeFillPaint() const override { return d().getActiveFillPaint(); }
    // The answer belongs to the settings group of the tool that is current at the moment of the
    // call, so it has to be asked for again after a tool change. The same goes for the link and
    // fill queries that use group().
    GradientData toolStrokeGradient() const override
    {
        return d().resolvedToolStrokeGradient(group());
    }
    bool toolStrokeLinked() const override { return d().toolStrokeColorLink(group()).linked; }
    FillPaintData toolFillPaint() const override { return d().resolvedToolFillPaint(group()); }
    bool toolFillLinked() const override { return d().toolFillColorLink(group()).linked; }
    // An id of -1 stands for no selected polyfill. The test for selected figures is needed as
    // well: selectedPolyfillInCurrentKey relies on it before it takes the first selected figure.
    bool polyfillSelected() const override
    {
        return !d().selectedFigures.empty() && d().selectedPolyfill != -1;
    }
    bool polyfillInCurrentKey() const override { return selectedPolyfillInCurrentKey(); }
    GradientData polyfillToolGradient() const override
    {
        return d().resolvedPolyfillToolGradient();
    }
    bool polyfillToolFillLinked() const override;

    // From here on edits go straight to the Director with the value and the drag flag unchanged.
    // Nothing is clamped or filtered at this point, so limits have to be kept by the widgets
    // before or by the Director after.
    void topBarThicknessChanged(double v, bool drag) override
    {
        w().topBarThicknessChanged(v, drag);
    }
    void topBarPrecisionChanged(double v, bool drag) override
    {
        w().topBarPrecisionChanged(v, drag);
    }
    void topBarStrokeSmoothingChanged(double v, bool drag) override
    {
        w().topBarStrokeSmoothingChanged(v, drag);
    }
    void topBarStabilizationChanged(double v, bool drag) override
    {
        w().topBarStabilizationChanged(v, drag);
    }
    void topBarDrawSnapRadiusChanged(double v, bool drag) override
    {
        w().topBarDrawSnapRadiusChanged(v, drag);
    }
    void topBarIkChainLengthChanged(double v, bool drag) override
    {
        w().topBarIkChainLengthChanged(v, drag);
    }
    void topBarCharacterPlaceholderReachChanged(double v, bool drag) override
    {
        w().topBarCharacterPlaceholderReachChanged(v, drag);
    }
    void drawColorChanged(const QColor& c, bool drag) override { w().drawColorChanged(c, drag); }
    void drawFillColorChanged(const QColor& c) override { w().drawFillColorChanged(c); }
    void drawFillGradientChanged(const GradientData& g) override { w().drawFillGradientChanged(g); }
    void drawFillToggled(bool on) override { w().drawFillToggled(on); }
    void topBarEraserModeChanged(int mode) override { w().topBarEraserModeChanged(mode); }
    void topBarEraserStabilizationChanged(double v, bool drag) override
    {
        w().topBarEraserStabilizationChanged(v, drag);
    }
    void topBarBucketGapSizeChanged(double v, bool drag) override
    {
        w().topBarBucketGapSizeChanged(v, drag);
    }
    void topBarBrushTextureChanged(const StrokeBrushSettings& b) override
    {
        w().topBarBrushTextureChanged(b);
    }
    void topBarStaticChanged(bool on) override { w().topBarStaticChanged(on); }
    void topBarPressureChanged(bool on) override { w().topBarPressureChanged(on); }
    void topBarDrawBehindChanged(bool on) override { w().topBarDrawBehindChanged(on); }
    void topBarBucketHoleChanged(bool on) override { w().topBarBucketHoleChanged(on); }
    void topBarBucketHairlinesChanged(bool on) override { w().topBarBucketHairlinesChanged(on); }
    void topBarSegmentInheritChanged(bool on) override { w().topBarSegmentInheritChanged(on); }
    void topBarShapeRelativeThicknessChanged(bool on) override
    {
        w().topBarShapeRelativeThicknessChanged(on);
    }
    void penAutoCurveToggled(bool on) override { w().penAutoCurveToggled(on); }
    void penAutoCurveStrengthChanged(double v, bool drag) override
    {
        w().penAutoCurveStrengthChanged(v, drag);
    }
    void topBarShapePointRoundingChanged(double v, bool drag) override
    {
        w().topBarShapePointRoundingChanged(v, drag);
    }
    void topBarShapeStarPointsChanged(double v, bool drag) override
    {
        w().topBarShapeStarPointsChanged(v, drag);
    }
    void topBarShapeStarIndentChanged(double v, bool drag) override
    {
        w().topBarShapeStarIndentChanged(v, drag);
    }
    void topBarPolyfillColorChanged(const QColor& c, bool drag) override
    {
        w().topBarPolyfillColorChanged(c, drag);
    }
    void polyfillGradientChanged(const GradientData& g, bool drag) override
    {
        w().polyfillGradientChanged(g, drag);
    }
    void drawFillPaintChanged(const FillPaintData& p, bool drag) override
    {
        w().drawFillPaintChanged(p, drag);
    }
    void deleteLastFillPoint(bool checked) override { w().deleteLastFillPoint(checked); }
    void finalizePolyfill(bool checked) override { w().finalizePolyfill(checked); }
    void cancel(bool checked) override { w().cancel(checked); }
    void setSkinBindAddBoneArmed(bool on) override { w().setSkinBindAddBoneArmed(on); }
    void setSkinChainCurved(bool on) override { w().setSkinChainCurved(on); }
    void setSkinFlexiSolver(bool on) override { w().setSkinFlexiSolver(on); }
    void skinResetAllGuideCurves() override { w().skinResetAllGuideCurves(); }
    void skinBindDeleteSelected(bool children) override { w().skinBindDeleteSelected(children); }
    void setSkinBindPaintRigidArmed(bool on) override { w().setSkinBindPaintRigidArmed(on); }
    void setSkinBindPaintFlex(bool on) override { w().setSkinBindPaintFlex(on); }
    void setSkinBindPaintRadius(double r) override { w().setSkinBindPaintRadius(r); }
    void setSkinMeshEdge(double e, bool live) override { w().setSkinMeshEdge(e, live); }
    void topBarMoveDragModeChanged(int i) override { w().topBarMoveDragModeChanged(i); }
    void topBarEditSelectionModeChanged(int i) override { w().topBarEditSelectionModeChanged(i); }
    void topBarAttachFigureModeChanged(bool on) override { w().topBarAttachFigureModeChanged(on); }
    void topBarJoinFiguresModeChanged(bool on) override { w().topBarJoinFiguresModeChanged(on); }
    void ripOffSelectedSegment(bool checked) override { w().ripOffSelectedSegment(checked); }
    void toggleTempRoot(bool checked) override { w().toggleTempRoot(checked); }
    void changeFigureRoot(bool checked) override { w().changeFigureRoot(checked); }
    void topBarEditAnchorCommand(int command) override { w().topBarEditAnchorCommand(command); }
    void topBarDrawTogetherClicked() override { w().topBarDrawTogetherClicked(); }

private:
    // Queries use the const view and edits use w(), though both are the same instance. A query
    // written with d() can therefore call just const members, and a slip that would change the
    // Director does not compile.
    static const Director& d() { return Director::instance(); }
    static Director& w() { return Director::instance(); }
    static ToolSettingsGroup group() { return Director::settingsGroupForTool(d().currentTool); }
    const Polyfill* selectedPolyfillInCurrentKey() const;
};

// The selected polyfill as the current keyframe holds it, or null when it holds none.
const Polyfill* SingletonTopBarDirector::selectedPolyfillInCurrentKey() const
{
    const Director& director = d();
    const Frame* frame = director.currentKeyframeFrame();
    // polyfillSelected has to hold before front() is called below, since front() on an empty
    // container is undefined.
    if (!frame || !polyfillSelected())
        return nullptr;
    const Figure* figure = frame->findFigure(director.selectedFigures.front());
    if (!figure)
        return nullptr;
    const int at = figure->getPolyfillPosition(director.selectedPolyfill);
    // A negative position means that the figure, as this keyframe holds it, has no such polyfill.
    // The pointer refers to an element inside the figure's own list, so it should be used at once
    // and not kept across edits.
    return at >= 0 ? &figure->polyfills[static_cast<std::size_t>(at)] : nullptr;
}

// The selected polyfill's fill link when it is in the current keyframe, else the fill tool's.
bool SingletonTopBarDirector::polyfillToolFillLinked() const
{
    if (const Polyfill* polyfill = selectedPolyfillInCurrentKey())
        return polyfill->gradientLink.linked;
    // Names PolyfillGroup outright instead of calling group(), so the fallback does not depend on
    // which tool is current.
    return d().toolFillColorLink(PolyfillGroup).linked;
}

TopBarToolValues SingletonTopBarDirector::toolValues() const
{
    const Director& director = d();
    TopBarToolValues v;
    // Slot g of the array belongs to the settings group whose enum value is g, from 0 to 6. A
    // further group needs this bound and the array to grow together, or its profile would not be
    // copied.
    for (int g = 0; g < 7; ++g)
        v.profiles[static_cast<std::size_t>(g)] =
            director.profile(static_cast<ToolSettingsGroup>(g));
    v.drawColor = director.getDrawColor();
    v.drawFillPaint = director.getDrawFillPaint();
    v.precision = director.getPrecision();
    v.drawPressure = director.getDrawPressure();
    v.eraserThickness = director.eraserThickness;
    v.eraserMode = director.eraserMode;
    v.eraserStabilization = director.eraserStabilization;
    v.sculptThickness = director.sculptThickness;
    v.sculptStrength = director.sculptStrength;
    v.sculptMode = director.sculptMode;
    v.widthThickness = director.widthThickness;
    v.widthStrength = director.widthStrength;
    v.shapeKind = director.shapeKind;
    v.shapePointRounding = director.shapePointRounding;
    v.shapeStarPoints = director.shapeStarPoints;
    v.shapeStarIndent = director.shapeStarIndent;
    v.segmentInherit = director.segmentInherit;
    v.shapeRelativeWidth = director.shapeRelativeThickness;
    v.drawSnap = director.drawSnap;
    v.drawSnapRadius = director.drawSnapRadius;
    v.ikChainLength = director.ikChainLength;
    v.placeholderReach = director.characterPlaceholderReach;
    v.bucketHoles = director.bucketHoles;
    v.bucketHairlines = director.bucketHairlines;
    v.bucketGapSize = director.bucketGapSize;
    v.editSelectionMode = director.editSelectionMode;
    v.skinAddBoneArmed = director.skinAddBoneArmed;
    v.skinPaintRigidArmed = director.skinPaintRigidArmed;
    v.skinPaintFlex = director.skinPaintFlex;
    v.skinPaintRadius = director.skinPaintRadius;
    v.skinChainCurved = director.skinChainCurved();
    v.skinFlexiSolver = director.skinFlexiSolver();
    v.skinMeshEdge = director.skinMeshEdge();
    // The bar gets the number of keys in the scope, not the keys themselves.
    v.skinScopeKeyCount = static_cast<int>(director.skinScopeKeys().size());
    return v;
}

// The one announcement of Director the bar follows: the bar is the context, so nothing reaches
// a bar that is gone.
void SingletonTopBarDirector::connectBar(TopBar& bar)
{
    TopBar* target = &bar;
    QObject::connect(&Director::instance(), &Director::multiStrokeBuildSessionChanged, target,
                     [target] { target->syncDrawTogetherButton(); });
}

// The tooltip is always replaced, even by an empty one, while an empty accessible name or
// description leaves the present text alone. Callers that relabel a button count on this:
// setTempRootButtonState passes no description and so keeps the one given at creation.
void describe(QWidget* widget, const QString& tip, const QString& accessibleName,
              const QString& description = {})
{
    widget->setToolTip(tip);
    if (!accessibleName.isEmpty())
        widget->setAccessibleName(accessibleName);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

// An explicit hide lasts when the parent is shown; a label not hidden this way would appear
// together with the bar.
QLabel* makeLabel(QWidget* parent, const QString& text, bool hidden = false)
{
    auto* label = new QLabel(text, parent);
    if (hidden)
        label->hide();
    return label;
}

// The start state is set before connectToolOptionControls runs, so building the bar does not
// report an edit. The other makers below depend on the same order.
QCheckBox* makeCheck(QWidget* parent, const char* name, const QString& text, bool checked)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    check->setFocusPolicy(Qt::StrongFocus);
    return check;
}

// Whole-number sliders are switched to integers at once; the ink sliders are switched after
// they all exist.
SliderEdit* makeSlider(QWidget* parent, const char* name, double minimum, double maximum,
                       bool whole, double step, int width, double value)
{
    auto* slider = new SliderEdit(parent);
    slider->setObjectName(QString::fromLatin1(name));
    slider->setRange(minimum, maximum);
    if (whole)
        slider->setToInt();
    // A step of 0 means that the slider keeps its own increment.
    if (step > 0)
        slider->setIncrement(step);
    slider->setWidth(width);
    slider->setDefaultValue(value);
    slider->setValue(value);
    return slider;
}

QToolButton* makeIconToggle(QWidget* parent, const char* name, const QString& iconPath,
                            bool checked)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(true);
    button->setChecked(checked);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(24, 24);
    return button;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text,
                        bool checkable = false)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// There are as many segments as texts, and a segment's index is its place in the list. Code that
// sets an index relies on that place: setMoveModeToggleState uses 3 for the fourth text, so
// reordering the texts changes what the numbers select.
SegmentedToggle* makeToggle(QWidget* parent, const char* name, const QStringList& segments)
{
    auto* toggle = new SegmentedToggle(parent);
    if (name)
        toggle->setObjectName(QString::fromLatin1(name));
    toggle->setSegmentCount(int(segments.size()));
    for (int i = 0; i < segments.size(); ++i)
        toggle->setSegmentText(i, segments[i]);
    toggle->setFocusPolicy(Qt::StrongFocus);
    return toggle;
}

// Starts with a plain black picture as its colour. The dynamic property gives style sheets
// something to select these buttons by, whatever their object names are.
QPushButton* makeSwatchButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    QPixmap black(30, 20);
    black.fill(Qt::black);
    button->setIcon(QIcon(black));
    button->setIconSize(QSize(30, 18));
    button->setFixedSize(36, 24);
    button->setProperty("swatchButton", true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// A command button with an icon and a text, or the icon alone.
QPushButton* makeIconCommandButton(QWidget* parent, const QString& text, const QString& iconPath)
{
    auto* button = new QPushButton(text, parent);
    // Buttons made here share one object name, so a style rule can address them as a group. The
    // attach and join buttons replace it with a name of their own after creation.
    button->setObjectName(QStringLiteral("ToolOptionCommandButton"));
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QSize(16, 16));
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QPushButton* makeToolOptionCommandButton(QWidget* parent, const QString& iconPath,
                                         const QString& toolTip, const QString& accessibleName)
{
    // The button has an icon and no text, so the accessible name is what a screen reader has to
    // announce.
    QPushButton* button = makeIconCommandButton(parent, QString(), iconPath);
    describe(button, toolTip, accessibleName);
    button->hide();
    return button;
}

// Lays the row out now instead of waiting for the event loop. Invalidating throws away cached size
// hints, which would still count controls that have just been hidden. The container goes first
// because the bar's layout takes its size from it. Does nothing if either widget is null.
void activateBarLayouts(QWidget* container, QWidget* bar)
{
    if (!container || !bar)
        return;
    for (QWidget* widget : {container, bar}) {
        if (QLayout* layout = widget->layout()) {
            layout->invalidate();
            layout->activate();
        }
        widget->updateGeometry();
    }
}

// For states pushed in by code: the button repaints, but toggled is not emitted, so the push is
// not sent back as a user edit. Whatever a toggled slot does besides emitting is skipped too, such
// as enabling the colour button in fillToggled.
void setCheckedSilently(QAbstractButton* button, bool checked)
{
    const QSignalBlocker blocker(button);
    button->setChecked(checked);
}

// The slider's counterpart of setCheckedSilently; a null slider is ignored. The blocker covers
// just this call and restores the former signal state on return.
void setValueSilently(SliderEdit* slider, double value)
{
    if (!slider)
        return;
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

// The texts that change together when a button changes its meaning, kept in one value so that a
// new caption is not left with an old tooltip.
struct ButtonTexts
{
    QString text;
    QString tip;
    QString accessibleName;
    QString description; // empty: unchanged
};

void applyTexts(QPushButton* button, const ButtonTexts& texts)
{
    button->setText(texts.text);
    describe(button, texts.tip, texts.accessibleName, texts.description);
}

// What a figure workflow control shows. The Director pushes these states on every playhead move
// and selection change: the bar is laid out again only when a push changes what it shows.
struct FigureControlLook
{
    bool hidden = true;
    bool enabled = false;
    bool checked = false;
    // Stays -1 for controls without segments, so it is equal in both snapshots and does not affect
    // the comparison.
    int index = -1;
    QString text;
    QString tip;
    QString accessibleName;
    QString accessibleDescription;

    // The defaulted comparison covers every field. A new field is compared without further work,
    // but it must also be filled in figureControlLook, or both sides would hold its default and a
    // change would go unnoticed.
    bool operator==(const FigureControlLook&) const = default;
};

// Takes a snapshot of a control. The callers take one before the first change and one after the
// last, and compare the two to decide on a relayout. The segment index has to be passed in, since
// it cannot be read from a plain QWidget.
FigureControlLook figureControlLook(const QWidget* widget, int index = -1)
{
    FigureControlLook look;
    // isHidden reads the widget's own flag. isVisible would be false for every control while the
    // window is not yet on screen, and a change made then would not be seen.
    look.hidden = widget->isHidden();
    look.enabled = widget->isEnabled();
    look.index = index;
    look.tip = widget->toolTip();
    look.accessibleName = widget->accessibleName();
    look.accessibleDescription = widget->accessibleDescription();
    // A widget that is not a button keeps the default text and checked state in both snapshots, so
    // these fields compare equal.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        look.checked = button->isChecked();
        look.text = button->text();
    }
    return look;
}

} // namespace

// The number stored with an entry is the eraser mode, and it differs from the row: Standard stands
// in row 0 with mode 5, Lines in row 1 with mode 0. Code that reads or sets the mode therefore has
// to go by the item data and not by the index. A null combo is ignored.
void populateEraserModeCombo(QComboBox* combo)
{
    if (!combo)
        return;
    // Emptied first so that a second call does not double the entries.
    combo->clear();
    const std::pair<QString, int> modes[] = {
        {TopBar::tr("Standard"), 5}, {TopBar::tr("Lines"), 0},  {TopBar::tr("Fills"), 3},
        {TopBar::tr("Segment"), 1},  {TopBar::tr("Figure"), 2}, {TopBar::tr("To Intersection"), 4}};
    for (const auto& [text, mode] : modes)
        combo->addItem(QIcon(), text, mode);
    describe(
        combo, TopBar::tr("Eraser removal mode"), TopBar::tr("Eraser mode"),
        TopBar::tr("Standard: trim lines and subtract from fills. Lines: trim unfilled strokes "
                   "only. Fills: subtract from filled shapes only. Segment: remove whole "
                   "intersected segments. Figure: remove whole figures touched by the eraser. "
                   "To Intersection: erase the whole stroke or segment span back to its "
                   "nearest crossing with other ink."));
}

// The order of the steps matters. The controls must exist before buildLayout puts them in the row,
// the container must exist before buildLayout parents its holders to it, and the connections come
// after the start values so that these are not reported as edits. The bar takes ownership of a
// director passed in.
TopBar::TopBar(QWidget* parent, std::unique_ptr<TopBarDirector> director)
    : QToolBar(parent), m_menuBar(new QMenuBar(this)), m_director(std::move(director))
{
    // Without a director from the caller, the bar works with the program's own Director.
    if (!m_director)
        m_director = std::make_unique<SingletonTopBarDirector>();
    // Set before the bar has children: set later, it would restyle every control in it again.
    setStyleSheet(QStringLiteral("QToolBar { border: none; }"));
    setFixedHeight(30);
    setAllowedAreas(Qt::TopToolBarArea);
    setMovable(false);
    setFloatable(false);
    setObjectName(QStringLiteral("TopBar"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tr("Top toolbar"));
    setAccessibleDescription(tr("Application menu bar and contextual drawing options."));
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The menus stay in the window, never in a desktop-wide menu bar.
    m_menuBar->setNativeMenuBar(false);
    m_menuBar->setAccessibleName(tr("Application menu bar"));
    buildMenus();
    buildToolOptionControls();
    tabContainer = new QFrame(this);
    tabContainer->setObjectName(QStringLiteral("TopBarTabContainer"));
    buildLayout();
    for (QWidget* widget : optionWidgets()) {
        QSizePolicy policy = widget->sizePolicy();
        // A hidden option must give up its place; with a retained size the row would show holes
        // where the controls of other tools stand.
        policy.setRetainSizeWhenHidden(false);
        widget->setSizePolicy(policy);
    }
    applyTabOrder();
    connectToolOptionControls();
    connectDirectorReceivers();
    m_director->connectBar(*this);
    // The row starts with no tool's options. This also runs the first layout refresh, which needs
    // the container and the layouts to be in place.
    hideToolOptions();
}

TopBar::~TopBar() = default;

// The controls are created as children of the bar. Those listed in namedOptionWidgets get the
// options holder as their parent once buildLayout sets the row's layout on it, so code that needs
// the bar should not take it from parentWidget(). Values set here are start values, and no slot of
// connectToolOptionControls is connected yet.
void TopBar::buildToolOptionControls()
{
    thicknessLabel = makeLabel(this, tr("Width: "));
    precisionLabel = makeLabel(this, tr("Precision: "));
    strokeSmoothingLabel = makeLabel(this, tr("Smoothing: "));
    colorLabel = makeLabel(this, tr("Color: "));
    fillColorLabel = makeLabel(this, tr("Color: "));

    // The arguments read: range 0 to 100, not switched to whole numbers yet, the slider's own
    // step, 100 wide, starting at 10. This slider, the precision slider and the two stabilization
    // sliders are switched to whole numbers near the end of this method.
    thicknessSlider = makeSlider(this, "thicknessSlider", 0, 100, false, 0, 100, 10);
    describe(thicknessSlider, tr("Set segment or brush thickness ([ / ])"), tr("Thickness"),
             tr("Adjusts the active segment or brush thickness. Use [ and ] to change size."));
    precisionSlider = makeSlider(this, "precisionSlider", 1, 40, false, 0, 100, 40);
    describe(precisionSlider, tr("Set draw precision"), tr("Precision"),
             tr("Adjusts drawing precision for the draw tool."));
    // Not among the sliders switched near the end of this method, so setToInt is not called on it.
    strokeSmoothingSlider = makeSlider(this, "strokeSmoothingSlider", 0, 100, false, 0, 120, 0);
    describe(strokeSmoothingSlider, tr("Smooth variable-width stroke transitions"),
             tr("Stroke smoothing"),
             tr("Adjusts smoothing used when building draw-stroke outlines."));
    stabilizationLabel = makeLabel(this, tr("Stabilize: "));
    stabilizationSlider = makeSlider(this, "stabilizationSlider", 0, 100, false, 0, 100, 20);
    describe(stabilizationSlider, tr("Reduce pen jitter and hand shake"), tr("Stabilization"),
             tr("Applies Gaussian smoothing to raw stroke points to reduce jitter."));

    drawSnapButton =
        makeIconToggle(this, "drawSnapButton", QStringLiteral(":/Resources/magnet.svg"), false);
    describe(
        drawSnapButton,
        tr("Snap the brush to nearby strokes. Alt temporarily inverts. Release near the start "
           "to close the stroke."),
        tr("Snap"),
        tr("Snaps the Draw brush to nearby existing strokes and can close a stroke on itself."));
    drawSnapButton->hide();
    // The range of 2 to 36 is repeated in the clamp of setDrawSnapRadius; the two have to be
    // changed together.
    drawSnapRadiusSlider = makeSlider(this, "drawSnapRadiusSlider", 2, 36, true, 1, 100, 16);
    describe(drawSnapRadiusSlider,
             tr("Snap distance in screen pixels. Smaller values require a closer approach."),
             tr("Snap distance"),
             tr("How close the pen must be to snap to a nearby stroke or to close on itself."));
    drawSnapRadiusSlider->hide();

    eraserStabilizationLabel = makeLabel(this, tr("Stabilize: "));
    eraserStabilizationSlider =
        makeSlider(this, "eraserStabilizationSlider", 0, 100, false, 0, 100, 20);
    describe(eraserStabilizationSlider, tr("Reduce pen jitter and hand shake while erasing"),
             tr("Eraser stabilization"),
             tr("Trails the eraser behind the cursor to smooth hand shake in real time."));

    ikChainLengthLabel = makeLabel(this, tr("IK Length: "), true);
    // The range of 2 to 10 is the one setIkChainLength clamps to, so widening it here alone would
    // still cut pushed values at 10.
    ikChainLengthSlider = makeSlider(this, "ikChainLengthSlider", 2, 10, true, 1, 100, 2);
    describe(ikChainLengthSlider, tr("IK chain length (Alt: full chain)"), tr("IK chain length"),
             tr("Sets how many parent segments are included in a normal IK drag. Alt still uses "
                "the full chain."));
    ikChainLengthSlider->hide();
    placeholderReachLabel = makeLabel(this, tr("Reach: "), true);
    // Moves in steps of 10 between 50 and 500. setCharacterPlaceholderReach repeats these limits.
    placeholderReachSlider =
        makeSlider(this, "placeholderReachSlider", 50, 500, true, 10, 100, 100);
    describe(placeholderReachSlider,
             tr("How far apart clips can be before a placeholder bone is created. Increase this "
                "for wide figures such as broad shoulders."),
             tr("Placeholder reach"),
             tr("Sets the maximum distance for creating placeholder bones between clips in the "
                "Handles tool."));
    placeholderReachSlider->hide();

    colorButton = makeSwatchButton(this, "colorButton");
    describe(colorButton, tr("Stroke color"), tr("Stroke color"),
             tr("Opens the color picker for the active stroke or polyfill color."));
    fillButton = makeSwatchButton(this, "fillButton");
    describe(fillButton, tr("Fill color"), tr("Fill color"),
             tr("Opens the color picker for the active fill color."));

    removeLastPointButton = makeButton(this, "removeLastPointButton", tr("Remove Last Point"));
    describe(removeLastPointButton, tr("Remove the most recently added polyfill point"),
             tr("Remove last polyfill point"));
    finalizePolyfillButton = makeButton(this, "finalizePolyfillButton", tr("Finalize Polyfill"));
    describe(finalizePolyfillButton, tr("Create the current polyfill from the selected points"),
             tr("Finalize polyfill"));

    // The last argument makes the button checkable, so that it can stay pressed and show a mode
    // that is on. The buttons for resetting and deleting leave it out, as they act once per click.
    bindAddBoneButton = makeButton(this, "bindAddBoneButton", tr("Add Bone"), true);
    bindAddBoneButton->setToolTip(tr("Drag on the picture to pull out a bone. Drag the white root "
                                     "joint to move the root."));
    bindChainModeToggle = makeToggle(this, "BoneChainModeToggle", {tr("Straight"), tr("Curved")});
    bindChainModeToggle->setCurrentIndex(0);
    describe(bindChainModeToggle,
             tr("Use straight bones or smooth curved guides for this image or clip"),
             tr("Bone chain mode"));
    bindSolverToggle = makeToggle(this, "BoneSolverToggle", {tr("Flexi"), tr("Image")});
    bindSolverToggle->setCurrentIndex(0);
    describe(bindSolverToggle,
             tr("Which style deform to use. Flexi is great for drawings. Image deforms images "
                "better."),
             tr("Mesh solver"));
    bindResetCurvesButton = makeButton(this, "bindResetCurvesButton", tr("Reset Curves"));
    bindResetCurvesButton->setToolTip(
        tr("Restore automatic curved-bone handles for the entire skeleton"));
    bindDeleteButton = makeButton(this, "bindDeleteButton", tr("Delete"));
    bindDeleteButton->setToolTip(
        tr("Delete the selected bone and attach its children to the bone's parent"));
    bindDeleteChildrenButton = makeButton(this, "bindDeleteChildrenButton", tr("Delete Children"));
    bindDeleteChildrenButton->setToolTip(
        tr("Delete the selected bone and its skeleton descendants"));
    bindPaintRigidButton = makeButton(this, "bindPaintRigidButton", tr("Paint Rigid"), true);
    bindPaintRigidButton->setToolTip(tr("Paint parts of this image or clip that keep their shape "
                                        "in the mesh solve. Flex clears that paint."));
    bindPaintFlexButton = makeButton(this, "bindPaintFlexButton", tr("Flex"), true);
    bindPaintFlexButton->setToolTip(
        tr("The brush clears painted rigidity, so that area can bend again."));
    bindPaintSizeLabel = makeLabel(this, tr("Size: "));
    bindPaintSizeSlider = makeSlider(this, "bindPaintSizeSlider", 8, 160, false, 0, 90, 36);
    describe(bindPaintSizeSlider, tr("Rigidity brush size in picture pixels."),
             tr("Rigidity brush size"));
    bindMeshEdgeLabel = makeLabel(this, tr("Edge: "));
    bindMeshEdgeSlider = makeSlider(this, "bindMeshEdgeSlider", 10, 32, true, 0, 90, 24);
    describe(bindMeshEdgeSlider,
             tr("Triangle size for the selected image or clip, in picture pixels. Smaller edges "
                "follow bends more closely. Other meshes on the frame keep their own size."),
             tr("Mesh edge length"));
    bindScopeLabel = makeLabel(this, QString());
    bindScopeLabel->setToolTip(tr("Bone edits change the current frame, or every selected frame. "
                                  "Right-click to apply the rig to other frames."));
    cancelPolyfillButton = makeButton(this, "cancelPolyfillButton", tr("Cancel Polyfill"));
    describe(cancelPolyfillButton, tr("Cancel the current polyfill creation"),
             tr("Cancel polyfill"));

    moveModeToggle = makeToggle(this, "MoveDragModeToggle",
                                {tr("Move"), tr("Rotate"), tr("Solo Rotate"), tr("Free")});
    moveModeToggle->setCurrentIndex(0);
    describe(moveModeToggle, tr("Move tool drag mode"), tr("Move drag mode"),
             tr("Move translates the selection. Rotate latches figure rotation (like holding "
                "Shift). Solo rotates the selected segment without its children (like holding Alt "
                "and Shift). Free moves a segment endpoint with length and rotation (like "
                "right-dragging)."));
    moveModeToggle->hide();

    attachFigureButton =
        makeIconCommandButton(this, QString(), QStringLiteral(":/Resources/attach_figure.svg"));
    attachFigureButton->setObjectName(QStringLiteral("ToolOptionModeChip"));
    attachFigureButton->setFixedHeight(22);
    attachFigureButton->setCheckable(true);
    // The button was made without a caption, and this call gives it the Attach Figure texts
    // through the same code that later changes them. The gaps do not exist yet at this point;
    // updateMoveToolOptionGaps returns early for that reason.
    setAttachFigureButtonState(true, false, false, true);
    joinFiguresButton =
        makeIconCommandButton(this, QString(), QStringLiteral(":/Resources/join_figures.svg"));
    joinFiguresButton->setObjectName(QStringLiteral("ToolOptionModeChip"));
    joinFiguresButton->setFixedHeight(22);
    joinFiguresButton->setCheckable(true);
    // Supplies the caption and tooltips here too, for a button that is shown, enabled and not in
    // the middle of a join.
    setJoinFiguresButtonState(true, false, true);
    splitFigureButton = makeIconCommandButton(this, tr("Split Figure"),
                                              QStringLiteral(":/Resources/split_figure.svg"));
    describe(splitFigureButton, tr("Split segment into new figure"), tr("Split figure"),
             tr("Breaks the selected segment branch away from the current figure into a new "
                "figure."));
    tempRootButton = makeIconCommandButton(this, tr("Set Temp Root"),
                                           QStringLiteral(":/Resources/temp_root.svg"));
    // The description speaks of setting and clearing, because setTempRootButtonState changes the
    // caption between the two and leaves this text in place.
    describe(tempRootButton, tr("Set temporary figure root"), tr("Set temp root"),
             tr("Sets or clears the temporary root used for figure movement and IK."));
    changeRootButton = makeIconCommandButton(this, tr("Change Root"),
                                             QStringLiteral(":/Resources/change_root.svg"));
    describe(changeRootButton, tr("Make the selected segment the figure's permanent root"),
             tr("Change root"),
             tr("Permanently changes the figure's root to the selected segment, rebuilding the "
                "parent chain (same as Ctrl+Alt+click)."));

    makeSharpButton = makeToolOptionCommandButton(
        this, QStringLiteral(":/Resources/node_sharp.svg"),
        tr("Convert selected point to a sharp corner"), tr("Make sharp"));
    makeSmoothButton = makeToolOptionCommandButton(
        this, QStringLiteral(":/Resources/node_smooth.svg"),
        tr("Convert selected point to a smooth curve from neighboring points"), tr("Make smooth"));
    breakHandlesButton = makeToolOptionCommandButton(
        this, QStringLiteral(":/Resources/node_break.svg"),
        tr("Unlock handles so they can be moved independently"), tr("Break handles"));
    editSelectionModeToggle =
        makeToggle(this, "EditSelectionModeToggle", {tr("All"), tr("Segments"), tr("Drawings")});
    editSelectionModeToggle->setCurrentIndex(0);
    describe(editSelectionModeToggle, tr("Edit tool selection"), tr("Edit selection mode"),
             tr("All selects segment handles and drawings. Segments selects joints, roots, bend "
                "dots, and ellipse handles. Drawings selects strokes, their points, and Bezier "
                "handles."));
    editSelectionModeToggle->hide();

    bucketHoleCheck = makeCheck(this, "bucketHoleCheck", tr("Hole Shapes"), false);
    describe(bucketHoleCheck, tr("Cut interior shapes as holes"), tr("Hole shapes"),
             tr("When enabled, the bucket tool cuts enclosed interior shapes out of the "
                "generated fill."));
    bucketHairlineCheck = makeCheck(this, "bucketHairlineCheck", tr("All Strokes"), false);
    describe(bucketHairlineCheck, tr("Count every stroke as a fill boundary"), tr("All strokes"),
             tr("When enabled, the bucket tool treats every stroke as a barrier, including "
                "zero-width ink and sculpt-pinched sections, so fills do not leak through them."));
    bucketHairlineCheck->hide();
    bucketGapLabel = makeLabel(this, tr("Gap Size: "));
    bucketGapSlider = makeSlider(this, "bucketGapSlider", 0, 20, true, 1, 100, 0);
    describe(bucketGapSlider, tr("Bridge small openings in linework so the fill doesn't leak out"),
             tr("Gap size"),
             tr("Closes gaps up to this size in nearby linework before filling, so the bucket "
                "tool can still find an enclosed area across small openings."));
    bucketGapSlider->setFocusPolicy(Qt::StrongFocus);

    eraserModeCombo = new QComboBox(this);
    eraserModeCombo->setObjectName(QStringLiteral("eraserModeCombo"));
    eraserModeCombo->setMinimumContentsLength(8);
    eraserModeCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    eraserModeCombo->setFocusPolicy(Qt::StrongFocus);
    // Filled before eraserModeComboChanged is connected: adding the first entry moves the current
    // index from -1 to 0, which would otherwise be reported as a change of mode.
    populateEraserModeCombo(eraserModeCombo);

    sculptModeToggle =
        makeToggle(this, nullptr, {tr("Grab"), tr("Push"), tr("Smooth"), tr("Noise")});
    describe(sculptModeToggle, tr("Sculpt mode: grab, push, smooth, noise"), tr("Sculpt mode"));
    sculptModeToggle->hide();

    // Checkable, but its checked state is brought in line with the running session by
    // syncDrawTogetherButton, so a click alone does not settle what it shows.
    drawTogetherButton = makeButton(this, "drawTogetherButton", tr("Draw Connected"), true);
    describe(drawTogetherButton,
             tr("Combine the next strokes into one drawing. Finish or Esc ends it \u2014 it does "
                "not stay on."),
             tr("Draw Connected"),
             tr("Starts a one-time multi-stroke drawing. Later strokes join the same figure until "
                "you press Finish or Escape."));
    drawTogetherButton->hide();

    segmentInheritCheck =
        makeCheck(this, "segmentInheritCheck", tr("Inherit attached figure values"), true);
    describe(segmentInheritCheck, tr("Inherit attached figure stroke"),
             tr("Inherit attached figure values"),
             tr("When enabled, attached line and circle tools inherit stroke values from the "
                "existing figure."));
    shapeRelativeThicknessCheck =
        makeCheck(this, "shapeRelativeThicknessCheck", tr("Relative Width"), false);
    describe(shapeRelativeThicknessCheck, tr("Scale width with shape size"), tr("Relative width"),
             tr("When enabled, shape stroke width scales with the dragged bounding box size."));
    penAutoCurveCheck = makeCheck(this, "penAutoCurveCheck", tr("Auto Curve"), true);
    describe(penAutoCurveCheck, tr("Infer smooth handles from the previous point direction"),
             tr("Auto Curve"),
             tr("When enabled, new pen points get smooth Bezier handles automatically without "
                "click-drag."));
    penAutoCurveCheck->hide();
    penAutoCurveStrengthLabel = makeLabel(this, tr("Curve: "), true);
    penAutoCurveStrengthSlider =
        makeSlider(this, "penAutoCurveStrengthSlider", 0, 100, true, 1, 100, 50);
    describe(penAutoCurveStrengthSlider,
             tr("How strongly Auto Curve bends spans (0 = straight, 50 = default, 100 = very "
                "round)"),
             tr("Auto Curve strength"));
    shapePointRoundingLabel = makeLabel(this, tr("Corner rounding: "), true);
    shapePointRoundingSlider =
        makeSlider(this, "shapePointRoundingSlider", 0, 100, false, 0, 100, 100);
    describe(shapePointRoundingSlider, tr("Round corners (0 = sharp)"), tr("Corner rounding"));
    shapeStarPointsLabel = makeLabel(this, tr("Star points: "), true);
    // The limits of 3 to 12 points return in setShapeStarPoints, as the limits of the rounding and
    // indent sliders do in their own setters.
    shapeStarPointsSlider = makeSlider(this, "shapeStarPointsSlider", 3, 12, true, 1, 100, 5);
    describe(shapeStarPointsSlider, tr("Number of points on the star shape"), tr("Star points"));
    shapeStarIndentLabel = makeLabel(this, tr("Star indent: "), true);
    shapeStarIndentSlider = makeSlider(this, "shapeStarIndentSlider", 0, 90, true, 1, 100, 62);
    describe(shapeStarIndentSlider, tr("Star indent depth (0 = regular)"), tr("Star indent"));
    for (SliderEdit* slider : {penAutoCurveStrengthSlider, shapePointRoundingSlider,
                               shapeStarPointsSlider, shapeStarIndentSlider}) {
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->hide();
    }

    pressureButton =
        makeIconToggle(this, "pressureButton", QStringLiteral(":/Resources/penpressure.png"), true);
    describe(pressureButton, tr("Pen pressure"), tr("Pen pressure"));
    drawBehindButton =
        makeIconToggle(this, "drawBehindButton", QStringLiteral(":/Resources/behind.png"), false);
    describe(drawBehindButton, tr("Draw behind"), tr("Draw behind"));
    fillToggleButton =
        makeIconToggle(this, "fillToggleButton", QStringLiteral(":/Resources/bucket.png"), false);
    describe(fillToggleButton, tr("Fill the new circle or draw stroke"), tr("Filled"),
             tr("Toggles whether the active circle or draw shape is filled."));
    staticButton =
        makeIconToggle(this, "staticButton", QStringLiteral(":/Resources/static.png"), false);
    describe(staticButton, tr("Show segment nodes"), tr("Show segment nodes"));
    // StrongFocus lets these buttons take the focus by click as well as by Tab, like the check
    // boxes and push buttons in the row. A tool button on its own takes it by Tab.
    for (QToolButton* button :
         {drawSnapButton, pressureButton, drawBehindButton, fillToggleButton, staticButton})
        button->setFocusPolicy(Qt::StrongFocus);

    for (SliderEdit* slider :
         {thicknessSlider, precisionSlider, stabilizationSlider, eraserStabilizationSlider}) {
        // Switching to whole numbers does not keep the value shown.
        const double value = slider->getValue();
        slider->setToInt();
        slider->setValue(value);
    }

    shortcutsLeadLabel = makeLabel(this, QStringLiteral("    "));
    shortcutsButton = new QToolButton(this);
    shortcutsButton->setObjectName(QStringLiteral("shortcutsButton"));
    if (QAction* shortcuts = Commands::instance().getActionById(QStringLiteral("shortcuts")))
        shortcutsButton->setDefaultAction(shortcuts);
    // Comes after setDefaultAction, which copies the action's own tooltip to the button and would
    // replace this one. If the command is not registered, the button still exists with these texts
    // but without an action.
    describe(shortcutsButton, tr("Keyboard shortcuts (Settings)"), tr("Keyboard shortcuts"));
    shortcutsButton->setFocusPolicy(Qt::StrongFocus);
}

// A gap is a widget and not layout spacing, so that it can be shown and hidden together with the
// controls it sets apart. As an entry of the row it is also covered by the passes over
// optionWidgets.
QWidget* TopBar::makeGap(const char* name, int width, bool hidden)
{
    auto* gap = new QWidget(this);
    gap->setObjectName(QString::fromLatin1(name));
    gap->setFixedWidth(width);
    gap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (hidden)
        gap->hide();
    return gap;
}

void TopBar::buildLayout()
{
    leadingGap = makeGap("leadingGap", 10, false);
    editSelectionGap = makeGap("editSelectionGap", 14, true);
    anchorButtonsGap = makeGap("anchorButtonsGap", 10, true);
    ikChainLengthGap = makeGap("ikChainLengthGap", 18, true);
    placeholderReachGap = makeGap("placeholderReachGap", 18, true);
    colorGap = makeGap("colorGap", 18, false);
    segmentInheritGap = makeGap("segmentInheritGap", 18, false);
    shapeRelativeThicknessGap = makeGap("shapeRelativeThicknessGap", 18, false);
    penAutoCurveGap = makeGap("penAutoCurveGap", 18, false);
    penAutoCurveStrengthGap = makeGap("penAutoCurveStrengthGap", 10, true);
    shapePointRoundingGap = makeGap("shapePointRoundingGap", 18, true);
    shapeStarPointsGap = makeGap("shapeStarPointsGap", 18, true);
    shapeStarIndentGap = makeGap("shapeStarIndentGap", 18, true);
    eraserModeGap = makeGap("eraserModeGap", 18, false);
    eraserStabilizationGap = makeGap("eraserStabilizationGap", 18, false);
    staticGap = makeGap("staticGap", 18, false);
    pressureGap = makeGap("pressureGap", 18, false);
    drawBehindGap = makeGap("drawBehindGap", 18, false);
    drawSnapGap = makeGap("drawSnapGap", 10, true);
    bucketHoleGap = makeGap("bucketHoleGap", 18, false);
    bucketHairlineGap = makeGap("bucketHairlineGap", 18, true);
    bucketGapSizeGap = makeGap("bucketGapSizeGap", 18, false);
    fillToggleGap = makeGap("fillToggleGap", 10, false);
    polyfillButtonsGap = makeGap("polyfillButtonsGap", 18, false);
    figureModeGap = makeGap("figureModeGap", 14, false);
    rootButtonsGap = makeGap("rootButtonsGap", 14, false);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    // Keeps the layout from forcing its minimum size on the container. Together with the zero
    // width in minimumSizeHint this lets the window become narrower than a long row of options.
    grid->setSizeConstraint(QLayout::SetNoConstraint);

    menuBarLayout = new QVBoxLayout;
    menuBarLayout->setSpacing(0);
    menuBarLayout->setContentsMargins(0, 0, 0, 0);
    menuBarLayout->addWidget(m_menuBar);

    optionsLayout = new QHBoxLayout;
    // Controls touch unless a gap widget stands between them. General spacing would add up around
    // the gaps and make the distances depend on how many entries are shown.
    optionsLayout->setSpacing(0);
    optionsLayout->setContentsMargins(0, 0, 0, 0);
    // The gaps above must be made before this loop, because optionWidgets reads them from the
    // members. The order of the list becomes the order on screen.
    for (QWidget* widget : optionWidgets())
        optionsLayout->addWidget(widget, 0);

    auto* cluster = new QHBoxLayout;
    cluster->setContentsMargins(0, 0, 0, 0);
    cluster->setSpacing(0);
    cluster->addWidget(shortcutsLeadLabel);
    cluster->addWidget(shortcutsButton);

    auto* optionsHolder = new QWidget(tabContainer);
    optionsHolder->setContentsMargins(0, 0, 0, 0);
    optionsHolder->setLayout(optionsLayout);
    // Maximum keeps the holder from growing past what its controls need, so they stay packed
    // together when the window is wide.
    optionsHolder->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto* clusterHolder = new QWidget(tabContainer);
    clusterHolder->setContentsMargins(0, 0, 0, 0);
    clusterHolder->setLayout(cluster);
    clusterHolder->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);

    menuSeparator = new QWidget(tabContainer);
    menuSeparator->setFixedWidth(1);
    menuSeparator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    menuSeparator->setObjectName(QStringLiteral("topBarSeparator"));
    menuSeparator->setAttribute(Qt::WA_StyledBackground);
    menuSeparatorHost = new QWidget(tabContainer);
    auto* hostLayout = new QHBoxLayout(menuSeparatorHost);
    hostLayout->setContentsMargins(30, 0, 30, 0);
    hostLayout->setSpacing(0);
    hostLayout->addWidget(menuSeparator);
    menuSeparator->hide();
    menuSeparatorHost->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    grid->addLayout(menuBarLayout, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(menuSeparatorHost, 0, 1);
    grid->addWidget(optionsHolder, 0, 2, Qt::AlignLeft);
    grid->addWidget(clusterHolder, 0, 3, Qt::AlignRight | Qt::AlignVCenter);
    // Column 2 is the one column with a stretch, so spare width collects beside the options. The
    // menu bar stays at the left end and the shortcuts button at the right end.
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 0);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 0);

    tabContainer->setLayout(grid);
    tabContainer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addWidget(tabContainer);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Focus given to the bar itself passes on to the menu bar.
    setFocusProxy(m_menuBar);
}

// The row's widgets in the order they stand.
QList<TopBar::NamedOptionWidget> TopBar::namedOptionWidgets() const
{
    // Place in this list is place on screen. A new option widget has to be entered here, or
    // buildLayout does not put it in the row. The keyboard order is a separate list in
    // focusWidgetsInTabOrder and has to be extended on its own.
    return {{"leadingGap", leadingGap},
            {"drawTogetherButton", drawTogetherButton},
            {"editSelectionModeToggle", editSelectionModeToggle},
            {"editSelectionGap", editSelectionGap},
            {"anchorButtonsGap", anchorButtonsGap},
            {"makeSharpButton", makeSharpButton},
            {"makeSmoothButton", makeSmoothButton},
            {"breakHandlesButton", breakHandlesButton},
            {"thicknessLabel", thicknessLabel},
            {"thicknessSlider", thicknessSlider},
            {"precisionLabel", precisionLabel},
            {"precisionSlider", precisionSlider},
            {"strokeSmoothingLabel", strokeSmoothingLabel},
            {"strokeSmoothingSlider", strokeSmoothingSlider},
            {"stabilizationLabel", stabilizationLabel},
            {"stabilizationSlider", stabilizationSlider},
            {"ikChainLengthGap", ikChainLengthGap},
            {"ikChainLengthLabel", ikChainLengthLabel},
            {"ikChainLengthSlider", ikChainLengthSlider},
            {"placeholderReachGap", placeholderReachGap},
            {"placeholderReachLabel", placeholderReachLabel},
            {"placeholderReachSlider", placeholderReachSlider},
            {"colorGap", colorGap},
            {"colorLabel", colorLabel},
            {"colorButton", colorButton},
            {"segmentInheritGap", segmentInheritGap},
            {"segmentInheritCheck", segmentInheritCheck},
            {"shapeRelativeThicknessGap", shapeRelativeThicknessGap},
            {"shapeRelativeThicknessCheck", shapeRelativeThicknessCheck},
            {"penAutoCurveGap", penAutoCurveGap},
            {"penAutoCurveCheck", penAutoCurveCheck},
            {"penAutoCurveStrengthGap", penAutoCurveStrengthGap},
            {"penAutoCurveStrengthLabel", penAutoCurveStrengthLabel},
            {"penAutoCurveStrengthSlider", penAutoCurveStrengthSlider},
            {"shapePointRoundingGap", shapePointRoundingGap},
            {"shapePointRoundingLabel", shapePointRoundingLabel},
            {"shapePointRoundingSlider", shapePointRoundingSlider},
            {"shapeStarPointsGap", shapeStarPointsGap},
            {"shapeStarPointsLabel", shapeStarPointsLabel},
            {"shapeStarPointsSlider", shapeStarPointsSlider},
            {"shapeStarIndentGap", shapeStarIndentGap},
            {"shapeStarIndentLabel", shapeStarIndentLabel},
            {"shapeStarIndentSlider", shapeStarIndentSlider},
            {"eraserModeGap", eraserModeGap},
            {"eraserModeCombo", eraserModeCombo},
            {"eraserStabilizationGap", eraserStabilizationGap},
            {"eraserStabilizationLabel", eraserStabilizationLabel},
            {"eraserStabilizationSlider", eraserStabilizationSlider},
            {"sculptModeToggle", sculptModeToggle},
            {"staticGap", staticGap},
            {"staticButton", staticButton},
            {"pressureGap", pressureGap},
            {"pressureButton", pressureButton},
            {"drawBehindGap", drawBehindGap},
            {"drawBehindButton", drawBehindButton},
            {"drawSnapGap", drawSnapGap},
            {"drawSnapButton", drawSnapButton},
            {"drawSnapRadiusSlider", drawSnapRadiusSlider},
            {"bucketHoleGap", bucketHoleGap},
            {"bucketHoleCheck", bucketHoleCheck},
            {"bucketHairlineGap", bucketHairlineGap},
            {"bucketHairlineCheck", bucketHairlineCheck},
            {"bucketGapSizeGap", bucketGapSizeGap},
            {"bucketGapLabel", bucketGapLabel},
            {"bucketGapSlider", bucketGapSlider},
            {"fillToggleGap", fillToggleGap},
            {"fillToggleButton", fillToggleButton},
            {"fillColorLabel", fillColorLabel},
            {"fillButton", fillButton},
            {"polyfillButtonsGap", polyfillButtonsGap},
            {"removeLastPointButton", removeLastPointButton},
            {"finalizePolyfillButton", finalizePolyfillButton},
            {"cancelPolyfillButton", cancelPolyfillButton},
            {"bindAddBoneButton", bindAddBoneButton},
            {"bindChainModeToggle", bindChainModeToggle},
            {"bindResetCurvesButton", bindResetCurvesButton},
            {"bindSolverToggle", bindSolverToggle},
            {"bindDeleteButton", bindDeleteButton},
            {"bindDeleteChildrenButton", bindDeleteChildrenButton},
            {"bindPaintRigidButton", bindPaintRigidButton},
            {"bindPaintFlexButton", bindPaintFlexButton},
            {"bindPaintSizeLabel", bindPaintSizeLabel},
            {"bindPaintSizeSlider", bindPaintSizeSlider},
            {"bindMeshEdgeLabel", bindMeshEdgeLabel},
            {"bindMeshEdgeSlider", bindMeshEdgeSlider},
            {"bindScopeLabel", bindScopeLabel},
            {"moveModeToggle", moveModeToggle},
            {"figureModeGap", figureModeGap},
            {"attachFigureButton", attachFigureButton},
            {"joinFiguresButton", joinFiguresButton},
            {"splitFigureButton", splitFigureButton},
            {"rootButtonsGap", rootButtonsGap},
            {"tempRootButton", tempRootButton},
            {"changeRootButton", changeRootButton}};
}

// Built anew from the members on each call. It is of use only after the controls and the gaps have
// been created; before that the list would hold pointers that are not set yet.
QList<QWidget*> TopBar::optionWidgets() const
{
    QList<QWidget*> widgets;
    for (const NamedOptionWidget& entry : namedOptionWidgets())
        widgets.append(entry.widget);
    return widgets;
}

void TopBar::connectToolOptionControls()
{
    // These connections use toggled and not clicked, so a state set by code goes out as well
    // unless signals are blocked. That is why the setters for pushed states go through
    // setCheckedSilently.
    QObject::connect(fillToggleButton, &QToolButton::toggled, this, &TopBar::fillToggled);
    QObject::connect(staticButton, &QToolButton::toggled, this, &TopBar::staticToggled);
    QObject::connect(pressureButton, &QToolButton::toggled, this, &TopBar::pressureToggled);
    QObject::connect(drawBehindButton, &QToolButton::toggled, this, &TopBar::drawBehindToggled);
    QObject::connect(bucketHoleCheck, &QCheckBox::toggled, this, &TopBar::bucketHoleToggled);
    QObject::connect(bucketHairlineCheck, &QCheckBox::toggled, this,
                     &TopBar::bucketHairlinesToggled);
    QObject::connect(drawSnapButton, &QToolButton::toggled, this, &TopBar::drawSnapToggled);
    QObject::connect(segmentInheritCheck, &QCheckBox::toggled, this,
                     &TopBar::segmentInheritToggled);
    QObject::connect(shapeRelativeThicknessCheck, &QCheckBox::toggled, this,
                     &TopBar::shapeRelativeThicknessToggled);
    QObject::connect(penAutoCurveCheck, &QCheckBox::toggled, this, &TopBar::penAutoCurveToggled);
    QObject::connect(penAutoCurveStrengthSlider, &SliderEdit::valueChanged, this,
                     &TopBar::penAutoCurveStrengthChangedSlot);
    QObject::connect(shapePointRoundingSlider, &SliderEdit::valueChanged, this,
                     &TopBar::shapePointRoundingChangedSlot);
    QObject::connect(shapeStarPointsSlider, &SliderEdit::valueChanged, this,
                     &TopBar::shapeStarPointsChangedSlot);
    QObject::connect(shapeStarIndentSlider, &SliderEdit::valueChanged, this,
                     &TopBar::shapeStarIndentChangedSlot);
    // The colour buttons hold no state of their own, so the click is the event that counts.
    connect(colorButton, &QPushButton::clicked, this, &TopBar::setColor);
    connect(fillButton, &QPushButton::clicked, this, &TopBar::setFillColor);
    // Also fires when code moves the index; a caller that only wants to show a mode has to block
    // the combo's signals.
    connect(eraserModeCombo, &QComboBox::currentIndexChanged, this,
            &TopBar::eraserModeComboChanged);
    connect(sculptModeToggle, &SegmentedToggle::currentIndexChanged, this,
            &TopBar::sculptModeToggleChanged);
}

// Drops the width and keeps the height: a hint of 1400 by 30 becomes 0 by 30. Otherwise the tool
// with the widest row would set the smallest width the window can have.
QSize TopBar::minimumSizeHint() const
{
    QSize hint = QToolBar::minimumSizeHint();
    hint.setWidth(0);
    return hint;
}

// ---- Batches and the layout refresh ----

void TopBar::beginVisualUpdate()
{
    // Batches can be nested, and just the outermost one switches painting off. With begin, begin,
    // end, end the depth runs 1, 2, 1, 0, and painting returns at the last end. Each begin needs
    // its end, or the bar stays frozen.
    if (m_visualUpdateDepth++ == 0)
        setUpdatesEnabled(false);
}

void TopBar::endVisualUpdate()
{
    // An end without a begin is ignored. A negative depth would keep the next begin from seeing 0,
    // and its batch would then paint every step.
    if (m_visualUpdateDepth <= 0)
        return;
    if (--m_visualUpdateDepth > 0)
        return;
    setUpdatesEnabled(true);
    // One refresh covers all commits of the batch: five controls changed with a commit each cost a
    // single relayout. A batch that asked for none skips the refresh.
    if (m_visualUpdatePending) {
        m_visualUpdatePending = false;
        runLayoutRefresh();
    }
    update();
}

void TopBar::commitVisualUpdate()
{
    // Code that changes what the row shows ends here instead of calling runLayoutRefresh, so that
    // it works the same way inside and outside a batch. Inside one, the layout is out of date
    // until the outermost end, and sizes read before then are the old ones.
    if (m_visualUpdateDepth <= 0)
        runLayoutRefresh();
    else
        m_visualUpdatePending = true;
}

// updateSeparatorVisibility already relays the bar out and chains the tab order once.
void TopBar::runLayoutRefresh()
{
    // Counts the refreshes that really ran; commits gathered in a batch add one in all.
    ++m_layoutRefreshCount;
    updateSeparatorVisibility();
}

void TopBar::updateSeparatorVisibility()
{
    if (menuSeparator)
        menuSeparator->hide();
    if (menuSeparatorHost)
        menuSeparatorHost->hide();
    tightenLeadingToolOptionGaps();
    // Comes after the visibility changes, so that the new layout counts just the controls now
    // shown.
    activateBarLayouts(tabContainer, this);
    // The tab order is made from the controls that can take focus now, so it has to be rebuilt
    // whenever the row changes.
    applyTabOrder();
}

void TopBar::tightenLeadingToolOptionGaps()
{
    if (optionsLayout)
        optionsLayout->setContentsMargins(0, 0, 0, 0);
}

// Returns the controls that Tab can stop at right now. The sequence is its own and not the row's:
// editSelectionModeToggle is the third entry of the row but comes near the end here.
// applyTabOrder, firstFocusWidget and lastFocusWidget all work from this list, which keeps them in
// agreement.
QList<QWidget*> TopBar::focusWidgetsInTabOrder() const
{
    const QList<QWidget*> order = {drawTogetherButton,
                                   thicknessSlider,
                                   precisionSlider,
                                   strokeSmoothingSlider,
                                   stabilizationSlider,
                                   ikChainLengthSlider,
                                   placeholderReachSlider,
                                   colorButton,
                                   segmentInheritCheck,
                                   shapeRelativeThicknessCheck,
                                   penAutoCurveCheck,
                                   penAutoCurveStrengthSlider,
                                   staticButton,
                                   pressureButton,
                                   drawBehindButton,
                                   drawSnapButton,
                                   drawSnapRadiusSlider,
                                   fillToggleButton,
                                   bucketHoleCheck,
                                   bucketHairlineCheck,
                                   bucketGapSlider,
                                   eraserModeCombo,
                                   eraserStabilizationSlider,
                                   sculptModeToggle,
                                   fillButton,
                                   removeLastPointButton,
                                   finalizePolyfillButton,
                                   cancelPolyfillButton,
                                   moveModeToggle,
                                   editSelectionModeToggle,
                                   attachFigureButton,
                                   joinFiguresButton,
                                   splitFigureButton,
                                   tempRootButton,
                                   changeRootButton,
                                   makeSharpButton,
                                   makeSmoothButton,
                                   breakHandlesButton,
                                   shortcutsButton};
    QList<QWidget*> kept;
    for (QWidget* widget : order) {
        // isVisibleTo asks whether the control would show if the bar did, so the result is right
        // even before the window is on screen. Disabled controls drop out too, for example the
        // curve strength slider while Auto Curve is off.
        if (widget && widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() &&
            !widget->isHidden() && widget->isVisibleTo(const_cast<TopBar*>(this)))
            kept.append(widget);
    }
    return kept;
}

void TopBar::applyTabOrder()
{
    const QList<QWidget*> order = focusWidgetsInTabOrder();
    // A single stop has no neighbour in the bar to be linked with.
    if (order.size() < 2)
        return;
    // The window links the panel before the bar to the bar's first stop and its last stop (the
    // shortcuts button, always shown) to the canvas once, while the stops change with every tool.
    // Threading the stops in after the window's way in, or else right before the last stop,
    // keeps both links instead of pulling the linked widgets out of the window's chain.
    QWidget* entry = order.first()->previousInFocusChain();
    // The widget before the first stop counts as the way in only if it lies outside the bar. If it
    // is the bar or something in it, such as a control that is now hidden, the stops go in right
    // before the last stop instead.
    QWidget* previous = entry && entry != this && !isAncestorOf(entry)
                            ? entry
                            : order.last()->previousInFocusChain();
    // The loop ends one short, so the last stop is never moved and keeps its link to what follows.
    // With stops B, C, S and X standing before S, B is placed after X and C after B, which gives
    // X, B, C, S.
    for (qsizetype i = 0; i + 1 < order.size(); ++i) {
        // The first stop may already be the widget that stands right before the last one; it must
        // not be linked to itself.
        if (order[i] != previous)
            QWidget::setTabOrder(previous, order[i]);
        previous = order[i];
    }
}

QWidget* TopBar::firstFocusWidget() const
{
    const QList<QWidget*> order = focusWidgetsInTabOrder();
    // Null when no control can take the focus, so the caller has to test the result.
    // lastFocusWidget follows the same rule.
    return order.isEmpty() ? nullptr : order.first();
}

QWidget* TopBar::lastFocusWidget() const
{
    const QList<QWidget*> order = focusWidgetsInTabOrder();
    return order.isEmpty() ? nullptr : order.last();
}

void TopBar::hideToolOptions()
{
    // Hiding the controls is not enough: the colour button is shared between uses, and this flag
    // would otherwise carry over from the previous tool to the next. The commit comes last, so
    // that the refresh sees the final state.
    colorButtonShowsFill = false;
    resetStandardColorLabels();
    hideAllToolOptionWidgets();
    commitVisualUpdate();
}

// ---- Forwarding slots ----

void TopBar::fillToggled(bool on)
{
    // With filling off, the fill colour has no effect, so its controls are greyed out. This slot
    // runs on the toggled signal; code that sets the button with signals blocked has to enable or
    // disable these two itself.
    fillButton->setEnabled(on);
    fillColorLabel->setEnabled(on);
    emit drawFillChanged(on);
}

// The button reads "Show segment nodes": checked means the tool is not static.
void TopBar::staticToggled(bool on)
{
    // Pressing the button emits false and releasing it emits true. Code that shows the static
    // setting on the button has to invert it in the same way.
    emit drawStaticChanged(!on);
}

void TopBar::pressureToggled(bool on)
{
    // Like the slots below, it turns a widget's signal into one of the bar's own, so a receiver
    // does not need to know which control stands behind a setting.
    emit drawPressureChanged(on);
}

void TopBar::drawBehindToggled(bool on)
{
    emit drawBehindChanged(on);
}

void TopBar::bucketHoleToggled(bool on)
{
    emit bucketHoleChanged(on);
}

void TopBar::bucketHairlinesToggled(bool on)
{
    emit bucketHairlinesChanged(on);
}

void TopBar::segmentInheritToggled(bool checked)
{
    emit segmentInheritChanged(checked);
}

void TopBar::shapeRelativeThicknessToggled(bool checked)
{
    emit shapeRelativeThicknessChanged(checked);
}

void TopBar::penAutoCurveToggled(bool checked)
{
    // The strength controls are disabled and not hidden, so the row keeps its shape and no
    // relayout is needed here.
    penAutoCurveStrengthSlider->setEnabled(checked);
    penAutoCurveStrengthLabel->setEnabled(checked);
    emit penAutoCurveChanged(checked);
}

void TopBar::penAutoCurveStrengthChangedSlot(double value, bool dragging)
{
    emit penAutoCurveStrengthChanged(value, dragging);
}

void TopBar::shapePointRoundingChangedSlot(double value, bool dragging)
{
    emit shapePointRoundingChanged(value, dragging);
}

void TopBar::shapeStarPointsChangedSlot(double value, bool dragging)
{
    emit shapeStarPointsChanged(value, dragging);
}

void TopBar::shapeStarIndentChangedSlot(double value, bool dragging)
{
    emit shapeStarIndentChanged(value, dragging);
}

// ---- Pushed values ----

void TopBar::setPrecision(double value)
{
    // Passed on without a clamp; the slider itself was built with the range 1 to 40. Signals are
    // not blocked either, unlike in setters that use setValueSilently.
    precisionSlider->setValue(value);
}

void TopBar::setStrokeSmoothing(double value)
{
    strokeSmoothingSlider->setValue(value);
}

void TopBar::setStabilization(int value)
{
    stabilizationSlider->setValue(double(value));
}

void TopBar::setDrawSnap(bool on)
{
    setCheckedSilently(drawSnapButton, on);
    // The checked state is stored in any case, but the rest applies just while the current tool
    // shows the button. Without this test, a pushed setting would bring the snap controls into the
    // row of a tool that does not have them.
    if (!drawSnapButton->isVisibleTo(tabContainer))
        return;
    drawSnapButton->show();
    drawSnapGap->show();
    // The distance matters only while snapping is on, so the slider comes and goes with the
    // button, and the row has to be laid out again.
    drawSnapRadiusSlider->setVisible(drawSnapButton->isChecked());
    commitVisualUpdate();
}

void TopBar::setDrawSnapRadius(int radius)
{
    // Keeps a pushed radius within the slider's range: 50 becomes 36 and 0 becomes 2. The clamped
    // value is shown without being reported back, so the sender may still hold the unclamped one.
    setValueSilently(drawSnapRadiusSlider, std::clamp(radius, 2, 36));
}

void TopBar::setIkChainLength(int length)
{
    // A length of 1 is shown as 2, and 15 as 10. Signals are not blocked here.
    ikChainLengthSlider->setValue(std::clamp(length, 2, 10));
}

void TopBar::setCharacterPlaceholderReach(int reach)
{
    // A reach of 20 is shown as 50, and 800 as 500, in both cases without a signal.
    setValueSilently(placeholderReachSlider, std::clamp(reach, 50, 500));
}

void TopBar::setBucketHoleOption(bool on)
{
    setCheckedSilently(bucketHoleCheck, on);
}

void TopBar::setBucketHairlineOption(bool on)
{
    setCheckedSilently(bucketHairlineCheck, on);
}

void TopBar::setBucketGapSize(double size)
{
    // Not clamped here, though the slider was built for 0 to 20.
    setValueSilently(bucketGapSlider, size);
}

void TopBar::setShapePointRounding(double value)
{
    setValueSilently(shapePointRoundingSlider, std::clamp(value, 0.0, 100.0));
}

void TopBar::setShapeStarPoints(int value)
{
    // A star needs at least 3 points: a pushed 2 becomes 3, and 20 becomes 12.
    setValueSilently(shapeStarPointsSlider, std::clamp(value, 3, 12));
}

void TopBar::setShapeStarIndent(double value)
{
    setValueSilently(shapeStarIndentSlider, std::clamp(value, 0.0, 90.0));
}

void TopBar::nudgeThickness(int direction)
{
    // Does nothing for direction 0 or while the current tool does not show the width slider, so a
    // key press cannot change a width the user does not see. For other values just the sign of
    // direction counts, not its size.
    if (!thicknessSlider || direction == 0 || !thicknessSlider->isVisibleTo(tabContainer))
        return;
    double minimum = 0.0;
    double maximum = 100.0;
    // The range is asked from the slider, so the limits hold even if they are no longer the 0 to
    // 100 it was built with. An empty or reversed range falls back to 0 to 100, because std::clamp
    // requires that the minimum is not above the maximum.
    thicknessSlider->getRange(minimum, maximum);
    if (!(maximum > minimum)) {
        minimum = 0.0;
        maximum = 100.0;
    }
    const double value = thicknessSlider->getValue();
    double notch = 100.0;
    // The step grows with the width, so thin lines can be set finely and wide ones quickly: 48
    // goes up by 5 to 53, then by 10 to 63. It is picked from the present value in both
    // directions, so at a border up and down differ: 45 goes up to 50, but 50 goes down by 10 to
    // 40. From 500 on the step is 100.
    if (value < 10)
        notch = 1;
    else if (value < 50)
        notch = 5;
    else if (value < 100)
        notch = 10;
    else if (value < 200)
        notch = 20;
    else if (value < 300)
        notch = 25;
    else if (value < 500)
        notch = 50;
    // The last step may be shorter than the notch: with a maximum of 100, 95 goes to 100 and not
    // to 105.
    const double next = std::clamp(direction > 0 ? value + notch : value - notch, minimum, maximum);
    // At a limit nothing changes, and no edit is reported. The small tolerance allows for rounding
    // in the floating-point values.
    if (std::abs(next - value) < 1e-9)
        return;
    // A nudge is an edit by the user, so it goes through the notifying setter and not through the
    // setValue used for pushed values.
    thicknessSlider->setValueAndNotify(next);
}

void TopBar::drawSnapToggled(bool checked)
{
    drawSnapButton->show();
    drawSnapGap->show();
    drawSnapRadiusSlider->setVisible(drawSnapButton->isChecked());
    commitVisualUpdate();
    // Told last, when the row already matches the new state. If the Director answers through
    // setDrawSnap, signals are blocked there, so the two do not call each other in a circle.
    m_director->drawSnapChanged(checked);
}

// ---- Figure workflow buttons ----

void TopBar::setMoveModeToggleState(bool visible, bool rotate, bool soloRotate, bool free)
{
    // The snapshot has to be taken before the first change. If the one taken at the end is equal,
    // the push changed nothing and finishFigureControlPush can leave the layout alone.
    const FigureControlLook before =
        figureControlLook(moveModeToggle, moveModeToggle->currentIndex());
    moveModeToggle->setVisible(visible);
    {
        const QSignalBlocker blocker(moveModeToggle);
        // If several flags are set, free wins over solo rotate and solo rotate over rotate: rotate
        // and soloRotate together give index 2. The numbers are the places of the texts Move,
        // Rotate, Solo Rotate and Free in the toggle.
        moveModeToggle->setCurrentIndex(free ? 3 : soloRotate ? 2 : rotate ? 1 : 0);
    }
    finishFigureControlPush(before !=
                            figureControlLook(moveModeToggle, moveModeToggle->currentIndex()));
}

// The button has three meanings, and active is tested first: while an attachment is being made it
// reads Cancel even if canDetach is set. The caption changes the button's width, so a new meaning
// leads to a relayout even when the visibility stays the same.
void TopBar::setAttachFigureButtonState(bool visible, bool active, bool canDetach, bool enabled)
{
    const FigureControlLook before = figureControlLook(attachFigureButton);
    attachFigureButton->setVisible(visible);
    attachFigureButton->setEnabled(enabled);
    setCheckedSilently(attachFigureButton, active);
    if (active)
        applyTexts(attachFigureButton,
                   {tr("Cancel"), tr("Cancel the current attach figure workflow"),
                    tr("Cancel attach figure"),
                    tr("Cancels the current two-step figure attachment workflow.")});
    else if (canDetach)
        applyTexts(attachFigureButton,
                   {tr("Detach Figure"), tr("Detach attached figure"), tr("Detach figure"),
                    tr("Detaches the figure attached to the selected segment or root.")});
    else
        applyTexts(attachFigureButton,
                   {tr("Attach Figure"), tr("Attach figure to another"), tr("Attach figure mode"),
                    tr("Starts a two-step attach mode for Move and IK. First click the root of "
                       "the figure to attach, then click the target figure root or segment.")});
    finishFigureControlPush(before != figureControlLook(attachFigureButton));
}

// Works like setAttachFigureButtonState but with two meanings, since there is no counterpart to
// detaching. The checked state follows active and is set without a signal, so showing a running
// join does not start or cancel one.
void TopBar::setJoinFiguresButtonState(bool visible, bool active, bool enabled)
{
    const FigureControlLook before = figureControlLook(joinFiguresButton);
    joinFiguresButton->setVisible(visible);
    joinFiguresButton->setEnabled(enabled);
    setCheckedSilently(joinFiguresButton, active);
    if (active)
        applyTexts(joinFiguresButton, {tr("Cancel"), tr("Cancel the current join figures workflow"),
                                       tr("Cancel join figures"),
                                       tr("Cancels the current two-step figure join workflow.")});
    else
        applyTexts(joinFiguresButton,
                   {tr("Join Figures"), tr("Join two figures into one"), tr("Join figures mode"),
                    tr("Starts a two-step join mode for Move and IK. First click the root of the "
                       "figure to merge, then click the target figure root or segment to combine "
                       "them into a single figure.")});
    finishFigureControlPush(before != figureControlLook(joinFiguresButton));
}

void TopBar::setSplitFigureButtonState(bool visible, bool enabled)
{
    // The caption is the same in every state, so just visibility and enabled state can make the
    // snapshots differ here.
    const FigureControlLook before = figureControlLook(splitFigureButton);
    splitFigureButton->setVisible(visible);
    splitFigureButton->setEnabled(enabled);
    finishFigureControlPush(before != figureControlLook(splitFigureButton));
}

void TopBar::setTempRootButtonState(bool visible, bool isSet, bool enabled)
{
    const FigureControlLook before = figureControlLook(tempRootButton);
    tempRootButton->setVisible(visible);
    tempRootButton->setEnabled(enabled);
    // The empty description in both cases leaves the one from construction, which already covers
    // setting and clearing. The button is not checkable; the caption alone tells whether a
    // temporary root is set.
    if (isSet)
        applyTexts(tempRootButton, {tr("Clear Temp Root"),
                                    tr("Clear the temporary root for the selected figure"),
                                    tr("Clear temp root"),
                                    {}});
    else
        applyTexts(tempRootButton,
                   {tr("Set Temp Root"), tr("Set temporary figure root"), tr("Set temp root"), {}});
    finishFigureControlPush(before != figureControlLook(tempRootButton));
}

void TopBar::setChangeRootButtonState(bool visible, bool enabled)
{
    // Differs from the temp root button in having one fixed caption, so a repeated push with the
    // same two flags costs no relayout unless a gap is out of step.
    const FigureControlLook before = figureControlLook(changeRootButton);
    changeRootButton->setVisible(visible);
    changeRootButton->setEnabled(enabled);
    finishFigureControlPush(before != figureControlLook(changeRootButton));
}

// Visibility here is what the row shows, so the widgets are asked relative to the container.
std::pair<bool, bool> TopBar::moveToolOptionGapsWanted() const
{
    // A control counts as shown if it would be visible together with the container, whether or not
    // the window is open. A null pointer counts as not shown.
    const auto shown = [this](const QWidget* widget) {
        return widget && widget->isVisibleTo(tabContainer);
    };
    const bool modeShown = shown(moveModeToggle);
    const bool figureShown =
        shown(attachFigureButton) || shown(joinFiguresButton) || shown(splitFigureButton);
    const bool rootShown = shown(tempRootButton) || shown(changeRootButton);
    // A gap is wanted only between two neighbouring groups that both show something. With the mode
    // toggle and the split button shown and no root button, the result is true, false. The mode
    // toggle and a root button without a figure button between them get no gap.
    return {modeShown && figureShown, figureShown && rootShown};
}

void TopBar::updateMoveToolOptionGaps()
{
    // The gaps are made in buildLayout, while the attach and join buttons already get their first
    // state in buildToolOptionControls. Those early calls have to end here, before the layout
    // exists.
    if (!figureModeGap || !rootButtonsGap)
        return;
    const auto [modeGap, rootGap] = moveToolOptionGapsWanted();
    figureModeGap->setVisible(modeGap);
    rootButtonsGap->setVisible(rootGap);
    // Committed even if both gaps stay as they were, because the caller may be here on account of
    // a changed control.
    commitVisualUpdate();
}

void TopBar::finishFigureControlPush(bool controlChanged)
{
    // Leaves without a relayout only if the control looks as before and both gaps are already as
    // wanted. The gaps are checked separately because they depend on all the buttons of the groups
    // and can be out of step while this control is unchanged. A gap agrees when its hidden flag is
    // the opposite of what is wanted.
    if (!controlChanged && figureModeGap && rootButtonsGap) {
        const auto [modeGap, rootGap] = moveToolOptionGapsWanted();
        if (figureModeGap->isHidden() == !modeGap && rootButtonsGap->isHidden() == !rootGap)
            return;
    }
    updateMoveToolOptionGaps();
}

void TopBar::setEditSelectionModeState(int mode)
{
    if (!editSelectionModeToggle)
        return;
    {
        const QSignalBlocker blocker(editSelectionModeToggle);
        // An out-of-range mode still selects a segment: 7 gives 2 and -1 gives 0.
        editSelectionModeToggle->setCurrentIndex(std::clamp(mode, 0, 2));
    }
    // Mode 1 is Segments, where no drawing points are selected, so the buttons that change points
    // have nothing to act on. They also depend on the toggle being in the row, which keeps them
    // out of tools that do not show it.
    const bool nodesShown = mode != 1 && editSelectionModeToggle->isVisibleTo(tabContainer);
    // The casts bring the buttons and the gap to one pointer type, which a braced list in a range
    // loop needs.
    for (QWidget* widget :
         {static_cast<QWidget*>(makeSharpButton), static_cast<QWidget*>(makeSmoothButton),
          static_cast<QWidget*>(breakHandlesButton), editSelectionGap})
        widget->setVisible(nodesShown);
    anchorButtonsGap->hide();
    commitVisualUpdate();
}

void TopBar::syncDrawTogetherButton()
{
    // Called through connectBar whenever the Director announces a change of the multi-stroke
    // session. The state is asked for afresh instead of being flipped, so the button is right even
    // if a session ended without a click on it. With signals blocked, showing the state does not
    // start or end a session.
    setCheckedSilently(drawTogetherButton, m_director->connectedDrawingRunning());
}

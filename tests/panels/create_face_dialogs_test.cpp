// The Create Mouth and Create Eyes windows: what each style shows, what the controls hand to the
// clip builder, the colour popups and swatches, staying open until Apply, Cancel or close, and
// the commands that open them over the main window.
#include "common/test_translator.h"
#include "director/core/director.h"
#include "director/faces/generated_faces.h"
#include "director/undo/undo.h"
#include "face/generated_mouth.h"
#include "face/mouth_pose.h"
#include "face/mouth_strokes.h"
#include "panels/color_picker_popup.h"
#include "panels/create_eyes_dialog.h"
#include "panels/create_mouth_dialog.h"
#include "panels/face_dialogs.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// Samples one pixel well inside that square from the button's icon drawn at 40 by 18. A clear
// colour therefore gives the checker's grey, and an opaque colour gives itself.
QColor swatchCorner(QPushButton* button)
{
    // The checker's top-left square sits at (0, 0)-(19, 8).
    return button->icon().pixmap(QSize(40, 18)).toImage().pixelColor(5, 4);
}

// The grey expected at the sampled pixel when a swatch's colour is clear. The tests compare it
// exactly, so it has to match the square the checker draws in its top-left corner.
const QColor kChecker(196, 196, 196);

// Selects a style by its shown text. A missing name gives index -1 and a fatal failure, but that
// only leaves this helper: the calling test goes on with the style it had. Choosing the style that
// is already current changes no index, so the combo sends no change signal then.
void chooseStyle(QComboBox* combo, const QString& name)
{
    const int index = combo->findText(name);
    ASSERT_GE(index, 0) << name.toStdString();
    combo->setCurrentIndex(index);
}

// Finds a button by its exact text once the mnemonic ampersands are taken out, so "&Apply" matches
// "Apply". text() returns a copy, so the button keeps its own ampersand. The result is null when
// nothing matches, and the callers click it directly, so the text passed in has to exist.
QPushButton* buttonWithText(QDialog& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    return nullptr;
}

struct FaceDialogFixture : ::testing::Test
{
    FaceDialogFixture()
    {
        Director::resetInstance();
        Undo::resetInstance();
        // The looks the windows start from are kept per selected figure.
        d.selectedFigures = {1};
    }
    ~FaceDialogFixture() override
    {
        // The openers live outside the fixture, so they are cleared here. One installed during a
        // test would otherwise still be set when the next test starts.
        createMouthDialogOpener() = nullptr;
        createEyesDialogOpener() = nullptr;
    }
    Director& d = Director::instance();
};

// ---- Create Mouth ----------------------------------------------------------------------------

TEST_F(FaceDialogFixture, MouthDialogOpensOnLineWithTheDirectorsLook)
{
    GeneratedMouthLook stored = defaultGeneratedMouthLook(GeneratedMouthLine);
    stored.thickness = 7.5;
    stored.line = QColor(200, 10, 20);
    stored.mood = -0.4;
    // The look has to be stored before the window is built, because the window is expected to take
    // its starting values from the director.
    d.setGeneratedMouthLook(GeneratedMouthLine, stored);
    CreateMouthDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Mouth"));
    EXPECT_FALSE(dialog.isModal());
    EXPECT_EQ(dialog.style(), GeneratedMouthLine);
    EXPECT_EQ(dialog.styleCombo()->currentText(), QStringLiteral("Line"));
    EXPECT_EQ(dialog.styleCombo()->count(), 10);
    const GeneratedMouthLook look = dialog.look();
    EXPECT_DOUBLE_EQ(look.thickness, 7.5);
    EXPECT_EQ(look.line, QColor(200, 10, 20));
    EXPECT_DOUBLE_EQ(look.mood, -0.4);
    EXPECT_FALSE(dialog.rowShown(QStringLiteral("Inside")));
    EXPECT_TRUE(dialog.rowShown(QStringLiteral("Teeth")));
    EXPECT_TRUE(dialog.rowShown(QStringLiteral("Tongue")));
    // This ten counts the mouths drawn in the preview and the ten above counts the styles in the
    // combo. They are equal here but are checked separately.
    EXPECT_EQ(dialog.previewMouthCount(), 10);
}

// The captions under the preview's mouths are shown in the program's language: with every text
// of the window translated, the preview draws other captions over the same mouths.
TEST_F(FaceDialogFixture, MouthDialogPreviewCaptionsAreTranslated)
{
    // Builds a new window for each grab, so its texts are made under whichever translator is
    // installed at that moment. The preview is found by a part of its tooltip, which still matches
    // when the whole text is wrapped in brackets. The lambda returns an image, so it reports a
    // missing preview with ADD_FAILURE, since the ASSERT macros need a void function.
    const auto grabPreview = [] {
        CreateMouthDialog dialog;
        dialog.show();
        QCoreApplication::processEvents();
        for (QWidget* child : dialog.findChildren<QWidget*>())
            if (child->toolTip().contains(QStringLiteral("Each Preston Blair mouth")))
                return child->grab().toImage();
        ADD_FAILURE() << "no preview";
        return QImage();
    };
    const QImage plain = grabPreview();
    ASSERT_FALSE(plain.isNull());
    QImage translated;
    {
        // The block limits the translator's life to the second grab.
        const vktest::TestTranslator marks(QStringLiteral("[%1]"), "CreateMouthDialog");
        translated = grabPreview();
    }
    // Images of different sizes always compare unequal, so the sizes are checked first. The
    // difference below then has to come from the pixels.
    ASSERT_EQ(translated.size(), plain.size());
    EXPECT_NE(translated, plain);
}

// One window goes through all the cases, so rows have to come back as well as disappear. Tongue,
// for example, is shown for Line and Cartoon Lips, hidden for Pixel and LED, and shown again for
// Stitched. The Line and Mood rows are expected for each of these styles.
TEST_F(FaceDialogFixture, MouthDialogShowsTheRowsEachStyleUses)
{
    struct Case
    {
        const char* style;
        bool inside, teeth, tongue, upperLip, taper, accents;
    };
    const Case cases[] = {
        {"Line", false, true, true, true, true, true},
        {"Cartoon Lips", true, true, true, false, false, false},
        {"Pixel", false, true, false, true, false, false},
        {"LED", false, false, false, true, false, false},
        {"Stitched", false, true, true, true, true, true},
    };
    CreateMouthDialog dialog;
    for (const Case& c : cases) {
        chooseStyle(dialog.styleCombo(), QString::fromLatin1(c.style));
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Inside")), c.inside) << c.style;
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Teeth")), c.teeth) << c.style;
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Tongue")), c.tongue) << c.style;
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Upper lip")), c.upperLip) << c.style;
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Taper")), c.taper) << c.style;
        EXPECT_EQ(dialog.rowShown(QStringLiteral("Accents")), c.accents) << c.style;
        EXPECT_TRUE(dialog.rowShown(QStringLiteral("Line"))) << c.style;
        EXPECT_TRUE(dialog.rowShown(QStringLiteral("Mood"))) << c.style;
    }
}

// A value without a control must still pass from the stored look into the look the window hands
// out. Choosing Bean loads that style's stored look, so 1.6 has to arrive although nothing in the
// window shows it.
TEST_F(FaceDialogFixture, MouthDialogCarriesTheStoredSmirkWithoutAControl)
{
    GeneratedMouthLook stored = defaultGeneratedMouthLook(GeneratedMouthBean);
    stored.smirk = 1.6;
    d.setGeneratedMouthLook(GeneratedMouthBean, stored);
    CreateMouthDialog dialog;
    chooseStyle(dialog.styleCombo(), QStringLiteral("Bean"));
    EXPECT_DOUBLE_EQ(dialog.look().smirk, 1.6);
    // slider() gives null for a name that has no slider. The scan of the labels below also catches
    // a caption left behind without one.
    EXPECT_EQ(dialog.slider(QStringLiteral("Smirk")), nullptr);
    for (QLabel* label : dialog.findChildren<QLabel*>())
        EXPECT_FALSE(label->text().contains(QStringLiteral("Smirk")));
}

TEST_F(FaceDialogFixture, MouthDialogForgetsEditsWhenTheStyleChangesAndBack)
{
    GeneratedMouthLook stored = defaultGeneratedMouthLook(GeneratedMouthLine);
    stored.thickness = 3.0;
    d.setGeneratedMouthLook(GeneratedMouthLine, stored);
    CreateMouthDialog dialog;
    dialog.slider(QStringLiteral("Thickness"))->setValueAndNotify(12.0);
    // The box is set to the opposite of the stored value, so this is a real edit whatever the
    // default is.
    dialog.accentsBox()->setChecked(!stored.accents);
    // Confirms that the edit reached the look. Without this, the last checks would also pass if
    // the slider had never changed anything.
    EXPECT_DOUBLE_EQ(dialog.look().thickness, 12.0);
    // The detour through another style is needed, since choosing Line while Line is current would
    // change nothing. Coming back reads the stored look again, so the thickness goes from 12 to 3.
    chooseStyle(dialog.styleCombo(), QStringLiteral("Bean"));
    chooseStyle(dialog.styleCombo(), QStringLiteral("Line"));
    EXPECT_DOUBLE_EQ(dialog.look().thickness, 3.0);
    EXPECT_EQ(dialog.look().accents, stored.accents);
}

TEST_F(FaceDialogFixture, MouthDialogClearLineShowsTheCheckerOnTheLineSwatchOnly)
{
    GeneratedMouthLook stored = defaultGeneratedMouthLook(GeneratedMouthLine);
    // The zero alpha is what makes this colour clear. An opaque black would be painted as black,
    // not as the checker.
    stored.line = QColor(0, 0, 0, 0);
    stored.brush.index = 0;
    stored.fill = QColor(10, 120, 30);
    d.setGeneratedMouthLook(GeneratedMouthLine, stored);
    CreateMouthDialog dialog;
    EXPECT_EQ(swatchCorner(dialog.swatch(QStringLiteral("Line"))), kChecker);
    for (const char* other : {"Fill", "Inside", "Teeth", "Tongue"})
        EXPECT_NE(swatchCorner(dialog.swatch(QString::fromLatin1(other))), kChecker) << other;
    EXPECT_EQ(swatchCorner(dialog.swatch(QStringLiteral("Fill"))), QColor(10, 120, 30));
}

TEST_F(FaceDialogFixture, MouthDialogColourPopupFeedsTheSwatchAndTheLook)
{
    CreateMouthDialog dialog;
    dialog.show();
    // The click creates the popup as a child of the window, which is why it can be found through
    // findChildren afterwards.
    QTest::mouseClick(dialog.swatch(QStringLiteral("Teeth")), Qt::LeftButton);
    ColorPickerPopup* popup = nullptr;
    for (ColorPickerPopup* found : dialog.findChildren<ColorPickerPopup*>())
        popup = found;
    ASSERT_NE(popup, nullptr);
    // Emitting the popup's signal stands in for a person choosing a colour, so the test depends on
    // the connection and not on the popup's layout.
    emit popup->primaryColorChanged(QColor(1, 2, 250));
    EXPECT_EQ(dialog.look().teeth, QColor(1, 2, 250));
    EXPECT_EQ(swatchCorner(dialog.swatch(QStringLiteral("Teeth"))), QColor(1, 2, 250));
    // A second click has to reuse the popup. A new one for each click would make the count below
    // 2.
    QTest::mouseClick(dialog.swatch(QStringLiteral("Teeth")), Qt::LeftButton);
    EXPECT_EQ(dialog.findChildren<ColorPickerPopup*>().size(), 1);
    popup->hide();
}

// ---- both windows stay open until Apply, Cancel or close -------------------------------------

template <typename Dialog> void expectStraysHidesUndone()
{
    {
        // hide() takes effect at once, while the return is expected only when events are
        // processed. That is why the window is checked once before processEvents and once after
        // it.
        Dialog dialog;
        dialog.show();
        dialog.hide();
        EXPECT_FALSE(dialog.isVisible());
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.isVisible()) << "a stray hide is undone";
    }
    // Each way of closing gets a new window. Events are processed before the check so that a
    // wrongly undone hide would have had time to show the window again.
    for (const char* how : {"Apply", "Cancel", "close"}) {
        Dialog dialog;
        dialog.show();
        if (QString::fromLatin1(how) == QStringLiteral("close"))
            dialog.close();
        else
            buttonWithText(dialog, QString::fromLatin1(how))->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.isVisible()) << how;
    }
}

TEST_F(FaceDialogFixture, MouthDialogComesBackAfterAStrayHide)
{
    expectStraysHidesUndone<CreateMouthDialog>();
}

TEST_F(FaceDialogFixture, EyesDialogComesBackAfterAStrayHide)
{
    expectStraysHidesUndone<CreateEyesDialog>();
}

// ---- Create Eyes -----------------------------------------------------------------------------

TEST_F(FaceDialogFixture, EyesDialogSingleEyeHidesSpacing)
{
    CreateEyesDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Create Eyes"));
    EXPECT_EQ(dialog.placement(), EyePlacement::Pair);
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells only whether the control itself was hidden, and so works without showing
    // the window.
    EXPECT_FALSE(dialog.slider(QStringLiteral("Spacing"))->isHidden());
    EXPECT_EQ(dialog.previewPlacement(), EyePlacement::Pair);
    const QString pairNote = dialog.note();
    EXPECT_TRUE(pairNote.startsWith(QStringLiteral("Apply builds both eyes")));

    // click() toggles the box and sends the signals a person's click would, so the ticked box
    // becomes unticked and the placement goes from Pair to Single.
    dialog.twoEyesBox()->click();
    EXPECT_EQ(dialog.placement(), EyePlacement::Single);
    EXPECT_TRUE(dialog.slider(QStringLiteral("Spacing"))->isHidden());
    EXPECT_TRUE(dialog.label(QStringLiteral("Spacing"))->isHidden());
    EXPECT_EQ(dialog.note(), QStringLiteral("Apply builds an eye clip on this segment, sized to "
                                            "its length. Blink closes it from this rest pose."));
    EXPECT_EQ(dialog.previewPlacement(), EyePlacement::Single);
}

TEST_F(FaceDialogFixture, EyesDialogStylesShowTheLidAndResetTheShapes)
{
    CreateEyesDialog dialog;
    // These three edits tell apart what a change of style resets and what it keeps: both shapes go
    // back to their start values and the eye size stays at 1.2.
    dialog.slider(QStringLiteral("Eye shape"))->setValueAndNotify(0.2);
    dialog.slider(QStringLiteral("Pupil shape"))->setValueAndNotify(0.9);
    dialog.slider(QStringLiteral("Eye size"))->setValueAndNotify(1.2);
    chooseStyle(dialog.styleCombo(), QStringLiteral("Flatten"));
    EXPECT_EQ(dialog.style(), EyeStyle::Flatten);
    EXPECT_TRUE(dialog.colourButton(CreateEyesDialog::Lid)->isHidden());
    EXPECT_TRUE(dialog.label(QStringLiteral("Lid"))->isHidden());
    // Moves the shape away again under Flatten, so the second change of style has something to
    // reset. The eye shape goes 0.2, then 0.3, and ends at 0.6 under Pixel.
    dialog.slider(QStringLiteral("Eye shape"))->setValueAndNotify(0.3);
    chooseStyle(dialog.styleCombo(), QStringLiteral("Pixel"));
    EXPECT_FALSE(dialog.colourButton(CreateEyesDialog::Lid)->isHidden());
    EXPECT_FALSE(dialog.label(QStringLiteral("Lid"))->isHidden());
    const GeneratedEyeLook look = dialog.look();
    EXPECT_DOUBLE_EQ(look.eyeShape, 0.6);
    EXPECT_DOUBLE_EQ(look.pupilShape, 0.5);
    EXPECT_DOUBLE_EQ(look.eyeSize, 1.2) << "other sliders keep their values";
    // The preview has to receive the reset values too, not only the look that Apply would use.
    EXPECT_EQ(dialog.previewLook().eyeShape, 0.6);
}

// A double click on a slider's track puts it back on its start value, also after a change of
// style has set the two shape sliders again.
TEST_F(FaceDialogFixture, EyesDialogSlidersResetToTheirStartValues)
{
    struct Case
    {
        const char* label;
        double moved; // inside the range, away from the start
        double start;
    };
    const Case cases[] = {
        {"Thickness", 7.5, 1.5}, {"Eye size", 1.3, 0.9},   {"Eye shape", 0.2, 0.6},
        {"Spacing", 0.3, 0.55},  {"Pupil size", 3.0, 1.0}, {"Pupil shape", 0.85, 0.5},
        {"Iris size", 0.5, 1.0},
    };
    // A new window for each style keeps the rounds apart. The two traces name both the style and
    // the slider when a check fails.
    for (const char* style : {"Lids", "Pixel"}) {
        SCOPED_TRACE(style);
        CreateEyesDialog dialog;
        dialog.show();
        chooseStyle(dialog.styleCombo(), QString::fromLatin1(style));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.label);
            SliderEdit* slider = dialog.slider(QString::fromLatin1(c.label));
            ASSERT_NE(slider, nullptr);
            slider->setValueAndNotify(c.moved);
            // Proves that the slider really left its start value and that the range did not clamp
            // it. Otherwise the check after the double click could pass without any reset.
            ASSERT_NEAR(slider->getValue(), c.moved, 1e-9);
            QSlider* track = slider->slider();
            QTest::mouseDClick(track, Qt::LeftButton, {}, track->rect().center());
            EXPECT_NEAR(slider->getValue(), c.start, 1e-9);
        }
    }
}

TEST_F(FaceDialogFixture, EyesDialogWithoutIrisHidesItsControls)
{
    CreateEyesDialog dialog;
    EXPECT_TRUE(dialog.look().showIris);
    // The iris is on at the start, so one click turns it off. Its colour button, slider and
    // caption have to go together, and both the look and the preview have to follow.
    dialog.irisBox()->click();
    EXPECT_TRUE(dialog.colourButton(CreateEyesDialog::Iris)->isHidden());
    EXPECT_TRUE(dialog.slider(QStringLiteral("Iris size"))->isHidden());
    EXPECT_TRUE(dialog.label(QStringLiteral("Iris size"))->isHidden());
    EXPECT_FALSE(dialog.look().showIris);
    EXPECT_FALSE(dialog.previewLook().showIris);
    dialog.shineBox()->click();
    EXPECT_TRUE(dialog.colourButton(CreateEyesDialog::Shine)->isHidden());
    EXPECT_FALSE(dialog.look().showShine);
}

TEST_F(FaceDialogFixture, EyesDialogReusesItsColourPopupAndIgnoresColoursSetFromCode)
{
    CreateEyesDialog dialog;
    dialog.show();
    QPushButton* pupil = dialog.colourButton(CreateEyesDialog::Pupil);
    QTest::mouseClick(pupil, Qt::LeftButton);
    ColorPickerPopup* popup = dialog.colourPopup(CreateEyesDialog::Pupil);
    ASSERT_NE(popup, nullptr);
    // Hiding the popup before the second click shows that it is kept for later use: the next click
    // has to bring back the same object, not a new one.
    popup->hide();
    QTest::mouseClick(pupil, Qt::LeftButton);
    EXPECT_EQ(dialog.colourPopup(CreateEyesDialog::Pupil), popup);
    EXPECT_EQ(dialog.findChildren<ColorPickerPopup*>().size(), 1);

    const QColor before = dialog.look().pupilColor;
    // A gradient set from code must not count as a choice, so the pupil keeps its earlier colour.
    // Only the signal emitted further down changes the look.
    popup->setGradient(GradientData::solid(QColor(9, 200, 9)));
    EXPECT_EQ(dialog.look().pupilColor, before);

    // A clear colour chosen in the popup shows the checker.
    emit popup->primaryColorChanged(QColor(255, 0, 0, 0));
    // The chosen colour has full red but zero alpha. The alpha alone decides that the swatch shows
    // the checker.
    EXPECT_EQ(dialog.look().pupilColor.alpha(), 0);
    EXPECT_EQ(swatchCorner(pupil), kChecker);
    EXPECT_NE(swatchCorner(dialog.colourButton(CreateEyesDialog::Sclera)), kChecker);
    popup->hide();
}

// ---- the commands --------------------------------------------------------------------------

class DialogHost : public MainWindowLink
{
public:
    // Parent of the windows that the commands open. The fixture finds them among its children and
    // deletes them through it.
    QWidget window;
    SettingsAccess* settingsAccess() override { return nullptr; }
    void syncWorkspaceModeForLoadedProject() override {}
    int workspaceMode() const override { return 0; }
    void cancelSpringLoadedPan() override {}
    QWidget* dialogParent() override { return &window; }
};

constexpr int kFaceFigure = 1;
constexpr int kFaceMouth = 2;

// Makes a frame with one figure whose single segment is the mouth. The tests pass -1 for the kind
// of content the segment does not have: (-1, 7) is a mouth showing clip 7 and (4, -1) is a picture
// segment.
Frame faceKeyWithMouth(int imageGroupId, int clipId)
{
    Segment mouth;
    mouth.id = kFaceMouth;
    mouth.angle = M_PI / 2.0;
    // The strokes expected after Apply are generated for this same length, so both places have to
    // change together.
    mouth.length = 50.0;
    mouth.buildLocation();
    mouth.imageGroupId = imageGroupId;
    mouth.segGroupId = clipId;
    Figure figure;
    figure.id = kFaceFigure;
    figure.segments.push_back(mouth);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// Adds a host window and a small scene to the base fixture: two layers, with the mouth at frame 0
// of the first one. The mouth is selected and is the only user of clip 7, so a clip built in its
// place leaves the number of groups at one.
struct FaceCommandFixture : FaceDialogFixture
{
    DialogHost host;

    FaceCommandFixture()
    {
        d.mainWindow = &host;
        installFaceDialogs(d);
        d.layers.assign(2, Layer());
        d.layers[0].frames[0] = faceKeyWithMouth(-1, 7);
        d.layers[1].frames[0] = Frame();
        Group old;
        old.id = 7;
        old.layers.assign(1, Layer());
        old.layers[0].frames[0] = Frame();
        d.groups = {old};
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFigures = {kFaceFigure};
        d.selectedSegment = kFaceMouth;
    }
    ~FaceCommandFixture() override
    {
        // Runs while the host and the director still exist, because a derived destructor's body
        // comes before its members and its base are destroyed. findChildren returns a list of its
        // own, so deleting the windows does not disturb the loop.
        for (QDialog* dialog : host.window.findChildren<QDialog*>())
            delete dialog;
        // The director holds a pointer into this fixture, which must not outlast it.
        d.mainWindow = nullptr;
    }

    template <typename Dialog> QList<Dialog*> open() const
    {
        // Looks only at direct children of the host window, so the list holds the opened windows
        // and nothing nested inside them.
        return host.window.findChildren<Dialog*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

TEST_F(FaceCommandFixture, CreateMouthOpensOneWindowAndLeavesPictureSegmentsAlone)
{
    // With a picture on the segment neither command may open a window. The frame is put back to a
    // clip afterwards, so the same test can show the command working.
    d.layers[0].frames[0] = faceKeyWithMouth(4, -1);
    d.createMouth();
    d.createEyes();
    EXPECT_TRUE(open<CreateMouthDialog>().isEmpty());
    EXPECT_TRUE(open<CreateEyesDialog>().isEmpty());

    d.layers[0].frames[0] = faceKeyWithMouth(-1, 7);
    d.createMouth();
    ASSERT_EQ(open<CreateMouthDialog>().size(), 1);
    CreateMouthDialog* first = open<CreateMouthDialog>().front();
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    d.createMouth();
    ASSERT_EQ(open<CreateMouthDialog>().size(), 1);
    // Comparing pointers shows that the first window was kept, not closed and replaced by another.
    EXPECT_EQ(open<CreateMouthDialog>().front(), first);
}

TEST_F(FaceCommandFixture, ApplyBuildsOnTheKeyCapturedAtOpening)
{
    d.createMouth();
    ASSERT_EQ(open<CreateMouthDialog>().size(), 1);
    CreateMouthDialog* dialog = open<CreateMouthDialog>().front();
    chooseStyle(dialog->styleCombo(), QStringLiteral("Bean"));
    ASSERT_EQ(dialog->style(), GeneratedMouthBean);
    // Taken before Apply, so the expected strokes come from exactly what the window showed at that
    // time.
    const GeneratedMouthLook look = dialog->look();
    // The user moves on to the other layer before applying.
    d.activeLayer = 1;
    d.selectedFigures.clear();
    d.selectedSegment = -1;
    buttonWithText(*dialog, QStringLiteral("Apply"))->click();
    // Each frame is the Bean mouth of its cue in the look the window showed, not the first
    // style's: the segment is 50 long.
    ASSERT_EQ(d.groups.size(), 1u);
    ASSERT_EQ(d.groups[0].layers.size(), 1u);
    const auto& frames = d.groups[0].layers[0].frames;
    // The new clip has one frame for each mouth shape, in the order of mouthClipShapes, so index i
    // serves both below.
    ASSERT_EQ(frames.size(), std::size_t(kMouthClipShapeCount));
    bool unlikeLine = false;
    for (int i = 0; i < kMouthClipShapeCount; ++i) {
        SCOPED_TRACE(i);
        MouthPose pose;
        ASSERT_TRUE(mouthPoseForCue(QString::fromUtf8(mouthClipShapes[i].poseCue), &pose));
        const std::vector<DrawingStroke> bean =
            generatedMouthStrokes(GeneratedMouthBean, pose, look, 50.0);
        const std::vector<DrawingStroke> line =
            generatedMouthStrokes(GeneratedMouthLine, pose, defaultGeneratedMouthLook(1), 50.0);
        const Segment& drawn = frames.at(i).figures[0].segments.back();
        // A fatal check, because the loop below indexes both lists up to the same count.
        ASSERT_EQ(std::size_t(drawn.drawingStrokes.size()), bean.size());
        for (std::size_t k = 0; k < bean.size(); ++k)
            EXPECT_EQ(drawn.drawingStrokes[k].curves, bean[k].curves) << k;
        ASSERT_FALSE(line.empty());
        // One differing frame is enough. The curves are compared only when the stroke counts
        // agree, and since the Line mouth has at least one stroke, index 0 then exists in both
        // lists.
        unlikeLine = unlikeLine || drawn.drawingStrokes.size() != line.size() ||
                     !(drawn.drawingStrokes[0].curves == line[0].curves);
    }
    // The shut mouths of the two styles may agree; the open ones do not.
    EXPECT_TRUE(unlikeLine) << "not the Line mouths";
    // Applying to the captured key must not take the user back to the layer where the window was
    // opened.
    EXPECT_EQ(d.activeLayer, 1);
    ASSERT_EQ(d.groups.size(), 1u) << "the old clip had no other user";
    EXPECT_EQ(d.groups[0].name, QStringLiteral("Mouth"));
    const Segment& mouth = d.layers[0].frames.at(0).figures[0].segments[0];
    EXPECT_EQ(mouth.segGroupId, d.groups[0].id);
    EXPECT_EQ(mouth.segGroupFrame, 9);
    QCoreApplication::processEvents(); // the finished window goes
    // A plain processEvents() call outside an event loop does not carry out deleteLater(), so the
    // deferred deletions are sent explicitly before looking for the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open<CreateMouthDialog>().isEmpty());
}

TEST_F(FaceCommandFixture, CreateEyesApplyGivesAnEyesClipAndCancelChangesNothing)
{
    const auto scene = [&] { return d.groups.size(); };
    d.createEyes();
    ASSERT_EQ(open<CreateEyesDialog>().size(), 1);
    buttonWithText(*open<CreateEyesDialog>().front(), QStringLiteral("Cancel"))->click();
    EXPECT_EQ(scene(), 1u);
    // After Cancel the mouth still points to clip 7, so the scene is as it was before the window
    // opened.
    EXPECT_EQ(d.layers[0].frames.at(0).figures[0].segments[0].segGroupId, 7);
    // Lets the cancelled window be deleted now, since the next part expects to find exactly one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    d.createEyes();
    ASSERT_EQ(open<CreateEyesDialog>().size(), 1);
    CreateEyesDialog* dialog = open<CreateEyesDialog>().front();
    dialog->twoEyesBox()->click();
    buttonWithText(*dialog, QStringLiteral("Apply"))->click();
    ASSERT_EQ(d.groups.size(), 1u);
    EXPECT_EQ(d.groups[0].name, QStringLiteral("Eyes"));
    const Segment& eyes = d.layers[0].frames.at(0).figures[0].segments[0];
    EXPECT_EQ(eyes.segGroupId, d.groups[0].id);
    // The segment rests on frame 0 of the eyes clip, whereas a new mouth clip is expected to rest
    // on frame 9.
    EXPECT_EQ(eyes.segGroupFrame, 0);
}

} // namespace

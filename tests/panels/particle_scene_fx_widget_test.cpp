// The Particles emitter card: its layout, loading and reading back, keys, sprite reactions,
// presets, emitter ids and picking the position on the canvas.
#include "panels/particle_scene_fx_widget.h"

#include "emitter_card_test_canvas.h"

#include "app/startup.h"
#include "director/core/director.h"
#include "fx/fx_type_registry.h"
#include "panels/color_picker_popup.h"
#include "panels/emitter_motion_row.h"
#include "panels/fx_card_factory.h"
#include "panels/light_scene_fx_widget.h"
#include "panels/particle_curve_edit.h"
#include "panels/particle_preset_combo.h"
#include "panels/particle_sprite_combo.h"
#include "particles/particle_presets.h"
#include "particles/particle_sprites.h"
#include "project/particle_preset_files.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests compare whole records with what getFx() returns, so tweenType is set to the 0 that a card
// reads back. Everything but the type and tweenType stays at the record's own initial value, which
// lets the same record stand for the default emitter.
SceneFx particleCardDefaults()
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.tweenType = 0;
    return fx;
}

// The settings in which two emitters differ, for a failure message.
QString particlePresetDifference(const SceneFx& a, const SceneFx& b)
{
    QStringList keys;
    // The comparison calls itself for nested objects. A lambda cannot name itself through auto, so
    // it is held in a std::function and captures both that function and the key list by reference.
    const std::function<void(const QJsonObject&, const QJsonObject&)> compare =
        [&](const QJsonObject& ja, const QJsonObject& jb) {
            for (auto it = ja.begin(); it != ja.end(); ++it) {
                // A key that jb does not have comes back as an undefined value, which differs from
                // any stored value, so it is reported as a difference too.
                const QJsonValue other = jb.value(it.key());
                if (other == it.value())
                    continue;
                // Two differing objects are descended into instead of being printed whole, so the
                // message names just the inner settings that differ. An object facing a plain
                // value falls through and is printed as it is.
                if (it.value().isObject() && other.isObject()) {
                    compare(it.value().toObject(), other.toObject());
                    continue;
                }
                // Each difference reads as the key followed by both values, a's first: a setting
                // of 1 in a and 2 in b gives key=[1,2]. The pair is wrapped in an array because a
                // JSON document holds an array or an object, not a bare number.
                keys << it.key() + QStringLiteral("=") +
                            QString::fromUtf8(QJsonDocument(QJsonArray{it.value(), other})
                                                  .toJson(QJsonDocument::Compact));
            }
        };
    // Both records go through the preset file format with the same name argument, so the name can
    // never show up as a difference. The result is an empty string when no setting differs.
    compare(ParticlePresetFiles::toJson(QString(), a), ParticlePresetFiles::toJson(QString(), b));
    return keys.join(QStringLiteral(", "));
}

// A card as the factory makes it: built, loaded, given its swatch.
std::unique_ptr<ParticleSceneFxWidget> loadedParticleCard(const SceneFx& fx)
{
    // The card has no parent widget, so the returned pointer is its only owner and a test can end
    // its life with reset(). The edit frame comes from the Director's playhead, so a test that
    // needs a certain frame sets the playhead before calling this.
    auto card = std::make_unique<ParticleSceneFxWidget>(nullptr);
    card->setFx(fx);
    card->setTitleSwatch(sceneFxSwatch(SceneFxParticles, {36, 18}));
    return card;
}

// Finds the section headers by the arrow their text begins with, open or closed, since the card's
// other push buttons have none. The layout test compares the texts in the order this list gives
// them.
QList<QPushButton*> particleSectionHeaders(QWidget* card)
{
    QList<QPushButton*> headers;
    for (QPushButton* b : card->findChildren<QPushButton*>())
        if (b->text().startsWith(QStringLiteral("▾")) || b->text().startsWith(QStringLiteral("▸")))
            headers << b;
    return headers;
}

// Matches the end of the text, because the arrow and two spaces stand before the title and the
// arrow changes with the state. The title must be written as the button holds it, with "&&" for an
// ampersand. Gives nullptr when no header matches.
QPushButton* particleHeaderNamed(QWidget* card, const QString& title)
{
    for (QPushButton* b : particleSectionHeaders(card))
        if (b->text().endsWith(title))
            return b;
    return nullptr;
}

// Chooses a sprite in the chooser as a click on its row does.
void chooseParticleSprite(ParticleSceneFxWidget& card, const QString& ref)
{
    ParticleSpriteCombo* combo = card.spriteCombo;
    const int row = combo->findData(ref);
    // findData gives -1 for an unknown reference. A failed ASSERT in a helper leaves only the
    // helper, so the calling test runs on with the sprite it had.
    ASSERT_GE(row, 0) << ref.toStdString();
    combo->setCurrentIndex(row);
    // Qt sends activated() only when the user picks a row, not when the index is set from code, so
    // it is emitted by hand. Without it, whatever the card does on a user's choice would not run.
    emit combo->activated(row);
}

// Chooses a built-in preset in the chooser as a click on its row does.
void chooseParticlePreset(ParticlePresetCombo* combo, const QString& id)
{
    const int row = combo->findData(id);
    ASSERT_GE(row, 0) << id.toStdString();
    combo->setCurrentIndex(row);
    // As with sprites, setting the index alone does not count as the user's choice; this signal is
    // what makes the chooser act on the row.
    emit combo->activated(row);
}

// The Director and the sprite registry are shared by the whole process, so the fixture resets what
// the tests change in them: the playhead before each test, the viewer and the registered sprite
// sets after it. Tests may therefore run in any order.
class ParticleCardTest : public ::testing::Test
{
protected:
    void SetUp() override { Director::instance().playhead = 0; }
    void TearDown() override
    {
        // Tests point the Director at a canvas that lives on their own stack. Clearing the pointer
        // keeps later tests from meeting a canvas that is gone, and gives the test without a
        // canvas the null viewer it depends on.
        Director::instance().viewer = nullptr;
        for (const QString& ref : addedSprites)
            ParticleSprites::unregisterSet(ref);
    }

    // A project sprite set of the given kind, registered for this test.
    QString addSprite(const QString& id, int frames, bool hasColor, bool flipbook)
    {
        ParticleSpriteSet set;
        set.ref = QStringLiteral("project:") + id;
        set.name = id;
        // One row of 8 x 8 pixel frames: 4 frames make a sheet 32 pixels wide and 8 high. The
        // columns, rows and frameCount set below have to agree with this size.
        set.sheet = QImage(8 * frames, 8, QImage::Format_ARGB32_Premultiplied);
        set.sheet.fill(Qt::white);
        set.columns = frames;
        set.rows = 1;
        set.frameCount = frames;
        set.hasColor = hasColor;
        set.flipbook = flipbook;
        // The reference that registration returns, not the one built above, is handed to the test
        // and kept for unregistering, so both name the set as the registry knows it.
        const QString ref = ParticleSprites::registerSet(set);
        addedSprites << ref;
        return ref;
    }

    // References registered by the current test; TearDown unregisters each of them, even when an
    // ASSERT ended the test early.
    QStringList addedSprites;
};

// ---- layout -----------------------------------------------------------------------------------

TEST_F(ParticleCardTest, NewCardShowsThePresetRowAndSevenSectionsWithTheFirstOpen)
{
    ParticleSceneFxWidget card(nullptr);
    const QList<QPushButton*> headers = particleSectionHeaders(&card);
    QStringList texts;
    for (QPushButton* h : headers)
        texts << h->text();
    // A push button shows "&&" as one ampersand.
    EXPECT_EQ(texts, (QStringList{"▾  Look && Placement", "▸  Timing && Rendering",
                                  "▸  Motion && Forces", "▸  Rotation && Stretch", "▸  Over Life",
                                  "▸  Ground && Splashes", "▸  Cartoon Merge"}));
    // The card is never shown here, so isVisible() would be false for every child. isVisibleTo()
    // asks whether the child would appear if the card did, which is what tells an open section
    // from a closed one.
    EXPECT_TRUE(card.presetCombo->isVisibleTo(&card));
    EXPECT_TRUE(card.sizeStartField->isVisibleTo(&card));
    EXPECT_FALSE(card.speedMinField->isVisibleTo(&card));
    EXPECT_FALSE(card.tintCombo->itemData(0, Qt::ToolTipRole).toString().isEmpty());
    EXPECT_EQ(card.tintCombo->itemData(2, Qt::ToolTipRole).toString(),
              QStringLiteral("Keep the sprite's own colors; only opacity applies"));
}

TEST_F(ParticleCardTest, ClickingAHeaderTogglesItsBodyAndArrow)
{
    ParticleSceneFxWidget card(nullptr);
    card.show();
    QPushButton* motion = particleHeaderNamed(&card, QStringLiteral("Motion && Forces"));
    ASSERT_NE(motion, nullptr);
    // A closed section opens on the first click and closes on the second; the arrow in the text
    // and the visibility of a field inside are checked together, so neither can change without the
    // other.
    QTest::mouseClick(motion, Qt::LeftButton);
    EXPECT_EQ(motion->text(), QStringLiteral("▾  Motion && Forces"));
    EXPECT_TRUE(card.speedMinField->isVisibleTo(&card));
    QTest::mouseClick(motion, Qt::LeftButton);
    EXPECT_EQ(motion->text(), QStringLiteral("▸  Motion && Forces"));
    EXPECT_FALSE(card.speedMinField->isVisibleTo(&card));

    // This section starts open, so here a single click has to close it.
    QPushButton* look = particleHeaderNamed(&card, QStringLiteral("Look && Placement"));
    QTest::mouseClick(look, Qt::LeftButton);
    EXPECT_EQ(look->text(), QStringLiteral("▸  Look && Placement"));
    EXPECT_FALSE(card.sizeStartField->isVisibleTo(&card));
}

TEST_F(ParticleCardTest, DoubleClickingTheStartSizeRestoresSixAndAnnouncesIt)
{
    // Loaded with 20, so that going back to 6 can be told apart both from keeping the loaded value
    // and from doing nothing.
    auto card = loadedParticleCard([] {
        SceneFx fx = particleCardDefaults();
        fx.particleSizeStart = 20;
        return fx;
    }());
    card->show();
    // The spy is attached after loading, so its count covers the double click alone. The reset
    // must announce itself exactly once and also reach the record that getFx() builds.
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    QTest::mouseDClick(card->sizeStartField, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(card->sizeStartField->getValue(), 6.0);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(card->getFx().particleSizeStart, 6.0);
}

TEST_F(ParticleCardTest, HiddenPerpetualControlsCarryTheirValues)
{
    SceneFx fx = particleCardDefaults();
    fx.particleIsPerpetual = true;
    fx.particlePerpetualDurationFrames = 500;
    auto card = loadedParticleCard(fx);
    // Once the card is shown, isVisible() being false says something about the two controls
    // themselves; on a card that was never shown it would be false for any child.
    card->show();
    EXPECT_FALSE(card->perpetualCheck->isVisible());
    EXPECT_FALSE(card->perpetualFramesSlider->isVisible());
    // Although the user cannot see these settings, a project may hold them. Reading back must
    // return the loaded values, or editing any other control would wipe them from the emitter.
    const SceneFx back = card->getFx();
    EXPECT_TRUE(back.particleIsPerpetual);
    EXPECT_EQ(back.particlePerpetualDurationFrames, 500);
}

TEST_F(ParticleCardTest, ANewCardReadsBackTheDefaultEmitterWithThePadAtTheTopCentre)
{
    ParticleSceneFxWidget card(nullptr);
    // The pad counts y upwards while the record counts it downwards, so the sign flips between
    // them: pad (0, 1) is the record's position (0, -1), the top centre.
    EXPECT_DOUBLE_EQ(card.positionPad->x(), 0.0);
    EXPECT_DOUBLE_EQ(card.positionPad->y(), 1.0);
    const SceneFx back = card.getFx();
    EXPECT_DOUBLE_EQ(back.particlePosX, 0.0);
    EXPECT_DOUBLE_EQ(back.particlePosY, -1.0);
    // Every control starts at the emitter record's own default.
    EXPECT_EQ(back, particleCardDefaults());
    EXPECT_DOUBLE_EQ(back.particleSwayFrequency, 0.04);
    EXPECT_DOUBLE_EQ(back.particleSplashSize, 2.0);
    // With no parent there are no neighbouring cards to number after, so the id stays 0.
    EXPECT_EQ(back.particleEmitterId, 0);
}

TEST_F(ParticleCardTest, FieldRangesStepsAndDecimals)
{
    ParticleSceneFxWidget card(nullptr);
    struct Case
    {
        NumericLineEdit* field;
        double minimum, maximum, step;
        double typed;
        QString shown;
    };
    // The last two columns show clamping and formatting at once: 20 is above the maximum of 10 and
    // shows as "10.00", -75 is below -60 and shows as "-60.0", while 0.35 is in range and stays as
    // typed.
    const std::vector<Case> cases = {
        {card.stretchStartField, 0.05, 10, 0.05, 0.35, "0.35"},
        {card.stretchEndField, 0.05, 10, 0.05, 20, "10.00"},
        {card.spinMinField, -60, 60, 0.1, -75, "-60.0"},
        {card.spinMaxField, -60, 60, 0.1, 61, "60.0"},
    };
    for (const Case& c : cases) {
        double lo = 0, hi = 0;
        c.field->getRange(lo, hi);
        EXPECT_DOUBLE_EQ(lo, c.minimum);
        EXPECT_DOUBLE_EQ(hi, c.maximum);
        EXPECT_DOUBLE_EQ(c.field->scrubStep, c.step);
        c.field->setValue(c.typed);
        EXPECT_EQ(c.field->text(), c.shown);
    }
}

TEST_F(ParticleCardTest, EveryNumberFieldShowsItsLongestValueWhole)
{
    // In the program's own look: its font, and its style sheet's padded field frames, which
    // showed 1.00 in the Opacity fields as ".00".
    struct ProgramLook
    {
        // The members are initialised in this order, before the constructor body runs: the
        // application first, since keptSheet reads from it, then the style sheet and font in force
        // so far. That is why the body can replace both and the destructor still has the earlier
        // ones.
        QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        const QString keptSheet = app->styleSheet();
        const QFont keptFont = QApplication::font();
        ProgramLook()
        {
            registerInterFonts();
            QApplication::setFont(programFont());
            app->setStyleSheet(programStyleSheet());
        }
        // Style sheet and font belong to the whole application. Restoring them in a destructor
        // also covers the early return of a failed ASSERT, so later tests do not run in the
        // changed look.
        ~ProgramLook()
        {
            app->setStyleSheet(keptSheet);
            QApplication::setFont(keptFont);
        }
    } look;

    // Built after the look is in place, so the fields are measured with the program's font and
    // frames. As it is declared later, the card is also destroyed first, before the old look comes
    // back.
    auto card = loadedParticleCard(particleCardDefaults());
    card->resize(320, 1600);
    // A checked header opens its section. The fields listed below are spread over several
    // sections, and a field in a closed one would fail the visibility check in the loop.
    for (QPushButton* header : particleSectionHeaders(card.get()))
        header->setChecked(true);
    card->show();
    // The field widths used below are only meaningful once the window is really up and its layout
    // has run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card.get()));

    const struct
    {
        const char* name;
        NumericLineEdit* field;
        QString longest; // the field's widest value, as it shows it
    } cases[] = {
        {"opacity start", card->opacityStartField, "1.00"},
        {"opacity end", card->opacityEndField, "1.00"},
        {"size start", card->sizeStartField, "500.0"},
        {"area width", card->areaWidthField, "3.00"},
        {"speed max", card->speedMaxField, "200.00"},
        {"life max", card->lifeMaxField, "2000.0"},
        {"gravity y", card->gravityYField, "-50.00"},
        {"wind x", card->windXField, "-50.00"},
        {"spin min", card->spinMinField, "-60.0"},
        {"stretch end", card->stretchEndField, "10.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NumericLineEdit* field = c.field;
        ASSERT_TRUE(field->isVisible());
        double minimum = 0, maximum = 0;
        field->getRange(minimum, maximum);
        // The widest text sits at one end of the range: a leading minus points to the minimum,
        // such as "-50.00", which is one character longer than "50.00"; without a minus it is the
        // maximum.
        field->setValue(c.longest.startsWith(QLatin1Char('-')) ? minimum : maximum);
        // Guards the measurement: if the range or the number of decimals changes, the width test
        // would otherwise go on measuring a text that the field no longer shows.
        ASSERT_EQ(field->text(), c.longest);

        // The text and the cursor after it fit inside the frame's text area (a line edit keeps
        // 2 pixels on each side of its text).
        QStyleOptionFrame option;
        // The option is filled in the way a line edit does for its own frame, so that the style,
        // including the style sheet's padding, returns the same text rectangle the field uses when
        // it paints.
        option.initFrom(field);
        option.lineWidth =
            field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
        option.state |= QStyle::State_Sunken;
        const QRect textArea =
            field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
        // The added 1 is the cursor's width and the 4 is the margin of 2 pixels on both sides.
        // With a text area 40 pixels wide, the text may take at most 35.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(c.longest) + 1, textArea.width() - 4)
            << "field " << field->width() << " px";

        // As shown: with the cursor after the text, the first character still sits at the
        // left of the text area instead of having scrolled out.
        field->end(false);
        // The line edit works out its scroll offset while painting, so it has to paint now, before
        // the position is queried.
        field->repaint();
        // Three pixels in is just past the 2 pixel margin, on the left edge of the first
        // character. Cursor position 0 there means nothing has scrolled; a scrolled text would
        // give a higher position.
        EXPECT_EQ(field->cursorPositionAt(QPoint(textArea.left() + 3, field->height() / 2)), 0);
    }
}

TEST_F(ParticleCardTest, AnyManualChangeShowsCustomInThePresetRow)
{
    ParticleSceneFxWidget card(nullptr);
    chooseParticlePreset(card.presetCombo, ParticlePresets::builtins(SceneFxParticles)[0].id);
    // The row's text is trimmed before it is compared with the name, so any spacing the chooser
    // puts around preset names does not matter here.
    EXPECT_EQ(card.presetCombo->currentText().trimmed(),
              ParticlePresets::builtins(SceneFxParticles)[0].name);
    // Sets the value and announces it, as a user's edit does. That announcement is what moves the
    // preset row to "(Custom)".
    card.emitRateSlider->setValueAndNotify(30);
    EXPECT_EQ(card.presetCombo->currentText(), QStringLiteral("(Custom)"));
}

// ---- loading and reading back -----------------------------------------------------------------

TEST_F(ParticleCardTest, LoadingNeverAnnouncesAChange)
{
    ParticleSceneFxWidget card(nullptr);
    QSignalSpy spy(&card, &SceneFxWidget::changed);
    // The settings are picked because other rows depend on them: placement, alignment, ground,
    // merge and frame mode each show, hide or enable controls. Loading them moves many controls at
    // once, and none of those moves may leak out as a change.
    SceneFx fx = particleCardDefaults();
    fx.particleRenderPlacement = 1;
    fx.particleAlignToVelocity = true;
    fx.particleGroundEnabled = true;
    fx.particleMergeEnabled = true;
    fx.particleFrameMode = 3;
    fx.particleSpriteRef = ParticleSprites::kStar;
    fx.emitterMotion = {{0, 0.1, 0.2, 0, 0}, {9, 0.3, 0.4, 0, 0}};
    card.setFx(fx);
    // The presets are loaded one after another into the same card, so going from one preset's
    // state to the next has to stay silent too, not just the first load.
    for (const ParticlePreset& preset : ParticlePresets::builtins(SceneFxParticles))
        card.setFx(preset.fx);
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(ParticleCardTest, RenderLayerIsShownFromOneAndStoredFromZero)
{
    // Stored 0 shows as 1 and stored 4 as 5. A stored -3 would come out as -2, below the slider's
    // lowest value, and shows as 1.
    const std::vector<std::pair<int, int>> shown = {{0, 1}, {-3, 1}, {4, 5}};
    for (const auto& [stored, expected] : shown) {
        SceneFx fx = particleCardDefaults();
        fx.particleRenderLayer = stored;
        auto card = loadedParticleCard(fx);
        EXPECT_EQ(card->layerSlider->getValue(), expected) << stored;
    }
    // The way back takes one off again: a slider value of 5 is stored as 4, and the lowest value,
    // 1, as 0.
    const std::vector<std::pair<int, int>> read = {{1, 0}, {5, 4}, {2, 1}};
    ParticleSceneFxWidget card(nullptr);
    for (const auto& [typed, expected] : read) {
        card.layerSlider->setValueAndNotify(typed);
        EXPECT_EQ(card.getFx().particleRenderLayer, expected) << typed;
    }
}

TEST_F(ParticleCardTest, OutOfRangeTintModesAreClampedToTheItems)
{
    const struct
    {
        int stored;
        QString text;
        int readBack;
    } cases[] = {{7, "Original", 2}, {-1, "Color (Shape)", 0}, {1, "Multiply", 1}};
    for (const auto& c : cases) {
        SceneFx fx = particleCardDefaults();
        fx.particleTintMode = c.stored;
        auto card = loadedParticleCard(fx);
        EXPECT_EQ(card->tintCombo->currentText(), c.text);
        EXPECT_EQ(card->getFx().particleTintMode, c.readBack);
    }
}

TEST_F(ParticleCardTest, KeyedSizeIsShownAtTheEditFrameAndReadBackAsAKey)
{
    Director::instance().playhead = 5;
    SceneFx fx = particleCardDefaults();
    // The plain size differs from any value the keys give at frame 5, so the field's 9 can only
    // have come from the keys.
    fx.particleSizeStart = 7;
    fx.emitterSize = {{0, 6, 0}, {10, 12, 0}};
    auto card = loadedParticleCard(fx);
    EXPECT_EQ(card->editFrame, 5);
    // Half way between the keys: (6 + 12) / 2.
    EXPECT_DOUBLE_EQ(card->sizeStartField->getValue(), 9.0);
    EXPECT_DOUBLE_EQ(card->sizeEndField->getValue(), 0.0);
    EXPECT_EQ(card->getFx().emitterSize, fx.emitterSize);
    // Reading back without an edit must not turn the sampled 9 into a key at frame 5; the whole
    // record, plain size included, returns as loaded.
    EXPECT_EQ(card->getFx(), fx);

    // An edit on a keyed size becomes a key at the edit frame. It is inserted in frame order
    // between 0 and 10, while the plain size of 7 stays as it was.
    card->sizeStartField->setValue(10);
    const SceneFx back = card->getFx();
    EXPECT_EQ(back.emitterSize, (std::vector<EmitterSizeKey>{{0, 6, 0}, {5, 10, 0}, {10, 12, 0}}));
    EXPECT_DOUBLE_EQ(back.particleSizeStart, 7.0);
}

// Between two keys the keyed size or area seldom falls on the fields' decimals (6.33... shows
// as 6.3, 1.33... as 1.33), nor does an area the canvas handle wrote unrounded: an edit of
// another control reads the keys back unchanged, while a change of the field itself is a key.
TEST_F(ParticleCardTest, AnEditElsewhereBetweenKeysSetsNoSizeOrAreaKey)
{
    // At frame 1 of keys 0 and 3 the size is 6 + 1/3 and the area 1 + 1/3 on each side, neither of
    // which the fields can show exactly.
    Director::instance().playhead = 1;
    const std::vector<EmitterSizeKey> sizeKeys = {{0, 6, 0}, {3, 7, 0}};
    const std::vector<EmitterAreaKey> thirds = {{0, 1, 1}, {3, 2, 2}};
    // Here the second key lies on the edit frame itself with more decimals than the field shows,
    // so writing the field's rounded 1.23 back would damage an existing key instead of adding one.
    const std::vector<EmitterAreaKey> dragged = {{0, 1, 1}, {1, 1.23456, 1}};
    for (const auto& area : {std::vector<EmitterAreaKey>{}, thirds, dragged}) {
        SCOPED_TRACE(area.size() == 2 ? area[1].width : 0.0);
        SceneFx fx = particleCardDefaults();
        fx.emitterSize = sizeKeys;
        fx.emitterArea = area;
        auto card = loadedParticleCard(fx);
        QSignalSpy spy(card.get(), &SceneFxWidget::changed);
        // This goes through the card's normal change path, after which getFx() collects every
        // control, the rounded size and area fields among them.
        card->emitRateSlider->setValueAndNotify(20);
        ASSERT_EQ(spy.count(), 1);
        const SceneFx back = card->getFx();
        EXPECT_DOUBLE_EQ(back.particleEmitRate, 20.0);
        EXPECT_EQ(back.emitterSize, sizeKeys);
        EXPECT_EQ(back.emitterArea, area);
    }

    SceneFx fx = particleCardDefaults();
    fx.emitterSize = sizeKeys;
    auto card = loadedParticleCard(fx);
    EXPECT_EQ(card->sizeStartField->text(), QStringLiteral("6.3"));
    // 6.4 differs from the 6.3 on display, so this counts as an edit of the field, and the key
    // takes the new value rather than the sampled 6.33.
    card->sizeStartField->setValue(6.4);
    EXPECT_EQ(card->getFx().emitterSize,
              (std::vector<EmitterSizeKey>{{0, 6, 0}, {1, 6.4, 0}, {3, 7, 0}}));
}

TEST_F(ParticleCardTest, KeyedAreaAndStaticAreaReadBack)
{
    SceneFx fx = particleCardDefaults();
    fx.particleAreaWidth = 0.5;
    auto card = loadedParticleCard(fx);
    // With no area keys the edit goes into the plain height; it must neither create a key nor
    // disturb the width loaded beside it.
    card->areaHeightField->setValue(0.25);
    SceneFx back = card->getFx();
    EXPECT_DOUBLE_EQ(back.particleAreaWidth, 0.5);
    EXPECT_DOUBLE_EQ(back.particleAreaHeight, 0.25);
    EXPECT_TRUE(back.emitterArea.empty());

    Director::instance().playhead = 20;
    fx.emitterArea = {{0, 1, 1}, {10, 2, 2}};
    card = loadedParticleCard(fx);
    EXPECT_DOUBLE_EQ(card->areaWidthField->getValue(), 2.0); // after the last key
    // A key holds both sides of the area: the new one at frame 20 takes the edited width of 1.5
    // and, for the height, the 2 that holds after the last key. The plain width of 0.5 is not
    // touched.
    card->areaWidthField->setValue(1.5);
    back = card->getFx();
    EXPECT_EQ(back.emitterArea, (std::vector<EmitterAreaKey>{{0, 1, 1}, {10, 2, 2}, {20, 1.5, 2}}));
    EXPECT_DOUBLE_EQ(back.particleAreaWidth, 0.5);
}

TEST_F(ParticleCardTest, ALegacyShapeIsKeptUntilAnotherSpriteIsChosen)
{
    SceneFx fx = particleCardDefaults();
    fx.particleShape = 2;
    auto card = loadedParticleCard(fx);
    EXPECT_EQ(card->spriteCombo->currentRef(), ParticleSprites::kDiamond);
    // The old shape number is shown as a sprite, but merely showing it must not rewrite the
    // record: the reference stays empty and the number stays 2.
    SceneFx back = card->getFx();
    EXPECT_TRUE(back.particleSpriteRef.isEmpty());
    EXPECT_EQ(back.particleShape, 2);

    chooseParticleSprite(*card, ParticleSprites::kSquare);
    back = card->getFx();
    // From the first choice on, the sprite reference is stored. The shape number follows it: 1 for
    // the square, and 0 for the star chosen next.
    EXPECT_EQ(back.particleSpriteRef, ParticleSprites::kSquare);
    EXPECT_EQ(back.particleShape, 1);

    chooseParticleSprite(*card, ParticleSprites::kStar);
    back = card->getFx();
    EXPECT_EQ(back.particleSpriteRef, ParticleSprites::kStar);
    EXPECT_EQ(back.particleShape, 0);
}

TEST_F(ParticleCardTest, AnUnlinkedPaintThatDisagreesWithThePlainColourBecomesThatColour)
{
    SceneFx fx = particleCardDefaults();
    fx.particleColor = QColor(10, 20, 30);
    fx.particleColorGradient = GradientData::solid(QColor(200, 0, 0));
    auto card = loadedParticleCard(fx);
    // The plain colour wins over the gradient: the red paint is replaced by a single stop of (10,
    // 20, 30), and both the colour and the gradient read back as that.
    EXPECT_EQ(card->startColor.paint.stops.size(), 1u);
    EXPECT_EQ(card->startColor.paint.primaryColor(), QColor(10, 20, 30));
    const SceneFx back = card->getFx();
    EXPECT_EQ(back.particleColor, QColor(10, 20, 30));
    EXPECT_EQ(back.particleColorGradient.primaryColor(), QColor(10, 20, 30));

    // A picked paint drops the link and becomes the plain colour too.
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    // Emitting the popup's signal stands for a pick in it. The half-transparent green also shows
    // that the alpha, 128, reaches the plain end colour.
    emit card->endColor.popup()->gradientChanged(GradientData::solid(QColor(0, 255, 0, 128)),
                                                 false);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card->getFx().particleColorEnd, QColor(0, 255, 0, 128));
}

TEST_F(ParticleCardTest, ConditionalRowsFollowSpriteModeAndSwitches)
{
    const QString sheet = addSprite(QStringLiteral("sheet4"), 4, false, false);
    ParticleSceneFxWidget card(nullptr);
    // isHidden() reports whether the row itself was hidden, whatever its section or the card is
    // doing. So these checks work on a card that is never shown and whose sections are mostly
    // closed.
    EXPECT_TRUE(card.frameModeCombo->isHidden());
    EXPECT_TRUE(card.streakLengthSlider->isHidden());
    EXPECT_TRUE(card.layerSlider->isHidden());
    EXPECT_TRUE(card.groundYSlider->isEnabled() == false);
    EXPECT_FALSE(card.thresholdSlider->isEnabled());
    EXPECT_FALSE(card.outlineColor.button->isEnabled());

    chooseParticleSprite(card, sheet);
    EXPECT_FALSE(card.frameModeCombo->isHidden());
    // A sheet with several frames brings up the frame mode, but the frame number is of use in the
    // Fixed Frame mode alone and stays hidden until index 3 is chosen.
    EXPECT_TRUE(card.frameIndexSlider->isHidden());
    card.frameModeCombo->setCurrentIndex(3);
    EXPECT_FALSE(card.frameIndexSlider->isHidden());
    double lo = 0, hi = 0;
    card.frameIndexSlider->getRange(lo, hi);
    // Frames count from 0, so a sheet of 4 frames ends at 3.
    EXPECT_DOUBLE_EQ(hi, 3.0);
    card.frameModeCombo->setCurrentIndex(2);
    EXPECT_FALSE(card.animFpsSlider->isHidden());

    chooseParticleSprite(card, ParticleSprites::kLine);
    // The line sprite brings its length row and takes away the random spread of rotation, while
    // the rotation itself stays adjustable.
    EXPECT_FALSE(card.streakLengthSlider->isHidden());
    EXPECT_FALSE(card.rotationVarSlider->isEnabled());
    EXPECT_TRUE(card.rotationSlider->isEnabled());
    chooseParticleSprite(card, ParticleSprites::kCircle);
    EXPECT_TRUE(card.spinMinField->isEnabled());
    // Particles aligned to their velocity take their angle from their motion, so both spin fields
    // go out of use.
    card.alignCheck->setChecked(true);
    EXPECT_FALSE(card.spinMinField->isEnabled());
    EXPECT_FALSE(card.spinMaxField->isEnabled());

    card.renderCombo->setCurrentIndex(1);
    EXPECT_FALSE(card.layerSlider->isHidden());
    card.groundCheck->setChecked(true);
    EXPECT_TRUE(card.splashSizeSlider->isEnabled());
    card.mergeCheck->setChecked(true);
    EXPECT_TRUE(card.shadeOffsetYField->isEnabled());
    EXPECT_TRUE(card.outlineColor.button->isEnabled());
}

TEST_F(ParticleCardTest, SpriteSetsSwitchTintAndFrameMode)
{
    const QString coloured = addSprite(QStringLiteral("painted"), 1, true, false);
    const QString flipbook = addSprite(QStringLiteral("flip"), 4, false, true);
    ParticleSceneFxWidget card(nullptr);
    QSignalSpy spy(&card, &SceneFxWidget::changed);

    chooseParticleSprite(card, coloured);
    EXPECT_EQ(card.tintCombo->currentText(), QStringLiteral("Original"));
    // The sprite choice changes the tint mode as well, yet the two together are announced as one
    // change.
    EXPECT_EQ(spy.count(), 1);
    chooseParticleSprite(card, ParticleSprites::kSoftCircle);
    EXPECT_EQ(card.tintCombo->currentText(), QStringLiteral("Color (Shape)"));

    // The flipbook moves the frame mode from Random Frame to Animate Over Life, and leaving it for
    // a plain sprite moves it back.
    chooseParticleSprite(card, flipbook);
    EXPECT_EQ(card.frameModeCombo->currentText(), QStringLiteral("Animate Over Life"));
    chooseParticleSprite(card, ParticleSprites::kCircle);
    EXPECT_EQ(card.frameModeCombo->currentText(), QStringLiteral("Random Frame"));

    // A mode picked by hand is respected: with Fixed Frame set beforehand, choosing the flipbook
    // again no longer switches the mode.
    card.frameModeCombo->setCurrentIndex(3);
    chooseParticleSprite(card, flipbook);
    EXPECT_EQ(card.frameModeCombo->currentText(), QStringLiteral("Fixed Frame"));
    EXPECT_EQ(card.getFx().particleSpriteRef, flipbook);
}

// A card showing a short sheet that is loaded again with a longer one (an undo back to it, or
// the stack refreshed) keeps the stored frame, which lies past the short sheet's last frame.
TEST_F(ParticleCardTest, ReloadingWithALongerSheetKeepsItsFixedFrame)
{
    const QString shortSheet = addSprite(QStringLiteral("short4"), 4, false, false);
    const QString longSheet = addSprite(QStringLiteral("long16"), 16, false, false);
    SceneFx fx = particleCardDefaults();
    fx.particleSpriteRef = shortSheet;
    fx.particleFrameMode = 3;
    fx.particleFrame = 2;
    auto card = loadedParticleCard(fx);
    ASSERT_EQ(card->getFx().particleFrame, 2);

    fx.particleSpriteRef = longSheet;
    fx.particleFrame = 10;
    // When this load begins, the frame slider still ends at 3, the short sheet's last frame. The
    // range has to grow to 15 before the frame is set; the other way round, 10 would be cut to 3
    // and then saved.
    card->setFx(fx);
    EXPECT_EQ(card->getFx().particleFrame, 10);
    EXPECT_DOUBLE_EQ(card->frameIndexSlider->getValue(), 10.0);

    // Choosing the short sheet then shows, and stores, its last frame.
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    // The sheet now shrinks under a stored frame of 10, which becomes 3. The new sprite and the
    // corrected frame must still go out as a single change.
    chooseParticleSprite(*card, shortSheet);
    EXPECT_DOUBLE_EQ(card->frameIndexSlider->getValue(), 3.0);
    EXPECT_EQ(card->getFx().particleFrame, 3);
    EXPECT_EQ(spy.count(), 1);
}

// ---- keys, presets, ids -----------------------------------------------------------------------

TEST_F(ParticleCardTest, MotionRowShowsTheKeysAsSeenFromTheEditFrame)
{
    struct Case
    {
        std::vector<EmitterMotionKey> keys;
        QString keyText;
        QString label;
        bool keyEnabled;
    };
    const std::vector<Case> cases = {
        {{{12, 0, 0, 0, 0}}, "◆", "Key 13", true},
        {{{1, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {20, 0, 0, 0, 0}}, "◇", "3 keys", true},
        {{{3, 0, 0, 0, 0}}, "◇", "1 key", true},
        {{}, "◇", "", false},
    };
    // The playhead counts from 0 and the label from 1, so a key at 12 reads "Key 13" with a filled
    // diamond. Keys at other frames give just their number, and with no keys the label is empty
    // and the button disabled.
    Director::instance().playhead = 12;
    for (const Case& c : cases) {
        SceneFx fx = particleCardDefaults();
        fx.emitterMotion = c.keys;
        auto card = loadedParticleCard(fx);
        EXPECT_EQ(card->locationRow->keyButton->text(), c.keyText);
        EXPECT_EQ(card->locationRow->keyStatusLabel->text(), c.label);
        EXPECT_EQ(card->locationRow->keyButton->isEnabled(), c.keyEnabled);
    }
}

TEST_F(ParticleCardTest, KeyedLocationShowsTheSampledPointAndAPadEditWritesAKey)
{
    Director::instance().playhead = 5;
    SceneFx fx = particleCardDefaults();
    fx.emitterMotion = {{0, 0.0, -1.0, 0, 0}, {10, 1.0, 0.0, 0, 0}};
    auto card = loadedParticleCard(fx);
    // Frame 5 is half way between the keys, giving the record's point (0.5, -0.5), which the pad
    // shows as (0.5, 0.5).
    EXPECT_DOUBLE_EQ(card->positionPad->x(), 0.5);
    EXPECT_DOUBLE_EQ(card->positionPad->y(), 0.5);
    EXPECT_EQ(card->getFx().emitterMotion, fx.emitterMotion);
    card->positionPad->setValue(0.25, 0.75);
    const SceneFx back = card->getFx();
    // An ASSERT rather than an EXPECT, because the next line indexes the second key and must not
    // run on a shorter list.
    ASSERT_EQ(back.emitterMotion.size(), 3u);
    EXPECT_EQ(back.emitterMotion[1], (EmitterMotionKey{5, 0.25, -0.75, 0, 0}));
    // Once the location is keyed, an edit changes the keys alone; the plain position stays as
    // loaded.
    EXPECT_DOUBLE_EQ(back.particlePosX, fx.particlePosX);
    EXPECT_DOUBLE_EQ(back.particlePosY, fx.particlePosY);

    // The row's key button adds the key through the card.
    card = loadedParticleCard(particleCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    card->locationRow->animateButton->click();
    EXPECT_EQ(spy.count(), 1);
    // With no keys before, the first one is put at the edit frame, still 5, with the emitter's
    // plain position, (0, -1).
    EXPECT_EQ(card->getFx().emitterMotion, (std::vector<EmitterMotionKey>{{5, 0, -1, 0, 0}}));
}

// The location row's buttons, clicked on the card: a key takes the point the pad shows now, a
// key at the edit frame goes and comes back as the value sampled there, and the arrows move the
// playhead to the nearest key before or after the edit frame.
TEST_F(ParticleCardTest, TheLocationRowsButtonsKeyThePadAndVisitTheKeys)
{
    Director& d = Director::instance();
    d.playhead = 5;
    auto card = loadedParticleCard(particleCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    card->positionPad->setValue(0.3, 0.6); // a drag on the pad, not keyed yet
    QTest::mouseClick(card->locationRow->animateButton, Qt::LeftButton);
    EXPECT_EQ(card->getFx().emitterMotion, (std::vector<EmitterMotionKey>{{5, 0.3, -0.6, 0, 0}}));
    EXPECT_EQ(card->locationRow->keyButton->text(), "◆");

    // Keys at 2 and 8, the edit frame on 8: the key button takes the key away, then puts one
    // back with the value the single key left gives everywhere.
    d.playhead = 8;
    SceneFx keyed = particleCardDefaults();
    keyed.emitterMotion = {{2, 0.1, 0.2, 0, 0}, {8, 0.5, 0.6, 0, 0}};
    card = loadedParticleCard(keyed);
    // The card was replaced, so the earlier spy no longer has a sender; the clicks on this card
    // need a spy of their own.
    QSignalSpy keySpy(card.get(), &SceneFxWidget::changed);
    QTest::mouseClick(card->locationRow->keyButton, Qt::LeftButton);
    EXPECT_EQ(card->getFx().emitterMotion, (std::vector<EmitterMotionKey>{{2, 0.1, 0.2, 0, 0}}));
    QTest::mouseClick(card->locationRow->keyButton, Qt::LeftButton);
    // With only the key at 2 left, sampling at 8 gives (0.1, 0.2). The restored key therefore does
    // not bring back the (0.5, 0.6) that was removed.
    EXPECT_EQ(card->getFx().emitterMotion,
              (std::vector<EmitterMotionKey>{{2, 0.1, 0.2, 0, 0}, {8, 0.1, 0.2, 0, 0}}));
    EXPECT_EQ(keySpy.count(), 2);

    const struct
    {
        int editFrame;
        bool previous;
        int playheadAfter;
    } visits[] = {{5, true, 2}, {5, false, 8}, {2, true, 2}, {8, false, 8}, {9, true, 8}};
    for (const auto& v : visits) {
        SCOPED_TRACE(std::to_string(v.editFrame) + (v.previous ? " previous" : " next"));
        d.playhead = v.editFrame;
        // A new card for each case, so that it is loaded with the playhead at that case's edit
        // frame.
        card = loadedParticleCard(keyed);
        QToolButton* arrow =
            v.previous ? card->locationRow->previousKeyButton : card->locationRow->nextKeyButton;
        // Where no key lies in that direction the arrow may be disabled. The click is then
        // skipped, and the playhead has to be where it was either way.
        if (arrow->isEnabled())
            QTest::mouseClick(arrow, Qt::LeftButton);
        EXPECT_EQ(d.playhead, v.playheadAfter);
        // Visiting keys moves the playhead only; the key list must come through untouched.
        EXPECT_EQ(card->getFx().emitterMotion, keyed.emitterMotion);
    }
}

TEST_F(ParticleCardTest, ApplyingAPresetKeepsTheEmitterIdentityAndShowsThePreset)
{
    SceneFx fx = particleCardDefaults();
    fx.particleEmitterId = 4;
    fx.particleStartFrame = 12;
    fx.particleEndFrame = 80;
    fx.emitterMotion = {{0, 0.1, 0.2, 0, 0}, {30, 0.5, 0.6, 0, 0}};
    auto card = loadedParticleCard(fx);
    // The lambda returns the preset by value, and binding it to a const reference keeps that copy
    // alive to the end of the test. If no preset is called Snow, the first built-in one is used,
    // as the checks below hold for whichever was chosen.
    const ParticlePreset& snow = [] {
        for (const ParticlePreset& p : ParticlePresets::builtins(SceneFxParticles))
            if (p.name == QStringLiteral("Snow"))
                return p;
        return ParticlePresets::builtins(SceneFxParticles).front();
    }();
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    chooseParticlePreset(card->presetCombo, snow.id);
    // A preset replaces many settings at once, but the listeners must hear of it once.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(card->presetCombo->currentText().trimmed(), snow.name);
    const SceneFx back = card->getFx();
    // The emitter's id, its frame span and its motion keys belong to this emitter and not to the
    // look, so they survive, while the sprite and the emit rate come from the preset.
    EXPECT_EQ(back.particleEmitterId, 4);
    EXPECT_EQ(back.particleStartFrame, 12);
    EXPECT_EQ(back.particleEndFrame, 80);
    EXPECT_EQ(back.emitterMotion, fx.emitterMotion);
    EXPECT_EQ(back.particleSpriteRef, snow.fx.particleSpriteRef);
    EXPECT_DOUBLE_EQ(back.particleEmitRate, snow.fx.particleEmitRate);

    card->opacityEndField->setValue(0.5);
    // The test emits by hand the signal that goes with an edit of the field, so the card sees a
    // manual change and drops the preset's name.
    emit card->opacityEndField->valueChanged(0.5, false);
    EXPECT_EQ(card->presetCombo->currentText(), QStringLiteral("(Custom)"));
}

TEST_F(ParticleCardTest, ANewCardTakesTheNextEmitterIdOfItsStack)
{
    QWidget stack;
    auto* layout = new QVBoxLayout(&stack);
    SceneFx particles = particleCardDefaults();
    particles.particleEmitterId = 3;
    auto* first = new ParticleSceneFxWidget(&stack);
    first->setFx(particles);
    layout->addWidget(first);
    SceneFx light;
    light.type = SceneFxLightEffects;
    light.particleEmitterId = 7;
    auto* second = new LightSceneFxWidget(&stack);
    second->setFx(light);
    layout->addWidget(second);
    // The new card is only given the stack as its parent; it takes 8, one past the 7 of the light
    // card. Cards of both types share one numbering, so counting the Particles cards alone would
    // have given 4.
    auto* added = new ParticleSceneFxWidget(&stack);
    EXPECT_EQ(added->getFx().particleEmitterId, 8);

    QWidget filters;
    auto* filterLayout = new QVBoxLayout(&filters);
    SceneFx grain;
    grain.type = SceneFxGrain;
    SceneFxWidget* filterCard = makeSceneFxWidget(grain, &filters);
    ASSERT_NE(filterCard, nullptr);
    filterLayout->addWidget(filterCard);
    // The only neighbour is a filter card, which is not an emitter, so numbering starts at 0.
    auto* lone = new ParticleSceneFxWidget(&filters);
    EXPECT_EQ(lone->getFx().particleEmitterId, 0);
}

// ---- the fault of the one-decimal sliders ------------------------------------------------------

TEST_F(ParticleCardTest, FineValuesSurviveAnEditElsewhere)
{
    // Every value here needs two decimals. A control rounding to one would turn the turbulence
    // scale of 0.04 into 0, and since getFx() gathers all controls, an edit of the emit rate alone
    // would then be enough to lose it.
    SceneFx fx = particleCardDefaults();
    fx.particleSizeVariance = 0.25;
    fx.particleColorVariance = 0.15;
    fx.particleTurbulence = 0.05;
    fx.particleTurbulenceScale = 0.04;
    fx.particleSpeedMin = 0.05;
    fx.particleSpeedMax = 0.25;
    auto card = loadedParticleCard(fx);
    card->emitRateSlider->setValueAndNotify(20);
    const SceneFx back = card->getFx();
    EXPECT_DOUBLE_EQ(back.particleSizeVariance, 0.25);
    EXPECT_DOUBLE_EQ(back.particleColorVariance, 0.15);
    EXPECT_DOUBLE_EQ(back.particleTurbulence, 0.05);
    EXPECT_DOUBLE_EQ(back.particleTurbulenceScale, 0.04);
    EXPECT_DOUBLE_EQ(back.particleSpeedMin, 0.05);
    EXPECT_DOUBLE_EQ(back.particleSpeedMax, 0.25);
}

TEST_F(ParticleCardTest, EveryBuiltInPresetReadsBackUnchanged)
{
    // 16 Particles and 7 Light Effects presets: each through the card of its type.
    const auto& particles = ParticlePresets::builtins(SceneFxParticles);
    const auto& lights = ParticlePresets::builtins(SceneFxLightEffects);
    EXPECT_EQ(particles.size() + lights.size(), 23u);
    // Each card is used for all presets of its type in turn, so a setting left over from the
    // previous preset would show up as a difference in the next.
    ParticleSceneFxWidget particleCard(nullptr);
    LightSceneFxWidget lightCard(nullptr);
    for (const auto* list : {&particles, &lights}) {
        for (const ParticlePreset& preset : *list) {
            SceneFx fx = preset.fx;
            // The cards read tweenType back as 0, so the expected record is brought to the same
            // value before the whole records are compared.
            fx.tweenType = 0;
            // The light card must get the light presets, since each card reads back only an
            // emitter of its own type.
            SceneFxWidget* card = &particleCard;
            if (fx.type == SceneFxLightEffects)
                card = &lightCard;
            card->setFx(fx);
            const SceneFx back = card->getFx();
            EXPECT_EQ(back, fx) << preset.name.toStdString() << ": "
                                << particlePresetDifference(back, fx).toStdString();
        }
    }
}

// ---- picking on the canvas ----------------------------------------------------------------------

TEST_F(ParticleCardTest, PickingAPointOnTheCanvasMovesTheEmitter)
{
    EmitterCardTestCanvas canvas;
    Director::instance().viewer = &canvas;
    auto card = loadedParticleCard(particleCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);

    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    EXPECT_TRUE(card->pickButton->isChecked());
    EXPECT_EQ(canvas.starts, 1);
    // Scene points are measured from the centre of the 1920 x 1080 scene with y pointing down: 480
    // / 960 is 0.5 and -270 / 540 is -0.5. The pad shows the y with its sign turned, as 0.5.
    canvas.pick(QPointF(480, -270));
    EXPECT_FALSE(card->pickButton->isChecked());
    // A pick that found its point is over by itself; the button unchecks without the card asking
    // the canvas to cancel.
    EXPECT_EQ(canvas.cancels, 0);
    EXPECT_DOUBLE_EQ(card->positionPad->x(), 0.5);
    EXPECT_DOUBLE_EQ(card->positionPad->y(), 0.5);
    EXPECT_EQ(spy.count(), 1);
    const SceneFx back = card->getFx();
    EXPECT_DOUBLE_EQ(back.particlePosX, 0.5);
    EXPECT_DOUBLE_EQ(back.particlePosY, -0.5);

    // The connection ended with the pick: a later click elsewhere does not move the emitter.
    canvas.pick(QPointF(0, 0));
    EXPECT_DOUBLE_EQ(card->positionPad->x(), 0.5);

    // Unchecking by hand cancels the canvas's pick mode.
    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    // The first click starts a pick and this one takes it back, so the canvas hears exactly one
    // cancel and the point that follows is ignored.
    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    EXPECT_EQ(canvas.cancels, 1);
    canvas.pick(QPointF(960, 540));
    EXPECT_DOUBLE_EQ(card->positionPad->x(), 0.5);
}

TEST_F(ParticleCardTest, AClickOnTheRealCanvasReachesTheCard)
{
    // The canvas itself rather than a stand-in, at zoom 1 with the scene origin at widget
    // (200, 150): widget (296, 96) is scene (96, -54), a tenth of the half width to the right
    // and a tenth of the half height up in a 1920 x 1080 scene.
    Viewer viewer;
    viewer.setSceneSize(1920, 1080);
    viewer.resize(400, 300);
    // Origin and zoom are set by hand so that the mapping from widget to scene is fixed: x is (296
    // - 200) / 1 = 96 and y is (96 - 150) / 1 = -54.
    viewer.origin = QPointF(200, 150);
    viewer.widgetWidth = 400;
    viewer.widgetHeight = 300;
    viewer.zoom = 1.0;
    Director::instance().viewer = &viewer;
    auto card = loadedParticleCard(particleCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);

    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    ASSERT_TRUE(viewer.pickLocationMode);
    // The canvas takes the point on the press, so no release is needed before the mode and the
    // button are checked.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(296, 96));
    EXPECT_FALSE(viewer.pickLocationMode);
    EXPECT_FALSE(card->pickButton->isChecked());
    EXPECT_DOUBLE_EQ(card->positionPad->x(), 0.1);
    EXPECT_DOUBLE_EQ(card->positionPad->y(), 0.1);
    EXPECT_EQ(spy.count(), 1);
}

// A card that goes while it picks (the stack rebuilt, the page changed) takes the canvas out of
// pick mode, so the next click on the canvas is not swallowed; a card that was not picking leaves
// the canvas alone.
TEST_F(ParticleCardTest, ACardDestroyedWhilePickingEndsThePickOnTheCanvas)
{
    Viewer viewer;
    viewer.setSceneSize(1920, 1080);
    viewer.resize(400, 300);
    Director::instance().viewer = &viewer;
    auto card = loadedParticleCard(particleCardDefaults());
    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    ASSERT_TRUE(viewer.pickLocationMode);
    card.reset();
    EXPECT_FALSE(viewer.pickLocationMode);

    EmitterCardTestCanvas canvas;
    Director::instance().viewer = &canvas;
    auto idle = loadedParticleCard(particleCardDefaults());
    QTest::mouseClick(idle->pickButton, Qt::LeftButton);
    // Started and taken back by hand, which accounts for the one cancel. Destroying the idle card
    // must leave the count there; a second cancel could end a pick that some other card had
    // started.
    QTest::mouseClick(idle->pickButton, Qt::LeftButton);
    ASSERT_EQ(canvas.cancels, 1);
    idle.reset();
    EXPECT_EQ(canvas.cancels, 1);
}

// The canvas reports its one click to every card listening: a pick started on a second card
// ends the first card's, so the click moves only the emitter of the card that asked last.
TEST_F(ParticleCardTest, StartingAPickOnAnotherCardEndsThisCardsPick)
{
    Viewer viewer;
    viewer.setSceneSize(1920, 1080);
    viewer.resize(400, 300);
    viewer.origin = QPointF(200, 150);
    viewer.widgetWidth = 400;
    viewer.widgetHeight = 300;
    viewer.zoom = 1.0;
    Director::instance().viewer = &viewer;
    auto first = loadedParticleCard(particleCardDefaults());
    auto second = loadedParticleCard(particleCardDefaults());
    SceneFx lightFx;
    lightFx.type = SceneFxLightEffects;
    lightFx.tweenType = 0;
    auto light = std::make_unique<LightSceneFxWidget>(nullptr);
    light->setFx(lightFx);
    // Taken before any pick, so the later comparisons show that a card which lost its pick kept
    // its position.
    const SceneFx firstBefore = first->getFx();
    const SceneFx lightBefore = light->getFx();

    // Widget (296, 96) is scene (96, -54): a tenth of each half size right and up.
    QTest::mouseClick(first->pickButton, Qt::LeftButton);
    // Starting the second pick must uncheck the first card's button and yet leave the canvas in
    // pick mode, now on behalf of the second card.
    QTest::mouseClick(second->pickButton, Qt::LeftButton);
    EXPECT_FALSE(first->pickButton->isChecked());
    EXPECT_TRUE(second->pickButton->isChecked());
    ASSERT_TRUE(viewer.pickLocationMode);
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(296, 96));
    EXPECT_DOUBLE_EQ(second->positionPad->x(), 0.1);
    EXPECT_DOUBLE_EQ(second->positionPad->y(), 0.1);
    EXPECT_DOUBLE_EQ(first->getFx().particlePosX, firstBefore.particlePosX);
    EXPECT_DOUBLE_EQ(first->getFx().particlePosY, firstBefore.particlePosY);

    // The same between a Particles card and a Light Effects card, either way round.
    QTest::mouseClick(first->pickButton, Qt::LeftButton);
    QTest::mouseClick(light->startPickButton, Qt::LeftButton);
    EXPECT_FALSE(first->pickButton->isChecked());
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(296, 96));
    // The light card is checked through its record, where y points down, so the same click gives
    // -0.1 here and 0.1 on a pad.
    EXPECT_DOUBLE_EQ(light->getFx().lightStartX, 0.1);
    EXPECT_DOUBLE_EQ(light->getFx().lightStartY, -0.1);
    EXPECT_DOUBLE_EQ(first->getFx().particlePosX, firstBefore.particlePosX);

    QTest::mouseClick(light->endPickButton, Qt::LeftButton);
    QTest::mouseClick(first->pickButton, Qt::LeftButton);
    // -1 means the light card is waiting for neither its start nor its end point.
    EXPECT_EQ(light->pickTarget, -1);
    // Widget (104, 204) is scene (-96, 54): a tenth of the half width to the left and a tenth of
    // the half height down, so both pad values are -0.1. The end point of the light must not
    // follow it.
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(104, 204));
    EXPECT_DOUBLE_EQ(first->positionPad->x(), -0.1);
    EXPECT_DOUBLE_EQ(first->positionPad->y(), -0.1);
    EXPECT_DOUBLE_EQ(light->getFx().lightEndX, lightBefore.lightEndX);
    EXPECT_DOUBLE_EQ(light->getFx().lightEndY, lightBefore.lightEndY);

    // A card whose pick was taken over leaves the canvas picking for the other when it goes.
    QTest::mouseClick(first->pickButton, Qt::LeftButton);
    QTest::mouseClick(second->pickButton, Qt::LeftButton);
    // The first card is destroyed while the pick belongs to the second, so the mode must stay on.
    // Destroying the second, which does own the pick, is what ends it.
    first.reset();
    EXPECT_TRUE(viewer.pickLocationMode);
    second.reset();
    EXPECT_FALSE(viewer.pickLocationMode);
}

TEST_F(ParticleCardTest, PickingWithoutACanvasOnlyTogglesTheButton)
{
    auto card = loadedParticleCard(particleCardDefaults());
    QSignalSpy spy(card.get(), &SceneFxWidget::changed);
    // The Director has no viewer in this test, so the click has no canvas to reach; it must
    // neither fail nor count as a change.
    QTest::mouseClick(card->pickButton, Qt::LeftButton);
    EXPECT_TRUE(card->pickButton->isChecked());
    EXPECT_EQ(spy.count(), 0);
    // A point that arrives anyway is scaled for a 1920 × 1080 scene.
    card->onLocationPicked(QPointF(-960, 270));
    EXPECT_DOUBLE_EQ(card->positionPad->x(), -1.0);
    EXPECT_DOUBLE_EQ(card->positionPad->y(), -0.5);
}

} // namespace

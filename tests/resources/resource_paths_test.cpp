/*
 * Checks the pictures built into the program against one list of resource paths. The list is
 * tested in both directions: each listed path must load, hold enough visible pixels and stay sharp
 * as an icon, and each picture path written in the sources must be found in the list. Two further
 * tests compare particular pictures, the timeline markers by size and the two logos by their
 * pixels. Paths are compared as exact text, so a listed path must be spelled as the code spells
 * it.
 */
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>

namespace {

// Every picture the program loads, by the exact path it loads it with: tool and command icons,
// panel buttons, effect icons, timeline markers and the mark. A new picture goes here and into
// resources/ (see the README's code tour).
const char* const kPictures[] = {
    ":/Resources/add.png",
    ":/Resources/add_to_stage.svg",
    ":/Resources/attach_figure.svg",
    ":/Resources/behind.png",
    ":/Resources/bendcurl.svg",
    ":/Resources/bendhill.svg",
    ":/Resources/beveljoin.svg",
    ":/Resources/black_arrow.svg",
    ":/Resources/blank_frame.svg",
    ":/Resources/blob.png",
    ":/Resources/blur_directional.svg",
    ":/Resources/blur_gaussian.svg",
    ":/Resources/blur_radial.svg",
    ":/Resources/blur_spin.svg",
    ":/Resources/bold.png",
    ":/Resources/bone_tool.svg",
    ":/Resources/bring_front.png",
    ":/Resources/brush.png",
    ":/Resources/brush_export.svg",
    ":/Resources/brush_import.svg",
    ":/Resources/brush_reset.svg",
    ":/Resources/brush_save.svg",
    ":/Resources/brush_stamp.svg",
    ":/Resources/bucket.png",
    ":/Resources/camera.png",
    ":/Resources/camera.svg",
    ":/Resources/camera_frame_back.svg",
    ":/Resources/camera_frame_forward.svg",
    ":/Resources/center_icon.png",
    ":/Resources/change_root.svg",
    ":/Resources/checkmark.svg",
    ":/Resources/circle_tool.png",
    ":/Resources/clip_handles.svg",
    ":/Resources/colorpicker_close.svg",
    ":/Resources/colorpicker_edit_pencil.svg",
    ":/Resources/colorpicker_eyedropper.svg",
    ":/Resources/colorpicker_palette_add.svg",
    ":/Resources/colorpicker_palette_link.svg",
    ":/Resources/colorpicker_palette_pencil.svg",
    ":/Resources/colorpicker_palette_pencil_disabled.svg",
    ":/Resources/colorpicker_pin.svg",
    ":/Resources/colorpicker_pin_active.svg",
    ":/Resources/colorpicker_unlink.svg",
    ":/Resources/difference_mode.svg",
    ":/Resources/dim.png",
    ":/Resources/draw_pencil.png",
    ":/Resources/duplicate_character.svg",
    ":/Resources/duplicate_frame.svg",
    ":/Resources/eraser.png",
    ":/Resources/far1.svg",
    ":/Resources/far2.svg",
    ":/Resources/far3.svg",
    ":/Resources/fill_tool.png",
    ":/Resources/finalpreview.png",
    ":/Resources/finalpreviewon.png",
    ":/Resources/flatcap.svg",
    ":/Resources/flip_horizontal.png",
    ":/Resources/flip_vertical.png",
    ":/Resources/focus.svg",
    ":/Resources/folder.svg",
    ":/Resources/from_figure.svg",
    ":/Resources/fx/fx_bloom.svg",
    ":/Resources/fx/fx_blur.svg",
    ":/Resources/fx/fx_chroma_key.svg",
    ":/Resources/fx/fx_chromatic_aberration.svg",
    ":/Resources/fx/fx_color_adjust.svg",
    ":/Resources/fx/fx_colorize.svg",
    ":/Resources/fx/fx_crt.svg",
    ":/Resources/fx/fx_directional_blur.svg",
    ":/Resources/fx/fx_drop_shadow.svg",
    ":/Resources/fx/fx_glow.svg",
    ":/Resources/fx/fx_grain.svg",
    ":/Resources/fx/fx_invert.svg",
    ":/Resources/fx/fx_light.svg",
    ":/Resources/fx/fx_light_highlight.svg",
    ":/Resources/fx/fx_noise.svg",
    ":/Resources/fx/fx_outline.svg",
    ":/Resources/fx/fx_particles.svg",
    ":/Resources/fx/fx_pixelate.svg",
    ":/Resources/fx/fx_turbulent.svg",
    ":/Resources/fx/fx_vhs.svg",
    ":/Resources/fx/fx_wave.svg",
    ":/Resources/fx/fx_wind.svg",
    ":/Resources/fxpreview.png",
    ":/Resources/fxpreviewon.png",
    ":/Resources/green_checkmark.png",
    ":/Resources/hide_panels.svg",
    ":/Resources/highquality.svg",
    ":/Resources/humanoid_rig.svg",
    ":/Resources/iktool.svg",
    ":/Resources/italic.png",
    ":/Resources/join_figures.svg",
    ":/Resources/jumpend.svg",
    ":/Resources/jumpstart.svg",
    ":/Resources/layer1.png",
    ":/Resources/layer1disabled.png",
    ":/Resources/layer2.png",
    ":/Resources/layer2disabled.png",
    ":/Resources/layer3.png",
    ":/Resources/layer3disabled.png",
    ":/Resources/line_tool.png",
    ":/Resources/lock_closed.svg",
    ":/Resources/lock_open.svg",
    ":/Resources/logo.png",
    ":Resources/logo_about.png",
    ":/Resources/loop.svg",
    ":/Resources/magnet.svg",
    ":/Resources/miterjoin.svg",
    ":/Resources/more.svg",
    ":/Resources/move.png",
    ":/Resources/movie.png",
    ":/Resources/near1.svg",
    ":/Resources/near2.svg",
    ":/Resources/near3.svg",
    ":/Resources/newframe.svg",
    ":/Resources/nextonion.svg",
    ":/Resources/node_break.svg",
    ":/Resources/node_sharp.svg",
    ":/Resources/node_smooth.svg",
    ":/Resources/onion.svg",
    ":/Resources/onionskin_close.svg",
    ":/Resources/onionskin_eye_closed.svg",
    ":/Resources/onionskin_eye_open.svg",
    ":/Resources/onionskin_opacity_link.svg",
    ":/Resources/onionskin_opacity_unlink.svg",
    ":/Resources/overlays.svg",
    ":/Resources/path_bypass.svg",
    ":/Resources/path_circle.svg",
    ":/Resources/path_line.svg",
    ":/Resources/path_rectangle.svg",
    ":/Resources/pause.svg",
    ":/Resources/pause_disabled.svg",
    ":/Resources/pen_tool.svg",
    ":/Resources/penpressure.png",
    ":/Resources/pick.svg",
    ":/Resources/play.svg",
    ":/Resources/play_disabled.svg",
    ":/Resources/playreverse.svg",
    ":/Resources/plus.svg",
    ":/Resources/preview.png",
    ":/Resources/prevonion.svg",
    ":/Resources/properties_tab_fx.svg",
    ":/Resources/properties_tab_library.svg",
    ":/Resources/properties_tab_physics.svg",
    ":/Resources/properties_tab_properties.svg",
    ":/Resources/properties_tab_sound.svg",
    ":/Resources/psd.svg",
    ":/Resources/record.svg",
    ":/Resources/record_disabled.svg",
    ":/Resources/red_x.png",
    ":/Resources/redo.svg",
    ":/Resources/repeat_icon.svg",
    ":/Resources/resetviewer.png",
    ":/Resources/roundcap.svg",
    ":/Resources/roundjoin.svg",
    ":/Resources/ruleofthirds.svg",
    ":/Resources/sculpt.png",
    ":/Resources/send_back.png",
    ":/Resources/shortplay.svg",
    ":/Resources/smallCamera.svg",
    ":/Resources/sound.svg",
    ":/Resources/sound_off.svg",
    ":/Resources/sound_on.svg",
    ":/Resources/split_figure.svg",
    ":/Resources/squarecap.svg",
    ":/Resources/static.png",
    ":/Resources/stop.svg",
    ":/Resources/stop_disabled.svg",
    ":/Resources/stopmotion_tab_camera.svg",
    ":/Resources/stopmotion_tab_light.svg",
    ":/Resources/stopmotion_tab_options.svg",
    ":/Resources/stopmotion_tab_tests.svg",
    ":/Resources/temp_root.svg",
    ":/Resources/text_tool.png",
    ":/Resources/trash.svg",
    ":/Resources/tween.png",
    ":/Resources/undo.png",
    ":/Resources/undo.svg",
    ":/Resources/width_tool.svg",
    ":/Resources/wrench.svg",
    ":/Resources/yellowSmallCamera.svg",
    ":/Resources/yellow_sound.svg",
};

QStringList picturePaths()
{
    QStringList paths;
    for (const char* path : kPictures)
        paths << QString::fromLatin1(path);
    return paths;
}

// Pixels that are more than faintly covered.
int inkedPixels(const QImage& image)
{
    // One format for all pictures lets the alpha be read the same way. A picture without an alpha
    // channel becomes fully opaque here, so all its pixels count as inked.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    // Alpha runs from 0 to 255, and only values from 65 up count. A faint shadow or the soft rim
    // of a line at 64 or less adds nothing.
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            inked += qAlpha(argb.pixel(x, y)) > 64 ? 1 : 0;
    return inked;
}

} // namespace

TEST(ResourcePictures, EveryPathLoadsAsAPictureWithInk)
{
    for (const QString& path : picturePaths()) {
        // A reader is used rather than loading a QImage directly, because it can say why a picture
        // failed.
        QImageReader reader(path);
        const QImage image = reader.read();
        // A picture that does not load ends the test, since its size and pixels mean nothing. The
        // checks below only record a failure and let the loop go on to the next path.
        ASSERT_FALSE(image.isNull())
            << path.toStdString() << ": " << reader.errorString().toStdString();
        // A blank or nearly blank picture would show as a hole in a tool bar: at least 3 % of
        // the picture carries a line or a fill.
        const int area = image.width() * image.height();
        // Multiplying both sides keeps the comparison in whole numbers. A 16 by 16 picture has 256
        // pixels, so the right side is 768: 8 inked pixels give 800 and pass, 7 give 700 and fail.
        EXPECT_GT(inkedPixels(image) * 100, area * 3) << path.toStdString();
        EXPECT_FALSE(QPixmap(path).isNull()) << path.toStdString();
    }
}

TEST(ResourcePictures, IconsStaySharpAtTwiceThePixelRatio)
{
    // Widgets show these at 12 to 24 logical pixels. A rendered picture must hold at least twice
    // the largest of those, so a 2x screen never scales one up; an SVG scales freely.
    for (const QString& path : picturePaths()) {
        if (path.endsWith(QLatin1String(".png"))) {
            // The reader is asked for the size alone, without decoding the picture. If it cannot
            // tell, the size is invalid, with sides of -1, and the check below fails.
            const QSize size = QImageReader(path).size();
            // The shorter side is measured, so a wide but low picture cannot pass on its width.
            // The limit is twice the largest display size, 2 × 24 = 48.
            EXPECT_GE(qMin(size.width(), size.height()), 48) << path.toStdString();
        }
        // Asked for 16 by 16 at ratio 2: the longer side fills 16 logical and 32 device pixels.
        const QPixmap pixmap = QIcon(path).pixmap(QSize(16, 16), 2.0);
        // The logical size is the pixel size divided by the ratio, so 32 device pixels at ratio 2
        // make 16. It is a floating-point size, hence the rounding below.
        const QSizeF logical = pixmap.deviceIndependentSize();
        EXPECT_EQ(qRound(qMax(logical.width(), logical.height())), 16) << path.toStdString();
        // QIcon does not enlarge a PNG beyond its own pixels, so one of 24 by 24 would give 24
        // here and fail. Only the longer side is checked, as the proportions are kept: 64 by 48
        // comes out as 32 by 24.
        EXPECT_EQ(qMax(pixmap.width(), pixmap.height()), 32) << path.toStdString();
        // Some ink must survive the scaling. The 3 % share is asked only of the picture at its own
        // size.
        EXPECT_GT(inkedPixels(pixmap.toImage()), 0) << path.toStdString();
    }
}

TEST(ResourcePictures, TheCodeLoadsNoPictureMissingFromTheList)
{
    // Reads the program's sources for picture paths, so that a path added to the code without
    // its picture fails here rather than showing an empty button.
    const QString sources = vktest::fixturePath(QStringLiteral("../../src"));
    // Walking a folder that does not exist yields no files and no error, so its presence is
    // checked first.
    ASSERT_TRUE(QFile::exists(sources)) << sources.toStdString();
    const QStringList paths = picturePaths();
    // The set answers the exact lookup made for each path found. The list is kept beside it for
    // the numbered families, which have to be tried against every entry.
    const QSet<QString> listed(paths.cbegin(), paths.cend());
    // Matches a whole quoted path, with or without the slash after the colon, and captures it
    // without its quotes. The raw string has the delimiter "re" because the pattern itself
    // contains a bracket followed by a quote, which would end a plain raw string. A path joined
    // from pieces at run time does not match, so picture paths should be written as one literal.
    const QRegularExpression literal(QStringLiteral(R"re("(:/?Resources/[^"]+\.(?:png|svg))")re"));
    int found = 0;
    QDirIterator it(sources, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // The search runs over plain text, so a quoted path inside a source comment counts as well
        // and must be listed too.
        for (const QRegularExpressionMatch& m : literal.globalMatch(text)) {
            ++found;
            // A numbered family ("layer%1.png") needs at least one member in the list.
            const QString path = m.captured(1);
            bool known = listed.contains(path);
            if (!known && path.contains(QStringLiteral("%1"))) {
                // For example, ":/Resources/layer%1.png" splits into ":/Resources/layer" and
                // ".png". Joined again with a run of digits between them, it matches layer1.png,
                // layer2.png and layer3.png.
                QStringList pieces = path.split(QStringLiteral("%1"));
                // The pieces are escaped one by one before the digit pattern goes in. Otherwise
                // the dot in ".png" would stand for any character.
                for (QString& piece : pieces)
                    piece = QRegularExpression::escape(piece);
                // The anchors make the pattern cover the whole path. The family "layer%1.png"
                // therefore does not accept layer1disabled.png, which belongs to a family of its
                // own.
                const QRegularExpression family(
                    QLatin1Char('^') + pieces.join(QStringLiteral("\\d+")) + QLatin1Char('$'));
                known = std::any_of(paths.cbegin(), paths.cend(),
                                    [&](const QString& p) { return family.match(p).hasMatch(); });
            }
            // A failure is recorded without stopping, so one run names each unlisted path together
            // with the file that uses it.
            EXPECT_TRUE(known) << m.captured(1).toStdString() << " in "
                               << file.fileName().toStdString();
        }
    }
    // Had the pattern stopped matching anything, the loop would check nothing and pass, so at
    // least one path must have been seen.
    EXPECT_GT(found, 0);
}

// The size has to be exact: at 17 pixels wide a marker would run into its neighbour, and at 15 it
// would leave a gap.
TEST(ResourcePictures, TimelineMarkersHaveTheirDrawnSize)
{
    // The frame markers are drawn at the pictures' own size, side by side 16 px apart.
    for (const char* path : {":/Resources/sound.svg", ":/Resources/yellow_sound.svg",
                             ":/Resources/smallCamera.svg", ":/Resources/yellowSmallCamera.svg"})
        EXPECT_EQ(QImageReader(QString::fromLatin1(path)).size(), QSize(16, 16)) << path;
}

TEST(ResourcePictures, WindowIconAndAboutLogoShowOneMark)
{
    const QImage window = QImage(QStringLiteral(":/Resources/logo.png"));
    const QImage about = QImage(QStringLiteral(":Resources/logo_about.png"));
    // Both must load before they are compared, because scaling a null image gives another null
    // image with no pixels to read.
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(about.isNull());
    // The two files may differ in size, so both are brought to 32 by 32, where pixels at the same
    // place can be compared. The smooth scaling averages fine detail in both.
    const QImage a = window.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
    const QImage b = about.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                         .convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The difference of two pixels is that of their most distant channel. Reds of 200 and
            // 140 with the rest equal give 60, which is over 48 and counts. Alpha takes part, so a
            // clear pixel against a solid one of the same colour counts too.
            const int d = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                               qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            differing += d > 48 ? 1 : 0;
        }
    // Scaling from two sizes leaves a few edge pixels apart; a different mark moves hundreds.
    EXPECT_LT(differing, 32);
}

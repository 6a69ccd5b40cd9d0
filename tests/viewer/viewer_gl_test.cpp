/*
 * Checks the helpers around the canvas's OpenGL setup: reading the version string, accepting or
 * refusing a driver, sizing the effect framebuffers, reading the debug variable and cropping a
 * texture for compositing. Each helper is called with plain values, and a lambda answers in place
 * of the driver where blit support is asked for, so these tests create no GL context. Most tests
 * walk a table of cases, and a scoped trace names the failing row.
 */
#include "viewer/viewer_gl.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(GlVersionString, MajorAndMinorComeFromTheStartOrFromTheFallback)
{
    // No string below spells out 4.6, so a result of 4.6 can only have come from the fallback. For
    // "4" the whole pair is replaced, not the minor number alone.
    const GlVersion fallback{4, 6};
    const struct
    {
        const char* text;
        int major;
        int minor;
    } cases[] = {
        {"4.1 Metal - 88", 4, 1},
        {"4.5 (Core Profile) Mesa 22.3.6", 4, 5},
        {"3.1 Mesa 10.0", 3, 1},
        {"2.1 INTEL-1.2", 2, 1},
        {"4", 4, 6},             // no dot: the context's own version
        {"OpenGL ES 3.2", 4, 6}, // no leading number
        {"", 4, 6},
        {nullptr, 4, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        const GlVersion v = parseGlVersionString(c.text, fallback);
        EXPECT_EQ(v.major, c.major);
        EXPECT_EQ(v.minor, c.minor);
    }
}

TEST(GlCapabilities, VersionsBelow32FailWithTheDetectedNumbers)
{
    const struct
    {
        GlVersion version;
        bool ok;
        // Null for accepted versions, since it is read only in the branch that expects an error.
        const char* detected;
    } cases[] = {
        {{4, 1}, true, nullptr}, {{3, 2}, true, nullptr}, {{4, 5}, true, nullptr},
        {{3, 1}, false, "3.1"},  {{3, 0}, false, "3.0"},  {{2, 1}, false, "2.1"},
        {{1, 5}, false, "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version.major << "." << c.version.minor);
        // A marker text: if it survives the call, an accepted driver left the caller's string
        // alone.
        QString error = QStringLiteral("untouched");
        bool blitAsked = false;
        const bool ok = judgeOpenGlCapabilities(
            c.version,
            [&] {
                blitAsked = true;
                return true;
            },
            &error);
        EXPECT_EQ(ok, c.ok);
        // The version is judged first: at 3.1 the blit callback must not run at all, at 3.2 it
        // must.
        EXPECT_EQ(blitAsked, c.ok);
        if (c.ok) {
            EXPECT_EQ(error, QStringLiteral("untouched"));
        } else {
            EXPECT_EQ(error, QStringLiteral("OpenGL 3.2 or newer is required (detected %1). Update "
                                            "your graphics drivers or use a system with a "
                                            "supported GPU.")
                                 .arg(QString::fromLatin1(c.detected)));
        }
    }
}

TEST(GlCapabilities, WithoutFramebufferBlitsTheDriverIsRefused)
{
    QString error;
    // 4.1 passes the version check, so the callback's false is the only reason for this refusal.
    EXPECT_FALSE(judgeOpenGlCapabilities(
        {4, 1}, [] { return false; }, &error));
    EXPECT_EQ(error, QStringLiteral("Your OpenGL driver does not support framebuffer blit, which "
                                    "Vellumkin needs for export and stamp rendering."));
    // Without a place for the text the answer is the same.
    EXPECT_FALSE(judgeOpenGlCapabilities(
        {3, 1}, [] { return true; }, nullptr));
    EXPECT_TRUE(judgeOpenGlCapabilities(
        {3, 3}, [] { return true; }, nullptr));
}

TEST(InteractiveFxFbos, SevenFullFourHalfFourQuarter)
{
    const struct
    {
        // Halves and quarters round down but never below 1: 3 x 9 gives 1 x 4, then 3 / 4 = 0 is
        // raised to 1 and 9 / 4 = 2.
        QSize main;
        QSize half;
        QSize quarter;
    } cases[] = {
        {{1001, 601}, {500, 300}, {250, 150}},
        {{1, 1}, {1, 1}, {1, 1}},
        {{3, 9}, {1, 4}, {1, 2}},
        {{1920, 1080}, {960, 540}, {480, 270}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.main.width());
        const auto sizes = interactiveFxFboSizes(c.main);
        // Stops the test here on a wrong count, because the loop below indexes up to 14.
        ASSERT_EQ(sizes.size(), 15u);
        for (int i = 0; i < 15; ++i) {
            // The order matters too: indices 0 to 6 are full size, 7 to 10 half and 11 to 14
            // quarter.
            const QSize expected = i < 7 ? c.main : (i < 11 ? c.half : c.quarter);
            EXPECT_EQ(sizes[i], expected) << "framebuffer " << i;
        }
    }
}

TEST(InkGlDebug, TheVariableCountsAsAnIntegerOtherThanZero)
{
    const struct
    {
        // Text without a number, such as "yes", counts as 0 and so as off, while a negative number
        // is on.
        const char* value;
        bool set;
        bool on;
    } cases[] = {
        {"", false, false}, {"0", true, false}, {"yes", true, false}, {"2", true, true},
        {"1", true, true},  {"-1", true, true}, {"", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(inkGlDebugFromEnvironment(QByteArray(c.value), c.set), c.on);
    }
    EXPECT_EQ(
        initializeGlDiagnosticLine(true),
        QStringLiteral("[InkGL] initializeGL (debug=on, set VREL_INK_GL_DEBUG=0 to silence)"));
    EXPECT_EQ(
        initializeGlDiagnosticLine(false),
        QStringLiteral("[InkGL] initializeGL (debug=off, set VREL_INK_GL_DEBUG=0 to silence)"));
}

TEST(CompositeCrop, APaddedFigureTextureLosesItsMarginOthersAreCentred)
{
    // A 100 x 80 texture with a margin of 10 onto an 80 x 60 target: the inner 80 x 60 texels.
    const TexCrop padded = alphaBlendTexCrop(QSize(80, 60), QSize(100, 80), 10);
    // Origin and scale are fractions of the texture, each axis by its own size: the same margin of
    // 10 is 0.1 across and 0.125 down.
    EXPECT_FLOAT_EQ(padded.originX, 10.0f / 100.0f);
    EXPECT_FLOAT_EQ(padded.originY, 10.0f / 80.0f);
    EXPECT_FLOAT_EQ(padded.scaleX, 80.0f / 100.0f);
    EXPECT_FLOAT_EQ(padded.scaleY, 60.0f / 80.0f);

    // Onto 50 x 50 (smaller than the texture less its margins): the centred 50 x 50 texels.
    const TexCrop centred = alphaBlendTexCrop(QSize(50, 50), QSize(100, 80), 10);
    // Half of what is left over on each axis, (100 - 50) / 2 = 25 and (80 - 50) / 2 = 15; the
    // margin of 10 plays no part.
    EXPECT_FLOAT_EQ(centred.originX, 25.0f / 100.0f);
    EXPECT_FLOAT_EQ(centred.originY, 15.0f / 80.0f);
    EXPECT_FLOAT_EQ(centred.scaleX, 50.0f / 100.0f);
    EXPECT_FLOAT_EQ(centred.scaleY, 50.0f / 80.0f);

    // Without a margin a larger target stretches the whole texture.
    const TexCrop whole = alphaBlendTexCrop(QSize(200, 160), QSize(100, 80), 0);
    // Centring unclamped would give an origin of (100 - 200) / 2 = -50 texels and a scale of 2;
    // the crop stays within the texture instead.
    EXPECT_FLOAT_EQ(whole.originX, 0.0f);
    EXPECT_FLOAT_EQ(whole.scaleX, 1.0f);
    EXPECT_FLOAT_EQ(whole.scaleY, 1.0f);
}

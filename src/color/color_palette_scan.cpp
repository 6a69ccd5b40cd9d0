/*
 * Reads palette JSON straight from the bytes into palettes, without building a document first.
 * Scanner walks the input once with a single moving position, and the object functions below it
 * hand it callbacks that pick the members of a palette, swatch, paint or stop and skip the rest. A
 * false return from any step travels up unchanged and ends the scan, after which scanLibrary and
 * scanPalette reset their outputs, so a caller gets a complete result or an empty one. Paints and
 * swatch kinds are settled by the ColorPaletteJson functions, which keeps the results equal to
 * those of the document reader.
 */
#include "color/color_palette_scan.h"

#include "color/color_palette_json.h"

#include <QJsonValue>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace ColorPaletteScan {

namespace {

// Far below the document reader's own limit; palette files nest four levels.
constexpr int kMaxDepth = 64;
// All eight bytes are equal, so comparing a loaded word with this works in either byte order.
constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;

// These four are the whole of JSON's white space; a wider test such as the C library's isspace
// would let through files that are not JSON.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Three bytes are enough because the code comes from four hex digits and so is at most 0xffff, and
// escape() has already refused surrogates. U+00E9 becomes c3 a9.
void appendUtf8(std::string* out, char32_t code)
{
    if (code < 0x80) {
        out->push_back(char(code));
    } else if (code < 0x800) {
        out->push_back(char(0xc0 | (code >> 6)));
        out->push_back(char(0x80 | (code & 0x3f)));
    } else {
        out->push_back(char(0xe0 | (code >> 12)));
        out->push_back(char(0x80 | ((code >> 6) & 0x3f)));
        out->push_back(char(0x80 | (code & 0x3f)));
    }
}

// Every method returns false both for malformed input and for input the scanner is not sure to
// read as the document reader does; the caller cannot tell them apart and need not.
class Scanner
{
public:
    Scanner(const char* begin, const char* end) : m_p(begin), m_end(end) {}

    // Trailing white space is allowed; other bytes after the top-level value make the scan fail.
    bool atEnd()
    {
        skipSpace();
        return m_p == m_end;
    }

    // Returns '\0' at the end of input. The switches on it then fall to number(), which refuses,
    // so running out of input needs no case of its own. It also leaves m_p on the value's first
    // byte, which literal() relies on.
    char peek()
    {
        skipSpace();
        return m_p < m_end ? *m_p : '\0';
    }

    // `member(key)` reads the member's value.
    template <typename Member> bool object(Member&& member)
    {
        // The depth is raised only once the brace is found, and is not lowered on the failing
        // returns, since a failure abandons the whole scanner.
        if (!consume('{') || ++m_depth > kMaxDepth)
            return false;
        if (!consume('}')) {
            do {
                std::string_view key;
                // The callback must consume exactly one value, because the loop next expects a
                // comma or the closing brace. A comma leads back to plainKey, so {"a":1,} is
                // refused. The key is a view into the input bytes, not a copy.
                if (!plainKey(&key) || !consume(':') || !member(key))
                    return false;
            } while (consume(','));
            if (!consume('}'))
                return false;
        }
        --m_depth;
        return true;
    }

    // `element()` reads one element.
    template <typename Element> bool array(Element&& element)
    {
        // Shares the depth counter with object(), so arrays and objects nested in each other count
        // together towards the limit.
        if (!consume('[') || ++m_depth > kMaxDepth)
            return false;
        if (!consume(']')) {
            do {
                if (!element())
                    return false;
            } while (consume(','));
            if (!consume(']'))
                return false;
        }
        --m_depth;
        return true;
    }

    // A string member read as `QJsonValue::toString()` reads it: other types give "".
    bool text(QString* out)
    {
        if (peek() == '"')
            return string(out);
        // Cleared so that a wrong type gives "", and the value is still checked as it is skipped.
        out->clear();
        return skipValue();
    }

    // Any value as the document would hold it; arrays and objects are skipped and stand as empty
    // ones, which is all the readers' conversions see of them.
    bool value(QJsonValue* out)
    {
        switch (peek()) {
        case '{':
            *out = QJsonValue(QJsonValue::Object);
            return skipValue();
        case '[':
            *out = QJsonValue(QJsonValue::Array);
            return skipValue();
        case '"': {
            QString s;
            if (!string(&s))
                return false;
            *out = QJsonValue(s);
            return true;
        }
        case 't':
            *out = QJsonValue(true);
            // The output is set before the word is verified; that is harmless because a false
            // return discards the whole result.
            return literal("true");
        case 'f':
            *out = QJsonValue(false);
            return literal("false");
        case 'n':
            *out = QJsonValue(QJsonValue::Null);
            return literal("null");
        default:
            return number(out);
        }
    }

    // Skipping still checks the full grammar, so a malformed member nobody reads fails the scan
    // too. The recursion is bounded by the depth limit in object() and array().
    bool skipValue()
    {
        switch (peek()) {
        case '{':
            return object([this](std::string_view) { return skipValue(); });
        case '[':
            return array([this] { return skipValue(); });
        case '"':
            return string(nullptr);
        case 't':
            return literal("true");
        case 'f':
            return literal("false");
        case 'n':
            return literal("null");
        default:
            return number(nullptr);
        }
    }

private:
    void skipSpace()
    {
        // Indented files are mostly a line break and a run of spaces: the spaces go eight at a
        // time.
        const char* p = m_p;
        for (;;) {
            std::uint64_t word;
            // The length test must come before the copy, which would otherwise read past the end.
            // memcpy is used because p need not be aligned for a 64-bit load.
            while (m_end - p >= 8 && (std::memcpy(&word, p, sizeof word), word == kEightSpaces))
                p += 8;
            if (p == m_end || !isSpace(*p))
                break;
            // One byte is taken, then the eight-byte step is tried again: a line break and 20
            // spaces take one single step, two words and four more single steps.
            ++p;
        }
        m_p = p;
    }

    bool consume(char c)
    {
        skipSpace();
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // What follows the word is not looked at: "truex" passes here, and then fails in the enclosing
    // object or array, which finds no comma or closing bracket.
    bool literal(std::string_view word)
    {
        if (std::size_t(m_end - m_p) < word.size() || std::string_view(m_p, word.size()) != word)
            return false;
        m_p += word.size();
        return true;
    }

    // A member name of plain printable ASCII without escapes; any other gives up.
    bool plainKey(std::string_view* key)
    {
        if (!consume('"'))
            return false;
        const char* start = m_p;
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                *key = std::string_view(start, std::size_t(m_p - start));
                ++m_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                return false;
            ++m_p;
        }
        return false;
    }

    // A string value, decoded into `out` when it is given. Raw bytes must be valid UTF-8 (no
    // overlong forms, no surrogates); escapes are the standard ones, \u outside the surrogates.
    bool string(QString* out)
    {
        if (!consume('"'))
            return false;
        const char* start = m_p;
        // Plain ASCII, the usual case, is taken as it is.
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                // The bytes passed over are all below 0x80, where Latin-1 and UTF-8 agree, so this
                // needs no decoding buffer.
                if (out)
                    *out = QString::fromLatin1(start, m_p - start);
                ++m_p;
                return true;
            }
            if (c == '\\' || c < 0x20 || c >= 0x80)
                break;
            ++m_p;
        }
        // Keeps the plain part already passed; the second loop goes on from the byte that stopped
        // the first. If the input ended instead, that loop does not run and the unterminated
        // string is refused.
        std::string decoded(start, std::size_t(m_p - start));
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '"') {
                if (out)
                    *out = QString::fromUtf8(decoded.data(), qsizetype(decoded.size()));
                ++m_p;
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!escape(&decoded))
                    return false;
            } else if (c < 0x80) {
                decoded.push_back(char(c));
                ++m_p;
            } else {
                // The sequence is checked before it is appended, so fromUtf8 gets well-formed
                // input and has no need to put in replacement characters that could differ from
                // the document reader's.
                const int length = utf8Length();
                if (length == 0)
                    return false;
                decoded.append(m_p, std::size_t(length));
                m_p += length;
            }
        }
        return false;
    }

    bool escape(std::string* out)
    {
        if (m_end - m_p < 2)
            return false;
        const char kind = m_p[1];
        m_p += 2;
        switch (kind) {
        case '"':
        case '\\':
        case '/':
            out->push_back(kind);
            return true;
        case 'b':
            out->push_back('\b');
            return true;
        case 'f':
            out->push_back('\f');
            return true;
        case 'n':
            out->push_back('\n');
            return true;
        case 'r':
            out->push_back('\r');
            return true;
        case 't':
            out->push_back('\t');
            return true;
        case 'u': {
            if (m_end - m_p < 4)
                return false;
            char32_t code = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(m_p[i]);
                if (digit < 0)
                    return false;
                code = code * 16 + char32_t(digit);
            }
            m_p += 4;
            if (code >= 0xd800 && code <= 0xdfff)
                return false;
            appendUtf8(out, code);
            return true;
        }
        default:
            return false;
        }
    }

    // The length of the well-formed UTF-8 sequence at m_p (its first byte is 0x80 or above), or
    // 0 when it is not one.
    int utf8Length() const
    {
        const auto* u = reinterpret_cast<const unsigned char*>(m_p);
        const std::ptrdiff_t left = m_end - m_p;
        // The index is tested against the bytes left first, so a sequence cut off by the end of
        // input gives 0 instead of reading beyond it.
        const auto continuation = [&](int i, unsigned char low = 0x80, unsigned char high = 0xbf) {
            return i < left && u[i] >= low && u[i] <= high;
        };
        const unsigned char b = u[0];
        // c0 and c1 are left out because they could only start overlong forms of ASCII.
        if (b >= 0xc2 && b <= 0xdf)
            return continuation(1) ? 2 : 0;
        // After e0 a second byte below a0 would encode a value under 0x800, which belongs in two
        // bytes.
        if (b == 0xe0)
            return continuation(1, 0xa0) && continuation(2) ? 3 : 0;
        if ((b >= 0xe1 && b <= 0xec) || b == 0xee || b == 0xef)
            return continuation(1) && continuation(2) ? 3 : 0;
        // The second byte stops at 9f because ed a0 would begin the surrogates at U+D800.
        if (b == 0xed)
            return continuation(1, 0x80, 0x9f) && continuation(2) ? 3 : 0;
        // After f0 a second byte below 90 would encode a value under U+10000, which belongs in
        // three bytes.
        if (b == 0xf0)
            return continuation(1, 0x90) && continuation(2) && continuation(3) ? 4 : 0;
        if (b >= 0xf1 && b <= 0xf3)
            return continuation(1) && continuation(2) && continuation(3) ? 4 : 0;
        // f4 8f bf bf is U+10FFFF, the last code point, so the second byte may not go above 8f.
        if (b == 0xf4)
            return continuation(1, 0x80, 0x8f) && continuation(2) && continuation(3) ? 4 : 0;
        return 0;
    }

    // A number in the strict grammar. The document keeps a text without fraction or exponent
    // that fits 64 bits as an integer and anything else as a double; the readers' conversions
    // give the same for either form of an integral value, so only the value has to match.
    bool number(QJsonValue* out)
    {
        skipSpace();
        const char* start = m_p;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        // A leading zero ends the integer part at once: for 01 the scan stops before the 1, and
        // the enclosing object or array then refuses it.
        if (m_p < m_end && *m_p == '0') {
            ++m_p;
        } else if (m_p < m_end && *m_p >= '1' && *m_p <= '9') {
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        } else {
            return false;
        }
        bool integral = true;
        if (m_p < m_end && *m_p == '.') {
            integral = false;
            ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        // Remembered so that the zero check below looks at the digits before the exponent and not
        // at those of the exponent.
        const char* mantissaEnd = m_p;
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            integral = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p == m_end || !isDigit(*m_p))
                return false;
            while (m_p < m_end && isDigit(*m_p))
                ++m_p;
        }
        // Skipped numbers are converted too: the document reader refuses a file for one it
        // cannot hold, wherever it stands.
        if (integral) {
            long long n = 0;
            // from_chars ignores the locale, so the decimal point stays a point. Comparing end
            // with m_p makes sure the text converted is the same text the grammar accepted.
            const auto [end, error] = std::from_chars(start, m_p, n);
            // 9223372036854775807 is still taken; one more gives up here instead of being rounded
            // to a double.
            if (error != std::errc() || end != m_p)
                return false; // beyond 64 bits
            if (out)
                *out = QJsonValue(qint64(n));
            return true;
        }
        double d = 0.0;
        const auto [end, error] = std::from_chars(start, m_p, d);
        if (error != std::errc() || end != m_p || !std::isfinite(d))
            return false;
        // Underflow (to zero or below the normal range) is where parsers part ways.
        if (d != 0.0 && std::fabs(d) < std::numeric_limits<double>::min())
            return false;
        // A zero is believed only if its text has no digit from 1 to 9 before the exponent: 0.0
        // and 0e5 pass, whereas a tiny number that came out as zero does not.
        if (d == 0.0) {
            for (const char* c = start; c < mantissaEnd; ++c) {
                if (*c >= '1' && *c <= '9')
                    return false;
            }
        }
        if (out)
            *out = QJsonValue(d);
        return true;
    }

    const char* m_p;
    const char* m_end;
    int m_depth = 0;
};

// Members that the readers look at must appear once: which of two the document keeps is the
// document reader's business.
struct Seen
{
    // One bit for each member number. The numbers have meaning only within one object, since each
    // object function makes its own Seen: first(2) tests and sets bit value 4, and a second
    // first(2) on the same instance returns false.
    unsigned bits = 0;
    bool first(int member)
    {
        const unsigned bit = 1u << member;
        if (bits & bit)
            return false;
        bits |= bit;
        return true;
    }
};

bool stopObject(Scanner& scan, ColorPaletteJson::PaintMembers::Stop* stop)
{
    Seen seen;
    return scan.object([&](std::string_view key) {
        // The check stands before the read, so a repeated member fails without overwriting the
        // value already stored. Unknown names go to skipValue and may repeat.
        if (key == "position")
            return seen.first(0) && scan.value(&stop->position);
        if (key == "color")
            return seen.first(1) && scan.text(&stop->color);
        return scan.skipValue();
    });
}

bool paintObject(Scanner& scan, ColorPaletteJson::PaintMembers* paint)
{
    Seen seen;
    return scan.object([&](std::string_view key) {
        if (key == "stops") {
            if (!seen.first(0))
                return false;
            // Set before the type is known, because PaintMembers records presence: "stops": 5
            // counts as present with no elements, as in swatchFromJson.
            paint->hasStops = true;
            if (scan.peek() != '[')
                return scan.skipValue();
            return scan.array([&] {
                // Added before looking at the element, so one that is not an object leaves a
                // default stop, as the document reader does. The pointer to back() stays good
                // because stopObject does not touch the vector.
                paint->stops.emplace_back();
                if (scan.peek() != '{')
                    return scan.skipValue();
                return stopObject(scan, &paint->stops.back());
            });
        }
        if (key == "type")
            return seen.first(1) && scan.value(&paint->type);
        if (key == "angle")
            return seen.first(2) && scan.value(&paint->angle);
        if (key == "direction")
            return seen.first(3) && scan.value(&paint->direction);
        if (key == "colorOrder")
            return seen.first(4) && scan.text(&paint->colorOrder);
        return scan.skipValue();
    });
}

bool swatchObject(Scanner& scan, PaletteSwatch* swatch)
{
    Seen seen;
    QString kind;
    ColorPaletteJson::PaintMembers paint;
    const bool read = scan.object([&](std::string_view key) {
        if (key == "id")
            return seen.first(0) && scan.text(&swatch->id);
        if (key == "name")
            return seen.first(1) && scan.text(&swatch->name);
        if (key == "kind")
            return seen.first(2) && scan.text(&kind);
        if (key == "paint") {
            if (!seen.first(3))
                return false;
            // A paint of another type leaves hasStops false, and the swatch keeps its default
            // paint.
            if (scan.peek() != '{')
                return scan.skipValue();
            return paintObject(scan, &paint);
        }
        return scan.skipValue();
    });
    if (!read)
        return false;
    // Conversion waits until the object is closed because members may come in any order:
    // "colorOrder" may follow "stops", and it decides how their colours are read. A missing kind
    // leaves the text empty, which gives a preset.
    swatch->kind = ColorPaletteJson::swatchKindFromText(kind);
    ColorPaletteJson::paintFromMembers(paint, &swatch->paint);
    return true;
}

bool paletteObject(Scanner& scan, ColorPalette* palette, qint64* swatchCount, qint64 maxSwatches)
{
    Seen seen;
    return scan.object([&](std::string_view key) {
        if (key == "id")
            return seen.first(0) && scan.text(&palette->id);
        if (key == "name")
            return seen.first(1) && scan.text(&palette->name);
        if (key == "builtIn") {
            QJsonValue value;
            if (!seen.first(2) || !scan.value(&value))
                return false;
            // Anything but a JSON true gives false, numbers and texts included.
            palette->builtIn = value.toBool(false);
            return true;
        }
        if (key == "swatches") {
            if (!seen.first(3))
                return false;
            if (scan.peek() != '[')
                return scan.skipValue();
            return scan.array([&] {
                // The count runs on across the palettes of one file, so the limit holds for the
                // total. It is raised before the swatch is added, and elements that are not
                // objects count too: with a limit of 200000, exactly that many pass and the next
                // one fails.
                if (++*swatchCount > maxSwatches)
                    return false;
                palette->swatches.append(PaletteSwatch());
                if (scan.peek() != '{')
                    return scan.skipValue();
                return swatchObject(scan, &palette->swatches.back());
            });
        }
        return scan.skipValue();
    });
}

} // namespace

// Succeeds with an empty list when the object has no "palettes" or holds another type there.
// Palettes with an empty id are kept, so filtering them is left to the caller. After a failure the
// count is 0 again, so it does not tell whether the limit was the cause.
bool scanLibrary(const QByteArray& bytes, QList<ColorPalette>* palettes, qint64* swatchCount,
                 qint64 maxSwatches)
{
    palettes->clear();
    *swatchCount = 0;
    Scanner scan(bytes.constData(), bytes.constData() + bytes.size());
    bool seenPalettes = false;
    const bool read = scan.object([&](std::string_view key) {
        if (key != "palettes")
            return scan.skipValue();
        // A second "palettes" member gives up, as Seen does for the inner objects.
        if (seenPalettes)
            return false;
        seenPalettes = true;
        if (scan.peek() != '[')
            return scan.skipValue();
        return scan.array([&] {
            // An element that is not an object still leaves a default palette in the list, so
            // positions match the array.
            palettes->append(ColorPalette());
            if (scan.peek() != '{')
                return scan.skipValue();
            return paletteObject(scan, &palettes->back(), swatchCount, maxSwatches);
        });
    });
    // Without the atEnd test, a complete object followed by stray text would pass as a library.
    if (read && scan.atEnd())
        return true;
    palettes->clear();
    *swatchCount = 0;
    return false;
}

bool scanPalette(const QByteArray& bytes, ColorPalette* palette)
{
    *palette = ColorPalette();
    Scanner scan(bytes.constData(), bytes.constData() + bytes.size());
    qint64 swatches = 0;
    // The limit is the largest qint64, so swatches are in effect not limited here; the count is
    // needed only because paletteObject asks for one.
    if (scan.peek() == '{' &&
        paletteObject(scan, palette, &swatches, std::numeric_limits<qint64>::max()) && scan.atEnd())
        return true;
    *palette = ColorPalette();
    return false;
}

} // namespace ColorPaletteScan

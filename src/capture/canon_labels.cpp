/*
 * Fills the tables that pair the camera's numeric codes with label texts, and looks them up in
 * both directions. Each table builder pours a literal list into a map the caller owns, so a map
 * has to be built before its first lookup. From then on `labelOf` turns a code into its label and
 * `codeOf` turns a label back into the lowest code carrying it, from which `twinCode` can step to
 * a neighbour with the same label. `shownLabel` stands apart: it makes text for display and takes
 * no part in the lookups. No state is held here; whatever changes between calls is in the caller's
 * maps.
 */
#include "capture/canon_labels.h"

#include <QCoreApplication>

#include <initializer_list>
#include <iterator>

namespace {

// One row of a table as written in the source. It only points at its text; `fill` makes the copy
// that the map keeps.
struct LabelEntry
{
    // The map sorts by this as an unsigned number, whatever order the rows are written in.
    std::uint32_t code;
    const char* label;
};

// One insertion per entry in the table's own order; an entry never replaces an earlier one.
void fill(CanonLabelMap& map, std::initializer_list<LabelEntry> entries)
{
    // `emplace` leaves a code alone when the map already has it. Filling the same map twice is
    // therefore harmless, but a code that `labelOf` added earlier with an empty label would keep
    // that empty label, so the filling must come first.
    for (const LabelEntry& entry : entries)
        map.emplace(entry.code, QByteArray(entry.label));
}

// The largest 32-bit value, so in the tables that have this row it sorts last and has no entry
// after it. An ordinary lookup of the text "unknown" finds it like any other label.
constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;

} // namespace

namespace canonlabels {

// Some neighbouring codes share a label here: "1.2" stands under both 0x0C and 0x0D. `codeOf`
// answers 0x0C for it, and `twinCode` leads from there to 0x0D.
void buildAvMap(CanonLabelMap& map)
{
    // Labels are matched as text, not as numbers: "5.0" finds 0x2D, while "5" finds nothing. "00"
    // and "Auto" are likewise two separate entries, 0x00 and 0xFF.
    fill(map, {{0x00, "00"},         {0x08, "1"},   {0x0B, "1.1"}, {0x0C, "1.2"}, {0x0D, "1.2"},
               {0x10, "1.4"},        {0x13, "1.6"}, {0x14, "1.8"}, {0x15, "1.8"}, {0x18, "2"},
               {0x1B, "2.2"},        {0x1C, "2.5"}, {0x1D, "2.5"}, {0x20, "2.8"}, {0x23, "3.2"},
               {0x24, "3.5"},        {0x25, "3.5"}, {0x28, "4"},   {0x2B, "4.5"}, {0x2C, "4.5"},
               {0x2D, "5.0"},        {0x30, "5.6"}, {0x33, "6.3"}, {0x34, "6.7"}, {0x35, "7.1"},
               {0x38, "8"},          {0x3B, "9"},   {0x3C, "9.5"}, {0x3D, "10"},  {0x40, "11"},
               {0x43, "13"},         {0x44, "13"},  {0x45, "14"},  {0x48, "16"},  {0x4B, "18"},
               {0x4C, "19"},         {0x4D, "20"},  {0x50, "22"},  {0x53, "25"},  {0x54, "27"},
               {0x55, "29"},         {0x58, "32"},  {0x5B, "36"},  {0x5C, "38"},  {0x5D, "40"},
               {0x60, "45"},         {0x63, "51"},  {0x64, "54"},  {0x65, "57"},  {0x68, "64"},
               {0x6B, "72"},         {0x6C, "76"},  {0x6D, "80"},  {0x70, "91"},  {0xFF, "Auto"},
               {kUnknown, "unknown"}});
}

// Each label occurs once in this table, so `twinCode` finds no second code for an ISO value.
void buildIsoMap(CanonLabelMap& map)
{
    // A step of 8 in the code doubles the value: 0x48 is "100", 0x50 is "200" and 0x58 is "400".
    // The codes between them hold the intermediate values.
    fill(map, {{0x00, "Auto"},       {0x28, "6"},      {0x30, "12"},     {0x38, "25"},
               {0x40, "50"},         {0x48, "100"},    {0x4B, "125"},    {0x4D, "160"},
               {0x50, "200"},        {0x53, "250"},    {0x55, "320"},    {0x58, "400"},
               {0x5B, "500"},        {0x5D, "640"},    {0x60, "800"},    {0x63, "1000"},
               {0x65, "1250"},       {0x68, "1600"},   {0x6B, "2000"},   {0x6D, "2500"},
               {0x70, "3200"},       {0x73, "4000"},   {0x75, "5000"},   {0x78, "6400"},
               {0x7B, "8000"},       {0x7D, "10000"},  {0x80, "12800"},  {0x83, "16000"},
               {0x85, "20000"},      {0x88, "25600"},  {0x8B, "32000"},  {0x8D, "40000"},
               {0x90, "51200"},      {0x98, "102400"}, {0xA0, "204800"}, {0xA8, "409600"},
               {kUnknown, "unknown"}});
}

// The double quote stands for seconds: whole seconds before it, tenths after it.
void buildTvMap(CanonLabelMap& map)
{
    // So "3\"2" reads as 3.2 seconds and "0\"5" as half a second; from 0x48 on the labels are
    // plain fractions. Longer times have lower codes. Labels listed twice, such as "20\"" under
    // 0x14 and 0x15, stand under consecutive codes, which `twinCode` depends on because it looks
    // at the next entry only.
    fill(map, {{0x04, "Auto"},   {0x0C, "Bulb"},   {0x10, "30\""},   {0x13, "25\""},
               {0x14, "20\""},   {0x15, "20\""},   {0x18, "15\""},   {0x1B, "13\""},
               {0x1C, "10\""},   {0x1D, "10\""},   {0x20, "8\""},    {0x23, "6\""},
               {0x24, "6\""},    {0x25, "5\""},    {0x28, "4\""},    {0x2B, "3\"2"},
               {0x2C, "3\""},    {0x2D, "2\"5"},   {0x30, "2\""},    {0x33, "1\"6"},
               {0x34, "1\"5"},   {0x35, "1\"3"},   {0x38, "1\""},    {0x3B, "0\"8"},
               {0x3C, "0\"7"},   {0x3D, "0\"6"},   {0x40, "0\"5"},   {0x43, "0\"4"},
               {0x44, "0\"3"},   {0x45, "0\"3"},   {0x48, "1/4"},    {0x4B, "1/5"},
               {0x4C, "1/6"},    {0x4D, "1/6"},    {0x50, "1/8"},    {0x53, "1/10"},
               {0x54, "1/10"},   {0x55, "1/13"},   {0x58, "1/15"},   {0x5B, "1/20"},
               {0x5C, "1/20"},   {0x5D, "1/25"},   {0x60, "1/30"},   {0x63, "1/40"},
               {0x64, "1/45"},   {0x65, "1/50"},   {0x68, "1/60"},   {0x6B, "1/80"},
               {0x6C, "1/90"},   {0x6D, "1/100"},  {0x70, "1/125"},  {0x73, "1/160"},
               {0x74, "1/180"},  {0x75, "1/200"},  {0x78, "1/250"},  {0x7B, "1/320"},
               {0x7C, "1/350"},  {0x7D, "1/400"},  {0x80, "1/500"},  {0x83, "1/640"},
               {0x84, "1/750"},  {0x85, "1/800"},  {0x88, "1/1000"}, {0x8B, "1/1250"},
               {0x8C, "1/1500"}, {0x8D, "1/1600"}, {0x90, "1/2000"}, {0x93, "1/2500"},
               {0x94, "1/3000"}, {0x95, "1/3200"}, {0x98, "1/4000"}, {0x9B, "1/5000"},
               {0x9C, "1/6000"}, {0x9D, "1/6400"}, {0xA0, "1/8000"}, {kUnknown, "unknown"}});
}

// The codes have gaps, 0x12 and 0x15 among them. Asking `labelOf` for one of those gives an empty
// label, not the "unknown" text, which belongs to its own code alone.
void buildModeMap(CanonLabelMap& map)
{
    fill(map, {{0x00, "P"},
               {0x01, "Tv"},
               {0x02, "Av"},
               {0x03, "M"},
               {0x04, "Bulb"},
               {0x05, "A-DEP"},
               {0x06, "DEP"},
               {0x07, "C1"},
               {0x08, "Lock"},
               {0x09, "GreenMode"},
               {0x0A, "Night Portrait"},
               {0x0B, "Sports"},
               {0x0C, "Portrait"},
               {0x0D, "LandScape"},
               {0x0E, "Close-Up"},
               {0x0F, "No Strobo"},
               {0x10, "C2"},
               {0x11, "C3"},
               {0x13, "Creative Auto"},
               {0x14, "Movies"},
               {0x16, "Scene Intelligent Auto"},
               {0x19, "SCN"},
               {0x1D, "Creative filters"},
               {0x37, "FV"},
               {kUnknown, "unknown"}});
}

// A negative value's code is the byte-wide two's complement of the positive one's.
void buildExposureMap(CanonLabelMap& map)
{
    // For example "+1 2/3" is 0x0D, and 0x100 - 0x0D = 0xF3 is "-1 2/3". The keys are unsigned, so
    // in map order the negative values follow "+5" (0x28), running from "-5" (0xD8) up to "-1/3"
    // (0xFD). A code sign-extended to 32 bits, such as 0xFFFFFFFD, would be a different key and
    // miss its row.
    fill(map, {{0x00, "0"},      {0x03, "+1/3"},       {0x04, "+1/2"},   {0x05, "+2/3"},
               {0x08, "+1"},     {0x0B, "+1 1/3"},     {0x0C, "+1 1/2"}, {0x0D, "+1 2/3"},
               {0x10, "+2"},     {0x13, "+2 1/3"},     {0x14, "+2 1/2"}, {0x15, "+2 2/3"},
               {0x18, "+3"},     {0x1B, "+3 1/3"},     {0x1C, "+3 1/2"}, {0x1D, "+3 2/3"},
               {0x20, "+4"},     {0x23, "+4 1/3"},     {0x24, "+4 1/2"}, {0x25, "+4 2/3"},
               {0x28, "+5"},     {0xD8, "-5"},         {0xDB, "-4 2/3"}, {0xDC, "-4 1/2"},
               {0xDD, "-4 1/3"}, {0xE0, "-4"},         {0xE3, "-3 2/3"}, {0xE4, "-3 1/2"},
               {0xE5, "-3 1/3"}, {0xE8, "-3"},         {0xEB, "-2 2/3"}, {0xEC, "-2 1/2"},
               {0xED, "-2 1/3"}, {0xF0, "-2"},         {0xF3, "-1 2/3"}, {0xF4, "-1 1/2"},
               {0xF5, "-1 1/3"}, {0xF8, "-1"},         {0xFB, "-2/3"},   {0xFC, "-1/2"},
               {0xFD, "-1/3"},   {kUnknown, "unknown"}});
}

// The white balances and picture styles are shown to the user in the program's language; the
// table keeps the camera's own words, which are what the camera and the test-shot records use.
void buildWhiteBalanceMap(CanonLabelMap& map)
{
    // `QT_TRANSLATE_NOOP` leaves the text as it is and only marks it for Qt's translation tools.
    // Its context has to be the same "CanonLabels" that `shownLabel` asks for, or the translation
    // would not be found.
    fill(map, {{0x00, QT_TRANSLATE_NOOP("CanonLabels", "Auto: Ambience Priority")},
               {0x01, QT_TRANSLATE_NOOP("CanonLabels", "Daylight")},
               {0x02, QT_TRANSLATE_NOOP("CanonLabels", "Cloudy")},
               {0x03, QT_TRANSLATE_NOOP("CanonLabels", "Tungsten")},
               {0x04, QT_TRANSLATE_NOOP("CanonLabels", "Fluorescent")},
               {0x05, QT_TRANSLATE_NOOP("CanonLabels", "Flash")},
               {0x06, QT_TRANSLATE_NOOP("CanonLabels", "Manual")},
               {0x08, QT_TRANSLATE_NOOP("CanonLabels", "Shade")},
               {0x09, QT_TRANSLATE_NOOP("CanonLabels", "Color Temperature")},
               {0x0A, QT_TRANSLATE_NOOP("CanonLabels", "Custom 1")},
               {0x0B, QT_TRANSLATE_NOOP("CanonLabels", "Custom 2")},
               {0x0C, QT_TRANSLATE_NOOP("CanonLabels", "Custom 3")},
               {0x0F, QT_TRANSLATE_NOOP("CanonLabels", "Manual 2")},
               {0x10, QT_TRANSLATE_NOOP("CanonLabels", "Manual 3")},
               {0x12, QT_TRANSLATE_NOOP("CanonLabels", "Manual 4")},
               {0x13, QT_TRANSLATE_NOOP("CanonLabels", "Manual 5")},
               {0x14, QT_TRANSLATE_NOOP("CanonLabels", "Custom 4")},
               {0x15, QT_TRANSLATE_NOOP("CanonLabels", "Custom 5")},
               {0x17, QT_TRANSLATE_NOOP("CanonLabels", "Auto: White Priority")}});
}

// The high 16 bits describe the first image, the low 16 bits the second; FF0F: no second image.
void buildImageQualityMap(CanonLabelMap& map)
{
    // In 0x00640013 the high half 0x0064 is "RAW" and the low half 0x0013 is "Large Fine Jpeg";
    // the same JPEG on its own moves to the high half, 0x0013FF0F. The wording varies between rows
    // ("Middle Raw(Small RAW1) + ..." beside "Middle RAW + ..."), and evening it out would stop
    // labels already stored in files from matching.
    fill(map, {{0x0064FF0F, "RAW"},
               {0x00640013, "RAW + Large Fine Jpeg"},
               {0x00640113, "RAW + Middle Fine Jpeg"},
               {0x00640213, "RAW + Small Fine Jpeg"},
               {0x00640012, "RAW + Large Normal Jpeg"},
               {0x00640112, "RAW + Middle Normal Jpeg"},
               {0x00640212, "RAW + Small Normal Jpeg"},
               {0x00640E13, "RAW + Small1 Fine Jpeg"},
               {0x00640E12, "RAW + Small1 Normal Jpeg"},
               {0x00640F13, "RAW + Small2 Jpeg"},
               {0x00641013, "RAW + Small3 Jpeg"},
               {0x00640010, "RAW + Large Jpeg"},
               {0x00640510, "RAW + Middle1 Jpeg"},
               {0x00640610, "RAW + Middle2 Jpeg"},
               {0x00640210, "RAW + Small Jpeg"},
               {0x0164FF0F, "Middle Raw(Small RAW1)"},
               {0x01640013, "Middle Raw(Small RAW1) + Large Fine Jpeg"},
               {0x01640113, "Middle Raw(Small RAW1) + Middle Fine Jpeg"},
               {0x01640213, "Middle Raw(Small RAW1) + Small Fine Jpeg"},
               {0x01640012, "Middle Raw(Small RAW1) + Large Normal Jpeg"},
               {0x01640112, "Middle Raw(Small RAW1) + Middle Normal Jpeg"},
               {0x01640212, "Middle Raw(Small RAW1) + Small Normal Jpeg"},
               {0x01640E13, "Middle RAW + Small1 Fine Jpeg"},
               {0x01640E12, "Middle RAW + Small1 Normal Jpeg"},
               {0x01640F13, "Middle RAW + Small2 Jpeg"},
               {0x01641013, "Middle RAW + Small3 Jpeg"},
               {0x01640010, "Middle Raw + Large Jpeg"},
               {0x01640510, "Middle Raw + Middle1 Jpeg"},
               {0x01640610, "Middle Raw + Middle2 Jpeg"},
               {0x01640210, "Middle Raw + Small Jpeg"},
               {0x0264FF0F, "Small RAW(Small RAW2)"},
               {0x02640013, "Small RAW(Small RAW2) + Large Fine Jpeg"},
               {0x02640113, "Small RAW(Small RAW2) + Middle Fine Jpeg"},
               {0x02640213, "Small RAW(Small RAW2) + Small Fine Jpeg"},
               {0x02640012, "Small RAW(Small RAW2) + Large Normal Jpeg"},
               {0x02640112, "Small RAW(Small RAW2) + Middle Normal Jpeg"},
               {0x02640212, "Small RAW(Small RAW2) + Small Normal Jpeg"},
               {0x02640E13, "Small RAW + Small1 Fine Jpeg"},
               {0x02640E12, "Small RAW + Small1 Normal Jpeg"},
               {0x02640F13, "Small RAW + Small2 Jpeg"},
               {0x02641013, "Small RAW + Small3 Jpeg"},
               {0x02640010, "Small RAW + Large Jpeg"},
               {0x02640510, "Small RAW + Middle1 Jpeg"},
               {0x02640610, "Small RAW + Middle2 Jpeg"},
               {0x02640210, "Small RAW + Small Jpeg"},
               {0x0063FF0F, "CRAW"},
               {0x00630013, "CRAW + Large Fine Jpeg"},
               {0x00630113, "CRAW + Middle Fine Jpeg"},
               {0x00630513, "CRAW + Middle1 Fine Jpeg"},
               {0x00630613, "CRAW + Middle2 Fine Jpeg"},
               {0x00630213, "CRAW + Small Fine Jpeg"},
               {0x00630E13, "CRAW + Small1 Fine Jpeg"},
               {0x00630F13, "CRAW + Small2 Fine Jpeg"},
               {0x00631013, "CRAW + Small3 Fine Jpeg"},
               {0x00630012, "CRAW + Large Normal Jpeg"},
               {0x00630112, "CRAW + Middle Normal Jpeg"},
               {0x00630512, "CRAW + Middle1 Normal Jpeg"},
               {0x00630612, "CRAW + Middle2 Normal Jpeg"},
               {0x00630212, "CRAW + Small Normal Jpeg"},
               {0x00630E12, "CRAW + Small1 Normal Jpeg"},
               {0x00630010, "CRAW + Large Jpeg"},
               {0x00630510, "CRAW + Middle1 Jpeg"},
               {0x00630610, "CRAW + Middle2 Jpeg"},
               {0x00630210, "CRAW + Small Jpeg"},
               {0x0013FF0F, "Large Fine Jpeg"},
               {0x0012FF0F, "Large Normal Jpeg"},
               {0x0113FF0F, "Middle Fine Jpeg"},
               {0x0112FF0F, "Middle Normal Jpeg"},
               {0x0213FF0F, "Small Fine Jpeg"},
               {0x0212FF0F, "Small Normal Jpeg"},
               {0x0E13FF0F, "Small1 Fine Jpeg"},
               {0x0E12FF0F, "Small1 Normal Jpeg"},
               {0x0F13FF0F, "Small2 Jpeg"},
               {0x1013FF0F, "Small3 Jpeg"},
               {0x0010FF0F, "Large Jpeg"},
               {0x0510FF0F, "Middle1 Jpeg"},
               {0x0610FF0F, "Middle2 Jpeg"},
               {0x0210FF0F, "Small Jpeg"}});
}

void buildPictureStyleMap(CanonLabelMap& map)
{
    // There is no row for 0 and no "unknown" row, so a style code outside this list comes back
    // from `labelOf` as an empty label.
    fill(map, {{0x21, QT_TRANSLATE_NOOP("CanonLabels", "User 1")},
               {0x22, QT_TRANSLATE_NOOP("CanonLabels", "User 2")},
               {0x23, QT_TRANSLATE_NOOP("CanonLabels", "User 3")},
               {0x41, QT_TRANSLATE_NOOP("CanonLabels", "Computer 1")},
               {0x42, QT_TRANSLATE_NOOP("CanonLabels", "Computer 2")},
               {0x43, QT_TRANSLATE_NOOP("CanonLabels", "Computer 3")},
               {0x81, QT_TRANSLATE_NOOP("CanonLabels", "Standard")},
               {0x82, QT_TRANSLATE_NOOP("CanonLabels", "Portrait")},
               {0x83, QT_TRANSLATE_NOOP("CanonLabels", "Landscape")},
               {0x84, QT_TRANSLATE_NOOP("CanonLabels", "Neutral")},
               {0x85, QT_TRANSLATE_NOOP("CanonLabels", "Faithful")},
               {0x86, QT_TRANSLATE_NOOP("CanonLabels", "Monochrome")},
               {0x87, QT_TRANSLATE_NOOP("CanonLabels", "Auto")},
               {0x88, QT_TRANSLATE_NOOP("CanonLabels", "Fine Detail")}});
}

void buildColorTemperatures(QStringList& list)
{
    // Unlike the map builders, this one starts over, so a second call does not double the list.
    list.clear();
    // The upper bound is included, which gives 73 entries. The position follows from the value:
    // "5600" is at index (5600 - 2800) / 100 = 28.
    for (int kelvin = 2800; kelvin <= 10000; kelvin += 100)
        list.append(QString::number(kelvin));
}

// The result is for display only. Once translated it no longer equals the table's bytes, so
// `codeOf` would not find it; keep the original label for storing and sending.
QString shownLabel(const QString& label)
{
    // Qt returns the source text itself when it has no translation. The lookup goes by context and
    // text alone, not by the table a label came from. The temporary UTF-8 bytes live until the
    // call returns, so passing their pointer is valid.
    return QCoreApplication::translate("CanonLabels", label.toUtf8().constData());
}

// The map cannot be const because a lookup may add to it. Code that walks a table later must
// expect entries with empty labels.
QString labelOf(CanonLabelMap& map, std::uint32_t code)
{
    // `operator[]` inserts an empty text for a missing key: asking the mode table for 0x12 adds
    // that code, and asking again finds the added entry.
    return QString::fromUtf8(map[code]);
}

// `code` is written only on success, so the caller has to check the result before using it. The
// map is keyed by code, hence the walk through its entries.
bool codeOf(const CanonLabelMap& map, const QString& label, std::uint32_t& code)
{
    const QByteArray bytes = label.toUtf8();
    // The walk goes in ascending code order, so stopping at the first match is what yields the
    // lowest code: "1.8" in the aperture table gives 0x14, not 0x15.
    for (const auto& [candidate, text] : map) {
        // Case and spacing count. An empty `label` matches an entry that `labelOf` added, if there
        // is one.
        if (text == bytes) {
            code = candidate;
            return true;
        }
    }
    return false;
}

// Looks upward only, which suits a start from `codeOf`'s lowest code. In the aperture table 0x14
// ("1.8") leads to 0x15, but from 0x15 the next entry is 0x18 ("2") and the answer is false.
bool twinCode(const CanonLabelMap& map, std::uint32_t code, std::uint32_t& twin)
{
    const auto at = map.find(code);
    // This has to come before `std::next`, since stepping past the end of the map is undefined.
    if (at == map.end())
        return false;
    const auto next = std::next(at);
    // The end is tested first because the last entry has no successor to read. The empty-label
    // test keeps two neighbouring codes that `labelOf` added from passing as twins merely because
    // both texts are empty.
    if (next == map.end() || next->second != at->second || next->second.isEmpty())
        return false;
    // Reached only when a twin exists; on the false paths the caller's `twin` keeps its old value.
    twin = next->first;
    return true;
}

} // namespace canonlabels

/*
 * Draws a square picture in a memory buffer and encodes it as a PNG by hand, leaving only the
 * compression to Qt. The category settles the background colour, and the name yields at most two
 * initials, which a built-in bitmap font enlarges onto the buffer. The buffer is then flattened
 * into scanlines, compressed and framed in chunks that carry their own length and checksum. The
 * chunk order is fixed: header, data, end.
 */
#include "product_picture.h"

#include <QtEndian>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

namespace demo {

namespace {

// As large as a tile shows it, so the till draws it without enlarging.
constexpr int kSide = 320;
// Two glyphs and the gap between them are 2 * 90 + 18 = 198 pixels wide and 7 * 18 = 126 high. The
// drawing loop checks no bounds, so 11 * kScale must stay within kSide.
constexpr int kScale = 18; // a glyph pixel is 18 x 18 picture pixels

// 5 x 7 glyphs, one text of 35 characters per glyph, row by row ('#' is ink).
struct Glyph {
    char character;
    // The pixel at row r, column c is rows[r * 5 + c]. For 'T', index 7 is row 1, column 2: the
    // top of its stem.
    const char* rows;
};

constexpr std::array<Glyph, 36> kGlyphs{{
    {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##   ##### #   ##   ##### "},
    {'C', " ### #   ##    #    #    #   # ### "}, {'D', "#### #   ##   ##   ##   ##   ##### "},
    {'E', "######    #    #### #    #    #####"}, {'F', "######    #    #### #    #    #    "},
    {'G', " ### #   ##    # ####   ##   # ####"}, {'H', "#   ##   ##   #######   ##   ##   #"},
    {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    # #  # #  #  ##  "},
    {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
    {'M', "#   ### ### # ##   ##   ##   ##   #"}, {'N', "#   ###  ## # ##  ###   ##   ##   #"},
    {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
    {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
    {'S', " #####    #     ###     #    ##### "}, {'T', "#####  #    #    #    #    #    #  "},
    {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   ##   # # #   #  "},
    {'W', "#   ##   ##   ## # ## # ## # # # # "}, {'X', "#   ##   # # #   #   # # #   ##   #"},
    {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
    {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
    {'2', " ### #   #    #   #   #   #   #####"}, {'3', "#####   #   #     #     ##   # ### "},
    {'4', "   #   ##  # # #  # #####   #    # "}, {'5', "######    ####     #    ##   # ### "},
    {'6', "  ##  #   #    #### #   ##   # ### "}, {'7', "#####    #   #   #   #    #    #   "},
    {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #   #  ##  "},
}};

// Gives nullptr for a character without a glyph; the caller then draws nothing but still moves on
// by one glyph. The table holds capitals and digits only, so letters have to be upper-cased first,
// as initialsOf() does.
const char* glyphRows(char character)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character)
            return glyph.rows;
    return nullptr;
}

struct Rgb {
    std::uint8_t r, g, b;
};

// A hue per category, at a saturation and value that keep white letters readable.
Rgb colourOf(int category, int categoryCount)
{
    // Spreads the hues evenly round the colour wheel: category 15 of 45 gets 120 degrees, a green.
    // The remainder wraps a category beyond the count, and a count of zero gives hue 0 instead of
    // a division by zero.
    const double hue = categoryCount > 0 ? 360.0 * (category % categoryCount) / categoryCount : 0;
    const double value = 0.70;
    const double chroma = value * 0.65;
    // The usual HSV to RGB conversion: in each 60-degree sector one channel is at full chroma, one
    // at zero and one at x, which ramps up or down between them. Adding m lifts all three, so the
    // weakest channel comes to 0.245 * 255, or 62.
    const double x = chroma * (1 - std::fabs(std::fmod(hue / 60.0, 2) - 1));
    const double m = value - chroma;
    const std::array<std::array<double, 3>, 6> sectors{
        {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x}, {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}}};
    const auto& rgb = sectors[static_cast<std::size_t>(hue / 60.0) % sectors.size()];
    auto byte = [m](double channel) { return static_cast<std::uint8_t>(std::lround((channel + m) * 255)); };
    return {byte(rgb[0]), byte(rgb[1]), byte(rgb[2])};
}

// Takes the first character of each word if it is a letter or digit, and stops at two. Only a
// space parts words: "Semi-skimmed milk" gives "SM". A word that opens with a sign adds nothing,
// so "(new) tea" gives "T", and an empty name gives an empty string.
std::string initialsOf(const std::string& name)
{
    std::string initials;
    bool wordStart = true;
    for (const char c : name) {
        if (c == ' ') {
            wordStart = true;
            continue;
        }
        // The casts matter where char is signed: a byte above 127 would reach isalnum() as a
        // negative number, which is undefined.
        if (wordStart && std::isalnum(static_cast<unsigned char>(c)))
            initials += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wordStart = false;
        if (initials.size() == 2)
            break;
    }
    return initials;
}

// The CRC-32 that PNG asks for, taken a byte at a time through a table built on the first call.
// Starting from all ones and inverting the end result are both part of the standard.
std::uint32_t crc32(const QByteArray& bytes)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes)
        c = table[(c ^ static_cast<std::uint8_t>(byte)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// The length counts the data alone, while the checksum covers type and data together. A header of
// 13 data bytes thus takes 4 + 4 + 13 + 4 = 25 bytes. `type` must have at least four characters.
void appendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    char length[4];
    qToBigEndian<std::uint32_t>(static_cast<std::uint32_t>(data.size()), length);
    png.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    png.append(body);
    char crc[4];
    qToBigEndian<std::uint32_t>(crc32(body), crc);
    png.append(crc, 4);
}

} // namespace

QByteArray productPicture(const std::string& name, int category, int categoryCount)
{
    const Rgb background = colourOf(category, categoryCount);
    std::vector<Rgb> pixels(kSide * kSide, background);

    const std::string initials = initialsOf(name);
    const int glyphWidth = 5 * kScale;
    const int gap = kScale;
    // No gap follows the last glyph: two initials are 198 wide and start at x = 61, one is 90 wide
    // and starts at 115. The empty case is apart because it would otherwise come to minus one gap.
    const int width = static_cast<int>(initials.size()) * glyphWidth +
                      (initials.empty() ? 0 : (static_cast<int>(initials.size()) - 1) * gap);
    int left = (kSide - width) / 2;
    const int top = (kSide - 7 * kScale) / 2;
    for (const char character : initials) {
        if (const char* rows = glyphRows(character)) {
            for (int row = 0; row < 7; ++row)
                for (int column = 0; column < 5; ++column)
                    if (rows[row * 5 + column] == '#')
                        for (int dy = 0; dy < kScale; ++dy)
                            for (int dx = 0; dx < kScale; ++dx)
                                pixels[(top + row * kScale + dy) * kSide + left + column * kScale + dx] = {
                                    255, 255, 255};
        }
        left += glyphWidth + gap;
    }

    // Scanlines of filter type 0 (none), 8-bit RGB.
    QByteArray raw;
    // 320 rows of 1 + 960 bytes, 307520 in all, reserved once so that the appends below need not
    // reallocate.
    raw.reserve(kSide * (1 + kSide * 3));
    for (int y = 0; y < kSide; ++y) {
        // Each scanline opens with its filter byte, which a decoder expects even when no filter is
        // used.
        raw.append('\0');
        for (int x = 0; x < kSide; ++x) {
            const Rgb& p = pixels[y * kSide + x];
            raw.append(static_cast<char>(p.r)).append(static_cast<char>(p.g)).append(static_cast<char>(p.b));
        }
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The last three of the 13 bytes stay zero: deflate compression, the standard filter set and
    // no interlacing.
    QByteArray header(13, '\0');
    qToBigEndian<std::uint32_t>(kSide, header.data());
    qToBigEndian<std::uint32_t>(kSide, header.data() + 4);
    header[8] = 8; // bit depth
    header[9] = 2; // colour type RGB
    appendChunk(png, "IHDR", header);
    // qCompress gives a zlib stream after a 4-byte length of its own.
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4));
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace demo

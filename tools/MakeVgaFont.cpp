// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: turns an 8 x 16 PC screen font (PSF 1 or 2, gzip-compressed) into the built-in WSF
// font "VGAFONT", its 256 characters in code page 437 order.
//   quorvik_make_vgafont FONT.psf.gz OUTPUT
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The character each code of code page 437 shows (code 0 is blank).
constexpr std::uint16_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A,
    0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190,
    0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029,
    0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045,
    0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061,
    0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D,
    0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561,
    0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C,
    0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564,
    0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0};

// What main needs to find a glyph's bitmap, whichever PSF version it came from. ParsePsf1 or
// ParsePsf2 fills it; glyph g begins at byte start + g * glyphBytes of the unpacked file. glyphOf
// stays empty when the font carries no character table, and main relies on that to tell the two
// cases apart.
struct Font {
    std::size_t glyphs = 0;
    std::size_t glyphBytes = 0;
    int width = 0, height = 0;
    std::size_t start = 0;                         // first glyph byte
    std::map<std::uint32_t, std::size_t> glyphOf;  // character -> glyph
};

bool ReadGzip(const char* path, Bytes& out) {
    gzFile in = gzopen(path, "rb");
    if (!in)
        return false;
    char buffer[65536];
    int n;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    gzclose(in);
    // gzread returns 0 at the end of the data and a negative value on an error, so the last n
    // tells a full read from a broken one.
    return n == 0;
}

// Reads four bytes, lowest first: 72 B5 4A 86 gives 0x864AB572. The caller must make sure that at
// + 3 lies inside b. The top byte is widened before the shift because a value of 0x80 or more
// would not fit a signed int.
std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// PSF 1: 2 magic bytes, mode, glyph height; a table of 16-bit characters per glyph, 0xFFFF ends
// a glyph's list, 0xFFFE starts sequences.
bool ParsePsf1(const Bytes& b, Font& f) {
    // Bit 0 of the mode selects 512 glyphs instead of 256, bit 1 announces a character table. The
    // caller has already checked that the four header bytes exist.
    const int mode = b[2];
    f.glyphs = (mode & 1) ? 512 : 256;
    f.width = 8;
    f.height = b[3];
    f.glyphBytes = static_cast<std::size_t>(f.height);
    f.start = 4;
    // End of the bitmaps and start of the character table: 256 glyphs of 16 bytes put it at 4 +
    // 4096 = 4100.
    std::size_t at = f.start + f.glyphs * f.glyphBytes;
    if (at > b.size())
        return false;
    if (!(mode & 2))
        return true;
    // The table has no glyph numbers; the position is counted by the end marks, so glyph moves on
    // only at 0xFFFF while at moves two bytes every round. emplace keeps the first glyph listed
    // for a character and ignores later ones.
    for (std::size_t glyph = 0; glyph < f.glyphs && at + 1 < b.size(); at += 2) {
        const std::uint16_t c = static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
        if (c == 0xFFFF)
            ++glyph;
        else if (c != 0xFFFE)
            f.glyphOf.emplace(c, glyph);
    }
    return true;
}

// PSF 2: a 32-byte header; the table holds UTF-8 characters, 0xFF ends a glyph's list.
bool ParsePsf2(const Bytes& b, Font& f) {
    if (b.size() < 32)
        return false;
    // The bitmaps start where the header says, not at a fixed offset. Width and height are stored
    // unchecked here; main accepts only 8 x 16.
    f.start = Le32(b, 8);
    const std::uint32_t flags = Le32(b, 12);
    f.glyphs = Le32(b, 16);
    f.glyphBytes = Le32(b, 20);
    f.height = static_cast<int>(Le32(b, 24));
    f.width = static_cast<int>(Le32(b, 28));
    std::size_t at = f.start + f.glyphs * f.glyphBytes;
    if (at > b.size())
        return false;
    if (!(flags & 1))
        return true;
    for (std::size_t glyph = 0; glyph < f.glyphs && at < b.size();) {
        const std::uint8_t lead = b[at];
        // 0xFF and 0xFE never occur in UTF-8 text, so they can be tested before decoding without
        // being mistaken for a character.
        if (lead == 0xFF) {
            ++glyph;
            ++at;
            continue;
        }
        if (lead == 0xFE) {
            ++at;
            continue;
        }
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits. For E2 98 BA, extra is 2 and the mask 0x0F, so c goes from 2 to 0x98 and then to
        // 0x263A.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int i = 1; i <= extra && at + i < b.size(); ++i)
            c = (c << 6) | (b[at + i] & 0x3F);
        f.glyphOf.emplace(c, glyph);
        at += 1 + extra;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT.psf.gz OUTPUT\n", argv[0]);
        return 2;
    }
    Bytes psf;
    Font font;
    const bool read = ReadGzip(argv[1], psf) && psf.size() >= 4;
    // The size test in read guards these header bytes. The two signatures differ in their first
    // byte, so a file that fails as PSF 1 is not tried as PSF 2.
    const bool parsed = read && ((psf[0] == 0x36 && psf[1] == 0x04 && ParsePsf1(psf, font)) ||
                                 (Le32(psf, 0) == 0x864AB572 && ParsePsf2(psf, font)));
    if (!parsed || font.width != 8 || font.height != 16 || font.glyphs < 256) {
        std::fprintf(stderr, "%s: not an 8 x 16 PSF font of 256 characters or more\n", argv[1]);
        return 1;
    }

    // Seven header bytes are followed by 256 bytes of 8, one per character, then 8 * 16 = 128
    // bytes per glyph. The 16 and the 8 agree with the dimensions checked above.
    Bytes wsf = {'W', 'S', 'F', '1', '.', '0', 16};
    wsf.insert(wsf.end(), 256, 8);
    for (int code = 0; code < 256; ++code) {
        // Without a character table the glyphs are taken to be in code page order already.
        std::size_t glyph = static_cast<std::size_t>(code);
        // Code 0 skips the lookup because it is drawn blank below, so the font need not map
        // character 0. Any other missing character stops the build before the output is opened.
        if (!font.glyphOf.empty() && code != 0) {
            const auto found = font.glyphOf.find(kCp437[code]);
            if (found == font.glyphOf.end()) {
                std::fprintf(stderr, "%s: no glyph for U+%04X (code page 437 code %d)\n", argv[1], kCp437[code], code);
                return 1;
            }
            glyph = found->second;
        }
        for (int row = 0; row < 16; ++row) {
            const std::uint8_t bits = code == 0
                                          ? 0
                                          : psf[font.start + glyph * font.glyphBytes + static_cast<std::size_t>(row)];
            // Each bit becomes a whole byte, leftmost pixel from the highest bit: 0x81 gives 255,
            // six zeros, 255.
            for (int x = 0; x < 8; ++x)
                wsf.push_back((bits & (0x80 >> x)) ? 255 : 0);
        }
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(wsf.data()), static_cast<std::streamsize>(wsf.size()));
    return out.good() ? 0 : 1;
}

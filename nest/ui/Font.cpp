// Font loading with stb_truetype. The table directory is checked against the file's size first,
// because the rasteriser trusts the offsets it reads and a truncated file must not crash.
#include "nest/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace nest {

// Loads font files, measures text and draws it as coverage, all through stb_truetype. load turns a
// name into a path and returns the cached font, or reads, checks and initialises a new one;
// measuring and drawing then only read that data, scaled to the size given in each call. The bytes
// sit beside the stbtt_fontinfo because it points into them, so they must stay unchanged while it
// is in use. Fonts are shared pointers, so one dropped from the cache lives on while a label holds
// it.
struct Font::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

// No lock guards the map, so load and clearCache belong on one thread. Rasterising elsewhere needs
// only a font pointer, not the cache.
std::map<std::string, std::shared_ptr<Font>>& cache() {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    return fonts;
}

// Font files are big-endian, so the bytes are joined by hand whatever the machine's own order.
uint32_t readU32(const unsigned char* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t readU16(const unsigned char* p) { return uint16_t(p[0] << 8 | p[1]); }

// A single-font sfnt file whose every table lies inside the file.
bool tableDirectoryFits(const std::vector<unsigned char>& b) {
    if (b.size() < 12) return false;
    uint32_t tag = readU32(b.data());
    if (tag != 0x00010000u && tag != 0x74727565u /* true */ && tag != 0x4f54544fu /* OTTO */) return false;
    size_t tables = readU16(b.data() + 4);
    // The header takes 12 bytes and each table record 16, so 10 tables need at least 172 bytes
    // before any record may be read.
    if (tables == 0 || 12 + tables * 16 > b.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        const unsigned char* rec = b.data() + 12 + i * 16;
        // Summed in 64 bits: an offset of 0xFFFFFFF0 and a length of 0x20 would wrap to 0x10 in 32
        // bits and pass the check.
        uint64_t offset = readU32(rec + 8), length = readU32(rec + 12);
        if (offset + length > b.size()) return false;
    }
    return true;
}

} // namespace

// Defined here because the unique_ptr needs the complete Impl to delete it.
Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& fileName) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(fileName);
    if (path.empty()) return nullptr; // the lookup logged the name
    // Keyed by the resolved path, so different names for one file share a font. Failed loads are
    // not stored and are tried again on the next call.
    if (auto it = cache().find(path); it != cache().end()) return it->second;

    auto impl = std::make_unique<Impl>();
    std::string contents, error;
    if (!FileUtils::readFile(path, contents, error)) {
        log("cannot read font \"%s\": %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    impl->bytes.assign(contents.begin(), contents.end());
    if (!tableDirectoryFits(impl->bytes) || !stbtt_InitFont(&impl->info, impl->bytes.data(), 0)) {
        log("cannot use font \"%s\": not a TrueType font", fileName.c_str());
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    std::shared_ptr<Font> font(new Font());
    // Only the pointer moves; the Impl stays where it is on the heap, so the info's pointer to the
    // bytes remains valid.
    font->impl_ = std::move(impl);
    font->path_ = path;
    cache()[path] = font;
    return font;
}

void Font::clearCache() { cache().clear(); }

static float scaleFor(const stbtt_fontinfo& info, float size) { return stbtt_ScaleForMappingEmToPixels(&info, size); }

float Font::ascent(float size) const { return float(impl_->ascent) * scaleFor(impl_->info, size); }

float Font::lineHeight(float size) const {
    // The descent is negative below the baseline, so subtracting it adds height: 800, -200 and a
    // gap of 90 make 1090 units, or 21.8 pixels at size 20 with 1000 units to the em.
    return float(impl_->ascent - impl_->descent + impl_->lineGap) * scaleFor(impl_->info, size);
}

float Font::advance(char32_t a, char32_t next, float size) const {
    int adv = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, int(a), &adv, &bearing);
    // A next of 0 marks the end of the run, where there is nothing to kern against.
    int kern = next ? stbtt_GetCodepointKernAdvance(&impl_->info, int(a), int(next)) : 0;
    return float(adv + kern) * scaleFor(impl_->info, size);
}

float Font::advance(const std::u32string& text, float size) const {
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i) x += advance(text[i], i + 1 < text.size() ? text[i + 1] : 0, size);
    return x;
}

void Font::rasteriseLine(const std::u32string& text, float size, float x, float baseline, std::vector<uint8_t>& coverage,
                         int width, int height) const {
    const stbtt_fontinfo& info = impl_->info;
    float scale = scaleFor(info, size);
    std::vector<unsigned char> glyph;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The glyph is drawn at the pen's fraction of a pixel and placed at its whole part: 10.3
        // gives a shift of 0.3 at column 10, which keeps the letter spacing even.
        float shiftX = x - std::floor(x);
        int x0, y0, x1, y1;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, int(c), scale, scale, shiftX, 0, &x0, &y0, &x1, &y1);
        int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box: nothing is drawn, but the pen still moves on below.
        if (gw > 0 && gh > 0) {
            glyph.assign(size_t(gw) * size_t(gh), 0);
            stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), gw, gh, gw, scale, scale, shiftX, 0, int(c));
            int ox = int(std::floor(x)) + x0, oy = int(std::lround(baseline)) + y0;
            for (int gy = 0; gy < gh; ++gy) {
                int py = oy + gy;
                if (py < 0 || py >= height) continue;
                for (int gx = 0; gx < gw; ++gx) {
                    int px = ox + gx;
                    if (px < 0 || px >= width) continue;
                    uint8_t& dst = coverage[size_t(py) * size_t(width) + size_t(px)];
                    // Neighbouring glyphs may overlap, so coverage adds up and stops at 255; 200 +
                    // 100 would otherwise wrap to 44.
                    dst = uint8_t(std::min(255, dst + glyph[size_t(gy) * size_t(gw) + size_t(gx)]));
                }
            }
        }
        x += advance(c, i + 1 < text.size() ? text[i + 1] : 0, size);
    }
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits tell how many bytes follow; a stray continuation byte or one
        // from 0xF8 up gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 following bytes. C3
        // A9 starts as 3 and becomes 3 * 64 + 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : char32_t(c & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + size_t(k) >= s.size() || (static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + size_t(k)]) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character right after a broken sequence
            // survives: E2 41 gives U+FFFD and then A.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

} // namespace nest

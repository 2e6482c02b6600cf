// A TrueType font file loaded once per path: glyph metrics for laying text out and an
// anti-aliased rasteriser for drawing it. Used by Label.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace nest {

class Font {
public:
    // The font found by bare name through the search paths (or a path), shared between labels.
    // Null if the file is missing (the lookup logs it) or is not a usable font (one log line).
    static std::shared_ptr<Font> load(const std::string& fileName);
    // Forgets the loaded fonts (tests switch resource roots).
    static void clearCache();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& getPath() const { return path_; }

    // Metrics in pixels at a size in points (one point is one canvas unit).
    float ascent(float size) const;
    float lineHeight(float size) const;
    // Advance of a run of code points, kerning included.
    float advance(const std::u32string& text, float size) const;
    float advance(char32_t a, char32_t next, float size) const;

    // Adds the coverage of a line of text whose baseline starts at (x, baseline) (y down) into an
    // 8-bit buffer of width × height, clipping at its edges.
    void rasteriseLine(const std::u32string& text, float size, float x, float baseline, std::vector<uint8_t>& coverage,
                       int width, int height) const;

private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

} // namespace nest

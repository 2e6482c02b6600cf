// Label layout (greedy word wrap, alignment in the box) and rasterisation into a texture.
#include "nest/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "nest/render/TextureCache.h"
#include "nest/ui/Font.h"

namespace nest {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                            TextHAlignment hAlign, TextVAlignment vAlign) {
    auto* label = new Label();
    label->initWithTTF(text, fontFile, size, dimensions, hAlign, vAlign);
    label->autorelease();
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                        TextHAlignment hAlign, TextVAlignment vAlign) {
    Sprite::init();
    fontName_ = fontFile;
    font_ = Font::load(fontFile);
    text_ = text;
    size_ = size;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    relayout();
    return true;
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld) {
    Texture* text = getTexture();
    if (text && text->isLoading() && !TextureCache::getInstance().isDecoded(text)) {
        // Still being made: the text shown before stays, its anchor point where it was.
        if (!shown_ || shown_->isLoading() || displayedOpacity_ == 0) return;
        const Vec2 anchor = getAnchorPoint();
        const Rect rect(anchor.x * (contentSize_.width - shownSize_.width),
                        anchor.y * (contentSize_.height - shownSize_.height), shownSize_.width, shownSize_.height);
        Quad q = makeQuad(toWorld, rect, 0, 0, 1, 1);
        renderer.drawQuads(shown_.get(), blend_, &q, 1);
        return;
    }
    // Decoded already, its upload is all that is left to do now.
    shown_ = text;
    shownSize_ = contentSize_;
    Sprite::draw(renderer, toWorld);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) {
    hAlign_ = a;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment a) {
    vAlign_ = a;
    relayout();
}

void Label::wrap(const std::u32string& text) {
    lines_.clear();
    const float maxWidth = dimensions_.width;
    size_t start = 0;
    // Paragraphs split at newlines; each wraps on its own.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string para = text.substr(start, end - start);
        if (maxWidth <= 0) {
            lines_.push_back(para);
        } else {
            std::u32string line;
            size_t i = 0;
            while (i < para.size()) {
                // The next word with the spaces before it; trailing spaces are dropped.
                size_t spaceStart = i;
                while (i < para.size() && para[i] == U' ') ++i;
                size_t wordEnd = i;
                while (wordEnd < para.size() && para[wordEnd] != U' ') ++wordEnd;
                if (wordEnd == i) break;
                std::u32string word = para.substr(i, wordEnd - i);
                std::u32string candidate = line + para.substr(spaceStart, i - spaceStart) + word;
                if (line.empty() || font_->advance(candidate, size_) <= maxWidth) {
                    line = candidate;
                } else {
                    lines_.push_back(line);
                    line = word;
                }
                // A word wider than the box is broken between letters.
                while (line.size() > 1 && font_->advance(line, size_) > maxWidth) {
                    size_t fit = 1;
                    while (fit < line.size() && font_->advance(line.substr(0, fit + 1), size_) <= maxWidth) ++fit;
                    lines_.push_back(line.substr(0, fit));
                    line = line.substr(fit);
                }
                i = wordEnd;
            }
            lines_.push_back(line);
        }
        if (end == text.size()) break;
        start = end + 1;
    }
}

void Label::relayout() {
    lines_.clear();
    lineRects_.clear();
    if (!font_) {
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(Size());
        return;
    }
    std::u32string text = decodeUtf8(text_);
    if (!text.empty()) wrap(text);

    const float lineHeight = font_->lineHeight(size_);
    float textWidth = 0;
    std::vector<float> widths;
    for (const auto& line : lines_) {
        widths.push_back(font_->advance(line, size_));
        textWidth = std::max(textWidth, widths.back());
    }
    const float textHeight = lineHeight * float(lines_.size());
    Size box(dimensions_.width > 0 ? dimensions_.width : std::ceil(textWidth),
             dimensions_.height > 0 ? dimensions_.height : std::ceil(textHeight));

    // Offset of the first line's top from the box's top (y down).
    float top = 0;
    if (vAlign_ == TextVAlignment::Center) top = (box.height - textHeight) / 2;
    else if (vAlign_ == TextVAlignment::Bottom) top = box.height - textHeight;
    std::vector<float> lefts;
    for (size_t i = 0; i < lines_.size(); ++i) {
        float left = 0;
        if (hAlign_ == TextHAlignment::Center) left = (box.width - widths[i]) / 2;
        else if (hAlign_ == TextHAlignment::Right) left = box.width - widths[i];
        lefts.push_back(left);
        float lineTop = top + lineHeight * float(i);
        lineRects_.push_back(Rect(left, box.height - lineTop - lineHeight, widths[i], lineHeight));
    }

    int w = int(std::ceil(box.width)), h = int(std::ceil(box.height));
    if (textWidth <= 0 || w <= 0 || h <= 0) {
        // Nothing to draw; a fixed box still has its size.
        setTexture(static_cast<Texture*>(nullptr));
        setContentSize(box);
        return;
    }

    char geometry[160];
    std::snprintf(geometry, sizeof geometry, "|%g|%gx%g|%d%d", double(size_), double(dimensions_.width),
                  double(dimensions_.height), int(hAlign_), int(vAlign_));
    std::string key = "label:" + font_->getPath() + geometry + "|" + text_;
    // Rasterised on the decoding thread, as a picture is decoded: laying out and uploading are
    // all the main thread does.
    const float ascent = font_->ascent(size_);
    Texture* texture = TextureCache::getInstance().addPixelsMadeLater(
        key, w, h, [font = font_, lines = lines_, lefts, top, lineHeight, ascent, size = size_, w, h] {
            std::vector<uint8_t> coverage(size_t(w) * size_t(h), 0);
            for (size_t i = 0; i < lines.size(); ++i)
                font->rasteriseLine(lines[i], size, lefts[i], top + lineHeight * float(i) + ascent, coverage, w, h);
            // White text, premultiplied: every channel is the coverage (one multiply a pixel,
            // which the compiler turns into vector code).
            std::vector<uint8_t> rgba(coverage.size() * 4);
            for (size_t i = 0; i < coverage.size(); ++i) {
                const uint32_t pixel = uint32_t(coverage[i]) * 0x01010101u;
                std::memcpy(rgba.data() + i * 4, &pixel, 4);
            }
            return rgba;
        });
    setTexture(texture);
    setContentSize(box);
}

} // namespace nest

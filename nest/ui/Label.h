// A line or box of text drawn from a TrueType font: laid out from the font's own metrics (so
// sizes are real even headless), rasterised once per (text, font, size, box, alignment) into a
// cached texture, on the decoding thread, and drawn as one quad. The text is white; the node's
// colour tints it. No frame waits for text: until the decoding thread has made a new text, the
// label goes on showing the text it showed before (nothing, if it showed none), a frame or two.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "nest/scene/Sprite.h"

namespace nest {

class Font;

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Sprite {
public:
    // `dimensions` of zero: the label is as big as its text. A width wraps the text at word
    // boundaries; a height fixes the box and the text is placed in it by `vAlign`.
    // A missing or unusable font gives an empty label (content size 0) and one log line.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size,
                                const Size& dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                TextVAlignment vAlign = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment a);
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    void setVerticalAlignment(TextVAlignment a);
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setTextColor(const Color3B& color) { setColor(color); }
    float getFontSize() const { return size_; }
    bool hasFont() const { return font_ != nullptr; }

    // The laid-out lines (after wrapping), for layout checks.
    size_t getLineCount() const { return lines_.size(); }
    // Where each line starts, left edge, in the label's space (y up, baseline excluded).
    const std::vector<Rect>& getLineRects() const { return lineRects_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "Label"; }

protected:
    Label() = default;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float size, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign);
    void relayout();
    void wrap(const std::u32string& text);

    std::shared_ptr<Font> font_;
    std::string fontName_;
    std::string text_;
    float size_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    std::vector<std::u32string> lines_;
    std::vector<Rect> lineRects_;
    // The text last drawn, at its size, shown while a new one is still being made.
    RefPtr<Texture> shown_;
    Size shownSize_;
};

} // namespace nest

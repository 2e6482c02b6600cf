// Label layout from real font metrics, wrapping and alignment, caching, and broken fonts.
#include <gtest/gtest.h>

#include "nest/render/TextureCache.h"
#include "nest/ui/Label.h"
#include "tests/nest/ui/UiStage.h"

using namespace nest;
using nest::uitest::UiStage;

namespace {
const char* kFont = "Humor-Sans.ttf";
// Long enough to need several lines at size 30 in boxes 150 and 200 wide, which the wrapping tests
// depend on.
const char* kSentence = "the quick brown fox jumps over the lazy dog again and again";
} // namespace

TEST(Label, ContentSizeComesFromTheText) {
    UiStage stage;
    Label* shortLabel = Label::createWithTTF("Hi", kFont, 40);
    Label* longLabel = Label::createWithTTF("Hi there, little one", kFont, 40);
    Label* bigger = Label::createWithTTF("Hi", kFont, 80);
    ASSERT_TRUE(shortLabel->hasFont());
    Size s = shortLabel->getContentSize();
    EXPECT_GT(s.width, 10);
    EXPECT_GT(s.height, 30); // about one line of a 40-point font
    EXPECT_LT(s.height, 80);
    EXPECT_GT(longLabel->getContentSize().width, 3 * s.width);
    // Exact equality holds because a line's height comes from the font and its size, not from the
    // letters in the text.
    EXPECT_EQ(longLabel->getContentSize().height, s.height);
    // Twice the font size gives about twice the width; the slack of 2 leaves room for rounding.
    EXPECT_NEAR(bigger->getContentSize().width, 2 * s.width, 2);
    // The picture is as big as the label, so it draws one to one.
    ASSERT_NE(shortLabel->getTexture(), nullptr);
    EXPECT_EQ(shortLabel->getTexture()->getPixelsWide(), int(s.width));
    EXPECT_EQ(shortLabel->getTexture()->getPixelsHigh(), int(s.height));
    EXPECT_EQ(shortLabel->getLineCount(), 1u);
}

TEST(Label, WrapsInsideTheBoxAndCentresEachLine) {
    UiStage stage;
    const Size box(200, 300);
    Label* label = Label::createWithTTF(kSentence, kFont, 30, box, TextHAlignment::Center, TextVAlignment::Center);
    // With both box dimensions set, the label takes the size of the box, however little of it the
    // text fills.
    EXPECT_EQ(label->getContentSize(), box);
    // An assertion, because front() and back() below need at least one line.
    ASSERT_GE(label->getLineCount(), 3u);
    const auto& lines = label->getLineRects();
    for (const Rect& r : lines) {
        EXPECT_LE(r.size.width, box.width);
        // Centred means equal margins: the space left of the line against the space right of it.
        EXPECT_NEAR(r.getMinX(), box.width - r.getMaxX(), 0.01) << "line not centred";
    }
    // y grows upwards and the first line is the topmost, so the space above is measured from its
    // upper edge to the top of the box.
    float above = box.height - lines.front().getMaxY(), below = lines.back().getMinY();
    EXPECT_GT(above, 0);
    EXPECT_NEAR(above, below, 0.01) << "text not centred vertically";
    // Lines follow each other downwards without gaps.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NEAR(lines[i].getMaxY(), lines[i - 1].getMinY(), 0.01);
}

TEST(Label, AlignmentPlacesTextAtTheBoxEdges) {
    UiStage stage;
    const Size box(300, 200);
    Label* topLeft = Label::createWithTTF("Bloom", kFont, 30, box, TextHAlignment::Left, TextVAlignment::Top);
    Label* bottomRight = Label::createWithTTF("Bloom", kFont, 30, box, TextHAlignment::Right, TextVAlignment::Bottom);
    const Rect& a = topLeft->getLineRects().at(0);
    const Rect& b = bottomRight->getLineRects().at(0);
    EXPECT_FLOAT_EQ(a.getMinX(), 0);
    // Top alignment puts the line's upper edge at y = 200, the box height, while bottom alignment
    // puts the lower edge at 0.
    EXPECT_FLOAT_EQ(a.getMaxY(), box.height);
    EXPECT_FLOAT_EQ(b.getMaxX(), box.width);
    EXPECT_FLOAT_EQ(b.getMinY(), 0);
    // Different layouts are different pictures.
    EXPECT_NE(topLeft->getTexture(), bottomRight->getTexture());
    // Leaving out the alignments must give the same picture object as Left and Top, which checks
    // the defaults and the sharing of equal layouts together.
    EXPECT_EQ(Label::createWithTTF("Bloom", kFont, 30, box)->getTexture(), topLeft->getTexture());
}

TEST(Label, WidthOnlyBoxWrapsAndGrowsDownwards) {
    UiStage stage;
    Label* oneLine = Label::createWithTTF(kSentence, kFont, 30);
    // A height of 0 leaves the height open: the width stays at 150 and the label becomes as tall
    // as its lines.
    Label* wrapped = Label::createWithTTF(kSentence, kFont, 30, Size(150, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 150);
    EXPECT_GT(wrapped->getLineCount(), 2u);
    // The unwrapped label supplies the height of one line, so the wrapped height should be that
    // times the line count.
    EXPECT_NEAR(wrapped->getContentSize().height, oneLine->getLineRects()[0].size.height * float(wrapped->getLineCount()), 1);
    // A word longer than the box is broken, never drawn past the edge.
    Label* longWord = Label::createWithTTF("supercalifragilistic", kFont, 30, Size(80, 0));
    EXPECT_GT(longWord->getLineCount(), 1u);
    for (const Rect& r : longWord->getLineRects()) EXPECT_LE(r.getMaxX(), 80.01);
}

TEST(Label, SetStringRelaysOutAndEmptyTextHasNoPicture) {
    UiStage stage;
    Label* label = Label::createWithTTF("", kFont, 20);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getTexture(), nullptr);
    label->setString("Twinkle twinkle");
    EXPECT_GT(label->getContentSize().width, 0);
    stage.scene->addChild(label);
    stage.frame();
    // The whole text is one picture, so it costs one quad and not one per letter.
    EXPECT_EQ(stage.renderer().quadsLastFrame(), 1u);
    label->setString("");
    // The count describes the last frame drawn, so another frame is needed before the emptied
    // label shows up in it.
    stage.frame();
    EXPECT_EQ(stage.renderer().quadsLastFrame(), 0u);
}

TEST(Label, UnusableFontGivesAnEmptyLabelAndOneLogLine) {
    for (const char* name : {"broken.ttf", "truncated.ttf", "no-such-font.ttf"}) {
        SCOPED_TRACE(name);
        // Created inside the loop so that the log is counted for one font at a time; lines from
        // earlier names would otherwise add to the total.
        UiStage stage;
        Label* label = Label::createWithTTF("Hello", name, 30, Size(100, 50));
        EXPECT_FALSE(label->hasFont());
        // Without a usable font even the requested 100 × 50 box is dropped and the size is zero.
        EXPECT_EQ(label->getContentSize(), Size());
        EXPECT_EQ(label->getTexture(), nullptr);
        EXPECT_EQ(stage.log()->lines().size(), 1u);
        // Together with the total of one above, this means that the single line logged names the
        // font.
        EXPECT_EQ(stage.logLinesWith(name), 1u);
        // New text must not bring the label back to life: it can still be set, staged and drawn,
        // but adds no quads.
        label->setString("still fine");
        stage.scene->addChild(label);
        stage.frame();
        EXPECT_EQ(stage.renderer().quadsLastFrame(), 0u);
    }
}

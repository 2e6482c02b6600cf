// A balloon drawn in pieces shows what the whole picture shows, pixel for pixel: every balloon
// picture, upright and tilted as it sways, at a place between pixels and at another scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "GlTestWindow.h"
#include "nest/scene/Sprite.h"
#include "widgets/BalloonSprite.h"
#include "widgets/Celebration.h"

namespace nest::testing {
namespace {

class BalloonSpriteTest : public GlTest {
protected:
    static constexpr int kSide = 320;

    // The pixels of one sprite drawn alone on white.
    std::vector<uint8_t> drawn(Sprite* sprite) {
        renderer_->setViewport(0, 0, kSide, kSide, kSide, kSide);
        begin(Color4F(1, 1, 1, 1), Size(kSide, kSide));
        sprite->visit(*renderer_, AffineTransform::identity(), true);
        renderer_->endFrame();
        return renderer_->readPixels(0, 0, kSide, kSide, GlRenderer::RowOrder::BottomUp);
    }
};

TEST_F(BalloonSpriteTest, ShowsThePixelsOfTheWholePicture) {
    struct Pose {
        float rotation, scale, x, y;
    };
    const Pose poses[] = {{0, 1, 160, 160}, {10, 1, 160.4f, 159.7f}, {20, 1, 161.25f, 160.5f}, {15, 0.8f, 160, 160.3f}};
    for (int i = 0; i < Celebration::kBalloonPictures; ++i) {
        const std::string name = std::string(NEST_RESOURCES_DIR) + "/Images/ballon/qiqiu_" + std::to_string(i) + ".png";
        for (const Pose& pose : poses) {
            Sprite* whole = Sprite::create(name);
            Sprite* pieces = BalloonSprite::create(name);
            ASSERT_TRUE(whole && pieces) << name;
            for (Sprite* s : {whole, pieces}) {
                s->setPosition(pose.x, pose.y);
                s->setRotation(pose.rotation);
                s->setScale(pose.scale);
            }
            const std::vector<uint8_t> expected = drawn(whole), actual = drawn(pieces);
            long differing = 0, worst = 0;
            for (size_t k = 0; k < expected.size(); ++k) {
                const long d = std::labs(long(expected[k]) - long(actual[k]));
                if (d > 1) ++differing;
                worst = std::max(worst, d);
            }
            EXPECT_EQ(differing, 0) << "qiqiu_" << i << " tilted " << pose.rotation << " at scale " << pose.scale
                                    << ": channels off by up to " << worst;
        }
    }
}

// Rising a frame's way while tilted, a balloon redraws less of the screen than the box of its
// whole tilted picture, most of which is empty beside the string.
TEST_F(BalloonSpriteTest, ARisingTiltedBalloonRedrawsLessThanItsWholePicturesBox) {
    const std::string name = std::string(NEST_RESOURCES_DIR) + "/Images/ballon/qiqiu_0.png";
    auto redrawnAfterRising = [&](Sprite* balloon) {
        renderer_->invalidateKeptFrame();
        balloon->setPosition(160, 150);
        balloon->setRotation(20);
        drawn(balloon);
        balloon->setPositionY(154);
        drawn(balloon);
        return renderer_->redrawnPixelsLastFrame();
    };
    const long whole = redrawnAfterRising(Sprite::create(name));
    const long pieces = redrawnAfterRising(BalloonSprite::create(name));
    EXPECT_GT(whole, 0);
    EXPECT_LT(pieces, whole);
}

} // namespace
} // namespace nest::testing

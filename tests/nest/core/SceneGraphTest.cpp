// The scene graph's space (anchors, transforms, conversions), the opacity and colour cascade,
// and the draw order with the touch order that mirrors it.
#include <gtest/gtest.h>

#include "nest/actions/IntervalActions.h"
#include "nest/render/TextureCache.h"
#include "nest/scene/Layer.h"
#include "nest/scene/Sprite.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

class SceneGraph : public CoreStage {};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << "y";
}

} // namespace

TEST_F(SceneGraph, SpritesAnchorAtTheirCentreAndTakeThePicturesSize) {
    Sprite* sprite = Sprite::create("block64.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_EQ(Node::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Layer::create()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(Scene::create()->getAnchorPoint(), Vec2(0, 0));

    // The position is where the anchor sits in the parent: the box is centred on it.
    sprite->setPosition(100, 200);
    scene->addChild(sprite);
    EXPECT_EQ(sprite->getBoundingBox(), Rect(68, 168, 64, 64));
    expectNear(Stage::worldPosition(sprite), Vec2(100, 200));

    // A new picture keeps the node and takes its size.
    ASSERT_TRUE(sprite->setTexture("frame_2.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(12, 20));
    EXPECT_EQ(sprite->getPictureName(), "frame_2.png");
    EXPECT_EQ(sprite->getParent(), scene);
}

TEST_F(SceneGraph, RotationIsClockwiseInDegreesWithYUp) {
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    parent->setRotation(90);
    scene->addChild(parent);
    // A point to the right of a node turned a quarter clockwise ends up below it.
    expectNear(parent->convertToWorldSpace(Vec2(10, 0)), Vec2(50, 40));
    expectNear(parent->convertToWorldSpace(Vec2(0, 10)), Vec2(60, 50));
}

TEST_F(SceneGraph, ConversionsHonourEveryAncestorsPositionAnchorScaleAndRotation) {
    Node* outer = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    Node* inner = Node::create();
    inner->setContentSize(Size(20, 20));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    scene->addChild(outer);

    // (20, 10) in inner: minus the anchor (10, 10) → (10, 0); a quarter turn clockwise → (0, -10);
    // plus inner's position → (10, -10) in outer; doubled and moved by outer → (120, 30).
    expectNear(inner->convertToWorldSpace(Vec2(20, 10)), Vec2(120, 30));
    expectNear(inner->convertToNodeSpace(Vec2(120, 30)), Vec2(20, 10));
    expectNear(inner->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(120, 50));
    expectNear(inner->convertToNodeSpaceAR(Vec2(120, 50)), Vec2(0, 0));

    // The bounding box is in the parent's space: the turned square around (10, 0).
    Rect box = inner->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 1e-3f);
    EXPECT_NEAR(box.getMinY(), -10, 1e-3f);
    EXPECT_NEAR(box.size.width, 20, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);

    // Non-uniform scale of an ancestor stretches the axis it belongs to.
    outer->setScale(1, 3);
    inner->setRotation(0);
    expectNear(inner->convertToWorldSpace(Vec2(10, 10)), Vec2(110, 50));
    expectNear(inner->convertToWorldSpace(Vec2(10, 20)), Vec2(110, 80));
}

TEST_F(SceneGraph, TransformsFollowEveryChangeAfterTheyWereRead) {
    Node* node = Node::create();
    node->setContentSize(Size(10, 10));
    scene->addChild(node);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(0, 0));
    node->setPosition(30, 40);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(30, 40));
    node->setAnchorPoint(Vec2(1, 1));
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(20, 30));
    node->setContentSize(Size(20, 20));
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    node->setScaleX(2);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(-10, 20));
    node->setScaleY(0.5f);
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(-10, 30));
    node->setRotation(180);
    expectNear(node->convertToWorldSpace(Vec2(20, 20)), Vec2(30, 40));
}

TEST_F(SceneGraph, OpacityAndColourCascadeIntoWhatIsDrawn) {
    QuadRecorder recorder(&stage.renderer());
    Texture* white = TextureCache::getInstance().addPixels("white", 4, 4, nullptr);
    Node* figure = Node::create();
    Sprite* part = Sprite::createWithTexture(white);
    part->setOpacity(128);
    figure->addChild(part);
    scene->addChild(figure);

    figure->setOpacity(128);
    figure->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(part->getDisplayedOpacity(), 64);
    EXPECT_EQ(part->getDisplayedColor(), Color3B(255, 0, 0));
    director().drawScene();
    ASSERT_EQ(recorder.quads.size(), 1u);
    // Premultiplied: the colour is scaled by the alpha as well.
    EXPECT_EQ(recorder.quads[0].tl.a, 64);
    EXPECT_EQ(recorder.quads[0].tl.r, 64);
    EXPECT_EQ(recorder.quads[0].tl.g, 0);

    // Fading the figure fades its parts, and a part added later joins the cascade.
    Sprite* late = Sprite::createWithTexture(white);
    figure->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
    figure->runAction(FadeTo::create(0.5f, 0));
    stage.advance(0.25);
    EXPECT_NEAR(part->getDisplayedOpacity(), 32, 1); // 128 × 64 / 255
    stage.advance(0.25);
    EXPECT_EQ(part->getDisplayedOpacity(), 0);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    director().drawScene();
    for (const Quad& q : recorder.quads) EXPECT_EQ(q.tl.a, 0);
}

TEST_F(SceneGraph, ChildrenDrawByZThenInsertionNegativeBeforeTheParentAndTouchesGoTheOtherWay) {
    std::vector<std::string> drawn, heard;
    Probe* parent = Probe::create("parent", &drawn);
    struct Child {
        const char* name;
        int z;
    };
    for (Child c : {Child{"a0", 0}, Child{"b-1", -1}, Child{"c1", 1}, Child{"d0", 0}, Child{"e-1", -1}}) {
        Probe* p = Probe::create(c.name, &drawn);
        parent->addChild(p, c.z);
        listenTo(p, heard, /*swallow=*/false, /*claim=*/false);
    }
    scene->addChild(parent);
    listenTo(parent, heard, false, false);

    director().drawScene();
    EXPECT_EQ(drawn, (std::vector<std::string>{"b-1", "e-1", "parent", "a0", "d0", "c1"}));
    stage.press(0, Vec2(50, 50));
    EXPECT_EQ(heard, (std::vector<std::string>{"c1:began", "d0:began", "a0:began", "parent:began", "e-1:began",
                                               "b-1:began"}));
    stage.release(0, Vec2(50, 50));

    // A change of z reorders both.
    drawn.clear();
    heard.clear();
    parent->reorderChild(parent->getChildByName("a0"), 2);
    parent->getChildByName("b-1")->setLocalZOrder(5);
    director().drawScene();
    EXPECT_EQ(drawn, (std::vector<std::string>{"e-1", "parent", "d0", "c1", "a0", "b-1"}));
    stage.press(0, Vec2(50, 50));
    EXPECT_EQ(heard, (std::vector<std::string>{"b-1:began", "a0:began", "c1:began", "d0:began", "parent:began",
                                               "e-1:began"}));
    stage.release(0, Vec2(50, 50));
}

TEST_F(SceneGraph, HiddenNodesAreNotDrawnButTheirListenersStillHear) {
    std::vector<std::string> drawn, heard;
    Probe* parent = Probe::create("parent", &drawn);
    Probe* child = Probe::create("child", &drawn);
    parent->addChild(child);
    scene->addChild(parent);
    listenTo(child, heard);
    parent->setVisible(false);
    director().drawScene();
    EXPECT_TRUE(drawn.empty());
    EXPECT_FALSE(Stage::isShown(child));
    stage.tap(Vec2(10, 10));
    EXPECT_EQ(heard, (std::vector<std::string>{"child:began", "child:ended"}));
}

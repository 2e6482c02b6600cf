// Reference counting, the auto-release pool, the retaining containers, geometry, the log
// capture, and sprites made from pictures that are missing or broken.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "nest/base/AutoreleasePool.h"
#include "nest/base/Geometry.h"
#include "nest/base/Log.h"
#include "nest/base/RefPtr.h"
#include "nest/base/Vector.h"
#include "nest/actions/InstantActions.h"
#include "nest/scene/Sprite.h"
#include "tests/nest/core/CoreStage.h"

using namespace nest;
using namespace nest::core_tests;

namespace {

// Checks object lifetime by counting destructor calls, then covers sprites of unusable pictures,
// the log capture and geometry. The tracked types add one to a counter owned by the test when they
// die, so a test can drop references or run a frame and see at once what was freed. A created
// object starts with one reference that belongs to the auto-release pool, and the end of a frame
// drains that pool. The counter must outlive the objects that point to it.
class Tracked : public Ref {
public:
    static Tracked* create(int* destroyed) {
        auto* t = new Tracked(destroyed);
        t->autorelease();
        return t;
    }
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

private:
    int* destroyed_;
};

class TrackedNode : public Node {
public:
    static TrackedNode* create(int* destroyed) {
        auto* n = new TrackedNode();
        n->destroyed_ = destroyed;
        n->autorelease();
        return n;
    }
    ~TrackedNode() override { ++*destroyed_; }

private:
    int* destroyed_ = nullptr;
};

class Ownership : public CoreStage {};

} // namespace

TEST_F(Ownership, CreatedObjectsLiveUntilTheFrameEndsUnlessSomethingRetainsThem) {
    int destroyed = 0;
    Tracked* loose = Tracked::create(&destroyed);
    EXPECT_EQ(loose->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(loose));
    // The RefPtr and the list below each add a reference of their own, so these two objects
    // survive when the frame's end takes the pool's one away.
    RefPtr<Tracked> kept = Tracked::create(&destroyed);
    Vector<Tracked> list;
    list.pushBack(Tracked::create(&destroyed));
    stage.frame();
    EXPECT_EQ(destroyed, 1) << "only the one nobody retained";
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    // Copies share the objects; clearing the last holder frees them.
    Vector<Tracked> copy = list;
    // One reference from list and one from copy: copying the container retains the object and does
    // not clone it.
    EXPECT_EQ(list.front()->getReferenceCount(), 2u);
    list.clear();
    EXPECT_EQ(destroyed, 1);
    // list was cleared above, so copy is the last holder and erasing the entry destroys the
    // object.
    copy.eraseObject(copy.front());
    EXPECT_EQ(destroyed, 2);
    // Moving hands the reference over and empties kept, so the reset of moved is what frees the
    // object.
    RefPtr<Tracked> moved = std::move(kept);
    EXPECT_FALSE(kept);
    moved.reset();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(Ownership, TheSceneGraphOwnsItsNodesAndRemovalReleasesThem) {
    int destroyed = 0;
    TrackedNode* parent = TrackedNode::create(&destroyed);
    TrackedNode* child = TrackedNode::create(&destroyed);
    parent->addChild(child);
    scene->addChild(parent);
    stage.frame();
    EXPECT_EQ(destroyed, 0);
    // The pool's reference went with the frame, leaving only the one its parent holds.
    EXPECT_EQ(child->getReferenceCount(), 1u);

    // Removal from the middle of a frame's work: the node goes at once, with its children.
    parent->runAction(RemoveSelf::create());
    stage.frame();
    // The scene held the only reference to parent, and parent the only one to child, so removing
    // parent destroys both.
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(Ownership, ObjectsAutoReleasedWhileThePoolDrainsWaitForTheNextDrain) {
    int destroyed = 0;
    struct Chain : Ref {
        int* destroyed;
        explicit Chain(int* d) : destroyed(d) {}
        ~Chain() override {
            ++*destroyed;
            Tracked::create(destroyed); // made while the pool drains
        }
    };
    (new Chain(&destroyed))->autorelease();
    // This drain destroys the Chain, whose destructor puts a new Tracked into the pool. That
    // object must be left for the second drain, so the count is 1 here and 2 only after it.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(Ownership, SpritesOfMissingOrBrokenPicturesAreNullWithALogLineNamingTheFile) {
    // Three ways to fail: a file that does not exist, a damaged picture, and a file that is no
    // picture at all.
    for (const char* name : {"no_such_picture.png", "corrupt.png", "make_fixtures.py"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(stage.log(), nullptr);
        // Remembering the line count proves that the last line was logged by this call and not by
        // an earlier case.
        size_t before = stage.log()->lines().size();
        EXPECT_EQ(Sprite::create(name), nullptr);
        ASSERT_GT(stage.log()->lines().size(), before);
        EXPECT_NE(stage.log()->lines().back().find(name), std::string::npos) << stage.log()->lines().back();
        // A sprite that has a picture keeps it when asked for a broken one.
        Sprite* sprite = Sprite::create("block64.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->setTexture(name));
        EXPECT_EQ(sprite->getPictureName(), "block64.png");
        EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    }
}

TEST(LogCapture, KeepsFormattedLinesWhileItLives) {
    LogCapture capture;
    log("picture %s is %dx%d", "cat.png", 64, 32);
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"picture cat.png is 64x32"}));
    EXPECT_TRUE(capture.contains("cat.png"));
    EXPECT_FALSE(capture.contains("dog.png"));
}

TEST(Geometry, RectanglesIncludeTheirEdgesAndUniteAndIntersect) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.getMidX(), 25);
    EXPECT_FLOAT_EQ(r.getMidY(), 40);
    EXPECT_FLOAT_EQ(r.getMaxX(), 40);
    EXPECT_FLOAT_EQ(r.getMaxY(), 60);
    struct Case {
        Vec2 p;
        bool inside;
    };
    // The rectangle spans 10 to 40 across and 20 to 60 up, so the first two points are opposite
    // corners and the last two lie 0.1 outside an edge.
    for (Case c : {Case{{10, 20}, true}, Case{{40, 60}, true}, Case{{25, 40}, true}, Case{{9.9f, 30}, false},
                   Case{{20, 60.1f}, false}}) {
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(r.intersectsRect(Rect(40, 60, 5, 5))) << "touching corners";
    EXPECT_TRUE(r.intersectsRect(Rect(0, 0, 100, 100))) << "containing";
    EXPECT_FALSE(r.intersectsRect(Rect(41, 20, 5, 5)));
    // This one ends at y 19, just short of the lower edge at 20.
    EXPECT_FALSE(r.intersectsRect(Rect(10, 0, 5, 19)));
    // The union spans x from -5 to 40 and y from 20 to 70, hence a size of 45 by 50.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 50, 10, 20)), Rect(-5, 20, 45, 50));
}

TEST(Geometry, TransformsComposeRightToLeftAndInvert) {
    AffineTransform move = AffineTransform::translation(5, -3);
    AffineTransform turn{0, -1, 1, 0, 0, 0}; // a quarter turn clockwise: (x, y) → (y, -x)
    AffineTransform both = move * turn;      // turn first, then move
    // The turn takes (2, 1) to (1, -2) and the move then gives (6, -5). In the opposite order the
    // result would be (-2, -7).
    Vec2 p = both.apply(Vec2(2, 1));
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, -5);
    Vec2 back = both.inverse().apply(p);
    EXPECT_NEAR(back.x, 2, 1e-5f);
    EXPECT_NEAR(back.y, 1, 1e-5f);
    // The corners (0, 0) and (2, 1) map to (0, 0) and (1, -2), so the result must be rebuilt from
    // the smallest x and y to keep a positive size.
    EXPECT_EQ(turn.apply(Rect(0, 0, 2, 1)), Rect(0, -2, 1, 2));
}

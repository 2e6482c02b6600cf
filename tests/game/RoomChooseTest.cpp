// The room choice sends each room button to its own room (this call path once stopped the
// sanitizer build on the first room chosen).
#include <gtest/gtest.h>

#include "GameStage.h"
#include "nest/io/Settings.h"
#include "nest/render/Texture.h"
#include "nest/scene/Sprite.h"
#include "shell/RoomChooseScene.h"

TEST(RoomChoose, EachButtonEntersItsOwnRoom) {
    const char* backgrounds[6] = {"bg_eat.jpg", "bg_sickroom.jpg", "bg_care_1.jpg",
                                  "salon_1024.jpg", "clean_bg.jpg", "dress_bg.jpg"};
    GameStage stage;
    // Room 1 opens without a flag; rooms 2 to 6 need theirs set before the room choice is reached,
    // or their buttons stay closed to the tap.
    for (int room = 2; room <= 6; ++room)
        nest::Settings::getInstance().setBoolForKey("level" + std::to_string(room) + "status", true);
    stage.toHome();
    stage.tapDesign(512, 384);
    stage.settle();
    stage.tapDesign(202, 377);
    stage.settle();
    for (int room = 1; room <= 6; ++room) {
        SCOPED_TRACE(room);
        ASSERT_EQ(stage.contentName(), "RoomChooseScene");
        // Tags run on from kFirstRoomTag, so room 1 has offset 0 and room 6 offset 5.
        stage.tap(nest::Stage::worldPosition(stage.findByTag(RoomChooseScene::kFirstRoomTag + room - 1)));
        stage.settle();
        auto* background = dynamic_cast<nest::Sprite*>(stage.content()->getChildren().front());
        ASSERT_NE(background, nullptr);
        const std::string& path = background->getTexture()->getPath();
        // The leading slash makes the whole file name match, not just its ending.
        EXPECT_TRUE(path.ends_with(std::string("/") + backgrounds[room - 1])) << path;
        // Next leads back to the room choice, which the following pass asserts first; after room 6
        // nothing more is checked.
        stage.tapNext();
        stage.settle();
    }
}

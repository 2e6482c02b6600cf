// Room 1, the dining room: the mother shows in a bubble what she would like, the player opens
// the food or the medicine list and drags an item out of it onto her mouth; she eats or drinks
// what she wanted and frowns at anything else. Ten right feedings fill the banner and the room
// celebrates. A music player can be opened beside her.
#pragma once

#include "game/GameBaseScene.h"
#include "nest/base/Vector.h"
#include "nest/ui/TableView.h"
#include "widgets/DataModel.h"
#include "widgets/TableCellDragEndDelegate.h"

namespace nest {
class ClippingNode;
class ProgressTimer;
class Scene;
class Sprite;
} // namespace nest
class DragTableView;
class EatMusicPlayer;
class SpriteButton;
class WomenModel;

class EatScene : public GameBaseScene, public nest::TableViewDataSource, public TableCellDragEndDelegate {
public:
    static constexpr int kSparkleTag = 1002;
    static constexpr int kCellIconTag = 888;
    static constexpr float kCellSide = 150;
    static constexpr float kProgressPerFeeding = 10;

    static nest::Scene* createScene();
    static EatScene* create();
    bool init() override;
    void initData();

    void FoodBtnClicked(nest::Ref* sender);
    void MedicineBtnClicked(nest::Ref* sender);
    void MusicBtnClicked(nest::Ref* sender);
    void NextBtnClicked(nest::Ref* sender) override;

    // The item table's data source.
    nest::Size cellSizeForTable(nest::TableView* table) override;
    nest::Size tableCellSizeForIndex(nest::TableView* table, long idx) override;
    nest::TableViewCell* tableCellAtIndex(nest::TableView* table, long idx) override;
    long numberOfCellsInTableView(nest::TableView* table) override;

    void TableCellDragEndCallback(nest::Sprite* copy, nest::Vec2 location, DataModel* item) override;

    void showFoodBtnAction();
    void showMedicineBtnAction();
    void musicPlayed();
    void showWellDone();
    void _createQiqiu();

    void onExitTransitionDidStart() override;
    const char* getDescription() const override { return "EatScene"; }

protected:
    using GameBaseScene::init;
    EatScene() = default;
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    void setControlsEnabled(bool enabled);
    void showItems(const char* group);
    void feedPicture(const std::string& picture, bool drink);
    void feedWater();
    // The feeding's pictures are gone: unlock and count it on the banner.
    void feedingEnded();
    bool isLastFeeding() const;

    // Children of this scene (the pointers are cleared where the scene removes them).
    WomenModel* mother = nullptr;
    EatMusicPlayer* musicPlayer = nullptr;
    SpriteButton* medicineBtn = nullptr;
    SpriteButton* foodBtn = nullptr;
    SpriteButton* musicBtn = nullptr;
    nest::Sprite* tableBg = nullptr;
    DragTableView* itemTable = nullptr;
    nest::Vector<DataModel> items;
    nest::ClippingNode* waterClip = nullptr;
    nest::Sprite* headset = nullptr;
    nest::ProgressTimer* progress = nullptr;
    nest::Sprite* bannerBack = nullptr;
    nest::Vec2 eatPoint;
    bool foodHintDone = false;
    bool medicineHintDone = false;

    // The node whose action ends the feeding in progress (the shrinking picture or the water
    // mask), or null.
    nest::Node* feedingTimer = nullptr;
};

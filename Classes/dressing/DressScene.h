// Room 6, the dressing room: the baby stands in its underwear beside a column of garments; a
// garment dragged out of the column onto the ring that pulses where its kind goes is put on.
// With trousers, a top and socks on, the column locks and Next leads to the crawling race.
#pragma once

#include "game/GameBaseScene.h"
#include "nest/base/Vector.h"
#include "nest/ui/TableView.h"
#include "widgets/DataModel.h"
#include "widgets/TableCellDragEndDelegate.h"

namespace nest {
class Scene;
class Sprite;
} // namespace nest
class DragTableView;
class DressBaby;

class DressScene : public GameBaseScene, public nest::TableViewDataSource, public TableCellDragEndDelegate {
public:
    static constexpr int kCellIconTag = 888;
    static constexpr float kCellWidth = 140, kCellHeight = 180;
    static constexpr float kTableWidth = 140, kTableHeight = 530;
    static constexpr float kBabyX = 527, kBabyY = 261;
    // A garment dropped closer than this to its ring goes on.
    static constexpr float kDropReach = 100;
    // The garment kinds, as the catalogue's IDs give them.
    enum GarmentId { kSocksId = 0, kTopId = 1, kBottomId = 2 };
    // Height of each kind's ring in the baby's own space.
    static constexpr float kTopRingY = 230, kBottomRingY = 130, kSocksRingY = 30;

    static nest::Scene* createScene(bool isBoy);
    static DressScene* create(bool isBoy);
    bool init(bool isBoy);
    void initData();

    // The garment table's data source.
    long numberOfCellsInTableView(nest::TableView* table) override;
    nest::Size cellSizeForTable(nest::TableView* table) override;
    nest::Size tableCellSizeForIndex(nest::TableView* table, long idx) override;
    nest::TableViewCell* tableCellAtIndex(nest::TableView* table, long idx) override;

    void TableCellTouchBeginCallback(nest::Sprite* sprite, nest::Vec2 location, DataModel* model) override;
    void TableCellDragEndCallback(nest::Sprite* sprite, nest::Vec2 location, DataModel* model) override;
    void NextBtnClicked(nest::Ref* sender) override;

    bool getIsBoy() const { return isBoy; }
    DressBaby* getBaby() const { return baby; }
    DragTableView* getItemTable() const { return itemTable; }

    const char* getDescription() const override { return "DressScene"; }

protected:
    using GameBaseScene::init;
    explicit DressScene(bool boy) : isBoy(boy) {}
    bool init() override { return init(isBoy); }
    template <class T, class... Args>
    friend T* createLayer(Args&&... args);

    bool isBoy;
    // Children of this scene.
    DragTableView* itemTable = nullptr;
    nest::Sprite* categoryFrame = nullptr;
    DressBaby* baby = nullptr;
    nest::Vector<DataModel> items;
    bool isHatOn = false;
    bool isClothOn = false;
    bool isSocksOn = false;
    bool leaving = false;
};

// Reading item catalogues: the shipped food list, and hand-made files for the odd cases
// (numbers as IDs, extra or missing entries, an empty group, a missing file or group).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "nest/io/FileUtils.h"
#include "nest/testing/Stage.h"
#include "widgets/DataModel.h"
#include "widgets/PlisteReader.h"

namespace {

// Plain copies of an item's four texts, so whole lists can be compared with one == that covers
// order, length and each field.
struct Row {
    std::string id, type, icon, image;
    bool operator==(const Row&) const = default;
};

std::vector<Row> rows(const nest::Vector<DataModel>& items) {
    std::vector<Row> out;
    for (DataModel* item : items) out.push_back({item->getID(), item->getType(), item->getIconName(), item->getImageName()});
    return out;
}

class CatalogueTest : public ::testing::Test {
protected:
    // The stage member is fully built before this body runs, so the folder is added to the search
    // path of the running stage. Bare names such as "FoodList.plist" are found through it.
    CatalogueTest() { nest::FileUtils::getInstance().addSearchPath("Plist"); }

    // The group name does two jobs: it selects the list in the file and becomes the type of each
    // item read from it.
    nest::Vector<DataModel> read(const std::string& file, const char* group) {
        return PlisteReader::shareReader()->getImageDataName(file.c_str(), group);
    }
    // A catalogue written into the stage's private folder; returns its path.
    std::string write(const std::string& name, const std::string& body) {
        std::string path = stage.dataFolder() + "/" + name;
        // The unnamed stream is destroyed at the end of this statement, which closes the file, so
        // its text is on disk before the path is handed back.
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n"
                            << body << "\n</plist>\n";
        return path;
    }

    // The options are filled in by a lambda because the resource folder must be known when the
    // stage is constructed.
    nest::Stage stage{[] {
        nest::Stage::Options o;
        o.resourceRoot = NEST_RESOURCES_DIR;
        return o;
    }()};
};

} // namespace

TEST_F(CatalogueTest, FoodListKeepsFileOrderAndTypesItemsByGroup) {
    std::vector<Row> foods;
    for (int i = 0; i < 8; ++i) {
        // IDs count from 0 and pictures from 1, so item 0 shows "frame_food_1.png" and item 7
        // "frame_food_8.png".
        std::string picture = "frame_food_" + std::to_string(i + 1) + ".png";
        foods.push_back({std::to_string(i), "foods", picture, picture});
    }
    EXPECT_EQ(rows(read("FoodList.plist", "foods")), foods);

    std::vector<std::string> ids;
    for (const Row& row : rows(read("FoodList.plist", "medicine"))) {
        ids.push_back(row.id);
        EXPECT_EQ(row.type, "medicine");
    }
    // The gap at 2 shows that IDs are taken from the file and not from an item's place in the
    // list.
    EXPECT_EQ(ids, (std::vector<std::string>{"0", "1", "3", "4", "5"}));
}

TEST_F(CatalogueTest, NumbersReadAsTextExtraEntriesIgnoredMissingOnesEmpty) {
    std::string path = write("odd.plist", R"(<dict>
  <key>mixed</key>
  <array>
    <dict><key>ID</key><integer>12</integer><key>IconName</key><string>a.png</string>
          <key>ImageName</key><string>b.png</string><key>Colour</key><string>red</string></dict>
    <dict><key>ID</key><string>x7</string><key>IconName</key><string>c.png</string></dict>
  </array>
  <key>empty</key>
  <array/>
  <key>notAList</key>
  <string>nothing here</string>
</dict>)");
    // The integer 12 arrives as the text "12", the unknown Colour key is dropped, and the second
    // item, which has no ImageName, gets an empty one but stays in the list.
    EXPECT_EQ(rows(read(path, "mixed")),
              (std::vector<Row>{{"12", "mixed", "a.png", "b.png"}, {"x7", "mixed", "c.png", ""}}));
    EXPECT_TRUE(read(path, "empty").empty());
    EXPECT_FALSE(stage.log()->contains("empty")); // an empty group is no fault

    // A group of the wrong kind and an absent one both give an empty list, like a truly empty
    // group, but they leave their name in the log. The log is what tells a broken catalogue from
    // an empty one.
    EXPECT_TRUE(read(path, "notAList").empty());
    EXPECT_TRUE(stage.log()->contains("notAList"));
    EXPECT_TRUE(read(path, "absent").empty());
    EXPECT_TRUE(stage.log()->contains("absent"));
}

TEST_F(CatalogueTest, MissingFileGivesEmptyListAndIsReported) {
    EXPECT_TRUE(read("NoSuchList.plist", "foods").empty());
    const auto& failed = nest::FileUtils::getInstance().failedLookups();
    EXPECT_NE(std::find(failed.begin(), failed.end(), "NoSuchList.plist"), failed.end());
    EXPECT_TRUE(stage.log()->contains("NoSuchList.plist"));
}

TEST_F(CatalogueTest, EachReadGivesNewItemsOwnedOnlyByTheList) {
    nest::Vector<DataModel> first = read("FoodList.plist", "foods");
    nest::Vector<DataModel> second = read("FoodList.plist", "foods");
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(first.at(i), second.at(i));
        // A count of 1 means the returned list holds the sole reference: the reader keeps no copy
        // that a later read could hand out again.
        EXPECT_EQ(first.at(i)->getReferenceCount(), 1u);
    }
    // Changing an item of one list must not show in the other, which it would if both reads shared
    // items.
    first.at(0)->setID("changed");
    EXPECT_EQ(second.at(0)->getID(), "0");
}

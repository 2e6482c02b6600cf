// Catalogue reading.
#include "widgets/PlisteReader.h"

#include "nest/base/Create.h"
#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"

// Turns one group of a property list into a list of DataModel objects. A read resolves the file
// name, parses the whole file, finds the group's array and copies the text fields of each entry.
// The reader keeps no state between reads, so nothing is cached and each call parses the file
// again.
PlisteReader* PlisteReader::shareReader() { return create(); }

PlisteReader* PlisteReader::create() {
    auto* reader = new PlisteReader();
    return nest::autoreleaseIfInitialised(reader, reader->init());
}

nest::Vector<DataModel> PlisteReader::getImageDataName(const char* file, const char* group) {
    nest::Vector<DataModel> items;
    if (!file || !group) return items;
    nest::FileUtils& files = nest::FileUtils::getInstance();
    // The lookup logs and records a file it cannot find.
    std::string path = files.fullPathForFilename(file);
    if (path.empty()) return items;
    nest::ValueMap root = files.getValueMapFromFile(path);
    auto found = root.find(group);
    if (found == root.end() || found->second.getType() != nest::Value::Type::Vector) {
        nest::log("PlisteReader: no item list \"%s\" in %s", group, file);
        return items;
    }
    for (const nest::Value& entry : found->second.asValueVector()) {
        const nest::ValueMap& fields = entry.asValueMap();
        // An entry without the key yields an empty string, so an incomplete item is still listed.
        auto text = [&fields](const char* key) {
            auto it = fields.find(key);
            return it == fields.end() ? std::string() : it->second.asString();
        };
        // Built with new, not DataModel::create, so the reference released below is the one made
        // here.
        auto* item = new DataModel();
        item->setID(text("ID"));
        item->setType(group);
        item->setIconName(text("IconName"));
        item->setImageName(text("ImageName"));
        items.pushBack(item);
        item->release(); // the list is the only owner
    }
    return items;
}

// One item of a catalogue (a food, a medicine, a garment): which item it is, which list it came
// from, the picture shown in the list and the picture of the copy dragged out of it.
#pragma once

#include <string>

#include "nest/base/Ref.h"

class DataModel : public nest::Ref {
public:
    // A new item with empty fields, auto-released.
    static DataModel* create();

    void setID(std::string id) { ID = std::move(id); }
    std::string getID() const { return ID; }
    void setType(std::string type) { Type = std::move(type); }
    std::string getType() const { return Type; }
    void setIconName(std::string name) { IconName = std::move(name); }
    std::string getIconName() const { return IconName; }
    void setImageName(std::string name) { ImageName = std::move(name); }
    std::string getImageName() const { return ImageName; }

protected:
    DataModel() = default;
    friend class PlisteReader;

    std::string ID;
    std::string Type;
    std::string IconName;
    std::string ImageName;
};

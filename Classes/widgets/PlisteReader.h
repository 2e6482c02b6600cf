// Reads one group of a catalogue file into a list of items. A catalogue is a property list whose
// root dictionary maps group names to arrays of item dictionaries ("ID", "IconName", "ImageName").
#pragma once

#include "nest/base/Ref.h"
#include "nest/base/Vector.h"
#include "widgets/DataModel.h"

class PlisteReader : public nest::Ref {
public:
    // A new reader on each call (auto-released); use it for one read and drop it.
    static PlisteReader* shareReader();
    static PlisteReader* create();
    bool init() { return true; }

    // The items of `group` in file order, each typed with the group's name; the list is their
    // only owner. A missing file, a missing group or a group that is not an array gives an empty
    // list and a log line.
    nest::Vector<DataModel> getImageDataName(const char* file, const char* group);

protected:
    PlisteReader() = default;
};

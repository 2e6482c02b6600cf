// The checkup room's mother.
#include "checkup/Test_WomenModel.h"

#include "game/MotherPictures.h"
#include "nest/base/Create.h"

// Makes a sprite of the mother from the picture MotherPictures names for "common.png", and starts
// her blinking once that picture has loaded.
Test_WomenModel* Test_WomenModel::create() {
    auto* figure = new Test_WomenModel();
    return nest::autoreleaseIfInitialised(figure, figure->init());
}

bool Test_WomenModel::init() {
    if (!initWithFile(MotherPictures::named("common.png"))) return false;
    beginCloseEyeAction();
    return true;
}

void Test_WomenModel::beginCloseEyeAction() { MotherPictures::runBlink(this); }

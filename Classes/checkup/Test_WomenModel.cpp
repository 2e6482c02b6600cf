// The checkup room's mother.
#include "checkup/Test_WomenModel.h"

#include "checkup/MotherPictures.h"

Test_WomenModel* Test_WomenModel::create() {
    auto* figure = new Test_WomenModel();
    if (!figure->init()) {
        figure->release();
        return nullptr;
    }
    figure->autorelease();
    return figure;
}

bool Test_WomenModel::init() {
    if (!initWithFile(MotherPictures::named("common.png"))) return false;
    beginCloseEyeAction();
    return true;
}

void Test_WomenModel::beginCloseEyeAction() { MotherPictures::runBlink(this); }

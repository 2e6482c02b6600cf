// The chosen mother as the checkup room shows her: she stands and blinks.
#pragma once

#include "nest/scene/Sprite.h"

class Test_WomenModel : public nest::Sprite {
public:
    static Test_WomenModel* create();
    bool init() override;
    void beginCloseEyeAction();

    const char* getDescription() const override { return "Test_WomenModel"; }

protected:
    Test_WomenModel() = default;
};

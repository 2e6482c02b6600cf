// The application object: sets up the screen, sound and search paths at launch, starts the
// loading screen, and pauses and resumes the frame loop and sound around the background.
#pragma once

#include "nest/runtime/Application.h"
#include "shell/BedtimeKeeper.h"

class GameApplication : public nest::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    // The next screen is laid out for the new size; the running one stays as it was built.
    void applicationScreenSizeChanged(const nest::Size& frame) override;
    void addSearchPath();
    // The stored settings arrived after the game had started (a slow browser store) and were
    // taken in: the sound follows them if the player did not switch it meanwhile.
    void settingsArrivedLate();

    bool musicWasPlaying = false;
    BedtimeKeeper bedtime;
};

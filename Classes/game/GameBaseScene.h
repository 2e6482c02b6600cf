// The frame every scene stands on: a full-screen background, the Home, Reset, Next and Back
// buttons each scene shows or hides, the start-over dialog, and the device's back key.
#pragma once

#include <string>
#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/input/Events.h"
#include "nest/render/Texture.h"
#include "nest/scene/Layer.h"
#include "widgets/AlertViewDelegate.h"

namespace nest {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
class Texture;
} // namespace nest

class AdsBridge;
class SystemBridge;

class GameBaseScene : public nest::Layer, public AlertViewDelegate {
public:
    virtual bool init(const std::string& background);
    virtual bool initWithTexture(nest::Texture* texture);
    virtual void HomeBtnClicked(nest::Ref* sender);
    virtual void ResetBtnClicked(nest::Ref* sender);
    virtual void NextBtnClicked(nest::Ref* sender);
    virtual void PreviousBtnClicked(nest::Ref* sender);
    virtual void ResetScene();
    virtual void onKeyBackYes();
    virtual void onKeyBackNo();
    void alertViewClickedButtonAtIndex(AlertViewLayer* alert, int index) override;
    virtual void onKeyReleased(nest::KeyCode keyCode, nest::Event* event);

    // A scene covered by another lets its background go, and takes it back when it is shown
    // again: the home screen at the bottom of the stack stays alive under every room, and its
    // full-screen picture would otherwise hold texture memory nobody sees.
    void onEnter() override;
    void onExit() override;
    // Starts loading what keepReadyAfterTheFade and prefetchAfterTheFade named.
    void onEnterTransitionDidFinish() override;

    void setBtnShowStatus(bool home, bool reset, bool next, bool back);
    void hiddenAllBtn();

    const char* getDescription() const override { return "GameBaseScene"; }

    static constexpr int kHomeDialogTag = 1022;
    static constexpr int kResetDialogTag = 1023;
    static constexpr int kBackKeyDialogTag = 1024;

protected:
    using nest::Layer::init;
    // Opens the yes/no dialog with this scene as its delegate.
    void showAlert(const char* question, int tag, int z);
    // Pictures the scene will likely show later (its celebration): loaded ahead once its fade is
    // over, when the scene it replaced holds no room any more, where they push out no picture
    // in use.
    void prefetchAfterTheFade(std::vector<std::string> names) { picturesAfterTheFade = std::move(names); }
    // Pictures the scene shows as soon as its fade is over (a countdown): asked for now and held,
    // so they are decoded during the fade like the scene's own.
    void keepReady(const std::vector<std::string>& names);
    // Pictures a tap will soon show (a tool): asked for once the fade is over and held from then
    // on, so they are decoded before the first tap and no later need pushes them out.
    void keepReadyAfterTheFade(std::vector<std::string> names) { picturesHeldAfterTheFade = std::move(names); }

    nest::Menu* menu = nullptr;               // child of this scene
    nest::Sprite* background = nullptr;       // child of this scene
    nest::MenuItemSprite* homeItem = nullptr;  // children of the menu
    nest::MenuItemSprite* resetItem = nullptr;
    nest::MenuItemSprite* backItem = nullptr;
    nest::MenuItemSprite* nextItem = nullptr;
    bool alertShowing = false;
    std::string backgroundLetGo; // the background's picture while the scene is covered
    std::vector<nest::RefPtr<nest::Texture>> alertPictures; // kept ready for the dialogs
    std::vector<nest::RefPtr<nest::Texture>> picturesKeptReady;
    std::vector<std::string> picturesAfterTheFade, picturesHeldAfterTheFade;
    SystemBridge* systemFunctions = nullptr;  // the platform's; not owned
    AdsBridge* advertising = nullptr;         // the platform's; not owned
};

// The game's one modal question: a dimmed full-screen layer with a panel that pops up, a line
// of text and Yes / No. It blocks every touch below it, pops away when a button is pressed,
// tells its delegate (0 = Yes, 1 = No) and removes itself.
#pragma once

#include <string>
#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/render/Texture.h"
#include "nest/scene/Layer.h"
#include "widgets/AlertViewDelegate.h"

namespace nest {
class Label;
class Sprite;
class Touch;
class Event;
} // namespace nest

class SpriteButton;

class AlertViewLayer : public nest::LayerColor {
public:
    static AlertViewLayer* createWithDelegateAndTitle(AlertViewDelegate* delegate, const std::string& title);
    bool init() override;
    virtual bool initWithDelegateAndTitle(AlertViewDelegate* delegate, const std::string& title);
    virtual bool onTouchBegan(nest::Touch* touch, nest::Event* event);
    void onExit() override;
    const char* getDescription() const override { return "AlertViewLayer"; }

    static constexpr int kYesTag = 101;
    static constexpr int kNoTag = 102;
    // The dialog's pictures and the texts of these questions, asked for now: a scene that may
    // open the dialog keeps them, so that they are ready with it and the dialog shows at once.
    static std::vector<nest::RefPtr<nest::Texture>> loadPictures(const std::vector<std::string>& questions);

protected:
    AlertViewLayer() = default;
    void buttonClicked(nest::Ref* sender);
    static nest::Label* makeQuestion(const std::string& text);

    AlertViewDelegate* delegate = nullptr; // not owned: the scene that opened the dialog
    std::string title;
    nest::Sprite* panel = nullptr;          // child of this layer
    SpriteButton* yesButton = nullptr;      // children of the panel
    SpriteButton* noButton = nullptr;
};

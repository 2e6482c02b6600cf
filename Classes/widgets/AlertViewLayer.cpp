// Opening, answering and closing the dialog.
#include "widgets/AlertViewLayer.h"

#include "basics/VisibleRect.h"
#include "nest/actions/CompositeActions.h"
#include "nest/actions/EaseActions.h"
#include "nest/actions/InstantActions.h"
#include "nest/actions/IntervalActions.h"
#include "nest/base/Create.h"
#include "nest/base/RefPtr.h"
#include "nest/input/EventDispatcher.h"
#include "nest/render/TextureCache.h"
#include "nest/runtime/Director.h"
#include "nest/scene/Sprite.h"
#include "nest/ui/Label.h"
#include "widgets/SpriteButton.h"

// Builds the modal question, takes one answer and removes itself. The init lays out the panel with
// its text and buttons, then pops it up with the buttons disabled until it has reached full size.
// A press disables them again, shrinks the panel, and only then tells the delegate and leaves the
// parent. The delegate is a bare pointer, so it must outlive the dialog, closing animation
// included.
AlertViewLayer* AlertViewLayer::createWithDelegateAndTitle(AlertViewDelegate* delegate, const std::string& title) {
    auto* alert = new AlertViewLayer();
    return nest::autoreleaseIfInitialised(alert, alert->initWithDelegateAndTitle(delegate, title));
}

bool AlertViewLayer::init() { return initWithDelegateAndTitle(nullptr, ""); }

namespace {
const char* const kPanelPicture = "tanchuang_1.png";
const char* const kYesPicture = "yes.png";
const char* const kNoPicture = "no.png";
} // namespace

// The dialog and loadPictures both build their text here, so font, size and box agree between the
// text loaded ahead and the one shown. The box is 504 by 272, with the text centred both ways.
nest::Label* AlertViewLayer::makeQuestion(const std::string& text) {
    return nest::Label::createWithTTF(text, "Comic Sans MS Bold.ttf", 45, nest::Size(560 * 0.9f, 340 * 0.8f),
                                      nest::TextHAlignment::Center, nest::TextVAlignment::Center);
}

std::vector<nest::RefPtr<nest::Texture>> AlertViewLayer::loadPictures(const std::vector<std::string>& questions) {
    auto pictures = nest::TextureCache::getInstance().addImages({kPanelPicture, kYesPicture, kNoPicture});
    // Only the label's texture is kept, held by its RefPtr; a text that has none adds nothing to
    // the list.
    for (const std::string& question : questions)
        if (nest::Texture* text = makeQuestion(question)->getTexture()) pictures.emplace_back(text);
    return pictures;
}

bool AlertViewLayer::initWithDelegateAndTitle(AlertViewDelegate* d, const std::string& t) {
    nest::Size win = nest::Director::getInstance().getWinSize();
    if (!initWithColor(nest::Color4B(0, 0, 0, 127), win.width, win.height)) return false;

    auto* listener = nest::EventListenerTouchOneByOne::create();
    // Swallowing works only together with onTouchBegan returning true: the layer claims each touch
    // that reaches it, and listeners below never see it.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](nest::Touch* touch, nest::Event* e) { return onTouchBegan(touch, e); };
    nest::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);

    delegate = d;
    title = t;
    panel = nest::Sprite::create(kPanelPicture);
    auto clicked = [this](nest::Ref* sender) { buttonClicked(sender); };
    yesButton = SpriteButton::create(kYesPicture, clicked, true, true);
    noButton = SpriteButton::create(kNoPicture, clicked, true, true);
    // Checked before the tags and positions are set, as those would go through a null pointer if a
    // picture failed to load.
    if (!panel || !yesButton || !noButton) return false;
    yesButton->setTag(kYesTag);
    noButton->setTag(kNoTag);

    VisibleRect::setPosition(panel, 519, 380);
    // Button and text positions are in the panel's own coordinates, so they grow and shrink with
    // it.
    yesButton->setPosition(165, 80);
    noButton->setPosition(410, 80);
    panel->addChild(yesButton);
    panel->addChild(noButton);

    auto* text = makeQuestion(title);
    text->setPosition(280, 240);
    panel->addChild(text);

    addChild(panel);
    panel->setScale(0);
    yesButton->setEnable(false);
    noButton->setEnable(false);
    // Scales from 0 to 1 in 0.3 s, running slightly past full size before settling; the buttons
    // wake only after that.
    panel->runAction(nest::Sequence::create(
        {nest::EaseBackOut::create(nest::ScaleTo::create(0.3f, 1.0f)), nest::CallFunc::create([this] {
             yesButton->setEnable(true);
             noButton->setEnable(true);
         })}));
    return true;
}

bool AlertViewLayer::onTouchBegan(nest::Touch*, nest::Event*) { return true; }

void AlertViewLayer::onExit() { LayerColor::onExit(); }

void AlertViewLayer::buttonClicked(nest::Ref* sender) {
    // Any sender without the Yes tag counts as No: tag 101 gives 0, tag 102 gives 1.
    int index = static_cast<nest::Node*>(sender)->getTag() == kYesTag ? 0 : 1;
    // A second press while closing changes nothing.
    yesButton->setEnable(false);
    noButton->setEnable(false);
    panel->runAction(nest::Sequence::create(
        {nest::EaseBackIn::create(nest::ScaleTo::create(0.3f, 0.0f)), nest::CallFunc::create([this, index] {
             // Holds the layer until this function ends, since the delegate may drop it and the
             // removal below gives up the parent's hold.
             nest::RefPtr<AlertViewLayer> self(this);
             // Told before the removal, so the alert it receives is still a whole object; a null
             // delegate just closes the dialog.
             if (delegate) delegate->alertViewClickedButtonAtIndex(this, index);
             removeFromParentAndCleanup(true);
         })}));
}

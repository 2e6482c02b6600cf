// A node that shows a picture. Its content size is the picture's size; changing the picture
// keeps the node (position, actions, listeners) and takes the new size.
#pragma once

#include <string>

#include "nest/base/RefPtr.h"
#include "nest/render/Renderer.h"
#include "nest/render/Texture.h"
#include "nest/scene/Node.h"

namespace nest {

class Sprite : public Node {
public:
    static Sprite* create();
    // Null (with a log line naming the file) if the picture cannot be found or read.
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithTexture(Texture* texture);

    bool init() override;
    virtual bool initWithFile(const std::string& fileName);
    virtual bool initWithTexture(Texture* texture);

    // Shows another picture; false (and no change) if it cannot be loaded.
    bool setTexture(const std::string& fileName);
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The file name of the picture shown, as it was asked for ("" for none).
    const std::string& getPictureName() const { return pictureName_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "Sprite"; }

    // Builds the quad of a rectangle of this node's space with the given texture coordinates.
    Quad makeQuad(const AffineTransform& toWorld, const Rect& rect, float u0, float v0, float u1, float v1) const;

protected:
    Sprite();
    RefPtr<Texture> texture_;
    std::string pictureName_;
    bool flippedX_ = false, flippedY_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace nest

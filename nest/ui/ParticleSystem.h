// A particle emitter described by a property list in the particle-designer key set shared by
// 2D particle editors, so such editors can write our files.
//
// Keys read (numbers; colours and sizes per particle, with a "Variance" key each that adds a
// uniform random amount in ±variance):
//   maxParticles               most particles alive at once
//   duration                   seconds the emitter emits; -1 for endless
//   emissionRate               particles per second (optional: maxParticles / particleLifespan)
//   emitterType                0 gravity, 1 radial
//   particleLifespan(Variance) seconds each particle lives
//   angle, angleVariance       direction of emission, degrees counter-clockwise from +x
//   sourcePositionx, sourcePositiony            the emitter's position (the node's position)
//   sourcePositionVariancex, sourcePositionVariancey   spread of the birth point around it
//   startParticleSize(Variance), finishParticleSize(Variance)   pixels; finish -1 keeps the start size
//   startColorRed/Green/Blue/Alpha(Variance), finishColorRed/Green/Blue/Alpha(Variance)   0..1
//   rotationStart(Variance), rotationEnd(Variance)   degrees, clockwise
//   blendFuncSource, blendFuncDestination   GL blend factors; destination 1 (ONE) is additive
//   textureFileName            the particle picture, by bare name
//  gravity mode (emitterType 0):
//   gravityx, gravityy, speed(Variance), radialAcceleration, radialAccelVariance,
//   tangentialAcceleration, tangentialAccelVariance
//  radial mode (emitterType 1):
//   maxRadius(Variance) start radius, minRadius(Variance) end radius,
//   rotatePerSecond(Variance) degrees per second around the emitter
// Randomness comes from lrand48, the game's one generator.
#pragma once

#include <string>
#include <vector>

#include "nest/base/RefPtr.h"
#include "nest/base/Value.h"
#include "nest/render/Renderer.h"
#include "nest/render/Texture.h"
#include "nest/scene/Node.h"

namespace nest {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    enum class Mode { Gravity, Radius };
    // Where live particles are kept: Free leaves them in the world where they were born, so a
    // moving emitter draws a trail; Relative keeps them with the emitter's parent; Grouped moves
    // them with the emitter itself.
    enum class PositionType { Free, Relative, Grouped };

    // Null (with a log line naming the file) if the description is missing or unreadable.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dict, const std::string& nameForLog);

    // Emitting again from the start, with the live particles cleared.
    void resetSystem();
    // Stops emitting; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    size_t getParticleCount() const { return particles_.size(); }
    size_t getTotalParticles() const { return maxParticles_; }
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    Mode getEmitterMode() const { return mode_; }
    // Once stopped and empty, the system removes itself from its parent (with clean-up).
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Vec2& getPosVar() const { return posVar_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    const Vec2& getGravity() const { return gravity_; }
    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Normal; }
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture) { texture_ = texture; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& toWorld) override;
    const char* getDescription() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;

    struct Particle {
        Vec2 pos, startPos;
        float r, g, b, a, dr, dg, db, da;
        float size, deltaSize;
        float rotation, deltaRotation;
        float timeToLive;
        // gravity mode
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // radial mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };
    void addParticle();
    Vec2 emitterOrigin() const;

    std::vector<Particle> particles_;
    size_t maxParticles_ = 0;
    float duration_ = kDurationInfinity, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    bool active_ = true, autoRemove_ = false;
    Mode mode_ = Mode::Gravity;
    PositionType positionType_ = PositionType::Free;
    BlendMode blend_ = BlendMode::Normal;
    RefPtr<Texture> texture_;

    float life_ = 0, lifeVar_ = 0, angle_ = 0, angleVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startColor_[4] = {1, 1, 1, 1}, startColorVar_[4] = {}, endColor_[4] = {1, 1, 1, 1}, endColorVar_[4] = {};
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    // gravity mode
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0,
          tangentialAccelVar_ = 0;
    // radial mode
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0, rotatePerSecond_ = 0,
          rotatePerSecondVar_ = 0;
    std::vector<Quad> quads_; // reused between frames
};

} // namespace nest

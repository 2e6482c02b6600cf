// Reading a particle description, emitting, moving and drawing particles.
#include "nest/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "nest/base/Create.h"
#include "nest/base/Log.h"
#include "nest/io/FileUtils.h"
#include "nest/io/PropertyList.h"
#include "nest/render/TextureCache.h"

namespace nest {

namespace {

// Loads an emitter's settings from a property list, then runs a pool of particles from them each
// frame. Each setting is a base value with a variance, and addParticle rolls the two into one
// particle's start values and per-second rates. update emits first, then ages and moves the
// particles, so it needs no settings beyond the mode and gravity for motion; draw turns the
// survivors into one batch of quads. active_ governs emission only, so live particles go on after
// stopSystem. Updates are scheduled between onEnter and onExit.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180;
constexpr int kGlOne = 1;

// Uniform in [-1, 1) from the game's generator.
float random11() { return float(lrand48()) / 1073741824.0f - 1.0f; }

float number(const ValueMap& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    return it == d.end() ? fallback : it->second.asFloat();
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    return nest::autoreleaseIfInitialised(system, system->initWithFile(plistFile));
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(plistFile)) {
        files.fullPathForFilename(plistFile); // logs and records the missing name
        return false;
    }
    std::string text = files.getStringFromFile(plistFile);
    std::string error;
    Value root = parsePropertyListQuietly(text, error);
    // The type is checked only after a clean parse, so the parser's own message is kept and
    // asValueMap is reached only with a map.
    if (error.empty() && root.getType() != Value::Type::Map) error = "root is not a dictionary";
    if (!error.empty()) {
        log("particle description \"%s\": %s", plistFile.c_str(), error.c_str());
        return false;
    }
    return initWithDictionary(root.asValueMap(), plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& name) {
    if (!Node::init()) return false;
    int maxParticles = int(number(d, "maxParticles", -1));
    if (maxParticles <= 0) {
        log("particle description \"%s\": no usable maxParticles", name.c_str());
        return false;
    }
    // The cap bounds the memory reserved here: a description asking for 250000 gets 100000. update
    // stops emitting at maxParticles_, so the vector does not grow past this reservation.
    maxParticles_ = size_t(std::min(maxParticles, 100000));
    particles_.reserve(maxParticles_);

    angle_ = number(d, "angle");
    angleVar_ = number(d, "angleVariance");
    duration_ = number(d, "duration", kDurationInfinity);
    life_ = number(d, "particleLifespan");
    lifeVar_ = number(d, "particleLifespanVariance");
    startSize_ = number(d, "startParticleSize");
    startSizeVar_ = number(d, "startParticleSizeVariance");
    // Unlike the other sizes this defaults to -1, the value addParticle tests for, so a
    // description without the key keeps each particle at its start size.
    endSize_ = number(d, "finishParticleSize", -1);
    endSizeVar_ = number(d, "finishParticleSizeVariance");
    static const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = number(d, ("startColor" + c).c_str(), 1);
        startColorVar_[i] = number(d, ("startColorVariance" + c).c_str());
        endColor_[i] = number(d, ("finishColor" + c).c_str(), 1);
        endColorVar_[i] = number(d, ("finishColorVariance" + c).c_str());
    }
    startSpin_ = number(d, "rotationStart");
    startSpinVar_ = number(d, "rotationStartVariance");
    endSpin_ = number(d, "rotationEnd");
    endSpinVar_ = number(d, "rotationEndVariance");
    // The emitter sits where the description put it until the game moves it.
    setPosition(Vec2(number(d, "sourcePositionx"), number(d, "sourcePositiony")));
    posVar_ = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));

    mode_ = int(number(d, "emitterType")) == 1 ? Mode::Radius : Mode::Gravity;
    gravity_ = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    speed_ = number(d, "speed");
    speedVar_ = number(d, "speedVariance");
    radialAccel_ = number(d, "radialAcceleration");
    radialAccelVar_ = number(d, "radialAccelVariance");
    tangentialAccel_ = number(d, "tangentialAcceleration");
    tangentialAccelVar_ = number(d, "tangentialAccelVariance");
    startRadius_ = number(d, "maxRadius");
    startRadiusVar_ = number(d, "maxRadiusVariance");
    endRadius_ = number(d, "minRadius");
    endRadiusVar_ = number(d, "minRadiusVariance");
    rotatePerSecond_ = number(d, "rotatePerSecond");
    rotatePerSecondVar_ = number(d, "rotatePerSecondVariance");

    blend_ = int(number(d, "blendFuncDestination", 771)) == kGlOne ? BlendMode::Additive : BlendMode::Normal;
    float rate = number(d, "emissionRate", -1);
    // Without a rate, the pool is spread over one lifespan: 100 particles living 2 seconds give 50
    // per second. An explicit 0 is kept and emits nothing, as does a missing rate with a lifespan
    // of 0.
    emissionRate_ = rate >= 0 ? rate : (life_ > 0 ? float(maxParticles_) / life_ : 0);

    auto tex = d.find("textureFileName");
    if (tex != d.end() && !tex->second.asString().empty())
        texture_ = TextureCache::getInstance().addImage(tex->second.asString()); // logs if missing
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// The reference point each particle stores at birth and draw compares with the present one: the
// emitter's world position for Free, its position in the parent for Relative. Grouped needs no
// correction, so it gets zero.
Vec2 ParticleSystem::emitterOrigin() const {
    if (positionType_ == PositionType::Free) return convertToWorldSpace(Vec2());
    if (positionType_ == PositionType::Relative) return position_;
    return Vec2();
}

void ParticleSystem::addParticle() {
    Particle p{};
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * random11());
    p.pos = Vec2(sourcePosition_.x + posVar_.x * random11(), sourcePosition_.y + posVar_.y * random11());
    float start[4], end[4];
    for (int i = 0; i < 4; ++i) {
        start[i] = std::clamp(startColor_[i] + startColorVar_[i] * random11(), 0.0f, 1.0f);
        end[i] = std::clamp(endColor_[i] + endColorVar_[i] * random11(), 0.0f, 1.0f);
    }
    // The floor keeps the rates below finite when the lifespan comes out as 0. timeToLive itself
    // stays 0, so the particle is dropped in the ageing loop.
    float life = std::max(p.timeToLive, 1e-6f);
    p.r = start[0]; p.g = start[1]; p.b = start[2]; p.a = start[3];
    // Change per second, reaching the end colour as the life runs out: from 1 to 0 over 2 seconds
    // is -0.5.
    p.dr = (end[0] - start[0]) / life;
    p.dg = (end[1] - start[1]) / life;
    p.db = (end[2] - start[2]) / life;
    p.da = (end[3] - start[3]) / life;
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    if (endSize_ == -1) {
        p.deltaSize = 0;
    } else {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * random11());
        p.deltaSize = (endSize - p.size) / life;
    }
    float startSpin = startSpin_ + startSpinVar_ * random11();
    float endSpin = endSpin_ + endSpinVar_ * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;
    p.startPos = emitterOrigin();

    float a = (angle_ + angleVar_ * random11()) * kDegToRad;
    if (mode_ == Mode::Gravity) {
        float s = speed_ + speedVar_ * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        float startRadius = startRadius_ + startRadiusVar_ * random11();
        float endRadius = endRadius_ + endRadiusVar_ * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / life;
        p.angle = a;
        // Held in radians per second despite the field's name, since update adds it straight to
        // the angle in radians.
        p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * random11()) * kDegToRad;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        float interval = emissionRate_ > 0 ? 1.0f / emissionRate_ : 0;
        if (emissionRate_ > 0 && particles_.size() < maxParticles_) emitCounter_ += dt;
        // Time left over is carried to the next frame, so the rate holds at any frame length. At
        // 10 per second the interval is 0.1; a frame of 0.25 emits two particles and leaves 0.05.
        while (interval > 0 && particles_.size() < maxParticles_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        // A full system does not bank emissions for later.
        if (particles_.size() >= maxParticles_) emitCounter_ = std::min(emitCounter_, interval);
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ > duration_) stopSystem();
    }

    // A dead particle is overwritten by the last one and the vector shrinks, so removal is cheap
    // but order is not kept. The index stays put then, because the particle moved in has not been
    // aged yet.
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            // Stays zero for a particle exactly at the node's origin, where there is no outward
            // direction and the division would be by zero.
            Vec2 radial;
            float len = p.pos.length();
            if (len > 0) radial = p.pos / len;
            // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The particle sits opposite its angle: angle 0 with radius 10 gives (-10, 0). The
            // position is rebuilt from angle and radius each frame, so the birth position has no
            // effect in this mode.
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    if (!active_ && particles_.empty() && autoRemove_ && parent_) {
        // Kept alive until the frame's pool drains: this call runs inside its own update.
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& toWorld) {
    if (particles_.empty() || displayedOpacity_ == 0) return;
    quads_.clear();
    const Vec2 origin = emitterOrigin();
    const float opacity = displayedOpacity_ / 255.0f;
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    for (const Particle& p : particles_) {
        // Particles born elsewhere stay where they were born (free / relative modes).
        Vec2 c = p.pos;
        // Takes back the emitter's movement since birth, which toWorld is about to add. In Free
        // mode, with an unrotated, unscaled emitter born at x 100 and now at 130, 30 is subtracted
        // here and the particle stays in place.
        if (positionType_ != PositionType::Grouped) c = c - (origin - p.startPos);
        float half = p.size / 2;
        // Particle rotation is clockwise, while the corner formula turns counter-clockwise with y
        // up, hence the minus. Half the size is folded into cs and sn, so corners can be given as
        // -1 and 1.
        float rad = -p.rotation * kDegToRad;
        float cs = std::cos(rad) * half, sn = std::sin(rad) * half;
        float a = std::clamp(p.a, 0.0f, 1.0f) * opacity;
        // The colour is multiplied by alpha before it is stored: red 1 at alpha 0.5 with a white
        // tint gives 128 in both the red and alpha bytes.
        uint8_t r = byte(p.r * a * displayedColor_.r / 255), g = byte(p.g * a * displayedColor_.g / 255),
                b = byte(p.b * a * displayedColor_.b / 255), al = byte(a);
        auto corner = [&](float dx, float dy, float u, float v) {
            Vec2 q = toWorld.apply(Vec2(c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs));
            return QuadVertex{q.x, q.y, r, g, b, al, u, v};
        };
        // Corners go top left, bottom left, top right, bottom right, with v 0 at the picture's
        // top.
        quads_.push_back(Quad{corner(-1, 1, 0, 0), corner(-1, -1, 0, 1), corner(1, 1, 1, 0), corner(1, -1, 1, 1)});
    }
    renderer.drawQuads(texture_.get(), blend_, quads_.data(), quads_.size());
}

} // namespace nest

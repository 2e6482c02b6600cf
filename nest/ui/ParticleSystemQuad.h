// The particle system that draws its particles as textured quads (all of them in one batch).
#pragma once

#include "nest/ui/ParticleSystem.h"

namespace nest {

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null (with a log line naming the file) if the description is missing or unreadable.
    static ParticleSystemQuad* create(const std::string& plistFile);
    const char* getDescription() const override { return "ParticleSystemQuad"; }

protected:
    ParticleSystemQuad() = default;
};

} // namespace nest

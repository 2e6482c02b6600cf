// Creation of quad particle systems from a description file.
#include "nest/ui/ParticleSystemQuad.h"

namespace nest {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plistFile)) {
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

} // namespace nest

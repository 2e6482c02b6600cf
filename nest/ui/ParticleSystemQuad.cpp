// Creation of quad particle systems from a description file.
#include "nest/ui/ParticleSystemQuad.h"

#include "nest/base/Create.h"

namespace nest {

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    auto* system = new ParticleSystemQuad();
    return nest::autoreleaseIfInitialised(system, system->initWithFile(plistFile));
}

} // namespace nest

// The pool of auto-released objects, drained once per frame by the director.
#pragma once

#include <vector>

namespace nest {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added since the last drain (objects added while draining wait
    // for the next drain).
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    bool draining_ = false;
};

} // namespace nest

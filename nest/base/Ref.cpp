// Reference counting and the auto-release pool.
#include "nest/base/Ref.h"

#include <algorithm>
#include <cassert>

#include "nest/base/AutoreleasePool.h"

namespace nest {

// Counts the references to an object and deletes it when the last one is dropped, either at once
// or when the pool is drained.
Ref::~Ref() = default;

void Ref::retain() {
    assert(refs_ > 0);
    ++refs_;
}

void Ref::release() {
    assert(refs_ > 0);
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    if (draining_) return;
    draining_ = true;
    std::vector<Ref*> batch;
    // Releasing can run destructors that add objects here; those land in the emptied list and wait
    // for the next drain.
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
    draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace nest

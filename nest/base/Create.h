// The second phase of two-phase construction: an object that initialised goes to the
// auto-release pool; one that did not is destroyed, and the caller gets null.
#pragma once

namespace nest {

template <class T>
T* autoreleaseIfInitialised(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace nest

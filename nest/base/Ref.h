// Intrusive reference counting: objects start with one reference owned by their creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
#pragma once

namespace nest {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when none are left.
    void release();
    // Hands the creator's reference to the auto-release pool; returns this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refs_ = 1;
};

// Retains the object and returns it: for fields that keep an object alive.
template <class T>
T* retained(T* object) {
    if (object) object->retain();
    return object;
}

} // namespace nest

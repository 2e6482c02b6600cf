// A smart pointer that holds one reference to a Ref-counted object.
#pragma once

#include <utility>

namespace nest {

// Retains an object when it is stored and releases it when it is replaced or the pointer goes
// away, while a move hands the reference over without touching the count. A raw pointer gains a
// reference of its own, so whoever created the object still has to release theirs.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : ptr_(object) { if (ptr_) ptr_->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other.ptr_) {}
    RefPtr(RefPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ~RefPtr() { if (ptr_) ptr_->release(); }

    RefPtr& operator=(T* object) {
        // Retain before release: if both are the same object, its last reference must not drop in
        // between.
        if (object) object->retain();
        if (ptr_) ptr_->release();
        ptr_ = object;
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            if (ptr_) ptr_->release();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }

    T* get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    T& operator*() const { return *ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    operator T*() const { return ptr_; }
    void reset() { *this = nullptr; }

private:
    T* ptr_ = nullptr;
};

} // namespace nest

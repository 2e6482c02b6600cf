// A vector of Ref-counted objects that holds one reference to each element.
#pragma once

#include <algorithm>
#include <vector>

namespace nest {

// Keeps raw pointers in a std::vector and pairs each stored entry with one retain, so an object
// listed twice is held twice. Copying retains, moving transfers the references untouched, and
// removal takes the entry out before releasing it, because a release may delete the object and run
// code that looks at this list again.
template <class T>
class Vector {
public:
    Vector() = default;
    Vector(const Vector& other) : items_(other.items_) { retainAll(); }
    Vector(Vector&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~Vector() { clear(); }

    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // The new items are retained before the old ones go, as an object in both lists might
            // have no other owner.
            for (T* item : other.items_) item->retain();
            clear();
            items_ = other.items_;
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            clear();
            items_ = std::move(other.items_);
            other.items_.clear();
        }
        return *this;
    }

    // The item must not be null.
    void pushBack(T* item) {
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        item->retain();
        items_.insert(items_.begin() + static_cast<long>(index), item);
    }
    // Removes the first occurrence of the item, if any.
    void eraseObject(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end()) return;
        items_.erase(it);
        item->release();
    }
    // The index is not checked and must be below size().
    void erase(size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<long>(index));
        item->release();
    }
    void clear() {
        // The list is already empty while the releases run, so destructors that reach it find no
        // dying objects.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) item->release();
    }

    T* at(size_t index) const { return items_.at(index); }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
    long getIndex(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : static_cast<long>(it - items_.begin());
    }

    // Adding or removing items can invalidate these iterators, so do not do it inside a loop over
    // them.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T*>& raw() const { return items_; }
    // Reorders without touching reference counts.
    template <class Compare>
    void stableSort(Compare compare) { std::stable_sort(items_.begin(), items_.end(), compare); }

private:
    void retainAll() { for (T* item : items_) item->retain(); }
    std::vector<T*> items_;
};

} // namespace nest

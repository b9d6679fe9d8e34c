#pragma once
// Reference counting with a deferred-release pool that the stage drains at the end of every frame.
#include <cstddef>
#include <utility>

namespace engine {

class Ref {
public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object is destroyed when the count reaches zero.
    void release();
    // Hands one reference to the release pool, which drops it when it is drained.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // Objects alive in this process (for leak checks in tests and the monkey).
    static std::size_t liveObjects();

private:
    unsigned refs_ = 1;
};

// Drops every reference the pool holds; the stage calls it at the end of each frame.
void drainReleasePool();
std::size_t releasePoolSize();

// The node factory: allocate, run init(args...), hand to the pool. A failed init yields nullptr.
template <class T, class... Args>
T* makeRef(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// An owning handle: retains while it holds the object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }

private:
    T* p_ = nullptr;
};

}  // namespace engine

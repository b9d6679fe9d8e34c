#include "engine/ref.h"

#include <atomic>
#include <vector>

#include "engine/misuse.h"

namespace engine {

namespace {

std::atomic<std::size_t> liveCount{0};

// The deferred-release pool: one reference per entry, dropped when drained.
std::vector<Ref*>& pool() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

Ref::Ref() { ++liveCount; }

Ref::~Ref() { --liveCount; }

void Ref::retain() { ++refs_; }

void Ref::release() {
    if (refs_ == 0) {
        misuse("release() on an object with no references left");
        return;
    }
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    pool().push_back(this);
    return this;
}

std::size_t Ref::liveObjects() { return liveCount.load(); }

void drainReleasePool() {
    // Objects released here may autorelease others; those wait for the next drain.
    std::vector<Ref*> objects;
    objects.swap(pool());
    for (Ref* object : objects) object->release();
}

std::size_t releasePoolSize() { return pool().size(); }

}  // namespace engine

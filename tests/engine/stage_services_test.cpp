/*
 * Checks two services directly, without running a stage: a bridge that finds host methods by
 * class, name and signature, and a settings store held in memory. Callables are registered with
 * the bridge, looked up as handles and called through them. The store is written, read back with
 * defaults, committed and listed.
 */
#include <gtest/gtest.h>

#include "engine/host_bridge.h"
#include "engine/settings.h"

namespace {

using namespace engine;

constexpr const char* kHost = "com/corvane/gridz/AppActivity";

TEST(RegistryBridge, LookupNeedsClassMethodAndSignature) {
    RegistryBridge bridge;
    int shown = 0;
    bridge.addVoid(kHost, "showInterAd", [&] { ++shown; });
    bridge.addBoolean(kHost, "hasVideoAd", [] { return true; });

    // The signature follows from how a method was added: addVoid gives ()V and addBoolean gives
    // ()Z. A row with the right class and name but the other return type must therefore find
    // nothing.
    struct Case { const char* cls; const char* name; const char* sig; bool found; };
    const Case cases[] = {
        {kHost, "showInterAd", "()V", true},
        {kHost, "hasVideoAd", "()Z", true},
        {kHost, "showInterAd", "()Z", false},
        {kHost, "hasVideoAd", "()V", false},
        {kHost, "playVideoAd", "()V", false},
        {"com/other/App", "showInterAd", "()V", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bridge.findStaticMethod(c.cls, c.name, c.sig) != nullptr, c.found)
            << c.cls << "." << c.name << c.sig;
    }
    bridge.findStaticMethod(kHost, "showInterAd", "()V")->callVoid();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(bridge.findStaticMethod(kHost, "hasVideoAd", "()Z")->callBoolean());

    // Held across the removal, so what it calls must live on after the registry has dropped its
    // entry.
    auto handle = bridge.findStaticMethod(kHost, "showInterAd", "()V");
    bridge.remove(kHost, "showInterAd");
    EXPECT_EQ(bridge.findStaticMethod(kHost, "showInterAd", "()V"), nullptr);
    handle->callVoid();  // a handle taken before removal stays usable
    EXPECT_EQ(shown, 2);
}

TEST(MemoryStore, TypedEntriesWithDefaultsSortedByKey) {
    auto store = makeMemoryStore();
    store->setInteger("usaer_data_score", 40);
    store->setBool("user_data_sound_switch", false);
    store->setInteger("a_key", -3);
    EXPECT_EQ(store->getInteger("usaer_data_score", 0), 40);
    EXPECT_EQ(store->getInteger("missing", 9), 9);
    EXPECT_EQ(store->getBool("user_data_sound_switch", true), false);
    EXPECT_EQ(store->getBool("usaer_data_score", true), true) << "other type reads as default";
    // A converted false would read as 0, so 5 shows that the default was used.
    EXPECT_EQ(store->getInteger("user_data_sound_switch", 5), 5) << "other type reads as default";
    EXPECT_TRUE(store->commit());
    using E = SettingsStore::Entry;
    using T = SettingsStore::Type;
    // The keys were written in another order. The spelling usaer sorts before user because a comes
    // before e, and the boolean false is listed as 0.
    EXPECT_EQ(store->entries(), (std::vector<E>{{"a_key", T::Integer, -3},
                                                {"usaer_data_score", T::Integer, 40},
                                                {"user_data_sound_switch", T::Boolean, 0}}));
}

}  // namespace

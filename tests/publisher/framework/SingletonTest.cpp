/*
 * Checks when an instance is made, reused, dropped and made again, for singletons that are scene
 * components and for plain ones. The small types at the top count their callbacks or break a
 * construction rule, and the tests reach them through Instance(world). Instances belong to a
 * world, so a second TestWorld shows that nothing is shared between worlds. Scene loads and
 * destruction are followed by a frame before Instance is asked again.
 */
#include "publisher/framework/Singleton.h"
#include "platform/engine/ClassBuilder.h"
#include "publisher/framework/SingletonMono.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace vesk::singleton_test {

// Counts its callbacks so that a test can tell a component made by Instance from one placed by
// hand, and can see the order in which they ran.
class Manager : public SingletonMono<Manager> {
    VESK_COMPONENT(Manager, SingletonMono<Manager>)

public:
    void Awake() override { ++awakes; }
    void OnSingletonInit() override {
        ++inits;
        // Records whether exactly one Awake had run by now; a later check of the counters could no
        // longer show the order.
        awokeBeforeInit = awakes == 1;
    }
    int awakes = 0;
    int inits = 0;
    bool awokeBeforeInit = false;
};
VESK_DEFINE_COMPONENT(Manager, "Manager")

class OtherManager : public SingletonMono<OtherManager> {
    VESK_COMPONENT(OtherManager, SingletonMono<OtherManager>)
};
VESK_DEFINE_COMPONENT(OtherManager, "OtherManager")

class Registry : public Singleton<Registry> {
    // The constructor is private, and this friendship is what lets the creator call it. A derived
    // singleton needs both.
    friend class vesk::SingletonCreator;
    Registry() = default;

public:
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
    std::vector<int> initialised{1, 2, 3};
    World& Owner() const { return world(); }
};

class SlowRegistry : public Singleton<SlowRegistry> {
    friend class vesk::SingletonCreator;
    // The pause stretches construction, so a second thread is likely to ask while the first is
    // still inside.
    SlowRegistry() { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }

public:
    void OnSingletonInit() override { ++inits; }
    int inits = 0;
};

// Breaks the rule that the constructor must be hidden, so Instance refuses it.
class PublicCtor : public Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

class AsksForItself : public Singleton<AsksForItself> {
    friend class vesk::SingletonCreator;
    AsksForItself() = default;

public:
    // Asks for the instance while that instance is still being initialised. The access has to fail
    // with an exception instead of recursing without end.
    void OnSingletonInit() override { Instance(world()); }
};

using vesk::testing::TestWorld;

TEST(SingletonMono, IsMadeOnceOnItsOwnPersistentObjectPerTypeAndPerWorld) {
    TestWorld world;
    Manager& first = Manager::Instance(world);
    Manager& again = Manager::Instance(world);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.inits, 1);
    EXPECT_TRUE(first.awokeBeforeInit);
    EXPECT_EQ(first.gameObject().name(), "[Singleton]Manager");
    EXPECT_TRUE(first.gameObject().IsPersistent());

    OtherManager& other = OtherManager::Instance(world);
    EXPECT_EQ(other.gameObject().name(), "[Singleton]OtherManager");
    EXPECT_NE(&other.gameObject(), &first.gameObject());

    // Same type, different world: the instance is looked up per world, not per process.
    TestWorld second;
    Manager& elsewhere = Manager::Instance(second);
    EXPECT_NE(&elsewhere, &first);
    EXPECT_EQ(&elsewhere.world(), &second);
}

TEST(SingletonMono, AComponentAlreadyInTheSceneIsUsedUnchanged) {
    TestWorld world;
    Manager* placed = world.CreateObject("Managers")->AddComponent<Manager>();
    Manager& found = Manager::Instance(world);
    EXPECT_EQ(&found, placed);
    // The placed component is adopted as it is: no init callback, no move to a persistent object,
    // and no second object created.
    EXPECT_EQ(found.inits, 0);
    EXPECT_FALSE(found.gameObject().IsPersistent());
    EXPECT_EQ(world.FindObject("[Singleton]Manager", true), nullptr);
}

TEST(SingletonMono, SurvivesASceneLoadAndIsMadeAgainOnceDestroyed) {
    TestWorld world;
    world.RegisterScene("Next", [](World&) {});
    Manager& made = Manager::Instance(world);
    world.LoadScene("Next");
    world.Frames(1);
    EXPECT_EQ(&Manager::Instance(world), &made);

    world.Destroy(&made.gameObject());
    world.Frames(1);
    Manager& remade = Manager::Instance(world);
    // The counter lives in the component, so 1 means a new component was initialised once, not
    // that the old one was reused.
    EXPECT_EQ(remade.inits, 1);
    EXPECT_EQ(world.FindObjects("[Singleton]Manager", true).size(), 1u);
}

TEST(SingletonMono, AScenePlacedInstanceGoesWithItsSceneAndIsThenMade) {
    TestWorld world;
    world.RegisterScene("Next", [](World&) {});
    // The placed object is not persistent, so it goes with its scene. The pointer must not be used
    // after the load.
    Manager* placed = world.CreateObject("Managers")->AddComponent<Manager>();
    EXPECT_EQ(&Manager::Instance(world), placed);
    world.LoadScene("Next");
    world.Frames(1);
    Manager& made = Manager::Instance(world);
    EXPECT_EQ(made.gameObject().name(), "[Singleton]Manager");
    EXPECT_EQ(made.inits, 1);
}

TEST(Singleton, IsMadeOnceThroughItsHiddenConstructor) {
    TestWorld world;
    Registry& first = Registry::Instance(world);
    EXPECT_EQ(&Registry::Instance(world), &first);
    EXPECT_EQ(first.inits, 1);
    EXPECT_EQ(first.initialised, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(&first.Owner(), &world);

    TestWorld second;
    EXPECT_NE(&Registry::Instance(second), &first);
}

TEST(Singleton, DisposeLetsTheNextAccessMakeANewOneWhileTheOldStaysUsable) {
    TestWorld world;
    Registry& old = Registry::Instance(world);
    old.initialised.push_back(4);
    // Dispose makes the world forget the instance but does not free it, so references taken
    // earlier remain valid.
    old.Dispose();
    Registry& fresh = Registry::Instance(world);
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.inits, 1);
    // The 4 pushed into the old instance is absent, so this one was built from scratch.
    EXPECT_EQ(fresh.initialised, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(old.initialised.size(), 4u); // still alive
    old.Dispose();                         // no longer the instance: changes nothing
    EXPECT_EQ(&Registry::Instance(world), &fresh);
}

TEST(Singleton, TypesThatCannotBeMadeTheFrameworkWayFailOnEveryAccess) {
    TestWorld world;
    // The second attempt matters: a failed first access must not leave a half-made instance behind
    // for the next one to return.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            PublicCtor::Instance(world);
            FAIL() << "no exception";
        } catch (const SingletonException& e) {
            EXPECT_STREQ(e.what(), "Non-public ctor() not found! in vesk::singleton_test::PublicCtor");
        }
        EXPECT_THROW(AsksForItself::Instance(world), SingletonException);
    }
}

TEST(Singleton, TwoThreadsAskingAtOnceGetOneInstance) {
    TestWorld world;
    // The World's context table is main-thread only: the slot exists before the threads ask.
    world.Context<singleton_detail::PlainSlot<SlowRegistry>>();
    // The threads write to separate elements, and both are joined before the reads, so the test
    // itself has no data race.
    SlowRegistry* seen[2] = {nullptr, nullptr};
    std::thread a([&] { seen[0] = &SlowRegistry::Instance(world); });
    std::thread b([&] { seen[1] = &SlowRegistry::Instance(world); });
    a.join();
    b.join();
    EXPECT_EQ(seen[0], seen[1]);
    // Equal pointers alone would not show a repeated initialisation; the counter does.
    EXPECT_EQ(seen[0]->inits, 1);
}

} // namespace vesk::singleton_test

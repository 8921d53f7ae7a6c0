/*
 * Checks that Singleton registers the live object on construction, clears the registration on
 * destruction and ends the process on misuse. The test classes expose the static pointer, which
 * outlives each test, so a test has to leave it null for the next one.
 */
#include "common/Singleton.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Unique : public Singleton<Unique> {
public:
    static Unique* Registered() { return msSingleton; }
    // Drops the registration while the object still lives, so that its destructor finds none.
    static void ForgetRegistration() { msSingleton = nullptr; }
};

// Singleton as a second base of a polymorphic class, as the dialog uses it: the registration
// must be the derived object's address, not the base subobject's.
class Base {
public:
    virtual ~Base() = default;
    int filler = 0;
};

class Derived : public Base, public Singleton<Derived> {
public:
    static Derived* Registered() { return msSingleton; }
    virtual void Touch() {}
};

TEST(Singleton, RegistersOnConstructionAndClearsOnDestruction)
{
    EXPECT_EQ(Unique::Registered(), nullptr);
    {
        Unique one;
        EXPECT_EQ(Unique::Registered(), &one);
    }
    EXPECT_EQ(Unique::Registered(), nullptr);

    // Once the first object is gone, a second one may register.
    Unique again;
    EXPECT_EQ(Unique::Registered(), &again);
}

TEST(Singleton, RegistersTheDerivedObjectBehindASecondBase)
{
    auto object = std::make_unique<Derived>();
    EXPECT_EQ(Derived::Registered(), object.get());
    object.reset();
    EXPECT_EQ(Derived::Registered(), nullptr);
}

TEST(SingletonDeathTest, SecondLiveInstanceEndsTheProcess)
{
    // The statement runs in a child process, so the failed assertion does not end the test
    // program.
    EXPECT_DEATH(
        {
            Unique first;
            Unique second;
        },
        "assertion failed: !msSingleton");
}

TEST(SingletonDeathTest, DestroyingWithNoneRegisteredEndsTheProcess)
{
    // The constructor succeeds; the assertion fails in the destructor, at the closing brace.
    EXPECT_DEATH(
        {
            Unique one;
            Unique::ForgetRegistration();
        },
        "assertion failed: msSingleton\n");
}

}  // namespace

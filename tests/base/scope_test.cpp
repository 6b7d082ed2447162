/*
 * Checks that use makes an object when it is first asked for and gives the same one afterwards,
 * and that a scope ends its objects in reverse.
 */
#include "base/scope.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace velmora {
namespace {

struct Diary {
    std::string entries;
};

struct First {
    ~First() { use<Diary>().entries += "first "; }
};

struct Second {
    Second() { use<First>(); }
    ~Second() { use<Diary>().entries += "second "; }
};

TEST(Scope, ARunGetsNewObjectsAndEndsThemInReverse) {
    Scope device;
    // Made in the outer scope before the rounds begin, so that the destructors, which write to it,
    // still find it when an inner scope ends.
    const Diary& diary = use<Diary>();
    Owner run;
    for (int round = 0; round < 2; ++round) {
        const Scope inner;
        run = wholeRun();
        EXPECT_EQ(&use<Second>(), &use<Second>());
        EXPECT_TRUE(run.alive());
    }
    EXPECT_FALSE(run.alive());
    EXPECT_EQ(diary.entries, "second first second first ");
    EXPECT_EQ(device.find<First>(), nullptr);
}

TEST(Scope, WhatNobodyProvidesIsAnError) {
    struct NeedsArguments {
        explicit NeedsArguments(int) {}
    };
    EXPECT_THROW(use<Diary>(), Error);
    const Scope scope;
    EXPECT_THROW(use<NeedsArguments>(), Error);
}

}  // namespace
}  // namespace velmora

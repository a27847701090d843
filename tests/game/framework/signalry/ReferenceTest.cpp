// References: constant or variable, reading, writing and passing listeners on.
#include "game/framework/signalry/TypedReference.h"

#include <gtest/gtest.h>

#include "game/framework/signalry/SignalryTestSupport.h"

namespace {

using Raises = fwtest::Counter;

// Sets up references in their different states and checks where reads, writes and listeners end
// up. The constant flag and the variable pointer decide together: with the flag set, or with no
// variable, the reference uses its own constant, otherwise it goes through the variable. The tests
// set these fields directly to reach each state.
TEST(ReferenceTest, ReadsTheConstantUnlessAVariableIsInUse) {
    Signalry::FloatVariable variable;
    variable._value = 8.f;
    struct Case {
        bool useConstant;
        bool withVariable;
        float expected;
        bool defined;
    };
    // With neither flag nor variable the constant 2 is still read, yet the value counts as
    // undefined. With both, the flag wins and the variable's 8 is ignored.
    for (const Case& c : {Case{false, false, 2.f, false}, Case{true, false, 2.f, true},
                          Case{false, true, 8.f, true}, Case{true, true, 2.f, true}}) {
        SCOPED_TRACE(::testing::Message() << c.useConstant << c.withVariable);
        Signalry::FloatReference r;
        r._constantValue = 2.f;
        r._useConstant = c.useConstant;
        r._variable = c.withVariable ? &variable : nullptr;
        EXPECT_EQ(r.Value(), c.expected);
        EXPECT_EQ(r.IsValueDefined(), c.defined);
    }
}

TEST(ReferenceTest, MadeWithoutAValueReadsTheDefaultAndWritingSwitchesToConstant) {
    Signalry::IntReference r;
    EXPECT_FALSE(r._useConstant);
    EXPECT_EQ(r.Value(), 0);
    // There is no variable to write to, so the value becomes the constant and the flag is switched
    // on with it.
    r.Value(5);
    EXPECT_TRUE(r._useConstant);
    EXPECT_EQ(r.Value(), 5);

    Signalry::IntReference made(3);
    EXPECT_TRUE(made._useConstant);
    EXPECT_EQ(made.Value(), 3);
}

TEST(ReferenceTest, WritingThroughAVariableSetsAndRaisesIt) {
    Signalry::FloatVariable variable;
    Raises raises;
    variable.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));
    Signalry::FloatReference r;
    r._variable = &variable;
    r.Value(1.5f);
    EXPECT_EQ(variable.Value(), 1.5f);
    EXPECT_EQ(raises.count, 1);

    // Switched to its constant, it no longer touches the variable.
    r._useConstant = true;
    r.Value(9.f);
    EXPECT_EQ(variable.Value(), 1.5f);
    EXPECT_EQ(r.Value(), 9.f);
    // The count stays at 1: writing the constant raises nothing on the variable.
    EXPECT_EQ(raises.count, 1);
}

TEST(ReferenceTest, CopySharesTheVariableAndListenersGoToIt) {
    Signalry::StringVariable variable;
    Signalry::StringReference r;
    r._variable = &variable;
    // The copy points at the same variable, so a write through r reaches the listener that was
    // added through copy.
    Signalry::StringReference copy = r.CreateCopy();
    EXPECT_EQ(copy._variable, &variable);

    Raises raises;
    copy.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));
    r.Value("changed");
    EXPECT_EQ(copy.Value(), "changed");
    EXPECT_EQ(copy.ToString(), "changed");
    EXPECT_EQ(raises.count, 1);

    Signalry::StringReference constant("fixed");
    constant.AddListener(Signalry::Action<>::Of<&Raises::Hit>(raises));  // no variable: ignored
    // The one action is the listener added through copy; the constant reference added none.
    EXPECT_EQ(variable.actionCount(), 1u);
}

}  // namespace

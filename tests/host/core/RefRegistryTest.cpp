/*
 * Hands out indexes for objects and functions and turns them back into pointers, but only for the
 * type they were registered with. Registering an address again gives the same index.
 */
#include <gtest/gtest.h>

#include "host/core/RefRegistry.h"

namespace {

struct Thing { int v; };
struct RegistryOther { int v; };
int RegistryTwice(int x) { return 2 * x; }

TEST(RefRegistry, ObjectsAndFunctionsResolveOnlyWithTheirOwnType)
{
    // Static, so that the addresses held by the registry stay valid after the test returns.
    static Thing a{1}, b{2};
    const RefIndex ia = RefRegistry::Register(&a);
    EXPECT_NE(ia, RefRegistry::kNone);
    EXPECT_EQ(RefRegistry::Register(&a), ia);  // idempotent
    EXPECT_NE(RefRegistry::Register(&b), ia);
    EXPECT_EQ(RefRegistry::Resolve<Thing>(ia), &a);
    // The two structs have the same layout, so only the recorded type can refuse this.
    EXPECT_EQ(RefRegistry::Resolve<RegistryOther>(ia), nullptr);

    const RefIndex fi = RefRegistry::RegisterFunction(&RegistryTwice);
    ASSERT_NE(RefRegistry::ResolveFunction<int(int)>(fi), nullptr);
    EXPECT_EQ(RefRegistry::ResolveFunction<int(int)>(fi)(21), 42);
    EXPECT_EQ(RefRegistry::Resolve<Thing>(fi), nullptr);
}

TEST(RefRegistry, NoneUnknownAndMarkerIndexesResolveToNull)
{
    EXPECT_EQ(RefRegistry::Register<Thing>(nullptr), RefRegistry::kNone);
    for (RefIndex i : {0u, 0xFFFFFFFDu, 0xFFFFFFFEu, 0xFFFFFFFFu, 0x7FFFFFFFu})
        EXPECT_EQ(RefRegistry::Resolve<Thing>(i), nullptr) << i;
}

}  // namespace

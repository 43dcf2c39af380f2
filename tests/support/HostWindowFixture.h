// Fixture of the tests that open host windows in their own process: the
// toolkit on a display of the process's own (clicks and keys land on the
// test's windows, not on those of GUI tests running side by side), the host
// drawing globals and the panel pictures.
#pragma once

#include <gtest/gtest.h>

#include "host/draw/LImageData.h"
#include "host/os/os_app.h"
#include "support/PaneTestKit.h"
#include "support/PrivateDisplay.h"

namespace hosttest {

class HostWindowFixture : public HostFixture {
protected:
    void SetUp() override
    {
        if (!test::UseProcessDisplay()) GTEST_SKIP() << "no X display";
        int argc = 0;
        char** argv = nullptr;
        ASSERT_TRUE(os::AppInit(&argc, &argv));
        HostFixture::SetUp();
        ImageBank()->RegisterResourceImages();
    }
};

}  // namespace hosttest

// Fixture of the vintage page tests: the vintage globals and FX EDIT's key
// handler as the start-up builds them, and FX 1 on the page's algorithm,
// written as a console or a project delivers it (the edit rules refuse
// selecting the vintage algorithms).
#pragma once

#include <string>

#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/vfx/VFxTestFixture.h"
#include "console/screens/vfx/vintage/VFxFont.h"
#include "console/screens/vfx/vintage/VFxPanels.h"

namespace vfxtest {

class VFxPageTest : public VFxTest {
protected:
    explicit VFxPageTest(int algorithm) : mAlgorithm(algorithm) {}

    void SetUp() override
    {
        VFxTest::SetUp();
        CreateVFxValueGlobals();
        CreateVFxPainters();
        CreateFxEditKeyHandler();
        Load(Fx(0, kUnitPrmAlgorithm), mAlgorithm);
        subdisptest::ClearSubDisp();
    }
    void TearDown() override
    {
        CloseAll();
        DestroyFxEditKeyHandler();
        DestroyVFxPainters();
        DestroyVFxValueGlobals();
        VFxTest::TearDown();
    }
    ::testing::AssertionResult MatchesLcd(const std::string& name) override
    {
        return ConsoleTaskTest::MatchesLcd("screens/vfx/vintage/" + name);
    }
    // FX EDIT opened by its key for FX 1.
    void OpenFxEdit()
    {
        Key(kFxEditFirstKey);
        ASSERT_NE(FxEditUniWindow().FindOpenWindow(), nullptr);
    }

private:
    int mAlgorithm;
};

}  // namespace vfxtest

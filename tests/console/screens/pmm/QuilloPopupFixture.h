// The personal-mixer popups with their F-key bar: the screen fixture, the
// widget images, and the LCD's F-key manager that the keys are pressed
// through.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDWidgetImages.h"
#include "support/QuilloWidgetFixture.h"

namespace quillotest {

class QuilloPopupTest : public QuilloScreenTest {
protected:
    void SetUp() override
    {
        QuilloScreenTest::SetUp();
        CreateLCDWidgetImages();
        CreateLCDFKeyManager();
        currentFKeys.emplace(GetLCDFKeyManager());
    }
    void TearDown() override
    {
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        currentFKeys.reset();
        DestroyLCDFKeyManager();
        DestroyLCDWidgetImages();
        QuilloScreenTest::TearDown();
    }
    // Key n of the bar the F-key manager shows for the focused window.
    static bool FKey(int n)
    {
        HMIFKeyManager().Update();
        const bool done = HMIFKeyManager().PressKey(n);
        lcdtest::Tick(2);
        return done;
    }
    static std::vector<uint8_t> UnitImage(int port, int unit)
    {
        const uint8_t* p = gQuilloCurStore->GetUnitImage(port, unit);
        return std::vector<uint8_t>(p, p + kQuilloImageSize);
    }
    // Unit (port, unit) gets other values in every byte but its memory name.
    static void ChangeUnitImage(int port, int unit)
    {
        uint8_t* p = gQuilloCurStore->GetUnitImage(port, unit);
        for (int i = 0; i < kQuilloImageSize; ++i)
            if (i < kQuilloNameOffset || i >= kQuilloNameOffset + kQuilloNameSize) p[i] ^= 0x21;
    }

    std::optional<ScopedFKeyManager> currentFKeys;  // the LCD's, from SetUp to TearDown
};

}  // namespace quillotest

// Pictures of the personal-mixer manager, initialize and setup popups on the
// LCD's screen area, compared with reviewed goldens.
#include <gtest/gtest.h>

#include <cstring>

#include "console/widgets/values/LCDPaneValueBox.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/pmm/QuilloManagerWindow.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloSetupWindow.h"
#include "support/QuilloConsoleKeysFixture.h"
#include "support/golden.h"

namespace {

// Draws the manager, initialize and setup popups and compares the LCD's screen area with golden
// pictures. SetUp gives port 1's units 5 to 7 fixed names and settings and makes unit 5 the
// target; a test opens one popup by console key or script, and ScreenArea ticks and crops the
// display. The values in SetUp feed the pictures, so changing one can call for new goldens.
class QuilloPopupPictures : public quillotest::QuilloConsoleKeysTest {
protected:
    void SetUp() override
    {
        QuilloConsoleKeysTest::SetUp();
        CreateUIValueFormatters();
        CreateValueBoxPainters();
        // Port 1's units with names, versions, memories and a few settings.
        const char* names[] = {"VOCAL", "GUITAR", "DRUMS"};
        // VOCAL, GUITAR and DRUMS become units 5, 6 and 7, and the parameter set at the end of the
        // loop gets 0, 2 and 4.
        for (int n = 0; n < 3; ++n) {
            const int unit = 5 + n;
            for (int i = 0; i < kQuilloUnitNameSize; ++i)
                gQuilloCurStore->Set(QuilloUnitNamePrm(1, unit, i),
                                     i < static_cast<int>(std::strlen(names[n])) ? names[n][i] : ' ');
            const uint16_t versions[2] = {0x1003, 0x1010};
            // The versions have no parameter call here; their two 16-bit words are copied straight
            // into the unit's image in host byte order.
            std::memcpy(gQuilloCurStore->GetUnitImage(1, unit) + kQuilloImageVersionOffset, versions, sizeof versions);
            gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kSystem, unit, 1, 0, 0, 1), 2 * n);
        }
        gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixMisc, 6, 1, 0, 0, 5), 1);  // GUITAR muted
        // Values run from 0 down to -240 and repeat every nine sources: source 10 gets -30.
        for (int s = 0; s < kQuilloSourceCount; ++s)
            gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixCh, 5, 1, s, 0, 14), -30 * (s % 9));
        // Each fourth group stays at 0 and the others fall with their number: group 4 gets 0,
        // group 5 gets -250.
        for (int g = 0; g < kQuilloGroupCount; ++g)
            gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixGrp, 5, 1, g, 0, 6), g % 4 ? -50 * g : 0);
        gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixMain, 5, 1, 0, 0, 4), -100);
        gQuilloCurStore->Set(QuilloPrmId::Make(QuilloPrmId::kMixMain, 5, 1, 0, 0, 5), -200);
        gTargetQuilloServer->SetPortUnit(1, 5);
    }
    void TearDown() override
    {
        // Windows go first, while the painters and formatters they may draw with still exist.
        GetLCDWindowGroup()->CloseWindows(-1, -1);
        lcdtest::Tick();
        DestroyValueBoxPainters();
        DestroyUIValueFormatters();
        QuilloConsoleKeysTest::TearDown();
    }
    // The LCD's screen area.
    os::RgbaImage ScreenArea() const
    {
        lcdtest::Tick(3);
        const os::RgbaImage whole = graphtest::ToImage(*lcd->device);
        // Right and bottom are exclusive; pixel (0, 0) of the part is (left, top) of the whole
        // display.
        const int w = kLCDScreenArea.right - kLCDScreenArea.left, h = kLCDScreenArea.bottom - kLCDScreenArea.top;
        os::RgbaImage part(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) part.at(x, y) = whole.at(kLCDScreenArea.left + x, kLCDScreenArea.top + y);
        return part;
    }
};

TEST_F(QuilloPopupPictures, TheManagerOfPort1WithItsEngineersMonitor)
{
    test::ListQuilloUnits(1, {5, 6, 7, 9});
    // Unit 9 is not among those SetUp names, so the monitor gets its name here.
    for (int i = 0; i < kQuilloUnitNameSize; ++i) gQuilloCurStore->Set(QuilloUnitNamePrm(1, 9, i), "ENG     "[i]);
    SetSys(kSysPrmEngMonDevId, 9);
    ConsoleKey(397);
    // Stops here if the key opened nothing, before a picture is compared.
    ASSERT_NE(QuilloManagerWindow().FindOpenWindow(), nullptr);
    EXPECT_TRUE(test::MatchesGolden(ScreenArea(), "pmm/screens/quillo_manager"));
}

TEST_F(QuilloPopupPictures, TheInitializePopupWithItsFirstSelection)
{
    ASSERT_NE(OpenWindowScriptWithArg(&QuilloInitializePopup(), nullptr), nullptr);
    EXPECT_TRUE(test::MatchesGolden(ScreenArea(), "pmm/screens/quillo_initialize"));
}

TEST_F(QuilloPopupPictures, TheSetupPopupOfAUnit)
{
    // No unit is passed; the target is still unit 5 on port 1 from SetUp.
    ConsoleKey(398);
    ASSERT_NE(QuilloSetupWindow().FindOpenWindow(), nullptr);
    EXPECT_TRUE(test::MatchesGolden(ScreenArea(), "pmm/screens/quillo_setup"));
}

}  // namespace

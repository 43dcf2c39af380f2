// Reviewed pictures of the whole LCD: the COMPRESSOR popup on CH 1 and on a
// linked pair, the COMPRESSOR / LIMITER popup on MTX 1 in both types, and
// the COMPRESSOR OVERVIEW.
#include "console/kit/channel/ChEditCompPopup.h"
#include "console/kit/channel/ChEditLmtPopup.h"
#include "console/kit/channel/ChEditTestFixture.h"
#include "console/widgets/ui/UISelectedEqBand.h"

namespace {

using chedittest::ChEditTest;

// Sets up dynamics parameters on a channel, opens its popup with the COMP key and compares the
// whole LCD with stored pictures. Before each first picture a cast checks which popup the key
// opened, so a wrong window fails there and not as a picture difference. The tests use the same
// key throughout; the kind of the selected channel decides which popup appears.
class CompImages : public ChEditTest {
protected:
    void Open(int kind, int index)
    {
        Select(kind, index);
        Key(kKeyChEditComp);
        ASSERT_NE(Popup(), nullptr);
    }
};

TEST_F(CompImages, CompressorOnCh1)
{
    Set(kTargetChCh, 0, kCompPrmSw, 1);
    // The values are in tenths of a decibel: -240 is -24.0 dB. Ratio is an index, 9 standing for
    // 4.00:1.
    Set(kTargetChCh, 0, kCompPrmThreshold, -240);
    Set(kTargetChCh, 0, kCompPrmRatio, 9);
    Set(kTargetChCh, 0, kCompPrmAutoGain, 1);
    // 8.0 dB with auto gain on lies above the 6.0 dB limit, so the GAIN box shows its red value in
    // this picture.
    Set(kTargetChCh, 0, kCompPrmGain, 80);
    Open(kTargetChCh, 0);
    ASSERT_NE(dynamic_cast<CLCDWinPopupCOMP*>(Popup()), nullptr);
    // Comes after Open because the popup brings its own two-band handler. Band 1 is the second
    // column.
    gUISelectedEqBand->GetHandler()->SelectBand(1);
    EXPECT_TRUE(MatchesLcd("comp_popup"));
}

TEST_F(CompImages, CompressorOnALinkedPair)
{
    // Links CH 5 with CH 6, so the popup is drawn with meters and key-in buttons for both
    // channels.
    Set(kTargetChCh, 4, kChPrmLink, 1);
    Set(kTargetChCh, 4, kCompPrmKeyIn, 30);
    Set(kTargetChCh, 4, kCompPrmKeyInFltSw, 1);
    Set(kTargetChCh, 4, kCompPrmKeyInFltType, 0);
    Open(kTargetChCh, 4);
    ASSERT_NE(dynamic_cast<CLCDWinPopupCOMP*>(Popup()), nullptr);
    EXPECT_TRUE(MatchesLcd("comp_popup_linked"));
}

TEST_F(CompImages, LimiterAndCompressorTypesOnMtx1)
{
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeLimiter);
    Set(kTargetChMtx, 0, kLmtRefThreshold, -120);
    Set(kTargetChMtx, 0, kLmtPrmSw, 1);
    Open(kTargetChMtx, 0);
    ASSERT_NE(dynamic_cast<CLCDWinPopupLMT*>(Popup()), nullptr);
    EXPECT_TRUE(MatchesLcd("lmt_popup_limiter"));
    // The type changes while the popup stays open, so the second picture also covers the redraw
    // from one type to the other.
    Set(kTargetChMtx, 0, kLmtPrmType, kLmtTypeComp);
    Ticks(3);
    EXPECT_TRUE(MatchesLcd("lmt_popup_compressor"));
}

TEST_F(CompImages, Overview)
{
    Set(kTargetChCh, 2, kCompPrmSw, 1);
    Set(kTargetChCh, 2, kCompPrmThreshold, -240);
    Set(kTargetChCh, 20, kCompPrmSw, 1);
    // Ratio 13 is the infinite one, which makes this strip's curve flat above its threshold.
    Set(kTargetChCh, 20, kCompPrmRatio, 13);
    SetTargetChName("Vox", kTargetChCh, 2);
    Open(kTargetChCh, 2);
    FKey(0);
    ASSERT_NE(dynamic_cast<CLCDWinPopupGCOvView*>(Popup()), nullptr);
    EXPECT_TRUE(MatchesLcd("comp_overview"));
}

}  // namespace

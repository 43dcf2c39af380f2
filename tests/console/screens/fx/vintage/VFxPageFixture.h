// Fixture of the vintage page tests in FX EDIT: FX 1 on the page's
// algorithm (written as a console delivers it), the globals the start-up
// builds, and readers of what a page shows: its controls in script order,
// the parameter each edits, the characters of a VFD window and the pixels
// of a sub-display text.
#pragma once

#include <string>
#include <vector>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/params/id/PrmNames.h"
#include "console/screens/fx/FxEditPages.h"
#include "console/screens/fx/FxEditUniWindow.h"
#include "console/screens/fx/rack/VFxTestFixture.h"
#include "console/screens/fx/vintage/VFxFont.h"
#include "console/screens/fx/vintage/VFxPanels.h"
#include "console/screens/fx/vintage/VFxTestPictures.h"
#include "console/screens/fx/vintage/VFxValueBoxes.h"
#include "console/widgets/ui/UICtrlGlobals.h"
#include "console/widgets/ui/UIKeyManager.h"
#include "console/widgets/values/UIValueFormatters.h"

namespace vfxpagetest {

using namespace vfxtest;

class VFxPageTest : public VFxTest {
protected:
    explicit VFxPageTest(int algorithm) : mAlgorithm(algorithm) {}

    void SetUp() override
    {
        VFxTest::SetUp();
        CreateVFxValueGlobals();  // as the start-up builds them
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
    // FX EDIT on the first page, showing the background pane T.
    template <class T>
    void Open()
    {
        Key(kFxEditFirstKey);
        ASSERT_NE(FxEditUniWindow().FindOpenWindow(), nullptr);
        ASSERT_NE(Nth<T>(0), nullptr) << "the page";
    }
    // The page's controls in script order.
    static std::vector<CHMIPaneCtrlHolder*> Controls()
    {
        std::vector<CHMIPaneCtrlHolder*> all;
        Walk(Nth<CLCDPaneVFxBase>(0), [&](CHMIPane* p) {
            if (auto* h = dynamic_cast<CHMIPaneCtrlHolder*>(p)) all.push_back(h);
        });
        return all;
    }
    static PrmId Bound(CHMIPaneCtrlHolder* holder)
    {
        auto* listener = dynamic_cast<CPrmListener*>(holder->GetControl());
        return listener ? listener->GetPrmId() : 0;
    }
    // The element (parameter number) a control edits on FX 1, -1 elsewhere.
    static int BoundElement(CHMIPaneCtrlHolder* holder)
    {
        const PrmId id = Bound(holder);
        const int element = static_cast<int>(id >> 8 & 0xFF);
        return id == Fx(0, kUnitPrmValues, element) ? element : -1;
    }
    static CHMICursor* Focused() { return GetFocusedCursor(); }
    // The characters a VFD window's cells show on the LCD ('?' for a cell
    // that is no glyph), the cell's dot column left out.
    static std::string Cells(const CVFxCrsValueBoxVFD& box) { return vfxvintagetest::ShownCells(box); }
    // The sub-display's parameter layer as a drawer of name and suffix
    // shows the value in one decimal place (or plain), the layer cleared after.
    static std::vector<uint8_t> SubDispOf(const char* name, const char* suffix, int value, bool tenths)
    {
        CLCDSubDispPrmDraw(name, suffix, tenths ? &gUIFormatters->decimal41 : nullptr).Show(value);
        std::vector<uint8_t> pixels = subdisptest::PrmLayerPixels();
        subdisptest::ClearSubDisp();
        return pixels;
    }

    int mAlgorithm;
};

}  // namespace vfxpagetest

// A project whose effect units hold what this program cannot use, opened in
// the running program through File > Open: the units come back with their
// defaults, and one alert after the load names them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/glue/ProjectImage.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/project/sections/MixFxPrm.h"
#include "host/core/LVariData.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/ModalAnswers.h"

namespace {

class PrjLoadNoticeInProgram : public test::AppPanelFixture {
protected:
    static CMixRecBinding Fx(int unit)
    {
        return FxUnitBinding(GetSceneRecord(gCurSceneRW->GetImage(), kPrmBlockFx, unit));
    }
    static int Value(int unit, int prm, int element = 0)
    {
        int v = 0;
        EXPECT_TRUE(Fx(unit).Read(prm, element, &v));
        return v;
    }
    static void Name(int unit, const char* name)
    {
        for (int e = 0; e < kUnitNameLength; ++e)
            Fx(unit).StoreRaw(kUnitPrmName, e, e < int(std::strlen(name)) ? name[e] : ' ');
    }
};

TEST_F(PrjLoadNoticeInProgram, UnusableEffectUnitsAreReplacedAndNamedInOneAlert)
{
    // FX3 (a new project's delay): its first parameter just above its
    // range.  FX4: an algorithm this program does not know (its number is
    // set in the saved file, after the unit's name).
    const int algorithm = Value(2, kUnitPrmAlgorithm);
    ASSERT_EQ(algorithm, kFxAlgoLongDelay);
    const SFxPrmDesc* first = GetFxAlgoPrmDesc(algorithm, 0, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_LT(first->mMax, 32767);
    Fx(2).StoreRaw(kUnitPrmValues, 0, first->mMax + 1);
    Name(3, "NEW MACHINE");
    ASSERT_TRUE(gCurSceneRW->SetChecked(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader), -100, kPrmWriteEdit));
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    std::vector<uint8_t> bytes(image.GetData(), image.GetData() + image.GetLength());
    const std::string name = "NEW MACHINE";
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    const std::string tag = "ALGO";
    at = std::search(at, bytes.end(), tag.begin(), tag.end());
    ASSERT_NE(at, bytes.end());
    const size_t id = size_t(std::distance(bytes.begin(), at)) + 10;  // tag, length, version
    bytes[id] = 0;
    bytes[id + 1] = 99;
    const std::string path = mDir + "/Odd Units.dlpx";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    // File > Open: No to the save question of the changed project, the
    // file in the chooser, then OK to the alert.
    test::ModalAnswers answers;
    answers.Press(IDNO).Choose(path).Press(IDOK);
    gTheApp->OnFileOpen();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(std::string(gMainFrame->GetWindowTitle().CStr()), "Odd Units - " YUBO_DISPLAY_NAME);
    EXPECT_EQ(gCurSceneRW->Get(ScenePrmId::Make(kPrmBlockCh, 0, 0, kChPrmFader)), -100) << "the project loaded";

    // The save question, then the one notice.
    ASSERT_EQ(answers.Alerts().size(), 2u) << answers.Messages();
    EXPECT_EQ(answers.Alerts()[0].message.rfind("Save changes", 0), 0u) << answers.Messages();
    const std::string told = answers.Alerts()[1].message + "\n" + answers.Alerts()[1].informative;
    EXPECT_NE(told.find("replaced by defaults"), std::string::npos) << told;
    EXPECT_NE(told.find("FX3, FX4"), std::string::npos) << told;
    EXPECT_EQ(told.find("FX2"), std::string::npos) << told;
    EXPECT_EQ(Value(2, kUnitPrmAlgorithm), algorithm);
    EXPECT_LE(Value(2, kUnitPrmValues), first->mMax) << "FX3's value replaced";
    EXPECT_EQ(Value(3, kUnitPrmAlgorithm), kFxAlgoNone) << "FX4 emptied";
}

}  // namespace

// Projects opened in the running program through File > Open: effect units
// holding what this program cannot use come back with their defaults, and
// one alert after the load names them; damaged records inside a stored scene
// or a library entry cost that record alone, and the alert names the scene
// and the library; what the program stored itself opens without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Cquorin_emuApp.h"
#include "app/glue/ProjectImage.h"
#include "console/data/library/LibData.h"
#include "console/data/library/LibEntryPrm.h"
#include "console/data/library/LibManager.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "console/params/id/FxAlgorithm.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/id/PrmNames.h"
#include "console/params/store/SceneRW.h"
#include "console/params/target/TargetCh.h"
#include "console/project/sections/MixFxPrm.h"
#include "host/core/LVariData.h"
#include "host/ui/window/LShellDialogs.h"
#include "support/AppPanelFixture.h"
#include "support/DLPJBytes.h"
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

// File > New, GEQ1's settings stored in the GEQ library (and FX4's St.REVERB
// in the effect library), File > Save As, File > Open: the entries come back
// as they were and no alert follows the open.
TEST_F(PrjLoadNoticeInProgram, AStoredGeqEntryOpensWithoutAnAlert)
{
    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question
    gTheApp->OnFileNew();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    ASSERT_EQ(Value(3, kUnitPrmAlgorithm), kFxAlgoStReverb);
    CLibManager* geqs = CLibManagerServer::GetManager(kLibKindGeq);
    CLibManager* effects = CLibManagerServer::GetManager(kLibKindFx);
    ASSERT_NE(geqs, nullptr);
    ASSERT_NE(effects, nullptr);
    const uint8_t geqName[12] = {'G', 'E', 'Q', '1', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const uint8_t fxName[12] = {'R', 'E', 'V', 'E', 'R', 'B', ' ', ' ', ' ', ' ', ' ', ' '};
    ASSERT_EQ(geqs->Store(0, 0, 0, geqName, kLibFlagsLocal), kLibDone);
    ASSERT_EQ(effects->Store(1, 0, 3, fxName, kLibFlagsLocal), kLibDone);
    auto raw = [effects](int n) {
        std::vector<uint8_t> bytes(effects->GetRawEntrySize(n));
        EXPECT_EQ(effects->ReadRawEntry(n, bytes.data()), kLibDone) << n;
        return bytes;
    };
    const std::vector<uint8_t> stored[2] = {raw(0), raw(1)};
    EXPECT_EQ(geqs->GetEntryType(0), kGeqTypeGeq);

    const std::string path = mDir + "/Stored GEQ.dlpx";
    answers.Choose(path);
    gTheApp->OnFileSaveAs();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    answers.Press(IDNO).Choose(path);  // the save question, then the file
    gTheApp->OnFileOpen();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(std::string(gMainFrame->GetWindowTitle().CStr()), "Stored GEQ - " YUBO_DISPLAY_NAME);
    ASSERT_EQ(answers.Alerts().size(), 2u) << "the two save questions and nothing else: " << answers.Messages();
    EXPECT_EQ(answers.Alerts()[1].message.rfind("Save changes", 0), 0u) << answers.Messages();
    EXPECT_EQ(raw(0), stored[0]) << "the GEQ entry as it was stored";
    EXPECT_EQ(raw(1), stored[1]) << "the St.REVERB entry as it was stored";
}

// A project whose GATE library list says it holds 65535 entries (it holds
// two) and whose COMP library list holds entry 4 twice, opened through
// File > Open: the gate library of the project open before stays byte for
// byte, the compressor library loads the first entry 4, and one notice
// tells both.
TEST_F(PrjLoadNoticeInProgram, DamagedAndDoubledLibraryListsAreToldInOneNotice)
{
    using dlpjtest::Bytes;
    CLibManager* gates = CLibManagerServer::GetManager(kLibKindGate);
    CLibManager* comps = CLibManagerServer::GetManager(kLibKindComp);
    ASSERT_NE(gates, nullptr);
    ASSERT_NE(comps, nullptr);
    auto name = [](const char* text) {
        std::vector<uint8_t> record(12, ' ');
        std::copy(text, text + std::strlen(text), record.begin());
        return record;
    };
    auto raw = [](CLibManager* lib, int n) {
        std::vector<uint8_t> bytes(lib->GetRawEntrySize(n));
        if (!bytes.empty()) {
            EXPECT_EQ(lib->ReadRawEntry(n, bytes.data()), kLibDone) << n;
        }
        return bytes;
    };
    auto library = [&raw](CLibManager* lib) {
        std::vector<std::vector<uint8_t>> entries;
        for (int n = 0; n < lib->GetEntryCount(); ++n) entries.push_back(raw(lib, n));
        return entries;
    };
    // The file: gates 3 and 7, compressors 4 (of CH 1) and 6 (of CH 2).
    ASSERT_EQ(gates->Store(3, kTargetChCh, 0, name("FILE GATE 3").data(), kLibFlagsLocal), kLibDone);
    ASSERT_EQ(gates->Store(7, kTargetChCh, 1, name("FILE GATE 7").data(), kLibFlagsLocal), kLibDone);
    ASSERT_EQ(comps->Store(4, kTargetChCh, 0, name("FIRST").data(), kLibFlagsLocal), kLibDone);
    ASSERT_EQ(comps->Store(6, kTargetChCh, 1, name("SECOND").data(), kLibFlagsLocal), kLibDone);
    const std::vector<uint8_t> first = raw(comps, 4);
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    const Bytes saved(image.GetData(), image.GetData() + image.GetLength());
    std::vector<Bytes> sections = dlpjtest::Children(saved, 14);
    for (Bytes& section : sections) {
        if (dlpjtest::TagOf(section) != "LIB ") continue;
        std::vector<Bytes> packs = dlpjtest::Children(section, 10);
        for (Bytes& pack : packs) {
            if (dlpjtest::TagOf(pack) == "GATE") pack[12] = 0xFF, pack[13] = 0xFF;  // the count
            if (dlpjtest::TagOf(pack) != "COMP") continue;
            std::vector<Bytes> entries = dlpjtest::Children(pack, 14);
            ASSERT_EQ(entries.size(), 2u);
            entries[1][10] = 0, entries[1][11] = 4;  // the second is numbered 4 too
            Bytes body(pack.begin() + 8, pack.begin() + 14);
            for (const Bytes& e : entries) body.insert(body.end(), e.begin(), e.end());
            pack = dlpjtest::RawChunk("COMP", body);
        }
        Bytes body(section.begin() + 8, section.begin() + 10);
        for (const Bytes& p : packs) body.insert(body.end(), p.begin(), p.end());
        section = dlpjtest::RawChunk("LIB ", body);
    }
    Bytes top = dlpjtest::Text("PROJ");
    for (const Bytes& section : sections) top.insert(top.end(), section.begin(), section.end());
    const Bytes file = dlpjtest::Rec("DLPJ", top);
    const std::string path = mDir + "/Odd Lists.dlpx";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    // The project open before: other gates.
    ASSERT_EQ(gates->Clear(3, kLibFlagsLocal), kLibDone);
    ASSERT_EQ(gates->Store(9, kTargetChCh, 2, name("KEPT GATE").data(), kLibFlagsLocal), kLibDone);
    const std::vector<std::vector<uint8_t>> gatesBefore = library(gates);

    test::ModalAnswers answers;
    answers.Press(IDNO).Choose(path).Press(IDOK);
    gTheApp->OnFileOpen();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(std::string(gMainFrame->GetWindowTitle().CStr()), "Odd Lists - " YUBO_DISPLAY_NAME);
    ASSERT_EQ(answers.Alerts().size(), 2u) << answers.Messages();
    const std::string told = answers.Alerts()[1].message + "\n" + answers.Alerts()[1].informative;
    EXPECT_NE(told.find("Damaged libraries were not loaded and keep their entries."), std::string::npos) << told;
    EXPECT_NE(told.find("GATE LIBRARY"), std::string::npos) << told;
    EXPECT_NE(
        told.find("Entries stored twice under one number were left out; the first of each was loaded.\nCOMP LIBRARY"),
        std::string::npos)
        << told;
    EXPECT_TRUE(library(gates) == gatesBefore) << "the gate library as it was before the open";
    EXPECT_EQ(raw(comps, 4), first) << "the first entry 4";
    EXPECT_FALSE(comps->IsEntryPresent(6));
}

// File > New, the mix stored as scene 5 and FX4's St.REVERB as effect entry
// 3, File > Save As; in the file, the tag of scene 5's second effect unit
// and of the effect entry's pattern record damaged (one byte each), File >
// Open: one notice names the scene and the library, scene 5's effect units
// around the damaged one keep their own effects (none takes its
// neighbour's), the damaged unit and the entry's effect are at their
// defaults, and the entry keeps its name.
TEST_F(PrjLoadNoticeInProgram, DamageInsideAStoredSceneAndAnEntryIsNamedInOneNotice)
{
    using dlpjtest::Bytes;
    test::ModalAnswers answers;
    answers.Press(IDNO);  // the save question
    gTheApp->OnFileNew();
    ASSERT_TRUE(answers.AllUsed()) << answers.Messages();
    CLibManager* effects = CLibManagerServer::GetManager(kLibKindFx);
    CLibManager* scenes = gSceneManager ? gSceneManager->GetLibrary() : nullptr;
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(scenes, nullptr);
    const int units[4] = {Value(0, kUnitPrmAlgorithm), Value(1, kUnitPrmAlgorithm), Value(2, kUnitPrmAlgorithm),
                          Value(3, kUnitPrmAlgorithm)};
    ASSERT_NE(units[1], units[2]) << "a neighbour's effect must show";
    uint8_t sceneName[kSceneNameLength];
    std::memset(sceneName, ' ', sizeof sceneName);
    std::memcpy(sceneName, "VERSE", 5);
    ASSERT_EQ(gSceneManager->StoreScene(5, sceneName, nullptr, kLibFlagsLocal), kLibDone);
    const uint8_t fxName[12] = {'R', 'E', 'V', 'E', 'R', 'B', ' ', ' ', ' ', ' ', ' ', ' '};
    ASSERT_EQ(effects->Store(3, 0, 3, fxName, kLibFlagsLocal), kLibDone);
    LVariData image;
    ASSERT_TRUE(SaveProjectImage(image));
    const Bytes saved(image.GetData(), image.GetData() + image.GetLength());

    // The position of the entry numbered n in the list of a section's pack.
    auto entryOf = [&saved](const char* section, const char* pack, int n) {
        std::vector<Bytes> entries;
        dlpjtest::EditFile(saved, section, {dlpjtest::Tag(pack)}, [&entries](const Bytes& list) {
            entries = dlpjtest::Children(list, 14);
            return list;
        });
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i][10] == (n >> 8) && entries[i][11] == (n & 0xFF)) return dlpjtest::PackEntry(int(i));
        ADD_FAILURE() << pack << " " << n;
        return dlpjtest::PackEntry(-1);
    };
    auto damageTag = [](const Bytes& chunk) {
        Bytes edited = chunk;
        edited[1] ^= 0x20;
        return edited;
    };
    using dlpjtest::Element;
    using dlpjtest::EntryChild;
    using dlpjtest::Tag;
    Bytes file = dlpjtest::EditFile(
        saved, "SCN ", {Tag("DATA"), entryOf("SCN ", "DATA", 5), EntryChild("SCN "), Tag("FX  "), Element(1)},
        damageTag);
    file = dlpjtest::EditFile(file, "LIB ", {Tag("FX  "), entryOf("LIB ", "FX  ", 3), EntryChild("PAT ")}, damageTag);
    const std::string path = mDir + "/Damaged Entries.dlpx";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    answers.Press(IDNO).Choose(path).Press(IDOK);  // the save question, the file, the notice
    gTheApp->OnFileOpen();
    EXPECT_TRUE(answers.AllUsed()) << answers.Messages();
    EXPECT_EQ(std::string(gMainFrame->GetWindowTitle().CStr()), "Damaged Entries - " YUBO_DISPLAY_NAME);
    // The save questions of New and Open, then the one notice.
    ASSERT_EQ(answers.Alerts().size(), 3u) << answers.Messages();
    EXPECT_EQ(answers.Alerts()[2].message, "Damaged parts of the file were not loaded; everything else was.");
    EXPECT_EQ(answers.Alerts()[2].informative, "SCENE #005, FX LIBRARY");

    SLibScenePrm scene{};
    ASSERT_EQ(scenes->ReadEntry(5, &scene), kLibDone);
    auto sceneUnit = [&scene](int unit) {
        int algorithm = -2;
        EXPECT_TRUE(
            FxUnitBinding(GetSceneRecord(&scene.mImage, kPrmBlockFx, unit)).Read(kUnitPrmAlgorithm, 0, &algorithm));
        return algorithm;
    };
    EXPECT_EQ(sceneUnit(0), units[0]);
    EXPECT_EQ(sceneUnit(2), units[2]) << "FX3 keeps its own effect";
    EXPECT_EQ(sceneUnit(3), units[3]);
    EXPECT_EQ(std::string(scene.mName, 5), "VERSE");
    SLibFxPrm entry{};
    ASSERT_EQ(effects->ReadEntry(3, entry.mBytes), kLibDone);
    int algorithm = -2;
    ASSERT_TRUE(FxUnitBinding(entry.mBytes).Read(kUnitPrmAlgorithm, 0, &algorithm));
    EXPECT_NE(algorithm, kFxAlgoStReverb) << "the damaged pattern left the entry's defaults";
    char name[13] = {};
    ASSERT_TRUE(effects->GetLibData()->GetName(3, name, true));
    EXPECT_EQ(std::string(name, 6), "REVERB");
}

}  // namespace

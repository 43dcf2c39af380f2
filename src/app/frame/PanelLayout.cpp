#include "app/frame/PanelLayout.h"

#include <cstdint>
#include <vector>

#include "host/ui/pane/LPaneTableWriter.h"
#include "console/panel/PaneButtonsFrame.h"
#include "console/panel/PaneEmuChStripFrame.h"
#include "console/panel/PaneEmuLCD.h"
#include "console/panel/PanePanelChStrip.h"
#include "console/panel/PanePanelSwLED.h"
#include "console/panel/PanePanelSwLayerAux.h"

namespace {

// The factory of every class the tables build: reads the pane's fields from
// the table and makes it under the parent.
template <class T>
LPane* NewPane(LDataStream& stream, LPane* parent)
{
    return new T(stream, parent);
}

// A pane item of class T at (x, y) with its size (0: from the class).
template <class T>
LPaneTableWriter& Pane(LPaneTableWriter& w, int x, int y, int width, int height)
{
    return w.Pane(&NewPane<T>).Rect(x, y, width, height);
}

enum class KeyClass { Online, TS, TS2, LayerAux };

struct SKey {
    KeyClass cls;
    int x, y;
    int image;
    uint16_t word;  // host key word; 0xFFFF none
    int led;        // -1 none
    const char* label1;
    const char* label2;
};

// A panel key: its class's factory, its place (the size comes from its
// image), the lamp control (own cell, 0..2), image, key word, LED number and
// the labels its class reads.
void WriteKey(LPaneTableWriter& w, const SKey& k)
{
    switch (k.cls) {
    case KeyClass::Online: Pane<CPanePanelSwOnline>(w, k.x, k.y, 0, 0); break;
    case KeyClass::TS: Pane<CPanePanelSwLEDwTS>(w, k.x, k.y, 0, 0); break;
    case KeyClass::TS2: Pane<CPanePanelSwLEDwTS2>(w, k.x, k.y, 0, 0); break;
    case KeyClass::LayerAux: Pane<CPanePanelSwLayerAux>(w, k.x, k.y, 0, 0); break;
    }
    w.CharControl(0, 2).U32(uint32_t(k.image)).U16(k.word).U16(uint16_t(int16_t(k.led)));
    if (k.cls == KeyClass::Online) return;
    w.Label(k.label1);
    if (k.cls != KeyClass::TS) w.Label(k.label2);
}

// A group pane with its keys.
void WriteKeyGroup(LPaneTableWriter& w, int x, int y, int width, int height, const std::vector<SKey>& keys)
{
    Pane<LPane>(w, x, y, width, height).Children();
    for (const SKey& k : keys) WriteKey(w, k);
    w.End();
}

constexpr KeyClass TS = KeyClass::TS, TS2 = KeyClass::TS2;
constexpr int kBtnScreen = 135, kBtnPUWindow = 136, kBtnScenePrevNext = 159, kBtnSceneRecallStore = 160,
              kBtnScene = 181, kBtnSOF = 182, kBtnPanelLayer = 134, kBtnOnline = 155;
constexpr int kBackgroundRN = 170, kBackgroundRS = 172;

const std::vector<SKey>& ScreenKeys()
{
    static const std::vector<SKey> keys = {
        {TS, 0, 0, kBtnScreen, 0x0C01, 401, "CH DISP", nullptr},
        {TS, 0, 29, kBtnScreen, 0x0C00, 400, "METER", nullptr},
        {TS2, 0, 58, kBtnScreen, 0x0C02, 402, "EFFECTS/", "GEQ"},
        {TS, 0, 87, kBtnScreen, 0x0C04, 404, "PATCHBAY", nullptr},
        {TS2, 65, 0, kBtnScreen, 0x0C05, 405, "DCA", "GROUP"},
        {TS2, 65, 29, kBtnScreen, 0x0C06, 406, "MUTE", "GROUP"},
        {TS2, 65, 58, kBtnScreen, 0x0C0B, 411, "TALKBACK/", "OSC"},
        {TS, 65, 87, kBtnScreen, 0x0C0C, 412, "MONITOR", nullptr},
    };
    return keys;
}

const std::vector<SKey>& WindowKeys()
{
    static const std::vector<SKey> keys = {
        {TS, 0, 0, kBtnPUWindow, 0x0D00, 413, "GATE/EXP", nullptr},
        {TS, 0, 19, kBtnPUWindow, 0x0D01, 414, "COMP", nullptr},
        {TS, 65, 0, kBtnPUWindow, 0x0D02, 415, "EQ", nullptr},
        {TS, 65, 19, kBtnPUWindow, 0x0D03, 416, "SENDS", nullptr},
    };
    return keys;
}

const std::vector<SKey>& SceneKeys()
{
    static const std::vector<SKey> keys = {
        {TS, 0, 0, kBtnScene, 0x0C07, 407, "SCENE", nullptr},
        {TS, 0, 35, kBtnScenePrevNext, 0x1101, -1, "PREV", nullptr},
        {TS, 65, 35, kBtnScenePrevNext, 0x1102, -1, "NEXT", nullptr},
        {TS, 0, 60, kBtnSceneRecallStore, 0x1103, -1, "RECALL", nullptr},
        {TS, 65, 60, kBtnSceneRecallStore, 0x1104, -1, "STORE", nullptr},
    };
    return keys;
}

// The sends-on-fader bus keys: `count` keys labelled "1".. in columns of
// `rows`, key words from `word`, LEDs from `led`.
std::vector<SKey> BusKeys(int count, int rows, uint16_t word, int led)
{
    static const char* const kNumbers[] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    std::vector<SKey> keys;
    for (int n = 0; n < count; ++n)
        keys.push_back({TS, 43 * (n / rows), 29 * (n % rows), kBtnPanelLayer, uint16_t(word + n), led + n, kNumbers[n],
                        nullptr});
    return keys;
}

// One strip group of a layout: title, then the sunken frame with its strips.
struct SStripGroup {
    int titleX, titleWidth, frameX, frameWidth, firstStrip, lastStrip;
};

// A strip key of class T at (3, y): lamp control (0..2), image, key word and
// LED number of strip 0 (the key adds its strip).
template <class T>
void WriteStripKey(LPaneTableWriter& w, int y, int image, uint16_t word, int led)
{
    Pane<T>(w, 3, y, 0, 0).CharControl(0, 2).U32(uint32_t(image)).U16(word).U16(uint16_t(led));
}

constexpr int kBtnChSelect = 157, kBtnChSolo = 158, kBtnChMute = 156;

// What stands on a channel strip (all five) and on the main strip (SEL,
// SOLO and the fader).
void WriteStripContents(LPaneTableWriter& w, bool main)
{
    if (!main) Pane<CPanePanelChNumber>(w, 3, 2, 28, 8);
    WriteStripKey<CPanePanelChSelSwLED>(w, 13, kBtnChSelect, 0x0900, kPanelLedSel);
    WriteStripKey<CPanePanelChSwLED>(w, 30, kBtnChSolo, 0x0B00, kPanelLedSolo);
    if (!main) WriteStripKey<CPanePanelChSwLED>(w, 47, kBtnChMute, 0x0A00, kPanelLedMute);
    Pane<CPanePanelFader>(w, 11, 67, 15, 86).ShortControl(0, 255);
    w.End();
}

void WriteStripLayout(LPaneTableWriter& w, const std::vector<SStripGroup>& groups, int mainStrip, bool mainTitled,
                      const LPaneTable* channelStrip, const LPaneTable* mainStripContents)
{
    int group = 0;
    for (const SStripGroup& g : groups) {
        Pane<CPanePanelChGrpTitle>(w, g.titleX, 3, g.titleWidth, 9).Byte(uint8_t(group++));
        Pane<CPaneSinkFrameB>(w, g.frameX, 13, g.frameWidth, 161).Children();
        for (int strip = g.firstStrip, k = 0; strip <= g.lastStrip; ++strip, ++k)
            Pane<CPanePanelChStrip>(w, 36 * k, 0, 0, 0).Byte(uint8_t(strip)).Children().Include(channelStrip).End();
        w.End();
    }
    if (mainTitled) {
        Pane<CPanePanelChTitleMain>(w, 867, 3, 35, 9);
        Pane<CPaneSinkFrameB>(w, 867, 13, 39, 161).Children();
        Pane<CPanePanelChStripMain>(w, 0, 0, 0, 0).Byte(uint8_t(mainStrip)).Children().Include(mainStripContents).End();
        w.End();
    } else {
        Pane<CPanePanelChStripMain>(w, 918, 15, 0, 0).Byte(uint8_t(mainStrip)).Children().Include(mainStripContents).End();
    }
    w.End();
}

// The tables: static data made once a process (the registry keeps their
// references for the process's life, so they stay too).
struct SPanelTables {
    LPaneTableWriter screen, window, scene, sofLayer, sofFrame, main, channelStrip, mainStrip,
        strips[CPaneEmuChStripFrame::kLayoutCount];
};
SPanelTables* gTables = nullptr;

void BuildTables(SPanelTables& t)
{
    WriteKeyGroup(t.screen, 11, 23, 132, 206, ScreenKeys());
    t.screen.End();
    WriteKeyGroup(t.window, 11, 145, 132, 79, WindowKeys());
    t.window.End();
    WriteKeyGroup(t.scene, 11, 233, 129, 96, SceneKeys());
    t.scene.End();

    // A: SENDS ON FADER, then the layer keys; the AUX layer key is pane 1002.
    WriteKey(t.sofLayer, {TS2, 11, 373, kBtnSOF, 0x1105, 418, "SENDS", "ON FADER"});
    Pane<LPane>(t.sofLayer, 11, 415, 132, 32).Children();
    WriteKey(t.sofLayer, {TS2, 0, 0, kBtnPanelLayer, 0x0800, 0, "CH", "1-16"});
    WriteKey(t.sofLayer, {TS2, 43, 0, kBtnPanelLayer, 0x0801, 1, "CH", "17-32"});
    WriteKey(t.sofLayer, {KeyClass::LayerAux, 86, 0, kBtnPanelLayer, 0x0802, 2, "AUX", "Mtx/Dca"});
    t.sofLayer.Id(kPanePanelAuxLayerKey).End().End();

    // B: the sends-on-fader frame with the AUX and MTX bus keys, then A.
    Pane<CPaneButtonsFrameSOF>(t.sofFrame, 814, 50, 151, 452).U32(kBackgroundRS).Id(kPaneButtonsFrameSOF).Children();
    WriteKeyGroup(t.sofFrame, 33, 82, 88, 235, BusKeys(8, 4, 0x0E00, 600));
    WriteKeyGroup(t.sofFrame, 33, 256, 88, 235, BusKeys(4, 2, 0x0F00, 700));
    t.sofFrame.Include(t.sofLayer.Table()).End().End();

    LPaneTableWriter& m = t.main;
    Pane<CPaneEmuLCD>(m, 11, 11, 800, 480).Id(kPanePanelLCD);
    Pane<LPane>(m, 825, 9, 133, 32).Children();
    WriteKey(m, {KeyClass::Online, 0, 0, kBtnOnline, 0xFFFF, kPanelLedOnline, nullptr, nullptr});
    m.End();
    Pane<CPaneButtonsFrame>(m, 814, 50, 151, 452).U32(kBackgroundRN).Id(kPaneButtonsFrame).Children();
    m.Include(t.screen.Table()).Include(t.window.Table()).Include(t.scene.Table()).Include(t.sofLayer.Table()).End();
    m.Include(t.sofFrame.Table());
    Pane<CPaneEmuChStripFrame>(m, 0, 502, 965, 183);
    m.End();

    const std::vector<SStripGroup> layouts[CPaneEmuChStripFrame::kLayoutCount] = {
        {{124, 60, 7, 291, 0, 7}, {420, 60, 303, 291, 8, 15}, {716, 60, 599, 291, 16, 23}},
        {{195, 60, 7, 435, 0, 11}, {636, 60, 448, 435, 12, 23}},
        {{267, 60, 7, 579, 0, 15}, {707, 60, 592, 291, 16, 23}},
        {{195, 60, 7, 435, 0, 11}},
        {{163, 291, 163, 291, 0, 7}, {460, 291, 460, 291, 8, 15}},
        {{163, 291, 163, 291, 0, 7}, {460, 147, 460, 147, 8, 11}, {613, 147, 613, 147, 12, 15}},
    };
    const int mainStrips[CPaneEmuChStripFrame::kLayoutCount] = {24, 24, 24, 12, 16, 16};
    WriteStripContents(t.channelStrip, false);
    WriteStripContents(t.mainStrip, true);
    for (int i = 0; i < CPaneEmuChStripFrame::kLayoutCount; ++i)
        WriteStripLayout(t.strips[i], layouts[i], mainStrips[i], i >= 4, t.channelStrip.Table(), t.mainStrip.Table());
}

}  // namespace

void CompletePanelLayoutScript()
{
    if (!gTables) {
        gTables = new SPanelTables;
        BuildTables(*gTables);
    }
    LPaneTableWriter* s = gTables->strips;
    const LPaneTable* const layouts[CPaneEmuChStripFrame::kLayoutCount] = {
        s[0].Table(), s[1].Table(), s[2].Table(), s[3].Table(), s[4].Table(), s[5].Table()};
    CPaneEmuChStripFrame::SetLayouts(layouts);
}

const LPaneTable* GetMainPanelTable() { return gTables ? gTables->main.Table() : nullptr; }

const LPaneTable* GetPanelKeyGroupTable(PanelKeyGroup group)
{
    if (!gTables) return nullptr;
    switch (group) {
    case PanelKeyGroup::Screen: return gTables->screen.Table();
    case PanelKeyGroup::Window: return gTables->window.Table();
    case PanelKeyGroup::Scene: return gTables->scene.Table();
    }
    return nullptr;
}

const LPaneTable* GetPanelSofLayerKeysTable() { return gTables ? gTables->sofLayer.Table() : nullptr; }

const LPaneTable* GetPanelSofFrameTable() { return gTables ? gTables->sofFrame.Table() : nullptr; }

const LPaneTable* GetStripLayoutTable(int layout)
{
    if (!gTables || layout < 0 || layout >= CPaneEmuChStripFrame::kLayoutCount) return nullptr;
    return gTables->strips[layout].Table();
}

/*
 * Builds the bodies of the strip screen and picks the one the console shows. Helper functions lay
 * out groups of strips with their name boxes, and the five finished scripts are made once and
 * shared by pointer. A switcher pane turns the model kind and frame mode into a type number, and
 * only a change of that number makes it rebuild. While handing out its child script the pane also
 * notes the background of the same type, which it runs later when it draws itself.
 */
#include "console/screens/meter/LayerViewLayouts.h"

#include "console/graph/HMIDrawScript.h"
#include "console/graph/HMIGraphPort.h"
#include "console/graph/LCDGraph.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/script/HMIScript.h"
#include "console/panel/UIPanelLayer.h"
#include "console/screens/meter/LayerView.h"
#include "console/screens/meter/LayerViewPanes.h"
#include "console/widgets/ui/ModelConfig.h"

namespace {

constexpr int kLayoutTypes = 5;
constexpr int kAuxFrameMode = 2;  // the model of index 2 on its AUX layer
constexpr int kBackColor = 64, kBackColorE = 63;
constexpr int kPitch = 28, kPitchE = 40;
constexpr int kStripsY = 39, kNamesY = 18;
constexpr int kMPInfoColorA = 64, kMPInfoColor = 67;

// ---- backgrounds

void DrawBack(CHMIGraphPort& port, const CHMIRect& rect, int color, int textY)
{
    {
        CHMIGraphPortColorSaver colors(port);
        port.SetForeColor(color);
        port.PaintRect(rect);
    }
    // A negative textY asks for a plain background, as layout E does.
    if (textY < 0) return;
    CHMIGraphPortTextStateSaver saved(port);
    SetLCDTextStyle(port);
    auto text = [&](int x, const char* s) {
        port.MoveTo(x, textY);
        port.DrawString(s);
    };
    text(39, "CH");
    text(63, "METERING POINT:");
    text(289, "AUX/MAIN/MATRIX");
    text(411, "METERING POINT:");
}
void DrawBackA(CHMIGraphPort& port, CDataStream&) { DrawBack(port, CHMIRect(4, 37, 716, 377), kBackColor, 364); }
void DrawBackB(CHMIGraphPort& port, CDataStream&) { DrawBack(port, CHMIRect(174, 37, 548, 362), kBackColor, 366); }
void DrawBackCD(CHMIGraphPort& port, CDataStream&) { DrawBack(port, CHMIRect(8, 37, 716, 362), kBackColor, 366); }
void DrawBackE(CHMIGraphPort& port, CDataStream&) { DrawBack(port, CHMIRect(4, 3, 716, 376), kBackColorE, -1); }

// ---- pieces of the layouts

// A group of strips first .. first + count - 1 at `at`.
template <class Strip>
void AddStrips(CHMIScriptBuilder& b, CHMIPoint at, int first, int count, int pitch)
{
    // Strip x counts from the group's own origin, while strip numbers run on across groups: with
    // first 12 and pitch 28, k = 3 is strip 15 at x 84. The number goes into the script ahead of
    // its strip pane.
    b.Add<CHMIPane>(at).Children([&](CHMIScriptBuilder& c) {
        for (int k = 0; k < count; ++k) {
            AddMeterLVStrip(c, first + k);
            c.Add<Strip>(HMIPt(pitch * k, 0));
        }
    });
}

// Name boxes of one group: the first with the group's kind word.
void AddNames(CHMIScriptBuilder& b, int x, int first, int count, int groupWidth)
{
    // The loop starts at 1 because this wider box is strip `first` itself. Layout D's second group
    // has strips 16 to 23 at x 470 to 666.
    b.Add<CMeterLVPaneChNameWG>(HMIPt(x, kNamesY), first, groupWidth);
    for (int k = 1; k < count; ++k) b.Add<CMeterLVPaneChName>(HMIPt(x + kPitch * k, kNamesY), first + k);
}

// y must match the caption height its background passes to DrawBack: 364 in layout A, 366 in B, C
// and D. Layout A's fill reaches down to 377, so its text stands on colour 64; the other fills end
// at 362, above the text, which is why they take another colour.
void AddMPInfo(CHMIScriptBuilder& b, int y, int color)
{
    b.Add<CMeterLVPaneMPInfoCh>(HMIPt(179, y), color);
    b.Add<CMeterLVPaneMPInfoAux>(HMIPt(528, y), color);
}

// Layouts C and D: two groups of `first` and 24 - `first` strips.
CHMIScript TwoGroups(int firstCount, int secondX, int secondNameX, int firstWidth, int secondWidth)
{
    CHMIScriptBuilder b;
    b.Add<CMeterLVPaneNameBox>(HMIPt(8, 4), HMISz(708, 33)).Children([&](CHMIScriptBuilder& c) {
        AddNames(c, 14, 0, firstCount, firstWidth);
        AddNames(c, secondNameX, firstCount, 24 - firstCount, secondWidth);
    });
    AddStrips<CMeterLVPaneChStrip>(b, HMIPt(22, kStripsY), 0, firstCount, kPitch);
    AddStrips<CMeterLVPaneChStrip>(b, HMIPt(secondX, kStripsY), firstCount, 24 - firstCount, kPitch);
    AddMPInfo(b, 366, kMPInfoColor);
    return b.Build();
}

// Layouts A and B: `groups` equal groups of strips under one name row.
struct SEvenGroups {
    // nameX counts from the box and stripX from the body, so box.x + nameX must equal stripX: 4 +
    // 14 = 18 in A, 174 + 12 = 186 in B. groupWidth is perGroup * 28 - 2, so 8 strips give 222.
    CHMIPoint box, boxSize;
    int nameX, stripX, step, groups, perGroup, groupWidth, infoY, infoColor;
};
CHMIScript EvenGroups(const SEvenGroups& g)
{
    CHMIScriptBuilder b;
    b.Add<CMeterLVPaneNameBox>(g.box, g.boxSize).Children([&](CHMIScriptBuilder& c) {
        for (int k = 0; k < g.groups; ++k) AddNames(c, g.nameX + g.step * k, g.perGroup * k, g.perGroup, g.groupWidth);
    });
    for (int k = 0; k < g.groups; ++k)
        AddStrips<CMeterLVPaneChStrip>(b, HMIPt(g.stripX + g.step * k, kStripsY), g.perGroup * k, g.perGroup, kPitch);
    AddMPInfo(b, g.infoY, g.infoColor);
    return b.Build();
}
constexpr SEvenGroups kLayoutA = {{4, 4}, {712, 33}, 14, 18, 232, 3, 8, 222, 364, kMPInfoColorA};
constexpr SEvenGroups kLayoutB = {{174, 4}, {374, 33}, 12, 186, 120, 3, 4, 110, 366, kMPInfoColor};

CHMIScript LayoutE()
{
    CHMIScriptBuilder b;
    for (int box = 0; box < 2; ++box) {
        const int x = box == 0 ? 40 : 366;
        // The eight names fill the box exactly: the last starts at 40 * 7 = 280 and is 37 wide,
        // ending at 317.
        b.Add<CMeterLVPaneNameBoxBelvo>(HMIPt(x, 7), HMISz(317, 16), box).Children([&](CHMIScriptBuilder& c) {
            for (int k = 0; k < 8; ++k) c.Add<CMeterLVPaneChNameBelvo>(HMIPt(kPitchE * k, 13), 8 * box + k);
        });
        AddStrips<CMeterLVPaneChStripBelvo>(b, HMIPt(x, 49), 8 * box, 8, kPitchE);
    }
    return b.Build();
}

}  // namespace

int MeterLVLayoutType(int modelIndex, int frameMode)
{
    switch (modelIndex) {
    case 0: return 0;
    case 1: return 1;
    case 2: return frameMode == kAuxFrameMode ? 3 : 2;
    case 3:
    case 4: return 4;
    default: return -1;
    }
}

const CHMIScript* MeterLVLayoutScript(int type)
{
    // The first call builds all five scripts, whatever type it asks for. They live until the
    // program ends, so panes may keep the pointers.
    static const CHMIScript scripts[kLayoutTypes] = {EvenGroups(kLayoutA), EvenGroups(kLayoutB),
                                                     TwoGroups(12, 366, 358, 334, 334),
                                                     TwoGroups(16, 478, 470, 446, 222), LayoutE()};
    return type >= 0 && type < kLayoutTypes ? &scripts[type] : nullptr;
}

const uint8_t* MeterLVLayoutBackground(int type)
{
    switch (type) {
    case 0: return HMINativeDrawScript<&DrawBackA>();
    case 1: return HMINativeDrawScript<&DrawBackB>();
    case 2:
    case 3: return HMINativeDrawScript<&DrawBackCD>();
    case 4: return HMINativeDrawScript<&DrawBackE>();
    default: return nullptr;
    }
}

void CMeterLVPaneSwitcher::ReadRest(CDataStream& stream)
{
    CHMIPaneRect::ReadRest(stream);
    // mType starts at -1, so a known model differs from it and gets built here, while an unknown
    // one yields -1 again and stays empty.
    UpdateType();
}

void CMeterLVPaneSwitcher::UpdateType()
{
    const int type = MeterLVLayoutType(ModelConfig().GetMeterLayerKind(), gUIPanelLayer ? gUIPanelLayer->GetFrameMode() : 0);
    if (type == mType) return;
    // Stored before Rebuild, because GetChildScript chooses by mType.
    mType = type;
    // A rebuild while the screen's script is being built leaves its build where it was.
    const SHMIBuildContext build = gHMIBuild;
    Rebuild();
    gHMIBuild = build;
}

const CHMIScript* CMeterLVPaneSwitcher::GetChildScript() const
{
    mDrawScript = MeterLVLayoutBackground(mType);
    return MeterLVLayoutScript(mType);
}

void CMeterLVPaneSwitcher::DrawSelf(CHMIGraphPort& port)
{
    if (mDrawScript) CHMIDrawScript::RunScript(gHMIDrawScript, port, mDrawScript);
}

/*
 * Builds the two tabbed popup windows for source level and pan as pane scripts, draws the frame
 * behind their strips, and resets the source mix of the selected unit. The window scripts are
 * static objects that start empty and are filled in place on the first call to an accessor or to
 * the opener. The function keys and the tab list refer to those objects, so the two windows can
 * name each other before either has content. A reset starts at a function key, passes through a
 * confirm box, and then edits a copy of the unit's image that is written back whole.
 */
#include "console/screens/pmm/QuilloSourceWindows.h"

#include <cstdio>
#include <memory>

#include "console/graph/LCDGraph.h"
#include "console/graph/LCDTextFont.h"
#include "console/hmi/script/HMIPaneStream.h"
#include "console/hmi/window/HMIWindow.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/kit/pmm/QuilloCopyMixPopup.h"
#include "console/screens/pmm/QuilloNamePanes.h"
#include "console/screens/pmm/QuilloPopups.h"
#include "console/kit/panes/ModelPanes.h"

namespace {

constexpr const char* kSourceWinTitle = "Pimbo SOURCE LEV/PAN";
constexpr int kHeadingWidth = 51;
constexpr int kStripArea = 68;

// The line is pieced together from strings and two drawn triangles at hand-set x positions, so a
// change of font or wording means moving the pieces after it as well.
void DrawHint(CHMIPane*, CHMIGraphPort& port, int32_t)
{
    SetLCDTextStyle(port);
    port.MoveTo(4, 5);
    port.DrawString("[SHIFT] + [");
    DrawQuilloTriangle(port, 78, 6, false);
    port.MoveTo(84, 5);
    port.DrawString("] / [");
    DrawQuilloTriangle(port, 115, 6, true);
    port.MoveTo(120, 5);
    port.DrawString("]");
    port.MoveTo(4, 22);
    port.DrawString("Move cursor in 16ch step");
}

// Hands out the one script object by reference, empty until SourceWinBuildWindows assigns it. Its
// address stays the same, which the tab list relies on.
CHMIScript& ListWindow()
{
    static CHMIScript script;
    return script;
}
CHMIScript& LayoutWindow()
{
    static CHMIScript script;
    return script;
}

// The keys both windows include; each window then adds its own current tab.
const CHMIScript& SourceFKeys()
{
    // Built once and kept. The first call comes while the list window is being put together, so
    // both window scripts are still empty at this point.
    static const CHMIScript script = [] {
        CHMIScriptBuilder b;
        b.Add<CLCDFKeyTabOthersG>(0, "SOURCE\rLAYOUT", &FKeySwitchWindow, HMIScriptUserValue(ListWindow()));
        b.Add<CLCDFKeyModelLayoutTabOthersG>(1, "", &FKeySwitchWindow, HMIScriptUserValue(LayoutWindow()));
        b.Add<CLCDFKeyCmdr>(2, "COPY MIX\rLEVEL", &OpenQuilloCopyMixLevel, 0);
        b.Add<CLCDFKeyCmdr>(6, "RESET", &ConfirmQuilloSourceReset, 0);
        b.Add<CLCDFKeyCmdr>(7, "CLOSE", &FKeyCloseWindow, 0);
        return b.Build();
    }();
    return script;
}

void SourceWinBuildWindows()
{
    // The flag is set before the work starts, so a nested call returns at once instead of building
    // again.
    static bool built = false;
    if (built) return;
    built = true;
    ListWindow() =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupQuilloChListFader>(HMIPt(-1, -1), HMISz(-1, 380), kSourceWinTitle, &QuilloSourceListState)
            .Children([](CHMIScriptBuilder& b) {
                // The index must match the window's place in QuilloSourceTabs: 0 for the list, 1
                // for the layout.
                b.Add<TabIndex>(&QuilloSourceTabs(), 0);
                b.Include(QuilloFramedSelUnitHeader());
                b.Add<CHMIPaneGen>(HMIPt(13, 13), &DrawHint, 220);
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    f.Add<CLCDPaneScrollBarHwF>(HMIPt(56, 241), HMISz(642, 19));
                    f.Add<CLCDPaneQuilloChStripFrame>(HMIPt(2, 7), HMISz(696, 232), nullptr)
                        .Children([](CHMIScriptBuilder& s) {
                            // The row and the list bytes live in the same global the window was
                            // given above, so they outlast the panes and the strips reopen where
                            // they were left.
                            s.Add<CLCDCrsQuilloChStripList>(HMIPt(56, 3), HMISz(-4, -4), &QuilloSourceListState.row,
                                                            QuilloSourceListState.list);
                            // Same x as the list, so the name cells, one every 40 pixels, line up
                            // with the strips.
                            s.Add<CLCDPaneQuilloChScrollNames>(HMIPt(56, 19));
                        });
                });
                b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
                b.Include(SourceFKeys());
                b.Add<CLCDFKeyTabCurrentG>(0, "SOURCE\rLAYOUT");
            })
            .Build();
    LayoutWindow() =
        CHMIScriptBuilder()
            .Add<CLCDWinPopupQuilloChLayerFader>(HMIPt(-1, -1), HMISz(-1, 380), kSourceWinTitle, nullptr)
            .Children([](CHMIScriptBuilder& b) {
                b.Add<TabIndex>(&QuilloSourceTabs(), 1);
                b.Include(QuilloFramedSelUnitHeader());
                b.Add<CLCDPaneFrameBlueB>(HMIPt(0, 65), HMISz(-1, -1), nullptr).Children([](CHMIScriptBuilder& f) {
                    // Same place and size as in the list window, so headings and grid don't shift
                    // when the tab changes.
                    f.Add<CLCDPaneQuilloChStripFrame>(HMIPt(2, 7), HMISz(696, 232), nullptr)
                        .Children([](CHMIScriptBuilder& s) {
                            s.Add<CLCDPaneQuilloChLayerPrmBlk>(HMIPt(56, 3), HMISz(-4, -4), nullptr, nullptr);
                            s.Add<CLCDPaneQuilloChLayerNames>(HMIPt(56, 19));
                        });
                    f.Add<CLCDPaneQuilloChLayerLabel>(HMIPt(58, 241), HMISz(637, 17));
                    f.Add<CLCDPaneQuilloChStripCrsChecker>(HMIPt(0, 0));
                });
                b.Add<CLCDPaneTabCurLineG>(HMIPt(0, 0));
                b.Include(SourceFKeys());
                b.Add<CLCDFKeyModelLayoutTabCurG>(1, "");
            })
            .Build();
}

}  // namespace

// --- frame ----------------------------------------------------------------------------------------

void CLCDPaneQuilloChStripFrame::DrawFrame(CHMIGraphPort& port)
{
    CLCDPaneFrameBlueSi2::DrawFrame(port);
    const CHMIRect r = GetLocalBounds();
    // All drawing below is measured from this inner edge, 3 pixels inside the pane.
    const int left = r.left + 3, top = r.top + 3, bottom = r.bottom - 3, right = r.right - 3;
    port.SetForeColor(34);
    port.SetBackColor(176);
    port.FillRect(CHMIRect(left, top, left + kHeadingWidth, bottom));
    port.SetBackColor(kStripArea);
    // Starts 3 pixels past the heading column; the black edge drawn further down fills that gap.
    port.FillRect(CHMIRect(left + kHeadingWidth + 3, top + 29, right, top + 210));
    SetLCDTextStyle(port);
    const struct {
        const char* text;
        int y;
    } headings[] = {{"AUX", 31}, {"PAN", 103}, {"LEVEL", 160}, {"GROUP", 213}};
    for (const auto& h : headings) {
        port.MoveTo(left + kHeadingWidth / 2, top + h.y);
        port.DrawStringCentered(h.text);
    }
    // The grid in black: the header's line, the bands' separators, the
    // heading column's edge, then the 16 strips' edges.
    port.SetForeColor(0);
    port.SetBackColor(0);
    port.DrawLine(left, top + 15, right - 1, top + 15);
    for (int band = 0; band < kQuilloBandCount; ++band) {
        const int y = top + QuilloSourceRowTable[band].top - 2;
        // A band starting within the first two pixels has no room for a separator above it.
        if (y <= top) continue;
        port.FillRect(CHMIRect(left, y, right, y + 2));
    }
    int x = left + kHeadingWidth;
    port.FillRect(CHMIRect(x, top, x + 3, bottom));
    // From the heading edge, 39 pixels on lies the right edge of the first strip; with left = 3
    // the edges fall at 93, 133 and so on up to 653. Fifteen are enough for 16 strips, as the
    // heading edge closes the first on its left.
    x += 39;
    for (int i = 0; i < 15 && x + 3 <= right; ++i, x += kQuilloStripWidth) port.FillRect(CHMIRect(x, top, x + 3, bottom));
}

// --- windows and keys -------------------------------------------------------------------------------

CLCDWinPopupQuilloChListFader::CLCDWinPopupQuilloChListFader(CDataStream& stream, CHMIPane* parent)
    : CLCDWinPopupQuilloChFader(stream, parent)
{
    // Takes the state reference written as the window's last script argument, after the base class
    // has read its own fields; the order here must follow the order written.
    mState = HMIReadRef<SQuilloSourceListState>(stream);
}

void CUIModelLayoutTabListener::Format()
{
    // An overlong model name is cut to fit the buffer, and the word LAYOUT is lost first.
    std::snprintf(mCaption, sizeof mCaption, "%s\rLAYOUT", CurrentModelName());
}

CUITabWindowMemorizer& QuilloSourceTabs()
{
    // Holds pointers to the scripts, so it may be created before they are filled. The order sets
    // the tab numbers used in the windows; unused places are null.
    static CUITabWindowMemorizer tabs({&ListWindow(), &LayoutWindow(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return tabs;
}

const CHMIScript& QuilloSourceListWindow()
{
    SourceWinBuildWindows();
    return ListWindow();
}

const CHMIScript& QuilloSourceLayoutWindow()
{
    SourceWinBuildWindows();
    return LayoutWindow();
}

bool OpenQuilloSourceScreen(CHMIPane* owner)
{
    // The tabs only point at the scripts, so these must be filled before one is opened.
    SourceWinBuildWindows();
    return QuilloSourceTabs().OpenTab(-1, owner);
}

// --- reset ------------------------------------------------------------------------------------------

bool ConfirmQuilloSourceReset(int32_t, CHMIFKeyCmdr* key)
{
    // The reset is handed over as the callback of the confirm box. The message spells out the
    // values, so keep it in step with ResetQuilloSources.
    return ConfirmQuilloAction(key, kSourceWinTitle, "This resets all AUX sw=ON, PAN=C, LEV=-Inf dB.", "Reset", "RESET",
                               &ResetQuilloSourceMix);
}

int ResetQuilloSourceMix(intptr_t user, CHMIFKeyCmdr* key)
{
    // Without a target server or a current store nothing is reset, but the box still closes.
    if (gTargetQuilloServer && gQuilloCurStore) {
        const int port = gTargetQuilloServer->GetPort(), unit = gTargetQuilloServer->GetUnit();
        auto image = std::make_unique<uint8_t[]>(kQuilloImageSize);
        // The image is written back only if the copy succeeded; otherwise the zero-filled buffer
        // would replace the unit's data.
        if (gQuilloCurStore->CopyUnitImage(port, unit, image.get())) {
            // Changes the image in memory only; the store sees the result in a single write of the
            // whole unit.
            ResetQuilloSources(image.get());
            gQuilloCurStore->SetMemorySection(port, unit, image.get());
        }
    }
    MsgBoxCloseWindow(user, key);
    return 1;
}

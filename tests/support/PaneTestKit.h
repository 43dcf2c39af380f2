// Helpers of the pane, control and window tests: the host globals, pane
// tables written in code, a recording view and a pane that counts its draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/RefRegistry.h"
#include "host/draw/LTextFont.h"
#include "host/ui/pane/LKeyManager.h"
#include "host/ui/pane/LPaneControls.h"
#include "host/ui/pane/LPaneRoot.h"
#include "host/ui/pane/LPaneTableWriter.h"
#include "host/ui/pane/LValueCtrl.h"
#include "host/ui/window/LCocoaViewHolder.h"

namespace hosttest {

// Starts and stops the host drawing, control and key globals around each test.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartHostDrawing();
        StartHostControls();
        StartKeyManager();
    }
    void TearDown() override
    {
        StopKeyManager();
        StopHostControls();
        StopHostDrawing();
        LPane::sBuildingContextValue = 0;
    }
};

// A pane table written in code.
using TableWriter = LPaneTableWriter;

// A view that records what the root marks for display.
class RecordingView : public MyViewForPane {
public:
    explicit RecordingView(LCocoaViewHolder* holder) : MyViewForPane(holder) {}
    void SetNeedsDisplayInRect(const LRect& r) override { rects.push_back(r); }
    std::vector<LRect> rects;
};

// A pane that fills itself with a colour and logs its draws.
class CountingPane : public LPane {
public:
    CountingPane(LDataStream& s, LPane* parent) : LPane(s, parent) { colour = ReadPaneInt32(s); }
    void OnDraw(LGraphPort* port) override
    {
        ++draws;
        Log().push_back(mId);
        port->FillRect(mLocal, colour);
    }
    static std::vector<int>& Log()
    {
        static std::vector<int> log;
        return log;
    }
    int draws = 0;
    int colour = 0;
};

inline LPane* NewCountingPane(LDataStream& s, LPane* parent) { return new CountingPane(s, parent); }
inline LPane* NewOffScreenPane(LDataStream& s, LPane* parent) { return new LPaneOffScreen(s, parent); }
inline LPane* NewPlainPane(LDataStream& s, LPane* parent) { return new LPane(s, parent); }

// A root without window whose view records invalidations.
struct TestRoot {
    explicit TestRoot(int w, int h) : root(new LPaneRoot(nullptr, LRect{0, 0, w, h}))
    {
        root->AdjustSize(gNullDataStream);
        view = new RecordingView(root);
        root->SetView(view);
        root->Refresh();
    }
    ~TestRoot() { root->Destroy(); }
    // Builds a table under the root and redraws the whole tree, as a window's first show does.
    LPane* Build(TableWriter& w)
    {
        LPane* first = root->BuildFromTable(w.Table());
        root->DrawNow();
        return first;
    }
    uint32_t Pixel(int x, int y) const
    {
        LCGImageARGB* img = root->Image();
        return img->Pixels()[size_t(y) * (img->RowBytes() / 4) + size_t(x)];
    }
    LPaneRoot* root;
    RecordingView* view;
};

}  // namespace hosttest

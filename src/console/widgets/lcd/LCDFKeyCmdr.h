// The LCD's function keys: the global eight-key F-key manager and the drawn
// F-key commands that windows insert from their scripts (plain keys, keys
// bound to a control, the stereo-link key, tab keys that mark or switch
// screens), and the line that marks the tab of the current screen.
//
// Key n (1-based) lies at LCD x = 78 n - 69, y 427 to 475; its faces are
// 78 x 48 images drawn at start-up, the captions lines of the 14-pixel font.
#pragma once

#include <cstdint>

#include "console/hmi/control/HMIControl.h"
#include "console/hmi/input/HMIFKey.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlLock.h"
#include "console/widgets/ui/UICtrlPrm.h"

class CTargetChServer;

constexpr int kLCDFKeyCount = 8;
constexpr int kLCDFKeyWidth = 78;
constexpr int kLCDFKeyHeight = 48;
constexpr int kLCDFKeyTop = 427;  // the bottom edge of the screen contents
// The LCD x of key n (1-based).
constexpr int LCDFKeyLeft(int n) { return kLCDFKeyWidth * n - 69; }

// The faces of the keys and the tab lines.
enum LCDFKeyFace : int {
    kFKeyFacePlain,
    kFKeyFaceOn,
    kFKeyFaceOff,
    kFKeyFaceTabCurrentG,
    kFKeyFaceTabCurrentB,
    kFKeyFaceTabOthersG,
    kFKeyFaceTabOthersB,
    kFKeyFaceCount
};
// Null before CreateLCDFKeyManager (and for a face outside the list).
const CHMIBitmap* GetLCDFKeyFace(int face);
// The caption colour that goes with a face (the plain one's outside the list).
int GetLCDFKeyCaptionColor(int face);
// The 78 x 1 tab lines: plain (false) and style G (true).
const CHMIBitmap* GetLCDTabLineImage(bool styleG);

// A key drawn on the LCD: the plain face and the caption.  Script entry (after
// the key number): caption, action, user value.
class CLCDFKeyCmdr : public CHMIFKeyCmdr {
public:
    // Caption colour on the plain and off faces, and on the on face.
    static constexpr int kCaptionColor = 15;
    static constexpr int kCaptionOnColor = 72;

    CLCDFKeyCmdr() = default;
    explicit CLCDFKeyCmdr(CDataStream& stream);
    CLCDFKeyCmdr(const char* label, HMIFKeyAction* action, int32_t user) : CHMIFKeyCmdr(label, action, user) {}

    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    // The label in the 14-pixel font: lines split at carriage returns, each
    // centred on the key's middle - 1; one line at y 18, several from y 10,
    // 17 apart.  Drawn in the port's fore colour.
    virtual void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect);

    // The key's listeners of the current F-key manager redraw it.
    void NotifyKeyListeners();

protected:
    // A face at the key rectangle's corner.
    static void DrawFace(CHMIGraphPort& port, const CHMIRect& rect, int face);
    // A face, then the caption in `color`.
    void DrawFaceAndCaption(CHMIGraphPort& port, const CHMIRect& rect, int face, int color);
    // Marks the command as the one built last (for the items after it).
    void MarkBuilt();
};

// The command of a key without one: the plain face, no caption, no action.
class CLCDFKeyCmdrNop : public CLCDFKeyCmdr {
public:
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    bool Execute() override { return false; }
};

// The manager of the LCD's eight keys; a key without command shows the
// global CLCDFKeyCmdrNop.
class CLCDFKeyManager : public CHMIFKeyManager {
public:
    explicit CLCDFKeyManager(CHMIFKeyCmdr* empty) : CHMIFKeyManager(kLCDFKeyCount), mEmpty(empty) {}
    CHMIFKeyCmdr* GetDefaultCmdr() override { return mEmpty; }

private:
    CHMIFKeyCmdr* mEmpty;
};

// The manager, the empty-key command and the key faces: built by the HMI
// task's start-up, null outside CreateLCDFKeyManager .. DestroyLCDFKeyManager.
CLCDFKeyManager* GetLCDFKeyManager();
CLCDFKeyCmdrNop* GetLCDFKeyCmdrNop();
void CreateLCDFKeyManager();
void DestroyLCDFKeyManager();

// A key bound to a control: the on face (caption colour 72) while the control
// is at the top of its step range, else the off face (15); a press sends the
// control to the other end of its range.  Script entry: the control (factory
// reference and fields), then the caption.
class CLCDFKeyCmdrCtrl : public CHMICtrlHolder, public CLCDFKeyCmdr {
public:
    explicit CLCDFKeyCmdrCtrl(CDataStream& stream);

    // Not available: the plain face alone.
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    // When available: at the minimum the maximum, else the minimum; then the
    // command's own action.  Answers whether it was available.
    bool Execute() override;
    virtual bool IsOn();
    virtual void OnControlChanged() { RequestBarUpdate(); }
    // The bar is built again on the next tick (keys with a key number only).
    virtual void RequestBarUpdate();

    void OnValueChanged(int /*position*/) override { OnControlChanged(); }
    void OnSourceChanged() override { OnControlChanged(); }

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label)
    {
        w.U8(static_cast<uint8_t>(key)).Raw(control.bytes).Ref(label);
    }
};

// A key that selects one value of its control: on while the control holds
// it.  Script entry: as CLCDFKeyCmdrCtrl, then the value (one byte).
class CLCDFKeyCmdrCtrlSel : public CLCDFKeyCmdrCtrl {
public:
    explicit CLCDFKeyCmdrCtrlSel(CDataStream& stream);
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    bool Execute() override;
    bool IsOn() override;
    int GetSelection() const { return mSelection; }

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label,
                            int selection)
    {
        CLCDFKeyCmdrCtrl::WriteScript(w, key, control, label);
        w.U8(static_cast<uint8_t>(selection));
    }

private:
    uint8_t mSelection;
};

// The stereo-link key of a target channel (the selected channel when built
// from a script): available for CH, AUX, MTX and MAIN C; on MAIN C it reads
// "LINK to" / "MAIN L/R" and switches the MAIN C link parameter with its own
// control, elsewhere it works the script's control.
class CLCDFKeyCmdrChLink : public CLCDFKeyCmdrCtrl, public CTargetChListener {
public:
    CLCDFKeyCmdrChLink(CDataStream& stream, CTargetChServer* server);

    const char* GetLabel() const override;
    bool IsAvailable() const override;
    CHMIControl* GetControl() const override;
    void OnTargetKindChanged() override { NotifyKeyListeners(); }
    void OnTargetChChanged() override { NotifyKeyListeners(); }
    void OnTargetLinkChanged() override { NotifyKeyListeners(); }

    CUICtrlPrm& GetLinkControl() { return mLinkCtrl; }

    // The F-key item: the key number, then the entry; the server is the
    // selected channel.
    template <class U>
    static CHMIPane* ScriptFactory(CDataStream& stream, CHMIPane* /*parent*/)
    {
        const int key = HMIReadU8(stream);
        InsertFKeyCmdr(key, new U(stream, gSelTargetCh));
        return nullptr;
    }

private:
    // Redraws the key when the link parameter changes.
    class CLinkWatch : public CHMICtrlListener {
    public:
        explicit CLinkWatch(CLCDFKeyCmdrChLink& key) : mKey(key) {}
        void OnValueChanged(int) override { mKey.NotifyKeyListeners(); }
        void OnSourceChanged() override { mKey.NotifyKeyListeners(); }

    private:
        CLCDFKeyCmdrChLink& mKey;
    };

    bool IsMainC() const;

    CUICtrlLockSelCh mLinkLock;
    CUICtrlPrm mLinkCtrl;
    CLinkWatch mLinkWatch;
};

// The tab of the current screen: a plain key.  Script entry: the caption.
class CLCDFKeyTabCurrent : public CLCDFKeyCmdr {
public:
    explicit CLCDFKeyTabCurrent(CDataStream& stream);
    static void WriteScript(CHMIScriptWriter& w, int key, const char* label)
    {
        w.U8(static_cast<uint8_t>(key)).Ref(label);
    }
};
class CLCDFKeyTabCurrentG : public CLCDFKeyTabCurrent {
public:
    using CLCDFKeyTabCurrent::CLCDFKeyTabCurrent;
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
};
class CLCDFKeyTabCurrentB : public CLCDFKeyTabCurrent {
public:
    using CLCDFKeyTabCurrent::CLCDFKeyTabCurrent;
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// Another tab in style G.  Script entry: caption, action, user value.
class CLCDFKeyTabOthersG : public CLCDFKeyCmdr {
public:
    using CLCDFKeyCmdr::CLCDFKeyCmdr;
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// Another tab in style B.  Script entry: caption, user value.
class CLCDFKeyTabOthersB : public CLCDFKeyCmdr {
public:
    explicit CLCDFKeyTabOthersB(CDataStream& stream) : CLCDFKeyTabOthersB(ReadEntry(stream)) {}
    void Draw(CHMIGraphPort& port, const CHMIRect& rect) override;
    static void WriteScript(CHMIScriptWriter& w, int key, const char* label, int32_t user)
    {
        w.U8(static_cast<uint8_t>(key)).Ref(label).I32(user);
    }

private:
    struct SEntry {
        const char* label = nullptr;
        int32_t user = 0;
    };
    static SEntry ReadEntry(CDataStream& stream);
    explicit CLCDFKeyTabOthersB(const SEntry& entry);
};

// A tab that shows its screen.  Script entry: caption, screen script.
class CLCDFKeyTabScreen : public CLCDFKeyTabOthersB {
public:
    using CLCDFKeyTabOthersB::CLCDFKeyTabOthersB;
    bool Execute() override;
    static void WriteScript(CHMIScriptWriter& w, int key, const char* label, const CHMIScript& screen)
    {
        CLCDFKeyTabOthersB::WriteScript(w, key, label, HMIScriptUserValue(screen));
    }
};

// A one-pixel line on the bottom row of the screen contents, over the tab of
// the current screen.  With a positive pane id n it stands over tab n from
// the start; otherwise it finds the current-tab key of its window whenever
// the F-key manager updates, until it is placed.
class CLCDPaneTabCurLine : public CHMIPane, public CHMIFKeyListener {
public:
    CLCDPaneTabCurLine(CDataStream& stream, CHMIPane* parent);

    void OnBuilt() override;
    void DrawSelf(CHMIGraphPort& port) override;
    void OnFKeyChanged() override;
    virtual const CHMIBitmap* GetLineImage() const;

    // Over tab n (1-based): x = 78 n - 69, the row above y 427.
    void PlaceAtTab(int n);
    bool IsPlaced() const { return mPlaced; }

private:
    bool mPlaced = false;
};
class CLCDPaneTabCurLineG : public CLCDPaneTabCurLine {
public:
    using CLCDPaneTabCurLine::CLCDPaneTabCurLine;
    const CHMIBitmap* GetLineImage() const override;
};

// The F-key action of sibling popups' tabs: closes the command's window and
// opens the window script of the user value with the same open argument, so
// that the popup keeps its subject.  Answers whether a window was opened.
bool FKeySwitchWindow(int32_t user, CHMIFKeyCmdr* cmdr);

// F-keys of the personal-mixer screens: a key on one parameter of every
// listed unit of the selected port, a key on one parameter of the selected
// unit's 16 groups, the arrow keys that step through the units, and the
// sub-display drawer of a unit's parameter.
#pragma once

#include <memory>
#include <vector>

#include "console/hmi/subdisp/LCDSubDisp.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/data/pmm/QuilloPrmRW.h"
#include "console/data/pmm/TargetQuillo.h"

// Lit while any unit of the selected port's list holds the top of the
// control's range; a press sends every listed unit to the bottom.  Its 128
// listeners follow the selected port.
class CLCDFKeyCmdrQuilloCtrl : public CLCDFKeyCmdrCtrl,
                               public CTargetQuilloListener,
                               public CUIVeskStatusListener,
                               public CPrmListener {
public:
    explicit CLCDFKeyCmdrQuilloCtrl(CDataStream& stream);
    ~CLCDFKeyCmdrQuilloCtrl() override;

    bool IsOn() override;
    bool Execute() override;
    void OnUnitChanged() override;
    void OnVeskStatusChanged() override { NotifyKeyListeners(); }
    void OnVeskUnitChanged(int port) override;
    void OnChange() override { NotifyKeyListeners(); }

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label)
    {
        CLCDFKeyCmdrCtrl::WriteScript(w, key, control, label);
    }

private:
    void Bind(int port);
    // Calls fn(listener) for each unit of the selected port's list.
    template <class Fn>
    void ForListedUnits(Fn fn);

    int mPort = -1;
    std::vector<std::unique_ptr<CPrmListenerQuillo>> mUnits;
};

// Lit while any of the selected unit's 16 groups holds the top of the
// control's range; a press sends all 16 to the bottom.
class CLCDFKeyCmdrSelQuilloGrpCtrl : public CLCDFKeyCmdrCtrl, public CTargetQuilloListener, public CPrmListener {
public:
    explicit CLCDFKeyCmdrSelQuilloGrpCtrl(CDataStream& stream);
    ~CLCDFKeyCmdrSelQuilloGrpCtrl() override;

    bool IsOn() override;
    bool Execute() override;
    void OnUnitChanged() override;
    void OnChange() override { NotifyKeyListeners(); }

    static void WriteScript(CHMIScriptWriter& w, int key, const SHMICtrlFields& control, const char* label)
    {
        CLCDFKeyCmdrCtrl::WriteScript(w, key, control, label);
    }

private:
    void Bind();

    std::vector<std::unique_ptr<CPrmListenerQuillo>> mGroups;
};

// A key whose caption carries an arrow: user value 1 a left arrow at x 12,
// 2 a right arrow at x 60, both 21 pixels down.
class CLCDFKeyCmdrArrow : public CLCDFKeyCmdr {
public:
    using CLCDFKeyCmdr::CLCDFKeyCmdr;
    void DrawCaption(CHMIGraphPort& port, const CHMIRect& rect) override;
};

// The previous and next unit of the selected port's list; nothing at the
// ends or for a unit not in the list.  Both answer 1.
bool SelectPrevQuilloUnit(int32_t user, CHMIFKeyCmdr* key);
bool SelectNextQuilloUnit(int32_t user, CHMIFKeyCmdr* key);

// The sub-display of a unit's parameter: "Pimbo", the name and the number of
// the control's index (source or group), then the suffix.
class CLCDSubDispDrawQuilloPrm : public CLCDSubDispPrmDraw2S {
public:
    using CLCDSubDispPrmDraw2S::CLCDSubDispPrmDraw2S;
    void DrawTitle(CHMIGraphPort& port) override;
    // The index field of the bound control's id; -1 without one.
    int GetPrmIndex() const;
    // Shows the bound control's value; nothing without a control.
    void ShowCurrentValue();
    void Bind(CHMICtrlHolder* holder) { mHolder = holder; }
    // The title as DrawTitle writes it.
    void FormatTitle(char* out, int size) const;

private:
    CHMICtrlHolder* mHolder = nullptr;
};

// The dynamics and EQ library popups that the channel edit popups' LIBRARY
// keys open: GATE/EXP, COMP (input or output compressor library, by the
// selected channel), LIMITER and EQ (with its HPF/EQ recall choice).
#pragma once

#include <cstdint>

#include "console/params/notify/PrmListener.h"
#include "console/kit/library/ChLibPopup.h"

class CHMIFKeyCmdr;

// The compressor list: the input compressor library for input channels,
// the output one (shown with the input library's row counts) for AUX, MAIN,
// MTX and MAIN C.  It hears the selected channel's dynamics type (prm 62)
// and closes its popup when an output channel has limiter dynamics.
// Fields: the library list's, then the output manager.
class CLCDCrsCompLibList : public CLCDCrsChLibList {
public:
    CLCDCrsCompLibList(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    CLibManager* GetLibManager() override;
    void OnTargetChChanged() override;
    // The dynamics type changed (or the channel): the popup closes on an
    // output limiter, else the notifiers follow the library shown.
    virtual void OnDynTypeChanged();

    static void WriteScript(CHMIScriptWriter& w, CHMIPoint position, CHMIPoint size, int rows, CLibRecallFilter* filter,
                            CLibManager* manager, SHMIScrollPosition* store, CLibManager* output)
    {
        CLCDCrsLibList::WriteScript(w, position, size, rows, filter, manager, store);
        w.Ref(output);
    }

private:
    class DynTypeListener : public CPrmListener {
    public:
        explicit DynTypeListener(CLCDCrsCompLibList* list) : mList(list) {}
        void OnChange() override { mList->OnDynTypeChanged(); }

    private:
        CLCDCrsCompLibList* mList;
    };
    bool IsOutputSelected() const;
    void BindDynType();

    CLibManager* mOutputManager = nullptr;
    DynTypeListener mDynType{this};
};

// The EQ library's recall filter (bit 0 HPF, bit 1 EQ: a set bit keeps that
// part) and the mask its RECALL PARAM buttons show.
CLibRecallFilter& EqLibFilter();
extern uint32_t gEqLibMask;

// The popups and their opening (user value ignored; true when one opened).
const CHMIScript& GateLibPopupScript();
const CHMIScript& CompLibPopupScript();
const CHMIScript& LmtLibPopupScript();
const CHMIScript& EqLibPopupScript();
bool OpenGateLibrary(int32_t user, CHMIFKeyCmdr* key);
bool OpenCompLibrary(int32_t user, CHMIFKeyCmdr* key);
bool OpenLmtLibrary(int32_t user, CHMIFKeyCmdr* key);
bool OpenEqLibrary(int32_t user, CHMIFKeyCmdr* key);
// The output dynamics popup's LIBRARY: COMP when the selected channel's
// dynamics type reads 1, else LIMITER.
bool OpenOutputDynLibrary(int32_t user, CHMIFKeyCmdr* key);

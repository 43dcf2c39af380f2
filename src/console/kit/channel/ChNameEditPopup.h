// NAME EDIT: the six-character name and the colour label of a channel.
// The name is typed into a name edit (stored after every change), or taken
// from the template lists (a category, then one of its names, ENTER or
// "Recall Template"); eight buttons set the colour label.  The popup edits
// the channel of the server it was opened with and follows it when another
// channel is chosen (the name typed last goes into the name history).
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "console/runtime/DataTree.h"
#include "console/hmi/pane/HMIPane.h"
#include "console/hmi/pane/PrmListenerChName.h"
#include "console/widgets/lcd/LCDCrsNameEdit.h"
#include "console/widgets/lcd/LCDFKeyCmdr.h"
#include "console/widgets/lcd/LCDPaneScrollList.h"
#include "console/widgets/lcd/LCDPaneVImg.h"
#include "console/params/target/TargetCh.h"
#include "console/widgets/ui/UICtrlPrmTargetCh.h"

// The channel NAME EDIT edits (the server it was last opened with).
extern CTargetChServer* gChNameTarget;

// The colour label's LCD colours by value (0..7); other values use the first.
int ChNameLabelColor(int value);

// The name templates: 20 categories, each with its names.
struct ChNameTemplateCategory {
    const char* title;
    const char* const* names;  // ends with null
};
const ChNameTemplateCategory* ChNameTemplates();
inline constexpr int kChNameTemplateCategories = 20;

// The name of the edited channel.
class CChNameCrsNameEdit : public CLCDCrsNameEdit, public CTargetChListener {
public:
    CChNameCrsNameEdit(CDataStream& stream, CHMIPane* parent);

    void LoadName(char* buffer, int length) override;
    void StoreName(const char* buffer, int length) override;
    // The name changed elsewhere: loaded again and drawn.
    void ReloadName() override;
    // Another channel: the name so far goes into the history, the new
    // channel's name is loaded and the character position starts over.
    void OnTargetChChanged() override;

private:
    class NameWatch : public CPrmListenerChName {
    public:
        explicit NameWatch(CChNameCrsNameEdit* owner) : CPrmListenerChName(owner), mOwner(owner) {}
        void OnChange() override;

    private:
        CChNameCrsNameEdit* mOwner;
    };
    NameWatch mName{this};
    CUICtrlLockTargetCh mLock;
};

// The edited channel's label ("CH1", "AUX3", ...), right-aligned.
class CChNamePaneChInfo : public CHMIPaneRect, public CTargetChListener {
public:
    CChNamePaneChInfo(CDataStream& stream, CHMIPane* parent);
    void DrawSelf(CHMIGraphPort& port) override;
    void OnTargetChChanged() override { Invalidate(); }
};

// A parameter of the edited channel.
class CUICtrlPrmChName : public CUICtrlPrmTargetCh {
public:
    CUICtrlPrmChName(CDataStream& stream, CHMICtrlHolder* holder) : CUICtrlPrmTargetCh(stream, holder, gChNameTarget)
    {
    }
};

// A colour label button: its swatch in place of a caption.  Script: the
// radio button's fields (no caption).
class CChNameCrsColorSel : public CLCDCrsRadioBlue {
public:
    CChNameCrsColorSel(CDataStream& stream, CHMIPane* parent);
    void DrawTitle(CHMIGraphPort& port) override;

private:
    CUICtrlLockTargetCh mLock;
};

// The category list.
class CChNameCrsTemplateC : public CLCDCrsScrollDTree {
public:
    CChNameCrsTemplateC(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    // ENTER takes the name chosen in the name list.
    using CHMIPaneScrollList::OnEnter;
    bool OnEnter() override;

private:
    CDataTree mTree;
};

// The names of the category chosen in the category list.
class CChNameCrsTemplateN : public CLCDCrsScrollDTree {
public:
    static constexpr int kPaneId = 0xFF07;
    static constexpr int kScrollBarId = 1000;

    CChNameCrsTemplateN(CDataStream& stream, CHMIPane* parent);
    void ReadRest(CDataStream& stream) override;
    // The current name into the name edit (which stores it).
    using CHMIPaneScrollList::OnEnter;
    bool OnEnter() override;
};

// Opens NAME EDIT on the channel of `server`; true when it opened.
bool OpenChNameEdit(CTargetChServer* server, CHMIPane* from = nullptr);
// The "Recall Template" key: the name list's ENTER.
bool RecallChNameTemplate(int32_t user, CHMIFKeyCmdr* command);
const CHMIScript& ChNameEditPopupScript();

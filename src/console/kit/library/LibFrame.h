// What every library popup shares: the list's column titles, the box of
// the channel whose library is open, the F-key bars (RECALL and CLOSE; the
// user keys NAME EDIT, STORE, CLEAR and LOCK; PREVIEW), the library's popup
// word with the script item that fills it, and the opening of a library
// popup.
#pragma once

#include <cstdint>

#include "console/hmi/pane/PrmListenerChName.h"
#include "console/hmi/script/HMIScript.h"
#include "console/params/target/TargetCh.h"
#include "console/kit/panes/PrmBox.h"
#include "console/widgets/lcd/LCDPaneScrollBar.h"
#include "console/widgets/lcd/LCDPaneScrollFrame.h"

class CHMIPane;
class CDataStream;
class CLibRecallFilter;
struct SHMIScrollPosition;

// The box of the selected channel (133 x 36): its long label and its name
// with the colour mark; it follows the selection and the channel's name.
// Fields: position.
class CLCDPanePrmBoxLibTargCh : public CLCDPanePrmBox, public CTargetChListener {
public:
    static constexpr int kWidth = 133, kHeight = 36;

    CLCDPanePrmBoxLibTargCh(CDataStream& stream, CHMIPane* parent);
    void DrawContent(CHMIGraphPort& port) override;
    void OnTargetChChanged() override;

private:
    CPrmListenerChName mChName;
};

// The colour of the library lists' column titles.
inline constexpr int kLibColumnTitleColor = 34;
// The column titles of the library lists: "NO.", "NAME", "STATUS".
const uint8_t* LibListColumnTitles();

// The list group of the narrow library popups: scroll bar, titled frame
// and the list of 8 rows (its script fields after the position store:
// `extra`).
template <class List, class... Extra>
CHMIScript LibListGroup(CLibRecallFilter* filter, SHMIScrollPosition* position, Extra... extra)
{
    CHMIScriptBuilder b;
    b.Add<CLCDPaneScrollBarVwF>(HMIPt(293, 32), HMISz(CLCDPaneScrollBarVwF::kWidth, 170));
    b.Add<CLCDPaneScrollFrameTS>(HMIPt(0, 0), HMISz(292, 202), LibListColumnTitles());
    b.Add<List>(HMIPt(5, 37), HMISz(282, 165), 8, filter, nullptr, position, extra...);
    return b.Build();
}

// F-key bars, included by the library popups (a popup's own key with the
// same number, added after, takes that key's place).
const CHMIScript& LibBaseKeys();  // 3 RECALL, 7 CLOSE
const CHMIScript& LibUserKeys();  // the base keys, 2 NAME EDIT, 4 STORE, 5 CLEAR, 6 LOCK
const CHMIScript& LibUserBar();   // the user keys and 1 PREVIEW
// The target group of the channel libraries: the channel's box under
// "Library for this CH".
const CHMIScript& LibTargetChGroup();

// A library's popup word holds the script of its popup; each popup script
// ends with the item that stores the script into its word (the script item
// StoreScriptWord: the word's and the value's references).
void StoreScriptWord(CDataStream& stream, CHMIPane* parent);
void AddStoreScriptWord(CHMIScriptBuilder& b, const CHMIScript** word, const CHMIScript* value);
// The word, given the popup's script while it is still empty.
const CHMIScript* const* LibPopupWord(const CHMIScript** word, const CHMIScript& script);
// Opens the script held in the popup word with the pane's window as its
// argument; true when a window opened.
bool OpenLibraryPopup(const CHMIScript* const* word, CHMIPane* pane);

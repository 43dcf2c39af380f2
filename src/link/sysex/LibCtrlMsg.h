// The library control message (address bank 28): asks a unit to recall,
// store, clear, protect, rename or copy a library entry.  Frame: header, 12,
// 28 kind command 00, the entry number as a signed 14-bit field, options
// (tag, length, value), checksum, F7.  Also the decoding of such a body and
// the recall request it carries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/sysex/MidiExFrame.h"
#include "console/params/target/TargetCh.h"

class CDataBitMap;
class CLibRecallFilter;

// Option tags.
enum : uint8_t {
    kLibCtrlOptName = 0,
    kLibCtrlOptFilterItems = 1,
    kLibCtrlOptProtect = 2,
    kLibCtrlOptSceneFlag = 3,
    kLibCtrlOptTargetCh = 5,
};

// Commands.
enum : int {
    kLibCtrlOwn = 0,
    kLibCtrlRecall = 1,
    kLibCtrlStore = 2,
    kLibCtrlClear = 3,
    kLibCtrlProtect = 4,
    kLibCtrlRename = 5,
    kLibCtrlSceneStatus = 6,
    kLibCtrlCopy = 7,
    kLibCtrlCut = 8,
    kLibCtrlReplace = 9,
    kLibCtrlInsert = 10,
};

// A target channel on the wire: channel and channel-kind code (255, 255
// for no target or a kind without code).
struct SLibCtrlTarget {
    uint8_t channel = 255;
    uint8_t code = 255;
};
SLibCtrlTarget EncodeLibCtrlTarget(const CTargetCh& target);
// Kind none when the channel has bit 7 set or the code is unknown.
CTargetCh DecodeLibCtrlTarget(uint8_t channel, uint8_t code);

class CLibCtrlMsg : public CMidiExMsg {
public:
    // Built on the console's information unless another is given.
    CLibCtrlMsg();
    explicit CLibCtrlMsg(const CMidiDevInfo& info);

    // Header, 12, 28 kind command 00 and the number; false (nothing built)
    // for a kind or command outside 0-127.
    bool Begin(int kind, int command, int number);
    // Options, between Begin and Finish.  length < 0: the string's length.
    void AppendName(const char* name, int length = -1);
    void AppendFilterItems(CDataBitMap& items);
    void AppendProtect(bool on);
    void AppendSceneFlag(uint8_t flag, int second = -1);
    // False (nothing appended) for no target or a kind without code.
    bool AppendTarget(const CTargetCh& target);
    // Checksum and F7.
    void Finish() { Close(); }

    // Begin, the target-channel option when a target is given, Finish.
    bool Set(int kind, int command, int number, const CTargetCh* target = nullptr);
};

// A received control message's body (number and options).  Options with
// tags not listed here are skipped by their length.
struct SLibCtrlRequest {
    int number = 0;
    bool hasName = false;
    std::string name;
    bool hasFilterItems = false;
    std::vector<uint8_t> filterItems;
    int protect = -1;                  // -1: no option
    std::vector<uint8_t> sceneFlag;    // flag byte and the optional second byte
    CTargetCh target;                  // kind none when not given
};
// False when the body is shorter than the number or an option runs past it.
bool ParseLibCtrlBody(const uint8_t* body, size_t length, SLibCtrlRequest& out);

// What a recall request carries: the kind, the target channel (255, 255
// when none) and a recall filter of the kind's size (none for most kinds).
class CLibRecallInfo {
public:
    CLibRecallInfo(int kind, const CTargetCh& target);
    ~CLibRecallInfo();

    int GetKind() const { return mKind; }
    const SLibCtrlTarget& GetTarget() const { return mTarget; }
    CLibRecallFilter* GetFilter() const { return mFilter.get(); }
    // The filter's item count for a kind, 0 for none.
    static int FilterItemsOf(int kind);

private:
    int mKind;
    SLibCtrlTarget mTarget;
    std::unique_ptr<CLibRecallFilter> mFilter;
};

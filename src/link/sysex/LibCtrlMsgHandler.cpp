/*
 * Carries out received library control messages. HandlePayload checks the frame and splits its
 * address into kind and command, then Handle parses the body and dispatches to a library manager,
 * or to the scene manager for recalling and storing scenes. Copy and cut fill a one-entry buffer
 * that replace and insert later read, and which keeps its contents between messages. Failures come
 * back as result codes: kLibCtrlBadMessage for a malformed request, kLibRefused where this class
 * declines one, and otherwise whatever the library returns.
 */
#include "link/sysex/LibCtrlMsgHandler.h"

#include <cstring>

#include "console/data/library/LibManager.h"
#include "console/data/library/LibRecallFilter.h"
#include "console/data/library/SceneManager.h"
#include "console/data/library/TargetScene.h"
#include "link/sysex/MidiExFrame.h"
#include "console/params/store/ProjPrm.h"

namespace {

// The library a control message addresses; the current-data kinds have none.
CLibManager* LibraryOf(int kind)
{
    return IsLibKindCurrent(kind) ? nullptr : CLibManagerServer::GetManager(kind);
}

// The name padded with blanks (or cut) to the library's name length.
std::vector<uint8_t> PaddedName(const std::string& name, size_t length)
{
    std::vector<uint8_t> out(length, ' ');
    std::memcpy(out.data(), name.data(), name.size() < length ? name.size() : length);
    return out;
}

// The scene flag option: status byte 0, then byte 1 (the linked memory).
void ApplySceneFlag(const std::vector<uint8_t>& flag, uint8_t* status16)
{
    if (flag.size() >= 1) status16[0] = flag[0];
    if (flag.size() >= 2) status16[1] = flag[1];
}

void ApplySceneOptions(const SLibCtrlRequest& request, uint8_t* status16)
{
    // The flag goes first because it overwrites the whole of byte 0, including the filter-enabled
    // bit that the filter items then rebuild. In the opposite order that bit would be lost.
    ApplySceneFlag(request.sceneFlag, status16);
    if (request.hasFilterItems) CLibCtrlMsgHandler::SetSceneFilterItems(request.filterItems, status16);
}
}  // namespace

// Only the filter-enabled bit and bytes 4 and 5 change; the rest of the record is kept. An empty
// list therefore switches the filter off and clears its bits. Item 5, for example, sets bits 5, 6
// and 14, which is 0x60 in byte 4 and 0x40 in byte 5.
void CLibCtrlMsgHandler::SetSceneFilterItems(const std::vector<uint8_t>& items, uint8_t* status16)
{
    // Recall-filter bits of items 1 to 9.
    static const std::vector<int> kBits[10] = {
        {}, {0}, {9}, {1}, {2}, {5, 6, 14}, {10, 11, 12}, {7, 8}, {13}, {3, 4},
    };
    status16[0] = static_cast<uint8_t>(status16[0] & ~kSceneStatusFilterOn);
    status16[4] = 0;
    status16[5] = 0;
    for (uint8_t item : items) {
        if (item == 0) status16[0] |= kSceneStatusFilterOn;
        // Keeps the index inside kBits; higher item numbers are ignored without an error.
        if (item >= 10) continue;
        for (int bit : kBits[item]) status16[4 + bit / 8] |= static_cast<uint8_t>(1 << (bit % 8));
    }
}

int CLibCtrlMsgHandler::HandlePayload(const uint8_t* payload, size_t length)
{
    SMidiExFrameView frame;
    if (!MidiExParseFrame(payload, length, frame)) return kLibCtrlBadMessage;
    const uint32_t word = MidiExLinearToWord(frame.address);
    // The word holds one address byte in each 8 bits: 0x28060100 is kind 6, command 1. The last
    // byte must be 0.
    if ((word >> 24) != 0x28 || (word & 0x7F) != 0) return kLibCtrlBadMessage;
    return Handle(static_cast<int>((word >> 16) & 0x7F), static_cast<int>((word >> 8) & 0x7F), frame.body,
                  frame.bodyLength);
}

int CLibCtrlMsgHandler::OwnOperation(int, const SLibCtrlRequest&) { return kLibRefused; }

int CLibCtrlMsgHandler::Handle(int kind, int command, const uint8_t* body, size_t length)
{
    SLibCtrlRequest request;
    if (!ParseLibCtrlBody(body, length, request)) return kLibCtrlBadMessage;
    // Handed over before any library is looked up, so an override also receives kinds that have
    // none.
    if (command == kLibCtrlOwn) return OwnOperation(kind, request);
    CLibManager* library = LibraryOf(kind);
    const int n = request.number;
    switch (command) {
    // These three are dispatched before the null check below because they test for a library
    // themselves: recalling or storing a scene goes through gSceneManager and does not use the
    // pointer.
    case kLibCtrlRecall: return Recall(kind, library, request);
    case kLibCtrlStore: return Store(kind, library, request);
    case kLibCtrlSceneStatus: return ChangeSceneStatus(kind, library, request);
    default: break;
    }
    // Tested before the library, so an unknown command is reported as a bad message even for a
    // kind without a library.
    if (command < kLibCtrlClear || command > kLibCtrlInsert) return kLibCtrlBadMessage;
    if (!library) return kLibRefused;
    switch (command) {
    case kLibCtrlClear: return library->ClearEntry(n, kLibFlagsConsole);
    case kLibCtrlProtect:
        if (request.protect < 0) return kLibCtrlBadMessage;
        return library->SetProtect(n, request.protect != 0, kLibFlagsConsole);
    case kLibCtrlRename: {
        if (!request.hasName) return kLibCtrlBadMessage;
        const int nameLength = library->GetNameLength();
        if (nameLength <= 0) return kLibRefused;
        const std::vector<uint8_t> name = PaddedName(request.name, static_cast<size_t>(nameLength));
        return library->RenameEntry(n, name.data(), kLibFlagsConsole);
    }
    case kLibCtrlCopy: return Copy(library, kind, n);
    case kLibCtrlCut: {
        const int copied = Copy(library, kind, n);
        // The entry is deleted only once its bytes are in the buffer. If the deletion fails, the
        // buffer still holds the copy.
        return copied < 0 ? copied : library->DeleteEntry(n, kLibFlagsConsole);
    }
    case kLibCtrlReplace:
        // The buffer's kind starts at -1 and HandlePayload passes kinds 0 to 127, so a message
        // that arrives before any copy is refused here. Raw bytes are never written into a library
        // of another kind.
        if (mBufferKind != kind || library->IsEntryProtected(n)) return kLibRefused;
        return library->SetRawData(n, mBuffer.data(), static_cast<uint32_t>(mBuffer.size()), kLibFlagsConsole);
    case kLibCtrlInsert:
        if (mBufferKind != kind) return kLibRefused;
        return library->InsertRawData(n, mBuffer.data(), static_cast<uint32_t>(mBuffer.size()), kLibFlagsConsole);
    default: return kLibCtrlBadMessage;
    }
}

int CLibCtrlMsgHandler::Recall(int kind, CLibManager* library, const SLibCtrlRequest& request)
{
    // Scenes take only the number from the request; its target and filter items are not used.
    if (kind == kLibKindScene)
        return gSceneManager ? gSceneManager->RecallScene(request.number, kLibFlagsConsole) : kLibRefused;
    if (!library) return kLibRefused;
    CLibRecallInfo info(kind, request.target);
    CLibRecallFilter* filter = info.GetFilter();
    if (filter) {
        for (uint8_t item : request.filterItems) filter->Set(item);
        // The channel kinds: any item kept keeps items 0 and 1 as well.
        if ((kind == kLibKindCh || kind == kLibKindOutCh) && filter->GetSetCount() > 0) {
            // Example: items {5} become {0, 1, 5}, while an empty list stays empty.
            filter->Set(0);
            filter->Set(1);
        }
    }
    return library->RecallEntry(request.number, request.target, filter, kLibFlagsConsole);
}

int CLibCtrlMsgHandler::Store(int kind, CLibManager* library, const SLibCtrlRequest& request)
{
    if (kind != kLibKindScene) {
        if (!library) return kLibRefused;
        const int nameLength = library->GetNameLength();
        if (nameLength <= 0) return kLibRefused;
        // Without a name option the request's name is empty, so the entry is stored with an
        // all-blank name. A scene keeps the current scene's name in that case.
        const std::vector<uint8_t> name = PaddedName(request.name, static_cast<size_t>(nameLength));
        return library->StoreEntry(request.number, name.data(), request.target, kLibFlagsConsole);
    }
    // A scene starts from the current scene's name and status record.
    ProjDataBlock* block = gProjPrm ? gProjPrm->GetCurrentBlock() : nullptr;
    if (!gSceneManager || !block) return kLibRefused;
    // Local copies, so the options change what is stored without altering the current block.
    uint8_t name[kSceneNameLength], status[kSceneStatusSize];
    std::memcpy(name, block->mBytes + kProjCurSceneAreaOffset, sizeof name);
    std::memcpy(status, block->mBytes + kProjCurSceneStatusOffset, sizeof status);
    if (request.hasName) std::memcpy(name, PaddedName(request.name, sizeof name).data(), sizeof name);
    ApplySceneOptions(request, status);
    const int result = gSceneManager->StoreScene(request.number, name, status, kLibFlagsConsole);
    // Negative results are failures, and they leave the selection where it was.
    if (result >= 0) SetSelectedSceneNumber(request.number);
    return result;
}

int CLibCtrlMsgHandler::ChangeSceneStatus(int kind, CLibManager* library, const SLibCtrlRequest& request)
{
    if (kind != kLibKindScene) return kLibCtrlBadMessage;
    uint8_t status[kSceneStatusSize];
    // The stored record is read first so that status bytes the options do not mention are written
    // back unchanged.
    if (!library || !library->GetSceneStatus(request.number, status)) return kLibRefused;
    ApplySceneOptions(request, status);
    return library->SetEntryStatus(request.number, status, kLibFlagsConsole);
}

int CLibCtrlMsgHandler::Copy(CLibManager* library, int kind, int number)
{
    if (number < 0 || number >= library->GetEntryCount() || !library->IsEntryPresent(number)) return kLibRefused;
    std::vector<uint8_t> bytes(library->GetRawEntrySize(number));
    if (bytes.empty() || library->ReadRawEntry(number, bytes.data(), static_cast<uint32_t>(bytes.size())) != 1)
        return kLibRefused;
    // The buffer and its kind change together, and only after a complete read, so a failed copy
    // leaves the previous contents usable.
    mBuffer.swap(bytes);
    mBufferKind = kind;
    return 0;
}

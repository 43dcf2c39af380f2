/*
 * Keeps a list of the WAV files that pass a header check. A folder scan or AddFile parses the
 * header into a new entry, and a packet then carries it to the handler that lists or deletes it;
 * removal, renaming and clearing also go through packets, and the transport is told when the list
 * has changed. Look-ups fill in a copy of the entry, so callers hold no pointer into the list.
 * CreateDiskStorage and DestroyDiskStorage set and clear the global pointers, which may be null
 * outside that span, so code that uses them tests them first.
 */
#include "console/project/storage/SongList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/panel/recorder/Transport.h"

namespace {

CDiskTask* gDiskTask = nullptr;
CFileListTask* gFileListTask = nullptr;
CPlayListTask* gPlayListTask = nullptr;
CDiskPlaylist* gDiskPlaylist = nullptr;

// Built byte by byte, so neither the host's byte order nor the alignment of p matters; the casts
// come before the shifts because a high byte shifted by 24 may not fit an int.
uint32_t ReadLE32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint16_t ReadLE16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Holds just the closing zero row, for tasks that react to no event flags.
const SRtmEvFlagHandler* NoHandlers()
{
    static constexpr SRtmEvFlagHandler table[] = {{0, nullptr, nullptr}};
    return table;
}

void TellTransport()
{
    GetUITransport().NotifySongListChanged();
}


}  // namespace

// ---- WAV header

CFileReadWav::CFileReadWav(CDataStream* stream) : CDataReadWrite(stream) {}

// Makes n bytes from mPosition on available in one piece. A new window begins at the position
// itself, so a field that straddles the end of the old window is read whole; n must not exceed
// kWindowSize. Near the end of the file the window is shorter, and the answer is false when it
// holds fewer than n bytes.
bool CFileReadWav::Ensure(int n)
{
    if (mPosition >= mWindowStart && mPosition + n <= mWindowStart + mWindowLength) return true;
    // A new window from the position on.
    if (mPosition >= mSize || mPosition > INT32_MAX || !mStream->Seek(static_cast<int>(mPosition))) return false;
    const int want = static_cast<int>(std::min<int64_t>(mSize - mPosition, kWindowSize));
    const int got = mStream->ReadRaw(mWindow, want);
    mWindowStart = mPosition;
    // A failed read leaves an empty window, so old bytes are not taken for new ones.
    mWindowLength = got < 0 ? 0 : got;
    return mWindowLength >= n;
}

// On success mPosition is at the chunk's body and the size field is still in the window just
// before it, where the callers read it with At() - 4. A header at 12 with size 16 has its body at
// 20, and the search goes on at 36. Each round moves on by at least 8, so the search ends in a
// match or at the end of the file with result -1.
bool CFileReadWav::FindChunk(const char* id)
{
    for (;;) {
        if (!Ensure(8)) {
            SetResult(-1);
            return false;
        }
        const uint8_t* header = At();
        const uint32_t size = ReadLE32(header + 4);
        mPosition += 8;
        if (std::memcmp(header, id, 4) == 0) return true;
        mPosition += size;
    }
}

// Answers true even without the chunk; the -1 that FindChunk has set is what reports it.
bool CFileReadWav::ReadFormat()
{
    if (!FindChunk("fmt ")) return true;
    const uint32_t size = ReadLE32(At() - 4);
    if (size >= 16 && Ensure(16)) {
        const uint8_t* f = At();
        mFormat.formatTag = ReadLE16(f);
        mFormat.channels = ReadLE16(f + 2);
        mFormat.sampleRate = ReadLE32(f + 4);
        mFormat.byteRate = ReadLE32(f + 8);
        mFormat.blockAlign = ReadLE16(f + 12);
        mFormat.bitsPerSample = ReadLE16(f + 14);
    }
    // Steps over the whole chunk, which may be longer than the 16 bytes used: with size 18 two
    // more are passed over.
    mPosition += size;
    return true;
}

bool CFileReadWav::FindData()
{
    if (!FindChunk("data")) return false;
    mDataSize = ReadLE32(At() - 4);
    mDataOffset = static_cast<uint32_t>(mPosition);
    return true;
}

int CFileReadWav::Execute()
{
    ClearResult();
    mSize = mStream->GetSize();
    // A stream too short for the header, or one that fails, answers its own
    // code (-1 when it has none).
    const int streamCode = mStream->GetResult() != 0 ? mStream->GetResult() : -1;
    mPosition = 0;
    mWindowStart = 0;
    mWindowLength = 0;
    if (mSize <= 11 || !Ensure(12)) {
        SetResult(mStream->GetResult() != 0 ? mStream->GetResult() : streamCode);
        return GetResult();
    }
    if (std::memcmp(mWindow, "RIFF", 4) != 0 || std::memcmp(mWindow + 8, "WAVE", 4) != 0) {
        SetResult(-1);
        return -1;
    }
    // The chunks follow the 12 bytes of "RIFF", size and "WAVE". The data chunk is looked for from
    // the end of the format chunk on, so one that stands earlier is not found.
    mPosition = 12;
    ReadFormat();
    // A size that reaches past the end of the file is cut to what is there: offset 44 and size
    // 5000 in a file of 1044 bytes give 1000. The sum is taken in 64 bits so that it cannot wrap.
    if (FindData() && static_cast<int64_t>(mDataOffset) + mDataSize > mSize)
        mDataSize = static_cast<uint32_t>(mSize - mDataOffset);
    return GetResult();
}

// Accepts PCM (tag 1) with one or two channels, at most 16 bits, at 44100 or 48000 Hz. The members
// are written only after all checks have passed.
bool CFileInfoWav::CheckWav(const CPath& folder, const char* name)
{
    CDiskPath path(folder);
    if (!path.SetLeaf(name)) return false;
    CDiskFile file(path);
    if (!file.OpenRead()) return false;
    CFileReadWav reader(&file);
    if (reader.Execute() != 0) return false;
    const CFileReadWav::SFormat& f = reader.GetFormat();
    if (f.formatTag != 1 || f.channels < 1 || f.channels > 2 || f.bitsPerSample > 16) return false;
    if (f.sampleRate != 44100 && f.sampleRate != 48000) return false;
    if (f.byteRate < f.sampleRate) return false;  // no whole byte per frame
    mFormatTag = f.formatTag;
    mChannels = f.channels;
    mSampleRate = static_cast<int>(f.sampleRate);
    mByteRate = f.byteRate > INT32_MAX ? INT32_MAX : static_cast<int>(f.byteRate);
    mBlockAlign = f.blockAlign;
    mBitsPerSample = f.bitsPerSample;
    const uint32_t data = reader.GetDataSize();
    mDataSize = data > INT32_MAX ? INT32_MAX : static_cast<int>(data);
    // The checks above keep both divisors from being 0. At 48000 Hz and 192000 bytes per second a
    // frame has 4 bytes, so 480000 bytes are 120000 frames, or 2.5 seconds, rounded up to 3. It
    // uses the full data size, not the clamped member.
    const uint64_t frames = data / (f.byteRate / f.sampleRate);
    mSeconds = static_cast<int>((frames + f.sampleRate - 1) / f.sampleRate);
    return true;
}

// The header is read only when the base part succeeds; on false the caller deletes the entry.
bool CFileInfoWav::FillFromEntry(const CPath& folder, const SDiskEntry& entry, int number)
{
    return CFileInfo::FillFromEntry(folder, entry, number) && CheckWav(folder, entry.name.c_str());
}

bool CFileInfoWav::Fill(const CPath& folder, const char* name, int number)
{
    return CFileInfo::Fill(folder, name, number) && CheckWav(folder, name);
}

// ---- the song list

CDiskPlaylist::CDiskPlaylist() : CDiskScan(CPath(kFolder, false)) {}

// Without a disk task or a medium the walk ends as if its command had been stopped.
bool CDiskPlaylist::IsStopRequested() const
{
    return !gDiskTask || !gDiskTask->IsMediumPresent() || CDiskScan::IsStopRequested();
}

bool CDiskPlaylist::OnEntry(const SDiskEntry& entry, int /*number*/)
{
    // False ends the walk, whereas the skipped entries below answer true so that it goes on.
    if (mCounter >= kMaxSongs) return false;
    if (entry.attributes & (kFileAttrHidden | kFileAttrFolder)) return true;
    if (entry.name == "." || !HasExtension(entry.name.c_str(), "WAV")) return true;
    auto* song = new CFileInfoWav;
    if (song->FillFromEntry(*this, entry, mCounter))
        AddEntry(song);
    else
        delete song;
    return true;
}

// Hands the entry over: DoAddEntry lists it or deletes it, so the caller must not use it
// afterwards.
void CDiskPlaylist::AddEntry(CFileInfoWav* entry)
{
    ViaTaskPacket<CDiskPlaylist> packet(this, &CDiskPlaylist::DoAddEntry, ViaTaskParam::Word(entry));
    CallViaTask(nullptr, packet);
}

int CDiskPlaylist::DoAddEntry(ViaTaskParam* param)
{
    auto* entry = param->GetPtr<CFileInfoWav>(0);
    // A repeated scan meets songs that are already listed; the listed entry stays with its number
    // and the new one is dropped.
    if (mList.FindByName(entry->GetName())) {
        delete entry;
        return 0;
    }
    // The counter grows until DoClear resets it and removals leave it alone, so a number is not
    // given out twice in between.
    entry->SetNumber(mCounter);
    mList.Add(entry);
    ++mCounter;
    TellTransport();
    return 0;
}

void CDiskPlaylist::AddFile(const char* name, bool flag1, bool flag2)
{
    if (!name) return;
    const std::string copy = name;
    ViaTaskPacket<CDiskPlaylist> packet(this, &CDiskPlaylist::DoAddFile, ViaTaskParam::Word(copy.c_str()), flag1,
                                        flag2);
    // Goes to the play list task's box when there is one. DoAddFile reads the header there, and
    // the finished entry travels on in a second packet from AddEntry.
    CallViaTask(gPlayListTask ? gPlayListTask->GetMsgBox() : nullptr, packet);
}

int CDiskPlaylist::DoAddFile(ViaTaskParam* param)
{
    auto* song = new CFileInfoWav;
    if (song->Fill(*this, param->GetPtr<const char>(0), mCounter))
        AddEntry(song);
    else
        delete song;
    return 0;
}

void CDiskPlaylist::RemoveFile(const char* name)
{
    if (!name) return;
    ViaTaskPacket<CDiskPlaylist> packet(this, &CDiskPlaylist::DoRemove, ViaTaskParam::Word(name));
    CallViaTask(nullptr, packet);
}

int CDiskPlaylist::DoRemove(ViaTaskParam* param)
{
    CFileInfo* entry = mList.FindByName(param->GetPtr<const char>(0));
    if (!entry) return 0;
    mList.Remove(entry);
    // Remove only takes the entry out of the list, so it has to be deleted here.
    delete entry;
    TellTransport();
    return 0;
}

void CDiskPlaylist::RenameFile(const char* oldName, const char* newName)
{
    if (!oldName || !newName) return;
    ViaTaskPacket<CDiskPlaylist> packet(this, &CDiskPlaylist::DoRename, ViaTaskParam::Word(oldName),
                                        ViaTaskParam::Word(newName));
    CallViaTask(nullptr, packet);
}

int CDiskPlaylist::DoRename(ViaTaskParam* param)
{
    const char* oldName = param->GetPtr<const char>(0);
    const char* newName = param->GetPtr<const char>(1);
    // The transport hears of it only when an entry was really renamed; equal names do not touch
    // the list.
    if (std::strcmp(oldName, newName) != 0 && mList.Rename(oldName, newName)) TellTransport();
    return 0;
}

void CDiskPlaylist::Clear()
{
    ViaTaskPacket<CDiskPlaylist> packet(this, &CDiskPlaylist::DoClear);
    CallViaTask(nullptr, packet);
}

int CDiskPlaylist::DoClear(ViaTaskParam*)
{
    mList.Clear();
    // Numbering starts at 0 again, which is possible because no entry with an old number is left.
    mCounter = 0;
    TellTransport();
    return 0;
}

void CDiskPlaylist::Refresh()
{
    if (gDiskTask && gDiskTask->IsMediumPresent())
        Scan();
    else
        Clear();
}

// A null out only asks whether the entry exists. The cast relies on DoAddEntry, which puts nothing
// but CFileInfoWav objects into the list.
bool CDiskPlaylist::Copy(CFileInfoWav* out, CFileInfo* entry)
{
    if (!entry) return false;
    if (out) *out = *static_cast<CFileInfoWav*>(entry);
    return true;
}

bool CDiskPlaylist::GetAt(CFileInfoWav* out, int position)
{
    return Copy(out, mList.GetAt(position));
}

bool CDiskPlaylist::GetByNumber(CFileInfoWav* out, int number)
{
    return Copy(out, mList.FindByNumber(number));
}

// Numbers and positions differ after a removal: if 0, 1 and 2 stand in this order and 1 goes,
// number 2 is at position 1.
int CDiskPlaylist::IndexOf(int number)
{
    int i = 0;
    for (CFileInfo* e = mList.GetFirst(); e; e = e->GetNext(), ++i)
        if (e->GetNumber() == number) return i;
    return -1;
}

// Moves up to delta songs and halts at either end: 3 steps from the last but one give the last
// song. With stop set, false means that there was no move at all, which includes a delta of 0.
bool CDiskPlaylist::Step(CFileInfoWav* out, int number, int delta, bool stop)
{
    CFileInfo* at = mList.FindByNumber(number);
    if (!at) return false;
    bool moved = false;
    for (int i = 0; i < (delta < 0 ? -delta : delta); ++i) {
        CFileInfo* next = delta > 0 ? at->GetNext() : at->GetPrev();
        if (!next) break;
        at = next;
        moved = true;
    }
    if (stop && !moved) return false;
    return Copy(out, at);
}

bool CDiskPlaylist::Contains(const char* name)
{
    return mList.FindByName(name) != nullptr;
}

bool CDiskPlaylist::GetFirst(CFileInfoWav* out)
{
    return Copy(out, mList.GetFirst());
}

bool CDiskPlaylist::GetLast(CFileInfoWav* out)
{
    return Copy(out, mList.GetLast());
}

// ---- listeners and tasks

CDriveInfoListener::CDriveInfoListener()
{
    // The disk task owns the listener list, so only a listener built while that task exists is
    // entered.
    if (gDiskTask) gDiskTask->GetDriveInfoListeners().AddTail(this);
}

CDriveInfoListener::~CDriveInfoListener()
{
    if (gDiskTask) gDiskTask->GetDriveInfoListeners().Remove(this);
}

namespace {

int DoNotifyDriveInfo(ViaTaskParam*)
{
    if (!gDiskTask) return 0;
    // Files the command did not name may have come or gone with it.
    if (gPlayListTask) gPlayListTask->RequestRefresh();
    auto& list = gDiskTask->GetDriveInfoListeners();
    // GetNext takes no argument, so the list itself keeps the place of the walk;
    // OnDriveInfoChanged must not start another walk over it.
    for (CDriveInfoListener* l = list.GetFirst(); l; l = list.GetNext()) l->OnDriveInfoChanged();
    return 0;
}

}  // namespace

void NotifyDriveInfoChanged()
{
    ViaTaskPacketStatic packet(&DoNotifyDriveInfo);
    CallViaTask(nullptr, packet);
}

// The base receives the address of mEvFlag before that member is constructed, so its constructor
// may store the pointer but not use it; the two other tasks depend on the same rule.
CDiskTask::CDiskTask()
    : CRtmTask(kRtmTaskDisk, &mEvFlag), mEvFlag(static_cast<CRtmTask*>(this), NoHandlers()), mMsgBox(this, &mEvFlag, 0)
{
    mMsgBox.Create(kRtmTaskBoxMessages);
}

void CDiskTask::SetMediumPresent(bool present)
{
    const uint8_t flag = present ? 1 : 0;
    // Repeated reports of the same state stop here and do not set off another scan.
    if (flag == mMediumPresent) return;
    mMediumPresent = flag;
    if (gPlayListTask) gPlayListTask->RequestRefresh();
}

CFileListTask::CFileListTask()
    : CRtmTask(kRtmTaskFileList, &mEvFlag),
      mEvFlag(static_cast<CRtmTask*>(this), NoHandlers()),
      mMsgBox(this, &mEvFlag, 0)
{
    mMsgBox.Create(kRtmTaskBoxMessages);
}

// The zero row closes the table, so new rows belong before it.
const SRtmEvFlagHandler* CPlayListTask::HandlerTable()
{
    static constexpr SRtmEvFlagHandler table[] = {
        {kRefreshBits, &CPlayListTask::OnRefresh, nullptr},
        {0, nullptr, nullptr},
    };
    return table;
}

CPlayListTask::CPlayListTask()
    : CRtmTask(kRtmTaskPlayList, &mEvFlag),
      mEvFlag(static_cast<CRtmTask*>(this), HandlerTable()),
      mMsgBox(this, &mEvFlag, 0)
{
    mMsgBox.Create(kRtmTaskBoxMessages);
}

void CPlayListTask::OnRefresh(void* /*owner*/, void* /*userData*/)
{
    // The list is created after this task and deleted before it, so a refresh can arrive when
    // there is none.
    if (gDiskPlaylist) gDiskPlaylist->Refresh();
}

bool SongPlayerTitle(char* buffer, int length)
{
    CFileInfoWav song;
    if (!gDiskPlaylist || !gDiskPlaylist->GetFirst(&song)) return false;
    // A long name is cut to length - 1 characters and still terminated. length must not be
    // negative, since the cast would turn it into a huge size.
    std::snprintf(buffer, static_cast<size_t>(length), "%s", song.GetName());
    return true;
}

void CreateDiskStorage()
{
    // A second call changes nothing while the storage exists.
    if (gDiskTask) return;
    gDiskTask = new CDiskTask;
    gFileListTask = new CFileListTask;
    gPlayListTask = new CPlayListTask;
    gDiskPlaylist = new CDiskPlaylist;
    // Requested last, because OnRefresh does nothing until the list exists.
    gPlayListTask->RequestRefresh();
}

// Deletes in the reverse order of creation, so the list goes while the tasks it refers to are
// still there. Without a preceding CreateDiskStorage the pointers are null and nothing happens.
void DestroyDiskStorage()
{
    delete gDiskPlaylist;
    gDiskPlaylist = nullptr;
    delete gPlayListTask;
    gPlayListTask = nullptr;
    delete gFileListTask;
    gFileListTask = nullptr;
    delete gDiskTask;
    gDiskTask = nullptr;
}

// Null before CreateDiskStorage and after DestroyDiskStorage; the same holds for the three getters
// below.
CDiskTask* GetDiskTask()
{
    return gDiskTask;
}

CFileListTask* GetFileListTask()
{
    return gFileListTask;
}

CPlayListTask* GetPlayListTask()
{
    return gPlayListTask;
}

CDiskPlaylist* GetDiskPlaylist()
{
    return gDiskPlaylist;
}

// The recorder's song list: the WAV files of the songs folder of drive 0,
// sorted by name, each with a number that stays with it while it is listed;
// the WAV header reader that accepts or refuses a file and computes its
// length; and the storage tasks with the drive-info listeners, which hear of
// every successful disk command.  The built-in song player (CUITransport)
// is told whenever the list changes.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/runtime/RtmTask.h"
#include "console/project/DataProj.h"
#include "console/project/storage/DiskFile.h"

// Reads a WAV file's header through a 512-byte window: "RIFF" and "WAVE",
// the first 16 bytes of the "fmt " chunk and where the "data" chunk lies.
// Chunk sizes are unsigned 32-bit; a header that crosses the window's end
// is read from a new window that starts at it.
class CFileReadWav : public CDataReadWrite {
public:
    static constexpr int kWindowSize = 512;

    struct SFormat {
        uint16_t formatTag = 0;
        uint16_t channels = 0;
        uint32_t sampleRate = 0;
        uint32_t byteRate = 0;
        uint16_t blockAlign = 0;
        uint16_t bitsPerSample = 0;
    };

    explicit CFileReadWav(CDataStream* stream);

    // 0 when the header was read.
    int Execute() override;
    virtual bool ReadFormat();
    virtual bool FindData();
    // Steps to the body of the next chunk of that id.
    bool FindChunk(const char* id);

    const SFormat& GetFormat() const { return mFormat; }
    uint32_t GetDataSize() const { return mDataSize; }
    uint32_t GetDataOffset() const { return mDataOffset; }

private:
    // Makes n bytes from the position readable in the window.
    bool Ensure(int n);
    const uint8_t* At() const { return mWindow + (mPosition - mWindowStart); }

    SFormat mFormat;
    uint8_t mWindow[kWindowSize] = {};
    int64_t mPosition = 0;     // in the stream
    int64_t mWindowStart = 0;  // stream offset of the window's first byte
    int mWindowLength = 0;
    int64_t mSize = 0;
    uint32_t mDataSize = 0;
    uint32_t mDataOffset = 0;
};

class CFileInfoWav : public CFileInfo {
public:
    // The base fill, then CheckWav.
    bool FillFromEntry(const CPath& folder, const SDiskEntry& entry, int number) override;
    bool Fill(const CPath& folder, const char* name, int number) override;

    // Accepts PCM of 1 or 2 channels, up to 16 bits, at 44100 or 48000 Hz,
    // whose byte rate is at least its sample rate; then keeps its fields and
    // its length in whole seconds (rounded up).
    bool CheckWav(const CPath& folder, const char* name);

    uint16_t GetFormatTag() const { return mFormatTag; }
    uint16_t GetChannels() const { return mChannels; }
    int GetSampleRate() const { return mSampleRate; }
    int GetByteRate() const { return mByteRate; }
    uint16_t GetBlockAlign() const { return mBlockAlign; }
    uint16_t GetBitsPerSample() const { return mBitsPerSample; }
    int GetDataSize() const { return mDataSize; }
    int GetSeconds() const { return mSeconds; }

private:
    uint16_t mFormatTag = 0;
    uint16_t mChannels = 0;
    int mSampleRate = 0;
    int mByteRate = 0;
    uint16_t mBlockAlign = 0;
    uint16_t mBitsPerSample = 0;
    int mDataSize = 0;
    int mSeconds = 0;
};

// A song list; the base holds nothing.
class CPlaylist {
public:
    virtual ~CPlaylist() = default;
    virtual int Scan() { return 0; }
    virtual void Clear() {}
    virtual bool GetAt(CFileInfoWav* /*out*/, int /*position*/) { return false; }
    virtual bool GetByNumber(CFileInfoWav* /*out*/, int /*number*/) { return false; }
    virtual bool Step(CFileInfoWav* /*out*/, int /*number*/, int /*delta*/, bool /*stop*/) { return false; }
    virtual int IndexOf(int /*number*/) { return -1; }
    virtual bool Contains(const char* /*name*/) { return false; }
    virtual bool GetFirst(CFileInfoWav* /*out*/) { return false; }
    virtual bool GetLast(CFileInfoWav* /*out*/) { return false; }
    virtual void AddFile(const char* /*name*/, bool /*flag1*/, bool /*flag2*/) {}
    virtual void RemoveFile(const char* /*name*/) {}
    virtual void RenameFile(const char* /*oldName*/, const char* /*newName*/) {}
    virtual int GetCount() { return 0; }
    virtual const char* GetFolder() { return nullptr; }
};

class CDiskPlaylist : public CPlaylist, public CDiskScan {
public:
    static constexpr const char* kFolder = "/Tobu/Ostra/SONGS";
    static constexpr int kMaxSongs = 1000;

    CDiskPlaylist();

    int Scan() override { return CDiskScan::Scan(); }
    void Clear() override;
    bool GetAt(CFileInfoWav* out, int position) override;
    bool GetByNumber(CFileInfoWav* out, int number) override;
    bool Step(CFileInfoWav* out, int number, int delta, bool stop) override;
    int IndexOf(int number) override;
    bool Contains(const char* name) override;
    bool GetFirst(CFileInfoWav* out) override;
    bool GetLast(CFileInfoWav* out) override;
    void AddFile(const char* name, bool flag1, bool flag2) override;
    void RemoveFile(const char* name) override;
    void RenameFile(const char* oldName, const char* newName) override;
    int GetCount() override { return mList.GetCount(); }
    // The songs folder below the root prefix.
    const char* GetFolder() override { return GetRelPath(); }

    // The scan handler: every accepted WAV file of the folder is added.
    bool OnEntry(const SDiskEntry& entry, int number) override;
    // Stops while no medium is present.
    bool IsStopRequested() const override;
    // Scan with a medium, else Clear.
    void Refresh();

    int GetNumberCounter() const { return mCounter; }

private:
    // On the HMI task: the entry is listed unless its name is.
    void AddEntry(CFileInfoWav* entry);
    int DoAddEntry(ViaTaskParam* param);
    int DoAddFile(ViaTaskParam* param);
    int DoRemove(ViaTaskParam* param);
    int DoRename(ViaTaskParam* param);
    int DoClear(ViaTaskParam* param);
    static bool Copy(CFileInfoWav* out, CFileInfo* entry);

    CFileInfoContainerNameSort mList{100};
    uint16_t mCounter = 0;
};

// Told after every successful disk command.
class CDriveInfoListener : public CObjLinker<CDriveInfoListener> {
public:
    // Joins the disk task's list (when there is a disk task).
    CDriveInfoListener();
    virtual ~CDriveInfoListener();
    CDriveInfoListener(const CDriveInfoListener&) = delete;
    CDriveInfoListener& operator=(const CDriveInfoListener&) = delete;

    virtual void OnDriveInfoChanged() {}
};

class CDiskTask : public CRtmTask {
public:
    CDiskTask();

    CObjAnchor<CDriveInfoListener>& GetDriveInfoListeners() { return mDriveInfo; }
    bool IsMediumPresent() const { return mMediumPresent != 0; }
    // A medium that comes or goes changes the storage: the song list is
    // refreshed.
    void SetMediumPresent(bool present);
    CRtmTaskMsgBox* GetMsgBox() { return &mMsgBox; }

private:
    CRtmEvFlag mEvFlag;
    CRtmTaskMsgBox mMsgBox;
    CObjAnchor<CDriveInfoListener> mDriveInfo;
    uint8_t mMediumPresent = 1;
};

class CFileListTask : public CRtmTask {
public:
    CFileListTask();
    CRtmTaskMsgBox* GetMsgBox() { return &mMsgBox; }

private:
    CRtmEvFlag mEvFlag;
    CRtmTaskMsgBox mMsgBox;
};

class CPlayListTask : public CRtmTask {
public:
    static constexpr uint32_t kRefreshBits = 1u << 4;
    CPlayListTask();
    CRtmTaskMsgBox* GetMsgBox() { return &mMsgBox; }
    // The storage changed: the refresh bit, whose handler scans the songs
    // folder again (or empties the list without a medium).
    void RequestRefresh() { mEvFlag.Raise(kRefreshBits); }

private:
    static const SRtmEvFlagHandler* HandlerTable();
    static void OnRefresh(void* owner, void* userData);

    CRtmEvFlag mEvFlag;
    CRtmTaskMsgBox mMsgBox;
};

// Start-up: the tasks and the song list (scanned once); shut-down in reverse.
void CreateDiskStorage();
// The song player's title: the first song of the list; false without one.
// Start-up installs it in gUITransportTitle.
bool SongPlayerTitle(char* buffer, int length);
void DestroyDiskStorage();
CDiskTask* GetDiskTask();
CFileListTask* GetFileListTask();
CPlayListTask* GetPlayListTask();
CDiskPlaylist* GetDiskPlaylist();

// On the HMI task: the song list is refreshed, then every drive-info
// listener hears of it.
void NotifyDriveInfoChanged();

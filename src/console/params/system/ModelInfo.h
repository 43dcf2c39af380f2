// Model information: which console model the software runs as, with the
// software's version and build date.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"

struct ViaTaskParam;

class CModelInfo {
public:
    static constexpr uint32_t kModelWordVelmar = 0x4000;  // model index 4
    static constexpr int kModelIndexShift = 12;

    // Uses its own model word, or the word given.
    explicit CModelInfo(uint32_t* modelWord = nullptr);
    virtual ~CModelInfo() = default;
    CModelInfo(const CModelInfo&) = delete;
    CModelInfo& operator=(const CModelInfo&) = delete;

    // The low four bits of index become the model index; no notification.
    virtual void SetModel(int index);

    int GetModelIndex() const { return static_cast<int>((*mModelWordPtr >> kModelIndexShift) & 0xF); }
    // "Ostra", "Cendra", "Belvo", "Dravo" for 0..3, "Velmar" for any other index.
    const char* GetModelName() const;
    // "MIXING CONSOLE" for index 1, else "LIVE MIXING CONSOLE".
    const char* GetCategoryName() const;

    uint32_t* mModelWordPtr;
    uint32_t mModelWord = kModelWordVelmar;
    uint16_t mVersion = 0x1021;
    uint16_t mBuildYear = 2013;
    uint8_t mBuildMonth = 11;
    uint8_t mBuildDay = 5;
    uint8_t mBuildHour = 14;
    uint8_t mBuildMinute = 30;
    uint8_t mBuildSecond = 0;
    uint8_t mBuildNumber = 0;  // shown after the version ("1.021-3") when not 0
    uint32_t mReserved = 0;
};

class CModelInfoListener;

class CModelInfoServer : public CModelInfo {
public:
    CModelInfoServer() = default;

    using CModelInfo::SetModel;
    void SetModel(int index) override { SetModel(index, false); }
    // Unless quiet, tells every listener in list order (through the HMI task,
    // which runs the call at once).
    void SetModel(int index, bool quiet);
    void NotifyListeners();

    CObjAnchor<CModelInfoListener>& GetListeners() { return mListeners; }

private:
    int NotifyListenersPacket(ViaTaskParam* param);

    CObjAnchor<CModelInfoListener> mListeners;
};

// Joins the global server's list at construction (when there is a server)
// and leaves it in its destructor.
class CModelInfoListener : public CObjLinker<CModelInfoListener> {
public:
    CModelInfoListener();
    virtual ~CModelInfoListener();
    CModelInfoListener(const CModelInfoListener&) = delete;
    CModelInfoListener& operator=(const CModelInfoListener&) = delete;

    virtual void OnModelInfoChanged() {}

    CModelInfoServer* GetServer() const { return mServer; }

private:
    CModelInfoServer* mServer;
};

// The globals (the model information server and the serial-port selection,
// console/params/system/SerialPort.h), null outside CreateModelInfo .. DestroyModelInfo.
extern CModelInfoServer* gModelInfoServer;
void CreateModelInfo();
void DestroyModelInfo();

// The model index the software runs as: the global server's, or that of a
// fresh object (4, Velmar) while there is none.
int GetCurrentModelIndex();

// The serial-port selection: a notification point without data.
#pragma once

#include "console/runtime/ObjList.h"

struct ViaTaskParam;

// Serial-port selection: nothing of this system registers with it.
class CTargetSerialPortListener : public CObjLinker<CTargetSerialPortListener> {
public:
    virtual ~CTargetSerialPortListener() = default;
    virtual void OnSerialPortChanged() {}
};

class CTargetSerialPort {
public:
    virtual ~CTargetSerialPort() = default;
};

class CTargetSerialPortServer : public CTargetSerialPort {
public:
    explicit CTargetSerialPortServer(bool keep) : mListeners(keep) {}
    // Calls every registered listener.
    virtual void NotifyListeners();

    CObjAnchor<CTargetSerialPortListener>& GetListeners() { return mListeners; }

private:
    CObjAnchor<CTargetSerialPortListener> mListeners;
};

class CSelectedSerialPort : public CTargetSerialPortServer {
public:
    CSelectedSerialPort() : CTargetSerialPortServer(true) {}
    // Runs the server's notification through the HMI task (at once).
    void NotifyListeners() override;

private:
    int NotifyPacket(ViaTaskParam* param);
};

// Built and destroyed with the model information (CreateModelInfo).
extern CSelectedSerialPort* gSelectedSerialPort;

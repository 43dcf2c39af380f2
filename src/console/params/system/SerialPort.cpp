/*
 * Calls the registered serial-port listeners, for the selected port by way of a task packet.
 */
#include "console/params/system/SerialPort.h"

#include "console/runtime/RtmTask.h"

CSelectedSerialPort* gSelectedSerialPort = nullptr;

void CTargetSerialPortServer::NotifyListeners()
{
    for (CTargetSerialPortListener* l = mListeners.GetFirst(); l; l = mListeners.GetNext())
        l->OnSerialPortChanged();
}

void CSelectedSerialPort::NotifyListeners()
{
    ViaTaskPacket<CSelectedSerialPort> packet(this, &CSelectedSerialPort::NotifyPacket);
    CallViaTask(nullptr, packet);
}

int CSelectedSerialPort::NotifyPacket(ViaTaskParam*)
{
    // The qualified name picks the base version; a plain call would reach the override and send
    // another packet without end.
    CTargetSerialPortServer::NotifyListeners();
    return 0;
}

// The selected personal mixer (snake port and unit, source and group), the
// listeners of the selection and of the units' indicators, and the ordered
// list of the units present on a port.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/params/id/PrmId.h"

class CTargetQuillo {
public:
    CTargetQuillo() = default;
    CTargetQuillo(int port, int unit) : mUnit(static_cast<int16_t>(unit)), mPort(static_cast<int8_t>(port)) {}
    virtual ~CTargetQuillo() = default;
    CTargetQuillo(const CTargetQuillo&) = default;
    CTargetQuillo& operator=(const CTargetQuillo&) = default;

    // Each answers whether the call was accepted.  Port 0 or 1; a unit
    // (0..127) is then selected when given.
    virtual bool SetPortUnit(int port, int unit);
    // Refused outside 0..127 (sources 0..39, groups 0..15) or when unchanged.
    virtual bool SetUnit(int unit);
    virtual bool SetSource(int source);
    virtual bool SetGroup(int group);

    PrmId GetUnitPrmId(int prm, int element = 0) const;
    PrmId GetSourcePrmId(int source, int prm, int element = 0) const;
    PrmId GetGroupPrmId(int group, int prm, int element = 0) const;
    PrmId GetAssignPrmId(int source, int prm = 0, int element = 0) const;
    void CopyFrom(const CTargetQuillo& other) { *this = other; }
    // Unit command 4 with the value to (port, unit).
    void SendIndicator(int value) const;
    // The group's 6-character name from the current store, trailing blanks
    // cut (the first character stays); buffer of at least 7 bytes.
    void GetGroupName(int group, char* buffer) const;
    // The unit's index in its port's list, -1 when absent.
    int GetListIndex() const;

    int GetUnit() const { return mUnit; }
    int GetPort() const { return mPort; }
    int GetSource() const { return mSource; }
    int GetGroup() const { return mGroup; }

protected:
    int16_t mUnit = -1;
    int8_t mPort = -1;
    int8_t mSource = -1;
    int8_t mGroup = -1;
};

class CTargetQuilloServer;

class CTargetQuilloListener : public CObjLinker<CTargetQuilloListener> {
public:
    CTargetQuilloListener();
    virtual ~CTargetQuilloListener();
    CTargetQuilloListener(const CTargetQuilloListener&) = delete;
    CTargetQuilloListener& operator=(const CTargetQuilloListener&) = delete;

    virtual void OnUnitChanged() {}
    virtual void OnGroupChanged() {}
    virtual void OnSourceChanged() {}

protected:
    CTargetQuilloServer* mServer;

private:
    friend class CTargetQuilloServer;
};

class CQuilloIndicatorListener : public CObjLinker<CQuilloIndicatorListener> {
public:
    CQuilloIndicatorListener();
    virtual ~CQuilloIndicatorListener();
    CQuilloIndicatorListener(const CQuilloIndicatorListener&) = delete;
    CQuilloIndicatorListener& operator=(const CQuilloIndicatorListener&) = delete;

    virtual void OnIndicator(int /*port*/, int /*unit*/, int /*value*/) {}

protected:
    int mWord = 0;

private:
    friend class CTargetQuilloServer;
    CTargetQuilloServer* mServer;
};

class CTargetQuilloServer : public CTargetQuillo {
public:
    CTargetQuilloServer() : CTargetQuillo(0, -1) {}
    ~CTargetQuilloServer() override;

    // A valid port is stored and the listeners always hear OnUnitChanged.
    bool SetPortUnit(int port, int unit) override;
    bool SetUnit(int unit) override;
    bool SetSource(int source) override;
    bool SetGroup(int group) override;
    // A unit's indicator value from the link, told to every indicator listener.
    void OnIndicator(int port, int unit, int value);

private:
    friend class CTargetQuilloListener;
    friend class CQuilloIndicatorListener;
    void NotifyUnitChanged();
    CObjAnchor<CTargetQuilloListener> mListeners;
    CObjAnchor<CQuilloIndicatorListener> mIndicators;
};

// The global selection, null outside CreateTargetQuilloServer .. Destroy.
extern CTargetQuilloServer* gTargetQuilloServer;
void CreateTargetQuilloServer();
void DestroyTargetQuilloServer();

// The synchronised personal mixers of a port, in network order.  Port 1 hides
// the engineer's-monitor unit (system parameter 63) when it is present.
class CTargetQuilloList {
public:
    explicit CTargetQuilloList(int port) : mPort(port ? 1 : 0) {}
    virtual ~CTargetQuilloList() = default;

    int GetCount() const;
    int GetUnit(int index) const;
    int IndexOf(int unit) const;
    int GetNext(int unit) const;
    int GetPrev(int unit) const;
    // Moving the engineer's-monitor unit is refused.
    bool MoveUnit(int toIndex, int unit) const;

private:
    // The index of the hidden unit in the port's list, -1 when none.
    int HiddenIndex() const;
    int mPort;
};

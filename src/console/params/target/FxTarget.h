// The selected effect unit, GEQ unit and external insert, each with its
// listeners, and the functions that build the parameter ids of a unit.
#pragma once

#include <cstdint>

#include "console/runtime/ObjList.h"
#include "console/params/id/PrmId.h"

struct SPrmRef;
class CTargetFxListener;
class CTargetGeqListener;
class CTargetExtInsListener;

// Units of the effect and external-insert blocks.
constexpr int kFxUnitCount = 4;
constexpr int kExtInsUnitCount = 4;

class CTargetFx {};
class CTargetGeq {};
class CTargetExtIns {};

class CTargetFxServer : public CTargetFx {
public:
    CTargetFxServer() = default;
    virtual ~CTargetFxServer() = default;
    CTargetFxServer(const CTargetFxServer&) = delete;
    CTargetFxServer& operator=(const CTargetFxServer&) = delete;

    // false for a unit outside 0..3 or the selection already held.
    virtual bool Select(int unit, int sub, bool quiet);
    virtual PrmId GetPrmId(int prm, int sub);
    virtual PrmId GetLinkPrmId();
    virtual int GetAlgorithm();
    virtual void NotifyListeners();

    int GetUnit() const { return mUnit; }
    int GetSub() const { return mSub; }
    CObjAnchor<CTargetFxListener>& GetListeners() { return mListeners; }

private:
    int8_t mUnit = 0;
    int8_t mSub = 0;
    CObjAnchor<CTargetFxListener> mListeners{true};
};

class CTargetGeqServer : public CTargetGeq {
public:
    CTargetGeqServer() = default;
    virtual ~CTargetGeqServer() = default;
    CTargetGeqServer(const CTargetGeqServer&) = delete;
    CTargetGeqServer& operator=(const CTargetGeqServer&) = delete;

    virtual bool Select(int unit, bool quiet);
    virtual PrmId GetPrmId(int prm, int sub);
    // GEQ prm 8 of the even unit of the selected pair.
    virtual PrmId GetLinkPrmId();
    virtual void NotifyListeners();

    int GetUnit() const { return mUnit; }
    CObjAnchor<CTargetGeqListener>& GetListeners() { return mListeners; }

private:
    int8_t mUnit = 0;
    CObjAnchor<CTargetGeqListener> mListeners{true};
};

class CTargetExtInsServer : public CTargetExtIns {
public:
    CTargetExtInsServer() = default;
    virtual ~CTargetExtInsServer() = default;
    CTargetExtInsServer(const CTargetExtInsServer&) = delete;
    CTargetExtInsServer& operator=(const CTargetExtInsServer&) = delete;

    virtual bool Select(int unit, bool quiet);
    virtual void NotifyListeners();

    int GetUnit() const { return mUnit; }
    CObjAnchor<CTargetExtInsListener>& GetListeners() { return mListeners; }

private:
    int8_t mUnit = 0;
    CObjAnchor<CTargetExtInsListener> mListeners{true};
};

// The three global servers.
CTargetFxServer& GetTargetFxServer();
CTargetGeqServer& GetTargetGeqServer();
CTargetExtInsServer& GetTargetExtInsServer();

// Listeners join their global server's list for their lifetime.
class CTargetFxListener : public CObjLinker<CTargetFxListener> {
public:
    CTargetFxListener();
    virtual ~CTargetFxListener();
    CTargetFxListener(const CTargetFxListener&) = delete;
    CTargetFxListener& operator=(const CTargetFxListener&) = delete;
    virtual void OnTargetFxChanged() {}
    CTargetFxServer* GetServer() const { return mServer; }

private:
    CTargetFxServer* mServer;
};

class CTargetGeqListener : public CObjLinker<CTargetGeqListener> {
public:
    CTargetGeqListener();
    virtual ~CTargetGeqListener();
    CTargetGeqListener(const CTargetGeqListener&) = delete;
    CTargetGeqListener& operator=(const CTargetGeqListener&) = delete;
    virtual void OnTargetGeqChanged() {}
    CTargetGeqServer* GetServer() const { return mServer; }

private:
    CTargetGeqServer* mServer;
};

class CTargetExtInsListener : public CObjLinker<CTargetExtInsListener> {
public:
    CTargetExtInsListener();
    virtual ~CTargetExtInsListener();
    CTargetExtInsListener(const CTargetExtInsListener&) = delete;
    CTargetExtInsListener& operator=(const CTargetExtInsListener&) = delete;
    virtual void OnTargetExtInsChanged() {}
    CTargetExtInsServer* GetServer() const { return mServer; }

private:
    CTargetExtInsServer* mServer;
};

// Parameter prm, element sub, of effect unit; redirected to the shared
// parameter while the unit's dual link is on.
PrmId GetFxPrmId(int unit, int prm, int sub);
// FX prm 1 of the unit (-1 none).
int GetFxAlgorithm(int unit);
// Names: 12 characters, trailing blanks removed; buffer holds at least 13.
// The effect's name is false (and empty) without a current-scene store or
// for a unit outside 0..3.
bool GetFxName(char* buffer, int unit);
void GetGeqName(char* buffer, int unit);
// "FX1".."FX4"; buffer holds at least 16.
void GetFxUnitLabel(char* buffer, int unit);
// The id with its block byte replaced by the GEQ block.
PrmId ToGeqPrmId(PrmId id);

// The number of the current scene kept in the project record; negative: none.
int GetCurSceneNumber();

// Select the unit that a reference's id names; false when it names another block.
bool SelectFxByPrmRef(CTargetFxServer* server, const SPrmRef& reference, bool quiet);
bool SelectGeqByPrmRef(CTargetGeqServer* server, const SPrmRef& reference, bool quiet);
bool SelectExtInsByPrmRef(CTargetExtInsServer* server, const SPrmRef& reference);

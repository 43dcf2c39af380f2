// The scene parameter stores.
//
// A scene store reads and writes the 15,020-byte scene image and the 48-byte
// system part behind it.  Every single change enters through a checked write
// (SetChecked): range, checker chain, store, scene manager, scene notifier
// and, for the current scene store, transmission to the console.  Whole
// images and unit data enter through the load operations.
//
// CSceneRW can be built over any image (the checkers and the scene manager
// read stored images through temporary ones); CDspSceneRW is the console-side
// store, which never transmits; CCurSceneRW is the store of local edits.
#pragma once

#include <cstdint>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/params/rules/PrmChecker.h"
#include "console/params/id/PrmLayout.h"
#include "console/params/store/PrmRW.h"
#include "console/params/store/PrmWriteFlags.h"

class CPrmSoloManager;

// Bytes of one unit's data that library recall replaces.
constexpr int kUnitDataSize = 270;

// Told of every write stored in the current scene (origin flag 0); the scene
// manager installs itself at start-up to keep its scene-edited mark.
class CScenePrmWriteListener {
public:
    virtual ~CScenePrmWriteListener() = default;
    virtual void OnParamWritten(PrmId id, int originFlag) = 0;
};
// The installed listener; null while there is none.
extern Hook<CScenePrmWriteListener*> gScenePrmWriteListener;

class CSceneRW : public CPrmRecordRW {
public:
    // record may be null (a stored scene without its system part).
    CSceneRW(SceneImage* image, SystemPart* record);
    ~CSceneRW() override;
    CSceneRW(const CSceneRW&) = delete;
    CSceneRW& operator=(const CSceneRW&) = delete;

    // CPrmRW
    bool Set(PrmId id, int value) override;       // SetChecked with 15
    bool ResetToDefault(PrmId id) override;       // SetDefaultChecked with 15
    bool Resolve(PrmId id, SPrmHandle* handle) override;
    void OnWritten(const SPrmHandle* handle, int value) override;  // AfterWrite with 15

    virtual CPrmSoloManager* GetSoloManager() { return nullptr; }
    virtual void SetSetupPrm(int index, int sub, int value);
    // Announces the stored values of a unit as if written; algorithm (type)
    // < 0 takes it from the unit.
    virtual void ReloadFxUnit(int unit, int algorithm);
    virtual void ReloadGeqUnit(int unit, int type);
    // Sends a value without storing it.
    virtual void Resend(PrmId id, int value, int flags);
    virtual void AfterLoad(int origin);
    virtual void AfterWrite(const SPrmHandle* handle, int value, int flags);
    // false when the chain refuses.
    virtual bool PreWriteCheck(PrmId id, int value);

    // The checked writes: false when the id does not resolve, the value is
    // out of range without kPrmWriteClamp, or a checker refuses.  An unchanged
    // value answers true and does nothing else.
    bool SetChecked(PrmId id, int value, int flags);
    bool SetDefaultChecked(PrmId id, int flags);

    // Installs a whole image: a value out of its range takes its default,
    // then the checkers may repair *image.
    void LoadScene(SceneImage* image, int origin);
    // The scene part of a loaded project.
    void LoadScenePart(SceneImage* image);
    // The system part of a loaded project; the caller's record is not changed.
    void LoadSystemPart(const SystemPart* record);
    // Replaces the kUnitDataSize data bytes of unit 0..3; false for any other
    // unit or no data.
    bool ApplyFxUnitData(int unit, const uint8_t* data);
    bool ApplyGeqUnitData(int unit, const uint8_t* data);

    void Bind(SceneImage* image, SystemPart* record);
    SceneImage* GetImage() const { return mImage; }
    SystemPart* GetSystemPart() const { return mRecord; }
    CScenePrmChecker* GetChecker(int position) const;

protected:
    bool RunPreWriteChecks(PrmId id, int value);

private:
    bool ApplyUnitData(int block, int unit, const uint8_t* data);
    void ReloadUnit(int block, int unit, int algorithm);
    bool WriteChecked(SPrmHandle* handle, int value, int flags);

    SceneImage* mImage;
    SystemPart* mRecord;
    CScenePrmChecker* mCheckers[kSceneCheckerCount] = {};
};

// The console-side store: changes that came from the console are checked,
// stored and announced, but not sent back.
class CDspSceneRW : public CSceneRW, public CObjLinker<CDspSceneRW> {
public:
    // Joins the global scene-store list and makes its solo manager.
    CDspSceneRW(SceneImage* image, SystemPart* record);
    ~CDspSceneRW() override;

    CPrmSoloManager* GetSoloManager() override { return mSolo; }
    void SetSetupPrm(int index, int sub, int value) override;
    void ReloadFxUnit(int unit, int algorithm) override;
    void ReloadGeqUnit(int unit, int type) override;
    void AfterLoad(int origin) override;
    void AfterWrite(const SPrmHandle* handle, int value, int flags) override;

    virtual void Transmit(PrmId id, int value, int flags);
    virtual void AnnounceScene();
    virtual void SendSetupCommand(PrmId id, int sub, int value);

private:
    CPrmSoloManager* mSolo;
};

// The store of local edits: transmits every accepted change.
class CCurSceneRW : public CDspSceneRW {
public:
    CCurSceneRW(SceneImage* image, SystemPart* record) : CDspSceneRW(image, record) {}

    void ReloadFxUnit(int unit, int algorithm) override;
    void ReloadGeqUnit(int unit, int type) override;
    void Resend(PrmId id, int value, int flags) override;
    bool PreWriteCheck(PrmId id, int value) override;
    void Transmit(PrmId id, int value, int flags) override;
    void AnnounceScene() override;
    // Sends the id with the value 0, whatever value the caller gives.
    void SendSetupCommand(PrmId id, int sub, int value) override;
};

// The two global stores, null outside CreateSceneStores .. DestroySceneStores.
extern CCurSceneRW* gCurSceneRW;
extern CDspSceneRW* gDspSceneRW;

// Start-up (after the notifiers): both stores over the project record's image
// and system part; the current store pointer becomes the current scene store.
void CreateSceneStores(SceneImage* image, SystemPart* record);
void DestroySceneStores();
// Points every store of the scene-store list at a new image and record.
void RebindSceneStores(SceneImage* image, SystemPart* record);
CObjAnchor<CDspSceneRW>& GetSceneStoreList();
// -1 (this program): the current scene store; any other origin the
// console-side store.
CSceneRW* GetSceneStore(int origin);

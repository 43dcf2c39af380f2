// The console's test-mode parameters (block 0x70), kept inside their own
// store.  Writing the test preset (prm 39) patches test signals to outputs of
// the console-side scene store and sets system parameters 78 and 79.
#pragma once

#include <cstdint>
#include <memory>

#include "console/params/notify/PrmNotifier.h"
#include "console/params/store/PrmRW.h"

constexpr int kTestModeFirstPrm = 33;
constexpr int kTestModeLastPrm = 62;  // passes the range test, never resolves
constexpr int kTestModePresetPrm = 39;

// Descriptor of a test-mode parameter, with its copy count.
struct STestModePrmDesc {
    SPrmDesc mDesc;
    uint8_t mCopies;
};
// null outside 33..62.
const STestModePrmDesc* GetTestModePrmDesc(int prm);

constexpr PrmId TestModePrmId(int prm, int element = 0, int index = 0)
{
    return ScenePrmId::Make(0x70, index, element, prm);
}

class CTestModePrmRW : public CPrmRW {
public:
    // Every parameter at its default; no preset is applied.
    CTestModePrmRW();
    ~CTestModePrmRW() override;

    bool Resolve(PrmId id, SPrmHandle* handle) override;
    int ReadValue(const SPrmHandle* handle) override;
    int ReadDefault(const SPrmHandle* handle) override;
    void WriteValue(const SPrmHandle* handle, int value) override;
    void ReadRange(const SPrmHandle* handle, int* min, int* max) override;
    // Applies the preset of a prm-39 write, then tells the notifier.
    void OnWritten(const SPrmHandle* handle, int value) override;

    virtual CPrmNotifier* GetNotifier() { return mNotifier.get(); }

    // The writes of test preset n (-1..6; other values do nothing).
    static void ApplyTestPreset(int preset);

private:
    uint8_t mStorage[256] = {};
    std::unique_ptr<CPrmNotifier32> mNotifier;
};

// The global store, null outside CreateTestModePrmRW .. DestroyTestModePrmRW.
extern CTestModePrmRW* gTestModePrmRW;
void CreateTestModePrmRW();
void DestroyTestModePrmRW();

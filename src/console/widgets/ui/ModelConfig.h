// The console model in use: how many strips, fader layers and layer keys it
// has, what each layer puts on the strips, which layer LEDs light, and how
// the graphic EQ's 31 bands are spread over the faders.  Every panel class
// asks the current configuration instead of testing the model.
//
// Five configurations exist; SelectModelConfig makes one of them current
// when the HMI task starts.  They have no state, so they are constant
// objects built before everything else.
#pragma once

#include <cstddef>

#include "host/core/Hook.h"
#include "console/runtime/ObjList.h"
#include "console/params/target/TargetCh.h"

// What the layer keys depend on: the panel layer's current layer, its last
// non-user layer and its last user-layer index.  The panel layer installs
// itself in gModelLayerState; without one all three read 0.
class CModelLayerState {
public:
    virtual ~CModelLayerState() = default;
    virtual int GetCurrentLayer() const = 0;
    virtual int GetLastNormalLayer() const = 0;
    virtual int GetLastUserIndex() const = 0;
};
extern Hook<CModelLayerState*> gModelLayerState;

// Told after the panel's current layer has changed (the F-key row's bar takes
// the layer's colour).  Members join the one global list while they live.
class CModelLayerWatcher : public CObjLinker<CModelLayerWatcher> {
public:
    CModelLayerWatcher();
    virtual ~CModelLayerWatcher();
    CModelLayerWatcher(const CModelLayerWatcher&) = delete;
    CModelLayerWatcher& operator=(const CModelLayerWatcher&) = delete;

    virtual void OnModelLayerChanged() = 0;
};
void NotifyModelLayerWatchers();

// The palette colour of the current layer in the current configuration; the
// first layer's colour while no configuration is chosen.
int CurrentLayerColour();

// The channel a user's channel slot names: 0-31 CH 1-32, 34 MAIN C, 35-42
// AUX 1-8, 43-46 MTX 1-4, 47-54 DCA 1-8; anything else no channel.
CTargetCh ChannelFromSlot(int slot);

class CModelConfig {
public:
    // LED states of SetLayerLED.
    enum : int { kLedOff = 0, kLedOn = 1, kLedBlink = 2 };
    // The element count of the user's strip assignment (user parameter 15).
    static constexpr int kUserStripSlots = 32;

    constexpr CModelConfig() = default;
    virtual ~CModelConfig() = default;
    CModelConfig(const CModelConfig&) = delete;
    CModelConfig& operator=(const CModelConfig&) = delete;

    virtual int GetModelKind() const = 0;
    // Channel strips, without the main strip.
    virtual int GetChannelStripCount() const = 0;
    virtual int GetStripCount() const { return GetChannelStripCount() + 1; }
    virtual int GetMeterStripCount() const { return GetChannelStripCount(); }
    // Main meters beside the strip meters.
    virtual int GetExtraMeterCount() const { return 0; }
    // The main strip follows the channel strips.
    virtual int GetMainStripIndex() const { return GetChannelStripCount(); }
    virtual int GetLayerCount() const = 0;
    virtual bool IsLayerValid(int layer) const { return layer >= 0 && layer < GetLayerCount(); }
    virtual bool IsAuxLayer(int layer) const = 0;
    virtual bool IsUserLayer(int layer) const = 0;
    // The layer a layer key selects (modifier flags ignored), or -1.
    virtual int GetLayerForKey(int code) const = 0;
    // Index among the user layers or among the others; 0 for an invalid layer.
    virtual int GetLayerIndexInType(int layer) const = 0;
    // The meter screen's layer-pane kind.
    virtual int GetMeterLayerKind() const = 0;
    // Palette colour 48, 49, 50 or 51.
    virtual int GetLayerColour(int layer) const = 0;
    // Every layer LED for the given current layer.
    virtual void RefreshLayerLeds(int layer) const = 0;
    // Layer LED i (the model's numbering) to 0, 1 or 2 through the current
    // LED manager; a number outside the model's table does nothing.
    virtual void SetLayerLED(int i, int state) const;
    virtual int GetGeqBankCount() const = 0;
    // The first GEQ band (0-30) on strip 0 in that bank.
    virtual int GetGeqBankStart(int bank) const = 0;
    // The replica's strip frame mode for the layer.
    virtual int GetFrameMode(int layer) const = 0;
    // Copies the title of strip group `group` into text (size bytes); leaves
    // it unchanged when the layer has none.
    virtual void GetGroupTitle(int layer, int group, char* text, size_t size) const = 0;
    // The channel the layer puts on the strip; no target when none.
    virtual CTargetCh GetStripTarget(int layer, int strip) const = 0;

    // The configuration for `which`: 0 the console's model word (bits 12-15:
    // 1 OstelYubo, 2 Wrenna, else Quorin), 2 OstelYubo, 3 Wrenna, any other
    // value Quorin.  It becomes current and is answered.
    static const CModelConfig& SelectModelConfig(int which);

protected:
    // The model's table from layer LED number to console LED (-1 none).
    virtual int LayerLedTableSize() const = 0;
    virtual const int* LayerLedTable() const = 0;
    // The channel of element e of the user's strip assignment; none past it.
    static CTargetCh UserStripTarget(int element);
    // The AUX layer's last strips show the matrices (user setting), not the DCAs.
    static bool AuxLayerShowsMatrices();
    static void CopyTitle(const char* title, char* text, size_t size);
};

// 24 strips, 6 layers: CH 1-24, CH 25-48, AUX, three user layers.
class CModelConfigKalder : public CModelConfig {
public:
    constexpr CModelConfigKalder() = default;
    int GetModelKind() const override { return 1; }
    int GetChannelStripCount() const override { return 24; }
    int GetLayerCount() const override { return 6; }
    bool IsAuxLayer(int layer) const override { return layer == 2; }
    bool IsUserLayer(int layer) const override { return layer >= 3 && layer <= 5; }
    int GetLayerForKey(int code) const override;
    int GetLayerIndexInType(int layer) const override;
    int GetMeterLayerKind() const override { return 0; }
    int GetLayerColour(int layer) const override;
    void RefreshLayerLeds(int layer) const override;
    int GetGeqBankCount() const override;
    int GetGeqBankStart(int bank) const override;
    int GetFrameMode(int) const override { return 0; }
    void GetGroupTitle(int layer, int group, char* text, size_t size) const override;
    CTargetCh GetStripTarget(int layer, int strip) const override;

protected:
    int LayerLedTableSize() const override;
    const int* LayerLedTable() const override;
    // The strip group whose title is MATRIX or DCA.
    virtual int MtxDcaGroup() const { return 2; }
};

// 12 strips, 12 layers: four channel layers, two AUX layers, six user layers.
class CModelConfigOstel : public CModelConfig {
public:
    constexpr CModelConfigOstel() = default;
    int GetModelKind() const override { return 2; }
    int GetChannelStripCount() const override { return 12; }
    int GetLayerCount() const override { return 12; }
    bool IsAuxLayer(int layer) const override { return layer == 4 || layer == 5; }
    bool IsUserLayer(int layer) const override { return layer >= 6 && layer <= 11; }
    int GetLayerForKey(int code) const override;
    int GetLayerIndexInType(int layer) const override;
    int GetMeterLayerKind() const override { return 1; }
    int GetLayerColour(int layer) const override;
    void RefreshLayerLeds(int layer) const override;
    int GetGeqBankCount() const override;
    int GetGeqBankStart(int bank) const override;
    int GetFrameMode(int) const override { return 3; }
    void GetGroupTitle(int layer, int group, char* text, size_t size) const override;
    CTargetCh GetStripTarget(int layer, int strip) const override;

protected:
    int LayerLedTableSize() const override;
    const int* LayerLedTable() const override;
};

class CModelConfigOstelYubo : public CModelConfigKalder {
public:
    constexpr CModelConfigOstelYubo() = default;
    int GetModelKind() const override { return 2; }
    int GetMeterLayerKind() const override { return 2; }
    int GetFrameMode(int layer) const override { return layer == 2 ? 2 : 1; }

protected:
    int MtxDcaGroup() const override { return 1; }
};

// 16 strips, 5 layers: CH 1-16, CH 17-32, AUX/MTX/DCA, two user layers.
class CModelConfigWrenna : public CModelConfig {
public:
    constexpr CModelConfigWrenna() = default;
    int GetModelKind() const override { return 3; }
    int GetChannelStripCount() const override { return 16; }
    int GetLayerCount() const override { return 5; }
    bool IsAuxLayer(int layer) const override { return layer == 2; }
    bool IsUserLayer(int layer) const override { return layer == 3 || layer == 4; }
    int GetLayerForKey(int code) const override;
    int GetLayerIndexInType(int layer) const override { return IsLayerValid(layer) ? layer : 0; }
    int GetMeterLayerKind() const override { return 3; }
    int GetLayerColour(int layer) const override;
    void RefreshLayerLeds(int layer) const override;
    int GetGeqBankCount() const override { return 3; }
    int GetGeqBankStart(int bank) const override;
    int GetFrameMode(int layer) const override { return layer == 2 ? 5 : 4; }
    void GetGroupTitle(int layer, int group, char* text, size_t size) const override;
    CTargetCh GetStripTarget(int layer, int strip) const override;

protected:
    int LayerLedTableSize() const override;
    const int* LayerLedTable() const override;
};

class CModelConfigQuorin : public CModelConfigWrenna {
public:
    constexpr CModelConfigQuorin() = default;
    int GetModelKind() const override { return 4; }
    int GetExtraMeterCount() const override { return 2; }
    int GetMeterLayerKind() const override { return 4; }
};

extern const CModelConfigKalder gModelConfigKalder;
extern const CModelConfigOstel gModelConfigOstel;
extern const CModelConfigOstelYubo gModelConfigOstelYubo;
extern const CModelConfigWrenna gModelConfigWrenna;
extern const CModelConfigQuorin gModelConfigQuorin;

// The current configuration; null until SelectModelConfig.
extern const CModelConfig* gModelConfig;
// The current configuration, or the one the console's model word gives
// (Quorin) before any was chosen.
const CModelConfig& ModelConfig();

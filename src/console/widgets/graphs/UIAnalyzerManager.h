// The spectrum analyzer: the manager that decides which analyzer settings are
// in force, and the analyzer's formatters, source stepper and segment images.
//
// Screens that show an analyzer register as clients; every 100 ms, after a
// change, the client with the highest priority supplies the settings (four
// bytes and the peak-hold switch), which the manager sends to the console,
// resetting the analyzer meters when the settings changed.  No screen of the
// program registers a client yet, so the analyzer keeps its defaults.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/core/Hook.h"
#include "console/hmi/control/HMIControl.h"
#include "console/runtime/ObjList.h"
#include "console/runtime/Periodical.h"
#include "console/widgets/meters/LevelMeterSegImg.h"
#include "console/widgets/values/UIValueFormatters.h"
#include "console/params/notify/PrmListenerKinds.h"

// The analyzer settings a client fills: four bytes, then peak hold.
struct SAnalyzerSettings {
    uint8_t bytes[4];
    uint8_t peakHold;
};

class CUIAnalyzerClient : public CObjLinker<CUIAnalyzerClient> {
public:
    CUIAnalyzerClient() = default;
    virtual ~CUIAnalyzerClient();
    CUIAnalyzerClient(const CUIAnalyzerClient&) = delete;
    CUIAnalyzerClient& operator=(const CUIAnalyzerClient&) = delete;

    // The settings changed or were confirmed.
    virtual void Refresh() = 0;
    // Negative: the client does not ask for the analyzer.
    virtual int GetPriority() = 0;
    // The record comes preset with the manager's defaults.
    virtual void FillSettings(SAnalyzerSettings& settings) = 0;

private:
    friend class CUIAnalyzerManager;
    class CUIAnalyzerManager* mManager = nullptr;
};

// How the manager sends a data set to the console (start-up installs the
// console-output bridge; null sends nothing).
using AnalyzerSender = void (*)(uint32_t addressWord, const uint8_t* bytes, size_t count, bool wait);
extern Hook<AnalyzerSender> gAnalyzerSender;

class CUIAnalyzerManager : public CHMIPeriodical, public CPrmListenerSys {
public:
    static constexpr uint32_t kSettingsAddress = 0x10101000u;
    static constexpr int kSettingsBytes = 6;
    static constexpr uint32_t kAnalyzerMeters = 0x8000;  // the analyzer meters' kind bit

    CUIAnalyzerManager();
    ~CUIAnalyzerManager() override;

    // At the start of the HMI task: nothing to do.
    void Init() {}
    // Clients join at the end of the list (earlier ones win ties) and leave
    // when they are destroyed.
    void AddClient(CUIAnalyzerClient* client);
    void RemoveClient(CUIAnalyzerClient* client);
    // The next tick arbitrates again.
    void SetDirty() { mDirty = true; }

    // Every 100 ms: arbitration when dirty, then the pending send.
    void OnPeriodical() override;
    // A system parameter changed: every client refreshes.
    void OnChange() override { RefreshClients(); }
    void OnSubChange(CPrmListener*) override { RefreshClients(); }

    bool IsPeakHoldOn() const { return mPeakHold; }
    const uint8_t* GetSettings() const { return mSettings; }
    // The six bytes the console hears for the current settings.
    void EncodeSettings(uint8_t* out) const;

private:
    void Arbitrate();
    void RefreshClients();
    void SetPeakHold(bool on);

    CObjAnchor<CUIAnalyzerClient> mClients;
    bool mDirty = true;
    bool mSendPending = false;
    uint8_t mSettings[4] = {0, 0, 0, 1};
    bool mPeakHold = false;
    uint8_t mDefaults[4] = {0, 0, 0, 1};
    bool mDefaultPeakHold = false;
    CPrmListenerSysSub mSecond;
};

// The one manager; null outside CreateUIAnalyzerManager .. DestroyUIAnalyzerManager.
extern CUIAnalyzerManager* gUIAnalyzerManager;
void CreateUIAnalyzerManager();
void DestroyUIAnalyzerManager();

// ---- widgets of the analyzer screens

// The source stepper: steps are values.
class CUIValueStepperAnlyzSrc : public CHMIValueStepper {
public:
    int ValueToStep(int value) const override { return value; }
    int StepToValue(int position) const override { return position; }
};

CUIValueFormatterAnlyzOfst& AnalyzerOffsetFormatter();
CUIValueFormatterAvgTimes& AnalyzerAvgTimesFormatter();
// "OFF", "NORM", "EXP".
CUIValueFormatterStr& AnalyzerSourceFormatter();
CUIValueStepperAnlyzSrc& AnalyzerSourceStepper();

// The analyzer's segment images: a pair of 16-bit images like the level
// meters', allocated and left blank (nothing in the program draws them), and
// the 4-row, 8-bit segment template of their width.
class CAnalyzerMeterSegImg : public CLevelMeterSegImg {
public:
    CAnalyzerMeterSegImg(int width, int height, int segments);
    // The template; `count` becomes the image's number of segments.
    const CHMIBitmap* GetSegmentTemplate(int& count) const;
    bool IsDrawn() const { return mDrawn; }

private:
    int mSegments;
    bool mDrawn = false;
    std::vector<uint8_t> mTemplate;
};

class CAnalyzerMeterSegImgL : public CAnalyzerMeterSegImg {
public:
    CAnalyzerMeterSegImgL() : CAnalyzerMeterSegImg(16, 241, 30) {}
};
class CAnalyzerMeterSegImgLN : public CAnalyzerMeterSegImg {
public:
    CAnalyzerMeterSegImgLN() : CAnalyzerMeterSegImg(8, 241, 30) {}
};
class CAnalyzerMeterSegImgM : public CAnalyzerMeterSegImg {
public:
    CAnalyzerMeterSegImgM() : CAnalyzerMeterSegImg(16, 81, 10) {}
};
class CAnalyzerMeterSegImgMN : public CAnalyzerMeterSegImg {
public:
    CAnalyzerMeterSegImgMN() : CAnalyzerMeterSegImg(8, 81, 10) {}
};

const CAnalyzerMeterSegImg& AnalyzerMeterSegImgL();
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgLN();
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgM();
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgMN();

/*
 * Keeps the list of analyzer clients, picks the settings in force and hands out the shared
 * formatters, stepper and segment images. Work is deferred: SetDirty only raises a flag, and
 * OnPeriodical later runs Arbitrate, which compares the winner's record with mSettings and raises
 * mSendPending when the bytes differ. The send follows in the same tick, so several changes
 * between two ticks cost one message. List membership and each client's mManager pointer change
 * together in AddClient and RemoveClient, which lets either side be destroyed first.
 */
#include "console/widgets/graphs/UIAnalyzerManager.h"

#include <algorithm>
#include <cstring>

#include "console/widgets/meters/LevelMeter.h"
#include "console/widgets/meters/LevelMeterManager.h"

constinit Hook<AnalyzerSender> gAnalyzerSender;
CUIAnalyzerManager* gUIAnalyzerManager = nullptr;

CUIAnalyzerClient::~CUIAnalyzerClient()
{
    if (mManager) mManager->RemoveClient(this);
}

CUIAnalyzerManager::CUIAnalyzerManager() : CHMIPeriodical(true), mSecond(this) {}

// Unlinks the clients still registered, which clears their mManager, so a client destroyed later
// does not call into a deleted manager.
CUIAnalyzerManager::~CUIAnalyzerManager()
{
    while (CUIAnalyzerClient* client = mClients.GetTop()) RemoveClient(client);
}

// Adding a client twice does nothing, and one that belongs to another manager leaves that list
// first, so it is never linked in two lists. Neither joining nor leaving sets mDirty; SetDirty
// must be called for the change to count.
void CUIAnalyzerManager::AddClient(CUIAnalyzerClient* client)
{
    if (!client || client->mManager == this) return;
    if (client->mManager) client->mManager->RemoveClient(client);
    mClients.AddTail(client);
    client->mManager = this;
}

void CUIAnalyzerManager::RemoveClient(CUIAnalyzerClient* client)
{
    if (!client || client->mManager != this) return;
    mClients.Remove(client);
    client->mManager = nullptr;
}

void CUIAnalyzerManager::RefreshClients()
{
    for (CUIAnalyzerClient* c = mClients.GetFirst(); c; c = mClients.GetNext()) c->Refresh();
}

void CUIAnalyzerManager::SetPeakHold(bool on)
{
    mPeakHold = on;
    gAnalyzerPeakHold = on;  // what the analyzer meters read
}

// Starts from the defaults, so with no willing client the analyzer falls back to them. Peak hold
// is compared apart from the four bytes, and a change of it alone sends nothing.
void CUIAnalyzerManager::Arbitrate()
{
    CUIAnalyzerClient* chosen = nullptr;
    int best = -1;
    for (CUIAnalyzerClient* c = mClients.GetFirst(); c; c = mClients.GetNext()) {
        const int priority = c->GetPriority();
        // The strict comparison keeps the earlier client on a tie: priorities 2, 5, 5 choose the
        // second client.
        if (priority >= 0 && priority > best) chosen = c, best = priority;
    }

    SAnalyzerSettings record;
    std::memcpy(record.bytes, mDefaults, sizeof record.bytes);
    record.peakHold = mDefaultPeakHold ? 1 : 0;
    if (chosen) chosen->FillSettings(record);

    const bool peakHold = record.peakHold != 0;
    bool switchedOff = false;
    if (peakHold != mPeakHold) {
        switchedOff = !peakHold;
        SetPeakHold(peakHold);
    }

    if (std::memcmp(record.bytes, mSettings, sizeof mSettings) != 0) {
        std::memcpy(mSettings, record.bytes, sizeof mSettings);
        mSendPending = true;
        if (gLevelMeterManager) {
            gLevelMeterManager->AddResetMask(kAnalyzerMeters);
            gLevelMeterManager->ClearPeaksByKind(kAnalyzerMeters);
        }
    } else if (switchedOff) {
        // With unchanged bytes, turning peak hold off must still clear the held peaks; turning it
        // on needs no clearing.
        if (gLevelMeterManager) gLevelMeterManager->ClearPeaksByKind(kAnalyzerMeters);
    }
    RefreshClients();
}

// Splits the settings into bytes of at most 7 bits. The first is signed and becomes a 14-bit
// two's-complement pair: -10 (0xF6) gives 127, 0x76. The last is unsigned and carries its top bit
// separately: 200 gives 1, 72. `out` must hold kSettingsBytes.
void CUIAnalyzerManager::EncodeSettings(uint8_t* out) const
{
    out[0] = static_cast<int8_t>(mSettings[0]) < 0 ? 127 : 0;
    out[1] = mSettings[0] & 0x7F;
    out[2] = mSettings[1] & 0x7F;
    out[3] = mSettings[2] & 0x7F;
    out[4] = mSettings[3] >= 128 ? 1 : 0;
    out[5] = mSettings[3] & 0x7F;
}

void CUIAnalyzerManager::OnPeriodical()
{
    if (mDirty) {
        mDirty = false;
        Arbitrate();
    }
    if (mSendPending) {
        // Cleared before the sender is tested, so settings that change while no sender is
        // installed are not sent later by themselves.
        mSendPending = false;
        uint8_t bytes[kSettingsBytes];
        EncodeSettings(bytes);
        if (gAnalyzerSender) gAnalyzerSender(kSettingsAddress, bytes, sizeof bytes, false);
    }
}

void CreateUIAnalyzerManager()
{
    if (!gUIAnalyzerManager) gUIAnalyzerManager = new CUIAnalyzerManager;
}

void DestroyUIAnalyzerManager()
{
    delete gUIAnalyzerManager;
    gUIAnalyzerManager = nullptr;
}

// ---- widgets

CUIValueFormatterAnlyzOfst& AnalyzerOffsetFormatter()
{
    static CUIValueFormatterAnlyzOfst formatter;
    return formatter;
}

CUIValueFormatterAvgTimes& AnalyzerAvgTimesFormatter()
{
    static CUIValueFormatterAvgTimes formatter;
    return formatter;
}

CUIValueFormatterStr& AnalyzerSourceFormatter()
{
    static const char* const kSources[] = {"OFF", "NORM", "EXP", nullptr};
    static CUIValueFormatterStr formatter(kSources);
    return formatter;
}

CUIValueStepperAnlyzSrc& AnalyzerSourceStepper()
{
    static CUIValueStepperAnlyzSrc stepper;
    return stepper;
}

// The template is a 4-byte header followed by 4 rows of `width` bytes, all zero: width 16 takes 4
// + 64 = 68 bytes. The header holds two 16-bit words, low byte first: the format flag combined
// with the width, then the height 4.
CAnalyzerMeterSegImg::CAnalyzerMeterSegImg(int width, int height, int segments)
    : CLevelMeterSegImg(width, height), mSegments(segments), mTemplate(4 + static_cast<size_t>(width) * 4)
{
    const auto format = static_cast<uint16_t>(kHMIBitmap8 | width);
    mTemplate[0] = static_cast<uint8_t>(format), mTemplate[1] = static_cast<uint8_t>(format >> 8);
    mTemplate[2] = 4, mTemplate[3] = 0;
}

// The pointer refers to the image's own storage and must not outlive it.
const CHMIBitmap* CAnalyzerMeterSegImg::GetSegmentTemplate(int& count) const
{
    count = mSegments;
    return reinterpret_cast<const CHMIBitmap*>(mTemplate.data());
}

const CAnalyzerMeterSegImg& AnalyzerMeterSegImgL()
{
    static const CAnalyzerMeterSegImgL image;
    return image;
}
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgLN()
{
    static const CAnalyzerMeterSegImgLN image;
    return image;
}
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgM()
{
    static const CAnalyzerMeterSegImgM image;
    return image;
}
const CAnalyzerMeterSegImg& AnalyzerMeterSegImgMN()
{
    static const CAnalyzerMeterSegImgMN image;
    return image;
}

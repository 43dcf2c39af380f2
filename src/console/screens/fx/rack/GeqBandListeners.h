// Two small parts of the GEQ editors: the "0.5dB STEP" button, which
// switches the half-decibel steps of every GEQ band gain (a system
// parameter, so every editor showing it shows one state), and the listeners
// of one parametric band of a GEQ unit with the band record the PEQ graphs
// read from them.
#pragma once

#include <array>
#include <cstdint>

#include "console/hmi/script/HMIScript.h"
#include "console/params/notify/PrmListener.h"
#include "console/widgets/graphs/LCDPanePEQGraph.h"

// The five parameters of parametric band n of a GEQ unit (prm 2, element
// 5n + 2 + member) while the unit runs as an 8-band parametric EQ.
enum : int { kPeqBandOn, kPeqBandType, kPeqBandGain, kPeqBandFreq, kPeqBandQ, kPeqBandMembers };
constexpr int kPeqBandCount = 8;
constexpr int PeqBandElement(int band, int member) { return 5 * band + 2 + member; }

// The listeners of one PEQ band: ON, TYPE, GAIN, FREQ and Q, in that order.
// They have no owner until BindBand gives them one; a change of any of them
// then reaches the owner as a sub-change.
class CPrmListenersPeq : public CPrmListener {
public:
    class Member : public CPrmListener {
    public:
        void SetOwner(CPrmListener* owner) { mOwner = owner; }
    };

    CPrmListenersPeq() = default;
    // Band 0..7; `owner` hears of every change.
    virtual void BindBand(int band, CPrmListener* owner) = 0;

    Member& GetMember(int member) { return mMembers[member]; }
    // The value a member reads now.
    virtual int GetMemberValue(int member) { return mMembers[member].GetValue(); }

protected:
    // Destroyed in reverse: Q first.
    std::array<Member, kPeqBandMembers> mMembers;
};

// The bands of a GEQ unit.
class CPrmListenersPeqGeq : public CPrmListenersPeq {
public:
    explicit CPrmListenersPeqGeq(int unit = 0) : mUnit(static_cast<uint8_t>(unit)) {}
    // Binds the members to the unit's prm 2, elements 5 band + 2 .. 5 band + 6.
    void BindBand(int band, CPrmListener* owner) override;

    void SetUnit(int unit) { mUnit = static_cast<uint8_t>(unit); }
    int GetUnit() const { return mUnit; }

private:
    uint8_t mUnit;
};

// The graph's record of a band set: on, type, gain (0.1 dB), frequency (Hz)
// and Q (0.01), each limited by the record's setters.
void FillPeqBandRecord(CPrmListenersPeq& bands, SPEQBandRecord& record);

// The "0.5dB STEP" button in its box at (454, 298) of the including pane.
const CHMIScript& GeqHalfStepScript();

// The fader calibrator, the configuration block's calibration sink.  Each of
// the 17 motor faders (16 channel faders and the main fader) has four
// measured positions P0..P3 that belong to four reference levels (minus
// infinity, -20.0 dB, 0.0 dB, +10.0 dB, i.e. the positions R0..R3 of those
// levels in the 1024-position level table).  From them the calibrator builds
// two tables per fader: fader position to level step and level step to fader
// position (positions and steps both 0..1023).  Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "console/runtime/RtmTask.h"
#include "console/params/store/ConfigPrm.h"

class CFaderCalibrator : public CFaderCalibrationSink {
public:
    static constexpr int kFaders = kFaderCalEntryCount;
    static constexpr int kPoints = 4;
    static constexpr int kSteps = 1024;
    using Points = std::array<int16_t, kPoints>;

    // The reference steps; every fader's points start as R0..R3; no table
    // is built yet.
    CFaderCalibrator();
    ~CFaderCalibrator() override = default;
    CFaderCalibrator(const CFaderCalibrator&) = delete;
    CFaderCalibrator& operator=(const CFaderCalibrator&) = delete;

    // Copies the 17 entries (when given: four host-order int16 positions
    // each) and builds every fader's tables.  A fader whose points are not
    // strictly increasing within 0..1023 keeps the tables it had.  Immediate
    // puts the new tables in place at once, otherwise two packets to the
    // console task do (one for each direction).
    void SetCalibration(const uint8_t* entries, bool immediate) override;
    // R0..R3 as four host-order int16.
    void WriteDefaultEntry(uint8_t* entry) override;

    int GetReferenceStep(int k) const { return k >= 0 && k < kPoints ? mReference[k] : 0; }
    const Points& GetPoints(int fader) const { return mPoints[fader]; }
    // Whether the fader has tables (built at least once).
    bool HasTables(int fader) const
    {
        return fader >= 0 && fader < kFaders && ((mPosToStep->mask & mStepToPos->mask) >> fader) & 1;
    }
    // The level step of a fader position, the fader position of a level step
    // (0 outside the ranges or before the fader's tables were built).
    int PositionToStep(int fader, int position) const;
    int StepToPosition(int fader, int step) const;

private:
    // One direction's tables of every fader, with the faders that were built.
    struct STables {
        int16_t table[kFaders][kSteps];
        uint32_t mask;
    };
    // Fills both tables of one fader; false (nothing written) for points
    // that are not strictly increasing within 0..1023.
    bool BuildFader(const Points& p, int16_t* stepToPos, int16_t* posToStep) const;
    // The task packets: copy the masked faders' tables and free the buffer.
    int TakePositionToStep(ViaTaskParam* param);
    int TakeStepToPosition(ViaTaskParam* param);
    static void Take(STables& into, const STables& from);

    int16_t mReference[kPoints];
    std::unique_ptr<STables> mPosToStep;
    std::unique_ptr<STables> mStepToPos;
    Points mPoints[kFaders];
};

extern CFaderCalibrator gFaderCalibrator;

// Writes the calibrator's default entry (R0..R3); nothing for a null entry.
void WriteDefaultFaderCalEntry(uint8_t* entry);


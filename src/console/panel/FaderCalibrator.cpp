/*
 * Turns each fader's four measured positions into two lookup tables, so that later conversions are
 * plain array reads. SetCalibration stores the points, builds into fresh buffers and hands these
 * over, either directly or by packets to the console task. Each direction carries a bit mask of
 * the faders built; a fader whose points are refused has no bit in the new buffers and keeps its
 * old tables. Lookups answer 0 until both directions hold the fader's bit.
 */
#include "console/panel/FaderCalibrator.h"

#include <cstring>

#include "console/widgets/ui/LevelTables.h"
#include "console/widgets/ui/UIValueStepper.h"

CFaderCalibrator gFaderCalibrator;

namespace {

constexpr int kReferenceLevels[CFaderCalibrator::kPoints] = {kLevelMinusInf, -200, 0, 100};

}  // namespace

CFaderCalibrator::CFaderCalibrator()
    : mPosToStep(std::make_unique<STables>()), mStepToPos(std::make_unique<STables>())
{
    const CUIValueStepperLevel10 level10;
    for (int k = 0; k < kPoints; ++k) mReference[k] = static_cast<int16_t>(level10.ValueToStep(kReferenceLevels[k]));
    // With the points equal to the reference steps, a build gives a slope of exactly one, so each
    // step from R0 to R3 maps to the same position.
    for (Points& p : mPoints) std::memcpy(p.data(), mReference, sizeof mReference);
    mPosToStep->mask = mStepToPos->mask = 0;
}

bool CFaderCalibrator::BuildFader(const Points& p, int16_t* stepToPos, int16_t* posToStep) const
{
    // Checked before anything is written. Since the points must also rise, testing the two ends
    // bounds the middle ones.
    if (p[0] < 0 || p[kPoints - 1] >= kSteps) return false;
    for (int k = 0; k + 1 < kPoints; ++k)
        if (p[k] >= p[k + 1]) return false;
    const int16_t* r = mReference;

    // Step to position: each segment Rk..Rk+1 is a straight line from Pk to
    // Pk+1 in 1/1024 of a position, rounded to the nearest position.
    for (int k = 0; k + 1 < kPoints; ++k) {
        const int span = r[k + 1] - r[k];
        // The 512 added below is half a position, for rounding. With a span of 4 from position 10
        // to 12, delta is 512 and the steps get 10, 11, 11, 12.
        const int delta = (p[k + 1] - p[k]) * 1024 / span;
        for (int n = 0; n < span; ++n)
            stepToPos[r[k] + n] = static_cast<int16_t>((p[k] * 1024 + 512 + n * delta) >> 10);
    }
    for (int s = r[kPoints - 1]; s < kSteps; ++s) stepToPos[s] = p[kPoints - 1];

    // Position to step: the last step whose position the fader has passed,
    // scanning on from the step found for the position before.
    int j = 0;
    for (int pos = 0; pos < kSteps; ++pos) {
        if (pos < stepToPos[j]) {
            posToStep[pos] = static_cast<int16_t>(r[0]);
            continue;
        }
        int found = r[kPoints - 1];
        if (pos < p[kPoints - 1]) {
            // Starting at j keeps the scan from going back, as positions only rise. Where steps
            // share a position the last one wins: with 10, 11, 11, 12, position 11 gives the third
            // step.
            for (int s = j; s < kSteps - 1; ++s) {
                if (pos < stepToPos[s + 1]) {
                    found = s;
                    break;
                }
            }
        }
        posToStep[pos] = static_cast<int16_t>(found);
        j = found;
    }
    return true;
}

void CFaderCalibrator::SetCalibration(const uint8_t* entries, bool immediate)
{
    if (entries)
        for (int f = 0; f < kFaders; ++f) std::memcpy(mPoints[f].data(), entries + f * kFaderCalEntrySize, kFaderCalEntrySize);

    auto posToStep = std::make_unique<STables>();
    auto stepToPos = std::make_unique<STables>();
    posToStep->mask = stepToPos->mask = 0;
    for (int f = 0; f < kFaders; ++f) {
        if (!BuildFader(mPoints[f], stepToPos->table[f], posToStep->table[f])) continue;
        posToStep->mask |= 1u << f;
        stepToPos->mask |= 1u << f;
    }
    if (immediate) {
        Take(*mPosToStep, *posToStep);
        Take(*mStepToPos, *stepToPos);
        return;
    }
    // release() passes ownership to the packet, and the handler's unique_ptr frees the buffer
    // after copying. A fader calibrated for the first time becomes usable once both packets have
    // run.
    ViaTaskPacket<CFaderCalibrator> first(this, &CFaderCalibrator::TakePositionToStep,
                                          ViaTaskParam::Word(posToStep.release()));
    CallViaTask(nullptr, first);
    ViaTaskPacket<CFaderCalibrator> second(this, &CFaderCalibrator::TakeStepToPosition,
                                           ViaTaskParam::Word(stepToPos.release()));
    CallViaTask(nullptr, second);
}

void CFaderCalibrator::Take(STables& into, const STables& from)
{
    for (int f = 0; f < kFaders; ++f)
        if ((from.mask >> f) & 1) std::memcpy(into.table[f], from.table[f], sizeof into.table[f]);
    // Bits are added and not replaced, so faders built earlier stay usable.
    into.mask |= from.mask;
}

int CFaderCalibrator::TakePositionToStep(ViaTaskParam* param)
{
    const std::unique_ptr<STables> built(param->GetPtr<STables>(0));
    Take(*mPosToStep, *built);
    return 0;
}

int CFaderCalibrator::TakeStepToPosition(ViaTaskParam* param)
{
    const std::unique_ptr<STables> built(param->GetPtr<STables>(0));
    Take(*mStepToPos, *built);
    return 0;
}

int CFaderCalibrator::PositionToStep(int fader, int position) const
{
    if (!HasTables(fader) || position < 0 || position >= kSteps) return 0;
    return mPosToStep->table[fader][position];
}

int CFaderCalibrator::StepToPosition(int fader, int step) const
{
    if (!HasTables(fader) || step < 0 || step >= kSteps) return 0;
    return mStepToPos->table[fader][step];
}

void WriteDefaultFaderCalEntry(uint8_t* entry)
{
    if (!entry) return;
    int16_t points[CFaderCalibrator::kPoints];
    for (int k = 0; k < CFaderCalibrator::kPoints; ++k)
        points[k] = static_cast<int16_t>(gFaderCalibrator.GetReferenceStep(k));
    std::memcpy(entry, points, sizeof points);
}

void CFaderCalibrator::WriteDefaultEntry(uint8_t* entry) { WriteDefaultFaderCalEntry(entry); }

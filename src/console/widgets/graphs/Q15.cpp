#include "console/widgets/graphs/Q15.h"

#include <cmath>

namespace {

// x truncated toward zero, reduced modulo 2^bits into a signed integer of
// that width; not a number or an infinity gives 0.
int64_t TruncWrapped(double x, int bits)
{
    if (!std::isfinite(x)) return 0;
    const double modulus = std::ldexp(1.0, bits);
    double t = std::fmod(std::trunc(x), modulus);  // |t| < 2^bits, exact
    if (t >= modulus / 2) t -= modulus;
    if (t < -modulus / 2) t += modulus;
    return static_cast<int64_t>(t);
}

}  // namespace

CQ15::CQ15(double x) : mRaw(static_cast<int32_t>(TruncWrapped(32768.0 * x, 32))) {}

CQ15 CQ15::DivDouble(CQ15 a, double x)
{
    return FromRaw(static_cast<int32_t>(TruncWrapped(a.mRaw / x, 32)));
}

CQ31::CQ31(double x) : mRaw(TruncWrapped(2147483648.0 * x, 64)) {}

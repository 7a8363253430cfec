#include "engine/sin_tbl.h"

#include <numbers>

namespace {

struct SinEntry {
    int index;
    int32_t value;
};

constexpr SinEntry kSinExceptions[] = {
    {540, 3017},   {1024, 4095},  {1604, 2579},  {2217, -1049}, {2240, -1188},
    {2249, -1242}, {2374, -1963}, {2380, -1996}, {2530, -2759}, {2588, -3017},
    {2715, -3496}, {2818, -3788}, {3072, -4095}, {3314, -3817}, {3652, -2579},
    {3793, -1836}, {3855, -1480}, {3894, -1249}, {3905, -1183},
};
static_assert(std::size(kSinExceptions) == 19);

// Power series of sin and cos for |x| <= pi/4, where 14 terms are far below a
// double's precision. No entry of the table lies within 1/1000 of a whole
// number except the exact ones (0, +-4096), so this sine truncates exactly as
// the library's would.
constexpr double SeriesSin(double x) {
    double term = x, sum = x;
    for (int k = 1; k < 14; ++k) {
        term *= -x * x / ((2 * k) * (2 * k + 1));
        sum += term;
    }
    return sum;
}

constexpr double SeriesCos(double x) {
    double term = 1.0, sum = 1.0;
    for (int k = 1; k < 14; ++k) {
        term *= -x * x / ((2 * k - 1) * (2 * k));
        sum += term;
    }
    return sum;
}

// The sine of k/4096 of a turn for k in 0..1024, from whichever series has the
// smaller argument.
constexpr double QuarterSin(int k) {
    constexpr double kStep = 2.0 * std::numbers::pi / kSinTblSize;
    return k <= 512 ? SeriesSin(k * kStep) : SeriesCos((1024 - k) * kStep);
}

constexpr std::array<int32_t, kSinTblSize> SinTblBuild() {
    std::array<int32_t, kSinTblSize> t{};
    for (int i = 0; i < kSinTblSize; ++i) {
        const int r = i % 1024;
        const int quadrant = i / 1024;
        const double s = QuarterSin(quadrant % 2 == 0 ? r : 1024 - r);
        const int32_t v = static_cast<int32_t>(4096.0 * s);
        t[i] = quadrant < 2 ? v : -v;
    }
    for (const SinEntry& e : kSinExceptions) t[e.index] = e.value;
    return t;
}

} // namespace

constexpr std::array<int32_t, kSinTblSize> sin_tbl = SinTblBuild();

static_assert(sin_tbl[0] == 0 && sin_tbl[1024] == 4095 && sin_tbl[2048] == 0 &&
              sin_tbl[3072] == -4095);

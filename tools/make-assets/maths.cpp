/*
 * Computes sine from a folded angle and a nested series; cosine borrows it by a shift.
 */
#include "tools/make-assets/maths.h"

#include <cmath>

namespace assetgen {

double Sine(double radians) {
    constexpr double kTwoPi = 2 * kPi;
    double r = radians - std::floor(radians / kTwoPi + 0.5) * kTwoPi;
    // sin(pi - r) equals sin(r), so 2.0 folds to about 1.14, where the series converges faster.
    if (r > kPi / 2)
        r = kPi - r;
    else if (r < -kPi / 2)
        r = -kPi - r;
    const double r2 = r * r;
    double s = 1;
    for (int k = 16; k >= 2; k -= 2) s = 1 - s * r2 / (k * (k + 1));
    return r * s;
}
double Cosine(double radians) { return Sine(radians + kPi / 2); }

}  // namespace assetgen

// The generator's own sine and cosine: a series of plain arithmetic, so that the assets come out
// byte-identical whatever the machine's maths library.
#pragma once

namespace assetgen {

constexpr double kPi = 3.14159265358979323846;

double Sine(double radians);  // reduced to [-pi/2, pi/2], Taylor series to x^17 (error below 1e-13)
double Cosine(double radians);

}  // namespace assetgen

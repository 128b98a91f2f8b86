#pragma once
// Length units: lengths are held in metres and typed in inches by default.

namespace zelko {

constexpr double MetresPerInch = 0.0254;
constexpr double InchesPerMetre = 1.0 / MetresPerInch;

}  // namespace zelko

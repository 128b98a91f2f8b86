#include "current/current_image.h"

#include <cmath>
#include <cstdint>

#include "core/range_error.h"
#include "support/number_text.h"

namespace zelko {

namespace {

constexpr double ThirdTurn = 2.0943951023931953;
constexpr double TwoThirdsTurn = 4.1887902047863905;

// The phase the image measures angles from: that of the strongest current
// with a positive real part (0 when none has one). The angle is taken with
// the parts swapped, so the image's hue runs against the usual phase.
struct Reference {
    double MaxMagnitude = 0;
    double Angle = 0;
};

Reference FindReference(const CurrentState& state) {
    Reference ref;
    double strongestInPhase = 0;
    for (std::size_t j = state.CondCurrent.size(); j-- > 0;) {
        const std::complex<double> i = state.CondCurrent[j];
        const double m = std::abs(i);
        if (m > ref.MaxMagnitude) ref.MaxMagnitude = m;
        if (i.real() > 0 && m > strongestInPhase) {
            strongestInPhase = m;
            ref.Angle = ArcTan2(i.real(), i.imag());
        }
    }
    return ref;
}

std::uint32_t Channel(double e, double phase) {
    return static_cast<std::uint32_t>(std::nearbyint(255.0 * e * (0.5 * std::cos(phase) + 0.5)));
}

}  // namespace

void BuildCurrentImage(MapGrid& map, const CurrentState& state, bool highIntensity) {
    if (state.CurrentUwid != map.Uwid || state.CurrentUhei != map.Uhei) return;
    const Reference ref = FindReference(state);
    for (std::size_t j = state.CondCurrent.size(); j-- > 0;) {
        const std::complex<double> i = state.CondCurrent[j];
        const double theta = ArcTan2(i.real(), i.imag()) - ref.Angle;
        double e = ref.MaxMagnitude > 0 ? std::abs(i) / ref.MaxMagnitude : 0.0;
        if (highIntensity) e = std::sqrt(e);
        const std::uint32_t colour = Channel(e, theta + TwoThirdsTurn) * 65536u +
                                     Channel(e, theta + ThirdTurn) * 256u + Channel(e, theta);
        const std::ptrdiff_t pixel =
            static_cast<std::ptrdiff_t>(At(state.CurrentX, static_cast<std::ptrdiff_t>(j))) +
            static_cast<std::ptrdiff_t>(At(state.CurrentY, static_cast<std::ptrdiff_t>(j))) *
                map.Uwid;
        At(map.SavedColor, pixel, "SavedColor") = colour;
    }
}

}  // namespace zelko

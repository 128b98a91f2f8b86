/*
 * Writes the last solve's pixel currents as tab-separated text, each magnitude scaled by the
 * largest so the strongest pixel reads 1 and each phase in degrees; the whole text is built first,
 * then written in one piece.
 */
#include "current/currents_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/file_write.h"
#include "support/number_text.h"

namespace zelko {

namespace {
constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;
constexpr const char* CrLf = "\r\n";
}  // namespace

std::string CurrentsFilePath(const std::string& folder, const std::string& name) {
    return folder + name + " currents.txt";
}

std::string CurrentsFileText(const CurrentState& state) {
    double maxMagnitude = 0;
    for (const auto& i : state.CondCurrent) maxMagnitude = std::max(maxMagnitude, std::abs(i));
    // This is also the result when there are no currents at all, and an empty text means nothing
    // is written.
    if (maxMagnitude == 0) return {};
    std::string text = std::string("X\tY\ttype\tJ magnitude\tJ angle (degrees)") + CrLf + CrLf;
    const std::size_t count = std::min({state.CondCurrent.size(), state.CurrentX.size(),
                                        state.CurrentY.size(), state.CurrentCode.size()});
    // Rows run from the list's last entry to its first, bounded by the shortest of the four lists.
    // A current of 3+4i with a largest magnitude of 10 prints 0.5.
    for (std::size_t j = count; j-- > 0;) {
        const std::complex<double> i = state.CondCurrent[j];
        text += IntText(state.CurrentX[j]) + "\t" + IntText(state.CurrentY[j]) + "\t" +
                IntText(state.CurrentCode[j]) + "\t" +
                FixedText(std::abs(i) / maxMagnitude, 12, 9) + "\t" +
                FixedText(ArcTan2(i.imag(), i.real()) * DegreesPerRadian, 12, 7) + CrLf;
    }
    return text;
}

bool WriteCurrentsFile(const std::string& path, const CurrentState& state, std::string* why) {
    const std::string text = CurrentsFileText(state);
    if (text.empty()) return false;
    const std::string failure = WriteWholeFile(path, text);
    if (why != nullptr) *why = failure;
    return failure.empty();
}

}  // namespace zelko

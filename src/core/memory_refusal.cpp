/*
 * Byte counts for memory messages: under 1 GiB, whole megabytes rounded up (1 byte gives "1 MB");
 * otherwise gigabytes through FixedText.
 */
#include "core/memory_refusal.h"

#include "support/number_text.h"

namespace zelko {

std::string ByteSizeText(std::uint64_t bytes) {
    constexpr double Mega = 1 << 20;
    constexpr double Giga = 1 << 30;
    const double b = static_cast<double>(bytes);
    if (b < Giga) return IntText(static_cast<long long>((b + Mega - 1) / Mega)) + " MB";
    return FixedText(b / Giga, 0, 1) + " GB";
}

}  // namespace zelko

#include "platform/xbm_extent.h"

#include <cstddef>
#include <cstdint>

namespace zelko {

namespace {

constexpr std::uint64_t MaxSide = 1u << 20;  // far beyond any map; keeps products small

// The line that starts at `at`, without its end.
std::string_view LineAt(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
}

std::size_t NextLine(std::string_view text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The number of "#define <name><suffix> <number>"; false when the line is not that.
bool Define(std::string_view line, std::string_view suffix, std::uint64_t& value) {
    if (line.substr(0, 7) != "#define") return false;
    const std::size_t name = line.find(suffix);
    if (name == std::string_view::npos) return false;
    std::size_t i = name + suffix.size();
    if (i >= line.size() || (line[i] != ' ' && line[i] != '\t')) return false;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    value = 0;
    const std::size_t first = i;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint64_t>(line[i] - '0');
        if (value > MaxSide) return false;
    }
    return i > first;
}

// Where the width's define starts: the first line that begins with '#',
// past the lines of comment before it; npos when there is none.
std::size_t FirstDefine(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at = NextLine(text, at))
        if (text[at] == '#') return at;
    return std::string_view::npos;
}

// Width and height, and where the bytes may begin; false for no X bitmap.
bool Header(std::string_view text, std::uint64_t& width, std::uint64_t& height, std::size_t& body) {
    const std::size_t at = FirstDefine(text);
    if (at == std::string_view::npos || !Define(LineAt(text, at), "_width", width)) return false;
    const std::size_t next = NextLine(text, at);
    if (!Define(LineAt(text, next), "_height", height)) return false;
    body = NextLine(text, next);
    return true;
}

}  // namespace

bool IsXbm(std::string_view head) {
    const std::size_t at = FirstDefine(head);
    return at != std::string_view::npos && head.substr(at, 7) == "#define" &&
           LineAt(head, at).find("_width") != std::string_view::npos;
}

bool XbmBytesPresent(std::string_view text) {
    std::uint64_t width = 0, height = 0;
    std::size_t body = 0;
    if (!Header(text, width, height, body)) return true;
    const std::uint64_t need = (width + 7) / 8 * height;
    std::uint64_t found = 0;
    for (std::size_t at = text.find("0x", body); at != std::string_view::npos && found < need;
         at = text.find("0x", at + 2))
        ++found;
    return found >= need;
}

}  // namespace zelko

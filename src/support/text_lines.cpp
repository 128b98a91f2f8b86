#include "support/text_lines.h"

#include <iterator>

namespace zelko {

namespace {
constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";
constexpr std::size_t ByteOrderMarkSize = sizeof ByteOrderMark - 1;
}  // namespace

bool ReadTextLines(std::istream& in, std::size_t maxLines, std::size_t capacity,
                   std::vector<std::string>& lines) {
    std::istreambuf_iterator<char> at(in), end;
    std::string line;
    bool lineOpen = false;   // characters were read since the last line end
    bool afterCr = false;    // the last character ended a line with CR
    std::size_t offset = 0;  // characters read so far, for the byte-order mark
    auto finish = [&] {
        lines.push_back(std::move(line));
        line.clear();
        lineOpen = false;
        return lines.size() <= maxLines;
    };
    for (; at != end; ++at, ++offset) {
        const char c = *at;
        if (offset < ByteOrderMarkSize && c == ByteOrderMark[offset] && line.size() == offset) {
            line += c;
            if (offset + 1 == ByteOrderMarkSize) line.clear();
            lineOpen = true;
            continue;
        }
        if (c == '\n' && afterCr) {  // the LF of a CR LF pair
            afterCr = false;
            continue;
        }
        afterCr = c == '\r';
        if (c == '\r' || c == '\n') {
            if (!finish()) return false;
            continue;
        }
        lineOpen = true;
        if (line.size() < capacity) line += c;
    }
    if (lineOpen && !finish()) return false;
    return true;
}

}  // namespace zelko

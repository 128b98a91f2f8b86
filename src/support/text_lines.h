#pragma once
// Splitting a text file into lines the way every editor would show them.
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace zelko {

// Reads `in` to its end as lines. LF, CR LF and a lone CR each end a line
// (files from every system read alike); a UTF-8 byte-order mark at the start
// is not text and is skipped. Each line keeps at most `capacity` characters,
// the rest of it is read and dropped, so a file without line ends never
// grows a line without bound. Other bytes, NUL included, are kept as they
// are for the reader to judge. False, with `maxLines` + 1 lines read, when
// the file holds more than `maxLines` lines.
bool ReadTextLines(std::istream& in, std::size_t maxLines, std::size_t capacity,
                   std::vector<std::string>& lines);

}  // namespace zelko

#pragma once
// Work refused, or ended, for want of memory. Whoever estimates that an
// operation cannot fit throws this with the box's caption and text; the
// control layer shows the box and ends the operation under way (a script
// stops at the line, with the text as its reason). A failed allocation
// anywhere else (std::bad_alloc) is turned into the same ending.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace zelko {

class MemoryRefusal : public std::runtime_error {
public:
    MemoryRefusal(std::string caption, const std::string& text)
        : std::runtime_error(caption + ": " + text), caption_(std::move(caption)), text_(text) {}
    const std::string& Caption() const { return caption_; }
    const std::string& Text() const { return text_; }

private:
    std::string caption_;
    std::string text_;
};

// The box for an allocation that failed outside any estimate.
constexpr const char* OutOfMemoryCaption = "Out of memory";
constexpr const char* OutOfMemoryText =
    "The memory for this operation could not be had; it was ended.";

// A byte count for a message: "812 MB", "38.5 GB".
std::string ByteSizeText(std::uint64_t bytes);

}  // namespace zelko

#include "app/headless_ui.h"

#include <string>

#include "app/memory_limit.h"

namespace zelko {

void HeadlessUi::SetStatusLine(const std::string& text) {
    // Blank and single-space texts only clear the line on a screen.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    out_ << text << '\n' << std::flush;
}

void HeadlessUi::ReportSummary(const std::string& line) {
    out_ << line << '\n' << std::flush;
}

MsgResult HeadlessUi::MessageBox(const std::string& text, const std::string& caption, MsgButtons) {
    boxes_.push_back(caption.empty() ? text : caption + ": " + text);
    err_ << boxes_.back() << '\n';
    err_.flush();
    return MsgResult::Ok;
}

bool HeadlessUi::ShellOpen(const std::string&, int) {
    // Nobody is at a desktop to see what would open.
    return false;
}

std::uint64_t HeadlessUi::AvailablePhysicalMemory() {
    return ReadAvailableMemory();
}

std::uint64_t ReadAvailableMemory() {
    return ReadMemoryLimit(ProcessMemorySources());
}

}  // namespace zelko

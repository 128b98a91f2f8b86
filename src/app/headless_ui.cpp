#include "app/headless_ui.h"

#include <fstream>
#include <sstream>
#include <string>

namespace zelko {

void HeadlessUi::SetStatusLine(const std::string& text) {
    // Blank and single-space texts only clear the line on a screen.
    if (text.find_first_not_of(' ') == std::string::npos) return;
    out_ << text << '\n' << std::flush;
}

void HeadlessUi::ReportSummary(const std::string& line) { out_ << line << '\n' << std::flush; }

MsgResult HeadlessUi::MessageBox(const std::string& text, const std::string& caption,
                                 MsgButtons) {
    boxes_.push_back(caption.empty() ? text : caption + ": " + text);
    err_ << boxes_.back() << '\n';
    err_.flush();
    return MsgResult::Ok;
}

bool HeadlessUi::ShellOpen(const std::string&, int) {
    // Nobody is at a desktop to see what would open.
    return false;
}

std::uint64_t HeadlessUi::AvailablePhysicalMemory() { return ReadAvailableMemory(); }

std::uint64_t ReadAvailableMemory() {
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        std::istringstream fields(line.substr(13));
        fields.imbue(std::locale::classic());
        std::uint64_t kib = 0;
        fields >> kib;
        return kib * 1024;
    }
    return 0;
}

}  // namespace zelko

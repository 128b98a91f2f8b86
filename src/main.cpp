// zelko: picks the face. With --run the batch face runs a script without any
// window; otherwise the desktop face starts.
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/batch_face.h"
#include "core/version.h"
#include "gui/desktop_face.h"
#include "platform/qt_image_codec.h"
#include "results/record_file.h"
#include "script/command_line_help.h"

namespace {

int UsageError(const std::string& message) {
    std::cerr << "zelko: " << message << "\nTry 'zelko --help'.\n";
    return 2;
}

bool ParseCount(const char* text, int& value) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end;
}

// A window can be opened: an X or Wayland display, or a Qt platform chosen
// by hand (offscreen, for instance).
bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    zelko::BatchOptions batch;
    bool runScript = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << zelko::HelpText();
            return 0;
        }
        if (arg == "--version") {
            std::cout << "zelko " << zelko::VersionText << '\n';
            return 0;
        }
        // An option given twice would drop the first without a word.
        if (arg == "--run") {
            if (++i >= argc) return UsageError("--run needs a script file");
            if (runScript) return UsageError("--run is given twice");
            batch.ScriptPath = argv[i];
            runScript = true;
        } else if (arg == "--results") {
            if (++i >= argc) return UsageError("--results needs a file name");
            if (batch.ResultsPath) return UsageError("--results is given twice");
            batch.ResultsPath = argv[i];
        } else if (arg == "--threads") {
            int n = 0;
            if (++i >= argc || !ParseCount(argv[i], n) || n < 1)
                return UsageError("--threads needs a whole number, 1 or more");
            if (batch.Threads) return UsageError("--threads is given twice");
            batch.Threads = n;
        } else {
            return UsageError("unknown option " + arg);
        }
    }
    zelko::QtImageCodec codec;
    batch.Codec = &codec;
    if (runScript) {
        // A results file of an unknown form is a usage error, found before
        // anything runs.
        if (batch.ResultsPath && !zelko::RecordFormOf(*batch.ResultsPath))
            return UsageError("--results needs a file ending in .csv or .jsonl");
        return zelko::RunBatch(batch, std::cout, std::cerr);
    }
    if (batch.Threads) return UsageError("--threads only applies with --run");
    if (batch.ResultsPath) return UsageError("--results only applies with --run");
    if (!DisplayAvailable()) {
        std::cerr << "zelko: no display to open the desktop program on; use --run SCRIPT\n";
        return 2;
    }
    return zelko::RunDesktop(argc, argv, codec);
}

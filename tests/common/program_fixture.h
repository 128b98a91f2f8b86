#pragma once
// A started Program on a recording Ui, with its program folder in a fresh
// temporary folder and a clock the test moves by hand.
#include "app/program.h"
#include "app/startup.h"
#include "common/recording_ui.h"
#include "common/temp_folder.h"
#include "platform/qt_image_codec.h"

namespace zelko::test {

struct ProgramFixture {
    RecordingUi ui;
    TempFolder folder;
    double clock = 1000.0;
    QtImageCodec codec;
    Program prog{ui};

    explicit ProgramFixture(const char* processors = "2", bool start = true) {
        prog.Clock = [this] { return clock; };
        prog.Codec = &codec;
        // Pictures saved without a dialog stay in the test's folder.
        prog.SaveFolder = folder.Dir();
        if (start) Start(processors);
    }

    void Start(const char* processors = "2") {
        StartOptions options;
        options.ProgDir = folder.Dir();
        options.ProcessorsVariable = processors;
        options.HardwareThreads = 2;
        StartProgram(prog, options);
    }
};

}  // namespace zelko::test

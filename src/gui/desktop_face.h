#pragma once
// The desktop face: the Qt application, the main window over one Program,
// the start-up of both windows and the 200 ms timer.
namespace zelko {

class ImageCodec;

// Runs until the main window closes or the program is told to end; the
// exit status of the application.
int RunDesktop(int& argc, char** argv, ImageCodec& codec);

}  // namespace zelko

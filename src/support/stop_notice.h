#pragma once
// A stop asked of the whole process: the batch face takes SIGINT and SIGTERM
// for the Stop button. The program acts on it at its message pump; a wait
// deep down that cannot see the program (a write to a pipe whose reader does
// not read, a results file another run holds) asks here instead, so that no
// wait outlasts a stop.
namespace zelko {

// Notes the stop and the signal that asked for it; safe in a signal handler.
void NoteStopRequest(int signal);
// The signal of the stop noted, or 0 while none is.
int StopRequestSignal();
// Forgets the stop: a new run starts without one.
void ClearStopRequest();

}  // namespace zelko

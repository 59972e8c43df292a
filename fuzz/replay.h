// Replays inputs through LLVMFuzzerTestOneInput: each argument is a file or a folder of files.
// Returns 0 when there was at least one input and each was read.
#ifndef REPLAY_H
#define REPLAY_H

int replayInputs(int argc, char** argv);

#endif

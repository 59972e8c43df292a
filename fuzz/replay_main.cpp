#include "replay.h"

int main(int argc, char** argv) {
    return replayInputs(argc, argv);
}

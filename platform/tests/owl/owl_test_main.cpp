// The tests run inside the program's entry point, as the program does: the
// platform's main makes the application and the module, then calls WinMain.
#include "owl_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

HINSTANCE g_testInstance = 0;

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    g_testInstance = hInstance;
    // GoogleTest's options come through the command line (ctest passes a
    // filter); none of them contains a blank.
    std::vector<std::string> words{"owl_tests"};
    std::istringstream line(lpCmdLine ? lpCmdLine : "");
    for (std::string word; line >> word;)
        words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    int argc = int(argv.size());
    testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

#include <plmr_testing/winmain.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

HINSTANCE g_testInstance = 0;

int PASCAL WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
    g_testInstance = hInstance;
    char path[260] = "tests";
    GetModuleFileName(hInstance, path, sizeof(path));
    // GoogleTest's options come through the command line (ctest passes a
    // filter); none of them contains a blank.
    std::vector<std::string> words{path};
    std::istringstream line(lpCmdLine ? lpCmdLine : "");
    for (std::string word; line >> word;)
        words.push_back(word);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    int argc = int(argv.size());
    // As for main's argv, argv[argc] is a null pointer: GoogleTest reads it when it
    // removes its own flags.
    argv.push_back(nullptr);
    testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

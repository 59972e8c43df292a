// The tests run as a program on the platform: its main calls WinMain.
#include <windows.h>

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

int PASCAL WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const QStringList arguments = QCoreApplication::arguments();
    std::vector<std::string> storage;
    for (const QString& a : arguments)
        storage.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& s : storage)
        argv.push_back(s.data());
    int argc = int(argv.size());
    // As for main's argv, argv[argc] is a null pointer: GoogleTest reads it when it
    // removes its own flags.
    argv.push_back(nullptr);
    ::testing::InitGoogleTest(&argc, argv.data());
    return RUN_ALL_TESTS();
}

// What the viewer's tests share: a small help file, written to a folder of
// the test's own with a damaged copy beside it, and a test main that makes
// the Qt application.
#pragma once

#include "file/helpfile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace plmr::help {

inline HelpFile sampleFile() {
    HelpFile file;
    file.topics = {
        {"contents", "Contents", "# Contents\n\n- [Distance](distance.md)\n- [Mass](mass.md)\n"},
        {"distance", "Distance Constants",
         "# Distance Constants\n\n| Quantity | Value |\n|---|---|\n| Astronomical unit | "
         "149 597 870 700 m |\n\nSee [Mass](mass.md) and [the web](https://example.org/).\n"},
        {"mass", "Mass Constants",
         "# Mass Constants\n\nThe **electron** mass; the distance to nowhere.\n"},
    };
    file.contexts = {{0, 0}, {256, 1}, {262, 2}};
    return file;
}

class HelpFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(sampleFile().save(goodPath(), &error)) << error.toStdString();
        QFile damaged(m_dir.filePath("DAMAGED.HLP"));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(sampleFile().serialize().left(60));
    }
    QString goodPath() const { return m_dir.filePath("PLMRHELP.HLP"); }
    QString path(const char* name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

} // namespace plmr::help

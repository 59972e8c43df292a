// Where the viewer's window opens: centred at first, then where it was left,
// and on the screen even when that place no longer is.
#include "windowplace.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QWidget>

using namespace plmr::help;

namespace {

struct CentredCase {
    const char* what;
    QRect available;
    QSize preferred;
    QRect expected;
};

const CentredCase centredCases[] = {
    {"fits: centred", {0, 0, 1280, 1024}, {860, 620}, {210, 202, 860, 620}},
    {"a screen lower than the window: nine tenths of its height",
     {0, 0, 1024, 600},
     {860, 620},
     {82, 30, 860, 540}},
    {"narrow and low: nine tenths both ways", {0, 0, 640, 480}, {860, 620}, {32, 24, 576, 432}},
    {"an area beside a panel: centred in that area",
     {100, 30, 1180, 994},
     {860, 620},
     {260, 217, 860, 620}},
};

TEST(HelpPlacement, CentredInTheAvailableArea) {
    for (const CentredCase& c : centredCases) {
        const QRect r = centredIn(c.available, c.preferred);
        EXPECT_EQ(r, c.expected) << c.what;
        EXPECT_TRUE(c.available.contains(r)) << c.what;
    }
}

class HelpPlacementSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_config.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_config.path());
    }
    QTemporaryDir m_config;
};

TEST_F(HelpPlacementSettings, TheFirstOpeningIsCentredWhollyOnTheScreen) {
    QWidget window;
    restorePlacement(window, QSize(860, 620));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry(), centredIn(available, QSize(860, 620)));
    EXPECT_TRUE(available.contains(window.geometry()));
}

TEST_F(HelpPlacementSettings, ReopensWhereItWasLeft) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect left(available.x() + 30, available.y() + 40, available.width() / 2,
                     available.height() / 2);
    {
        QWidget window;
        window.setGeometry(left);
        window.show();
        savePlacement(window);
    }
    QWidget again;
    restorePlacement(again, QSize(860, 620));
    EXPECT_EQ(again.geometry().size(), left.size());
    EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
}

TEST_F(HelpPlacementSettings, APlaceOffTheScreenComesBackOntoIt) {
    // Left on a larger screen, far right and below what this one shows.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QWidget window;
        window.setGeometry(available.right() + 500, available.bottom() + 400, 400, 300);
        window.show();
        savePlacement(window);
    }
    QWidget again;
    restorePlacement(again, QSize(860, 620));
    EXPECT_TRUE(available.contains(again.frameGeometry()))
        << again.frameGeometry().x() << "," << again.frameGeometry().y();
}

TEST_F(HelpPlacementSettings, AnUnreadableSavedPlaceIsIgnored) {
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, "pelmora", "help");
        s.setValue("viewer/geometry", QByteArray("not a geometry"));
    }
    QWidget window;
    restorePlacement(window, QSize(860, 620));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(window.geometry(), centredIn(available, QSize(860, 620)));
}

} // namespace

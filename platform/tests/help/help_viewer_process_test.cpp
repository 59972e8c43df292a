// The viewer as a process of its own, talked to through its socket.
#include "channel/helpchannel.h"
#include "help_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <unistd.h>

using namespace plmr::help;

namespace {

class ViewerProcessTest : public HelpFolderTest {
protected:
    void SetUp() override {
        HelpFolderTest::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        // The viewer keeps its window's place in the user's configuration: a private one.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    void TearDown() override {
        if (m_viewer.state() != QProcess::NotRunning) {
            m_viewer.kill();
            m_viewer.waitForFinished(10000);
        }
    }
    void start(const QStringList& arguments) {
        m_viewer.start(PELMORA_HELP_VIEWER, arguments);
        ASSERT_TRUE(m_viewer.waitForStarted(10000));
    }
    // The answer to one raw line, once the viewer listens.
    QJsonObject ask(const QByteArray& line) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000) {
            QLocalSocket socket;
            socket.connectToServer(viewerSocketName());
            if (socket.waitForConnected(1000)) {
                socket.write(line);
                QByteArray answer;
                while (!answer.contains('\n') && socket.waitForReadyRead(5000))
                    answer += socket.readAll();
                return QJsonDocument::fromJson(answer.trimmed()).object();
            }
            QThread::msleep(50);
        }
        ADD_FAILURE() << "the viewer does not answer";
        return {};
    }
    std::string shownTopic() {
        return ask(HelpRequest{HelpRequest::Kind::Query, QString(), 0}.encode())
            .value("topic")
            .toString()
            .toStdString();
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
    QProcess m_viewer;
};

TEST_F(ViewerProcessTest, OneViewerServesLaterRequestsAndQuits) {
    // A socket file left by a viewer that died does not keep the next one out.
    QFile stale(viewerSocketName());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");

    QProcess second;
    second.start(PELMORA_HELP_VIEWER, {"--context", "262", "--", goodPath()});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shownTopic(), "mass");
    const QJsonObject state = ask(HelpRequest{HelpRequest::Kind::Query, QString(), 0}.encode());
    EXPECT_EQ(state.value("pid").toInteger(), m_viewer.processId());

    for (const char* line :
         {"garbage\n", "{\"request\":\"format\"}\n", "{\"request\":\"context\",\"context\":-5}\n",
          "{\"request\":\"context\",\"context\":4294967296}\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ask(line).value("error").toString().toStdString(), "malformed request");
    }
    EXPECT_EQ(shownTopic(), "mass");

    ask(HelpRequest{HelpRequest::Kind::Quit, QString(), 0}.encode());
    ASSERT_TRUE(m_viewer.waitForFinished(20000));
    EXPECT_EQ(m_viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_viewer.exitCode(), 0);
}

// Without $XDG_RUNTIME_DIR the socket goes in a folder of the user's own in
// the temporary folder; one that others may write to is not used.
TEST_F(ViewerProcessTest, FallbackSocketFolderMustBePrivate) {
    QTemporaryDir temp;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    const QString folder = QFileInfo(viewerSocketName()).path();
    ASSERT_TRUE(folder.startsWith(temp.path())) << folder.toStdString();

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");
    // Group and other bits of Qt's permission flags.
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, QFile::Permissions(0));
    ask(HelpRequest{HelpRequest::Kind::Quit, QString(), 0}.encode());
    ASSERT_TRUE(m_viewer.waitForFinished(20000));

    QFile::remove(viewerSocketName());
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x7777)));
    start({"--context", "256", "--", goodPath()});
    QThread::msleep(500);
    EXPECT_EQ(m_viewer.state(), QProcess::Running); // it shows the topic, on its own
    EXPECT_FALSE(sendToViewer({HelpRequest::Kind::Query, QString(), 0}, 1000).has_value());
    EXPECT_FALSE(QFileInfo::exists(viewerSocketName()));
}

// $XDG_RUNTIME_DIR is used only when it is the user's alone; otherwise the socket goes in the
// private folder in the temporary folder, and a socket planted in the runtime folder hears
// nothing.
TEST_F(ViewerProcessTest, RuntimeFolderMustBePrivate) {
    QTemporaryDir temp;
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");
    const QString fallback = QFileInfo(viewerSocketName()).path();
    auto folder = [&](const char* name, QFile::Permissions permissions) {
        const QString path = temp.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkpath(path));
        EXPECT_TRUE(QFile::setPermissions(path, permissions));
        return path;
    };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString open = folder("open", QFile::Permissions(0x7777));
    const QString readable = folder("readable", owner | QFile::ReadOther | QFile::ExeOther);
    const QString writable = folder("group", owner | QFile::WriteGroup);
    const QString narrow = folder("narrow", QFile::ReadOwner | QFile::ExeOwner);
    const QString link = temp.filePath("link");
    ASSERT_TRUE(QFile::link(m_runtime.path(), link));
    const QString others = folder("others", owner);
    const bool chowned = ::chown(QFile::encodeName(others).constData(), 65534, 65534) == 0;
    const struct {
        const char* name;
        QString runtime;
        bool used;
    } rows[] = {
        {"the user's own, mode 0700", m_runtime.path(), true},
        {"open to everyone", open, false},
        {"readable by others", readable, false},
        {"writable by the group", writable, false},
        {"closed to its owner too", narrow, false},
        {"a link to a private folder", link, false},
        {"another user's", others, false},
        {"relative", QStringLiteral("runtime"), false},
        {"missing", temp.filePath("none"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.runtime == others && !chowned)
            continue; // only root can give a folder away
        qputenv("XDG_RUNTIME_DIR", row.runtime.toLocal8Bit());
        const QString socketFolder = QFileInfo(viewerSocketName()).path();
        EXPECT_EQ(socketFolder, row.used ? row.runtime : fallback) << socketFolder.toStdString();
    }

    qputenv("XDG_RUNTIME_DIR", open.toLocal8Bit());
    QLocalServer planted;
    ASSERT_TRUE(planted.listen(QDir(open).filePath("pelmora-help")));
    EXPECT_FALSE(sendToViewer({HelpRequest::Kind::Query, QString(), 0}).has_value());
    EXPECT_FALSE(planted.waitForNewConnection(200));
}

} // namespace

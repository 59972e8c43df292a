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

#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace plmr::help;

namespace {

// A second local user, as a child process under another user id: it makes the folder an
// earlier viewer fell back to and listens at an abstract name, until the test ends.
class SecondUser {
public:
    static constexpr uid_t Id = 54321;

    SecondUser(const QByteArray& folder, const QByteArray& abstractName) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(m_hold) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_hold[1]);
            if (::setgroups(0, nullptr) != 0 || ::setresgid(Id, Id, Id) != 0 ||
                ::setresuid(Id, Id, Id) != 0)
                ::_exit(1);
            ::mkdir(folder.constData(), 0700);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, abstractName.constData(),
                        std::size_t(abstractName.size()));
            const socklen_t size =
                socklen_t(offsetof(sockaddr_un, sun_path) + 1 + std::size_t(abstractName.size()));
            if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
                ::listen(fd, 8) != 0)
                ::_exit(1);
            (void)::write(ready[1], "r", 1);
            char byte;
            while (::read(m_hold[0], &byte, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_hold[0]);
        char byte = 0;
        m_ready = m_pid > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~SecondUser() {
        ::close(m_hold[1]);
        if (m_pid > 0)
            ::waitpid(m_pid, nullptr, 0);
    }
    bool ready() const { return m_ready; }

private:
    pid_t m_pid = -1;
    int m_hold[2] = {-1, -1};
    bool m_ready = false;
};

class ViewerProcessTest : public HelpFolderTest {
protected:
    void SetUp() override {
        HelpFolderTest::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(m_config.isValid());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        // The viewer keeps its window's place in the user's configuration: a private one.
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // Where the channel falls back to, the user's own state.
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        qunsetenv("XDG_STATE_HOME");
        qputenv("DISPLAY", ":7");
        qunsetenv("WAYLAND_DISPLAY");
        qputenv("XDG_SESSION_ID", "c1");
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
            const ViewerAddress address = viewerAddress();
            socket.setSocketOptions(address.abstract ? QLocalSocket::AbstractNamespaceOption
                                                     : QLocalSocket::NoOptions);
            socket.connectToServer(address.name);
            // Only a viewer of this user's: another may listen at a name it saw.
            if (socket.waitForConnected(1000) && peerIsThisUser(socket.socketDescriptor())) {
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

    // The process id of the viewer answering now, 0 when none answers.
    qint64 answeringViewer() {
        const auto state = sendToViewer({HelpRequest::Kind::Query, QString(), 0}, 5000);
        return state ? state->value("pid").toInteger() : 0;
    }
    // A second viewer, asked for the mass topic, hands the request over to the running one
    // and ends.
    void expectHandedOver() {
        QProcess second;
        second.start(PELMORA_HELP_VIEWER, {"--context", "262", "--", goodPath()});
        ASSERT_TRUE(second.waitForFinished(20000));
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(shownTopic(), "mass");
        EXPECT_EQ(answeringViewer(), m_viewer.processId());
    }
    void quitViewer() {
        ask(HelpRequest{HelpRequest::Kind::Quit, QString(), 0}.encode());
        ASSERT_TRUE(m_viewer.waitForFinished(20000));
    }

    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
    QTemporaryDir m_home;
    QProcess m_viewer;
};

TEST_F(ViewerProcessTest, OneViewerServesLaterRequestsAndQuits) {
    // A socket file left by a viewer that died does not keep the next one out.
    QFile stale(viewerAddress().name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");

    expectHandedOver();
    // A request is taken at once, before the window shows it.
    const QJsonObject taken = ask(HelpRequest{HelpRequest::Kind::Context, goodPath(), 0}.encode());
    EXPECT_TRUE(taken.value("taken").toBool());
    EXPECT_EQ(taken.value("pid").toInteger(), m_viewer.processId());

    for (const char* line :
         {"garbage\n", "{\"request\":\"format\"}\n", "{\"request\":\"context\",\"context\":-5}\n",
          "{\"request\":\"context\",\"context\":4294967296}\n"}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(ask(line).value("error").toString().toStdString(), "malformed request");
    }
    EXPECT_EQ(shownTopic(), "contents");

    quitViewer();
    EXPECT_EQ(m_viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_viewer.exitCode(), 0);
}

// The channel's name: one per user, display and session, in the runtime folder when that is
// the user's alone, else abstract, named after a secret in the user's own state.
TEST_F(ViewerProcessTest, AddressIsOneDisplaysAndSessions) {
    const ViewerAddress here = viewerAddress();
    ASSERT_TRUE(here.isValid());
    EXPECT_FALSE(here.abstract);
    EXPECT_TRUE(here.name.startsWith(m_runtime.path() + "/pelmora-help-"))
        << here.name.toStdString();
    EXPECT_EQ(viewerAddress().name, here.name);
    const struct {
        const char* name;
        const char* variable;
        const char* value;
    } others[] = {
        {"another X display", "DISPLAY", ":8"},
        {"the same display over ssh", "DISPLAY", "localhost:10.0"},
        {"a Wayland socket", "WAYLAND_DISPLAY", "wayland-1"},
        {"another session", "XDG_SESSION_ID", "c2"},
        {"another platform", "QT_QPA_PLATFORM", "xcb"},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        const QByteArray before = qgetenv(other.variable);
        qputenv(other.variable, other.value);
        EXPECT_NE(viewerAddress().name, here.name);
        before.isNull() ? qunsetenv(other.variable) : qputenv(other.variable, before);
        EXPECT_EQ(viewerAddress().name, here.name);
    }
}

// $XDG_RUNTIME_DIR is used only when it is the user's alone; otherwise the channel is an
// abstract socket, and a socket planted in the runtime folder hears nothing.
TEST_F(ViewerProcessTest, RuntimeFolderMustBePrivate) {
    QTemporaryDir temp;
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
    const QString socketName = QFileInfo(viewerAddress().name).fileName();
    // No viewer has listened yet: no secret, so nothing to talk to.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_FALSE(viewerAddress().isValid());
    const ViewerAddress fallback = prepareViewerAddress();
    ASSERT_TRUE(fallback.isValid());
    EXPECT_TRUE(fallback.abstract);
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
        const ViewerAddress address = viewerAddress();
        EXPECT_EQ(address.abstract, !row.used);
        if (!row.used)
            EXPECT_EQ(address.name, fallback.name);
        else
            EXPECT_TRUE(address.name.startsWith(row.runtime)) << address.name.toStdString();
    }

    qputenv("XDG_RUNTIME_DIR", open.toLocal8Bit());
    QLocalServer planted;
    ASSERT_TRUE(planted.listen(QDir(open).filePath(socketName)));
    EXPECT_FALSE(sendToViewer({HelpRequest::Kind::Query, QString(), 0}).has_value());
    EXPECT_FALSE(planted.waitForNewConnection(200));
}

// Another user came first: they took the folder of the user's id in the temporary folder
// that viewers once fell back to, and the abstract name a viewer listened at (any user can
// see those while they are bound). Help still reaches one viewer, which says nothing.
TEST_F(ViewerProcessTest, AnotherUserCannotDenyHelp) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can act as a second user";
    QTemporaryDir temp;
    ASSERT_TRUE(QFile::setPermissions(temp.path(), QFile::Permissions(0x7777)));
    ::chmod(QFile::encodeName(temp.path()).constData(), 01777);
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    qunsetenv("XDG_RUNTIME_DIR");

    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");
    const ViewerAddress first = viewerAddress();
    ASSERT_TRUE(first.abstract);
    quitViewer();
    // The secret is the user's alone.
    const QString secret = m_home.filePath(".local/state/pelmora/help-channel");
    EXPECT_EQ(QFileInfo(secret).permissions() & 0x0077, QFile::Permissions(0));

    const QByteArray oldFolder =
        QFile::encodeName(temp.filePath(QString("pelmora-help-%1").arg(getuid())));
    SecondUser other(oldFolder, first.name.toUtf8());
    ASSERT_TRUE(other.ready());
    struct stat taken {};
    ASSERT_EQ(::lstat(oldFolder.constData(), &taken), 0);
    EXPECT_EQ(taken.st_uid, SecondUser::Id);
    EXPECT_FALSE(sendToViewer({HelpRequest::Kind::Query, QString(), 0}).has_value());

    m_viewer.setProcessChannelMode(QProcess::SeparateChannels);
    start({"--context", "256", "--", goodPath()});
    EXPECT_EQ(shownTopic(), "distance");
    EXPECT_NE(viewerAddress().name, first.name);
    expectHandedOver();
    quitViewer();
    EXPECT_FALSE(m_viewer.readAllStandardError().contains("pelmora-help:"));
}

// Without a runtime folder of the user's or a home to keep a secret in there is no channel:
// each request shows its topic in a viewer of its own, which says nothing about it.
TEST_F(ViewerProcessTest, WithoutAChannelEachRequestHasItsViewer) {
    qunsetenv("XDG_RUNTIME_DIR");
    // A state folder named outside the home is not made.
    QTemporaryDir elsewhere;
    qputenv("XDG_STATE_HOME", QFile::encodeName(elsewhere.filePath("missing/state")));
    EXPECT_FALSE(prepareViewerAddress().isValid());
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath("missing")));
    qunsetenv("XDG_STATE_HOME");
    qputenv("HOME", "/nonexistent");
    EXPECT_FALSE(prepareViewerAddress().isValid());
    start({"--context", "256", "--", goodPath()});
    QProcess second;
    second.start(PELMORA_HELP_VIEWER, {"--context", "262", "--", goodPath()});
    ASSERT_TRUE(second.waitForStarted(10000));
    QThread::msleep(1000);
    EXPECT_EQ(m_viewer.state(), QProcess::Running);
    EXPECT_EQ(second.state(), QProcess::Running);
    second.kill();
    second.waitForFinished(10000);
    m_viewer.kill();
    m_viewer.waitForFinished(10000);
    EXPECT_FALSE(m_viewer.readAllStandardError().contains("pelmora-help:"));
    EXPECT_FALSE(second.readAllStandardError().contains("pelmora-help:"));
    EXPECT_FALSE(QFileInfo::exists("/nonexistent"));
}

} // namespace

// The real program started in a fresh home folder: what the first and a second start leave in
// the data folder, an orderly end on SIGTERM, and the exit code when main.qml cannot be made.

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Starts the built wallet as a separate process and judges it from outside, by its output, its
// exit status and the files it leaves. Run covers the common case: it starts the process when
// constructed, gathers both output channels and kills what still runs at the end of its scope. The
// slot with closed output sets up pipe ends and signals itself, so it calls posix_spawn and reaps
// the child with waitpid. The slots share one home and one working folder, so their order matters.
extern char **environ;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList tablesOf(const QString &path)
{
    QStringList tables;
    {
        // The connection and the query live in an inner block because removeDatabase() must find
        // no object that still uses the connection; a failed open leaves the list empty.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        database.setDatabaseName(path);
        // Read-only, so the probe neither creates a missing file nor changes the bytes that the
        // caller hashes afterwards.
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"),
                            database);
            while (query.next()) {
                tables << query.value(0).toString();
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return tables;
}

// One run of a wallet program in `home`, working in `work`.
class Run
{
public:
    Run(const QString &program, const QString &home, const QString &work)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_process.setProcessEnvironment(environment);
        m_process.setWorkingDirectory(work);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(program, QStringList());
    }
    // A failed QVERIFY or QCOMPARE returns from the slot at once; this keeps the wallet from
    // outliving it and going on in the shared folders.
    ~Run()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Collects output in slices of up to 100 ms. m_output keeps all that was read, so a text split
    // between two reads is still found. When the time is up or the process has ended, one last
    // read takes what is left before the answer is given.
    bool waitForOutput(const QByteArray &text, int timeoutMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_output.contains(text)) {
            if (timer.elapsed() > timeoutMs || m_process.state() == QProcess::NotRunning) {
                m_output += m_process.readAll();
                return m_output.contains(text);
            }
            m_process.waitForReadyRead(100);
            m_output += m_process.readAll();
        }
        return true;
    }
    void terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }
    // False on a timeout, and also when the process was already seen to end before this call, as
    // waitForFinished() then has nothing to wait for.
    bool waitForExit(int timeoutMs)
    {
        const bool ended = m_process.waitForFinished(timeoutMs);
        m_output += m_process.readAll();
        return ended;
    }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// Comes after the other [system] lines, so once it is seen, the "build abi" line counted below is
// logged too.
const QByteArray kStarted = QByteArrayLiteral("[system] product version:");
const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each slot. The settings are written at the latest when the object is
    // destroyed here, so config.ini is on disk before a program starts and the Electrum connection
    // goes to a closed local port.
    void init()
    {
        QVERIFY(m_home.isValid() && m_work.isValid());
        QSettings settings(m_work.path() + QStringLiteral("/config.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("Electrum/Unsecure"), QStringLiteral("http://127.0.0.1:1"));
    }

    // Needs m_home still empty, so it must stay ahead of the other slot that starts a program
    // there; QTest runs slots in the order of their declaration.
    void firstAndSecondStartInAnEmptyHome()
    {
        const QString data = m_home.path() + QStringLiteral("/.vlywallet");
        QVERIFY(!QFileInfo::exists(data));
        {
            Run run(QStringLiteral(VLY_APP), m_home.path(), m_work.path());
            QVERIFY2(run.waitForOutput(kStarted, 30000), run.output().constData());
            run.terminate();
            QVERIFY2(run.waitForExit(10000), run.output().constData());
            QCOMPARE(run.exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.exitCode(), 0);
        }
        const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        // permissions() also reports the ReadUser, WriteUser and ExeUser bits of the user running
        // the test. This mask drops them; without it a folder with mode 0700 would not equal
        // ownerOnly.
        const QFile::Permissions userBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
            | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther
            | QFile::ExeOther;
        QCOMPARE(QFileInfo(data).permissions() & userBits, ownerOnly);
        QCOMPARE(QFileInfo(data + QStringLiteral("/.sentry-native")).permissions() & userBits, ownerOnly);

        const QByteArray log = readAll(data + QStringLiteral("/vlywallet.log"));
        QVERIFY(log.startsWith(kBom));
        QCOMPARE(log.count(kBom), 1);
        QVERIFY(log.contains("[vlywallet::printSystemInfo@"));

        const QString cache = data + QStringLiteral("/vlywallet.db");
        // What the wallet did and what it holds: for its owner only, like the key file.
        const QFile::Permissions ownerFile = QFile::ReadOwner | QFile::WriteOwner;
        QCOMPARE(QFileInfo(data + QStringLiteral("/vlywallet.log")).permissions() & userBits, ownerFile);
        QCOMPARE(QFileInfo(cache).permissions() & userBits, ownerFile);
        QCOMPARE(tablesOf(cache),
                 (QStringList {QStringLiteral("address_history"), QStringLiteral("assets"),
                               QStringLiteral("transactions"), QStringLiteral("transactions_history"),
                               QStringLiteral("utxo")}));
        const QByteArray cacheBefore = QCryptographicHash::hash(readAll(cache), QCryptographicHash::Sha256);

        {
            Run run(QStringLiteral(VLY_APP), m_home.path(), m_work.path());
            QVERIFY2(run.waitForOutput(kStarted, 30000), run.output().constData());
            run.terminate();
            QVERIFY(run.waitForExit(10000));
            QCOMPARE(run.exitCode(), 0);
        }
        const QByteArray logAfter = readAll(data + QStringLiteral("/vlywallet.log"));
        // The old log must be a prefix of the new one: the second start appends, and adds no
        // second byte order mark.
        QVERIFY(logAfter.startsWith(log));
        QVERIFY(logAfter.size() > log.size());
        QCOMPARE(logAfter.count(kBom), 1);
        QCOMPARE(logAfter.count("[system] build abi:"), 2);
        QCOMPARE(QCryptographicHash::hash(readAll(cache), QCryptographicHash::Sha256), cacheBefore);
    }

    // `vlywallet | head -c 10`, or a launcher that has gone: standard output and standard error
    // are pipes that nobody reads. The wallet goes on (its log file has every line) and still
    // ends in order.
    void closedStandardOutputDoesNotEndTheWallet()
    {
        // A home of its own: the log of an earlier start already holds the line waited for below.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The read end is closed before the wallet starts, so already its first write finds no
        // reader. O_CLOEXEC keeps the original descriptors out of the child, while the copies that
        // dup2 makes for standard output and standard error stay open.
        int pipeEnds[2] = {-1, -1};
        QCOMPARE(::pipe2(pipeEnds, O_CLOEXEC), 0);
        ::close(pipeEnds[0]);
        posix_spawn_file_actions_t actions;
        QCOMPARE(posix_spawn_file_actions_init(&actions), 0);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        std::vector<QByteArray> texts;
        for (const QString &entry : environment.toStringList())
            texts.push_back(entry.toLocal8Bit());
        // These pointers lead into texts, which must be complete first and live until the spawn.
        // The loop below takes references, because pointers into a loop copy would dangle.
        std::vector<char *> envp;
        for (QByteArray &text : texts)
            envp.push_back(text.data());
        envp.push_back(nullptr);
        QByteArray program(VLY_APP);
        char *argv[] = {program.data(), nullptr};

        // The child inherits the current folder and looks for config.ini there; the old folder
        // returns right after the spawn.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
        pid_t pid = 0;
        // As a shell starts it: Qt ignores SIGPIPE in this process, and that would be inherited.
        posix_spawnattr_t attributes;
        QCOMPARE(posix_spawnattr_init(&attributes), 0);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        // Without this flag posix_spawn ignores the signal set given above.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        const int spawned
            = ::posix_spawn(&pid, program.constData(), &actions, &attributes, argv, envp.data());
        QDir::setCurrent(previous);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        QCOMPARE(spawned, 0);

        // Many lines after the first, the connection to the closed port fails and says so.
        const QString log = home.path() + QStringLiteral("/.vlywallet/vlywallet.log");
        int status = 0;
        pid_t ended = 0;
        QElapsedTimer timer;
        timer.start();
        while (!readAll(log).contains("Socket error - ConnectionRefusedError") && timer.elapsed() < 30000) {
            // waitpid gives 0 while the wallet still runs. With its pid it reports an early end:
            // the loop stops, no SIGTERM goes to a process already reaped, and the status
            // collected here goes to the checks at the end.
            ended = ::waitpid(pid, &status, WNOHANG);
            if (ended != 0)
                break;
            QTest::qWait(50);
        }
        if (ended == 0) {
            ::kill(pid, SIGTERM);
            timer.restart();
            while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && timer.elapsed() < 30000)
                QTest::qWait(50);
            if (ended == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                QFAIL("the wallet did not end on SIGTERM");
            }
        }
        // A wallet killed by SIGPIPE, number 13 on Linux, would fail here with "ended by signal
        // 13".
        QVERIFY2(
            WIFEXITED(status),
            qPrintable(QStringLiteral("ended by signal %1").arg(WIFSIGNALED(status) ? WTERMSIG(status) : 0)));
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(readAll(log).contains("Termination signal received, quitting"));
    }

    void mainFileThatCannotBeMadeEndsWithMinusOne()
    {
        Run run(QStringLiteral(VLY_BROKEN_APP), m_home.path(), m_work.path());
        QVERIFY2(run.waitForExit(30000), run.output().constData());
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 255); // -1 as a process exit status
        QVERIFY2(run.output().contains("NoSuchType"), run.output().constData());
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_work;
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"

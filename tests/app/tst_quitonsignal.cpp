// Termination signals: the first asks the event loop to end in order; when that end does not
// come, because the main thread is stuck or the loop is already over, the next one ends the
// process at once. The process under test is this executable run again with "--child".

#include "app/quitonsignal.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

void say(const char *text)
{
    std::fputs(text, stdout);
    std::fflush(stdout);
}

// "blocked": the main thread never reaches the event loop. "shutdown": the loop ends on the
// first signal, then shutdown takes as long as it likes, as main's does.
int runChild(int argc, char **argv, const char *mode)
{
    QCoreApplication app(argc, argv);
    vlywallet::QuitOnTerminationSignals();
    say("ready\n");
    if (std::strcmp(mode, "shutdown") == 0) {
        const int exitCode = QCoreApplication::exec();
        vlywallet::EndAtOnceOnTerminationSignals();
        std::printf("loop ended %d\n", exitCode);
        std::fflush(stdout);
    }
    for (;;)
        ::pause();
}

class Child
{
public:
    explicit Child(const char *mode)
    {
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("--child"), QString::fromLatin1(mode)});
    }
    ~Child()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    bool waitFor(const QByteArray &text)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_output.contains(text) && timer.elapsed() < 30000
               && m_process.state() != QProcess::NotRunning) {
            m_process.waitForReadyRead(100);
            m_output += m_process.readAllStandardOutput();
        }
        return m_output.contains(text);
    }
    void signal(int number) { ::kill(static_cast<pid_t>(m_process.processId()), number); }
    bool waitForExit() { return m_process.waitForFinished(30000); }
    int exitCode() const { return m_process.exitCode(); }
    QProcess::ExitStatus exitStatus() const { return m_process.exitStatus(); }
    QByteArray errors() { return m_process.readAllStandardError(); }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

class TestQuitOnSignal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Two different signals, so neither can merge with the other while pending; whichever is
    // handled second ends the process.
    void secondSignalEndsAStuckMainThread()
    {
        Child child("blocked");
        QVERIFY(child.waitFor("ready\n"));
        child.signal(SIGTERM);
        child.signal(SIGINT);
        QVERIFY(child.waitForExit());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QVERIFY2(child.exitCode() == 128 + SIGINT || child.exitCode() == 128 + SIGTERM,
                 qPrintable(QString::number(child.exitCode())));
        QVERIFY(child.errors().contains("vlywallet: termination signal again, ending at once\n"));
    }

    void signalDuringShutdownEndsAtOnce_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::newRow("Ctrl-C twice") << int(SIGINT) << int(SIGINT);
        QTest::newRow("SIGTERM twice") << int(SIGTERM) << int(SIGTERM);
        QTest::newRow("SIGTERM, then Ctrl-C") << int(SIGTERM) << int(SIGINT);
    }
    void signalDuringShutdownEndsAtOnce()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        Child child("shutdown");
        QVERIFY(child.waitFor("ready\n"));
        child.signal(first);
        // The first signal ended the loop in order.
        QVERIFY(child.waitFor("loop ended 0\n"));
        child.signal(second);
        QVERIFY(child.waitForExit());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 128 + second);
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argc, argv, argv[2]);
    QCoreApplication app(argc, argv);
    TestQuitOnSignal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quitonsignal.moc"

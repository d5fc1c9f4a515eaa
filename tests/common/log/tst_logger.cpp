/*
 * Checks logging from the macros to the sinks: a record is filtered by severity, then reaches each
 * sink as one finished line. Cutting a function name from a compiler signature and laying out a
 * line are tested alone, on tables. The other tests go through the process-wide Logger, or use a
 * FileSink in a temporary folder. Because the Logger is shared, cleanup() puts it back after each
 * run, so no test sees the sinks or the severity limit of another. The file tests cover the byte
 * order mark, appending, owner-only access, a path that cannot be opened and concurrent writers.
 */
#include "common/log/filesink.h"
#include "common/log/log.h"
#include "common/log/logformat.h"
#include "common/log/logger.h"
#include "fixtures/files/fileprobe.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <sys/stat.h>
#include <thread>
#include <vector>

using namespace vlywallet::log;
using testfiles::modeOf;
using testfiles::readAll;

namespace {

// Logs through the macros from a named function, so the test sees a real signature.
namespace sample {
struct Widget
{
    static int logFromMember(Severity severity)
    {
        // The return below gives the line of this statement as __LINE__ - 1, so the two must stay
        // on adjacent lines. Anything put between them, even a comment, breaks
        // macroRecordsCarryFunctionAndLine.
        VLY_LOG(severity) << "member " << 42;
        return __LINE__ - 1;
    }
};
} // namespace sample

/// Collects lines in memory for checks on what reached the sinks.
class MemorySink final : public LogSink
{
public:
    void write(const std::string &line) override
    {
        // Serialises writers. The tests read lines without the lock, after their own logging calls
        // have returned.
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also when one fails. A failed
    // check returns from the test at once, so resetting at the end of the test body would be
    // skipped.
    void cleanup()
    {
        Logger::instance().removeAllSinks();
        Logger::instance().setMaxSeverity(Severity::Verbose);
    }

    void functionNameIsCutFromTheSignature_data()
    {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("name");
        QTest::newRow("free function") << "void vlywallet::printSystemInfo()"
                                       << "vlywallet::printSystemInfo";
        QTest::newRow("member with args") << "bool vlywallet::KeyFile::Load(const QString&, int)"
                                          << "vlywallet::KeyFile::Load";
        QTest::newRow("no return type") << "vlywallet::Foo::Foo(QObject*)"
                                        << "vlywallet::Foo::Foo";
        // The return type is dropped even when it has a scope and template arguments of its own.
        QTest::newRow("template return") << "std::vector<int> ns::make(int)"
                                         << "ns::make";
        // A lambda is reported under the function that contains it: the name ends at the first
        // parameter list, here the one of run().
        QTest::newRow("lambda") << "vlywallet::A::run()::<lambda()>"
                                << "vlywallet::A::run";
        // With no parameter list to cut at, the whole text is the name.
        QTest::newRow("no parenthesis") << "main"
                                        << "main";
        // Clang writes unnamed scopes into the qualifier.
        QTest::newRow("clang anonymous namespace")
            << "static int (anonymous namespace)::sample::Widget::logFromMember(Severity)"
            << "(anonymous namespace)::sample::Widget::logFromMember";
        QTest::newRow("clang anonymous namespace inside a namespace")
            << "void vlywallet::(anonymous namespace)::refuse(const std::string &)"
            << "vlywallet::(anonymous namespace)::refuse";
        QTest::newRow("clang lambda") << "auto vlywallet::A::run()::(anonymous class)::operator()() const"
                                      << "vlywallet::A::run";
        // Both uses of a parenthesis meet here: the first belongs to the name, the second, in
        // f(int), ends it, and all that follows is dropped.
        QTest::newRow("clang lambda in an anonymous namespace")
            << "auto (anonymous namespace)::f(int)::(anonymous class)::operator()() const"
            << "(anonymous namespace)::f";
        QTest::newRow("gcc anonymous namespace") << "int {anonymous}::sample::Widget::logFromMember(Severity)"
                                                 << "{anonymous}::sample::Widget::logFromMember";
    }
    void functionNameIsCutFromTheSignature()
    {
        QFETCH(QString, signature);
        QFETCH(QString, name);
        QCOMPARE(QString::fromStdString(functionName(signature.toStdString())), name);
    }

    void lineFormatMatchesTheRecordLayout_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<QString>("expected");
        // Milliseconds are padded to three digits, so 45 becomes .045. The level names in the rows
        // are padded to five characters, which keeps the columns aligned.
        const QString head = QStringLiteral("2024-03-05 09:07:03.045 ");
        const QString tail = QStringLiteral("[259] [vlywallet::printSystemInfo@167] hello\n");
        QTest::newRow("fatal") << 1 << head + "FATAL " + tail;
        QTest::newRow("error") << 2 << head + "ERROR " + tail;
        QTest::newRow("warning") << 3 << head + "WARN  " + tail;
        QTest::newRow("info") << 4 << head + "INFO  " + tail;
        QTest::newRow("debug") << 5 << head + "DEBUG " + tail;
        QTest::newRow("verbose") << 6 << head + "VERB  " + tail;
        QTest::newRow("none") << 0 << head + "NONE  " + tail;
        // 9 is no named severity. It prints as NONE, like 0, so a stray value still gives a
        // well-formed line.
        QTest::newRow("out of range") << 9 << head + "NONE  " + tail;
    }
    void lineFormatMatchesTheRecordLayout()
    {
        QFETCH(int, severity);
        QFETCH(QString, expected);
        std::tm local {};
        // std::tm counts years from 1900 and months from 0, so tm_mon = 2 is March.
        local.tm_year = 2024 - 1900;
        local.tm_mon = 2;
        local.tm_mday = 5;
        local.tm_hour = 9;
        local.tm_min = 7;
        local.tm_sec = 3;
        // -1 leaves it to mktime to find out whether daylight saving applies. The line shows local
        // time, so the expected text is the same in whatever zone the test runs.
        local.tm_isdst = -1;
        const auto time
            = std::chrono::system_clock::from_time_t(std::mktime(&local)) + std::chrono::milliseconds(45);
        const std::string line = formatLine(time, static_cast<Severity>(severity), 259,
                                            "vlywallet::printSystemInfo", 167, "hello");
        QCOMPARE(QString::fromStdString(line), expected);
    }

    void macroRecordsCarryFunctionAndLine()
    {
        auto sink = std::make_shared<MemorySink>();
        Logger::instance().addSink(sink);
        const int line = sample::Widget::logFromMember(Severity::Info);
        QCOMPARE(sink->lines.size(), size_t(1));
        const QString text = QString::fromStdString(sink->lines.front());
        // Group 1 is the line number; the group for the two spellings of the unnamed namespace
        // does not capture. The record's own newline is part of the pattern.
        const QRegularExpression shape(QStringLiteral(
            R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} INFO  \[\d+\] \[)"
            R"((?:\{anonymous\}|\(anonymous namespace\))::sample::Widget::logFromMember@(\d+)\] member 42\n$)"));
        const auto match = shape.match(text);
        QVERIFY2(match.hasMatch(), qPrintable(text));
        QCOMPARE(match.captured(1).toInt(), line);
    }

    void maximumSeverityFiltersRecords()
    {
        auto sink = std::make_shared<MemorySink>();
        Logger::instance().addSink(sink);
        // Smaller numbers are more severe: Warning is 3, so 1 to 3 pass while Info (4) and Debug
        // (5) are dropped.
        Logger::instance().setMaxSeverity(Severity::Warning);
        // Counts how often the streamed operand is evaluated. Staying at 0 shows that a filtered
        // macro skips the whole expression, so code with side effects must not be placed in a log
        // statement.
        int built = 0;
        auto expensive = [&] {
            ++built;
            return "x";
        };
        LOGI << expensive();
        LOGD << expensive();
        LOGW << "kept";
        LOGE << "kept";
        QCOMPARE(built, 0);
        QCOMPARE(sink->lines.size(), size_t(2));
        // None is 0, below Fatal at 1, so even fatal records are dropped and the count stays at 2.
        Logger::instance().setMaxSeverity(Severity::None);
        LOGF << "dropped";
        QCOMPARE(sink->lines.size(), size_t(2));
    }

    void everySinkGetsTheSameLineInOrder()
    {
        auto first = std::make_shared<MemorySink>();
        auto second = std::make_shared<MemorySink>();
        Logger::instance().addSink(first);
        Logger::instance().addSink(second);
        LOGV << "both";
        QCOMPARE(first->lines.size(), size_t(1));
        QCOMPARE(first->lines, second->lines);
    }

    void newFileStartsWithByteOrderMarkAndLaterRunsAppend()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("vlywallet.log"));
        {
            // The block ends the sink's life, which closes the file before the next sink opens it.
            FileSink sink(path.toStdString());
            QVERIFY2(!QFile::exists(path), "the file is opened at the first line, not before");
            sink.write("first\n");
        }
        QCOMPARE(QFile(path).permissions() & (QFile::ReadOwner | QFile::WriteOwner),
                 QFile::ReadOwner | QFile::WriteOwner);
        {
            // A second sink on the same path stands for a later run: it appends, and writes no
            // second mark because the file already has content.
            FileSink sink(path.toStdString());
            sink.write("second\n");
        }
        // EF BB BF is the UTF-8 byte order mark. The literal is split after it because a hex
        // escape takes in as many hex digits as follow, and the f of "first" is one.
        QCOMPARE(readAll(path),
                 QByteArray("\xEF\xBB\xBF"
                            "first\nsecond\n"));
    }

    // The log tells what the wallet did: owner-only whatever the umask, and an older file that
    // others could read is tightened when it is opened.
    void fileIsOwnerOnly_data()
    {
        QTest::addColumn<int>("existingMode");
        // A negative mode means that no file exists beforehand.
        QTest::newRow("new file") << -1;
        QTest::newRow("existing 0644 file") << 0644;
        QTest::newRow("existing 0666 file") << 0666;
    }
    void fileIsOwnerOnly()
    {
        QFETCH(int, existingMode);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("vlywallet.log"));
        if (existingMode >= 0) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("\xEF\xBB\xBF"
                      "old\n");
            old.close();
            // chmod sets exactly this mode, whereas the mode given when a file is created is
            // reduced by the umask.
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(existingMode)), 0);
        }
        // With a umask of 0 no permission bits are masked out, so 0600 has to come from the sink
        // itself. The umask belongs to the whole process and is restored before the checks, which
        // may return early.
        const mode_t previous = ::umask(0);
        {
            FileSink sink(path.toStdString());
            sink.write("new\n");
        }
        ::umask(previous);
        QCOMPARE(modeOf(path), 0600);
        QVERIFY(readAll(path).endsWith("new\n"));
    }

    void existingEmptyFileGetsTheMark()
    {
        // The mark depends on the file being empty, not on its being new.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("empty.log"));
        QFile touch(path);
        QVERIFY(touch.open(QIODevice::WriteOnly));
        touch.close();
        FileSink sink(path.toStdString());
        sink.write("a\n");
        // The sink is still alive here, so the line must have reached the file during write() and
        // not when the sink is destroyed.
        QCOMPARE(readAll(path),
                 QByteArray("\xEF\xBB\xBF"
                            "a\n"));
    }

    void unopenableFileDropsLinesWithoutFailing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing-folder/vlywallet.log"));
        FileSink sink(path.toStdString());
        sink.write("lost\n");
        // From here on the path could be opened. That the file still does not exist shows there is
        // no second attempt.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("missing-folder")));
        sink.write("still lost: the sink opens once\n");
        QVERIFY(!QFile::exists(path));
    }

    void linesFromManyThreadsNeverInterleave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("threads.log"));
        Logger::instance().addSink(std::make_shared<FileSink>(path.toStdString()));
        constexpr int threads = 8;
        constexpr int perThread = 500;
        const std::string payload(200, 'p');
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value because the loop changes it while the threads run. The other
            // locals can be references, since all workers are joined before they go out of scope.
            workers.emplace_back([&, t] {
                for (int i = 0; i < perThread; ++i) {
                    LOGI << "t" << t << " i" << i << ' ' << payload;
                }
            });
        }
        // Joining comes before the sinks are removed; a thread still logging after that would lose
        // its lines.
        for (auto &worker : workers) {
            worker.join();
        }
        // The test keeps no pointer of its own to the sink, so the logger is what holds it until
        // here.
        Logger::instance().removeAllSinks();

        QByteArray content = readAll(path);
        QVERIFY(content.startsWith("\xEF\xBB\xBF"));
        content.remove(0, 3);
        const QList<QByteArray> lines = content.split('\n');
        // 8 threads with 500 lines each make 4000. The split also yields an empty piece after the
        // last newline, hence 4001.
        QCOMPARE(lines.size(), threads * perThread + 1);
        QVERIFY(lines.last().isEmpty());
        // A torn or mixed line fails on the exact run of 200 p. t\d allows one digit, enough for
        // threads 0 to 7, and the order among threads is not checked.
        const QRegularExpression shape(
            QStringLiteral(R"(^\S+ \S+ INFO  \[\d+\] \[\S+@\d+\] t\d i\d+ p{200}$)"));
        for (int i = 0; i < lines.size() - 1; ++i) {
            QVERIFY2(shape.match(QString::fromUtf8(lines.at(i))).hasMatch(), lines.at(i).constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"

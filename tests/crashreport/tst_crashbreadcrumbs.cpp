#include "crashreport/breadcrumblog.h"
#include "crashreport/reportreader.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

using vlywallet::crashreport::Breadcrumb;
using vlywallet::crashreport::BreadcrumbLevel;
using vlywallet::crashreport::BreadcrumbLog;
using vlywallet::crashreport::ReportReader;

namespace {

std::string textOf(const Breadcrumb &crumb)
{
    return std::string(crumb.text, crumb.length);
}

void record(BreadcrumbLog &log, const std::string &text, std::int64_t timeMs = 0)
{
    log.record(BreadcrumbLevel::Info, timeMs, text.data(), text.size());
}

} // namespace

class TestCrashBreadcrumbs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ringKeepsTheNewest()
    {
        auto log = std::make_unique<BreadcrumbLog>();
        Breadcrumb crumb;
        QVERIFY(!log->read(0, crumb));
        for (int i = 0; i < 250; ++i) {
            log->record(static_cast<BreadcrumbLevel>(i % 5), 1000 + i, std::to_string(i).data(),
                        std::to_string(i).size());
        }
        QCOMPARE(log->count(), quint64(250));
        QVERIFY(!log->read(149, crumb));
        QVERIFY(!log->read(250, crumb));
        for (std::uint64_t ordinal = 150; ordinal < 250; ++ordinal) {
            QVERIFY(log->read(ordinal, crumb));
            QCOMPARE(textOf(crumb), std::to_string(ordinal));
            QCOMPARE(crumb.timeMs, std::int64_t(1000 + ordinal));
            QCOMPARE(crumb.level, static_cast<BreadcrumbLevel>(ordinal % 5));
        }
    }

    void textIsOneLine_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("stored");

        QTest::newRow("plain") << QByteArray("hello") << QByteArray("hello");
        QTest::newRow("line feed") << QByteArray("a\nb") << QByteArray("a\\nb");
        QTest::newRow("carriage return and tab") << QByteArray("a\r\tb") << QByteArray("a\\r\\tb");
        QTest::newRow("backslash") << QByteArray("C:\\n") << QByteArray("C:\\\\n");
        QTest::newRow("other control characters") << QByteArray("a\x01\x1f\x7f"
                                                                "b")
                                                  << QByteArray("a???b");
        QTest::newRow("UTF-8") << QByteArray("gr\xc3\xbc\xc3\x9f") << QByteArray("gr\xc3\xbc\xc3\x9f");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }

    void textIsOneLine()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, stored);

        auto log = std::make_unique<BreadcrumbLog>();
        record(*log, message.toStdString());
        Breadcrumb crumb;
        QVERIFY(log->read(0, crumb));
        QCOMPARE(QByteArray::fromStdString(textOf(crumb)), stored);
        QVERIFY(!textOf(crumb).empty() || message.isEmpty());
        // Reading a report gives back what was logged (control characters aside).
        if (!message.contains('\x01')) {
            QCOMPARE(QByteArray::fromStdString(ReportReader::unescape(textOf(crumb))), message);
        }
    }

    void longTextIsCutAtCharacterBoundary_data()
    {
        QTest::addColumn<int>("filler");
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("expectedLength");

        const int capacity = int(Breadcrumb::kTextCapacity);
        QTest::newRow("two-byte character fits") << capacity - 2 << QByteArray("\xc3\xbc") << capacity;
        QTest::newRow("two-byte character does not fit")
            << capacity - 1 << QByteArray("\xc3\xbc") << capacity - 1;
        QTest::newRow("four-byte character does not fit")
            << capacity - 3 << QByteArray("\xf0\x9f\x98\x80") << capacity - 3;
        QTest::newRow("escape does not fit") << capacity - 1 << QByteArray("\n") << capacity - 1;
        QTest::newRow("far too long") << capacity * 3 << QByteArray() << capacity;
    }

    void longTextIsCutAtCharacterBoundary()
    {
        QFETCH(int, filler);
        QFETCH(QByteArray, tail);
        QFETCH(int, expectedLength);

        auto log = std::make_unique<BreadcrumbLog>();
        record(*log, std::string(std::size_t(filler), 'a') + tail.toStdString());
        Breadcrumb crumb;
        QVERIFY(log->read(0, crumb));
        QCOMPARE(int(crumb.length), expectedLength);
        QVERIFY(QString::fromUtf8(crumb.text, crumb.length).toUtf8() == QByteArray(crumb.text, crumb.length));
    }

    void readerNeverSeesAHalfWrittenSlot()
    {
        // A writer keeps replacing messages whose text is derived from their time; whatever
        // the reader copies out must belong together.
        auto log = std::make_unique<BreadcrumbLog>();
        std::atomic<bool> stop {false};
        std::thread writer([&] {
            for (std::int64_t i = 0; !stop.load(); ++i) {
                const std::string text
                    = std::to_string(i) + std::string(std::size_t(50 + i % 300), char('a' + i % 26));
                log->record(BreadcrumbLevel::Debug, i, text.data(), text.size());
            }
        });
        QElapsedTimer started;
        started.start();
        while (log->count() < 2 * BreadcrumbLog::kCapacity && started.elapsed() < 30000) {
            std::this_thread::yield();
        }
        int consistent = 0;
        int mismatched = 0;
        Breadcrumb crumb;
        for (int round = 0; round < 200000; ++round) {
            const std::uint64_t count = log->count();
            // The oldest held messages are the ones the writer overwrites next.
            if (!log->read(count - BreadcrumbLog::kCapacity + std::uint64_t(round % 3), crumb)) {
                continue;
            }
            const std::int64_t i = crumb.timeMs;
            const std::string expected
                = std::to_string(i) + std::string(std::size_t(50 + i % 300), char('a' + i % 26));
            if (textOf(crumb) == expected && crumb.ordinal == std::uint64_t(i)) {
                ++consistent;
            } else {
                ++mismatched;
            }
        }
        stop.store(true);
        writer.join();
        QCOMPARE(mismatched, 0);
        QVERIFY(consistent > 0);
    }
};

QTEST_GUILESS_MAIN(TestCrashBreadcrumbs)
#include "tst_crashbreadcrumbs.moc"

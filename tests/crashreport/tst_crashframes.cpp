#include "crashreport/envelopebuilder.h"
#include "crashreport/framesymbol.h"
#include "crashreport/reportreader.h"

#include <QTest>

using vlywallet::crashreport::CrashReport;
using vlywallet::crashreport::EnvelopeBuilder;
using vlywallet::crashreport::FrameSymbol;
using vlywallet::crashreport::ReportReader;

class TestCrashFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<quint64>("address");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("function");
        QTest::addColumn<qint64>("moduleBase"); // -1: not known

        QTest::newRow("C symbol") << "/lib/x86_64-linux-gnu/libc.so.6(abort+0xd7)[0x7f12a0c4d4f2]" << true
                                  << quint64(0x7f12a0c4d4f2) << "/lib/x86_64-linux-gnu/libc.so.6"
                                  << "abort"
                                  << "abort" << qint64(-1);
        QTest::newRow("C++ symbol") << "./vlywallet(_ZN9vlywallet9VlyWallet4initEv+0x10)[0x55d0c0de1000]"
                                    << true << quint64(0x55d0c0de1000) << "./vlywallet"
                                    << "_ZN9vlywallet9VlyWallet4initEv"
                                    << "vlywallet::VlyWallet::init()" << qint64(-1);
        QTest::newRow("offset into module")
            << "./vlywallet(+0x1234)[0x555555556234]" << true << quint64(0x555555556234) << "./vlywallet"
            << ""
            << "" << qint64(0x555555555000);
        QTest::newRow("empty parentheses") << "./vlywallet()[0x10]" << true << quint64(0x10) << "./vlywallet"
                                           << ""
                                           << "" << qint64(-1);
        QTest::newRow("address only") << "[0x7ffc00001000]" << true << quint64(0x7ffc00001000) << ""
                                      << ""
                                      << "" << qint64(-1);
        QTest::newRow("no address") << "./vlywallet(main+0x1)" << false << quint64(0) << ""
                                    << ""
                                    << "" << qint64(-1);
        QTest::newRow("address not hex") << "./vlywallet(main+0x1)[0xzz]" << false << quint64(0) << ""
                                         << ""
                                         << "" << qint64(-1);
        QTest::newRow("empty") << "" << false << quint64(0) << ""
                               << ""
                               << "" << qint64(-1);
    }

    void frameLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QFETCH(quint64, address);
        QFETCH(QString, module);
        QFETCH(QString, symbol);
        QFETCH(QString, function);
        QFETCH(qint64, moduleBase);

        const std::optional<FrameSymbol> frame = FrameSymbol::parse(line.toStdString());
        QCOMPARE(bool(frame), valid);
        if (!frame) {
            return;
        }
        QCOMPARE(quint64(frame->address), address);
        QCOMPARE(QString::fromStdString(frame->module), module);
        QCOMPARE(QString::fromStdString(frame->symbol), symbol);
        QCOMPARE(QString::fromStdString(frame->function), function);
        QCOMPARE(frame->moduleBase ? qint64(*frame->moduleBase) : qint64(-1), moduleBase);
    }

    void eventStackStartsAtInterruptedFrame_data()
    {
        QTest::addColumn<bool>("knowProgramCounter");
        QTest::addColumn<QStringList>("expected");

        // Innermost first, as the handler wrote them: handler, signal return, fault, caller.
        QTest::newRow("program counter found") << true << QStringList {"0x400", "0x300"};
        QTest::newRow("program counter unknown") << false << QStringList {"0x400", "0x300", "0x200", "0x100"};
    }

    void eventStackStartsAtInterruptedFrame()
    {
        QFETCH(bool, knowProgramCounter);
        QFETCH(QStringList, expected);

        CrashReport report;
        report.signalNumber = 11;
        report.frames = {"./app(_Z7handlerv+0x1)[0x100]", "/lib/libc.so.6(+0x3bfd0)[0x200]",
                         "./app(_Z5faultv+0x4)[0x300]", "./app(main+0x20)[0x400]"};
        if (knowProgramCounter) {
            report.programCounter = 0x300;
        }
        const nlohmann::json frames
            = EnvelopeBuilder::event(report)["exception"]["values"][0]["stacktrace"]["frames"];
        QStringList addresses;
        for (const auto &frame : frames) {
            addresses << QString::fromStdString(frame["instruction_addr"].get<std::string>());
        }
        QCOMPARE(addresses, expected);
        if (knowProgramCounter) {
            QCOMPARE(QString::fromStdString(frames[1]["function"].get<std::string>()),
                     QStringLiteral("fault()"));
        }
    }

    void envelopeSurvivesBrokenText()
    {
        // A message cut inside a character, or a release with stray bytes, must not stop the
        // envelope from being built.
        CrashReport report;
        report.signalNumber = 6;
        report.release = "v\xff";
        report.breadcrumbs.push_back({"debug", 0, "half \xc3"});
        const std::string envelope = EnvelopeBuilder::build(report, "http://k@h/1", 0);
        const std::size_t lastLine = envelope.rfind('\n');
        QVERIFY(lastLine != std::string::npos);
        const nlohmann::json event = nlohmann::json::parse(envelope.substr(lastLine + 1));
        QCOMPARE(QString::fromStdString(event["exception"]["values"][0]["type"].get<std::string>()),
                 QStringLiteral("SIGABRT"));
        QCOMPARE(event["breadcrumbs"]["values"].size(), std::size_t(1));
    }

    void incompleteReportIsRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");

        const QByteArray first = QByteArray(vlywallet::crashreport::kReportFirstLine) + "\n";
        QTest::newRow("complete") << first + "signal 11 SIGSEGV\ncrumb info 5 a\\nb\nend\n" << true;
        QTest::newRow("no end line") << first + "signal 11 SIGSEGV\ncrumb info 5 a\n" << false;
        QTest::newRow("no signal") << first + "time 5\nend\n" << false;
        QTest::newRow("other first line") << QByteArray("something else\nsignal 11 SIGSEGV\nend\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }

    void incompleteReportIsRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        const std::optional<CrashReport> report = ReportReader::parse(text.toStdString());
        QCOMPARE(bool(report), valid);
        if (report) {
            QCOMPARE(report->breadcrumbs.size(), std::size_t(1));
            QCOMPARE(QString::fromStdString(report->breadcrumbs[0].message), QStringLiteral("a\nb"));
            QCOMPARE(report->breadcrumbs[0].timeMs, std::int64_t(5));
        }
    }
};

QTEST_GUILESS_MAIN(TestCrashFrames)
#include "tst_crashframes.moc"

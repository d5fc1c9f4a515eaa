#include "electrum/trafficlog.h"

#include <QTest>

using nlohmann::json;
using vlywallet::electrum::kMaxLoggedLineSize;
using vlywallet::electrum::ReceivedLineText;
using vlywallet::electrum::SentLineText;

namespace {

/// An unspent list whose compact text is far longer than what the log keeps.
json LongList(int entries)
{
    json list = json::array();
    for (int i = 0; i < entries; ++i)
        list.push_back({{"tx_hash", std::string(64, 'a')}, {"tx_pos", i}, {"value", 0}, {"height", 5}});
    return {{"jsonrpc", "2.0"}, {"id", "x"}, {"result", list}};
}

bool IsUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), int(text.size())).toUtf8()
        == QByteArray(text.data(), int(text.size()));
}

} // namespace

class TestTrafficLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shortLinesAreLoggedWhole()
    {
        const json answer = json::parse(R"({"id": "x",  "result": {"confirmed": 5, "unconfirmed": 0}})");
        QCOMPARE(ReceivedLineText(answer, 60),
                 std::string(R"({"id":"x","result":{"confirmed":5,"unconfirmed":0}})"));
        QCOMPARE(SentLineText("{\"method\": \"m\"}\n"), std::string("{\"method\": \"m\"}"));
    }

    void longLinesKeepTheirBeginningAndLength_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("just over the cap") << 20;
        QTest::newRow("a long unspent list") << 10000;
    }
    void longLinesKeepTheirBeginningAndLength()
    {
        QFETCH(int, entries);
        const json answer = LongList(entries);
        const std::string whole = answer.dump();
        QVERIFY(whole.size() > kMaxLoggedLineSize);

        const std::string received = ReceivedLineText(answer, qint64(whole.size()) + 1);
        QCOMPARE(received,
                 whole.substr(0, kMaxLoggedLineSize) + " ... (" + std::to_string(whole.size() + 1)
                     + " bytes)");

        const QByteArray line = QByteArray::fromStdString(whole) + '\n';
        QCOMPARE(SentLineText(line),
                 whole.substr(0, kMaxLoggedLineSize) + " ... (" + std::to_string(whole.size()) + " bytes)");
    }

    void aCutNeverSplitsACharacter_data()
    {
        QTest::addColumn<int>("shift"); // bytes of ASCII before the first multi-byte character
        for (int shift = 0; shift < 4; ++shift)
            QTest::newRow(qPrintable(QString::number(shift))) << shift;
    }
    void aCutNeverSplitsACharacter()
    {
        QFETCH(int, shift);
        // "€" is 3 bytes and "𝄞" 4, so some shift puts a character across the cut.
        std::string text(std::size_t(shift), 'a');
        while (text.size() < 3 * kMaxLoggedLineSize)
            text += "\xe2\x82\xac\xf0\x9d\x84\x9e";
        const json value = text;
        const std::string received = ReceivedLineText(value, 99999);
        QVERIFY(IsUtf8(received));
        const std::size_t kept = received.find(" ... (99999 bytes)");
        QVERIFY(kept != std::string::npos);
        QVERIFY(kept <= kMaxLoggedLineSize && kept + 3 >= kMaxLoggedLineSize);
        QVERIFY(IsUtf8(SentLineText(QByteArray::fromStdString(text))));
    }
};

QTEST_GUILESS_MAIN(TestTrafficLog)
#include "tst_trafficlog.moc"

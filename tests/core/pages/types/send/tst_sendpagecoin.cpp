#include "fixtures/send/sendtestchain.h"
#include "fixtures/send/sendtestworld.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

using namespace vlywallet;
using namespace vlywallet::testing;

namespace {

const QString kNoUtxos = QStringLiteral("No UTXOs to use for this transaction!");
const QString kNotCalculated
    = QStringLiteral("Build transaction for VLY failed, satoshis amount not calculated");
const QString kZero = QStringLiteral("Build transaction for VLY failed, satoshis amount are equal zero");
const QString kNotEnough = QStringLiteral("UTXOs (VLY) balance is not enough to make this transaction");
const QString kBadDestination
    = QStringLiteral("Build transaction for VLY failed, can not decode destination address");
const QString kBadTxid
    = QStringLiteral("Build transaction for VLY failed, an unspent output has an invalid transaction id");
const QString kBadIndex
    = QStringLiteral("Build transaction for VLY failed, an unspent output has an invalid output index");
const QString kEmptyBroadcast = QStringLiteral("Failed to send transaction!");

// The label hashed here is hashed again where the paid output's script is checked, so both places
// must use the same label.
QString destination()
{
    return SendTestChain::Address(SendTestChain::KeyHash(QStringLiteral("destination")));
}

/// Unspent outputs of the given values; output i spends index i % 3 of its own transaction.
nlohmann::json unspentOf(const QList<qint64> &values, int badTxidAt = -1, qint64 badPos = 0,
                         int badPosAt = -1)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < values.size(); ++i) {
        const QString txid = i == badTxidAt ? QStringLiteral("xyz") : SendTestChain::TxId(QString::number(i));
        list.push_back(SendTestChain::Unspent(txid, i == badPosAt ? badPos : i % 3, values[i]));
    }
    return list;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the rows of its namesake. The two names must therefore stay in step.
class TestSendPageCoin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void ownScriptIsTheIndexedOne();
    void coinSendPaysDestinationAndChange_data();
    void coinSendPaysDestinationAndChange();
    void coinSendFailures_data();
    void coinSendFailures();
    void propertiesNotifyEveryWrite();

private:
    // Shared by all slots. Rows that take outputs from the server never write the cache, so they
    // depend on the reset in init() leaving it empty.
    SendTestWorld m_world;
};

void TestSendPageCoin::initTestCase()
{
    // QVERIFY2 returns from the slot on failure, and a failure in initTestCase() keeps the test
    // slots from running at all.
    QVERIFY2(m_world.SetUp(), qPrintable(m_world.Failure()));
}

void TestSendPageCoin::init()
{
    // Qt Test calls init() before each data row as well as before each plain slot, so scripted
    // answers, recorded requests and cache rows must not carry over between rows.
    QVERIFY2(m_world.Reset(), qPrintable(m_world.Failure()));
}

void TestSendPageCoin::ownScriptIsTheIndexedOne()
{
    // Change goes to, and inputs are signed against, the script the server indexes the wallet by.
    QByteArray digest = QCryptographicHash::hash(SendTestWorld::OwnScript(), QCryptographicHash::Sha256);
    // The server's protocol writes a script hash as the SHA-256 digest in reversed byte order, so
    // the bytes are turned round before they become hex.
    std::reverse(digest.begin(), digest.end());
    QCOMPARE(QString::fromLatin1(digest.toHex()), SendTestWorld::ScriptHash());
}

void TestSendPageCoin::coinSendPaysDestinationAndChange_data()
{
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<bool>("fromCache");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<quint64>("paid");
    QTest::addColumn<quint64>("change");
    QTest::addColumn<int>("badTxidAt");

    QTest::newRow("value 0 skipped, walk stops when covered")
        << QList<qint64> {5, 0, 3, 7} << true << "0.00000006" << QList<int> {0, 2} << quint64(6) << quint64(2)
        << -1;
    QTest::newRow("same outputs from the server") << QList<qint64> {5, 0, 3, 7} << false << "0.00000006"
                                                  << QList<int> {0, 2} << quint64(6) << quint64(2) << -1;
    QTest::newRow("exact amount, no change output")
        << QList<qint64> {100000000} << true << "1" << QList<int> {0} << quint64(100000000) << quint64(0)
        << -1;
    QTest::newRow("comma is the decimal point")
        << QList<qint64> {200000000} << false << "1,5" << QList<int> {0} << quint64(150000000)
        << quint64(50000000) << -1;
    QTest::newRow("1,000 is one coin") << QList<qint64> {100000000} << true << "1,000" << QList<int> {0}
                                       << quint64(100000000) << quint64(0) << -1;
    QTest::newRow("ninth decimal zero") << QList<qint64> {20000000} << true << "0.100000000" << QList<int> {0}
                                        << quint64(10000000) << quint64(10000000) << -1;
    QTest::newRow("whole coins over two outputs")
        << QList<qint64> {1000000000, 1000000000} << true << "12" << QList<int> {0, 1} << quint64(1200000000)
        << quint64(800000000) << -1;
    QTest::newRow("negative values skipped")
        << QList<qint64> {-4, 9} << true << "0.00000004" << QList<int> {1} << quint64(4) << quint64(5) << -1;
    QTest::newRow("outputs after the cover are not read")
        << QList<qint64> {5, 3} << true << "0.00000005" << QList<int> {0} << quint64(5) << quint64(0) << 1;
    QList<qint64> ones;
    QList<int> all;
    for (int i = 0; i < 253; ++i) {
        ones << 1;
        all << i;
    }
    QTest::newRow("253 inputs: three-byte input count")
        << ones << true << "0.00000253" << all << quint64(253) << quint64(0) << -1;
}

void TestSendPageCoin::coinSendPaysDestinationAndChange()
{
    QFETCH(QList<qint64>, values);
    QFETCH(bool, fromCache);
    QFETCH(QString, amount);
    QFETCH(QList<int>, inputs);
    QFETCH(quint64, paid);
    QFETCH(quint64, change);
    QFETCH(int, badTxidAt);

    const nlohmann::json unspent = unspentOf(values, badTxidAt);
    if (fromCache)
        QVERIFY(m_world.PutUtxos(unspent));
    else
        m_world.ServeUnspent(unspent);
    const auto cachedBefore = m_world.CachedUtxos();

    QVERIFY2(m_world.RunCoinSend(destination(), amount), qPrintable(m_world.Failure()));
    // The server answered with the id of what it got, and that is the id shown.
    QCOMPARE(m_world.OutcomeText(), QStringLiteral("Tx hash: ") + m_world.SentId());
    QVERIFY(m_world.Succeeded());

    // Rows of the cache are used without asking the server; an empty cache asks under the wallet's hash.
    const auto listRequests
        = m_world.Server().ReceivedRequests(QStringLiteral("blockchain.scripthash.listunspent"));
    QCOMPARE(listRequests.size(), fromCache ? 0 : 1);
    if (!fromCache)
        QCOMPARE(QString::fromStdString(listRequests[0]["params"][0].get<std::string>()),
                 SendTestWorld::ScriptHash());

    bitcoin::transaction tx;
    QVERIFY2(m_world.SingleBroadcast(tx), qPrintable(m_world.Failure()));
    QCOMPARE(int(tx.inputs().size()), inputs.size());
    for (int i = 0; i < inputs.size(); ++i) {
        const auto &spent = unspent[size_t(inputs[i])];
        QString why;
        QVERIFY2(SendTestChain::CheckInput(tx, size_t(i),
                                           QString::fromStdString(spent["tx_hash"].get<std::string>()),
                                           spent["tx_pos"].get<qint64>(), SendTestWorld::OwnScript(),
                                           SendTestWorld::PublicKey(), why),
                 qPrintable(why));
    }

    QCOMPARE(tx.outputs().size(), change ? size_t(2) : size_t(1));
    QCOMPARE(quint64(tx.outputs()[0].value()), paid);
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()),
             SendTestChain::PayKeyHashScript(SendTestChain::KeyHash(QStringLiteral("destination"))));
    if (change) {
        QCOMPARE(quint64(tx.outputs()[1].value()), change);
        QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[1].script()), SendTestWorld::OwnScript());
    }

    // No fee and nothing written to the cache.
    quint64 spent = 0;
    for (int index : inputs)
        spent += quint64(values[index]);
    QCOMPARE(paid + change, spent);
    QCOMPARE(m_world.CachedUtxos(), cachedBefore);
}

void TestSendPageCoin::coinSendFailures_data()
{
    QTest::addColumn<QList<qint64>>("cached");
    QTest::addColumn<QList<qint64>>("served");
    QTest::addColumn<QString>("serverError");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("badTxidAt");
    QTest::addColumn<qint64>("badPos");
    QTest::addColumn<QString>("broadcast");
    QTest::addColumn<QString>("expected");

    const QString dest = destination();
    const QList<qint64> none;
    const QList<qint64> coins {100000000};
    const QString ok = QStringLiteral("accept");

    QTest::newRow("unspent request fails") << none << none << "Server is busy"
                                           << "1" << dest << -1 << qint64(0) << ok << "Server is busy";
    QTest::newRow("no outputs anywhere, before the amount")
        << none << none << QString() << "" << dest << -1 << qint64(0) << ok << kNoUtxos;
    for (const char *text : {"1,000.5", "0.000000001", "-1", "1e3", " 1", "1 ", "0x10", "1.2.3", "١"})
        QTest::newRow(qPrintable(QStringLiteral("amount '%1'").arg(QString::fromUtf8(text))))
            << coins << none << QString() << QString::fromUtf8(text) << dest << -1 << qint64(0) << ok
            << kNotCalculated;
    QTest::newRow("amount above 64 bits") << coins << none << QString() << "184467440737.09551616" << dest
                                          << -1 << qint64(0) << ok << kNotCalculated;
    for (const char *text : {"", "0", "0.00000000", "."})
        QTest::newRow(qPrintable(QStringLiteral("zero amount '%1'").arg(QLatin1String(text))))
            << coins << none << QString() << QString::fromLatin1(text) << dest << -1 << qint64(0) << ok
            << kZero;
    QTest::newRow("only asset outputs") << QList<qint64> {0, 0} << none << QString() << "0.00000001" << dest
                                        << -1 << qint64(0) << ok << kNotEnough;
    QTest::newRow("outputs fall short by one") << QList<qint64> {5, 3} << none << QString() << "0.00000009"
                                               << dest << -1 << qint64(0) << ok << kNotEnough;
    QTest::newRow("server outputs fall short") << none << QList<qint64> {5} << QString() << "0.00000006"
                                               << dest << -1 << qint64(0) << ok << kNotEnough;
    QTest::newRow("address not Base58") << coins << none << QString() << "1"
                                        << "0OIl" << -1 << qint64(0) << ok << kBadDestination;
    QTest::newRow("25-byte Bitcoin address")
        << coins << none << QString() << "1"
        << "1BoatSLRHtKNngkdXEeobR76b53LETtpyT" << -1 << qint64(0) << ok << kBadDestination;
    QTest::newRow("empty address") << coins << none << QString() << "1"
                                   << "" << -1 << qint64(0) << ok << kBadDestination;
    // Decodes to 28 bytes, but is no address of this chain: paid, the coins would be lost.
    const QByteArray hash = SendTestChain::KeyHash(QStringLiteral("destination"));
    QTest::newRow("a typo of the address")
        << coins << none << QString() << "1" << SendTestChain::Typo(dest, 20) << -1 << qint64(0) << ok
        << kBadDestination;
    QTest::newRow("another chain's checksum")
        << coins << none << QString() << "1" << SendTestChain::AddressWith(hash, "40a0cbea", "01020304") << -1
        << qint64(0) << ok << kBadDestination;
    QTest::newRow("other version bytes")
        << coins << none << QString() << "1" << SendTestChain::AddressWith(hash, "00c5a1e2", "9d3a62c5") << -1
        << qint64(0) << ok << kBadDestination;
    QTest::newRow("pay-to-script-hash address")
        << coins << none << QString() << "1" << SendTestChain::AddressWith(hash, "185f3fad", "9d3a62c5") << -1
        << qint64(0) << ok << kBadDestination;
    QTest::newRow("amount checked before address") << coins << none << QString() << "abc"
                                                   << "" << -1 << qint64(0) << ok << kNotCalculated;
    QTest::newRow("selected output with a bad transaction id")
        << coins << none << QString() << "1" << dest << 0 << qint64(0) << ok << kBadTxid;
    QTest::newRow("transaction id checked before address") << coins << none << QString() << "1"
                                                           << "" << 0 << qint64(0) << ok << kBadTxid;
    QTest::newRow("negative output index")
        << coins << none << QString() << "1" << dest << -1 << qint64(-1) << ok << kBadIndex;
    QTest::newRow("output index beyond 32 bits")
        << coins << none << QString() << "1" << dest << -1 << qint64(4294967296LL) << ok << kBadIndex;
    QTest::newRow("server answers the broadcast with an empty text")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << "empty" << kEmptyBroadcast;
    QTest::newRow("server refuses the broadcast")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << "refuse"
        << "bad-txns-inputs-missingorspent";
    // Any answer but the id of the transaction sent leaves the user unsure it went out.
    const QString otherId = SendTestChain::TxId(QStringLiteral("another transaction"));
    QTest::newRow("server answers with another transaction's id")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << otherId
        << SendTestWorld::OtherIdText(otherId);
    QTest::newRow("server answers the id in capitals")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << "capitals"
        << SendTestWorld::OtherIdText("{SENT}");
    QTest::newRow("server answers with markup, not an id")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << "<b>sent</b>\n"
        << SendTestWorld::OtherIdText("?b?sent?/b??");
    QTest::newRow("server answers with a long text")
        << coins << none << QString() << "1" << dest << -1 << qint64(0) << QString(200, QLatin1Char('7'))
        << SendTestWorld::OtherIdText(QString(80, QLatin1Char('7')) + "...");
}

void TestSendPageCoin::coinSendFailures()
{
    QFETCH(QList<qint64>, cached);
    QFETCH(QList<qint64>, served);
    QFETCH(QString, serverError);
    QFETCH(QString, amount);
    QFETCH(QString, address);
    QFETCH(int, badTxidAt);
    QFETCH(qint64, badPos);
    QFETCH(QString, broadcast);
    QFETCH(QString, expected);

    const int badPosAt = badPos != 0 ? 0 : -1;
    QVERIFY(m_world.PutUtxos(unspentOf(cached, badTxidAt, badPos, badPosAt)));
    if (serverError.isEmpty())
        m_world.ServeUnspent(unspentOf(served));
    else
        m_world.Server().SetError(QStringLiteral("blockchain.scripthash.listunspent"), 1, serverError);
    const QString broadcastMethod = QStringLiteral("blockchain.transaction.broadcast");
    m_world.AnswerBroadcasts(broadcast);

    QVERIFY2(m_world.RunCoinSend(address, amount), qPrintable(m_world.Failure()));
    QVERIFY(!m_world.Succeeded());
    expected = m_world.WithSentId(expected);
    QCOMPARE(m_world.OutcomeText(), expected);

    // Only a transaction that was built reaches the server.
    const bool built = broadcast != QLatin1String("accept");
    QCOMPARE(m_world.RequestCount(broadcastMethod), built ? 1 : 0);
    // Every failure text is logged at warning severity.
    const QStringList warnings = m_world.WarningLines();
    QVERIFY2(std::any_of(warnings.begin(), warnings.end(),
                         [&](const QString &line) { return line.endsWith(expected); }),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

void TestSendPageCoin::propertiesNotifyEveryWrite()
{
    SendPage &page = m_world.Page();
    QSignalSpy amountSpy(&page, &SendPage::coinsAmountChanged);
    QSignalSpy coinsAddressSpy(&page, &SendPage::coinsSendAddressChanged);
    QSignalSpy assetsAddressSpy(&page, &SendPage::assetsSendAddressChanged);
    // The second pass writes the same texts again and must still notify, so a setter that returns
    // early on an equal value would leave the counts at 1.
    for (int i = 0; i < 2; ++i) {
        // Writing by name goes through the property system. A name the class does not declare
        // would only create a dynamic property and emit none of these signals, which the counts
        // would show.
        page.setProperty("coinsAmount", QStringLiteral("1.5"));
        page.setProperty("coinsSendAddress", QStringLiteral("addr"));
        page.setProperty("assetsSendAddress", QStringLiteral("other"));
    }
    QCOMPARE(amountSpy.count(), 2);
    QCOMPARE(coinsAddressSpy.count(), 2);
    QCOMPARE(assetsAddressSpy.count(), 2);
    QCOMPARE(page.property("coinsAmount").toString(), QStringLiteral("1.5"));
    QCOMPARE(page.property("coinsSendAddress").toString(), QStringLiteral("addr"));
    QCOMPARE(page.property("assetsSendAddress").toString(), QStringLiteral("other"));

    // A send works on copies and leaves the texts as they were.
    m_world.ServeUnspent(nlohmann::json::array());
    // The same texts are passed in again. With no outputs in the cache or on the server the send
    // ends at its first check, so "addr" need not be a valid address.
    QVERIFY(m_world.RunCoinSend(QStringLiteral("addr"), QStringLiteral("1.5")));
    QCOMPARE(m_world.OutcomeText(), kNoUtxos);
    QCOMPARE(page.coinsAmount(), QStringLiteral("1.5"));
    QCOMPARE(page.coinsSendAddress(), QStringLiteral("addr"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file must be included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSendPageCoin)
#include "tst_sendpagecoin.moc"

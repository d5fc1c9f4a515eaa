#include "fixtures/send/sendtestchain.h"
#include "fixtures/send/sendtestworld.h"

#include <QtTest>

using namespace vlywallet;
using namespace vlywallet::testing;

// A process whose wallet holds no key: nothing can be signed, and nothing may be broadcast.
class TestSendPageWithoutKey : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void coinSendCannotSign();
    void assetSendCannotSign();
    void badDestinationIsNamedBeforeTheMissingKey_data();
    void badDestinationIsNamedBeforeTheMissingKey();
    void serverCannotBeAskedWithoutScriptHash();

private:
    void checkNothingBroadcast();
    void putCoins();
    void putAssetFunding();

    SendTestWorld m_world;
};

namespace {

const QString kSignFailed = QStringLiteral("Failed to sign transaction, aborting!");

QString destination()
{
    return SendTestChain::Address(SendTestChain::KeyHash(QStringLiteral("destination")));
}

} // namespace

void TestSendPageWithoutKey::initTestCase()
{
    QVERIFY2(m_world.SetUp(false), qPrintable(m_world.Failure()));
}

void TestSendPageWithoutKey::init()
{
    QVERIFY2(m_world.Reset(), qPrintable(m_world.Failure()));
}

// A failed compare here returns from this helper only, not from the calling test, so the tests
// call it as their last step.
void TestSendPageWithoutKey::checkNothingBroadcast()
{
    QCOMPARE(m_world.RequestCount(QStringLiteral("blockchain.transaction.broadcast")), 0);
}

void TestSendPageWithoutKey::putCoins()
{
    nlohmann::json unspent = nlohmann::json::array();
    unspent.push_back(SendTestChain::Unspent(SendTestChain::TxId(QStringLiteral("coins")), 0, 100000000));
    QVERIFY(m_world.PutUtxos(unspent));
}

/// One unspent output of value 0 that holds 5 of asset "A".
void TestSendPageWithoutKey::putAssetFunding()
{
    const QString txid = SendTestChain::TxId(QStringLiteral("funding"));
    const QList<Holding> holdings {{QStringLiteral("A"), 5, SendTestChain::TxId(QStringLiteral("issue A"))}};
    const QByteArray script = SendTestChain::AssetScript(SendTestChain::KeyHash(QStringLiteral("someone")),
                                                         SendTestChain::Payload(holdings));
    nlohmann::json vouts = nlohmann::json::array();
    vouts.push_back(SendTestChain::Vout(0, script, SendTestChain::Assets(holdings)));
    QVERIFY(m_world.PutTransaction(SendTestChain::Transaction(txid, vouts)));
    nlohmann::json unspent = nlohmann::json::array();
    unspent.push_back(SendTestChain::Unspent(txid, 0, 0));
    QVERIFY(m_world.PutUtxos(unspent));
}

void TestSendPageWithoutKey::coinSendCannotSign()
{
    putCoins();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_world.RunCoinSend(destination(), QStringLiteral("0.5")), qPrintable(m_world.Failure()));
    QCOMPARE(m_world.OutcomeText(), kSignFailed);
    QVERIFY(!m_world.Succeeded());
    checkNothingBroadcast();
}

void TestSendPageWithoutKey::assetSendCannotSign()
{
    putAssetFunding();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_world.RunAssetSend(QVariantMap {{QStringLiteral("A"), 2}}, destination()),
             qPrintable(m_world.Failure()));
    QCOMPARE(m_world.OutcomeText(), kSignFailed);
    QVERIFY(!m_world.Succeeded());
    checkNothingBroadcast();
}

void TestSendPageWithoutKey::badDestinationIsNamedBeforeTheMissingKey_data()
{
    QTest::addColumn<bool>("assets");
    QTest::addColumn<QString>("expected");
    QTest::newRow("coin") << false
                          << QStringLiteral(
                                 "Build transaction for VLY failed, can not decode destination address");
    QTest::newRow("asset") << true
                           << QStringLiteral(
                                  "Build transaction for Asset failed, can not decode destination address");
}

void TestSendPageWithoutKey::badDestinationIsNamedBeforeTheMissingKey()
{
    // A typo in the address is what the user can mend; it is reported before the missing key.
    QFETCH(bool, assets);
    QFETCH(QString, expected);
    QString typo = destination();
    typo.back() = typo.back() == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
    if (assets) {
        putAssetFunding();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_world.RunAssetSend(QVariantMap {{QStringLiteral("A"), 2}}, typo),
                 qPrintable(m_world.Failure()));
    } else {
        putCoins();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(m_world.RunCoinSend(typo, QStringLiteral("0.5")), qPrintable(m_world.Failure()));
    }
    QCOMPARE(m_world.OutcomeText(), expected);
    QVERIFY(!m_world.Succeeded());
    checkNothingBroadcast();
}

void TestSendPageWithoutKey::serverCannotBeAskedWithoutScriptHash()
{
    // An empty cache sends the coin send to the server, under a script hash there is none of.
    QVERIFY2(m_world.RunCoinSend(destination(), QStringLiteral("0.5")), qPrintable(m_world.Failure()));
    QVERIFY(!m_world.Succeeded());
    QVERIFY2(
        m_world.OutcomeText().startsWith(QStringLiteral("Failed to send transaction, unexpected error: ")),
        qPrintable(m_world.OutcomeText()));
    QCOMPARE(m_world.RequestCount(QStringLiteral("blockchain.scripthash.listunspent")), 0);
    checkNothingBroadcast();
}

QTEST_GUILESS_MAIN(TestSendPageWithoutKey)
#include "tst_sendpagewithoutkey.moc"

#include "fixtures/send/sendtestchain.h"
#include "fixtures/send/sendtestworld.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

using namespace vlywallet;
using namespace vlywallet::testing;

// One send at a time, whoever asks, and an outcome that waits on the send object until a screen
// takes it: a screen left while its send ran shows the outcome on the next visit.
class TestSendPageLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void secondSendWaitsForTheFirst_data();
    void secondSendWaitsForTheFirst();
    void outcomeWaitsUntilTaken_data();
    void outcomeWaitsUntilTaken();

private:
    /// Starts a coin send whose broadcast the server holds; false when none arrived.
    bool startHeldCoinSend();
    /// Answers the held broadcast: with the transaction's own id, or with a refusal.
    void answerHeld(bool accept);

    SendTestWorld m_world;
    nlohmann::json m_held;
};

namespace {

const char *const kBroadcast = "blockchain.transaction.broadcast";
const QString kRefusal = QStringLiteral("bad-txns-inputs-missingorspent");

QString destination()
{
    return SendTestChain::Address(SendTestChain::KeyHash(QStringLiteral("destination")));
}

} // namespace

void TestSendPageLock::initTestCase()
{
    QVERIFY2(m_world.SetUp(), qPrintable(m_world.Failure()));
}

void TestSendPageLock::init()
{
    QVERIFY2(m_world.Reset(), qPrintable(m_world.Failure()));
    // The page outlives the tests; an earlier test's outcome may still wait on it.
    (void)m_world.Page().takeOutcome();
    m_held = nlohmann::json();
    m_world.Server().SetHandler(QLatin1String(kBroadcast), [this](const nlohmann::json &request) {
        m_held = request;
        return ElectrumReply::None();
    });
    nlohmann::json unspent = nlohmann::json::array();
    unspent.push_back(SendTestChain::Unspent(SendTestChain::TxId(QStringLiteral("coins")), 0, 500000000));
    QVERIFY(m_world.PutUtxos(unspent));
}

bool TestSendPageLock::startHeldCoinSend()
{
    SendPage &page = m_world.Page();
    page.setCoinsSendAddress(destination());
    page.setCoinsAmount(QStringLiteral("1"));
    page.sendVly();
    return QTest::qWaitFor([this] { return !m_held.is_null(); }, 15000);
}

void TestSendPageLock::answerHeld(bool accept)
{
    nlohmann::json answer = {{"jsonrpc", "2.0"}, {"id", m_held.at("id")}};
    if (accept)
        answer["result"]
            = SendTestChain::RawTxId(QString::fromStdString(m_held.at("params").at(0).get<std::string>()))
                  .toStdString();
    else
        answer["error"] = {{"code", -26}, {"message", kRefusal.toStdString()}};
    m_world.Server().SendLine(QByteArray::fromStdString(answer.dump()));
}

void TestSendPageLock::secondSendWaitsForTheFirst_data()
{
    QTest::addColumn<bool>("secondIsAssets");
    QTest::newRow("coins, then coins") << false;
    QTest::newRow("coins, then assets") << true;
}

void TestSendPageLock::secondSendWaitsForTheFirst()
{
    QFETCH(bool, secondIsAssets);
    SendPage &page = m_world.Page();
    QSignalSpy sendingChanged(&page, &SendPage::sendingChanged);
    QSignalSpy successes(&page, &SendPage::sendSuccess);
    QSignalSpy errors(&page, &SendPage::sendError);
    QVERIFY(!page.sending());
    QVERIFY(startHeldCoinSend());
    QVERIFY(page.sending());
    QCOMPARE(sendingChanged.size(), 1);

    if (secondIsAssets)
        page.sendAssets(QVariantMap {{QStringLiteral("A"), 1}});
    else
        page.sendVly();
    QVERIFY(page.sending());
    QVERIFY2(
        m_world.WarningLines().join(QLatin1Char('\n')).contains(QStringLiteral("A send is still running")),
        qPrintable(m_world.WarningLines().join(QLatin1Char('\n'))));

    answerHeld(true);
    QTRY_VERIFY_WITH_TIMEOUT(!page.sending(), 15000);
    QThreadPool::globalInstance()->waitForDone(15000);
    QCoreApplication::processEvents();
    // The refused call started no task: one outcome, one broadcast.
    QCOMPARE(successes.size() + errors.size(), 1);
    QCOMPARE(successes.size(), 1);
    QCOMPARE(m_world.RequestCount(QLatin1String(kBroadcast)), 1);
    QCOMPARE(sendingChanged.size(), 2);

    // Once the lock is gone, the next send starts.
    m_held = nlohmann::json();
    QVERIFY(startHeldCoinSend());
    QVERIFY(page.sending());
    answerHeld(false);
    QTRY_VERIFY_WITH_TIMEOUT(!page.sending(), 15000);
    QCOMPARE(errors.size(), 1);
}

void TestSendPageLock::outcomeWaitsUntilTaken_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accepted") << true;
    QTest::newRow("refused") << false;
}

void TestSendPageLock::outcomeWaitsUntilTaken()
{
    QFETCH(bool, accepted);
    SendPage &page = m_world.Page();
    bool onMainThread = true;
    // The connection ends with this row, before the flag it writes goes out of scope.
    QObject rowScope;
    connect(&page, &SendPage::sendingChanged, &rowScope, [&onMainThread] {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
    });
    QSignalSpy outcomeChanged(&page, &SendPage::hasOutcomeChanged);
    QVERIFY(startHeldCoinSend());
    QVERIFY(!page.hasOutcome());

    answerHeld(accepted);
    QTRY_VERIFY_WITH_TIMEOUT(page.hasOutcome(), 15000);
    QVERIFY(!page.sending());
    QVERIFY(onMainThread);
    QCOMPARE(outcomeChanged.size(), 1);
    // Nobody took it: it stays, as the page has no timer that clears it.
    QCoreApplication::processEvents();
    QVERIFY(page.hasOutcome());

    const QVariantMap outcome = page.takeOutcome();
    QCOMPARE(outcome.value(QStringLiteral("success")).toBool(), accepted);
    const QString text = outcome.value(QStringLiteral("text")).toString();
    if (accepted)
        QVERIFY2(text.startsWith(QStringLiteral("Tx hash: ")), qPrintable(text));
    else
        QCOMPARE(text, kRefusal);
    QVERIFY(!page.hasOutcome());
    QCOMPARE(outcomeChanged.size(), 2);
    // Taken once only.
    QCOMPARE(page.takeOutcome(), QVariantMap());
    QCOMPARE(outcomeChanged.size(), 2);
}

QTEST_GUILESS_MAIN(TestSendPageLock)
#include "tst_sendpagelock.moc"

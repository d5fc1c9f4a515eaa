/*
 * Runs asset sends through the send page against a scripted local server and checks the result. A
 * data row gives the unspent outputs, where they and their funding transactions can be found, and
 * the assets selected. `install()` lays that out in the cache or on the server, `RunAssetSend`
 * performs one send, and the test compares the outcome text and the received broadcast with the
 * row. One `SendTestWorld` serves the whole run and is reset before each row, so `install()` has
 * to follow the reset and precede the send. Expected scripts come from `SendTestChain`, except
 * where a test spells out the bytes.
 */
#include "fixtures/send/sendtestchain.h"
#include "fixtures/send/sendtestworld.h"

#include <QtTest>

#include <algorithm>
#include <limits>

using namespace vlywallet;
using namespace vlywallet::testing;

namespace {

/// One unspent output offered to the asset send, with what its funding transaction says of it.
struct Candidate
{
    QList<Holding> holdings;
    // Coins on the output, in units of 1/100000000 of a coin. The expected sends pass over an
    // output where this is not 0, whatever assets it holds.
    qint64 value {0};
    /// tx_pos; the funding transaction has `outputs` outputs (0: just enough to hold it).
    qint64 pos {0};
    int outputs {0};
    /// Overrides: the transaction id, the funding output's script hex and its asset list (JSON).
    QString txid;
    // May be text that is not hex: `install()` then hands the text itself to the send.
    QString scriptHex;
    // Replaces only the asset list the funding transaction reports; the script is still built from
    // `holdings`, so a row can break the one and leave the other intact.
    QString assetsJson;
    /// False: neither the cache nor the server knows the funding transaction.
    bool known {true};
};

} // namespace

// QTest stores column values as `QVariant`, which needs these declarations. They must stand at
// global scope, which is why the unnamed namespace closes here and opens again below, and they
// must precede the first `addColumn` or `QFETCH` of the types.
Q_DECLARE_METATYPE(QList<Candidate>)
Q_DECLARE_METATYPE(QList<Holding>)

namespace {

// These texts are compared whole with the outcome, and a logged warning has to end with the same
// text. Rewording a message in the send page therefore means changing it here too.
const QString kNoUtxos = QStringLiteral("No UTXOs to use for this transaction!");
const QString kBadDestination
    = QStringLiteral("Build transaction for Asset failed, can not decode destination address");
const QString kEmptyBroadcast = QStringLiteral("Failed to send transaction!");
const QString kBeyond = QStringLiteral("Build transaction for Asset failed, an unspent output lies beyond "
                                       "the outputs of its funding transaction");
const QString kIncomplete = QStringLiteral("Build transaction for Asset failed, an asset of an unspent "
                                           "output has no name, issue id or valid quantity");
const QString kBadTxid
    = QStringLiteral("Build transaction for Asset failed, an unspent output has an invalid transaction id");
const QString kBadScript
    = QStringLiteral("Build transaction for Asset failed, the script of a spent output is not valid hex");
// The limit follows from the push length, which has at most two bytes here: a payload is 4 bytes
// plus 24 for each asset, so 2730 assets take 65524 bytes and fit below 65535, while 2731 would
// take 65548.
const QString kTooMany = QStringLiteral(
    "Build transaction for Asset failed, too many different assets for one output (at most 2730)");

// `missing` is the shortfall, not the amount asked for: 7 wanted against outputs of 3 and 2 gives
// 2.
QString notEnough(const QString &name, qint64 missing)
{
    return QStringLiteral("Not enough assets of type: %1 need additional %2 assets of this type!")
        .arg(name)
        .arg(missing);
}
QString badIssueId(const QString &name)
{
    return QStringLiteral("Build transaction for Asset failed, the issue id of asset %1 is not valid")
        .arg(name);
}
QString countTooSmall(const QString &name)
{
    return QStringLiteral("Build transaction for Asset failed, the count of asset %1 must be at least 1")
        .arg(name);
}
QString tooLarge(const QString &name)
{
    return QStringLiteral("Build transaction for Asset failed, the quantity of asset %1 is too large")
        .arg(name);
}

// Derived from the name alone, so a holding in a candidate and the same holding in an expected
// payload agree without passing the id around.
QString issueId(const QString &name)
{
    return SendTestChain::TxId(QStringLiteral("issue ") + name);
}

// An empty `id` means the default for the name, so a holding without an issue id cannot be made
// here; the row for that case writes its asset list as JSON.
Holding h(const QString &name, qint64 qty, const QString &id = QString())
{
    return Holding {name, qty, id.isEmpty() ? issueId(name) : id};
}

// The plain case: no coins, output 0 of its own funding transaction, which is obtainable. Rows
// change single fields of the result for anything else.
Candidate c(const QList<Holding> &holdings)
{
    Candidate candidate;
    candidate.holdings = holdings;
    return candidate;
}

/// `count` distinct assets of quantity 1, named n0000, n0001, ...
QList<Holding> manyAssets(int count)
{
    // The number is padded to four digits so that the order of the names is also the order of the
    // numbers; unpadded, n10 would sort before n2.
    QList<Holding> holdings;
    for (int i = 0; i < count; ++i)
        holdings << h(QStringLiteral("n%1").arg(i, 4, 10, QLatin1Char('0')), 1);
    return holdings;
}

// Selects the full quantity of each holding, so nothing is left to return. A name listed twice
// would keep only its last quantity, as `insert` replaces.
QVariantMap allOf(const QList<Holding> &holdings)
{
    QVariantMap map;
    for (const Holding &holding : holdings)
        map.insert(holding.name, holding.qty);
    return map;
}

// The hash is kept apart from the address because the tests need both: the address goes into the
// send, the hash into the script expected in the first output.
QByteArray destinationHash()
{
    return SendTestChain::KeyHash(QStringLiteral("asset destination"));
}

QString destination()
{
    return SendTestChain::Address(destinationHash());
}

/// What one candidate became on the chain and in the unspent list.
struct Installed
{
    QString txid;
    qint64 pos {0};
    // The script the input's signature is checked against, so it has to match what the funding
    // transaction showed to the send.
    QByteArray fundingScript;
};

/// Puts the candidates where the send will look: unspent outputs in the cache ("cache"), only on
/// the server with a cache that cannot be read ("server"), or the server failing ("serverError");
/// funding transactions in the cache or on the server.
QList<Installed> install(SendTestWorld &world, const QList<Candidate> &candidates, const QString &utxoSource,
                         bool transactionsCached)
{
    // Stays parallel to `candidates`: entry i describes candidate i, and the `inputs` column of
    // the data rows indexes both.
    QList<Installed> installed;
    nlohmann::json unspent = nlohmann::json::array();
    QList<nlohmann::json> served;
    for (int i = 0; i < candidates.size(); ++i) {
        const Candidate &candidate = candidates[i];
        Installed entry;
        // The index keeps the default ids distinct, so two equal candidates are still two outputs.
        // Giving two candidates the same `txid` and `pos` makes them one output listed twice.
        entry.txid = candidate.txid.isEmpty() ? SendTestChain::TxId(QStringLiteral("funding %1").arg(i))
                                              : candidate.txid;
        entry.pos = candidate.pos;
        entry.fundingScript = candidate.scriptHex.isEmpty()
            ? SendTestChain::AssetScript(SendTestWorld::OwnKeyHash(),
                                         SendTestChain::Payload(candidate.holdings))
            : QByteArray::fromHex(candidate.scriptHex.toLatin1());
        // With no count given, position 2 yields three outputs, 0 to 2. A position outside the
        // transaction needs an explicit count: for -1 the default would come to no outputs at all.
        const int outputs = candidate.outputs ? candidate.outputs : int(candidate.pos) + 1;
        nlohmann::json vouts = nlohmann::json::array();
        for (int n = 0; n < outputs; ++n) {
            // Never true when `pos` lies outside the outputs, for instance 3 of 2. The funding
            // transaction then has filler outputs only, while the unspent list still points at
            // position 3.
            if (n == candidate.pos) {
                const nlohmann::json assets = candidate.assetsJson.isEmpty()
                    ? SendTestChain::Assets(candidate.holdings)
                    : nlohmann::json::parse(candidate.assetsJson.toStdString());
                // The two sources state amounts differently: the unspent list takes the integer,
                // the verbose transaction takes coins, so 1000 becomes 0.00001 here.
                nlohmann::json vout
                    = SendTestChain::Vout(n, entry.fundingScript, assets, double(candidate.value) / 1e8);
                // `fromHex` skips characters that are not hex digits, so "76a9zz" has already
                // become two valid bytes. Writing the original text back is what lets the invalid
                // hex reach the send.
                if (!candidate.scriptHex.isEmpty())
                    vout["scriptPubKey"]["hex"] = candidate.scriptHex.toStdString();
                vouts.push_back(vout);
            } else {
                // Filler pays the wallet's own key 1 coin and carries no assets, so a send that
                // read the wrong position would find nothing it could use.
                vouts.push_back(SendTestChain::Vout(n, SendTestWorld::OwnScript(), nullptr, 1.0));
            }
        }
        const nlohmann::json funding = SendTestChain::Transaction(entry.txid, vouts);
        // An unknown transaction is left out of both places, yet its output is still added to the
        // unspent list below, so the send learns of it and then fails to look it up.
        if (candidate.known) {
            if (transactionsCached)
                world.PutTransaction(funding);
            else
                served << funding;
        }
        unspent.push_back(SendTestChain::Unspent(entry.txid, candidate.pos, candidate.value));
        installed << entry;
    }
    // Called even with an empty list: when the transactions are cached, the server answers every
    // id with an error, so a send that needlessly asked it would fail.
    world.ServeTransactions(served);
    if (utxoSource == QLatin1String("cache")) {
        world.PutUtxos(unspent);
    } else if (utxoSource == QLatin1String("serverError")) {
        // The table has to be unreadable, not just empty. An empty but readable cache is taken as
        // the answer and the server is not asked.
        world.BreakUtxoTable();
        world.Server().SetError(QStringLiteral("blockchain.scripthash.listunspent"), 1,
                                QStringLiteral("Server is busy"));
    } else {
        // Any source other than "cache" and "serverError" ends up here, so a misspelt one in a
        // data row acts as "server".
        world.BreakUtxoTable();
        world.ServeUnspent(unspent);
    }
    return installed;
}

} // namespace

// QTest runs the private slots as tests and pairs `name_data` with `name` by the suffix, so the
// two must be renamed together.
class TestSendPageAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void assetSendMovesSelectedQuantities_data();
    void assetSendMovesSelectedQuantities();
    void assetOutputHasTheTransferLayout();
    void emptySelectionGoesToTheServer();
    void assetSendFailures_data();
    void assetSendFailures();

private:
    // Shared by all tests. The server and its connected client are set up once; what a test leaves
    // behind is cleared by the reset in `init()`.
    SendTestWorld m_world;
};

// A failure here makes QTest skip the tests, which could do nothing without the server and the
// wallet key.
void TestSendPageAssets::initTestCase()
{
    QVERIFY2(m_world.SetUp(), qPrintable(m_world.Failure()));
}

// QTest calls this before each data row too, not only before each function. Rows rely on it: a
// broadcast or cached output left from the row before would upset the counts and comparisons.
void TestSendPageAssets::init()
{
    QVERIFY2(m_world.Reset(), qPrintable(m_world.Failure()));
}

// `inputs` holds indexes into `candidates` in the order the transaction must spend them. `sent` is
// the payload of output 0 and `returned` that of output 1; an empty `returned` means there must be
// no second output. The values of a row follow the order of the columns.
void TestSendPageAssets::assetSendMovesSelectedQuantities_data()
{
    QTest::addColumn<QList<Candidate>>("candidates");
    QTest::addColumn<QString>("utxoSource");
    QTest::addColumn<bool>("transactionsCached");
    QTest::addColumn<QVariantMap>("selected");
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QList<Holding>>("sent");
    QTest::addColumn<QList<Holding>>("returned");

    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    // 3 + 4 covers 7, so the output of 5 is needed for the last 3 and its other 2 come back to the
    // wallet.
    QTest::newRow("3, 4 and 5 of A give 10")
        << QList<Candidate> {c({h(A, 3)}), c({h(A, 4)}), c({h(A, 5)})} << "cache" << true
        << QVariantMap {{A, 10}} << QList<int> {0, 1, 2} << QList<Holding> {h(A, 10)}
        << QList<Holding> {h(A, 2)};
    QTest::newRow("same, all from the server")
        << QList<Candidate> {c({h(A, 3)}), c({h(A, 4)}), c({h(A, 5)})} << "server" << false
        << QVariantMap {{A, 10}} << QList<int> {0, 1, 2} << QList<Holding> {h(A, 10)}
        << QList<Holding> {h(A, 2)};
    QTest::newRow("part of A and all of B from one output")
        << QList<Candidate> {c({h(A, 5), h(B, 3)})} << "cache" << false << QVariantMap {{A, 2}, {B, 3}}
        << QList<int> {0} << QList<Holding> {h(A, 2), h(B, 3)} << QList<Holding> {h(A, 3)};
    // Spending an output consumes everything on it. B was not selected, but must reappear in the
    // change or it would be lost.
    QTest::newRow("the other asset of the spent output returns")
        << QList<Candidate> {c({h(A, 5), h(B, 3)})} << "server" << true << QVariantMap {{A, 5}}
        << QList<int> {0} << QList<Holding> {h(A, 5)} << QList<Holding> {h(B, 3)};
    // Assets are matched by name: 3 + 4 make 7 although the issue ids differ, and the id written
    // for the sum is that of the output used first.
    QTest::newRow("one name from two issue ids: summed, first id")
        << QList<Candidate> {c({h(A, 3, issueId("first"))}), c({h(A, 4, issueId("second"))})} << "cache"
        << true << QVariantMap {{A, 7}} << QList<int> {0, 1} << QList<Holding> {h(A, 7, issueId("first"))}
        << QList<Holding> {};
    Candidate coinOutput = c({h(A, 5)});
    coinOutput.value = 1000;
    // Both outputs hold enough A, so only the 1000 on the first one decides that input 1 is used.
    QTest::newRow("an output with coins is never spent")
        << QList<Candidate> {coinOutput, c({h(A, 5)})} << "cache" << true << QVariantMap {{A, 5}}
        << QList<int> {1} << QList<Holding> {h(A, 5)} << QList<Holding> {};
    QTest::newRow("untouched outputs stay out")
        << QList<Candidate> {c({h(A, 5)}), c({h(B, 5)})} << "cache" << false << QVariantMap {{A, 2}}
        << QList<int> {0} << QList<Holding> {h(A, 2)} << QList<Holding> {h(A, 3)};
    // `QVariantMap` iterates by ascending key, so A is covered first, from candidate 1, and B then
    // from candidate 0. The inputs come out as 1, 0 although the cache lists them the other way
    // round.
    QTest::newRow("inputs in order of first use, names ascending")
        << QList<Candidate> {c({h(B, 1)}), c({h(A, 1)})} << "cache" << true << QVariantMap {{B, 1}, {A, 1}}
        << QList<int> {1, 0} << QList<Holding> {h(A, 1), h(B, 1)} << QList<Holding> {};
    // Holding the name is not enough: candidate 0 has A with quantity 0 and would add an input
    // that contributes nothing and drags B along.
    QTest::newRow("an entry of quantity 0 spends nothing")
        << QList<Candidate> {c({h(A, 0), h(B, 2)}), c({h(A, 3)})} << "cache" << true << QVariantMap {{A, 2}}
        << QList<int> {1} << QList<Holding> {h(A, 2)} << QList<Holding> {h(A, 1)};
    Candidate deep = c({h(B, 4)});
    deep.pos = 2;
    deep.outputs = 4;
    QTest::newRow("output at index 2 of its transaction")
        << QList<Candidate> {c({h(A, 1)}), deep} << "server" << false << QVariantMap {{B, 1}}
        << QList<int> {1} << QList<Holding> {h(B, 1)} << QList<Holding> {h(B, 3)};
    // Listed out of order on purpose of the check: by code unit, capitals come before small
    // letters, so the names run B, Z, a, b.
    const QList<Holding> mixedCase {h(QStringLiteral("b"), 1), h(QStringLiteral("B"), 2),
                                    h(QStringLiteral("a"), 3), h(QStringLiteral("Z"), 4)};
    QTest::newRow("names in ascending code-unit order")
        << QList<Candidate> {c(mixedCase)} << "cache" << true << allOf(mixedCase) << QList<int> {0}
        << mixedCase << QList<Holding> {};
    // The wallet lists names as the server's UTF-8; the send must read them the same way.
    const QString accented = QString::fromUtf8("Caf\xc3\xa9 \xe2\x98\x85");
    QTest::newRow("a name beyond ASCII")
        << QList<Candidate> {c({h(accented, 5)})} << "server" << false << QVariantMap {{accented, 2}}
        << QList<int> {0} << QList<Holding> {h(accented, 2)} << QList<Holding> {h(accented, 3)};
    QTest::newRow("eleven assets: two-byte push length")
        << QList<Candidate> {c(manyAssets(11))} << "cache" << true << allOf(manyAssets(11)) << QList<int> {0}
        << manyAssets(11) << QList<Holding> {};
    QTest::newRow("2730 assets: the largest payload")
        << QList<Candidate> {c(manyAssets(2730))} << "cache" << true << allOf(manyAssets(2730))
        << QList<int> {0} << manyAssets(2730) << QList<Holding> {};
}

void TestSendPageAssets::assetSendMovesSelectedQuantities()
{
    QFETCH(QList<Candidate>, candidates);
    QFETCH(QString, utxoSource);
    QFETCH(bool, transactionsCached);
    QFETCH(QVariantMap, selected);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<Holding>, sent);
    QFETCH(QList<Holding>, returned);

    // Must come before the run: the send reads the cache and the server as they stand when it
    // starts.
    const QList<Installed> installed = install(m_world, candidates, utxoSource, transactionsCached);
    const auto cachedBefore = m_world.CachedUtxos();

    QVERIFY2(m_world.RunAssetSend(selected, destination()), qPrintable(m_world.Failure()));
    // `SentId()` is computed from the bytes the server received, so this ties the id shown to the
    // user to the transaction that was really broadcast.
    QCOMPARE(m_world.OutcomeText(), QStringLiteral("Tx hash: ") + m_world.SentId());
    QVERIFY(m_world.Succeeded());

    bitcoin::transaction tx;
    QVERIFY2(m_world.SingleBroadcast(tx), qPrintable(m_world.Failure()));
    // Compared before the loop because a failed `QCOMPARE` leaves the function, which keeps the
    // indexing below within the inputs.
    QCOMPARE(int(tx.inputs().size()), inputs.size());
    for (int i = 0; i < inputs.size(); ++i) {
        // Signed against the whole script of the spent asset output, payload and DROP included.
        const Installed &spent = installed[inputs[i]];
        QString why;
        QVERIFY2(SendTestChain::CheckInput(tx, size_t(i), spent.txid, spent.pos, spent.fundingScript,
                                           SendTestWorld::PublicKey(), why),
                 qPrintable(why));
    }

    // Change is added only when something is left over; the destination is always output 0 and the
    // change output 1.
    QCOMPARE(tx.outputs().size(), returned.isEmpty() ? size_t(1) : size_t(2));
    for (const auto &output : tx.outputs())
        QCOMPARE(output.value(), uint64_t(0));
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()),
             SendTestChain::AssetScript(destinationHash(), SendTestChain::Payload(sent)));
    if (!returned.isEmpty())
        QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[1].script()),
                 SendTestChain::AssetScript(SendTestWorld::OwnKeyHash(), SendTestChain::Payload(returned)));

    // The send writes nothing to the cache.
    QCOMPARE(m_world.CachedUtxos(), cachedBefore);
    // Funding transactions that came from the server must still be absent from the cache
    // afterwards, and cached ones must still be there.
    for (const Installed &entry : installed)
        QCOMPARE(m_world.IsTransactionCached(entry.txid), transactionsCached);
}

// Compares with bytes written out by hand. The data-driven test builds its expected scripts with
// `SendTestChain::Payload`, so a mistake made alike there and in the send would show only here.
void TestSendPageAssets::assetOutputHasTheTransferLayout()
{
    // The issue id's first 16 bytes 00 01 .. 0f are written reversed; 10 is 0a 00 .. 00.
    const QString id
        = QStringLiteral("000102030405060708090a0b0c0d0e0f") + SendTestChain::TxId("tail").left(32);
    const QList<Candidate> candidates {c({h(QStringLiteral("A"), 25, id), h(QStringLiteral("B"), 1)})};
    install(m_world, candidates, QStringLiteral("cache"), true);

    QVERIFY2(m_world.RunAssetSend(QVariantMap {{QStringLiteral("A"), 10}}, destination()),
             qPrintable(m_world.Failure()));
    bitcoin::transaction tx;
    QVERIFY2(m_world.SingleBroadcast(tx), qPrintable(m_world.Failure()));
    QCOMPARE(tx.outputs().size(), size_t(2));
    // In order: the 25-byte key hash script, the push length 0x1c (28 = 4 + 16 + 8), four fixed
    // bytes, half of the issue id reversed, the quantity as 8 bytes with the lowest first, and
    // DROP. Only the first 16 of the id's 32 bytes enter the payload.
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()).toHex(),
             QByteArray("76a914" + destinationHash().toHex() + "88ac" + "1c" + "73706b71"
                        + "0f0e0d0c0b0a09080706050403020100" + "0a00000000000000" + "75"));

    // The change carries A 15 and B 1: 52 bytes, one-byte push header 0x34.
    const QByteArray change = SendTestChain::ScriptBytes(tx.outputs()[1].script());
    QByteArray keyHash;
    QByteArray payload;
    QVERIFY(SendTestChain::SplitAssetScript(change, keyHash, payload));
    QCOMPARE(keyHash, SendTestWorld::OwnKeyHash());
    // The key hash script takes 3 + 20 + 2 = 25 bytes, so the push header begins at offset 25.
    QCOMPARE(change.mid(25, 1).toHex(), QByteArray("34"));
    QCOMPARE(payload.size(), 52);
    // A's quantity starts after the 4 fixed bytes and the 16 of its issue id; 25 - 10 leaves 15,
    // which is 0x0f.
    QCOMPARE(payload.mid(20, 8).toHex(), QByteArray("0f00000000000000"));

    // Three assets take 76 bytes behind 4c 4c; eleven 268 behind 4d 0c 01.
    const QList<std::pair<int, QByteArray>> headers {{3, "4c4c"}, {11, "4d0c01"}};
    // A single opcode can push at most 75 bytes, so 4 + 3 * 24 = 76 is the first size here that
    // needs 4c and a length byte. 268 exceeds one byte and takes 4d with 0x010c, low byte first.
    for (const auto &[count, header] : headers) {
        // `init()` does not run between the turns of this loop, and `SingleBroadcast` fails once
        // the server has recorded a second transaction.
        QVERIFY(m_world.Reset());
        install(m_world, {c(manyAssets(count))}, QStringLiteral("cache"), true);
        QVERIFY2(m_world.RunAssetSend(allOf(manyAssets(count)), destination()),
                 qPrintable(m_world.Failure()));
        QVERIFY2(m_world.SingleBroadcast(tx), qPrintable(m_world.Failure()));
        // The expected header is hex text, so half its length is the number of bytes to cut out.
        QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()).mid(25, header.size() / 2).toHex(),
                 header);
    }
}

// An empty selection is not refused locally: a transaction without inputs is built and broadcast,
// and the user sees the server's own message, without its error code.
void TestSendPageAssets::emptySelectionGoesToTheServer()
{
    install(m_world, {c({h(QStringLiteral("A"), 5)})}, QStringLiteral("cache"), true);
    m_world.Server().SetError(QStringLiteral("blockchain.transaction.broadcast"), -26,
                              QStringLiteral("bad-txns-vin-empty"));

    QVERIFY2(m_world.RunAssetSend(QVariantMap(), destination()), qPrintable(m_world.Failure()));
    QCOMPARE(m_world.OutcomeText(), QStringLiteral("bad-txns-vin-empty"));
    QVERIFY(!m_world.Succeeded());

    bitcoin::transaction tx;
    // The server records a broadcast even when it answers with an error, so the refused
    // transaction can still be examined.
    QVERIFY2(m_world.SingleBroadcast(tx), qPrintable(m_world.Failure()));
    QVERIFY(tx.inputs().empty());
    QCOMPARE(tx.outputs().size(), size_t(1));
    // The empty payload is the empty push 0x00 before DROP.
    QCOMPARE(SendTestChain::ScriptBytes(tx.outputs()[0].script()).toHex(),
             QByteArray("76a914" + destinationHash().toHex() + "88ac0075"));
}

// `broadcast` also states how far the send gets: "accept" marks a row that must fail before
// anything is broadcast, any other value one that fails on the server's answer. A new row has to
// keep to this, as the test derives the expected number of broadcasts from it.
void TestSendPageAssets::assetSendFailures_data()
{
    QTest::addColumn<QList<Candidate>>("candidates");
    QTest::addColumn<QString>("utxoSource");
    QTest::addColumn<bool>("transactionsCached");
    QTest::addColumn<QVariantMap>("selected");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("broadcast");
    QTest::addColumn<QString>("expected");

    const QString A = QStringLiteral("A");
    const QString B = QStringLiteral("B");
    const QString dest = destination();
    const QString ok = QStringLiteral("accept");
    const QList<Candidate> fiveA {c({h(A, 5)})};
    const QVariantMap twoA {{A, 2}};

    QTest::newRow("cache unreadable, server fails")
        << fiveA << "serverError" << true << twoA << dest << ok << "Server is busy";
    QTest::newRow("cache readable but empty: server not asked")
        << QList<Candidate> {} << "cache" << true << twoA << dest << ok << kNoUtxos;
    QTest::newRow("cache unreadable, server has none")
        << QList<Candidate> {} << "server" << true << twoA << dest << ok << kNoUtxos;
    // The output itself is listed, but its funding transaction is nowhere to be had; the server's
    // error text must reach the user unchanged.
    Candidate unknown = c({h(A, 5)});
    unknown.known = false;
    QTest::newRow("funding transaction unobtainable")
        << QList<Candidate> {unknown} << "cache" << false << twoA << dest << ok
        << "No such mempool or blockchain transaction";
    // Only positions 0 and 1 exist. The position comes from the unspent list and has to be checked
    // against the transaction before it is used as an index.
    Candidate beyond = c({h(A, 5)});
    beyond.pos = 3;
    beyond.outputs = 2;
    QTest::newRow("tx_pos beyond the funding outputs")
        << QList<Candidate> {beyond} << "cache" << true << twoA << dest << ok << kBeyond;
    Candidate negative = c({h(A, 5)});
    negative.pos = -1;
    negative.outputs = 1;
    QTest::newRow("negative tx_pos") << QList<Candidate> {negative} << "server" << false << twoA << dest << ok
                                     << kBeyond;
    // Both entries name the same output, so 5 is counted once and 8 lacks 3. Counted twice, it
    // would pass as 10 and the transaction would spend one output in two inputs.
    Candidate twice = c({h(A, 5)});
    twice.txid = SendTestChain::TxId(QStringLiteral("listed twice"));
    QTest::newRow("an output listed twice counts once")
        << QList<Candidate> {twice, twice} << "cache" << true << QVariantMap {{A, 8}} << dest << ok
        << notEnough(A, 3);
    QTest::newRow("name held by no output")
        << QList<Candidate> {c({h(B, 5)})} << "cache" << true << twoA << dest << ok << notEnough(A, 2);
    QTest::newRow("7 against 3 and 2") << QList<Candidate> {c({h(A, 3)}), c({h(A, 2)})} << "cache" << true
                                       << QVariantMap {{A, 7}} << dest << ok << notEnough(A, 2);
    // A alone could be sent, but a selection goes out whole or not at all.
    QTest::newRow("first name covered, second not")
        << fiveA << "cache" << true << QVariantMap {{A, 1}, {B, 2}} << dest << ok << notEnough(B, 2);
    QTest::newRow("25-byte Bitcoin address")
        << fiveA << "cache" << true << twoA << "1BoatSLRHtKNngkdXEeobR76b53LETtpyT" << ok << kBadDestination;
    QTest::newRow("address not Base58")
        << fiveA << "cache" << true << twoA << "0OIl" << ok << kBadDestination;
    // Decodes to 28 bytes, but is no address of this chain: paid, the assets would be lost.
    QTest::newRow("a typo of the address")
        << fiveA << "cache" << true << twoA << SendTestChain::Typo(dest, 7) << ok << kBadDestination;
    QTest::newRow("another chain's checksum")
        << fiveA << "cache" << true << twoA
        << SendTestChain::AddressWith(destinationHash(), "40a0cbea", "01020304") << ok << kBadDestination;
    QTest::newRow("pay-to-script-hash address")
        << fiveA << "cache" << true << twoA
        << SendTestChain::AddressWith(destinationHash(), "185f3fad", "9d3a62c5") << ok << kBadDestination;
    QTest::newRow("server answers the broadcast with an empty text")
        << fiveA << "cache" << true << twoA << dest << "empty" << kEmptyBroadcast;
    QTest::newRow("server refuses the broadcast") << fiveA << "cache" << true << twoA << dest << "refuse"
                                                  << "bad-txns-inputs-missingorspent";
    // The id that was sent is unknown while the rows are made, so `OtherIdText` leaves "{sent}" in
    // the text and the test fills it in after the run.
    const QString otherId = SendTestChain::TxId(QStringLiteral("another transaction"));
    QTest::newRow("server answers with another transaction's id")
        << fiveA << "cache" << true << twoA << dest << otherId << SendTestWorld::OtherIdText(otherId);
    QTest::newRow("server answers with a text that is no id")
        << fiveA << "cache" << true << twoA << dest << "OK" << SendTestWorld::OtherIdText("OK");

    // Each list differs from a good one in a single field, and the script is still built from the
    // intact holding, so the failure can only come from that field.
    const std::string id = issueId(A).toStdString();
    const QList<std::pair<const char *, std::string>> incomplete {
        {"asset without name", R"([{"issuetxid":")" + id + R"(","qty":5}])"},
        {"asset without issue id", R"([{"name":"A","qty":5}])"},
        {"asset without quantity", R"([{"name":"A","issuetxid":")" + id + R"("}])"},
        {"asset with negative quantity", R"([{"name":"A","issuetxid":")" + id + R"(","qty":-5}])"},
    };
    for (const auto &[name, json] : incomplete) {
        Candidate broken = c({h(A, 5)});
        broken.assetsJson = QString::fromStdString(json);
        QTest::newRow(name) << QList<Candidate> {broken} << "cache" << true << twoA << dest << ok
                            << kIncomplete;
    }
    // Replacing two digits keeps the full length, so it is the content that is refused here and
    // the length in the next row: 30 digits are 15 bytes, one too few.
    QTest::newRow("issue id not hex")
        << QList<Candidate> {c({h(A, 5, QStringLiteral("zz") + issueId(A).mid(2))})} << "cache" << true
        << twoA << dest << ok << badIssueId(A);
    QTest::newRow("issue id shorter than 16 bytes") << QList<Candidate> {c({h(A, 5, issueId(A).left(30))})}
                                                    << "cache" << true << twoA << dest << ok << badIssueId(A);
    // The empty address is invalid as well; the text expected shows which of the two checks speaks
    // first.
    QTest::newRow("issue id checked before address")
        << QList<Candidate> {c({h(A, 5, QStringLiteral("00ff"))})} << "cache" << true << twoA << "" << ok
        << badIssueId(A);
    Candidate badScript = c({h(A, 5)});
    badScript.scriptHex = QStringLiteral("76a9zz");
    QTest::newRow("funding script not hex")
        << QList<Candidate> {badScript} << "cache" << true << twoA << dest << ok << kBadScript;
    // The server does serve a transaction under this id, so the lookup succeeds and the id is
    // refused later, when it has to become an input.
    Candidate badTxid = c({h(A, 5)});
    badTxid.txid = QStringLiteral("xyz");
    QTest::newRow("selected output with a bad transaction id")
        << QList<Candidate> {badTxid} << "cache" << false << twoA << dest << ok << kBadTxid;
    QTest::newRow("count 0") << fiveA << "cache" << true << QVariantMap {{A, 0}} << dest << ok
                             << countTooSmall(A);
    QTest::newRow("count -1") << fiveA << "cache" << true << QVariantMap {{A, -1}} << dest << ok
                              << countTooSmall(A);
    // Text that does not convert to a number gets the same message as a count of 0.
    QTest::newRow("count not a number")
        << fiveA << "cache" << true << QVariantMap {{A, QStringLiteral("many")}} << dest << ok
        << countTooSmall(A);
    // No output holds B, so checking the counts after the selection would report a shortage of B
    // instead.
    QTest::newRow("count refused before selection")
        << fiveA << "cache" << true << QVariantMap {{A, 1}, {B, 0}} << dest << ok << countTooSmall(B);
    Candidate tooMany = c(manyAssets(2731));
    // One asset too many for a push, so the funding output gets the wallet's plain script instead
    // of one built from the holdings. Its asset list still names all 2731, which is what the send
    // reads.
    tooMany.scriptHex = QString::fromLatin1(SendTestWorld::OwnScript().toHex());
    QTest::newRow("2731 assets do not fit one push")
        << QList<Candidate> {tooMany} << "cache" << true << allOf(manyAssets(2731)) << dest << ok << kTooMany;
    const qint64 max = std::numeric_limits<qint64>::max();
    // Taking B 2 spends both outputs, so their A has to return in one sum. Twice the largest
    // `qint64` does not fit, and the send must fail rather than write a wrapped quantity.
    QTest::newRow("returned quantities overflow")
        << QList<Candidate> {c({h(A, max), h(B, 1)}), c({h(A, max), h(B, 1)})} << "cache" << true
        << QVariantMap {{B, 2}} << dest << ok << tooLarge(A);
}

void TestSendPageAssets::assetSendFailures()
{
    QFETCH(QList<Candidate>, candidates);
    QFETCH(QString, utxoSource);
    QFETCH(bool, transactionsCached);
    QFETCH(QVariantMap, selected);
    QFETCH(QString, address);
    QFETCH(QString, broadcast);
    QFETCH(QString, expected);

    install(m_world, candidates, utxoSource, transactionsCached);
    const QString broadcastMethod = QStringLiteral("blockchain.transaction.broadcast");
    // The answer has to be in place before the run, since the broadcast is part of it.
    m_world.AnswerBroadcasts(broadcast);

    QVERIFY2(m_world.RunAssetSend(selected, address), qPrintable(m_world.Failure()));
    QVERIFY(!m_world.Succeeded());
    // Only possible after the run, because the id comes from the broadcast the server received.
    // Texts without the placeholder pass through unchanged.
    expected = m_world.WithSentId(expected);
    QCOMPARE(m_world.OutcomeText(), expected);

    // Shows that a send refused locally really put nothing on the network, which the failure text
    // alone would not prove.
    QCOMPARE(m_world.RequestCount(broadcastMethod), broadcast != QLatin1String("accept") ? 1 : 0);
    // Only an unreadable cache sends the send to the server for unspent outputs.
    QCOMPARE(m_world.RequestCount(QStringLiteral("blockchain.scripthash.listunspent")),
             utxoSource == QLatin1String("cache") ? 0 : 1);
    // The failure must also reach the log. The comparison looks at the end of a line, so a prefix
    // before the text does no harm, and other warnings may stand beside it.
    const QStringList warnings = m_world.WarningLines();
    QVERIFY2(std::any_of(warnings.begin(), warnings.end(),
                         [&](const QString &line) { return line.endsWith(expected); }),
             qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Creates a `QCoreApplication`, so the tests have an event loop but need no display. The moc file
// is included after it because the class with `Q_OBJECT` is defined in this source file rather
// than in a header.
QTEST_GUILESS_MAIN(TestSendPageAssets)
#include "tst_sendpageassets.moc"

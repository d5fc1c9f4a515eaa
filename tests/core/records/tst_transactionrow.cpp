/*
 * Checks how a verbose transaction, parsed from JSON, becomes one row of the transaction list. The
 * data method pairs JSON texts with the fields expected of the row, and the test method parses a
 * text, calls MakeTransactionRow with the wallet's own address and compares field by field. Amount
 * and recipient come from the first output, the sender from the second output's addresses or else
 * the own address. Fields missing from the JSON are allowed and have fixed fallbacks, which many
 * of the rows cover.
 */
#include "core/records/transactionrow.h"

#include <QTest>

using vlywallet::Data::MakeTransactionRow;
using vlywallet::Data::Transaction;
namespace tv = vlywallet::electrum::transaction_verbose;

namespace {

// The fallback sender; it appears in none of the JSON texts, so finding it in a row proves that
// the fallback was used.
const QString kOwnAddress = QStringLiteral("1OwnWalletAddress");

// Two outputs: the first pays "1To", the second (change) belongs to "1From".
QByteArray twoOutputs(const QByteArray &firstValue, const QByteArray &firstAssets = "null")
{
    // Both arguments are pasted in unquoted and must be JSON themselves: "0.5" becomes a number,
    // and the default "null" stands for an output without assets.
    return R"({"txid":"t1","confirmations":1,"blocktime":1600000000,"vout":[
        {"value":)"
        + firstValue + R"(,"n":0,"scriptPubKey":{"addresses":["1To"]},"assets":)" + firstAssets + R"(},
        {"value":1,"n":1,"scriptPubKey":{"addresses":["1From"]}}]})";
}

} // namespace

class TestTransactionRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowFollowsTheTransaction_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("status");
        QTest::addColumn<QVariant>("amount");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<qint64>("blocktime");
        const int confirmed = int(Transaction::Status::Confirmed);
        const int pending = int(Transaction::Status::Pending);

        QTest::newRow("coin amount") << twoOutputs("0.5") << confirmed << QVariant(0.5) << "1From"
                                     << "1To" << qint64(1600000000);
        // With a coin value of 0 the amount turns into text, one "name : qty" per asset, joined by
        // commas without a space.
        QTest::newRow("assets named") << twoOutputs("0", R"([{"name":"A","qty":5},{"name":"B","qty":12}])")
                                      << confirmed << QVariant(QStringLiteral("A : 5,B : 12")) << "1From"
                                      << "1To" << qint64(1600000000);
        // The quantity is the largest signed 64-bit number. Passing it through a double would
        // round it to 9223372036854775808 and fail the row.
        QTest::newRow("64-bit and UTF-8 asset")
            << twoOutputs("0.0", R"([{"name":"Gr\u00fcn","qty":9223372036854775807,"type":"transfer"}])")
            << confirmed << QVariant(QStringLiteral("Gr\u00fcn : 9223372036854775807")) << "1From"
            << "1To" << qint64(1600000000);
        // Of four entries only A and B have both name and quantity. The negative quantity stays,
        // so only absence leaves an entry out.
        QTest::newRow("entries without name or qty left out")
            << twoOutputs("0", R"([{"qty":1},{"name":"A","qty":5},{"name":"C"},{"name":"B","qty":-2}])")
            << confirmed << QVariant(QStringLiteral("A : 5,B : -2")) << "1From"
            << "1To" << qint64(1600000000);
        // Without assets to name, a zero value stays the number 0.0 and does not become an invalid
        // amount.
        QTest::newRow("zero without assets") << twoOutputs("0") << confirmed << QVariant(0.0) << "1From"
                                             << "1To" << qint64(1600000000);
        QTest::newRow("zero with empty asset list")
            << twoOutputs("0", "[]") << confirmed << QVariant(0.0) << "1From"
            << "1To" << qint64(1600000000);
        QTest::newRow("coins with assets ignore them")
            << twoOutputs("0.25", R"([{"name":"A","qty":5}])") << confirmed << QVariant(0.25) << "1From"
            << "1To" << qint64(1600000000);
        QTest::newRow("zero confirmations") << QByteArray(R"({"txid":"t","confirmations":0,"vout":[{"value":2,
            "scriptPubKey":{"addresses":["1To"]}}]})")
                                            << pending << QVariant(2.0) << kOwnAddress << "1To" << qint64(0);
        QTest::newRow("negative confirmations") << QByteArray(R"({"confirmations":-1,"vout":[]})") << pending
                                                << QVariant() << kOwnAddress << "" << qint64(0);
        QTest::newRow("single output") << QByteArray(R"({"confirmations":3,"blocktime":5,"vout":[{"value":1.5,
            "scriptPubKey":{"addresses":["1A","1B"]}}]})")
                                       << confirmed << QVariant(1.5) << kOwnAddress << "1A\n1B" << qint64(5);
        // The sender needs only the second output's addresses, not its value. Missing
        // confirmations count as pending, and several addresses are joined by line breaks.
        QTest::newRow("second output two addresses") << QByteArray(R"({"vout":[{"value":1},
            {"scriptPubKey":{"addresses":["1S","1T"]}}]})")
                                                     << pending << QVariant(1.0) << "1S\n1T"
                                                     << "" << qint64(0);
        QTest::newRow("second output empty addresses") << QByteArray(R"({"vout":[{"value":1},
            {"scriptPubKey":{"addresses":[]}}]})") << pending
                                                       << QVariant(1.0) << kOwnAddress << "" << qint64(0);
        QTest::newRow("second output without script")
            << QByteArray(R"({"vout":[{"value":1},{"value":2}]})") << pending << QVariant(1.0) << kOwnAddress
            << "" << qint64(0);
        // A missing value gives an invalid variant, which keeps "unknown" apart from a real 0.
        QTest::newRow("first output without value")
            << QByteArray(R"({"vout":[{"scriptPubKey":{"addresses":["1To"]}}]})") << pending << QVariant()
            << kOwnAddress << "1To" << qint64(0);
        QTest::newRow("nothing at all")
            << QByteArray("{}") << pending << QVariant() << kOwnAddress << "" << qint64(0);
    }
    void rowFollowsTheTransaction()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, status);
        QFETCH(QVariant, amount);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(qint64, blocktime);

        const auto tx = nlohmann::json::parse(json.constData()).get<tv::TransactionVerbose>();
        const Transaction row = MakeTransactionRow(tx, kOwnAddress);
        QCOMPARE(int(row.status), status);
        // Validity is compared first, because the type and value checks below make sense only for
        // an amount that exists.
        QCOMPARE(row.amount.isValid(), amount.isValid());
        if (amount.isValid()) {
            QCOMPARE(row.amount.userType(), amount.userType()); // a double stays a double, a text a text
            QCOMPARE(row.amount, amount);
        }
        QCOMPARE(row.fee, 0.0);
        QCOMPARE(row.from, from);
        QCOMPARE(row.to, to);
        QCOMPARE(row.transactionId, tx.txid ? QString::fromStdString(*tx.txid) : QString());
        QCOMPARE(row.datetime, QDateTime::fromSecsSinceEpoch(blocktime, Qt::LocalTime));
        // Date equality compares moments, not time specs, so a UTC time would pass the line above
        // and needs this check.
        QCOMPARE(row.datetime.timeSpec(), Qt::LocalTime);
    }

    void timeIsNotTheBlockTime()
    {
        const auto tx = nlohmann::json::parse(R"({"time":1700000000})").get<tv::TransactionVerbose>();
        // Only "time" is given, and the row still shows second 0: the date follows "blocktime"
        // alone.
        QCOMPARE(MakeTransactionRow(tx, kOwnAddress).datetime.toSecsSinceEpoch(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestTransactionRow)
#include "tst_transactionrow.moc"

/*
 * Checks how JSON answers of an Electrum server turn into records and, for verbose transactions,
 * back into text. Balance, unspent output and history entries are strict: apart from an absent
 * fee, a missing or mistyped key must throw json::exception. The verbose transaction is lenient:
 * absent or null members become empty pointers, though values of a wrong type mostly still throw.
 * Slots ending in _data fill a table, and the slot of the same name then runs once per row,
 * fetching columns by name. The slots share only the constant sample transaction, so they do not
 * depend on each other's order.
 */
#include "electrum/records/btcbalance.h"
#include "electrum/records/btctransactionhistoryelement.h"
#include "electrum/records/btcutxoelement.h"
#include "electrum/records/getoptional.h"
#include "electrum/records/transactionverbose.h"

#include <QTest>

#include <functional>

using nlohmann::json;
using namespace vlywallet::electrum;
namespace tv = vlywallet::electrum::transaction_verbose;

namespace {

// A confirmed asset transfer as a MultiChain-based Electrum server answers it, with keys the
// records do not hold (size, vsize, coinbase-free inputs).
const char *const kServerTransaction = R"({
  "hex": "0100000001ab",
  "txid": "5c0b8a2b7f0e3a43f5a0b2cc0d13f1d3e9e4a1b3c5d7e9f1a3b5c7d9e1f3a5b7",
  "size": 302,
  "version": 1,
  "locktime": 0,
  "vin": [{"txid": "aa11", "vout": 2, "scriptSig": {"asm": "3044[ALL] 02ab", "hex": "4730"},
           "sequence": 4294967295}],
  "vout": [
    {"value": 0, "n": 0,
     "scriptPubKey": {"asm": "OP_DUP OP_HASH160 ab OP_EQUALVERIFY OP_CHECKSIG", "hex": "76a914",
                      "reqSigs": 1, "type": "pubkeyhash", "addresses": ["1Receiver"]},
     "assets": [{"name": "Card \u00e9 7", "issuetxid": "ff00", "assetref": "12-301-4",
                 "qty": 5, "raw": 5, "type": "transfer"},
                {"name": "B", "issuetxid": "ee00", "assetref": "13-1-2", "qty": 9223372036854775807,
                 "raw": 12, "type": "issuefirst"}]},
    {"value": 12.34567891, "n": 1,
     "scriptPubKey": {"asm": "x", "hex": "76a9", "reqSigs": 1, "type": "pubkeyhash",
                      "addresses": ["1Sender", "1Other"]}}
  ],
  "blockhash": "000000abc",
  "confirmations": 3,
  "time": 1700000000,
  "blocktime": 1700000001
})";

// Parsing and conversion can both throw, so this serves input that must succeed. The refusal tests
// parse in a separate step, because a syntax error is a json::exception too and would pass for a
// refusal by the record.
template <typename Record> Record read(const char *text)
{
    return json::parse(text).get<Record>();
}

using TxCheck = std::function<bool(const tv::TransactionVerbose &)>;

} // namespace

// Lets a std::function travel through the QVariant-like storage of test columns. It has to stand
// at global scope and before the first addColumn<TxCheck>.
Q_DECLARE_METATYPE(TxCheck)

class TestServerRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void requiredRecordsRead()
    {
        const auto balance = read<btc_balance::BtcBalance>(R"({"confirmed":150000000,"unconfirmed":-20000})");
        QCOMPARE(balance.confirmed, 150000000);
        QCOMPARE(balance.unconfirmed, -20000);

        // The height is 2^53 + 1. Reading it by way of a double would give 9007199254740992, so
        // the comparison below shows that integers stay integers.
        const auto utxo = read<btc_utxo::BtcUtxoElement>(
            R"({"tx_pos":3,"value":1.9,"tx_hash":"ab01","height":9007199254740993})");
        QCOMPARE(utxo.tx_pos, 3);
        QCOMPARE(utxo.value, 1); // cut toward zero
        QCOMPARE(utxo.tx_hash, std::string("ab01"));
        QCOMPARE(utxo.height, Q_INT64_C(9007199254740993)); // beyond a double's exact range

        // Cutting -1.9 gives -1, where rounding down would give -2. The empty hash and the height
        // of -1 also show that contents are not range checked.
        const auto negative
            = read<btc_utxo::BtcUtxoElement>(R"({"tx_pos":0,"value":-1.9,"tx_hash":"","height":-1})");
        QCOMPARE(negative.value, -1);

        using History = btc_transaction_history::BtcTransactionHistoryElement;
        // An absent fee stays distinguishable from a fee of 0.
        const auto noFee = read<History>(R"({"height":10,"tx_hash":"cd"})");
        QVERIFY(!noFee.fee.has_value());
        QCOMPARE(noFee.height, 10);
        const auto withFee = read<History>(R"({"fee":226,"height":0,"tx_hash":"cd"})");
        QCOMPARE(withFee.fee.value(), std::uint64_t(226));
        // This is 2^64 - 1, which a signed 64-bit read would turn into -1.
        const auto bigFee = read<History>(R"({"fee":18446744073709551615,"height":0,"tx_hash":"cd"})");
        QCOMPARE(bigFee.fee.value(), std::numeric_limits<std::uint64_t>::max());

        // A reused record loses a fee the new entry lacks.
        History reused = withFee;
        // from_json is called directly because get would build a fresh record and could not show a
        // leftover fee. Without a reset, the 226 copied from withFee would survive.
        from_json(json::parse(R"({"height":1,"tx_hash":"ef"})"), reused);
        QVERIFY(!reused.fee.has_value());
    }

    void requiredRecordsRefuseBadInput_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("balance without unconfirmed") << "balance" << QByteArray(R"({"confirmed":1})");
        QTest::newRow("balance as array") << "balance" << QByteArray(R"([1,2])");
        // nlohmann json converts true to 1 for some arithmetic types, so a change of a field's
        // type could make this row start to pass as a number.
        QTest::newRow("balance boolean") << "balance" << QByteArray(R"({"confirmed":true,"unconfirmed":0})");
        QTest::newRow("balance text number")
            << "balance" << QByteArray(R"({"confirmed":"1","unconfirmed":0})");
        QTest::newRow("balance null") << "balance" << QByteArray(R"({"confirmed":null,"unconfirmed":0})");
        // 1e300 is a valid finite double but far above the 64-bit limit of about 9.2e18. Casting
        // it to an integer is undefined in C++, so the refusal has to come before the cast.
        QTest::newRow("balance float too large")
            << "balance" << QByteArray(R"({"confirmed":1e300,"unconfirmed":0})");
        QTest::newRow("utxo hash number")
            << "utxo" << QByteArray(R"({"tx_pos":0,"value":1,"tx_hash":5,"height":1})");
        QTest::newRow("utxo without height")
            << "utxo" << QByteArray(R"({"tx_pos":0,"value":1,"tx_hash":"a"})");
        // The fee may be left out but not be null, unlike the members of the verbose transaction.
        QTest::newRow("history null fee")
            << "history" << QByteArray(R"({"fee":null,"height":1,"tx_hash":"a"})");
        // Cut toward zero this is -2, which an unsigned fee cannot hold.
        QTest::newRow("history negative float fee")
            << "history" << QByteArray(R"({"fee":-2.5,"height":1,"tx_hash":"a"})");
        QTest::newRow("history without hash") << "history" << QByteArray(R"({"height":1})");
        QTest::newRow("history object height") << "history" << QByteArray(R"({"height":{},"tx_hash":"a"})");
    }
    void requiredRecordsRefuseBadInput()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, text);
        // A kind without an entry here makes at() throw std::out_of_range. That is not a
        // json::exception, so a misspelled kind fails its row instead of passing.
        const std::map<QString, std::function<void(const json &)>> readers {
            {"balance", [](const json &j) { j.get<btc_balance::BtcBalance>(); }},
            {"utxo", [](const json &j) { j.get<btc_utxo::BtcUtxoElement>(); }},
            {"history",
             [](const json &j) { j.get<btc_transaction_history::BtcTransactionHistoryElement>(); }},
        };
        const json value = json::parse(text.constData());
        QVERIFY_EXCEPTION_THROWN(readers.at(kind)(value), json::exception);
    }

    void getOptionalAndSharedPointers()
    {
        const json object = json::parse(R"({"a":"text","n":null,"i":7})");
        // A missing key, a null and a container that is no object all give an empty result. Only a
        // value that is present with the wrong type throws, as the read of "a" as an integer
        // shows.
        QVERIFY(!get_optional<std::string>(object, "missing"));
        QVERIFY(!get_optional<std::string>(object, "n"));
        // Looking up a text key in an array or a string throws in nlohmann json itself, yet
        // get_optional has to answer empty for both.
        QVERIFY(!get_optional<std::string>(json::array({1}), "a"));
        QVERIFY(!get_optional<std::string>(json("a"), "a"));
        QCOMPARE(*get_optional<std::string>(object, "a"), std::string("text"));
        QCOMPARE(*get_optional<std::int64_t>(object, "i"), 7);
        QVERIFY_EXCEPTION_THROWN(get_optional<std::int64_t>(object, "a"), json::exception);

        // Null and the empty pointer stand for each other in both directions, while any other
        // value converts as the pointed-to type would. The verbose transaction relies on this to
        // keep absent members apart from zeros and empty lists.
        QVERIFY(!json(nullptr).get<std::shared_ptr<std::string>>());
        QCOMPARE(*json("x").get<std::shared_ptr<std::string>>(), std::string("x"));
        QVERIFY_EXCEPTION_THROWN(json(true).get<std::shared_ptr<std::int64_t>>(), json::exception);
        QVERIFY(json(std::shared_ptr<std::string>()).is_null());
        // QCOMPARE would try every implicit conversion of a JSON value.
        QVERIFY(json(std::make_shared<std::string>("y")) == json("y"));
        QVERIFY(json(std::make_shared<std::vector<std::string>>(std::vector<std::string> {"p", "q"}))
                == json::parse(R"(["p","q"])"));
    }

    void serverTransactionReads()
    {
        const auto tx = read<tv::TransactionVerbose>(kServerTransaction);
        QCOMPARE(*tx.txid, std::string("5c0b8a2b7f0e3a43f5a0b2cc0d13f1d3e9e4a1b3c5d7e9f1a3b5c7d9e1f3a5b7"));
        QCOMPARE(*tx.confirmations, 3);
        QCOMPARE(*tx.blocktime, 1700000001);
        QCOMPARE(tx.vin->size(), size_t(1));
        // 2^32 - 1 does not fit a signed 32-bit integer, so a narrower field would break this.
        QCOMPARE(*tx.vin->at(0).sequence, Q_INT64_C(4294967295));
        QCOMPARE(*tx.vin->at(0).scriptSig->asm_, std::string("3044[ALL] 02ab"));
        QCOMPARE(tx.vout->size(), size_t(2));
        const auto &first = tx.vout->at(0);
        // The server wrote an integer 0 and the record holds a double. QCOMPARE is approximate for
        // doubles, but against 0.0 only zero itself passes.
        QCOMPARE(*first.value, 0.0);
        QCOMPARE(first.assets->size(), size_t(2));
        QCOMPARE(*first.assets->at(0).name, std::string("Card \xc3\xa9 7"));
        QCOMPARE(*first.assets->at(0).type, tv::TRANSFER);
        QCOMPARE(*first.assets->at(1).type, tv::ISSUEFIRST);
        // 2^63 - 1 would round up to 2^63 in a double and no longer fit.
        QCOMPARE(*first.assets->at(1).qty, std::numeric_limits<std::int64_t>::max());
        const auto &second = tx.vout->at(1);
        // The tolerance of QCOMPARE is about one part in 10^12, so an error in the eighth decimal
        // still fails.
        QCOMPARE(*second.value, 12.34567891);
        // An output without the key gets an empty pointer, not an empty list.
        QVERIFY(!second.assets);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(*second.scriptPubKey->addresses, (std::vector<std::string> {"1Sender", "1Other"}));

        // Copies share their member values.
        const tv::TransactionVerbose copy = tx;
        // The addresses are compared, not the contents: writing through one copy changes the
        // other.
        QCOMPARE(copy.vout.get(), tx.vout.get());
    }

    void unconfirmedTransactionWritesNulls()
    {
        const auto tx = read<tv::TransactionVerbose>(R"({"txid":"ab","hex":"01","version":2,"locktime":0,
            "vin":[],"vout":[{"value":1,"n":0}]})");
        QVERIFY(!tx.blockhash && !tx.confirmations && !tx.time && !tx.blocktime);
        QVERIFY(tx.vin && tx.vin->empty());
        QCOMPARE(*tx.vout->at(0).value, 1.0);

        // Keys come out sorted, so "version" precedes "vin". Empty pointers are written as null
        // while the empty vin stays [], and the value read from 1 is written as 1.0 because it is
        // a double.
        const std::string text = json(tx).dump();
        QCOMPARE(text,
                 std::string(R"({"blockhash":null,"blocktime":null,"confirmations":null,"hex":"01",)"
                             R"("locktime":0,"time":null,"txid":"ab","version":2,"vin":[],)"
                             R"("vout":[{"assets":null,"n":0,"scriptPubKey":null,"value":1.0}]})"));
        QCOMPARE(json::parse(text).get<tv::TransactionVerbose>(), tx);
    }

    void writtenTransactionReadsBackEqual()
    {
        const auto tx = read<tv::TransactionVerbose>(kServerTransaction);
        const std::string text = json(tx).dump();
        QVERIFY(text.find("size") == std::string::npos); // keys the record lacks are not written back
        // The 13 characters are the opening brace, the quoted key of 11 and the colon.
        QCOMPARE(text.substr(0, 13), std::string("{\"blockhash\":"));
        const auto back = json::parse(text).get<tv::TransactionVerbose>();
        QCOMPARE(back, tx);
        QCOMPARE(json(back).dump(), text);

        // Equality looks at values, so a changed value is seen.
        auto changed = json::parse(text).get<tv::TransactionVerbose>();
        *changed.vout->at(0).assets->at(1).qty = 1;
        // The changed record was parsed anew rather than copied from tx. A copy would share the
        // quantity, so setting it to 1 would alter tx as well and the two would still be equal.
        QVERIFY(changed != tx);
    }

    void verboseMembers_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<TxCheck>("check");
        // Fills the check column in rows that must throw, where it is never called.
        const TxCheck none = [](const tv::TransactionVerbose &) { return true; };
        QTest::newRow("vin null") << QByteArray(R"({"vin":null})") << false
                                  << TxCheck([](const tv::TransactionVerbose &tx) { return !tx.vin; });
        QTest::newRow("vin empty array")
            << QByteArray(R"({"vin":[]})") << false
            << TxCheck([](const tv::TransactionVerbose &tx) { return tx.vin && tx.vin->empty(); });
        QTest::newRow("vin number") << QByteArray(R"({"vin":5})") << true << none;
        // The list itself must be an array, but an element that is no object becomes a default Vin
        // instead of an error.
        QTest::newRow("vin element not object")
            << QByteArray(R"({"vin":[7]})") << false << TxCheck([](const tv::TransactionVerbose &tx) {
                   return tx.vin->size() == 1 && tx.vin->at(0) == tv::Vin();
               });
        // The pointer is set here, though to an empty script, and the sequence beside the odd
        // value is still read.
        QTest::newRow("scriptSig text")
            << QByteArray(R"({"vin":[{"scriptSig":"x","sequence":1}]})") << false
            << TxCheck([](const tv::TransactionVerbose &tx) {
                   const auto &script = tx.vin->at(0).scriptSig;
                   return script && *script == tv::ScriptSig() && *tx.vin->at(0).sequence == 1;
               });
        QTest::newRow("confirmations float")
            << QByteArray(R"({"confirmations":2.7})") << false
            << TxCheck([](const tv::TransactionVerbose &tx) { return *tx.confirmations == 2; });
        QTest::newRow("confirmations boolean") << QByteArray(R"({"confirmations":true})") << true << none;
        QTest::newRow("txid number") << QByteArray(R"({"txid":12})") << true << none;
        QTest::newRow("value boolean") << QByteArray(R"({"vout":[{"value":false}]})") << true << none;
        QTest::newRow("addresses of numbers")
            << QByteArray(R"({"vout":[{"scriptPubKey":{"addresses":[1]}}]})") << true << none;
        QTest::newRow("assets object") << QByteArray(R"({"vout":[{"assets":{}}]})") << true << none;
        // A null type counts as absent, whereas an unknown type text is refused.
        QTest::newRow("asset type null") << QByteArray(R"({"vout":[{"assets":[{"name":"A","type":null}]}]})")
                                         << false << TxCheck([](const tv::TransactionVerbose &tx) {
                                                const auto &asset = tx.vout->at(0).assets->at(0);
                                                return !asset.type && *asset.name == "A";
                                            });
        // A reply of the wrong shape raises no exception at the top level; the caller just gets an
        // empty record.
        QTest::newRow("not an object")
            << QByteArray(R"([1,2])") << false
            << TxCheck([](const tv::TransactionVerbose &tx) { return tx == tv::TransactionVerbose(); });
    }
    void verboseMembers()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, fails);
        QFETCH(TxCheck, check);
        const json value = json::parse(text.constData());
        if (fails) {
            QVERIFY_EXCEPTION_THROWN(value.get<tv::TransactionVerbose>(), json::exception);
            return;
        }
        QVERIFY(check(value.get<tv::TransactionVerbose>()));
    }

    void assetTypeOutsideTheListIsRefused_data()
    {
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("other text") << QByteArray(R"("issuemore")");
        QTest::newRow("capitals") << QByteArray(R"("Transfer")");
        // A number is refused even where it could match a position in the enumeration; only the
        // names count.
        QTest::newRow("number") << QByteArray("0");
        QTest::newRow("boolean") << QByteArray("true");
        QTest::newRow("object") << QByteArray("{}");
    }
    void assetTypeOutsideTheListIsRefused()
    {
        QFETCH(QByteArray, type);
        // The row's text is spliced in unquoted, so text rows bring their own quotes: the first
        // yields "type":"issuemore".
        const json value = json::parse(R"({"vout":[{"value":0,"assets":[{"name":"A","type":)"
                                       + type.toStdString() + "}]}]}");
        // The exception macro checks only the type, so the message needs a catch block.
        try {
            value.get<tv::TransactionVerbose>();
            QFAIL("the read succeeded");
        } catch (const json::exception &error) {
            // Errors raised by nlohmann json itself begin with a "[json.exception." prefix. The
            // exact match therefore also shows that the refusal is the asset type's own and not a
            // general type error.
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("Input JSON does not conform to schema"));
        }
    }
};

// Runs without a GUI application, so no display is needed. The moc include after it is required
// because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServerRecords)
#include "tst_serverrecords.moc"

/*
 * Parses JSON texts into the card record and checks how strict the reading is. Absent and null
 * members come out empty, integer members take fractions and booleans, and a member of a wrong
 * type makes the whole read throw. A nested record that is no JSON object is milder: it is present
 * but has no members. The first test reads a stored full answer, and the others build small texts
 * and pass them through read().
 */
#include "core/cards/assetinfo.h"

#include <QFile>
#include <QtTest>

#include <nlohmann/json.hpp>

using api_responces::AssetInfo;
using nlohmann::json;

namespace {

// Parsing and conversion both throw kinds of json::exception, which the test of mismatched types
// relies on.
AssetInfo read(const char *text)
{
    return json::parse(text).get<AssetInfo>();
}

} // namespace

class TestAssetInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFullAnswerReadsEveryMember()
    {
        // The folder macro has to be a string literal, since it is joined with the file name at
        // compile time.
        QFile file(QStringLiteral(VLY_CARD_DATA_DIR "/playercard.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const AssetInfo info = json::parse(text.cbegin(), text.cend()).get<AssetInfo>();

        QVERIFY(!info.error);
        QVERIFY(info.params);
        // A reference into info, which lives until the end of the test.
        const auto &p = *info.params;
        QCOMPARE(*p.id, 7);
        QCOMPARE(*p.cp_asset, std::string("PLAYER7"));
        QCOMPARE(*p.date_of_birth, std::string("1990-04-01"));
        QCOMPARE(*p.height, 182);
        QCOMPARE(*p.is_assistant_manager, 0);
        QCOMPARE(*p.missing_reason, 0);
        QCOMPARE(*p.missing_status, 0);
        QCOMPARE(*p.name, std::string("Jan Kowalski"));
        // This member is kept as raw JSON, not as an optional text. It is compared with a JSON
        // value, and its absence shows as is_null().
        QCOMPARE(p.prefferred_foot, json("left"));
        QCOMPARE(*p.rating_stars, 4);
        QCOMPARE(*p.shirt_no, 9);
        QCOMPARE(*p.team_name, std::string("Vly United"));
        QCOMPARE(*p.type, 3);
        QCOMPARE(*p.weight, 77); // a fraction is cut toward zero

        QCOMPARE(*p.cardId->big_url, std::string("https://img.example/card/big.png"));
        QCOMPARE(*p.cardId->avatar_url, std::string("https://img.example/card/avatar.png"));
        QCOMPARE(*p.cardId->full_url, std::string("https://img.example/card/full.png"));
        QCOMPARE(*p.cardId->id, 500);
        QCOMPARE(*p.cardId->name, std::string("card.png"));
        QCOMPARE(*p.cardId->path, std::string("/card"));
        QCOMPARE(*p.cardId->status, 1);
        QCOMPARE(*p.cardId->type, 1);
        QVERIFY(p.cardId->caption.is_null());
        // A caption is raw JSON as well, since it can be null, as in cardId above, or a whole
        // object, as here.
        QCOMPARE(p.amCardId->caption, json::parse(R"({"lang": "en", "text": "Assistant"})"));
        QCOMPARE(*p.amCardId->id, 501);
        QCOMPARE(*p.profilePictureId->big_url, std::string("https://img.example/profile/big.png"));
        // Members of a record are optional one by one: this picture has a big address and no
        // avatar address.
        QVERIFY(!p.profilePictureId->avatar_url);

        QCOMPARE(*p.nationalityId->country_code, std::string("PL"));
        QCOMPARE(*p.nationalityId->id, 48);
        QCOMPARE(*p.nationalityId->iso, std::string("POL"));
        QCOMPARE(*p.nationalityId->name, std::string("Poland"));
        QCOMPARE(*p.nationalityId->tel_area_code, std::string("+48"));
        // The JSON text "0", not the number 0; the two would not compare equal.
        QCOMPARE(p.nationalityId->tel_trunk_prefix, json("0"));
    }

    void absentAndNullMembersAreEmpty()
    {
        const AssetInfo info = read(R"({"error": "", "params": {"id": null, "cardId": null, "name": null}})");
        // An empty text is a value, so the error member is present here, whereas null would leave
        // it empty.
        QCOMPARE(*info.error, std::string());
        QVERIFY(info.params);
        QVERIFY(!info.params->id);
        QVERIFY(!info.params->cardId);
        QVERIFY(!info.params->name);
        // This member is not in the text at all and gives the same result as the null ones above.
        QVERIFY(!info.params->nationalityId);
        QVERIFY(info.params->prefferred_foot.is_null());
        // Without a params key the outer member is empty too, so it has to be tested before it is
        // dereferenced.
        QVERIFY(!read(R"({"error": null})").params);
    }

    void integerMembersTakeNumbersAndBooleans_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << QByteArray("12") << qint64(12);
        QTest::newRow("negative") << QByteArray("-3") << qint64(-3);
        QTest::newRow("fraction") << QByteArray("7.9") << qint64(7);
        // Cut toward zero: -7.9 gives -7, where rounding down would give -8.
        QTest::newRow("negative fraction") << QByteArray("-7.9") << qint64(-7);
        QTest::newRow("true") << QByteArray("true") << qint64(1);
        QTest::newRow("false") << QByteArray("false") << qint64(0);
        // This is 2 to the power of 33; kept in 32 bits it would turn into 0.
        QTest::newRow("beyond 32 bits") << QByteArray("8589934592") << qint64(8589934592LL);
    }

    void integerMembersTakeNumbersAndBooleans()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, expected);
        const QByteArray text = R"({"error": null, "params": {"shirt_no": )" + value + "}}";
        QCOMPARE(*read(text.constData()).params->shirt_no, expected);
    }

    // Any such answer is ignored as a whole by the fetcher.
    void mismatchedTypesFailTheRead_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The error member takes text or null and nothing else, unlike the integer members, which
        // also take booleans.
        QTest::newRow("error is a number") << QByteArray(R"({"error": 1.5})");
        QTest::newRow("error is false") << QByteArray(R"({"error": false})");
        QTest::newRow("height is a text") << QByteArray(R"({"error": null, "params": {"height": "182"}})");
        QTest::newRow("id is an object") << QByteArray(R"({"error": null, "params": {"id": {}}})");
        // An array is not unwrapped, even when it holds a single usable number.
        QTest::newRow("id is an array") << QByteArray(R"({"error": null, "params": {"id": [7]}})");
        QTest::newRow("name is a number") << QByteArray(R"({"error": null, "params": {"name": 5}})");
        QTest::newRow("big_url is a number")
            << QByteArray(R"({"error": null, "params": {"cardId": {"big_url": 1}}})");
        QTest::newRow("iso is a boolean")
            << QByteArray(R"({"error": null, "params": {"nationalityId": {"iso": true}}})");
        // 1e30 is far above the 64-bit limit of about 9.2e18, and converting it would have no
        // defined result, so it has to be refused before the cast.
        QTest::newRow("fraction beyond 64 bits")
            << QByteArray(R"({"error": null, "params": {"weight": 1e30}})");
    }

    void mismatchedTypesFailTheRead()
    {
        QFETCH(QByteArray, text);
        bool failed = false;
        // Catches the library's base class, which covers syntax and type errors alike. An
        // exception of another kind is not taken for the expected failure.
        try {
            (void)read(text.constData());
        } catch (const json::exception &) {
            failed = true;
        }
        QVERIFY(failed);
    }

    void recordsThatAreNoObjectsHaveNoMembers()
    {
        const AssetInfo info = read(R"({"error": null, "params": {"id": 3, "cardId": "x", "amCardId": [1],
                                         "profilePictureId": 5, "nationalityId": true}})");
        const auto &p = *info.params;
        QCOMPARE(*p.id, 3);
        // Both halves matter: the record itself is present, and its members are empty. Code that
        // uses a picture must therefore test the address and not just the record.
        QVERIFY(p.cardId && !p.cardId->big_url && !p.cardId->id);
        QVERIFY(p.amCardId && !p.amCardId->big_url);
        QVERIFY(p.profilePictureId && !p.profilePictureId->big_url);
        QVERIFY(p.nationalityId && !p.nationalityId->name);

        // The same holds one level up: params given as text is a present record without members,
        // not an absent one.
        const AssetInfo textParams = read(R"({"error": null, "params": "no card"})");
        QVERIFY(textParams.params && !textParams.params->id && !textParams.params->cardId);
    }
};

QTEST_GUILESS_MAIN(TestAssetInfo)
#include "tst_assetinfo.moc"

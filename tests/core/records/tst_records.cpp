/*
 * Pins the default values of the two record types, the numbers behind the transaction status, and
 * the meta-type registration that queued signals need to carry lists of assets.
 */
#include "app/registermetatypes.h"
#include "core/records/asset.h"
#include "core/records/transaction.h"

#include <QMetaEnum>
#include <QTest>

using vlywallet::Data::Transaction;
using vlywallet::Structs::Asset;

class TestRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults()
    {
        const Asset asset;
        QCOMPARE(asset.qty, 0);
        QVERIFY(asset.name.isEmpty() && asset.from.isEmpty() && asset.issuetxid.isEmpty());
        QVERIFY(asset.datetime.isNull());
        QVERIFY(asset.image.isNull());

        const Transaction row;
        // Unknown is -1, so it has to be set explicitly: a zeroed status would read as Confirmed.
        QCOMPARE(row.status, Transaction::Status::Unknown);
        QVERIFY(!row.amount.isValid());
        QCOMPARE(row.fee, 0.0);
        QVERIFY(row.datetime.isNull());
    }

    void statusKeysAreKnownToTheMetaObject()
    {
        const QMetaEnum status = QMetaEnum::fromType<Transaction::Status>();
        QCOMPARE(status.keyToValue("Unknown"), -1);
        QCOMPARE(status.keyToValue("Confirmed"), 0);
        QCOMPARE(status.keyToValue("Pending"), 1);
        QCOMPARE(status.keyToValue("Denied"), 2);
        QCOMPARE(sizeof(Transaction::Status), sizeof(qint8));
    }

    void listsTravelThroughQueuedSignals()
    {
        vlywallet::registerMetaTypes();
        QVERIFY(QMetaType::type("QList<Structs::Asset>") != QMetaType::UnknownType);
        // Queued connections look argument types up by the name written in the signal, so this
        // shorter spelling must lead to the same id as the real type.
        QCOMPARE(QMetaType::type("QList<Structs::Asset>"), qMetaTypeId<QList<Asset>>());
        QVERIFY(QMetaType::isRegistered(qMetaTypeId<Asset>()));
        QVERIFY(QMetaType::isRegistered(qMetaTypeId<Transaction>()));

        // A value carried inside a variant comes back whole, as a queued signal would copy it.
        const QImage image(2, 2, QImage::Format_ARGB32);
        // The quantity needs more than 32 bits: cut to 32 it would come back as 705032704.
        const Asset asset(Q_INT64_C(5000000000), "card", "1From", "ff", QDateTime::fromSecsSinceEpoch(7),
                          image);
        const auto copy = QVariant::fromValue(QList<Asset> {asset}).value<QList<Asset>>();
        QCOMPARE(copy.size(), 1);
        QCOMPARE(copy.first().qty, Q_INT64_C(5000000000));
        QCOMPARE(copy.first().name, QStringLiteral("card"));
        QCOMPARE(copy.first().image, image);
    }
};

// QImage, unlike QPixmap, works without a QGuiApplication.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"

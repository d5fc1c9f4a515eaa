// The card picture provider reads each picture straight from a real cache file.

#include "app/nfcimageprovider.h"
#include "core/database/cardpicture.h"
#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/database/rawquery.h"
#include "fixtures/log/memorylogsink.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace vlywallet;
using namespace vlywallet::core::database;

namespace {

// The image is left null, so a picture gets into the cache through a separate write in the test.
// Name is the key by which the tests store and request it.
Structs::Asset assetNamed(const QString &name)
{
    return Structs::Asset(1, name, QStringLiteral("sender"), QStringLiteral("00"),
                          QDateTime::fromSecsSinceEpoch(1600000000), QImage());
}

} // namespace

class TestNfcImageProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test and each data row, so every row starts from a new cache
    // without pictures.
    void init()
    {
        QVERIFY(m_folder.isValid());
        SqlDatabaseConfig config;
        config.SetDatabasePath(m_folder.path());
        config.name = QStringLiteral("vlywallet.db");
        // The calls below take no path, so the configuration must be in place before them.
        SqlDatabase::SetDatabaseConfig(config);
        // The folder lasts for the whole run and may still hold the file of the previous row.
        VlyWalletDatabase::RemoveDatabase();
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        QVERIFY(VlyWalletDatabase::UpdateAssets(
            {assetNamed("pictured"), assetNamed("bare"), assetNamed("garbled"), assetNamed("Café ★")}));
    }

    void storedPictureComesBackAtTheSizeAsked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("expected");
        // An invalid QSize means no particular size was asked for.
        QTest::newRow("none asked: as stored") << QStringLiteral("pictured") << QSize() << QSize(176, 273);
        QTest::newRow("assets page") << QStringLiteral("pictured") << QSize(90, 140) << QSize(90, 140);
        // The height is the tighter bound: 176 * 80 / 273 is 51.6, rounded to 52.
        QTest::newRow("send page: fitted inside")
            << QStringLiteral("pictured") << QSize(52, 80) << QSize(52, 80);
        // A zero leaves that side open. Half the width gives half of 273, 136.5, rounded up to
        // 137.
        QTest::newRow("width only") << QStringLiteral("pictured") << QSize(88, 0) << QSize(88, 137);
        QTest::newRow("larger asked: never enlarged")
            << QStringLiteral("pictured") << QSize(900, 1400) << QSize(176, 273);
        QTest::newRow("name beyond ASCII") << QStringLiteral("Café ★") << QSize(90, 140) << QSize(90, 140);
    }
    void storedPictureComesBackAtTheSizeAsked()
    {
        QFETCH(QString, name);
        QFETCH(QSize, requested);
        QFETCH(QSize, expected);
        QImage card(176, 273, QImage::Format_ARGB32);
        card.fill(QColor(10, 200, 30));
        // One pixel of another colour shows whether the picture came back unscaled, as scaling
        // would blend it with its neighbours.
        card.setPixelColor(3, 4, QColor(250, 1, 2));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(name, vlywallet::testing::PngOf(card)));

        NfcImageProvider provider;
        QCOMPARE(provider.imageType(), QQuickImageProvider::Image);
        // An impossible size, so that a provider that never writes its out parameter is noticed.
        QSize size(-7, -7);
        const QImage shown = provider.requestImage(name, &size, requested);
        QCOMPARE(shown.size(), expected);
        QCOMPARE(size, expected);
        // The centre lies in the even fill, far from the odd pixel, so its colour survives
        // scaling.
        QCOMPARE(shown.pixelColor(expected.width() / 2, expected.height() / 2), QColor(10, 200, 30));
        if (expected == card.size())
            QCOMPARE(shown.pixelColor(3, 4), QColor(250, 1, 2));
    }

    void picturesBeyondTheLimitsAreNeverDecoded_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Decoded at 4 bytes a pixel, 46000 x 46000 would take about 8.5 GB, so the refusal has to
        // rest on the size in the header.
        QTest::newRow("PNG claiming 46000 x 46000")
            << vlywallet::testing::PictureClaiming("PNG", QSize(46000, 46000));
        QTest::newRow("JPEG claiming 65000 x 65000")
            << vlywallet::testing::PictureClaiming("JPG", QSize(65000, 65000));
        // Just 4097 pixels in total: a limit on the area would let it pass, so the length of a
        // side must be limited too.
        QTest::newRow("PNG of 4097 x 1") << vlywallet::testing::SolidPng(QSize(4097, 1), Qt::red);
        // Bytes after the end of a PNG are never read by its decoder: a valid header, too many bytes.
        const QByteArray big = vlywallet::testing::SolidPng(QSize(352, 546), Qt::red);
        // Padded to exactly one byte more than kMaxBytes, while the dimensions stay modest; the
        // byte count is what must refuse it.
        QTest::newRow("PNG of 352 x 546 in over 8 MiB")
            << (big + QByteArray(int(CardPicture::kMaxBytes) + 1 - big.size(), '\0'));
    }
    void picturesBeyondTheLimitsAreNeverDecoded()
    {
        QFETCH(QByteArray, bytes);
        // As an older cache may hold them: written past the check that now refuses them.
        QVERIFY(!VlyWalletDatabase::UpdateAssetImage(QStringLiteral("pictured"), bytes));
        storeDirectly(QStringLiteral("pictured"), bytes);

        NfcImageProvider provider;
        QSize size(-7, -7);
        // Asked with and without a size, since neither way may reach the decoder.
        QVERIFY(provider.requestImage(QStringLiteral("pictured"), &size, QSize(90, 140)).isNull());
        QVERIFY(provider.requestImage(QStringLiteral("pictured"), nullptr, QSize()).isNull());
        QCOMPARE(size, QSize(0, 0)); // the size of the null image returned
        auto assets = QSharedPointer<QList<Structs::Asset>>::create();
        // Listing the assets reads the stored pictures as well and must refuse the same bytes, yet
        // still succeed and return the list.
        QVERIFY(VlyWalletDatabase::GetAllAssets(assets));
        for (const Structs::Asset &asset : *assets)
            QVERIFY(asset.image.isNull());
    }

    void missingPicturesGiveANullImageSilently_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("listed, no picture yet") << QStringLiteral("bare");
        QTest::newRow("not in the cache") << QStringLiteral("nobody");
        QTest::newRow("bytes that are no picture") << QStringLiteral("garbled");
        QTest::newRow("empty name") << QString();
    }
    void missingPicturesGiveANullImageSilently()
    {
        QFETCH(QString, name);
        // The write accepts bytes that are no picture, so it is the reading side that has to deal
        // with them.
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(QStringLiteral("garbled"),
                                                    QByteArray("not a picture at all")));
        // Installed after the write, so that the lines collected come from the request alone.
        auto sink = testlog::installMemorySink();
        NfcImageProvider provider;
        QVERIFY(provider.requestImage(name, nullptr, QSize(90, 140)).isNull());
        QVERIFY2(sink->lines().isEmpty(), qPrintable(sink->lines().join(QString())));
    }

    void unreadableCacheGivesANullImage()
    {
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(
            QStringLiteral("pictured"), vlywallet::testing::PngOf(QImage(4, 4, QImage::Format_RGB32))));
        // A valid picture was stored just before, so the null image below comes from the lost
        // cache and not from a missing picture.
        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        NfcImageProvider provider;
        QVERIFY(provider.requestImage(QStringLiteral("pictured"), nullptr, QSize()).isNull());
    }

private:
    // Writes with plain SQL, past the check in UpdateAssetImage. The values are bound by position,
    // so bytes must come before name, and the file name must match the one configured in init.
    void storeDirectly(const QString &name, const QByteArray &bytes)
    {
        bool ok = false;
        int changed = -1;
        testdb::rawQuery(m_folder.path() + QStringLiteral("/vlywallet.db"),
                         QStringLiteral("UPDATE assets SET picture = ? WHERE name = ?"), &ok, {bytes, name},
                         &changed);
        QVERIFY(ok);
        // Zero would mean that no asset has this name; the test would then see a null image
        // without its bytes ever being stored.
        QCOMPARE(changed, 1);
    }

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir m_folder;
};

// QImage decodes and scales without a GUI application.
QTEST_GUILESS_MAIN(TestNfcImageProvider)
#include "tst_nfcimageprovider.moc"

// The card picture provider reads each picture straight from a real cache file.

#include "app/nfcimageprovider.h"
#include "core/database/sqldatabase.h"
#include "core/database/vlywalletdatabase.h"
#include "fixtures/cardapi/picturepng.h"
#include "fixtures/log/memorylogsink.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace vlywallet;
using namespace vlywallet::core::database;

namespace {

// The null image leaves the asset without a picture; tests add the bytes by name through
// UpdateAssetImage.
Structs::Asset assetNamed(const QString &name)
{
    return Structs::Asset(1, name, QStringLiteral("sender"), QStringLiteral("00"),
                          QDateTime::fromSecsSinceEpoch(1600000000), QImage());
}

} // namespace

// Runs the provider against a database in a temporary folder. Qt Test calls init before each data
// row too, so each row starts with four assets and no pictures.
class TestNfcImageProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_folder.isValid());
        SqlDatabaseConfig config;
        // The path and name have to be set before the calls below, which work on the configured
        // file.
        config.SetDatabasePath(m_folder.path());
        config.name = QStringLiteral("vlywallet.db");
        SqlDatabase::SetDatabaseConfig(config);
        // The result is not checked, as the first run has no database to remove.
        VlyWalletDatabase::RemoveDatabase();
        QVERIFY(VlyWalletDatabase::CreateDatabase());
        QVERIFY(VlyWalletDatabase::UpdateAssets({assetNamed("pictured"), assetNamed("bare"),
                                                 assetNamed("garbled"), assetNamed("Café ★")}));
    }

    void storedPictureComesBackAtItsOwnSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("requested");
        // A default QSize is invalid and means that no particular size is asked for.
        QTest::newRow("as stored") << QStringLiteral("pictured") << QSize();
        QTest::newRow("smaller asked") << QStringLiteral("pictured") << QSize(80, 52);
        QTest::newRow("larger asked") << QStringLiteral("pictured") << QSize(900, 1400);
        QTest::newRow("name beyond ASCII") << QStringLiteral("Café ★") << QSize(90, 140);
    }
    void storedPictureComesBackAtItsOwnSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, requested);
        // None of the requested sizes equals 176 x 273, so scaling would change the size compared
        // below.
        QImage card(176, 273, QImage::Format_ARGB32);
        card.fill(QColor(10, 200, 30));
        // One pixel of another colour would be lost by smoothing or lossy storage; the plain fill
        // alone would not show that.
        card.setPixelColor(3, 4, QColor(250, 1, 2));
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(name, vlywallet::testing::PngOf(card)));

        NfcImageProvider provider;
        QCOMPARE(provider.imageType(), QQuickImageProvider::Image);
        // An unlikely marker value reveals whether the provider writes through the pointer.
        QSize size(-7, -7);
        const QImage shown = provider.requestImage(name, &size, requested);
        QCOMPARE(shown.size(), card.size());
        QCOMPARE(shown.pixelColor(3, 4), QColor(250, 1, 2));
        QCOMPARE(shown.pixelColor(100, 100), QColor(10, 200, 30));
        QCOMPARE(size, QSize(-7, -7)); // left unwritten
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
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(QStringLiteral("garbled"), QByteArray("not a picture at all")));
        // Installed after the bytes are stored, so only what the provider logs is counted.
        auto sink = testlog::installMemorySink();
        NfcImageProvider provider;
        // No size pointer is passed, so the provider must manage without one.
        QVERIFY(provider.requestImage(name, nullptr, QSize(90, 140)).isNull());
        QVERIFY2(sink->lines().isEmpty(), qPrintable(sink->lines().join(QString())));
    }

    void unreadableCacheGivesANullImage()
    {
        // A valid picture is stored first, so the null image below can be put down to the removed
        // database. The pixels are left unset because only decodable bytes matter.
        QVERIFY(VlyWalletDatabase::UpdateAssetImage(QStringLiteral("pictured"), vlywallet::testing::PngOf(QImage(4, 4, QImage::Format_RGB32))));
        QVERIFY(VlyWalletDatabase::RemoveDatabase());
        NfcImageProvider provider;
        QVERIFY(provider.requestImage(QStringLiteral("pictured"), nullptr, QSize()).isNull());
    }

private:
    // Shared by all tests; the folder and the database in it are deleted with the test object.
    QTemporaryDir m_folder;
};

// QImage works without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestNfcImageProvider)
#include "tst_nfcimageprovider.moc"

// The window and the screens before a wallet is open, driven through the program's own QML:
// creating a wallet, the three imports with every error their page objects can report, and
// opening the existing key file. Opening a wallet from any screen must start its
// synchronisation with the local Electrum test server.

#include "app/vlywallet.h"
#include "core/keyfile.h"
#include "core/keygenerator.h"
#include "fixtures/electrum/electrumtestserver.h"
#include "fixtures/files/fileprobe.h"
#include "fixtures/pages/walletpagetestsupport.h"
#include "fixtures/qml/walletui.h"
#include "models/assetsmodel.h"

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using vlywallet::KeyGenerator;
using vlywallet::test::WalletUi;
using vlywallet::test::WalletUiOptions;
using vlywallet::testing::ElectrumTestServer;
using State = WalletUi::ApplicationState;

namespace {

// Nine characters, the shortest password the screens accept: the rows with "12345678" are refused,
// and the create screen enables its next button only at the ninth character. Helpers write key
// files under it as well, so a change here also changes which rows count as having a wrong
// password.
const QString kPassword = QStringLiteral("123456789");
// Colour that the popup's badge must have when it reports a failure, compared in expectErrorPopup.
const QColor kRed(QStringLiteral("#E61826"));

// Looks a page object up by the name under which QML sees it. An unknown name gives an invalid
// QVariant and so a null pointer, which most callers dereference at once, so the name has to match
// the one set on the root context.
QObject *contextObject(WalletUi &ui, const char *name)
{
    return ui.engine().rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject *>();
}

// The default place of the key file, inside the data folder of this one window. The tests write
// it, block it and read it back through this path, so it has to agree with the path the program
// itself uses.
QString keyFilePath(const WalletUi &ui)
{
    return ui.dataFolder() + QStringLiteral("/vlywallet.keys");
}

// A row in the cache that only a reset removes (nothing here reaches a server to add or drop
// rows of its own).
bool addCacheMarker(const WalletUi &ui)
{
    // Stays false when the database does not open or the insert fails, so startOnWelcome stops the
    // test instead of running it without a marker.
    bool added = false;
    {
        // The inner block ends the life of the query and the connection handle before
        // removeDatabase is called below. Qt warns about a connection that is still in use when it
        // is removed, and queries left on it stop working.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("welcome-probe"));
        db.setDatabaseName(ui.dataFolder() + QStringLiteral("/vlywallet.db"));
        if (db.open()) {
            QSqlQuery query(db);
            // The insert does not create the table, so it succeeds only once the program has set
            // up its cache. That is why callers wait for the welcome state first.
            added = query.exec(QStringLiteral("INSERT INTO address_history(address) VALUES('marker')"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("welcome-probe"));
    return added;
}

// Counts the rows left by addCacheMarker: 1 means the cache was kept, 0 that it was reset.
int cacheMarkers(const WalletUi &ui)
{
    // -1 stands for a database that could not be opened or a query that failed, so neither can
    // pass for the 0 of a cache that was reset.
    int count = -1;
    {
        // Same scoping as in addCacheMarker: the handle and the query must be gone before the
        // connection name is removed. The name is free again afterwards, so the two helpers can
        // share it.
        QSqlDatabase db
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("welcome-probe"));
        db.setDatabaseName(ui.dataFolder() + QStringLiteral("/vlywallet.db"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM address_history WHERE address = 'marker'"))
                && query.next()) {
                count = query.value(0).toInt();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("welcome-probe"));
    return count;
}

// Default key file path taken by a folder: every attempt to write the key file fails.
bool blockKeyFile(const WalletUi &ui)
{
    // mkpath creates a folder named vlywallet.keys, and a folder cannot be opened for writing as a
    // file. This works whatever user runs the tests, which taking away write permission would not.
    return QDir().mkpath(keyFilePath(ui));
}

// The window went into the main state at no point.
bool neverMain(const WalletUi &ui)
{
    // The history is searched as well as the present state, so a window that opened the main
    // screens briefly and then came back is also caught.
    return !ui.stateHistory().contains(int(State::ApplicationStateMain))
        && ui.state() == int(State::ApplicationStateWelcome);
}

// A window whose Electrum server is `server`, so that an opened wallet's requests can be seen.
WalletUiOptions served(const ElectrumTestServer &server)
{
    // Only the port is set; every other option keeps its default.
    WalletUiOptions options;
    options.electrumPort = server.Port();
    return options;
}

// Counts the requests received so far whose method starts with "blockchain.scripthash." and whose
// first parameter is the given hash. Requests for other hashes or with other methods are passed
// over.
int requestsForScriptHash(const ElectrumTestServer &server, const QString &scriptHash)
{
    int count = 0;
    const std::string wanted = scriptHash.toStdString();
    // Each step of the condition below guards the next: the iterators are compared with end()
    // before they are used, and the types are tested before get() or an index. A request of
    // another shape is skipped instead of raising an exception. rfind with position 0 matches at
    // the start of the text only.
    for (const nlohmann::json &request : server.ReceivedRequests()) {
        const auto method = request.find("method");
        const auto params = request.find("params");
        if (method != request.end() && method->is_string()
            && method->get<std::string>().rfind("blockchain.scripthash.", 0) == 0 && params != request.end()
            && params->is_array() && !params->empty() && (*params)[0] == wanted) {
            ++count;
        }
    }
    return count;
}

// Clicks the tiles in order, each on the page the one before opened, and waits for `page`.
QQuickItem *walkTo(WalletUi &ui, const QStringList &tiles, const QString &page)
{
    // With {"importWalletTile", "importFileTile"} the first click opens the import page, where the
    // second tile is then looked for. A tile that does not appear ends the walk with a null
    // pointer, which callers check with QVERIFY.
    for (const QString &tile : tiles) {
        QQuickItem *item = ui.waitFor(tile);
        if (item == nullptr) {
            return nullptr;
        }
        ui.click(item);
        // The page change has to settle before the next tile is clicked, or the click could land
        // on a page that is still moving.
        if (!ui.waitForIdle()) {
            return nullptr;
        }
    }
    return ui.waitFor(page);
}

// QVERIFY returns from this helper only, so a failure here marks the test as failed but the caller
// runs on.
void pressBack(WalletUi &ui, const char *header)
{
    // The button is looked up inside the given header because pages lower in the stack stay alive
    // and have a button of the same name.
    QQuickItem *back = WalletUi::childOf(ui.find(QString::fromLatin1(header)), "backButton");
    QVERIFY2(back != nullptr, header);
    ui.click(back);
    QVERIFY(ui.waitForIdle());
}

// Exactly one failure popup shows `message`; OK closes it and it goes away.
void expectErrorPopup(WalletUi &ui, const QString &message)
{
    // The checks below leave this function only, not the test that called it. A caller that must
    // not go on after a failure asks QTest::currentTestFailed() afterwards.
    QQuickItem *text = ui.waitFor(QStringLiteral("successPopupText"));
    QVERIFY(text != nullptr);
    // waitFor is content with one match; the count catches the same failure being reported twice.
    QCOMPARE(ui.findAll(QStringLiteral("successPopupText")).size(), 1);
    QCOMPARE(WalletUi::textOf(text), message);
    QCOMPARE(ui.find(QStringLiteral("successPopupBadge"))->property("color").value<QColor>(), kRed);
    ui.click(ui.find(QStringLiteral("successPopupOkButton")));
    // The popup may take a moment to go away, so its removal is polled for up to five seconds.
    // Waiting for an empty list means that it has left the scene, not just that it is hidden.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("successPopupText")).isEmpty(), 5000);
}

// A window on the welcome screen whose cache holds a marker row, and, with `blocked`, whose
// key file cannot be written.
bool startOnWelcome(WalletUi &ui, bool blocked)
{
    // The order matters: the cache table exists only after start-up, and the folder that blocks
    // the key file is made once the window is already up. With `blocked` false the last operand is
    // true at once and blockKeyFile is not called.
    return ui.reached(State::ApplicationStateWelcome) && addCacheMarker(ui) && (!blocked || blockKeyFile(ui));
}

// The wallet of the held key is open as the application object opens it: the state monitor
// asks the server about the wallet's script hash, and the receive and export pages show its
// address and private-key text.
void expectWalletOpened(WalletUi &ui, const ElectrumTestServer &server)
{
    // KeyGenerator is a single instance for the whole process, so the test reads the same key that
    // the screens have just put there. Call this only after the wallet has been opened, otherwise
    // the hash belongs to an earlier key.
    const QString scriptHash = KeyGenerator::Instance().GetScripthashReversed();
    // The request travels over a local socket and is sent some time after the state change, hence
    // the polling for up to 30 seconds. One request is enough; how many arrive is left open.
    QTRY_VERIFY_WITH_TIMEOUT(requestsForScriptHash(server, scriptHash) > 0, 30000);
    // Both texts are compared without waiting, so the page objects must have been filled by the
    // time the first request reached the server.
    QCOMPARE(contextObject(ui, "receivePage")->property("publicKey").toString(),
             QString::fromStdString(KeyGenerator::Instance().GetAddress()));
    QCOMPARE(contextObject(ui, "exportPrivateKeyPage")->property("privateKey").toString(),
             QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey()));
}

// Nothing was opened: no request names the held key's script hash, and the pages still show
// their texts from before any wallet.
void expectNoWalletOpened(WalletUi &ui, const ElectrumTestServer &server)
{
    // The counterpart of expectWalletOpened: the same hash must have a count of 0 at this moment,
    // and the two page texts must not have been replaced.
    QCOMPARE(requestsForScriptHash(server, KeyGenerator::Instance().GetScripthashReversed()), 0);
    // The expected value is the four-letter text "NULL", which the page object holds until a
    // wallet gives it an address, and not an empty string.
    QCOMPARE(contextObject(ui, "receivePage")->property("publicKey").toString(), QStringLiteral("NULL"));
    QCOMPARE(contextObject(ui, "exportPrivateKeyPage")->property("privateKey").toString(),
             QStringLiteral("NULL"));
}

// What pressing an import screen's open button leads to. With no `message`: the main screens,
// no popup, and the key file (owner only) holding `keyHex` under `password`. Otherwise: the
// failure popup with `message`, then the import screen `page` again. Either way the cache was
// reset first.
void expectImportOutcome(WalletUi &ui, const ElectrumTestServer &server, const QString &message,
                         const QString &page, const QString &password, const std::string &keyHex)
{
    // Compared with no wait, so the reset has to be complete when the click on the open button
    // returns. It is checked for every row, which means that even an import refused for its
    // password or its phrase empties the cache. A result of -1 fails here too, so the table must
    // exist again.
    QCOMPARE(cacheMarkers(ui), 0);
    // An empty `message` is how the data rows mark success. `password` and `keyHex` are used in
    // this branch only, so failing rows may leave the key empty.
    if (message.isEmpty()) {
        QVERIFY(ui.reached(State::ApplicationStateMain));
        QVERIFY(ui.findAll(QStringLiteral("successPopupText")).isEmpty());
        // Reads the file back with the typed password, which shows that the right key was stored
        // and that this password opens it. Both sides become QString so that a mismatch prints
        // readable text.
        QCOMPARE(QString::fromStdString(pagetest::keyFileKeyHex(keyFilePath(ui), password)),
                 QString::fromStdString(keyHex));
        // Octal: read and write for the owner, nothing for the group or others.
        QCOMPARE(testfiles::modeOf(keyFilePath(ui)), 0600);
        expectWalletOpened(ui, server);
        return;
    }
    expectErrorPopup(ui, message);
    // A failed check in expectErrorPopup returned from that function only. Without this test the
    // checks below would run on a screen the popup may still cover and add misleading output.
    if (QTest::currentTestFailed()) {
        return;
    }
    QVERIFY(neverMain(ui));
    // The import page has to be the visible one again, so that the user can correct the input and
    // retry.
    QVERIFY(ui.find(page)->isVisible());
    expectNoWalletOpened(ui, server);
}

// How many pixels the item draws (on its own, over a transparent ground): an icon that failed
// to load or to draw leaves none.
int drawnPixels(QQuickItem *item)
{
    // -1 for a missing item, a refused grab or a timeout; callers ask for more than 20 pixels, so
    // all three fail in the same way as an icon that draws nothing.
    if (item == nullptr) {
        return -1;
    }
    // The grab is asynchronous: the picture exists only once the ready signal has come. The
    // pointer is null when the grab cannot be started, for example for an item that is in no
    // window.
    const QSharedPointer<QQuickItemGrabResult> grab = item->grabToImage();
    if (grab.isNull()) {
        return -1;
    }
    // Attached before the event loop runs again, so the signal cannot be missed. The shared
    // pointer keeps the result alive while waiting.
    QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
    if (!ready.wait(5000)) {
        return -1;
    }
    // A fixed 32-bit format with an alpha channel that is not premultiplied, so that each pixel
    // can be read in the same way whatever format the grab came in.
    const QImage picture = grab->image().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Alpha runs from 0 to 255, so a pixel counts when it is more than about a quarter
            // opaque. Faint smoothing at the edges is left out.
            if (qAlpha(picture.pixel(x, y)) > 64) {
                ++count;
            }
        }
    }
    return count;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the test of the same name. Each test, and each row, builds a WalletUi of
// its own, so no window or page carries over. The held key does carry over, since KeyGenerator is
// one instance for the process; tests therefore compare with a known key or with the key held at
// that moment.
class TestWelcomeScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void windowStartsOnSplashThenWelcomeWithHeaderHidden();
    void welcomeTilesShareOneSizeInOrder();
    void eachScreenHasItsTitleAndGoesBack_data();
    void eachScreenHasItsTitleAndGoesBack();

    void createPasswordNeedsNineCharactersAndBothTicks();
    void rewriteMustMatchThePhraseExactly();
    void createdWalletOpensWithItsKeyFile();
    void createdWalletThatCannotBeSavedStaysOnThePage();
    void createScreenStartsEmptyWhenEnteredAgain();

    void importMnemonic_data();
    void importMnemonic();
    void importPrivateKey_data();
    void importPrivateKey();
    void importKeyFile_data();
    void importKeyFile();
    void fileDialogIsMadeOnlyWhenAsked();

    void openWallet_data();
    void openWallet();
    void openWalletIgnoresAFileChosenOnTheImportScreen();
};

void TestWelcomeScreens::initTestCase()
{
    // Qt Test calls this slot once before the first test, so the process is prepared before any
    // WalletUi is built.
    vlywallet::test::prepareInterfaceProcess();
}

void TestWelcomeScreens::windowStartsOnSplashThenWelcomeWithHeaderHidden()
{
    WalletUi ui;
    QQuickWindow *window = ui.window();
    QVERIFY(window != nullptr);
    QCOMPARE(window->title(), QStringLiteral("VLY Wallet"));
    QCOMPARE(window->minimumWidth(), 1024);
    QCOMPARE(window->width(), 1024);
    QCOMPARE(window->height(), 768);
    // Found while the window may still be on the splash view, and used again after the change to
    // the welcome view. The header therefore has to outlive the switch of views.
    QQuickItem *header = ui.find(QStringLiteral("applicationHeader"));
    QVERIFY(header != nullptr);
    QCOMPARE(header->opacity(), 0.0);

    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    // Splash first, then the welcome view, and nothing in between, however long start-up took.
    QCOMPARE(ui.stateHistory(),
             (QList<int> {int(State::ApplicationStateSplash), int(State::ApplicationStateWelcome)}));
    QVERIFY(ui.waitFor(QStringLiteral("welcomePage")) != nullptr);
    // The replaced splash view is gone, not only hidden.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("splashView")).isEmpty(), 5000);
    QCOMPARE(header->opacity(), 0.0);

    // What the splash view shows, on a view of its own: the window may have left it already.
    QQuickItem *splashView
        = ui.makeProbe(QByteArrayLiteral("import Views 1.0\nSplashView { width: 400; height: 300 }\n"));
    QVERIFY(splashView != nullptr);
    // Looked up inside the probe, so that a title from the window's own splash view cannot be
    // taken for it.
    QQuickItem *splash = WalletUi::childOf(splashView, "splashTitle");
    QVERIFY(splash != nullptr && splash->isVisible());
    QCOMPARE(WalletUi::textOf(splash), QStringLiteral("VLY WALLET"));
    // The title found above lives inside the probe and goes with it, so `splash` must not be used
    // after this.
    delete splashView;

    // The brush runs along the bottom at the full width, in its own proportions at any width.
    for (int width : {1024, 1400}) {
        // Only the width changes; the height stays at 768. The window system applies a new size
        // later, so both the window's width and the brush's are polled before the exact checks.
        window->setWidth(width);
        QTRY_COMPARE(window->width(), width);
        QQuickItem *brush = ui.find(QStringLiteral("brushImage"));
        QVERIFY(brush != nullptr);
        QTRY_COMPARE(brush->width(), qreal(width));
        // The picture's proportions are 1024 by 306. At width 1024 the height is 306, and at 1400
        // it is 1400 * 306 / 1024 = 418.359375.
        QCOMPARE(brush->height(), width * 306.0 / 1024.0);
        // The lower left corner of the brush must be the lower left corner of the window. At width
        // 1024 this puts its top edge at 768 - 306 = 462.
        QCOMPARE(brush->mapToScene(QPointF(0, brush->height())), QPointF(0, window->height()));
        QCOMPARE(brush->property("status").toInt(), 1); // Image.Ready
    }
    // Comes last, so that it covers all the steps before it.
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::welcomeTilesShareOneSizeInOrder()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QQuickItem *page = ui.waitFor(QStringLiteral("welcomePage"));
    QVERIFY(page != nullptr);
    const QStringList names {QStringLiteral("createWalletTile"), QStringLiteral("importWalletTile"),
                             QStringLiteral("openWalletTile")};
    const QStringList captions {QStringLiteral("CREATE WALLET"), QStringLiteral("IMPORT WALLET"),
                                QStringLiteral("OPEN WALLET")};
    // The room for one of three tiles after two side margins and two gaps of 40 each. A page 1024
    // wide gives (1024 - 80 - 80) / 3 = 288.
    const qreal widest = (page->width() - 2 * 40 - 2 * 40) / 3;
    // Below any valid position, so a first tile that begins at x = 0 would pass the comparison.
    qreal previousRight = -1;
    qreal height = -1;
    for (int i = 0; i < names.size(); ++i) {
        QQuickItem *tile = ui.find(names.at(i));
        QVERIFY(tile != nullptr && tile->isVisible());
        QCOMPARE(WalletUi::textOf(tile), captions.at(i));
        const QPointF left = tile->mapToScene(QPointF(0, 0));
        // Strictly right of the previous tile's right edge: this proves the order of the names and
        // also that the tiles neither overlap nor touch.
        QVERIFY2(left.x() > previousRight, qPrintable(names.at(i)));
        previousRight = left.x() + tile->width();
        // Half a pixel is allowed for rounding when the width does not divide evenly.
        QVERIFY(tile->width() <= widest + 0.5);
        // The implicit height is what the content asks for, so the caption and the icon are not
        // squeezed.
        QVERIFY(tile->height() >= tile->implicitHeight());
        // The first tile sets the height that the others are compared with; -1 means that it has
        // not been set yet.
        if (height < 0) {
            height = tile->height();
        }
        QCOMPARE(tile->height(), height);
    }
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::eachScreenHasItsTitleAndGoesBack_data()
{
    // `tiles` is the way from the welcome page, `page` the page it ends on, `header` the item
    // holding that page's title and back button, and `previous` the page that one press on back
    // must show.
    QTest::addColumn<QStringList>("tiles");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("previous");
    QTest::newRow("create") << QStringList {QStringLiteral("createWalletTile")}
                            << QStringLiteral("createNewWalletPage")
                            << QStringLiteral("createNewWalletPageHeader")
                            << QStringLiteral("Create new wallet") << QStringLiteral("welcomePage");
    QTest::newRow("import") << QStringList {QStringLiteral("importWalletTile")}
                            << QStringLiteral("importWalletPage") << QStringLiteral("importWalletPageHeader")
                            << QStringLiteral("Import wallet") << QStringLiteral("welcomePage");
    // The three import pages are two tiles deep, so back leads to the list of imports and not to
    // the welcome page.
    QTest::newRow("mnemonic") << QStringList {QStringLiteral("importWalletTile"),
                                              QStringLiteral("importMnemonicTile")}
                              << QStringLiteral("importWalletMnemonicPhrasePage")
                              << QStringLiteral("importWalletMnemonicPhrasePageHeader")
                              << QStringLiteral("Import wallet / Mnemonic phase")
                              << QStringLiteral("importWalletPage");
    QTest::newRow("file") << QStringList {QStringLiteral("importWalletTile"),
                                          QStringLiteral("importFileTile")}
                          << QStringLiteral("importWalletFilePage")
                          << QStringLiteral("importWalletFilePageHeader")
                          << QStringLiteral("Import wallet / User wallet file")
                          << QStringLiteral("importWalletPage");
    QTest::newRow("private key") << QStringList {QStringLiteral("importWalletTile"),
                                                 QStringLiteral("importPrivateKeyTile")}
                                 << QStringLiteral("importWalletPrivateKeyPage")
                                 << QStringLiteral("importWalletPrivateKeyPageHeader")
                                 << QStringLiteral("Import wallet / Private key")
                                 << QStringLiteral("importWalletPage");
    QTest::newRow("open") << QStringList {QStringLiteral("openWalletTile")}
                          << QStringLiteral("openWalletPage") << QStringLiteral("openWalletPageHeader")
                          << QStringLiteral("Open current wallet file") << QStringLiteral("welcomePage");
}

void TestWelcomeScreens::eachScreenHasItsTitleAndGoesBack()
{
    QFETCH(QStringList, tiles);
    QFETCH(QString, page);
    QFETCH(QString, header);
    QFETCH(QString, title);
    QFETCH(QString, previous);

    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QVERIFY(walkTo(ui, tiles, page) != nullptr);
    // The title is taken from the page's own header because the pages below it are still alive and
    // have titles of their own.
    QCOMPARE(WalletUi::textOf(WalletUi::childOf(ui.find(header), "pageTitle")), title);
    // The window header stays hidden below the first welcome page too.
    QCOMPARE(ui.find(QStringLiteral("applicationHeader"))->opacity(), 0.0);

    // qPrintable points into a temporary that lives until the end of this statement, long enough
    // for the whole call.
    pressBack(ui, qPrintable(header));
    QVERIFY(ui.waitFor(previous) != nullptr);
    // A popped page is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(page).isEmpty(), 5000);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::createPasswordNeedsNineCharactersAndBothTicks()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QVERIFY(walkTo(ui, {QStringLiteral("createWalletTile")}, QStringLiteral("createNewWalletPage"))
            != nullptr);
    QObject *newWalletPage = contextObject(ui, "newWalletPage");
    QVERIFY(newWalletPage != nullptr);

    QQuickItem *phrase = ui.find(QStringLiteral("mnemonicPhraseBox"));
    // The phrase is already there when the page opens, and the box shows exactly the text of the
    // page object.
    QVERIFY(!newWalletPage->property("mnemonic").toString().isEmpty());
    QCOMPARE(WalletUi::textOf(phrase), newWalletPage->property("mnemonic").toString());
    // The box exposes its inner text editor through this property. The editor has to be read-only,
    // or the user could change the phrase that is to be written down.
    QQuickItem *phraseText = phrase->property("textEditAlias").value<QQuickItem *>();
    QVERIFY(phraseText != nullptr);
    QVERIFY(phraseText->property("readOnly").toBool());
    // The lock is drawn in its cell, on the box's own colour.
    QVERIFY(drawnPixels(WalletUi::childOf(phrase, "mnemonicIcon")) > 20);

    QQuickItem *field = ui.find(QStringLiteral("createPasswordField"));
    QQuickItem *next = ui.find(QStringLiteral("nextStepButton"));
    QQuickItem *lengthRule = ui.find(QStringLiteral("passwordLengthRuleImage"));
    QQuickItem *acceptRule = ui.find(QStringLiteral("acceptRulesImage"));
    QQuickItem *saved = ui.find(QStringLiteral("mnemonicSavedCheckBox"));
    QQuickItem *remembered = ui.find(QStringLiteral("passwordRememberedCheckBox"));
    // Checks all the pointers once, so the lines below can use them without a test of their own.
    QVERIFY(field && next && lengthRule && acceptRule && saved && remembered);
    // Each rule reports its state through its icon. Only the end of the source is compared, so the
    // check does not depend on where the icons are loaded from. Both rules start as not met.
    QVERIFY(WalletUi::sourceOf(lengthRule).endsWith(QLatin1String("icons/status_denied.svg")));
    QVERIFY(WalletUi::sourceOf(acceptRule).endsWith(QLatin1String("icons/status_denied.svg")));
    QVERIFY(!next->isEnabled());

    // One tick is not enough for the second rule.
    ui.click(saved);
    QVERIFY(WalletUi::sourceOf(acceptRule).endsWith(QLatin1String("icons/status_denied.svg")));
    ui.click(remembered);
    QVERIFY(WalletUi::sourceOf(acceptRule).endsWith(QLatin1String("icons/check_small.svg")));

    // Both ticks are set by now, so the missing ninth character is the only thing that keeps the
    // button disabled.
    ui.typeText(field, QStringLiteral("12345678"));
    QCOMPARE(newWalletPage->property("password").toString(), QStringLiteral("12345678"));
    QVERIFY(WalletUi::sourceOf(lengthRule).endsWith(QLatin1String("icons/status_denied.svg")));
    QVERIFY(!next->isEnabled());

    // Typing adds to what the field holds: "12345678" and "9" make the nine characters of
    // kPassword.
    ui.typeText(field, QStringLiteral("9"));
    QCOMPARE(newWalletPage->property("password").toString(), kPassword);
    QVERIFY(WalletUi::sourceOf(lengthRule).endsWith(QLatin1String("icons/check_small.svg")));
    QVERIFY(next->isEnabled());

    // Untick one again: nine characters alone do not let the user on.
    ui.click(saved);
    QVERIFY(!next->isEnabled());
    QVERIFY(WalletUi::sourceOf(acceptRule).endsWith(QLatin1String("icons/status_denied.svg")));
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::rewriteMustMatchThePhraseExactly()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QVERIFY(walkTo(ui, {QStringLiteral("createWalletTile")}, QStringLiteral("createNewWalletPage"))
            != nullptr);
    // Kept as a copy, since the phrase is needed on the next page, where it has to be typed in
    // full.
    const QString shown = contextObject(ui, "newWalletPage")->property("mnemonic").toString();
    ui.click(ui.find(QStringLiteral("mnemonicSavedCheckBox")));
    ui.click(ui.find(QStringLiteral("passwordRememberedCheckBox")));
    ui.typeText(ui.find(QStringLiteral("createPasswordField")), kPassword);
    ui.click(ui.find(QStringLiteral("nextStepButton")));
    QVERIFY(ui.waitFor(QStringLiteral("createNewWalletRewriteMnemonicPage")) != nullptr);
    // The items of the new page are looked up and clicked only once the page change is over.
    QVERIFY(ui.waitForIdle());

    QQuickItem *edit = ui.find(QStringLiteral("rewriteMnemonicEdit"));
    QQuickItem *create = ui.find(QStringLiteral("createWalletButton"));
    QVERIFY(edit && create);
    QVERIFY(!create->isEnabled());
    // The info box above uses the same kind of box with its icon switched on, so here the icon
    // must draw something.
    QVERIFY(drawnPixels(WalletUi::childOf(ui.find(QStringLiteral("rewriteInfoBox")), "mnemonicIcon")) > 20);
    // The box without an icon gives its text the whole width.
    QVERIFY(!WalletUi::childOf(ui.find(QStringLiteral("rewriteMnemonicBox")), "mnemonicIcon")
                 ->parentItem()
                 ->isVisible());
    // A click on the box's padding puts the cursor in its text.
    QQuickItem *box = ui.find(QStringLiteral("rewriteMnemonicBox"));
    // Aimed 5 pixels in from the lower right corner, where there is padding and no text, to show
    // that the whole box reacts and not just the line of text.
    QTest::mouseClick(ui.window(), Qt::LeftButton, Qt::NoModifier,
                      box->mapToScene(QPointF(box->width() - 5, box->height() - 5)).toPoint());
    // The key presses below are sent to the window and reach whichever item has the focus, so the
    // edit must have it before they start.
    QTRY_VERIFY(edit->hasActiveFocus());
    // The phrase without its last character: a correct beginning is not accepted. Typing that last
    // character below completes it and enables the button.
    ui.typeText(edit, shown.left(shown.size() - 1));
    QVERIFY(!create->isEnabled());
    ui.typeText(edit, shown.right(1));
    QVERIFY(create->isEnabled());

    // A trailing space, then a trailing line break, each keeps the button disabled.
    ui.typeText(edit, QStringLiteral(" "));
    QVERIFY(!create->isEnabled());
    // Removes the space again. The button must come back, which shows that the text is compared on
    // each edit and that a mismatch is not remembered.
    QTest::keyClick(ui.window(), Qt::Key_Backspace);
    QVERIFY(create->isEnabled());
    QTest::keyClick(ui.window(), Qt::Key_Return);
    // Return adds a line break to the text and does not press the button. The exact text is
    // checked to make sure that the break is really what disables the button.
    QCOMPARE(WalletUi::textOf(edit), shown + QLatin1Char('\n'));
    QVERIFY(!create->isEnabled());
    QTest::keyClick(ui.window(), Qt::Key_Backspace);
    QVERIFY(create->isEnabled());

    // Back on the create screen the ticks and the password are still there.
    pressBack(ui, "createNewWalletRewriteMnemonicPageHeader");
    QVERIFY(ui.waitFor(QStringLiteral("createNewWalletPage")) != nullptr);
    // Going back to this page finds it as it was left, because it stayed in the stack under the
    // rewrite page. Compare createScreenStartsEmptyWhenEnteredAgain, where the page itself was
    // popped.
    QVERIFY(ui.find(QStringLiteral("mnemonicSavedCheckBox"))->property("checked").toBool());
    QVERIFY(ui.find(QStringLiteral("passwordRememberedCheckBox"))->property("checked").toBool());
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("createPasswordField"))), kPassword);
    QVERIFY(ui.find(QStringLiteral("nextStepButton"))->isEnabled());
    QVERIFY(neverMain(ui));
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

// Goes through the create screens with the shown phrase and presses "Create new wallet".
static void createThroughTheScreens(WalletUi &ui)
{
    // A failed check in this helper returns to the calling test, which has to ask
    // QTest::currentTestFailed() before it goes on.
    QVERIFY(walkTo(ui, {QStringLiteral("createWalletTile")}, QStringLiteral("createNewWalletPage"))
            != nullptr);
    QObject *newWalletPage = contextObject(ui, "newWalletPage");
    // Read from the page object after the page has opened, so it is the phrase on show and the one
    // the rewrite page compares with.
    const QString shown = newWalletPage->property("mnemonic").toString();
    ui.click(ui.find(QStringLiteral("mnemonicSavedCheckBox")));
    ui.click(ui.find(QStringLiteral("passwordRememberedCheckBox")));
    ui.typeText(ui.find(QStringLiteral("createPasswordField")), kPassword);
    ui.click(ui.find(QStringLiteral("nextStepButton")));
    QQuickItem *edit = ui.waitFor(QStringLiteral("rewriteMnemonicEdit"));
    QVERIFY(edit != nullptr);
    // The edit can be found before the page change has ended; typing waits until it has.
    QVERIFY(ui.waitForIdle());
    ui.typeText(edit, shown);
    QQuickItem *create = ui.find(QStringLiteral("createWalletButton"));
    // An enabled button shows that the typed phrase matched. Without this check a disabled button
    // would swallow the click and the test would fail later for no visible reason.
    QVERIFY(create->isEnabled());
    ui.click(create);
}

void TestWelcomeScreens::createdWalletOpensWithItsKeyFile()
{
    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    // Adds the marker row whose absence at the end proves that creating a wallet resets the cache.
    QVERIFY(startOnWelcome(ui, false));
    QObject *newWalletPage = contextObject(ui, "newWalletPage");
    // Taken before the create page is opened. The comparison with the generator's phrase further
    // down therefore also requires that opening the page does not replace it.
    const QString shown = newWalletPage->property("mnemonic").toString();
    createThroughTheScreens(ui);
    if (QTest::currentTestFailed()) {
        return;
    }

    QVERIFY(ui.reached(State::ApplicationStateMain));
    QVERIFY(ui.waitFor(QStringLiteral("mainView")) != nullptr);
    // The header fades in, so its opacity is polled until it is exactly 1.
    QTRY_COMPARE(ui.find(QStringLiteral("applicationHeader"))->opacity(), 1.0);
    QTRY_VERIFY_WITH_TIMEOUT(ui.findAll(QStringLiteral("welcomeView")).isEmpty(), 5000);
    QVERIFY(newWalletPage->property("walletFileCreated").toBool());

    // The key file is the owner's only and holds the shown phrase's key under the password.
    const QString path = keyFilePath(ui);
    QCOMPARE(testfiles::modeOf(path), 0600);
    // The key the generator holds right after creation, kept so that it can be compared with the
    // file and with the key held after a reload.
    const std::string held = pagetest::heldKeyHex();
    QVERIFY(!held.empty());
    QCOMPARE(QString::fromStdString(pagetest::keyFileKeyHex(path, kPassword)), QString::fromStdString(held));
    // Differs from kPassword in its last digit only. The helper gives an empty string when the
    // file does not open under the password.
    QVERIFY(pagetest::keyFileKeyHex(path, QStringLiteral("123456780")).empty());
    // Compared before the file is loaded below, so that it is the phrase the create screen left in
    // the generator.
    QCOMPARE(QString::fromStdString(KeyGenerator::Instance().GetMnemonic()), shown);
    // Loads the new file through the program's own reader, not the test's. The key held afterwards
    // must be the same as before, so the file is enough to open this wallet again.
    QVERIFY(KeyFile::LoadKeyFile(kPassword, path));
    QCOMPARE(QString::fromStdString(pagetest::heldKeyHex()), QString::fromStdString(held));

    // The cache was made anew.
    QCOMPARE(cacheMarkers(ui), 0);
    // The assets list must be empty too: a new wallet has nothing to show.
    QCOMPARE(ui.wallet().assetsModel()->rowCount(), 0);
    expectWalletOpened(ui, server);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

// The main screens come only once the key file is written: a save that fails shows its popup
// on the rewrite screen and opens nothing, and the earlier key file stays.
void TestWelcomeScreens::createdWalletThatCannotBeSavedStaysOnThePage()
{
    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    // startOnWelcome is not used because this test does not look at the cache and so needs no
    // marker.
    QVERIFY(blockKeyFile(ui));
    createThroughTheScreens(ui);
    if (QTest::currentTestFailed()) {
        return;
    }
    expectErrorPopup(ui, QStringLiteral("Failed to save wallet file!"));
    if (QTest::currentTestFailed()) {
        return;
    }
    // The failure must leave the window in the welcome state for the whole test, with the rewrite
    // page still showing and the page object not reporting a created file.
    QVERIFY(neverMain(ui));
    QVERIFY(ui.find(QStringLiteral("createNewWalletRewriteMnemonicPage"))->isVisible());
    QVERIFY(!contextObject(ui, "newWalletPage")->property("walletFileCreated").toBool());
    expectNoWalletOpened(ui, server);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::createScreenStartsEmptyWhenEnteredAgain()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QVERIFY(walkTo(ui, {QStringLiteral("createWalletTile")}, QStringLiteral("createNewWalletPage"))
            != nullptr);
    // One tick and a full password are enough here: both are things that the second visit must not
    // show.
    ui.click(ui.find(QStringLiteral("mnemonicSavedCheckBox")));
    ui.typeText(ui.find(QStringLiteral("createPasswordField")), kPassword);
    // Back pops the create page, which destroys it, so the second walk builds a new page with
    // fresh fields.
    pressBack(ui, "createNewWalletPageHeader");
    QVERIFY(walkTo(ui, {QStringLiteral("createWalletTile")}, QStringLiteral("createNewWalletPage"))
            != nullptr);

    QVERIFY(!ui.find(QStringLiteral("mnemonicSavedCheckBox"))->property("checked").toBool());
    QCOMPARE(WalletUi::textOf(ui.find(QStringLiteral("createPasswordField"))), QString());
    // The page object still holds nine characters, so the button must follow the empty field and
    // the ticks of the new page.
    QVERIFY(!ui.find(QStringLiteral("nextStepButton"))->isEnabled());
    // The page object keeps what was written last.
    QCOMPARE(contextObject(ui, "newWalletPage")->property("password").toString(), kPassword);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::importMnemonic_data()
{
    // An empty `message` stands for success, and `blocked` puts a folder in the key file's place.
    // expectImportOutcome reads the rows of all three imports in this way.
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("message");
    // The phrase that belongs to pagetest::kKey7fHex, the key the restored wallet must hold.
    const QString phrase = pagetest::kPhrase7f;
    QTest::newRow("restored") << phrase << kPassword << false << QString();
    QTest::newRow("trailing space") << phrase + QLatin1Char(' ') << kPassword << false
                                    << QStringLiteral("Mnemonic is invalid!");
    // Cuts the phrase at its last space and adds another word, so the number of words stays the
    // same and only the last one is wrong.
    QTest::newRow("wrong last word") << phrase.left(phrase.lastIndexOf(QLatin1Char(' ')))
            + QStringLiteral(" zoo") << kPassword
                                     << false << QStringLiteral("Mnemonic is invalid!");
    QTest::newRow("empty password") << phrase << QString() << false
                                    << QStringLiteral("Password must be at least 9 symbols long!");
    QTest::newRow("8 characters") << phrase << QStringLiteral("12345678") << false
                                  << QStringLiteral("Password must be at least 9 symbols long!");
    // Phrase and password are both good, so the failed write is the only thing left to report.
    QTest::newRow("key file not writable")
        << phrase << kPassword << true << QStringLiteral("Failed to save wallet file!");
}

void TestWelcomeScreens::importMnemonic()
{
    QFETCH(QString, phrase);
    QFETCH(QString, password);
    QFETCH(bool, blocked);
    QFETCH(QString, message);

    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(startOnWelcome(ui, blocked));
    QVERIFY(walkTo(ui, {QStringLiteral("importWalletTile"), QStringLiteral("importMnemonicTile")},
                   QStringLiteral("importWalletMnemonicPhrasePage"))
            != nullptr);
    ui.typeText(ui.find(QStringLiteral("mnemonicTextArea")), phrase);
    ui.typeText(ui.find(QStringLiteral("importMnemonicPasswordField")), password);
    QObject *page = contextObject(ui, "importFromMnemonicPage");
    // Makes sure the typed text reached the page object unchanged, the trailing space included,
    // before the button is pressed. A failure here points at the screen and not at the import.
    QCOMPARE(page->property("mnemonic").toString(), phrase);
    QCOMPARE(page->property("password").toString(), password);

    ui.click(ui.find(QStringLiteral("importMnemonicOpenButton")));
    // The key is the same for every row, as it is compared only when the import succeeds.
    expectImportOutcome(ui, server, message, QStringLiteral("importWalletMnemonicPhrasePage"), password,
                        pagetest::kKey7fHex);
    if (QTest::currentTestFailed()) {
        return;
    }
    // Refused input must not leave a key file behind. Blocked rows are left out because the
    // blocking folder stands at that path, and QFile::exists is true for a folder as well.
    if (!message.isEmpty() && !blocked) {
        QVERIFY(!QFile::exists(keyFilePath(ui)));
    }
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::importPrivateKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("keyHex");
    const QString hex = QString::fromStdString(pagetest::kKey7fHex);
    // The generator is the means of getting this key's private-key text. It stays in the generator
    // afterwards, so a row importing the other key also has to replace it.
    QVERIFY(pagetest::holdKey(pagetest::kKey80Hex));
    const QString text80 = QString::fromStdString(KeyGenerator::Instance().GetMultichainPrivateKey());
    // 56 characters against the 64 hex digits of the other form, so the two successful rows really
    // use different formats.
    QCOMPARE(text80.size(), 56);
    const QString hex80 = QString::fromStdString(pagetest::kKey80Hex);

    QTest::newRow("hex digits") << hex << kPassword << false << QString() << hex;
    QTest::newRow("private-key text") << text80 << kPassword << false << QString() << hex80;
    // The digits are valid and only the line break is wrong: it is refused and not trimmed.
    QTest::newRow("line break after the key") << hex + QLatin1Char('\n') << kPassword << false
                                              << QStringLiteral("Private key is invalid!") << QString();
    // One digit short of the 64 that a 32-byte key needs.
    QTest::newRow("63 digits") << hex.left(63) << kPassword << false
                               << QStringLiteral("Private key is invalid!") << QString();
    QTest::newRow("8 characters") << hex << QStringLiteral("12345678") << false
                                  << QStringLiteral("Password must be at least 9 symbols long!") << QString();
    QTest::newRow("key file not writable")
        << hex << kPassword << true << QStringLiteral("Failed to save wallet file!") << QString();
}

void TestWelcomeScreens::importPrivateKey()
{
    QFETCH(QString, key);
    QFETCH(QString, password);
    QFETCH(bool, blocked);
    QFETCH(QString, message);
    QFETCH(QString, keyHex);

    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(startOnWelcome(ui, blocked));
    QVERIFY(walkTo(ui, {QStringLiteral("importWalletTile"), QStringLiteral("importPrivateKeyTile")},
                   QStringLiteral("importWalletPrivateKeyPage"))
            != nullptr);
    QQuickItem *area = ui.find(QStringLiteral("privateKeyTextArea"));
    // A key that ends in a line break is typed without it, and the break is then entered with the
    // Return key, as a user would. The 64 digits and the break make 65 characters in the page
    // object.
    ui.typeText(area, key.endsWith(QLatin1Char('\n')) ? key.chopped(1) : key);
    if (key.endsWith(QLatin1Char('\n'))) {
        // Goes to the item with the focus, which is still the key area, so it has to come before
        // the password is typed.
        QTest::keyClick(ui.window(), Qt::Key_Return);
    }
    ui.typeText(ui.find(QStringLiteral("importPrivateKeyPasswordField")), password);
    QObject *page = contextObject(ui, "importFromPkPage");
    QCOMPARE(page->property("privateKey").toString(), key);
    QCOMPARE(page->property("password").toString(), password);

    ui.click(ui.find(QStringLiteral("importPrivateKeyOpenButton")));
    expectImportOutcome(ui, server, message, QStringLiteral("importWalletPrivateKeyPage"), password,
                        keyHex.toStdString());
    if (QTest::currentTestFailed()) {
        return;
    }
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::importKeyFile_data()
{
    QTest::addColumn<QString>("chosen"); // "key" (a key file under kPassword), "junk" or "none"
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("message");
    QTest::newRow("imported") << QStringLiteral("key") << kPassword << false << QString();
    QTest::newRow("missing file") << QStringLiteral("none") << kPassword << false
                                  << QStringLiteral("Key file is invalid!");
    QTest::newRow("not a key file") << QStringLiteral("junk") << kPassword << false
                                    << QStringLiteral("Key file is invalid!");
    // Also nine characters long, so it passes the length rule and fails only when the file is
    // opened.
    QTest::newRow("wrong password") << QStringLiteral("key") << QStringLiteral("987654321") << false
                                    << QStringLiteral("Password is invalid!");
    // The chosen file opens, but its copy cannot be written to the default path. This screen has
    // its own text for that, unlike the other two imports.
    QTest::newRow("default file not writable")
        << QStringLiteral("key") << kPassword << true << QStringLiteral("Failed to save imported keyfile!");
}

void TestWelcomeScreens::importKeyFile()
{
    QFETCH(QString, chosen);
    QFETCH(QString, password);
    QFETCH(bool, blocked);
    QFETCH(QString, message);

    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(startOnWelcome(ui, blocked));
    // Outside the data folder's default path, so the import has to copy the key and cannot just
    // find it in place. With "none" nothing is written here and the path stays empty.
    const QString chosenPath = ui.homeFolder() + QStringLiteral("/backup.keys");
    if (chosen == QLatin1String("key")) {
        QVERIFY(pagetest::writeKeyFile(chosenPath, pagetest::kKey80Hex, kPassword));
    } else if (chosen == QLatin1String("junk")) {
        QVERIFY(pagetest::writeBytes(chosenPath, QByteArray("not a key file\n")));
    }
    // Kept to compare at the end: an import must leave the chosen file untouched, whether it
    // succeeds or not.
    const QByteArray chosenBytes = pagetest::fileBytes(chosenPath);
    QVERIFY(walkTo(ui, {QStringLiteral("importWalletTile"), QStringLiteral("importFileTile")},
                   QStringLiteral("importWalletFilePage"))
            != nullptr);
    QObject *page = contextObject(ui, "importFromFilePage");
    // What the file dialog does on accepting a file.
    page->setProperty("fileUrl", QUrl::fromLocalFile(chosenPath));
    ui.typeText(ui.find(QStringLiteral("importFilePasswordField")), password);
    QCOMPARE(page->property("password").toString(), password);

    ui.click(ui.find(QStringLiteral("importFileOpenButton")));
    // A different key from the one the phrase import expects. Under the row "imported" it must end
    // up in the default key file, readable with the same password.
    expectImportOutcome(ui, server, message, QStringLiteral("importWalletFilePage"), password,
                        pagetest::kKey80Hex);
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(pagetest::fileBytes(chosenPath), chosenBytes);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::fileDialogIsMadeOnlyWhenAsked()
{
    WalletUi ui;
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QQuickItem *page = walkTo(ui, {QStringLiteral("importWalletTile"), QStringLiteral("importFileTile")},
                              QStringLiteral("importWalletFilePage"));
    QVERIFY(page != nullptr);
    // Searches everything below the page by class name, because the concrete dialog type depends
    // on the platform and on how QML builds it. It finds the dialog only while the page is among
    // its QObject parents.
    const auto dialogs = [page] {
        QList<QObject *> found;
        for (QObject *object : page->findChildren<QObject *>()) {
            if (QByteArray(object->metaObject()->className()).contains("FileDialog")) {
                found << object;
            }
        }
        return found;
    };
    QVERIFY(dialogs().isEmpty());

    ui.click(ui.find(QStringLiteral("uploadWalletFileButton")));
    QTRY_COMPARE(dialogs().size(), 1);
    // Kept for the rest of the test: the second press must show this same object again.
    QObject *dialog = dialogs().constFirst();
    QCOMPARE(dialog->property("title").toString(), QStringLiteral("Please choose wallet a file"));
    QCOMPARE(dialog->property("folder").toUrl(), QUrl::fromLocalFile(ui.homeFolder()));
    QCOMPARE(dialog->property("selectMultiple").toBool(), false);
    QCOMPARE(dialog->property("selectFolder").toBool(), false);
    QVERIFY(dialog->property("visible").toBool());
    // Must be set before the call that prints the message. Qt Test also fails the test if the
    // message never comes, so this checks that the cancel handler ran.
    QTest::ignoreMessage(QtDebugMsg, "Canceled");
    // The dialog's type is known to QML only, so its methods are called by name. The result is
    // false when there is no such method.
    QVERIFY(QMetaObject::invokeMethod(dialog, "reject"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QObject *importPage = contextObject(ui, "importFromFilePage");
    // Cancelling must not hand any URL to the page object.
    QVERIFY(importPage->property("fileUrl").toUrl().isEmpty());

    // Asked again, the same dialog opens; accepting a file hands its URL to the page object.
    ui.click(ui.find(QStringLiteral("uploadWalletFileButton")));
    QTRY_VERIFY(dialog->property("visible").toBool());
    QCOMPARE(dialogs().size(), 1);
    const QString chosenPath = ui.homeFolder() + QStringLiteral("/backup.keys");
    // The file is written before it is selected, so the dialog is given a path that exists.
    QVERIFY(pagetest::writeKeyFile(chosenPath, pagetest::kKey80Hex, kPassword));
    const QUrl chosen = QUrl::fromLocalFile(chosenPath);
    QVERIFY(QMetaObject::invokeMethod(dialog, "clearSelection"));
    bool added = false;
    // invokeMethod's own result says only that the call was made. Whether the dialog took the file
    // comes back in `added`, which is checked separately.
    QVERIFY(
        QMetaObject::invokeMethod(dialog, "addSelection", Q_RETURN_ARG(bool, added), Q_ARG(QUrl, chosen)));
    QVERIFY(added);
    // The expected text has to match in full, so it is built from the same URL that the dialog
    // reports.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("You chose: ") + chosen.toString()));
    QVERIFY(QMetaObject::invokeMethod(dialog, "accept"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    QCOMPARE(importPage->property("fileUrl").toUrl(), chosen);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::openWallet_data()
{
    // `keyFile` tells whether the default key file exists; where it does, it always holds
    // kKey7fHex under kPassword.
    QTest::addColumn<bool>("keyFile");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << true << kPassword << QString();
    QTest::newRow("no key file") << false << kPassword << QStringLiteral("Key file is invalid!");
    // Long enough for the length rule, so the refusal comes from trying to open the file.
    QTest::newRow("wrong password") << true << QStringLiteral("987654321")
                                    << QStringLiteral("Password is invalid!");
}

void TestWelcomeScreens::openWallet()
{
    QFETCH(bool, keyFile);
    QFETCH(QString, password);
    QFETCH(QString, message);

    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(startOnWelcome(ui, false));
    // Written when the window is already on the welcome screen, so the program must look for the
    // file when the button is pressed and not rely on what it found at start-up.
    if (keyFile) {
        QVERIFY(pagetest::writeKeyFile(keyFilePath(ui), pagetest::kKey7fHex, kPassword));
    }
    // Taken just before the screen is used, for the comparison at the end.
    const QByteArray before = pagetest::fileBytes(keyFilePath(ui));
    QVERIFY(walkTo(ui, {QStringLiteral("openWalletTile")}, QStringLiteral("openWalletPage")) != nullptr);
    ui.typeText(ui.find(QStringLiteral("openWalletPasswordField")), password);
    // The open screen writes its password to the same page object as the file import. That sharing
    // is the reason for the test openWalletIgnoresAFileChosenOnTheImportScreen.
    QCOMPARE(contextObject(ui, "importFromFilePage")->property("password").toString(), password);
    ui.click(ui.find(QStringLiteral("openWalletButton")));

    if (message.isEmpty()) {
        QVERIFY(ui.reached(State::ApplicationStateMain));
        // The generator may hold a key from an earlier test, so the key has to be compared with
        // the one in the file before expectWalletOpened relies on it.
        QCOMPARE(QString::fromStdString(pagetest::heldKeyHex()), QString::fromStdString(pagetest::kKey7fHex));
        expectWalletOpened(ui, server);
    } else {
        expectErrorPopup(ui, message);
        if (QTest::currentTestFailed()) {
            return;
        }
        QVERIFY(neverMain(ui));
        QVERIFY(ui.find(QStringLiteral("openWalletPage"))->isVisible());
        expectNoWalletOpened(ui, server);
    }
    // Opening the wallet's own file keeps the cache and the file as they were.
    QCOMPARE(cacheMarkers(ui), 1);
    QCOMPARE(pagetest::fileBytes(keyFilePath(ui)), before);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

void TestWelcomeScreens::openWalletIgnoresAFileChosenOnTheImportScreen()
{
    ElectrumTestServer server;
    QVERIFY(server.Listen());
    WalletUi ui(served(server));
    QVERIFY(ui.reached(State::ApplicationStateWelcome));
    QVERIFY(pagetest::writeKeyFile(keyFilePath(ui), pagetest::kKey7fHex, kPassword));
    const QString chosenPath = ui.homeFolder() + QStringLiteral("/other.keys");
    // The other file opens under the same password, so loading it would go unnoticed.
    QVERIFY(pagetest::writeKeyFile(chosenPath, pagetest::kKey80Hex, kPassword));
    // Both files are compared at the end: neither may be written, neither the wallet's own nor the
    // one chosen and then left.
    const QByteArray ownBytes = pagetest::fileBytes(keyFilePath(ui));
    const QByteArray chosenBytes = pagetest::fileBytes(chosenPath);

    QVERIFY(walkTo(ui, {QStringLiteral("importWalletTile"), QStringLiteral("importFileTile")},
                   QStringLiteral("importWalletFilePage"))
            != nullptr);
    QObject *page = contextObject(ui, "importFromFilePage");
    // Sets the property directly, as importKeyFile does, in place of going through the dialog. The
    // object outlives the page, so the URL is still set when the open screen uses the same object.
    page->setProperty("fileUrl", QUrl::fromLocalFile(chosenPath));
    // Two steps back, from the file page to the list of imports and then to the welcome page,
    // where the tile for opening is.
    pressBack(ui, "importWalletFilePageHeader");
    pressBack(ui, "importWalletPageHeader");
    QVERIFY(walkTo(ui, {QStringLiteral("openWalletTile")}, QStringLiteral("openWalletPage")) != nullptr);
    ui.typeText(ui.find(QStringLiteral("openWalletPasswordField")), kPassword);
    ui.click(ui.find(QStringLiteral("openWalletButton")));

    QVERIFY(ui.reached(State::ApplicationStateMain));
    // The key decides which file was read: kKey7fHex is in the default file and kKey80Hex in the
    // chosen one. The state change alone would be the same for both.
    QCOMPARE(QString::fromStdString(pagetest::heldKeyHex()), QString::fromStdString(pagetest::kKey7fHex));
    QCOMPARE(pagetest::fileBytes(keyFilePath(ui)), ownBytes);
    QCOMPARE(pagetest::fileBytes(chosenPath), chosenBytes);
    expectWalletOpened(ui, server);
    VLY_VERIFY_NO_QML_WARNINGS(ui);
}

// A plain GUI application, as the program runs: Qt then picks the same file dialog for it.
int main(int argc, char *argv[])
{
    // Has to exist before any window or QML engine is made, and to outlive the test object.
    QGuiApplication app(argc, argv);
    TestWelcomeScreens test;
    // qExec returns the number of failed tests, so the exit code is 0 only when all of them
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_welcomescreens.moc"

// The control style "VlyStyle" with the Colors and Fonts modules, loaded from the program's
// resources into an engine set up as the program sets it up. Each case builds a small piece of
// QML that uses the ordinary QtQuick.Controls import, so the style's own files are what runs.

#include "app/apppalette.h"
#include "app/configureengine.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Guards g_warnings, because Qt calls the message handler on whichever thread logs the message.
QMutex g_warningsMutex;
QStringList g_warnings;
// The handler that was active before collectWarnings() was installed. Messages are passed on to
// it, so the usual test log stays complete.
QtMessageHandler g_previousHandler = nullptr;

// Anything Qt complains about in one of our files (the style, the modules, the snippets).
void collectWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings, critical and fatal messages get past this test; debug and info output is left out
    // of the collection.
    if (type != QtDebugMsg && type != QtInfoMsg) {
        // There are two ways to recognise a message: its text names a qrc URL, or the logging
        // context gives a qrc file. The context's file pointer can be null, so it is tested before
        // use.
        const bool ours = message.contains(QLatin1String("qrc:/"))
            || (context.file != nullptr && QByteArray(context.file).startsWith("qrc:/"));
        if (ours) {
            QMutexLocker lock(&g_warningsMutex);
            g_warnings.append(message);
        }
    }
    // Passed on after the locker has gone out of scope. The mutex is not recursive, so a handler
    // that logged something itself while the lock was held would deadlock.
    if (g_previousHandler != nullptr) {
        g_previousHandler(type, context, message);
    }
}

// Swapping with an empty list hands over the collected warnings and resets the store in one locked
// step, so a message arriving from another thread is neither lost nor reported twice.
QStringList takeWarnings()
{
    QMutexLocker lock(&g_warningsMutex);
    QStringList taken;
    taken.swap(g_warnings);
    return taken;
}

// Brings every colour into one spelling, so that plain string comparison works and a failure shows
// readable values. The alpha always comes first: "#FD5F00" becomes "#FFFD5F00" and "transparent"
// becomes "#00000000".
QString argb(const QColor &color)
{
    return color.name(QColor::HexArgb).toUpper();
}

// Eight digits are read as alpha, red, green, blue, so "#80FFFFFF" is white at half opacity and
// comes back unchanged.
QString argb(const char *text)
{
    return argb(QColor(QLatin1String(text)));
}

// A null object yields a marker string, so a comparison fails with a message instead of crashing.
// A property that does not exist converts to an invalid colour, which prints as opaque black,
// "#FF000000"; no expected value in the tables is that colour.
QString colorOf(const QObject *object, const char *property = "color")
{
    return object == nullptr ? QStringLiteral("<none>") : argb(object->property(property).value<QColor>());
}

// Yields null when the property is missing or holds something that is not an item. A Popup is not
// an item, so a control's popup has to be read as a QObject instead. The control itself must not
// be null.
QQuickItem *part(const QObject *control, const char *name)
{
    return control->property(name).value<QQuickItem *>();
}

// Scene coordinates are what the simulated mouse events on a window expect. An item of 120 by 40
// placed at (10, 10) gives (70, 30).
QPoint centreOf(const QQuickItem *item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

// True when one of the objects the control is made of was declared in that file.
bool declaredIn(QObject *control, const QUrl &file)
{
    // The search follows QObject ownership, which need not include the objects a control merely
    // refers to through its properties. Those are added below with their own subtrees; an object
    // listed twice does no harm.
    QList<QObject *> parts = control->findChildren<QObject *>();
    for (const char *name : {"background", "contentItem", "indicator", "popup"}) {
        if (auto *object = control->property(name).value<QObject *>()) {
            parts.append(object);
            parts.append(object->findChildren<QObject *>());
        }
    }
    for (QObject *object : qAsConst(parts)) {
        // A Component that has not been instantiated, such as a delegate, still knows the file it
        // was declared in. Other objects are traced through their QML context, which is null for
        // objects that QML did not create.
        if (auto *component = qobject_cast<QQmlComponent *>(object)) {
            if (component->url() == file) {
                return true;
            }
        } else if (QQmlContext *context = qmlContext(object);
                   context != nullptr && context->baseUrl() == file) {
            return true;
        }
    }
    return false;
}

// Compared with the "status" property read as an int, since the class behind Image has no public
// C++ header.
constexpr int kImageReady = 1; // Image.Ready

// The name does three jobs: it is the data tag in everyControlLoads(), the base name of the
// style's QML file there, and the row label in contactSheet(). It must therefore match the file
// name exactly.
struct ControlSample
{
    const char *name;
    const char *qml; // the control under test carries objectName "subject"
};

// One usable instance of each of the style's controls.
const QList<ControlSample> &controlSamples()
{
    // The Popup sample has a plain Item as its root, because create() puts only items into a
    // window and a popup needs an item in a window to appear. subject() then finds the popup by
    // its objectName.
    static const QList<ControlSample> samples = {
        {"AbstractButton",
         "AbstractButton { objectName: \"subject\"; width: 120; height: 40;"
         " contentItem: Label { text: \"Abstract\" } }"},
        {"ApplicationWindow",
         "ApplicationWindow { objectName: \"subject\"; width: 260; height: 120;"
         " Label { text: \"Window\" } }"},
        {"Button", "Button { objectName: \"subject\"; text: \"Send\" }"},
        {"CheckBox", "CheckBox { objectName: \"subject\"; text: \"Remember\" }"},
        {"ComboBox",
         "ComboBox { objectName: \"subject\"; width: 200; model: [\"First\", \"Second\", \"Third\"] }"},
        {"Frame", "Frame { objectName: \"subject\"; Label { text: \"Framed\" } }"},
        {"GroupBox", "GroupBox { objectName: \"subject\"; title: \"Group\"; Label { text: \"Content\" } }"},
        {"ItemDelegate", "ItemDelegate { objectName: \"subject\"; width: 200; text: \"Entry\" }"},
        {"Label", "Label { objectName: \"subject\"; text: \"Label with <a href=\\\"x\\\">link</a>\" }"},
        {"Page",
         "Page { objectName: \"subject\"; width: 200; height: 90;"
         " header: Label { text: \"Header\" } Label { text: \"Page body\" } }"},
        {"Pane", "Pane { objectName: \"subject\"; width: 200; Label { text: \"Pane\" } }"},
        {"Popup",
         "Item { width: 240; height: 120; Popup { objectName: \"subject\"; x: 10; y: 10; modal: true; "
         "visible: true;"
         " closePolicy: Popup.NoAutoClose; Label { text: \"Popup\" } } }"},
        {"ProgressBar", "ProgressBar { objectName: \"subject\"; value: 0.4 }"},
        {"RadioButton", "RadioButton { objectName: \"subject\"; text: \"Option\" }"},
        {"SpinBox", "SpinBox { objectName: \"subject\"; width: 180; value: 5; editable: true }"},
        {"StackView",
         "StackView { objectName: \"subject\"; width: 200; height: 60;"
         " initialItem: Component { Label { text: \"First page\" } } }"},
        {"SwipeView",
         "SwipeView { objectName: \"subject\"; width: 200; height: 60;"
         " Label { text: \"One\" } Label { text: \"Two\" } }"},
        {"TabBar",
         "TabBar { objectName: \"subject\"; width: 280;"
         " TabButton { text: \"Coins\" } TabButton { text: \"Assets\" } }"},
        {"TabButton", "TabButton { objectName: \"subject\"; text: \"Coins\" }"},
        {"TextArea",
         "TextArea { objectName: \"subject\"; width: 220; placeholderText: \"Recovery phrase\" }"},
        {"TextField", "TextField { objectName: \"subject\"; width: 220; placeholderText: \"Password\" }"},
    };
    return samples;
}

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase() once at the start,
// and cleanup() after every test function and every data row. A slot ending in _data supplies the
// rows for the one it is named after. All cases share one engine and, apart from contactSheet(),
// one window, so each must leave the window empty again; cleanup() sees to that.
class TestVlyStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void colourModule_data();
    void colourModule();

    void fontFilesLoad();
    void fontTable_data();
    void fontTable();

    void buttonColours_data();
    void buttonColours();
    void buttonFollowsEnabled();
    void buttonDarkerWhilePressed();

    void checkBoxIndicator_data();
    void checkBoxIndicator();

    void textFieldBorder_data();
    void textFieldBorder();

    void comboBoxChevronTurns();
    void stackViewSlides();

    void everyControlLoads_data();
    void everyControlLoads();

    void contactSheet();

private:
    QObject *create(const QByteArray &qml, QQuickWindow *into = nullptr);
    QObject *subject(QObject *root) const;
    QImage grab(QQuickWindow *window);
    bool addBackdrop(QQuickWindow *window);

    // Declared ahead of m_window so that it is destroyed after it: the window holds a backdrop
    // item that this engine created.
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    // Everything create() made since the last cleanup(). The guarded pointers turn null when an
    // object is deleted earlier, as contactSheet() does.
    QList<QPointer<QObject>> m_created;
    // The component errors of the last create() that failed. A successful call does not clear it,
    // so it means something only right after a null result.
    QString m_error;
};

void TestVlyStyle::initTestCase()
{
    // Installed first, so that warnings raised during the set-up are collected as well. cleanup()
    // does not run after this function, so they show up in the first case that follows.
    g_previousHandler = qInstallMessageHandler(collectWarnings);
    // The program's order: palette, style, then the engine with its import paths.
    vlywallet::SetAppPalette();
    vlywallet::SelectControlStyle();
    m_engine = std::make_unique<QQmlApplicationEngine>();
    vlywallet::ConfigureEngine(*m_engine);

    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(480, 320);
    // The same colour as the palette's window role, the backdrop and the fill of an unchecked
    // check box.
    m_window->setColor(QColor(QLatin1String("#240E35")));
    QVERIFY(addBackdrop(m_window.get()));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->requestActivate();
    // An item gets active focus only while its window has the focus, which textFieldBorder()
    // relies on. Without this wait the focus cases would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Runs after a failed case too, so a case that returns early through a QVERIFY still has its
// objects removed here.
void TestVlyStyle::cleanup()
{
    for (const QPointer<QObject> &object : qAsConst(m_created)) {
        // Deleting a null pointer does nothing, so objects that are already gone need no special
        // handling.
        delete object.data();
    }
    m_created.clear();
    // Carries out pending deleteLater() calls before the warnings are read. A warning raised while
    // objects are torn down is then charged to this case and not to the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QStringList warnings = takeWarnings();
    // A failed check here fails the case that just ran, even if all of its own checks passed. Any
    // warning about a qrc file is thus an error.
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// Builds an object from a snippet, puts it into the given window (or the shared one) and records
// it for cleanup(). It returns null and fills m_error if the snippet does not compile or cannot be
// created. Callers must not keep the result beyond their own case.
QObject *TestVlyStyle::create(const QByteArray &qml, QQuickWindow *into)
{
    static int snippet = 0;
    QQmlComponent component(m_engine.get());
    // The two imports come first, so a snippet may open with further imports of its own, as the
    // Colors and Fonts cases do. QML allows imports only ahead of the root object.
    component.setData("import QtQuick 2.15\nimport QtQuick.Controls 2.15\n" + qml,
                      QUrl(QStringLiteral("qrc:/tst_vlystyle/Snippet%1.qml").arg(++snippet)));
    QObject *object = component.create();
    if (object == nullptr) {
        m_error = component.errorString();
        return nullptr;
    }
    m_created.append(object);
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        // This sets the visual parent only. Ownership does not move to the window, so m_created
        // remains responsible for the deletion. Windows and plain QtObjects are not items and skip
        // this block.
        item->setParentItem((into != nullptr ? into : m_window.get())->contentItem());
        item->setPosition(QPointF(10, 10));
    }
    return object;
}

QObject *TestVlyStyle::subject(QObject *root) const
{
    // Null is passed through, so a caller can nest this around create() and check the result once,
    // with m_error still telling why.
    if (root == nullptr || root->objectName() == QLatin1String("subject")) {
        return root;
    }
    return root->findChild<QObject *>(QStringLiteral("subject"));
}

// An opaque window-coloured item under everything: the item grab below leaves pixels that no
// item covers undefined at times, so every pixel gets painted.
bool TestVlyStyle::addBackdrop(QQuickWindow *window)
{
    QQmlComponent component(m_engine.get());
    component.setData("import QtQuick 2.15\nRectangle { anchors.fill: parent; z: -1; color: \"#240E35\" }",
                      QUrl(QStringLiteral("qrc:/tst_vlystyle/Backdrop.qml")));
    auto *backdrop = qobject_cast<QQuickItem *>(component.create());
    if (backdrop == nullptr) {
        return false;
    }
    // Both parents are needed. The QObject parent makes the window's content item the owner, so
    // the backdrop outlives cleanup(), which does not know of it. The visual parent is what draws
    // it and what "anchors.fill: parent" refers to.
    backdrop->setParent(window->contentItem());
    backdrop->setParentItem(window->contentItem());
    return true;
}

QImage TestVlyStyle::grab(QQuickWindow *window)
{
    // QQuickWindow::grabWindow() gives an empty picture with the software renderer on the
    // offscreen platform; an item grab renders the same scene through a layer. The window's
    // clear colour is not part of it, so it goes underneath.
    QSharedPointer<QQuickItemGrabResult> result = window->contentItem()->grabToImage();
    if (!result) {
        return {};
    }
    // The grab finishes only when the event loop has rendered a frame. The spy is connected before
    // control returns to the loop, so the signal cannot be missed.
    QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
    // A null image stands for a grab that could not be started or did not finish within five
    // seconds.
    if (!ready.wait(5000)) {
        return {};
    }
    // The frame has the size of the grabbed picture, and with high-DPI scaling switched off in
    // main() one pixel is one scene unit. That lets callers use mapToScene() results directly as
    // pixel positions.
    QImage frame(result->image().size(), QImage::Format_ARGB32);
    frame.fill(window->color());
    QPainter painter(&frame);
    painter.drawImage(0, 0, result->image());
    return frame;
}

void TestVlyStyle::colourModule_data()
{
    QTest::addColumn<QByteArray>("singleton");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("colour");

    const struct
    {
        const char *singleton;
        const char *property;
        const char *colour;
    } rows[] = {
        {"AdditionalColors", "green", "#01FFA4"},
        {"AdditionalColors", "yellow", "#E8FF27"},
        {"AdditionalColors", "red", "#E61826"},
        {"AdditionalColors", "blue", "#1FC9FF"},
        {"AdditionalColors", "gray", "#F5F5F5"},
        {"AdditionalColors", "lightWhite", "#1AFFFFFF"},
        // The application palette's Active group, as set at start-up.
        {"PaletteActive", "window", "#240E35"},
        {"PaletteActive", "base", "#453353"},
        {"PaletteActive", "button", "#FD5F00"},
        {"PaletteActive", "mid", "#92879A"},
        {"PaletteActive", "highlight", "#01FFA4"},
    };
    for (const auto &row : rows) {
        // The row is named after the member it reads, such as "AdditionalColors.green". The
        // expected value goes through argb() so that both sides of the comparison are spelled
        // alike: "#01FFA4" is stored as "#FF01FFA4".
        QTest::addRow("%s.%s", row.singleton, row.property)
            << QByteArray(row.singleton) << QByteArray(row.property) << argb(row.colour);
    }
}

void TestVlyStyle::colourModule()
{
    QFETCH(QByteArray, singleton);
    QFETCH(QByteArray, property);
    QFETCH(QString, colour);

    // The singleton's member is bound to a property of type color, so the check goes through the
    // QML import and type conversion that a screen would use. A misspelled member gives undefined,
    // which cannot be assigned to a color, so the case fails.
    QObject *holder = create("import Colors 1.0\nQtObject { readonly property color value: " + singleton + "."
                             + property + " }\n");
    QVERIFY2(holder, qPrintable(m_error));
    QCOMPARE(colorOf(holder, "value"), colour);
}

void TestVlyStyle::fontFilesLoad()
{
    QObject *fonts = create("import Fonts 1.0\n"
                            "QtObject {\n"
                            "  readonly property var archivo: FontsLoader.archivoBlackRegular\n"
                            "  readonly property var regular: FontsLoader.exo2Regular\n"
                            "  readonly property var bold: FontsLoader.exo2Bold\n"
                            "}\n");
    QVERIFY2(fonts, qPrintable(m_error));
    const struct
    {
        const char *loader;
        const char *family;
    } expected[] = {{"archivo", "Archivo Black"}, {"regular", "Exo 2"}, {"bold", "Exo 2"}};
    for (const auto &font : expected) {
        QObject *loader = fonts->property(font.loader).value<QObject *>();
        QVERIFY2(loader, font.loader);
        // A font may still be loading when the object is first read, so the status is polled
        // before the name is compared.
        QTRY_COMPARE_WITH_TIMEOUT(loader->property("status").toInt(), 1 /* FontLoader.Ready */, 5000);
        // The loader's name is the family stored in the font file. The regular and bold files both
        // report "Exo 2" and differ only in weight.
        QCOMPARE(loader->property("name").toString(), QString::fromLatin1(font.family));
    }
}

void TestVlyStyle::fontTable_data()
{
    // The tag of each row is also the name of the property that fontTable() reads from FontsStyle,
    // so renaming a row changes what is tested.
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("capitalization");

    const QString archivo = QStringLiteral("Archivo Black");
    const QString exo = QStringLiteral("Exo 2");
    const int upper = QFont::AllUppercase;
    const int asWritten = QFont::MixedCase;
    // The Archivo Black rows ask for normal weight: the heaviness belongs to the typeface itself,
    // and fontTable() also checks that the resolved font is not reported as bold.
    QTest::newRow("hero") << archivo << 80 << int(QFont::Normal) << asWritten;
    QTest::newRow("h2") << archivo << 24 << int(QFont::Normal) << upper;
    QTest::newRow("h3") << archivo << 32 << int(QFont::Normal) << upper;
    QTest::newRow("body") << exo << 14 << int(QFont::Normal) << asWritten;
    QTest::newRow("bodyBold") << exo << 14 << int(QFont::Bold) << asWritten;
    QTest::newRow("textLargeBold") << exo << 24 << int(QFont::Bold) << asWritten;
    QTest::newRow("textLargeRegular") << exo << 24 << int(QFont::Normal) << asWritten;
    QTest::newRow("textMediumBold") << exo << 16 << int(QFont::Bold) << asWritten;
    QTest::newRow("textMediumRegular") << exo << 16 << int(QFont::Normal) << asWritten;
    QTest::newRow("textSmallRegular") << exo << 12 << int(QFont::Normal) << asWritten;
    QTest::newRow("labelsBold") << exo << 18 << int(QFont::Bold) << upper;
    QTest::newRow("labelsSmallBold") << exo << 14 << int(QFont::Bold) << upper;
}

void TestVlyStyle::fontTable()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(int, capitalization);

    QObject *holder = create("import Fonts 1.0\nQtObject { readonly property var style: FontsStyle }\n");
    QVERIFY2(holder, qPrintable(m_error));
    QObject *style = holder->property("style").value<QObject *>();
    QVERIFY(style);
    // An unknown property name gives an invalid variant. Without the check that follows, it would
    // turn into a default font and fail with a misleading family mismatch.
    const QVariant value = style->property(QTest::currentDataTag());
    QVERIFY2(value.isValid(), "no such font");
    const QFont font = value.value<QFont>();
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), weight);
    QCOMPARE(int(font.capitalization()), capitalization);
    // The family must resolve to the bundled file, not to a look-alike the system substitutes.
    const QFontInfo resolved(font);
    QCOMPARE(resolved.family(), family);
    QCOMPARE(resolved.bold(), weight == QFont::Bold);
}

void TestVlyStyle::buttonColours_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<QString>("border"); // the border's colour, when there is one
    QTest::addColumn<QString>("text");

    QTest::newRow("enabled") << QByteArray("Button { objectName: \"subject\"; text: \"Send\" }")
                             << argb("#FD5F00") << 0 << QString() << argb("#FFFFFF");
    QTest::newRow("disabled") << QByteArray(
        "Button { objectName: \"subject\"; text: \"Send\"; enabled: false }")
                              << argb("#92879A") << 0 << QString() << argb("#80FFFFFF");
    // Disabling a parent disables its children without touching their own settings, so the colours
    // must follow the effective state, not just a value set on the button.
    QTest::newRow("in a disabled parent")
        << QByteArray("Item { enabled: false; width: 200; height: 60;"
                      " Button { objectName: \"subject\"; text: \"Send\" } }")
        << argb("#92879A") << 0 << QString() << argb("#80FFFFFF");
    // "transparent" has zero alpha, so buttonColours() skips the pixel check for this row; the
    // pixel would show the window behind the button.
    QTest::newRow("flat") << QByteArray("Button { objectName: \"subject\"; text: \"Close\"; flat: true }")
                          << argb("transparent") << 1 << argb("#453353") << argb("#FFFFFF");
    // A screen that overrides one palette role changes only that control.
    QTest::newRow("own palette") << QByteArray("Button { objectName: \"subject\"; text: \"Ok\"; flat: true;"
                                               " palette.base: \"#1FC9FF\" }")
                                 << argb("transparent") << 1 << argb("#1FC9FF") << argb("#FFFFFF");
}

void TestVlyStyle::buttonColours()
{
    QFETCH(QByteArray, qml);
    QFETCH(QString, fill);
    QFETCH(int, borderWidth);
    QFETCH(QString, border);
    QFETCH(QString, text);

    QObject *button = subject(create(qml));
    QVERIFY2(button, qPrintable(m_error));
    QQuickItem *background = part(button, "background");
    QQuickItem *content = part(button, "contentItem");
    QVERIFY(background);
    QVERIFY(content);
    QCOMPARE(colorOf(background), fill);
    // The border is a grouped property: an object of its own that has to be fetched before its
    // width or colour can be read.
    QCOMPARE(background->property("border").value<QObject *>()->property("width").toInt(), borderWidth);
    QCOMPARE(colorOf(content), text);
    // QObject::property() does not understand dotted names, so the icon colour is read through
    // QQmlProperty. It has to match the text colour in every state.
    QCOMPARE(argb(QQmlProperty::read(button, QStringLiteral("icon.color")).value<QColor>()), text);
    // Rows without a border carry an empty string as the border colour, so there is nothing to
    // compare.
    if (borderWidth > 0)
        QCOMPARE(colorOf(background->property("border").value<QObject *>()), border);

    const QColor fillColor(fill);
    if (fillColor.alpha() == 255) {
        // What is drawn, not only what is bound: a pixel inside the padding, clear of the text.
        const QImage frame = grab(m_window.get());
        // Six pixels in from the left edge at half height. For a background whose left edge is at
        // x = 10 this reads the pixel at x = 16.
        const QPoint inside = background->mapToScene(QPointF(6, background->height() / 2)).toPoint();
        QCOMPARE(argb(frame.pixelColor(inside)), fill);
    }
}

void TestVlyStyle::buttonFollowsEnabled()
{
    QObject *button = create("Button { text: \"Send\" }");
    QVERIFY2(button, qPrintable(m_error));
    QQuickItem *background = part(button, "background");
    QQuickItem *content = part(button, "contentItem");

    const struct
    {
        bool enabled;
        const char *fill;
        const char *text;
    } steps[] = {{true, "#FD5F00", "#FFFFFF"}, {false, "#92879A", "#80FFFFFF"}, {true, "#FD5F00", "#FFFFFF"}};
    for (const auto &step : steps) {
        button->setProperty("enabled", step.enabled);
        QCOMPARE(colorOf(background), argb(step.fill));
        QCOMPARE(colorOf(content), argb(step.text));
    }
}

void TestVlyStyle::buttonDarkerWhilePressed()
{
    auto *button = qobject_cast<QQuickItem *>(create("Button { text: \"Send\" }"));
    QVERIFY2(button, qPrintable(m_error));
    QQuickItem *background = part(button, "background");
    const QColor orange(QLatin1String("#FD5F00"));

    QTest::mousePress(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
    QVERIFY(button->property("down").toBool());
    // A factor of 110 divides the colour's HSV value by 1.1, taking the strongest channel from 253
    // down to 230.
    QCOMPARE(colorOf(background), argb(orange.darker(110)));
    // Makes sure the previous comparison can tell the two states apart.
    QVERIFY(argb(orange.darker(110)) != argb(orange));

    // The release also ends the window's mouse grab, so the next case does not start with a button
    // held down.
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, Qt::NoModifier, centreOf(button));
    QVERIFY(!button->property("down").toBool());
    QCOMPARE(colorOf(background), argb(orange));
}

void TestVlyStyle::checkBoxIndicator_data()
{
    QTest::addColumn<QByteArray>("checkState");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("bar");

    QTest::newRow("unchecked") << QByteArray("Qt.Unchecked") << argb("#240E35") << 2 << false << false;
    QTest::newRow("checked") << QByteArray("Qt.Checked") << argb("#01FFA4") << 0 << true << false;
    QTest::newRow("partially checked")
        << QByteArray("Qt.PartiallyChecked") << argb("#01FFA4") << 0 << false << true;
}

void TestVlyStyle::checkBoxIndicator()
{
    QFETCH(QByteArray, checkState);
    QFETCH(QString, fill);
    QFETCH(int, borderWidth);
    QFETCH(bool, tick);
    QFETCH(bool, bar);

    // The state is pasted in as a QML expression. The box is made tristate for all rows because
    // the partially checked state belongs to that mode.
    QObject *box = create("CheckBox { text: \"Remember\"; tristate: true; checkState: " + checkState + " }");
    QVERIFY2(box, qPrintable(m_error));
    QQuickItem *indicator = part(box, "indicator");
    QVERIFY(indicator);
    QCOMPARE(colorOf(indicator), fill);
    QObject *border = indicator->property("border").value<QObject *>();
    QCOMPARE(border->property("width").toInt(), borderWidth);
    // Checked for every row, including those with a border width of 0: the colour stays bound and
    // only the width changes.
    QCOMPARE(colorOf(border), argb("#01FFA4"));

    // The marks are found by objectName, so these two names in the style's file are part of what
    // the test depends on.
    auto *checkMark = indicator->findChild<QQuickItem *>(QStringLiteral("checkMark"));
    auto *partialMark = indicator->findChild<QQuickItem *>(QStringLiteral("partialMark"));
    QVERIFY(checkMark);
    QVERIFY(partialMark);
    QCOMPARE(checkMark->isVisible(), tick);
    QCOMPARE(partialMark->isVisible(), bar);
    // The tick's image must have loaded even in the rows where it is hidden.
    QCOMPARE(checkMark->property("status").toInt(), kImageReady);
    // The marks are drawn in the window colour on the green square.
    QCOMPARE(colorOf(checkMark), argb("#240E35"));
    QCOMPARE(colorOf(partialMark), argb("#240E35"));

    const QImage frame = grab(m_window.get());
    // One pixel below the middle of the top edge, which lies inside the 2 pixel border when there
    // is one and clear of the marks.
    const QPoint corner = indicator->mapToScene(QPointF(indicator->width() / 2, 1)).toPoint();
    // All three rows end up expecting green: from the border when unchecked, and from the fill in
    // the other two.
    QCOMPARE(argb(frame.pixelColor(corner)), borderWidth > 0 ? argb("#01FFA4") : fill);
}

void TestVlyStyle::textFieldBorder_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("borderWidth");

    QTest::newRow("focused") << true << false << 2;
    QTest::newRow("focused, read-only") << true << true << 0;
    QTest::newRow("not focused") << false << false << 0;
}

void TestVlyStyle::textFieldBorder()
{
    QFETCH(bool, focused);
    QFETCH(bool, readOnly);
    QFETCH(int, borderWidth);

    auto *field = qobject_cast<QQuickItem *>(create("TextField { width: 220; text: \"abc\"; readOnly: "
                                                    + QByteArray(readOnly ? "true" : "false") + " }"));
    QVERIFY2(field, qPrintable(m_error));
    if (focused) {
        field->forceActiveFocus();
    }
    // Also confirms that a new field does not take the focus by itself, and that
    // forceActiveFocus() worked in the other rows.
    QCOMPARE(field->hasActiveFocus(), focused);
    QQuickItem *background = part(field, "background");
    QObject *border = background->property("border").value<QObject *>();
    QCOMPARE(border->property("width").toInt(), borderWidth);
    QCOMPARE(colorOf(border), argb("#01FFA4"));
    QCOMPARE(colorOf(background), argb("#453353"));
}

void TestVlyStyle::comboBoxChevronTurns()
{
    auto *combo = qobject_cast<QQuickItem *>(
        create("ComboBox { width: 200; model: [\"First\", \"Second\", \"Third\"] }"));
    QVERIFY2(combo, qPrintable(m_error));
    QQuickItem *chevron = part(combo, "indicator");
    QVERIFY(chevron);
    QCOMPARE(chevron->property("status").toInt(), kImageReady);
    QCOMPARE(chevron->rotation(), 0.0);

    QObject *popup = combo->property("popup").value<QObject *>();
    QVERIFY(popup);
    // The popup's C++ class is not public, so its methods are called by name.
    QVERIFY(QMetaObject::invokeMethod(popup, "open"));
    QTRY_COMPARE_WITH_TIMEOUT(chevron->rotation(), -180.0, 5000);
    // The list opens 8 pixels below the control; with a height of 40, y would be 48.
    QCOMPARE(popup->property("y").toReal(), combo->height() + 8);

    QElapsedTimer turning;
    turning.start();
    QVERIFY(QMetaObject::invokeMethod(popup, "close"));
    // The popup is gone at once, with no closing transition, while the chevron is still turning.
    QVERIFY(!popup->property("visible").toBool());
    // It turns back over 200 ms, not at once.
    QCOMPARE(chevron->rotation(), -180.0);
    QTRY_COMPARE_WITH_TIMEOUT(chevron->rotation(), 0.0, 5000);
    // The lower limit stays under the nominal time to allow for the steps in which animations
    // advance, yet rules out a jump.
    QVERIFY2(turning.elapsed() >= 150, qPrintable(QString::number(turning.elapsed())));
}

void TestVlyStyle::stackViewSlides()
{
    // The two functions let the test drive push and pop by name without passing arguments from
    // C++.
    QObject *stack = create("StackView {\n"
                            "  width: 200; height: 60\n"
                            "  property Component second: Component { Label { text: \"Second\" } }\n"
                            "  initialItem: Component { Label { text: \"First\" } }\n"
                            "  function forward() { push(second) }\n"
                            "  function back() { pop() }\n"
                            "}\n");
    QVERIFY2(stack, qPrintable(m_error));
    QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 5000);

    for (const char *step : {"forward", "back"}) {
        QElapsedTimer sliding;
        sliding.start();
        QVERIFY(QMetaObject::invokeMethod(stack, step));
        // Busy must be set as soon as the call returns. If the change were immediate, the wait
        // below would pass without any slide having taken place.
        QVERIFY2(stack->property("busy").toBool(), step);
        QTRY_VERIFY_WITH_TIMEOUT(!stack->property("busy").toBool(), 5000);
        // The slide lasts 400 ms.
        QVERIFY2(sliding.elapsed() >= 300, qPrintable(QString::number(sliding.elapsed())));
        auto *current = stack->property("currentItem").value<QQuickItem *>();
        QVERIFY(current);
        // At the end of a slide the current page must rest exactly at the left edge, in both
        // directions.
        QCOMPARE(current->x(), 0.0);
    }
    // One page at the start, two after "forward", one again after "back".
    QCOMPARE(stack->property("depth").toInt(), 1);
}

void TestVlyStyle::everyControlLoads_data()
{
    QTest::addColumn<QByteArray>("qml");
    QTest::addColumn<bool>("hasParts");
    for (const ControlSample &sample : controlSamples()) {
        // These two declare no objects of their own, so nothing in them shows where they came from.
        const bool bare = qstrcmp(sample.name, "AbstractButton") == 0 || qstrcmp(sample.name, "Label") == 0;
        QTest::newRow(sample.name) << QByteArray(sample.qml) << !bare;
    }
}

void TestVlyStyle::everyControlLoads()
{
    QFETCH(QByteArray, qml);
    QFETCH(bool, hasParts);
    // For the row "Button" this is qrc:/style/VlyStyle/Button.qml, the URL declaredIn() looks for.
    const QUrl file(QStringLiteral("qrc:/style/VlyStyle/%1.qml").arg(QLatin1String(QTest::currentDataTag())));

    // The file on its own...
    QQmlComponent direct(m_engine.get(), file);
    QVERIFY2(direct.isReady(), qPrintable(direct.errorString()));
    std::unique_ptr<QObject> alone(direct.create());
    QVERIFY2(alone, qPrintable(direct.errorString()));
    // Destroyed before the second instance is made, so two copies of a control do not exist side
    // by side. This one is not recorded in m_created.
    alone.reset();

    // ...and through the ordinary import, where a missing file would quietly fall back.
    QObject *root = create(qml);
    QVERIFY2(root, qPrintable(m_error));
    QObject *control = subject(root);
    QVERIFY(control);
    if (hasParts) {
        QVERIFY2(declaredIn(control, file), "built by another style");
    }

    auto *window = qobject_cast<QQuickWindow *>(control);
    if (window != nullptr) {
        // The sample does not set the window visible, and an item grab needs a window that is
        // shown. Other controls are drawn in the shared window.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    const QImage frame = grab(window != nullptr ? window : m_window.get());
    QVERIFY(!frame.isNull());
}

// Every control in each state it draws differently, rendered offscreen; with VLY_STYLE_SHEET
// set, the pictures are saved side by side as one PNG to look at.
void TestVlyStyle::contactSheet()
{
    enum class State { Normal, Disabled, Checked, Focused, Pressed };
    const QList<QPair<State, QString>> states = {{State::Normal, QStringLiteral("normal")},
                                                 {State::Disabled, QStringLiteral("disabled")},
                                                 {State::Checked, QStringLiteral("checked")},
                                                 {State::Focused, QStringLiteral("focused")},
                                                 {State::Pressed, QStringLiteral("pressed / open")}};
    // The stage window has exactly this size, so one grab fills one cell.
    const QSize cell(300, 240);
    const int labelWidth = 150;
    const int headerHeight = 30;

    QQuickWindow stage;
    stage.resize(cell);
    stage.setColor(QColor(QLatin1String("#240E35")));
    QVERIFY(addBackdrop(&stage));
    stage.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stage));
    stage.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&stage));

    const QList<ControlSample> &samples = controlSamples();
    // With 5 states and 21 samples the sheet is 150 + 5 * 300 = 1650 pixels wide and 30 + 21 * 240
    // = 5070 high.
    QImage sheet(labelWidth + cell.width() * states.size(), headerHeight + cell.height() * samples.size(),
                 QImage::Format_ARGB32);
    sheet.fill(QColor(QLatin1String("#808080")));
    QPainter painter(&sheet);
    painter.setPen(Qt::black);
    for (int column = 0; column < states.size(); ++column) {
        painter.drawText(QRect(labelWidth + column * cell.width(), 0, cell.width(), headerHeight),
                         Qt::AlignCenter, states.at(column).second);
    }

    for (int row = 0; row < samples.size(); ++row) {
        const ControlSample &sample = samples.at(row);
        const QString name = QLatin1String(sample.name);
        const int top = headerHeight + row * cell.height();
        painter.drawText(QRect(8, top, labelWidth - 8, cell.height()), Qt::AlignVCenter, name);

        for (int column = 0; column < states.size(); ++column) {
            const State state = states.at(column).first;
            // Every cell gets a new instance, so a state set for one picture cannot carry over
            // into the next.
            QObject *root = create(sample.qml, &stage);
            QVERIFY2(root, qPrintable(m_error));
            QObject *control = subject(root);
            QVERIFY(control);
            auto *item = qobject_cast<QQuickItem *>(control);
            auto *ownWindow = qobject_cast<QQuickWindow *>(control);
            if (ownWindow != nullptr) {
                ownWindow->show();
                QVERIFY(QTest::qWaitForWindowExposed(ownWindow));
            }
            // A control without this property gives an invalid variant, which reads as false.
            const bool checkable = control->property("checkable").toBool();
            bool drawn = true;
            bool pressedByMouse = false;
            switch (state) {
            case State::Normal:
                break;
            case State::Disabled:
                if (ownWindow != nullptr) {
                    // A window has no enabled property, so its content item is disabled instead,
                    // and the children inherit that.
                    ownWindow->contentItem()->setEnabled(false);
                } else {
                    control->setProperty("enabled", false);
                }
                break;
            case State::Checked:
                drawn = checkable;
                if (checkable) {
                    control->setProperty("checked", true);
                }
                break;
            case State::Focused:
                drawn = item != nullptr && item->activeFocusOnTab();
                if (drawn) {
                    // The reason matters: controls show their keyboard focus look for focus gained
                    // with Tab, not for focus set without a reason.
                    item->forceActiveFocus(Qt::TabFocusReason);
                }
                break;
            case State::Pressed:
                // Handled ahead of the general "down" branch below, so the combo box is shown with
                // its list open.
                if (name == QLatin1String("ComboBox")) {
                    QMetaObject::invokeMethod(control->property("popup").value<QObject *>(), "open");
                    // The chevron's turn, to its end.
                    auto *chevron = control->property("indicator").value<QQuickItem *>();
                    QVERIFY(chevron);
                    QTRY_COMPARE_WITH_TIMEOUT(chevron->rotation(), -180.0, 30000);
                } else if (name == QLatin1String("SpinBox")) {
                    QObject *up = control->property("up").value<QObject *>();
                    auto *upIndicator = up->property("indicator").value<QQuickItem *>();
                    // A spin box has no single pressed state. Its up and down buttons are grouped
                    // objects with an indicator each, so the up indicator is pressed here.
                    QTest::mousePress(&stage, Qt::LeftButton, Qt::NoModifier, centreOf(upIndicator));
                    pressedByMouse = true;
                } else if (item != nullptr && control->metaObject()->indexOfProperty("down") >= 0
                           && name != QLatin1String("ComboBox")) {
                    QTest::mousePress(&stage, Qt::LeftButton, Qt::NoModifier, centreOf(item));
                    pressedByMouse = true;
                } else {
                    drawn = false;
                }
                break;
            }
            if (drawn) {
                const QImage frame = grab(ownWindow != nullptr ? ownWindow : &stage);
                QVERIFY2(!frame.isNull(), qPrintable(name));
                const QRect target(QPoint(labelWidth + column * cell.width(), top), cell);
                // The copy is cut or padded to the cell. The 260 by 120 ApplicationWindow, for
                // instance, leaves transparent pixels on the right and below, where the grey sheet
                // shows through.
                painter.drawImage(target.topLeft(), frame.copy(QRect(QPoint(), cell)));
                painter.setPen(QColor(QLatin1String("#606060")));
                painter.drawRect(target);
                painter.setPen(Qt::black);
            }
            if (pressedByMouse) {
                // Released at (298, 238), near the bottom right corner and away from the control,
                // so that the press does not become a click.
                QTest::mouseRelease(&stage, Qt::LeftButton, Qt::NoModifier,
                                    QPoint(cell.width() - 2, cell.height() - 2));
            }
            // Deleted here and not in cleanup(), so that the next grab shows its own control
            // alone. The guarded pointer in m_created becomes null, so nothing is deleted twice.
            delete root;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The painter has to let go of the image before it is saved.
    painter.end();

    const QString path = qEnvironmentVariable("VLY_STYLE_SHEET");
    // Without the variable all pictures are still rendered and checked, but nothing is written.
    // The file format follows from the path's suffix, and a failed save fails the case.
    if (!path.isEmpty()) {
        QVERIFY2(sheet.save(path), qPrintable(path));
        qInfo() << "contact sheet written to" << path;
    }
}

int main(int argc, char *argv[])
{
    // Must be set before the application object is created. It keeps one scene unit equal to one
    // pixel, which the pixel checks depend on.
    QCoreApplication::setAttribute(Qt::AA_DisableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    // The offscreen platform has no OpenGL; the software renderer draws the same scene.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        // Has to happen before the first QQuickWindow is created. A backend chosen through the
        // environment takes precedence.
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    }
    // Declared after the application, so its engine and window are destroyed while the application
    // still exists.
    TestVlyStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vlystyle.moc"

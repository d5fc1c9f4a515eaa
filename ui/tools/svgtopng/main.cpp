// Renders an SVG file into a PNG with an alpha channel: svgtopng <in.svg> <out.png> <width> <height>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Must exist before painting, since SVG text needs the font support it sets up.
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: svgtopng <in.svg> <out.png> <width> <height>\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "svgtopng: %s is not a readable SVG\n", argv[1]);
        return 1;
    }
    // toInt gives 0 for text that is not a whole number, so "12px" fails the size check just as
    // "0" does.
    const int width = QByteArray(argv[3]).toInt();
    const int height = QByteArray(argv[4]).toInt();
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "svgtopng: bad size %s x %s\n", argv[3], argv[4]);
        return 2;
    }
    QImage image(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialized pixels; clearing them keeps uncovered areas transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no target rectangle the drawing fills the whole image, so a square one rendered at 40 x
    // 20 is stretched.
    renderer.render(&painter);
    painter.end();
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "svgtopng: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

// render-assets IN.svg OUT.png WIDTH HEIGHT: draws the SVG stretched to the given size.
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

// Exits with 2 for bad arguments, 1 when the drawing can't be loaded or the PNG can't be saved, 0
// on success.
int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: render-assets IN.svg OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    bool widthOk = false;
    bool heightOk = false;
    const int width = QString::fromLatin1(argv[3]).toInt(&widthOk);
    const int height = QString::fromLatin1(argv[4]).toInt(&heightOk);
    // "64px" fails toInt, while "0" and "-5" parse but are refused here.
    if (!widthOk || !heightOk || width <= 0 || height <= 0) {
        std::fprintf(stderr, "render-assets: bad size %s x %s\n", argv[3], argv[4]);
        return 2;
    }

    QSvgRenderer renderer(input);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-assets: %s is not a readable SVG drawing\n", argv[1]);
        return 1;
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so anything the drawing leaves uncovered would
    // otherwise show garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // With no target rectangle the view box fills the whole image: 100 x 50 drawn at 64 x 64
    // scales by 0.64 across and 1.28 down.
    renderer.render(&painter);
    painter.end();
    // Naming the format makes the output PNG whatever its file extension.
    if (!image.save(output, "PNG")) {
        std::fprintf(stderr, "render-assets: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

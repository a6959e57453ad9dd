// Draws the program's icon, a rose on a pink tile as on the main window: the
// program's own 32 x 32 one (tutor.png) and the sizes the desktop's icon theme
// asks for (tutor-16.png ... tutor-256.png), all from one 32-unit drawing.
// Usage: make_icon <output folder>
#include "Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

static QImage draw(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    QLinearGradient pink(0, 0, 0, 32);
    pink.setColorAt(0, QColor(255, 222, 232));
    pink.setColorAt(1, QColor(240, 170, 195));
    painter.setBrush(pink);
    painter.setPen(QPen(QColor(170, 40, 80), 1));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 6, 6);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1, 1, 30, 30), 5.5, 5.5);
    painter.setClipPath(tile);
    drawing::drawRose(painter, QPointF(16, 16), 11.5, 15, 20);
    painter.end();
    return image;
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_icon <output folder>\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int size : {32, 16, 48, 64, 128, 256}) {
        const QString name = size == 32 ? QStringLiteral("tutor.png") : QStringLiteral("tutor-%1.png").arg(size);
        if (!draw(size).save(out.filePath(name), "PNG")) {
            QTextStream(stderr) << "cannot write " << out.filePath(name) << "\n";
            return 1;
        }
    }
    return 0;
}

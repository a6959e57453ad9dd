// Draws the program's 32 x 32 icon: a rose on a pink tile, as on the main window.
// Usage: make_icon <output folder>   (writes tutor.png)
#include "Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_icon <output folder>\n";
        return 2;
    }
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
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

    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("tutor.png"));
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

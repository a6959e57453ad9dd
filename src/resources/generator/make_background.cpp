// Draws the main window's background: roses on pink, with the title and the
// headings at the places of the window's labels, which the picture covers.
// Usage: make_background <output folder>   (writes main.bmp, 24 bits a pixel)
#include "Drawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QTextStream>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 501;

struct RosePlace {
    double x, y, radius, turn;
    int tone;
};

// Placed around the title, the tool boxes, the panes and the command buttons.
const RosePlace kRoses[] = {
    {62, 66, 58, 10, 10},   {165, 150, 40, 55, -20}, {40, 205, 34, 80, 0},   {128, 262, 52, 30, 15},
    {255, 215, 36, 5, -10}, {45, 330, 42, 140, 5},   {240, 318, 30, 70, 20}, {262, 410, 40, 100, -5},
    {632, 62, 60, 25, 0},   {742, 150, 50, 65, 12},  {600, 195, 38, 15, -15}, {735, 262, 30, 120, 5},
    {770, 360, 36, 45, -8}, {768, 462, 38, 95, 10},  {20, 440, 28, 35, 0},   {525, 500, 30, 60, 5},
};

void drawBackground(QPainter& painter)
{
    QLinearGradient pink(0, 0, kWidth * 0.3, kHeight);
    pink.setColorAt(0.0, QColor(255, 222, 232));
    pink.setColorAt(1.0, QColor(246, 184, 204));
    painter.fillRect(0, 0, kWidth, kHeight, pink);

    // Soft out-of-focus spots, fixed seed: the picture is drawn the same every time.
    QRandomGenerator random(1501);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const QPointF c(random.bounded(kWidth), random.bounded(kHeight));
        const double r = 8 + random.bounded(30);
        QRadialGradient g(c, r);
        g.setColorAt(0, QColor(255, 255, 255, 70));
        g.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(g);
        painter.drawEllipse(c, r, r);
    }
}

QFont arabic(int pixels, bool bold = true)
{
    QFont f(QStringLiteral("Noto Naskh Arabic"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

void drawTexts(QPainter& painter)
{
    using drawing::drawHaloText;
    const QColor white(255, 255, 255, 230);
    painter.setLayoutDirection(Qt::RightToLeft);

    // Title: the Arabic line, with the product's name in a flowing script beside it.
    drawHaloText(painter, QRectF(322, 22, 236, 50), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter,
                 QStringLiteral("شرح أهم الأدوات في"), arabic(30), QColor(120, 0, 30), white, 2.0);
    QFont script(QStringLiteral("Noto Serif Display"));
    script.setPixelSize(42);
    script.setItalic(true);
    script.setBold(true);
    drawHaloText(painter, QRectF(90, 14, 228, 62), Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("qorvanto"),
                 script, QColor(150, 10, 50), white, 2.0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(150, 10, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath swash;
    swash.moveTo(128, 76);
    swash.cubicTo(190, 90, 260, 64, 316, 74);
    painter.drawPath(swash);
    painter.restore();

    // Blue headings beside the page, tool-name and tool-number boxes.
    const QColor blue(0, 0, 200);
    drawHaloText(painter, QRectF(460, 146, 90, 20), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("الصفحة"),
                 arabic(15), blue, white);
    drawHaloText(painter, QRectF(460, 178, 90, 20), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("الأداة"),
                 arabic(15), blue, white);
    drawHaloText(painter, QRectF(460, 210, 90, 20), Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("رقم الأداة"),
                 arabic(15), blue, white);

    // Black headings above the property and description columns, and above the exercise button.
    drawHaloText(painter, QRectF(320, 272, 185, 30), Qt::AlignCenter, QStringLiteral("أهم الخصائص"), arabic(18),
                 Qt::black, white);
    drawHaloText(painter, QRectF(544, 272, 185, 30), Qt::AlignCenter, QStringLiteral("شرح الأداة"), arabic(18),
                 Qt::black, white);
    drawHaloText(painter, QRectF(70, 334, 112, 48), Qt::AlignCenter, QStringLiteral("مثال"), arabic(32),
                 QColor(110, 0, 25), white, 2.0);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_background <output folder>\n";
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawBackground(painter);
    for (const RosePlace& r : kRoses)
        drawing::drawRose(painter, QPointF(r.x, r.y), r.radius, r.turn, r.tone);
    drawTexts(painter);
    painter.end();

    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("main.bmp"));
    // Qt writes a 32-bit picture as a 24-bit bitmap.
    if (!image.save(path, "BMP")) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return 1;
    }
    return 0;
}

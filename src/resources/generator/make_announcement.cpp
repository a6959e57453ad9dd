// Draws the announcement window's picture: a white figure seated on a block
// under three syringes, on a gradient from dark blue to white.
// Usage: make_announcement <output folder>   (writes announcement.jpg through our JPEG codec)
#include "platform/core/Error.h"
#include "platform/pictures/Jpeg.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

namespace {

constexpr int kWidth = 790;
constexpr int kHeight = 545;

// Light falls from the upper left onto the white, slightly glossy figure.
QBrush whiteShade(QPointF centre, double radius)
{
    QRadialGradient g(centre + QPointF(-0.35 * radius, -0.45 * radius), 1.6 * radius);
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.55, QColor(228, 232, 240));
    g.setColorAt(1.0, QColor(150, 160, 185));
    return g;
}

// A limb: a thick rounded stroke along a path, shaded as a tube.
void limb(QPainter& p, const QPainterPath& path, double width)
{
    const QRectF box = path.boundingRect().adjusted(-width, -width, width, width);
    p.setPen(QPen(whiteShade(box.center(), std::max(box.width(), box.height()) / 2), width, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawBackground(QPainter& p)
{
    QLinearGradient sky(QPointF(170, 420), QPointF(700, 80));
    sky.setColorAt(0.0, QColor(255, 255, 255));
    sky.setColorAt(0.35, QColor(214, 226, 246));
    sky.setColorAt(0.75, QColor(40, 70, 150));
    sky.setColorAt(1.0, QColor(8, 18, 70));
    p.fillRect(0, 0, kWidth, kHeight, sky);
}

void drawSyringe(QPainter& p, QPointF needleTip, double angle)
{
    p.save();
    p.translate(needleTip);
    p.rotate(angle);
    p.scale(0.85, 0.85);
    // Drawn pointing down with the tip at the origin.
    p.setPen(QPen(QColor(200, 205, 215), 1.6));
    p.drawLine(QPointF(0, 0), QPointF(0, -38));
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(QColor(170, 180, 200));
    p.drawRect(QRectF(-4, -46, 8, 8)); // hub
    QLinearGradient glass(-13, 0, 13, 0);
    glass.setColorAt(0.0, QColor(190, 220, 255, 150));
    glass.setColorAt(0.3, QColor(255, 255, 255, 220));
    glass.setColorAt(1.0, QColor(150, 185, 235, 150));
    p.setBrush(glass);
    p.setPen(QPen(QColor(235, 240, 250), 1.2));
    p.drawRoundedRect(QRectF(-13, -140, 26, 94), 3, 3); // barrel
    p.setBrush(QColor(120, 200, 255, 150));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(-11, -88, 22, 41)); // the dose
    p.setPen(QPen(QColor(40, 60, 100), 1));
    for (int i = 0; i < 8; ++i)
        p.drawLine(QPointF(-11, -54 - 10 * i), QPointF(i % 2 ? -5 : -2, -54 - 10 * i));
    p.setBrush(QColor(230, 235, 245));
    p.setPen(QPen(QColor(130, 140, 160), 1));
    p.drawRect(QRectF(-20, -144, 40, 5)); // finger grip
    p.drawRect(QRectF(-3, -190, 6, 48));  // plunger rod
    p.drawRoundedRect(QRectF(-14, -196, 28, 7), 2, 2);
    p.restore();
}

void drawFigure(QPainter& p)
{
    // Shadow on the floor.
    QRadialGradient shadow(QPointF(555, 470), 150);
    shadow.setColorAt(0, QColor(0, 0, 30, 120));
    shadow.setColorAt(1, QColor(0, 0, 30, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(555, 470), 150, 26);

    // The block the figure sits on.
    QLinearGradient front(0, 385, 0, 468);
    front.setColorAt(0, QColor(215, 220, 232));
    front.setColorAt(1, QColor(150, 160, 185));
    p.setBrush(front);
    p.setPen(QPen(QColor(120, 130, 160), 1));
    p.drawRect(QRectF(520, 385, 110, 83));
    QPolygonF top;
    top << QPointF(520, 385) << QPointF(630, 385) << QPointF(650, 372) << QPointF(540, 372);
    p.setBrush(QColor(240, 243, 250));
    p.drawPolygon(top);
    QPolygonF side;
    side << QPointF(630, 385) << QPointF(650, 372) << QPointF(650, 455) << QPointF(630, 468);
    p.setBrush(QColor(160, 170, 195));
    p.drawPolygon(side);

    // Seated, facing left, chin resting on the hand, elbow on the knee.
    QPainterPath back;
    back.moveTo(585, 366);
    back.cubicTo(590, 320, 585, 290, 572, 262);
    limb(p, back, 46); // torso
    QPainterPath thigh;
    thigh.moveTo(580, 368);
    thigh.lineTo(505, 362);
    limb(p, thigh, 30);
    QPainterPath shin;
    shin.moveTo(503, 364);
    shin.lineTo(496, 450);
    limb(p, shin, 24);
    QPainterPath foot;
    foot.moveTo(497, 455);
    foot.lineTo(470, 458);
    limb(p, foot, 14);
    QPainterPath upperArm;
    upperArm.moveTo(566, 262);
    upperArm.lineTo(517, 340);
    limb(p, upperArm, 19);
    QPainterPath forearm;
    forearm.moveTo(515, 342);
    forearm.lineTo(533, 262);
    limb(p, forearm, 16);
    // Neck and head.
    QPainterPath neck;
    neck.moveTo(567, 258);
    neck.lineTo(556, 236);
    limb(p, neck, 16);
    p.setPen(QPen(QColor(150, 160, 185), 1));
    p.setBrush(whiteShade(QPointF(548, 214), 26));
    p.drawEllipse(QPointF(548, 214), 24, 27);
    p.setBrush(whiteShade(QPointF(533, 256), 9));
    p.drawEllipse(QPointF(533, 253), 9, 8); // the hand under the chin
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: make_announcement <output folder>\n";
        return 2;
    }
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    drawBackground(painter);
    drawSyringe(painter, QPointF(492, 176), -14);
    drawSyringe(painter, QPointF(550, 170), 0);
    drawSyringe(painter, QPointF(608, 176), 14);
    drawFigure(painter);
    painter.end();

    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("announcement.jpg"));
    try {
        platform::jpeg::write(image, path, 90);
    } catch (const platform::Error& e) {
        QTextStream(stderr) << e.text() << "\n";
        return 1;
    }
    return 0;
}

#pragma once
// Drawing helpers shared by the picture generators.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cmath>

namespace drawing {

// A rounded petal pointing up from the origin, `length` long.
inline QPainterPath petal(double length, double width)
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(-width, -0.25 * length, -0.9 * width, -1.05 * length, 0, -length);
    p.cubicTo(0.9 * width, -1.05 * length, width, -0.25 * length, 0, 0);
    return p;
}

// A pointed leaf from the origin along +x.
inline QPainterPath leaf(double length)
{
    QPainterPath p;
    p.moveTo(0, 0);
    p.cubicTo(0.3 * length, -0.35 * length, 0.75 * length, -0.3 * length, length, 0);
    p.cubicTo(0.75 * length, 0.3 * length, 0.3 * length, 0.35 * length, 0, 0);
    return p;
}

inline void drawLeaves(QPainter& painter, QPointF centre, double radius, double angle)
{
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.translate(centre);
        painter.rotate(angle + i * 118.0);
        painter.translate(0.55 * radius, 0);
        QLinearGradient g(0, -0.3 * radius, 0, 0.3 * radius);
        g.setColorAt(0, QColor(70, 140, 60));
        g.setColorAt(1, QColor(30, 90, 35));
        painter.setBrush(g);
        painter.setPen(QPen(QColor(25, 70, 30), 0.8));
        const double length = 1.05 * radius;
        painter.drawPath(leaf(length));
        painter.setPen(QPen(QColor(140, 190, 110, 170), 0.7));
        painter.drawLine(QPointF(0, 0), QPointF(0.9 * length, 0));
        painter.restore();
    }
}

// A rose seen from above: rings of petals that darken towards the heart, and a
// swirl in the middle. `tone` shifts the red a little so that roses differ.
inline void drawRose(QPainter& painter, QPointF centre, double radius, double turn, int tone = 0)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawLeaves(painter, centre, radius, turn + 20);

    const int rings = 5;
    const int petals[rings] = {5, 5, 4, 4, 3};
    for (int ring = 0; ring < rings; ++ring) {
        const double length = radius * (1.0 - 0.17 * ring);
        const int n = petals[ring];
        const int shade = 25 * ring;
        for (int k = 0; k < n; ++k) {
            painter.save();
            painter.translate(centre);
            painter.rotate(turn + ring * 37.0 + k * 360.0 / n);
            QRadialGradient g(QPointF(0, 0), length);
            g.setColorAt(0.0, QColor(std::max(0, 110 - shade / 2 + tone), 0, 20));
            g.setColorAt(0.6, QColor(std::max(0, 200 - shade + tone), 15, 45));
            g.setColorAt(1.0, QColor(std::min(255, 235 - shade + tone), 70, 95));
            painter.setBrush(g);
            painter.setPen(QPen(QColor(90, 0, 20, 150), 0.8));
            painter.drawPath(petal(length, 0.62 * length));
            painter.restore();
        }
    }
    // The tightly closed heart.
    painter.setBrush(QColor(120 + tone / 2, 0, 25));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 0.16 * radius, 0.16 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(70, 0, 15), std::max(0.8, radius / 40.0), Qt::SolidLine, Qt::RoundCap));
    QPainterPath swirl;
    for (int i = 0; i <= 60; ++i) {
        const double a = (turn + i * 12.0) * M_PI / 180.0;
        const double r = 0.03 * radius + 0.0045 * radius * i;
        const QPointF p(centre.x() + r * std::cos(a), centre.y() + r * std::sin(a));
        if (i == 0)
            swirl.moveTo(p);
        else
            swirl.lineTo(p);
    }
    painter.drawPath(swirl);
    painter.restore();
}

// Text with a soft light halo so that it reads on a busy background.
// Arabic is shaped and ordered by QPainter's text layout.
inline void drawHaloText(QPainter& painter, const QRectF& box, int flags, const QString& text,
                         const QFont& font, const QColor& colour, const QColor& halo, double spread = 1.5)
{
    painter.save();
    painter.setFont(font);
    painter.setPen(halo);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy)
                painter.drawText(box.translated(dx * spread, dy * spread), flags, text);
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

} // namespace drawing

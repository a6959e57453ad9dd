// Draws the picture of the font exercise: our own font dialog, at the font it
// opens with, under a plain caption bar of its title and close box, on a
// 512 x 384 canvas in 24-bit colour. The window manager draws the real
// caption, which a grab of the dialog does not hold, so it is painted here.
//   make_fontdialog <output folder>   writes fontdialog.bmp there
#include "platform/pictures/Bitmap.h"
#include "platform/widgets/FontDialog.h"

#include <QApplication>
#include <QDir>
#include <QSaveFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr int kCaption = 22;

void paintCaption(QPainter& p, const QString& title, int width)
{
    const QRect bar(0, 0, width, kCaption);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(bar, g);
    QFont f = p.font();
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title);

    const QRect box(width - kCaption + 2, 3, kCaption - 6, kCaption - 6);
    p.fillRect(box, QColor(212, 208, 200));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(box.topLeft() + QPoint(4, 4), box.bottomRight() - QPoint(4, 4));
    p.drawLine(box.topRight() + QPoint(-4, 4), box.bottomLeft() + QPoint(4, -4));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }

    platform::FontDialog dialog;
    dialog.setCurrentFont(platform::Font());
    dialog.ensurePolished();
    dialog.resize(dialog.sizeHint());
    const QPixmap body = dialog.grab();

    QImage canvas(kWidth, kHeight, QImage::Format_RGB888);
    canvas.fill(dialog.palette().color(QPalette::Window));
    {
        QPainter p(&canvas);
        p.drawPixmap(0, kCaption, body);
        paintCaption(p, dialog.windowTitle(), qMin(kWidth, body.width()));
    }

    // A 24-bit bitmap, as the window's design has it.
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("fontdialog.bmp"));
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::bitmap::encodeFile(canvas)) < 0 || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
        return 1;
    }
    QTextStream(stdout) << out << " " << body.width() << "x" << body.height() << "\n";
    return 0;
}

// Opens a large JPEG through the picture component, as the image window does,
// and paints the image control once.
//   bench_open_photo make <file.jpg> [W H]   writes a 6000 × 4000 (or W × H)
//                                      photo-like test picture
//   bench_open_photo ours <file.jpg>   loads it into an image control and paints it,
//                                      printing how long that took
//   bench_open_photo bare <file.jpg>   the same program start and window, no picture
// bench/open_photo.sh times "ours" against djpeg decoding the same file.
#include "platform/core/LongWork.h"
#include "platform/pictures/ImageControl.h"
#include "platform/pictures/Jpeg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QRandomGenerator>

#include <cstdio>
#include <cstdlib>

namespace {

// Smooth shading with fine grain and sharp edges, so that the file
// compresses like a photograph rather than like a flat test card.
QImage photoLike(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator noise(4711);
    for (int y = 0; y < h; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int grain = int(noise.bounded(24)) - 12;
            const bool stripe = ((x / 97) + (y / 61)) % 5 == 0;
            const int r = qBound(0, (x * 255) / w + grain + (stripe ? 60 : 0), 255);
            const int g = qBound(0, (y * 255) / h + grain, 255);
            const int b = qBound(0, 128 + ((x ^ y) & 63) + grain, 255);
            row[x] = qRgb(r, g, b);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 3 && !(argc == 5 && QLatin1String(argv[1]) == QLatin1String("make")))
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("make")) {
        const int w = argc == 5 ? atoi(argv[3]) : 6000;
        const int h = argc == 5 ? atoi(argv[4]) : 4000;
        platform::jpeg::write(photoLike(w, h), path, 90);
        return 0;
    }
    platform::ImageControl control;
    control.resize(305, 345); // the image window's control
    QElapsedTimer clock;
    clock.start();
    if (mode == QLatin1String("ours")) {
        control.loadFromFile(path);
        // An open past its moment goes on on a worker thread: timed until
        // the picture is in place.
        platform::LongWork* work = control.opening();
        if (work->busy()) {
            QEventLoop loop;
            QObject::connect(work, &platform::LongWork::busyChanged, &loop, [&loop](bool busy) {
                if (!busy)
                    loop.quit();
            });
            loop.exec();
        }
        if (control.picture().isEmpty())
            return 1;
    }
    const QImage painted = control.grab().toImage();
    if (mode == QLatin1String("ours"))
        std::printf("opened and painted in %.1f ms\n", clock.nsecsElapsed() / 1e6);
    return painted.isNull() ? 1 : 0;
}

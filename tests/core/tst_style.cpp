// The program's style draws push buttons' faces exactly as the desktop's
// style draws them, though buttons whose palettes are alike share the
// picture the style keeps of a face.
#include "platform/core/MnemonicStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {
QPalette withInactiveButtons(const QColor& colour)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Inactive, QPalette::Button, colour);
    return palette;
}

QImage face(const QStyle& style, const QPalette& palette, QPalette::ColorGroup group)
{
    QStyleOptionButton option;
    option.rect = QRect(0, 0, 75, 25);
    option.state = QStyle::State_Enabled;
    if (group == QPalette::Active)
        option.state |= QStyle::State_Active;
    option.palette = palette;
    option.palette.setCurrentColorGroup(group);
    QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter);
    return image;
}
} // namespace

class StyleTest : public QObject {
    Q_OBJECT
private slots:
    // Faces drawn one after another, each compared with the desktop's style
    // drawing it afresh: a copy alike to a palette drawn before, drawn in
    // its other group, and a palette that differs.
    void buttonFacesAsTheDesktopStyleDrawsThem()
    {
        const QString desktop = QApplication::style()->name();
        const platform::MnemonicStyle ours(desktop);
        const std::unique_ptr<QStyle> theirs(QStyleFactory::create(desktop));
        const QPalette red = withInactiveButtons(Qt::red);
        QPalette redCopy = red;
        redCopy.setColor(QPalette::Active, QPalette::Window, red.color(QPalette::Active, QPalette::Window));
        QVERIFY(redCopy == red && redCopy.cacheKey() != red.cacheKey());
        const struct {
            const char* name;
            QPalette palette;
            QPalette::ColorGroup group;
        } faces[] = {
            {"a palette", red, QPalette::Active},
            {"a copy alike, inactive", redCopy, QPalette::Inactive},
            {"another palette, inactive", withInactiveButtons(Qt::blue), QPalette::Inactive},
            {"the first again, inactive", red, QPalette::Inactive},
        };
        for (const auto& f : faces) {
            const QImage drawn = face(ours, f.palette, f.group);
            QPixmapCache::clear();
            QVERIFY2(drawn == face(*theirs, f.palette, f.group), f.name);
        }
    }
};

QTEST_MAIN(StyleTest)
#include "tst_style.moc"

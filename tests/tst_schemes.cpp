// The desktop's scheme, light or dark: the designed windows keep the light
// scheme their designs chose their colours against, pixel for pixel; the
// windows beside the designs and the dialogs and boxes follow the desktop,
// and every text in them stands out from its ground by at least 3:1.
#include "OtherWindows.h"
#include "TestApp.h"
#include "TextBoxes.h"

#include "platform/core/FocusRing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>

namespace {

constexpr double kLeastContrast = 3.0;



// How far the most telling pixel of a text stands out from the colour most
// of the pixels around it have.
double contrastIn(const QImage& shot, const QRegion& ink, const QRect& around)
{
    const QRegion near = ink.translated(1, 0) | ink.translated(-1, 0) | ink.translated(0, 1) | ink.translated(0, -1) | ink;
    QHash<QRgb, int> counts;
    const QRect area = around & shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!near.contains(QPoint(x, y)))
                ++counts[shot.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    double best = 1.0;
    for (const QRect& r : ink)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (shot.rect().contains(x, y))
                    best = std::max(best, platform::contrastRatio(QColor(shot.pixel(x, y)), QColor(ground)));
    return best;
}

// Every text of the window that stands out by less than 3:1: the controls'
// texts where they lie, and the cells of its lists and tables (the part of a
// cell beside its icon).
QStringList faintTexts(QWidget* window)
{
    QStringList out;
    const QImage shot = window->grab().toImage();
    for (const testsupport::TextBox& box : testsupport::textBoxes(window)) {
        if (box.ink.isEmpty() || !box.onScreen || !box.control->isEnabled() || box.control->inherits("QAbstractItemView"))
            continue;
        const QRegion ink = box.inkPixels & box.room;
        const double c = contrastIn(shot, ink, ink.boundingRect().adjusted(-3, -3, 3, 3));
        if (c < kLeastContrast)
            out << QStringLiteral("%1 \"%2\": %3:1").arg(box.name, box.text.left(30)).arg(c, 0, 'f', 2);
    }
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model() || !view->isEnabled())
            continue;
        const QRect viewport(view->viewport()->mapTo(window, QPoint(0, 0)), view->viewport()->size());
        QAbstractItemModel* model = view->model();
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model->rowCount(root); ++row)
            for (int column = 0; column < model->columnCount(root); ++column) {
                const QModelIndex index = model->index(row, column, root);
                const QString text = index.data().toString();
                QRect cell = view->visualRect(index);
                if (text.trimmed().isEmpty() || cell.isEmpty())
                    continue;
                cell = cell.translated(viewport.topLeft()) & viewport;
                if (cell.isEmpty())
                    continue;
                // The icon stands at the cell's leading side.
                if (!index.data(Qt::DecorationRole).isNull()) {
                    const int icon = view->iconSize().isValid() ? view->iconSize().width() + 4
                                                                 : view->style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
                    if (view->layoutDirection() == Qt::RightToLeft)
                        cell.setRight(cell.right() - icon);
                    else
                        cell.setLeft(cell.left() + icon);
                }
                const double c = contrastIn(shot, QRegion(cell), cell);
                if (c < kLeastContrast)
                    out << QStringLiteral("%1 row %2 column %3 \"%4\": %5:1")
                               .arg(view->objectName()).arg(row).arg(column).arg(text.left(30)).arg(c, 0, 'f', 2);
            }
    }
    return out;
}

} // namespace

class SchemesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void designedWindowsKeepTheirScheme_data();
    void designedWindowsKeepTheirScheme();
    void besideTheDesignsTextsStandOut_data();
    void besideTheDesignsTextsStandOut();
    void dialogTextsStandOut_data();
    void dialogTextsStandOut();
};

void SchemesTest::initTestCase()
{
    // The caret and the clock would change between two pictures of a window.
    QApplication::setCursorFlashTime(0);
    testsupport::window(QStringLiteral("Form1"))->findChild<QTimer*>(QStringLiteral("Timer1"))->stop();
}

void SchemesTest::cleanup()
{
    testsupport::useScheme(false);
}

void SchemesTest::designedWindowsKeepTheirScheme_data()
{
    QTest::addColumn<QString>("form");
    for (QWidget* w : shell::windows())
        QTest::newRow(qPrintable(w->objectName())) << w->objectName();
}

void SchemesTest::designedWindowsKeepTheirScheme()
{
    QFETCH(QString, form);
    QWidget* window = testsupport::window(form);
    testsupport::showOnly(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(20);
    const QImage light = window->grab().toImage();
    testsupport::useScheme(true);
    const QImage dark = window->grab().toImage();
    QCOMPARE(dark.size(), light.size());
    int changed = 0;
    QRect where;
    for (int y = 0; y < light.height(); ++y)
        for (int x = 0; x < light.width(); ++x)
            if (light.pixel(x, y) != dark.pixel(x, y)) {
                ++changed;
                where |= QRect(x, y, 1, 1);
            }
    QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 pixels changed in %2,%3 %4x%5")
                                          .arg(changed).arg(where.x()).arg(where.y()).arg(where.width()).arg(where.height())));
}

// Opened by their keys, as the learner opens them.
void SchemesTest::besideTheDesignsTextsStandOut_data()
{
    testsupport::besideTheDesignsInBothSchemes();
}

void SchemesTest::besideTheDesignsTextsStandOut()
{
    QFETCH(QString, name);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, dark);
    testsupport::useScheme(dark);
    QWidget* window = testsupport::openBesideTheDesigns(name, key, modifiers);
    QVERIFY(window);
    // A few tools for the search to list, a few lines for the log.
    QWidget* main = testsupport::window(QStringLiteral("Form1"));
    if (name == QLatin1String("FindTool"))
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("edit"));
    if (name == QLatin1String("EventLog")) {
        QTest::keyClick(main, Qt::Key_Up);
        QTest::keyClick(main, Qt::Key_Down);
    }
    QTest::qWait(20);
    const QStringList faint = faintTexts(window);
    window->close();
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
}

// Opened as the learner opens them.
void SchemesTest::dialogTextsStandOut_data()
{
    testsupport::dialogsInBothSchemes();
}

void SchemesTest::dialogTextsStandOut()
{
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(bool, dark);
    testsupport::useScheme(dark);
    QStringList faint;
    QCOMPARE(testsupport::lookIntoDialog(form, button, [&](QWidget* modal) {
                 QTest::qWait(100); // a folder's listing comes a moment later
                 faint = faintTexts(modal);
             }),
             1);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1Char('\n'))));
}

TUTOR_TEST_MAIN(SchemesTest)
#include "tst_schemes.moc"

// Every window as the learner sees it: each text inside its control, no pane
// line wrapped where its pane should hold it on one line, no two texts over
// each other or over another control, no control outside its window or, where
// its design keeps it clear, against the window's edge.
#include "Modal.h"
#include "TestApp.h"
#include "TextBoxes.h"

#include "platform/widgets/UpDown.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

using testsupport::TextBox;
using testsupport::window;

// Controls whose texts lie over each other, or over the other control, in
// the design itself.
struct ByDesign {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};
const ByDesign kOverlapsByDesign[] = {
    {"Form1", "Image1", "window", "the picture is 800 x 501, one row taller than the window's client area"},
    {"Form18", "Image2", "window", "the picture is taller than the window and is clipped at its bottom edge"},
};

// Controls with a body of their own that the design sets against the
// window's left edge; every other one keeps clear of the edges.
struct AtTheEdge {
    const char* window;
    const char* control;
};
const AtTheEdge kAtTheEdgeByDesign[] = {
    {"Form17", "Button4"}, {"Form24", "Button2"}, {"Form30", "Button3"}, {"Form31", "Button3"},
    {"Form31", "Button4"}, {"Form35", "Button1"}, {"Form36", "Button1"},
};

bool atTheEdgeByDesign(const QString& form, const QString& control)
{
    return std::any_of(std::begin(kAtTheEdgeByDesign), std::end(kAtTheEdgeByDesign), [&](const AtTheEdge& e) {
        return form == QLatin1String(e.window) && control == QLatin1String(e.control);
    });
}

// The longest name the level pages take (the beginner page's edit holds 12
// characters): the learner's full name, which the pages answer with a message.
const QString kLongestName = QStringLiteral("يزرن طزمراني");

bool overlapsByDesign(const QString& form, const QString& a, const QString& b)
{
    for (const ByDesign& d : kOverlapsByDesign)
        if (form == QLatin1String(d.window)
            && ((a == QLatin1String(d.first) && b == QLatin1String(d.second))
                || (a == QLatin1String(d.second) && b == QLatin1String(d.first))))
            return true;
    return false;
}

// The control a design name stands for: a memo line is its memo.
QString controlName(const TextBox& box)
{
    return box.name.section(QLatin1Char(':'), 0, 0);
}

// Controls that paint a body of their own, which a text of another control must not cover.
bool hasBody(const QWidget* w)
{
    return qobject_cast<const QPushButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w)
           || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w);
}

// A text in a control with a border of its own (a button's bevel, an edit's
// or a memo's frame) keeps a pixel of the control's ground between its ink
// and the border: ink against the border looks cut.
bool onItsBorder(const TextBox& box)
{
    if (!hasBody(box.control) || box.ink.isEmpty())
        return false;
    const QRect inside = box.room.adjusted(1, 1, -1, -1);
    return box.ink.left() < inside.left() || box.ink.right() > inside.right() || box.ink.top() < inside.top()
           || (box.clipsBelow && box.ink.bottom() > inside.bottom());
}

// Two texts side by side on one line (their inks share at least half the
// height of the shorter) are read as one word unless a space's width, in the
// larger of their fonts, lies between them.
bool tooCloseOnOneLine(const TextBox& a, const TextBox& b)
{
    const int shared = std::min(a.ink.bottom(), b.ink.bottom()) - std::max(a.ink.top(), b.ink.top()) + 1;
    if (a.ink.isEmpty() || b.ink.isEmpty() || 2 * shared < std::min(a.ink.height(), b.ink.height()))
        return false;
    const int gap = std::max(b.ink.left() - a.ink.right(), a.ink.left() - b.ink.right()) - 1;
    const qreal space = std::max(QFontMetricsF(a.font).horizontalAdvance(QLatin1Char(' ')),
                                 QFontMetricsF(b.font).horizontalAdvance(QLatin1Char(' ')));
    return gap < space;
}

QString describe(const TextBox& box)
{
    return QStringLiteral("%1 \"%2\" ink %3,%4 %5x%6 room %7,%8 %9x%10 in %11")
        .arg(box.name, box.text.left(40))
        .arg(box.ink.x()).arg(box.ink.y()).arg(box.ink.width()).arg(box.ink.height())
        .arg(box.room.x()).arg(box.room.y()).arg(box.room.width()).arg(box.room.height() > 100000 ? -1 : box.room.height())
        .arg(box.faces.join(QLatin1Char('+')));
}

// Everything wrong with the window as it is on screen now, one line each.
QStringList faults(QWidget* w)
{
    const QString form = w->objectName();
    QStringList out;
    const QList<TextBox> boxes = testsupport::textBoxes(w);
    for (const TextBox& box : boxes) {
        if (const int by = testsupport::overflow(box))
            out << QStringLiteral("out of its control by %1 px: %2").arg(by).arg(describe(box));
        else if (onItsBorder(box))
            out << QStringLiteral("on its control's border: %1").arg(describe(box));
        if (box.lines > 1)
            out << QStringLiteral("wraps onto %1 lines: %2").arg(box.lines).arg(describe(box));
    }
    for (int i = 0; i < boxes.size(); ++i)
        for (int j = i + 1; j < boxes.size(); ++j) {
            const TextBox& a = boxes[i];
            const TextBox& b = boxes[j];
            if (a.control == b.control || !a.onScreen || !b.onScreen || overlapsByDesign(form, controlName(a), controlName(b)))
                continue;
            if (a.ink.intersects(b.ink))
                out << QStringLiteral("texts overlap: %1 / %2").arg(describe(a), describe(b));
            else if (tooCloseOnOneLine(a, b))
                out << QStringLiteral("closer than a space: %1 / %2").arg(describe(a), describe(b));
        }
    const QList<QWidget*> controls = w->findChildren<QWidget*>();
    for (const TextBox& box : boxes)
        for (QWidget* other : controls) {
            if (!box.onScreen || other == box.control || !hasBody(other) || !other->isVisibleTo(w) || other->isAncestorOf(box.control)
                || box.control->isAncestorOf(other) || other->window() != w
                || !other->parentWidget()->isVisibleTo(w))
                continue;
            const QRect body(other->mapTo(w, QPoint()), other->size());
            if (box.inkPixels.intersects(body) && !overlapsByDesign(form, controlName(box), other->objectName()))
                out << QStringLiteral("text over %1: %2").arg(other->objectName(), describe(box));
        }
    for (QWidget* c : controls) {
        if (!c->isVisibleTo(w) || c->window() != w || c->parentWidget() != w)
            continue;
        const bool byDesign = overlapsByDesign(form, c->objectName(), QStringLiteral("window"));
        if (!w->rect().contains(c->geometry()) && !byDesign)
            out << QStringLiteral("%1 leaves its window: %2,%3 %4x%5")
                       .arg(c->objectName())
                       .arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height());
        // A control with a body of its own keeps clear of the window's edge.
        else if (hasBody(c) && !w->rect().adjusted(1, 1, -1, -1).contains(c->geometry()) && !byDesign
                 && !atTheEdgeByDesign(form, c->objectName()))
            out << QStringLiteral("%1 touches its window's edge: %2,%3 %4x%5")
                       .arg(c->objectName())
                       .arg(c->x()).arg(c->y()).arg(c->width()).arg(c->height());
    }
    return out;
}

void showAsTheLearnerDoes(QWidget* w)
{
    testsupport::showOnly(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The first frame: labels fitted, panes laid out.
    QTest::qWait(20);
}

void stepTo(int tool)
{
    auto* ud1 = window(QStringLiteral("Form1"))->findChild<platform::UpDown*>(QStringLiteral("ud1"));
    while (ud1->position() < tool)
        ud1->step(platform::UpDown::Button::Up);
    while (ud1->position() > tool)
        ud1->step(platform::UpDown::Button::Down);
}

} // namespace

class FitTest : public QObject {
    Q_OBJECT
private slots:
    void everyWindowAsFirstShown_data()
    {
        QTest::addColumn<QString>("form");
        for (QWidget* w : shell::windows())
            if (w->objectName() != QLatin1String("Form1"))
                QTest::newRow(qPrintable(w->objectName())) << w->objectName();
    }
    void everyWindowAsFirstShown()
    {
        QFETCH(QString, form);
        QWidget* w = window(form);
        showAsTheLearnerDoes(w);
        const QStringList found = faults(w);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The main window at every tool number, each with its own panes.
    void mainWindowAtEveryTool_data()
    {
        QTest::addColumn<int>("tool");
        for (int tool = 0; tool <= 32; ++tool)
            QTest::newRow(qPrintable(QStringLiteral("tool %1").arg(tool))) << tool;
    }
    void mainWindowAtEveryTool()
    {
        QFETCH(int, tool);
        QWidget* w = window(QStringLiteral("Form1"));
        showAsTheLearnerDoes(w);
        stepTo(tool);
        QTest::qWait(20);
        const QStringList found = faults(w);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // The name sentence of the level pages with the longest name they take.
    void levelPagesWithTheLongestName_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("Form20") << QStringLiteral("Form20");
        QTest::newRow("Form29") << QStringLiteral("Form29");
    }
    void levelPagesWithTheLongestName()
    {
        QFETCH(QString, form);
        QWidget* w = window(form);
        showAsTheLearnerDoes(w);
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        edit->clear();
        testsupport::withModals([&] {
            for (const QChar c : kLongestName)
                QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        });
        QCOMPARE(edit->text(), kLongestName);
        QTest::qWait(20);
        const QStringList found = faults(w);
        edit->clear();
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

TUTOR_TEST_MAIN(FitTest)
#include "tst_fit.moc"

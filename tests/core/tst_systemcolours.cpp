// A system colour painted on a widget follows a change of the desktop scheme.
#include "platform/core/Colour.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

using namespace platform;

class SystemColours : public QObject {
    Q_OBJECT

private slots:
    void init() { saved_ = QApplication::palette(); }
    void cleanup() { QApplication::setPalette(saved_); }

    // A window usually has children (its labels) before it gets its colour;
    // the colour must follow the scheme all the same.
    void colourFollowsTheScheme_data()
    {
        QTest::addColumn<int>("children");
        QTest::newRow("bare widget") << 0;
        QTest::newRow("widget with labels") << 2;
    }
    void colourFollowsTheScheme()
    {
        QFETCH(int, children);
        QWidget window;
        for (int i = 0; i < children; ++i)
            new QLabel(QStringLiteral("label"), &window);
        setWidgetColour(&window, colours::clActiveCaption);
        setFontColour(&window, colours::clHighlightText);

        QPalette scheme = QApplication::palette();
        scheme.setColor(QPalette::Active, QPalette::Highlight, QColor(10, 20, 30));
        scheme.setColor(QPalette::Active, QPalette::HighlightedText, QColor(200, 210, 220));
        QApplication::setPalette(scheme);
        QCoreApplication::sendPostedEvents(); // the scheme change reaches windows as a posted event

        QCOMPARE(window.palette().color(QPalette::Window), QColor(10, 20, 30));
        QCOMPARE(window.palette().color(QPalette::Active, QPalette::WindowText), QColor(200, 210, 220));
    }

private:
    QPalette saved_;
};

QTEST_MAIN(SystemColours)
#include "tst_systemcolours.moc"

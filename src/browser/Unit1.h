#pragma once
#include "platform/core/SystemVersion.h"

#include <memory>
#include <QList>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace browser {
struct ToolRow;
// The texts of the version report's message boxes, in the order they are shown:
// the family box (only for platform ids 1 and 2), then the version line.
QStringList versionReport(const platform::SystemVersion& version);
// The clock's format: the locale's long time format without the time zone that
// Qt adds to it (hours, minutes, seconds and the AM/PM marker where it has one).
QString clockFormat(const QString& longTimeFormat);
} // namespace browser

namespace Ui {
class TForm1;
}

// The main window: the tool browser and the main window's commands.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(int fadeMilliseconds = 0);
    ~TForm1() override;

private:
    void FormCreate(int fadeMilliseconds);
    void ud1Click();
    void ExerciseButtonClick(int tool);
    void Button37Click();
    void Button38Click();
    void Button39Click();
    void Button40Click();
    void Button41Click();
    void Timer1Timer();

    void nameToolSet(const browser::ToolRow& row);
    void paintOnlyThePicturesTop();
    void hideCoveredPanes();
    void hideToolSet();
    void showTool(int tool);

    std::unique_ptr<Ui::TForm1> ui;
    QTimer* Timer1;
    platform::SystemVersion version_;
    QList<QPushButton*> exerciseButtons_;
    QList<QPlainTextEdit*> descriptionPanes_;
    QList<QPlainTextEdit*> propertyPanes_;
};

extern TForm1* Form1;

/*
 * A window laid out by its Designer form; its global pointer is null while no such window exists.
 */
#pragma once
#include <QWidget>

#include <memory>

namespace Ui {
class TForm13;
}

class TForm13 : public QWidget {
    Q_OBJECT
public:
    TForm13();
    ~TForm13() override;

private:

    std::unique_ptr<Ui::TForm13> ui;
};

extern TForm13* Form13;

#pragma once
#include "platform/core/Colour.h"

#include <QComboBox>

namespace platform {

// The colour box: a drop-down list of colours, each entry a swatch and the
// colour's name. It offers the standard, the extended and the system colours;
// a system colour stays a system colour, and its swatch follows the desktop's
// scheme. Black is selected at start.
class ColourBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int itemHeight READ itemHeight WRITE setItemHeight)

public:
    explicit ColourBox(QWidget* parent = nullptr);

    Colour selected() const;
    // Selects the entry of that colour, if the box has one; emits no change.
    void setSelected(const Colour& colour);

    int itemHeight() const { return itemHeight_; }
    void setItemHeight(int height);

signals:
    // The learner picked an entry (with the mouse or the keyboard).
    void change();

protected:
    void changeEvent(QEvent* event) override;

private:
    void paintSwatches();

    int itemHeight_ = 16;
};

} // namespace platform

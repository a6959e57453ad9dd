#pragma once
#include <QPointer>
#include <QWidget>

#include <QLineEdit>
class QToolButton;

namespace platform {

// The up-down control: two arrow buttons stepping a position between a minimum
// and a maximum, writing it into an associated edit, and answering the arrow
// keys while that edit has the focus. clicked() is emitted after every step
// that changed the position; a step past either end changes nothing.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition)
    Q_PROPERTY(int increment READ increment WRITE setIncrement)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap)
    Q_PROPERTY(bool arrowKeys READ arrowKeys WRITE setArrowKeys)
    Q_PROPERTY(bool horizontal READ horizontal WRITE setHorizontal)

public:
    enum class Button { Up, Down };

    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return min_; }
    int maximum() const { return max_; }
    int position() const { return pos_; }
    int increment() const { return inc_; }
    bool wrap() const { return wrap_; }
    bool arrowKeys() const { return arrowKeys_; }
    bool horizontal() const { return horizontal_; }
    void setMinimum(int v);
    void setMaximum(int v);
    void setPosition(int v);
    void setIncrement(int v) { inc_ = v; }
    void setWrap(bool v) { wrap_ = v; }
    void setArrowKeys(bool v) { arrowKeys_ = v; }
    void setHorizontal(bool v);

    // The edit the position is written into; the design's Associate.
    void setAssociate(QLineEdit* edit);
    QLineEdit* associate() const { return associate_; }

    // One step as a click on an arrow does it.
    void step(Button button);
    // Goes to a position in one step, as a run of clicks on one arrow ends
    // there: the position taken and written into the edit, clicked emitted
    // once. A position outside the range stops at its end; the current one
    // changes nothing and emits nothing.
    void stepTo(int position);

    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    void clicked(platform::UpDown::Button button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void writeAssociate();
    void layoutButtons();

    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLineEdit> associate_;
    // The same object as associate_, for comparing with the watched object
    // without casting one that is being destroyed.
    QObject* associateObject_ = nullptr;
    int min_ = 0, max_ = 100, pos_ = 0, inc_ = 1;
    bool wrap_ = false, arrowKeys_ = true, horizontal_ = false;
};

} // namespace platform

#pragma once
#include <QPlainTextEdit>

namespace companion {

// A read-only page of code with its line numbers in a margin on the left.
// Lines run left to right and are not wrapped, whatever script a string in
// them is written in.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    // Puts the caret on a line (from 1) with the line marked, in the middle of the page.
    void markLine(int line);
    int marginWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LineNumbers;
    void paintNumbers(QPaintEvent* event);
    void fitMargin();

    QWidget* numbers_;
};

} // namespace companion

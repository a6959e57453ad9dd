#pragma once

class QPlainTextEdit;
class QString;
class QWidget;

// Small helpers for the controls of the level windows.
namespace levels {

// Sizes each label of the window whose design marks it auto-sized (the
// `autoSize` property of its .ui entry) to its text, once the window is first
// shown; its left and top edges stay.
void fitAutoSizedLabels(QWidget* window);

// Adds a line after the memo's last line. Each paragraph of the memo is one
// line, so a memo that shows one empty line keeps it above the added one.
void appendLine(QPlainTextEdit* memo, const QString& line);

} // namespace levels

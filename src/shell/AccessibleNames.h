#pragma once

class QWidget;

namespace shell {

// Gives a window's controls what a screen reader says of them: the label
// beside a control, made its buddy, where the design pairs them; a name of
// our own where no label says what the control is for; and the labels no one
// sees left out.
void nameControls(QWidget* window);

} // namespace shell

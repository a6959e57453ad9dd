#pragma once
#include <QAccessible>

class QWidget;

namespace platform {

// Leaves a control out of the tree a screen reader walks: for controls no
// one ever sees, such as labels a picture covers whole.
void leaveAccessibleTree(QWidget* control);

// Gives a control of our own the role a screen reader announces it by (a
// picture, an up-down), where Qt would call it a plain part of the window.
void setAccessibleRole(QWidget* control, QAccessible::Role role);

} // namespace platform

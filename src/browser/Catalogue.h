#pragma once
#include <array>

class QWidget;

namespace browser {

// What an exercise button does for its tool.
enum class Action {
    Show,     // shows the exercise window and hides the main window
    Message,  // shows a message and leaves the main window as it is
    Disabled, // the button is shown greyed and does nothing
};

// One row of the tool catalogue: what the main window shows for a tool number.
struct ToolRow {
    int tool;
    const char* page;            // Edit2
    const char* name;            // Edit4
    const char* descriptionPane; // one of Memo1 ... Memo33
    const char* propertyPane;    // one of Memo41 ... Memo74, or nullptr
    const char* button;          // Button1 ... Button33
    Action action;
    QWidget* (*target)();        // the window a Show row opens
    const char* message;         // the text of a Message row (UTF-8)
};

constexpr int kToolCount = 33;
extern const std::array<ToolRow, kToolCount> kCatalogue;

// The row of a tool number 0 ... 32.
const ToolRow& toolRow(int tool);

} // namespace browser

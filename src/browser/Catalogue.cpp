/*
 * Holds a fixed table with one row per tool and hands rows out by tool number. A row ties a page
 * and tool name to the names of its memos and button and to an action. The action decides which of
 * the last two fields is filled: Show rows carry a function that returns a form, the Message row
 * carries a text, and Disabled rows have null in both. The functions capture nothing and read
 * their form pointer when called, not when the table is built, so the forms can be created later.
 * Callers go through toolRow for a range-checked lookup.
 */
#include "browser/Catalogue.h"

#include "exercises/Unit10.h"
#include "exercises/Unit11.h"
#include "exercises/Unit12.h"
#include "exercises/Unit14.h"
#include "exercises/Unit15.h"
#include "exercises/Unit17.h"
#include "exercises/Unit2.h"
#include "exercises/Unit21.h"
#include "exercises/Unit3.h"
#include "levels/Unit31.h"
#include "exercises/Unit35.h"
#include "exercises/Unit36.h"
#include "exercises/Unit37.h"
#include "exercises/Unit4.h"
#include "exercises/Unit5.h"
#include "exercises/Unit6.h"
#include "exercises/Unit7.h"
#include "exercises/Unit8.h"
#include "exercises/Unit9.h"

#include <stdexcept>

namespace browser {

// Page and tool-name texts are exact, case and the trailing blank of "Win 3,1 " included.
const std::array<ToolRow, kToolCount> kCatalogue = {{
    {0, "ADDITIONAL", "MASK EDIT", "Memo1", "Memo41", "Button1", Action::Show, []() -> QWidget* { return Form3; }, nullptr},
    {1, "ADDITIONAL", "IMAGE", "Memo2", "Memo42", "Button2", Action::Show, []() -> QWidget* { return Form4; }, nullptr},
    {2, "ADDITIONAL", "color box", "Memo29", "Memo70", "Button3", Action::Show, []() -> QWidget* { return Form5; }, nullptr},
    {3, "WIN32", "UP DOWN", "Memo3", "Memo43", "Button4", Action::Show, []() -> QWidget* { return Form6; }, nullptr},
    {4, "WIN32", "PROGRESS BAR", "Memo4", "Memo44", "Button5", Action::Show, []() -> QWidget* { return Form7; }, nullptr},
    {5, "WIN32", "TRACK BAR", "Memo5", "Memo45", "Button6", Action::Show, []() -> QWidget* { return Form8; }, nullptr},
    {6, "WIN32", "RICH EDIT", "Memo6", "Memo46", "Button7", Action::Show, []() -> QWidget* { return Form9; }, nullptr},
    {7, "WIN32", "IMAGE LIST", "Memo7", "Memo47", "Button8", Action::Message, nullptr, "المثال مع شريط القوائم"},
    {8, "STANDARD", "MAIN MENU", "Memo8", "Memo48", "Button9", Action::Show, []() -> QWidget* { return Form10; }, nullptr},
    {9, "STANDARD", "POPUP MENU", "Memo9", "Memo49", "Button10", Action::Show, []() -> QWidget* { return Form14; }, nullptr},
    {10, "STANDARD", "LABEL", "Memo10", "Memo50", "Button11", Action::Disabled, nullptr, nullptr},
    {11, "STANDARD", "EDIT", "Memo11", "Memo51", "Button12", Action::Show, []() -> QWidget* { return Form2; }, nullptr},
    {12, "STANDARD", "MEMO", "Memo12", "Memo52", "Button13", Action::Show, []() -> QWidget* { return Form17; }, nullptr},
    {13, "STANDARD", "BUTTON", "Memo13", "Memo53", "Button14", Action::Disabled, nullptr, nullptr},
    {14, "STANDARD", "CHECK BOX", "Memo14", "Memo54", "Button15", Action::Show, []() -> QWidget* { return Form11; }, nullptr},
    {15, "STANDARD", "RADIO BUTTON", "Memo15", "Memo55", "Button16", Action::Show, []() -> QWidget* { return Form15; }, nullptr},
    {16, "STANDARD", "LISTBOX/checklistbox", "Memo16", "Memo56", "Button17", Action::Show, []() -> QWidget* { return Form35; }, nullptr},
    {17, "STANDARD", "COMBO BOX", "Memo17", "Memo57", "Button18", Action::Show, []() -> QWidget* { return Form36; }, nullptr},
    {18, "STANDARD", "Radio group", "Memo18", "Memo59", "Button19", Action::Show, []() -> QWidget* { return Form37; }, nullptr},
    {19, "dialog", "open dialog", "Memo19", "Memo60", "Button20", Action::Disabled, nullptr, nullptr},
    {20, "dialog", "save dialog", "Memo20", "Memo61", "Button21", Action::Disabled, nullptr, nullptr},
    {21, "dialog", "open picture dialog", "Memo21", "Memo62", "Button22", Action::Disabled, nullptr, nullptr},
    {22, "dialog", "save picture dialog", "Memo22", "Memo63", "Button23", Action::Disabled, nullptr, nullptr},
    {23, "dialog", "color dialog", "Memo23", "Memo64", "Button24", Action::Show, []() -> QWidget* { return Form12; }, nullptr},
    {24, "dialog", "print dialog", "Memo24", "Memo65", "Button25", Action::Disabled, nullptr, nullptr},
    {25, "dialog", "print setup dialog", "Memo25", nullptr, "Button26", Action::Disabled, nullptr, nullptr},
    {26, "dialog", "find dialog", "Memo26", "Memo67", "Button27", Action::Disabled, nullptr, nullptr},
    {27, "dialog", "Replace dialog", "Memo27", "Memo68", "Button28", Action::Disabled, nullptr, nullptr},
    {28, "dialog", "Font dialog", "Memo28", "Memo69", "Button29", Action::Show, []() -> QWidget* { return Form21; }, nullptr},
    {29, "Win 3,1 ", "Driver combo box", "Memo30", "Memo71", "Button30", Action::Show, []() -> QWidget* { return Form31; }, nullptr},
    {30, "Win 3,1 ", "Dir list box", "Memo31", "Memo72", "Button31", Action::Show, []() -> QWidget* { return Form31; }, nullptr},
    {31, "Win 3,1 ", "File list box", "Memo32", nullptr, "Button32", Action::Show, []() -> QWidget* { return Form31; }, nullptr},
    {32, "Win 3,1 ", "Filter list box", "Memo33", "Memo74", "Button33", Action::Show, []() -> QWidget* { return Form31; }, nullptr},}};

// Finds a row by its position and does not look at the number stored in it, so rows must stay in
// the order of their first field: toolRow(7) is the IMAGE LIST row because that row stands eighth.
// The result refers to the table itself and stays valid while the program runs. Callers must allow
// for null fields: rows 25 and 31 have no second memo name, and rows 29 to 32 all return the same
// form.
const ToolRow& toolRow(int tool)
{
    // Both ends are tested here because operator[] of std::array does no checking of its own, and
    // a negative number would turn into a huge unsigned index. With the 33 rows numbered 0 to 32,
    // -1 and 33 both throw.
    if (tool < 0 || tool >= kToolCount)
        throw std::out_of_range("tool number out of range");
    // Memo names cannot be worked out from the number and have to be read from the row: row 2 uses
    // Memo29, while row 3 uses Memo3.
    return kCatalogue[tool];
}

} // namespace browser

#pragma once
// The four forms of the program, by which every control is named.
namespace coil {

enum class FormId {
    Main,   // MAINFORM, the main input form; its client area is the text area
    Result, // FORM2, the result picture form
    Units,  // FORM3, the unit-system dialog
    Notice, // FORM4, the printing notice
};

} // namespace coil

// Which characters of the other width a dictionary's words may hold, so that a
// text spelled in that width (ASCII as full-width forms, or full-width forms
// as ASCII) is looked up only in dictionaries that could answer it.
// Thread safety: pure functions.
#ifndef KAVU_DICTSTORE_WIDTH_FORMS_H_
#define KAVU_DICTSTORE_WIDTH_FORMS_H_

namespace kavu {

// Whether some word may hold a unit of printable ASCII (21-7E, one byte) /
// a full-width form of one (A3A1-A3FE): false only when none does.
struct WidthForms {
  bool ascii = true;
  bool full_width = true;
};

// Adds the forms that the zero-terminated key or segment `text` holds: its
// ASCII units as the text scanner cuts characters, so that a trail byte is
// none; its full-width bytes at any offset.
void Note_Width_Forms(const char* text, WidthForms* forms);

}  // namespace kavu

#endif  // KAVU_DICTSTORE_WIDTH_FORMS_H_

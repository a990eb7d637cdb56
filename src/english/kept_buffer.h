// The one process-wide string that the host can hand the engine to keep.
// Nothing in the engine reads it. Thread safety: none; the host serialises
// the calls.
#ifndef KAVU_ENGLISH_KEPT_BUFFER_H_
#define KAVU_ENGLISH_KEPT_BUFFER_H_

namespace kavu {

// Releases the copy kept so far, then keeps a copy of s and returns true;
// for a null or empty s keeps nothing and returns false.
bool Set_Buf(const char* s);

// The kept copy, or nullptr.
const char* Kept_Buf();

}  // namespace kavu

#endif  // KAVU_ENGLISH_KEPT_BUFFER_H_

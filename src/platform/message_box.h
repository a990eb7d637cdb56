// The engine's only user-visible message: one line on standard error. The
// platform layer sits below the error log, so callers that must also log the
// text (the temporary-dictionary loaders) write it to the log themselves.
#ifndef KAVU_PLATFORM_MESSAGE_BOX_H_
#define KAVU_PLATFORM_MESSAGE_BOX_H_

namespace kavu::platform {

// Writes `text` and a line feed to standard error in one write; null is ignored.
void Show_Message(const char* text);

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_MESSAGE_BOX_H_

// The engine's only user-visible message: one line on standard error, and the
// same text in the error log.
#ifndef KAVU_PLATFORM_MESSAGE_BOX_H_
#define KAVU_PLATFORM_MESSAGE_BOX_H_

namespace kavu::platform {

void Show_Message(const char* text);

}  // namespace kavu::platform

#endif  // KAVU_PLATFORM_MESSAGE_BOX_H_

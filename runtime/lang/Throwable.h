#pragma once

#include "runtime/Object.h"

class String;

// java_lang_Throwable and every exception class below it: one layout and one set of virtual
// operations; the class index tells them apart.
class java_lang_Throwable : public Object {
public:
    // A null message stands for the default one (string constant 46).
    java_lang_Throwable(ClassId id, String* message);

    String* toString() override;  // the message itself
    // Prints the stack-trace text on the error stream, dropping what that stream raises.
    void printStackTrace();

    String* m_message = nullptr;
    String* m_stackTrace = nullptr;
};

// The message of every exception made without one.
inline constexpr int kDefaultMessageConstant = 46;
// The text in front of the index in an ArrayIndexOutOfBoundsException's message.
inline constexpr int kArrayIndexMessageConstant = 219;

// Makes a java_lang_ArrayIndexOutOfBoundsException for index pending.
void throwArrayIndexOutOfBounds(std::int32_t index);

#pragma once

#include "runtime/Object.h"

// The boxed boolean of the class library. The two shared values are the statics
// java_lang_Boolean_s_TRUE and java_lang_Boolean_s_FALSE; other instances compare equal to
// them by value.
class java_lang_Boolean final : public Object {
public:
    explicit java_lang_Boolean(bool value);

    // Another java_lang_Boolean of the same value.
    bool equals(Object* other) override;
    // String constant kTrueText or kFalseText itself, not a copy.
    String* toString() override;
    std::int32_t hashCode() override;  // 1 for true, 0 for false

    // The class initialiser: makes the two shared values.
    static void staticInit();

    static constexpr std::int32_t kTrueText = 228;
    static constexpr std::int32_t kFalseText = 229;

    bool m_value;
};

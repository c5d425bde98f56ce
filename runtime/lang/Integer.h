#pragma once

#include "runtime/Object.h"

#include <cstdint>

// The boxed int of the class library: the keys and values of the game's key maps and the
// record ids of the record stores.
class java_lang_Integer final : public Object {
public:
    explicit java_lang_Integer(std::int32_t value);

    // Another java_lang_Integer of the same value.
    bool equals(Object* other) override;
    String* toString() override;       // the decimal text
    std::int32_t hashCode() override;  // the value
    virtual std::int64_t longValue();  // slot 6: the value, sign-extended

    // New Strings; null when there is no room. Decimal, and lower-case hexadecimal of the
    // 32-bit two's complement (-1 is "ffffffff").
    static String* toString(std::int32_t value);
    static String* toHexString(std::int32_t value);

    std::int32_t m_value;
};

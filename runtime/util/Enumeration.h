#pragma once

class Object;

// The walk over a collection's elements. An object implements it as a part of its own and
// hands that part out through castInterface(java_util_Enumeration); callers keep the part,
// which also keeps the object alive.
class java_util_Enumeration {
public:
    virtual bool hasMoreElements() = 0;  // slot 0
    // The next element; raises java_util_NoSuchElementException when none is left.
    virtual Object* nextElement() = 0;  // slot 1

protected:
    ~java_util_Enumeration() = default;
};

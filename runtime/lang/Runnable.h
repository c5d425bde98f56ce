#pragma once

// The interface of class 43. An object implements it as a part of its own and hands that
// part out through castInterface(java_lang_Runnable); a pointer to the part also keeps the
// object alive.
class java_lang_Runnable {
public:
    virtual void run() = 0;  // slot 0

protected:
    ~java_lang_Runnable() = default;
};

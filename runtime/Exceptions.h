#pragma once

#include "runtime/ClassTable.h"

#include <cstdint>
#include <string>

class String;
class java_lang_Throwable;

// Exceptions propagate as a pending value in the Application, never through the native stack.
// A throwing method makes its exception pending and returns at once with a zero or null
// result; every caller checks after each call that may raise:
//
//     RAISED(3) return 0;          // no handler here: pass it on to our own caller
//     RAISED(4) goto handler;      // this method catches: see findExceptionHandler
//
// The number is the call site's, counted from 0 in the order of the method's body; a handler
// table decides by it which sites a handler covers.
#define RAISED(pc) if (checkException(pc)) [[unlikely]]

// One entry of a method's handler table: exceptions of the class (or a subclass) raised at the
// call sites from <= pc < to are caught by the entry. A table ends with a class index of 0;
// entries are tried in order, inner handlers first.
struct ExceptionHandler {
    std::int32_t classIndex;
    std::int32_t from;
    std::int32_t to;
};

// Stores the stack-trace text in the exception and makes it pending.
void throwException(java_lang_Throwable* exception);

// Makes a new exception of the class pending, with message (null: the default message).
void throwNew(ClassId id, String* message = nullptr);

// True, recording pc, while an exception is pending.
bool checkException(std::int32_t pc);

java_lang_Throwable* getPendingException();

// The index of the first entry that covers the recorded call site and the pending exception's
// class, whose exception it takes out of the pending slot; -1 when none does (it stays pending).
std::int32_t findExceptionHandler(const ExceptionHandler* table);

// Takes the pending exception out of the pending slot, or null when none is pending. The
// entries from the device layer into the game end with it.
java_lang_Throwable* clearPendingException();

// A new String of the stack-trace text.
String* buildStackTrace();

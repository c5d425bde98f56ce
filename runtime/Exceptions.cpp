/*
 * Keeps one raised exception in the shared Application until a handler claims it. throwException
 * fills the slot, checkException notes the call site where it was seen, and findExceptionHandler
 * compares that site with a table, so it has to run after checkException.
 */
#include "runtime/Exceptions.h"

#include "runtime/Application.h"
#include "runtime/StackTrace.h"
#include "runtime/StringConstants.h"
#include "runtime/lang/String.h"
#include "runtime/lang/Throwable.h"

void throwException(java_lang_Throwable* exception)
{
    if (exception == nullptr) return;
    // A second throw of the same object overwrites the trace of the first.
    exception->m_stackTrace = buildStackTrace();
    Application::getInstance()->m_pendingException = exception;
}

void throwNew(ClassId id, String* message)
{
    throwException(newObject<java_lang_Throwable>(id, message));
}

bool checkException(std::int32_t pc)
{
    Application* application = Application::getInstance();
    if (application->m_pendingException == nullptr) return false;
    // Each method the exception passes through writes its own site number here.
    application->m_pendingPc = pc;
    return true;
}

java_lang_Throwable* getPendingException()
{
    return Application::getInstance()->m_pendingException;
}

std::int32_t findExceptionHandler(const ExceptionHandler* table)
{
    Application* application = Application::getInstance();
    const std::int32_t pc = application->m_pendingPc;
    java_lang_Throwable* exception = application->m_pendingException;
    for (std::int32_t i = 0; table[i].classIndex != 0; ++i) {
        const ExceptionHandler& entry = table[i];
        // With from 2 and to 5, site 4 is covered and site 5 isn't.
        if (entry.from <= pc && pc < entry.to && instanceOf(exception, entry.classIndex)) {
            application->m_pendingException = nullptr;
            return i;
        }
    }
    return -1;
}

java_lang_Throwable* clearPendingException()
{
    Application* application = Application::getInstance();
    java_lang_Throwable* exception = application->m_pendingException;
    application->m_pendingException = nullptr;
    return exception;
}

String* buildStackTrace() { return newStringFromAscii(stackTraceText().c_str()); }

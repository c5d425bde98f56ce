/*
 * Turns the Application's name stack into text and logs it, while nested NameScope objects push
 * and pop the names. Without an Application the text is its heading alone and a scope pushes
 * nothing.
 */
#include "runtime/StackTrace.h"

#include "runtime/Application.h"
#include "runtime/Log.h"

std::string stackTraceText()
{
    std::string text = "stacktrace:\n";
    const Application* application = Application::getInstance();
    if (application == nullptr) return text;
    // The depth is one past the newest name, so depth 2 reads entry 1, then entry 0.
    for (int i = application->m_nameStackDepth - 1; i >= 0; --i) {
        text += application->m_nameStack[i];
        text += '\n';
    }
    return text;
}

void dumpStack() { logLine("%s", stackTraceText().c_str()); }

void logFault(const char* line)
{
    logLine("%s", line);
    dumpStack();
}

// A full name stack keeps its names; the scope then pushes nothing and pops nothing.
NameScope::NameScope(const char* name) : m_pushed(false)
{
    Application* application = Application::getInstance();
    if (application == nullptr || application->m_nameStackDepth >= kNameStackSize) return;
    application->m_nameStack[application->m_nameStackDepth++] = name;
    m_pushed = true;
}

NameScope::~NameScope()
{
    // A scope that did not push must leave the depth alone, or it would drop an outer scope's
    // name.
    if (m_pushed) --Application::getInstance()->m_nameStackDepth;
}

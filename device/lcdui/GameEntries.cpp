/*
 * Carries host events into the game's objects. The key, pointer, show and hide entries all pass
 * through onCanvas, which looks up the current canvas, makes the call and drains what escaped
 * under the entry's name. The frame loop's part is split in two: runnablePart picks the object and
 * run calls it.
 */
#include "device/lcdui/GameEntries.h"

#include "device/lcdui/Canvas.h"
#include "runtime/Application.h"
#include "runtime/ClassTable.h"
#include "runtime/Exceptions.h"
#include "runtime/Log.h"
#include "runtime/MIDlet.h"
#include "runtime/lang/Runnable.h"
#include "runtime/lang/Throwable.h"

namespace entries {

namespace {

// Null means that there is no such part, and runnablePart relies on this to move on to its second
// candidate.
java_lang_Runnable* runnableOf(Object* object)
{
    if (object == nullptr) return nullptr;
    return static_cast<java_lang_Runnable*>(
        object->castInterface(index(ClassId::java_lang_Runnable)));
}

// The canvas is looked up again for each event, so a setCurrent made while handling one event
// already counts for the next.
template <class Call>
void onCanvas(Application* application, const char* entry, Call call)
{
    javax_microedition_lcdui_Canvas* canvas = currentCanvas(application);
    if (canvas == nullptr) return;
    call(canvas);
    drainEscaped(entry);
}

}  // namespace

javax_microedition_lcdui_Canvas* currentCanvas(Application* application)
{
    if (application == nullptr) return nullptr;
    Object* current = application->m_currentDisplayable;
    // The current displayable need not be a canvas; this test is what makes the static_cast below
    // valid.
    if (!instanceOf(current, index(ClassId::javax_microedition_lcdui_Canvas))) return nullptr;
    return static_cast<javax_microedition_lcdui_Canvas*>(application->m_currentDisplayable);
}

// Also true for a displayable that is not a canvas, where currentCanvas gives null.
bool hasCurrentDisplayable(Application* application)
{
    return application != nullptr && application->m_currentDisplayable != nullptr;
}

java_lang_Runnable* runnablePart(Application* application)
{
    if (application == nullptr) return nullptr;
    // The displayable is asked first, so a runnable canvas takes the frame loop from an
    // application object that is runnable too.
    if (java_lang_Runnable* runnable = runnableOf(application->m_currentDisplayable)) {
        return runnable;
    }
    return runnableOf(application->m_midlet);
}

// Unlike the canvas entries this does not test for null, so the caller must check the result of
// runnablePart first.
void run(java_lang_Runnable* runnable)
{
    runnable->run();
    drainEscaped("run");
}

void keyPressed(Application* application, std::int32_t keyCode)
{
    onCanvas(application, "keyPressed", [&](auto* canvas) { canvas->keyPressed(keyCode); });
}

void keyReleased(Application* application, std::int32_t keyCode)
{
    onCanvas(application, "keyReleased", [&](auto* canvas) { canvas->keyReleased(keyCode); });
}

void pointerPressed(Application* application, std::int32_t x, std::int32_t y)
{
    onCanvas(application, "pointerPressed", [&](auto* canvas) { canvas->pointerPressed(x, y); });
}

void pointerReleased(Application* application, std::int32_t x, std::int32_t y)
{
    onCanvas(application, "pointerReleased", [&](auto* canvas) { canvas->pointerReleased(x, y); });
}

void pointerDragged(Application* application, std::int32_t x, std::int32_t y)
{
    onCanvas(application, "pointerDragged", [&](auto* canvas) { canvas->pointerDragged(x, y); });
}

void showNotify(Application* application)
{
    onCanvas(application, "showNotify", [](auto* canvas) { canvas->showNotify(); });
}

void hideNotify(Application* application)
{
    onCanvas(application, "hideNotify", [](auto* canvas) { canvas->hideNotify(); });
}

void drainEscaped(const char* entry)
{
    // The slot is emptied before the null test and the logging, so it is clear on both ways out.
    java_lang_Throwable* escaped = clearPendingException();
    if (escaped == nullptr) return;
    const std::int32_t classIndex = escaped->m_classIndex;
    // The index is checked against the table's bounds before it is used; one outside them is
    // logged as "?".
    const char* name =
        classIndex >= 0 && classIndex < kClassCount ? kClassTable[classIndex].name : "?";
    logLine("%s: uncaught %s", entry, name);
}

}  // namespace entries

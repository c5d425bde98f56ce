#pragma once

#include <cstdint>

class Application;
class java_lang_Runnable;
class javax_microedition_lcdui_Canvas;

// Every way from the host into the game: the runnable part's run (the frame loop), keys,
// pointer, show and hide. Each entry does nothing without a runtime or a current canvas, and
// ends with no exception pending: what escapes is taken out of the pending slot and logged,
// so it never surfaces at an unrelated call site. Main thread only; the host's pump and loop
// call them between frames.
namespace entries {

javax_microedition_lcdui_Canvas* currentCanvas(Application* application);
bool hasCurrentDisplayable(Application* application);

// The current displayable's java_lang_Runnable part, else the application object's, else
// null.
java_lang_Runnable* runnablePart(Application* application);
void run(java_lang_Runnable* runnable);

void keyPressed(Application* application, std::int32_t keyCode);
void keyReleased(Application* application, std::int32_t keyCode);
void pointerPressed(Application* application, std::int32_t x, std::int32_t y);
void pointerReleased(Application* application, std::int32_t x, std::int32_t y);
void pointerDragged(Application* application, std::int32_t x, std::int32_t y);
void showNotify(Application* application);
void hideNotify(Application* application);

// Takes an escaped exception out of the pending slot with the log line
// "<entry>: uncaught <class>".
void drainEscaped(const char* entry);

}  // namespace entries

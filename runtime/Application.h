#pragma once

#include <cstdint>

class ObjectManager;
class StaticClass;
class StringBuffer;
class VirtualMemoryManager;
class java_lang_Throwable;
class javax_microedition_lcdui_Displayable;
class javax_microedition_lcdui_Graphics;
class javax_microedition_lcdui_Image;
class javax_microedition_midlet_MIDlet;

// Fixed in the build. The object heap holds every object and array header, the buffer heap
// array elements and string characters. The collector logs both heaps' peak use at close.
inline constexpr std::int32_t kObjectHeapSize = 0x300000;
inline constexpr std::int32_t kBufferHeapSize = 0xD00000;
inline constexpr int kNameStackSize = 256;

// The one runtime root of the process: a plain native record, not a collected object. The
// host makes it zero-filled, installs it with setInstance, then calls init; at its quit it
// calls close.
class Application {
public:
    // The collector's roots among the fields, in this order.
    javax_microedition_midlet_MIDlet* m_midlet = nullptr;
    javax_microedition_lcdui_Displayable* m_currentDisplayable = nullptr;
    javax_microedition_lcdui_Image* m_screenImage = nullptr;
    javax_microedition_lcdui_Graphics* m_screenGraphics = nullptr;
    StringBuffer* m_scratchBuffer = nullptr;  // made by the text decoders on first use

    StaticClass* m_staticClass = nullptr;
    ObjectManager* m_objectManager = nullptr;
    std::int32_t m_paintCount = 0;  // painted frames since the paint cycle last collected
    VirtualMemoryManager* m_objectHeap = nullptr;
    VirtualMemoryManager* m_bufferHeap = nullptr;
    const char* m_nameStack[kNameStackSize] = {};  // entry 0 is the oldest
    std::int32_t m_nameStackDepth = 0;
    java_lang_Throwable* m_pendingException = nullptr;
    std::int32_t m_pendingPc = 0;

    // The instance the host installed; it already answers while init runs the static
    // initialisers.
    static Application* getInstance();
    static void setInstance(Application* application);
    static StaticClass* getStaticClass();
    static ObjectManager* getObjectManager();

    // Builds the heaps, the collector and the static-field block. False when a heap's block
    // could not be taken: the program cannot run.
    [[nodiscard]] bool init();
    // Destroys the application object, collects every object and frees everything init made.
    void close();

    // The display part (device/lcdui/ApplicationDisplay.cpp). Main thread only.
    // Keeps image as the screen image and makes m_screenGraphics on it; the host calls it once
    // at start-up.
    void setScreenImage(javax_microedition_lcdui_Image* image);
    // Creates the application object, keeps it as m_midlet, reads its properties and calls its
    // startApp; the host calls it once at start-up.
    void startApp();
    // Paints the current displayable into the screen image, collecting after every second
    // painted frame; called only by the host's flushScreen, inside the frame's paint phase.
    void paintCycle();
    // The key codes of the host's pump, for the current displayable; dropped without one.
    void keyPressed(std::int32_t keyCode);
    void keyReleased(std::int32_t keyCode);

private:
    void destroyMidlet();
    void closeStaticClass();
    void closeObjectManager();
    void closeHeaps();
    static void closeHeap(VirtualMemoryManager*& heap, const char* name);
};

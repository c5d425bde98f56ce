/*
 * Keeps one function pointer, null until set; the last one set wins.
 */
#include "device/lcdui/ApplicationClass.h"

namespace {
ApplicationFactory s_factory = nullptr;
}

void setApplicationFactory(ApplicationFactory factory) { s_factory = factory; }

ApplicationFactory applicationFactory() { return s_factory; }

#pragma once

class ObjectManager;

// The native stack as a root of the collector. The program's main records the base before it
// starts the runtime (tests record their own); it must lie at or above every frame in which
// the game's methods run.
void setNativeStackBase(const void* base);
const void* nativeStackBase();

// Marks what every pointer-sized word between the current stack pointer and the base refers
// to, after spilling the callee-saved registers onto the stack. Called by the collector only.
void scanNativeStack(ObjectManager& manager);

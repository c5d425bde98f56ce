#pragma once

class String;
class java_util_Hashtable;

// Puts the properties of an "app.jad" text into table: one property a line, a line ending at
// a line feed (a carriage return before it is not part of the line) or at the end of the
// text; the key before the line's first colon, the value after it, both trimmed of the
// characters up to and including the space at both ends. A later equal key replaces the
// earlier value. Lines without a colon (empty lines among them) are skipped. Stops early,
// with the exception pending, when an allocation fails or raises. Main thread; allocates.
void parseAppProperties(String* text, java_util_Hashtable* table);

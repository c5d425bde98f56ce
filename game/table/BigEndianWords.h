#pragma once

class ByteArray;
class ShortArray;

// The bytes read as big-endian 16-bit words into a new short[length / 2] (a last odd byte
// is left out); null for null.
ShortArray* bigEndianWords(const ByteArray* bytes);

#pragma once

class ByteArray;
class java_io_InputStream;

// The bytes of in, read in blocks of up to 512 while it reports bytes available; null for a
// null in, when there is no room, or with the exception pending when a read raised. A stream
// that ends or stalls before its available bytes ends the result there.
ByteArray* readAllBytes(java_io_InputStream* in);

#pragma once

class PlayerBase;
class String;
class java_io_InputStream;

// Makes the player for a sound resource.
class javax_microedition_media_Manager {
public:
    // Reads the stream's available bytes and picks the player by type, compared without regard
    // to ASCII case ("audio/x-wav", "audio/ogg", "audio/midi", "audio/amr"), or, without a
    // type, by the first four bytes ("RIFF", "OggS", "MThd"). Null for a null or empty stream,
    // for any other type or signature, and with the exception pending when a read raised.
    // Every player starts UNREALIZED and keeps its own copy of the bytes.
    static PlayerBase* createPlayer(java_io_InputStream* stream, String* type);
};

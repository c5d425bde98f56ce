/*
 * Gives each class of the runtime a fixed number and ties that number to a name and a superclass.
 * A ClassId is also the position of its row in kClassTable, so a lookup is plain array indexing
 * with index(id) and needs no search. Following superIndex from row to row leads up to Object,
 * whose entry is kNoSuperclass and ends the walk. The enum, kClassCount and the table have to
 * change together; a check at compile time compares them wherever the header is included.
 */
#pragma once

#include <array>
#include <cstdint>

// The indices of the runtime's class table. An object's header holds one of them.
enum class ClassId : std::int16_t {
    // Has to stay 0: the handler tables of runtime/Exceptions.h end with class index 0, so an
    // entry for Object would be read as the end of its table. A handler for exceptions of whatever
    // class can name java_lang_Throwable (49) instead.
    Object,                                               // 0
    Class,                                                // 1
    // String and StringBuffer, like Object and Class, have bare names in the table, while
    // java_lang_Boolean spells out its package with underscores. A comparison with ClassInfo::name
    // has to use the table's spelling.
    String,                                               // 2
    StringBuffer,                                         // 3
    // Arrays of references share this one index; the table has no row for, say, an array of
    // String. The element class can't be learned from the index alone.
    ObjectArray,                                          // 4
    // The arrays of primitive values have an index each, directly under Object. An IntArray (9)
    // therefore never reaches ObjectArray (4) through its superclass.
    BoolArray,                                            // 5
    ByteArray,                                            // 6
    CharArray,                                            // 7
    ShortArray,                                           // 8
    IntArray,                                             // 9
    Long64Array,                                          // 10
    FloatArray,                                           // 11
    DoubleArray,                                          // 12
    // From here on a superclass may stand before or after its subclasses, so code that runs
    // through the table in index order can't rely on having met the parent first.
    com_veltra_util_AudioClip,                            // 13
    com_sun_cldc_i18n_uclc_DefaultCaseConverter,          // 14
    // The parent, java_io_InputStream, stands later in the table: the walk up goes 15, 21, 0.
    java_io_ByteArrayInputStream,                         // 15
    java_io_ByteArrayOutputStream,                        // 16
    java_io_ConsoleOutputStream,                          // 17
    java_io_DataInputStream,                              // 18
    java_io_DataOutputStream,                             // 19
    // The walk up is 20, 22, 33, 49, 0, so a handler for java_io_IOException, java_lang_Exception
    // or java_lang_Throwable catches this one too.
    java_io_EOFException,                                 // 20
    // Direct superclass of 15, 18 and 73; the last of these belongs to another package, far down
    // the table.
    java_io_InputStream,                                  // 21
    // Direct superclass of 20, 25 and 66. It lies outside java_lang_RuntimeException, so a handler
    // for index 45 lets it pass.
    java_io_IOException,                                  // 22
    // Direct superclass of the four output streams 16, 17, 19 and 24, which are siblings: none of
    // them is reached from another.
    java_io_OutputStream,                                 // 23
    java_io_PrintStream,                                  // 24
    java_io_UTFDataFormatException,                       // 25
    java_lang_ArithmeticException,                        // 26
    // Has the longest walk in the table: 27, 37, 45, 33, 49, 0. Handler entries are tried in
    // order, so an entry for this class has to precede one for java_lang_IndexOutOfBoundsException
    // over the same call sites, or it is never reached.
    java_lang_ArrayIndexOutOfBoundsException,             // 27
    java_lang_ArrayStoreException,                        // 28
    // The wrappers Boolean, Character, Float, Integer and Long sit directly under Object. The
    // table has no Number class, so a test for a common numeric superclass has nothing to name.
    java_lang_Boolean,                                    // 29
    java_lang_Character,                                  // 30
    java_lang_ClassNotFoundException,                     // 31
    // Goes straight to java_lang_Throwable and bypasses java_lang_Exception: a handler for index
    // 33 doesn't catch it, one for 49 does.
    java_lang_Error,                                      // 32
    // Direct superclass of 22, 31, 39, 45, 88 and 101. A handler for it covers those and their
    // subclasses.
    java_lang_Exception,                                  // 33
    java_lang_Float,                                      // 34
    java_lang_IllegalArgumentException,                   // 35
    java_lang_IllegalStateException,                      // 36
    java_lang_IndexOutOfBoundsException,                  // 37
    java_lang_Integer,                                    // 38
    // Derives from java_lang_Exception directly, so a handler for java_lang_RuntimeException
    // leaves it pending.
    java_lang_InterruptedException,                       // 39
    java_lang_Long,                                       // 40
    java_lang_Math,                                       // 41
    java_lang_NullPointerException,                       // 42
    // As an interface it is nobody's superIndex. A walk up from java_lang_Thread goes 48, 0 and
    // never meets 43.
    java_lang_Runnable,                                   // 43
    java_lang_Runtime,                                    // 44
    // Direct superclass of 26, 28, 35, 36, 37, 42, 53 and 59; 27 reaches it by way of 37.
    java_lang_RuntimeException,                           // 45
    java_lang_StringDecoder,                              // 46
    java_lang_System,                                     // 47
    java_lang_Thread,                                     // 48
    // Root of the exception classes. throwNew creates its object through this type whatever id it
    // gets, so the ids passed there have to lead up to 49.
    java_lang_Throwable,                                  // 49
    java_util_Calendar,                                   // 50
    // Calendar is a class and not an interface, so this one reaches it by superclass: 51, 50, 0.
    // The pair java_util_TimeZoneImpl and java_util_TimeZone (63, 62) works the same way.
    java_util_CalendarImpl,                               // 51
    java_util_Date,                                       // 52
    java_util_EmptyStackException,                        // 53
    java_util_Enumeration,                                // 54
    // A different class from java_util_HashtableEntry (58), despite the similar name. Both sit
    // under Object and neither leads to the other, so the two indices can't be exchanged.
    java_util_Hashtable_Entry,                            // 55
    java_util_Hashtable_HashtableEnumerator,              // 56
    java_util_Hashtable,                                  // 57
    java_util_HashtableEntry,                             // 58
    java_util_NoSuchElementException,                     // 59
    java_util_Random,                                     // 60
    // The walk up is 61, 64, 0: a stack also counts as a java_util_Vector.
    java_util_Stack,                                      // 61
    java_util_TimeZone,                                   // 62
    java_util_TimeZoneImpl,                               // 63
    java_util_Vector,                                     // 64
    // The connection interfaces 65, 68, 70, 71, 72 and 74 each have Object as superclass. That one
    // extends another in Java isn't recorded here.
    javax_microedition_io_Connection,                     // 65
    // An exception among the connection classes: its walk leaves the package at once, 66, 22, 33,
    // 49, 0, and so a handler for java_io_IOException catches it.
    javax_microedition_io_ConnectionNotFoundException,    // 66
    javax_microedition_io_Connector,                      // 67
    javax_microedition_io_ContentConnection,              // 68
    javax_microedition_io_File,                           // 69
    // In Java this interface extends ContentConnection, yet its row leads straight to Object: 70,
    // 0. A superclass walk can't answer whether it is a ContentConnection.
    javax_microedition_io_HttpConnection,                 // 70
    javax_microedition_io_InputConnection,                // 71
    javax_microedition_io_OutputConnection,               // 72
    // Reaches java_io_InputStream directly, 73, 21, 0, and is no connection class by superclass.
    javax_microedition_io_ResourceInputStream,            // 73
    javax_microedition_io_StreamConnection,               // 74
    // The walk up is 75, 79, 0. Both GameCanvas (83) and cGame (107) derive from it.
    javax_microedition_lcdui_Canvas,                      // 75
    javax_microedition_lcdui_Command,                     // 76
    javax_microedition_lcdui_CommandListener,             // 77
    javax_microedition_lcdui_Display,                     // 78
    javax_microedition_lcdui_Displayable,                 // 79
    javax_microedition_lcdui_Font,                        // 80
    javax_microedition_lcdui_Graphics,                    // 81
    javax_microedition_lcdui_Image,                       // 82
    // The walk up is 83, 75, 79, 0, so it counts as a Canvas and as a Displayable.
    javax_microedition_lcdui_game_GameCanvas,             // 83
    // Sits directly under Object. The Layer class that stands between the two in MIDP has no row
    // here.
    javax_microedition_lcdui_game_Sprite,                 // 84
    javax_microedition_media_Control,                     // 85
    javax_microedition_media_Controllable,                // 86
    javax_microedition_media_Manager,                     // 87
    // Derives from java_lang_Exception and not from java_io_IOException, so a handler for index 22
    // doesn't cover media failures of this class.
    javax_microedition_media_MediaException,              // 88
    // MMAPI has Player extend Controllable, but the row gives Object, and a superclass walk from
    // 89 never meets 86.
    javax_microedition_media_Player,                      // 89
    javax_microedition_media_PlayerListener,              // 90
    javax_microedition_media_control_MIDIControl,         // 91
    javax_microedition_media_control_VolumeControl,       // 92
    javax_microedition_midlet_MIDlet,                     // 93
    // Its superclass, 101, comes later. With 102, 103 and 104 it forms the group that a single
    // handler for RecordStoreException catches.
    javax_microedition_rms_InvalidRecordIDException,      // 94
    javax_microedition_rms_RecordComparator,              // 95
    javax_microedition_rms_RecordEnumeration,             // 96
    // Implements by name what 96 declares, yet its superclass is Object; a superclass walk from 97
    // doesn't arrive at 96. Compare java_util_CalendarImpl, which does reach its base that way.
    javax_microedition_rms_RecordEnumerationImpl,         // 97
    javax_microedition_rms_RecordFilter,                  // 98
    javax_microedition_rms_RecordListener,                // 99
    javax_microedition_rms_RecordStore,                   // 100
    // The walk up is 101, 33, 49, 0. An entry for one of its four subclasses has to stand before
    // an entry for it when both cover the same call sites.
    javax_microedition_rms_RecordStoreException,          // 101
    javax_microedition_rms_RecordStoreFullException,      // 102
    javax_microedition_rms_RecordStoreNotFoundException,  // 103
    javax_microedition_rms_RecordStoreNotOpenException,   // 104
    ASprite,                                              // 105
    // The walk up is 106, 105, 0, so a test for ASprite accepts an ASpriteEx, but not the reverse.
    ASpriteEx,                                            // 106
    // Derives from Canvas (75) directly and not from GameCanvas: the walk is 107, 75, 79, 0.
    cGame,                                                // 107
    TesselConfig,                                         // 108
    TesselPlayer,                                         // 109
    // The one class in the table with MIDlet as its superclass: 110, 93, 0.
    Marlquin,                                             // 110
    IGP,                                                  // 111
    // The last enumerator, and the one classTableIsInIndexOrder ties to kClassCount. A class
    // inserted above it moves this index, and those between, up by one; numbers written out as
    // literals, such as those in handler tables, have to move along.
    SCREEN_TOUCH,                                         // 112
};

// One more than the last index: 112 + 1. It also sizes kClassTable, so a surplus row doesn't
// compile, and a row left out makes the order check fail.
inline constexpr int kClassCount = 113;
// Superclass index of a class that has none (only Object).
inline constexpr std::int32_t kNoSuperclass = 0xFEEE;
// Class index the collector leaves in the header of an object it has freed.
inline constexpr std::int16_t kFreedClassIndex = static_cast<std::int16_t>(0xFEEE);

// An enum class doesn't convert to an integer by itself, so table rows and array accesses go
// through this cast. Being constexpr, it can be used in the table's own initializer.
constexpr std::int32_t index(ClassId id) { return static_cast<std::int32_t>(id); }

// One row of kClassTable. The rows hold literals and numbers only, which lets the whole table be a
// compile-time constant.
struct ClassInfo {
    // Repeats the row's position, so that the order check has something to compare with the loop
    // index.
    ClassId id;
    // Points to a string literal and so stays valid for the whole run; nobody frees it.
    const char* name;
    // Wider than a ClassId because it must also hold kNoSuperclass: 0xFEEE is 65262, above the
    // 32767 an int16_t can reach. The same bits in kFreedClassIndex read as -274, so the two
    // constants don't compare equal. Test for kNoSuperclass before using the value as a row
    // number.
    std::int32_t superIndex;
};

// Every class by index with its name and superclass. Interfaces (java_lang_Runnable,
// java_util_Enumeration, the media interfaces) are classes here too; objects answer for them
// through castInterface, not through a superclass.
inline constexpr std::array<ClassInfo, kClassCount> kClassTable = {{
    {ClassId::Object, "Object", kNoSuperclass},
    {ClassId::Class, "Class", index(ClassId::Object)},
    {ClassId::String, "String", index(ClassId::Object)},
    {ClassId::StringBuffer, "StringBuffer", index(ClassId::Object)},
    {ClassId::ObjectArray, "ObjectArray", index(ClassId::Object)},
    {ClassId::BoolArray, "BoolArray", index(ClassId::Object)},
    {ClassId::ByteArray, "ByteArray", index(ClassId::Object)},
    {ClassId::CharArray, "CharArray", index(ClassId::Object)},
    {ClassId::ShortArray, "ShortArray", index(ClassId::Object)},
    {ClassId::IntArray, "IntArray", index(ClassId::Object)},
    {ClassId::Long64Array, "Long64Array", index(ClassId::Object)},
    {ClassId::FloatArray, "FloatArray", index(ClassId::Object)},
    {ClassId::DoubleArray, "DoubleArray", index(ClassId::Object)},
    {ClassId::com_veltra_util_AudioClip, "com_veltra_util_AudioClip", index(ClassId::Object)},
    {ClassId::com_sun_cldc_i18n_uclc_DefaultCaseConverter,
     "com_sun_cldc_i18n_uclc_DefaultCaseConverter", index(ClassId::Object)},
    {ClassId::java_io_ByteArrayInputStream, "java_io_ByteArrayInputStream",
     index(ClassId::java_io_InputStream)},
    {ClassId::java_io_ByteArrayOutputStream, "java_io_ByteArrayOutputStream",
     index(ClassId::java_io_OutputStream)},
    {ClassId::java_io_ConsoleOutputStream, "java_io_ConsoleOutputStream",
     index(ClassId::java_io_OutputStream)},
    {ClassId::java_io_DataInputStream, "java_io_DataInputStream",
     index(ClassId::java_io_InputStream)},
    {ClassId::java_io_DataOutputStream, "java_io_DataOutputStream",
     index(ClassId::java_io_OutputStream)},
    {ClassId::java_io_EOFException, "java_io_EOFException", index(ClassId::java_io_IOException)},
    {ClassId::java_io_InputStream, "java_io_InputStream", index(ClassId::Object)},
    {ClassId::java_io_IOException, "java_io_IOException", index(ClassId::java_lang_Exception)},
    {ClassId::java_io_OutputStream, "java_io_OutputStream", index(ClassId::Object)},
    {ClassId::java_io_PrintStream, "java_io_PrintStream", index(ClassId::java_io_OutputStream)},
    {ClassId::java_io_UTFDataFormatException, "java_io_UTFDataFormatException",
     index(ClassId::java_io_IOException)},
    {ClassId::java_lang_ArithmeticException, "java_lang_ArithmeticException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_ArrayIndexOutOfBoundsException, "java_lang_ArrayIndexOutOfBoundsException",
     index(ClassId::java_lang_IndexOutOfBoundsException)},
    {ClassId::java_lang_ArrayStoreException, "java_lang_ArrayStoreException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_Boolean, "java_lang_Boolean", index(ClassId::Object)},
    {ClassId::java_lang_Character, "java_lang_Character", index(ClassId::Object)},
    {ClassId::java_lang_ClassNotFoundException, "java_lang_ClassNotFoundException",
     index(ClassId::java_lang_Exception)},
    {ClassId::java_lang_Error, "java_lang_Error", index(ClassId::java_lang_Throwable)},
    {ClassId::java_lang_Exception, "java_lang_Exception", index(ClassId::java_lang_Throwable)},
    {ClassId::java_lang_Float, "java_lang_Float", index(ClassId::Object)},
    {ClassId::java_lang_IllegalArgumentException, "java_lang_IllegalArgumentException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_IllegalStateException, "java_lang_IllegalStateException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_IndexOutOfBoundsException, "java_lang_IndexOutOfBoundsException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_Integer, "java_lang_Integer", index(ClassId::Object)},
    {ClassId::java_lang_InterruptedException, "java_lang_InterruptedException",
     index(ClassId::java_lang_Exception)},
    {ClassId::java_lang_Long, "java_lang_Long", index(ClassId::Object)},
    {ClassId::java_lang_Math, "java_lang_Math", index(ClassId::Object)},
    {ClassId::java_lang_NullPointerException, "java_lang_NullPointerException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_lang_Runnable, "java_lang_Runnable", index(ClassId::Object)},
    {ClassId::java_lang_Runtime, "java_lang_Runtime", index(ClassId::Object)},
    {ClassId::java_lang_RuntimeException, "java_lang_RuntimeException",
     index(ClassId::java_lang_Exception)},
    {ClassId::java_lang_StringDecoder, "java_lang_StringDecoder", index(ClassId::Object)},
    {ClassId::java_lang_System, "java_lang_System", index(ClassId::Object)},
    {ClassId::java_lang_Thread, "java_lang_Thread", index(ClassId::Object)},
    {ClassId::java_lang_Throwable, "java_lang_Throwable", index(ClassId::Object)},
    {ClassId::java_util_Calendar, "java_util_Calendar", index(ClassId::Object)},
    {ClassId::java_util_CalendarImpl, "java_util_CalendarImpl", index(ClassId::java_util_Calendar)},
    {ClassId::java_util_Date, "java_util_Date", index(ClassId::Object)},
    {ClassId::java_util_EmptyStackException, "java_util_EmptyStackException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_util_Enumeration, "java_util_Enumeration", index(ClassId::Object)},
    {ClassId::java_util_Hashtable_Entry, "java_util_Hashtable_Entry", index(ClassId::Object)},
    {ClassId::java_util_Hashtable_HashtableEnumerator, "java_util_Hashtable_HashtableEnumerator",
     index(ClassId::Object)},
    {ClassId::java_util_Hashtable, "java_util_Hashtable", index(ClassId::Object)},
    {ClassId::java_util_HashtableEntry, "java_util_HashtableEntry", index(ClassId::Object)},
    {ClassId::java_util_NoSuchElementException, "java_util_NoSuchElementException",
     index(ClassId::java_lang_RuntimeException)},
    {ClassId::java_util_Random, "java_util_Random", index(ClassId::Object)},
    {ClassId::java_util_Stack, "java_util_Stack", index(ClassId::java_util_Vector)},
    {ClassId::java_util_TimeZone, "java_util_TimeZone", index(ClassId::Object)},
    {ClassId::java_util_TimeZoneImpl, "java_util_TimeZoneImpl", index(ClassId::java_util_TimeZone)},
    {ClassId::java_util_Vector, "java_util_Vector", index(ClassId::Object)},
    {ClassId::javax_microedition_io_Connection, "javax_microedition_io_Connection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_ConnectionNotFoundException,
     "javax_microedition_io_ConnectionNotFoundException", index(ClassId::java_io_IOException)},
    {ClassId::javax_microedition_io_Connector, "javax_microedition_io_Connector",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_ContentConnection, "javax_microedition_io_ContentConnection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_File, "javax_microedition_io_File", index(ClassId::Object)},
    {ClassId::javax_microedition_io_HttpConnection, "javax_microedition_io_HttpConnection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_InputConnection, "javax_microedition_io_InputConnection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_OutputConnection, "javax_microedition_io_OutputConnection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_io_ResourceInputStream,
     "javax_microedition_io_ResourceInputStream", index(ClassId::java_io_InputStream)},
    {ClassId::javax_microedition_io_StreamConnection, "javax_microedition_io_StreamConnection",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Canvas, "javax_microedition_lcdui_Canvas",
     index(ClassId::javax_microedition_lcdui_Displayable)},
    {ClassId::javax_microedition_lcdui_Command, "javax_microedition_lcdui_Command",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_CommandListener, "javax_microedition_lcdui_CommandListener",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Display, "javax_microedition_lcdui_Display",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Displayable, "javax_microedition_lcdui_Displayable",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Font, "javax_microedition_lcdui_Font",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Graphics, "javax_microedition_lcdui_Graphics",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_Image, "javax_microedition_lcdui_Image",
     index(ClassId::Object)},
    {ClassId::javax_microedition_lcdui_game_GameCanvas, "javax_microedition_lcdui_game_GameCanvas",
     index(ClassId::javax_microedition_lcdui_Canvas)},
    {ClassId::javax_microedition_lcdui_game_Sprite, "javax_microedition_lcdui_game_Sprite",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_Control, "javax_microedition_media_Control",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_Controllable, "javax_microedition_media_Controllable",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_Manager, "javax_microedition_media_Manager",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_MediaException, "javax_microedition_media_MediaException",
     index(ClassId::java_lang_Exception)},
    {ClassId::javax_microedition_media_Player, "javax_microedition_media_Player",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_PlayerListener, "javax_microedition_media_PlayerListener",
     index(ClassId::Object)},
    {ClassId::javax_microedition_media_control_MIDIControl,
     "javax_microedition_media_control_MIDIControl", index(ClassId::Object)},
    {ClassId::javax_microedition_media_control_VolumeControl,
     "javax_microedition_media_control_VolumeControl", index(ClassId::Object)},
    {ClassId::javax_microedition_midlet_MIDlet, "javax_microedition_midlet_MIDlet",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_InvalidRecordIDException,
     "javax_microedition_rms_InvalidRecordIDException",
     index(ClassId::javax_microedition_rms_RecordStoreException)},
    {ClassId::javax_microedition_rms_RecordComparator, "javax_microedition_rms_RecordComparator",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordEnumeration, "javax_microedition_rms_RecordEnumeration",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordEnumerationImpl,
     "javax_microedition_rms_RecordEnumerationImpl", index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordFilter, "javax_microedition_rms_RecordFilter",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordListener, "javax_microedition_rms_RecordListener",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordStore, "javax_microedition_rms_RecordStore",
     index(ClassId::Object)},
    {ClassId::javax_microedition_rms_RecordStoreException,
     "javax_microedition_rms_RecordStoreException", index(ClassId::java_lang_Exception)},
    {ClassId::javax_microedition_rms_RecordStoreFullException,
     "javax_microedition_rms_RecordStoreFullException",
     index(ClassId::javax_microedition_rms_RecordStoreException)},
    {ClassId::javax_microedition_rms_RecordStoreNotFoundException,
     "javax_microedition_rms_RecordStoreNotFoundException",
     index(ClassId::javax_microedition_rms_RecordStoreException)},
    {ClassId::javax_microedition_rms_RecordStoreNotOpenException,
     "javax_microedition_rms_RecordStoreNotOpenException",
     index(ClassId::javax_microedition_rms_RecordStoreException)},
    {ClassId::ASprite, "ASprite", index(ClassId::Object)},
    {ClassId::ASpriteEx, "ASpriteEx", index(ClassId::ASprite)},
    {ClassId::cGame, "cGame", index(ClassId::javax_microedition_lcdui_Canvas)},
    {ClassId::TesselConfig, "TesselConfig", index(ClassId::Object)},
    {ClassId::TesselPlayer, "TesselPlayer", index(ClassId::Object)},
    {ClassId::Marlquin, "Marlquin", index(ClassId::javax_microedition_midlet_MIDlet)},
    {ClassId::IGP, "IGP", index(ClassId::Object)},
    {ClassId::SCREEN_TOUCH, "SCREEN_TOUCH", index(ClassId::Object)},
}};

// Runs in the compiler, on the ids alone; names and superclasses are taken as written.
constexpr bool classTableIsInIndexOrder()
{
    for (int i = 0; i < kClassCount; ++i) {
        // If rows 5 and 6 were swapped, i = 5 would find id 6 and stop here. A missing last row is
        // filled with zeros, so its id reads as Object and fails in the same way.
        if (index(kClassTable[i].id) != i) return false;
    }
    // Ties the enum to the count: a class inserted before SCREEN_TOUCH makes its index 113, which
    // no longer equals 112. A class appended after it has to take its place in this line.
    return index(ClassId::SCREEN_TOUCH) == kClassCount - 1;
}
// Stops the build on a mismatch, so code that indexes the table by ClassId needs no check at run
// time.
static_assert(classTableIsInIndexOrder(), "the class table lists every class at its index");

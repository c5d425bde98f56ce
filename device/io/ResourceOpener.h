#pragma once

class String;
class java_io_InputStream;

// Class::getResourceAsStream on this device. A name ending in ".bar" (ASCII case ignored) that
// is a plain file name, after one leading '/' is dropped, opens that file of the installation
// folder or of the default archive's folder, when it is there, as a FileInputStream: a pack
// outside the archive takes the archive's place. Any other name, or a ".bar" name found in
// neither folder, is looked up in the archive. A ".bar" name with a folder part ('/', '\'),
// "..", or a character the host path cannot carry is never opened as a file, so no data can
// make the game read a file outside those two folders.
java_io_InputStream* openResource(String* name);

// Installs openResource as the runtime's resource opener; program start calls it before the
// runtime starts, since the string constants are the first resource read.
void installResourceArchive();

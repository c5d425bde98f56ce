/*
 * Makes starting inputs for two fuzz targets, FuzzRecordStore and FuzzSoundDecoders. A store seed
 * comes from running real RecordStore calls in a temporary home, closing the store and packing the
 * files it left into one byte string. The sound seeds are built in memory, partly by the midiamr
 * helpers, and need only a switch byte in front. The application started for the stores is closed
 * before the sounds are made, so the sound half cannot count on a running runtime.
 */
#include "fuzz/seeds/Seeds.h"

#include "device/rms/RecordStore.h"
#include "runtime/Application.h"
#include "runtime/Exceptions.h"
#include "tests/device/MidiAmrData.h"
#include "tests/device/RecordStoreFixture.h"
#include "tools/archive/ArchiveReader.h"

#include <functional>

namespace seeds {

namespace {

using Store = javax_microedition_rms_RecordStore;

// What a store seed does to a fresh store "fuzz" before it is closed.
using StoreSteps = std::function<void(Store*)>;

// RMS numbers records from 1 in the order they are added, which is how the steps below can name
// them in deleteRecord and setRecord.
void add(Store* store, const std::string& record)
{
    store->addRecord(byteArrayOf(record), 0, static_cast<std::int32_t>(record.size()));
}

// The target's input: the switches, the index file's length (big-endian, 0xFFFF: none) and
// bytes, then records 1 to 3, each a length byte (0xFF: no file) and its bytes.
Bytes storeInput(const std::string& folder)
{
    Bytes index;
    const bool indexed = archive::readFile(folder + "/rms_fuzz.db", index);
    // An index of 300 bytes puts 0x01, 0x2C after the switch byte. 0xFFFF is kept for a missing
    // file, so a real index has to be shorter than that.
    const std::size_t indexLength = indexed ? index.size() : 0xFFFF;
    Bytes input{0, static_cast<std::uint8_t>(indexLength >> 8),
                static_cast<std::uint8_t>(indexLength)};
    input.insert(input.end(), index.begin(), index.end());
    for (int id = 1; id <= 3; ++id) {
        Bytes record;
        const bool present =
            archive::readFile(folder + "/rms_fuzz.db_" + std::to_string(id) + ".db", record);
        // 0xFF marks a missing file, so 254 bytes is the longest record file that fits. An empty
        // file gives length 0 and stays distinct from a missing one.
        if (present && record.size() >= 0xFF) require("record too long for the layout", "store");
        input.push_back(present ? static_cast<std::uint8_t>(record.size()) : 0xFF);
        input.insert(input.end(), record.begin(), record.end());
    }
    return input;
}

// The home lives until the return value is built, so the folder is still in place when storeInput
// reads it. The files are read only after the close, so the seed shows what a finished session
// leaves behind.
Bytes storeSeed(const StoreSteps& steps)
{
    const TemporaryHome home;
    Store* store = Store::openRecordStore(newStringFromAscii("fuzz"), true);
    if (store == nullptr) require("cannot be made", "record store");
    steps(store);
    store->closeRecordStore();
    if (getPendingException() != nullptr) require("a store call raised", "record store");
    return storeInput(home.folder());
}

void addRecordStores(SeedList& seeds)
{
    Application application;
    Application::setInstance(&application);
    if (!application.init()) require("does not start", "the runtime");
    installStoreConstants();
    // Deleting record 2 of three leaves a gap between live ids. The rewrite grows a record from 5
    // bytes to 90. The last entry adds records of 1 to 5 bytes and deletes ids 4 and 5, so the
    // live ones are the three that storeInput carries.
    const std::pair<const char*, StoreSteps> stores[] = {
        {"empty", [](Store*) {}},
        {"three",
         [](Store* s) {
             add(s, "first");
             add(s, std::string(200, 'x'));
             add(s, "");
         }},
        {"deleted",
         [](Store* s) {
             add(s, "a");
             add(s, "b");
             add(s, "c");
             s->deleteRecord(2);
         }},
        {"rewritten",
         [](Store* s) {
             add(s, "short");
             s->setRecord(1, byteArrayOf(std::string(90, 'y')), 0, 90);
         }},
        {"past-last",
         [](Store* s) {
             for (int i = 0; i < 5; ++i) add(s, std::string(1 + i, 'r'));
             s->deleteRecord(4);
             s->deleteRecord(5);
         }},
    };
    for (const auto& [name, steps] : stores) {
        seeds.push_back({"FuzzRecordStore", name, storeSeed(steps)});
    }
    application.close();
    // The instance pointer refers to the local application above, so it is cleared before that
    // object goes out of scope.
    Application::setInstance(nullptr);
}

// A format-1 file of two tracks: tempo, program and controller changes, a pitch bend, running
// status, a text event and a system-exclusive message, so the renderer meets every event kind.
Bytes richMidi()
{
    Bytes tempo{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x01, 0x02, 'h',
                'i',  0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x00, 0xFF, 0x2F, 0x00};
    Bytes notes{0x00, 0xC0, 19, 0x00, 0xB0, 7, 100, 0x00, 0x90, 60, 90, 0x10, 64, 90};
    // MIDI deltas hold seven bits a byte, so 480 (3 * 128 + 96) takes two bytes, unlike the
    // one-byte deltas written inline around it.
    midiamr::putDelta(notes, 480);
    notes.insert(notes.end(), {0xE0, 0x00, 0x50, 0x20, 0x80, 60, 0,    0x00, 64,   0,   0x00,
                               0xD0, 40,   0x00, 0xA0, 60,   10, 0x00, 0xFF, 0x2F, 0x00});
    Bytes file{'M', 'T', 'h', 'd'};
    midiamr::putBigEndian(file, 6, 4);
    midiamr::putBigEndian(file, 1, 2);
    // This track count is a literal and must match the number of tracks in the loop below; the
    // chunk lengths there follow the data by themselves.
    midiamr::putBigEndian(file, 2, 2);
    midiamr::putBigEndian(file, midiamr::kTicksPerQuarter, 2);
    for (const Bytes* track : {&tempo, &notes}) {
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        midiamr::putBigEndian(file, static_cast<std::uint32_t>(track->size()), 4);
        file.insert(file.end(), track->begin(), track->end());
    }
    return file;
}

// Byte 0: bit 0 the AMR decoder (else MIDI), bit 1 the target puts the signature back.
void addSounds(SeedList& seeds)
{
    const std::pair<const char*, Bytes> midis[] = {
        {"midi-note", midiamr::noteMidi(100)},
        {"midi-long-note", midiamr::noteMidi(1500)},
        {"midi-two-tracks", richMidi()},
    };
    for (const auto& [name, file] : midis) {
        seeds.push_back({"FuzzSoundDecoders", name, prefixed({0}, file)});
    }
    // Takes the two-track file by its place in the table, so reordering the entries changes this
    // seed. The first 4 bytes, "MThd", are cut off, and switch value 2 has the target restore
    // them.
    seeds.push_back({"FuzzSoundDecoders", "midi-unsigned",
                     prefixed({2}, Bytes(midis[2].second.begin() + 4, midis[2].second.end()))});
    for (const int frames : {1, 12}) {
        const Bytes amr = midiamr::toneAmr(frames);
        const std::string name = "amr-" + std::to_string(frames);
        seeds.push_back({"FuzzSoundDecoders", name, prefixed({1}, amr)});
        // The AMR signature is 6 bytes long; 3 sets both bits, the AMR decoder and the restored
        // signature.
        seeds.push_back({"FuzzSoundDecoders", name + "-unsigned",
                         prefixed({3}, Bytes(amr.begin() + 6, amr.end()))});
    }
}

}  // namespace

void addDeviceSeeds(SeedList& seeds)
{
    addRecordStores(seeds);
    addSounds(seeds);
}

}  // namespace seeds

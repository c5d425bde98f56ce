#pragma once

#include <cstdint>

// The player's options and lifetime numbers, and the career records, in memory for the whole
// run (cGame's statics) and each stored alone in its record store. A stored record that is
// damaged (the wrong length, a value outside its range) loses as little as possible: what it
// holds whole is kept, the rest takes its defaults, with one log line naming the store.
// cGame's methods of the saved progress; cGame takes them by inheritance. Main thread only.
struct Progress {
    static constexpr std::int32_t kSettingsBytes = 10;
    static constexpr std::int32_t kStatisticsBytes = 176;
    static constexpr std::int32_t kVariantCount = 14;
    static constexpr std::int32_t kStatisticsPerVariant = 3;
    static constexpr std::int32_t kDefaultPoints = 2000;
    // The settings byte that copies the count-down flag.
    static constexpr std::int32_t kTimedModeByte = 8;

    // SettingsRecord (Settings.cpp): a new s_settings with the defaults, count-down off.
    static void defaultSettings();
    // The defaults, then the stored record over them; the count-down flag from byte 8.
    static void loadSettings();
    // Byte 8 takes the count-down flag first; then the ten bytes are stored.
    static void saveSettings();

    // StatisticsRecord (Statistics.cpp): 2000 points, no play time, all zeros.
    static void defaultStatistics();
    static void loadStatistics();
    static void saveStatistics();

    // The four career records (CareerRecords.cpp), their fresh values in memory; nothing is
    // written.
    static void resetProgressRecords();
    // The four stored records; none stored (a first start) gives the fresh four, and a
    // missing or damaged one alone its own fresh value.
    static void loadCareerRecords();

    // SavedGameRecord (SavedGames.cpp, SavedGameRecord.h): one game kept in the slot of the
    // current play mode, quick play's or the other modes'. A record is offered and restored
    // only whole: it is parsed to its end and checked against the table its variant deals
    // before anything of it is used; a refused one is named in one log line and left in its
    // slot, and nothing of it reaches the game.
    // The running game into the slot; a game too big for the record buffer writes nothing and
    // keeps the slot's record.
    static void saveGame();
    // The slot's game over the fresh deal (the score parts, the career tail, the hand with
    // its cards back in it); nothing for an empty slot or a refused record.
    static void loadSavedGame();
    // True when the slot holds a game that can be restored; s_savedVariant and s_savedWorld
    // name it (a record that says no game names its own, -1 and -1 in the empty record; a
    // refused one names none). Clears s_resumeSavedGame.
    static bool peekSavedGame();
    // The empty record into the current mode's slot, or into both.
    static void clearSavedGame(bool currentOnly);
    // The application is being destroyed: the running game kept (or, in a career level
    // without a reward, its piece bonus banked), and the statistics saved in every case.
    static void saveOnExit();
};

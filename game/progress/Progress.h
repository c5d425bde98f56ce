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
    // missing or damaged one alone its own fresh value, except the pieces, which are rebuilt
    // from the unlock bits (every unlocked slot's pieces available).
    static void loadCareerRecords();
    // Writes the four records, each to its own store; every change of the records ends here.
    static void saveCareerRecords();

    // The career's progress over the records (CareerProgress.cpp). A world is 0..5 and a slot
    // 0..7; slots 3 (the bonus round) and 5 (memory pairs) have no pieces of their own.
    static bool isSlotLocked(std::int32_t world, std::int32_t slot);
    // The slot's first piece; the second is the next one.
    static std::int32_t puzzlePieceIndex(std::int32_t world, std::int32_t slot);
    // Both pieces of the slot go from locked to available; an earned piece stays earned.
    static void makeSlotPiecesAvailable(std::int32_t world, std::int32_t slot);
    // Slots 0..2 of the world unlocked with their pieces; s_newVariantUnlocked; written.
    static void unlockWorld(std::int32_t world);
    // The slot of the current world waits in settings bytes 0 and 1 for its reveal, its pieces
    // available; a reward of another slot still waiting is unlocked first, since the settings
    // hold only one. Settings and records written.
    static void grantSlotReward(std::int32_t slot);
    // The waiting reward's slot unlocked, settings bytes 0 and 1 back to none; settings and
    // records written together, so a reveal never plays twice. Nothing when none waits.
    static void revealSlotReward();
    // A completed slot of the current world: its bit, then the rewards and the next world it
    // earns, s_careerFinished, and one write of the records. A slot completed before changes
    // nothing and writes nothing.
    static void setWorldAchievement(std::int32_t slot);
    // s_unlockedSlotCount, s_bonusCredits and s_bonusCost.
    static void countCareerProgress();

    // CareerClaim.cpp: at the start of a career deal (not memory pairs) with a piece pending:
    // the piece is earned when it is one of the started slot's, else lost; its message shows
    // and the deal starts again from its init once confirmed. True when it was shown.
    static bool claimCareerPiece();

    // BonusAward.cpp: after a won bonus round that awards a piece, a random available
    // piece becomes the current piece and the records are written; -1, nothing changed, when
    // no piece is available.
    static std::int32_t awardBonusPiece();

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

    // ResetData.cpp: every saved record back to its defaults and written, in a fixed order
    // (statistics, settings, career records, first-play flags, both saved games), then the
    // challenge flags, the fourteen challenge scripts and the diary cleared; a missing store
    // counts as cleared. A failed write or clear is logged by store and the rest still run;
    // true when all went through. The sound option, the diary's reserved record, and the
    // challenge flags and diary history in memory (reloaded at their next use) stay.
    static bool resetAllData();
    // Today's diary record cleared, then the diary rolls over to a fresh today; false when
    // the clear failed.
    static bool resetDiary();

    // The challenges met in career play (Challenges.cpp). The flags: a new short[14] of
    // zeros, then the stored flags over it; at every deal and for the achievements.
    static void loadChallengeFlags();
    // One scan of the current script, once a frame while s_challengeCheck is set outside
    // the lessons: each test that passes is rewritten as met, counted in its tier, stored
    // and announced by a notice. The scan is bounded by the script: a skip or a test cut by
    // its end stops it.
    static void checkChallenges();
    // The bit joins the current variant's flags; the flags and the current script are
    // stored. A failed store is logged; memory keeps the change.
    static void setChallengeDone(std::int32_t bit);
};

#pragma once

#include "device/io/ResourceOpener.h"
#include "device/lcdui/Image.h"
#include "runtime/Class.h"
#include "runtime/StringConstants.h"
#include "tests/device/RecordStoreFixture.h"
#include "tests/game/GameFixture.h"
#include "tests/game/boot/FramePicture.h"

#include <cstdlib>
#include <string>

// The game as the program starts it (its application class and class initialisers, the
// device's resource archive: the default archive the build made, no "data.bar" in the fresh
// installation folder), under the fake clock and pump, one frame body at a time.
class BuiltArchiveTest : public GameTest {
protected:
    static constexpr std::int32_t kFrameMs = 33;

    void SetUp() override
    {
        GameTest::SetUp();
        installResourceArchive();
        loadStringConstants(Class::getResourceAsStream(newStringFromAscii("/constants.bin")));
    }

    // The game made and started as the program's start makes it, its frame loop running.
    cGame* bootGame()
    {
        cGame* game = startGame();
        statics().cGame_s_inPaint = false;
        return game;
    }

    // Frames, each after the frame time passed on the clock, as the frame loop paces them.
    void frames(std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i) {
            m_now += kFrameMs;
            frame();
        }
    }

    // Frames until the state is reached (and has run its first phase); false after limit.
    bool framesUntil(std::int32_t state, std::int32_t limit)
    {
        for (std::int32_t i = 0; i < limit; ++i) {
            frames(1);
            ++m_framesRun;
            if (statics().cGame_s_state == state && statics().cGame_s_phase == PHASE_RUN) {
                return true;
            }
        }
        return false;
    }

    FramePicture framePicture()
    {
        FramePicture picture{800, 480, {}};
        IntArray* row = newIntArray(800);
        for (std::int32_t y = 0; y < 480; ++y) {
            statics().cGame_s_frameImage->getRGB(row, 0, 800, 0, y, 800, 1);
            for (std::int32_t x = 0; x < 800; ++x) {
                picture.pixels.push_back(static_cast<std::uint32_t>(row->data()[x]) & 0xFFFFFF);
            }
        }
        return picture;
    }

    // The frame equals the golden picture; otherwise the frame seen is written beside the
    // test's output, and the failure names it. CARDORIA_WRITE_GOLDEN=1 rewrites the golden.
    void expectGolden(const std::string& name)
    {
        const FramePicture seen = framePicture();
        const std::string golden = std::string(CARDORIA_GAME_GOLDEN_DIR) + "/" + name + ".png";
        const char* rewrite = std::getenv("CARDORIA_WRITE_GOLDEN");
        if (rewrite != nullptr && *rewrite == '1') {
            ASSERT_TRUE(seen.write(golden));
            return;
        }
        FramePicture expected;
        const bool found = expected.read(golden);
        if (found && expected == seen) return;
        const std::string path = ::testing::TempDir() + name + "-seen.png";
        seen.write(path);
        ADD_FAILURE() << (found ? "the frame differs from " : "no golden picture ") << golden
                      << "; the frame seen is " << path;
    }

    TemporaryHome m_home;
    std::int32_t m_framesRun = 0;
};

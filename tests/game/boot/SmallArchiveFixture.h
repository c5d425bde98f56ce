#pragma once

#include "game/core/cGame.h"
#include "runtime/StringConstants.h"
#include "tests/device/RecordStoreFixture.h"
#include "tests/game/GameFixture.h"
#include "tools/pack/PackWriter.h"
#include "tools/pack/TextPackWriter.h"
#include "tools/pack/TypedArrayWriter.h"
#include "tools/sprite/SpriteWriter.h"

#include <map>
#include <string>
#include <vector>

// A small archive made by the project's writers, served from memory: the boot pack (the
// splash with an animation of kSplashTicks ticks, the loading progress), numbered pack 1
// (a sprite for some ids of the title's list), the texts, 24 sounds and no layouts; and the
// string constants the boot names. The test changes items before it boots.
class SmallArchiveTest : public GameTest {
protected:
    static constexpr std::int32_t kSplashTicks = 3;  // 120 ms: 6 frames of 20 ms

    void SetUp() override
    {
        GameTest::SetUp();
        installConstants(230, {{42, "store full"},
                               {43, "\\"},
                               {44, "rms_"},
                               {45, ".db"},
                               {46, ""},
                               {47, "store write failed"},
                               {48, "_"},
                               {58, "/layouts"},
                               {88, "_"},
                               {89, "/boot"},
                               {90, "/texts"},
                               {92, "spacetest"},
                               {94, "/"},
                               {95, "%"},
                               {115, "/3"},
                               {160, "WAVE"},
                               {161, "audio/x-wav"},
                               {162, "audio/ogg"},
                               {170, "UTF-8"}});
        m_boot[20] = spriteItem(1, kSplashTicks);
        m_boot[50] = spriteItem(12, 0);
        // The sprites and the font of the title's list; the boot pack has the font too.
        for (std::int32_t item : {1, 27, 30, 31, 32, 37, 39, 45, 50, 54, 56, 59}) {
            m_pack1[item] = spriteItem(2, 1);
        }
        for (auto* pack : {&m_boot, &m_pack1}) {
            (*pack)[26] = spriteItem(2, 0);
            (*pack)[21] = charMapItem();
        }
        for (std::int32_t sound = 0; sound < 24; ++sound) m_sounds[sound] = waveItem();
        m_texts = std::vector<std::string>(962, "");
        m_texts[569] = "Turn the sound on?";
        m_texts[15] = "Yes";
        m_texts[14] = "No";
        m_texts[961] = "Storage is low";
    }

    // A sprite of frames one-module frames and, with ticks, animation 0 over its frames.
    static pack::PackItem spriteItem(std::int32_t frames, std::int32_t ticks)
    {
        sprite::SpriteSource source;
        sprite::Module module;
        module.width = module.height = 4;
        module.pixels = {4, 4, std::vector<std::uint32_t>(16, 0xFF204080)};
        source.modules.push_back(module);
        sprite::Animation animation;
        for (std::int32_t f = 0; f < frames; ++f) {
            source.frames.push_back({{{0, 0, 0, 0}}, {0, 0, 0, 0}});
            if (ticks > 0) animation.frames.push_back({f, ticks, 0, 0, 0});
        }
        if (ticks > 0) source.animations.push_back(animation);
        sprite::SpriteBytes bytes = sprite::writeSprite(source);
        EXPECT_EQ(bytes.error, "");
        return {0, bytes.bytes, false};
    }

    // A character map of one character, '0' on frame 0.
    static pack::PackItem charMapItem()
    {
        pack::TypedArray map;
        map.kind = pack::TypedArray::Kind::Shorts;
        map.values = {'0', 0};
        pack::TypedArrayBytes bytes = pack::encodeTypedArray(map);
        EXPECT_EQ(bytes.error, "");
        return {0, bytes.bytes, false};
    }

    // A WAV file of 8 silent samples, 22050 Hz mono 16-bit.
    static pack::PackItem waveItem()
    {
        const std::uint8_t header[44] = {'R', 'I', 'F',  'F',  52,  0,   0,    0,    'W', 'A', 'V',
                                         'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                         1,   0,   0x22, 0x56, 0,   0,   0x44, 0xAC, 0,   0,   2,
                                         0,   16,  0,    'd',  'a', 't', 'a',  16,   0,   0,   0};
        std::vector<std::uint8_t> bytes(header, header + 44);
        bytes.resize(60, 0);
        return {0, bytes, false};
    }

    void servePack(const std::string& name, std::int32_t total,
                   const std::map<std::int32_t, pack::PackItem>& items)
    {
        std::vector<pack::PackItem> all(static_cast<std::size_t>(total),
                                        pack::PackItem{0, {}, true});
        for (const auto& [item, content] : items) all[static_cast<std::size_t>(item)] = content;
        addPack(name, all);
    }

    // Serves the archive as the test left it; then the game is made and started.
    cGame* bootGame()
    {
        servePack("/boot", 61, m_boot);
        servePack("/1", 60, m_pack1);
        servePack("/3", 24, m_sounds);
        servePack("/texts", 1, {{0, {0, pack::encodeTextPack(m_texts), false}}});
        cGame* game = startGame();
        statics().cGame_s_inPaint = false;
        return game;
    }

    void frames(std::int32_t count, std::int32_t ms = 33)
    {
        for (std::int32_t i = 0; i < count; ++i) {
            m_now += static_cast<std::uint32_t>(ms);
            frame();
        }
    }

    // Frames until the state runs; the frames it took, or -1 after limit.
    std::int32_t framesUntil(std::int32_t state, std::int32_t limit)
    {
        for (std::int32_t i = 1; i <= limit; ++i) {
            frames(1);
            if (statics().cGame_s_state == state && statics().cGame_s_phase == PHASE_RUN) return i;
        }
        return -1;
    }

    std::map<std::int32_t, pack::PackItem> m_boot;
    std::map<std::int32_t, pack::PackItem> m_pack1;
    std::map<std::int32_t, pack::PackItem> m_sounds;
    std::vector<std::string> m_texts;
    TemporaryHome m_home;
};

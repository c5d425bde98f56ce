#include "device/lcdui/ApplicationClass.h"
#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "engine/TesselConfig.h"
#include "game/core/GameClasses.h"
#include "game/core/GameParts.h"
#include "game/core/Marlquin.h"
#include "game/core/cGame.h"
#include "runtime/Application.h"
#include "runtime/ObjectManager.h"
#include "runtime/StaticClass.h"
#include "tests/engine/SpriteFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// One headless frame of a screen that repaints its whole 800 x 480 background from a picture
// and paints five card sprites over it, as the host's paint cycle runs it; and, apart, the
// two costs inside it that do not depend on the screen: the turned copy of the frame onto the
// portrait screen, and the collection that the paint cycle makes after every second frame.

namespace {

using Graphics = javax_microedition_lcdui_Graphics;
using Image = javax_microedition_lcdui_Image;
using namespace spritefixture;

constexpr std::int32_t kPictureSlot = 0;
constexpr std::int32_t kCardSlot = 1;
constexpr std::int32_t kCards = 5;

ASpriteEx* spriteAt(std::int32_t slot)
{
    return static_cast<ASpriteEx*>(statics().cGame_s_sprites->data()[slot]);
}

ASpriteEx* cardSprite()
{
    SpriteBuilder b;
    std::vector<std::uint32_t> face(64 * 96);
    for (std::size_t i = 0; i < face.size(); ++i) {
        face[i] = i % 64 < 2 || i / 64 < 2 ? 0xFF202020 : 0xFFF0F0E0 - (i % 7);
    }
    const std::int32_t faceModule = b.image(64, 96, face);
    const std::int32_t pip = b.solid(9, 11, 0xFFC00000);
    b.frame({{faceModule, 0, 0}, {pip, 8, 10}, {pip, 47, 75, 3}});
    return b.build(Pictures::Cached);
}

// A picture of the whole frame with some structure in it.
Image* backgroundPicture()
{
    Image* picture = Image::createImage(800, 480);
    Graphics* g = picture->getGraphics();
    for (std::int32_t band = 0; band < 16; ++band) {
        g->setColor(0x3B115A + band * 0x030507);
        g->fillRect(0, band * 30, 800, 30);
    }
    return picture;
}

void paintPicture()
{
    auto* picture = static_cast<Image*>(statics().cGame_s_sprites->data()[kPictureSlot]);
    statics().cGame_s_backgroundG->drawImage(picture, 0, 0, 0);
}

void repaintEveryFrame() { statics().cGame_s_backgroundDirty = true; }

void paintCards()
{
    for (std::int32_t i = 0; i < kCards; ++i) {
        spriteAt(kCardSlot)->paintFrame(statics().cGame_s_g, 0, 80 + 130 * i, 150 + 20 * i, 0);
    }
}

// A started game with its screen image, past its first frame, in a screen of the parts
// above. Everything it made hangs off the game's statics.
class Game {
public:
    Game()
    {
        setClassInitialisers(
            {.configuration = &TesselConfig::staticInit, .game = &initGameClasses});
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_application->setScreenImage(Image::createImage(480, 800));
        setApplicationFactory(&Marlquin::create);
        m_application->startApp();
        makeScreen();
        statics().cGame_s_inPaint = false;
        frame();
    }
    ~Game()
    {
        m_application->close();
        Application::setInstance(nullptr);
        installGameParts(nullptr);
        setApplicationFactory(nullptr);
        setClassInitialisers({});
    }

    void frame() { cGame::runFrame(m_application->m_screenGraphics); }
    Application& application() { return *m_application; }

private:
    void makeScreen()
    {
        StaticFields& f = statics();
        // The sprite table holds the background picture too, as the game's own slots do.
        f.cGame_s_sprites = newObjectArray(2);
        f.cGame_s_sprites->data()[kCardSlot] = cardSprite();
        f.cGame_s_sprites->data()[kPictureSlot] = backgroundPicture();
        f.cGame_s_backgroundImage = Image::createImage(800, 480);
        f.cGame_s_backgroundG = f.cGame_s_backgroundImage->getGraphics();
        m_parts.states[STATE_MAIN_MENU] = {.init = &repaintEveryFrame,
                                           .run = &repaintEveryFrame,
                                           .background = &paintPicture,
                                           .frame = &paintCards};
        installGameParts(&m_parts);
        f.cGame_s_state = f.cGame_s_nextState = STATE_MAIN_MENU;
        f.cGame_s_phase = PHASE_RUN;
    }

    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    GameParts m_parts;
};

void BM_Frame(benchmark::State& state)
{
    Game game;
    for (auto _ : state) {
        game.frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_TurnedCopy(benchmark::State& state)
{
    Game game;
    Graphics* screen = game.application().m_screenGraphics;
    for (auto _ : state) {
        screen->drawRegion(statics().cGame_s_frameImage, 0, 0, 800, 480, Graphics::TRANS_ROT90, 0,
                           0, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TurnedCopy)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_PaintCycleCollection(benchmark::State& state)
{
    Game game;
    for (int i = 0; i < 10; ++i) game.frame();
    for (auto _ : state) {
        game.application().m_objectManager->gc(kCollectPainted);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintCycleCollection)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

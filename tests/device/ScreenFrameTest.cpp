#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "device/lcdui/ScreenFrame.h"

#include "../runtime/RuntimeFixture.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;
using Rect = ScreenFrame::Rect;

namespace {

// A small stand-in of the 480 x 800 screen and its 800 x 480 frame: 36 x 70 and 70 x 36,
// more than one 32-pixel tile each way and not a whole number of tiles.
constexpr int kScreenWidth = 36;
constexpr int kScreenHeight = 70;

std::uint16_t framePixel(int x, int y, int seed)
{
    return static_cast<std::uint16_t>(x * 131 + y * 977 + seed);
}

std::string describe(const std::vector<Rect>& rects)
{
    std::string text;
    for (const Rect& r : rects) {
        text += std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
                std::to_string(r.h) + ";";
    }
    return text;
}

// The attached screen beside a plain twin: every drawing goes to both, and what the game can
// read of the two must never differ.
class ScreenFrameTest : public RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        setRoot(newObjectArray(5));
        m_screen = keep(0, Image::createImage(kScreenWidth, kScreenHeight));
        m_twin = keep(1, Image::createImage(kScreenWidth, kScreenHeight));
        m_frame = keep(2, Image::createImage(kScreenHeight, kScreenWidth));
        m_screenG = keep(3, m_screen->getGraphics());
        m_twinG = keep(4, m_twin->getGraphics());
        ScreenFrame::instance().attach(m_screen);
    }
    void TearDown() override
    {
        ScreenFrame::instance().attach(nullptr);
        RuntimeTest::TearDown();
    }

    template <class T>
    T* keep(int slot, T* object)
    {
        rootAs<ObjectArray>()->data()[slot] = object;
        return object;
    }

    void paintFrame(int seed)
    {
        for (int y = 0; y < kScreenWidth; ++y) {
            for (int x = 0; x < kScreenHeight; ++x) setFramePixel(x, y, framePixel(x, y, seed));
        }
    }
    void setFramePixel(int x, int y, std::uint16_t value)
    {
        m_frame->pixels()[y * m_frame->rowPixels() + x] = value;
    }

    // The game's present: the frame turned a quarter onto the whole screen.
    void turnFrame(const std::function<void(Graphics*)>& draw = {})
    {
        for (Graphics* g : {m_screenG, m_twinG}) {
            if (draw) draw(g);
            else
                g->drawRegion(m_frame, 0, 0, kScreenHeight, kScreenWidth, Graphics::TRANS_ROT90, 0,
                              0, 0);
        }
    }

    // The two screens' pixels differ nowhere (read last: reading releases the kept frame).
    void expectTheSame()
    {
        const std::uint16_t* twin = m_twin->pixels();
        const std::uint16_t* screen = m_screen->pixels();
        int differing = 0;
        for (int i = 0; i < m_screen->rowPixels() * kScreenHeight; ++i) {
            if (screen[i] != twin[i]) ++differing;
        }
        EXPECT_EQ(differing, 0);
    }

    Image* m_screen = nullptr;
    Image* m_twin = nullptr;
    Image* m_frame = nullptr;
    Graphics* m_screenG = nullptr;
    Graphics* m_twinG = nullptr;
};

// Whatever reads the screen after the frame was kept (its pixels, getRGB, a drawing onto it,
// the screen drawn elsewhere) sees the turned copy, and the screen keeps the frame no longer.
TEST_F(ScreenFrameTest, EveryReaderOfTheScreenSeesTheTurnedCopy)
{
    struct Case {
        const char* reader;
        std::function<void(Graphics*, Image*)> read;
    };
    const Case kCases[] = {
        {"pixels", [](Graphics*, Image* screen) { screen->pixels(); }},
        {"getRGB",
         [](Graphics*, Image* screen) {
             IntArray* argb = newIntArray(4);
             screen->getRGB(argb, 0, 2, 3, 40, 2, 2);
         }},
        {"a drawing over part of it",
         [](Graphics* g, Image*) {
             g->setColor(0x123456);
             g->fillRect(5, 30, 20, 9);
         }},
        {"the screen drawn onto itself",
         [](Graphics* g, Image* screen) {
             g->drawRegion(screen, 0, 0, 10, 10, Graphics::TRANS_NONE, 20, 50, 0);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.reader);
        paintFrame(c.reader[0]);
        turnFrame();
        EXPECT_TRUE(ScreenFrame::instance().holding());
        c.read(m_screenG, m_screen);
        c.read(m_twinG, m_twin);
        EXPECT_FALSE(ScreenFrame::instance().holding());
        expectTheSame();
    }
}

// Only the opaque quarter turn of exactly the turned screen, at its origin, is kept; every
// other copy is drawn as it always was.
TEST_F(ScreenFrameTest, AnyOtherCopyOntoTheScreenIsDrawn)
{
    struct Case {
        const char* copy;
        std::function<void(Graphics*)> draw;
    };
    auto region = [this](int w, int h, int transform, int x, int y) {
        return [=, this](Graphics* g) { g->drawRegion(m_frame, 0, 0, w, h, transform, x, y, 0); };
    };
    const Case kCases[] = {
        {"the other quarter", region(kScreenHeight, kScreenWidth, Graphics::TRANS_ROT270, 0, 0)},
        {"the mirrored quarter",
         region(kScreenHeight, kScreenWidth, Graphics::TRANS_MIRROR_ROT90, 0, 0)},
        {"one row short", region(kScreenHeight, kScreenWidth - 1, Graphics::TRANS_ROT90, 0, 0)},
        {"moved by one", region(kScreenHeight, kScreenWidth, Graphics::TRANS_ROT90, 1, 0)},
        {"under a smaller clip",
         [this](Graphics* g) {
             g->setClip(0, 0, kScreenWidth, kScreenHeight - 3);
             g->drawRegion(m_frame, 0, 0, kScreenHeight, kScreenWidth, Graphics::TRANS_ROT90, 0, 0,
                           0);
             g->setClip(0, 0, kScreenWidth, kScreenHeight);
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.copy);
        paintFrame(c.copy[0]);
        turnFrame(c.draw);
        EXPECT_FALSE(ScreenFrame::instance().holding());
        expectTheSame();
    }
    setFramePixel(4, 4, kColorKey);
    m_frame->updateColorKey();
    turnFrame();
    EXPECT_FALSE(ScreenFrame::instance().holding()) << "a keyed frame";
    expectTheSame();
}

// The window is sent the rows that changed since it last showed the frame, nearby rows under
// one rectangle over their widest span; the first frame, and any after the window showed
// something else, travels whole.
TEST_F(ScreenFrameTest, TheChangesAreTheRectanglesOfWhatDiffersFromTheWindow)
{
    const std::string kWhole = "0,0 70x36;";
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::string sent;
    };
    const Step kSteps[] = {
        {"the first frame", [this] { paintFrame(1); }, kWhole},
        {"nothing", [] {}, ""},
        {"a clock's digits, one row between them unchanged",
         [this] {
             setFramePixel(60, 3, 1);
             setFramePixel(66, 3, 1);
             setFramePixel(62, 5, 1);
         },
         "60,3 7x3;"},
        {"two changes far apart",
         [this] {
             setFramePixel(0, 0, 2);
             setFramePixel(69, 35, 2);
         },
         "0,0 1x1;69,35 1x1;"},
        {"two kept frames before one present",
         [this] {
             setFramePixel(10, 20, 3);
             turnFrame();
             setFramePixel(30, 20, 3);
         },
         "10,20 21x1;"},
        {"everything", [this] { paintFrame(9); }, kWhole},
        {"the window shown something else", [] { ScreenFrame::instance().windowShowsOther(); },
         kWhole},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.change);
        step.apply();
        turnFrame();
        ASSERT_TRUE(ScreenFrame::instance().holding());
        EXPECT_EQ(describe(ScreenFrame::instance().takeChanges()), step.sent);
        const std::uint16_t* kept = ScreenFrame::instance().pixels();
        int differing = 0;
        for (int y = 0; y < kScreenWidth; ++y) {
            for (int x = 0; x < kScreenHeight; ++x) {
                if (kept[y * kScreenHeight + x] != m_frame->pixels()[y * m_frame->rowPixels() + x])
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace

/*
 * Times sprite frame painting and anchored text drawing through ASpriteEx, on a runtime that each
 * benchmark starts and closes through its own Scene. The sprite or font is built with the
 * fixture's builders, handed to Scene::keep so that it stays rooted, then drawn repeatedly onto
 * the scene's canvas. Building stays outside the timed loops. The scene must outlive the drawing,
 * since its destructor closes the runtime that holds these objects.
 */
#include "engine/ASprite.h"
#include "engine/TesselConfig.h"
#include "runtime/Application.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/String.h"
#include "tests/engine/SpriteFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// Painting a card-sized frame (a 64 x 96 face with four small pips on it) onto a 240 x 320
// frame image, from cached images and from module pixels decoded on every draw; and drawing a
// 40-character line of text.

namespace {

using namespace spritefixture;

// A started runtime with the engine's configuration, holding a target and one sprite as roots.
class Scene {
public:
    Scene()
    {
        // Set before init so that the initialisers are in place when the runtime starts.
        setClassInitialisers(
            {.configuration = &TesselConfig::staticInit, .game = &ASprite::staticInit});
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_roots = newObjectArray(4);
        // Hanging the array from a static field makes whatever sits in its slots a root; the cast
        // only satisfies the field's type.
        statics().java_lang_Runtime_s_instance = reinterpret_cast<java_lang_Runtime*>(m_roots);
        canvas = Canvas::make(240, 320);
        m_roots->data()[0] = canvas.target;
        m_roots->data()[1] = canvas.graphics;
    }
    ~Scene()
    {
        m_application->close();
        Application::setInstance(nullptr);
        // Emptied again so that the next Scene in this process does not inherit them.
        setClassInitialisers({});
    }

    // Roots an object by storing it in a slot, and returns it for use in the same expression.
    // Slots 0 and 1 belong to the canvas, so callers have 2 and 3; a second object kept in the
    // same slot replaces the first, which then loses its root.
    template <class T>
    T* keep(T* object, std::int32_t slot = 2)
    {
        m_roots->data()[slot] = object;
        return object;
    }

    Canvas canvas;

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    ObjectArray* m_roots = nullptr;
};

ASpriteEx* card(Pictures pictures)
{
    SpriteBuilder b;
    std::vector<std::uint32_t> face(64 * 96);
    for (std::size_t i = 0; i < face.size(); ++i) {
        const bool border = i % 64 < 2 || i / 64 < 2;
        // Subtracting 0 to 6 only moves the lowest byte, from 0xE0 down to 0xDA, so the face is
        // not one flat colour.
        face[i] = border ? 0xFF202020 : 0xFFF0F0E0 - (i % 7);
    }
    const std::int32_t faceModule = b.image(64, 96, face);
    const std::int32_t pip = b.solid(9, 11, 0xFFC00000);
    const std::int32_t corner = b.image(6, 8, std::vector<std::uint32_t>(48, 0x80000000));
    // The later placements mirror the earlier ones through the card's centre: the 9 x 11 pip at 8,
    // 10 pairs with 64 - 8 - 9 = 47 and 96 - 10 - 11 = 75.
    b.frame(
        {{faceModule, 0, 0}, {pip, 8, 10}, {pip, 47, 75, 3}, {corner, 2, 2}, {corner, 56, 86, 3}});
    return b.build(pictures);
}

void paintCard(benchmark::State& state, Pictures pictures)
{
    Scene scene;
    ASpriteEx* sprite = scene.keep(card(pictures));
    const auto flags = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        sprite->paintFrame(scene.canvas.graphics, 0, 40, 60, flags);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PaintCardCached(benchmark::State& state) { paintCard(state, Pictures::Cached); }
void BM_PaintCardUncached(benchmark::State& state) { paintCard(state, Pictures::Uncached); }
BENCHMARK(BM_PaintCardCached)->Arg(0)->Arg(1)->Arg(4);
BENCHMARK(BM_PaintCardUncached)->Arg(0)->Arg(1)->Arg(4);

void BM_DrawTextLine(benchmark::State& state)
{
    Scene scene;
    FontLayout layout;
    layout.ascent = 9;
    layout.descent = 3;
    layout.buckets = 16;
    // The colour product peaks at 0x7EFDF8 for '~', so it never reaches the top byte that the OR
    // sets.
    for (char16_t c = u'!'; c <= u'~'; ++c)
        layout.glyphs.push_back({c, 6 + c % 3, 5, 0xFF000000 | (c * 0x10204u)});
    // The loop starts at '!', just after the space, so the space needs its own entry for the line
    // below.
    layout.glyphs.push_back({u' ', 4, 0, 0});
    ASpriteEx* font = scene.keep(buildFont(layout));
    const std::u16string line = u"The Queen of Hearts takes the trick 7-3.";
    // Slot 3, because the font already occupies the default slot 2.
    String* text =
        scene.keep(newStringFromUnits(line.data(), static_cast<std::int32_t>(line.size())), 3);
    for (auto _ : state) {
        font->drawStringAnchored(scene.canvas.graphics, text, 120, 100, 1);
        benchmark::ClobberMemory();
    }
    // Counts characters, 40 per draw, so the rate reads as characters per second.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(BM_DrawTextLine);

}  // namespace

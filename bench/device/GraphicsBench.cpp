#include "device/lcdui/Graphics.h"
#include "device/lcdui/Image.h"
#include "runtime/Application.h"
#include "runtime/StaticClass.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

// Each drawing benchmark sits beside a plain memcpy of the same pixel bytes, so the
// bytes-per-second figures of the two read as a ratio.

namespace {

using Image = javax_microedition_lcdui_Image;
using Graphics = javax_microedition_lcdui_Graphics;

// A started runtime holding a source image and a target with its Graphics as roots.
class Scene {
public:
    Scene(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    {
        Application::setInstance(m_application.get());
        if (!m_application->init()) return;
        m_roots = newObjectArray(3);
        m_application->m_staticClass->m_fields.java_lang_Runtime_s_instance =
            reinterpret_cast<java_lang_Runtime*>(m_roots);
        source = Image::createImage(sourceWidth, sourceHeight);
        target = Image::createImage(targetWidth, targetHeight);
        graphics = target->getGraphics();
        m_roots->data()[0] = source;
        m_roots->data()[1] = target;
        m_roots->data()[2] = graphics;
        for (int i = 0; i < source->rowPixels() * sourceHeight; ++i) {
            source->pixels()[i] = static_cast<std::uint16_t>(i * 2654435761u >> 16);
        }
    }
    ~Scene()
    {
        m_application->close();
        Application::setInstance(nullptr);
    }

    Image* source = nullptr;
    Image* target = nullptr;
    Graphics* graphics = nullptr;

private:
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    ObjectArray* m_roots = nullptr;
};

void drawRegionOf(benchmark::State& state, int width, int height, int targetWidth, int targetHeight)
{
    Scene scene(width, height, targetWidth, targetHeight);
    const auto transform = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        scene.graphics->drawRegion(scene.source, 0, 0, width, height, transform, 0, 0,
                                   Graphics::TOP | Graphics::LEFT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 2);
}

void memcpyOf(benchmark::State& state, int width, int height)
{
    std::vector<std::uint16_t> from(static_cast<std::size_t>(width) * height, 0x1234);
    std::vector<std::uint16_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * width * height * 2);
}

// A 64 x 96 sprite-sized image under each of the eight transforms.
void BM_DrawRegion64x96(benchmark::State& state) { drawRegionOf(state, 64, 96, 480, 800); }
BENCHMARK(BM_DrawRegion64x96)->DenseRange(0, 7);

void BM_Memcpy64x96(benchmark::State& state) { memcpyOf(state, 64, 96); }
BENCHMARK(BM_Memcpy64x96);

// The landscape frame turned onto the portrait screen, every frame at 30 fps.
void BM_TurnedFrame800x480(benchmark::State& state) { drawRegionOf(state, 800, 480, 480, 800); }
BENCHMARK(BM_TurnedFrame800x480)->Arg(Graphics::TRANS_ROT90)->Arg(Graphics::TRANS_ROT270);

void BM_MemcpyFrame800x480(benchmark::State& state) { memcpyOf(state, 800, 480); }
BENCHMARK(BM_MemcpyFrame800x480);

}  // namespace

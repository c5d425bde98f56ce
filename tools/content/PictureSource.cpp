/*
 * Turns a picture file into rows of straight ARGB pixels. readPicture decodes a PNG at its own
 * size and hands the text of other files to rasteriseSvg, which parses it with librsvg, renders it
 * onto a Cairo image surface and has pictureOf copy the pixels out. Faults travel back as the
 * message of the returned PictureFile.
 */
#include "tools/content/PictureSource.h"

#include "tools/content/ItemBuilder.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>

namespace content {

namespace {

// One deleter with an overload per C type, so Owned picks the matching release call from the
// pointer's type. unique_ptr skips it for a null pointer.
struct SvgFree {
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* cairo) const { cairo_destroy(cairo); }
    void operator()(GError* error) const { g_error_free(error); }
};

template <class T>
using Owned = std::unique_ptr<T, SvgFree>;

sprite::PictureFile failure(std::string message) { return {{}, std::move(message)}; }

// Cairo's premultiplied pixel as straight ARGB.
std::uint32_t straight(std::uint32_t premultiplied)
{
    const std::uint32_t alpha = premultiplied >> 24;
    // Avoids a division by zero below, and gives fully transparent pixels the single value 0.
    if (alpha == 0) return 0;
    std::uint32_t argb = alpha << 24;
    for (std::int32_t shift = 0; shift < 24; shift += 8) {
        const std::uint32_t c = (premultiplied >> shift) & 0xFF;
        // Half of alpha is added to round to nearest: channel 64 at alpha 128 gives (16320 + 64) /
        // 128 = 128. The clamp keeps a channel larger than its alpha from spilling into the next
        // one.
        argb |= std::min<std::uint32_t>(255, (c * 255 + alpha / 2) / alpha) << shift;
    }
    return argb;
}

sprite::Picture pictureOf(cairo_surface_t* surface, std::int32_t width, std::int32_t height)
{
    // Cairo may still hold drawing back; the flush brings it into the memory read below.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The stride is in bytes and may exceed width * 4, so each row's address is computed from it.
    const std::int32_t stride = cairo_image_surface_get_stride(surface);
    sprite::Picture picture{width, height, {}};
    picture.argb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::int32_t y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (std::int32_t x = 0; x < width; ++x) picture.argb.push_back(straight(row[x]));
    }
    return picture;
}

}  // namespace

sprite::PictureFile rasteriseSvg(const std::string& svg, std::int32_t width, std::int32_t height)
{
    GError* raw = nullptr;
    Owned<RsvgHandle> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &raw));
    // Takes over the parser's error, if any, so it is freed on each way out; raw stays usable for
    // the message until then.
    Owned<GError> error(raw);
    if (handle == nullptr) return failure(std::string("not an SVG: ") + (raw ? raw->message : "?"));
    Owned<cairo_surface_t> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo returns an error surface instead of null when it fails, so the status is what tells.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return failure("no room for a picture of " + std::to_string(width) + " x " +
                       std::to_string(height));
    Owned<cairo_t> cairo(cairo_create(surface.get()));
    const RsvgRectangle viewport = {0, 0, static_cast<double>(width), static_cast<double>(height)};
    // raw is still null here because parsing succeeded, as GLib requires of an error pointer
    // passed in.
    if (!rsvg_handle_render_document(handle.get(), cairo.get(), &viewport, &raw)) {
        error.reset(raw);
        return failure(std::string("the SVG does not render: ") + (raw ? raw->message : "?"));
    }
    return {pictureOf(surface.get(), width, height), ""};
}

sprite::PictureFile readPicture(const std::filesystem::path& file, std::int32_t width,
                                std::int32_t height)
{
    // The match is exact, and anything else is taken for SVG text.
    if (file.extension() == ".png") {
        sprite::PictureFile png = sprite::readPng(file.string());
        if (!png.error.empty()) return failure("not a readable PNG");
        return png;
    }
    std::string svg;
    if (!readContentFile(file, svg)) return failure("cannot be read");
    return rasteriseSvg(svg, width, height);
}

}  // namespace content

/*
 * Gives the runtime what it needs to handle sprites: constructing one registers its reference
 * fields with StaticClass, and the class initialiser fills the shared map from flag bits to image
 * transforms. Painting a module of an ASpriteEx goes straight back to the base class.
 */
#include "engine/ASprite.h"

#include "runtime/StaticClass.h"
#include "runtime/lang/Array.h"

namespace {

// (flags & 7) to the image transform that drawRegion takes: flip x, flip y, quarter turn.
constexpr std::int32_t kTransforms[8] = {0, 2, 1, 3, 5, 7, 4, 6};

}  // namespace

ASprite::ASprite(ClassId id) : Object(id) { registerFields(); }

void ASprite::registerFields()
{
    // Each pointer member of the class is in this list; a new one in the header needs an entry
    // here too.
    StaticClass::setReferenceOffsets(
        this, {&m_charMap,          &m_moduleX,     &m_moduleY,          &m_moduleWidth,
               &m_moduleHeight,     &m_shapeParams, &m_shapeIndex,       &m_frameModuleCount,
               &m_frameFirstModule, &m_frameRects,  &m_fmModule,         &m_fmOffsetX,
               &m_fmOffsetY,        &m_fmFlags,     &m_animFrameCount,   &m_animFirstFrame,
               &m_afFrame,          &m_afTime,      &m_afOffsetX,        &m_afOffsetY,
               &m_afFlags,          &m_moduleData,  &m_moduleDataOffset, &m_palettes,
               &m_paletteBlocks,    &m_imageCache,  &m_moduleKind,       &m_moduleColour});
}

void ASprite::staticInit()
{
    StaticFields& f = statics();
    f.ASprite_s_transformMap = newIntArray(8);
    // Without room for the map the copy is skipped, so nothing is written through a null array.
    if (hasLength(f.ASprite_s_transformMap, 8)) {
        for (std::int32_t i = 0; i < 8; ++i) f.ASprite_s_transformMap->data()[i] = kTransforms[i];
    }
    f.ASprite_s_textStart = -1;
    f.ASprite_s_textEnd = -1;
}

ASpriteEx::ASpriteEx() : ASprite(ClassId::ASpriteEx) {}

void ASpriteEx::paintModule(javax_microedition_lcdui_Graphics* g, std::int32_t module,
                            std::int32_t x, std::int32_t y, std::int32_t flags)
{
    // The qualified name bypasses virtual dispatch, which would call this override again without
    // end.
    ASprite::paintModule(g, module, x, y, flags);
}

/*
 * Fills the engine's settings in the shared static storage with fixed values and derives two time
 * lengths in milliseconds from two of them. The initialiser fetches that storage once and passes
 * it to one helper per subject. The two derived values are worked out afresh on each call, so they
 * need the rates to be written first. TesselPlayer::staticInit copies the tick length and the
 * sound channel count into its own fields, so it has to run after the initialiser here.
 * ASprite::wrapText reads the line table size when it first allocates its table.
 */
#include "engine/TesselConfig.h"

#include "runtime/StaticClass.h"

namespace {

// Screen, frame loop and memory.
void setFrameLoop(StaticFields& fields)
{
    fields.TesselConfig_s_defaultScreenWidth = 240;
    fields.TesselConfig_s_defaultScreenHeight = 320;
    fields.TesselConfig_s_gcAfterRelease = true;
    fields.TesselConfig_s_lowMemoryLimit = 2000000;
    fields.TesselConfig_s_measureFrameDelta = true;
    fields.TesselConfig_s_keepAppOnExit = false;
    fields.TesselConfig_s_alphaFillViaImage = false;
    fields.TesselConfig_s_useBackBuffer = false;
    // Keep this from 1 to 1000: frameTime divides 1000 by it, so zero would be a division by zero
    // and anything larger would give a frame of 0 ms.
    fields.TesselConfig_s_framesPerSecond = 30;
    // Sprite frame times are counted in these ticks, so a new rate rescales the animations that
    // TesselPlayer runs. At 25 a tick is 40 ms and a frame time of 3 lasts 120 ms; at 50 the same
    // frame would last 60 ms.
    fields.TesselConfig_s_animTicksPerSecond = 25;
    fields.TesselConfig_s_sleepBetweenFrames = true;
    fields.TesselConfig_s_runSingleFrame = false;
    fields.TesselConfig_s_repaintFromThread = true;
    fields.TesselConfig_s_pauseAfterFrameGap = true;
    fields.TesselConfig_s_frameGapLimit = 4000;
    fields.TesselConfig_s_fixedPointShift = 12;
    fields.TesselConfig_s_angleShift = 11;
}

// Keys.
void setKeys(StaticFields& fields)
{
    fields.TesselConfig_s_softkeysInOrder = true;
    // The seven key codes are the distinct values -7 to -1; keep them distinct, or two keys could
    // no longer be told apart by code.
    fields.TesselConfig_s_keyCodeLeftSoftkey = -6;
    fields.TesselConfig_s_keyCodeRightSoftkey = -7;
    fields.TesselConfig_s_keyCodeFire = -5;
    fields.TesselConfig_s_keyCodeUp = -1;
    fields.TesselConfig_s_keyCodeDown = -2;
    fields.TesselConfig_s_keyCodeLeft = -3;
    fields.TesselConfig_s_keyCodeRight = -4;
    fields.TesselConfig_s_useKeyCounters = true;
    fields.TesselConfig_s_negateKeyCodes = false;
    fields.TesselConfig_s_singleKeyDown = false;
}

// Sound.
void setSound(StaticFields& fields)
{
    fields.TesselConfig_s_soundChannels = true;
    // TesselPlayer::staticInit copies this count, so a change made after that does not reach the
    // player's copy.
    fields.TesselConfig_s_soundChannelCount = 2;
    fields.TesselConfig_s_soundChannelThread = true;
    fields.TesselConfig_s_cachedPlayers = true;
    fields.TesselConfig_s_skipRealize = true;
    fields.TesselConfig_s_skipPrefetch = true;
    fields.TesselConfig_s_rewindBeforePlay = false;
    fields.TesselConfig_s_clockTimedChannels = false;
    fields.TesselConfig_s_freeOnStop = false;
    fields.TesselConfig_s_stopSoundsOnPause = true;
}

// Packs, texts and records.
void setPacks(StaticFields& fields)
{
    fields.TesselConfig_s_packSkipBufferSize = 256;
    fields.TesselConfig_s_packIndexArchive = false;
    fields.TesselConfig_s_lzmaItems = false;
    fields.TesselConfig_s_packsInRecordStores = false;
    fields.TesselConfig_s_cacheTexts = true;
    fields.TesselConfig_s_ownUtf8Decoder = true;
    fields.TesselConfig_s_recordStoreWithVendor = false;
}

// Sprite data format.
void setSpriteFormat(StaticFields& fields)
{
    fields.TesselConfig_s_sectionsByFlags = true;
    fields.TesselConfig_s_columnSections = false;
    fields.TesselConfig_s_moduleKinds = true;
    fields.TesselConfig_s_moduleColourByte = false;
    fields.TesselConfig_s_moduleXYByte = false;
    fields.TesselConfig_s_moduleXYShort = true;
    fields.TesselConfig_s_moduleSizesShort = true;
    fields.TesselConfig_s_moduleUsage = false;
    fields.TesselConfig_s_moduleMapping = false;
    fields.TesselConfig_s_packedFrameModules = false;
    fields.TesselConfig_s_frameModuleIndexHighBits = false;
    fields.TesselConfig_s_frameModuleOffsetsShort = true;
    fields.TesselConfig_s_frameModulePalettes = false;
    fields.TesselConfig_s_frameRefsInFrames = true;
    fields.TesselConfig_s_countsOneByte = false;
    fields.TesselConfig_s_computeFrameModuleStarts = false;
    fields.TesselConfig_s_computeAnimFrameStarts = false;
    fields.TesselConfig_s_animFrameOffsetsShort = true;
    fields.TesselConfig_s_animFrameIndexHighBits = false;
    fields.TesselConfig_s_frameRectLists = false;
    fields.TesselConfig_s_noFrameRects = false;
    fields.TesselConfig_s_storeFrameRects = true;
    fields.TesselConfig_s_collisionRects = false;
    fields.TesselConfig_s_moduleDataSprites = true;
    fields.TesselConfig_s_sheetImageSprites = true;
    fields.TesselConfig_s_palettes16Bit = false;
    fields.TesselConfig_s_argbPixels = true;
    fields.TesselConfig_s_maxPalettes = 16;
    fields.TesselConfig_s_shortModuleOffsets = false;
    fields.TesselConfig_s_palette8888 = true;
    fields.TesselConfig_s_palette4444 = true;
    fields.TesselConfig_s_palette5515 = true;
    fields.TesselConfig_s_palette6505 = true;
    fields.TesselConfig_s_encoding0200 = true;
    fields.TesselConfig_s_encoding0400 = true;
    fields.TesselConfig_s_encoding1600 = true;
    fields.TesselConfig_s_encoding64F0 = true;
    fields.TesselConfig_s_encoding27F1 = true;
    fields.TesselConfig_s_encoding56F2 = true;
    fields.TesselConfig_s_encoding5602 = true;
    fields.TesselConfig_s_pixelBufferSize = 36000;
    fields.TesselConfig_s_padToEvenSize = false;
    fields.TesselConfig_s_noGcOnLoad = false;
    fields.TesselConfig_s_logLoading = false;
    fields.TesselConfig_s_logErrors = false;
    fields.TesselConfig_s_countImages = false;
}

// Sprite drawing.
void setSpriteDrawing(StaticFields& fields)
{
    fields.TesselConfig_s_noTransforms = false;
    fields.TesselConfig_s_supportRotation = true;
    fields.TesselConfig_s_supportFlip = true;
    fields.TesselConfig_s_cacheRawPixels = false;
    fields.TesselConfig_s_rgbImagesAlwaysAlpha = false;
    fields.TesselConfig_s_rgbAsImage = false;
    fields.TesselConfig_s_clipRgbToScreen = false;
    fields.TesselConfig_s_drawUncachedModules = true;
    fields.TesselConfig_s_clipUncachedModules = true;
    fields.TesselConfig_s_noClipRejection = false;
    fields.TesselConfig_s_clipSheetModules = false;
    fields.TesselConfig_s_transformByImageCopy = false;
    fields.TesselConfig_s_sheetVariants = false;
    fields.TesselConfig_s_pngSheetByRegion = false;
    fields.TesselConfig_s_paletteOverlay = false;
    fields.TesselConfig_s_moduleRemap = false;
    fields.TesselConfig_s_moduleRemapSize = 16;
    fields.TesselConfig_s_imagePool = false;
    fields.TesselConfig_s_paintModes = true;
    fields.TesselConfig_s_measureMode = true;
    fields.TesselConfig_s_moduleUsageMode = false;
    fields.TesselConfig_s_buildPngImages = false;
    fields.TesselConfig_s_pngImagesOnDemand = false;
    fields.TesselConfig_s_pngTransformVariants = 3;
    fields.TesselConfig_s_pngBufferSize = 256;
}

// Fonts and text.
void setFonts(StaticFields& fields)
{
    fields.TesselConfig_s_useFontHeightField = true;
    fields.TesselConfig_s_measureCharsByRect = false;
    fields.TesselConfig_s_textEscapes = true;
    // Length in entries, not lines. Entry 0 holds the line count and each line takes two more, its
    // end and its width, so 300 gives (300 - 1) / 2 = 149 lines and leaves one entry spare.
    // LineBreaker stops when a further line finds no room, and the rest of the text gets no entry.
    // The table is allocated once and reused, so a later change has no effect on it.
    fields.TesselConfig_s_lineTableSize = 300;
    fields.TesselConfig_s_slowTextPages = false;
    fields.TesselConfig_s_slowTextPageDelay = 1;
}

}  // namespace

void TesselConfig::staticInit()
{
    StaticFields& fields = statics();
    // The helpers assign constants to separate fields and read none of them, so their order is
    // free. A setting computed from another one would have to come after it.
    setFrameLoop(fields);
    setKeys(fields);
    setSound(fields);
    setPacks(fields);
    setSpriteFormat(fields);
    setSpriteDrawing(fields);
    setFonts(fields);
}

// The integer division drops the remainder: 1000 / 30 gives 33, so thirty such frames add up to
// 990 ms, not a full second.
std::int32_t TesselConfig::frameTime() { return 1000 / statics().TesselConfig_s_framesPerSecond; }

// TesselPlayer takes this once, in its staticInit, and multiplies frame times by the stored copy.
std::int32_t TesselConfig::animTickLength()
{
    // A rate above 1000 would give 0 here, and each animation frame would then last 0 ms. An
    // endless animation would stop at its first frame on every update, and a finite one would run
    // to its end in a single update.
    return 1000 / statics().TesselConfig_s_animTicksPerSecond;
}

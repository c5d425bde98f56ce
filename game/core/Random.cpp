#include "game/core/cGame.h"

#include "runtime/JavaMath.h"
#include "runtime/StaticClass.h"
#include "runtime/lang/System.h"
#include "runtime/util/Random.h"

namespace {

// The shared generator, made on first use; null only when there is no room for it.
java_util_Random* sharedRandom(std::int64_t seed)
{
    StaticFields& f = statics();
    if (f.cGame_s_random == nullptr) f.cGame_s_random = newObject<java_util_Random>(seed);
    return f.cGame_s_random;
}

}  // namespace

void cGame::setRandomSeed(std::int64_t seed)
{
    java_util_Random* random = sharedRandom(seed);
    if (random != nullptr) random->setSeed(seed);
}

// The draw's magnitude is taken in 64 bits, so that of the smallest int is 2^31 and the
// remainder never turns negative. The span b - a wraps as Java's int does; as a divisor only
// its magnitude counts, since the remainder takes the sign of the (non-negative) dividend.
std::int32_t cGame::getRandom(std::int32_t a, std::int32_t b)
{
    if (a == b) return b;
    java_util_Random* random = sharedRandom(java_lang_System::currentTimeMillis());
    if (random == nullptr) return a;
    const std::int32_t draw = random->next(32);
    const std::int64_t magnitude = draw < 0 ? -std::int64_t{draw} : std::int64_t{draw};
    const std::int64_t span = jmath::sub(b, a);
    return jmath::add(a, static_cast<std::int32_t>(magnitude % span));
}

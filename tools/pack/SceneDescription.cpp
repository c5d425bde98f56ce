/*
 * Builds a scene's objects and sequences from its description, one line at a time. take chooses by
 * the first word: object lines stand alone, while a track joins the latest sequence and a key the
 * latest track, so line order carries the nesting. Words are range-checked as they are read;
 * limits on counts and the rising order of steps are left to SequenceWriter, when the result is
 * encoded.
 */
#include "tools/pack/SceneDescription.h"

#include "tools/pack/WordLines.h"

namespace pack {

namespace {

constexpr std::int64_t kShownBit = 0x800000;

std::int32_t s16(std::string_view w, const char* what)
{
    return numberWord(w, -32768, 32767, what);
}

std::int32_t shown(std::string_view w)
{
    if (w == "shown") return 1;
    if (w == "hidden") return 0;
    throw WordFault{"\"" + std::string(w) + "\" is neither shown nor hidden"};
}

// Both bounds are inclusive and count the line's first word.
void needWords(const Words& w, std::size_t least, std::size_t most, const char* form)
{
    if (w.size() < least || w.size() > most)
        throw WordFault{std::string("expected \"") + form + "\""};
}

SceneObject objectOf(const Words& w)
{
    // Makes words 1 to 6 valid to index; only the eighth, lit, is optional.
    needWords(w, 7, 8, "object ID KIND X Y VALUE shown|hidden [lit]");
    SceneObject o{kCardObject, s16(w[1], "id"), s16(w[3], "x"), s16(w[4], "y"), {}};
    const std::int32_t visible = shown(w[6]);
    if (w[2] == "card") {
        const CardName c = cardWord(w[5]);
        const bool lit = w.size() == 8 && w[7] == "lit";
        if (w.size() == 8 && !lit) throw WordFault{"\"" + std::string(w[7]) + "\" is not lit"};
        // The card becomes one number, 13 to a suit: rank 5 of suit 2 gives 31. The order of
        // values differs by kind, with visibility last in all three.
        o.values = {lit ? 1 : 0, c.rank + 13 * c.suit, visible};
    } else if (w[2] == "hand" && w.size() == 7) {
        o.kind = kHandObject;
        o.values = {numberWord(w[5], 0, 255, "animation"), visible};
    } else if (w[2] == "frame" && w.size() == 7) {
        o.kind = kFrameObject;
        o.values = {0, s16(w[5], "frame"), visible};
    } else {
        // A hand or frame line with an eighth word also ends here, since only cards take lit.
        throw WordFault{"\"" + std::string(w[2]) + "\" is no object kind (card, hand, frame)"};
    }
    return o;
}

// Reads one command starting at word at and leaves at on the word after it, ready for the next
// call.
SequenceCommand commandOf(const Words& w, std::size_t& at)
{
    const std::string_view name = w[at++];
    auto argument = [&](std::int32_t least, std::int32_t most, const char* what) {
        if (at >= w.size()) throw WordFault{std::string(name) + " lacks its " + what};
        return numberWord(w[at++], least, most, what);
    };
    if (name == "move") {
        // Each call of argument consumes a word, so x has to be taken before y.
        const std::int32_t x = argument(-32768, 32767, "x");
        return {kMove, {x, argument(-32768, 32767, "y")}};
    }
    // Show and hide are the same command with different masks: the shown bit, or no bit at all.
    if (name == "show") return {kShowIfBit, {kShownBit}};
    if (name == "hide") return {kShowIfBit, {0}};
    if (name == "hand") return {kSetValueC, {argument(0, 255, "animation")}};
    if (name == "value") return {kSetValueA, {argument(-128, 127, "value")}};
    throw WordFault{"\"" + std::string(name) + "\" is no command (move, show, hide, hand, value)"};
}

Keyframe keyOf(const Words& w)
{
    needWords(w, 3, 64, "key STEP COMMAND...");
    Keyframe key{numberWord(w[1], 0, 32767, "step"), {}};
    // commandOf does the advancing, by at least the command's name, so the loop ends. For "key 10
    // move 5 -3 show", at goes 2, 5, 6 and two commands result.
    for (std::size_t at = 2; at < w.size();) key.commands.push_back(commandOf(w, at));
    return key;
}

void take(SceneDescription& scene, const Words& w)
{
    if (w[0] == "object") return scene.objects.push_back(objectOf(w));
    if (w[0] == "sequence") {
        needWords(w, 2, 2, "sequence ID");
        return scene.sequences.push_back({s16(w[1], "id"), {}});
    }
    if (w[0] == "track") {
        needWords(w, 2, 3, "track OBJECT [glide]");
        if (scene.sequences.empty()) throw WordFault{"a track before its sequence"};
        if (w.size() == 3 && w[2] != "glide")
            throw WordFault{"\"" + std::string(w[2]) + "\" is not glide"};
        // The object id is only range-checked, not looked up, so a track may stand before its
        // object's line.
        Track track{kObjectTrack,
                    static_cast<std::uint8_t>(w.size() == 3 ? 1 : 0),
                    s16(w[1], "object"),
                    {}};
        return scene.sequences.back().tracks.push_back(track);
    }
    if (w[0] == "key") {
        // The emptiness of sequences is tested first, because back() on an empty vector is
        // undefined. A new sequence has no tracks, so a key directly below it is refused.
        if (scene.sequences.empty() || scene.sequences.back().tracks.empty()) {
            throw WordFault{"a key before its track"};
        }
        return scene.sequences.back().tracks.back().keyframes.push_back(keyOf(w));
    }
    throw WordFault{"\"" + std::string(w[0]) +
                    "\" is no line of a scene (object, sequence, track, key)"};
}

}  // namespace

SceneDescription parseSceneDescription(std::string_view source, std::string_view sourceName)
{
    SceneDescription scene;
    // On a fault, what was read before it stays in the scene, so callers must look at error first.
    scene.error = readWordLines(source, sourceName, [&scene](const Words& w) { take(scene, w); });
    return scene;
}

}  // namespace pack

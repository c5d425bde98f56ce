/*
 * Parses note lines into timed events and converts keys to frequencies. parseLine splits at white
 * space and keeps a running beat, which gives each token its start; a token is cut at its colon
 * into keys and length. A failure at any level comes back as nullopt, and parseLine alone words
 * the error.
 */
#include "tools/sound/Notation.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sound {

namespace {

constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

std::optional<int> parseKey(const std::string& text)
{
    if (text == "x") return kUnpitched;
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semitone = kSemitoneOfLetter[text[0] - 'A'];
    std::size_t at = 1;
    // The accidental is consumed here, leaving at on the octave digit: "Bb3" gives 11 - 1 = 10,
    // then 12 * 4 + 10 = 58.
    if (text[at] == '#' || text[at] == 'b') semitone += text[at++] == '#' ? 1 : -1;
    if (at + 1 != text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
    return 12 * (text[at] - '0' + 1) + semitone;
}

std::optional<std::vector<int>> parseKeys(const std::string& text)
{
    std::vector<int> keys;
    // A rest succeeds with no keys, whereas nullopt means unreadable text, such as the empty key
    // part of ":2".
    if (text == "-") return keys;
    std::stringstream parts(text);
    for (std::string part; std::getline(parts, part, '+');) {
        const std::optional<int> key = parseKey(part);
        if (!key) return std::nullopt;
        keys.push_back(*key);
    }
    if (keys.empty()) return std::nullopt;
    return keys;
}

std::optional<double> parseBeats(const std::string& text)
{
    char* end = nullptr;
    const double beats = std::strtod(text.c_str(), &end);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (text.empty() || *end != '\0' || !(beats > 0)) return std::nullopt;
    return beats;
}

std::optional<NoteEvent> parseToken(const std::string& token, double startBeat)
{
    const std::size_t colon = token.find(':');
    const std::optional<std::vector<int>> keys = parseKeys(token.substr(0, colon));
    const std::optional<double> beats =
        colon == std::string::npos ? 1.0 : parseBeats(token.substr(colon + 1));
    if (!keys || !beats) return std::nullopt;
    return NoteEvent{startBeat, *beats, *keys};
}

}  // namespace

std::optional<std::vector<NoteEvent>> parseLine(const std::string& line, std::string& error)
{
    std::vector<NoteEvent> events;
    std::istringstream tokens(line);
    double beat = 0;
    for (std::string token; tokens >> token;) {
        const std::optional<NoteEvent> event = parseToken(token, beat);
        if (!event) {
            error = "unreadable note \"" + token + "\"";
            return std::nullopt;
        }
        // Rests advance the beat too: "G4 -:2 C5" starts its events at 0, 1 and 3.
        beat += event->beats;
        events.push_back(*event);
    }
    return events;
}

double beatsOf(const std::vector<NoteEvent>& events)
{
    return events.empty() ? 0 : events.back().startBeat + events.back().beats;
}

// Twelve keys double the frequency: 69 gives 440 Hz, 81 gives 880. Callers must keep kUnpitched
// out.
double hzOfKey(int key) { return 440 * std::pow(2.0, (key - 69) / 12.0); }

}  // namespace sound

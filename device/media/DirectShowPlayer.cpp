#include "device/media/DirectShowPlayer.h"

#include "device/platform/FilterGraph.h"
#include "device/platform/Folders.h"
#include "runtime/Log.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

#include <strings.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

// The loop thread and what it shares with the player; the player owns it until it is joined.
struct LoopThread {
    std::thread thread;
    std::atomic<std::int32_t> playsLeft{0};
};

namespace {

std::int32_t s_created = 0;

// The player's platform lines go to standard output exactly as written, line feed or not.
void printLine(const char* line)
{
    std::fputs(line, stdout);
    std::fflush(stdout);
}

char* copyText(const std::string& text)
{
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// By the text after the first '/' (the whole type without one), ASCII case ignored.
const char* extensionOf(const std::string& type)
{
    const std::size_t slash = type.find('/');
    const std::string subtype = slash == std::string::npos ? type : type.substr(slash + 1);
    static constexpr const char* kExtensions[][2] = {
        {"x-wav", "wav"}, {"midi", "mid"}, {"amr", "amr"}, {"mpeg", "mp3"}, {"aac", "aac"}};
    for (const auto& [name, extension] : kExtensions) {
        if (strcasecmp(subtype.c_str(), name) == 0) return extension;
    }
    return "NULL";
}

// Plays the sound plays - 1 more times: at each completion the graph rewinds and runs again.
// Ends when the plays are used up, the rewind fails, or the graph's waits are interrupted.
void loopPlays(FilterGraph* graph, std::atomic<std::int32_t>* playsLeft, std::atomic<bool>* running)
{
    long code = 0;
    while (playsLeft->load() > 1 && graph->waitForEvent(code, -1) == FilterGraph::Wait::Event) {
        if (code != FilterGraph::kEventComplete) continue;
        std::int64_t stop = 0;
        graph->pause();
        if (!graph->getStopPosition(stop) || !graph->setPositions(0, stop)) {
            printLine("ERROR - Could not rewind the stream.\n");
            break;
        }
        graph->run();
        playsLeft->fetch_sub(1);
    }
    graph->restoreDefaultHandling(FilterGraph::kEventComplete);
    running->store(false);
}

}  // namespace

DirectShowPlayer::DirectShowPlayer(ByteArray* bytes, String* type)
{
    ++s_created;
    const std::string typeText = type ? logTextOf(type) : std::string();
    m_contentType = copyText(typeText);
    m_extension = extensionOf(typeText);
    char name[64];
    std::snprintf(name, sizeof name, "/sound%d.%s", s_created, m_extension);
    m_path = copyText(folders::temporaryFolder() + name);
    writeTemporaryFile(bytes);
}

std::int32_t DirectShowPlayer::createdCount() { return s_created; }

// A file that cannot be written leaves the player without a path, and so without a graph.
void DirectShowPlayer::writeTemporaryFile(ByteArray* bytes)
{
    std::FILE* file = std::fopen(m_path, "wb");
    const std::size_t size = bytes ? static_cast<std::size_t>(bytes->m_length) : 0;
    bool written = file && (size == 0 || std::fwrite(bytes->data(), 1, size, file) == size);
    if (file && std::fclose(file) != 0) written = false;
    if (written) return;
    logLine("DirectShowPlayer: cannot write %s", m_path);
    std::remove(m_path);
    std::free(m_path);
    m_path = nullptr;
}

void DirectShowPlayer::buildGraph()
{
    if (!m_path || m_graph) return;
    auto* graph = new FilterGraph();
    if (!graph->renderFile(m_path)) {
        printLine("ERROR - Could not construct a filter graph that will play the specified file.");
        delete graph;
        return;
    }
    m_graph = graph;
}

Object* DirectShowPlayer::getControl(String*) { return nullptr; }

Object* DirectShowPlayer::getControls() { return nullptr; }

void DirectShowPlayer::realize() { m_state = REALIZED; }

void DirectShowPlayer::prefetch()
{
    if (m_state != REALIZED) realize();
    m_state = PREFETCHED;
}

void DirectShowPlayer::start()
{
    if (m_state != PREFETCHED) prefetch();
    if (!m_graph) return;
    std::int64_t position = 0;
    std::int64_t duration = 0;
    if (m_graph->getCurrentPosition(position) && m_graph->getDuration(duration) &&
        position >= duration) {
        setMediaTime(0);
    }
    if (!m_graph->run()) {
        printLine("ERROR - Could not switch filter graph to running state.\n");
        return;
    }
    m_state = STARTED;
}

// The loop thread ends before the graph stops, so no rewind of it can run the graph again.
void DirectShowPlayer::stop()
{
    if ((m_state != PREFETCHED && m_state != STARTED) || !m_graph) return;
    endLoopThread();
    if (!m_graph->stop()) {
        printLine("ERROR - Could not switch filter graph to stopped state.\n");
        return;
    }
    m_state = STOPPED;
}

void DirectShowPlayer::deallocate() {}

void DirectShowPlayer::close()
{
    endLoopThread();
    delete m_graph;
    m_graph = nullptr;
    if (m_path) std::remove(m_path);
    std::free(m_path);
    m_path = nullptr;
    m_state = CLOSED;
}

void DirectShowPlayer::finalize()
{
    close();
    std::free(m_contentType);
    m_contentType = nullptr;
}

std::int64_t DirectShowPlayer::setMediaTime(std::int64_t now)
{
    if (m_state < REALIZED || !m_graph) return -1;
    std::int64_t stop = 0;
    m_graph->pause();
    if (!m_graph->getStopPosition(stop) || !m_graph->setPositions(now, stop)) {
        printLine("ERROR - Could not set needed position of the media stream.\n");
        return -1;
    }
    return stop;
}

std::int64_t DirectShowPlayer::getMediaTime()
{
    if (m_state < REALIZED || !m_graph) return 0;
    std::int64_t position = 0;
    if (!m_graph->getCurrentPosition(position)) {
        printLine("ERROR - Could not return current position of the media stream.\n");
        return 0;
    }
    return position;
}

std::int32_t DirectShowPlayer::getState()
{
    if (m_state < REALIZED || !m_graph) return 0;
    FilterGraph::State state = FilterGraph::State::Stopped;
    if (!m_graph->getState(100, state)) {
        printLine("ERROR - Could not switch filter graph to stopped state.\n");
        return 0;
    }
    std::int64_t position = 0;
    std::int64_t duration = 0;
    const bool playing = state == FilterGraph::State::Running &&
                         m_graph->getCurrentPosition(position) && m_graph->getDuration(duration) &&
                         position < duration;
    return playing ? m_state : 0;
}

std::int64_t DirectShowPlayer::getDuration()
{
    if (m_state < REALIZED || !m_graph) return 0;
    std::int64_t duration = 0;
    if (!m_graph->getDuration(duration)) {
        printLine("ERROR - Could not return stream duration.\n");
        return 0;
    }
    return duration;
}

String* DirectShowPlayer::getContentType()
{
    return newStringFromAscii(m_contentType ? m_contentType : "");
}

void DirectShowPlayer::setLoopCount(std::int32_t count)
{
    if (count == 0 || count == 1) return;
    realize();
    if (!m_graph || m_loopRunning.load()) return;
    startLoopThread(count < 0 ? kEndlessPlays : count);
}

// Completion events are queued from here on, so the first play's end cannot pass before the
// thread listens.
void DirectShowPlayer::startLoopThread(std::int32_t plays)
{
    endLoopThread();
    m_graph->cancelDefaultHandling(FilterGraph::kEventComplete);
    m_loopThread = new LoopThread();
    m_loopThread->playsLeft.store(plays);
    m_loopRunning.store(true);
    m_loopThread->thread =
        std::thread(loopPlays, m_graph, &m_loopThread->playsLeft, &m_loopRunning);
}

// Joins the loop thread, woken from its event wait when it still runs.
void DirectShowPlayer::endLoopThread()
{
    if (!m_loopThread) return;
    m_graph->interruptWaits();
    m_loopThread->thread.join();
    m_graph->resumeWaits();
    delete m_loopThread;
    m_loopThread = nullptr;
}

std::int32_t DirectShowPlayer::loopPlaysLeft() const
{
    return m_loopRunning.load() ? m_loopThread->playsLeft.load() : 0;
}

std::int32_t DirectShowPlayer::getLevel()
{
    if (m_state < REALIZED || !m_graph) return 0;
    long volume = 0;
    if (!m_graph->getVolume(volume)) {
        printLine("ERROR - Could not retrieve volume level.\n");
        return 0;
    }
    return static_cast<std::int32_t>(volume / 100);
}

bool DirectShowPlayer::isMuted() { return m_state >= REALIZED && getLevel() == -100; }

// The level passes to the graph unchanged, as hundredths of a decibel; the graph refuses a
// positive one.
std::int32_t DirectShowPlayer::setLevel(std::int32_t level)
{
    if (m_state < REALIZED || !m_graph) return -1;
    const std::int32_t previous = m_volume;
    m_volume = level;
    if (!m_graph->putVolume(level)) {
        printLine("ERROR - Could not set volume level.\n");
        return -1;
    }
    return previous;
}

void DirectShowPlayer::setMute(bool mute)
{
    if (m_state < REALIZED || !m_graph) return;
    if (!m_graph->putVolume(mute ? FilterGraph::kMinVolume : m_volume)) {
        printLine("ERROR - Could not set volume level.\n");
    }
}

#pragma once

#include "device/media/PlayerBase.h"

#include <atomic>
#include <cstdint>

class ByteArray;
class FilterGraph;
class String;
struct LoopThread;

// The player of MIDI and AMR data: the bytes go to a temporary file in the private temporary
// folder, which a filter graph renders. Looping runs on a thread of its own that rewinds and
// restarts the graph at each completion. Platform failures print one "ERROR - ..." line on
// standard output and leave the player unchanged; a player without a graph (its file could not
// be written or its graph not built) changes nothing in any operation that needs the graph.
//
// Threads: every operation runs on the main thread; the loop thread calls only the graph (which
// locks itself) and clears m_loopRunning at its end. stop and close end the loop thread by a
// flag and a wake-up of its event wait, and join it.
class DirectShowPlayer final : public PlayerBase {
public:
    // After stop.
    static constexpr std::int32_t STOPPED = 600;
    // The plays that a negative loop count means.
    static constexpr std::int32_t kEndlessPlays = 100000;

    // Writes the bytes to "sound<counter>.<extension>" in the private temporary folder; the
    // extension follows the type's subtype. State UNREALIZED. Call buildGraph next.
    DirectShowPlayer(ByteArray* bytes, String* type);

    // Renders the temporary file with a new filter graph; on failure the player has no graph.
    void buildGraph();

    Object* getControl(String* name) override;  // null
    Object* getControls() override;             // null
    void realize() override;
    void prefetch() override;
    void start() override;
    void stop() override;
    void deallocate() override;  // nothing
    void close() override;
    std::int64_t setMediaTime(std::int64_t now) override;  // 100 ns units
    std::int64_t getMediaTime() override;
    std::int32_t getState() override;
    std::int64_t getDuration() override;
    String* getContentType() override;
    void setLoopCount(std::int32_t count) override;

    std::int32_t getLevel() override;
    bool isMuted() override;
    std::int32_t setLevel(std::int32_t level) override;
    void setMute(bool mute) override;

    // The process-wide number of players created; it never falls.
    static std::int32_t createdCount();
    // The host path of the temporary file; null once closed or when it could not be formed.
    const char* temporaryPath() const { return m_path; }
    // Null when the player has no graph.
    FilterGraph* graph() const { return m_graph; }
    // Whether a loop thread runs, and how many plays it has still to start.
    bool loopRunning() const { return m_loopRunning.load(); }
    std::int32_t loopPlaysLeft() const;

    // Closes the player and drops the copy of its type.
    void finalize() override;

private:
    void writeTemporaryFile(ByteArray* bytes);
    void endLoopThread();
    void startLoopThread(std::int32_t plays);

    // The fields are C heap blocks or plain values: objects are freed by the collector, never
    // destroyed, and close releases everything.
    char* m_path = nullptr;  // host path; the graph opens it as it is
    std::int32_t m_state = UNREALIZED;
    std::int32_t m_volume = 0;
    char* m_contentType = nullptr;
    const char* m_extension = "NULL";
    FilterGraph* m_graph = nullptr;
    std::atomic<bool> m_loopRunning{false};
    LoopThread* m_loopThread = nullptr;
};

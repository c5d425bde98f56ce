#include "RuntimeFixture.h"

#include "runtime/BufferHeap.h"
#include "runtime/VirtualMemoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr HeapGeometry kObjectLayout = HeapGeometry::documented(false);
constexpr HeapGeometry kBufferLayout = HeapGeometry::documented(true);
constexpr std::int32_t kOwnerHeapSize = 0x10000;
constexpr std::uint32_t kOwnerOffset = 4;

using Sizes = std::vector<std::int32_t>;
// A heap layout in address order, one token per fragment: ".40" a free fragment of 40 bytes,
// "a24" buffer a of 24 bytes (lower case: owned, upper case: unowned), "*104" the fragment that
// the allocation under test returned.
using Tokens = std::vector<const char*>;

template <class Body>
std::string captured(Body body)
{
    testing::internal::CaptureStdout();
    body();
    return testing::internal::GetCapturedStdout();
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

std::uint32_t wordAt(const std::uint8_t* at)
{
    std::uint32_t value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The tests break the block on purpose.
void setWordAt(const std::uint8_t* at, std::uint32_t value)
{
    std::memcpy(const_cast<std::uint8_t*>(at), &value, sizeof value);
}

void* pointerAt(const void* field)
{
    void* value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

void setPointerAt(void* field, void* value) { std::memcpy(field, &value, sizeof value); }

struct Buffer {
    void* field = nullptr;   // the owner field; null for an unowned buffer
    void* pinned = nullptr;  // an unowned buffer's data, which must never move
    std::int32_t size = 0;
    std::uint8_t seed = 0;
};

// A heap under test and the object heap that holds its owner fields, as in the runtime. Every
// buffer is filled with a pattern of its own.
class HeapScene {
public:
    HeapScene(std::int32_t size, bool relocatable, HeapGeometry geometry)
        : m_owners(kOwnerHeapSize, false,
                   geometry.granule == 4 ? kObjectLayout : HeapGeometry::host()),
          m_heap(size, relocatable, geometry),
          m_relocatable(relocatable)
    {
        m_heap.setOwnerHeap(&m_owners);
    }

    VirtualMemoryManager& heap() { return m_heap; }
    VirtualMemoryManager& owners() { return m_owners; }

    // An empty Buffer (null data) when the heap has no room.
    Buffer add(std::int32_t size, bool owned)
    {
        Buffer buffer{nullptr, nullptr, size, ++m_lastSeed};
        void* data = m_heap.malloc(size);
        if (data == nullptr) return {};
        auto* bytes = static_cast<std::uint8_t*>(data);
        for (std::int32_t i = 0; i < size; ++i) bytes[i] = byteAt(buffer, i);
        if (!owned) {
            buffer.pinned = data;
            return buffer;
        }
        buffer.field = m_owners.malloc(sizeof(void*));
        setPointerAt(buffer.field, data);
        m_heap.setFragmentRelocPointer(data, buffer.field);
        return buffer;
    }

    void* data(const Buffer& buffer) const
    {
        return buffer.field != nullptr ? pointerAt(buffer.field) : buffer.pinned;
    }

    bool intact(const Buffer& buffer) const
    {
        const auto* bytes = static_cast<const std::uint8_t*>(data(buffer));
        for (std::int32_t i = 0; i < buffer.size; ++i) {
            if (bytes[i] != byteAt(buffer, i)) return false;
        }
        return true;
    }

    void release(const Buffer& buffer)
    {
        EXPECT_TRUE(m_heap.free(data(buffer)));
        if (buffer.field != nullptr) {
            EXPECT_TRUE(m_owners.free(buffer.field));
        }
    }

    // Lays out the heap as tokens say; the heap must be exactly their sum.
    void build(const Tokens& tokens)
    {
        std::vector<Buffer> placeholders;
        for (const char* token : tokens) {
            const bool owned = m_relocatable && std::islower(static_cast<unsigned char>(*token));
            const Buffer buffer = add(std::atoi(token + 1) - m_heap.headerSize(), owned);
            if (*token == '.') placeholders.push_back(buffer);
            else m_named[*token] = buffer;
        }
        for (const Buffer& placeholder : placeholders) release(placeholder);
        ASSERT_EQ(m_heap.checkHeap(), "");
        expectLayout(tokens, nullptr);
    }

    void expectLayout(const Tokens& tokens, const void* fresh) const
    {
        const Sizes sizes = m_heap.fragments();
        ASSERT_EQ(sizes.size(), tokens.size());
        std::int32_t offset = 0;
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const char kind = *tokens[i];
            const std::int32_t size = std::atoi(tokens[i] + 1);
            EXPECT_EQ(sizes[i], kind == '.' ? size : -size) << tokens[i];
            const void* expected = m_heap.heapStart() + offset + m_heap.headerSize();
            if (kind == '*') {
                EXPECT_EQ(fresh, expected);
            }
            if (kind != '.' && kind != '*') expectBufferAt(kind, expected);
            offset += size;
        }
    }

    const Buffer& named(char name) { return m_named.at(name); }

private:
    static std::uint8_t byteAt(const Buffer& buffer, std::int32_t i)
    {
        return static_cast<std::uint8_t>(buffer.seed * 31 + i * 7);
    }

    void expectBufferAt(char name, const void* expected) const
    {
        const Buffer& buffer = m_named.at(name);
        EXPECT_EQ(data(buffer), expected) << "buffer " << name;
        EXPECT_TRUE(intact(buffer)) << "buffer " << name;
    }

    VirtualMemoryManager m_owners;
    VirtualMemoryManager m_heap;
    bool m_relocatable;
    std::map<char, Buffer> m_named;
    std::uint8_t m_lastSeed = 0;
};

bool allocates(const Tokens& tokens)
{
    for (const char* token : tokens) {
        if (*token == '*') return true;
    }
    return false;
}

std::int32_t sum(const Tokens& tokens)
{
    std::int32_t total = 0;
    for (const char* token : tokens) total += std::atoi(token + 1);
    return total;
}

TEST(VirtualMemoryManagerTest, FragmentSizesFollowTheGeometry)
{
    struct Row {
        const char* name;
        HeapGeometry geometry;
        std::int32_t heapSize;
        std::int32_t request;
        Sizes after;
    };
    const Row rows[] = {
        {"malloc(0), object heap", kObjectLayout, 100, 0, {-12, 88}},
        {"malloc(0), buffer heap", kBufferLayout, 100, 0, {-12, 88}},
        {"malloc(5), buffer heap", kBufferLayout, 100, 5, {-16, 84}},
        {"36 spare bytes in the object heap: whole", kObjectLayout, 48, 8, {-48}},
        {"40 spare bytes in the object heap: split", kObjectLayout, 52, 8, {-12, 40}},
        {"40 spare bytes in the buffer heap: whole", kBufferLayout, 52, 4, {-52}},
        {"44 spare bytes in the buffer heap: split", kBufferLayout, 56, 4, {-12, 44}},
        {"host: block rounded down, malloc(0)", HeapGeometry::host(), 100, 0, {-16, 80}},
        {"host: malloc(9)", HeapGeometry::host(), 96, 9, {-24, 72}},
        {"host: 40 spare bytes: whole", HeapGeometry::host(), 56, 0, {-56}},
        {"host: 48 spare bytes: split", HeapGeometry::host(), 64, 0, {-16, 48}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualMemoryManager heap(row.heapSize, row.geometry.headerSize == 8, row.geometry);
        const void* data = heap.malloc(row.request);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(heap.fragments(), row.after);
        EXPECT_EQ(heap.heapUsed(), -row.after[0]);
        EXPECT_EQ(heap.dataCapacity(data), -row.after[0] - row.geometry.headerSize);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % row.geometry.granule, 0u);
        EXPECT_EQ(heap.checkHeap(), "");
    }
}

TEST(VirtualMemoryManagerTest, FreedNeighboursMergeInAnyOrder)
{
    struct Row {
        const char* name;
        std::vector<int> order;  // of the five 40-byte fragments that fill the heap
        Sizes after;
    };
    const Row rows[] = {
        {"first, third, second", {0, 2, 1}, {120, -40, -40}},
        {"last, first, then between them", {4, 0, 2}, {40, -40, 40, -40, 40}},
        {"between two free neighbours", {1, 3, 2}, {-40, 120, -40}},
        {"all, from the last", {4, 3, 2, 1, 0}, {200}},
        {"all, scattered", {3, 0, 4, 1, 2}, {200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualMemoryManager heap(200, false, kObjectLayout);
        std::vector<void*> blocks;
        for (int i = 0; i < 5; ++i) blocks.push_back(heap.malloc(36));
        ASSERT_EQ(heap.fragments(), Sizes(5, -40));
        for (const int index : row.order) {
            EXPECT_TRUE(heap.free(blocks[index]));
            EXPECT_EQ(heap.checkHeap(), "");
        }
        EXPECT_EQ(heap.fragments(), row.after);
        EXPECT_EQ(heap.heapUsed(), 200 - 40 * static_cast<std::int32_t>(row.order.size()));
        ASSERT_NE(heap.malloc(0), nullptr);
        EXPECT_EQ(heap.peakUsed(), 200);
    }
}

TEST(VirtualMemoryManagerTest, BestFitTakesTheSmallestLowestFragment)
{
    const Tokens layout = {".56", "A40", ".40", "B40", ".44", "C40", ".40", "D40"};
    struct Row {
        const char* name;
        std::int32_t request;
        Tokens after;
    };
    const Row rows[] = {
        {"smallest before larger, lowest of a tie",
         32,
         {".56", "A40", "*40", "B40", ".44", "C40", ".40", "D40"}},
        {"exact fit after a larger one",
         40,
         {".56", "A40", ".40", "B40", "*44", "C40", ".40", "D40"}},
        {"only the largest fits", 48, {"*56", "A40", ".40", "B40", ".44", "C40", ".40", "D40"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeapScene scene(sum(layout), false, kObjectLayout);
        scene.build(layout);
        const void* fresh = scene.heap().malloc(row.request);
        scene.expectLayout(row.after, fresh);
        EXPECT_EQ(scene.heap().checkHeap(), "");
    }
}

// Compaction in the buffer heap: moved buffers keep their contents and their owner fields
// follow them; unowned buffers stay where they are.
TEST(VirtualMemoryManagerTest, CompactionMovesOwnedBuffersOnly)
{
    struct Row {
        const char* name;
        Tokens before;
        std::int32_t request;  // of malloc: the fragment takes 8 bytes more
        Tokens after;          // "*" absent: the allocation fails
    };
    const Row rows[] = {
        {"pass 1 closes the gap of the best pair",
         {".40", "a24", ".40", "b40", ".24", "c48"},
         92,
         {"*104", "b40", "a24", "c48"}},
        {"pass 1 prefers a later pair with a higher score",
         {".24", "a40", ".24", "b24", ".40", "c48"},
         76,
         {"b24", "a40", "*88", "c48"}},
        {"pass 1 scores a pair by its sizes less the gap",
         {".48", "a48", ".48", "x48", ".40", "b24", ".40", "y48", ".48", "z48"},
         92,
         {"b48", "a48", ".48", "x48", "*104", "y48", ".48", "z48"}},
        {"pass 1: the first pair wins a tie",
         {".40", "a24", ".40", "b24", ".40", "c48", ".24", "e48", ".24", "g48"},
         152,
         {"*168", "c48", "a24", "e48", "b24", "g48"}},
        {"pass 1 moves until the pair is large enough",
         {".40", "a24", ".40", "b24", "c24", ".40", "e48", ".24", "g48", ".48", "h48"},
         172,
         {"*192", "e48", "a24", "g48", "b24", "c24", "h48"}},
        {"pass 1 passes over a pair with an unowned gap",
         {".40", "A24", ".40", "b40", ".24", "c48"},
         92,
         {"b40", "A24", "*104", "c48"}},
        {"pass 2 grows the largest free fragment",
         {".40", "a24", "b24", ".24", "c48", ".24", "d48"},
         72,
         {"*88", "a24", "c48", "b24", "d48"}},
        {"pass 2 takes the first of two largest",
         {".40", "a24", "b24", ".40", "c48", ".24", "d48"},
         80,
         {"*88", "b40", "c48", "a24", "d48"}},
        {"pass 2 passes over a largest fragment too near the end",
         {".40", "a24", "b24", ".24", "c48", ".44", "d44"},
         80,
         {"*88", "a24", "c48", "b44", "d44"}},
        {"pass 2 stops at an unowned buffer",
         {".40", "a24", "B24", ".24", "c48", ".24", "d48"},
         72,
         {".64", "B24", "a24", "c48", ".24", "d48"}},
        {"no compaction when used plus need reaches the heap size",
         {".40", "a24", ".40", "b40", ".24", "c48"},
         96,
         {".40", "a24", ".40", "b40", ".24", "c48"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeapScene scene(sum(row.before), true, kBufferLayout);
        scene.build(row.before);
        void* fresh = nullptr;
        const std::string log = captured([&] { fresh = scene.heap().malloc(row.request); });
        scene.expectLayout(row.after, fresh);
        EXPECT_EQ(scene.heap().checkHeap(), "");
        EXPECT_EQ(fresh != nullptr, allocates(row.after));
        EXPECT_EQ(log.find("Malloc failed") == std::string::npos, allocates(row.after)) << log;
    }
}

TEST(VirtualMemoryManagerTest, MovingEveryAllocationMovesOwnedBuffersOnly)
{
    HeapScene scene(168, true, kBufferLayout);
    scene.build({"a24", "B24", ".120"});
    scene.heap().setMoveEveryAllocation(true);
    const void* fresh = scene.heap().malloc(0);
    scene.expectLayout({"*24", "B24", "a24", ".96"}, fresh);
    EXPECT_EQ(scene.heap().checkHeap(), "");
}

TEST(VirtualMemoryManagerTest, FailedAllocationLogsAndReturnsNull)
{
    struct Row {
        const char* name;
        std::int32_t request;
        const char* firstLine;
    };
    // A request that no int32 fragment size can express is reported with the largest one.
    const Row rows[] = {
        {"larger than the heap", 200, "totalFragmentSizeNeeded=208 m_heapUsed=12 m_heapSize=100"},
        {"negative", -1, "totalFragmentSizeNeeded=2147483647 m_heapUsed=12 m_heapSize=100"},
        {"need past int32", std::numeric_limits<std::int32_t>::max() - 2,
         "totalFragmentSizeNeeded=2147483647 m_heapUsed=12 m_heapSize=100"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        VirtualMemoryManager heap(100, true, kBufferLayout);
        ASSERT_NE(heap.malloc(0), nullptr);
        void* data = &heap;
        const std::string log = captured([&] { data = heap.malloc(row.request); });
        EXPECT_EQ(data, nullptr);
        EXPECT_TRUE(startsWith(log, std::string(row.firstLine) + "\nMalloc failed\nstacktrace:\n"))
            << log;
        EXPECT_EQ(heap.fragments(), Sizes({-12, 88}));
    }
}

TEST(VirtualMemoryManagerTest, HeapWithoutABlockStaysEmpty)
{
    std::unique_ptr<VirtualMemoryManager> heap;
    const std::string log =
        captured([&] { heap = std::make_unique<VirtualMemoryManager>(-16, true); });
    EXPECT_TRUE(startsWith(log, "VirtualMemoryManager malloc failed\nstacktrace:\n")) << log;
    EXPECT_FALSE(heap->isValid());
    void* data = &heap;
    captured([&] { data = heap->malloc(1); });
    EXPECT_EQ(data, nullptr);
    EXPECT_FALSE(heap->free(&heap));
    EXPECT_EQ(heap->checkHeap(), "");
}

TEST(VirtualMemoryManagerTest, OwnerIsRecordedOnlyInsideTheOwnerHeap)
{
    struct Row {
        const char* name;
        // Registers data of the scene's buffer heap, given an owner field in its owner heap.
        std::function<void(HeapScene&, void* data, void* field)> registration;
        bool recorded;
    };
    void* outsider = nullptr;
    const Row rows[] = {
        {"owner field in the owner heap",
         [](HeapScene& s, void* data, void* field) {
             s.heap().setFragmentRelocPointer(data, field);
         },
         true},
        {"owner field outside the owner heap",
         [&](HeapScene& s, void* data, void*) {
             s.heap().setFragmentRelocPointer(data, &outsider);
         },
         false},
        {"owner field running past the owner heap's end",
         [](HeapScene& s, void* data, void*) {
             auto* end = const_cast<std::uint8_t*>(s.owners().heapStart()) + kOwnerHeapSize;
             // The field's last byte would lie past the end.
             s.heap().setFragmentRelocPointer(data, end - sizeof(void*) + 1);
         },
         false},
        {"data outside the buffer heap",
         [&](HeapScene& s, void*, void* field) {
             s.heap().setFragmentRelocPointer(&outsider, field);
         },
         false},
        {"no owner heap",
         [](HeapScene& s, void* data, void* field) {
             s.heap().setOwnerHeap(nullptr);
             s.heap().setFragmentRelocPointer(data, field);
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HeapScene scene(100, true, kBufferLayout);
        void* data = scene.add(8, false).pinned;
        void* field = scene.owners().malloc(sizeof(void*));
        setPointerAt(field, data);
        const std::string log = captured([&] { row.registration(scene, data, field); });
        const auto* fragment = static_cast<const std::uint8_t*>(data) - kBufferLayout.headerSize;
        const auto offset = static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(field) -
                                                       scene.owners().heapStart());
        EXPECT_EQ(wordAt(fragment + kOwnerOffset), row.recorded ? offset : 0u);
        EXPECT_EQ(log.empty(), row.recorded) << log;
        if (!row.recorded) {
            EXPECT_TRUE(startsWith(log, "setFragmentRelocPointer\nstacktrace:\n"));
        }
    }
}

// The layout, then pairs of a used and a free fragment, enough that the heap indexes its free
// fragments. The used ones are named from 'D' on, which the layouts beside it leave free.
Tokens withLongFreeList(Tokens layout)
{
    static const std::vector<std::string> pairs = [] {
        std::vector<std::string> made;
        for (int pair = 0; pair <= VirtualMemoryManager::kIndexFrom; ++pair) {
            made.push_back(std::string(1, static_cast<char>('D' + pair)) + "24");
            made.push_back(".40");
        }
        return made;
    }();
    for (const std::string& token : pairs) layout.push_back(token.c_str());
    return layout;
}

TEST(VirtualMemoryManagerTest, CheckHeapNamesTheBrokenInvariant)
{
    // Offsets: a 0, free 24 (links at 28 and 32), b 64 (owner word at 68), free 88, c 128.
    const Tokens layout = {"a24", ".40", "b24", ".40", "c48"};
    struct Row {
        const char* name;
        bool relocatable;
        bool indexed;  // enough free fragments behind the layout that the heap indexes them
        std::function<void(const std::uint8_t* block, HeapScene&)> corrupt;
        const char* words;  // of the sentence that names the fault
    };
    const Row rows[] = {
        {"size off the granule", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 24, 42); }, "granule"},
        {"size below the minimum", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 24, 8); }, "minimum"},
        {"size past the end", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 128, -52); }, "heap end"},
        {"free neighbours", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 64, 24); },
         "follows another free"},
        {"used bytes", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 24, -40); }, "m_heapUsed"},
        {"next link", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 32, 128); }, "links to"},
        {"previous link", false, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 92, 0); }, "links back"},
        {"free sizes the index does not hold", false, true,
         [](const std::uint8_t* block, HeapScene&) {
             // Each free fragment grows or shrinks by 8, a used one beside it by the opposite.
             setWordAt(block + 24, 32);
             setWordAt(block + 56, -32);
             setWordAt(block + 88, 48);
             setWordAt(block + 136, -40);
         },
         "index misses the free fragment at offset 24"},
        {"owner word outside the owner heap", true, false,
         [](const std::uint8_t* block, HeapScene&) { setWordAt(block + 68, 0xFFFFFF00); },
         "outside the owner heap"},
        {"owner field not holding the data", true, false,
         [](const std::uint8_t*, HeapScene& s) { setPointerAt(s.named('b').field, nullptr); },
         "owner field"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Tokens tokens = row.indexed ? withLongFreeList(layout) : layout;
        HeapScene scene(sum(tokens), row.relocatable,
                        row.relocatable ? kBufferLayout : kObjectLayout);
        scene.build(tokens);
        row.corrupt(scene.heap().heapStart(), scene);
        EXPECT_NE(scene.heap().checkHeap().find(row.words), std::string::npos)
            << scene.heap().checkHeap();
    }
}

// Whether the free list, followed from the fragment at offset 0, ends within limit links.
bool listEndsFromStart(const VirtualMemoryManager& heap, int limit)
{
    std::uint32_t at = 0;
    for (int link = 0; link < limit; ++link) {
        at = wordAt(heap.heapStart() + at + 8);
        if (at == VirtualMemoryManager::kNoFragment) return true;
    }
    return false;
}

// The next link of the free fragment below B (at 64) is broken, though m_tail lies above B.
// Freeing B logs, and links it so that the list still ends, whether the heap finds the
// fragment below B along its short list or in its index.
TEST(VirtualMemoryManagerTest, FreeOnABrokenListLogsListFragment)
{
    struct Row {
        const char* name;
        std::uint32_t link;
    };
    const Row rows[] = {
        {"the list ends early", VirtualMemoryManager::kNoFragment},
        {"the list links back to the lowest fragment", 0},
    };
    const Tokens layout = {".24", "A40", ".24", "B40", ".48"};
    for (const Row& row : rows) {
        for (const bool indexed : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (indexed ? ", long free list" : ""));
            const Tokens tokens = indexed ? withLongFreeList(layout) : layout;
            HeapScene scene(sum(tokens), false, kObjectLayout);
            scene.build(tokens);
            setWordAt(scene.heap().heapStart() + 72, row.link);
            const std::string log =
                captured([&] { scene.heap().free(scene.data(scene.named('B'))); });
            EXPECT_TRUE(startsWith(log, "listFragment\nstacktrace:\n")) << log;
            EXPECT_TRUE(listEndsFromStart(scene.heap(), 8));
        }
    }
}

// Freeing what is not the data start of a used fragment once corrupted the heap (a second
// free dropped the used count twice and linked the fragment to itself, and the next larger
// allocation walked the free list for ever). Now it is refused with one line, in every layout.
TEST(VirtualMemoryManagerTest, FreeRefusesAPointerThatIsNotAUsedFragmentsData)
{
    // Offsets: A 0, B 24, C 64, free 88.
    const Tokens layout = {"A24", "B40", "C24", ".72"};
    struct Geometry {
        const char* name;
        HeapGeometry geometry;
        bool relocatable;
    };
    const Geometry geometries[] = {
        {"documented object heap", kObjectLayout, false},
        {"documented buffer heap", kBufferLayout, true},
        {"host object heap", HeapGeometry::host(), false},
        {"host buffer heap", HeapGeometry::host(), true},
    };
    struct Row {
        const char* name;
        // Readies the scene and gives the pointer that free must refuse.
        std::function<void*(HeapScene&)> pointer;
    };
    const auto dataOf = [](HeapScene& s, char name) {
        return static_cast<std::uint8_t*>(s.data(s.named(name)));
    };
    const Row rows[] = {
        {"freed twice",
         [&](HeapScene& s) {
             s.release(s.named('B'));
             return dataOf(s, 'B');
         }},
        {"freed twice, merged into its free lower neighbour",
         [&](HeapScene& s) {
             s.release(s.named('A'));
             s.release(s.named('B'));
             return dataOf(s, 'B');
         }},
        {"a granule inside a used fragment", [&](HeapScene& s) { return dataOf(s, 'B') + 8; }},
        {"inside a used fragment, behind a word that reads as a used size",
         [&](HeapScene& s) {
             std::uint8_t* inside = dataOf(s, 'B') + 16;
             setWordAt(inside - s.heap().headerSize(), static_cast<std::uint32_t>(-16));
             return inside;
         }},
        {"one byte past a used fragment's data", [&](HeapScene& s) { return dataOf(s, 'A') + 1; }},
        {"the heap's first byte, in front of which there is no header",
         [](HeapScene& s) { return const_cast<std::uint8_t*>(s.heap().heapStart()); }},
    };
    for (const Geometry& geometry : geometries) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(geometry.name) + ": " + row.name);
            HeapScene scene(sum(layout), geometry.relocatable, geometry.geometry);
            scene.build(layout);
            void* bad = row.pointer(scene);
            VirtualMemoryManager& heap = scene.heap();
            const Sizes before = heap.fragments();
            const std::int32_t used = heap.heapUsed();
            bool freed = true;
            const std::string log = captured([&] { freed = heap.free(bad); });
            EXPECT_FALSE(freed);
            EXPECT_TRUE(startsWith(log, "VirtualMemoryManager::free")) << log;
            EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
            ASSERT_EQ(heap.checkHeap(), "");  // a broken free list would hang the malloc below
            EXPECT_EQ(heap.fragments(), before);
            EXPECT_EQ(heap.heapUsed(), used);
            EXPECT_NE(heap.malloc(72 - heap.headerSize()), nullptr);
            EXPECT_EQ(heap.checkHeap(), "");
        }
    }
}

struct SequenceRow {
    const char* name;
    HeapGeometry geometry;
    bool relocatable;
    bool moveEveryAllocation;
    std::uint32_t seed;
    std::int32_t heapSize;  // a larger heap keeps longer free lists, which the heap indexes
};

constexpr std::int32_t kSequenceHeapSize = 0x8000;
constexpr int kSequenceSteps = 3000;

std::int32_t randomSize(std::mt19937& random)
{
    const std::uint32_t kind = random() % 100;
    if (kind < 70) return static_cast<std::int32_t>(random() % 65);
    if (kind < 95) return static_cast<std::int32_t>(65 + random() % 536);
    return static_cast<std::int32_t>(601 + random() % 2400);
}

// The data a walk of the free fragments in address order hands out for malloc(size): the
// first of the smallest that hold the fragment size; null when none does.
const void* walkedBestFit(const VirtualMemoryManager& heap, HeapGeometry geometry,
                          std::int32_t size)
{
    const std::int32_t rounded =
        (size + geometry.granule - 1) / geometry.granule * geometry.granule;
    const std::int32_t need = std::max(rounded + geometry.headerSize, geometry.minFragment);
    const void* best = nullptr;
    std::int32_t bestSize = 0;
    std::int32_t offset = 0;
    for (const std::int32_t fragment : heap.fragments()) {
        if (fragment >= need && (best == nullptr || fragment < bestSize)) {
            best = heap.heapStart() + offset + geometry.headerSize;
            bestSize = fragment;
        }
        offset += std::abs(fragment);
    }
    return best;
}

// Random allocations (some of half the free bytes, which often need compaction) and frees.
// After every step the heap's invariants hold and every buffer is intact where its owner field
// (or, unowned, its holder) says. An allocation that a free fragment can hold gets the one
// walkedBestFit names (unless every buffer moves first).
class Sequence {
public:
    explicit Sequence(const SequenceRow& row)
        : m_scene(row.heapSize, row.relocatable, row.geometry),
          m_random(row.seed),
          m_geometry(row.geometry),
          m_relocatable(row.relocatable),
          m_walkable(!row.moveEveryAllocation)
    {
        m_scene.heap().setMoveEveryAllocation(row.moveEveryAllocation);
    }

    // False, after reporting, at the first fault.
    bool step()
    {
        if (m_live.empty() || m_random() % 100 < 55) return allocate() && verify();
        releaseOne();
        return verify();
    }

    // Frees every buffer: the heap is one free fragment again.
    void finish()
    {
        for (const Buffer& buffer : m_live) m_scene.release(buffer);
        EXPECT_EQ(m_scene.heap().fragments(), Sizes({m_scene.heap().heapSize()}));
        EXPECT_EQ(m_scene.heap().heapUsed(), 0);
    }

    // How often a check found an owned buffer at a new place.
    int moves() const { return m_moves; }

private:
    bool allocate()
    {
        VirtualMemoryManager& heap = m_scene.heap();
        const std::int32_t size =
            m_random() % 20 == 0 ? (heap.heapSize() - heap.heapUsed()) / 2 : randomSize(m_random);
        const bool owned = m_relocatable && m_random() % 8 != 0;
        const void* walked = m_walkable ? walkedBestFit(heap, m_geometry, size) : nullptr;
        Buffer buffer;
        const std::string log = captured([&] { buffer = m_scene.add(size, owned); });
        const bool failed = m_scene.data(buffer) == nullptr;
        if (failed != (log.find("Malloc failed") != std::string::npos)) {
            ADD_FAILURE() << "malloc(" << size << ") logged: " << log;
            return false;
        }
        if (walked != nullptr && m_scene.data(buffer) != walked) {
            ADD_FAILURE() << "malloc(" << size << ") took another fragment than the walk";
            return false;
        }
        if (failed) return true;
        m_live.push_back(buffer);
        m_lastSeen.push_back(m_scene.data(buffer));
        return true;
    }

    void releaseOne()
    {
        const std::size_t index = m_random() % m_live.size();
        m_scene.release(m_live[index]);
        m_live[index] = m_live.back();
        m_live.pop_back();
        m_lastSeen[index] = m_lastSeen.back();
        m_lastSeen.pop_back();
    }

    bool verify()
    {
        const std::string broken = m_scene.heap().checkHeap();
        if (!broken.empty()) {
            ADD_FAILURE() << broken;
            return false;
        }
        for (std::size_t i = 0; i < m_live.size(); ++i) {
            if (!m_scene.intact(m_live[i])) {
                ADD_FAILURE() << "a buffer of " << m_live[i].size << " bytes changed";
                return false;
            }
            m_moves += m_scene.data(m_live[i]) != m_lastSeen[i];
            m_lastSeen[i] = m_scene.data(m_live[i]);
        }
        return true;
    }

    HeapScene m_scene;
    std::mt19937 m_random;
    HeapGeometry m_geometry;
    bool m_relocatable;
    bool m_walkable;
    std::vector<Buffer> m_live;
    std::vector<const void*> m_lastSeen;  // an unowned buffer's never changes
    int m_moves = 0;
};

TEST(VirtualMemoryManagerTest, RandomSequencesKeepEveryInvariant)
{
    const SequenceRow rows[] = {
        {"documented object heap", kObjectLayout, false, false, 1, kSequenceHeapSize},
        {"documented buffer heap", kBufferLayout, true, false, 2, kSequenceHeapSize},
        {"host object heap", HeapGeometry::host(), false, false, 3, kSequenceHeapSize},
        {"host buffer heap", HeapGeometry::host(), true, false, 4, kSequenceHeapSize},
        {"host buffer heap moving every buffer", HeapGeometry::host(), true, true, 5,
         kSequenceHeapSize},
        {"larger documented object heap", kObjectLayout, false, false, 6, 4 * kSequenceHeapSize},
        {"larger host buffer heap", HeapGeometry::host(), true, false, 7, 4 * kSequenceHeapSize},
    };
    for (const SequenceRow& row : rows) {
        SCOPED_TRACE(row.name);
        Sequence sequence(row);
        int step = 0;
        while (step < kSequenceSteps && sequence.step()) ++step;
        ASSERT_EQ(step, kSequenceSteps);  // freeing into a broken heap would crash
        sequence.finish();
        if (row.relocatable) {
            EXPECT_GT(sequence.moves(), 0);
        }
    }
}

// An object whose finalizer gives a block of a test heap back.
class BlockHolder : public Object {
public:
    BlockHolder(VirtualMemoryManager* heap, void* block) : m_heap(heap), m_block(block) {}
    void finalize() override { m_heap->free(m_block); }

    VirtualMemoryManager* m_heap;  // neither is a reference
    void* m_block;
};

// Leaves the holder unreachable; the object allocated after it is the newest, which an
// allocation's collection keeps.
__attribute__((noinline)) void dropHolder(VirtualMemoryManager* heap, void* block)
{
    newObject<BlockHolder>(heap, block);
    newObject<Object>();
}

// The heap outlives the runtime's final collection, which finalizes a holder left over by a
// failing test.
class VirtualMemoryManagerCollectorTest : public RuntimeTest {
protected:
    VirtualMemoryManager m_heap{100, false, kObjectLayout};
};

TEST_F(VirtualMemoryManagerCollectorTest, CollectsBeforeGivingUp)
{
    m_heap.setCollector(&collector());
    dropHolder(&m_heap, m_heap.malloc(96));
    scrubStack();
    EXPECT_NE(m_heap.malloc(40), nullptr);
    EXPECT_EQ(m_heap.fragments(), Sizes({-44, 56}));
}

TEST_F(VirtualMemoryManagerCollectorTest, CollectsBeforeEveryAllocationWhenAsked)
{
    m_heap.setCollector(&collector());
    dropHolder(&m_heap, m_heap.malloc(8));
    scrubStack();
    m_heap.setCollectEveryAllocation(true);
    EXPECT_NE(m_heap.malloc(8), nullptr);
    EXPECT_EQ(m_heap.fragments(), Sizes({-12, 88}));
}

// The buffer heap refuses a buffer freed twice; tsl_free must not then hand it to the process
// heap, whose free would abort on an address it never gave out.
using BufferHeapTest = RuntimeTest;

TEST_F(BufferHeapTest, BufferFreedTwiceIsRefusedByItsHeapOnly)
{
    VirtualMemoryManager& heap = *application().m_bufferHeap;
    void* buffer = tsl_malloc(40);
    ASSERT_TRUE(heap.contains(buffer));
    const std::int32_t used = heap.heapUsed() - heap.dataCapacity(buffer) - heap.headerSize();
    tsl_free(buffer);
    const std::string log = captured([&] { tsl_free(buffer); });
    EXPECT_TRUE(startsWith(log, "VirtualMemoryManager::free")) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(heap.heapUsed(), used);
    EXPECT_EQ(heap.checkHeap(), "");
}

}  // namespace

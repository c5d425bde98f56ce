/*
 * Checks what an Application does when it starts and closes, and how the stack trace follows the
 * name stack. The midlet and the nodes count their finalizations into the fixture's counters,
 * which can still be read after close has dropped the heaps. The lifecycle test sets up an
 * Application of its own and compares its log.
 */
#include "RuntimeFixture.h"

#include "runtime/MIDlet.h"
#include "runtime/StackTrace.h"

#include <string>

namespace {

class RecordingMidlet : public javax_microedition_midlet_MIDlet {
public:
    RecordingMidlet(int* finalized, int* destroyed)
        : javax_microedition_midlet_MIDlet(ClassId::Marlquin),
          m_finalized(finalized),
          m_destroyed(destroyed)
    {
    }
    void startApp() override {}
    void pauseApp() override {}
    // An unconditional call adds 1 and a conditional one 100, so a total of 1 proves a single
    // unconditional call.
    void destroyApp(bool unconditional) override { *m_destroyed += unconditional ? 1 : 100; }
    void finalize() override { ++*m_finalized; }

private:
    int* m_finalized;
    int* m_destroyed;
};

using ApplicationTest = RuntimeTest;

TEST_F(ApplicationTest, CloseDestroysTheMidletAndFinalizesEveryObjectOnce)
{
    application().m_midlet = newObject<RecordingMidlet>(&m_finalized, &m_destroyed);
    Node* root = newObject<Node>(&m_finalized);
    setRoot(root);
    root->m_next = newObject<Node>(&m_finalized);
    // Neither this node nor the next is tied to the root, and this one is also marked not
    // collectable; close must finalize both all the same.
    newObject<Node>(&m_finalized)->m_collectable = 0;
    newObject<Node>(&m_finalized);

    application().close();
    EXPECT_EQ(m_destroyed, 1);
    // The midlet, the root, its successor and the two loose nodes make 5; finalizing one of them
    // twice would give more.
    EXPECT_EQ(m_finalized, 5);
    EXPECT_EQ(application().m_objectHeap, nullptr);
    EXPECT_EQ(application().m_bufferHeap, nullptr);
    EXPECT_EQ(application().m_staticClass, nullptr);
    EXPECT_EQ(application().m_midlet, nullptr);
}

std::string logOf(void (*run)(Application&), Application& application)
{
    testing::internal::CaptureStdout();
    run(application);
    return testing::internal::GetCapturedStdout();
}

TEST(ApplicationLifecycleTest, InitAndCloseLogTheirSteps)
{
    auto application = std::make_unique<Application>();
    Application::setInstance(application.get());
    const std::string init = logOf([](Application& a) { ASSERT_TRUE(a.init()); }, *application);
    EXPECT_EQ(init, "new MemoryManagers\nnew ObjectManager\nnew StaticClass\nApplication::init\n");
    EXPECT_EQ(Application::getInstance()->m_staticClass, Application::getStaticClass());

    const std::string close = logOf([](Application& a) { a.close(); }, *application);
    // rfind from position 0 can match at the start alone, so this tests a prefix and leaves the
    // rest of the log open.
    EXPECT_EQ(close.rfind("Application::close\nApplication::destoryMIDlet\n"
                          "m_midlet is already NULL.\n",
                          0),
              0u)
        << close;
    EXPECT_NE(close.find("object heap peak="), std::string::npos);
    Application::setInstance(nullptr);
}

TEST_F(ApplicationTest, StackTraceListsTheNameStackNewestFirst)
{
    EXPECT_EQ(stackTraceText(), "stacktrace:\n");
    NameScope outer("outer");
    {
        NameScope inner("inner");
        EXPECT_EQ(stackTraceText(), "stacktrace:\ninner\nouter\n");
    }
    EXPECT_EQ(stackTraceText(), "stacktrace:\nouter\n");
}

}  // namespace

#pragma once

#include "engine/EngineClasses.h"
#include "engine/TesselConfig.h"
#include "runtime/Application.h"
#include "runtime/StaticClass.h"

#include <memory>

// The runtime of one command run, with the engine's configuration written: started on
// construction, closed on destruction. The caller's main must have recorded the native stack
// base before, and every game object the command makes lives in frames below main's.
class RuntimeSession {
public:
    RuntimeSession()
    {
        setClassInitialisers(
            {.configuration = &TesselConfig::staticInit, .game = &initEngineClasses});
        Application::setInstance(m_application.get());
        m_started = m_application->init();
    }

    ~RuntimeSession()
    {
        if (m_started) m_application->close();
        Application::setInstance(nullptr);
        setClassInitialisers({});
    }

    RuntimeSession(const RuntimeSession&) = delete;
    RuntimeSession& operator=(const RuntimeSession&) = delete;

    bool started() const { return m_started; }

private:
    // Zero-filled, as the runtime expects its root record.
    std::unique_ptr<Application> m_application = std::make_unique<Application>();
    bool m_started = false;
};

#pragma once

// The handset shell's windows and programs that the host reaches for. A desktop has none of
// them: the task bar and the input-panel button are never found, and the phone application
// cannot be started. Main thread only.
namespace shell {

// The task bar ("HHTaskBar") and the input-panel button ("MS_SIPBUTTON"): false, not found.
bool findTaskBar();
bool findInputPanelButton();

// Starts the phone application and waits for it to end; false when it could not be started.
bool launchPhone();

}  // namespace shell
